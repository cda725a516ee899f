#pragma once
// The owner of one racing yard: one of the 140 computer trainers of the
// trainers file or a human player's trainer. It holds the horses in training
// with what it knows of each, the account with a dated ledger of the player's
// money movements, weekly costs, fines and bans, race statistics and the
// computer trainer's own decisions.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "world/life_form.h"

class stable;
class course;
struct raceTemplate;
struct raceDetails;

class imageReader;
class imageWriter;

namespace gc {

class horse;
class jockey;

// One money movement of a player: the day, a game text number naming the
// reason and the amount in hundredths (in positive, out negative).
struct moneyLedgerRecord {
    std::int32_t day = 0;
    std::int32_t reason = 0;
    std::int64_t amount = 0;
};

struct breedingStockEntry {
    horse* pHorse = nullptr;  // owned by the trainer
    std::uint8_t flag = 0;
};

struct raceRecord {
    int runs = 0;
    int wins = 0;
    int places = 0;
};

// Counts a run in a category record: group levels 1..3, other races of type
// 9 and above (4), showcase group races (5), showcase handicaps and jumps
// grade races (6).
void addCategoryRunTo(raceRecord (&record)[7], int position, int raceType, int showcaseNumber);
// Runs, places and wins of a level 1..3, or their sums for level 0; returns the wins.
int readGroupRecord(const raceRecord (&record)[7], int& runs, int& places, int& wins, int level);

class trainer : public lifeForm {
public:
    static constexpr int maxHorses = 60;
    static constexpr int maxBreedingStock = 100;
    static constexpr int playerSeed = 50;

    // A player's trainer with its starting money.
    static std::unique_ptr<trainer> makePlayer(std::int32_t startingBalance);
    // A computer trainer at its position in the trainers file.
    static std::unique_ptr<trainer> makeComputer(int position);
    ~trainer() override;

    void kindName(char* buffer, std::size_t size) const override;
    void ageOneYear() override;

    // Back to a new trainer's values (a region switch): the horses it owns and
    // its ledger and honours are freed, its horses in training let go (each
    // left without a trainer) and its stable and jockeys forgotten.
    void reset();

    bool setTrainerNationality(int n);
    void setFlatTrainer(std::uint8_t flag) { isFlatTrainer = flag; }

    // Yard and jockeys. A refused stable is not kept.
    bool setStable(::stable* yard, trainer* owner);
    int stableNumber() const;
    int boxCount() const;
    int staffCount() const;
    bool isStableFull() const;
    int stableTrainingIntensity() const;
    void setStableTrainingIntensity(int n);
    int studPlacesOwned() const { return studPlaces; }
    bool setRetainedJockey(jockey* j);
    bool setApprenticeJockey(jockey* j);
    jockey* apprenticeJockey() const { return pApprentice; }

    // Money. A movement with reason 0 books nothing; only a player's trainer books.
    void addMoney(std::int32_t amount, int reason);
    void takeMoney(std::int32_t amount, int reason);
    bool canAfford(std::int32_t amount) const { return amount <= balance; }
    void setBalance(std::int64_t value) { balance = value; }
    void chargeStake(std::int32_t amount);
    void creditBetReturn(std::int32_t amount);
    int overdraftInterest() const;
    void payWeeklyCosts();
    int ledgerCount() const { return static_cast<int>(moneyLedger.size()); }
    // Record n (1..count); null outside that range.
    const moneyLedgerRecord* ledgerEntry(int n) const;
    void pruneLedger(int day);
    void clearLedger() { moneyLedger.clear(); }

    // Discipline.
    int banFromRacing(int days);
    bool isBanned(int row) const { return banDays != 0 && banDays >= row; }
    int payBehaviourFine(std::int32_t amount, int& outWithdrawn);
    void payInquiryFine(std::int32_t amount, int days);
    void payPenalty(std::int32_t amount, int days);

    // Statistics.
    void recordRunner(int position, int raceType, int showcaseNumber, int prize, const horse* h,
                      int honourA, int honourB);
    void addCategoryRun(int position, int raceType, int showcaseNumber);
    int groupRecord(int& outRuns, int& outPlaces, int& outWins, int level) const;
    int stableScore() const;

    // Training list.
    bool addHorse(horse* h, trainer* owner, std::int32_t price);
    bool giveHorse(horse* h, std::int32_t price);
    bool removeHorse(horse* h);
    horse* takeHorseAt(int slot);
    int removeAt(int slot);
    int findSlot(const horse* h) const;
    int findSlotById(int horseId) const;
    int setEquipment(int horseId, int option);
    int equipmentOf(int horseId) const;
    int horseAdviceText(const horse* h) const;
    bool setDisposalFlag(int slot, std::uint8_t value);
    bool clearDisposalFlag(int slot);
    void buildWeekdaySchedule();
    int workDaysPerWeek(int type) const { return (type >= 1 && type <= 3) ? workDays[type] : 0; }
    int workTypeOfDay(int weekday) const {
        return (weekday >= 0 && weekday <= 6) ? weekdayWork[weekday] : 0;
    }

    // Work settings: the two hard-work settings (the second a distance, in
    // metres when the game shows metres) and the medium-work setting.
    void trainingSettings(int& a, int& b, int& c, int& d) const;

    // Breeding stock. A horse flagged for stud when the stock is full stays
    // in the list with its flag cleared.
    void retireFlaggedHorses();
    bool retireToStud(horse* h);
    horse* studHorse(int n) const;
    void setStudFlag(int n, std::uint8_t flag);
    std::uint8_t studFlag(int n) const;
    void deleteBreedingStock();

    // The day at home for the trainer and every horse of its list.
    void dailyUpdate();

    // The save block. A block that is short, or whose counts or ids do not fit
    // this world, is refused whole: false, this trainer unchanged.
    void saveTrainer(imageWriter& out);
    bool loadTrainer(imageReader& in);

    // Computer decisions.
    bool competenceTest() const;
    int raceEntryScore(horse* h, const raceTemplate& race, int kind, int row, int country,
                       int relaxAge, int trialPos, int relaxMore);
    int chooseRidingTactic(int runningStyle, int raceType, int prize) const;
    int chooseJockey(horse* h, const course* c, int row, int meeting, int race, int raceType,
                     int showcaseNumber, bool abroad);
    bool withdrawOutOfHandicap(const raceDetails& race, const horse* h, int row, int disc) const;
    int chooseWorkLevel(const horse* h) const;
    void setComputerInstructions();
    void noteClassTarget(const horse* h, int slot);
    void learnFromRun(int horseId, int position, int going, int furlongs, int raceType);
    int salePrice(const horse* h, bool playerAsks) const;
    int auctionBidLimit(const horse* h, int day);
    int buyBackLimit(const horse* h) const;
    int pickHorseForAuction() const;
    horse* pickRandomHorse(int& outSlot) const;
    bool apprenticeClaimChoice() const;

    std::uint8_t isPlayer = 0;
    horse* trainingList[61] = {};
    std::uint8_t classTarget[61] = {};
    std::uint8_t distanceKnown[61] = {};
    std::uint8_t goingKnown[61] = {};
    std::uint8_t equipment[61] = {};
    std::uint8_t geldingAdvised[61] = {};
    std::uint8_t spareNote[61] = {};
    int betStakeTotal = 0;
    int betReturnTotal = 0;
    std::uint8_t gallopTrialToday = 0;
    std::uint8_t isFlatTrainer = 1;
    int prizeMoney = 0;
    int prizeMoneyAll = 0;
    int wins = 0;
    int runs = 0;
    int winsAll = 0;
    int runsAll = 0;
    int reservedInt1 = 0;
    int offences = 0;
    std::int8_t banDays = 0;
    int penaltyDays = 0;
    int daysSinceRun = -1;
    int daysSinceWin = -1;
    int skill = 0;
    int reservedInt2 = 0;
    int style = 0;
    int trainingCount = 0;
    int reservedInt3 = 0;
    jockey* pRetainedJockey = nullptr;
    jockey* pApprentice = nullptr;
    std::uint16_t portrait = 0;
    ::stable* pStable = nullptr;
    int savedRetainedJockeyId = 0;
    int savedApprenticeId = 0;
    int savedStableId = 0;
    std::uint8_t workDays[4] = {1, 1, 1, 1};
    std::uint8_t workSettings[4] = {1, 2, 1, 2};
    std::uint8_t weekdayWork[7] = {};
    horse* ownedHorses[61] = {};
    int ownedCount = 0;
    std::int64_t balance = 0;
    std::uint8_t disposal[61] = {};
    int bidDay = 99999;
    int bidsToday = 0;
    int studPlaces = 5;
    int reservedInt4 = 0;
    raceRecord categoryRecord[7] = {};
    std::vector<breedingStockEntry> breedingStock;
    std::vector<std::unique_ptr<moneyLedgerRecord>> moneyLedger;
    float overdraftRate = 0.005f;

private:
    trainer(std::int32_t seedValue, std::int64_t startingBalance, bool player);
    void initTrainer();
    void book(int reason, std::int64_t amount);
    void reviewObservations(int slot, int position, int going, int furlongs);
    void reviewEquipment(int position, int slot, int raceType);
};

// Appends a big-race honour for the horse to a trainer's or jockey's list.
void addHonour(lifeForm& to, int kind, int a, int b, int c, const horse* h);

// The tally of the race-entry rules that rejected a horse (1..19); nothing reads it.
extern int entryRuleTally[20];

// Called with every money movement of any trainer while set (tests count
// the movements to check each balance against them).
extern void (*moneyMovementHook)(const trainer& t, std::int64_t amount, int reason);

}  // namespace gc
