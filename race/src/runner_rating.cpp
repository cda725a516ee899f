// Each runner's rating for the race: distance units a step, built through a
// chain of factors, with the runner's reserve of stamina units beside it.

#include <cstdlib>

#include "race/race_debug_log.h"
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

// Shortest race distance of the course the scales work from.
int shortestTrip = 5;

// From a base of 260 this gives 279 at 5 furlongs, 271 at 7, 264 at 14 and the plain 260 beyond.
// Under 7 furlongs a horse whose best distance is longer (dd negative) gives up rating, and part
// of that loss times the steps is added to the reserve. With 279, dd -1 and 20 steps the rating
// becomes 262, and 17 * 20 / 3 * 2 = 226 goes into the reserve.
int distanceBase(int& reserve, int base, int d, int dd, int steps) {
    if (d > 14) return base;
    if (d >= 7) return base - d + 18;
    const int v = base + 39 - 4 * d;
    if (dd == -1) {
        const int r = trunc(v * 0.94);
        reserve += ((v - r) * steps / 3) * 2;
        return r;
    }
    if (dd <= -2) {
        const int r = trunc(v * 0.88);
        reserve += (v - r) * steps / 2;
        return r;
    }
    return v;
}

// The chain's inputs that differ between a race being run and a forecast.
struct chainSetting {
    raceEntrant* entrant;
    const raceCard* race;
    int furlongs;
    int steps;
    int discipline;
    int going;
    int tactic;
    // While this is true, ratingChain neither reads nor writes the state held per runner, so its
    // runner argument can be 0.
    bool forecast;
};

// Changes the rating only when daysSinceRun is -1, or when the gap is long enough and isForeign is
// unset. A peakStrength of 5 gives p 4, so the gap must reach 100 days; the early season then
// multiplies by 1.006 and the late one by 0.979. Early wins if both hold.
int seasonFactor(raceEntrant& e, int v, int discipline) {
    const bool early = e.inSeasonalPeak(true, false);
    const bool late = e.inSeasonalPeak(false, true);
    const int r = e.horse.daysSinceRun[discipline != 0 ? 1 : 0];
    const int p = e.horse.peakStrength - 1;
    if (r == -1 || (r >= (24 - p) * 5 && !e.horse.isForeign)) {
        double f;
        if (early)
            f = 1 + 0.0015 * p;
        else if (late)
            f = static_cast<float>(0.985f - 0.0015 * p);
        else
            f = 1 - 0.001 * p;
        v = trunc(v * f);
    }
    return v;
}

// Going 7 leaves both values whole, codes from 6 down to 1 take more and more, and 8 or above
// counts as 3. The reserve is scaled as a whole, but only n units of the rating are exposed: 20 at
// 5 furlongs, 15 from 24 up. Going 2 at 5 furlongs keeps 0.475 of those 20, which turns 270 into
// 259.
int goingSuppress(int v, int& reserve, int going, int d) {
    const int g = going >= 8 ? 3 : going;
    const int k0 = 7 - g;
    double f = 1 - 0.025 * k0;
    if (g == 3) f -= 0.08;
    if (g == 2) f -= 0.2;
    if (g == 1) f -= 0.4;
    reserve = trunc(reserve * static_cast<double>(static_cast<float>(f)));
    double gg = 1 - 0.075 * k0;
    if (g == 2) gg -= 0.15;
    if (g == 1) gg -= 0.4;
    float gf = static_cast<float>(gg);
    if (gf < 0) gf = 0;
    const int n = (26 - (d < 24 ? d : 24)) / 4 + 15;
    return trunc(n * double(gf) + (v - n));
}

int conditionTerm(const chainSetting& c, int v) {
    raceEntrant& e = *c.entrant;
    float fit = static_cast<float>(e.horse.fitness) / 60.0f;
    float cond = static_cast<float>(e.condition()) / 800.0f;
    if (!e.trainer.isPlayer) {
        if (c.race->difficulty == 3) {
            fit = fit + 0.25f > 1 ? 1 : fit + 0.25f;
            cond = cond + 0.25f > 1 ? 1 : cond + 0.25f;
        } else if (c.race->difficulty == 1) {
            if (fit > 0.5f) fit -= 0.1f;
            if (cond > 0.5f) cond -= 0.1f;
        }
    }
    // Fitness governs a fifth of the rating: 270 with fit 0.5 gives 54 * 0.5 + 216 = 243. For the
    // player's horse cond then governs a sixth of what is left. Because of the 8 added at the end,
    // a fully fit horse earns a small bonus.
    const int q = v / 5;
    int x = trunc(q * double(fit) + 4 * q);
    if (e.trainer.isPlayer) {
        const int r = x / 6;
        x = trunc(r * double(cond) + 5 * r);
    }
    return scaleByDistance(x - v + 8, 2, c.furlongs);
}

// Runs the chain for one horse; returns the rating and leaves the reserve
// and condition term in the given places.
int ratingChain(const chainSetting& c, int runner, int& reserve, int& conditionOut, int& distFact) {
    raceEntrant& e = *c.entrant;
    const entrantHorse& h = e.horse;
    const raceCard& race = *c.race;
    const int d = c.furlongs;
    const bool jumps = c.discipline != 0;
    const int dd = d - e.bestDistance(c.discipline);
    int gd = c.going - h.goingPreference;
    if (c.going >= 8 && c.going <= 10) {
        gd = 2;
        const int affinity = e.allWeatherAffinity(c.going);
        if (affinity == 2)
            gd = 0;
        else if (affinity == 1 || e.trainer.stableUpgrade2)
            gd = 1;
        if (!c.forecast) theRace.illnessFlag[runner] = e.trainer.stableIllness ? 1 : 0;
    }
    reserve = e.tacticRating(c.tactic, d, 0, 99999);
    if (race.gallopTrial && !c.forecast) {
        reserve = (reserve / 4) * 3;
        double k = static_cast<float>(0.1 * h.attitude + 0.6);
        if (h.attitude == 1) k -= 0.2;
        reserve = trunc(reserve * k);
    }
    if (!c.forecast) raceDebugLog.writeLabelValue("PC(init)", 260, 0);

    // k1 is the share of ability that goes into the rating, and it shrinks as the trip grows. In a
    // race the reserve takes 0.9 - k1, so the two shares add up to about 0.9 at any trip; in a
    // forecast they add up to 0.6.
    const float k1 = c.forecast ? static_cast<float>(0.4f - 0.008f * (d - 5))
                                : static_cast<float>(0.5 - 0.013f * (d - 5));
    const float k2 = static_cast<float>(0.5 + k1);
    const int ability = e.currentAbility();
    int base = distanceBase(reserve, 260, d, dd, c.steps) + trunc(ability * double(k1));
    const double reserveShare = c.forecast ? 0.6 - k1 : double(0.9f - k1);
    reserve = trunc(ability * reserveShare + reserve);

    int oldJumper = 0;
    if (d >= 32 && h.age >= 8) oldJumper = h.age >= 10 ? d - 27 : d + h.age - 37;
    int v = base + oldJumper + (5 - d / 8) * (h.quality - 2);
    v = seasonFactor(e, v, c.discipline);

    if (d >= 7) {
        v = v + 5 - d;
        if (jumps) v -= d / 5;
    }
    raceDebugLog.writeLabelValue("PCa(cp_distSuppress): ", v, 0);
    v = goingSuppress(v, reserve, c.going, d);
    raceDebugLog.writeLabelValue("PCa(cp_goingSuppress): ", v, 0);

    // Only a forecast charges the distance here, since planRunner works the same cost into the
    // steps of a real race through distanceFit. With shortestTrip 5, 10 furlongs, a best distance
    // of 8 and going 4, 6 * 2 = 12 scales to 6 and decays to 5.
    distFact = 0;
    if (c.forecast) {
        const int a = goingAdjust(6, c.going, dd) * std::abs(dd);
        distFact = longTripDecay(scaleByDistance(a, 0, d), d);
        raceDebugLog.writeLabelValue("PCa(distFact): ", distFact, 0);
    } else {
        const int p = theRace.preRaceInjury[runner];
        if (p > 0) {
            reserve /= 2;
            v -= (p + 10) / 10 * 3 + 10;
            if (rnd(10) + 14 < p) reserve /= 2;
        }
        if (theRace.illnessFlag[runner]) v = trunc((0.95 + 0.01 * rnd(2)) * v);
        if (theRace.youngHorseFlag[runner]) v = trunc((0.93 + 0.01 * rnd(2)) * v);
        // Lacking the suited equipment costs k and the whole reserve, while wearing it earns half
        // of k, at least 1. k is 6 at 5 furlongs and 3 at 20.
        const int k = 5 - d / 10 + (d <= 6 ? 1 : 0);
        const int fitted = e.trainer.equipmentFitted;
        if (fitted == 0 && h.suitedEquipment != 0) {
            v -= k;
            reserve = 0;
        } else if (fitted != 0 && fitted == h.suitedEquipment) {
            v += k / 2 > 1 ? k / 2 : 1;
        }
    }

    if (jumps) {
        if ((c.discipline == 1 && h.obstaclePreference != 0) ||
            (c.discipline == 2 && h.obstaclePreference == 0)) {
            v += d >= 28 ? 4 : d >= 22 ? 5 : 6;
        }
        reserve -= 20 * (std::abs(h.peakAge - h.age) / 2);
    }

    const int g = scaleByDistance(goingSensitivity(std::abs(gd), h.effortScale), 2, d);
    v = trunc(v - g * double(k2)) + scaleByDistance(10, 0, d);
    raceDebugLog.writeLabelValue("PCa(goingFact): ", g, 0);

    const int bottom = race.bottomWeight[jumps ? 1 : 0];
    int w;
    // A forecast has no runner number to look up a weight with, so rated race types use
    // officialRating - 30 instead. Other types use the bottom weight, which makes the cut 0.
    if (c.forecast) {
        const bool rated = (race.raceType >= 2 && race.raceType <= 8) ||
                           (race.raceType >= 15 && race.raceType <= 17);
        w = rated ? h.officialRating[jumps ? 1 : 0] - 30 : bottom;
        const int cut = scaleWeightByDistance(trunc((w - bottom) * double(0.6f)), d);
        v -= cut;
        reserve += -((w - bottom) / 4) / 3;
    } else {
        w = race.weight[runner] + (h.isMale ? 0 : 3);
        const int cut = scaleWeightByDistance(trunc((w - bottom) * double(0.7f)), d);
        v -= cut;
        reserve -= (w - bottom) / 2;
        raceDebugLog.writeLabelValue("PCa(weightFact): ", cut, 0);
    }

    const int pattern = e.inSeasonalPeak(false, false) ? (h.peakStrength >> 1) - 2 : -3;
    v += scaleByDistance(pattern, 0, d);
    raceDebugLog.writeLabelValue("PCa(race pattern): ", pattern, 0);

    if (h.favouriteCourse == race.course.id && (c.forecast || race.layout == 0)) {
        v += scaleByDistance(10, 0, d);
        reserve += 40;
    }

    // Half of the term goes into the rating, but the whole is handed back, because planRunner
    // takes more from the closing steps when it is negative.
    conditionOut = conditionTerm(c, v);
    v += conditionOut / 2;
    if (!c.forecast) raceDebugLog.writeLabelValue("PCa(condition): ", conditionOut, 0);

    if (h.energy < 400) {
        v = trunc(v * 0.98);
        reserve -= 30 + rnd(20);
    }
    return v;
}

}  // namespace

// Mode 0 scales a by shortestTrip / d, mode 1 comes half of the way back to a, and mode 2 a
// quarter. With a 12, shortestTrip 5 and d 10 they give 6, 9 and 7. Other modes return a as it is,
// and d must not be 0.
int scaleByDistance(int a, int mode, int d) {
    const int m = shortestTrip;
    if (a == 0) return 0;
    if (d == m) return a;
    const int c = 4 * m * a;
    const int q = 4 * d;
    switch (mode) {
        case 0:
            return c / q;
        case 1:
            return (c + (a * q - c) / 2) / q;
        case 2:
            return (c + (a * q - c) / 4) / q;
        default:
            return a;
    }
}

// The effect of weight shrinks more slowly with the trip than mode 0 above: with shortestTrip 5,
// 20 at 10 furlongs becomes 11, not 10.
int scaleWeightByDistance(int a, int d) {
    const int m = shortestTrip;
    if (a == 0) return 0;
    if (d == m) return a;
    const float x = static_cast<float>(4 * m * a);
    return trunc(static_cast<float>(x + 0.038 * (d - m) * x) / (4.0 * d));
}

// Takes 5 percent off at 8 furlongs and 2.5 more for each further one. A nonzero a that truncates
// to 0 comes back as 1, so a misfit still costs something.
int longTripDecay(int a, int d) {
    if (a == 0) return 0;
    const double f = d <= 7 ? 1.0 : static_cast<float>(1 - (0.025 * (d - 8) + 0.05));
    const int r = trunc(a * f);
    return r == 0 ? 1 : r;
}

int goingSensitivity(int a, int effortScale) {
    return trunc(double(static_cast<float>((effortScale - 1) * 0.5 + 1)) * a * 1.5);
}

// Going 1 or 2 makes a trip beyond the best distance dearer and a shorter one cheaper; going 6 or
// 7 does the reverse.
int goingAdjust(int a, int going, int dd) {
    if (dd > 0) {
        if (going == 1 || going == 2) return a + 1;
        if (going == 6 || going == 7) return a - 1;
    } else if (dd < 0) {
        if (going == 1 || going == 2) return a - 1;
        if (going == 6 || going == 7) return a + 1;
    }
    return a;
}

// shortestTrip keeps this race's value afterwards, and the scaling in planRunner relies on it, so
// this has to run before the plans are made.
void rateRunners() {
    raceState& r = theRace;
    shortestTrip = r.raceMinDistance;
    for (int i = 1; i <= r.runners; ++i) {
        r.finishTotals[i] = 0;
        r.lineBonus[i] = 0;
        r.lineBonusB[i] = 0;
        chainSetting c{&entrantOf(i),    r.pRaceDetails, r.furlongs,      r.raceSteps,
                       r.raceDiscipline, r.raceGoing,    runnerTactic(i), false};
        int distFact = 0;
        r.raceRating[i] = ratingChain(c, i, r.runnerReserve[i], r.conditionFactor[i], distFact);
    }
}

// Trades rating above the field's average for reserve; the average is taken before any cut, so
// runner order does not matter to it. At 8 furlongs with code 0, a 280 against an average of 270
// loses 5, and over 32 steps the reserve gains 160. Higher codes give up less.
void levelField() {
    raceState& r = theRace;
    if (r.runners <= 0) return;
    long long sum = 0;
    for (int i = 1; i <= r.runners; ++i) sum += r.raceRating[i];
    const int average = static_cast<int>(sum / r.runners);
    for (int i = 1; i <= r.runners; ++i) {
        const int code = drawBehaviourCode(i);
        float x = code != 0 ? static_cast<float>(0.5 - 0.15 * code) : 0.5f;
        if (r.furlongs == 5)
            x = static_cast<float>(x * 0.5);
        else if (r.furlongs == 6)
            x = static_cast<float>(x * 0.7);
        if (r.raceRating[i] > average) {
            const int cut = trunc((r.raceRating[i] - average) * double(x));
            r.runnerReserve[i] += cut * r.raceSteps;
            r.raceRating[i] -= cut;
        }
    }
}

// Borrows shortestTrip for the other card and puts it back, so a forecast does not disturb the
// scaling of the current race. The reserve is spread over the steps before it joins the rating: a
// reserve of 640 over 32 steps, distFact 5 and rating 265 give (20 - 5 + 265) / 4 = 70.
int rateRunnerForRace(raceEntrant& entrant, const raceCard& race) {
    const int saved = shortestTrip;
    shortestTrip = race.course.minDistance;
    const int steps = 4 * race.furlongs;
    chainSetting c{&entrant,   &race, race.furlongs, steps, race.course.discipline,
                   race.going, 5,     true};
    int reserve = 0;
    int condition = 0;
    int distFact = 0;
    const int v = ratingChain(c, 0, reserve, condition, distFact);
    shortestTrip = saved;
    return (reserve / steps - distFact + v) / 4;
}
