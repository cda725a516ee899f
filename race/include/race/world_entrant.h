#pragma once
// The engine's runners taken from the world: a horse of the programme with
// its jockey and trainer, and the programme's current race as a raceCard.

#include "race/race_card.h"
#include "race/race_entrant.h"

namespace gc {
class horse;
class jockey;
class trainer;
}  // namespace gc
struct raceDetails;
struct meeting;
class day;
class course;

class worldEntrant : public raceEntrant {
  public:
    // Copies the values the engine reads; the objects must outlive the race.
    void attach(gc::horse* h, gc::jockey* j);

    int bestDistance(int discipline) override;
    int bestDistanceQuarters(int discipline) override;
    bool suitsDistance(int discipline, int quarters) override;
    int topSpeed(int going, int surfaceFlag, int furlongs) override;
    int tacticRating(int tactic, int furlongs, int fromTactic, int value) override;
    int currentAbility() override;
    int behaviourCode(int outcome) override;
    bool inSeasonalPeak(bool firstDay, bool lastDay) override;
    int allWeatherAffinity(int going) override;
    int condition() override;
    int checkInjury(int furlongs, int mode, int discipline) override;
    int formFiguresLength(int discipline) override;
    bool isShortSprinter() override;
    bool isSprinter() override;
    bool isMiddleDistance() override;
    bool abilityTest() override;
    bool tacticalTest() override;
    bool rankChance() override;
    bool isTacticSpecialist(int tactic) override;
    int apprenticeClaim() override;
    int chooseTactic(int instruction, int furlongs, int discipline) override;
    int chooseRidingTactic(int style, int raceType, int prize) override;
    void addInjuryNews() override;

  private:
    gc::horse* pHorse = nullptr;
    gc::jockey* pJockey = nullptr;
    gc::trainer* pTrainer = nullptr;
};

// Fills card and entrants (slots 1..runners) from a race of a meeting; false,
// with the card left empty, when the race's course or a runner's horse is missing.
bool cardFromProgrammeRace(raceCard& card, worldEntrant* entrants, raceDetails& race,
                           const meeting& venue, bool gallopTrial);

// Makes the programme's current race (today's attended meeting and race, or
// the gallop trial's on trialDay while a trial runs) the race that
// prepareRace takes up. False, with no race selected, when there is none.
bool setProgrammeRace(day* trialDay);

// How well a horse would run a race of the programme not yet run, on a
// layout and going (the programme's entry scoring).
int rateRunnerForRace(gc::horse& h, const course& layout, const raceDetails& race, int going);

// Writes the tactics the race settled back into the programme's race.
void copyTacticsBack(const raceCard& card, raceDetails& race);
