#pragma once
// A runner described by plain values alone, answering the engine's questions
// from them. Races can be decided with it where no world is loaded (the
// engine's tests and benchmarks); its answers follow the horse's, jockey's and
// trainer's own rules where those need nothing beyond these values.

#include "race/race_entrant.h"

class basicEntrant : public raceEntrant {
  public:
    int distanceQuarters[3] = {32, 96, 96};  // best distance by discipline
    int staminaBase = 300;
    int ability = 60;
    int temperament = 0;
    int allWeatherGoing = 0;  // 0 none
    int conditionValue = 600;
    int injuryDays = 0;  // found by the check at the start
    int formLength[2] = {4, 4};
    bool seasonalPeak = false;
    int difficulty = 2;
    int rank = 50;           // the jockey's rank
    int specialisation = 0;  // 0 none, 1 hold-up, 2 front-running, 3 prominent
    int wins = 100;          // the jockey's wins (an apprentice's claim)
    int injuryNews = 0;      // news items raised

    int bestDistance(int discipline) override;
    int bestDistanceQuarters(int discipline) override;
    bool suitsDistance(int discipline, int quarters) override;
    int topSpeed(int going, int surfaceFlag, int furlongs) override;
    int tacticRating(int tactic, int furlongs, int fromTactic, int value) override;
    int currentAbility() override { return ability; }
    int behaviourCode(int outcome) override;
    bool inSeasonalPeak(bool, bool) override { return seasonalPeak; }
    int allWeatherAffinity(int going) override;
    int condition() override { return conditionValue; }
    int checkInjury(int, int, int) override { return injuryDays; }
    int formFiguresLength(int discipline) override { return formLength[discipline != 0 ? 1 : 0]; }
    bool isShortSprinter() override { return bestDistance(0) < 7; }
    bool isSprinter() override { return bestDistance(0) < 8; }
    bool isMiddleDistance() override { return bestDistance(0) >= 8 && bestDistance(0) <= 13; }

    bool abilityTest() override;
    bool tacticalTest() override;
    bool rankChance() override;
    bool isTacticSpecialist(int tactic) override;
    int apprenticeClaim() override;
    int chooseTactic(int instruction, int, int) override { return instruction; }

    int chooseRidingTactic(int style, int, int) override {
        return style < 1 ? 1 : style > 8 ? 8 : style;
    }
    void addInjuryNews() override { ++injuryNews; }
};

// A runner of a random make-up, every value within its range (seeded draws).
void randomEntrant(basicEntrant& e);

// A race of the given field and trip with random runners, draws, weights,
// tactics and course; jumps races run on one of the two obstacle kinds.
struct raceCard;
void randomRaceCard(raceCard& card, basicEntrant* entrants, int runners, int furlongs, bool jumps);
