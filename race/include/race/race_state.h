#pragma once
// The state of the race being decided: its outcome in the live replay record
// and the engine's own per-race tables. One race is decided at a time, so the
// state is one global object.

#include <cstdint>

#include "race/race_card.h"
#include "world/race_replay_record.h"

constexpr int maxRaceSteps = 144;           // 36 furlongs
constexpr int stepSlots = replayStepSlots;  // room for the steps after the line
constexpr int phaseSlots = 145;
constexpr int callPoints = sectionalPoints;
// Runner slots rounded up to whole blocks for the scans over the field.
constexpr int fieldWidth = 32;
static_assert(fieldWidth >= runnerSlots);

struct runnerPreference {
    std::uint8_t anyOrder = 0;
    std::uint8_t orderFlag[8] = {};  // flags 1..7 in slots 1..7
    std::uint8_t orderChoice = 0;
    int orderValue = 0;
};

struct stepMove {
    int step = 0;  // 0 none
    int effort = 0;
};

struct lateRun {
    int kind = 0;  // 0 none, 1 spend a half, 2 spend a third until the step
    int step = 0;
};

struct surge {
    int step = 0;
    int percent = 0;
};

struct raceState {
    // The race's outcome lives in the live replay record (saved with
    // replays and read by the race runtime and result processing); these
    // names reach it.
    static inline auto& preRaceInjury = liveRaceReplay.preRaceInjury;
    static inline auto& stepPlan = liveRaceReplay.stepPlan;
    static inline auto& stepEffort = liveRaceReplay.stepEffort;
    static inline auto& lineBonus = liveRaceReplay.lineBonus;
    static inline auto& lineBonusB = liveRaceReplay.lineBonusB;
    static inline auto& finishTotals = liveRaceReplay.finishTotals;
    static inline auto& runnerReserve = liveRaceReplay.runnerReserve;
    static inline auto& winnerTimeMs = liveRaceReplay.winnerTimeMs;
    static inline auto& runnerResultCode = liveRaceReplay.runnerResultCode;
    static inline auto& slowStartFlag = liveRaceReplay.slowStartFlag;
    static inline auto& reserveSpentFlag = liveRaceReplay.reserveSpentFlag;
    static inline auto& manualRunnerFlags = liveRaceReplay.manualRunnerFlags;
    static inline auto& sectionalPosition = liveRaceReplay.sectionalPosition;
    static inline auto& sectionalBehind = liveRaceReplay.sectionalBehind;
    static inline auto& sectionalTime = liveRaceReplay.sectionalTime;
    static inline auto& earlySpeedByte = liveRaceReplay.earlySpeedByte;

    // The race and its setting.
    raceCard* pRaceDetails;  // null when no race is selected
    int runners;
    int furlongs;
    int raceSteps;
    int raceDiscipline;
    int isJumpsRace;
    int raceMinDistance;
    int raceMaxDistance;
    int raceGoing;
    std::uint8_t raceOnThirdSurface;
    std::uint8_t manualMode;

    // Per-runner values drawn or derived at set-up.
    runnerPreference runnerPreferences[runnerSlots];
    std::uint8_t playerRunner[runnerSlots];
    int horseRunValue[runnerSlots];
    int topSpeed[runnerSlots];         // the horse's speed cap for this race
    int temperamentCode[runnerSlots];  // its behaviour code for the race-day outcome
    int hardEffortLimit[runnerSlots];
    int hardStepCount[runnerSlots];
    stepMove plannedMove[runnerSlots];
    int breakdownStep[runnerSlots];
    lateRun lateRunPlan[runnerSlots];
    std::uint8_t overDistanceFlag[runnerSlots];
    std::uint8_t youngHorseFlag[runnerSlots];
    std::uint8_t jockeyLapse[runnerSlots];
    int gapTolerance[runnerSlots];
    int kickStep[runnerSlots];
    float paceMultiplier[runnerSlots];
    std::uint8_t raceBehaviourCode[runnerSlots];
    int raceRating[runnerSlots];
    int conditionFactor[runnerSlots];
    std::uint8_t illnessFlag[runnerSlots];

    // Race phases.
    std::uint8_t phaseMap[runnerSlots][phaseSlots];
    int phaseBounds[runnerSlots][4];  // first step of phases 1..4
    int phaseReached[runnerSlots];

    // Per-step state.
    int fadeStep[runnerSlots];
    std::uint8_t weakeningFlag[runnerSlots];
    std::uint8_t beatenFlag[runnerSlots];
    surge surgePlan[runnerSlots];
    int catchUpCount[runnerSlots];
    int runtimeSignal[runnerSlots];
    int outOfPlaceLevel[runnerSlots];
    int standingDistance[fieldWidth];
    int lastGapToLeader[runnerSlots];
    int prevGapToLeader[runnerSlots];
    int currentLeader;
    int currentStep;              // the step being run, 0 before the start
    int planBefore[runnerSlots];  // sum of the plan over the steps already run
    int stepNow[fieldWidth];      // each runner's plan for the step being run
    int soundRunners;             // runners with no incident so far
    int jockeyJudgement;

    // Incident rows shared with the race runtime: 1 the obstacle of a decided
    // incident, 2 the obstacle of a fall, 3 the step the runner was pulled up.
    std::uint8_t incidentRows[3][runnerSlots];
    int obstacleErrorCount[runnerSlots];
    int obstacleFaultStep[runnerSlots];  // last step the runtime charged a mistake, -10 none
};

extern raceState theRace;

// The race view's width in pixels. It outlives races: 0 until a view sets it.
extern int viewWidth;

// The step a runner was pulled up at, 0 when it was not.
inline std::uint8_t& pulledUpStep(int runner) {
    return theRace.incidentRows[2][runner];
}
