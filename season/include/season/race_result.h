#pragma once
// The steps around a race of today's programme: the runners' race-day
// behaviour, prices and tips before it, and after it the booking of its
// result into money, statistics, ratings, records, bets and the form book.

struct formCard;
struct meeting;
struct raceDetails;
class course;
namespace gc {
class horse;
}

void preRaceUpdate();
void evaluateRunners(raceDetails& race, const course& layout);

// The race the live record points at has been run. With settle clear only
// the meeting's placings are stored.
void processRaceResult(bool settle, bool& newRecord, int& winnerTime);
void bookRaceResult();
void settleRaceResult(int meetingNumber, int raceNumber, bool& newRecord, int& winnerTime,
                      bool winnerDisqualified, bool noSideEffects);
void bookResults(raceDetails& race, meeting& m, const formCard& card, int raceNumber,
                 int placedIds[5], bool& newRecord, bool winnerDisqualified, bool noSideEffects);

void raceInjuries(raceDetails& race, const meeting& m);
bool recordInFormBook(raceDetails& race, meeting& m);
void stewardsInquiry(const formCard& card, const raceDetails& race);
bool winnerInterference(const formCard& card, const raceDetails& race, const meeting& m);
void applyRacePenalties(const raceDetails& race);
void storeMeetingPlacings(int meetingNumber, int raceNumber);
void enterTrialQualifiers(const formCard& card);
bool reenterQualifier(int row, int meetingNumber, int raceNumber, gc::horse* h);
void computerAuctionEntries();
void replaceLostHorse(gc::horse* h);
int claimPrice(int weight, int jumps);
void updateRaceRecord(int courseId, int furlongs, int timeMs, const gc::horse& h, int kind);
void afterGallopTrialRunners(const raceDetails& race);
