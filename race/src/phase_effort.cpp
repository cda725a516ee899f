// The effort a jockey asks for in each of the four race phases, by riding
// tactic and by where the runner is: settling in, the middle of the race, the
// run to the closing stage and the finish.

#include <cstdlib>

#include "race/race_entrant.h"
#include "race/race_rules.h"
#include "util/random.h"

namespace {

int rnd(int n) {
    return randomInt(n);
}

// Alias for the one global race, so every function here reads shared state. The only field this
// code writes directly is catchUpCount, in finishEffort.
raceState& R = theRace;

// Steps 0 and 1 have no usable predecessor, so they report a neutral 3 instead of reading the
// table at step - 1.
int previousEffort(int i, int step) {
    return step < 2 ? 3 : R.stepEffort[i][step - 1];
}

// The weight of a length in the phase scores.
int lengthWeight(int d) {
    // Falls by one for every three furlongs: 6 at 5 furlongs, 5 at 8, 4 at 11, then a flat 3 from
    // 14 up. A lead of the same size therefore scores higher in a sprint.
    return d < 14 ? 6 - (d - 5) / 3 : 3;
}

bool flag(int i, int n) {
    return R.runnerPreferences[i].orderFlag[n] != 0;
}

// Adds a single step and does not enforce a floor of three: 2 becomes 3, but 1 becomes only 2.
int raisedBelowThree(int x) {
    return x > 2 ? x : x + 1;
}

// The jockey's reading of the trip when he lets it slip: rand(2) for a weak
// or young rider now and then, else 0.
int lapseValue(raceEntrant& e) {
    // The ability and tactical tests run only when the one-in-ten draw hits, and both must fail.
    // An apprentice gets in through the second clause on a coin toss, and the value returned can
    // still be 0.
    if ((rnd(10) == 0 && !e.abilityTest() && !e.tacticalTest()) ||
        (e.jockey.isApprentice && rnd(2) != 0)) {
        return rnd(2);
    }
    return 0;
}

// Returns 1 when the trip is short of the horse's best, -1 when it is beyond it and 0 otherwise.
// lateEffort adds the result straight into its efforts, so the sign matters.
int tripReading(int i) {
    raceEntrant& e = entrantOf(i);
    const int d = R.furlongs;
    // Trips of 24 furlongs or more leave at once, before any draw or test is made.
    if (d >= 24) return 0;
    // A runner with playerRunner set must pass abilityTest twice running before the distances are
    // compared; other runners go straight to the comparison.
    if (!R.playerRunner[i] || (e.abilityTest() && e.abilityTest())) {
        // The margin is an eighth of today's trip in whole furlongs. At 8 furlongs a best of 10
        // counts as too short a trip (8 < 9), while a best of 9 does not.
        const int best = e.bestDistance(R.raceDiscipline);
        if (d < best - d / 8 && e.abilityTest() && rnd(3) != 0) return 1;
        // The reading of too long a trip is much rarer than the opposite one: besides the draws
        // and the test, the jockey's id must divide by four.
        if (d > best + d / 8 && rnd(6) != 0 && e.jockey.id % 4 == 0 && e.abilityTest() &&
            rnd(3) != 0) {
            return -1;
        }
        return lapseValue(e);
    }
    return lapseValue(e);
}

}  // namespace

// Takes whole lengths, not raw gap units, and forgives one for every full five furlongs beyond 5:
// 6 lengths stay 6 at 9 furlongs and become 4 at 15. The result never goes below 0.
int lengthsAdjusted(int lengths) {
    const int v = lengths - (R.furlongs - 5) / 5;
    return v < 0 ? 0 : v;
}

// Splits on the sign of o2, a gap measured at 92 units to the length. With o2 at zero or more the
// lead is turned into a score against jockeyJudgement; below zero the runner falls into one of
// three distance bands, each with its own table by tactic t.
int earlyEffort(int i, int step, int o2, int t) {
    const int d = R.furlongs;
    const int J = R.jockeyJudgement;
    int c = rnd(5);
    // The value is dropped, but the call still takes a draw, so removing it could change the
    // numbers drawn afterwards.
    rnd(2);
    int f = 3 - (d - 5) / 3;
    if (f < 0) f = 0;
    if (o2 >= 0) {
        // The lead is scaled by trip: two lengths add 12 at 5 furlongs, 10 at 8 and 6 from 14 up.
        // A larger J lowers most of the limits below, so such a jockey eases off with a smaller
        // lead.
        c += (o2 / 92) * (f + 3);
        switch (t) {
            case 1:
            case 2:
            case 3:
            case 4:
                return 0;
            case 5:
                return c <= 10 - J / 2 ? 1 : 0;
            case 6: {
                if (c <= 7 - J / 3) return 3;
                // Adds one to both of the easier answers, making 2 into 3 and 1 into 2; the 3 for
                // a small score above is unaffected.
                const int s3 = entrantOf(i).horse.homeSchedule == 3 ? 1 : 0;
                return c > 20 - J / 2 ? 1 + s3 : 2 + s3;
            }
            case 7:
                return c <= 28 - J ? 3 : 2;
            case 8:
                if (c > 20 - J) return 3;
                return rnd(4) == 0 ? 3 : 4;
            default:
                return 3;
        }
    }
    const int m = rnd(2);
    const int r = rnd(4);
    // A trip shorter than raceMaxDistance counts as extra lengths behind. With a maximum of 20, a
    // 12-furlong race and o2 at -276, B is 3 + 2 = 5 and T is 5 - 1 = 4.
    const int B = std::abs(o2) / 92 + (R.raceMaxDistance - d) / 4;
    const int T = lengthsAdjusted(B);
    // The band limits share the same draw m, so they move together. At 12 furlongs B = 5 is in the
    // close band when m is 1 and in the middle one when m is 0.
    if (B <= m + d / 8 + 3) {
        switch (t) {
            case 1:
            case 2:
                return rnd(2);
            case 3:
                // A runner ridden above 1 on the previous step has a one-in-four chance of keeping
                // an extra point, so the effort does not always drop at once.
                return (T >= 6 ? 1 : 0) + (r == 0 && previousEffort(i, step) > 1 ? 1 : 0);
            case 4:
                return (T < 6 ? 1 : 2) + (r == 0 && previousEffort(i, step) > 2 ? 1 : 0);
            case 5:
                if (T <= 1) return 1 + rnd(2);
                if (T > 3) return 3;
                return 2 + rnd(2);
            case 6:
                // f shrinks with distance, so the limit rises from 3 at 5 furlongs to 6 at 14 and
                // beyond: in a sprint a smaller deficit is enough to bring out a 4.
                return B > 6 - f && rnd(3) != 0 ? 4 : 3;
            case 7:
            case 8:
                return 4 + rnd(2);
            default:
                return 3;
        }
    }
    if (B < m + d / 8 + 7) {
        const bool near = T < 7;
        switch (t) {
            case 1:
            case 2:
                return 2;
            case 3:
                return T >= 7 ? 3 : 2;
            case 4:
                return near ? 2 + rnd(2) : 3 + rnd(2);
            case 6:
                if (T < 3) return 3;
                return rnd(2) != 0 ? 4 : 4 + rnd(2);
            case 7:
            case 8:
                return 6;
            default:
                return 3;
        }
    }
    const bool near = T < 8;
    switch (t) {
        case 1:
        case 2:
            return 3;
        case 3:
            return T > 8 ? 5 : T == 8 ? 4 : 3;
        case 5:
            return T > 6 ? 3 + rnd(2) : 3;
        case 6:
            if (T <= 3) return 3 + rnd(2);
            if (T <= 5) return rnd(3) == 0 ? 5 : 4;
            return rnd(2) != 0 ? 4 : 4 + rnd(3);
        case 7:
        case 8:
            return 5 + rnd(2);
        // Tactic 4 has no case in this band and is settled here, 3 below eight adjusted lengths
        // and 4 from there on.
        default:
            return near ? 3 : 4;
    }
}

// Works like earlyEffort, but tests the runner behind first, uses band limits that do not depend
// on the trip, and lets the previous step's effort steer tactics 3 and 4.
int middleEffort(int i, int step, int o2, int t) {
    const int d = R.furlongs;
    const int J = R.jockeyJudgement;
    int c = rnd(5);
    rnd(2);
    const int prev = previousEffort(i, step);
    if (o2 < 0) {
        const int g = rnd(2);
        const int B = std::abs(o2) / 92 + (R.raceMaxDistance - d) / 4;
        const int T = lengthsAdjusted(B);
        if (B <= g + 4) {
            const bool near = T < 7;
            switch (t) {
                case 1:
                case 2: {
                    const int x = rnd(2);
                    return near ? x + 1 : x + 2;
                }
                case 3:
                    if (T < rnd(2) + 6 || near) {
                        if (T < 7) return 2;
                        return rnd(3) != 0 ? 4 : 3;
                    }
                    return T >= rnd(2) + 8 ? 4 : 3;
                case 4:
                    if (rnd(2) + 5 >= T || near) {
                        // After an effort of 2 or less the runner stays at 2; after a harder one a
                        // draw picks 2 or 3, so the pace comes down gradually.
                        if (T < 7 || rnd(3) == 0) return T < 7 && prev <= 2 ? 2 : 2 + rnd(2);
                        return 4;
                    }
                    return 4;
                case 5:
                    if (near && T < 3) return 2 + rnd(2);
                    return near ? 3 : 4;
                case 7:
                case 8:
                    return 4 + rnd(2);
                default:
                    return 3;
            }
        }
        if (B < g + 8) {
            const bool wide = T >= 6;
            switch (t) {
                case 1:
                case 2:
                    return rnd(2) + (wide || t == 2 ? 2 : 1);
                case 3:
                    if (wide || prev > 2) return rnd(2) + (wide ? 3 : 2);
                    return 2;
                case 5:
                    if (wide) return 4;
                    return T < 2 ? 2 + rnd(2) : 3;
                case 6:
                    rnd(3);
                    return 4;
                case 7:
                case 8:
                    return 4 + rnd(3);
                default:
                    return 3;
            }
        }
        const bool near = T < 7;
        switch (t) {
            case 1:
                return 2 + rnd(2);
            case 2:
                return 3 + rnd(2);
            case 3:
                return rnd(2) + 6 >= T || near ? 2 + rnd(2) : 3;
            case 5:
                if (near) return T < 3 ? 2 + rnd(2) : 3;
                return 4;
            case 6:
                return 4 + rnd(2);
            case 7:
            case 8:
                return 4 + rnd(3);
            default:
                return 3;
        }
    }
    // Runs only for a runner with o2 at zero or more, here and in lateEffort; the two other phases
    // do not call it. Its result is not used, and it comes before any return of this branch.
    leadCost(i, step);
    // Four lengths at 8 furlongs add 20 to a draw of 0 to 4. With J at 4 the limit for tactics 5
    // and 6 is 18, so both take their easier range.
    c += (o2 / 92) * lengthWeight(d);
    switch (t) {
        case 1:
            return rnd(4) == 0 ? 1 : 0;
        case 2:
            return 1;
        case 3:
            if (rnd(4) == 0) return 3;
            return rnd(3) != 0 ? 2 : 1;
        case 4: {
            const int x = rnd(2);
            // Anything above 1 needs both a previous effort over 2 and a winning coin toss.
            if (prev <= 2 || x == 0) return 1;
            return rnd(4) != 0 ? 2 : 3;
        }
        case 5:
            if (rnd(3) == 0) return 3;
            return c > 20 - J / 2 ? 1 + rnd(2) : 2 + rnd(2);
        case 6:
            return c > 20 - J / 2 ? 2 + rnd(2) : 3 + rnd(2);
        case 7:
            if (c <= 15 - J / 3) return 3;
            return c > 25 - J ? 2 : 2 + rnd(2);
        case 8:
            return 3 + rnd(2);
        default:
            return 3;
    }
}

// Checks run in a fixed order: a large o1 first, then a runner behind, then one in front. Rider
// orders, the trip reading and a jockey's lapse shift the base effort by a point or so before the
// tactic tables use it.
int lateEffort(int i, int step, int o1, int o2, int t) {
    const int d = R.furlongs;
    const int S = R.raceSteps;
    const int k = lengthWeight(d);
    int s = rnd(2);
    const bool f3 = flag(i, 3);
    const bool f4 = flag(i, 4);
    const bool f5 = flag(i, 5);
    // Flag 5 raises the effort by one and flag 4 lowers it; when both are set, flag 5 wins here.
    const int p = f5 ? 1 : f4 ? -1 : 0;
    int g = rnd(2);
    int l = tripReading(i);
    const int o = rnd(3);
    int u = d < 8 ? 1 : 0;
    const bool lapse = R.jockeyLapse[i] != 0;

    // The limit is drawn afresh as 276, 368 or 460 units, three to five lengths. Because this
    // comes before the sign of o2 is tested, a large o1 settles the effort whatever o2 says.
    if (o1 >= 92 * (3 + o)) {
        s += (o1 / 92) * k;
        if (t <= 5 && lapse && s < 5 && rnd(6) != 0) u = -1;
        switch (t) {
            case 1:
            case 2:
                if (rnd(3) != 0 || t == 2) return 3;
                return 4 + (rnd(6) == 0 ? 1 : 0);
            case 3:
            case 4:
                return s <= 5 ? u + 4 : 4 + rnd(3);
            default:
                return 4 + rnd(3);
        }
    }
    if (o2 < 0) {
        const int C = std::abs(o2) / 92;
        const int v = lengthsAdjusted(C);
        // Compares the two gaps in whole lengths. With o1 at 92 and o2 at -368 it gives 1 - 4 = -3
        // plus the 0 or 1 already drawn, which selects the first of the three tables below.
        s += std::abs(o1) / 92 - C;
        // A rider who fears the distance stops holding back once far enough behind: three lengths
        // at 10 furlongs, four at 16.
        if (l == -1 && C >= (d - 4) / 6 + 2) l = 0;
        // A lapse wipes out the trip reading and the extra push five times in six, leaving Rr at 3
        // and W at 2. It has to come before those two are computed.
        if (t <= 5 && lapse && v <= 3 && rnd(6) != 0) {
            g = 0;
            u = -1;
            l = 0;
        }
        const int Rr = g + u + 4;
        const int W = u + l + 3;
        if (s < 0) {
            switch (t) {
                case 1:
                case 2:
                    if (rnd(5) != 0) return l + 3;
                    return rnd(8) != 0 ? l + 4 : 5;
                case 3:
                case 4:
                    if (v <= 4 && f5) return Rr;
                    if (v <= 4 && f4) return 3;
                    return v > 1 ? clampEffort(Rr + p) : raisedBelowThree(W);
                case 5:
                    if (v > 1) return clampEffort(Rr + p);
                    return f4 ? 3 : raisedBelowThree(W);
                case 6:
                    return clampEffort(p + g + l + 4);
                case 7:
                    return g + l + 4;
                case 8:
                    return 3;
                default:
                    return u + 3;
            }
        }
        if (s < 2) {
            switch (t) {
                case 1:
                case 2:
                    if (rnd(3) != 0) return 4;
                    return rnd(7) != 0 ? 3 : 5;
                case 3:
                case 4:
                    if (v > 1) return clampEffort(Rr + p);
                    return f4 ? 3 : raisedBelowThree(W);
                case 5:
                    if (v > 1) return f4 ? 4 : clampEffort(g + 5);
                    return f4 ? 3 : W + 1;
                case 6:
                    return f4 ? rnd(2) + 3 : clampEffort(g + l + 4);
                case 7:
                    return clampEffort(p + g + l + 4);
                case 8:
                    return 3;
                default:
                    return u + 3;
            }
        }
        switch (t) {
            case 1:
            case 2:
                if (rnd(9) != 0) return l + 3;
                return 4 + (rnd(4) == 0 ? 1 : 0);
            case 3:
            case 4:
                if (v > 3) {
                    const int x = clampEffort(Rr + p);
                    return x < 3 ? x + 1 : x;
                }
                if (f5) {
                    if (f4) return 3;
                    return Rr < 3 ? Rr + 1 : Rr;
                }
                if (!f4) {
                    if (v > 1) {
                        const int x = clampEffort(W);
                        return x < 3 ? x + 1 : x;
                    }
                    return rnd(3) == 0 ? raisedBelowThree(W) : 3;
                }
                return 3;
            case 5:
                if (v <= 3 && f5) return Rr;
                if (v <= 3 && f4) return 3;
                // Two or three adjusted lengths give Rr; from four up the base becomes 5, moved by
                // the rider's orders and the sprint bonus.
                if (v > 1) return v < 4 ? Rr : clampEffort(u + p + 5);
                return rnd(3) != 0 ? W : W + 1;
            case 7:
                return g + l + 4;
            case 8:
                return 4;
            default:
                return u + 3;
        }
    }

    leadCost(i, step);
    s += (o2 / 92) * k;
    // Flag 3 saves the horse when the lead is ample. At 8 furlongs three lengths score 15 or 16
    // and give 3, six lengths reach 30 and give 2 or 3, while two lengths fall through to the
    // tactics.
    if (f3) {
        if (s >= 30) return 2 + rnd(2);
        if (s > 11) return 3;
    }
    // Tactics 1 and 2 return here and so skip the minimum effort applied near the closing stage at
    // the end.
    if (t == 1) return rnd(2) + l + 2;
    if (t == 2) return rnd(2) + l + 3;
    int W = p + l + 3;
    switch (t) {
        case 3:
            if (s <= 15) {
                if (f5) return 4;
                if (f4)
                    W = 3;
                else if (l < 0)
                    return 4;
                else
                    W = l + 4;
            } else if (s <= 25) {
                if (f5) return 4;
                W = l + rnd(2) + (f4 ? 2 : 4);
            } else {
                // Past a score of 25 the order flags no longer count: this replaces the W that had
                // p in it.
                W = l + 4;
            }
            break;
        case 4:
            // Above 20 the W computed before the switch stands, with no draw and no clamp.
            if (s <= 20) W = l < 0 ? p + 3 : clampEffort(l + rnd(2) + p + 3);
            break;
        case 5:
            W = s > 15 ? clampEffort(W) : clampEffort(l + rnd(2) + p + 3);
            break;
        case 6:
            W = s > 18 ? clampEffort(W) : clampEffort(l + rnd(2) + p + 3);
            break;
        case 7:
            W = clampEffort(p + l + 4);
            break;
        case 8:
            W = s < 20 ? clampEffort(p + l + 4) : clampEffort(l + rnd(2) + p + 3);
            break;
        default:
            W = 3;
            break;
    }
    // Near the closing stage an effort of 3 or less becomes 4. With 30 steps and 12 furlongs this
    // starts at step 20.
    if (W <= 3 && step >= S - d / 3 - 6) return 4;
    return raisedBelowThree(W);
}

// Takes the same three situations in the same order as lateEffort and also maintains catchUpCount.
// The running order, rank, matters only to runners well behind and to tactic 1.
int finishEffort(int i, int step, int o1, int o2, int t, int rank) {
    const int d = R.furlongs;
    const int S = R.raceSteps;
    const int k = lengthWeight(d);
    const int J = R.jockeyJudgement;
    const bool last = step == S;
    const int c = rnd(2);
    if (o1 >= 92 * (2 + rnd(2))) {
        // Cleared here and whenever o2 is negative, so the count covers only an unbroken run of
        // calls that reach the leading branch.
        R.catchUpCount[i] = 0;
        const int s = c + (o1 / 92) * k;
        // Tactics 2 to 4 keep driving until the score reaches 30: at 8 furlongs five lengths score
        // 25 or 26 and give 5 or 6, six lengths do not.
        if (t >= 2 && t <= 4 && s < 30) return 5 + rnd(2);
        if (last && rnd(3) == 0) return 1 + rnd(2);
        return 3 + rnd(2);
    }
    if (o2 < 0) {
        R.catchUpCount[i] = 0;
        rnd(2);
        const int L = std::abs(o2) / 92;
        const int g = d - 5;
        if (last) {
            if (L > g / 8 + 1 && t == 8) return 3;
            // On the last step a beaten runner is eased, and the later tactics give up sooner:
            // above 5 from beyond three or four lengths, tactic 5 from beyond six to eight, the
            // rest from beyond seven to nine and then only two times in three.
            if ((L > rnd(2) + 3 && t > 5) || (L > rnd(3) + 6 && t > 4) ||
                (L > rnd(3) + 7 && rnd(3) != 0)) {
                return rnd(3) + 2;
            }
        }
        // L is cut to whole lengths, so a gap of up to 183 units still passes.
        if (L <= 1) {
            // Within a length everyone rides out, bar a hold-up rider who
            // mostly keeps a little back until the last step.
            if (t != 1) return 6;
            if (!last && rnd(4) == 0) return rnd(5) == 0 ? 5 : 3;
            return 4;
        }
        if (t == 8 && L > rnd(2) + 2) return 3;
        if ((L > rnd(3) + g / 4 + 6 && t > 5) || t == 1) return rank > 4 ? 3 + rnd(2) : 4;
        // Tactics 2 to 4 get a full 6 at any distance behind; the higher ones only up to a limit
        // that is drawn again and grows with the trip.
        if (L <= rnd(3) + g / 4 + 8 || t < 5) return 6;
        return rank > 5 ? 3 + rnd(2) : 4;
    }
    raceEntrant& e = entrantOf(i);
    // Horses without paceTrait keep whatever count they had; it is neither raised nor cleared
    // here.
    if (e.horse.paceTrait) R.catchUpCount[i] += 1;
    const int L = o2 / 92;
    if (flag(i, 3)) {
        const int s = c + k * L;
        if (s > 34) return 2 + (rnd(2) != 0 ? 1 : 0);
        if (s > 9) return 3;
        // The weight is at least 3, so a score below 2 means a lead of less than one whole length.
        if (s < 2) return 5;
        return 4;
    }
    if (t == 1) return last ? 4 : 3;
    const int m = e.jockey.raceModifier;
    if (last && R.pRaceDetails->showcaseNumber == 0 && m < 0) {
        // With a lead of L whole lengths the chance of easing is L in L + 1: a half at one length,
        // three quarters at three.
        if ((L == 0 && rnd(5 * m + 15) == 0) || (L > 0 && rnd(L + 1) != 0)) return 3;
    }
    // J is subtracted here, so unlike in the early phase a larger value keeps the rider pushing
    // for longer, as does a larger m. At 11 furlongs with J = 2 and m = 0, a four-length lead
    // gives 4 + 3 - 1 - 2 = 4 and an effort of 4 or 5.
    const int Lp = L + 3 - (d - 5) / 6 - J;
    if (Lp >= m + 8) return 2 + (rnd(2) != 0 ? 1 : 0);
    if (Lp >= m + 6) return 3;
    if (Lp >= m + 5) return 4;
    if (Lp >= m + 4) return 4 + rnd(2);
    if (Lp < m + 3) return 6;
    // Reached only when Lp equals m + 3 exactly, the step between full effort and the first
    // easing.
    return 5 + rnd(2);
}
