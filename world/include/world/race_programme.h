#pragma once
// The rolling calendar of race days: up to 37 programme days (row 1 is
// today, row r the day r - 1 days later), a spare day for private gallop
// trials and the players' course instructions for today's runners. Entries,
// withdrawals, jockey bookings, the computer trainers' declarations and
// refills, and eliminations from over-subscribed feature races go through it.

#include <cstdint>
#include <memory>

#include "world/programme_day.h"

namespace gc {
class horse;
class trainer;
}  // namespace gc

// A player's riding instructions for one of today's runners: seven options,
// a one-of-three choice and a value. Any nonzero byte means instructions.
struct coursePreferences {
    std::uint8_t options[7] = {};
    std::uint8_t choice = 0;
    std::int32_t value = 0;
};

class raceProgramme {
  public:
    static constexpr int maxDays = 37;

    raceProgramme() = default;
    ~raceProgramme();
    raceProgramme(const raceProgramme&) = delete;
    raceProgramme& operator=(const raceProgramme&) = delete;

    int dayCount() const { return count; }
    // Row 1..count, null otherwise.
    day* getDay(int row) const;
    raceDetails* getRace(int row, int meetingNumber, int raceNumber) const;
    // The discipline of a race: 1 when its layout is a jumps course.
    static int raceDiscipline(const day& d, int meetingNumber, const raceDetails& race);

    void clearDays();
    // Takes the day; a full window first drops its oldest day. A null day
    // adds nothing and drops nothing.
    void addDay(std::unique_ptr<day> d);
    void dropOldestDay();
    day* spareDay();
    int previousDayGoing(int row, int courseId) const;

    // A player's entry: null or the refusal text.
    const char* declareHorse(int row, int meetingNumber, int raceNumber, int horseId, int claim);
    bool canEnter(int row, int meetingNumber, int raceNumber, int horseId) const;
    bool withdrawEntry(int row, int meetingNumber, int raceNumber, int horseId);
    bool removeHorseFromRace(int row, int meetingNumber, int raceNumber, const gc::horse* h);
    void withdrawHorse(int horseId);
    int withdrawTrainerRunners(int n, int trainerId);

    const char* bookJockey(int row, int meetingNumber, int raceNumber, int jockeyId, int runner,
                           int trainerId);
    const char* checkJockeyBooking(int row, int meetingNumber, int raceNumber, int jockeyId,
                                   int horseId, int trainerId) const;
    void releaseJockey(int row, int meetingNumber, int raceNumber, int jockeyId, int runner);
    bool cancelRunnerJockey(int row, int meetingNumber, int raceNumber, int runner);
    static void chargeRidingFee(const raceDetails& race, int runner);

    bool setRunnerTactic(int meetingNumber, int raceNumber, int runner, int player, int tactic);
    int getRunnerTactic(int row, int meetingNumber, int raceNumber, int runner) const;
    void setCoursePreferences(int meetingNumber, int raceNumber, int runner,
                              const coursePreferences& cell);
    bool getCoursePreferences(int meetingNumber, int raceNumber, int runner,
                              coursePreferences& cell) const;

    int lateEntrySupplement(int row, int meetingNumber, int raceNumber) const;
    // The n-th future race that race q qualifies for; null with the count of
    // such races in total, or at once when the horse already runs in one.
    day* findFeatureRace(int n, int q, int& total, int& row, int& meetingNumber, int& raceNumber,
                         int horseId) const;
    void eliminateRunners(int n, int row, int meetingNumber, int raceNumber, raceDetails& race,
                          int courseKind);
    static bool sellToJumpsTrainer(gc::horse* h);

    void updateDaysFrom(int row);
    static void reweighRace(day& d, int raceNumber, int meetingNumber);
    static void reweighDay(day& d);
    static bool mayKeepRunner(const day& d, const raceDetails& race, int runner, int courseKind);
    void repriceFeatureRaces(day& d, int row, bool withNews);

  private:
    int count = 0;
    std::unique_ptr<day> days[maxDays + 1];
    day spare;
    coursePreferences preferences[4][7][runnerSlots];
};

// One computer horse entered in race r of meeting m on the day; the new
// field size, 0 when nobody came forward.
int computerEntry(day& d, int row, int going, int meetingNumber, int raceNumber, int relaxAge,
                  int relaxMore);
// One computer runner more for a small field; false when none was found.
bool fillRace(int row, int meetingNumber, int raceNumber);
// The computer trainers' checks of one programme day.
void dailyDeclarations(day& d, int row);
