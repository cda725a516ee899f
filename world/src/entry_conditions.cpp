/*
 * Decides which horses may enter a race, what an entry costs and what weights the runners carry.
 * The index d, 0 on the flat and 1 over jumps, picks the ratings, records and weights that apply.
 * An entry must first get past conditionRefusal; when the field is full, runnerToDisplace then
 * looks for a lower-rated runner to give way. setRaceWeights works by race type: handicaps and
 * grades go by rating, claiming races by weights already entered or drawn here, and the other
 * types it knows by a base weight plus penalties, to which the allowances are then added.
 */
#include <algorithm>
#include <climits>

#include "util/random.h"
#include "world/game_text_table.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/programme_day.h"
#include "world/race_details.h"
#include "world/race_programme.h"
#include "world/racing_rules.h"
#include "world/season_table.h"

namespace {

// Positions in raceDetails::ageFlags, in the order ageAdmitted takes them. Renumbering them would
// make the entry tests and the allowances read the wrong flags.
enum { a2 = 0, a3 = 1, a4 = 2, a5 = 3 };
enum { colts = 0, geldings = 1, entireHorses = 2, fillies = 3, mares = 4 };

// Relies on the grade types being numbered in one run, from grade3 at the bottom to grade1 at the
// top.
bool isGrade(int type) {
    return type >= racingRules::grade3 && type <= racingRules::grade1;
}

int ratingOf(const gc::horse* h, int d) {
    return h != nullptr ? h->officialRating[d] : gc::horse::unrated;
}

// Looks at the sexes the race admits, not at the runners, so the sex allowance applies even when
// only one sex has entered.
bool mixedSexes(const raceDetails& race) {
    const bool males =
        race.sexFlags[colts] || race.sexFlags[geldings] || race.sexFlags[entireHorses];
    return males && (race.sexFlags[fillies] || race.sexFlags[mares]);
}

// Weights are stored in one byte, so the sum is clamped first: 250 plus 10 is stored as 255, where
// a plain cast would wrap to 4.
std::uint8_t weightByte(int lb) {
    return static_cast<std::uint8_t>(std::clamp(lb, 0, 255));
}

void addWeight(raceDetails& race, int runner, int lb) {
    race.weight[runner] = weightByte(race.weight[runner] + lb);
}

// Penalty of one horse for its group record, by the race's level.
int groupPenalty(const gc::horse& h, int raceType, int d) {
    const int level = racingRules::groupLevel(raceType);
    if (level == 1 || level == 0) return 0;
    int runs = 0, wins1 = 0, places1 = 0, wins2 = 0, places2 = 0;
    h.classRecord(runs, wins1, places1, 1, d);
    h.classRecord(runs, wins2, places2, 2, d);
    const bool group3 = level == 3;
    // The first test that matches decides, and penalties are not added together. A horse with a
    // group 1 win carries 12 in a group 3 race and 10 in a group 2 race, whatever else it has
    // done.
    if (wins1 > 0) return group3 ? 12 : 10;
    if (places1 > 0) return group3 ? 6 : 4;
    if (wins2 > 0) return 8;
    if (places2 > 0) return 4;
    return 0;
}

int listedPenalty(const gc::horse& h, int d) {
    // Indexed by group level. The search starts at level 1 and a place counts as much as a win, so
    // a horse placed in group 2 that also won in group 3 carries 10, not 6.
    static constexpr int penalties[4] = {0, 14, 10, 6};
    for (int level = 1; level <= 3; ++level) {
        int runs = 0, wins = 0, places = 0;
        h.classRecord(runs, wins, places, level, d);
        if (wins > 0 || places > 0) return penalties[level];
    }
    return 0;
}

int baseWeight(int raceType, int d) {
    const bool jumps = d != 0;
    switch (raceType) {
        case racingRules::listed:
            return jumps ? 136 : 112;
        case racingRules::group1:
            return jumps ? 140 : 126;
        case racingRules::group2:
        case racingRules::group3:
            return jumps ? 140 : 118;
        default:
            return jumps ? 140 : 120;
    }
}

// Weights are drawn only when no runner has one yet; a single entered weight keeps the whole field
// from being drawn.
void claimingWeights(raceDetails& race, int d) {
    const int bottom = theSeasonTable.bottomWeight(d);
    const int range = theSeasonTable.handicapWeightRange();
    bool allZero = true;
    for (int i = 1; i <= race.runners; ++i) allZero = allZero && race.weight[i] == 0;
    if (allZero) {
        for (int i = 1; i <= race.runners; ++i) {
            // A rating of 70 gives (70 - 30) / 2 - 5 = 15 above the bottom weight, before the
            // random part. The two draws below may replace or shift this, so the limits have to be
            // applied after them.
            int w = bottom + randomInt(10) + (ratingOf(race.pHorseRef[i], d) - 30) / 2 - 5;
            if (randomInt(30) == 0)
                w = bottom + randomInt(range);
            else if (randomInt(8) == 0)
                w += randomInt(16) - 8;
            if (w < bottom)
                w = bottom + randomInt(4);
            else if (w > bottom + range)
                w = bottom + range - randomInt(4);
            race.weight[i] = weightByte(w);
        }
    }
    for (int i = 1; i <= race.runners; ++i) {
        race.shortfall[i] = 0;
        const int v = race.weight[i];
        // An entered value below the bottom weight counts as a step on the scale, with 1 meaning
        // the bottom weight and 6 meaning five above it. Results are never below the bottom
        // weight, so a second call leaves them alone, and a 0 beside other entered weights stays
        // 0.
        if (v >= 1 && v < bottom) race.weight[i] = weightByte(bottom + v - 1);
    }
}

}  // namespace

// Being a novice depends on the jumps record alone, whatever the discipline of the race asked
// about.
bool day::isNovice(const gc::horse& h) {
    return h.isMaiden(1);
}

bool day::isEligible(int horseId, int raceType, int courseKind) {
    if (horseId < 1 || horseId > gameWorld::lastHorse) return false;
    const gc::horse* h = theWorld.horses[static_cast<std::size_t>(horseId)];
    return h != nullptr && isEligible(*h, raceType, courseKind);
}

// Judges a horse by race type and course only. The sex and age flags belong to a particular race
// and are tested by conditionRefusal.
bool day::isEligible(const gc::horse& h, int raceType, int courseKind) {
    const int d = courseKind != 0 ? 1 : 0;
    if (racingRules::isMaiden(raceType)) return h.isMaiden(d);
    if (racingRules::isHandicap(raceType))
        return h.hasRating(d) && h.officialRating[d] <= handicapCeiling(raceType);
    if (raceType >= racingRules::listed && raceType <= racingRules::selling) return true;
    if (isGrade(raceType)) return h.hasRating(d);
    if (racingRules::isNovice(raceType)) {
        // On courses of kind 2 the age alone decides; on kind 1 the horse must be over three and
        // still a novice. On the flat, kind 0, a novice race admits no horse.
        if (courseKind == 2) return h.age == 3;
        return courseKind == 1 && h.age > 3 && isNovice(h);
    }
    if (racingRules::isNhfRace(raceType)) return h.jumpsRuns == 0;
    return false;
}

namespace {

// The sex, age, maiden, novice, rating and ceiling tests: null or the
// refusal text.
const char* conditionRefusal(const raceDetails& race, const gc::horse& h, int d) {
    if (!h.sexAdmitted(race.sexFlags[colts], race.sexFlags[geldings], race.sexFlags[entireHorses],
                       race.sexFlags[fillies], race.sexFlags[mares]))
        return gameText(22);
    if (!h.ageAdmitted(race.ageFlags[a2], race.ageFlags[a3], race.ageFlags[a4], race.ageFlags[a5]))
        return gameText(23);
    if (racingRules::isMaiden(race.raceType) && !h.isMaiden(d)) return gameText(25);
    if (racingRules::isNovice(race.raceType) && !day::isNovice(h)) return gameText(26);
    const bool needsRating = racingRules::isHandicap(race.raceType) ||
                             racingRules::isClaiming(race.raceType) || isGrade(race.raceType);
    // Stands before the ceiling test so that an unrated horse is refused for having no rating, and
    // the comparison below only sees real ratings.
    if (!h.hasRating(d) && needsRating) return gameText(27);
    if (racingRules::isHandicap(race.raceType) &&
        h.officialRating[d] > day::handicapCeiling(race.raceType))
        return gameText(28);
    return nullptr;
}

}  // namespace

// A null result means the horse may enter. The caller must then look at displaced: 0 means there
// is a free place, any other value is the runner that has to make way. Nothing is removed here.
const char* day::entryRefusal(const raceDetails& race, const gc::horse& h, int d, int& displaced) {
    displaced = 0;
    if (const char* refusal = conditionRefusal(race, h, d)) return refusal;
    if (race.runners < maxRunners) return nullptr;
    displaced = runnerToDisplace(race, h, d);
    return displaced != 0 ? nullptr : gameText(24);
}

bool day::canEnter(int row, int meetingNumber, int raceNumber, const gc::horse* h, int d) {
    const raceDetails* race = theWorld.programme.getRace(row, meetingNumber, raceNumber);
    if (race == nullptr || h == nullptr || conditionRefusal(*race, *h, d) != nullptr) return false;
    // The row must lie beyond the countdown: with a countdown of 3, row 3 is refused and row 4
    // passes.
    if (row <= h->breedingCountdown) return false;
    return race->runners < maxRunners || runnerToDisplace(*race, *h, d) != 0;
}

// Picks the rated runner furthest below the newcomer, or 0 if there is none. For a newcomer on 80
// against 75, 70 and 70 the answer is runner 2: the strict comparison keeps the first of equals,
// and a runner with the same rating as the newcomer is never displaced.
int day::runnerToDisplace(const raceDetails& race, const gc::horse& h, int d) {
    if (!h.hasRating(d)) return 0;
    int found = 0;
    int furthest = 0;
    for (int i = 1; i <= race.runners; ++i) {
        const gc::horse* r = race.pHorseRef[i];
        if (r == nullptr || !r->hasRating(d)) continue;
        const int below = h.officialRating[d] - r->officialRating[d];
        if (below > furthest) {
            furthest = below;
            found = i;
        }
    }
    return found;
}

// Each step in type number raises the ceiling by 10, from 60 for type 2 to 80 for type 4. Types
// that are not handicaps give 0, which is not a usable limit.
int day::handicapCeiling(int raceType) {
    return racingRules::isHandicap(raceType) ? 60 + 10 * (raceType - 2) : 0;
}

int day::entryFee(int raceType, const std::uint8_t* /*ageFlags*/, int showcaseNumber) {
    static constexpr int fees[20] = {0,   50,  50,  50, 50, 50,  60,  60,  75, 200,
                                     400, 500, 750, 20, 20, 400, 500, 750, 0,  0};
    if (raceType < 1 || raceType > racingRules::raceTypeCount) return 0;
    std::int64_t fee = racingRules::moneyForSchedule(fees[raceType]);
    // The supplement is converted by moneyForSchedule separately and added to the base fee. The
    // group and grade test comes second so that its 250 replaces any 150 set before it.
    if (showcaseNumber != 0) {
        int supplement = 0;
        if (raceType >= 2 && raceType <= racingRules::listed) supplement = 150;
        if (racingRules::groupLevel(raceType) != 0 || isGrade(raceType)) supplement = 250;
        fee += racingRules::moneyForSchedule(supplement);
    }
    return static_cast<int>(fee);
}

// Suggests a weight for one horse without touching a race. Ratings below 30 are treated as 40; a
// rating of 90 gives (90 - 30) / 3 - 5 = 15 above the bottom weight, before the random part.
int day::claimingWeightFor(int rating, int d) {
    const int bottom = theSeasonTable.bottomWeight(d);
    const int range = theSeasonTable.handicapWeightRange();
    if (rating < 30) rating = 40;
    int w = bottom + randomInt(10) + (rating - 30) / 3 - 5;
    if (w < bottom)
        w = bottom + randomInt(4);
    else if (w > bottom + range)
        w = bottom + range - randomInt(8);
    return w;
}

bool racingRules::hasSeveralAgeGroups(const raceDetails& race) {
    int groups = 0;
    for (std::uint8_t f : race.ageFlags) groups += f != 0;
    return groups > 1;
}

int racingRules::ratingSpread(const raceDetails& race, int& lowest, int& highest, int d) {
    lowest = INT_MAX;
    highest = INT_MIN;
    for (int i = 1; i <= race.runners; ++i) {
        const int r = ratingOf(race.pHorseRef[i], d);
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    // Without runners the limits still hold INT_MAX and INT_MIN, and subtracting those would
    // overflow.
    if (race.runners <= 0) lowest = highest = 0;
    return highest - lowest;
}

// Weights are worked out in full integers and then clamped, so a field
// spread wider than the weight range gives the bottom weight with its
// shortfall rather than a weight that wrapped round.
void racingRules::handicapWeights(raceDetails& race, int d) {
    const int bottom = theSeasonTable.bottomWeight(d);
    const int range = theSeasonTable.handicapWeightRange();
    int lowest = 0, highest = 0;
    const int spread = ratingSpread(race, lowest, highest, d);
    for (int i = 1; i <= race.runners; ++i) {
        // The highest rating gets the bottom weight plus the full range, and the others one less
        // for each point below it. With a range of 28, a horse 33 points below comes out 5 under
        // the bottom, so it carries the bottom weight with a shortfall of 5.
        int w = bottom + range + ratingOf(race.pHorseRef[i], d) - highest;
        if (w < bottom) {
            race.shortfall[i] = weightByte(bottom - w);
            w = bottom;
        }
        race.weight[i] = weightByte(w);
    }
    if (spread <= range - 4) {
        // A narrow field is moved down towards the middle of the range by an even amount. With a
        // range of 28 and a spread of 10, f is 9 and becomes 10, leaving the runners between 8 and
        // 18 above the bottom. The margin of 4 in the test keeps the lowest runner from dropping
        // under it.
        int f = (range - spread) / 2;
        if (f % 2 != 0) ++f;
        for (int i = 1; i <= race.runners; ++i) race.weight[i] = weightByte(race.weight[i] - f);
    }
}

// Adds to the weights already set, so it must run once, after the base weights; a second call
// would add everything again. The favoured horses stay at the base and the others carry more.
void day::applyFlatAllowances(raceDetails& race) {
    int threeYearOld = 0, older = 0, sex = 0;
    if (!allowanceTerms(race, threeYearOld, older, sex)) return;
    for (int i = 1; i <= race.runners; ++i) {
        const gc::horse* h = race.pHorseRef[i];
        if (h == nullptr) continue;
        if (h->age == 3) addWeight(race, i, threeYearOld);
        if (h->age > 3) addWeight(race, i, older);
        if (h->isMale()) addWeight(race, i, sex);
    }
}

void day::applyJumpsAllowances(raceDetails& race) {
    if (!mixedSexes(race)) return;
    for (int i = 1; i <= race.runners; ++i)
        if (race.pHorseRef[i] != nullptr && race.pHorseRef[i]->isMale()) addWeight(race, i, 3);
}

bool day::allowanceTerms(const raceDetails& race, int& threeYearOld, int& older, int& sex) {
    threeYearOld = older = sex = 0;
    const int type = race.raceType;
    if (racingRules::isHandicap(type) || isGrade(type) || racingRules::isClaiming(type))
        return false;
    // The a2 and a3 pair is tested first, so a race that is also open to a4 still uses 10 and 16.
    if (race.ageFlags[a2] && race.ageFlags[a3]) {
        threeYearOld = 10;
        older = 16;
    } else if (race.ageFlags[a3] && race.ageFlags[a4]) {
        older = 6;
    }
    if (mixedSexes(race)) sex = 3;
    return threeYearOld != 0 || older != 0 || sex != 0;
}

// These figures repeat those in groupPenalty and have to be changed together with them.
bool day::groupPenaltyTerms(const raceDetails& race, int /*discipline*/, int& wonGroup1,
                            int& placedGroup1, int& wonGroup2, int& placedGroup2) {
    wonGroup1 = placedGroup1 = wonGroup2 = placedGroup2 = 0;
    switch (racingRules::groupLevel(race.raceType)) {
        case 2:
            wonGroup1 = 10;
            placedGroup1 = 4;
            wonGroup2 = 8;
            placedGroup2 = 4;
            return true;
        case 3:
            wonGroup1 = 12;
            placedGroup1 = 6;
            wonGroup2 = 8;
            placedGroup2 = 4;
            return true;
        default:
            return false;
    }
}

// Must agree with the table in listedPenalty, which is what the runners really carry.
bool day::listedPenaltyTerms(const raceDetails& race, int& group1, int& group2, int& group3) {
    const bool listed = racingRules::isListed(race.raceType);
    group1 = listed ? 14 : 0;
    group2 = listed ? 10 : 0;
    group3 = listed ? 6 : 0;
    return listed;
}

void setRaceWeights(raceDetails& race, int d) {
    const int type = race.raceType;
    if (racingRules::isHandicap(type) || isGrade(type)) {
        racingRules::handicapWeights(race, d);
        return;
    }
    if (racingRules::isClaiming(type)) {
        claimingWeights(race, d);
        return;
    }
    if (racingRules::groupLevel(type) != 0) {
        int base = baseWeight(type, d);
        // Lowers the base because applyFlatAllowances adds weight back by age. In a group 2 race
        // the base becomes 108; a three-year-old gets 10 back and carries 118, before any penalty
        // or sex allowance.
        if (d == 0 && race.ageFlags[a2] && race.ageFlags[a3]) base -= 10;
        if (theWorld.schedule == 3 && type == racingRules::group1 &&
            racingRules::hasSeveralAgeGroups(race))
            base -= 5;
        for (int i = 1; i <= race.runners; ++i) {
            const gc::horse* h = race.pHorseRef[i];
            race.weight[i] = weightByte(base + (h != nullptr ? groupPenalty(*h, type, d) : 0));
        }
    } else if (racingRules::isListed(type)) {
        for (int i = 1; i <= race.runners; ++i) {
            const gc::horse* h = race.pHorseRef[i];
            race.weight[i] =
                weightByte(baseWeight(type, d) + (h != nullptr ? listedPenalty(*h, d) : 0));
        }
    } else if (racingRules::isMaiden(type) || racingRules::isNovice(type) ||
               racingRules::isNhfRace(type) || racingRules::isSelling(type)) {
        for (int i = 1; i <= race.runners; ++i) race.weight[i] = weightByte(baseWeight(type, d));
    } else {
        // An unknown type keeps its weights: going on would add allowances to values that were not
        // set afresh.
        return;
    }
    if (d == 0)
        day::applyFlatAllowances(race);
    else
        day::applyJumpsAllowances(race);
}
