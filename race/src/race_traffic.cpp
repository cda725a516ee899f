// How runners meet each other: lane changes, tracking a runner ahead, pushing
// through a line of runners with the interference that may cause, hold-ups,
// and the moves that follow each runner's route.

#include <algorithm>
#include <cstdlib>

#include "race/race_engine.h"
#include "race/race_traffic.h"
#include "util/random.h"
#include "world/race_recorder.h"

namespace runtime {
namespace {

bool coinHeads() {
    return randomInt(2) == 0;
}

std::uint8_t sectionByte() {
    return static_cast<std::uint8_t>(RS().currentSection);
}

// Grades p's lead over q from 1, well clear, to 4, too far behind. With a closeDistance of 60 a
// lead of 12 is 1, 5 is 2, 0 to -10 is 3 and -11 is 4.
int relativePlaceOf(int p, int q) {
    const int d = T().closeDistance;
    const int lead = leadOf(RS().x[p], RS().x[q]);
    if (lead >= d / 5) return 1;
    if (lead > 0) return 2;
    if (lead >= -(d / 6)) return 3;
    return 4;
}

// The runner at the head of p's tracking chain; a chain that turns back on
// itself ends at the last runner not yet met.
int chainHead(int p) {
    bool seen[runnerSlots] = {};
    int head = p;
    seen[p] = true;
    while (T().tracking[head] != 0 && !seen[T().tracking[head]]) {
        head = T().tracking[head];
        seen[head] = true;
    }
    return head;
}

// Decides whether p may push through the runners moveAcross has listed. It relies on relativePlace
// and firstInWay, which moveAcross sets just before the call. A hand-steered runner is let through
// without a draw.
bool findGap(int p, int inTheWay) {
    if (handSteered(p)) return true;
    raceTraffic& t = T();
    raceRunState& rs = RS();
    raceRuntimeRunner& j = runnerOf(p);
    const int f = furlongs();
    const int sect = rs.currentSection;
    int s = j.positioning / 6;
    // After tracking often, more than 6 times at 8 furlongs, s drops to 0, which opens one more
    // way out of being blocked in the tests below.
    if (t.trackCount[p] > f / 2 + 2 && sect != rs.sectionCount) s = 0;
    // A larger c makes a zero draw rarer, and a runner is blocked in places 1 and 2 only on a
    // zero, so willing riders get through more often.
    const int c = randomInt(3) == 0 ? 0 : j.willingness / 3 + 1;
    // With 30 sections phase 2 begins at section 16. It halves h and l below, so their draws more
    // often come up zero and let the runner through.
    const int phase = sect < rs.sectionCount - rs.sectionCount / 3 - 4 ? 1 : 2;
    bool bold = false;
    if (phase == 2 && sect >= rs.sectionCount - (f - 5) / 3 - 7) {
        bold = (j.isWeakRider() && randomInt(4) == 0) ||
               (j.isAverageRider() && randomInt(3) != 0) || (j.isTopRider() && randomInt(6) != 0);
    }
    const int place = t.relativePlace;
    // A runner with a pending code passes without a draw near its pushSection if it is ahead of
    // the first runner in its way, and after that section also when level or slightly behind.
    if (t.pendingCode[p] != 0) {
        if (sect >= t.pushSection[p] - 1 && place <= 2) return true;
        if (sect > t.pushSection[p]) {
            if (place <= 3) return true;
            // The simulation eases the runner while it is still close to the
            // runner in its way.
            if (sect <= rs.sectionCount - 3) setRuntimeSignal(p, t.firstInWay);
        }
    }
    const int h = 20 / phase;
    const int l = 10 / phase;
    const bool late = t.lateSection != 0;
    bool blocked;
    switch (place) {
        case 2:
            // All the terms must hold for the runner to stay blocked, so each one that fails is a
            // chance to go. The chains stop at the first failure, and later draws are then not
            // made.
            blocked = (randomInt(j.jockeyId / 10 + 10) > 8 || phase == 1) && !bold &&
                      randomInt(c) == 0 && (t.newSection == 0 || randomInt(f / 2 + 2) != 0) &&
                      (randomInt(h) != 0 || !coinHeads()) && (!late || !coinHeads()) &&
                      (s != 0 || randomInt(l) != 0);
            if (blocked) return false;
            theIncidents.gapKind[p] = 2;
            return true;
        case 1:
            blocked = (randomInt(j.jockeyId / 10 + 10) > 8 || phase == 1) && !bold &&
                      randomInt(c) == 0 && (t.newSection == 0 || randomInt(f / 3 + 1) != 0) &&
                      (randomInt(h) != 0 || !coinHeads()) && (!late || coinHeads()) &&
                      (s != 0 || randomInt(5) != 0);
            if (blocked) return false;
            theIncidents.gapKind[p] = 3;
            return true;
        case 3:
            // Here p is level or just behind, and the number of runners to be moved counts in the
            // late sections: the more there are, the likelier p stays blocked.
            blocked = (randomInt(j.jockeyId / 10 + 10) > 4 || phase == 1) && !bold &&
                      (!late || randomInt(h) != 0 || randomInt(4) + 1 < inTheWay) &&
                      (s != 0 || !late || (randomInt(5) + 1 < inTheWay && randomInt(l) != 0));
            if (blocked) return false;
            theIncidents.gapKind[p] = 4;
            return true;
        // Place 4 is too far behind to push, and a pending code does not help it either.
        default:
            return false;
    }
}

// Charges a hand-steered runner for a push that interferenceRecord did not count. With a
// closeDistance of 60, leads from -20 to 30 matter. Coming across while not in front can cost 5
// points, other contact 2.
void interferencePoints(int p, int q) {
    const int d = T().closeDistance;
    const int lead = leadOf(RS().x[p], RS().x[q]);
    if (lead > d / 2 || lead < -(d / 3)) return;
    if (lead <= 0 && !gallopTrial() && randomInt(3) == 0) {
        holdUp(q);
        theIncidents.interferenceCount[p] += 5;
        return;
    }
    if (gallopTrial() || theIncidents.blockedBy[q].kind == 2) return;
    holdUp(q);
    theIncidents.interferenceCount[p] += 2;
}

// false when p did not get across cleanly enough for the contact to count.
bool interferenceRecord(int p, int q) {
    raceRunState& rs = RS();
    // Too early in the race the contact is not recorded. The false return makes moveAcross charge
    // points to a hand-steered runner instead.
    if (rs.currentSection < T().pushSection[p] - randomInt(3)) return false;
    if (jumpsCourse() && rs.currentSection < rs.sectionCount - randomInt(4) - 6) return false;
    const int d = T().closeDistance;
    const int lead = leadOf(rs.x[p], rs.x[q]);
    if (lead > d / 2 || lead < -(d / 3)) return true;
    bool hard = false;
    if (lead >= d / 3 && randomInt(3) == 0) hard = !gallopTrial();
    raceIncidentBlock::blocking& b = theIncidents.blockedBy[q];
    if (hard) {
        b = {2, rs.currentSection, p};
    } else if (!gallopTrial() && b.kind != 2) {
        // A block of kind 2 is never lowered to 1 by a later, lighter contact.
        b = {1, rs.currentSection, p};
    }
    // Has to come after the block is stored, because holdUp doubles its loss for kind 2. A gallop
    // trial stores no block but still holds q up.
    holdUp(q);
    return true;
}

// Moves p one lane over and shoves along whoever stands there. Row 1 of gapTable is p, and row r +
// 1 lists those in the way of row r. With p in lane 4, one runner in 5 and another beside it in 6,
// they go to 5, 6 and 7, so lane 7 must exist.
bool moveAcross(int p, int a) {
    raceTraffic& t = T();
    raceRunState& rs = RS();
    if (rs.pulledUp[p] != 0) return false;
    // Without a given direction p moves away from its own half, outwards from the inner one.
    if (a == 0) a = isInnerHalf(p) ? 1 : -1;
    for (int r = 0; r < runnerSlots; ++r) t.gapRowCount[r] = 0;
    t.gapTable[1][0] = static_cast<std::uint8_t>(p);
    t.gapRowCount[1] = 1;
    const int base = t.lane[p];
    int last = 1;
    for (int r = 1; r < runnerSlots - 1 && t.gapRowCount[r] > 0; ++r) {
        last = r;
        for (int k = 0; k < t.gapRowCount[r]; ++k) {
            laneOccupants(t.gapTable[r][k], base + r * a, true);
            const int found = std::min(t.laneOccupantCount, raceTraffic::occupantCapacity);
            for (int m = 0; m < found; ++m) {
                const int q = t.laneOccupantList[m];
                bool listed = false;
                // One runner can be in the way of several in the row before, and must be listed
                // once to be moved and counted once.
                for (int z = 0; z < t.gapRowCount[r + 1]; ++z)
                    listed = listed || t.gapTable[r + 1][z] == q;
                if (!listed && t.gapRowCount[r + 1] < 29)
                    t.gapTable[r + 1][t.gapRowCount[r + 1]++] = static_cast<std::uint8_t>(q);
            }
        }
    }
    const int farthest = base + last * a;
    // Fewer than two rows means nobody is in the way, which is a case for a plain changeLane. The
    // width is tested before findGap, so a shove that cannot fit costs no draws and moves nobody.
    if (last < 2 || farthest < 1 || farthest > t.laneCount) return false;
    int inTheWay = 0;
    for (int r = 2; r <= last; ++r) inTheWay += t.gapRowCount[r];
    t.firstInWay = t.gapTable[2][0];
    t.relativePlace = static_cast<std::uint8_t>(relativePlaceOf(p, t.firstInWay));
    if (!findGap(p, inTheWay)) return false;
    for (int r = 1; r <= last; ++r) {
        for (int k = 0; k < t.gapRowCount[r]; ++k) {
            const int q = t.gapTable[r][k];
            // The move is forced because the lanes still look occupied while the line shifts; the
            // usual tests would refuse it.
            changeLane(q, base + r * a, false, true, true);
            if (!isReplay()) t.movedThisFrame[q] = 1;
        }
    }
    if (!interferenceRecord(p, t.firstInWay) && handSteered(p)) interferencePoints(p, t.firstInWay);
    return true;
}

// Kind 1 heads for lower lanes, 2 for higher ones and 3 for the middle third, where a runner
// already there stays put. push allows a shove when the lane is taken.
bool moveToward(int p, int kind, bool loose, bool push) {
    if (handSteered(p)) return false;
    int dir;
    switch (kind) {
        case 1:
            dir = -1;
            break;
        case 2:
            dir = 1;
            break;
        case 3: {
            const int third = trackThird(p, true);
            if (third == 1) return false;
            dir = third == 0 ? 1 : -1;
            break;
        }
        default:
            return false;
    }
    if (changeLane(p, T().lane[p] + dir, loose, false, false)) return true;
    return push && moveAcross(p, dir);
}

bool moveOneLane(int p, int dir) {
    return changeLane(p, T().lane[p] + dir, false, false, false);
}

// Looks for a way round a runner ahead. The first try takes only a free lane and keeps to the
// direction of the last move; the second may turn back and, failing that, shove through
// moveAcross.
bool avoid(int p, bool second) {
    if (handSteered(p)) return false;
    raceTraffic& t = T();
    raceRunState& rs = RS();
    const int inner = t.lane[p] - 1;
    const int outer = t.lane[p] + 1;
    const bool innerFree = laneOccupants(p, inner, false);
    const bool outerFree = laneOccupants(p, outer, false);
    int o = 0;
    if (innerFree && !outerFree) {
        o = 1;
    } else if (innerFree && outerFree) {
        // With both lanes free the one with the larger nearestInLane value is tried first, and a
        // tie goes to the inner lane.
        o = nearestInLane(p, inner) >= nearestInLane(p, outer) ? 1 : 0;
    }
    int first = outer;
    int other = inner;
    if (!innerFree && !outerFree) {
        const bool innerHalf = isInnerHalf(p);
        o = innerHalf &&
                    ((randomInt(8) != 0 && t.sprintRoutes != 0 && randomInt(12) != 0) || second)
                ? 1
                : 0;
        if (innerHalf && rs.currentSection >= rs.sectionCount - furlongs() / 3 - 7 &&
            randomInt(5) != 0)
            o = 0;
        if (o == 1 && ((t.onBend == 0 && t.bendEnded == 0) || !innerHalf || !coinHeads()))
            std::swap(first, other);
    } else if (o == 1) {
        std::swap(first, other);
    }
    if (changeLane(p, first, false, false, second)) return true;
    if (changeLane(p, other, false, false, second)) return true;
    return second && moveAcross(p, 0);
}

// Swings p further towards the side it is on, the opposite of what moveAcross does when no
// direction is given.
void swerve(int p) {
    const int dir = isInnerHalf(p) ? -1 : 1;
    if (!moveOneLane(p, dir)) moveAcross(p, dir);
}

void handSteeredMoves() {
    raceRunState& rs = RS();
    for (int i = 1; i <= runnerCount(); ++i) {
        if (!handSteered(i)) continue;
        const int command = rs.manualLaneCommand[i];
        if (command != 1 && command != 2) continue;
        const int dir = command == 1 ? -1 : 1;
        // A blocked lane leads straight to a shove, which findGap never refuses to a hand-steered
        // runner. The command is not cleared here and is tried again on the next call.
        if (!moveOneLane(i, dir)) moveAcross(i, dir);
    }
}

}  // namespace

// Gives p a new target lane and records it; true means the target changed. forced skips the tests
// for an earlier move, drift and room, but a lane off the track, a pulled-up runner or an
// unchanged target is still refused.
bool changeLane(int p, int target, bool loose, bool forced, bool keepDirection) {
    raceTraffic& t = T();
    raceRunState& rs = RS();
    if (target < 1 || target > t.laneCount || rs.pulledUp[p] != 0 || target == t.targetLane[p])
        return false;
    if (!forced &&
        (t.movedThisFrame[p] != 0 || !atLaneTarget(p) || !laneOccupants(p, target, loose)))
        return false;
    const int dir = target > t.lane[p] ? 2 : target < t.lane[p] ? 1 : 0;
    // Keeps a runner from weaving: after a move one way, the other way is refused unless the call
    // is forced or allows it. A replay skips this rule.
    if (!isReplay() && !forced && !keepDirection && !handSteered(p) &&
        (t.laneMoveDir[p] == 1 || t.laneMoveDir[p] == 2) && dir != 0 && dir != t.laneMoveDir[p]) {
        return false;
    }
    if (dir != 0) t.laneMoveDir[p] = dir;
    // A runner still drifting can be sent back to the lane it is in; that
    // change is recorded too (by the way it turns), or a replay would miss it.
    const int recorded = dir != 0 ? dir : target > t.targetLane[p] ? 2 : 1;
    setTargetLane(p, target);
    // Keep the target inside the lane even when the lanes are narrower than
    // the spread of the draw.
    t.targetSubLane[p] = std::clamp(t.laneWidth / 2 - 1 + randomInt(3), 0, t.laneWidth - 1);
    t.movedThisFrame[p] = 1;
    if (!isReplay()) {
        liveRaceRecorder.addEvent(p, rs.clock, sectionByte(),
                                  static_cast<std::int8_t>(recorded == 2 ? 1 : 2), target,
                                  static_cast<std::uint8_t>(t.targetSubLane[p]), rs.y[p]);
    }
    return true;
}

// Ties p to runner a ahead. The stored gap is what placeTrackingChains later uses to set p's
// place, and the tie lasts until updateRaceSection opens the next section.
void startTracking(int p, int a, int b) {
    raceTraffic& t = T();
    raceRunState& rs = RS();
    if (theRace.incidentRows[0][p] != 0 || theRace.incidentRows[1][p] != 0 || rs.pulledUp[p] != 0)
        return;
    if (a < 1 || a > runnerCount() || a == p) return;
    // A b of 99999 or more leaves the position alone. A smaller one must be set before the gap to
    // a is measured.
    if (b < 99999) rs.x[p] = b;
    if (!isReplay() && checkRunnerAhead(p, a)) return;
    const int s = currentStepIndex();
    t.tracking[p] = a;
    t.trackingStarted[p] = 1;
    t.trackGap[p] = rs.x[a] - rs.x[p];
    ++t.trackCount[p];
    t.savedCode[p] = 2;
    t.codeSince[p] = rs.clock;
    t.codeFor[p] = 800 + randomInt(600);
    // With less than 500 left in the section the code is not touched. Otherwise it drops to 1 or
    // 2, and to 1 if p plans at least 20 more than a and so has more speed to lose.
    if (elapsed(rs.sectionEndTime, rs.clock) >= 500 && !handSteered(p)) {
        int code = stepCode(p, s);
        if (code >= 3) {
            code = 2;
        } else {
            code = randomInt(3) != 0 ? 1 : 2;
        }
        if (code == 2 && stepDistance(p, s) >= stepDistance(a, s) + 20) code = 1;
        stepCode(p, s) = static_cast<std::uint8_t>(code);
    }
    // Tells updateRaceSection to put the next step's planned code aside.
    t.pendingCode[p] = 99;
    if (!isReplay()) {
        liveRaceRecorder.addEvent(p, rs.clock, sectionByte(), 3, rs.x[p],
                                  static_cast<std::uint8_t>(a), rs.y[p]);
        if (rs.currentSection >= rs.sectionCount - furlongs() / 2 - 6) {
            ++theIncidents.lateOvertakeCount[p];
            theIncidents.lateOvertakeSection[p] = sectionByte();
        }
    }
    // Keeps p from also changing lane in the same frame.
    t.movedThisFrame[p] = 1;
    if (courseKind() == 0) rs.overtookOnFlat[p] = 1;
}

// Shows code 1 on this step for a while and stores the real one in savedCode. It costs no
// distance, unlike holdUp.
void showHoldUpCode(int q) {
    raceTraffic& t = T();
    const int s = currentStepIndex();
    t.savedCode[q] = stepCode(q, s);
    t.codeSince[q] = RS().clock;
    t.codeFor[q] = 800 + randomInt(400);
    stepCode(q, s) = 1;
}

// Charges q on its next step, so nothing happens from the last section on. With a closeDistance of
// 60 the loss is 15, or 30 after a block of kind 2.
void holdUp(int q) {
    raceRunState& rs = RS();
    if (rs.currentSection >= rs.sectionCount) return;
    int amount = T().closeDistance / 4;
    if (theIncidents.blockedBy[q].kind == 2) amount *= 2;
    cutNextStep(q, currentStepIndex(), amount);
    rs.holdUpClock[q] = static_cast<int>(rs.clock);
    if (!isReplay()) liveRaceRecorder.addEvent(q, rs.clock, sectionByte(), 5, 0, 0, rs.y[q]);
    rs.holdUpShown[q] = 0;
    showHoldUpCode(q);
}

namespace {

// The front-block check of p over the runners in reach ahead of it (one bit
// per runner). Positions stay put for the whole pass; only the lanes change
// as runners move, so the lane is read afresh for every next runner.
void frontBlockCheck(int p, std::uint32_t inReach) {
    raceTraffic& t = T();
    raceRunState& rs = RS();
    const int d = t.closeDistance;
    const int s = currentStepIndex();
    int i = 0;
    for (;;) {
        // The last term drops the bits up to i, so runners come in rising number and none twice:
        // for i = 3 it clears bits 0 to 3. The masks have 32 bits, which limits the runner
        // numbers.
        const std::uint32_t next =
            t.targetLaneRunners[t.targetLane[p]] & inReach & ~((2u << i) - 1);
        if (next == 0) break;
        i = __builtin_ctz(next);
        if (i == t.tracking[p]) continue;
        const int gap = std::abs(rs.x[p] - rs.x[i]);
        // The reach is a third longer than closeDistance, so p can first try to go round in good
        // time. Only within closeDistance does it get the second, harder try.
        if (t.movedThisFrame[p] == 0 && avoid(p, false)) continue;
        if (gap > d) continue;
        if (avoid(p, true) || t.tracking[i] == p) continue;
        // If p cannot get round, it settles behind i when its chain is planned to go at least as
        // far as i's, or when i alone has an obstacle loss to pay. The chain heads are compared
        // because a tracker moves at its head's pace.
        const bool settle =
            (t.lossToApply[i] == 0 && t.tracking[p] != i && t.lane[p] == t.targetLane[p] &&
             stepDistance(chainHead(p), s) >= stepDistance(chainHead(i), s)) ||
            (t.lossToApply[i] != 0 && t.lossToApply[p] == 0);
        if (settle) startTracking(p, i, 99999);
    }
    // A runner free of others at the start of a section gets its planned code back. 99 is no code
    // but a mark updateRaceSection has yet to replace.
    if (t.newSection != 0 && t.tracking[p] == 0 && t.pendingCode[p] != 0 &&
        t.pendingCode[p] != 99) {
        stepCode(p, s) = t.pendingCode[p];
        t.pendingCode[p] = 0;
    }
}

}  // namespace

void frontBlockPass() {
    raceTraffic& t = T();
    raceRunState& rs = RS();
    const int n = runnerCount();
    // A closeDistance of 60 gives a reach of 80.
    const int reach = t.closeDistance + t.closeDistance / 3;
    // The field in order of position, so that the runners in reach ahead of
    // each runner are its neighbours in the order.
    int order[runnerSlots];
    for (int k = 0; k < n; ++k) {
        const int i = k + 1;
        int m = k;
        while (m > 0 && rs.x[order[m - 1]] > rs.x[i]) {
            order[m] = order[m - 1];
            --m;
        }
        order[m] = i;
    }
    std::uint32_t out = 0;
    for (int i = 1; i <= n; ++i) out |= rs.pulledUp[i] != 0 ? 1u << i : 0u;
    std::uint32_t inReach[runnerSlots] = {};
    for (int k = 0; k < n; ++k) {
        const int p = order[k];
        if (rs.pulledUp[p] != 0) continue;
        const int x = rs.x[p];
        std::uint32_t mask = 0;
        if (rs.direction == 0) {
            // Runners level with p can stand on either side of it in the order, so both sides are
            // searched; otherwise just one of two level runners would see the other.
            for (int m = k - 1; m >= 0 && rs.x[order[m]] == x; --m) mask |= 1u << order[m];
            for (int m = k + 1; m < n && rs.x[order[m]] - x <= reach; ++m) mask |= 1u << order[m];
        } else {
            for (int m = k - 1; m >= 0 && x - rs.x[order[m]] <= reach; --m) mask |= 1u << order[m];
            for (int m = k + 1; m < n && rs.x[order[m]] == x; ++m) mask |= 1u << order[m];
        }
        inReach[p] = mask & ~out;
    }
    for (int p = 1; p <= n; ++p) frontBlockCheck(p, inReach[p]);
}

// Puts each tracker at its stored gap behind the runner it follows. closeRaceSection relies on
// this when it charges trackers for the distance they lost.
void placeTrackingChains() {
    raceTraffic& t = T();
    raceRunState& rs = RS();
    const int n = runnerCount();
    bool placed[runnerSlots] = {};
    for (int i = 1; i <= n; ++i) {
        if (t.tracking[i] == 0 || placed[i]) continue;
        int chain[runnerSlots];
        bool inChain[runnerSlots] = {};
        int length = 0;
        // Level runners can end up tracking each other in a ring; the walk
        // stops at the first runner met twice.
        for (int k = i; k != 0 && !inChain[k] && length < runnerSlots; k = t.tracking[k]) {
            chain[length++] = k;
            inChain[k] = true;
        }
        // The last member tracks nobody (or closes a ring) and stays put.
        for (int m = length - 2; m >= 0; --m) {
            const int member = chain[m];
            // Chains can share their front part; a runner placed by an earlier chain must not be
            // moved again.
            if (placed[member]) continue;
            placed[member] = true;
            // A pulled-up runner stays where it is, but those behind it are still placed from its
            // position.
            if (rs.pulledUp[member] != 0) continue;
            rs.x[member] = rs.x[chain[m + 1]] - t.trackGap[member];
        }
    }
}

// Picks one kind of move by the phase of the race, and the first branch that fits wins. The
// hand-steered runners go first, so the others react to lanes they have already taken.
void routeMoves() {
    raceTraffic& t = T();
    raceRunState& rs = RS();
    const int n = runnerCount();
    const int f = furlongs();
    const int sect = rs.currentSection;
    if (t.pViewCourse->number == 49 && courseKind() == 1) {
        bool special = false;
        if (t.obstacleSection == 0 && t.waypointIndex >= 32 && t.waypointIndex <= 34) {
            special = true;
            for (int i = 1; i <= n; ++i) {
                if (!handSteered(i) && randomInt(12) != 0) moveOneLane(i, 1);
            }
        } else if (sect >= rs.sectionCount - 6 && sect <= rs.sectionCount - 3) {
            special = true;
            for (int i = 1; i <= n; ++i) {
                if (!handSteered(i)) moveOneLane(i, 1);
            }
        }
        // These stretches replace all the other moves, the push to the outside at the end
        // included.
        if (special) {
            handSteeredMoves();
            return;
        }
    }
    handSteeredMoves();
    if (sect >= 2 && sect <= rs.routePhaseEnd - 1) {
        for (int i = 1; i <= n; ++i) {
            if (t.route[i] != 0 && t.movedThisFrame[i] == 0)
                moveToward(i, t.route[i], false, false);
        }
    } else if (sect >= rs.sectionCount - f / 11 - randomInt(3) - 1) {
        if (randomInt(20) == 0) {
            if (t.lateSwerveProjected != 0 && t.movedThisFrame[rs.projectedLeader] == 0) {
                swerve(rs.projectedLeader);
            } else if (t.lateSwervePlanned != 0 && rs.planLeader >= 1 &&
                       t.movedThisFrame[rs.planLeader] == 0) {
                swerve(rs.planLeader);
            }
        }
    } else if ((t.bendAhead != 0 || t.onBend != 0) && sect <= rs.sectionCount - f / 2 - 8) {
        for (int i = 1; i <= n; ++i) {
            if (t.route[i] != 0 && t.movedThisFrame[i] == 0) moveOneLane(i, -1);
        }
    } else if (t.bendEnded != 0) {
        if (t.lateReshuffle != 0) {
            // From this section on a move becomes likelier. With 30 sections the switch comes at
            // 15 for 8 furlongs, and at 21 for 6, where the extra 4 counts.
            const int chance = sect >= rs.sectionCount + 4 * (f < 7 ? 1 : 0) - f - 7 ? 3 : 10;
            for (int i = 1; i <= n; ++i) {
                if (t.movedThisFrame[i] != 0) continue;
                // Outer runners move more readily: a target lane of 1 needs a draw of 0, while 4
                // and above pass the second test with any draw. The move goes away from the side
                // the route names.
                if (randomInt(chance) == 0 && randomInt(4) < t.targetLane[i]) {
                    if (t.route[i] == 1)
                        moveOneLane(i, 1);
                    else if (t.route[i] == 2)
                        moveOneLane(i, -1);
                }
            }
        } else {
            for (int i = 1; i <= n; ++i) {
                if (t.route[i] != 0 && t.movedThisFrame[i] == 0 && randomInt(2) == 0) {
                    moveToward(i, t.route[i], false, false);
                }
            }
        }
    }
    if (t.pushWide != 0) {
        for (int i = 1; i <= n; ++i) {
            // The further out a runner is, the more often it is pushed wider; in lane 1 it takes a
            // draw of 0.
            if (t.lane[i] >= randomInt(20) + 1 && randomInt(3) != 0) moveOneLane(i, 1);
        }
    }
}

}  // namespace runtime
