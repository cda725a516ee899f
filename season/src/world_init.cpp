/*
 * Builds a new game's world in a fixed order and takes it down again, working throughout on the
 * shared theWorld. Objects are loaded first, then home horses get trainers, objects get their
 * numbers, and splitHomeForeign fills the lists that the foreign horse and jockey steps read. Many
 * steps draw random numbers, so moving one changes the world a seed gives. A horse that no trainer
 * takes ends in fatalError. freeWorldData deletes the objects and clears the lists and copies that
 * point at them.
 */
#include "season/world_init.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "race/race_debug_log.h"
#include "season/course_loader.h"
#include "season/feature_loaders.h"
#include "season/name_store.h"
#include "season/people_loaders.h"
#include "season/race_conditions.h"
#include "util/random.h"
#include "world/bookmaker.h"
#include "world/course.h"
#include "world/fatal_error.h"
#include "world/game_text_table.h"
#include "world/game_world.h"
#include "world/news_list.h"
#include "world/horse.h"
#include "world/news_list.h"
#include "world/jockey.h"
#include "world/racing_rules.h"
#include "world/season_table.h"
#include "world/stable.h"
#include "world/tipster.h"
#include "world/trainer.h"

namespace {

constexpr int trainerCount = gameWorld::computerTrainers;
// The last trainer number that home horses are offered to.
constexpr int homeRangeEnd = 100;

// Copies of the table pointers taken once the world is loaded.
struct objectTableCopies {
    std::array<gc::jockey*, gameWorld::jockeySlots> jockeys{};
    std::array<gc::trainer*, trainerCount + 1> trainers{};
    std::array<gc::horse*, gameWorld::horseSlots> horses{};
} tableCopies;

gc::trainer* trainerAt(int n) {
    // Answers null for a number outside the table, so loops up to trainerCount also work when
    // fewer trainers are loaded.
    if (n < 0 || static_cast<std::size_t>(n) >= theWorld.trainers.size()) return nullptr;
    return theWorld.trainers[static_cast<std::size_t>(n)];
}

// Offers the horse to trainers of first..first+count-1 until one takes it:
// random draws first, then the first yard with room.
void placeHomeHorse(gc::horse* h, int first, int count) {
    auto offer = [h](int n) {
        gc::trainer* t = trainerAt(n);
        // A missing trainer counts as a refusal, so callers may draw any number in their range.
        return t != nullptr && t->addHorse(h, t, 0);
    };
    if (offer(randomInt(count) + first)) return;
    for (int draw = 0; draw < 50; ++draw)
        if (offer(randomInt(count) + first)) return;
    // Bounded: when no yard has room the horse cannot be placed.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        // Zero stands for no yard found, which works because the ranges start at 1 or higher.
        int roomy = 0;
        for (int n = first; n < first + count && roomy == 0; ++n)
            if (trainerAt(n) != nullptr && !trainerAt(n)->isStableFull()) roomy = n;
        if (roomy == 0) {
            // The range stays widened for the later attempts too, so a horse may end up outside
            // the section it was meant for.
            first = 1;
            count = homeRangeEnd;
            for (int n = 1; n <= homeRangeEnd && roomy == 0; ++n)
                if (trainerAt(n) != nullptr && !trainerAt(n)->isStableFull()) roomy = n;
        }
        // Room alone does not settle it, since addHorse can still refuse. The random draw below
        // then gives the attempt a second chance at another yard.
        if (roomy != 0 && offer(roomy)) return;
        if (offer(randomInt(count) + first)) return;
    }
    fatalError("assignHomeHorses: no trainer has room for the horse");
}

}  // namespace

void resetWorld() {
    theWorld.playerCount = 0;
    theWorld.today = theSeasonTable.seasonStart();
    theWorld.gameYear = 1;
    theWorld.formFigureMode = 1;
    theNameStore.emptyQueue();
    theDistanceCycle.phase = distanceCycle::unseeded;
    theWorld.raceRecords.clear();
    theNewsList.clear();
    // The fillies' share of mares-only races counts from the new world's
    // first programme, or a game would not repeat from its seed.
    std::fill(std::begin(theMaresOnlyCounters), std::end(theMaresOnlyCounters), 0);
}

void initialiseWorld(int variationFlag) {
    // Comes before every step that draws, the placing of horses and retaining of jockeys among
    // them.
    seedRandom();
    theWorld.pToday = nullptr;
    loadTranslations();
    resetWorld();
    // The horses draw their favourite courses from this schedule's counts.
    countScheduleCourses();
    stableInit();
    trainerInit();
    horseInit(variationFlag);
    jockeyinit();
    loadCourses(false);
    tipsterInit();
    createBookmaker();
    assignHomeHorses();
    setUpTrainerInstructions();
    copyObjectTables();
    numberWorldObjects();
    // Must come before the next two steps: they walk the foreign lists and would find them empty.
    splitHomeForeign();
    assignForeignHorses();
    retainForeignJockeys();
    for (int region = 1; region <= 3; ++region) showcaseRacesInit(region);
}

// Gives each object its slot number as its id, so an id leads back to the table slot. Empty slots
// are passed over and leave a gap in the numbers.
void numberWorldObjects() {
    if (theWorld.jockeys[0] != nullptr) theWorld.jockeys[0]->id = 0;
    for (int n = 1; n <= gameWorld::lastHorse; ++n)
        if (gc::horse* h = theWorld.horses[static_cast<std::size_t>(n)]) h->id = n;
    for (int n = 1; n <= gameWorld::lastCourse; ++n) {
        const std::size_t slot = static_cast<std::size_t>(n);
        // Row 0 is numbered only up to the counted courses, the other rows wherever a slot is
        // filled.
        if (n <= theSeasonTable.courseCount && theWorld.courses[0][slot] != nullptr)
            theWorld.courses[0][slot]->setId(n);
        for (std::size_t row = 1; row < gameWorld::courseRows; ++row)
            if (theWorld.courses[row][slot] != nullptr) theWorld.courses[row][slot]->setId(n);
    }
    for (int n = 1; n <= gameWorld::lastJockey; ++n)
        if (gc::jockey* j = theWorld.jockeys[static_cast<std::size_t>(n)]) j->id = n;
    for (int n = 1; n <= trainerCount; ++n)
        if (gc::trainer* t = trainerAt(n)) t->id = n;
    for (std::size_t n = 1; n < gameWorld::stableSlots; ++n)
        if (stable* s = theWorld.stables[n]) s->number = static_cast<int>(n);
    for (std::size_t n = 1; n < gameWorld::tipsterSlots; ++n)
        if (gc::tipster* t = theWorld.tipsters[n]) t->id = static_cast<int>(n);
}

// The copies own nothing. Slot 0 stays null in all three, and freeWorldData blanks them once the
// objects are gone.
void copyObjectTables() {
    for (std::size_t n = 1; n < gameWorld::jockeySlots; ++n) tableCopies.jockeys[n] = theWorld.jockeys[n];
    for (int n = 1; n <= trainerCount; ++n) tableCopies.trainers[static_cast<std::size_t>(n)] = trainerAt(n);
    for (std::size_t n = 1; n < gameWorld::horseSlots; ++n) tableCopies.horses[n] = theWorld.horses[n];
}

// Packs the foreign horses and jockeys, and the trainers of both kinds, into lists without gaps
// from place 1, in table order. If horses 3 and 7 are the first foreign ones, they take places 1
// and 2.
void splitHomeForeign() {
    worldLists& lists = theWorldLists;
    lists.clear();
    int foreignHorses = 0;
    for (std::size_t n = 1; n < gameWorld::horseSlots; ++n) {
        gc::horse* h = theWorld.horses[n];
        if (h == nullptr || h->isHomeNational()) continue;
        // Counted before the test, so the last place can still be used and the one after it is
        // caught before the write.
        if (++foreignHorses > worldLists::foreignHorsePlaces)
            fatalError("splitHomeForeign: too many foreign horses");
        lists.foreignHorseList[static_cast<std::size_t>(foreignHorses)] = h;
    }
    int foreignJockeys = 0;
    for (std::size_t n = 1; n < gameWorld::jockeySlots; ++n) {
        gc::jockey* j = theWorld.jockeys[n];
        if (j == nullptr || j->isHomeNational()) continue;
        if (++foreignJockeys > worldLists::foreignJockeyPlaces)
            fatalError("splitHomeForeign: too many foreign jockeys");
        lists.foreignJockeyList[static_cast<std::size_t>(foreignJockeys)] = j;
    }
    int home = 0;
    int foreign = 0;
    for (int n = 1; n <= trainerCount; ++n) {
        gc::trainer* t = trainerAt(n);
        if (t == nullptr) continue;
        if (t->isHomeNational()) {
            if (++home > worldLists::homeTrainerPlaces)
                fatalError("splitHomeForeign: too many home trainers");
            lists.homeTrainerList[static_cast<std::size_t>(home)] = t;
        } else {
            if (++foreign > worldLists::foreignTrainerPlaces)
                fatalError("splitHomeForeign: too many foreign trainers");
            lists.foreignTrainerList[static_cast<std::size_t>(foreign)] = t;
        }
    }
}

void assignHomeHorses() {
    const int index = currentScheduleIndex();
    // Zero means that the schedule has no separate jumps section; index 0 is treated the same way.
    const int firstJumps = index != 0 ? theSeasonTable.firstJumpsTrainer[index] : 0;
    for (int n = 1; n <= gameWorld::lastHorse; ++n) {
        gc::horse* h = theWorld.horses[static_cast<std::size_t>(n)];
        if (h == nullptr || !h->isHomeNational()) continue;
        int first = 1;
        // With a first jumps trainer of 71, other horses draw from the 70 trainers 1 to 70, and
        // jumpers below from the 30 trainers 71 to 100.
        int count = firstJumps != 0 ? firstJumps - 1 : homeRangeEnd;
        // The age limit is drawn as 5 or 6 for each horse, so a five-year-old jumper passes about
        // half the time and an older one always. The draw comes last and is made only for horses
        // that pass the other tests.
        if (theWorld.jumpsRacing == 1 && h->jumpingCap != 0 && h->age >= 5 + randomInt(2)) {
            // Without a jumps section every home trainer takes jumpers.
            if (firstJumps != 0) {
                first = firstJumps;
                count = homeRangeEnd + 1 - firstJumps;
            } else {
                count = homeRangeEnd;
            }
        }
        // An empty range arises when the jumps section starts at 1, leaving no trainers before it,
        // or beyond 100, leaving none in it. Either way all of 1 to 100 is used.
        if (count < 1) {
            first = 1;
            count = homeRangeEnd;
        }
        placeHomeHorse(h, first, count);
    }
}

void assignForeignHorses() {
    for (std::size_t n = 1; n <= worldLists::foreignHorsePlaces; ++n) {
        gc::horse* h = theWorldLists.foreignHorseList[n];
        if (h == nullptr) continue;
        bool placed = false;
        // Bounded: a nationality without a trainer with room cannot be placed.
        for (int tries = 0; tries < 10000 && !placed; ++tries) {
            gc::trainer* t = racingRules::randomForeignTrainer(static_cast<int>(h->nationality));
            // No trainer for this nationality: further tries are given up and the horse counts as
            // unplaced, which is fatal below.
            if (t == nullptr) break;
            placed = t->addHorse(h, t, 0);
        }
        if (!placed) fatalError("assignForeignHorses: no foreign trainer can take the horse");
    }
}

void retainForeignJockeys() {
    for (std::size_t n = 1; n <= worldLists::foreignTrainerPlaces; ++n) {
        gc::trainer* t = theWorldLists.foreignTrainerList[n];
        if (t == nullptr) continue;
        gc::jockey* j = racingRules::randomForeignJockey(static_cast<int>(t->nationality));
        if (j == nullptr) continue;
        // Seven times in eight the trainer asks for the jockey. One who already has a retainer is
        // not replaced by a second draw, so the trainer goes without. The jockey's side of the
        // link is set only after the trainer's side has been accepted.
        if (randomInt(8) != 0 && j->pRetainer == nullptr && t->setRetainedJockey(j))
            j->setRetainer(t);
    }
}

void setUpTrainerInstructions() {
    for (int n = 1; n <= trainerCount; ++n)
        if (gc::trainer* t = trainerAt(n)) t->setComputerInstructions();
}

// Slots are set to null after deletion, so a second call finds nothing to delete.
void freeWorldData() {
    // The programme's races point at the world's horses and jockeys: they go first.
    theWorld.programme.clearDays();
    theNameStore.freeNames();
    for (gc::horse*& h : theWorld.horses) {
        delete h;
        h = nullptr;
    }
    // Every course slot is freed: a file's spare slots beyond its counted
    // courses hold courses too.
    for (auto& row : theWorld.courses)
        for (course*& c : row) {
            delete c;
            c = nullptr;
        }
    for (gc::trainer* t : theWorld.trainers) delete t;
    theWorld.trainers.clear();
    for (gc::jockey*& j : theWorld.jockeys) {
        delete j;
        j = nullptr;
    }
    for (stable*& s : theWorld.stables) {
        delete s;
        s = nullptr;
    }
    for (gc::tipster*& t : theWorld.tipsters) {
        delete t;
        t = nullptr;
    }
    delete theWorld.pBookmaker;
    theWorld.pBookmaker = nullptr;
    // These lists and the copies below still hold pointers to the objects just deleted.
    theWorldLists.clear();
    tableCopies = objectTableCopies{};
    racingRules::clearForeignPicks();
    raceDebugLog.close();
    theGameTexts.clear();
}
