// Obstacles of a jumps race: the tracker of the obstacles on the course, each
// runner's outcome at an obstacle, the hand-ridden jump, and the runners
// stopped or brought down by the runner in front of them.

#include <algorithm>
#include <cstdlib>

#include "race/race_engine.h"
#include "race/race_traffic.h"
#include "util/random.h"
#include "world/race_recorder.h"

void obstacleTracker::setUp(int dir, int spawn, int width, int obstacle, int runner) {
    direction = dir;
    spawnDistance = spawn;
    viewWidth = width;
    obstacleWidth = obstacle;
    runnerLength = runner;
    farLimit = width / 5 * 4;
    count = 0;
}

void obstacleTracker::shift(int amount) {
    for (int k = 1; k <= count; ++k) positions[k] -= amount;
}

void obstacleTracker::record(int kind, int difficulty, int number) {
    if (count == capacity) {
        // Entries run from 1, oldest first. A full list drops the oldest by moving the rest down,
        // so the newest is at count either way, the order nearest() relies on.
        for (int k = 1; k < capacity; ++k) {
            positions[k] = positions[k + 1];
            kinds[k] = kinds[k + 1];
            difficulties[k] = difficulties[k + 1];
            numbers[k] = numbers[k + 1];
        }
    } else {
        ++count;
    }
    // A new obstacle starts outside the view on the side it comes from: with width 640 and spawn
    // distance 100 that is 740, or -100 for direction 1.
    positions[count] = direction == 1 ? -spawnDistance : viewWidth + spawnDistance;
    kinds[count] = kind;
    difficulties[count] = difficulty;
    numbers[count] = number;
}

// Walks from the newest obstacle to the oldest and answers for the first within farLimit; the
// result is true while its gap is above threshold - 100. The gap is positive ahead of the runner
// and negative once passed. With nothing in range gap takes the value of closest, and with an
// empty list gap is left alone and closest is 999999.
bool obstacleTracker::nearest(int x, int& gap, int& closest, int& difficulty, int& number,
                              int threshold) {
    closest = 999999;
    if (count == 0) return false;
    const auto signedGap = [&](int k) {
        // Position 500, obstacle width 20, runner length 60 and x 300 give 500 + 10 - 30 - 300 =
        // 180 for direction 0. Direction 1 turns the signs round so that ahead stays positive.
        return direction == 0 ? positions[k] + obstacleWidth / 2 - runnerLength / 2 - x
                              : runnerLength / 2 + x - positions[k] - obstacleWidth / 2;
    };
    int before = -1;
    for (cursor = count; cursor >= 1; --cursor) {
        const int e = std::abs(x - positions[cursor]);
        if (e < std::abs(closest)) closest = signedGap(cursor);
        if (e <= farLimit) {
            gap = signedGap(cursor);
            difficulty = difficulties[cursor];
            number = numbers[cursor];
            return gap > threshold - 100;
        }
        // The list is in order along the course, so once the distance grows the older entries are
        // further still.
        if (before >= 0 && e > before) break;
        before = e;
    }
    gap = closest;
    return false;
}

namespace runtime {
namespace {

bool coinHeads() {
    return randomInt(2) == 0;
}

// Kept from jumpObstacle for commandMistake, which runs when a jump command is handled later.
int lastDifficulty[runnerSlots];

void addEventNow(int i, int kind) {
    raceRunState& rs = RS();
    liveRaceRecorder.addEvent(i, rs.clock, static_cast<std::uint8_t>(rs.currentSection),
                              static_cast<std::int8_t>(kind), 0, 0, rs.y[i]);
}

void steady(int i) {
    raceTraffic& t = T();
    // Steadying costs ground and reserve but no stumble. For a runner length of 70 the loss is 23,
    // 33 or 43, and the cut of 10 to 15 is kept so that recover can give it back.
    RS().obstacleState[i] = 6;
    ++theIncidents.steadyCount[i];
    t.obstacleLoss[i] = randomInt(3) * (t.runnerLength / 7) + t.runnerLength / 3;
    t.stumbleLoss[i] = 0;
    t.reserveCut[i] = randomInt(6) + 10;
    drainReserve(i, t.reserveCut[i]);
}

int jumpCodeFor(int state) {
    raceRunState& rs = RS();
    switch (state) {
        case 1: {
            const bool late = rs.currentSection > rs.sectionCount - rs.sectionCount / 4;
            if (late && coinHeads()) return 3;
            if (randomInt(3) == 0) return 3;
            if (randomInt(3) != 0) return 2;
            if ((randomInt(5) == 0 && !late) || (randomInt(20) == 0 && late))
                return randomInt(4) + 1;
            return 0;
        }
        case 2:
        case 4:
            return randomInt(3) != 0 ? 3 : 0;
        case 3:
            return randomInt(3) != 0 ? 1 : 0;
        case 5:
            return randomInt(3) != 0 ? 3 : 1;
        case 6:
            if (randomInt(4) != 0) return 4;
            if (coinHeads()) return 1;
            return randomInt(5) != 0 ? 3 : 0;
        default:
            return 0;
    }
}

int difficultyClass(int n) {
    // The class runs from -1 to 3: an obstacleValue of 2 with n = 5 gives 1 + 1 = 2.
    const int v = T().obstacleValue;
    int dc = v == 0 ? -1 : v == 2 ? 1 : 0;
    if (n > 1) ++dc;
    if (n > 7) ++dc;
    return dc;
}

// The bad mistake: more ground, a bigger stumble and a deeper cut.
void badMistake(int i, int n, int dc) {
    raceTraffic& t = T();
    RS().obstacleState[i] = 3;
    t.obstacleLoss[i] += t.runnerLength / 4;
    // The draw of 46 to 91 becomes 59 to 118. The amount is stored because recover returns it
    // through a negative cut.
    t.stumbleLoss[i] = static_cast<int>((randomInt(46) + 46) * double(1.3f));
    cutNextStep(i, currentStepIndex(), t.stumbleLoss[i]);
    t.reserveCut[i] = 15 * dc + n + randomInt(20) + 50;
    drainReserve(i, t.reserveCut[i]);
}

// Settles the runner's outcome when an obstacle first comes in range and leaves it in
// obstacleState: 1 is clean, 2 a mistake, 3 a bad mistake, 4 and 5 falls, 6 steadied. The tests
// run in order and the first that applies returns; those before the mistake leave the runner clean
// or steadied. finish() picks the code to show from the state, so it comes last on each path, and
// a hand-steered runner gets none from it.
void jumpObstacle(int i, int n) {
    raceTraffic& t = T();
    raceRunState& rs = RS();
    const int s = currentStepIndex();
    const bool hand = handSteered(i);
    const int m = hand ? 1 : 0;
    const int kind = courseKind();
    lastDifficulty[i] = n;
    rs.obstacleState[i] = 0;
    rs.jumpOutcomeShown[i] = hand ? 2 : 0;
    const int dc = difficultyClass(n);
    const auto finish = [&] {
        if (!hand) t.jumpResultCode[i] = jumpCodeFor(rs.obstacleState[i]);
    };
    if (theRace.incidentRows[0][i] != 0 || theRace.incidentRows[2][i] != 0) {
        rs.obstacleState[i] = 1;
        t.obstacleLoss[i] = 0;
        finish();
        return;
    }
    int sound = 0;
    // Counts the runners still sound, this one included, so few means that no other is left. That
    // switches off one of the chances of a fall further down.
    for (int j = 1; j <= runnerCount(); ++j) {
        if (theRace.incidentRows[0][j] != 0 || theRace.incidentRows[2][j] != 0) continue;
        if (j < i && rs.obstacleState[j] == 4) continue;
        ++sound;
    }
    const bool few = sound < 2;
    if (rs.currentSection > rs.sectionCount)
        stepDistance(i, s) = stepDistance(i, std::clamp(rs.sectionCount, 0, stepSlots - 1));
    rs.obstacleState[i] = 1;
    t.obstacleLoss[i] = 0;

    bool fellFlag = false;
    const int c = runnerOf(i).obstacleScore(
        rs.currentSection, kind, fellFlag,
        theRace.pRaceDetails != nullptr ? theRace.pRaceDetails->temperament[i] : 0,
        rs.sectionCount);
    // The lower l, the likelier trouble. For n = 5 it starts at 4; kind 2 makes it 5 and a
    // previous terrain of 4 lowers it to 3, a one in three draw in the threat test.
    int l = n < 2 ? 5 : n < 7 ? 4 : 3;
    if (kind == 2) ++l;
    if (t.prevTerrainKind == 2) l -= 1;
    if (t.prevTerrainKind == 4) l -= 2;
    if (furlongs() >= 24) ++l;
    if (c == 0) l -= 2;
    if (runnerOf(i).favouriteCourse != 0 && runnerOf(i).favouriteCourse == t.pViewCourse->number)
        l += 3;
    if (rs.currentSection >= rs.sectionCount - randomInt(4) - 6) --l;
    if (theRace.weakeningFlag[i] != 0) --l;
    const int behaviour = theRace.raceBehaviourCode[i];
    // One in u is the chance of trouble whatever the score: 1 in 4 for behaviour 3, 1 in 8 for
    // behaviour 2.
    const int u = behaviour == 3 ? 4 : behaviour == 2 ? 8 : 100;

    if (theRace.weakeningFlag[i] != 0 && theRace.runnerReserve[i] <= 0 && randomInt(5) < 2) {
        steady(i);
        finish();
        return;
    }
    // Steering by hand halves both l and c here, so trouble is likelier, and it adds a third way
    // into it.
    const bool threat = (randomInt(l / (m + 1)) == 0 && randomInt(12) > c / (m + 1) &&
                         randomInt(kind == 2 ? 3 : 1) == 0) ||
                        randomInt(u) == 0 || (m == 1 && randomInt(c / 2 + 2) == 0);
    if (!threat) {
        finish();
        return;
    }
    if (!hand && runnerOf(i).jumpRideTest() && randomInt(3) != 0) {
        finish();
        return;
    }
    if ((fellFlag && randomInt(m + 2) != 0) || randomInt(c - m + 3) == 0 ||
        (n > 5 && coinHeads())) {
        steady(i);
        finish();
        return;
    }
    // A score above 10, or 10 on half the draws, gets the runner clear unless the one in u chance
    // comes up.
    if ((c > 10 || (c == 10 && !coinHeads())) && randomInt(u) != 0) {
        finish();
        return;
    }
    rs.obstacleState[i] = 2;
    if (hand) rs.jumpOutcomeShown[i] = 1;
    t.obstacleLoss[i] = randomInt(2) * (t.runnerLength / 5) + (t.runnerLength / 3) * 2;
    if (randomInt(3) != 0) {
        t.stumbleLoss[i] = randomInt(46) + 46;
        cutNextStep(i, s, t.stumbleLoss[i]);
        t.reserveCut[i] = n + randomInt(10) + 10 * dc + 40;
        drainReserve(i, t.reserveCut[i]);
        const bool falls = (randomInt(l / 2) == 0 && randomInt(n / 2 + 1) != 0 && kind == 1 &&
                            randomInt(3 - dc) == 0) ||
                           (kind == 2 && randomInt(8 - dc) == 0) ||
                           (n > 4 && randomInt(3) != 0 && !few);
        if (falls) setObstacleState(i, 4);
    } else {
        badMistake(i, n, dc);
        if (hand) rs.jumpOutcomeShown[i] = 3;
        const bool falls = (randomInt(l / 2) == 0 && randomInt(n + 1) != 0 && kind == 1 &&
                            randomInt(dc + 3) != 0) ||
                           (kind == 2 && randomInt(dc + 4) == 0) ||
                           (n > 4 && randomInt(3) != 0 && !few);
        if (falls) setObstacleState(i, 5);
    }
    ++obstacleMistakes(i);
    finish();
}

// Undoes the runner's last mistake or check; false when it had none.
bool recover(int i) {
    raceTraffic& t = T();
    raceRunState& rs = RS();
    if (t.stumbleLoss[i] == 0 && t.reserveCut[i] == 0) return false;
    const int s = currentStepIndex();
    if (rs.obstacleState[i] == 6) {
        theIncidents.steadyCount[i] = std::max(0, theIncidents.steadyCount[i] - 1);
    } else {
        obstacleMistakes(i) = std::max(0, obstacleMistakes(i) - 1);
    }
    rs.obstacleState[i] = 1;
    t.obstacleLoss[i] = 0;
    theRace.runnerReserve[i] += t.reserveCut[i];
    // A negative cut gives ground back. Zeroing both amounts afterwards makes a second call return
    // false instead of paying twice.
    cutNextStep(i, s + 1, -t.stumbleLoss[i]);
    t.stumbleLoss[i] = t.reserveCut[i] = 0;
    theRace.incidentRows[0][i] = 0;
    theIncidents.incidentSection[i] = 0;
    return true;
}

void gain(int i) {
    cutNextStep(i, currentStepIndex() + 1, -(5 + randomInt(5)));
}

void commandMistake(int i, bool bigChance) {
    raceTraffic& t = T();
    const int n = lastDifficulty[i];
    const int dc = difficultyClass(n);
    t.obstacleLoss[i] = randomInt(2) * (t.runnerLength / 5) + (t.runnerLength / 3) * 2;
    badMistake(i, n, dc);
    ++obstacleMistakes(i);
    if (bigChance && randomInt((n + 1) / 2 + 4) == 0) setObstacleState(i, 5);
}

// The ridden runner's jump command at the obstacle ahead.
bool jumpByCommand(int i) {
    raceRunState& rs = RS();
    // q = 3 changes nothing in any phase; lower values and higher ones pull the outcome in
    // different ways. The phase is the outcome phaseTest found at take-off. True tells
    // obstaclePass to reset the phase and test again, as the state may have changed. jumpResult
    // stays 1 unless result() sets 2 or 3.
    const int q = rs.jumpCommand[i] - 1;
    rs.jumpResult[i] = 1;
    const auto result = [&](int r) {
        rs.jumpResult[i] = static_cast<std::uint8_t>(r);
        return true;
    };
    switch (rs.jumpPhase[i]) {
        case 1:
            if (q <= 2) {
                if (randomInt(5) != 0) {
                    steady(i);
                    return result(3);
                }
                // Reached one time in five, so the mistake comes in 1 of 20.
                if (randomInt(4) == 0) {
                    commandMistake(i, false);
                    return result(3);
                }
                return false;
            }
            if (q == 3) return false;
            if (coinHeads()) {
                gain(i);
                return result(2);
            }
            if (randomInt(3) == 0) {
                commandMistake(i, q >= 5);
                return result(3);
            }
            return false;
        case 2:
            if (q <= 2) {
                if (randomInt(3) != 0) {
                    setObstacleState(i, 4);
                    return result(3);
                }
                return false;
            }
            if (q == 3) return false;
            // The draw stands before recover because recover changes the race as soon as it is
            // called.
            if (q == 4) return randomInt(4) != 0 && recover(i) ? result(2) : false;
            if (randomInt(4) != 0 && recover(i) && coinHeads()) {
                gain(i);
                return result(2);
            }
            return false;
        case 3:
            if (q <= 2) {
                if (randomInt(5) != 0 && recover(i)) {
                    steady(i);
                    return result(2);
                }
                return false;
            }
            if (q == 3) return false;
            if (randomInt(3) != 0) {
                setObstacleState(i, 5);
                return result(3);
            }
            return false;
        case 4:
            if (q == 4) return randomInt(3) != 0 && recover(i) ? result(2) : false;
            if (q >= 5 && randomInt(3) != 0 && recover(i) && coinHeads()) {
                gain(i);
                return result(2);
            }
            return false;
        case 5:
            if (q <= 2 && randomInt(3) != 0 && recover(i)) {
                steady(i);
                return result(2);
            }
            return false;
        case 6:
            if (q < 4) return false;
            if (randomInt(4) != 0 && recover(i)) {
                if (randomInt(5) == 0) {
                    commandMistake(i, false);
                    return result(3);
                }
                if (randomInt(10) != 0) return true;
                commandMistake(i, true);
                return result(3);
            }
            return false;
        default:
            return false;
    }
}

void showJumpCode(int i, int d) {
    raceTraffic& t = T();
    raceRunState& rs = RS();
    if (handSteered(i) && !isReplay()) return;
    const int code = t.jumpResultCode[i];
    if (code == 0 || t.jumpCodeApplied[i] != 0 || std::abs(d) > 750) return;
    // d is the signed gap, so code 4 waits until the obstacle is reached and 1 to 3 show before
    // it.
    if (code == 4 && d >= 1) return;
    if (code >= 1 && code <= 3 && d < 1) return;
    const int s = currentStepIndex();
    // restoreCodes puts the saved code back after 1800 to 2799 on the clock, or sooner at take-off
    // for codes 1 to 3.
    t.savedCode[i] = stepCode(i, s);
    t.codeSince[i] = rs.clock;
    t.codeFor[i] = 1800 + randomInt(1000);
    stepCode(i, s) = static_cast<std::uint8_t>(code == 4 ? 3 : code);
    if (code == 4) rs.viewCode[i] = 4;
    t.jumpCodeApplied[i] = 1;
}

void phaseTest(int i, bool answer, int gap) {
    raceRunState& rs = RS();
    if (!answer || rs.takeOffReached[i] != 0 || gap <= -200) return;
    const int e = rs.currentSection > rs.sectionCount ? 1 : rs.obstacleState[i];
    if (e >= 1 && e <= 6 && gap <= T().jumpThreshold[e]) {
        rs.jumpPhase[i] = e;
        rs.takeOffReached[i] = 1;
    }
}

void bringDown(int p) {
    raceRunState& rs = RS();
    theRace.incidentRows[1][p] = rs.obstacleCount;
    theIncidents.incidentSection[p] = rs.currentSection;
    // With fell set here, showFalls passes over this runner.
    rs.fell[p] = 1;
    clearPlanFromNext(p);
    rs.jumpPhase[p] = 8;
    addEventNow(p, 9);
}

bool stopBehind(int p) {
    raceTraffic& t = T();
    for (int j = 1; j <= runnerCount(); ++j) {
        if (t.tracking[j] == p) return false;
    }
    setObstacleState(p, 0);
    // Has to follow setObstacleState, which writes obstacleCount to the same entry.
    theRace.incidentRows[0][p] = 120;
    clearPlanFromNext(p);
    RS().jumpPhase[p] = 8;
    addEventNow(p, 10);
    return true;
}

}  // namespace

void clearPlanFromNext(int i) {
    stopRunner(i, currentStepIndex() + 1);
}

void setObstacleState(int i, int v) {
    raceRunState& rs = RS();
    // A fall or a stop drops the loss set for the jump, so lossPass has none of it left to show.
    T().obstacleLoss[i] = 0;
    rs.obstacleState[i] = v;
    theRace.incidentRows[0][i] = rs.obstacleCount;
    theIncidents.incidentSection[i] = rs.currentSection;
    if (randomInt(100) == 0 && randomInt(courseKind() == 2 ? 5 : 3) == 0)
        theIncidents.obstacleIncident[i] = 1;
}

// True means p was stopped. With a runner length of 70 and a step of 300 for the runner ahead, p
// has to cover more than 370 to be considered, and the tests with 120 need more than 420. Bringing
// p down behind a faller returns false.
bool checkRunnerAhead(int p, int a) {
    raceTraffic& t = T();
    raceRunState& rs = RS();
    const int s = currentStepIndex();
    const int dp = stepDistance(p, s);
    const int da = stepDistance(a, s);
    if (dp <= da + t.runnerLength) return false;
    if (handSteered(p)) return stopBehind(p);
    if (t.lossToApply[a] != 0) return dp > da + 120 && stopBehind(p);
    if (rs.pulledUp[a] == 0 && (rs.prevObstacleState[a] == 4 || rs.prevObstacleState[a] == 5)) {
        bringDown(p);
        return false;
    }
    return t.stopIncidentsEnabled != 0 && dp > da + 120 && randomInt(3) == 0 && stopBehind(p);
}

// Takes each runner still up through an obstacle in stages. The first sight of a new number
// decides the outcome, phaseTest later marks the take-off, and a gap below zero settles the result
// and clears the state for the next obstacle. A replay skips the deciding and the jump commands.
void obstaclePass() {
    if (!jumpsCourse()) return;
    raceTraffic& t = T();
    raceRunState& rs = RS();
    const int s = currentStepIndex();
    for (int i = 1; i <= runnerCount(); ++i) {
        if (rs.fell[i] != 0 || rs.pulledUp[i] != 0 || rs.broughtDown[i] != 0) continue;
        const int state = rs.obstacleState[i];
        const int threshold =
            state >= 1 && state <= 6 ? t.jumpThreshold[state] : t.jumpThreshold[0];
        int gap = 0;
        int closest = 999999;
        int difficulty = 0;
        int number = 0;
        bool answer =
            theObstacleTracker.nearest(rs.x[i], gap, closest, difficulty, number, threshold);
        if (answer && rs.takeOffReached[i] == 0 && number != t.lastObstacleNo[i] && !isReplay()) {
            // Remembering the number keeps the outcome from being drawn again on the next frame;
            // the take-off waits for a later one.
            t.lastObstacleNo[i] = number;
            jumpObstacle(i, difficulty);
            if (rs.jumpOutcomeShown[i] != 0) {
                rs.savedJumpCode[i] = stepCode(i, s);
                for (int j = 1; j <= runnerCount(); ++j) rs.jumpResult[j] = 0;
            }
            continue;
        }
        if (rs.takeOffReached[i] != 0) answer = false;
        if (rs.takeOffReached[i] == 0 || rs.obstaclePassed[i] != 0) {
            phaseTest(i, answer, gap);
            if (rs.takeOffReached[i] != 0 && rs.jumpCommand[i] != 0 && !isReplay()) {
                const bool cleared = jumpByCommand(i);
                if (cleared) {
                    rs.jumpPhase[i] = 0;
                    rs.takeOffReached[i] = 0;
                }
                const int code = stepCode(i, s);
                t.jumpResultCode[i] = code == 1 ? 1 : code <= 2 ? 0 : 3;
                stepCode(i, s) = rs.savedJumpCode[i];
                rs.savedJumpCode[i] = rs.jumpOutcomeShown[i] = rs.jumpCommand[i] = 0;
                // The command may have changed the state, so the take-off is tested again against
                // that state's threshold.
                if (cleared) phaseTest(i, answer, gap);
            }
        } else if (gap < 0) {
            const int st = rs.obstacleState[i];
            if (st == 4 || st == 5) clearPlanFromNext(i);
            if (st == 0 || st == 1) {
                if (rs.obstaclePassedClean[i] == 0) {
                    rs.takeOffReached[i] = 0;
                    rs.obstaclePassedClean[i] = 1;
                    rs.obstacleStateCopyB[i] = 1;
                }
            } else {
                rs.takeOffReached[i] = 0;
                // obstaclePassed lets lossPass start showing the loss, and obstacleStateCopyA is
                // what showFalls reads for 4 and 5.
                rs.obstaclePassed[i] = 1;
                rs.obstacleStateCopyA[i] = rs.obstacleStateCopyB[i] = st;
            }
            // checkRunnerAhead looks here for a fall, so the state is kept before it is cleared.
            rs.prevObstacleState[i] = st;
            rs.obstacleState[i] = 0;
            rs.jumpCommand[i] = 0;
        }
        showJumpCode(i, closest);
    }
}

}  // namespace runtime

using namespace runtime;

// Follows a fall down the chain: if 2 tracks 1 and 5 tracks 2, the fall of 1 brings down 2 and
// then 5. A replay leaves this out because its recorded events bring the runners down.
void runnerFell(int f) {
    if (isReplay() || f < 1 || f > runnerCount()) return;
    raceTraffic& t = T();
    bool done[runnerSlots] = {};
    done[f] = true;
    // Each faller brings down the first runner tracking it; a ring of level
    // runners tracking each other ends the walk.
    for (int guard = 0; guard < runnerSlots; ++guard) {
        int next = 0;
        for (int i = 1; i <= runnerCount(); ++i) {
            // The second test passes over a runner that f itself tracks, so two runners tracking
            // each other do not bring each other down.
            if (i != f && i != t.tracking[f] && t.tracking[i] == f && !done[i]) {
                next = i;
                break;
            }
        }
        if (next == 0) return;
        bringDown(next);
        done[next] = true;
        f = next;
    }
}
