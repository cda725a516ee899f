// Trainers and players, yards and their upgrades, money and the ledger,
// breeding stock, the public stud list and mating.

#include <cstring>

#include "engine_internal.h"
#include "game_interface/game_engine.h"
#include "util/text_format.h"
#include "world/game_options.h"
#include "world/game_text_table.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/jockey.h"
#include "world/racing_rules.h"
#include "world/season_table.h"
#include "world/stable.h"
#include "world/stallion_list.h"
#include "world/trainer.h"

using engine_internal::horseAt;
using engine_internal::playerAt;
using engine_internal::stableAt;
using engine_internal::trainerAt;

namespace {

// Prices before moneyForSchedule, in upgrade order: entry 0 is upgrade 1, entry 4 the stud.
// buyUpgrade and getYardView both convert from this table, so the price shown and the price
// charged agree.
constexpr int upgradeBasePrices[5] = {45000, 65000, 85000, 20000, 250000};
constexpr int extraBoxReason = 930;
constexpr int firstUpgradeReason = 932;  // 931 + upgrade 1..5
constexpr int studFeeReason = 952;
constexpr int missingStockName = 571;
// Breeding ids from here on mean the public stud list, with the rest as the entry: 10003 is entry
// 3. Lower ids are positions in a trainer's own stock.
constexpr int firstStudListId = 10000;

// Resolves a breeding id of either kind. The trainer row matters only for ids below
// firstStudListId.
gc::horse* breedingHorse(int trainerRow, int id) {
    if (id >= firstStudListId) return theStallionList.getHorse(id - firstStudListId);
    const gc::trainer* t = trainerAt(trainerRow);
    return t != nullptr ? t->studHorse(id) : nullptr;
}

// Both the countdown and the partner must be set; one alone does not count as mated.
bool isMated(const gc::horse& h) {
    return h.breedingCountdown != 0 && h.mateRef != 0;
}

// Upgrade k (1..5) bought by the player: false when he has it or cannot pay.
bool buyUpgrade(int player, int k) {
    gc::trainer* t = playerAt(player);
    stable* yard = t != nullptr ? t->pStable : nullptr;
    // The upgrade array counts from 0 while k counts from 1, hence k - 1 here; setUpgrade takes k
    // itself.
    if (yard == nullptr || yard->upgrades[k - 1] != 0) return false;
    const std::int64_t price = racingRules::moneyForSchedule(upgradeBasePrices[k - 1]);
    // Asked before any money moves, so a refusal leaves both the balance and the yard unchanged.
    if (!t->canAfford(static_cast<std::int32_t>(price))) return false;
    // The ledger reason runs alongside the upgrade: upgrade 1 is booked as 932 and upgrade 5 as
    // 936.
    t->takeMoney(static_cast<std::int32_t>(price), firstUpgradeReason + k - 1);
    yard->setUpgrade(k, 1);
    return true;
}

// Looks the trainer up again by the view's reference, so the view must have been filled by
// getTrainerView first.
stable* yardOf(const trainerView& view) {
    const gc::trainer* t = trainerAt(view.reference);
    return t != nullptr ? t->pStable : nullptr;
}

}  // namespace

// The view is cleared before the lookup, so a bad row returns false with an empty view and not the
// previous trainer's figures.
bool gameEngine::getTrainerView(trainerView& view, int trainerRow) {
    view = trainerView{};
    const gc::trainer* t = trainerAt(trainerRow);
    if (t == nullptr) return false;
    view.reference = t->id;
    view.name = t->name();
    view.stableNumber = t->stableNumber();
    view.yard = t->pStable;
    view.nationality = static_cast<int>(t->nationality);
    view.nationalityText = racingRules::nationalityText(view.nationality);
    // A player is always reported as 1 here, whatever his isFlatTrainer flag holds.
    view.flatTrainer = t->isPlayer != 0 ? 1 : t->isFlatTrainer;
    view.balance = t->balance;
    view.intensityText = racingRules::levelText(t->stableTrainingIntensity());
    view.age = t->age;
    view.furtherValues[0] = t->skill;
    view.furtherValues[1] = t->style;
    // The order is fixed by position: prize money, wins and runs each have a plain and an "All"
    // counter, and the screens see only the index.
    const int counters[6] = {t->prizeMoney, t->prizeMoneyAll, t->wins,
                             t->runs,       t->winsAll,       t->runsAll};
    for (int k = 0; k < 6; ++k) view.seasonCounters[k] = counters[k];
    view.retainedJockey = t->pRetainedJockey != nullptr ? t->pRetainedJockey->id : 0;
    view.secondPerson = t->pApprentice != nullptr ? t->pApprentice->id : 0;
    view.horseCount = t->trainingCount;
    view.boxes = t->boxCount();
    view.studPlaces = t->studPlacesOwned();
    view.staff = t->staffCount();
    view.silks = t->portrait;
    // Both lists count from 1, so entry 0 of the view stays unused and the last usable entry is
    // horseSlots - 1. Horses beyond that are left out, though horseCount still counts them.
    for (int k = 1; k <= t->trainingCount && k < trainerView::horseSlots; ++k) {
        view.horses[k] = t->trainingList[k] != nullptr ? t->trainingList[k]->id : 0;
        // A disposal value of 2 marks the horse for auction and 1 for retirement, so at most one
        // of the two flags is set.
        view.listedForAuction[k] = t->disposal[k] == 2 ? 1 : 0;
        view.listedToRetire[k] = t->disposal[k] == 1 ? 1 : 0;
    }
    view.furtherValue1 = t->offences;
    view.banCountdown = static_cast<std::uint8_t>(t->banDays);
    view.furtherValue2 = t->penaltyDays;
    for (int type = 1; type <= 3; ++type)
        view.workDays[type - 1] = static_cast<std::uint8_t>(t->workDaysPerWeek(type));
    int a = 0, b = 0, c = 0, d = 0;
    // The four settings come back by position; the second one is the work distance.
    t->trainingSettings(a, b, c, d);
    view.workSettingA = static_cast<std::uint8_t>(a);
    view.workDistance = b;
    view.workSettingB = static_cast<std::uint8_t>(c);
    view.workSettingD = static_cast<std::uint8_t>(d);
    for (int w = 0; w < 7; ++w)
        view.weekdayWork[w] = static_cast<std::uint8_t>(t->workTypeOfDay(w));
    view.ownedCount = static_cast<std::uint8_t>(t->ownedCount);
    view.breedingStockCount = static_cast<int>(t->breedingStock.size());
    // Groups 1 to 3 go to entries 0 to 2, filled in the order runs, places, wins.
    for (int g = 1; g <= 3; ++g)
        t->groupRecord(view.groupRuns[g - 1], view.groupPlaces[g - 1], view.groupWins[g - 1], g);
    view.honoursCount = t->honoursCount();
    view.dayCounts[0] = t->daysSinceRun;
    view.dayCounts[1] = t->daysSinceWin;
    return true;
}

bool gameEngine::getPlayerView(trainerView& view, int player) {
    // Tested before getTrainerView, so a bad player number leaves the view as it was, unlike a bad
    // trainer row.
    if (playerAt(player) == nullptr) return false;
    // Players follow the computer trainers in the row table, so player 1 is row computerTrainers +
    // 1.
    return getTrainerView(view, gameWorld::computerTrainers + player);
}

// Not a pure read: it stores the owner's overdraft interest in the yard before reading the costs.
// A bad stable number leaves the view untouched.
bool gameEngine::getYardView(yardView& view, int stableNumber) {
    stable* yard = stableAt(stableNumber);
    if (yard == nullptr) return false;
    view = yardView{};
    gc::trainer* owner = yard->pOwner;
    view.trainerRef = owner != nullptr ? owner->id : 0;
    view.yard = yard;
    view.value = yard->yardRate;
    view.upkeep = yard->upkeepCost();
    // The total first: it sets the staff and their wage bill, which the cost
    // items below must show as the total counts them.
    if (owner != nullptr) yard->setInterestCost(owner->overdraftInterest());
    view.overdraftInterest = yard->interestCost;
    // Must stay ahead of the costs array below, which copies fields this call may have just set. A
    // yard with no owner keeps the interest already stored in it.
    view.weeklyCosts = yard->weeklyCosts();
    const int costs[7] = {yard->boxUpkeep,     yard->baseUpkeep,  yard->sundryCost, yard->wageBill,
                          yard->intensityCost, yard->randomCostA, yard->vetCost};
    for (int k = 0; k < 7; ++k) view.costs[k] = costs[k];
    view.boxes = yard->boxes;
    view.staff = yard->staff;
    view.furtherValue = yard->wage;
    view.boxPrice = yard->boxPrice;
    view.maxBoxes = stable::maxBoxes;
    for (int k = 0; k < yardView::upgradeCount; ++k) {
        view.upgrades[k] = yard->upgrades[k];
        // Prices are shown for upgrades already owned too; the flag beside each tells them apart.
        view.upgradePrices[k] =
            static_cast<int>(racingRules::moneyForSchedule(upgradeBasePrices[k]));
    }
    view.furtherValues[0] = yard->randomCostB;
    view.furtherValues[1] = yard->upgradeUpkeep;
    view.trainingSetting = yard->trainingSetting;
    view.trainingIntensity = yard->trainingIntensity;
    view.staffingLevel = yard->staffingLevel;
    view.wageLevel = yard->wageLevel;
    // The score belongs to the owner, so an unowned yard shows 0.
    view.stableScore = static_cast<std::uint8_t>(owner != nullptr ? owner->stableScore() : 0);
    view.furtherValue2 = yard->occupancyCost;
    view.worksRunning = 0;  // no building works run in this world
    view.gallopsGoing = static_cast<std::uint8_t>(yard->gallopsGround);
    view.gallopsGoingText = racingRules::goingText(yard->gallopsGround, false);
    return true;
}

bool gameEngine::hasYardWorks(int) const {
    return false;
}

bool gameEngine::setYardTrainingIntensity(trainerView& view, int level) {
    stable* yard = yardOf(view);
    // A level outside 1 to 3 is refused, whereas setYardStaffLevels pulls such values into range.
    if (yard == nullptr || level < 1 || level > 3) return false;
    yard->setTrainingIntensity(level);
    // Keeps the caller's view in step with the yard without fetching it again.
    view.intensityText = racingRules::levelText(level);
    return true;
}

bool gameEngine::setYardStaffLevels(trainerView& view, int staffing, int wage) {
    stable* yard = yardOf(view);
    if (yard == nullptr) return false;
    // Clamps to 1 to 3 before narrowing: 0 becomes 1 and 5 becomes 3. Clamping first also keeps a
    // large value from wrapping in the 8-bit type.
    auto level = [](int v) { return static_cast<std::int8_t>(v < 1 ? 1 : v > 3 ? 3 : v); };
    yard->setLevels(level(staffing), level(wage));
    return true;
}

bool gameEngine::setYardTrainingSetting(trainerView& view, int value) {
    stable* yard = yardOf(view);
    if (yard == nullptr) return false;
    yard->setTrainingSetting(static_cast<std::uint8_t>(value));
    return true;
}

bool gameEngine::buyYardBox(int player) {
    gc::trainer* t = playerAt(player);
    if (t == nullptr || t->pStable == nullptr) return false;
    // addBox returns the price to charge. A price of 0 means nothing is taken and the purchase is
    // reported as failed.
    const int price = t->pStable->addBox();
    if (price == 0) return false;
    t->takeMoney(price, extraBoxReason);
    return true;
}

// The number passed by each of these five functions picks the price, the ledger reason and the
// yard flag together, so it must keep to the order of upgradeBasePrices.
bool gameEngine::buyYardUpgrade1(int player) {
    return buyUpgrade(player, 1);
}
bool gameEngine::buyAllWeatherGallops(int player) {
    return buyUpgrade(player, 2);
}
bool gameEngine::buyJumpingSchool(int player) {
    return buyUpgrade(player, 3);
}
bool gameEngine::buyStartingStalls(int player) {
    return buyUpgrade(player, 4);
}
bool gameEngine::buyStud(int player) {
    return buyUpgrade(player, 5);
}

std::int64_t gameEngine::getPlayerMoney(int player) const {
    const gc::trainer* t = playerAt(player);
    return t != nullptr ? t->balance : 0;
}

// A bad player number leaves all three outputs untouched, so callers should set them beforehand.
// The difference is returns minus stakes: 500 staked and 620 returned gives 120.
void gameEngine::getPlayerBalance(int player, std::int64_t& first, std::int64_t& second,
                                  std::int64_t& difference) const {
    const gc::trainer* t = playerAt(player);
    if (t == nullptr) return;
    first = t->betStakeTotal;
    second = t->betReturnTotal;
    difference = second - first;
}

int gameEngine::getLedgerCount(int player) const {
    const gc::trainer* t = playerAt(player);
    return t != nullptr ? t->ledgerCount() : 0;
}

bool gameEngine::getLedgerEntry(int player, int n, ledgerEntryView& entry) const {
    const gc::trainer* t = playerAt(player);
    const gc::moneyLedgerRecord* record = t != nullptr ? t->ledgerEntry(n) : nullptr;
    if (record == nullptr) return false;
    // Folds the record's day into 1 to 365: day 365 stays 365 and day 366 becomes 1. Taking 1 off
    // first is what keeps day 365 from turning into 0.
    copyTextBounded(entry.dateText, sizeof entry.dateText,
                    raceDateText(theWorld.gameYear, (record->day - 1) % 365 + 1, false));
    entry.reasonText = gameText(record->reason);
    entry.amount = static_cast<float>(record->amount / 100);
    return true;
}

int gameEngine::getPlayerTrainerRef(int player) const {
    const gc::trainer* t = playerAt(player);
    return t != nullptr ? t->id : 0;
}

// Turns a trainer reference back into a player number from 1; 0 means that no current player has
// it.
int gameEngine::findPlayerByTrainerRef(int reference) const {
    for (int p = 1; p <= theWorld.playerCount; ++p)
        if (const gc::trainer* t = playerAt(p); t != nullptr && t->id == reference) return p;
    return 0;
}

bool gameEngine::isPlayerTrainerRef(int reference, int player) const {
    const gc::trainer* t = playerAt(player);
    return t != nullptr && t->id == reference;
}

const char* gameEngine::getTrainerName(int trainerRow) const {
    const gc::trainer* t = trainerAt(trainerRow);
    return t != nullptr ? t->name() : "-";
}

const char* gameEngine::getPlayerName(int player) const {
    const gc::trainer* t = playerAt(player);
    return t != nullptr ? t->name() : "-";
}

std::uint16_t gameEngine::getTrainerSilks(int trainerRow) const {
    const gc::trainer* t = trainerAt(trainerRow);
    return t != nullptr ? t->portrait : 0;
}

// The keys the trainers' league ranks by.
const char* gameEngine::getStableName(int trainerRow) const {
    const gc::trainer* t = trainerAt(trainerRow);
    return t != nullptr && t->pStable != nullptr ? t->pStable->name : "";
}

// The three keys are prizeMoneyAll, winsAll and runsAll. A row without a trainer gives 0 for each.
int gameEngine::getTrainerLeagueKey1(int trainerRow) const {
    const gc::trainer* t = trainerAt(trainerRow);
    return t != nullptr ? t->prizeMoneyAll : 0;
}
int gameEngine::getTrainerLeagueKey2(int trainerRow) const {
    const gc::trainer* t = trainerAt(trainerRow);
    return t != nullptr ? t->winsAll : 0;
}
int gameEngine::getTrainerLeagueKey3(int trainerRow) const {
    const gc::trainer* t = trainerAt(trainerRow);
    return t != nullptr ? t->runsAll : 0;
}

bool gameEngine::getTrainerHonour(int trainerRow, int n, honourView& view) {
    const gc::trainer* t = trainerAt(trainerRow);
    const gc::honourRecord* h = t != nullptr ? t->honourFromNewest(n) : nullptr;
    return h != nullptr && getHonourView(view, *h, 0);
}

bool gameEngine::getTrainerHorseView(horseView& view, int trainerRow, int n) {
    const gc::trainer* t = trainerAt(trainerRow);
    // Owned horses count from 1. The second limit keeps the index inside the array even if
    // ownedCount is larger than maxHorses.
    if (t == nullptr || n < 1 || n > t->ownedCount || n > gc::trainer::maxHorses) return false;
    const gc::horse* h = t->ownedHorses[n];
    return h != nullptr && getHorseView(view, 0, h, true);
}

// Two kinds of failure are told apart: null when the row is not a player's, the missing-stock text
// when the player has no horse at that position.
const char* gameEngine::getStudHorseName(int trainerRow, int n) const {
    const gc::trainer* t = trainerAt(trainerRow);
    if (t == nullptr || t->isPlayer == 0) return nullptr;
    const gc::horse* h = t->studHorse(n);
    return h != nullptr ? h->name() : gameText(missingStockName);
}

const char* gameEngine::getStudOrStallionName(int trainerRow, int id) const {
    if (id >= firstStudListId) return theStallionList.horseName(id - firstStudListId);
    const gc::horse* h = breedingHorse(trainerRow, id);
    return h != nullptr ? h->name() : gameText(missingStockName);
}

// Returns the stud fee for a horse of the public list, 0 for the player's own stock, and -1 when
// there is nothing to show. Callers must therefore test for -1 before treating the result as a
// price.
std::int64_t gameEngine::getStudHorseView(int trainerRow, horseView& view, int id) {
    if (id >= firstStudListId) {
        const int n = id - firstStudListId;
        if (!getStallionView(view, n)) return -1;
        return theStallionList.studFee(n);
    }
    const gc::trainer* t = trainerAt(trainerRow);
    const gc::horse* h = t != nullptr && t->isPlayer != 0 ? t->studHorse(id) : nullptr;
    if (h == nullptr || !getHorseView(view, 0, h, false)) return -1;
    // Set after getHorseView so that it replaces the horse's own number: the view then carries the
    // breeding id it was asked for.
    view.reference = id;
    view.live = 0;
    return 0;
}

// An answer of 0 from nextMatch ends the search. The position is not passed in but kept by
// theStallionList, so resetStallionSearch must be called before starting again from the top.
bool gameEngine::nextStallionView(int player, horseView& view, int wantInFoal) {
    const int n = theStallionList.nextMatch(player, wantInFoal != 0);
    return n != 0 && getStallionView(view, n);
}

int gameEngine::countStallions(int player, int wantInFoal) {
    return theStallionList.countMatches(player, wantInFoal != 0);
}

void gameEngine::resetStallionSearch() {
    theStallionList.resetCursor();
}
int gameEngine::getStallionCount() const {
    return theStallionList.count;
}
const char* gameEngine::getStallionName(int n) const {
    return theStallionList.horseName(n);
}
std::int64_t gameEngine::getStudFee(int n) const {
    return theStallionList.studFee(n);
}

namespace {
// Without fromStock the id is an ordinary horse slot. With it, ids from 10000 work for any trainer
// row, while lower ids are accepted only for a player's row.
const gc::horse* breedable(int trainerRow, int id, bool fromStock) {
    if (!fromStock) return horseAt(id);
    if (id < firstStudListId) {
        const gc::trainer* t = trainerAt(trainerRow);
        if (t == nullptr || t->isPlayer == 0) return nullptr;
    }
    return breedingHorse(trainerRow, id);
}
}  // namespace

// Applies to mares and stallions alike: geldings, horses already mated and mares in foal are
// turned down. breedHorses makes its own checks and does not call this.
bool gameEngine::canBreedFrom(int trainerRow, int id, bool fromStock) const {
    const gc::horse* h = breedable(trainerRow, id, fromStock);
    return h != nullptr && !h->isGelding() && !isMated(*h) && h->inFoal == 0;
}

bool gameEngine::isBreedingMare(int trainerRow, int id, bool fromStock) const {
    const gc::horse* h = breedable(trainerRow, id, fromStock);
    return h != nullptr && h->isFemale();
}

bool gameEngine::isStudHorseMated(int trainerRow, int n) const {
    const gc::trainer* t = trainerAt(trainerRow);
    const gc::horse* h = t != nullptr ? t->studHorse(n) : nullptr;
    // Differs from isMated: the countdown must be exactly 1 and the partner is not looked at.
    return h != nullptr && h->breedingCountdown == 1;
}

bool gameEngine::setStudHorseFlag(int trainerRow, int n, std::uint8_t value) {
    gc::trainer* t = trainerAt(trainerRow);
    // studHorse is asked first so that the flag is set only for a position that holds a horse.
    if (t == nullptr || t->studHorse(n) == nullptr) return false;
    t->setStudFlag(n, value);
    return true;
}

int gameEngine::getStudHorseFlag(int trainerRow, int n) const {
    const gc::trainer* t = trainerAt(trainerRow);
    // Returns 0 for a missing horse as well as for a cleared flag, so the answer alone cannot tell
    // them apart.
    if (t == nullptr || t->studHorse(n) == nullptr) return 0;
    return t->studFlag(n);
}

// Searches the computer trainers and then the players, and returns the id of the first trainer
// whose stock matches. The entry number is written only on a match; a result of 0 leaves it alone.
int gameEngine::findStudOwner(const horseView& view, int& entry) const {
    for (int row = 1; row <= gameWorld::computerTrainers + theWorld.playerCount; ++row) {
        const gc::trainer* t = trainerAt(row);
        if (t == nullptr) continue;
        for (int k = 1; k <= static_cast<int>(t->breedingStock.size()); ++k) {
            const gc::horse* h = t->studHorse(k);
            // Stock copies keep no slot: a name is unique, so it stands in.
            const bool same = h != nullptr && h->serial == view.serial &&
                              (h->id == view.reference ||
                               (view.name != nullptr && std::strcmp(h->name(), view.name) == 0));
            if (same) {
                entry = k;
                return t->id;
            }
        }
    }
    return 0;
}

// Returns null on success, otherwise the message to show; those starting with # report bad
// arguments, the rest are game texts. Every check comes before the first change, so a refused
// mating leaves both horses and the balance as they were.
const char* gameEngine::breedHorses(int player, int mareId, int stallionId, int months,
                                    std::int64_t fee) {
    gc::trainer* t = playerAt(player);
    if (t == nullptr) return "#playerRef param out of range";
    // A negative month count would loosen the season test below, so it is refused here along with
    // a negative fee.
    if (fee < 0 || months < 0) return "#GENERAL PARAM ERROR";
    // Entry 4 is upgrade 5, the one buyStud sells.
    if (t->pStable == nullptr || t->pStable->upgrades[4] == 0) return gameText(810);
    // At least one of the pair must come from the player's own stock.
    if (mareId >= firstStudListId && stallionId >= firstStudListId) return gameText(812);
    if (fee != 0 && !t->canAfford(static_cast<std::int32_t>(fee))) return gameText(811);
    const int row = gameWorld::computerTrainers + player;
    gc::horse* mare = breedingHorse(row, mareId);
    gc::horse* stallion = breedingHorse(row, stallionId);
    // Comparing the pointers catches the same horse given for both sides.
    if (mare == nullptr || stallion == nullptr || mare == stallion) return "#GENERAL PARAM ERROR";
    // Tested ahead of the sex check so that a gelding gets its own message.
    if (stallion->isGelding()) return gameText(808);
    if (!mare->isFemale() || !stallion->isMale()) return gameText(799);
    if (isMated(*mare) || isMated(*stallion)) return gameText(800);
    if (mare->inFoal != 0) return gameText(807);
    // The months value is taken straight off the season length, in the same unit as the day of the
    // season. With a length of 365 and a value of 30, day 332 is the last accepted: 333 is below
    // 334, while day 333 gives 334 and is refused.
    if (!(theSeasonTable.dayOfSeason() + 1 < theSeasonTable.seasonLength() - months - 1))
        return gameText(809);
    // Each names its partner by breeding id: a stock horse has no slot.
    mare->setBreedingState(stallionId, months, player);
    stallion->setBreedingState(mareId, months, player);
    // Charged last, once both horses carry the mating; a fee of 0 makes no ledger entry.
    if (fee != 0) t->takeMoney(static_cast<std::int32_t>(fee), studFeeReason);
    return nullptr;
}
