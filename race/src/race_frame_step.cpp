// One frame of the race in motion, live or replayed: every runner placed,
// the obstacle and traffic passes at their own intervals, the section closed
// on its last frame, and the finish decided when the last section closes.

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "race/race_engine.h"
#include "race/race_entrant.h"
#include "race/race_rules.h"
#include "race/race_traffic.h"
#include "util/random.h"
#include "world/race_recorder.h"
#include "world/racing_rules.h"

namespace runtime {
namespace {

void placeRunner(int i) {
    raceTraffic& t = T();
    raceRunState& rs = RS();
    if (rs.pulledUp[i] != 0) {
        int d = rs.pulledUpDrift[i];
        const int S = *rs.pScroll;
        if (d != 0 && elapsed(rs.clock, static_cast<std::uint32_t>(rs.pulledUpDriftTime[i])) > 60) {
            if (rs.direction == 0 && d < S) ++d;
            if (rs.direction == 1 && d > S) --d;
            rs.pulledUpDriftTime[i] = static_cast<int>(rs.clock);
        }
        // The drift creeps towards the scroll by one at a time, and this keeps it from going past
        // when the scroll itself shrinks.
        d = rs.direction == 0 ? std::min(d, S) : std::max(d, S);
        rs.pulledUpDrift[i] = d;
        rs.x[i] -= d;
        rs.sectionEndX[i] = rs.x[i];
        return;
    }
    const int p = rs.sectionStartX[i] + static_cast<int>(rs.runPixels[i] * rs.progress);
    const int c = t.startCorrection[i];
    if (c == 0) {
        rs.x[i] = p;
    } else if (rs.caughtUp[i] == 0 && std::abs(rs.x[i] - p) < std::abs(c)) {
        // The runner waits at the line until the uncorrected position is |c| away. With c = -30
        // and the runner held at 100, p = 120 keeps it there, and p = 130 gives 130 - 30 = 100, so
        // it leaves without a jump.
        rs.x[i] = rs.lineX - rs.lineOffset;
    } else {
        rs.x[i] = p + c;
        rs.caughtUp[i] = 1;
    }
}

// A loss is shown at most 3 pixels per 15 ms; the section close charges it.
void lossPass() {
    raceTraffic& t = T();
    raceRunState& rs = RS();
    if (elapsed(rs.clock, t.lastReserveClock) <= 15) return;
    t.lastReserveClock = rs.clock;
    for (int i = 1; i <= runnerCount(); ++i) {
        if (rs.obstaclePassed[i] != 0 && t.obstacleLoss[i] != 0) {
            // Moving the loss across and zeroing it charges it once. A loss of 7 then shows as 3,
            // 3 and 1.
            t.lossToApply[i] += t.obstacleLoss[i];
            t.obstacleLoss[i] = 0;
        }
        if (t.lossToApply[i] == 0) continue;
        const int b = t.lossToApply[i] > 2 ? 3 : t.lossToApply[i];
        t.lossToApply[i] -= b;
        t.lossApplied[i] += b;
        const int back = rs.direction == 0 ? -b : b;
        // The run and its end shrink by the same amount, so placeRunner and sectionEndX stay in
        // step.
        rs.runPixels[i] += static_cast<float>(back);
        rs.sectionEndX[i] += back;
    }
}

void bendLosses() {
    raceTraffic& t = T();
    raceRunState& rs = RS();
    const int s = currentStepIndex();
    const int f = furlongs();
    const std::uint8_t bend = t.onBend != 0 || t.bendAhead != 0 ? 1 : 0;
    const bool ground = !racingRules::isAllWeatherGoing(rs.going) && t.eventKind != 0;
    // Longer races lose less per section: the factor is 1 at 5 furlongs, about 0.65 at 15 on the
    // flat and 0.56 at 25 over jumps.
    const double m = jumpsCourse() ? 1 - (f - 5) * double(0.022f) : 1 - (f - 5) * double(0.035f);
    for (int i = 1; i <= runnerCount(); ++i) {
        bendLaneLoss(i, s, t.targetLane[i], bend);
        if (!ground) continue;
        int loss = 0;
        switch (t.eventKind) {
            case 1:
                // Lanes up to eventParam1 lose ground, the lower ones more. With eventParam1 5,
                // lane 2, eventParam2 4 and m 0.65 the loss is (1 + 4 + 5) * 0.65, cut to 6.
                if (t.lane[i] <= t.eventParam1)
                    loss =
                        static_cast<int>(((t.eventParam1 - t.lane[i]) / 2 + t.eventParam2 + 5) * m);
                break;
            case 2:
                // Kinds 2, 3 and 4 each spare one third of the track and charge the other two
                // alike.
                if (trackThird(i, false) != 0) loss = static_cast<int>((t.eventParam2 / 2 + 6) * m);
                break;
            case 3:
                if (trackThird(i, false) != 1) loss = static_cast<int>((t.eventParam2 / 2 + 6) * m);
                break;
            case 4:
                if (trackThird(i, false) != 2) loss = static_cast<int>((t.eventParam2 / 2 + 6) * m);
                break;
            default:
                break;
        }
        if (loss != 0) groundLoss(i, s, loss);
    }
}

void decideFinish() {
    // This comes first because it sets finishTotals, which afterFinish and winningTime read, and
    // may take 1 off a tied runner's last step, which computeSectionals reads.
    decideFinishOrder(theRace.pRaceDetails, theRace.raceSteps);
    afterFinish();
    winningTime();
    computeSectionals();
    raceCard& race = *theRace.pRaceDetails;
    for (int i = 1; i <= runnerCount(); ++i) {
        int& code = theRace.runnerResultCode[i];
        // Later tests win: behaviour 5 replaces the code from this flag, behaviour 4 gives way to
        // it, and a tactic of 1 or 2 replaces them both.
        if (theRace.youngHorseFlag[i] != 0) code = 5;
        const int behaviour = entrantOf(i).behaviourCode(race.temperament[i]);
        if (behaviour == 5) {
            code = 6;
        } else if (behaviour == 4 && code == 0) {
            code = 7;
        }
        if (race.tactic[i] == 1) code = 3;
        if (race.tactic[i] == 2) code = 4;
    }
}

void restoreCodes() {
    raceTraffic& t = T();
    raceRunState& rs = RS();
    const int s = currentStepIndex();
    for (int i = 1; i <= runnerCount(); ++i) {
        if (t.savedCode[i] == 0) continue;
        // A code shown for a jump ends when its time is up or, for codes 1 to 3, at take-off if
        // that comes sooner.
        const bool due =
            elapsed(rs.clock, t.codeSince[i]) >= t.codeFor[i] ||
            (t.jumpResultCode[i] >= 1 && t.jumpResultCode[i] <= 3 && rs.takeOffReached[i] != 0);
        if (!due) continue;
        stepCode(i, s) = t.savedCode[i];
        t.savedCode[i] = 0;
    }
}

void pendingCodes() {
    raceTraffic& t = T();
    const int s = currentStepIndex();
    for (int i = 1; i <= runnerCount(); ++i) {
        if (t.tracking[i] != 0 || t.pendingCode[i] == 0 || t.pendingCode[i] == 99) continue;
        stepCode(i, s) = t.pendingCode[i];
        t.pendingCode[i] = 0;
    }
}

void liveFrame() {
    raceTraffic& t = T();
    raceRunState& rs = RS();
    const int n = runnerCount();
    for (int i = 1; i <= n; ++i) t.movedThisFrame[i] = 0;
    for (int i = 1; i <= n; ++i) placeRunner(i);
    obstaclePass();
    if (rs.currentSection > rs.sectionCount) return;
    placeTrackingChains();
    // The driver holds the clock at the section's end, so this equality is met exactly. That frame
    // closes the section and returns before drift and losses.
    if (rs.clock == rs.sectionEndTime) {
        closeRaceSection();
        if (rs.currentSection < rs.sectionCount) {
            bendLosses();
        } else {
            decideFinish();
        }
        return;
    }
    const bool drift = elapsed(rs.clock, t.lastDriftClock) >= 60;
    bool moves = false;
    if (drift) {
        // The drift goes first so that a replay, which drifts before it
        // applies the recorded moves, puts every runner where it was.
        for (int i = 1; i <= n; ++i) {
            if (rs.pulledUp[i] == 0) driftToLane(i);
        }
        frontBlockPass();
        t.newSection = 0;
        // Moves are tested inside a drift frame, so they come at the first drift 500 or more after
        // the last moves.
        moves = elapsed(rs.clock, t.lastMoveClock) >= 500;
        if (moves) routeMoves();
    }
    lossPass();
    if (elapsed(rs.clock, t.lastClearClock) >= 2500 + 300 * randomInt(2)) {
        for (int i = 1; i <= n; ++i) t.laneMoveDir[i] = 0;
        t.lastClearClock = rs.clock;
    }
    t.lastFrameClock = rs.clock;
    if (drift) t.lastDriftClock = rs.clock;
    if (moves) t.lastMoveClock = rs.clock;
}

void applyEvent(int i, int move, int lane, int laneOffs) {
    raceTraffic& t = T();
    raceRunState& rs = RS();
    // Moves 9 and 10 are the ones bringDown and stopBehind record. They set the incident but leave
    // the plan alone, since startReplay has loaded the recorded one.
    switch (move) {
        case 1:
        case 2:
            changeLane(i, lane, false, true, false);
            t.targetSubLane[i] = laneOffs;
            break;
        case 3:
            startTracking(i, laneOffs, 99999);
            break;
        case 5:
            rs.holdUpClock[i] = static_cast<int>(rs.clock);
            rs.holdUpShown[i] = 0;
            showHoldUpCode(i);
            break;
        case 9:
            theRace.incidentRows[1][i] = rs.obstacleCount;
            rs.fell[i] = 1;
            rs.jumpPhase[i] = 8;
            break;
        case 10:
            theRace.incidentRows[0][i] = 120;
            rs.jumpPhase[i] = 8;
            break;
        default:
            break;
    }
}

void replayFrame() {
    raceTraffic& t = T();
    raceRunState& rs = RS();
    const int n = runnerCount();
    const bool lastFrame = rs.clock == rs.sectionEndTime;
    // The live race does not drift on a section's last frame, nor after the
    // line; nor does its replay.
    const bool drift = !lastFrame && rs.currentSection <= rs.sectionCount &&
                       elapsed(rs.clock, t.lastDriftClock) >= 60;
    for (int i = 1; i <= n; ++i) t.movedThisFrame[i] = 0;
    for (int i = 1; i <= n; ++i) {
        placeRunner(i);
        if (rs.pulledUp[i] == 0 && drift) driftToLane(i);
    }
    obstaclePass();
    placeTrackingChains();
    // On the section's last frame the due time reaches 10000 past the clock, so that events still
    // waiting are taken before closeRaceSection runs.
    const std::uint32_t due = lastFrame ? rs.clock + 10000 : rs.clock;
    for (int i = 1; i <= n; ++i) {
        std::int8_t move = 0;
        std::int32_t lane = 0, y = 0, iVar3 = 0;
        std::uint8_t laneOffs = 0, extra = 0;
        while (liveRaceRecorder.nextEvent(i, due, static_cast<std::uint8_t>(rs.currentSection),
                                          move, lane, laneOffs, extra, y, iVar3)) {
            applyEvent(i, move, lane, laneOffs);
        }
    }
    if (t.newSection != 0 && drift) {
        pendingCodes();
        t.newSection = 0;
    }
    // The loss is shown after the obstacle pass and never on a section's
    // last frame, as in the live race, so that it lands on the same frames.
    if (!lastFrame && rs.currentSection <= rs.sectionCount) lossPass();
    t.lastFrameClock = rs.clock;
    if (drift) t.lastDriftClock = rs.clock;
    if (lastFrame) {
        closeRaceSection();
        // The trace ends with the last section; the null keeps it from being closed twice.
        if (rs.currentSection == rs.sectionCount && liveRaceRecorder.traceStream != nullptr) {
            std::fclose(liveRaceRecorder.traceStream);
            liveRaceRecorder.traceStream = nullptr;
        }
    }
}

}  // namespace
}  // namespace runtime

using namespace runtime;

void raceFrameStep() {
    raceRunState& rs = RS();
    // A duration of 5000 gives a share of 0.02, so 1250 elapsed is 25 / 100 = 0.25. A duration of
    // zero takes the fixed share, which avoids a division by zero.
    const float share =
        rs.sectionDuration > 0 ? 100.0f / static_cast<float>(rs.sectionDuration) : 100.0f;
    rs.progress = static_cast<float>(elapsed(rs.clock, rs.sectionStartTime)) * share / 100.0f;
    scrollRaceView();
    if (rs.currentSection == rs.sectionCount + 1) return;
    // Codes that have run out go back before the frame runs, so showJumpCode saves the runner's
    // own code and not an expired one.
    restoreCodes();
    if (rs.replay == 0) {
        liveFrame();
    } else {
        replayFrame();
    }
}
