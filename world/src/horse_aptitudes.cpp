// What a horse brings to a race: its best trip as it develops, its speed
// cap, stamina and ability on the day, its rating for a riding tactic, its
// race-day behaviour, its jumping, its seasonal peak and what it is admitted to.

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "util/random.h"
#include "world/course.h"
#include "world/game_options.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/race_details.h"
#include "world/racing_rules.h"
#include "world/season_table.h"
#include "world/stable.h"
#include "world/trainer.h"

namespace gc {

namespace {

// Cuts toward zero, so results below are not rounded: 63.9 becomes 63.
int trunc(double v) {
    return static_cast<int>(v);
}

// No tactic from 1 to 9 has a factor of 0, which lets tacticRating divide by it. Tactic 9 depends
// on difficulty: 0.45 at 3, 0.9 at 1 and the table's 0.8 otherwise. Numbers outside the range
// count as 1.0.
float tacticFactor(int tactic) {
    static const float factors[10] = {0, 0.75f, 0.9f, 1.0f, 0.85f, 0.7f, 0.55f, 0.35f, 0.25f, 0.8f};
    if (tactic == 9) {
        if (theGameOptions.difficulty == 3) return 0.45f;
        if (theGameOptions.difficulty == 1) return 0.9f;
    }
    return tactic >= 1 && tactic <= 9 ? factors[tactic] : 1.0f;
}

bool trainedForPlayer(const horse& h) {
    return h.pTrainer != nullptr && h.pTrainer->isPlayer != 0;
}

// Upgrades are numbered from 1, so 0 must not be passed.
bool playersStableHas(const horse& h, int upgrade) {
    return trainedForPlayer(h) && h.pTrainer->pStable != nullptr &&
           h.pTrainer->pStable->upgrades[upgrade - 1] != 0;
}

// Unlike playersStableHas, this accepts a computer trainer's stable too.
bool stableTrainingSettingOn(const horse& h) {
    return h.pTrainer != nullptr && h.pTrainer->pStable != nullptr &&
           h.pTrainer->pStable->trainingSetting != 0;
}

int fittedEquipment(const horse& h) {
    return h.pTrainer != nullptr ? h.pTrainer->equipmentOf(h.id) : 0;
}

}  // namespace

// Works in quarter furlongs. A young horse's best trip grows from a short starting value toward
// the stored one, and the result is at least 16 quarters, or four furlongs.
int horse::developedDistance(int d) const {
    if (d < 0 || d > 2) return 16;
    const int stored = distanceAptitude[d];
    int result = stored;
    if (d == 0) {
        if (age < 4 && developmentDays < developmentSpan) {
            const float p = racingRules::percentOf(developmentSpan, developmentDays);
            // Horses of 11 furlongs and more draw their starting offset on each call, so two calls
            // can differ and both advance the random sequence. A stored 48 is 12 furlongs; halfway
            // through development it gives 36 with offset 4 or 38 with offset 8.
            const int furlongs = aptitudeFurlongs(0, 0);
            int offset = 0;
            if (furlongs >= 13)
                offset = randomInt(2) == 0 ? 12 : 16;
            else if (furlongs >= 11)
                offset = randomInt(2) == 0 ? 4 : 8;
            result = trunc(p / 100.0 * (stored - offset - 20)) + offset + 20;
        }
    } else if (age < peakAge) {
        const float p = racingRules::percentOf(peakAge, age);
        // The jumping trips start from 64 quarters and reach the stored value at peakAge: a stored
        // 96 at 50 percent gives 80.
        result = trunc(p / 100.0 * (stored - 64)) + 64;
    }
    return result < 16 ? 16 : result;
}

int horse::bestDistanceQuarters(int d) const {
    // Foreign horses use their stored trip at any age and make no draw.
    if (isForeign()) return d >= 0 && d <= 2 ? distanceAptitude[d] : 0;
    return developedDistance(d);
}

int horse::bestDistance(int d) const {
    return aptitudeFurlongs(d, bestDistanceQuarters(d));
}

bool horse::suitsDistance(int d, int quarters) const {
    // Fetched once and reused, since a second call could draw another offset and give a different
    // trip.
    const int b = bestDistanceQuarters(d);
    return racingRules::tripSuits(b, aptitudeFurlongs(d, b), quarters);
}

// Compares with the stored trip, not the developed one. Above 12 furlongs one furlong more also
// matches: 14 accepts 14 and 15, while 12 accepts only 12.
bool horse::distanceMatch(int d, int furlongs) const {
    const int own = aptitudeFurlongs(d, 0);
    return furlongs == own || (furlongs == own + 1 && own > 12);
}

int horse::allWeatherAffinity(int going) const {
    if (allWeatherGoing == 0) return 0;
    return going == allWeatherGoing ? 2 : 1;
}

int horse::topSpeed(int going, int surfaceFlag, int furlongs) const {
    return racingRules::topSpeedOn(speed, going, surfaceFlag, furlongs);
}

// Only two-year-olds are held back. They start from 60 percent of their ability and close the gap
// with development and the day of the year: ability 80 has a base of 48, and at 50 percent
// progress gives 64.
int horse::currentAbility() const {
    if (age != 2) return ability;
    // Adding 365 before the second remainder keeps days below 1 within 1 to 365, so day 0 gives
    // 365.
    const int dayOfYear = ((theWorld.today - 1) % 365 + 365) % 365 + 1;
    const float p = racingRules::percentOf(365, dayOfYear);
    // Progress stops at 95 percent.
    const double d = std::min(2.0 * development + p, 95.0);
    const int f = trunc(ability - ability * 0.4);
    return trunc(d / 100 * (ability - f) + f);
}

// Each step cuts to a whole number before the next, so their order affects the result: a base of
// 100 with upgrade 1 gives 110, at age two 71 and over 10 furlongs 63.
int horse::stamina(int furlongs) const {
    int s = staminaBase;
    if (playersStableHas(*this, 1)) s = trunc(s * 1.1);
    if (age == 2) s = trunc(s * 0.65);
    // The correction is neutral at 15 furlongs, takes 2 percent off for each furlong less and adds
    // 2 for each one more. A distance of 0, or of 20 and above, is not corrected.
    if (furlongs > 0 && furlongs < 20) s = trunc(s * (1 - (15 - furlongs) * 0.02));
    return s;
}

// With fromTactic 0 the rating is built from stamina; otherwise value is converted from one tactic
// to the other.
int horse::tacticRating(int tactic, int furlongs, int fromTactic, int value) const {
    if (fromTactic == 0) {
        // Here tactic 9 takes the factor of the horse's own running style.
        const float factor = tactic == 9 ? tacticFactor(runningStyle) : tacticFactor(tactic);
        return trunc(double(factor) * stamina(furlongs));
    }
    if (tactic == fromTactic || value <= 0) return value;
    // Dividing takes the old tactic out again: 90 under tactic 2 has a base of 100 and becomes 85
    // under tactic 4.
    const int base = trunc(value / double(tacticFactor(fromTactic)));
    return trunc(base * double(tacticFactor(tactic)));
}

// Turns a race-day outcome into a code that obstacleScore weighs; outcomes 1 and 2 give 0.
int horse::behaviourCode(int outcome) const {
    switch (outcome) {
        case 0:
            return temperament >= 2 ? 2 : std::max<int>(temperament, 0);
        case 3:
            return temperament == 0 ? 4 : temperament == 1 ? 3 : 0;
        case 4:
            return 5;
        default:
            return 0;
    }
}

// Draws an outcome from 0 to 4, first by temperament, then adjusted for inexperience, the race's
// sex flags and the stable's training setting. Conditions that stop early also skip their draws,
// so reordering them shifts later random numbers.
int horse::raceDayTemperament(bool showcase, const ::raceDetails& race,
                              const ::course& layout) const {
    const bool player = trainedForPlayer(*this);
    // A tired horse usually ends here with 0 if the player trains it, two times in three against
    // one in three for others.
    if (energy < 400 && (player ? randomInt(3) != 0 : randomInt(3) == 0)) return 0;
    const bool N = !showcase;
    const int t = temperament;
    int outcome;
    if (t == 0) {
        outcome = (!N && randomInt(3) != 0 ? 1 : 0);
        outcome += randomInt(6) == 0 ? 1 : 0;
        outcome += randomInt(50) == 0 ? 1 : 0;
    } else if (t == 1) {
        if (randomInt(65) == 0)
            outcome = 0;
        else if (randomInt(N ? 30 : 6) != 0)
            outcome = 1;
        else
            outcome = randomInt(N ? 40 : 8) != 0 ? 3 : 4;
    } else if (t == 2) {
        // In a showcase race the second draw raises the chance of this branch from one half to
        // five in six.
        if (randomInt(2) != 0 || (!N && randomInt(3) != 0))
            outcome = randomInt(9) == 0 ? 4 : 2;
        else
            outcome = randomInt(80) == 0 ? 0 : 1;
    } else if (t == 3) {
        if (randomInt(3) != 0 || (!N && randomInt(6) != 0))
            outcome = randomInt(3) == 0 ? 3 : 4;
        else
            outcome = randomInt(100) == 0 ? 0 : 2;
    } else {
        outcome = 1;
    }

    const bool jumpsCourse = layout.kind() != 0;
    const char* figures = formFigures(jumpsCourse ? 1 : 0);
    const std::size_t figureCount = std::strlen(figures);
    // Horses of up to three years with at most three form figures under this code get extra draws;
    // temperament 0 joins them only one time in 40.
    if (figureCount <= 3 && age <= 3 && (t != 0 || randomInt(40) == 0)) {
        const bool sprinter = isSprinter();
        const bool middle = isMiddleDistance();
        const bool stayer = isStayer();
        // The draws stand left of the flags, so they are made even for a horse of another trip.
        if ((randomInt(4) == 0 && sprinter) || (randomInt(7) == 0 && middle) ||
            (randomInt(20) == 0 && stayer)) {
            outcome = 3;
        }
        if (t == 3 && randomInt(4) != 0) outcome = stayer && randomInt(2) != 0 ? 3 : 4;
        if (showcase && ((randomInt(3) == 0 && sprinter) || (randomInt(8) == 0 && middle) ||
                         (randomInt(40) == 0 && stayer))) {
            outcome = 3 + randomInt(2);
        }
        // A first-time runner can move up one more step, which is less likely for stayers and
        // middle-distance horses.
        if (figureCount == 0) {
            const bool goesOn = stayer ? randomInt(4) == 0 : randomInt(3) != 0;
            if (goesOn) {
                if (!middle)
                    outcome += 1;
                else if (randomInt(3) == 0)
                    outcome += 1;
            }
        }
    }
    if (race.sexFlags[0] == 0 && race.sexFlags[1] == 0 && randomInt(10) != 0) {
        outcome -= 1 + randomInt(2);
    }
    // The steps above can leave values from -2 to 5, outside the range callers get.
    outcome = std::clamp(outcome, 0, 4);
    if (stableTrainingSettingOn(*this) && outcome > 1 && randomInt(3) != 0) outcome = 1;
    return outcome;
}

// Loses 8 percent for each year away from peakAge, younger or older: an ability of 10 three years
// off gives 7.
int horse::jumpingSkill() const {
    const int years = std::abs(age - peakAge);
    return trunc(jumpingAbility * (1 - 0.08 * years));
}

// Builds a factor from readiness, behaviour, obstacle preference and position, multiplies it by
// the jumping skill and sets fell when the score does not exceed fallRisk. Kind 0 means no
// obstacle.
int horse::obstacleScore(int position, int kind, bool& fell, int outcome, int raceLength) const {
    fell = false;
    if (kind == 0) return 0;
    // Four position steps make one furlong, counted from 1. From 24 on the count is eased, so 28
    // becomes 26.
    int d = position / 4 + 1;
    if (d >= 24) d -= (d - 20) / 4;
    int L = jumpingSkill();
    // Inexperience scales the skill down: skill 8 needs 24 sections, and with 12 behind it the
    // horse jumps as a 4. The more skilful the horse, the fewer sections it needs.
    const int span = 40 - 2 * L;
    if (L != 0 && sectionsRaced < span) {
        L = std::max(1, trunc(L * double(racingRules::percentOf(span, sectionsRaced)) / 100));
    }
    const int ready = readiness();
    double o = ready == 1 ? 1.0 : ready == 2 ? 0.85 : 0.65;
    const int code = behaviourCode(outcome);
    if (code == 5)
        o -= 0.4;
    else if (code == 4)
        o -= 0.15;
    if ((kind == 1 && obstaclePreference == 0) || (kind == 2 && obstaclePreference == 1)) o -= 0.1;
    const int best = bestDistance(kind);
    if (best < d) o *= (14 - std::min(d - best, 6)) / 10.0;
    // Costs 0.35 in the first two furlongs and in a final stretch whose start varies by a draw;
    // that draw is skipped when the first test already holds.
    if (d < 3 || position >= raceLength - randomInt(5) - 10) o -= 0.35;
    double score = std::max(1.0, o * L);
    if (age <= 3)
        score *= 0.7;
    else if (age == 4)
        score *= 0.85;
    else if (age == 5)
        score *= 0.95;
    // Compared before the cut to a whole number, so 4.6 clears a risk of 4 although 4 is returned.
    fell = score <= fallRisk;
    return trunc(score);
}

// The season is split into twentieths. With 200 days and peakStart 3 the peak runs from day 20 to
// day 70 or 80; the end is drawn on each call that gets past the start, so answers can differ in
// between.
bool horse::inSeasonalPeak(bool firstDay, bool lastDay) const {
    const int k = peakStart;
    if (k == 0) return false;
    const int length = theSeasonTable.seasonLength();
    const int w = length / 20;
    const int t = firstDay ? 1 : lastDay ? length - 1 : theSeasonTable.dayOfSeason();
    return (k - 1) * w <= t && t <= (k + 4 + randomInt(2)) * w;
}

bool horse::ageAdmitted(bool twoYearOlds, bool threeYearOlds, bool fourAndOlder,
                        bool fiveAndOlder) const {
    if (age == 2 && !twoYearOlds) return false;
    if (age == 3 && !threeYearOlds) return false;
    // Reached by two- and three-year-olds only if their own flag let them through; for older
    // horses this flag covers five and up as well.
    if (fourAndOlder) return true;
    if (age == 4) return false;
    if (age > 4) return fiveAndOlder;
    return true;
}

bool horse::sexAdmitted(bool colts, bool geldings, bool horses, bool fillies, bool mares) const {
    switch (sex) {
        case colt:
            return colts;
        case gelding:
            return geldings;
        case entireHorse:
            return horses;
        case filly:
            return fillies;
        case mare:
            return mares;
        default:
            return false;
    }
}

// A horse without a jumpingCap passes only if it is old enough and rated low enough, both against
// drawn limits, so repeated calls can disagree.
bool horse::isJumpsCandidate() const {
    if (theWorld.schedule != 1) return false;
    if (jumpingCap != 0) return true;
    return (nationality == 0 || nationality == 5) && age >= 7 + randomInt(2) &&
           officialRating[0] <= 70 + randomInt(10);
}

int horse::equipment() const {
    return fittedEquipment(*this);
}

// On a scale where 800 is full. At 400 energy or less the energy itself counts: level 80 gives 800
// when fresh but 600 with 200 energy.
int horse::condition() const {
    return energy <= 400 ? energy + 5 * conditionLevel : 10 * conditionLevel;
}

// 1 is the best and 3 the worst, which an injury forces. Fitness 48 is 80 percent and condition
// 700 counts as 97.5 with its bonus of 10, so the mean of 88.75 gives 2.
int horse::readiness() const {
    if (injuryDays > 0) return 3;
    const float fit = racingRules::percentOf(60, fitness);
    const double cond = std::min(100.0, double(racingRules::percentOf(800, condition())) + 10);
    const double mean = (fit + cond) / 2;
    return mean >= 90 ? 1 : mean >= 75 ? 2 : 3;
}

}  // namespace gc
