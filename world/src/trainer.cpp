/*
 * Keeps a trainer's horses, yard, jockeys, money and racing record. Money moves through addMoney
 * and takeMoney, which change the balance, write a player's ledger through book and then tell
 * moneyMovementHook; bets, fines, prizes and weekly costs are built on these two. The constructors
 * and reset share initTrainer, which clears the pointers without freeing anything, so whatever is
 * owned must be deleted before it runs. A yard has to be attached with setStable before weekly
 * costs are charged.
 */
#include "world/trainer.h"

#include <cstdlib>

#include "people_money.h"
#include "people_queries.h"
#include "util/random.h"
#include "util/text_format.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/jockey.h"
#include "world/stable.h"

namespace gc {

// Optional: the null default means nobody is told. It is called after the balance has changed,
// with a negative amount for money taken.
void (*moneyMovementHook)(const trainer& t, std::int64_t amount, int reason) = nullptr;

int entryRuleTally[20] = {};

trainer::trainer(std::int32_t seedValue, std::int64_t startingBalance, bool player) {
    seed = seedValue;
    balance = startingBalance;
    isPlayer = player ? 1 : 0;
    // Must come last, because skill and portrait are derived from seed, and age depends on
    // isPlayer.
    initTrainer();
}

std::unique_ptr<trainer> trainer::makePlayer(std::int32_t startingBalance) {
    return std::unique_ptr<trainer>(new trainer(playerSeed, startingBalance, true));
}

std::unique_ptr<trainer> trainer::makeComputer(int position) {
    return std::unique_ptr<trainer>(new trainer(position, 0, false));
}

// Deletes the owned horses and breeding stock. Horses in trainingList are not deleted through that
// list.
trainer::~trainer() {
    for (int k = 1; k <= maxHorses; ++k) {
        delete ownedHorses[k];
        ownedHorses[k] = nullptr;
    }
    ownedCount = 0;
    for (breedingStockEntry& entry : breedingStock) delete entry.pHorse;
    breedingStock.clear();
    moneyLedger.clear();
}

void trainer::initTrainer() {
    overdraftRate = 0.005f;
    daysSinceWin = daysSinceRun = -1;
    ownedCount = 0;
    studPlaces = 5;
    isFlatTrainer = 1;
    reservedInt1 = 0;
    prizeMoney = prizeMoneyAll = wins = runs = winsAll = runsAll = 0;
    offences = 0;
    banDays = 0;
    penaltyDays = 0;
    for (int k = 1; k <= maxHorses; ++k) disposal[k] = 0;
    // Seeds above 100 count as 80. A seed of 60 gives a skill of 31 to 80, and a seed of 500 gives
    // 41 to 90.
    const int h = seed <= 100 ? seed : 80;
    skill = randomInt(50) + h / 2 + 1;
    reservedInt2 = randomInt(10) + 1;
    trainingCount = 0;
    reservedInt3 = 0;
    pRetainedJockey = nullptr;
    pApprentice = nullptr;
    pStable = nullptr;
    savedRetainedJockeyId = savedApprenticeId = 0;
    // One trainer in three gets style 10; of the rest one in twenty gets 1 and the others 5 to 8.
    // chooseRidingTactic treats styles below 10 differently.
    if (randomInt(3) == 0)
        style = 10;
    else if (randomInt(20) == 0)
        style = 1;
    else
        style = randomInt(4) + 5;
    age = isPlayer ? 0 : randomInt(35) + 30;
    portrait = static_cast<std::uint16_t>(seed & 0xFFFF);
    for (int k = 0; k <= maxHorses; ++k) {
        classTarget[k] = distanceKnown[k] = goingKnown[k] = 0;
        equipment[k] = geldingAdvised[k] = spareNote[k] = 0;
    }
    gallopTrialToday = 0;
    // A placeholder day, so that the first auctionBidLimit call on an ordinary day starts a new
    // count of bids.
    bidDay = 99999;
    bidsToday = 0;
    workSettings[0] = 1, workSettings[1] = 2, workSettings[2] = 1, workSettings[3] = 2;
    for (std::uint8_t& d : workDays) d = 1;
    buildWeekdaySchedule();
    betStakeTotal = betReturnTotal = 0;
    for (raceRecord& r : categoryRecord) r = raceRecord{};
}

void trainer::reset() {
    for (int k = 1; k <= maxHorses; ++k) {
        if (k <= trainingCount && trainingList[k] != nullptr && trainingList[k]->pTrainer == this)
            trainingList[k]->pTrainer = nullptr;
        trainingList[k] = nullptr;
        delete ownedHorses[k];
        ownedHorses[k] = nullptr;
    }
    deleteBreedingStock();
    moneyLedger.clear();
    clearHonours(false);
    // Draws skill, style and age afresh but leaves seed, isPlayer and balance alone, so the
    // trainer keeps its money.
    initTrainer();
}

void trainer::kindName(char* buffer, std::size_t size) const {
    copyTextBounded(buffer, size, "Trainer");
}

void trainer::ageOneYear() {
    age += 1;
    for (int slot = 1; slot <= trainingCount; ++slot) noteClassTarget(trainingList[slot], slot);
    for (int k = 1; k <= ownedCount && k <= maxHorses; ++k)
        if (ownedHorses[k] != nullptr) ownedHorses[k]->age += 1;
}

bool trainer::setTrainerNationality(int n) {
    if (n < 0) return false;
    return setNationality(static_cast<std::uint32_t>(n));
}

// The yard is claimed first because it may refuse; pStable changes only after that succeeds. The
// two links agree only when owner is this trainer.
bool trainer::setStable(::stable* yard, trainer* owner) {
    if (yard == nullptr || owner == nullptr) return false;
    if (!yard->setOwner(owner)) return false;
    pStable = yard;
    yard->setTrainingIntensity(2);
    return true;
}

int trainer::stableNumber() const { return pStable != nullptr ? pStable->number : 0; }
int trainer::boxCount() const { return pStable != nullptr ? pStable->boxes : 0; }
int trainer::staffCount() const { return pStable != nullptr ? pStable->staff : 0; }
// Without a yard there is no room, so the answer is full.
bool trainer::isStableFull() const { return pStable == nullptr || pStable->isFull(); }

int trainer::stableTrainingIntensity() const {
    return pStable != nullptr ? pStable->trainingIntensity : 0;
}

void trainer::setStableTrainingIntensity(int n) {
    if (pStable != nullptr) pStable->setTrainingIntensity(n);
}

// Refuses to replace a jockey already retained, even with null, whereas setApprenticeJockey
// replaces freely and takes null to clear the post.
bool trainer::setRetainedJockey(jockey* j) {
    if (pRetainedJockey != nullptr) return false;
    pRetainedJockey = j;
    return true;
}

bool trainer::setApprenticeJockey(jockey* j) {
    if (j == nullptr) {
        pApprentice = nullptr;
        return true;
    }
    pApprentice = j;
    j->setMaster(this);
    return true;
}

// Computer trainers, zero amounts and reason 0 leave no entry. Ledger amounts are held in
// hundredths, so 250 is stored as 25000.
void trainer::book(int reason, std::int64_t amount) {
    if (reason == 0 || !isPlayer || amount == 0) return;
    auto record = std::make_unique<moneyLedgerRecord>();
    record->day = theWorld.today;
    record->reason = reason;
    record->amount = amount * 100;
    moneyLedger.push_back(std::move(record));
}

void trainer::addMoney(std::int32_t amount, int reason) {
    balance += amount;
    book(reason, amount);
    if (moneyMovementHook != nullptr) moneyMovementHook(*this, amount, reason);
}

void trainer::takeMoney(std::int32_t amount, int reason) {
    balance -= amount;
    // Widened before the sign is changed, since the lowest 32-bit value has no positive
    // counterpart.
    book(reason, -static_cast<std::int64_t>(amount));
    if (moneyMovementHook != nullptr)
        moneyMovementHook(*this, -static_cast<std::int64_t>(amount), reason);
}

void trainer::chargeStake(std::int32_t amount) {
    takeMoney(amount, 947);
    betStakeTotal += amount;
}

void trainer::creditBetReturn(std::int32_t amount) {
    addMoney(amount, 956);
    betReturnTotal += amount;
}

int trainer::overdraftInterest() const {
    if (balance >= 0) return 0;
    // The magnitude is taken in 64 bits so a large overdraft never wraps; the
    // rate is applied in single precision, so 10000 owed costs exactly 50.
    const float interest = static_cast<float>(-balance) * overdraftRate;
    // 2147483520 is the largest float below the int limit; converting anything larger would be
    // undefined, so it is capped. The next line makes the smallest overdraft cost 1: 100 owed at
    // 0.005 gives 0.5, which is cut to 0 and then raised.
    const int result = interest >= 2147483520.0f ? 2147483647 : static_cast<int>(interest);
    return result < 1 ? 1 : result;
}

void trainer::payWeeklyCosts() {
    // Taken before any charge below lowers the balance, so this week's bills do not add to this
    // week's interest.
    const int interest = overdraftInterest();
    if (pStable == nullptr) return;
    if (isPlayer && theWorld.gameType == 1) return;
    const int total = pStable->setInterestCost(interest);
    // Reason 0 keeps this lump sum out of the ledger, though the balance and the hook still see
    // it.
    takeMoney(total, 0);
    takeMoney(interest, 942);
    if (pRetainedJockey != nullptr) takeMoney(pRetainedJockey->retainerFee, 943);
    if (pApprentice != nullptr) takeMoney(220, 944);
}

const moneyLedgerRecord* trainer::ledgerEntry(int n) const {
    if (n < 1 || n > ledgerCount()) return nullptr;
    return moneyLedger[static_cast<std::size_t>(n - 1)].get();
}

// Keeps seven days back: pruning on day 100 drops records from day 92 and earlier and keeps day
// 93.
void trainer::pruneLedger(int day) {
    std::erase_if(moneyLedger, [day](const std::unique_ptr<moneyLedgerRecord>& record) {
        return record->day < day - 7;
    });
}

int trainer::banFromRacing(int days) {
    // Holds one more than the days asked for, in a signed byte, so 126 is the longest ban that
    // fits.
    banDays = static_cast<std::int8_t>(days + 1);
    return people::withdrawTrainerRunners(id, days);
}

int trainer::payBehaviourFine(std::int32_t amount, int& outWithdrawn) {
    outWithdrawn = 0;
    int ban = 0;
    // The more past offences, the likelier a ban: with 4, five draws in eight bring one, and from
    // 7 on it is certain. Computer trainers pay but are not banned here. This offence is counted
    // after the test, so it weighs only on later fines.
    if (offences >= randomInt(8) && isPlayer) {
        ban = randomInt(offences / 2) + 3;
        if (ban > 14) ban = 14;
        outWithdrawn = banFromRacing(ban);
    }
    takeMoney(amount, 948);
    offences += 1;
    return ban;
}

void trainer::payInquiryFine(std::int32_t amount, int days) {
    takeMoney(amount, 949);
    offences += 1;
    banFromRacing(days);
}

// Unlike payInquiryFine, this sets penaltyDays instead of banDays and withdraws no runners.
void trainer::payPenalty(std::int32_t amount, int days) {
    penaltyDays = days + 1;
    takeMoney(amount, 949);
    offences += 1;
}

void addCategoryRunTo(raceRecord (&record)[7], int position, int raceType, int showcaseNumber) {
    auto count = [position](raceRecord& r) {
        r.runs += 1;
        if (position == 1)
            r.wins += 1;
        else if (position == 2 || position == 3)
            r.places += 1;
    };
    const bool showcase = showcaseNumber != 0;
    if (raceType >= 10 && raceType <= 12) {
        // Types 10, 11 and 12 go to records 3, 2 and 1, and a showcase race of these types is
        // counted a second time in record 5.
        count(record[13 - raceType]);
        if (showcase) count(record[5]);
        return;
    }
    const bool handicapOrGrade = (raceType >= 2 && raceType <= 8) || (raceType >= 15 && raceType <= 17);
    // This test must come first: a showcase of type 16 belongs in record 6 and would otherwise
    // fall into record 4. Types below 9 that fail it are not counted by category.
    if (showcase && handicapOrGrade)
        count(record[6]);
    else if (raceType >= 9)
        count(record[4]);
}

// Level 0 adds up records 1 to 3; a level outside 0 to 3 leaves the three results at zero.
int readGroupRecord(const raceRecord (&record)[7], int& runs, int& places, int& wins, int level) {
    runs = places = wins = 0;
    if (level >= 1 && level <= 3) {
        runs = record[level].runs;
        places = record[level].places;
        wins = record[level].wins;
    } else if (level == 0) {
        for (int l = 1; l <= 3; ++l) {
            runs += record[l].runs;
            places += record[l].places;
            wins += record[l].wins;
        }
    }
    return wins;
}

void trainer::recordRunner(int position, int raceType, int showcaseNumber, int prize,
                           const horse* h, int honourA, int honourB) {
    // The trainer receives 92 percent, so a prize of 1000 credits 920, while the prize totals
    // below record the full 1000.
    if (prize != 0) addMoney(static_cast<std::int32_t>(prize - prize * 0.08), 955);
    runs += 1;
    runsAll += 1;
    daysSinceRun = 0;
    if (position == 1) {
        wins += 1;
        winsAll += 1;
        daysSinceWin = 0;
    }
    prizeMoney += prize;
    prizeMoneyAll += prize;
    addCategoryRun(position, raceType, showcaseNumber);
    if (position == 1 && showcaseNumber != 0) addHonour(*this, showcaseNumber, honourA, honourB, 0, h);
}

void trainer::addCategoryRun(int position, int raceType, int showcaseNumber) {
    addCategoryRunTo(categoryRecord, position, raceType, showcaseNumber);
}

int trainer::groupRecord(int& outRuns, int& outPlaces, int& outWins, int level) const {
    return readGroupRecord(categoryRecord, outRuns, outPlaces, outWins, level);
}

int trainer::stableScore() const {
    int points = 0;
    if (balance > racingRules::moneyForSchedule(200000))
        points += 2;
    else if (balance > 0)
        points += 1;
    if (trainingCount > 8)
        points += 2;
    else if (trainingCount >= 1)
        points += 1;
    if (wins > 10)
        points += 2;
    else if (wins > 0)
        points += 1;
    if (daysSinceWin <= 2) points += 1;
    const int yardScore = pStable != nullptr ? pStable->staffScore() : 0;
    // The points reach at most 7, so they become a percentage, and yard and results count half
    // each: 4 points and a yard score of 50 give 25 + 28 = 53.
    return yardScore / 2 + (points * 100 / 7) / 2;
}

void addHonour(lifeForm& to, int kind, int a, int b, int c, const horse* h) {
    honourRecord honour;
    honour.kind = kind;
    honour.season = theWorld.gameYear;
    honour.value1 = a;
    honour.value2 = b;
    honour.value3 = c;
    if (h != nullptr) {
        // Name, id and serial are copied instead of keeping the pointer, so the honour can outlast
        // the horse.
        honour.text = std::string(h->name());
        honour.horseRef = h->id;
        honour.horseSerial = h->serial;
    }
    to.honoursList.push_back(std::move(honour));
}

}  // namespace gc
