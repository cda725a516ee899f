#pragma once
// One of the world's 245 riders: weight, apprentice status and allowance,
// riding skills, fees, a bookings table over the programme's 37 days, ride
// statistics and the record of his last ride on a player's horse, from which
// he composes a ride report. He may refuse a ride and may change the riding
// instruction he is given.

#include <cstddef>
#include <cstdint>
#include <string>

#include "world/life_form.h"
#include "world/trainer.h"

class course;

namespace gc {

class horse;

// The last ride on a player's horse.
struct lastRideRecord {
    const horse* pHorse = nullptr;
    int position = 0;  // 0: no report
    int runners = 0;
    int furlongs = 0;
    int going = 0;
    int prize = 0;
    int raceType = 0;
    int showcaseNumber = 0;
    int courseId = 0;
    int tactic = 0;
    int kind = 0;
    std::uint8_t ageFlags[4] = {};
    int resultCode = 0;
    int resultByte = 0;
    std::uint8_t abilityResults[8] = {};
    int r1 = 0, r2 = 0, r3 = 0, r6 = 0;
};

class jockey : public lifeForm {
public:
    static constexpr int bookingRows = 37;
    static constexpr int bookingRaces = 6;

    jockey(int row, bool jumps);

    void kindName(char* buffer, std::size_t size) const override;

    bool setJockeyWeight(int stone, int pounds);
    bool setJockeyNationality(int n);
    void setSpecialisation(int n) { specialisation = static_cast<std::uint8_t>(n); }
    void makeApprentice();
    bool setRetainer(trainer* t);
    void setMaster(trainer* t);
    void applySpecialPreset();

    int apprenticeClaim() const;
    bool claimTaken() const { return isApprentice && wins <= 94 && claimOn != 0; }
    void decideClaim();

    int tacticalPercent() const;
    int positioningPercent() const;
    int abilityPercent() const;
    bool abilityTest() const;
    bool tacticalTest() const;
    bool jumpRideTest() const;
    bool isTopRider() const { return ability > 8; }
    bool isWeakRider() const { return ability < 5; }
    bool isAverageRider() const { return ability >= 5 && ability <= 8; }
    bool rankChance() const;
    bool isTacticSpecialist(int tactic) const;
    bool suitsCourse(const course* c) const;

    // Null when accepted (and booked unless checkOnly), else a refusal text.
    const char* bookRide(int row, int meeting, int race, int raceType, const horse* h,
                         const course* c, int showcaseNumber, bool checkOnly, const trainer* asking,
                         bool abroad);
    bool refusesRide(int raceType, const horse* h, const course* c, int showcaseNumber) const;
    bool canRide(int row, int meeting, int race) const;
    bool cancelBooking(int row, int meeting, int race);
    int booking(int row, int race) const;
    void advanceJockeyDay();

    int chooseTactic(int instruction, const horse* h, int furlongs, int kind) const;
    void recordRide(int position, int resultCode, int prize, const horse* h, int tactic,
                    const raceDetails& race, int courseId, int going, int kind, int resultByte,
                    int unused1, int unused2, int unused3, int incident1, int incident2,
                    int incident3);
    void addRideTotals(int position, int resultCode, int prize, const horse* h, int tactic,
                       const raceDetails& race, int courseId, int going);
    void addCategoryRun(int position, int raceType, int showcaseNumber);
    int categoryTotals(int& outRuns, int& outPlaces, int& outWins, int level) const;
    void addStewardsReport() { stewardsReports += 1; }
    void clearLastRide() { lastRide = lastRideRecord{}; }
    // The report on the last ride on a player's horse; true in every case.
    bool lastRideReport(std::string& outTitle, std::string& outText) const;

    int prizeMoney = 0;
    int prizeMoneyAll = 0;
    int rides = 0;
    int ridesAll = 0;
    int wins = 0;
    int winsAll = 0;
    std::uint8_t isApprentice = 0;
    int stewardsReports = 0;
    int daysSinceRide = -1;
    int daysSinceWin = -1;
    int baseWeight = 0;
    int ridingWeight = 0;
    int skill1 = 0;
    int skill2 = 0;
    int tactical = 0;
    int positioning = 0;
    int ability = 0;
    int retainerFee = 0;
    int ridingFee = 0;
    std::int8_t raceModifier = 0;
    trainer* pRetainer = nullptr;
    trainer* pMaster = nullptr;
    std::uint8_t claimOn = 0;
    std::uint8_t specialisation = 0;
    std::uint8_t isJumpsJockey = 0;
    lastRideRecord lastRide;
    int rank = 0;
    int bookings[bookingRows + 1][bookingRaces + 1] = {};
    raceRecord categoryRecord[7] = {};
    int dailyA = 0;
    int dailyB = 0;
    int dailyC = 0;

private:
    static bool isBookingCell(int row, int race) {
        return row >= 1 && row <= bookingRows && race >= 1 && race <= bookingRaces;
    }
};

}  // namespace gc
