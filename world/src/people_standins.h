#pragma once
// Operations the people classes call that belong to modules still to come
// (the programme's meetings and withdrawals, a horse's form rating). Each
// answers what its callers can live with until the real one replaces it.

namespace gc {
class horse;
}
class course;
struct raceDetails;

namespace people {

// Withdraws the trainer's runners from programme rows firstRow..lastRow;
// returns how many were withdrawn.
int withdrawTrainerRunners(int trainerId, int firstRow, int lastRow);

// The course of meeting m on programme row r, null when unknown.
const course* meetingCourse(int row, int meeting);

}  // namespace people

// The horse's form rating for discipline j (0 when it has no form).
int formRating(const gc::horse* h, int j);

namespace people {

// Good form: the last form figure of the discipline is 1, 2 or 3, not a
// digit, or absent.
bool hasGoodForm(const gc::horse* h, int kind);
int runningStyleOf(const gc::horse* h);
// The horse's best distance in furlongs for a course kind (0 flat, 1 or 2 jumps);
// a null horse has none.
int bestDistanceOf(const gc::horse* h, int kind);

}  // namespace people

namespace people {

// The horse's sale value in the schedule's money.
int saleValueOf(const gc::horse* h);
// The horse's current ability, 0 for none.
int currentAbilityOf(const gc::horse* h);

}  // namespace people

namespace people {

// The horse's class score for a race: lower for a horse proven at that
// level, 10 with no record.
int classScore(const gc::horse* h, int raceType, int showcaseNumber, int discipline);
// Posts the market news of a repriced race.
void addMarketNews(const raceDetails& race, int dayOfYear, int meeting, int raceNumber);
// The course id of meeting m on programme row r, 0 when unknown.
int meetingCourseId(int row, int meeting);

}  // namespace people

namespace people {

// Days from the horse's last entry to day (-1 without entries).
int daysFromLastEntry(const gc::horse* h, int dayOfYear);
// Whether the horse has an entry on programme row r.
bool isEnteredOnDay(const gc::horse* h, int row);
// The race of the horse's latest entry, null when its day is gone.
const raceDetails* latestEntryRace(const gc::horse* h);
// Days the programme holds.
int programmeDayCount();

}  // namespace people
