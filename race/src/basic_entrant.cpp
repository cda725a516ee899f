/*
 * Answers the race engine's questions about a runner from plain stored values, and fills such
 * runners and a whole race card at random. Trip, speed and tactic answers are worked out from the
 * fields alone, while the ability, tactical and rank tests draw from randomInt, so asking them
 * moves the random sequence on. randomRaceCard builds each runner through randomEntrant and stores
 * its address in the card, so the entrants must outlive the card's use.
 */
#include "race/basic_entrant.h"

#include <cstdlib>

#include "race/race_card.h"
#include "util/random.h"
#include "world/racing_rules.h"

namespace {

// A trip in quarter furlongs as furlongs, half a furlong and more rounding
// up. Every trip here is at least 16 quarters, so unsigned division does.
int furlongsOf(int quarters) {
    const unsigned q = static_cast<unsigned>(quarters);
    // The 0 to 3 quarters left over halve to 0, 0, 1 and 1, so 21 quarters give 5 furlongs and 22
    // give 6.
    return static_cast<int>(q / 4 + (q % 4) / 2);
}

// The share of the stamina base a tactic is worth. Tactic 9 depends on the difficulty: 0.9 at 1,
// 0.45 at 3 and the table's 0.8 otherwise. A tactic outside 1 to 9 gives 1, so the table's zero is
// never returned and tacticRating can divide by the result.
float tacticFactor(int tactic, int difficulty) {
    static const float factors[10] = {0, 0.75f, 0.9f, 1.0f, 0.85f, 0.7f, 0.55f, 0.35f, 0.25f, 0.8f};
    if (tactic == 9) {
        if (difficulty == 3) return 0.45f;
        if (difficulty == 1) return 0.9f;
    }
    return tactic >= 1 && tactic <= 9 ? factors[tactic] : 1.0f;
}

}  // namespace

int basicEntrant::bestDistanceQuarters(int discipline) {
    // An unknown discipline falls back to the first entry. The floor of 16 on the next line is
    // what furlongsOf relies on.
    const int q = distanceQuarters[discipline >= 0 && discipline <= 2 ? discipline : 0];
    return q < 16 ? 16 : q;
}

int basicEntrant::bestDistance(int discipline) {
    return furlongsOf(bestDistanceQuarters(discipline));
}

bool basicEntrant::suitsDistance(int discipline, int quarters) {
    const int b = bestDistanceQuarters(discipline);
    return racingRules::tripSuits(b, furlongsOf(b), quarters);
}

int basicEntrant::topSpeed(int going, int surfaceFlag, int furlongs) {
    return racingRules::topSpeedOn(horse.speed, going, surfaceFlag, furlongs);
}

// Works in two ways. With fromTactic 0 it ignores value and rates the tactic from the stamina
// base; otherwise it converts a rating already held for fromTactic into one for tactic.
int basicEntrant::tacticRating(int tactic, int furlongs, int fromTactic, int value) {
    if (fromTactic == 0) {
        const int t = tactic == 9 ? horse.runningStyle : tactic;
        int s = staminaBase;
        if (horse.age == 2) s = static_cast<int>(s * 0.65);
        // Scales around 15 furlongs: 10 furlongs multiply by 0.9 and 18 by 1.06. Trips of 20 or
        // more, or of 0 or less, leave the base alone.
        if (furlongs > 0 && furlongs < 20) s = static_cast<int>(s * (1 - (15 - furlongs) * 0.02));
        return static_cast<int>(double(tacticFactor(t, difficulty)) * s);
    }
    if (tactic == fromTactic || value <= 0) return value;
    // Takes the old factor out, then puts the new one in: 200 at tactic 3 becomes 150 at tactic 1.
    // Both steps truncate, so converting there and back can lose a unit: 100 at tactic 1 becomes
    // 133 at tactic 3 and returns as 99.
    const int base = static_cast<int>(value / double(tacticFactor(fromTactic, difficulty)));
    return static_cast<int>(base * double(tacticFactor(tactic, difficulty)));
}

// The same temperament reads differently by outcome: 0, 1 and 2 or more give 0, 1 and 2 for
// outcome 0, but 4, 3 and 0 for outcome 3.
int basicEntrant::behaviourCode(int outcome) {
    switch (outcome) {
        case 0:
            return temperament >= 2 ? 2 : temperament;
        case 3:
            return temperament == 0 ? 4 : temperament == 1 ? 3 : 0;
        case 4:
            return 5;
        default:
            return 0;
    }
}

// 0 means no all-weather preference at all, 1 a preference for another going and 2 a match.
int basicEntrant::allWeatherAffinity(int going) {
    if (allWeatherGoing == 0) return 0;
    return going == allWeatherGoing ? 2 : 1;
}

bool basicEntrant::abilityTest() {
    // An apprentice counts for half, rounded down, so ability 7 is tested as 3. A failed first
    // draw gets an even second chance, which means the number of draws used varies.
    const int a = jockey.isApprentice ? jockey.ability / 2 : jockey.ability;
    if (randomInt(11) + 1 <= a) return true;
    return randomInt(2) != 0;
}

bool basicEntrant::tacticalTest() {
    if (randomInt(11) + 1 <= jockey.tactical) return true;
    return randomInt(2) != 0;
}

bool basicEntrant::rankChance() {
    // Rank 99 gives 9, which passes for draws 0 to 9 out of 20. The one-in-three draw is made only
    // after that passes.
    return rank / 10 >= randomInt(20) && randomInt(3) == 0;
}

bool basicEntrant::isTacticSpecialist(int tactic) {
    return (specialisation == 3 && tactic == 5) ||
           (specialisation == 1 && (tactic == 3 || tactic == 4)) ||
           (specialisation == 2 && tactic == 7);
}

int basicEntrant::apprenticeClaim() {
    if (!jockey.isApprentice) return 0;
    // The claim shrinks at 20, 50 and 95 wins: 19 wins still give 7, 20 give 5 and 95 give none.
    return wins < 20 ? 7 : wins < 50 ? 5 : wins < 95 ? 3 : 0;
}

// Each draw moves the shared sequence on, so adding, removing or reordering a line changes the
// values drawn after it. Some draws are conditional, such as the gelding draw, which is made only
// for a male.
void randomEntrant(basicEntrant& e) {
    entrantHorse& h = e.horse;
    h.age = 2 + randomInt(9);
    h.isMale = randomInt(2) != 0;
    h.isGelding = h.isMale && randomInt(3) == 0;
    h.unruly = randomInt(8) == 0;
    h.isForeign = randomInt(20) == 0;
    h.officialRating[0] = randomInt(4) == 0 ? -1 : 30 + randomInt(90);
    h.officialRating[1] = randomInt(2) == 0 ? -1 : 60 + randomInt(100);
    h.daysSinceRun[0] = randomInt(5) == 0 ? -1 : randomInt(200);
    h.daysSinceRun[1] = randomInt(3) == 0 ? -1 : randomInt(200);
    h.runningStyle = 1 + randomInt(8);
    h.goingPreference = 1 + randomInt(7);
    h.attitude = 1 + randomInt(5);
    h.quality = 1 + randomInt(4);
    h.favouriteCourse = randomInt(6);
    h.peakAge = 3 + randomInt(6);
    h.peakStrength = 1 + randomInt(5);
    h.raceAmplifier = 5 + randomInt(11);
    h.effortScale = 1 + randomInt(3);
    h.obstaclePreference = randomInt(2);
    h.greenRuns = randomInt(3);
    h.fitness = randomInt(61);
    h.energy = 200 + randomInt(700);
    h.suitedEquipment = randomInt(4) == 0 ? 1 + randomInt(3) : 0;
    h.jumpingCap = randomInt(10) == 0 ? 0 : 1 + randomInt(10);
    h.build = randomInt(3);
    h.stallsSkill = 1 + randomInt(6);
    h.acceleration = 20 + randomInt(50);
    h.stepTrait = randomInt(3);
    h.paceTrait = randomInt(6) == 0;
    h.positionTrait = randomInt(6) == 0;
    h.homeSchedule = 1 + randomInt(3);
    h.preRaceValue = randomInt(100);
    h.speed = 300 + randomInt(80);

    e.jockey.id = 1 + randomInt(245);
    e.jockey.ability = 1 + randomInt(10);
    e.jockey.tactical = 2 + randomInt(9);
    e.jockey.isApprentice = randomInt(6) == 0;
    e.jockey.raceModifier = randomInt(5) - 2;

    e.trainer.isPlayer = randomInt(8) == 0;
    // The ranges do not overlap: 141 to 146 for a player's trainer, 1 to 140 for the rest.
    e.trainer.referenceNumber = e.trainer.isPlayer ? 141 + randomInt(6) : 1 + randomInt(140);
    e.trainer.equipmentFitted = randomInt(4) == 0 ? randomInt(4) : 0;
    e.trainer.stableUpgrade2 = randomInt(4) == 0;
    e.trainer.stableUpgrade4 = randomInt(4) == 0;
    e.trainer.stableIllness = randomInt(10) == 0;

    // Rounded to furlongs, these span 5 to 20 for discipline 0 and 16 to 36 for the others, the
    // same limits randomRaceCard gives its courses.
    e.distanceQuarters[0] = 20 + randomInt(60);
    e.distanceQuarters[1] = 64 + randomInt(80);
    e.distanceQuarters[2] = 64 + randomInt(80);
    e.staminaBase = 150 + randomInt(300);
    e.ability = 30 + randomInt(90);
    e.temperament = randomInt(4);
    e.allWeatherGoing = randomInt(3) == 0 ? 8 + randomInt(3) : 0;
    e.conditionValue = randomInt(801);
    e.injuryDays = randomInt(15) == 0 ? 1 + randomInt(30) : 0;
    e.formLength[0] = randomInt(9);
    e.formLength[1] = randomInt(9);
    e.seasonalPeak = randomInt(3) == 0;
    e.difficulty = 1 + randomInt(3);
    e.rank = randomInt(100);
    e.specialisation = randomInt(4);
    e.wins = randomInt(150);
}

// Slots 1 to runners are used, so entrants needs room for runners + 1 elements. The trip is taken
// as given and not checked against the course limits set below.
void randomRaceCard(raceCard& card, basicEntrant* entrants, int runners, int furlongs, bool jumps) {
    card = raceCard{};
    card.runners = runners;
    card.furlongs = furlongs;
    card.raceType = 1 + randomInt(19);
    card.showcaseNumber = randomInt(5) == 0 ? 1 + randomInt(40) : 0;
    card.prize = 1000 + randomInt(50000);
    card.layout = randomInt(3) == 0 ? 1 : 0;
    card.going = randomInt(4) == 0 ? 8 + randomInt(3) : 1 + randomInt(7);
    card.course.id = 1 + randomInt(5);
    card.course.discipline = jumps ? 1 + randomInt(2) : 0;
    card.course.thirdSurface = randomInt(4) == 0;
    card.course.finishType = randomInt(7);
    card.course.finishCount = randomInt(4);
    card.course.descriptionCode = randomInt(7);
    card.course.extraDigit = randomInt(3) == 0 ? 5 + randomInt(8) : 0;
    card.course.minDistance = jumps ? 16 : 5;
    card.course.maxDistance = jumps ? 36 : 20;
    card.drawBiasSide = randomInt(3);
    card.drawBiasStrength = randomInt(10);
    card.drawBiasReach = 5 + randomInt(12);
    card.gallopTrial = randomInt(30) == 0;
    card.difficulty = 1 + randomInt(3);
    for (int i = 1; i <= runners; ++i) {
        basicEntrant& e = entrants[i];
        // Resets the runner first, so a reused array carries nothing over from an earlier card.
        e = basicEntrant{};
        randomEntrant(e);
        card.entrant[i] = &e;
        card.draw[i] = i;
        card.weight[i] = card.bottomWeight[jumps ? 1 : 0] + randomInt(30);
        card.tactic[i] = static_cast<std::uint8_t>(randomInt(9));
        card.temperament[i] = static_cast<std::uint8_t>(randomInt(6));
        coursePreferenceCell& cell = card.preferences[i];
        // Only a player's runner can get preferences, and then half the time; the other cells keep
        // the defaults of the fresh card.
        if (e.trainer.isPlayer && randomInt(2) == 0) {
            for (int f = 1; f <= 7; ++f) cell.flag[f] = randomInt(4) == 0;
            cell.choice = randomInt(3) == 0 ? static_cast<std::uint8_t>(1 + randomInt(3)) : 0;
            cell.value = randomInt(10);
        }
    }
    // Shuffles the draw by swapping each slot, from the last down, with one at or below it. Swaps
    // keep each number from 1 to runners in use exactly once: 1 2 3 with j = 1 at i = 3 becomes 3
    // 2 1. A single runner keeps draw 1.
    for (int i = runners; i > 1; --i) {
        const int j = 1 + randomInt(i);
        const int keep = card.draw[i];
        card.draw[i] = card.draw[j];
        card.draw[j] = keep;
    }
}
