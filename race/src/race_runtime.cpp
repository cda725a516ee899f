// Set-up of the race runtime, the lane model, the start with its camera speed
// and the runners' routes, and the close of a race.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "race/race_engine.h"
#include "race/race_traffic.h"
#include "util/random.h"
#include "world/course.h"
#include "world/race_recorder.h"
#include "world/race_replay_record.h"
#include "world/racing_rules.h"

// Sets up a race, moves runners between lanes and closes the race down. initRaceTraffic comes
// first: it stores the pointers the other functions work through, fits lanes to the track and
// places the runners. startRaceRuntime then plans routes for a live race, derives the camera speed
// and clears the per-runner state, and endRaceRuntime finally lets go of the run state. A runner's
// place across the track is held both as lane plus sub-lane and as a y position, and the drift
// code rebuilds y from the first pair. Runner and lane numbers count from 1.
raceTraffic theRaceTraffic;
raceIncidentBlock theIncidents;
obstacleTracker theObstacleTracker;

// A plain byte clear, so the block must stay free of members that own memory or have constructors.
void clearRaceIncidents() {
    std::memset(&theIncidents, 0, sizeof theIncidents);
}

namespace runtime {

raceRuntimeRunner& runnerOf(int i) {
    // One static object stands in for every empty slot, so anything written to it is shared by
    // those slots and lasts between calls.
    static plainRuntimeRunner fallback;
    raceRuntimeRunner* r = T().pViewRace->runner[i];
    return r != nullptr ? *r : fallback;
}

// targetLaneRunners holds one bit mask per lane, with bit i set while runner i is heading there.
// The old bit has to go before targetLane is overwritten, or the runner would stay marked in two
// lanes. Runner 3 changing from lane 2 to lane 5 clears the value 8 in entry 2 and sets it in
// entry 5.
void setTargetLane(int i, int lane) {
    raceTraffic& t = T();
    t.targetLaneRunners[t.targetLane[i]] &= ~(1u << i);
    t.targetLane[i] = static_cast<std::uint8_t>(lane);
    t.targetLaneRunners[t.targetLane[i]] |= 1u << i;
}

// A sub-lane runs from 0 to laneWidth - 1. With a width of 11, stepping out from sub-lane 10
// carries over to sub-lane 0 of the next lane. Neither step function touches y, which driftToLane
// recomputes afterwards.
void stepSubLaneOut(int i) {
    raceTraffic& t = T();
    if (++t.subLane[i] >= t.laneWidth) {
        t.subLane[i] = 0;
        t.lane[i] = static_cast<std::uint8_t>(t.lane[i] + 1);
    }
}

void stepSubLaneIn(int i) {
    raceTraffic& t = T();
    if (--t.subLane[i] < 0) {
        t.subLane[i] = t.laneWidth - 1;
        t.lane[i] = static_cast<std::uint8_t>(t.lane[i] - 1);
    }
}

// Moves one sub-lane per call and settles the lane before the sub-lane. With lanes 11 wide, going
// from lane 3, sub-lane 4 to lane 5, sub-lane 2 takes 7 + 11 + 2 = 20 calls.
void driftToLane(int i) {
    raceTraffic& t = T();
    if (t.lane[i] < t.targetLane[i]) {
        stepSubLaneOut(i);
    } else if (t.lane[i] > t.targetLane[i]) {
        stepSubLaneIn(i);
    } else if (t.subLane[i] < t.targetSubLane[i]) {
        stepSubLaneOut(i);
    } else if (t.subLane[i] > t.targetSubLane[i]) {
        stepSubLaneIn(i);
    }
    // Lanes count from 1, so lane 1 with sub-lane 0 lies exactly on trackLeft.
    RS().y[i] = (t.lane[i] - 1) * t.laneWidth + t.trackLeft + t.subLane[i];
}

bool atLaneTarget(int i) {
    return T().lane[i] == T().targetLane[i] && T().subLane[i] == T().targetSubLane[i];
}

bool isInnerHalf(int i) {
    return RS().y[i] < T().trackMiddle;
}

// The wide form moves both borders 10 towards the middle, so the outer thirds grow and the middle
// one shrinks by 20. With a span of 150 and trackLeft 0 the borders are 50 and 100, or 60 and 90
// when wide. The upper border must be tested first, because a y beyond it also passes the lower
// one.
int trackThird(int i, bool wide) {
    const int third = T().trackSpan / 3;
    const int d = wide ? 10 : 0;
    const int y = RS().y[i];
    if (y >= 2 * third + T().trackLeft - d) return 2;
    if (y >= third + T().trackLeft + d) return 1;
    return 0;
}

// Gives the distance to the nearest runner ahead that is in the lane or heading for it. A lane off
// the track answers 1, so it looks blocked, while an empty lane answers 99999.
int nearestInLane(int i, int lane) {
    if (lane < 1 || lane > T().laneCount) return 1;
    int best = 99999;
    for (int j = 1; j <= runnerCount(); ++j) {
        if (j == i || (T().lane[j] != lane && T().targetLane[j] != lane)) continue;
        if (!aheadOf(RS().x[j], RS().x[i])) continue;
        best = std::min(best, std::abs(RS().x[i] - RS().x[j]));
    }
    return best;
}

// True means the lane is free. The close runners found there are left in the shared occupant list,
// which the next call overwrites. A lane off the track returns false with an empty list, so false
// alone does not prove that somebody is there.
bool laneOccupants(int i, int lane, bool loose) {
    raceTraffic& t = T();
    std::memset(t.laneOccupantList, 0, sizeof t.laneOccupantList);
    t.laneOccupantCount = 0;
    if (lane < 1 || lane > t.laneCount) return false;
    for (int j = 1; j <= runnerCount(); ++j) {
        if (j == i || !isClose(i, j, loose ? 1 : 0)) continue;
        if (t.targetLane[j] != lane && t.lane[j] != lane) continue;
        // A bunched field can hold more close runners than the list: the
        // lane is taken either way, so the rest are not listed.
        if (t.laneOccupantCount < raceTraffic::occupantCapacity) {
            t.laneOccupantList[t.laneOccupantCount] = j;
        }
        // The count also includes runners that did not fit, so a loop over the list must stop at
        // occupantCapacity as well.
        ++t.laneOccupantCount;
    }
    return t.laneOccupantCount == 0;
}

namespace {

// Draws a stall limit a, which event kinds 2 and 4 use to give route 1 to the stalls up to it.
// Kind 3 ignores the limit and starts from route 3.
void planEventRoutes() {
    raceTraffic& t = T();
    const int n = runnerCount();
    const int f = furlongs();
    int a;
    if (n > 15) {
        a = randomInt(11) + 18;
    } else {
        // The usual result, n + 1, covers stalls up to n; otherwise the limit falls between n - 2
        // and n.
        a = randomInt(15) != 0 ? n + 1 : n - randomInt(3);
    }
    if (t.eventKind == 4) {
        if (randomInt(f - 3) == 0) {
            a = n;
        } else {
            a = 1;
            if (randomInt(n / 8 + f - 3) != 0)
                a = n < 16 ? randomInt(n) + 1 : randomInt(9) + n / 2 - 4;
        }
        // Each furlong beyond five takes one stall off the limit: at 7 furlongs a limit of 6
        // becomes 4. It stops at 1.
        a = std::max(1, a + 5 - f);
    }
    for (int i = 1; i <= n; ++i) {
        const int d = T().pViewRace->draw[i];
        raceRuntimeRunner& j = runnerOf(i);
        int& route = t.route[i];
        switch (t.eventKind) {
            case 2:
                if (d <= a || (j.isTopRider() && !j.tacticalTest() && randomInt(3) != 0)) {
                    route = 1;
                } else {
                    route = randomInt(5) != 0 ? 2 : 0;
                }
                break;
            case 4:
                if (d <= a) {
                    route = 1;
                } else if (j.isTopRider() && !j.tacticalTest() && randomInt(3) != 0) {
                    route = 2;
                } else {
                    route = randomInt(5) != 0 ? 1 : 0;
                }
                break;
            case 3:
                route = 3;
                // Only in fields above 20 can weak riders leave route 3, from stalls 1 to 4 for
                // route 1 or from stall 22 upwards for route 2.
                if (n > 20) {
                    if (d <= randomInt(5) && j.isWeakRider() && randomInt(2) == 0) {
                        route = 1;
                    } else if (d >= randomInt(5) + 22 && j.isWeakRider() && randomInt(2) == 0) {
                        route = 2;
                    }
                }
                break;
            default:
                route = 0;
        }
    }
}

void planRoutes() {
    raceTraffic& t = T();
    const runtimeCourseView& cv = *t.pViewCourse;
    const int n = runnerCount();
    t.routeLimitFurlongs = cv.routeValues[1];
    RS().courseRouteValue = cv.routeValues[2];
    int v = cv.routeValues[3];
    int w = 0;
    // A higher value survives more often: 2 is kept one time in three, 3 two times in three, and 4
    // or more without fail. A kept 2 then sets w three times in four, a kept 4 once in four, and 5
    // or more never does.
    if (randomInt(3) + 1 < v) {
        if (randomInt(4) + 1 >= v) w = 1;
    } else {
        v = 0;
    }
    int k = 0;
    // k is the width of a band of stalls around 15 that get route 0. With k = 6 the band covers
    // stalls 12 to 18; zero means no band.
    if (randomInt(6) + 10 < n && randomInt(2) != 0) k = randomInt(4) + n / 5;
    // Stalls above the cut take route 2, the others route 1. With v = 4 the cut lies between 19
    // and 22 when the course route value is 2, and between 8 and 11 otherwise.
    const int cut =
        RS().courseRouteValue == 2 ? randomInt(v) + 17 + v / 2 : 13 - v / 2 - randomInt(v);
    // A race beyond the route limit puts the whole field on route 1, ahead of both the event plan
    // and the band.
    const bool longer = furlongs() > t.routeLimitFurlongs;
    if (t.eventKind != 0 && t.eventActive != 0 && !longer) {
        planEventRoutes();
    } else {
        for (int i = 1; i <= n; ++i) {
            const int d = t.pViewRace->draw[i];
            if (longer) {
                t.route[i] = 1;
            } else if (k != 0 && 15 - k / 2 <= d && d <= k / 2 + 15) {
                t.route[i] = 0;
            } else {
                t.route[i] = d > cut ? 2 : 1;
            }
        }
    }
    RS().routePhaseEnd = jumpsCourse() ? 3 : w == 1 ? 6 : 8;
}

}  // namespace

// Redraws routes for event kinds 1, 3 and 4, then applies the runners' orders. The flag f moves
// the whole field together; without it each runner is tested alone, and a larger count makes a
// move likelier because randomInt(count) comes up 0 less often.
void rerouteAtBend(int r) {
    raceTraffic& t = T();
    const int n = runnerCount();
    const int kind = t.eventKind;
    if (t.eventActive != 0 && (kind == 1 || kind == 3 || kind == 4)) {
        int count;
        bool f;
        if (r < 16) {
            count = 3;
            f = false;
            int c = 1;
            if (r >= 12) {
                f = randomInt(4) == 0 || (kind == 3 && randomInt(5) == 0);
                count = 7;
                c = 3;
            }
            if (kind == 4) {
                f = false;
                count = c;
            }
        } else {
            f = randomInt(2) == 0 || (kind == 3 && randomInt(3) == 0);
            count = 10;
            if (kind == 4 && randomInt(10) != 0) {
                f = false;
                count = 5;
            }
        }
        if (kind == 1) {
            f = false;
            count = 2;
        }
        if (kind == 1 || kind == 3) {
            for (int i = 1; i <= n; ++i) {
                // Runners further out move more readily: the lane test passes two times in three
                // from lane 1 and nine in ten from lane 8.
                if (f || (!runnerOf(i).isWeakRider() && randomInt(12) != 0 &&
                          randomInt(2 * count) != 0 && randomInt(t.lane[i] + 2) != 0)) {
                    t.route[i] = 3;
                }
            }
        } else {
            if (randomInt(4) == 0 && randomInt(4) + 5 >= n) return;
            for (int i = 1; i <= n; ++i) {
                raceRuntimeRunner& j = runnerOf(i);
                if (f ||
                    (!j.isWeakRider() && randomInt(count) != 0 && randomInt(t.lane[i] / 2) != 0) ||
                    (j.tacticalTest() && randomInt(count) != 0 && randomInt(t.lane[i] / 2) != 0)) {
                    t.route[i] = 2;
                }
            }
        }
    }
    // Orders come after the event draw so that they replace its choice. Note the crossed mapping:
    // order 2 gives route 3 and order 3 gives route 2. Other values leave the route alone.
    for (int i = 1; i <= n; ++i) {
        switch (getOrderValue(i)) {
            case 1:
                t.route[i] = 1;
                break;
            case 2:
                t.route[i] = 3;
                break;
            case 3:
                t.route[i] = 2;
                break;
            default:
                break;
        }
    }
}

}  // namespace runtime

using namespace runtime;

// Compares distance along the track only, not lanes. The index and null checks must precede the
// array reads, and they also make this answer false once endRaceRuntime has dropped the run state.
// A runner that pulled up is close to nobody.
bool isClose(int a, int b, int loose) {
    raceTraffic& t = T();
    if (t.pRunState == nullptr || a < 1 || b < 1 || a > 30 || b > 30) return false;
    if (RS().pulledUp[a] != 0 || RS().pulledUp[b] != 0) return false;
    const int reach = loose != 0 ? t.closeDistance + t.closeDistance / 3 : t.closeDistance;
    return std::abs(RS().x[a] - RS().x[b]) <= reach;
}

// The card, run state and course facts must not be null; only the layout may be. The caller has to
// fill in direction, obstacle width, going, weather and the replay flag of the run state
// beforehand, since they are read here.
void initRaceTraffic(int trackTop, int viewWidthPixels, int trackBottom, int runnerLength,
                     int spriteOffset, int startX, raceStepTable* stepTable, runtimeCardView* card,
                     raceRunState* runState, runtimeCourseView* courseFacts, std::uint8_t captureDetails) {
    raceTraffic& t = theRaceTraffic;
    // The reset wipes the pointers too, so it has to come before they are stored.
    t = raceTraffic{};
    t.pStepTable = stepTable;
    t.pViewRace = card;
    t.pRunState = runState;
    t.pViewCourse = courseFacts;
    raceRunState& rs = *runState;

    int meetingNumber = 0;
    int raceNumber = 0;
    racingRules::currentMeeting(meetingNumber, raceNumber);
    t.pLayout = courseFacts->layout;

    rs.pOutOfPlaceLevel = theRace.outOfPlaceLevel;
    rs.pObstaclePositions = theObstacleTracker.positions;
    rs.pObstacleTracker = &theObstacleTracker;
    rs.pObstacleKinds = theObstacleTracker.kinds;
    rs.pLastOut = theRace.lastGapToLeader;
    rs.pEffortChoice = liveRaceReplay.stepEffort;
    std::memset(rs.pulledUp, 0, sizeof rs.pulledUp);
    std::memset(rs.fell, 0, sizeof rs.fell);
    std::memset(rs.broughtDown, 0, sizeof rs.broughtDown);

    if (t.pLayout != nullptr) {
        int p1 = 0;
        int p2 = 0;
        bool active = false;
        t.eventKind = t.pLayout->getCourseEvent(p1, p2, active, raceNumber);
        t.eventParam1 = static_cast<std::uint8_t>(p1);
        t.eventParam2 = static_cast<std::uint8_t>(p2);
        t.eventActive = active ? 1 : 0;
        t.obstacleValue = t.pLayout->fenceCode();
    } else {
        t.eventKind = courseFacts->eventKind;
        t.eventParam1 = static_cast<std::uint8_t>(courseFacts->eventParam1);
        t.eventParam2 = static_cast<std::uint8_t>(courseFacts->eventParam2);
        t.eventActive = courseFacts->eventActive ? 1 : 0;
        t.obstacleValue = courseFacts->obstacleValue;
    }

    t.trackSpan = trackBottom - spriteOffset;
    t.trackMiddle = t.trackSpan / 2 + trackTop - spriteOffset;
    t.trackLeft = trackTop - spriteOffset;
    t.runnerLength = runnerLength;
    // Dividing first rounds down early: a length of 48 gives 9 * 4 = 36. The loose reach in
    // isClose then adds a third, making 48.
    t.closeDistance = runnerLength / 5 * 4;
    t.viewWidth = viewWidthPixels;
    viewWidth = viewWidthPixels;

    theObstacleTracker.setUp(rs.direction, 500, viewWidthPixels, rs.obstacleWidth, runnerLength);

    t.captureDetails = captureDetails;
    liveRaceReplay.dropRecorder();

    if (rs.replay != 0) liveRaceRecorder.beginReplay(rs.weather);

    const int n = std::clamp(card->runners, 0, maxRunners);
    t.laneWidth = 11;
    t.laneCount = t.trackSpan / t.laneWidth;
    // Narrows the lanes until each runner can have one. A span of 200 holds 18 lanes at width 11;
    // 22 runners bring the width down to 9, which gives 22 lanes.
    while (n > t.laneCount && t.laneWidth > 1) {
        --t.laneWidth;
        t.laneCount = t.trackSpan / t.laneWidth;
    }
    // The clamp of the draw below needs an upper bound of at least 1, because std::clamp is
    // undefined when its bounds cross.
    if (t.laneCount < 1) t.laneCount = 1;
    rs.laneWidth = t.laneWidth;

    for (int i = 1; i <= n; ++i) {
        // A stall outside the lanes starts in the nearest lane.
        const int draw = std::clamp(card->draw[i], 1, t.laneCount);
        rs.x[i] = startX;
        // Starts the runner mid-lane. Stall 3 with width 11 and trackLeft 40 gives y = 22 + 40 + 5
        // = 67, which converts back to lane 3, sub-lane 5.
        rs.y[i] = (draw - 1) * t.laneWidth + t.trackLeft + t.laneWidth / 2;
        t.lane[i] = static_cast<std::uint8_t>((rs.y[i] - t.trackLeft) / t.laneWidth + 1);
        t.subLane[i] = rs.y[i] - (t.lane[i] - 1) * t.laneWidth - t.trackLeft;
        // Goes through setTargetLane so that the lane's bit mask is filled along with the target.
        setTargetLane(i, t.lane[i]);
        t.targetSubLane[i] = t.subLane[i];
        t.tracking[i] = 0;
        t.trackGap[i] = 0;
    }

    // A replay keeps the recording and the incidents already held, as it needs no fresh ones.
    if (rs.replay == 0) {
        liveRaceRecorder.reset(static_cast<std::uint8_t>(rs.going & 0xff), rs.weather);
        clearRaceIncidents();
    }
    t.routeLimitFurlongs = courseFacts->routeValues[1];
    t.sprintRoutes = card->furlongs > t.routeLimitFurlongs ? 0 : 1;
}

void startRaceRuntime(std::uint8_t replay, int* targetScroll, int* frameScroll, void* unused,
                      int frameRate) {
    (void)unused;
    raceTraffic& t = theRaceTraffic;
    raceRunState& rs = RS();
    const int n = runnerCount();
    const int f = furlongs();
    // A replay draws no routes and keeps what the reset in initRaceTraffic left.
    if (replay == 0) planRoutes();

    // The clocks count on the race clock, which starts with the race.
    t.lastFrameClock = t.lastDriftClock = t.lastMoveClock = t.lastClearClock = t.lastReserveClock =
        rs.clock;

    // A calibration can measure anything; the frame length must stay a
    // whole, positive number of milliseconds.
    frameRate = std::clamp(frameRate, 1, 1000);
    // Long races, jumps and low going values slow the camera, while a short race on going 6 or
    // more speeds it up. A 28 furlong jumps race on course kind 1 with going 2 drops from 10 to 6;
    // a 6 furlong flat race on going 6 rises to 11.
    int target = 10;
    t.frameFactor = racingRules::percentOf(frameRate, 60) / 100.0f;
    rs.pScroll = frameScroll;
    *frameScroll = 0;
    t.msPerFrame = 1000 / frameRate;

    if (f >= 16) --target;
    if (jumpsCourse()) {
        --target;
        if (courseKind() == 1 && f >= 28) --target;
    }
    const int g = rs.going;
    if (f >= 13 && g <= 2) {
        --target;
    } else if (f <= 6 && g >= 6) {
        ++target;
    } else if (f < 15 && g == 1) {
        --target;
    }
    // The sign carries the direction, so it is set before baseScroll is saved and both values
    // share it.
    if (rs.direction == 1) target = -target;
    t.baseScroll = target;
    target = static_cast<int>(target * t.frameFactor);
    // Truncation can leave 0, which would stop the camera and make the division for accelInterval
    // fail.
    if (target == 0) target = rs.direction == 1 ? -1 : 1;
    t.pTargetScroll = targetScroll;
    *targetScroll = target;
    rs.sectionScroll = rs.cameraSectionStart = rs.cameraOffset = rs.camera = 0;
    t.lastAccel = 0;
    t.accelInterval = 1500 / std::abs(target);
    rs.viewCrossTime = 0;

    t.bendAhead = t.onBend = t.bendEnded = t.pushWide = t.obstacleSection = t.lateReshuffle = 0;
    t.terrainKind = t.prevTerrainKind = 0;
    t.waypointIndex = 0;
    t.lateSection = t.newSection = t.runOutStarted = 0;
    // Covers every slot, not just the runners of this race, so nothing from a larger earlier field
    // survives.
    for (int i = 0; i < runnerSlots; ++i) {
        t.movedThisFrame[i] = 0;
        t.laneMoveDir[i] = 0;
        t.savedCode[i] = 0;
        t.codeSince[i] = 0;
        t.codeFor[i] = 0;
        t.pendingCode[i] = 0;
        t.stumbleLoss[i] = t.reserveCut[i] = 0;
        t.jumpCodeApplied[i] = 0;
        t.lastObstacleNo[i] = 0;
        t.tracking[i] = t.trackGap[i] = t.trackCount[i] = 0;
        t.trackingStarted[i] = 0;
        t.startCorrection[i] = 0;
        t.pushSection[i] = 0;
        t.obstacleLoss[i] = t.lossToApply[i] = t.lossApplied[i] = t.jumpResultCode[i] = 0;
        t.holdOver[i] = 0;
        t.lastObstacleRecorded[i] = 0;
        t.wideSum[i] = t.wideCount[i] = 0;
        rs.sectionStartX[i] = 0;
        rs.runPixels[i] = 0;
        // Relies on the starting x that initRaceTraffic has set.
        rs.sectionEndX[i] = rs.x[i];
        rs.gaitInterval[i] = 0;
        rs.caughtUp[i] = 0;
        rs.holdUpClock[i] = 0;
        rs.obstacleState[i] = rs.prevObstacleState[i] = 0;
        rs.obstacleStateCopyA[i] = rs.obstacleStateCopyB[i] = 0;
        rs.obstaclePassed[i] = rs.obstaclePassedClean[i] = rs.takeOffReached[i] = 0;
        rs.jumpPhase[i] = 0;
        rs.viewCode[i] = 0;
        rs.pulledUpDriftTime[i] = 0;
        rs.overtookOnFlat[i] = 0;
        rs.jumpOutcomeShown[i] = rs.savedJumpCode[i] = rs.jumpResult[i] = 0;
        rs.paceIndicator[i] = 0;
        rs.staminaIndicator[i] = 1;
    }
    std::memset(t.gapTable, 0, sizeof t.gapTable);
    // These counters restart for a replay too, although clearRaceIncidents is skipped then. The
    // ranWide flags are not touched here.
    std::memset(theIncidents.interferenceCount, 0, sizeof theIncidents.interferenceCount);
    std::memset(theIncidents.runnerPenaltyDays, 0, sizeof theIncidents.runnerPenaltyDays);
    std::memset(theIncidents.runnerPenaltyAmount, 0, sizeof theIncidents.runnerPenaltyAmount);
    theIncidents.obstaclesMet = 0;

    t.lateSwervePlanned = t.lateSwerveProjected = 0;
    int chanceProjected;
    int chancePlanned;
    // Late swerves are likelier in longer races: the projected one has odds of 1 in 4 above 14
    // furlongs, 1 in 12 from 9 to 14 and 1 in 20 below that.
    if (f > 14) {
        chanceProjected = 4;
        chancePlanned = 8;
    } else if (f >= 9) {
        chanceProjected = 12;
        chancePlanned = 20;
    } else {
        chanceProjected = 20;
        chancePlanned = 40;
    }
    t.lateSwerveProjected = randomInt(chanceProjected) == 0 ? 1 : 0;
    t.lateSwervePlanned = randomInt(chancePlanned) == 0 ? 1 : 0;
    // Larger fields raise the chance: 1 in 30 with 15 runners, 1 in 25 with 25.
    t.stopIncidentsEnabled = randomInt((75 - n) / 2) == 0 ? 1 : 0;

    rs.obstacleCount = 0;
    rs.projectedLeader = rs.projectedLeaderAll = 1;
}

namespace {
// Runners that ran wide all race: those with the field's largest average lane
// when it is 6 or more, and those at least a third of the way across.
void flagWideRunners(const raceTraffic& t) {
    std::memset(theIncidents.ranWide, 0, sizeof theIncidents.ranWide);
    const int n = runnerCount();
    int average[runnerSlots] = {};
    int largest = 0;
    for (int i = 1; i <= n; ++i) {
        // A runner without samples averages 0, which also avoids dividing by zero.
        average[i] = t.wideSum[i] == 0 || t.wideCount[i] == 0 ? 0 : t.wideSum[i] / t.wideCount[i];
        largest = std::max(largest, average[i]);
    }
    if (largest < 6) return;
    for (int i = 1; i <= n; ++i) {
        // With 24 lanes and averages of 9, 8 and 7, the first two are flagged: 9 as the largest
        // and 8 for reaching a third of the lanes.
        if (average[i] == largest || average[i] >= t.laneCount / 3) theIncidents.ranWide[i] = 1;
    }
}
}  // namespace

void endRaceRuntime() {
    raceTraffic& t = theRaceTraffic;
    if (liveRaceRecorder.traceStream != nullptr) {
        std::fclose(liveRaceRecorder.traceStream);
        // Clearing the pointer keeps a second call from closing the stream again.
        liveRaceRecorder.traceStream = nullptr;
    }
    // Has to run while the run state is still attached. A replay leaves the flags from the live
    // race as they were.
    if (t.pRunState != nullptr && RS().replay == 0) flagWideRunners(t);
    // The race is over. Its run state belongs to whoever showed it, so a race
    // settled later must not read it through the runtime.
    t.pRunState = nullptr;
}

// Restarts the drift timers from the current race clock rather than from zero, so it needs the run
// state still attached.
void resetPulledUpDriftTimes() {
    raceRunState& rs = RS();
    for (int i = 1; i <= runnerCount(); ++i) rs.pulledUpDriftTime[i] = static_cast<int>(rs.clock);
}

// Scales jumpingSkill down for outcome 4 and for jumps near either end of the race. A skill of 50
// with only the position cut gives 50 * 0.65, truncated to 32, and the runner falls if fallRisk is
// 32 or more. A real obstacle scores at least 1, so 0 means there was none.
int plainRuntimeRunner::obstacleScore(int position, int kind, bool& fell, int outcome,
                                      int raceLength) {
    fell = false;
    if (kind == 0) return 0;
    double o = 1.0;
    if (outcome == 4) o -= 0.4;
    const int d = position / 4 + 1;
    // d < 3 means a position below 8. The other end begins 10 to 14 before raceLength, drawn anew
    // at each call.
    if (d < 3 || position >= raceLength - randomInt(5) - 10) o -= 0.35;
    const int score = std::max(1, static_cast<int>(o * jumpingSkill));
    fell = score <= fallRisk;
    return score;
}

// Below ability 9 only the first draw can pass: ability 6 succeeds in 1/4 * 6/20, or 7.5 percent.
// From 10 upwards, a jockeyId divisible by three skips the last draw.
bool plainRuntimeRunner::jumpRideTest() {
    if (randomInt(4) == 0 && randomInt(20) < riderAbility) return true;
    if (riderAbility < 9) return false;
    if (randomInt(3) == 0) return false;
    if (riderAbility >= 10) return jockeyId % 3 == 0 || randomInt(3) != 0;
    return randomInt(3) == 0;
}

// Passes outright with tactical in 11, and otherwise half the time, so a value of 5 passes 8 times
// in 11 and 0 still passes half the time. Each call draws again, so two tests of one runner may
// differ.
bool plainRuntimeRunner::tacticalTest() {
    if (randomInt(11) + 1 <= tactical) return true;
    return randomInt(2) != 0;
}
