#pragma once
// A trainer or player, a yard and a ledger line as flat records.

#include <cstdint>

class stable;

struct trainerView {
    static constexpr int horseSlots = 61;  // 1..60

    int reference = 0;
    const char* name = nullptr;
    int stableNumber = 0;
    const stable* yard = nullptr;  // read-only
    const char* nationalityText = nullptr;
    int nationality = 0;
    std::uint8_t flatTrainer = 0;  // 1 flat, 0 jumps; players 1
    std::int64_t balance = 0;
    const char* intensityText = nullptr;
    int age = 0;
    int furtherValues[2] = {};
    // Six season counters; the second to fourth are the league keys.
    int seasonCounters[6] = {};
    int retainedJockey = 0;
    int secondPerson = 0;
    int horseCount = 0;
    int boxes = 0;
    int studPlaces = 0;
    int staff = 0;
    std::uint16_t silks = 0;  // picture: silks % 10 + 1
    int horses[horseSlots] = {};
    std::uint8_t listedForAuction[horseSlots] = {};
    std::uint8_t listedToRetire[horseSlots] = {};
    int furtherValue1 = 0;
    std::uint8_t banCountdown = 0;
    int furtherValue2 = 0;
    std::uint8_t workDays[3] = {};  // per work type 1..3
    // The four work settings; the distance in metres with the metric option.
    std::uint8_t workSettingA = 0;
    std::uint8_t workSettingB = 0;
    int workDistance = 0;
    std::uint8_t workSettingD = 0;
    std::uint8_t weekdayWork[7] = {};
    std::uint8_t ownedCount = 0;
    int breedingStockCount = 0;
    // Groups 1..3 at indexes 0..2.
    int groupRuns[3] = {};
    int groupPlaces[3] = {};
    int groupWins[3] = {};
    int honoursCount = 0;
    // Days since the last run and since the last win; -1 never.
    int dayCounts[2] = {-1, -1};
};

struct yardView {
    static constexpr int upgradeCount = 5;

    int trainerRef = 0;
    const stable* yard = nullptr;
    int value = 0;
    int upkeep = 0;
    int costs[7] = {};
    int overdraftInterest = 0;
    int weeklyCosts = 0;
    int boxes = 0;
    int staff = 0;
    int furtherValue = 0;
    int boxPrice = 0;
    std::uint8_t maxBoxes = 60;
    // 1 training gallops, 2 all-weather gallops, 3 jumping school, 4 starting
    // stalls, 5 stud.
    std::uint8_t upgrades[upgradeCount] = {};
    int upgradePrices[upgradeCount] = {};
    int furtherValues[2] = {};
    std::uint8_t trainingSetting = 0;
    int trainingIntensity = 0;
    std::uint8_t staffingLevel = 0;
    std::uint8_t wageLevel = 0;
    std::uint8_t stableScore = 0;
    int furtherValue2 = 0;
    std::uint8_t worksRunning = 0;
    const char* gallopsGoingText = nullptr;
    std::uint8_t gallopsGoing = 0;
};

// One line of a player's ledger.
struct ledgerEntryView {
    char dateText[20] = {};
    const char* reasonText = nullptr;
    float amount = 0;  // in whole money units
};
