/*
 * Points the global theWorld at objects that the fixture itself owns, then fills a race, a meeting
 * and a replay record that refer to one another. The vectors hold ownership while theWorld, race
 * and record keep bare pointers, so those pointers are good only during the fixture's life.
 * Because the world is global, two fixtures must not be alive at once: the destructor of either
 * would empty the slots of both.
 */
#pragma once
// A small racing world for the results tests: a few horses with names,
// jockeys, two courses (one flat, one jumps) in the current table and the
// tables of the other schedules, and a finished race in a replay record.

#include <memory>
#include <vector>

#include "season/name_store.h"
#include "util/random.h"
#include "world/course.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/jockey.h"
#include "world/programme_day.h"
#include "world/race_replay_record.h"

namespace results_test {

class smallWorld {
public:
    // runners may be 0 to 8: horses count from 1 and the names table below ends at index 8.
    explicit smallWorld(int runners) {
        setRandomState(12345);
        theWorld.schedule = 1;
        theWorld.gameYear = 1;
        theWorld.today = 150;
        for (int row = 0; row < gameWorld::courseRows; ++row) {
            for (int id : {5, 35}) {
                auto c = std::make_unique<course>();
                c->setId(id);
                c->setKind(id == 35 ? 1 : 0);
                // The raw pointer is taken before the move and stays good, since moving a
                // unique_ptr leaves the course where it is on the heap.
                theWorld.courses[row][id] = c.get();
                courses.push_back(std::move(c));
            }
        }
        for (int i = 1; i <= runners; ++i) {
            auto h = std::make_unique<gc::horse>(100 + i, 0, 1);
            h->id = i;
            // Runner 1 bears name 2401. The same text goes into the horse and into theNameStore
            // under that number, so both lookups agree.
            h->nameRef = 2400 + i;
            h->serial = i;
            static const char* names[] = {"", "Alpha Star", "Bravo Lad", "Charlie Boy", "Delta Dawn",
                                          "Echo Bay", "Foxtrot", "Golf Club", "Hotel Rose"};
            h->setName(names[i]);
            theNameStore.setName(h->nameRef, names[i]);
            h->officialRating[0] = 60 + i;
            h->officialRating[1] = -1;
            theWorld.horses[i] = h.get();
            auto j = std::make_unique<gc::jockey>(i, false);
            j->id = i;
            theWorld.jockeys[i] = j.get();
            horses.push_back(std::move(h));
            jockeys.push_back(std::move(j));
        }
        race.runners = runners;
        race.raceType = 1;
        race.distance = 8;
        race.day = 150;
        race.year = 1;
        for (int i = 1; i <= runners; ++i) {
            race.pHorseRef[i] = theWorld.horses[i];
            race.pJockeyRef[i] = theWorld.jockeys[i];
        }
        theMeeting.courseId = 5;
        theMeeting.mainGoing = 4;
        theMeeting.linkedGoing = 6;
        theMeeting.nextRace = 2;
        record.reset(runners, 8);
        // record points at members of this same object, so the fixture must stay in place while
        // record is used.
        record.pMeeting = &theMeeting;
        record.pRaceDetails = &race;
        record.winnerTimeMs = 95000;
        // Runner 1 last, runner n first.
        for (int i = 1; i <= runners; ++i) record.finishTotals[i] = 1000 + 10 * i;
    }
    ~smallWorld() {
        // This body runs before the vectors free their objects, so the slots are emptied while the
        // pointers are still good.
        for (int i = 1; i < gameWorld::horseSlots; ++i) theWorld.horses[i] = nullptr;
        for (int i = 1; i < gameWorld::jockeySlots; ++i) theWorld.jockeys[i] = nullptr;
        for (auto& row : theWorld.courses) row.fill(nullptr);
    }

    course* flat() const { return theWorld.courses[0][5]; }
    course* jumps() const { return theWorld.courses[0][35]; }

    std::vector<std::unique_ptr<course>> courses;
    std::vector<std::unique_ptr<gc::horse>> horses;
    std::vector<std::unique_ptr<gc::jockey>> jockeys;
    raceDetails race;
    meeting theMeeting;
    raceReplayRecord record;
};

}  // namespace results_test
