#pragma once
// What the people classes ask of the programme, of a horse's record and of
// the news list, in one place and safe for a missing horse.

namespace gc {
class horse;
}
class course;
struct raceDetails;

namespace people {

// Withdraws the trainer's runners from programme rows 2..days + 1; returns
// how many were withdrawn.
int withdrawTrainerRunners(int trainerId, int days);
// The course (main layout) and its id of meeting m on programme row r; null
// or 0 when the programme has no such meeting.
const course* meetingCourse(int row, int meeting);
int meetingCourseId(int row, int meeting);
// The race of the horse's latest entry, null when its day is gone.
const raceDetails* latestEntryRace(const gc::horse* h);
int programmeDayCount();

// Good form: the last form figure of the discipline is 1, 2 or 3, not a
// digit, or absent.
bool hasGoodForm(const gc::horse* h, int kind);
int runningStyleOf(const gc::horse* h);
// The horse's best distance in furlongs for a course kind (0 flat, 1 or 2
// jumps); a null horse has none.
int bestDistanceOf(const gc::horse* h, int kind);
// The horse's current ability, 0 for none.
int currentAbilityOf(const gc::horse* h);

// The horse's form rating for discipline j (0 for no horse).
int formRatingOf(const gc::horse* h, int j);
// The horse's class score for a race (10, as with no record, for no horse).
int classScore(const gc::horse* h, int raceType, int showcaseNumber, int discipline);
// The horse's sale value in the schedule's money.
int saleValueOf(const gc::horse* h);
// Posts the market news of a repriced race.
void addMarketNews(const raceDetails& race, int dayOfYear, int meeting, int raceNumber);

}  // namespace people
