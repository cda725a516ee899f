/*
 * Gives the people classes one narrow way to ask about the programme, horses and news. Each
 * function forwards to the world, the horse or the news list after narrowing its arguments, and
 * nothing is stored here. Functions taking a horse pointer accept null and answer with a neutral
 * value, so callers need no check but cannot tell a missing horse from a real result of that
 * value.
 */
#include "people_queries.h"

#include <cstring>

#include "world/game_world.h"
#include "world/horse.h"
#include "world/news_list.h"
#include "world/programme_day.h"
#include "world/race_programme.h"
#include "world/racing_rules.h"

namespace people {

int withdrawTrainerRunners(int trainerId, int days) {
    // The programme takes these two arguments in the opposite order; both are ints, so the
    // compiler would not notice a mix-up.
    return theWorld.programme.withdrawTrainerRunners(days, trainerId);
}

int meetingCourseId(int row, int meetingNumber) {
    const day* d = theWorld.programme.getDay(row);
    const meeting* m = d != nullptr ? d->getMeeting(meetingNumber) : nullptr;
    return m != nullptr ? m->courseId : 0;
}

const course* meetingCourse(int row, int meetingNumber) {
    return racingRules::getCourse(meetingCourseId(row, meetingNumber), 0);
}

// Only the last figure counts, and kinds 1 and 2 share one set of figures. "213" is good and "310"
// is not, since 0 fails the test; a trailing letter, an empty record or a null horse passes.
bool hasGoodForm(const gc::horse* h, int kind) {
    if (h == nullptr) return true;
    const char* figures = h->formFigures(kind != 0 ? 1 : 0);
    const std::size_t length = std::strlen(figures);
    if (length == 0) return true;
    const char last = figures[length - 1];
    if (last < '0' || last > '9') return true;
    return last >= '1' && last <= '3';
}

int runningStyleOf(const gc::horse* h) { return h != nullptr ? h->runningStyle : 0; }

int bestDistanceOf(const gc::horse* h, int kind) {
    // A kind outside 0 to 2 is treated as 0.
    return h != nullptr ? h->bestDistance(kind >= 0 && kind <= 2 ? kind : 0) : 0;
}

}  // namespace people



namespace people {

int saleValueOf(const gc::horse* h) { return h != nullptr ? static_cast<int>(h->saleValue()) : 0; }

int currentAbilityOf(const gc::horse* h) { return h != nullptr ? h->currentAbility() : 0; }

int formRatingOf(const gc::horse* h, int j) { return h != nullptr ? h->formRating(j != 0 ? 1 : 0) : 0; }

}  // namespace people

namespace people {

// A null horse scores 10 rather than 0, unlike the other numeric queries here.
int classScore(const gc::horse* h, int raceType, int showcaseNumber, int discipline) {
    return h != nullptr ? h->classScore(raceType, showcaseNumber, discipline != 0 ? 1 : 0) : 10;
}

void addMarketNews(const raceDetails& race, int dayOfYear, int meeting, int raceNumber) {
    theNewsList.addPriceMoveNews(race, dayOfYear, meeting, raceNumber);
}


}  // namespace people

namespace people {

const raceDetails* latestEntryRace(const gc::horse* h) {
    if (h == nullptr || h->entryCount == 0) return nullptr;
    // Entries are numbered from 1, so the count is also the index of the latest. Its stored day
    // must be converted to a programme row before the lookup.
    const int last = h->entryCount;
    const int row = racingRules::dayToRow(h->entryDay[last]);
    return theWorld.programme.getRace(row, h->entryMeeting[last], h->entryRace[last]);
}

int programmeDayCount() { return theWorld.programme.dayCount(); }

}  // namespace people
