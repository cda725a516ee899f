// Each runner's step plan: the units it covers in each quarter furlong if
// nothing happens in the race, shaped by its tactic, character, trip, going,
// the draw and the course, capped at its top speed; what cannot be run goes
// into its reserve.

#include <algorithm>
#include <cstdlib>

#include "race/race_debug_log.h"
#include "race/race_engine.h"
#include "race/race_entrant.h"
#include "race/race_rules.h"
#include "step_cap.h"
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

// Steps count from 1 to raceSteps. planRunner also writes up to three slots past the last step, so
// a row must be longer than the race.
int* plan(int i) {
    return R.stepPlan[i];
}
bool jumps() {
    return R.isJumpsRace != 0;
}
// keenFade and drawBehaviourCode treat such a horse like one fitted with equipment that does not
// suit it.
bool colt(const entrantHorse& h) {
    return h.isMale && h.unruly && !h.isGelding;
}

void tracePlan(const char* label, int i) {
    raceDebugLog.writePadded(label, 0, 0);
    raceDebugLog.writePlan(i, 0);
}

// Starts from a level plan and tilts it by T: above 4 moves units from the finish to the start,
// below 4 from the start to the finish, and 4 stays level. A nonzero behaviour code pushes T up
// into 5 to 8, so such a horse goes off fast whatever its tactic. Each point between T and the
// running style costs 4 units on every step.
void texturePlan(int i, int t, int rating, int style, int code) {
    const int d = R.furlongs;
    const int S = R.raceSteps;
    raceEntrant& e = entrantOf(i);
    int* p = plan(i);

    int T = t;
    if (code == 1)
        T = t + 1;
    else if (code == 2 || code == 4)
        T = t + 1 + rnd(2);
    else if (code == 3)
        T = t + 2 + rnd(2);
    if (code != 0) T = std::clamp(T, 5, 8);

    const int dS = std::abs(style - T);
    // K sets over how many steps the tilt dies away. The share is 1 at the first step, falls by 1
    // / K each time and reaches 0 at step K + 1; at 5 furlongs on the flat K is 9.
    int K;
    if (!jumps() && d <= 7)
        K = 2 * d - 1;
    else if (jumps() && d <= 24)
        K = 36 - d;
    else
        K = 7 + rnd(4);
    const float f1 = static_cast<float>(1.0 / K);

    int A = (rating - 4 * dS) / (7 + rnd(3));
    if (std::abs(T - 4) == 1) A = trunc(A * 0.75);
    for (int s = 1; s <= S; ++s) p[s] = rating - 4 * dS;

    // Wears the horse down over the last d / 3 + 5 steps. Code 3 at 5 furlongs with 20 steps keeps
    // 0.9 of step 15, 0.85 of step 16 and so on towards 0.7; the larger z of lower codes softens
    // this.
    if (code != 0) {
        float g = static_cast<float>(0.9 + static_cast<float>(0.0025 * (d - 5)));
        const float h = static_cast<float>(0.05 - 0.0005 * (d - 5));
        const float z = code == 1 ? 0.2f : code == 2 ? 0.1f : 0.0f;
        for (int s = std::max(1, S - (d / 3 + 4)); s <= S; ++s) {
            if (z + g < 1) p[s] = trunc(p[s] * double(g));
            if (g > 0.7 + z) g = static_cast<float>(g - h);
        }
    }

    // E puts the peak of a late run a little before the line, and M is how many steps share each
    // amount on trips over 6 furlongs.
    int E = 0;
    if (rnd(3) == 0) E = rnd(3);
    const int M = d / 7 + 1;
    int pos = S - E;
    float f2 = f1;
    for (int j = 1; j <= K + 1; ++j) {
        const int amt = trunc((double(f1) + 1 - double(f2)) * A);
        if (T > 4) {
            if (j <= S) p[j] += amt / 2;
            if (S - j + 1 >= 1) p[S - j + 1] -= amt / 2;
        } else if (T < 4) {
            if (j <= S) p[j] -= amt;
            if (d <= 6) {
                if (amt > 8 + rnd(3)) {
                    R.runnerReserve[i] += amt / 2;
                    p[S - E] += amt / 2 + 1;
                } else {
                    p[S - E] += amt;
                }
            } else {
                const int q = amt / M;
                for (int m = 0; m < M; ++m) {
                    p[pos] += q + 1;
                    --pos;
                    if (pos < S / 2 - rnd(S / 5)) pos = S - E;
                    capStep(i, pos);
                }
            }
            // With the peak before the line, the last step must not drop below its neighbour by
            // more than the horse's acceleration. With 300 then 270 and an acceleration of 10, the
            // last step rises to 290 and the reserve pays 20.
            if (j == 1 && E != 0 && p[S - 1] - p[S] > e.horse.acceleration) {
                const int raised = p[S - 1] - e.horse.acceleration;
                R.runnerReserve[i] -= raised - p[S];
                p[S] = raised;
            }
        }
        f2 = static_cast<float>(f2 + f1);
    }

    // Attitude 1, and less often 2, may dawdle out of the start and save a little; 5, and less
    // often 4, may rush it and pay. A first step of 270 becomes 180 with 75 added to the reserve,
    // or 360 with 105 taken.
    const int c = e.horse.attitude;
    if ((c == 1 && rnd(3) == 0) || (c == 2 && rnd(10) == 0)) {
        const int v = p[1];
        p[1] = v - v / 3;
        R.runnerReserve[i] += 5 * ((v / 3) / 6);
    } else if ((c == 5 && rnd(3) == 0) || (c == 4 && rnd(10) == 0)) {
        const int v = p[1];
        const int q = std::min(v / 3, 370 - v);
        p[1] = v + q;
        R.runnerReserve[i] -= q + q / 6;
    }
    if (R.pRaceDetails->gallopTrial) return;

    const int b = e.horse.stallsSkill;
    p[1] += 3 * rnd(b);

    const int fitted = e.trainer.equipmentFitted;
    const int suited = e.horse.suitedEquipment;
    const bool F = fitted == 0 && suited != 0 && rnd(2) != 0;
    const bool flag7 = R.runnerPreferences[i].orderFlag[7] != 0;
    bool missed;
    // Without one of the random triggers, an apprentice, orderFlag 7 or F, only a player's horse
    // can miss the break, through rankChance. Otherwise the claim decides whether the last test is
    // reached, and there stableUpgrade4 may still save the start unless orderFlag 7 or F is set.
    bool check = true;
    if (rnd(25) == 0 || (b <= rnd(2) + 1 && rnd(10) == 0) || (R.youngHorseFlag[i] && rnd(3) == 0)) {
        check = true;
    } else if (!e.jockey.isApprentice && !flag7 && !F) {
        check = false;
    }
    if (!check) {
        missed = e.trainer.isPlayer ? e.rankChance() : false;
    } else {
        const int claim = e.apprenticeClaim();
        bool lastTest;
        if (claim > 0 && rnd(2) != 0 && rnd(15) < claim)
            lastTest = true;
        else if (claim == 0)
            lastTest = true;
        else
            lastTest = flag7 || F;
        if (!lastTest) {
            missed = false;
        } else {
            const bool saved = e.trainer.stableUpgrade4 && rnd(5) != 0 && !flag7 && !F;
            missed = !saved;
        }
    }
    if (missed) missBreak(i);
}

// Speeds up the first n steps by 15 percent or more, then takes 1.4 times the gain (1.75 when
// strong) evenly from the steps after o. The steps between n and o stay as they were.
void fastStartFade(int i, bool strong) {
    const int d = R.furlongs;
    const int S = R.raceSteps;
    int* p = plan(i);
    const int n = std::min(rnd(d / 6 + 1) + d / 4 + 8, S);
    const int e = rnd(3);
    const int w = (d - 5) / 2;
    const int o = w + e + n;
    float k = static_cast<float>((d / 7) * 0.015 + 1.15);
    if (strong) k = static_cast<float>(k + 0.2);
    int gain = 0;
    for (int s = 1; s <= n; ++s) {
        const int v = trunc(p[s] * double(k));
        gain += v - p[s];
        p[s] = v;
    }
    int g2 = trunc(gain * 1.4);
    if (strong) g2 = trunc(g2 * 1.25);
    // If the payback would begin at or past the last step, none is taken; this also keeps the
    // divisor below positive.
    if (o >= S) return;
    const int loss = g2 / (S - o) + 1;
    for (int s = o + 1; s <= S; ++s) p[s] -= loss;
    // Deepens the first slow step by half of its drop: 270 followed by 250 becomes 270 followed by
    // 240.
    p[o + 1] = p[o + 1] + (p[o + 1] - p[o]) / 2;
}

void keenFade(int i) {
    raceEntrant& e = entrantOf(i);
    const int d = R.furlongs;
    const bool keen =
        (e.trainer.equipmentFitted != 0 && e.horse.suitedEquipment == 0) || colt(e.horse);
    if (keen) {
        R.runnerReserve[i] /= 2;
        R.fadeStep[i] = R.raceSteps - ((d - 5) / 5 + 1 + rnd(d / 10 + 2));
    }
    // A fadeStep set before planning began leads to the fast start as well, even for a horse that
    // is not keen.
    if (R.fadeStep[i] != 0) fastStartFade(i, false);
}

// Spreads the distance cost n over the plan, with a the trip and b the best distance, both in
// quarter furlongs. A trip that is not too long costs n on each step, easing to nothing near the
// finish. One that is too long puts the cost on the late steps.
void distanceFit(int i, int a, int b, int n, int X) {
    const int d = R.furlongs;
    const int S = R.raceSteps;
    int* p = plan(i);
    raceEntrant& ent = entrantOf(i);
    const int e = std::abs(b - a) > 8 ? 15 : std::abs(b - a) > 4 ? 20 : 25;
    if (n <= 0) return;
    if (b >= a) {
        for (int s = 1; s <= S; ++s) {
            p[s] -= n;
            if (s > S - d - rnd(d / 5 + 4) && n > 0) {
                --n;
                if (n == 0) break;
            }
        }
        return;
    }
    // The cost for the whole race is gathered onto the steps beyond the best distance: n 3 over 32
    // steps with b 24 gives 96 / 8 = 12 each. A horse that suitsDistance accepts pays it on its
    // last three steps only.
    int nn = S * n / (a - b);
    const int start = ent.suitsDistance(R.raceDiscipline, a) ? S - 2 : b + 1;
    if (nn < 5) {
        if (nn == 0) nn = 1;
        for (int s = std::max(1, start); s <= S; ++s) p[s] -= nn;
        return;
    }
    const double s10 = ent.horse.raceAmplifier / 10.0 / 3.0;
    const double v = static_cast<float>(static_cast<float>(s10 + 0.5) - (d - 5) * 0.015);
    int C = e;
    int w = 0;
    for (int s = std::max(1, start); s <= S; ++s) {
        int cut = nn;
        if (nn > C) {
            w += nn - C;
            C += e;
            cut = C;
        }
        p[s] = trunc(p[s] - cut * v);
    }
    int E = e;
    // Takes the overflow in w from the finish backwards, in portions that shrink by one. E never
    // falls below 1, so each step lowers w and the loop ends, provided the race has at least two
    // steps.
    while (w > 0) {
        for (int s = S; s >= 2 && w > 0; --s) {
            if (E > w) {
                p[s] -= trunc(w * v);
                w = 0;
                break;
            }
            p[s] = trunc(p[s] - E * v);
            w -= E;
            if (E > 1) --E;
        }
    }
    // Moves X units a step from the part beyond roughly the best distance to the part before it,
    // so the horse runs on too fast and tires.
    if (X != 0) {
        const int r = rnd(b / 4 / 5 + 4);
        for (int s = 1; s <= std::min(b - r, S); ++s) p[s] += X;
        for (int s = std::max(1, b - r + 2); s <= S; ++s) p[s] -= X;
    }
}

// Removes total units from the finish backwards, a third on the last step and then 10 or more
// fewer each time, with a floor of about 5. For 120 the last step loses 40 and the one before it
// at most 30.
void poorCondition(int i, int total) {
    int* p = plan(i);
    int b = std::max(1, total / 3);
    for (int s = R.raceSteps; s >= 1 && total > 0; --s) {
        p[s] -= b;
        int o = b - rnd(10) - 10;
        if (o <= 5) o = 5 + rnd(5);
        total -= b;
        b = std::min(total, o);
    }
}

// A specialist adds to the finish for tactics up to 5 and to the start for higher ones. At 5
// furlongs n is 7, so the last seven steps gain 7 down to 1, counted back from the line.
void specialistJockey(int i, int t) {
    if (!entrantOf(i).isTacticSpecialist(t)) return;
    const int S = R.raceSteps;
    const int n = (R.furlongs - 5) / 4 + 7;
    int* p = plan(i);
    if (t <= 5) {
        for (int k = 0; k < n && S - k >= 1; ++k) p[S - k] += n - k;
    } else {
        for (int j = 1; j <= n - 1 && j <= S; ++j) p[j] += n - j + 1;
    }
}

// A second distance charge on top of distanceFit, taken as a growing percentage of each step,
// which a horse accepted by suitsDistance escapes.
void bestDistanceFit(int i, int a, int b, int t) {
    raceEntrant& e = entrantOf(i);
    if (e.suitsDistance(R.raceDiscipline, a)) return;
    const int d = R.furlongs;
    const int S = R.raceSteps;
    int* p = plan(i);
    float f = 0.13f;
    const float inc = 0.01f;
    int acc = 0;
    if (a > b) {
        // Tactics 4 and 3 start the percentage at 10 and 6 instead of 13, so these runners tire
        // less beyond their best distance.
        if (t == 4)
            f = static_cast<float>(f - 0.03f);
        else if (t == 3)
            f = static_cast<float>(f - 0.07f);
        int D = 2;
        for (int s = std::max(1, b + 1 + rnd(2)); s <= S; ++s) {
            const double cut = p[s] * double(f) / D;
            D = 1;
            p[s] = trunc(p[s] - cut);
            acc = trunc(acc + cut);
            f = static_cast<float>(f + inc);
        }
        // Half of what was cut returns to the early steps, as the horse ran them too fast for the
        // trip.
        if (b - 4 > 0) {
            const int share = (acc - acc / 2) / (b - 4);
            for (int s = 1; s <= std::min(b - 4, S); ++s) p[s] += share;
        }
        if (a > b + 4) {
            // An extra loss for a trip more than a furlong too long, heaviest at the line. A gap
            // of 8 quarters starts at 14, then 11, 9, 7; it settles at 3, because 3 / 4 is 0.
            int g = 2 * (a - b) - 2;
            if (b >= 48)
                g /= 2;
            else if (b >= 40)
                g -= g / 3;
            else if (b >= 28)
                g -= g / 4;
            for (int s = S; s >= std::max(1, b); --s) {
                p[s] -= g;
                if (g <= 0) break;
                g -= g / 4;
            }
        }
        return;
    }
    // On a trip that is too short the opening steps suffer, and counting down to 1 makes the very
    // first step lose the highest percentage.
    for (int s = std::min(b - a, S); s >= 1; --s) {
        const double cut = p[s] * double(f);
        p[s] = trunc(p[s] - cut);
        acc = trunc(acc + cut);
        f = static_cast<float>(f + inc);
    }
    // The units lost early come back over the last d / 2 + 4 steps. From 8 units a step upwards
    // the share tapers away from the line: 96 units at 8 furlongs give 11, 10 and so on down to 4.
    const int q = acc / (d / 2 + 4);
    int k = q >= 8 ? 1 : 0;
    const int r = rnd(2);
    for (int n = 0; n < d / 2 + 4 && S - r - n >= 1; ++n) {
        p[S - r - n] += q - k;
        if (k != 0) ++k;
    }
    if (k != 0 && S - r - 1 >= 1) p[S - r - 1] += k / 2;
}

// Going that differs from the preference bites hardest at the line and eases every second step
// backwards. With g 3 and effortScale 2 a last step of 270 loses 90 * 0.03 and becomes 267.
void goingLateFade(int i, int g) {
    float x = static_cast<float>(g / 100.0);
    if (x == 0) return;
    const float step = static_cast<float>(x / 6);
    const int scale = entrantOf(i).horse.effortScale;
    const int k = scale == 1 ? 5 : scale == 2 ? 3 : 2;
    const int S = R.raceSteps;
    const int count = R.furlongs <= 6 ? 8 : 12;
    int* p = plan(i);
    for (int s = S; s > S - count && s >= 1; --s) {
        p[s] = trunc(p[s] - (p[s] / k) * double(x));
        if (s % 2 == 1) {
            x = static_cast<float>(x - step);
            if (x < 0.01f) x = 0.01f;
        }
    }
}

// The first eight steps are spared. With a raceMaxDistance of 20, a race of 8 furlongs loses 3
// units a step for each len.
void lateCut(int i, int len) {
    const int cut = len * ((R.raceMaxDistance - R.furlongs + 2) / 5 + 1);
    int* p = plan(i);
    for (int s = 9; s <= R.raceSteps; ++s) p[s] -= cut;
}

// Code 1 misses the break, 2 weakens the reserve and the finish, and 3 to 5 bolt at the start and
// collapse late, worse with each code. Other nonzero codes just lose a little from step 9 on.
void temperamentPlan(int i) {
    if (R.pRaceDetails->gallopTrial) return;
    raceEntrant& e = entrantOf(i);
    const int d = R.furlongs;
    const int S = R.raceSteps;
    int* p = plan(i);
    const int g = e.behaviourCode(R.pRaceDetails->temperament[i]);
    if (g == 0) return;
    if (g == 1) {
        missBreak(i);
        return;
    }
    if (g == 2) {
        R.runnerReserve[i] /= 2;
        if (R.fadeStep[i] == 0) R.fadeStep[i] = S - (rnd(2) + (d - 5) / 6 + 1);
        lateCut(i, 1);
        return;
    }
    if (g >= 3 && g <= 5) {
        int len = g - 2;
        int l = 8;
        if (jumps()) {
            if (d >= 24) {
                len += 2;
                l = 20;
            } else {
                len += 1;
                l = 10;
            }
        }
        // Each len takes a quarter of the reserve, so 4 uses it up, and the 5 that code 5 reaches
        // in a long jumps race drives it below zero.
        R.runnerReserve[i] -= len * (R.runnerReserve[i] / 4);
        for (int s = 1; s <= 8 && s <= S; ++s) p[s] += (15 - s) * len;
        int e13 = 13;
        for (int s = S; s >= std::max(1, S - l); --s) {
            p[s] -= e13 * len;
            if ((!jumps() || s % 2 == 0) && e13 > 1) --e13;
        }
        const int v = S - ((d - 5) / 5 + rnd(len + 1) + len + 1);
        // The earlier of the two fade steps wins, so a fade that keenFade placed sooner is not put
        // off.
        if (R.fadeStep[i] == 0 || R.fadeStep[i] > v) R.fadeStep[i] = v;
        lateCut(i, len);
        return;
    }
    lateCut(i, 1);
}

// Has to follow texturePlan and temperamentPlan, since both can set slowStartFlag through
// missBreak.
void jumpsStart(int i, int t) {
    if (!jumps()) return;
    int* p = plan(i);
    if (R.slowStartFlag[i]) {
        p[1] = trunc(p[1] * 0.5);
        p[2] = trunc(p[2] * 0.85);
    }
    // The first step is scaled by (t - 1) / c, where c is the highest tactic in the field apart
    // from 9. With c 6, tactic 4 keeps about half of it and tactic 1 starts from nothing.
    int c = 1;
    for (int j = 1; j <= R.runners; ++j) {
        const int tj = runnerTactic(j);
        if (tj != 9 && tj > c) c = tj;
    }
    if (t <= 8) {
        const float part = static_cast<float>(double(static_cast<float>(1.0 / c)) * (t - 1));
        p[1] = trunc(double(part) * p[1]);
        if (p[2] > p[1]) p[2] = p[1] + (p[2] - p[1]) / 2;
    }
}

// Splits the field at its middle draw, which is unaffected, and helps one side while hindering the
// other, more so further out. With 10 runners the middle is 5; draw 1 gets (4 / 2 + 1) * k, and
// strength 4 makes k 4, so amount is 12.
void drawEffect(int i) {
    const raceCard& race = *R.pRaceDetails;
    const int N = R.runners;
    const int d = R.furlongs;
    if (N < 3 || race.drawBiasSide == 0 || d > race.drawBiasReach) return;
    const int half = (N + 1) / 2;
    const int strength = race.drawBiasStrength;
    const int k = (strength + 2) / 2 + 1 + (strength == 9 ? 1 : 0);
    const int q = race.course.extraDigit != 0 && d > race.course.extraDigit ? 2 : 1;
    const int dr = std::min(race.draw[i], 2 * half);
    if (dr == half) return;
    const bool low = dr < half;
    const int amount = low ? ((half - dr) / 2 + 1) * k : ((dr - half) / 2 + 1) * k;
    const float pct = low ? racingRules::percentOf(half - 1, half - dr)
                          : racingRules::percentOf(half - 1, dr - half - 1);
    // Side 1 means the low draws lose; any other nonzero side means the high ones do.
    const bool loss = (race.drawBiasSide == 1) == low;
    float v = static_cast<float>(pct / 100.0);
    v = static_cast<float>(v * (k + 1) / 10.0);
    const float field = N <= 3    ? 0.25f
                        : N <= 5  ? 0.4f
                        : N <= 7  ? 0.5f
                        : N <= 9  ? 0.75f
                        : N <= 13 ? 0.9f
                        : N <= 18 ? 0.95f
                                  : 1.0f;
    v = static_cast<float>(v * field);
    // The percentage part fades with the trip: 0.9 of it is left at 6 furlongs, 0.6 at 9, 0.46 at
    // 10 and 0.14 from 18 on.
    if (d >= 10)
        v = static_cast<float>(v * (0.5 - 0.04 * std::min(d - 9, 9)));
    else if (d >= 6)
        v = static_cast<float>(v * (1 - 0.1 * (d - 5)));
    int* p = plan(i);
    for (int s = 1; s <= R.raceSteps; ++s) {
        if (loss) {
            const int w = p[s] - amount / 7 / q;
            p[s] = trunc(w - (w / 18) * double(v) / q);
        } else {
            const int c = p[s] + amount / 8 / q;
            p[s] = trunc((c / 20) * double(v) / q + c);
        }
    }
}

// Combines two effects: the finish type changes the steps from start onwards for every horse, and
// builds 0 and 2 gain or lose by the type of course and finish. Other builds get no adjustment of
// their own.
void courseShape(int i) {
    const raceCourseFacts& course = R.pRaceDetails->course;
    const int d = R.furlongs;
    const int S = R.raceSteps;
    const int k1 = course.descriptionCode;
    const int k2 = course.finishType;
    const int k3 = course.finishCount;
    const int build = entrantOf(i).horse.build;
    int* p = plan(i);

    int start = 0;
    if (k2 != 0) {
        // Finds the first step of the last finishCount furlongs: 8 furlongs with a count of 2
        // gives 4 * 7 - 3 = 25. A count of 0, or one not shorter than the trip, makes the finish
        // type cover the whole race.
        start = 4 * (k3 < d && k3 != 0 ? d - k3 + 1 : 1) - 3;
        static const int rise[7] = {0, 4, 6, -12, -18, 14, 20};
        const int e = k2 >= 1 && k2 <= 6 ? rise[k2] : 0;
        for (int s = std::max(1, start); s <= S; ++s) p[s] += e;
    } else {
        const int dd = k1 == 1 || k1 == 6 ? 10 : 0;
        for (int s = 1; s <= S; ++s) p[s] -= dd;
    }

    const int D = d <= 6 ? 0 : d <= 8 ? 1 : 2;
    int e = 0;
    if (k1 == 1 || k1 == 6) {
        e = build == 0 ? D - 4 : build == 2 ? 3 - D : 0;
    } else if (k1 == 2 || k1 == 5) {
        const int tau = k1 == 5 ? 2 : 0;
        e = build == 0 ? tau - D + 3 : build == 2 ? D - tau - 2 : 0;
    }
    int f = 0;
    if (build == 0 || build == 2) {
        const bool light = build == 0;
        switch (k2) {
            case 1:
            case 5:
                f = light ? 4 - D : D - 2;
                break;
            case 2:
            case 6:
                f = light ? 7 - D : D - 6;
                break;
            case 3:
                f = light ? D - 3 : 4 - D;
                break;
            case 4:
                f = light ? D - 3 : 5 - D;
                break;
            default:
                f = 0;
                break;
        }
    }
    int F = trunc(f * 0.8);
    int G = trunc(e * 0.8);
    // Longer trips dampen the effect of build further, to 0.85 of it at 16 furlongs and 0.7 at 22.
    if (d >= 16) {
        const double m = static_cast<float>(1 - ((d - 16) / 6 + 1) * 0.15);
        F = trunc(F * m);
        G = trunc(G * m);
    }
    const int r = k2 != 0 ? start : 0;
    for (int s = 1; s <= S; ++s) p[s] += r != 0 && s >= r ? F : G;
}

// Shares the excess evenly over the whole race, not into the reserve as finalCap does: 64 units
// over 32 steps lift each step by 2, still held to the top speed.
void capToTopSpeed(int i) {
    const int top = R.topSpeed[i];
    const int S = R.raceSteps;
    int* p = plan(i);
    int sum = 0;
    for (int s = 1; s <= S; ++s) {
        if (p[s] > top) {
            sum += p[s] - top;
            p[s] = top;
        }
    }
    const int q = sum / S;
    if (q > 0) {
        for (int s = 1; s <= S; ++s) p[s] = std::min(p[s] + q, top);
    }
}

// Builds one plan in layers, each changing what the ones before it left, so their order affects
// the result. It needs the ratings, reserves, condition factors and top speeds that planRunners
// prepares first.
void planRunner(int i) {
    raceEntrant& e = entrantOf(i);
    const entrantHorse& h = e.horse;
    const int d = R.furlongs;
    const int S = R.raceSteps;
    const int t = runnerTactic(i);
    int* p = plan(i);

    const int ageGap = std::abs(h.peakAge - h.age) / 2;
    const int gd = R.raceGoing - h.goingPreference;
    const int dd = d - e.bestDistance(R.raceDiscipline);
    const int r6 = goingAdjust(6, R.raceGoing, dd);
    const int R1 = scaleByDistance(((std::abs(dd) / 3) * r6 * 3) / 2, 0, d);
    const int R2 = scaleByDistance(std::abs(dd) * r6, 0, d);
    const int R3 = longTripDecay(R2, d);
    const int R4 = trunc(double(static_cast<float>(1 + h.raceAmplifier / 10.0)) * R2);
    int X = 0;
    // X is nonzero only on a trip beyond the best distance, when raceAmplifier lifts the cost
    // above the coarser R1. At 10 furlongs with shortestTrip 5, dd 2 and r6 6, R1 is 0 and R3 is
    // 5, so X is 5.
    if (R4 > R1 && dd > 0) X = R3 - longTripDecay(R1, d);
    raceDebugLog.writeLabelValue("PCa(distFact): ", R3, 0);

    const int code = drawBehaviourCode(i);
    texturePlan(i, t, R.raceRating[i], h.runningStyle, code);
    tracePlan("PLAN(cp_texturePlan): ", i);

    if (jumps() && ageGap > 0) {
        for (int s = rnd(d / 4) + d / 3 + S / 2; s <= S; ++s) p[s] -= 5 * ageGap;
    }
    keenFade(i);
    // Replaces the fadeStep that keenFade may have set and empties the reserve; later stages can
    // still move both.
    if (jumps() && h.jumpingCap == 0) {
        R.fadeStep[i] = S - (rnd((d - 5) / 2) + d + 21);
        R.runnerReserve[i] = 0;
        fastStartFade(i, true);
    }
    const int bestQuarters = e.bestDistanceQuarters(R.raceDiscipline);
    distanceFit(i, 4 * d, bestQuarters, R3, X);
    if (R.conditionFactor[i] < 0) poorCondition(i, std::abs(8 * R.conditionFactor[i]));
    specialistJockey(i, t);
    bestDistanceFit(i, 4 * d, bestQuarters, t);
    goingLateFade(i, std::abs(gd));
    temperamentPlan(i);
    jumpsStart(i, t);
    drawEffect(i);
    tracePlan("PLAN(st/finRndElements): ", i);
    courseShape(i);
    raceDebugLog.writeLabelValue("PCa(horse build): ", h.build, 0);

    for (int s = 1; s <= S; ++s) p[s] = trunc(static_cast<float>(0.9f * double(p[s])));
    tracePlan("PLAN(cp_generalSupress): ", i);
    // The slots past the finish are filled before the spread and the caps, and the later passes in
    // planRunners stop at raceSteps, so they keep these values.
    p[S + 1] = p[S];
    p[S + 3] = p[S + 2];
    R.stepEffort[i][S + 2] = 3;
    R.stepEffort[i][S + 4] = 3;

    int gv = R.raceGoing;
    if (gv >= 8) gv = R.raceOnThirdSurface ? 4 : 3;
    // Short trips gain far more than long ones: with gv 4 it is 35 units a step at 5 furlongs, 19
    // at 8 and 3 at 20.
    const int spread = ((gv - d) * 7 + 186) / d;
    for (int s = 1; s <= S; ++s) p[s] += spread;
    tracePlan("PLAN(cp_speedSpread): ", i);
    capToTopSpeed(i);
    if (rnd(5) == 0) std::swap(p[S], p[S - 1 - rnd(6)]);
}

// Holds back tactics up to 4 that are at or above the field's average in the first three steps,
// banking the units as reserve. x carries over between runners and steps, so the first to pay
// gives most: tactic 1 pays 40, and a second one 30.
void levelEarlyPace() {
    float x = 1.0f;
    for (int k = 1; k <= 3; ++k) {
        long long sum = 0;
        for (int i = 1; i <= R.runners; ++i) sum += R.stepPlan[i][k];
        const int average = static_cast<int>(sum / R.runners);
        for (int i = 1; i <= R.runners; ++i) {
            const int t = runnerTactic(i);
            if (t > 4 || R.stepPlan[i][k] < average) continue;
            const int amount = trunc((50 - 10 * t) * double(x));
            R.stepPlan[i][k] -= amount;
            R.runnerReserve[i] += amount;
            x = static_cast<float>(x - 0.25);
        }
    }
}

// Credits only half of the excess to the reserve, where capPlanStep credits all of it. A step that
// ended below zero becomes a small random value, so no plan runs backwards.
void finalCap() {
    for (int i = 1; i <= R.runners; ++i) {
        const int top = R.topSpeed[i];
        int* p = plan(i);
        for (int s = 1; s <= R.raceSteps; ++s) {
            if (p[s] > top) {
                R.runnerReserve[i] += (p[s] - top) / 2;
                p[s] = top;
            }
            if (p[s] > 370) {
                R.runnerReserve[i] += (p[s] - 370) / 2;
                p[s] = 370 - rnd(3);
            }
            if (p[s] < 0) p[s] = rnd(8);
        }
    }
}

}  // namespace

// The first matching case wins, so a jumps runner with jumpingCap 0 gets 3 whatever its equipment.
// The code is partly random and is drawn once in levelField and again in planRunner, so the two
// can differ; the stored value is from the latest draw.
int drawBehaviourCode(int i) {
    raceEntrant& e = entrantOf(i);
    const entrantHorse& h = e.horse;
    const int fitted = e.trainer.equipmentFitted;
    const int suited = h.suitedEquipment;
    int code = 0;
    if (jumps() && h.jumpingCap == 0) {
        code = 3;
    } else if ((fitted != 0 && suited == 0) || colt(h)) {
        code = h.attitude < 4 ? 1 : 2;
    } else if (fitted == 0 && suited != 0) {
        // Missing equipment is recorded as 4 but returned as 0, so it changes neither the
        // levelling nor the shape of the plan.
        R.raceBehaviourCode[i] = 4;
        return 0;
    } else if (jumps()) {
        if (!h.isGelding && h.attitude <= 2)
            code = 1;
        else if (h.attitude > 1 && h.age <= 4 + rnd(2))
            code = 1;
    }
    if (code != 0) {
        if (rnd(4) == 0)
            --code;
        else if (h.attitude <= 1 && rnd(3) == 0)
            --code;
    }
    R.raceBehaviourCode[i] = static_cast<std::uint8_t>(code);
    return code;
}

// A first step of 240 drops to 200 and the second loses 20. The flag makes jumpsStart slow both
// steps again in a jumps race.
void missBreak(int i) {
    int* p = plan(i);
    const int v = p[1];
    p[1] = v - v / 6;
    p[2] -= (v - v / 6) / 10;
    earlyPace(i, 0);
    R.slowStartFlag[i] = 1;
}

void capStep(int i, int s) {
    capPlanStep(i, s);
}

// The order matters: isJumpsRace and the top speeds are read while ratings are levelled and plans
// built, and levelEarlyPace compares runners, so it needs every plan finished. finalCap comes last
// so that nothing afterwards can lift a step over its limit.
void planRunners() {
    R.isJumpsRace = R.raceDiscipline != 0 ? 1 : 0;
    for (int i = 1; i <= R.runners; ++i) {
        raceEntrant& e = entrantOf(i);
        R.topSpeed[i] = e.topSpeed(R.raceGoing, R.raceOnThirdSurface, R.furlongs);
        R.temperamentCode[i] = e.behaviourCode(R.pRaceDetails->temperament[i]);
    }
    rateRunners();
    levelField();
    for (int i = 1; i <= R.runners; ++i) planRunner(i);
    levelEarlyPace();
    for (int i = 1; i <= R.runners; ++i) {
        for (int s = 1; s <= R.raceSteps; ++s) R.stepEffort[i][s] = 3;
    }
    finalCap();
    raceDebugLog.writeSeparator(0);
}
