// The race's sections: what is planned when one opens, what is charged to the
// plans when it closes, and the camera that follows the leaders.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "race/race_engine.h"
#include "race/race_traffic.h"
#include "util/random.h"
#include "world/race_recorder.h"

namespace runtime {
namespace {

// The longer the plan for this step, the shorter the gait interval. At 8 furlongs without jumps a
// plan of 250 gives a = 120 / 25 = 4 and 40 * 1.2 = 48; over jumps at 16 furlongs it gives a = 6
// and 44 * 1.2, cut to 52.
int gaitFor(int i) {
    const int u = stepDistance(i, currentStepIndex());
    int b;
    if (jumpsCourse()) {
        const int a = (370 - u) / 20;
        b = static_cast<int>((furlongs() > 20 ? a + 40 : a + 38) * double(1.2f));
        // The floor takes over for very long plans: up to 20 furlongs a plan of 510 makes a = -7,
        // and 31 * 1.2 would come to 37.
        b = std::max(b, 38);
    } else {
        const int a = (370 - u) / 25;
        b = static_cast<int>((furlongs() > 6 ? a + 36 : a + 35) * double(1.2f));
        b = std::max(b, 36);
    }
    return b;
}

// Refreshes the two gauges of a hand-steered runner when updateRaceSection opens a section.
// Stamina value 5 is final here, since the first test then skips the stamina part; the pace gauge
// is still updated.
void rideIndicators(int i) {
    raceRunState& rs = RS();
    if (rs.staminaIndicator[i] != 5) {
        int v = 1;
        const int r = liveRaceReplay.runnerReserve[i];
        // Without the weakening flag the reserve has to be gone before the gauge shows 4. With it
        // 50 or less is enough, and an empty reserve shows 5 once horseRunValue is below 1 too.
        if (theRace.weakeningFlag[i] == 0) {
            if (r <= 0) v = 4;
        } else if (r <= 0 && theRace.horseRunValue[i] < 1) {
            v = 5;
        } else if (r <= 50) {
            v = 4;
        }
        // The bar for a good reserve grows with the distance: at 8 furlongs c is 190, so 380 or
        // more shows 3, 190 to 379 shows 2 and less stays at 1.
        const int c = furlongs() * 5 + 150;
        if (v == 1) {
            if (r >= 2 * c) {
                v = 3;
            } else if (r >= c) {
                v = 2;
            }
        }
        rs.staminaIndicator[i] = static_cast<std::uint8_t>(v);
    }
    // Half a step is added before the cut to int, so the multiplier is rounded to the nearest
    // tenth above 0.7: 1.0 comes to 3.5 and shows 3.
    const int pace = static_cast<int>(
        (theRace.paceMultiplier[i] - double(0.7f) + double(0.1f) * 0.5) / double(0.1f));
    rs.paceIndicator[i] = static_cast<std::uint8_t>(std::min(pace, 4));
}

// The kind-6 event of a runner's obstacle outcome.
// An outcome recorded late (its loss was charged in the section after the one
// it is filed under) is marked in the top bit of its display code, so that a
// replay gives the loss back to the section that paid it.
constexpr std::uint8_t chargedLater = 0x80;

void recordObstacleOutcome(int i, int sect, int y, int iVar3, bool late) {
    raceTraffic& t = T();
    raceRunState& rs = RS();
    const int state = rs.prevObstacleState[i] != 0 ? rs.prevObstacleState[i] : rs.obstacleState[i];
    liveRaceRecorder.insertEvent(
        i, static_cast<std::uint8_t>(sect), 6, state, y, theRace.incidentRows[0][i],
        static_cast<std::uint8_t>((t.jumpResultCode[i] & 0x7f) | (late ? chargedLater : 0)), iVar3);
    // Remembers the obstacle by its number, so that closeRaceSection does not file the same
    // outcome again in a later section.
    t.lastObstacleRecorded[i] = rs.obstacleCount;
}

// Fallen, brought down, pulled up or stopped behind another.
bool isDown(int i) {
    const raceRunState& rs = RS();
    return rs.fell[i] != 0 || rs.broughtDown[i] != 0 || rs.pulledUp[i] != 0 ||
           theRace.incidentRows[0][i] == 120;
}

}  // namespace

// The order of the three steps matters: start and obstacle losses are settled first, then
// placeTrackingChains moves trackers behind the runners they follow, and last the gap between a
// tracker's planned end and its new place is charged to its plan.
void closeRaceSection() {
    raceTraffic& t = T();
    raceRunState& rs = RS();
    const int n = runnerCount();
    const int s = currentStepIndex();
    const bool replay = isReplay();
    for (int i = 1; i <= n; ++i) {
        if (!replay) cutStepPlan(i, s, std::abs(t.startCorrection[i]), 0);
        const int a = t.startCorrection[i];
        bool keep = false;
        const int state =
            rs.prevObstacleState[i] != 0 ? rs.prevObstacleState[i] : rs.obstacleState[i];
        // A replay keeps and drops the loss values exactly as the live race
        // did, so that its runners stand where they stood; only the plan
        // charges and the records are the live race's own.
        if (state != 0 || t.lossApplied[i] != 0) {
            if (t.lossApplied[i] == 0) {
                // No loss was applied in this section. If none is waiting either, the obstacle
                // cost nothing and is filed with zeros.
                if (t.obstacleLoss[i] == 0) {
                    if (!replay && rs.obstacleCount != t.lastObstacleRecorded[i]) {
                        recordObstacleOutcome(i, rs.currentSection, 0, 0, false);
                    }
                } else {
                    // A loss is waiting but the section ended before it was applied. keep carries
                    // its values past the reset below, and holdOver makes the section that applies
                    // it file the outcome one section back.
                    keep = true;
                    if (!replay) t.holdOver[i] = 1;
                }
            } else if (!replay) {
                cutStepPlan(i, s, t.lossApplied[i], 0);
                if (state == 2 || state == 3) {
                    theIncidents.obstacleFaultSection[i] = rs.currentSection;
                    theRace.obstacleFaultStep[i] = rs.currentSection;
                }
                if (rs.obstacleCount != t.lastObstacleRecorded[i]) {
                    const bool late = t.holdOver[i] != 0;
                    t.holdOver[i] = 0;
                    // A held-over loss applied in section 12 is filed under 11 with the late mark,
                    // though the cut fell on the step of section 12. The replay of section 11
                    // therefore adds it to step s + 1.
                    recordObstacleOutcome(i, late ? rs.currentSection - 1 : rs.currentSection,
                                          t.lossApplied[i], t.lossToApply[i], late);
                }
                if (t.lossToApply[i] != 0) cutNextStep(i, s, t.lossToApply[i]);
            }
        }
        // a is negative when x rises along the run and positive when it falls, so a start delay of
        // 12 leaves the runner 12 short in both directions.
        rs.runPixels[i] += static_cast<float>(a);
        rs.sectionEndX[i] += a;
        if (!keep) {
            t.obstacleLoss[i] = t.jumpResultCode[i] = t.lossApplied[i] = t.lossToApply[i] = 0;
        }
    }
    placeTrackingChains();
    for (int i = 1; i <= n; ++i) {
        if (t.trackingStarted[i] == 0) continue;
        // Compares the planned end with the place placeTrackingChains gave. A tracker due at 480
        // but standing at 460 has g = 20, which is cut from its plan and filed as a kind-4 event
        // for the replay to add back.
        const int e = static_cast<int>(rs.sectionStartX[i] + rs.runPixels[i]);
        const int g = std::abs(e - rs.x[i]);
        if (g != 0) {
            if (!replay) cutStepPlan(i, s, g, 1);
            rs.runPixels[i] -= static_cast<float>(g);
            rs.sectionEndX[i] += rs.x[i] - e;
            if (!replay)
                liveRaceRecorder.insertEvent(i, static_cast<std::uint8_t>(rs.currentSection), 4,
                                             e - rs.x[i], 0, 0, 0, 0);
        }
        t.lossApplied[i] = 0;
    }
    rs.cameraSectionStart = rs.camera;
}

// Moves the camera and leaves the scroll for this call in S. The opening section speeds up bit by
// bit, the middle ones follow the section's progress, and the run-out coasts at half the target.
void scrollRaceView() {
    raceTraffic& t = T();
    raceRunState& rs = RS();
    int& S = *rs.pScroll;
    const int target = *t.pTargetScroll;
    if (rs.currentSection <= 1) {
        if (elapsed(rs.clock, t.lastAccel) > t.accelInterval) {
            t.lastAccel = rs.clock;
            if (rs.direction == 0 && S < target) ++S;
            if (rs.direction == 1 && S > target) --S;
            // Gaits stay slower while the scroll is short of its target: at 4 of 9 an interval of
            // 48 grows by 5 * 8 to 88.
            for (int i = 1; i <= runnerCount(); ++i)
                rs.gaitInterval[i] = gaitFor(i) + std::abs(S - target) * 8;
        }
        rs.cameraOffset += S;
        rs.camera = rs.cameraOffset + rs.cameraSectionStart;
    } else if (rs.currentSection <= rs.sectionCount + 1) {
        // S holds the old camera position until the subtraction below turns it into the distance
        // moved since the last call. Both directions end at cameraSectionStart plus the same
        // signed share of sectionScroll; just the sign kept in cameraOffset differs.
        S = rs.camera;
        rs.cameraOffset = static_cast<int>(rs.sectionScroll * rs.progress);
        if (rs.direction == 1) {
            rs.cameraOffset = -rs.cameraOffset;
            rs.camera = rs.cameraSectionStart - rs.cameraOffset;
        } else {
            rs.camera = rs.cameraSectionStart + rs.cameraOffset;
        }
        S = rs.camera - S;
    } else {
        S = target / 2;
        rs.camera += S;
        // The flag lets the run-out set its times once; without it later calls would keep
        // restarting the clock and the progress.
        if (t.runOutStarted == 0) {
            t.runOutStarted = 1;
            rs.sectionStartTime = rs.clock;
            rs.sectionEndTime = rs.clock + 6000;
            rs.sectionDuration = 6000;
            for (int i = 1; i <= runnerCount(); ++i)
                rs.runPixels[i] = rs.direction == 1 ? -1200.0f : 1200.0f;
            rs.progress = 0;
        }
    }
}

}  // namespace runtime

using namespace runtime;

// Turns the step plans into start and end positions, camera lead and duration for the section now
// open. A replay first adds back the losses the live race cut from its plans, then takes the same
// path as a live race.
void updateRaceSection(int unused1, std::uint8_t bendAhead, std::uint8_t onBend,
                       std::uint8_t unused4, std::uint8_t reroute, int rerouteValue,
                       std::uint8_t obstacle, std::uint8_t pushWide, int difficulty,
                       int terrainKind, int obstacleKind, int waypointIndex,
                       std::uint8_t lateReshuffle) {
    (void)unused1;
    (void)unused4;
    raceTraffic& t = theRaceTraffic;
    raceRunState& rs = RS();
    const int n = runnerCount();
    const int f = furlongs();
    const int s = currentStepIndex();
    const bool replay = isReplay();

    t.pushWide = pushWide;
    t.obstacleSection = obstacle;
    t.prevTerrainKind = t.terrainKind;
    t.terrainKind = terrainKind;
    t.waypointIndex = waypointIndex;
    t.lateReshuffle = lateReshuffle;
    t.bendAhead = bendAhead;
    // Compares with the old onBend, so it has to come before the new value is stored.
    t.bendEnded = t.onBend != 0 && onBend == 0 ? 1 : 0;
    t.onBend = onBend;

    if (terrainKind != 0 && !replay && rs.currentSection < rs.sectionCount) {
        for (int i = 1; i <= n; ++i) scaleNextStepForTerrain(i, s + 1, terrainKind);
    }

    const int d = t.runnerLength;
    int k = courseKind() == 1 ? d : static_cast<int>(d * double(0.7f));
    if (rs.direction == 1) k -= d;
    // With baseScroll 12, runnerLength 60, course kind 1 and direction 0, sc is 45 and w is 165.
    // The offsets give thresholds of 225, 275, 145, 325, 145 and 275, and slot 0 takes the
    // smallest, 145.
    const int sc = ((std::abs(t.baseScroll) - 9) * 30) / 2;
    const int w = sc + d + k;
    const int offsets[7] = {0, 60, 110, -20, 160, -20, 110};
    t.jumpThreshold[0] = 9999;
    for (int e = 1; e <= 6; ++e) {
        t.jumpThreshold[e] = w + offsets[e];
        t.jumpThreshold[0] = std::min(t.jumpThreshold[0], t.jumpThreshold[e]);
    }

    liveRaceRecorder.setStartTime(rs.clock);
    if (reroute != 0 && !replay) rerouteAtBend(rerouteValue);

    // Clears what belongs to one section. obstacleLoss, jumpResultCode, lossToApply and holdOver
    // are not reset here, because closeRaceSection decides whether they live on into this section.
    for (int i = 1; i <= n; ++i) {
        t.tracking[i] = t.trackGap[i] = 0;
        t.trackingStarted[i] = 0;
        t.startCorrection[i] = 0;
        rs.obstacleStateCopyA[i] = rs.obstacleStateCopyB[i] = 0;
        rs.obstaclePassed[i] = rs.obstaclePassedClean[i] = 0;
        t.jumpCodeApplied[i] = 0;
        rs.jumpOutcomeShown[i] = 0;
        t.lossApplied[i] = 0;
        rs.prevObstacleState[i] = 0;
        rs.manualLaneCommand[i] = 0;
        t.stumbleLoss[i] = t.reserveCut[i] = 0;
    }

    if (obstacle != 0) {
        rs.obstacleCount = static_cast<std::uint8_t>(rs.obstacleCount + 1);
        theObstacleTracker.record(obstacleKind, difficulty, rs.obstacleCount);
        theIncidents.obstacleNumber = rs.obstacleCount;
    }
    for (int i = 1; i <= n; ++i) {
        rs.caughtUp[i] = 1;
        if (theRace.incidentRows[2][i] != 0) rs.broughtDown[i] = 1;
    }
    if (obstacle != 0 && !replay) ++theIncidents.obstaclesMet;

    int bestPlan = 0;
    // The camera keeps its lead on the front runner still racing: a faller
    // can slide on ahead for a section. Only when every runner is down does
    // it take the front one of all.
    int extreme = rs.direction == 1 ? 9999 : 0;
    int extremeOfAll = extreme;
    int frontOfAll = 0;
    int frontUp = 0, frontUpEnd = 0;  // without the starting bound
    bool leaderChosen = false;
    for (int i = 1; i <= n; ++i) {
        if (!replay) {
            if (t.lossToApply[i] != 0) t.obstacleLoss[i] = t.lossApplied[i] = 0;
        } else {
            std::int8_t move = 0;
            std::int32_t lane = 0, y = 0, iVar3 = 0;
            std::uint8_t laneOffs = 0, extra = 0;
            bool due =
                liveRaceRecorder.nextEvent(i, 0, static_cast<std::uint8_t>(rs.currentSection), move,
                                           lane, laneOffs, extra, y, iVar3);
            // A kind-6 event is looked for first, then up to two of kind 4. nextEvent refills the
            // same variables, so an event has to be used up before the next call, and the
            // distances must be added before plan is read below.
            if (due && move == 6) {
                theRace.incidentRows[0][i] = laneOffs;
                rs.obstacleState[i] = lane;
                if (lane != 4 && lane != 5) t.obstacleLoss[i] = y;
                t.jumpResultCode[i] = extra & 0x7f;
                if ((extra & chargedLater) != 0) {
                    stepDistance(i, std::min(s + 1, stepSlots - 1)) += y;
                } else {
                    stepDistance(i, s) += y;
                }
                due = liveRaceRecorder.nextEvent(i, 0, static_cast<std::uint8_t>(rs.currentSection),
                                                 move, lane, laneOffs, extra, y, iVar3);
            }
            if (due) {
                if (move == 4) stepDistance(i, s) += std::abs(lane);
                if (liveRaceRecorder.nextEvent(i, 0, static_cast<std::uint8_t>(rs.currentSection),
                                               move, lane, laneOffs, extra, y, iVar3) &&
                    move == 4) {
                    stepDistance(i, s) += std::abs(lane);
                }
            }
            // The live race cuts the start delay from this plan when the section closes, so a
            // replay puts it back before it is taken off again in plan.
            if (rs.currentSection == 1) stepDistance(i, s) += t.pStepTable->startDelay[i];
        }
        if (rs.currentSection == 1) {
            t.startCorrection[i] = t.pStepTable->startDelay[i];
            if (rs.direction == 0) t.startCorrection[i] = -t.startCorrection[i];
            if (t.startCorrection[i] != 0) rs.caughtUp[i] = 0;
        }
        rs.sectionStartX[i] = rs.x[i];
        const int plan = stepDistance(i, s) - std::abs(t.startCorrection[i]);
        if (plan > bestPlan) {
            bestPlan = plan;
            rs.planLeader = i;
        }
        const int e = rs.direction == 0 ? rs.x[i] + plan : rs.x[i] - plan;
        if (rs.direction == 0 ? e > extremeOfAll : e < extremeOfAll) {
            extremeOfAll = e;
            frontOfAll = i;
        }
        if (!isDown(i)) {
            if (frontUp == 0 || (rs.direction == 0 ? e > frontUpEnd : e < frontUpEnd)) {
                frontUp = i;
                frontUpEnd = e;
            }
            if (rs.direction == 0 ? e > extreme : e < extreme) {
                extreme = e;
                leaderChosen = true;
                rs.projectedLeaderAll = i;
                // In the closing sections projectedLeader stays as it was, unless that runner goes
                // down, while projectedLeaderAll goes on following the front.
                if (rs.currentSection < rs.sectionCount) rs.projectedLeader = i;
            }
        }
        // The mark 99 from startTracking is swapped for the code planned for this step, and the
        // step carries on with the code of the step before. frontBlockCheck gives the planned code
        // back once the runner tracks nobody.
        if (t.pendingCode[i] == 99) {
            t.pendingCode[i] = stepCode(i, s);
            if (s >= 1) stepCode(i, s) = stepCode(i, s - 1);
        }
        // The section from which findGap lets a runner with a pending code push more freely. With
        // 30 sections, 8 furlongs and positioning 12 it is 30 - 1 - 4 + 4 - 1 = 28.
        t.pushSection[i] = static_cast<std::uint8_t>(rs.sectionCount - f / 5 - 4 +
                                                     runnerOf(i).positioning / 3 - 1);
    }

    if (frontUp == 0) {
        if (frontOfAll != 0) {
            extreme = extremeOfAll;
            rs.projectedLeaderAll = frontOfAll;
            if (rs.currentSection < rs.sectionCount) rs.projectedLeader = frontOfAll;
        }
    } else {
        // Every runner still up lies beyond the starting bound, or the last
        // section kept a leader that has gone down since.
        if (!leaderChosen) rs.projectedLeaderAll = frontUp;
        if (isDown(rs.projectedLeader)) {
            rs.projectedLeader = frontUp;
            extreme = frontUpEnd;
        }
    }

    const raceStepTable& table = *t.pStepTable;
    if (rs.planLeader < 1 || rs.planLeader > n) rs.planLeader = 1;
    const int leaderPlan = bestPlan;
    // The time runs in a straight line from durationAtBottom for a plan of 0 to durationAtTop for
    // a plan as long as the unit range. With a range of 200 and times of 6000 and 4000, a plan of
    // 150 is 75 percent and gives 4500.
    const float percent =
        static_cast<float>(leaderPlan * (100.0 / (table.unitTop - table.unitBottom)));
    rs.plannedDuration =
        static_cast<int>(table.durationAtTop + (table.durationAtBottom - table.durationAtTop) *
                                                   (100.0 - percent) / 100.0);
    // A leader planning far above the unit range would give no time at all.
    if (rs.plannedDuration < 1) rs.plannedDuration = 1;
    rs.sectionScroll = (rs.plannedDuration / t.msPerFrame) * *t.pTargetScroll;

    const int leader = rs.projectedLeader;
    // The lead is a third of the way the leader has to go: from 400 to 700 it is 100, and 200 in
    // the middle sections where it is doubled.
    int lead = rs.direction == 0 ? (extreme - rs.x[leader]) / 3 : -((rs.x[leader] - extreme) / 3);
    if (rs.currentSection >= 10 && rs.currentSection <= rs.sectionCount - 1) lead *= 2;
    rs.cameraLead = lead;

    for (int i = 1; i <= n; ++i) {
        int diff = stepDistance(i, s) - stepDistance(leader, s);
        if (rs.direction == 1) diff = -diff;
        // The run is relative to the leader, who gets just the camera lead. With a leader planning
        // 250 and a lead of 100, a runner planning 240 gets 90 in direction 0. The start delay is
        // not in it; closeRaceSection adds that.
        rs.runPixels[i] = static_cast<float>(diff + rs.cameraLead);
        rs.sectionEndX[i] = static_cast<int>(rs.x[i] + rs.runPixels[i]);
        rs.gaitInterval[i] = gaitFor(i);
        if (rs.currentSection > 4 && t.onBend != 0) {
            t.wideCount[i] += 1;
            t.wideSum[i] += t.lane[i];
        }
        if (handSteered(i)) rideIndicators(i);
    }

    rs.sectionStartTime = rs.clock;
    rs.sectionEndTime = rs.clock + static_cast<std::uint32_t>(rs.plannedDuration);
    rs.sectionDuration = static_cast<int>(rs.sectionEndTime - rs.sectionStartTime);
    // With 30 sections and 8 furlongs this holds from section 24 to 28; findGap then changes its
    // odds.
    t.lateSection =
        rs.sectionCount - f / 2 - 2 <= rs.currentSection && rs.currentSection < rs.sectionCount - 1;

    for (int i = 1; i <= n; ++i) {
        if (liveRaceReplay.stepEffort[i][s] == 2) showHoldUpCode(i);
    }
    t.newSection = 1;
    t.lastFrameClock = t.lastMoveClock = t.lastDriftClock = t.lastClearClock = rs.clock;
    // The time the view takes to scroll by its own width: 4500 for a scroll of 1350 and a width of
    // 640 gives 2133. A section without scroll would divide by zero, so it gets 0.
    rs.viewCrossTime = rs.sectionScroll == 0
                           ? 0
                           : static_cast<int>(rs.plannedDuration * t.viewWidth *
                                              (100.0 / std::abs(rs.sectionScroll)) / 100.0);
}
