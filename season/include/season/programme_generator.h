#pragma once
// Fills and extends the rolling race programme: the meetings of each new
// day with their courses and goings, the races of every meeting with their
// computer entries, and the declarations of today's races.

#include <memory>
#include <vector>

#include "season/race_conditions.h"

class day;
struct formCard;
struct raceTemplate;
namespace gc {
class horse;
}

// Brings the window up to date (a full 37 days when it is empty, else one
// more day while the season lasts) and declares today's races.
void rollProgramme();
// The day row - 1 days after today, with its meetings and computer entries.
std::unique_ptr<day> buildProgrammeDay(int row);
// The course id of meeting 1..3 on a day of the year.
int meetingCourse(int dayOfYear, int meetingNumber);
void setMeetingGoing(day& d, int meetingNumber, int row, raceTemplate& t);
void countEligibleHorses(eligibleHorseTally& tally, const day& d);
void drawStalls(day& d);
void computerRidingTactics(day& d);

// A horse put forward for a race with its trainer's score.
struct entryCandidate {
    gc::horse* h = nullptr;
    int score = 0;
};
using candidateList = std::vector<entryCandidate>;

// Builds and adds every race of meeting m; t arrives with its course id.
void buildMeetingRaces(int meetingNumber, day& d, raceTemplate& t, int row,
                       const eligibleHorseTally& tally);
// Candidates and trial qualifiers for the race, best first; their number.
int findEntryCandidates(candidateList& candidates, candidateList& qualifiers, raceTemplate& t,
                        int courseKind, int row, int foreignCountry, int relaxAge, int relaxMore);
// Fill the template's field of t.runners wanted runners; t.runners becomes
// the number entered.
void selectEntries(raceTemplate& t, const candidateList& candidates,
                   const candidateList& qualifiers, int row, int meetingNumber, int raceNumber,
                   bool jumpsCourse);
void selectEntriesAbroad(raceTemplate& t, const candidateList& candidates,
                         const candidateList& qualifiers, int row, int meetingNumber,
                         int raceNumber);
int qualifierPlaces(int runners);
bool trialQualifies(const formCard& card, int position, int furlongs, int discipline);
bool mayBeEntered(gc::horse* h, int row);
bool addQualifiers(raceTemplate& t, const candidateList& qualifiers, int row, int meetingNumber,
                   int raceNumber, int& slot);
bool recentlyEntered(const gc::horse* h, int row, int showcaseNumber);
bool freeForRace(gc::horse* h, int row, int showcaseNumber);
