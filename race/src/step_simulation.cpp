// The race one quarter furlong at a time: step 0 lays out each runner's race
// phases; every later step measures the standings, chooses each runner's
// effort, moves its pace and pays for it from its reserve.

#include <algorithm>
#include <cstdlib>

#include "race/race_engine.h"
#include "race/race_entrant.h"
#include "race/race_rules.h"
#include "util/random.h"
#include "world/racing_rules.h"

namespace {

int rnd(int n) {
    return randomInt(n);
}
int trunc(double v) {
    return static_cast<int>(v);
}

raceState& R = theRace;

bool flag(int i, int n) {
    return R.runnerPreferences[i].orderFlag[n] != 0;
}

void markPhase(int i, int from, int length, int phase) {
    if (length < 0) return;
    for (int s = std::max(from, 0); s <= from + length && s < phaseSlots; ++s) {
        R.phaseMap[i][s] = static_cast<std::uint8_t>(phase);
    }
}

void layOutPhases() {
    const int d = R.furlongs;
    const int S = R.raceSteps;
    int bases[3];
    phaseBases(d, bases);
    const int B0 = bases[0];
    const int B1 = bases[1];
    const int B2 = bases[2];
    const int n = d / 3 + 2;
    const int h = n / 2;
    for (int i = 1; i <= R.runners; ++i) {
        int* P = R.phaseBounds[i];
        P[0] = 2 + rnd(2);
        if (d >= 14) {
            P[1] = B0 - (h + 1) - rnd(n);
            P[2] = B1 - (h + 1) + rnd(n);
            P[3] = B2 - (h + 1) + rnd(n);
        } else {
            P[1] = B0 + h - rnd(n + 1);
            P[2] = B1 + rnd(n + 1);
            P[3] = B2 - h + rnd(n + 1);
        }
        // Each phase starts after the one before, even where the spread
        // brings two level.
        for (int k = 1; k < 4; ++k) {
            if (P[k] <= P[k - 1]) P[k] = P[k - 1] + 1;
        }
    }
    for (int i = 1; i <= R.runners; ++i) {
        const int* P = R.phaseBounds[i];
        const int r = rnd((d - 5) / 4 + 1);
        const int L1 = std::min(5 + rnd(3), P[1] - P[0]);
        const int L2 = std::min(4 + rnd(3), P[2] - P[1]);
        const int L3 = P[3] - P[2] - r - rnd(3);
        const int L4 = S - P[3];
        markPhase(i, P[0], L1, 1);
        markPhase(i, P[1], L2, 2);
        markPhase(i, P[2], L3, 3);
        markPhase(i, P[3], L4, 4);
        if (d >= 7) {
            const int at = P[0] + 6 + rnd(4);
            if (at < phaseSlots) R.phaseMap[i][at] = 1;
        }
        const int E = P[1] + L2 + 1;
        const int times = rnd(d / 8 + 2) + d / 8;
        for (int k = 0; k < times; ++k) {
            const int at = E + rnd(P[2] - E);
            if (at >= 0 && at < phaseSlots) R.phaseMap[i][at] = 2;
        }
    }
}

}  // namespace

void phaseBases(int d, int bases[3]) {
    const int S = 4 * d;
    const int w = (d - 5) / 2;
    if (d < 14) {
        // The second base counts back from the first: a 5-furlong race has its
        // bases at steps 8, 4 and 14, reordered per runner into phase order.
        bases[2] = S - w - 6;
        bases[0] = S / 2 - w - 2;
        bases[1] = bases[0] - w - 4;
    } else if (d < 20) {
        bases[2] = S - w / 2 - 10;
        bases[1] = bases[2] - w - 12;
        bases[0] = S / 3 - w;
    } else {
        const int D = ((d - 20) / 3) / 2;
        bases[1] = 3 * (S / 4) - D;
        bases[2] = S - D - 12;
        bases[0] = 2 * (S / 5) - D;
    }
}

namespace {

// A runner's standings against the lowest and highest distance of its rivals
// and the number of rivals faster in the step.
standings standingsAgainst(int i, int lowest, int highest, int faster) {
    const int own = R.standingDistance[i];
    // The field's mean distance (o3) is read by no rule and is left at 0.
    standings s{};
    if (R.runners == 1) {
        s.o1 = 99999 - own;
        s.o2 = own;
        s.o4 = 1;
        return s;
    }
    s.o1 = lowest - own;
    s.o2 = own - highest;
    s.o4 = 1 + faster;
    return s;
}

constexpr int farAhead = 0x7fffffff;
constexpr int farBehind = -0x7fffffff - 1;

// Rivals of runner i faster than it in the step.
int fasterRivals(int i) {
    return countAbove(R.stepNow, R.stepNow[i]);
}

// A runner's speed rank in the step, counted the first time a rule reads it:
// within the runner's turn no other runner's plan for the step is brought up
// to date, so the count stays the same.
struct speedRank {
    int runner;
    int rank = 0;  // 0 until counted

    int operator()() {
        if (rank == 0) rank = 1 + fasterRivals(runner);
        return rank;
    }
};

void refreshStanding(int j, int step) {
    R.stepNow[j] = R.stepPlan[j][step];
    R.standingDistance[j] = R.planBefore[j] + R.stepNow[j];
}

// The step's standings, runner by runner: the runners already moved this
// step count with their new distances, the rest with those the step began
// with. The far end of the field is summed once a step, the near end grows
// as the runners move.
struct fieldScan {
    int lowFrom[runnerSlots + 1];  // over runners j..N as the step began
    int highFrom[runnerSlots + 1];
    int lowMoved = farAhead;  // over the runners already moved
    int highMoved = farBehind;
    int leaderMoved = 1;  // the first of the moved runners with highMoved

    // Takes in the plan of the step before and reads the field as the step
    // begins; returns the runners with no incident so far.
    int begin(int step) {
        const int N = R.runners;
        lowFrom[N + 1] = farAhead;
        highFrom[N + 1] = farBehind;
        int sound = 0;
        for (int j = N; j >= 1; --j) {
            if (step >= 2) R.planBefore[j] += R.stepPlan[j][step - 1];
            refreshStanding(j, step);
            lowFrom[j] = std::min(lowFrom[j + 1], R.standingDistance[j]);
            highFrom[j] = std::max(highFrom[j + 1], R.standingDistance[j]);
            sound += (R.incidentRows[0][j] | R.incidentRows[1][j] | R.incidentRows[2][j]) == 0;
        }
        lowMoved = farAhead;
        highMoved = farBehind;
        leaderMoved = 1;
        return sound;
    }
    // Runners move in number order, so a later one leads only when strictly
    // further on.
    void moved(int j) {
        const int v = R.standingDistance[j];
        lowMoved = std::min(lowMoved, v);
        leaderMoved = v > highMoved ? j : leaderMoved;
        highMoved = std::max(highMoved, v);
    }
    // The standings of runner i with its speed rank left at 1 (see speedRank).
    standings of(int i) const {
        return standingsAgainst(i, std::min(lowMoved, lowFrom[i + 1]),
                                std::max(highMoved, highFrom[i + 1]), 0);
    }
    // The leader once every runner but the last has moved: the last runner
    // still stands where the step began.
    int leaderAtEnd() const {
        const int N = R.runners;
        return R.standingDistance[N] > highMoved ? N : leaderMoved;
    }
};

// The runner with the largest distance so far, the lowest number on a tie.
int findLeader() {
    const int* dist = R.standingDistance;
    int leader = 1;
    int leaderValue = dist[1];
    for (int j = 2; j <= R.runners; ++j) {
        leader = dist[j] > leaderValue ? j : leader;
        leaderValue = dist[j] > leaderValue ? dist[j] : leaderValue;
    }
    return leader;
}

}  // namespace

standings measureStandings(int i, int step) {
    padFieldRows();
    for (int j = 1; j <= R.runners; ++j) refreshStanding(j, step);
    R.currentLeader = findLeader();
    int lowest = farAhead;
    int highest = farBehind;
    for (int j = 1; j <= R.runners; ++j) {
        if (j == i) continue;
        lowest = std::min(lowest, R.standingDistance[j]);
        highest = std::max(highest, R.standingDistance[j]);
    }
    standings s = standingsAgainst(i, lowest, highest, fasterRivals(i));
    long long sum = 0;
    for (int j = 1; j <= R.runners; ++j) sum += R.standingDistance[j];
    s.o3 = static_cast<int>(sum / R.runners);
    return s;
}

namespace {

[[gnu::always_inline]] inline void finishingWindow(const raceEntrant& e, int i, int step, int j) {
    const int S = R.raceSteps;
    if (S - j - rnd(2) - 1 <= step && step <= S - j) {
        const int trait = e.horse.stepTrait;
        if (trait == 0)
            R.stepPlan[i][step] -= 8 + rnd(5);
        else if (trait == 2)
            R.stepPlan[i][step] += 8 + rnd(5);
    }
}

// The ridden runner's running style shapes its early steps. Out of line, as
// is startEffort: kept out of the step loop, these rarely run rules leave it
// more registers.
[[gnu::noinline]] void riddenStyleStep(int i, int step, int o1, int o2) {
    const int d = R.furlongs;
    const int N = R.runners;
    if (step > (d - 5) / 3 + 8) return;
    int y = entrantOf(i).horse.runningStyle;
    if (y < 3) y = 3;
    int f = 5 * y;
    int& p = R.stepPlan[i][step];
    if (o1 <= 0 && o2 <= 0) {
        const int c = std::abs(o2) - std::abs(o1);
        if (c < 0)
            f = y > 4 ? 0 : 28 - f;
        else if (c == 0)
            f = y == 3 || y == 7 ? 10 : 0;
        else
            f = y < 6 ? 0 : f - 22;
        if (N <= rnd(2) + 5)
            f = f / 2;
        else if (N <= rnd(3) + 8)
            f = f - f / 3;
        else if (N <= rnd(3) + 12)
            f = f - f / 4;
        p -= f;
    } else if (o1 <= 0 && o2 > 0) {
        if (y <= 5) p += f - 33;
    } else if (o1 > 0) {
        if (y >= 5) p += N > rnd(2) + 3 ? 17 - f : 7 - 2 * y;
    }
}

// A runner below its ceiling g, far enough behind the leader after the early
// steps, chases it.
bool chases(int step, float g, float m) {
    return g > m && step - 1 >= R.furlongs / 7 + 5;
}

void chase(int i, int step, float g, float& m) {
    const float a = static_cast<float>(R.stepPlan[i][step - 1]);
    R.currentLeader = findLeader();
    const float b = static_cast<float>(R.stepPlan[R.currentLeader][step - 1]);
    if (a < b - static_cast<float>(rnd(5))) {
        const float m0 = m;
        bool met = false;
        for (int guard = 0; guard < 1000; ++guard) {
            if (a * (m - m0) >= b) {
                met = true;
                break;
            }
            if (m >= g) break;
            m = static_cast<float>(m + 0.05);
        }
        if (!met) m = g;
    } else {
        m = static_cast<float>(m + 0.05);
    }
}

}  // namespace

namespace {

// A runner's pace band from its speed rank, and the share of an easing it
// keeps from its running rank, depend on the field size and the rank alone:
// each field size's rows are worked out the first time they are needed.
int bandOf(int N, int speedRank) {
    return std::min(3, 1 + trunc(racingRules::percentOf(N, speedRank) / 33.33));
}

float shareOf(int N, int rank) {
    return static_cast<float>(racingRules::percentOf(N, rank) / 100.0 * 0.25 + 0.75);
}

struct rankRows {
    int band[fieldWidth];
    float keptShare[fieldWidth];
};

rankRows rankRowsBySize[runnerSlots];
bool rankRowsBuilt[runnerSlots];

// Out of line: it runs once for each field size.
[[gnu::noinline]] void buildRankRows(int N) {
    rankRows& r = rankRowsBySize[N];
    for (int k = 0; k < fieldWidth; ++k) {
        r.band[k] = bandOf(N, k);
        r.keptShare[k] = shareOf(N, k);
    }
    rankRowsBuilt[N] = true;
}

// What the pace move reads of the race that is the same for every runner
// at a step.
struct paceSetting {
    int furlongs;
    int runners;
    bool moves;            // the pace moves at this step
    const rankRows* rows;  // the field size's rank rows, null for a size out of range
};

paceSetting paceSettingAt(int step) {
    const int N = R.runners;
    paceSetting s{R.furlongs, N, step > R.furlongs / 16 + 3, nullptr};
    if (static_cast<unsigned>(N) < runnerSlots) {
        if (!rankRowsBuilt[N]) buildRankRows(N);
        s.rows = &rankRowsBySize[N];
    }
    return s;
}

[[gnu::always_inline]] inline int paceBand(const paceSetting& at, int speedRank) {
    return at.rows != nullptr && static_cast<unsigned>(speedRank) < fieldWidth
               ? at.rows->band[speedRank]
               : bandOf(at.runners, speedRank);
}

float keptShare(const paceSetting& at, int rank) {
    return at.rows != nullptr && static_cast<unsigned>(rank) < fieldWidth
               ? at.rows->keptShare[rank]
               : shareOf(at.runners, rank);
}

// The highest pace multiplier a horse's attitude lets it reach.
float paceCeilingOf(const raceEntrant& e) {
    const int attitude = e.horse.attitude;
    if (attitude == 1) return static_cast<float>(1.1f - 0.1);
    if (attitude == 2) return static_cast<float>(1.1f - 0.05);
    return 1.1f;
}

// The field's pace ceilings, read at every step: they depend on the horses
// alone, so step 0 works them out with the phases.
float paceCeiling[runnerSlots];

// How a runner's race-day temperament shades its pace moves.
float temperamentShade(int i) {
    switch (R.temperamentCode[i]) {
        case 3:
            return 0.005f;
        case 4:
            return 0.01f;
        case 5:
            return 0.02f;
        case 2:
            return -0.02f;
        default:
            return 0;
    }
}

// paceStep with the step's setting worked out once for the whole field.
// The speed rank is asked of o4 only by the rules that read it.
// fMax is the runner's pace ceiling (paceCeilingOf).
template <typename SpeedRank>
[[gnu::always_inline]] inline void movePace(const paceSetting& at, float fMax, int E, int p, int i,
                                            int step, int o2, int t, SpeedRank&& o4) {
    if (!at.moves) return;
    const int d = at.furlongs;
    const float fMin = 0.8f;
    // The easing C and the push D, and the temperament's shade of both,
    // are worked out in the branch that uses them: most steps take none.
    float m = R.paceMultiplier[i];
    if (E <= 2 && p <= 3) {
        float C = 0.05f - temperamentShade(i);
        if (E == 2) C /= 2;
        if (paceBand(at, o4()) == 3) C = 0;
        m -= C;
    } else if (E >= 5) {
        float D = 0.05f + temperamentShade(i);
        if (paceBand(at, o4()) == 1) D /= 2;
        m += D;
        if (m < 1) m += D;
    } else if (E == 4 && m < fMax) {
        float D = 0.05f + temperamentShade(i);
        D /= 2;
        if (paceBand(at, o4()) == 1) D /= 3;
        if (d > 6)
            m += D;
        else if (m < 1)
            m = std::min(m + D, 1.0f);
        m = std::min(m, fMax);
        if (m < 1) m += D;
    }

    // The gap L = o2 / 92.0 in lengths is only compared with whole and half
    // lengths and with step counts, so the rules compare o2 in units (92 a
    // length) instead: the quotient never rounds across such a bound.
    const long long units = std::abs(static_cast<long long>(o2));
    const long long tolerance = R.gapTolerance[i];
    // The ceiling g: 1 for a runner of tactic 1..3 within 1.5 tolerances.
    const bool heldToOne = t <= 3 && 2 * units < 276 * tolerance;
    const float g = heldToOne ? 1.0f : fMax;
    if (o2 < 0 && units >= 92 * tolerance && chases(step, g, m)) chase(i, step, g, m);

    // K, the lengths behind beyond the first four, brings the kick forward.
    const long long unitsK = o2 < -368 ? units - 368 : 0;
    const long long kickIn = 92 * (step - static_cast<long long>(R.kickStep[i]));
    if (kickIn + unitsK > 0 && m < 1) {  // step > kickStep - K
        m = static_cast<float>(std::min(m + 0.025, 1.0));
    } else if (kickIn > 0 && unitsK > 8 * 92 && m < fMax) {  // K > 8
        m = static_cast<float>(m + 0.015);
    }
    m = std::max(std::min(m, fMax), fMin);
    if (t == 8 && m < 1) m = 1;
    R.paceMultiplier[i] = m;

    int& P = R.stepPlan[i][step];
    int& reserve = R.runnerReserve[i];
    const int top = R.topSpeed[i];
    if (m > 1 && P < top) {
        int gain = std::min(trunc(P * double(m) - P), top - P);
        if (gain > reserve) gain = reserve > 0 ? reserve : 0;
        P += gain;
        reserve -= gain;
    } else if (m < 1) {
        const int eased = trunc(P - P * double(m));
        P -= eased;
        const float share = keptShare(at, runningRank(i));
        reserve += trunc(eased * double(share));
    }
}

}  // namespace

void paceStep(int E, int p, int i, int step, int o1, int o2, int t, int o4) {
    (void)o1;
    movePace(paceSettingAt(step), paceCeilingOf(entrantOf(i)), E, p, i, step, o2, t,
             [o4] { return o4; });
}

namespace {

void rampLimit(const raceEntrant& e, int i, int step) {
    if (step < 2) return;
    int rise = e.horse.acceleration;
    if (step <= rnd(4) + 6) rise = trunc(rise * 1.4);
    int& v = R.stepPlan[i][step];
    const int limit = R.stepPlan[i][step - 1] + rise;
    if (v > limit) {
        R.runnerReserve[i] += v - limit;
        v = limit;
    }
}

// A runner's effort over the first three steps, before its first phase.
[[gnu::noinline]] void startEffort(int i, int step, int P1) {
    if (step > 3 || step >= P1 || R.manualRunnerFlags[i] != 0) return;
    if (step == 3 && rnd(3) == 0) return;
    const int d = R.furlongs;
    const int t = runnerTactic(i);
    int E = R.stepEffort[i][step];
    if (t == 5) {
        if (d > 8)
            E = 3;
        else if (d >= 7)
            E = 3 + rnd(2);
        else
            E = rnd(3) != 0 ? 4 : 3;
        if (flag(i, 1)) E = 3;
    } else if (t == 6) {
        E = 4;
        if (flag(i, 1))
            E = 3;
        else
            rnd(6);
    } else if (t == 7 || t == 8) {
        E = 5;
        if (rnd(4) == 0) E = 4;
        if (rnd(3) != 0 && t == 7) E = 4;
    } else if (t <= 4) {
        if (step == 1 || d > 7 + rnd(2)) {
            E = flag(i, 2) || (t == 4 && rnd(2) != 0) ? 1 : rnd(2) + (d <= 6 ? 1 : 0);
        } else {
            E = 2 + rnd(2);
        }
    }
    if (flag(i, 6) && E > 4) E = 4;
    if (t != 1 && t != 2) {
        const bool coin = rnd(2) != 0;
        if (R.slowStartFlag[i] && (step <= 2 || coin)) E = std::max(E, 4);
    } else {
        E = std::min(E, 3);
    }
    R.stepEffort[i][step] = static_cast<std::uint8_t>(E);
}

// The steps of the hold-up rule that depend on the race alone.
struct holdUpSteps {
    int halfway;    // nothing is held up until after it
    int lastAhead;  // nothing is held up from it on; 2 steps later a length behind
    int jumpsLast;  // over jumps, nothing from it on, less a draw of 0..3 steps
};

holdUpSteps holdUpStepsOfRace() {
    const int d = R.furlongs;
    const int S = R.raceSteps;
    holdUpSteps h{S / 2, S - d / 6 - 5, S - d / 4 - 2};
    if (R.pRaceDetails->showcaseNumber != 0) h.lastAhead -= d / 8 + 2;
    return h;
}

void holdUpFinal(const holdUpSteps& at, raceEntrant& e, int i, int step, int o2, int t) {
    if (R.manualRunnerFlags[i] != 0) return;
    const int late = rnd(2);
    // Early in the race, or told to go on, nothing is held up; the draw above
    // is made all the same.
    if (step <= at.halfway || flag(i, 5) || t == 8) return;
    const int d = R.furlongs;
    const int L = o2 / 92;
    if (step >= at.lastAhead - 2 * L + late) return;
    if (R.isJumpsRace && step >= at.jumpsLast - rnd(4)) return;
    if (step + 1 >= phaseSlots) return;
    if (R.phaseMap[i][step] == 4 || R.phaseMap[i][step + 1] != 4) return;
    const int k = R.runnerPreferences[i].orderChoice;
    if (k != 0) {
        if (step >= 4 * d - 4 * k) return;
    } else {
        const int f = (d - e.bestDistance(R.raceDiscipline)) / (d / 8 + 1);
        const int a = e.jockey.ability;
        if (L < 1) {
            if (f < 0) return;
            const int reach = d / 14 + rnd(2) + (a > 8 ? 1 : 0) + (f > 0 ? 1 : 0);
            if (std::abs(L) > reach) return;
        } else if (t > 6) {
            if (rnd(2) >= L || !e.abilityTest()) return;
        }
    }
    R.phaseMap[i][step + 1] = 3;
    if (R.kickStep[i] == step) R.kickStep[i] += 1;
}

void midRaceLead(int step) {
    const int d = R.furlongs;
    const int N = R.runners;
    if (step <= d / 9 + 2) return;
    int c = 0;
    int e = 1;
    for (int j = 1; j <= N; ++j) {
        c = std::max(c, entrantOf(j).horse.runningStyle);
        const int t = runnerTactic(j);
        if (t != 9) e = std::max(e, t);
    }
    if (e > 6) return;
    if (e == 6 && (c < 6 || (c == 6 && rnd(d / 3 + 1) != 0))) return;
    for (int y = c; y >= 3; --y) {
        int chosen = 0;
        for (int j = 1; j <= N; ++j) {
            if (entrantOf(j).horse.runningStyle != y || R.manualRunnerFlags[j] != 0) continue;
            if (R.playerRunner[j] && rnd(10) != 0) continue;
            if (chosen == 0)
                chosen = j;
            else if (R.finishTotals[j] > R.finishTotals[chosen] && rnd(8) != 0)
                chosen = j;
        }
        if (chosen == 0) continue;
        const int u = y > 5 || (y == 5 && rnd(3) != 0) ? 7 : 6;
        R.runnerReserve[chosen] =
            entrantOf(chosen).tacticRating(u, d, runnerTactic(chosen), R.runnerReserve[chosen]);
        R.pRaceDetails->tactic[chosen] = static_cast<std::uint8_t>(u);
        float& m = R.paceMultiplier[chosen];
        if (m < 1) m = std::min(1.0f, m + (u == 6 ? 0.025f : 0.05f));
        return;
    }
}

void extraLeadersDrop(int step) {
    const int N = R.runners;
    int leaders = 0;
    for (int j = 1; j <= N; ++j) leaders += runnerTactic(j) == 7 || runnerTactic(j) == 8;
    if (leaders < 2) return;
    if ((R.raceDiscipline == 0 && step < rnd(20)) || step < rnd(10)) return;
    int keeper = 0;
    for (int j = 1; j <= N; ++j) {
        const int t = runnerTactic(j);
        if (t != 7 && t != 8) continue;
        if (keeper == 0 || runningRank(j) < runningRank(keeper)) keeper = j;
    }
    for (int j = 1; j <= N; ++j) {
        const int t = runnerTactic(j);
        if ((t != 7 && t != 8) || j == keeper) continue;
        if (R.manualRunnerFlags[j] != 0 || R.playerRunner[j]) continue;
        R.runnerReserve[j] = entrantOf(j).tacticRating(6, R.furlongs, t, R.runnerReserve[j]);
        R.pRaceDetails->tactic[j] = 6;
        if (R.paceMultiplier[j] > 1)
            R.paceMultiplier[j] = static_cast<float>(R.paceMultiplier[j] - 0.1);
    }
}

void runStep(int step, int riddenRunner, std::uint8_t command) {
    const int d = R.furlongs;
    const int N = R.runners;
    R.currentStep = step;
    padFieldRows();
    fieldScan scan;
    R.soundRunners = scan.begin(step);
    const paceSetting pace = paceSettingAt(step);
    const holdUpSteps holdUp = holdUpStepsOfRace();
    // Of the rules a runner's turn runs, only the pace move reads its speed
    // rank (chooseEffort takes o4 but reads it not): the ridden runner's
    // pace move is given it, the others count it when a rule asks.
    const bool paceMoves = pace.moves;
    for (int i = 1; i <= N; ++i) {
        raceEntrant& e = entrantOf(i);
        int jitter = 0;
        if (4 * d >= e.bestDistanceQuarters(R.raceDiscipline)) {
            jitter = rnd(3);
            if (rnd(3) != 0) jitter = rnd(2);
        }
        const int ph = R.phaseMap[i][step];
        const int reached = std::max(R.phaseReached[i], ph);
        R.phaseReached[i] = reached;
        // Only the runner before this one has moved since the rows were
        // last brought up to date.
        if (i > 1) {
            refreshStanding(i - 1, step);
            scan.moved(i - 1);
        }
        standings s = scan.of(i);
        speedRank o4{i};
        if (paceMoves && i == riddenRunner) s.o4 = o4();
        const int t = runnerTactic(i);
        if (i == riddenRunner) {
            riddenStyleStep(i, step, s.o1, s.o2);
            chooseEffort(ph, i, step, s.o1, s.o2, s.o3, command, s.o4);
            paceStep(R.stepEffort[i][step], ph, i, step, 0, 0, t, s.o4);
            if (pulledUpStep(i) == 0) finishingWindow(e, i, step, jitter);
            if (R.hardStepCount[i] >= R.hardEffortLimit[i]) {
                R.runnerReserve[i] = -10;
                R.stepPlan[i][step] = trunc(R.stepPlan[i][step] * double(0.85f));
            }
        } else if (ph > 0) {
            chooseEffort(ph, i, step, s.o1, s.o2, s.o3, t, s.o4);
            // A runner pulled up covers nothing more.
            if (pulledUpStep(i) == 0) finishingWindow(e, i, step, jitter);
        } else if (step > R.phaseBounds[i][0] && N > 1) {
            // Between phases only the player's preferences act, and a lone
            // runner has no one to ride against.
            int E = R.stepEffort[i][step];
            if (step < R.phaseBounds[i][2] && R.runnerPreferences[i].anyOrder) {
                applyPreferences(0, step, i, s.o1, s.o2, E);
            }
            capByPreference(i, E);
            R.stepEffort[i][step] = static_cast<std::uint8_t>(clampEffort(E));
        }
        if (reached > 0) {
            movePace(pace, paceCeiling[i], R.stepEffort[i][step], reached, i, step, s.o2, t, o4);
        }
        capStep(i, step);
        rampLimit(e, i, step);
        if (N >= 2 && step <= 3) startEffort(i, step, R.phaseBounds[i][0]);
        holdUpFinal(holdUp, e, i, step, s.o2, t);
        R.lastGapToLeader[i] = s.o2;
        R.hardStepCount[i] += R.stepEffort[i][step] >= 5 ? 1 : 0;
    }
    R.currentLeader = scan.leaderAtEnd();
    const int last = R.phaseMap[N][step];
    if ((last == 1 || last == 2) && step >= rnd(2) + d / 10 + 2 && rnd(d / 8 + 1) == 0) {
        midRaceLead(step);
        extraLeadersDrop(step);
    }
}

}  // namespace

void simulateStep(int step, int riddenRunner, std::uint8_t command) {
    if (R.pRaceDetails == nullptr || R.runners <= 0) return;
    if (step < 0 || step > R.raceSteps) return;
    if (step == 0) {
        layOutPhases();
        for (int i = 1; i <= R.runners; ++i) paceCeiling[i] = paceCeilingOf(entrantOf(i));
        return;
    }
    runStep(step, riddenRunner, command);
}

void cutStepPlan(int i, int s, int amount, std::uint8_t book) {
    if (i < 1 || i > R.runners || s < 1 || s >= stepSlots) return;
    R.stepPlan[i][s] -= amount;
    if (s < R.currentStep) R.planBefore[i] -= amount;
    if (book != 0) R.runnerReserve[i] += amount - amount / 5;
}

void cutNextStep(int i, int s, int amount) {
    if (i < 1 || i > R.runners || s + 1 < 1 || s + 1 >= stepSlots) return;
    R.stepPlan[i][s + 1] -= amount;
    if (s + 1 < R.currentStep) R.planBefore[i] -= amount;
}

void groundLoss(int i, int s, int amount) {
    cutNextStep(i, s, 2 * amount);
}

void bendLaneLoss(int i, int s, int lane, std::uint8_t apply) {
    if (apply == 0) return;
    const int L = lane < 4 ? lane : trunc(0.75 * lane);
    cutNextStep(i, s, trunc(2.5 * L) - 2);
}

int mistakeLoss(int i, int s, int kind) {
    if (s + 1 > R.raceSteps) return 0;
    const int base = 46 + rnd(46);
    const int r = kind == 3 ? trunc(base * double(1.3f)) : base;
    cutNextStep(i, s, r);
    return r;
}

void drainReserve(int i, int amount) {
    if (i < 1 || i > R.runners) return;
    R.runnerReserve[i] = std::max(0, R.runnerReserve[i] - amount);
}

void stopRunner(int i, int s) {
    if (i < 1 || i > R.runners) return;
    R.runnerReserve[i] = 0;
    if (s > R.raceSteps) return;
    for (int k = std::max(s, 1); k <= R.raceSteps; ++k) {
        if (k < R.currentStep) R.planBefore[i] -= R.stepPlan[i][k];
        R.stepPlan[i][k] = 0;
    }
}

void scaleNextStepForTerrain(int i, int s, int kind) {
    if (i < 1 || i > R.runners || s < 1 || s >= stepSlots) return;
    static const float factors[5][3] = {{1.0f, 1.0f, 1.0f},
                                        {0.95f, 0.92f, 0.9f},
                                        {1.08f, 1.03f, 1.0f},
                                        {0.9f, 0.95f, 0.8f},
                                        {1.12f, 1.04f, 1.0f}};
    if (kind < 1 || kind > 4) return;
    const int build = std::clamp(entrantOf(i).horse.build, 0, 2);
    const int before = R.stepPlan[i][s];
    R.stepPlan[i][s] = trunc(before * double(factors[kind][build]));
    if (s < R.currentStep) R.planBefore[i] += R.stepPlan[i][s] - before;
}

void setRuntimeSignal(int i, int value) {
    if (i >= 1 && i <= R.runners) R.runtimeSignal[i] = value;
}

int getOrderValue(int i) {
    if (i < 1 || i > R.runners) return 0;
    return R.runnerPreferences[i].orderValue;
}
