// Turning a feature race into the template a programme day creates it from.

#include "util/random.h"
#include "world/course.h"
#include "world/game_world.h"
#include "world/race_details.h"
#include "world/showcase_race_table.h"

// Returns the race's day, or 0 without a valid schedule, when t is left untouched. As n is
// clamped, t.showcaseNumber may differ from the number asked for. The runners are not set here.
int showcaseRaceTable::getRaceTemplate(int n, raceTemplate& t, int schedule) const {
    const block* b = blockFor(schedule);
    if (b == nullptr) return 0;
    n = clampRace(*b, n);
    t.showcaseNumber = n;
    for (int i = 0; i < 4; ++i) t.ageFlags[i] = b->ageFlags[i][n];
    for (int i = 0; i < 5; ++i) t.sexFlags[i] = b->sexFlags[i][n];
    t.distance = b->distance[n];
    t.prize = b->prize[n];
    t.featureFlag = b->featureFlag[n];
    t.raceType = b->raceType[n];
    t.courseId = b->courseId[n];
    t.layout = b->layout[n];
    return b->day[n];
}

// Without a template it returns the course of the first race on that day and key, whatever
// raceNumber says. With one it returns 1 once the race with that number is found and copied,
// otherwise 0.
int showcaseRaceTable::findRace(int day, int raceNumber, int key, raceTemplate* t,
                                int schedule) const {
    // Resolved here and not left to blockFor, because the choice of course row below compares the
    // real schedule number.
    if (schedule == 0) schedule = theWorld.schedule;
    const block* b = blockFor(schedule);
    if (b == nullptr) return 0;
    int i = 1;
    while (i <= b->count && !(b->day[i] == day && b->key[i] == key)) ++i;
    if (i > b->count) return 0;
    if (t == nullptr) return b->courseId[i];

    for (; i <= b->count; ++i) {
        if (b->day[i] != day || b->key[i] != key || b->raceNumber[i] != raceNumber) continue;
        getRaceTemplate(i, *t, schedule);
        // The courses of the schedule being played are row 0; a feature race
        // of another schedule names a course of that region's row.
        const int row = schedule == theWorld.schedule ? 0 : schedule;
        const int id = b->courseId[i];
        const course* venue =
            (id >= 1 && id <= gameWorld::lastCourse) ? theWorld.courses[row][id] : nullptr;
        const course* raced = venue != nullptr ? venue->getLayout(b->layout[i]) : nullptr;
        if (raced == nullptr) raced = venue;
        // Only a foreign course sets the number of runners; elsewhere the caller's value stays.
        if (raced != nullptr && raced->isForeign()) t->runners = 8 + randomInt(8);
        return 1;
    }
    return 0;
}
