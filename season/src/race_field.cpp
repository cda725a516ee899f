// Distance, prize and field size of a generated race, the long-distance
// race rule and the type steps used when too few horses come forward.

#include <algorithm>

#include "season/race_conditions.h"
#include "util/random.h"
#include "world/game_world.h"
#include "world/race_details.h"
#include "world/racing_rules.h"

// Kept between calls: one phase and counter shared by the schedules, and a current table row for
// each schedule. The row stays put until the next advance, so a meeting's races come from one row.
distanceCycle theDistanceCycle;

namespace {

bool chance(int n) {
    return randomInt(n) == 0;
}

using distanceRow = int[7];

// Entry 0 of a row is never used; entries 1..6 are the meeting's races.
constexpr distanceRow ukFlatDistances[15] = {
    {0, 8, 5, 6, 10, 5, 7},   {0, 5, 6, 12, 7, 6, 8},  {0, 6, 8, 7, 11, 10, 5},
    {0, 8, 6, 5, 9, 7, 5},    {0, 10, 7, 5, 6, 8, 9},  {0, 16, 10, 7, 8, 6, 5},
    {0, 12, 5, 7, 8, 6, 14},  {0, 13, 9, 11, 7, 6, 5}, {0, 5, 6, 14, 7, 11, 16},
    {0, 8, 10, 15, 7, 6, 5},  {0, 6, 5, 8, 13, 7, 9},  {0, 13, 5, 9, 7, 6, 12},
    {0, 14, 6, 8, 15, 11, 5}, {0, 8, 15, 5, 10, 6, 7}, {0, 6, 5, 8, 15, 7, 13},
};
constexpr distanceRow ukJumpsDistances[15] = {
    {0, 20, 16, 18, 22, 16, 21}, {0, 16, 18, 24, 21, 18, 20}, {0, 18, 20, 21, 23, 22, 16},
    {0, 20, 18, 16, 19, 21, 16}, {0, 22, 21, 16, 18, 20, 19}, {0, 16, 22, 21, 20, 18, 16},
    {0, 24, 16, 21, 20, 18, 16}, {0, 28, 19, 23, 21, 18, 16}, {0, 16, 18, 25, 21, 23, 16},
    {0, 20, 22, 30, 21, 18, 16}, {0, 18, 16, 20, 24, 21, 19}, {0, 28, 16, 19, 21, 22, 24},
    {0, 23, 18, 20, 32, 23, 16}, {0, 20, 30, 16, 22, 18, 26}, {0, 18, 16, 20, 34, 21, 28},
};
constexpr distanceRow usaDistances[15] = {
    {0, 8, 5, 6, 10, 5, 7},  {0, 5, 6, 12, 7, 6, 8}, {0, 6, 8, 7, 11, 10, 9},
    {0, 8, 6, 5, 9, 7, 5},   {0, 10, 7, 5, 6, 8, 9}, {0, 9, 10, 7, 8, 6, 5},
    {0, 12, 5, 7, 8, 6, 9},  {0, 12, 9, 8, 7, 6, 5}, {0, 5, 6, 8, 7, 11, 9},
    {0, 8, 10, 9, 7, 6, 5},  {0, 6, 5, 8, 12, 7, 9}, {0, 9, 5, 9, 7, 6, 12},
    {0, 9, 6, 8, 15, 11, 5}, {0, 8, 9, 5, 10, 6, 7}, {0, 6, 5, 8, 9, 7, 12},
};
constexpr distanceRow australiaDistances[15] = {
    {0, 8, 5, 6, 10, 5, 7},  {0, 5, 6, 12, 7, 6, 8},  {0, 6, 8, 7, 11, 10, 9},
    {0, 8, 6, 5, 9, 7, 5},   {0, 10, 7, 5, 6, 8, 9},  {0, 9, 10, 7, 8, 6, 5},
    {0, 12, 5, 7, 8, 6, 9},  {0, 13, 6, 8, 7, 6, 5},  {0, 5, 6, 8, 7, 14, 9},
    {0, 8, 10, 15, 7, 6, 5}, {0, 6, 5, 8, 16, 7, 9},  {0, 9, 5, 9, 7, 6, 13},
    {0, 9, 6, 8, 15, 14, 5}, {0, 8, 15, 5, 10, 6, 7}, {0, 6, 5, 8, 9, 7, 16},
};

int currentSchedule() {
    return std::clamp(theWorld.schedule, 1, 3);
}

// Scales a field by a factor, truncating toward zero.
int scaledField(int runners, double factor) {
    return static_cast<int>(runners * factor);
}

// A field below a drawn minimum is drawn again from the same range.
int liftBelow(int runners, int base, int spread) {
    // The result is at least base but can be lower than it was: 5 runners against a minimum of 6,
    // from base 4 and spread 3, are redrawn as 4, 5 or 6.
    if (runners < base + randomInt(spread)) runners = base + randomInt(spread);
    return runners;
}

}  // namespace

// Does three jobs, chosen by the cycle's state and raceNumber. An unseeded cycle is only seeded, a
// number of 0 or less moves to the next row, and a number from 1 up reads a distance. The first
// two return 0, which is no distance, so a caller has to seed and advance before it asks for a
// meeting's races.
int chooseDistance(int raceNumber, int layoutKind, int longestDistance) {
    distanceCycle& cycle = theDistanceCycle;
    const int schedule = currentSchedule();
    if (cycle.phase == distanceCycle::unseeded) {
        cycle.phase = static_cast<std::uint8_t>(randomInt(3));
        cycle.counter = static_cast<std::uint8_t>(randomInt(8));
        return 0;
    }
    if (raceNumber <= 0) {
        ++cycle.phase;  // 255 wraps to 0
        // Phases 0 to 6 give rows 0 to 6 in turn, then one advance gives a row from 7 to 14,
        // picked by counter. A counter of 7 becomes 0 there and gives row 7; the 255 lets the next
        // advance start again at row 0.
        if (cycle.phase == 7) {
            cycle.phase = 255;
            cycle.counter = static_cast<std::uint8_t>((cycle.counter + 1) % 8);
            cycle.row[schedule] = cycle.counter + 7;
        } else {
            cycle.row[schedule] = cycle.phase;
        }
        return 0;
    }
    // The clamps keep the lookup inside the 15 rows and 7 columns; races beyond the sixth share
    // its entry.
    const int row = std::clamp(cycle.row[schedule], 0, 14);
    const int slot = std::min(raceNumber, 6);
    int furlongs = 0;
    if (schedule == 2)
        furlongs = usaDistances[row][slot];
    else if (schedule == 3)
        furlongs = australiaDistances[row][slot];
    else
        furlongs = layoutKind != 0 ? ukJumpsDistances[row][slot] : ukFlatDistances[row][slot];
    // A table distance of 16 where 12 is the longest becomes 5 plus a draw from 8, so 5 to 12.
    // This needs longestDistance to be at least 5, or the range passed to randomInt is not
    // positive.
    if (furlongs > longestDistance) furlongs = 5 + randomInt(longestDistance - 4);
    return furlongs;
}

// Overwrites type, sexes and distance, so it has to run after whatever else sets them. Age flag 3
// is left as it was, and flag 1 is opened two times in three but not closed otherwise.
void applyLongRaceRule(int dayOfYear, int raceNumber, int layoutKind, int longestDistance,
                       raceTemplate& race) {
    const int schedule = currentSchedule();
    if (schedule == 3 || raceNumber != 6 || longestDistance < 99 || dayOfYear % 15 != 0) return;
    race.raceType = randomInt(3) ? 3 + randomInt(3) : 5 + randomInt(3);
    race.ageFlags[0] = 0;
    if (randomInt(3)) race.ageFlags[1] = 1;
    race.ageFlags[2] = 1;
    for (auto& f : race.sexFlags) f = 1;
    int base = 17;
    int unit = 1;
    if (schedule == 2) {
        base = 13;
    } else if (layoutKind != 0) {
        base = 28;
        unit = 2;
    }
    // Half the draws use the wider range: 17 to 19 for flat races under schedule 1, 13 to 15 under
    // schedule 2, and 28 to 33 for schedule 1 jumps, where unit doubles the spread.
    race.distance = chance(2) ? base + randomInt(3 * unit) : base + randomInt(2 * unit);
    race.distance = std::min(race.distance, 99);
}

int racePrize(int raceType) {
    // Type 5 gives 4800 plus up to 1999, so a higher band raises both the floor and the spread.
    if (racingRules::isHandicap(raceType)) return 400 * raceType + 2800 + randomInt(400 * raceType);
    switch (raceType) {
        case racingRules::maiden:
            return 3000 + randomInt(1500);
        case racingRules::listed:
            return 9000 + randomInt(5000);
        case racingRules::group3:
            return 15000 + randomInt(4000);
        case racingRules::group2:
            return 18000 + randomInt(4000);
        case racingRules::group1:
            return 21000 + randomInt(6000);
        case racingRules::claiming:
            return 2300 + randomInt(1000);
        case racingRules::selling:
            return 1900 + randomInt(800);
        case racingRules::novice:
            return 4000 + randomInt(2000);
        case racingRules::nhf:
            return 3500 + randomInt(2000);
        default:
            return 0;
    }
}

int chooseFieldSize(int raceType, int layoutKind) {
    const int schedule = currentSchedule();
    const bool uk = schedule == 1;
    const bool australia = schedule == 3;
    int c = 0;
    if (uk) {
        c = (chance(2) ? randomInt(8) : randomInt(12)) + 3;
        if (c <= 4) c += randomInt(5);
    } else {
        c = (chance(2) ? randomInt(6) : randomInt(11)) + 3;
        if (c <= 4) c += randomInt(4);
    }
    if (racingRules::isClaimingOrSelling(raceType)) {
        if (uk) {
            // Later draws are made only when the earlier ones fail, and if all fail the size drawn
            // above stands. Three in four of these races get 5 to 10 runners.
            if (randomInt(4))
                c = 5 + randomInt(6);
            else if (randomInt(7))
                c = 8 + randomInt(12);
            else if (chance(5))
                c = 8 + randomInt(15);
        } else {
            if (randomInt(4))
                c = 6 + randomInt(7);
            else if (chance(8))
                c = 8 + (australia ? randomInt(10) : randomInt(15));
        }
    } else if (!racingRules::isMaiden(raceType)) {
        if (c > 14 && chance(2)) c = 3 + randomInt(8);
        if (chance(6)) c = 4 + (australia ? randomInt(6) : randomInt(5));
    } else if (chance(5)) {
        c = uk ? 7 + randomInt(15) : 6 + (australia ? randomInt(14) : randomInt(10));
    } else if (c < 7 && randomInt(3)) {
        c = 7 + randomInt(6);
    }
    // Nine runners cut by 0.6 give 5, which liftBelow may redraw as 4 to 6. Handicaps face only
    // the mild 0.9 cut, so they keep more of their runners.
    if (uk && layoutKind != 0) {
        if (racingRules::isHandicap(raceType)) {
            if (randomInt(3)) c = scaledField(c, 0.9);
        } else if (randomInt(4)) {
            c = scaledField(c, 0.6);
        } else if (randomInt(5)) {
            c = scaledField(c, 0.75);
        } else if (randomInt(8)) {
            c = scaledField(c, 0.9);
        }
        c = liftBelow(c, 4, 3);
    }
    if (!uk && c > 20) c = 20 - randomInt(australia ? 3 : 4);
    if (c == 3) c = 3 + randomInt(4);
    return c;
}

int chooseBigFieldSize(int raceType, int candidates, int featureFlag, int prize, int layoutKind) {
    const int schedule = currentSchedule();
    const bool handicap = racingRules::isHandicap(raceType);
    int c = 0;
    // Smaller fields for the lesser races abroad.
    auto reduceSmallPrize = [&] {
        // The limit moves by up to 9999 with each draw, so a prize just above the base sum is cut
        // only some of the time. A field of 7 loses 2, and the rule for fewer than 6 then gives
        // back at least 1.
        if (!featureFlag && prize < racingRules::moneyForSchedule(45000) + randomInt(10000))
            c -= c / 3;
    };
    if (schedule == 1) {
        if (handicap || (raceType >= 15 && raceType <= 17)) {
            if (featureFlag) {
                c = 28 + randomInt(3);
            } else {
                c = 15 + randomInt(15) + randomInt(6);
                // The draws can reach 34; anything above 29 becomes 27, 28 or 29.
                if (c > 29) c = 29 - randomInt(3);
            }
        } else {
            c = featureFlag ? 14 + randomInt(8) : 9 + randomInt(7);
        }
        if (layoutKind != 0 && !featureFlag) {
            if (handicap) {
                if (randomInt(3)) c = scaledField(c, 0.9);
            } else if (randomInt(4)) {
                c = scaledField(c, 0.7);
            } else if (randomInt(5)) {
                c = scaledField(c, 0.8);
            }
            c = liftBelow(c, 6, 3);
        }
    } else if (schedule == 2) {
        if (handicap) {
            c = 1 + randomInt(20);
        } else {
            c = 7 + randomInt(6);
            reduceSmallPrize();
        }
        if (c < 6) c += 1 + randomInt(3);
    } else {
        if (featureFlag) {
            c = 18 + randomInt(8);
        } else if (handicap) {
            c = 14 + randomInt(7);
        } else {
            c = 7 + randomInt(8);
            reduceSmallPrize();
        }
        if (c < 6) c += 1 + randomInt(4);
    }
    // The cap comes last, so the minimums drawn above give way when fewer horses are available.
    return std::min(c, candidates);
}

namespace {
// Outlives the call, so nextRaceType needs a call with reset before the steps for a new race
// begin.
int typeStepCounter = 0;
}

// Answers true when the type was changed and the race can be tried again. After a reset it allows
// at most 12 steps: ten count one each, the 11th and 12th count two, and the 13th passes 15 and is
// refused.
bool nextRaceType(raceTemplate& race, bool reset) {
    if (reset) {
        typeStepCounter = 0;
        return false;
    }
    if (race.showcaseNumber != 0) return false;
    ++typeStepCounter;
    if (typeStepCounter > 10) {
        ++typeStepCounter;
        if (typeStepCounter > 15) return false;
        // This draw is only a starting point: the chain below moves it on in the same call, so
        // listed comes out as maiden.
        race.raceType = chance(2) ? racingRules::claiming + randomInt(2) : racingRules::listed;
    }
    const int type = race.raceType;
    if (type == racingRules::maiden || type == racingRules::novice || type == racingRules::nhf) {
        race.raceType = chance(7) ? racingRules::claiming : 2 + randomInt(4);
    } else if (racingRules::isClaimingOrSelling(type)) {
        race.raceType = 2 + randomInt(4);
    } else if (racingRules::isHandicap(type)) {
        race.raceType = type + 1;
    } else if (type == racingRules::listed) {
        race.raceType = racingRules::maiden;
    } else {
        return false;
    }
    return true;
}
