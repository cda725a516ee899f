#pragma once
// A trainer's yard: boxes, staff and wages, five facilities a player can buy,
// the state of the gallops, an occasional illness, and the weekly running
// costs its trainer pays. Money items are scaled by the schedule's money
// factor when computed; staff wages are not.

#include <cstdint>

namespace gc {
class trainer;
}

class stable {
public:
    static constexpr int maxBoxes = 60;
    static constexpr int maxTextLength = 30;

    // index > 140 is a player's yard (6 boxes instead of 60).
    stable(const char* name, const char* address, int index, int number);

    bool setNationality(int n);
    // False when the yard has an owner already; else takes it and refreshes the costs.
    bool setOwner(gc::trainer* owner);

    int horseCount() const;
    int injuredHorseCount() const;
    bool isFull() const { return horseCount() >= boxes; }
    // One more box; returns its price, or 0 (nothing added) at 60 boxes.
    int addBox();
    int setLevels(std::int8_t staffing, std::int8_t wageLvl);
    int setTrainingIntensity(int level);
    int setInterestCost(int amount);
    int refreshCosts();
    void drawWeeklyItems();
    int weeklyCosts();
    int upkeepCost() const;
    int staffScore() const;
    void setTrainingSetting(std::uint8_t value) { trainingSetting = value; }
    void setUpgrade(int n, std::uint8_t value);  // n = 1..5
    void getUpgrades(std::uint8_t& u1, std::uint8_t& u2, std::uint8_t& u3, std::uint8_t& u4,
                     std::uint8_t& u5) const;
    void startIllness();
    // Counts a running illness down; true on the day it ends.
    bool tickIllness();
    // The gallops ground's daily drift.
    void dailyUpdate();

    char name[maxTextLength + 1] = {};
    int number = 0;
    gc::trainer* pOwner = nullptr;
    int wagePerLevel[3] = {175, 250, 350};
    char address[maxTextLength + 1] = {};
    int nationality = 0;
    int mapX = 0, mapY = 0;
    int boxes = 0;
    int staff = 0;
    int wage = 0;
    std::uint8_t staffingLevel = 2, wageLevel = 2;
    int boxPrice = 0;
    int trainingIntensity = 2;
    std::uint8_t upgrades[5] = {};
    std::uint8_t trainingSetting = 0;
    std::int8_t illnessDays = 0;
    std::int8_t gallopsGround = 0;
    int boxUpkeep = 0;
    int baseUpkeep = 0;
    int yardRate = 0;
    int sundryCost = 0;
    int wageBill = 0;
    int intensityCost = 0;
    int randomCostA = 0;
    int vetCost = 0;
    int randomCostB = 0;
    int interestCost = 0;
    int upgradeUpkeep = 0;
    int occupancyCost = 0;
    int weeklyTotal = 0;
    int upgradePrices[5] = {};
    int upgrade1Upkeep = 0;
    int viewFigure = 0;

private:
    int breedingStockCount() const;
};
