#pragma once
// The race runtime: turns the simulation's quarter-furlong steps into motion
// frame by frame. It places every runner on the screen, moves the field
// sideways through lanes (tracking, overtaking, being held up), meets the
// obstacles of a jumps race with their mistakes and falls, records every
// decision so a replay can repeat it, and at the close of the last section
// has the simulation decide the finish.
//
// The run state is shared with whoever drives the frames (the race view, or
// the headless driver of race_driver.h); the runtime's own state, the
// incident block and the obstacle tracker are single global objects, as one
// race runs at a time.

#include <cstdint>

#include "race/race_state.h"

class course;

struct raceCardView;

// The drive's copy of the simulation's plan, with the runners' outcome as the
// race view reads it. Runner rows 1..30, steps 0..stepSlots - 1.
struct raceStepTable {
    int courseId = 0;                      // the running race's course, 0 none
    const raceCardView* pRaceCard = nullptr;  // the game's card of the race; the runtime never reads it
    int unitTop = 370;
    int unitBottom = 0;
    int durationAtTop = 2375;     // ms of a section whose leader plans unitTop
    int durationAtBottom = 5750;  // ms of one whose leader plans unitBottom
    int unitsPerLength = 92;
    std::uint8_t injured[runnerSlots] = {};
    int stepDistance[runnerSlots][stepSlots] = {};
    int total[runnerSlots] = {};
    std::uint8_t stepCode[runnerSlots][stepSlots] = {};  // gait code 1..5
    int winnerTime = 0;                                 // ms
    int manualRide[runnerSlots] = {};
    std::uint8_t startDelay[runnerSlots] = {};
    int lineOffset[runnerSlots] = {};  // nose offset at the line, signed
    int lineFrame[runnerSlots] = {};   // animation frame at the line
};

// What the runtime asks of a runner's horse and jockey beyond the race's own
// tables. Questions that draw random numbers are asked at the moment the
// runtime needs them, so the order of draws is the runtime's.
class raceRuntimeRunner {
  public:
    int willingness = 5;      // horse, 1..10
    int favouriteCourse = 0;  // horse's favourite course number, 0 none
    int riderAbility = 5;     // jockey, 1..10
    int positioning = 5;      // jockey, 1..10
    int jockeyId = 1;

    virtual ~raceRuntimeRunner() = default;
    virtual int obstacleScore(int position, int kind, bool& fell, int outcome, int raceLength) = 0;
    virtual bool jumpRideTest() = 0;
    virtual bool tacticalTest() = 0;

    bool isTopRider() const { return riderAbility > 8; }
    bool isWeakRider() const { return riderAbility < 5; }
    bool isAverageRider() const { return riderAbility >= 5 && riderAbility <= 8; }
};

// The race card as the runtime reads it.
struct runtimeCardView {
    int runners = 0;
    int furlongs = 5;
    std::uint8_t layout = 0;
    int draw[runnerSlots] = {};
    int horseRef[runnerSlots] = {};
    int jockeyRef[runnerSlots] = {};
    raceRuntimeRunner* runner[runnerSlots] = {};
};

// The course as the runtime reads it. When layout is set, the course event
// and the obstacle value are read from it; otherwise the fields below stand.
struct runtimeCourseView {
    int number = 1;
    int kind = 0;                        // 0 flat, 1 jumps course, 2 hurdles layout
    int routeValues[4] = {0, 12, 0, 3};  // unused, route limit furlongs, route value, spread
    const course* layout = nullptr;
    int obstacleValue = 1;
    int eventKind = 0;  // 0 none, 1..4
    int eventParam1 = 0;
    int eventParam2 = 0;
    bool eventActive = false;
};

// The state shared with the drive of the frames.
struct raceRunState {
    int sectionCount = 0;
    std::uint8_t direction = 0;  // 0 toward larger x, 1 toward smaller x
    std::uint32_t clock = 0;
    int* pScroll = nullptr;
    int viewCrossTime = 0;
    int going = 4;
    std::uint8_t weather = 0;
    int cameraLead = 0;
    int currentSection = 0;
    int sectionStartX[runnerSlots] = {};
    int x[runnerSlots] = {};
    int y[runnerSlots] = {};
    int planLeader = 0;
    int projectedLeader = 1;
    int projectedLeaderAll = 1;
    std::uint32_t sectionStartTime = 0;
    std::uint32_t sectionEndTime = 0;
    int sectionDuration = 0;
    int plannedDuration = 0;
    int sectionScroll = 0;
    int cameraSectionStart = 0;
    int cameraOffset = 0;
    int camera = 0;
    float runPixels[runnerSlots] = {};
    int sectionEndX[runnerSlots] = {};
    int gaitInterval[runnerSlots] = {};
    std::uint8_t replay = 0;
    int courseRouteValue = 0;
    std::uint8_t routePhaseEnd = 8;
    int laneWidth = 0;
    float progress = 0;
    int lineX = 0;
    int lineX2 = 0;
    int lineOffset = 0;
    int lineOffset2 = 0;
    std::uint8_t caughtUp[runnerSlots] = {};
    int holdUpClock[runnerSlots] = {};
    std::uint8_t holdUpShown[runnerSlots] = {};
    int obstacleState[runnerSlots] = {};
    int prevObstacleState[runnerSlots] = {};
    int obstacleStateCopyA[runnerSlots] = {};
    int obstacleStateCopyB[runnerSlots] = {};
    std::uint8_t obstaclePassed[runnerSlots] = {};
    std::uint8_t obstaclePassedClean[runnerSlots] = {};
    std::uint8_t takeOffReached[runnerSlots] = {};
    const int* pObstaclePositions = nullptr;
    const class obstacleTracker* pObstacleTracker = nullptr;
    const int* pObstacleKinds = nullptr;
    int obstacleWidth = 70;
    int jumpPhase[runnerSlots] = {};
    std::uint8_t fell[runnerSlots] = {};
    std::uint8_t pulledUp[runnerSlots] = {};
    std::uint8_t broughtDown[runnerSlots] = {};
    std::uint8_t viewCode[runnerSlots] = {};
    int pulledUpDrift[runnerSlots] = {};
    int pulledUpDriftTime[runnerSlots] = {};
    std::uint8_t obstacleCount = 0;
    const int* pLastOut = nullptr;
    const std::uint8_t (*pEffortChoice)[stepSlots] = nullptr;
    std::uint8_t overtookOnFlat[runnerSlots] = {};
    int manualLaneCommand[runnerSlots] = {};
    std::uint8_t viewStartFlag[runnerSlots] = {};
    std::uint8_t jumpOutcomeShown[runnerSlots] = {};
    std::uint8_t jumpCommand[runnerSlots] = {};
    std::uint8_t savedJumpCode[runnerSlots] = {};
    std::uint8_t jumpResult[runnerSlots] = {};
    std::uint8_t paceIndicator[runnerSlots] = {};
    std::uint8_t staminaIndicator[runnerSlots] = {};
    const int* pOutOfPlaceLevel = nullptr;
};

// The last obstacles that entered the course in a jumps race.
class obstacleTracker {
  public:
    static constexpr int capacity = 10;

    void setUp(int direction, int spawnDistance, int viewWidth, int obstacleWidth,
               int runnerLength);
    void shift(int amount);
    void record(int kind, int difficulty, int number);
    // The obstacle ahead of or just behind x: gap is positive while it is
    // ahead; closest is the signed gap to the nearest one looked at.
    bool nearest(int x, int& gap, int& closest, int& difficulty, int& number, int threshold);

    int count = 0;
    int direction = 0;
    int spawnDistance = 500;
    int obstacleWidth = 70;
    int runnerLength = 0;
    int positions[capacity + 1] = {};
    int kinds[capacity + 1] = {};
    int difficulties[capacity + 1] = {};
    int numbers[capacity + 1] = {};
    int cursor = 0;
    int viewWidth = 0;
    int farLimit = 0;
};

extern obstacleTracker theObstacleTracker;

// Incidents and traffic of the race, read by the race comments and the result
// processing. The simulation's incident rows, behaviour codes and per-runner
// mistake counts stay in theRace (race_state.h).
struct raceIncidentBlock {
    int lateOvertakeCount[runnerSlots];
    std::uint8_t lateOvertakeSection[runnerSlots + 1];
    int gapKind[runnerSlots];
    struct blocking {
        int kind, section, runner;
    } blockedBy[runnerSlots];
    int interferenceCount[runnerSlots];
    int runnerPenaltyDays[runnerSlots];
    int runnerPenaltyAmount[runnerSlots];
    int disqualifiedRunner;
    std::uint8_t ranWide[runnerSlots];
    int obstaclesMet;  // obstacle sections opened in the race
    int steadyCount[runnerSlots];
    int incidentSection[runnerSlots];
    int obstacleNumber;                          // obstacles that entered the course
    std::uint8_t obstacleIncident[runnerSlots];  // the runner hit an obstacle hard
    int obstacleFaultSection[runnerSlots];
};

extern raceIncidentBlock theIncidents;
void clearRaceIncidents();

// Mistakes of a runner at obstacles in this race.
inline int& obstacleMistakes(int runner) {
    return theRace.obstacleErrorCount[runner];
}

// Set-up, once per race before the countdown.
void initRaceTraffic(int trackTop, int viewWidthPixels, int trackBottom, int runnerLength,
                     int spriteOffset, int startX, raceStepTable* stepTable, runtimeCardView* card,
                     raceRunState* runState, runtimeCourseView* courseFacts, std::uint8_t captureDetails);
// When the countdown ends, after the simulation's step 0.
void startRaceRuntime(std::uint8_t replay, int* targetScroll, int* frameScroll, void* unused,
                      int frameRate);
// Opening of a section, after currentSection has moved on and the
// simulation has run the section's step.
void updateRaceSection(int unused1, std::uint8_t bendAhead, std::uint8_t onBend,
                       std::uint8_t unused4, std::uint8_t reroute, int rerouteValue,
                       std::uint8_t obstacle, std::uint8_t pushWide, int difficulty,
                       int terrainKind, int obstacleKind, int waypointIndex,
                       std::uint8_t lateReshuffle);
// One frame, after the clock has been set.
void raceFrameStep();
void resetPulledUpDriftTimes();
// A fall shown by the view brings down the runners tracking the faller.
void runnerFell(int runner);
// After the race, before its result is processed.
void endRaceRuntime();

// Whether two runners are within reach of each other on the screen.
bool isClose(int runner, int other, int loose);

// A runner answering from plain values: races run without a world (tests,
// benchmarks). Its jockey tests follow the jockey's own rules.
class plainRuntimeRunner : public raceRuntimeRunner {
  public:
    int jumpingSkill = 12;  // score of a clean jumper
    int fallRisk = 3;       // a score at or below it falls
    int tactical = 5;       // jockey's tactical skill 2..10

    int obstacleScore(int position, int kind, bool& fell, int outcome, int raceLength) override;
    bool jumpRideTest() override;
    bool tacticalTest() override;
};
