/*
 * Turns the game's horses, jockeys, trainers and meetings into the card and entrants that the race
 * code works on. Attaching an entrant copies plain values out of the game objects and keeps
 * pointers to them, so later questions can still be forwarded to the live horse, rider or trainer.
 * Building a programme race checks it first, then fills the card and attaches one entrant per
 * runner; setting it as the current race comes last. Chosen tactics travel the other way, from the
 * card back to the race.
 */
#include "race/world_entrant.h"

#include <cstring>

#include "race/race_engine.h"
#include "world/course.h"
#include "world/game_options.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/jockey.h"
#include "world/programme_day.h"
#include "world/race_details.h"
#include "world/racing_rules.h"
#include "world/season_table.h"
#include "world/stable.h"
#include "world/trainer.h"

// Takes a snapshot: the copied fields do not follow later changes to the horse, while the
// forwarding methods below read it live. The horse must not be null, since it is read at once; the
// rider may be null, and so may the horse's trainer.
void worldEntrant::attach(gc::horse* h, gc::jockey* j) {
    pHorse = h;
    pJockey = j;
    pTrainer = h->pTrainer;
    entrantHorse& f = horse;
    f.age = h->age;
    f.isMale = h->isMale();
    f.isGelding = h->isGelding();
    f.isForeign = h->isForeign();
    f.unruly = h->unruly != 0;
    for (int d = 0; d < 2; ++d) {
        f.officialRating[d] = h->officialRating[d];
        f.daysSinceRun[d] = h->daysSinceRun[d];
    }
    f.runningStyle = h->runningStyle;
    f.goingPreference = h->goingPreference;
    f.attitude = h->attitude;
    f.quality = h->quality;
    f.favouriteCourse = h->favouriteCourse;
    f.peakAge = h->peakAge;
    f.peakStrength = h->peakStrength;
    f.raceAmplifier = h->raceAmplifier;
    f.effortScale = h->effortScale;
    f.obstaclePreference = h->obstaclePreference;
    f.greenRuns = h->greenRuns;
    f.fitness = h->fitness;
    f.energy = h->energy;
    f.suitedEquipment = h->suitedEquipment;
    f.jumpingCap = h->jumpingCap;
    f.build = h->build;
    f.stallsSkill = h->stallsSkill;
    f.acceleration = h->acceleration;
    f.stepTrait = h->stepTrait;
    f.paceTrait = h->paceTrait != 0;
    f.positionTrait = h->positionTrait != 0;
    f.homeSchedule = h->homeSchedule;
    f.preRaceValue = h->preRaceValue;
    f.speed = h->speed;

    // Resetting first matters because entrants are reused from race to race: without it, a runner
    // with no rider would keep the values of the rider attached before.
    jockey = entrantJockey{};
    if (j != nullptr) {
        jockey.id = j->id;
        jockey.ability = j->ability;
        jockey.tactical = j->tactical;
        jockey.isApprentice = j->isApprentice != 0;
        jockey.raceModifier = j->raceModifier;
    }
    trainer = entrantTrainer{};
    if (pTrainer != nullptr) {
        trainer.isPlayer = pTrainer->isPlayer != 0;
        trainer.referenceNumber = pTrainer->id;
        trainer.equipmentFitted = h->equipment();
        const ::stable* yard = pTrainer->pStable;
        if (yard != nullptr) {
            // The names count upgrades from 1 and the array from 0, so upgrade 2 is read from
            // index 1 and upgrade 4 from index 3.
            trainer.stableUpgrade2 = yard->upgrades[1] != 0;
            trainer.stableUpgrade4 = yard->upgrades[3] != 0;
            trainer.stableIllness = yard->illnessDays > 0;
        }
    }
}

int worldEntrant::bestDistance(int d) {
    return pHorse->bestDistance(d);
}
int worldEntrant::bestDistanceQuarters(int d) {
    return pHorse->bestDistanceQuarters(d);
}
bool worldEntrant::suitsDistance(int d, int quarters) {
    return pHorse->suitsDistance(d, quarters);
}
int worldEntrant::topSpeed(int going, int surfaceFlag, int furlongs) {
    return pHorse->topSpeed(going, surfaceFlag, furlongs);
}
int worldEntrant::tacticRating(int tactic, int furlongs, int fromTactic, int value) {
    return pHorse->tacticRating(tactic, furlongs, fromTactic, value);
}
int worldEntrant::currentAbility() {
    return pHorse->currentAbility();
}
int worldEntrant::behaviourCode(int outcome) {
    return pHorse->behaviourCode(outcome);
}
bool worldEntrant::inSeasonalPeak(bool firstDay, bool lastDay) {
    return pHorse->inSeasonalPeak(firstDay, lastDay);
}
int worldEntrant::allWeatherAffinity(int going) {
    return pHorse->allWeatherAffinity(going);
}
int worldEntrant::condition() {
    return pHorse->condition();
}

int worldEntrant::checkInjury(int furlongs, int mode, int discipline) {
    return pHorse->checkInjury(furlongs, mode != 0, discipline);
}

// Any nonzero d selects list 1, so the index passed on is always 0 or 1.
int worldEntrant::formFiguresLength(int d) {
    return static_cast<int>(std::strlen(pHorse->formFigures(d != 0 ? 1 : 0)));
}
bool worldEntrant::isShortSprinter() {
    return pHorse->isShortSprinter();
}
bool worldEntrant::isSprinter() {
    return pHorse->isSprinter();
}
bool worldEntrant::isMiddleDistance() {
    return pHorse->isMiddleDistance();
}
// The rider tests from here on answer false when no jockey is attached, and the null check comes
// first so the pointer is never followed.
bool worldEntrant::abilityTest() {
    return pJockey != nullptr && pJockey->abilityTest();
}
bool worldEntrant::tacticalTest() {
    return pJockey != nullptr && pJockey->tacticalTest();
}
bool worldEntrant::rankChance() {
    return pJockey != nullptr && pJockey->rankChance();
}
bool worldEntrant::isTacticSpecialist(int t) {
    return pJockey != nullptr && pJockey->isTacticSpecialist(t);
}
int worldEntrant::apprenticeClaim() {
    return pJockey != nullptr ? pJockey->apprenticeClaim() : 0;
}
// Without a jockey the instruction comes back unchanged; otherwise the rider decides, with the
// horse as part of the question.
int worldEntrant::chooseTactic(int instruction, int furlongs, int discipline) {
    if (pJockey == nullptr) return instruction;
    return pJockey->chooseTactic(instruction, pHorse, furlongs, discipline);
}
int worldEntrant::chooseRidingTactic(int style, int raceType, int prize) {
    if (pTrainer == nullptr) return style;
    return pTrainer->chooseRidingTactic(style, raceType, prize);
}

// Injury news waits for the news list; nothing is posted until then.
void worldEntrant::addInjuryNews() {}

namespace {

// Gathers what the race code needs to know of a course into plain values; the distance limits come
// from the season table, not from the course itself.
void courseFacts(raceCourseFacts& facts, const course& layout) {
    facts.id = layout.id();
    facts.discipline = layout.kind();
    facts.thirdSurface = layout.isThirdSurface();
    layout.getFinishType(facts.finishType, facts.finishCount);
    facts.descriptionCode = layout.descriptionCode();
    facts.extraDigit = layout.extraDigit();
    facts.minDistance = theSeasonTable.minRaceDistance(layout);
    facts.maxDistance = theSeasonTable.maxRaceDistance(layout);
}

}  // namespace

// Rates a horse for a race it need not be entered in, so the card gets only the race conditions
// and no runner slots. It then calls the overload that takes an entrant and a card.
int rateRunnerForRace(gc::horse& h, const course& layout, const raceDetails& race, int going) {
    raceCard card;
    card.furlongs = race.distance;
    card.raceType = race.raceType;
    card.showcaseNumber = race.showcaseNumber;
    card.layout = race.layout;
    card.going = going;
    courseFacts(card.course, layout);
    card.difficulty = theGameOptions.difficulty;
    card.bottomWeight[0] = theSeasonTable.bottomWeight(0);
    card.bottomWeight[1] = theSeasonTable.bottomWeight(1);
    worldEntrant entrant;
    // No rider is attached, so the rider tests answer false and the claim is 0.
    entrant.attach(&h, nullptr);
    return rateRunnerForRace(entrant, card);
}

// Fills the card and the entrants from a race, or returns false with a blank card and the entrants
// untouched. Runners are numbered from 1, so a race of 8 uses entrants[1] to entrants[8] and the
// array needs at least 9 elements. The card keeps pointers to the entrants, the race and the
// meeting, so all of them must outlive its use.
bool cardFromProgrammeRace(raceCard& card, worldEntrant* entrants, raceDetails& race,
                           const meeting& venue, bool gallopTrial) {
    card = raceCard{};
    const course* layout = racingRules::getCourse(venue.courseId, race.layout);
    if (layout == nullptr || race.runners < 0 || race.runners > maxRunners) return false;
    // All horses are checked before any is attached, because attaching reads the horse without a
    // null check. A missing jockey is allowed.
    for (int i = 1; i <= race.runners; ++i) {
        if (race.pHorseRef[i] == nullptr) return false;
    }
    card.runners = race.runners;
    card.furlongs = race.distance;
    card.raceType = race.raceType;
    card.showcaseNumber = race.showcaseNumber;
    card.prize = race.prize;
    card.layout = race.layout;
    // Layout 0 runs on the meeting's main going, any other layout on the linked going.
    card.going = race.layout == 0 ? venue.mainGoing : venue.linkedGoing;
    courseFacts(card.course, *layout);
    card.drawBiasSide = race.drawBiasSide;
    card.drawBiasStrength = race.drawBiasStrength;
    card.drawBiasReach = race.drawBiasReach;
    card.gallopTrial = gallopTrial;
    card.difficulty = theGameOptions.difficulty;
    card.bottomWeight[0] = theSeasonTable.bottomWeight(0);
    card.bottomWeight[1] = theSeasonTable.bottomWeight(1);
    card.source = &race;
    card.venue = const_cast<meeting*>(&venue);
    for (int i = 1; i <= race.runners; ++i) {
        entrants[i].attach(race.pHorseRef[i], race.pJockeyRef[i]);
        card.entrant[i] = &entrants[i];
        card.draw[i] = race.draw[i];
        card.weight[i] = race.weight[i];
        card.tactic[i] = race.tactic[i];
        card.temperament[i] = race.raceDayTemperament[i];
        // The player's course preferences come with the race programme;
        // until it hands them over every runner has none.
        card.preferences[i] = coursePreferenceCell{};
    }
    return true;
}

// Stops at the smaller of the two runner counts: with 8 on the card and 6 in the race, only
// tactics 1 to 6 are copied.
void copyTacticsBack(const raceCard& card, raceDetails& race) {
    for (int i = 1; i <= card.runners && i <= race.runners; ++i) race.tactic[i] = card.tactic[i];
}

bool setProgrammeRace(day* trialDay) {
    // Static because the card's address is handed on and must stay valid after the return. Each
    // call overwrites the same card and entrants, so only one programme race can be held at a
    // time.
    static raceCard card;
    static worldEntrant entrants[runnerSlots];
    // Cleared before anything can fail, so a false return leaves no current race rather than a
    // card that is half rebuilt.
    setCurrentRace(nullptr);
    int meetingNumber = 0;
    int raceNumber = 0;
    racingRules::currentMeeting(meetingNumber, raceNumber);
    // The trial day is used only while a gallop trial is on; otherwise the argument is ignored and
    // may be null.
    const day* source = gallopTrialRace != 0 ? trialDay : theWorld.pToday;
    if (source == nullptr) return false;
    const meeting* venue = source->getMeeting(meetingNumber);
    raceDetails* race = source->getRace(meetingNumber, raceNumber);
    if (venue == nullptr || race == nullptr) return false;
    if (!cardFromProgrammeRace(card, entrants, *race, *venue, gallopTrialRace != 0)) return false;
    setCurrentRace(&card);
    return true;
}
