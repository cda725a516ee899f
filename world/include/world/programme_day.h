#pragma once
// One day of the rolling race programme: up to three meetings, each at one
// course with up to six races.

#include <array>
#include <cstdint>
#include <memory>

#include "world/race_details.h"

class course;
namespace gc {
class trainer;
}

struct meeting {
    static constexpr int maxRaces = 6;

    int courseId = 0;
    int mainGoing = 0;     // going of the course's main layout
    int linkedGoing = 0;   // going of the venue's linked layout
    int goingReading = 0;  // 1..9, 0 until set
    int raceCount = 0;
    std::unique_ptr<raceDetails> races[maxRaces + 1];  // 1..raceCount
    int nextRace = 0;
    int lastRaceAdded = 0;
    // Runner numbers of the first three finishers of each race run.
    std::uint8_t placings[maxRaces + 1][3] = {};
};

// The goings the programme generator prepares for meeting 1..3 of the day it
// builds; a new meeting takes its row when no going is given.
struct meetingGoingRow {
    int mainGoing = 0;
    int linkedGoing = 0;
    int unused = 0;
};
extern std::array<meetingGoingRow, 4> theMeetingGoingTable;

class day {
  public:
    static constexpr int maxMeetings = 3;

    day() = default;
    ~day() { destroyMeetings(); }
    day(const day&) = delete;
    day& operator=(const day&) = delete;

    void clear() { destroyMeetings(); }
    void destroyMeetings();

    // Creates a race from the template in the meeting at its course (a new
    // meeting when there is none yet); dayValue is the day of the year + 1.
    // A fourth meeting or a seventh race ends the program.
    raceDetails* addRace(raceTemplate& t, int year, int dayValue, int going);
    raceDetails* getRace(int meetingNumber, int raceNumber) const;
    meeting* getMeeting(int meetingNumber) const;
    void setGoingReading(int meetingNumber, int reading);

    static int meetingGoing(int dayOfYear, int courseId, int previousGoing);
    static int allWeatherGoing(int dayOfYear);
    static void drawStalls(int runners, raceDetails& race);
    // Heaviest (weight minus shortfall) first; equal runners keep their order.
    static void sortRunnersByWeight(raceDetails& race);
    void sortRacesByWeight();
    static int runnerIndexOf(const raceDetails& race, const gc::horse* h);

    // Entry conditions, fees and weights (entry_conditions.cpp). Discipline
    // 0 flat, 1 jumps; course kind 0 flat, 1 jumps, 2 hurdles layout.
    static bool isEligible(int horseId, int raceType, int courseKind);
    static bool isEligible(const gc::horse& h, int raceType, int courseKind);
    // A jumps novice: a horse that has not yet won over jumps.
    static bool isNovice(const gc::horse& h);
    // Null, or the refusal text; a full field names the runner the horse
    // would displace (0 when none).
    static const char* entryRefusal(const raceDetails& race, const gc::horse& h, int discipline,
                                    int& displaced);
    static int runnerToDisplace(const raceDetails& race, const gc::horse& h, int discipline);
    // The entry tests without texts, also against the horse's foaling
    // countdown, for a race of the programme.
    static bool canEnter(int row, int meetingNumber, int raceNumber, const gc::horse* h,
                         int discipline);
    static int handicapCeiling(int raceType);
    // In the schedule's money; a showcase race adds its supplement.
    static int entryFee(int raceType, const std::uint8_t ageFlags[4], int showcaseNumber);
    static int claimingWeightFor(int rating, int discipline);
    static constexpr int trialWeight() { return 126; }
    static void applyFlatAllowances(raceDetails& race);
    static void applyJumpsAllowances(raceDetails& race);
    static bool allowanceTerms(const raceDetails& race, int& threeYearOld, int& older, int& sex);
    static bool groupPenaltyTerms(const raceDetails& race, int discipline, int& wonGroup1,
                                  int& placedGroup1, int& wonGroup2, int& placedGroup2);
    static bool listedPenaltyTerms(const raceDetails& race, int& group1, int& group2,
                                   int& group3);

    // Entries, withdrawals, fees and bookings (race_entries.cpp).
    // Null, or the refusal text.
    const char* enterHorse(int row, int meetingNumber, int raceNumber, gc::horse* h, int claim,
                           bool sort);
    // False when the race has no runners.
    bool withdrawRunner(int row, int meetingNumber, int raceNumber, int runner);
    static void chargeEntryFee(const raceDetails& race, gc::trainer* t, int row, int supplement);
    void confirmJockeys(int row);
    void priceRaces();

    int meetingCount = 0;
    std::unique_ptr<meeting> meetings[maxMeetings + 1];  // 1..meetingCount
};

// Weighs every runner for the race's family (entry_conditions.cpp).
void setRaceWeights(raceDetails& race, int discipline);
