/*
 * Draws the type, the open ages and sexes and, for some flat races, the distance of one race from
 * its number in the meeting, the part of the season and the counts of eligible horses.
 * chooseRaceConditions resets the flags, puts a conditionChooser on the caller's template and runs
 * the routine for that race number, which opens ages and may close sexes. The sex flags are
 * finished after the ages because they depend on them; the jumps age change or the two-year-old
 * distance comes last. Early in the season a flat race can be settled as a maiden before any of
 * this.
 */
#include "season/race_conditions.h"

#include <algorithm>

#include "util/random.h"
#include "world/game_world.h"
#include "world/race_details.h"
#include "world/racing_rules.h"
#include "world/season_table.h"

// Counts the female-only races raceFourUk has drawn, one entry per chooserKind. It lasts between
// calls because each third such race becomes mares only.
int theMaresOnlyCounters[4] = {};

void eligibleHorseTally::clear() {
    for (auto& discipline : counts)
        for (auto& row : discipline)
            for (int& n : row) n = 0;
}

namespace {

// These values index ageFlags and sexFlags directly, and chooserKind indexes theMaresOnlyCounters,
// so reordering them would touch the wrong entries.
enum ageFlag { a2 = 0, a3 = 1, a4 = 2, a5 = 3 };
enum sexFlag { colts = 0, geldings = 1, entireHorses = 2, fillies = 3, mares = 4 };
enum chooserKind { ukFlat = 0, ukJumps = 1, usa = 2, australia = 3 };

bool chance(int n) {
    return randomInt(n) == 0;
}

// The state one call of the choosers works on.
struct conditionChooser {
    raceTemplate& race;
    const eligibleHorseTally& tally;
    int discipline;
    int third;
    bool late;
    chooserKind kind;

    // The tally is divided by 21 before it meets the small limits used below. A type outside the
    // tally counts as no horses instead of reading past the array.
    int scaled(int group, int type) const {
        if (type < 0 || type >= eligibleHorseTally::typeSlots) return 0;
        return racingRules::divideBy21(tally.counts[discipline][group][type]);
    }
    void set(ageFlag f) { race.ageFlags[f] = 1; }
    void clear(ageFlag f) { race.ageFlags[f] = 0; }
    bool has(ageFlag f) const { return race.ageFlags[f] != 0; }

    // Flags are only taken away here, so calling this and restrictToMales on the same race would
    // leave no sex open.
    void restrictToFemales() {
        race.sexFlags[colts] = race.sexFlags[geldings] = race.sexFlags[entireHorses] = 0;
    }
    void restrictToMales() { race.sexFlags[fillies] = race.sexFlags[mares] = 0; }
    void restrictEither() {
        if (randomInt(2))
            restrictToFemales();
        else
            restrictToMales();
    }

    // Climbs the handicap bands until the group has at least k scaled
    // horses, never beyond the listed type.
    void stepWhileBelow(int group, int k) {
        // The first step is taken before anything is counted, because callers have already found
        // the present type too thin. With k 11 and scaled counts of 7 at type 5 and 12 at type 6,
        // a race of type 4 ends at 6. The climb stops at 9 even if that is still short of horses.
        do {
            if (race.raceType > 8) break;
            ++race.raceType;
        } while (scaled(group, race.raceType) < k);
    }

    // Mares and entire horses close when neither a4 nor a5 is open, so this has to run after the
    // ages are chosen. An a3 race restricted to females keeps only fillies.
    void finishSexFlags() {
        if (!has(a4) && !has(a5)) race.sexFlags[mares] = race.sexFlags[entireHorses] = 0;
    }

    void youngDistance() { youngHorseDistance(race.ageFlags, third, race.distance); }

    void openRaces(int number);
    void raceTwo();
    void raceTwoJumps(int layoutKind);
    void raceThree();
    void listedRaceThree(ageFlag youngest);
    // Answers false when the sex flags are final (step 6 is skipped).
    bool raceFourUk(int replaceChance, bool withThreeYearOlds, ageFlag youngest);
    void raceFourAbroad();
    void raceFourAbroadAgeAndSex();
};

// Half the draws give 4 to 6 and half 2 to 6, so types 4, 5 and 6 each come up 4 times in 15,
// types 2 and 3 once in 10.
int handicapType() {
    return randomInt(2) ? 4 + randomInt(3) : 2 + randomInt(5);
}
int youngHandicapType() {
    return randomInt(2) ? 3 + randomInt(3) : 2 + randomInt(4);
}

void conditionChooser::openRaces(int number) {
    race.raceType = handicapType();
    if (kind == ukJumps) {
        set(randomInt(4) ? a5 : a4);
        if (number != 1 && chance(10)) {
            race.raceType = racingRules::selling;
        } else if (scaled(3, race.raceType) <= 10) {
            stepWhileBelow(3, 11);
        }
        return;
    }
    set(a4);
    if (kind == usa) set(a5);
    if ((number == 1 && chance(3)) || (number == 5 && chance(4))) set(a3);
    if (number != 1 && chance(5)) {
        race.raceType = kind == australia ? racingRules::listed : racingRules::selling;
    } else if (scaled(3, race.raceType) <= 10) {
        stepWhileBelow(3, 11);
    }
}

// A young maiden may become a two-year-old handicap later in the season.
bool becomesYoungHandicap(int third, bool late, chooserKind kind) {
    if (third == 1) return chance(3) && (kind == australia || late);
    if (third == 2) return chance(4);
    return third == 3;
}

void conditionChooser::raceTwo() {
    if (randomInt(3)) {
        race.raceType = racingRules::maiden;
        if (randomInt(3)) {
            set(a2);
            if (becomesYoungHandicap(third, late, kind)) race.raceType = youngHandicapType();
        } else if (kind == ukFlat) {
            set(chance(4) ? a4 : a3);
        } else {
            set(randomInt(3) ? a3 : a4);
            if (chance(12)) set(a3);
        }
    } else {
        race.raceType = randomInt(6) ? 3 + randomInt(5) : 2 + randomInt(6);
        set(a3);
        if (chance(5))
            set(a4);
        else if (chance(kind == ukFlat ? 16 : 3))
            race.raceType = racingRules::listed;
    }
    if (race.raceType == racingRules::maiden && chance(5)) restrictEither();
    // Only the a2 branch above opens a2. The sex limit is settled on the type before the climb, so
    // a restricted maiden keeps its limit if the climb moves it to another type.
    if (has(a2) && scaled(0, race.raceType) <= 4) stepWhileBelow(0, 5);
}

// For layoutKind 1 the race is for a4 or a5, novice two times in three. Other layouts give a
// novice race 6 times in 9, a handicap 2 times and a maiden start once, from two draws in a row.
void conditionChooser::raceTwoJumps(int layoutKind) {
    if (layoutKind == 1) {
        if (randomInt(3)) {
            race.raceType = racingRules::novice;
            set(randomInt(10) ? a4 : a5);
        } else {
            race.raceType = randomInt(6) ? 4 + randomInt(5) : 3 + randomInt(6);
            set(a4);
            if (chance(10)) set(a5);
        }
        return;
    }
    if (randomInt(3)) {
        race.raceType = racingRules::novice;
        set(a3);
    } else if (randomInt(3)) {
        race.raceType = randomInt(6) ? 3 + randomInt(5) : 2 + randomInt(6);
        set(a3);
        if (chance(20)) {
            set(a4);
            set(a5);
        } else if (chance(5)) {
            set(a4);
        }
    } else {
        race.raceType = racingRules::maiden;
        if (randomInt(2)) {
            set(a3);
            if (becomesYoungHandicap(third, late, ukFlat)) race.raceType = youngHandicapType();
        } else {
            if (randomInt(12))
                set(randomInt(3) ? a3 : a4);
            else
                set(a5);
            if (chance(12)) {
                set(a4);
                set(a3);
            }
            if (chance(12)) set(a3);
        }
        if (race.raceType == racingRules::maiden && chance(10)) restrictEither();
    }
}

void conditionChooser::listedRaceThree(ageFlag youngest) {
    race.raceType = racingRules::listed;
    if (third == 1 && randomInt(5)) {
        set(randomInt(3) ? a4 : a3);
        if (chance(6)) restrictEither();
        return;
    }
    if (chance(8)) {
        set(youngest);
    } else if (randomInt(5)) {
        set(a4);
    } else {
        set(a3);
        if (chance(3)) set(a4);
    }
    if (chance(18)) restrictEither();
}

void conditionChooser::raceThree() {
    // The main branch falls back to a maiden while older horses are few.
    constexpr int maxTries = 1000;
    const bool main = kind == ukFlat || kind == ukJumps ? randomInt(12) != 0 : randomInt(3) != 0;
    if (!main) {
        listedRaceThree(kind == ukJumps ? a3 : a2);
        return;
    }
    // Each pass redraws the type and returns unless the stop draw comes up 0; in the last third
    // the first pass returns whatever is drawn. A 0 tries a maiden instead, kept only if its
    // scaled count reaches 6, otherwise the loop goes round. An a3 opened by a rejected ukFlat
    // maiden stays open for the next pass. The limit ends the loop when the tally is too low.
    for (int tries = 0; tries < maxTries; ++tries) {
        switch (kind) {
            case ukFlat:
                race.raceType = racingRules::claiming;
                break;
            case ukJumps:
                race.raceType = randomInt(3) ? 2 + randomInt(5) : racingRules::claiming;
                break;
            case usa:
                race.raceType = racingRules::selling;
                break;
            case australia:
                race.raceType = 2 + randomInt(4);
                break;
        }
        set(a4);
        const int stopOdds = kind == ukFlat ? 6 : kind == ukJumps ? 10 : 8;
        if (randomInt(stopOdds) != 0 || third == 3) {
            if (kind == ukJumps ? chance(3) : randomInt(4) != 0) set(a3);
            return;
        }
        race.raceType = racingRules::maiden;
        if (kind == ukFlat) {
            if (chance(2)) clear(a4);
            set(a3);
        }
        if (scaled(3, racingRules::maiden) >= 6) return;
    }
}

// youngest matters only in the last third, replaceChance and withThreeYearOlds only before it. The
// paths that answer false have a4 open, where finishSexFlags would change nothing, so
// raceFourAbroad can ignore the answer.
bool conditionChooser::raceFourUk(int replaceChance, bool withThreeYearOlds, ageFlag youngest) {
    if (third <= 2) {
        race.raceType = 6 + randomInt(2);
        if (chance(replaceChance))
            race.raceType = kind == australia ? 2 + randomInt(6) : racingRules::selling;
        if (chance(10)) {
            restrictToMales();
        } else if (chance(8)) {
            restrictToFemales();
            // The count is raised before the test, so the 3rd, 6th and 9th female race of a kind
            // loses its fillies.
            if (++theMaresOnlyCounters[kind] % 3 == 0) race.sexFlags[fillies] = 0;
        }
        set(a4);
        if (withThreeYearOlds && randomInt(10) >= 6) set(a3);
        return false;
    }
    race.raceType = randomInt(2) ? 6 : racingRules::listed;
    const int u = randomInt(10);
    if (u <= 2) {
        set(youngest);
    } else if (u == 3) {
        set(a4);
        return false;
    } else {
        set(a4);
        set(a3);
    }
    return true;
}

void conditionChooser::raceFourAbroadAgeAndSex() {
    if (chance(5)) {
        set(a2);
        if (chance(6)) set(a3);
        if (chance(5)) set(a4);
    } else if (chance(4)) {
        set(a3);
    } else {
        set(a4);
        if (chance(4)) set(a3);
    }
    if (chance(4)) {
        race.sexFlags[colts] = race.sexFlags[geldings] = 0;
    } else if (chance(4)) {
        race.sexFlags[entireHorses] = race.sexFlags[fillies] = race.sexFlags[mares] = 0;
    }
}

void conditionChooser::raceFourAbroad() {
    if (randomInt(10)) {
        if (kind == usa) {
            if (randomInt(3)) {
                race.raceType = racingRules::selling;
            } else {
                race.raceType = 9 + randomInt(2);
                if (chance(15)) race.raceType = racingRules::group2;
            }
        } else {
            race.raceType = randomInt(3) ? 2 + randomInt(6) : racingRules::listed;
        }
        raceFourAbroadAgeAndSex();
        return;
    }
    if (third == 3) {
        race.raceType = randomInt(2) ? 6 : racingRules::listed;
        set(a2);
        return;
    }
    raceFourUk(8, false, a2);
}

int seasonThird(int row) {
    // With a season of 100 days a third is 33 days, so day 98 in row 1 gives 99 / 33 + 1 = 4,
    // which the cap brings back to 3. The floor of 1 avoids a division by zero for a season
    // shorter than 3 days.
    const int span = std::max(1, theSeasonTable.seasonLength() / 3);
    return std::min(3, (theSeasonTable.dayOfSeason() + row) / span + 1);
}

}  // namespace

// type is written only on true; on false the caller's value stands. Day plus row may reach 14, and
// races 3 and 6 are left to the usual draw.
bool isEarlyMaidenSlot(int raceNumber, int row, int& type) {
    if (theSeasonTable.dayOfSeason() + row > 14 || raceNumber % 3 == 0) return false;
    type = racingRules::maiden;
    return true;
}

void youngHorseDistance(const std::uint8_t ageFlags[4], int third, int& furlongs) {
    // A race without a2 keeps the distance it came with, and so does one in the last third that is
    // also open to a3 or a4.
    if (!ageFlags[a2]) return;
    const bool uk = theWorld.schedule == 1;
    const bool olderToo = ageFlags[a3] || ageFlags[a4];
    if (third == 1) {
        furlongs = uk ? (chance(10) ? 6 : 5) : 5 + randomInt(2);
    } else if (third == 2) {
        if (uk) {
            furlongs = 5 + randomInt(2);
            if (chance(5))
                furlongs = 7;
            else if (chance(10))
                furlongs = 8;
        } else {
            furlongs = 6 + randomInt(3);
            if (chance(4)) furlongs = 5 + randomInt(2);
        }
    } else if (!olderToo) {
        if (uk) {
            furlongs = 6 + 2 * randomInt(3);
            if (chance(2))
                furlongs = 5 + randomInt(3);
            else if (chance(8))
                furlongs = 5;
        } else {
            furlongs = 7 + randomInt(2);
            if (chance(3)) furlongs = 5 + randomInt(4);
        }
    }
}

int type19Distance() {
    return chance(3) ? 16 + randomInt(6) : 16 + randomInt(2);
}

void chooseRaceConditions(int raceNumber, int layoutKind, const eligibleHorseTally& tally, int row,
                          raceTemplate& race) {
    // Ages start closed and sexes open, since the routines below open ages and close sexes.
    // raceType is not reset: a number outside 1 to 6 that misses the early maiden rule keeps the
    // type it had.
    for (auto& f : race.ageFlags) f = 0;
    for (auto& f : race.sexFlags) f = 1;
    const bool jumps = layoutKind != 0;
    chooserKind kind = jumps                    ? ukJumps
                       : theWorld.schedule == 2 ? usa
                       : theWorld.schedule == 3 ? australia
                                                : ukFlat;
    conditionChooser c{race, tally, jumps ? 1 : 0, seasonThird(row), theWorld.today + row > 25,
                       kind};

    // Returning here skips finishSexFlags, so an early maiden stays open to all sexes.
    // youngDistance then sets a distance only when a2 was drawn, 7 times in 8.
    if (!jumps && isEarlyMaidenSlot(raceNumber, row, race.raceType)) {
        c.set(randomInt(8) ? a2 : a3);
        c.youngDistance();
        return;
    }

    bool finishSex = true;
    switch (raceNumber) {
        case 1:
        case 5:
        case 6:
            if (kind == ukJumps && raceNumber == 6 && chance(3)) {
                race.raceType = racingRules::nhf;
                c.set(a4);
                c.set(a5);
                if (randomInt(3)) c.set(a3);
                break;
            }
            c.openRaces(raceNumber);
            break;
        case 2:
            if (kind == ukJumps)
                c.raceTwoJumps(layoutKind);
            else
                c.raceTwo();
            break;
        case 3:
            c.raceThree();
            break;
        case 4:
            if (kind == ukFlat) {
                finishSex = c.raceFourUk(12, true, a2);
            } else if (kind == ukJumps) {
                finishSex = c.raceFourUk(14, true, a3);
            } else {
                c.raceFourAbroad();
            }
            break;
        default:
            break;
    }
    if (finishSex) c.finishSexFlags();
    // A jumps handicap open to a4 adds a5 in 3 cases of 9 and becomes a5 only in 2 of 9. The
    // return keeps the two-year-old distance rule away from jumps races.
    if (kind == ukJumps) {
        if (racingRules::isHandicap(race.raceType) && c.has(a4)) {
            if (chance(3)) {
                c.set(a5);
            } else if (chance(3)) {
                c.clear(a2);
                c.clear(a3);
                c.clear(a4);
                c.set(a5);
            }
        }
        return;
    }
    c.youngDistance();
}
