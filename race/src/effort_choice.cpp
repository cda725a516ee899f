// How hard each runner is ridden in a step, and what that does to its plan
// and reserve: pulling up, the jockey's move, the player's course preferences,
// surges, running out of place, weakening, and spending or saving reserve.

#include <algorithm>
#include <cstdlib>

#include "race/race_engine.h"
#include "race/race_entrant.h"
#include "race/race_rules.h"
#include "util/random.h"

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

// Changes a step of the plan, keeping the standings' running sum in line when
// the step has already been run.
void changeStep(int i, int step, int delta) {
    R.stepPlan[i][step] += delta;
    if (step < R.currentStep) R.planBefore[i] += delta;
}

// Adds to steps of one runner's plan as addToStep does: each step capped at the
// horse's top speed, at 370 units and, from the second step on, at its
// acceleration over the step before, the excess going to its reserve. The
// runner's values and totals are read once and written back by finish(), so
// a run of additions (a surge spread over the closing steps) stays cheap.
struct planRaiser {
    int runner;
    int* plan;
    int top;
    int rise;
    int now;
    int reserve;
    int before;

    planRaiser(int i, int acceleration)
        : runner(i),
          plan(R.stepPlan[i]),
          top(std::min(R.topSpeed[i], 370)),
          rise(acceleration),
          now(R.currentStep),
          reserve(R.runnerReserve[i]),
          before(R.planBefore[i]) {}

    int add(int step, int amount) {
        int cap = top;
        if (step >= 2) cap = std::min(cap, plan[step - 1] + rise);
        const int old = plan[step];
        int v = old + amount;
        if (v > cap) {
            reserve += v - cap;
            v = cap;
        }
        plan[step] = v;
        if (step < now) before += v - old;
        return cap;
    }
    // add() for a step from the second on that has not been run yet, where
    // the rise from the step before always caps and the running sum of the
    // steps run does not change.
    void addAhead(int step, int amount) {
        const int cap = std::min(top, plan[step - 1] + rise);
        int v = plan[step] + amount;
        if (v > cap) {
            reserve += v - cap;
            v = cap;
        }
        plan[step] = v;
    }
    void finish() const {
        R.runnerReserve[runner] = reserve;
        R.planBefore[runner] = before;
    }
};

// Inline: reserve spending raises or lowers the step on most runner-steps.
inline int addCapped(int i, int step, int amount) {
    planRaiser raise(i, step >= 2 ? entrantOf(i).horse.acceleration : 0);
    const int cap = raise.add(step, amount);
    raise.finish();
    return cap;
}

// The step bounds of the rules below that depend only on the race's shape (d
// furlongs, S steps, N runners), worked out once for a shape rather than at
// every runner-step. A race of another shape, or a test that sets the shape
// itself, brings a fresh set.
struct shapeBounds {
    int furlongs = 0;
    int steps = 0;
    int runners = 0;
    int pullUpFrom = 0;        // S / 2: a runner may be pulled up from half way ...
    int pullUpBefore = 0;      // S - 6: ... until six steps out, over more than 7 furlongs
    int outOfPlaceAfter = 0;   // d / 6 + 3: out of place is judged after this step ...
    int outOfPlaceTo = 0;      // S / 2 + d - 5: ... up to this one, in a field of four or more
    int catchUpAllowance = 0;  // (d - 5) / 4 + 1
    int spentReserveFrom = 0;  // (S / 3) * 2
    int easingBefore = 0;      // S - d / 3 - 4 (less a draw)
    int ridingOutFrom = 0;     // S - d - 3
    int closingFrom = 0;       // S - d / 5 - 1
    int smoothingTo = 0;       // S - d / 5 - 4
};

constexpr shapeBounds boundsFor(int d, int S, int N) {
    shapeBounds b;
    b.furlongs = d;
    b.steps = S;
    b.runners = N;
    b.pullUpFrom = S / 2;
    b.pullUpBefore = d <= 7 ? b.pullUpFrom : S - 6;
    b.outOfPlaceAfter = d / 6 + 3;
    b.outOfPlaceTo = N <= 3 ? b.outOfPlaceAfter : S / 2 + d - 5;
    b.catchUpAllowance = (d - 5) / 4 + 1;
    b.spentReserveFrom = (S / 3) * 2;
    b.easingBefore = S - d / 3 - 4;
    b.ridingOutFrom = S - d - 3;
    b.closingFrom = S - d / 5 - 1;
    b.smoothingTo = S - d / 5 - 4;
    return b;
}

const shapeBounds& boundsOfRace() {
    // Set at compile time for an empty race, so that it needs no guard.
    static shapeBounds b = boundsFor(0, 0, 0);
    const int d = R.furlongs;
    const int S = R.raceSteps;
    const int N = R.runners;
    if (b.furlongs != d || b.steps != S || b.runners != N) b = boundsFor(d, S, N);
    return b;
}

bool pullUpChance(const shapeBounds& b, int i, int count, int step, int o2, int t) {
    const int d = R.furlongs;
    const int S = R.raceSteps;
    if (R.manualRunnerFlags[i] != 0) return false;
    if (rnd(3) != 0) return false;
    if (step < b.pullUpFrom || step >= b.pullUpBefore) return false;
    const int L = o2 < 0 ? std::abs(o2) / 92 : 0;
    const int f = trunc(((d - 5) * 0.04 + 1) * L);
    if ((d <= 10 && rnd(3) != 0) || rnd(3) + 4 >= count || rnd(count / 3) == 0) return false;
    const bool jumpsCourse = R.raceDiscipline != 0;
    const int g = jumpsCourse ? 8 : 6;
    const int e = R.obstacleErrorCount[i];
    if (f < rnd(2) + g - e / 2 + 16) return false;
    if (jumpsCourse && e < d / 8 + 1 && rnd(15) != 0) return false;
    if (t == 7) return true;
    if (t == 8 && rnd(2) != 0) return true;
    if (t == 6 && rnd(4) == 0) return true;
    if (t == 5 && rnd(6) == 0) return true;
    if (step < (S / 4) * 3 || f <= 19) return false;
    if (t == 4) return rnd(6) == 0;
    if (t == 3) return rnd(8) == 0;
    return false;
}

bool surgeAllowed(int i) {
    const int d = R.furlongs;
    const int a = d >= 24 ? 3 : d >= 16 ? 2 : d >= 10 ? 1 : 0;
    const int e = d - entrantOf(i).bestDistance(R.raceDiscipline) - a;
    const int c = R.pRaceDetails->temperament[i];
    if (e <= 0) {
        if (c == 0) return rnd(70) != 0 || rnd(3) == 0;
        if (c == 1) return rnd(20) != 0 || rnd(3) == 0;
        return rnd(3) == 0;
    }
    if (e == 1) {
        if (c == 0) return rnd(30) != 0 || rnd(10) == 0;
        if (c == 1) return rnd(6) != 0 || rnd(10) == 0;
        return rnd(10) == 0;
    }
    if (e <= 3) {
        if (c == 0) return rnd(5) != 0 || rnd(50) == 0;
        if (c == 1) return rnd(3) == 0 || rnd(50) == 0;
        return rnd(50) == 0;
    }
    return c == 0 ? rnd(e) == 0 : false;
}

void surgeSetup(int E, int i, int step, int t) {
    const int d = R.furlongs;
    const int S = R.raceSteps;
    const int N = R.runners;
    if (E >= 3 || step < 2 || (d < 16 && E >= 2) || !surgeAllowed(i)) return;
    const int dd = t == 5 ? 2 : 1;
    const int b = (stepSpeedRank(i, step) + runningRank(i)) / 2;
    const int g = b <= N / 3 ? 1 : b >= N - N / 3 ? 3 : 2;
    surge& plan = R.surgePlan[i];
    if (t >= 1 && t <= 5) {
        const float h = static_cast<float>(1.5 - (g - 1) * 0.5);
        if (plan.step == 0) {
            plan.percent = trunc(7 * double(h));
            plan.step = rnd(d / 5) + rnd(2) + (d - 5) / 4 + S / 2 - 4;
            return;
        }
        int l = trunc((7 / dd) * double(h));
        if (g == 3 || (t == 5 && g != 1)) return;
        if (t == 4) l -= 2;
        if (plan.percent > 16 / dd) plan.percent /= 2;
        plan.percent += l;
    } else if (t == 6 || t == 7) {
        const float h = static_cast<float>(0.5 * g + 0.5);
        if (plan.step == 0) {
            plan.percent = trunc(-6 * double(h));
            plan.step = rnd(d / 5) + rnd(3) + d + 5;
            return;
        }
        if (g == 1) return;
        int l = trunc((-6 / dd) * double(h));
        if (plan.percent < 16 / dd) l /= 2;
        plan.percent += l;
    }
}

// Gives a surge's cut (taken from the step being run) back over the steps after
// the surge ends, a share a step from near the line backwards, until the cut
// is covered. Kept apart from the effort choice so its loop has the
// registers to itself.
[[gnu::noinline]] void spreadSurge(int i, int cut, int s) {
    const int d = R.furlongs;
    const int S = R.raceSteps;
    const int span = S - s;
    const int divisor = d <= 8 ? 2 : d <= 14 ? 3 : d <= 20 ? 4 : d <= 32 ? 5 : 6;
    const int h = rnd(span) / divisor;
    const int sign = cut > 0 ? 1 : -1;
    int m = span - h > 0 ? cut / (span - h) : 0;
    if (m == 0) m = sign;
    int l = S - h;
    // Every share has the cut's sign (the extra units only come with a
    // positive cut), so the size of what is given back only grows.
    const int whole = std::abs(cut);
    const int share = std::abs(m);
    int given = share;
    planRaiser raise(i, entrantOf(i).horse.acceleration);
    // A share at a step, and now and then one unit more when the cut was positive.
    const auto giveShare = [&](auto add) {
        add(m);
        given += share;
        if (rnd(8) == 0 && cut > 0) {
            add(1);
            given += 1;
        }
    };
    // The first run down to the step after the surge, over steps past the
    // first two and not yet run, is the common case and needs none of the
    // checks of the loop below, which takes over with the same state.
    const int ahead = std::max({2, raise.now, s + 1});
    while (given <= whole && l >= ahead) {
        giveShare([&](int amount) { raise.addAhead(l, amount); });
        --l;
    }
    while (given <= whole) {
        if (l <= s) {
            if (given >= whole) break;
            l = S - rnd(5);
        }
        if (l < 1) break;
        giveShare([&](int amount) { raise.add(l, amount); });
        --l;
    }
    raise.finish();
}

void surgeApply(int E, int i, int step, int o2) {
    const int d = R.furlongs;
    surge& plan = R.surgePlan[i];
    bool ended = false;
    if (E >= 4) {
        const int r = rnd(d / 8 + 2);
        if (o2 >= 0 && o2 / 92 >= r + d / 5 + 3)
            ended = true;
        else if (plan.percent != 0)
            plan.percent -= 1;
    }
    if (plan.step == 0) return;
    if (step > plan.step || ended) {
        plan = surge{};
        return;
    }
    const int cut = trunc(double(static_cast<float>(plan.percent / 100.0)) * R.stepPlan[i][step]);
    if (cut == 0) return;
    changeStep(i, step, -cut);
    spreadSurge(i, cut, plan.step);
}

void gainingPush(int phase, int /*runner*/, int& E, int step, int g0, int o2) {
    const int d = R.furlongs;
    const int S = R.raceSteps;
    // Whole lengths gained since the last step; a runner that gained no
    // distance gained no length.
    if (phase < 2 || E >= 4 || d <= 10 || o2 <= g0 || !(o2 / 92 > g0 / 92)) return;
    const int r = rnd(3);
    const int from = d <= 13 ? S - r - 20 : d <= 18 ? S - r - 26 : S - r - 30;
    if (step >= from && rnd(5) != 0) E = 4;
}

}  // namespace

void farBehindPush(int step, int i, int& E, int o2) {
    if (step < 4 || E > 2) return;
    if (R.breakdownStep[i] != 0 && R.breakdownStep[i] >= step) return;
    if (o2 >= 0) return;
    const int B = std::abs(o2);
    if (B > (R.furlongs >= 24 ? 4 : 3) * (viewWidth / 5)) E += 1;
    if (B > viewWidth) {
        if (R.surgePlan[i].percent != 0) E = 4;
        if (R.paceMultiplier[i] < 1) R.kickStep[i] = step;
    }
}

namespace {

// rank is the runner's running rank, 0 when not yet counted.
void outOfPlace(const shapeBounds& b, int i, int step, int& rank) {
    R.outOfPlaceLevel[i] = 0;
    if (!(b.outOfPlaceAfter < step && step <= b.outOfPlaceTo)) return;
    const int d = R.furlongs;
    const int S = R.raceSteps;
    const int N = R.runners;
    if (rank == 0) rank = runningRank(i);
    const entrantHorse& h = entrantOf(i).horse;
    const int y = h.runningStyle;
    const int T = N / 3;
    int level = 0;
    if ((y <= 3 && rank < T) || (y > 6 && rank > 2 * T)) {
        level = 2;
    } else if ((y <= 4 && rank < T) || (y > 5 && rank > 2 * T) ||
               (y == 5 && (rank == 1 || rank == N) && N > 5)) {
        level = N < 8 ? 1 : 2;
    } else if ((N > 11 && y <= 3 && rank < 2 * T) || (y > 6 && rank > T) ||
               (y == 5 && (rank > N - 2 || rank <= 2))) {
        level = 1;
    }
    if (level == 0) return;
    R.outOfPlaceLevel[i] = level;
    double x = d == 5 ? 1.0 : d == 6 ? double(0.9f) : double(0.8f - 0.02f * (d - 5));
    if (h.positionTrait) x /= 2;
    if (level == 1) x /= 2;
    const int at = step + d / 10 + 2;
    if (at <= S) changeStep(i, at, -std::max(1, trunc(7 * x)));
}

void dropOut(int i, int step, bool mild) {
    const int S = R.raceSteps;
    R.beatenFlag[i] = 1;
    R.runnerReserve[i] = mild ? 0 : -100;
    float e = std::min(0.9f, static_cast<float>((S - step) * 0.01 + 0.8));
    for (int s = step; s <= S; ++s) {
        const int p = R.stepPlan[i][s];
        if (p <= 0) continue;
        const int v = mild ? trunc(p - (p - double(e) * p) * 0.5) : trunc(p * double(e));
        changeStep(i, s, v - p);
        if (e > 0.5f) e = static_cast<float>(e - 0.05);
    }
}

void weakening(int i, int step, int rank, int t) {
    if (R.beatenFlag[i]) return;
    raceEntrant& ent = entrantOf(i);
    const int d = R.furlongs;
    const int m = ent.horse.raceAmplifier;
    const int a = d < 14 ? (m - 10) / 5 : d < 20 ? (m - 10) / 3 : (m - 10) / 2;
    int e = d + a - ent.bestDistance(R.raceDiscipline);
    if (R.isJumpsRace && e > 0) e -= rnd(d / 8) + (d - 5) / 8;
    // Weakening starts, and the runner drops out, only once its reserve is gone.
    if (R.runnerReserve[i] > 0) return;
    const int going = R.raceGoing;
    const int gg = going == 1 ? -1 : going == 6 || going == 7 ? 1 : 0;
    const int finish = R.pRaceDetails->course.finishType;
    const int h = finish == 1 || finish == 2 || finish == 5 || finish == 6 ? gg + 1
                  : finish == 3 || finish == 4                             ? gg - 1
                                                                           : gg;
    const double x = d / 5.0 * h;
    const int F = R.fadeStep[i];
    const bool faded = F != 0 && step >= trunc(x) + F;
    if (!R.weakeningFlag[i] && (faded || e > 0 || (ent.horse.paceTrait && rank == 1) ||
                                ((t == 7 || t == 8) && rank > 1))) {
        R.weakeningFlag[i] = 1;
    }
    const bool drop = faded || (e > 0 && rnd(d / 7 + 2) == 0) ||
                      (ent.horse.paceTrait && rank == 1 && rnd(d / 7 + 2) == 0) ||
                      ((t == 7 || t == 8) && rank > 1 && rnd(d / 7 + 3) == 0) ||
                      (e > 0 && std::abs(R.obstacleFaultStep[i] - step) <= 1);
    if (drop) dropOut(i, step, ent.bestDistance(R.raceDiscipline) >= d);
}

void stepSmoothing(const shapeBounds& b, int i, int step, int effort) {
    if (step < 2) return;
    const int p = R.stepPlan[i][step - 1];
    const int D = p - R.stepPlan[i][step];
    if (D > 80) {
        changeStep(i, step, D - 80);
        R.runnerReserve[i] -= D - 80;
    }
    if (D > 40 && effort == 3 && R.stepEffort[i][step - 1] >= 3 && step <= b.smoothingTo) {
        changeStep(i, step, D - 40);
        R.runnerReserve[i] -= D - 40;
    }
    if (R.runnerReserve[i] < 0) R.runnerReserve[i] += takeFromEnd(i, step, -R.runnerReserve[i]);
}

int raceClass() {
    const raceCard& race = *R.pRaceDetails;
    const int type = race.raceType;
    int c = 0;
    if (type >= 2 && type <= 8 && !(type >= 2 && type <= 4))
        c = 1;
    else if (type >= 9 && type <= 12)
        c = 2;
    if (R.runners > 15) c += 1;
    if (race.showcaseNumber != 0) c += 1;
    return c;
}

void reserveSpend(const shapeBounds& b, int E, int i, int step, bool leading, int phase) {
    raceEntrant& e = entrantOf(i);
    const int d = R.furlongs;
    // A runner eased over a trip beyond its best saves less. Its trip is asked
    // here, before the draws below; the rate it lowers is only needed when the
    // runner saves.
    int shortfall = 0;
    if (E < 3 && e.bestDistance(R.raceDiscipline) < d - (d - 3) / 4 - 1) {
        shortfall = e.isShortSprinter() ? 20 : e.isSprinter() ? 15 : e.isMiddleDistance() ? 10 : 6;
    }
    const int g = R.catchUpCount[i];
    if (g - b.catchUpAllowance - rnd(2) > 0) {
        changeStep(i, step, -(g - 1));
        return;
    }
    if (E == 3) return;
    int& reserve = R.runnerReserve[i];
    if (E >= 4) {
        if (reserve <= 0 && step >= b.spentReserveFrom) return;
        // A share of the reserve over 7 - E (E is 4..6 here).
        const int share = reserve / (leading ? 4 : 2);
        int a = rnd(2) + (E == 4 ? share / 3 : E == 5 ? share / 2 : share);
        if (E == 6) a += rnd(5) - 2;
        if (a < 0) a = 0;
        if (reserve <= a) a = reserve;
        lateRunSpend(a, i, step);
        addCapped(i, step, a);
        return;
    }
    int f = 3 * raceClass() + 45;
    if (d > 8 && phase != 3) f = trunc(double(static_cast<float>(1 - (d - 7) * 0.02)) * f);
    f -= shortfall;
    int a = rnd(5) + (3 - E) * f;
    a = std::min(a, R.stepPlan[i][step]);
    if ((R.fadeStep[i] != 0 || R.overDistanceFlag[i]) && a > 1) {
        reserve = trunc(a * double(e.horse.attitude == 4 ? 0.35f : 0.25f) + reserve);
        R.reserveSpentFlag[i] = 1;
    } else {
        reserve += a;
    }
    addCapped(i, step, -a);
}

}  // namespace

int runningRank(int i) {
    return 1 + countAbove(R.standingDistance, R.standingDistance[i]);
}

int stepSpeedRank(int i, int step) {
    int rank = 1;
    const int own = R.stepPlan[i][step];
    for (int j = 1; j <= R.runners; ++j) rank += R.stepPlan[j][step] > own ? 1 : 0;
    return rank;
}

int addToStep(int i, int step, int amount) {
    return addCapped(i, step, amount);
}

int takeFromEnd(int i, int step, int amount) {
    if (amount <= 0) return 0;
    const int given = amount;
    int u = std::max(amount / 5, 1);
    for (int s = R.raceSteps; s > step && amount > 0; --s) {
        int& v = R.stepPlan[i][s];
        if (v - u < -100) {
            amount -= v + 100;
            v = -100;
        } else {
            v -= u;
            amount -= u;
        }
        if (u > 1) --u;
    }
    return given - amount;
}

void lateRunSpend(int& amount, int i, int step) {
    const lateRun& plan = R.lateRunPlan[i];
    if (plan.kind == 1 && step < plan.step)
        amount /= 2;
    else if (plan.kind == 2 && step < plan.step)
        amount /= 3;
    R.runnerReserve[i] -= amount;
}

void leadCost(int i, int step) {
    const int d = R.furlongs;
    int c = d >= 18 ? 2 : d >= 13 ? 3 : d >= 8 ? 5 : 6;
    switch (R.pRaceDetails->course.finishType) {
        case 1:
            c /= 2;
            break;
        case 3:
            c = 2 * c - 1;
            break;
        case 4:
            c = 2 * c;
            break;
        case 5:
        case 6:
            c = c - 2 * (c / 3);
            break;
        default:
            break;
    }
    R.runnerReserve[i] -= c;
    if (R.runnerReserve[i] < 0) R.runnerReserve[i] += takeFromEnd(i, step, -R.runnerReserve[i]);
}

int finishingPreferences(int E, int i, int o2, bool final) {
    if (flag(i, 5)) {
        if (E > 3) return E;
        return o2 < 0 ? rnd(3) + 4 : E + 1;
    }
    if (!(flag(i, 4) && !final && E > 3 && o2 < 0)) return E;
    const int L = std::abs(o2) / 92;
    if (L <= rnd(2) + 1) return 3;
    if (L <= rnd(2) + 3) return 4;
    return E;
}

void applyPreferences(int phase, int step, int i, int o1, int o2, int& E) {
    const int d = R.furlongs;
    const int k = R.runnerPreferences[i].orderChoice;
    if (k != 0) {
        int f = d - k;
        int G = o2 / 92;
        if (G <= -3) {
            if (d <= 11) G -= d < 7 ? 2 : 1;
            if (std::abs(G) > 4) f -= 1;
        }
        const int b = (step - 1) / 4;
        if (b >= f) {
            if (G > 0)
                E = rnd(5) == 0 ? 5 : 4;
            else if (E < 5)
                E = rnd(7) == 0 ? 6 : 4 + rnd(2);
        } else if (phase > 1 && E > 3) {
            if (G < 0 && std::abs(G) > d / 4 + 5)
                E = 3;
            else if (E > 4)
                E = 4;
        }
    }
    if (phase <= 2 && flag(i, 1)) {
        if (o2 > 184 + 92 * rnd(2)) {
            E = 0;
        } else if (o2 < 1) {
            if (std::abs(o2) <= 92 + 92 * rnd(2) && E > 2)
                E = 2;
            else if (std::abs(o2) <= 184 + 92 * rnd(2) && E > 3)
                E = 3;
        } else {
            E = std::min(E, 1);
        }
    }
    if (flag(i, 2) && !(o1 < 1 && std::abs(o1) > 92)) E = std::max(E, o1 >= 1 ? 5 : 4);
}

namespace {

// finishingPreferences for a runner that may have none of its finishing
// orders (flags 4 and 5) set, when it keeps the phase's effort.
int finishingOrders(int E, int i, int o2, bool final) {
    if (!flag(i, 4) && !flag(i, 5)) return E;
    return finishingPreferences(E, i, o2, final);
}

}  // namespace

void chooseEffort(int phase, int i, int step, int o1, int o2, int o3, int t, int o4) {
    (void)o3;
    (void)o4;
    raceEntrant& ent = entrantOf(i);
    const int d = R.furlongs;
    const int S = R.raceSteps;
    const int N = R.runners;
    // The rules called out of line that change the effort are handed a copy
    // of it: E itself never has its address taken, so it can stay in a
    // register through the whole choice.
    int E = 3;

    int judgement = ent.jockey.ability / 4;
    if (rnd(5) == 0) judgement = rnd(2);
    if (ent.horse.attitude == 5) judgement = 0;
    R.jockeyJudgement = judgement;
    // The runner's running rank, counted when a rule first asks for it (0
    // until then): nothing here moves the standings.
    int rank = 0;
    const int count = R.soundRunners;
    const shapeBounds& b = boundsOfRace();

    if (pulledUpStep(i) != 0) {
        R.stepEffort[i][step] = 1;
        return;
    }
    if (!R.pRaceDetails->gallopTrial) {
        if (pullUpChance(b, i, count, step, o2, t) || step == R.breakdownStep[i]) {
            if (R.incidentRows[0][i] == 0 && R.incidentRows[1][i] == 0) R.soundRunners -= 1;
            pulledUpStep(i) = static_cast<std::uint8_t>(step);
            stopRunner(i, step + 1);
            R.stepEffort[i][step] = 1;
            return;
        }
    }

    if (N > 1) {
        switch (phase) {
            case 1:
                E = earlyEffort(i, step, o2, t);
                if (E < 2 || (E == 2 && d >= 16)) surgeSetup(E, i, step, t);
                break;
            case 2:
                E = middleEffort(i, step, o2, t);
                if (E < 2 || (E == 2 && d >= 16)) surgeSetup(E, i, step, t);
                break;
            case 3:
                E = finishingOrders(lateEffort(i, step, o1, o2, t), i, o2, false);
                break;
            case 4:
                rank = runningRank(i);
                E = finishingOrders(finishEffort(i, step, o1, o2, t, rank), i, o2, true);
                if (E <= 2 && o2 < 0) {
                    if (step < S)
                        R.runnerResultCode[i] = 1;
                    else if (R.runnerResultCode[i] != 1)
                        R.runnerResultCode[i] = 2;
                }
                break;
            default:
                E = 3;
                break;
        }
    }
    E = clampEffort(E);

    if (N > 1) {
        const stepMove& move = R.plannedMove[i];
        if (phase <= 3 && E <= 2 && move.step != 0 && step >= move.step && t != 1 && t != 2 &&
            R.runnerPreferences[i].anyOrder == 0) {
            E = step == move.step && rnd(3) == 0 ? 4 : move.effort;
        }
        gainingPush(phase, i, E, step, R.prevGapToLeader[i], o2);
        if (R.runnerPreferences[i].anyOrder) {
            int ordered = E;
            applyPreferences(phase, step, i, o1, o2, ordered);
            capByPreference(i, ordered);
            E = ordered;
        }
        if (ent.jockey.isApprentice && E >= 5) {
            const int c = ent.apprenticeClaim();
            if (E == 6 && rnd(10) < c) E = 5;
        }
    }

    if (phase == 4) {
        if (rank == 0) rank = runningRank(i);
        weakening(i, step, rank, t);
        if (R.preRaceInjury[i] > 0) E = 1 + rnd(3);
    }
    E = clampEffort(E);
    if (E <= 3 && step >= b.ridingOutFrom && o2 < 0 && t != 1 && t != 2 &&
        R.runnerResultCode[i] != 1 && !flag(i, 4) && !R.jockeyLapse[i]) {
        E = 3;
    }
    if (d <= 6 && E < 3 && step > 7) E += 1;
    if (E == 6 && ent.horse.age == 2 &&
        ent.formFiguresLength(R.raceDiscipline != 0 ? 1 : 0) <= rnd(3) && rnd(5) != 0) {
        E = 5;
    }
    if (R.runtimeSignal[i] != 0) {
        if (isClose(i, R.runtimeSignal[i], 0)) E = 1;
        R.runtimeSignal[i] = 0;
    }
    surgeApply(E, i, step, o2);
    // Only a runner at a low effort from the fourth step on can be pushed.
    if (step >= 4 && E <= 2) {
        int pushed = E;
        farBehindPush(step, i, pushed, o2);
        E = pushed;
    }
    outOfPlace(b, i, step, rank);
    reserveSpend(b, E, i, step, o2 >= 0, phase);

    if (E >= 5 && step <= 3 * d - 10) E -= 1;
    const int r = rnd(d / 4);
    if (E >= 5 && step < b.easingBefore - r) E -= 1;
    if (step > 2 && (phase == 1 || phase == 2)) {
        const int prev = R.stepEffort[i][step - 1];
        if (E > prev + 1)
            E = prev + 1;
        else if (E < prev - 1)
            E = prev - 1;
    }
    if (E <= 3 && step >= b.closingFrom) {
        const int change = S - step - 11;
        changeStep(i, step, change);
        R.runnerReserve[i] -= change;
    }
    if (N == 1) E = std::min(E, 4);
    const int effort = clampEffort(E);
    R.stepEffort[i][step] = static_cast<std::uint8_t>(effort);
    stepSmoothing(b, i, step, effort);
    R.prevGapToLeader[i] = o2;
}
