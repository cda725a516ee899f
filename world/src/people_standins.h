#pragma once
// What the people classes ask of the programme and of a horse's record, in
// one place. The calls marked "waiting" answer what their callers can live
// with until the module that owns them provides them.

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

// Waiting: the horse's form rating for discipline j (0, no form to judge).
int formRatingOf(const gc::horse* h, int j);
// Waiting: the horse's class score for a race (10, no record).
int classScore(const gc::horse* h, int raceType, int showcaseNumber, int discipline);
// Waiting: the horse's sale value in the schedule's money.
int saleValueOf(const gc::horse* h);
// Waiting: posts the market news of a repriced race (no news yet).
void addMarketNews(const raceDetails& race, int dayOfYear, int meeting, int raceNumber);

}  // namespace people
