/*
 * Models one training yard: its boxes, staff, weekly bill, illness and gallops ground.
 * drawWeeklyItems rolls the random cost items and stores them, then weeklyCosts adds them to the
 * items that follow from the owner's horses; refreshCosts runs both in that order. setLevels and
 * setTrainingIntensity add up again without rolling, so a change of settings keeps the random
 * items already drawn. Horse counts come from the owner and are zero until setOwner has given the
 * yard one.
 */
#include "world/stable.h"

#include <cstring>

#include "people_money.h"
#include "util/random.h"
#include "util/text_format.h"
#include "world/horse.h"
#include "world/trainer.h"

using people::scaled;

stable::stable(const char* yardName, const char* yardAddress, int index, int yardNumber) {
    const int basePrices[5] = {45000, 65000, 85000, 20000, 250000};
    for (int i = 0; i < 5; ++i) upgradePrices[i] = scaled(basePrices[i]);
    upgrade1Upkeep = scaled(30);
    viewFigure = scaled(200);
    number = yardNumber;
    nationality = 0;
    mapX = randomInt(50) + 1;
    mapY = randomInt(150) + 1;
    if (yardName != nullptr && std::strlen(yardName) <= maxTextLength)
        copyTextBounded(name, sizeof name, yardName);
    else
        copyTextBounded(name, sizeof name, "*ERR* name too long");
    if (yardAddress != nullptr && std::strlen(yardAddress) <= maxTextLength)
        copyTextBounded(address, sizeof address, yardAddress);
    else
        copyTextBounded(address, sizeof address, "*ERR* address too long");
    illnessDays = 0;

    randomInt(5);  // drawn and not used; it keeps the sequence of draws
    pOwner = nullptr;
    // Yards with an index above 140 start with six boxes; the others start at the limit, where
    // addBox has nothing left to sell.
    boxes = index > 140 ? 6 : maxBoxes;
    trainingSetting = 0;
    staff = 0;
    staffingLevel = wageLevel = 2;
    wage = wagePerLevel[wageLevel - 1];
    trainingIntensity = 2;
    baseUpkeep = scaled(160);
    yardRate = scaled(randomInt(7) * 3 + 20);
    sundryCost = scaled(randomInt(3) * 2 + 18);
    interestCost = 0;
    boxPrice = scaled(50) * yardRate + scaled(3000);
    // Must follow the lines that set boxes, illnessDays and pOwner, because it reads them.
    drawWeeklyItems();
    wageBill = wage * staff;
    gallopsGround = static_cast<std::int8_t>(randomInt(3) + 3);
}

bool stable::setNationality(int n) {
    if (n < 0 || n > 8) return false;
    nationality = n;
    return true;
}

// Once the yard has an owner, a further call returns false and changes nothing. The costs are
// refreshed because they depend on the owner's horses.
bool stable::setOwner(gc::trainer* owner) {
    if (pOwner != nullptr) return false;
    pOwner = owner;
    refreshCosts();
    return true;
}

int stable::horseCount() const { return pOwner != nullptr ? pOwner->trainingCount : 0; }

int stable::breedingStockCount() const {
    return pOwner != nullptr ? static_cast<int>(pOwner->breedingStock.size()) : 0;
}

int stable::injuredHorseCount() const {
    if (pOwner == nullptr) return 0;
    int injured = 0;
    for (int slot = 1; slot <= pOwner->trainingCount; ++slot) {
        const gc::horse* h = pOwner->trainingList[slot];
        if (h != nullptr && h->injuryDays != 0) ++injured;
    }
    return injured;
}

// Returns the price for the caller to charge and moves no money itself; 0 means the yard already
// had maxBoxes.
int stable::addBox() {
    if (boxes + 1 > maxBoxes) {
        boxes = maxBoxes;
        return 0;
    }
    boxes += 1;
    return boxPrice;
}

int stable::setLevels(std::int8_t staffing, std::int8_t wageLvl) {
    // Both levels must stay within 1 to 3 because the wage table is indexed with level - 1; 0
    // becomes 1 and 9 becomes 3.
    auto clampLevel = [](std::int8_t level) -> std::uint8_t {
        return static_cast<std::uint8_t>(level < 1 ? 1 : (level > 3 ? 3 : level));
    };
    staffingLevel = clampLevel(staffing);
    wageLevel = clampLevel(wageLvl);
    wage = wagePerLevel[wageLevel - 1];
    return weeklyCosts();
}

int stable::setTrainingIntensity(int level) {
    if (level < 1 || level > 3) return level - 1;
    trainingIntensity = level;
    // Priced on the horses present at this call and held until the next one: level 3 with 10
    // horses gives 2 * 10 * 6 + 10 = 130 before scaling.
    intensityCost = scaled((level - 1) * horseCount() * 6 + 10);
    return weeklyCosts();
}

int stable::setInterestCost(int amount) {
    interestCost = amount;
    refreshCosts();
    return weeklyTotal;
}

int stable::refreshCosts() {
    drawWeeklyItems();
    return weeklyCosts();
}

void stable::drawWeeklyItems() {
    randomCostA = scaled(randomInt(90) + 30);
    // This assignment drops the previous vet bill, so it must come before the two additions below.
    // Two injured horses and a draw of 1 give 2 * 9 * 10 = 180 before scaling.
    vetCost = scaled(injuredHorseCount() * (randomInt(4) + 8) * 10);
    if (illnessDays != 0) vetCost += scaled(randomInt(3) * 10 + 120);
    boxUpkeep = scaled(static_cast<int>(randomInt(11) + boxes * 1.75 + 25));
    upgradeUpkeep = upgrades[0] != 0 ? upgrade1Upkeep : 0;
    occupancyCost = scaled((horseCount() + boxes) * 2 + 10);
    if (randomInt(10) == 0) vetCost += scaled(randomInt(5) * 10 + 30);
    randomCostB = scaled(randomInt(50) + 20);
}

int stable::weeklyCosts() {
    const int h = horseCount();
    const int s = breedingStockCount();
    // With 20 horses in training and 10 breeding stock, the divisions round down to a staff of 7
    // at level 1, 10 at level 2 and 15 at level 3.
    if (staffingLevel == 1)
        staff = h / 4 + s / 7 + 1;
    else if (staffingLevel == 3)
        staff = h / 2 + s / 4 + 3;
    else
        staff = h / 3 + s / 5 + 2;
    wageBill = wage * staff;
    // Only owned yards are charged; an unowned one has no upkeep of stock.
    const int upkeep = pOwner != nullptr ? upkeepCost() : 0;
    weeklyTotal = yardRate + boxUpkeep + upkeep + occupancyCost + upgradeUpkeep + interestCost +
                  randomCostB + vetCost + randomCostA + intensityCost + wageBill + sundryCost;
    return weeklyTotal;
}

int stable::upkeepCost() const { return breedingStockCount() * 6 + boxes * 10 + baseUpkeep; }

int stable::staffScore() const {
    int k = 0;
    switch (theWorld.today % 7) {
        case 1:
        case 2: k = 1; break;
        case 3:
        case 5: k = 2; break;
        case 4: k = 3; break;
        default: k = 0; break;
    }
    if (wageLevel == 2) k += 1;
    if (wageLevel == 3) k += 3;
    if (staffingLevel == 2) k += 1;
    if (staffingLevel == 3) k += 2;
    // The largest sum is 3 + 3 + 2 = 8, so 12.5 turns k into a score out of 100; k = 1 is cut to
    // 12.
    return static_cast<int>(12.5 * k);
}

void stable::setUpgrade(int n, std::uint8_t value) {
    if (n >= 1 && n <= 5) upgrades[n - 1] = value;
}

void stable::getUpgrades(std::uint8_t& u1, std::uint8_t& u2, std::uint8_t& u3, std::uint8_t& u4,
                         std::uint8_t& u5) const {
    u1 = upgrades[0];
    u2 = upgrades[1];
    u3 = upgrades[2];
    u4 = upgrades[3];
    u5 = upgrades[4];
}

// Lasts 10 to 24 days, but one time in seven that is replaced by 30 to 53 days.
void stable::startIllness() {
    illnessDays = static_cast<std::int8_t>(randomInt(15) + 10);
    if (randomInt(7) == 0) illnessDays = static_cast<std::int8_t>(randomInt(24) + 30);
}

// Returns true just once per illness, on the call that takes the count from 1 to 0.
bool stable::tickIllness() {
    if (illnessDays <= 0) return false;
    const bool ends = illnessDays == 1;
    illnessDays -= 1;
    return ends;
}

void stable::dailyUpdate() {
    const int q = people::dayOfYear(theWorld.today) / 117;
    const int schedule = theWorld.schedule;
    const bool dry = (schedule == 3) ? (q == 0 || q == 2) : (q == 1);
    // At either end of the 1 to 7 scale the ground is reconsidered one day in three, elsewhere one
    // day in six, so it does not stick at an extreme.
    const int chance = (gallopsGround == 1 || gallopsGround == 7) ? 3 : 6;
    if (randomInt(chance) != 0) return;
    const int e = randomInt(3);
    int next = 0;
    // The usual draw is 2 to 5, or 4 to 7 when dry; one time in three a wider draw of 1 to 6, or 2
    // to 6 when dry, is used.
    if (!dry)
        next = e == 0 ? randomInt(6) + 1 : randomInt(4) + 2;
    else
        next = e == 0 ? randomInt(5) + 2 : randomInt(4) + 4;
    if (schedule != 1 && randomInt(10) != 0) next += 1;
    if (next > 7) next = 7;
    const int current = gallopsGround;
    const int gap = next - current;
    if (gap >= -1 && gap <= 1) {
        gallopsGround = static_cast<std::int8_t>(next);
        return;
    }
    // A distant target is approached by one step, or two in a third of cases: from 2 towards 7 the
    // ground becomes 3 or 4. The gap is at least two here, so it cannot overshoot.
    const int step = gap > 0 ? 1 : -1;
    int moved = current + step;
    if (randomInt(3) == 0) moved += step;
    gallopsGround = static_cast<std::int8_t>(moved);
}
