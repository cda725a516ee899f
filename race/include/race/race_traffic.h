/*
 * Holds the lane, route, timing, obstacle and traffic state of the race being run in one global
 * object, which the runtime's parts read and change through the short accessors below. The step
 * table, card view, run state and course view are reached by pointers that start null and are
 * followed without a check, so they must be set before an accessor that uses them is called. The
 * per-runner arrays are indexed by runner number. handSteered and gallopTrial read theRace
 * instead, the state of the race as it was decided.
 */
#pragma once
// The race runtime's own per-race state and the operations its parts share
// (lanes, routes, sections, traffic, obstacles), for those parts and their tests.

#include <cstdint>

#include "race/race_runtime.h"

class course;

struct raceTraffic {
    raceStepTable* pStepTable = nullptr;
    runtimeCardView* pViewRace = nullptr;
    raceRunState* pRunState = nullptr;
    runtimeCourseView* pViewCourse = nullptr;
    const course* pLayout = nullptr;
    int eventKind = 0;
    std::uint8_t eventParam1 = 0;
    std::uint8_t eventParam2 = 0;
    std::uint8_t eventActive = 0;
    int obstacleValue = 1;
    std::uint8_t captureDetails = 0;

    int trackLeft = 0;
    int trackSpan = 0;
    int trackMiddle = 0;
    int viewWidth = 0;
    int runnerLength = 0;
    int closeDistance = 0;
    int laneWidth = 11;
    int laneCount = 1;
    std::uint8_t lane[runnerSlots] = {};
    // Change a target through setTargetLane: a direct write would leave the runner's bit under its
    // old lane in targetLaneRunners. A target is one byte, so each possible value has its own mask
    // among the 256.
    std::uint8_t targetLane[runnerSlots] = {};
    int subLane[runnerSlots] = {};
    int targetSubLane[runnerSlots] = {};
    int route[runnerSlots] = {};
    int routeLimitFurlongs = 0;
    std::uint8_t sprintRoutes = 0;
    int wideSum[runnerSlots] = {};
    int wideCount[runnerSlots] = {};
    // Runners by target lane, one bit per runner, kept with targetLane by
    // setTargetLane: the front-block check looks only at its own lane.
    std::uint32_t targetLaneRunners[256] = {};
    static constexpr int occupantCapacity = 10;
    int laneOccupantList[occupantCapacity] = {};
    int laneOccupantCount = 0;

    // Start and routes.
    int* pTargetScroll = nullptr;
    int baseScroll = 0;
    float frameFactor = 1;
    int msPerFrame = 16;
    int accelInterval = 150;
    std::uint32_t lastAccel = 0;
    std::uint8_t stopIncidentsEnabled = 0;
    std::uint8_t lateSwerveProjected = 0;
    std::uint8_t lateSwervePlanned = 0;
    std::uint32_t lastFrameClock = 0;
    std::uint32_t lastDriftClock = 0;
    std::uint32_t lastMoveClock = 0;
    std::uint32_t lastClearClock = 0;
    std::uint32_t lastReserveClock = 0;

    // Frame step.
    std::uint8_t movedThisFrame[runnerSlots] = {};
    int laneMoveDir[runnerSlots] = {};
    std::uint8_t savedCode[runnerSlots] = {};
    std::uint32_t codeSince[runnerSlots] = {};
    int codeFor[runnerSlots] = {};
    std::uint8_t pendingCode[runnerSlots] = {};

    // Obstacles.
    int stumbleLoss[runnerSlots] = {};
    int reserveCut[runnerSlots] = {};
    std::uint8_t jumpCodeApplied[runnerSlots] = {};
    int lastObstacleNo[runnerSlots] = {};

    // Traffic.
    int tracking[runnerSlots] = {};
    std::uint8_t trackingStarted[runnerSlots] = {};
    int trackGap[runnerSlots] = {};
    int trackCount[runnerSlots] = {};
    std::uint8_t gapTable[runnerSlots][runnerSlots] = {};
    int gapRowCount[runnerSlots] = {};
    std::uint8_t firstInWay = 0;
    std::uint8_t relativePlace = 0;

    // Sections.
    int jumpThreshold[7] = {};
    std::uint8_t bendAhead = 0;
    std::uint8_t onBend = 0;
    std::uint8_t bendEnded = 0;
    std::uint8_t pushWide = 0;
    std::uint8_t obstacleSection = 0;
    std::uint8_t lateReshuffle = 0;
    int terrainKind = 0;
    int prevTerrainKind = 0;
    int waypointIndex = 0;
    std::uint8_t lateSection = 0;
    std::uint8_t newSection = 0;
    std::uint8_t runOutStarted = 0;
    int startCorrection[runnerSlots] = {};
    std::uint8_t pushSection[runnerSlots] = {};
    int obstacleLoss[runnerSlots] = {};
    int lossToApply[runnerSlots] = {};
    int lossApplied[runnerSlots] = {};
    int jumpResultCode[runnerSlots] = {};
    std::uint8_t holdOver[runnerSlots] = {};
    int lastObstacleRecorded[runnerSlots] = {};
};

extern raceTraffic theRaceTraffic;

namespace runtime {

inline raceTraffic& T() {
    return theRaceTraffic;
}
inline raceRunState& RS() {
    return *theRaceTraffic.pRunState;
}
inline int runnerCount() {
    return theRaceTraffic.pViewRace->runners;
}
inline int furlongs() {
    return theRaceTraffic.pViewRace->furlongs;
}
inline int courseKind() {
    return theRaceTraffic.pViewCourse->kind;
}
// Kind 0 alone counts as a course without jumps.
inline bool jumpsCourse() {
    return courseKind() != 0;
}
inline bool isReplay() {
    return theRaceTraffic.pRunState->replay != 0;
}
// The flag belongs to the live replay record, reached through theRace, and not to the traffic
// state.
inline bool handSteered(int i) {
    return theRace.manualRunnerFlags[i] != 0;
}
// No race may be selected, so the pointer is tested first and the answer is then false.
inline bool gallopTrial() {
    return theRace.pRaceDetails != nullptr && theRace.pRaceDetails->gallopTrial;
}
raceRuntimeRunner& runnerOf(int i);
// Whether a is further in the running direction than b.
inline bool aheadOf(int a, int b) {
    // Direction 0 runs towards larger positions and any other value towards smaller ones. Two
    // equal positions are ahead of neither.
    return RS().direction == 0 ? a > b : a < b;
}
// Signed distance by which position a lies ahead of b.
inline int leadOf(int a, int b) {
    // With a at 120 and b at 100 this gives 20 in direction 0 and -20 in the other. It is positive
    // exactly when aheadOf(a, b) holds.
    return RS().direction == 0 ? a - b : b - a;
}
// Returns a reference, so assigning to it changes the step table itself. Neither index is checked;
// for the current section take s from currentStepIndex().
inline int& stepDistance(int i, int s) {
    return T().pStepTable->stepDistance[i][s];
}
inline std::uint8_t& stepCode(int i, int s) {
    return T().pStepTable->stepCode[i][s];
}
// Keeps the section inside the step table's slots: a negative section reads slot 0 and one past
// the end reads the last slot.
inline int currentStepIndex() {
    const int s = RS().currentSection;
    return s < 0 ? 0 : s >= stepSlots ? stepSlots - 1 : s;
}
// Milliseconds from since to now on the race clock (negative before since).
inline int elapsed(std::uint32_t now, std::uint32_t since) {
    // The subtraction is unsigned, so it stays right when the clock wraps: now 5 and since
    // 4294967290 give 11. The cast then makes a since that lies in the future negative.
    return static_cast<int>(now - since);
}

// Lanes.
void setTargetLane(int i, int lane);
void stepSubLaneOut(int i);
void stepSubLaneIn(int i);
void driftToLane(int i);
bool atLaneTarget(int i);
bool isInnerHalf(int i);
int trackThird(int i, bool wide);
int nearestInLane(int i, int lane);
bool laneOccupants(int i, int lane, bool loose);

// Routes.
void rerouteAtBend(int r);

// Sections.
void closeRaceSection();
void scrollRaceView();

// Traffic.
bool changeLane(int p, int t, bool loose, bool forced, bool keepDirection);
void startTracking(int p, int a, int b);
void showHoldUpCode(int q);
void holdUp(int q);
// The front-block check of every runner in number order.
void frontBlockPass();
void routeMoves();
void placeTrackingChains();

// Obstacles.
void obstaclePass();
bool checkRunnerAhead(int p, int a);
void setObstacleState(int i, int v);
void clearPlanFromNext(int i);

}  // namespace runtime
