/*
 * Takes races of a freshly built world from pricing through the run to the processed result, and
 * checks what is left behind: prize money, form cards, placings, settled bets and race records.
 * runCurrentRace and processRaceResult take no race argument, so they act on the current race, and
 * processing has to follow the run whose result it books. Balances and counts are therefore read
 * before processing and compared afterwards. One test also installs a hook that keeps a second
 * account of the money moved.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "programme_fixture.h"
#include "race/race_engine.h"
#include "race/race_state.h"
#include "race/world_entrant.h"
#include "season/form_book.h"
#include "season/people_loaders.h"
#include "season/programme_generator.h"
#include "season/race_conditions.h"
#include "season/race_result.h"
#include "season/world_init.h"
#include "test_support/scratch.h"
#include "util/random.h"
#include "world/bet.h"
#include "world/bookmaker.h"
#include "world/form_card.h"
#include "world/game_options.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/race_programme.h"
#include "world/race_replay_record.h"
#include "world/racing_rules.h"
#include "world/trainer.h"

namespace {

// A fresh UK world with its first programme rolled.
class RaceResult : public freshWorldFixture {
  protected:
    void SetUp() override {
        buildWorld(1, 0);
        // Seeding after the build makes the programme start from the same random state however
        // many draws the build took.
        setRandomState(99);
        rollProgramme();
        viewWidth = 1024;
    }
};

TEST_F(RaceResult, ARaceIsPricedRunAndProcessedIntoMoneyTheFormBookAndTheNextRace) {
    const int r = chooseRace(4);
    ASSERT_NE(r, 0);
    raceDetails& race = *theWorld.pToday->getRace(1, r);
    // Prices and temperaments are settled here, ahead of the run, so they can be checked before
    // any result exists.
    preRaceUpdate();
    for (int i = 1; i <= race.runners; ++i) {
        EXPECT_NE(race.price[i], 0) << "priced";
        EXPECT_LE(race.raceDayTemperament[i], 4) << "behaviour settled";
    }
    // Keyed by trainer, since two runners may share a yard. The balances are taken after the
    // pre-race update, so a later rise comes from the run and its processing.
    std::map<const gc::trainer*, std::int64_t> before;
    for (int i = 1; i <= race.runners; ++i) {
        before[race.pHorseRef[i]->pTrainer] = race.pHorseRef[i]->pTrainer->balance;
    }
    const int booked = theFormBook.cardCount();
    runCurrentRace();
    bool newRecord = false;
    int winnerTime = 0;
    processRaceResult(true, newRecord, winnerTime);

    ASSERT_EQ(theFormBook.cardCount(), booked + 1);
    const formCard& card = *theFormBook.card(theFormBook.cardCount());
    EXPECT_EQ(card.runnerCount(), race.runners);
    EXPECT_EQ(winnerTime, card.winnerTimeMs);
    EXPECT_GT(winnerTime, 0);
    // finishOrder counts from 1 and holds runner numbers, which index the horses of the race.
    const gc::horse* winner = race.pHorseRef[card.finishOrder[1]];
    EXPECT_GT(winner->pTrainer->balance, before[winner->pTrainer]) << "the winner's prize is paid";
    for (int i = 1; i <= race.runners; ++i) {
        EXPECT_EQ(card.pRaceDetails->pHorseRef[i], race.pHorseRef[i]);
        EXPECT_GE(card.positionOf(i), 1) << "every runner is placed on the card";
    }
    const meeting& m = *theWorld.pToday->getMeeting(1);
    EXPECT_GT(m.nextRace, r);
    // Placings count from 0 while the finishing order counts from 1, so both entries name the
    // winner.
    EXPECT_EQ(m.placings[r][0], card.finishOrder[1]);
}

// A player who bets on every race of the day: every movement of the
// player's money is in the player's ledger, and a win bet pays only on the
// winner.
TEST_F(RaceResult, AllOfTodaysRacesProcessedWithAPlayersBetsKeepThePlayersLedgerExact) {
    // SetUp rolled a programme before the player existed. It is cleared so that today's races are
    // drawn again with the player in the world.
    theWorld.programme.clearDays();
    ASSERT_TRUE(sm_addPlayer("Player One", 40, 100000, 3, 0));
    rollProgramme();
    // The first player sits directly after the computer trainers in the list.
    gc::trainer& player = *theWorld.trainers[gameWorld::computerTrainers + 1];
    auto ledgerTotal = [&player] {
        std::int64_t sum = 0;
        for (int n = 1; n <= player.ledgerCount(); ++n) sum += player.ledgerEntry(n)->amount;
        return sum;
    };
    const std::int64_t startBalance = player.balance;
    // Joining the game may already have booked entries, so only the growth of the ledger from here
    // on is compared.
    const std::int64_t startLedger = ledgerTotal();
    int processed = 0, winningBets = 0;
    forEachRaceToday(2, [&](int m, int r, raceDetails& race) {
        betRequest bet;
        bet.player = 1;
        bet.day = race.day;
        bet.meeting = m;
        bet.raceNumber = r;
        bet.horse1 = race.pHorseRef[1]->id;
        bet.runner1 = 1;
        bet.type = 1;
        bet.cell1 = race.price[1];
        bet.race = &race;
        int stake = 20;
        bool placed = false;
        theWorld.pBookmaker->placeBet(bet, stake, placed);
        // Read after the stake has left the balance, so a losing or refused bet must leave this
        // figure unchanged, and a winning one must add more than the 20 staked.
        const std::int64_t beforeRace = player.balance;
        const gc::horse* backed = race.pHorseRef[1];
        runCurrentRace();
        bool newRecord = false;
        int winnerTime = 0;
        processRaceResult(true, newRecord, winnerTime);
        ++processed;
        const formCard& card = *theFormBook.card(theFormBook.cardCount());
        const bool won = card.pRaceDetails->pHorseRef[card.finishOrder[1]] == backed;
        if (placed && won) {
            ++winningBets;
            EXPECT_GT(player.balance, beforeRace + stake)
                << "a winning bet pays more than its stake";
        } else {
            EXPECT_EQ(player.balance, beforeRace) << "a losing bet returns nothing";
        }
    });
    EXPECT_GE(processed, 1);
    // Ledger amounts are in hundredths of the balance's unit: a stake of 20 is booked as 2000.
    EXPECT_EQ((ledgerTotal() - startLedger) / 100, player.balance - startBalance)
        << "the ledger holds exactly the player's movements";
    // Without this check the test would also pass if no bet had ever been accepted.
    EXPECT_NE(player.balance, startBalance) << "stakes were taken";
    (void)winningBets;
}

// The hook is a plain function that can hold no state of its own, so it adds up here. The maps
// outlive a test and are cleared before use.
std::map<const gc::trainer*, std::int64_t> movedMoney;
std::map<const gc::trainer*, std::int64_t> bookedMoney;

// A movement with reason 0 changes the balance but gets no ledger entry, so it is counted only in
// the first map.
void countMovement(const gc::trainer& t, std::int64_t amount, int reason) {
    movedMoney[&t] += amount;
    if (reason != 0) bookedMoney[&t] += amount;
}

// Three days of racing: every trainer's balance is its starting money plus
// the movements counted on it, and a player's ledger holds exactly its
// movements with a reason.
TEST_F(RaceResult, EveryBalanceIsItsStartPlusTheMovementsMadeOnIt) {
    theWorld.programme.clearDays();
    ASSERT_TRUE(sm_addPlayer("Player One", 40, 100000, 3, 0));
    std::map<const gc::trainer*, std::int64_t> start;
    for (const gc::trainer* t : theWorld.trainers)
        if (t != nullptr) start[t] = t->balance;
    gc::trainer& player = *theWorld.trainers[gameWorld::computerTrainers + 1];
    const int ledgerStart = player.ledgerCount();
    movedMoney.clear();
    bookedMoney.clear();
    // The hook goes in after the starting balances are read and the maps are cleared; a movement
    // counted before that would be added twice.
    gc::moneyMovementHook = countMovement;
    int processed = 0;
    for (int dayNumber = 0; dayNumber < 3; ++dayNumber) {
        rollProgramme();
        forEachRaceToday(1, [&processed](int, int, raceDetails&) {
            runCurrentRace();
            bool newRecord = false;
            int winnerTime = 0;
            processRaceResult(true, newRecord, winnerTime);
            ++processed;
        });
        // The finished day is dropped before the date moves on, so that the next roll works on the
        // new day.
        theWorld.programme.dropOldestDay();
        ++theWorld.today;
    }
    // The hook is global and would go on counting in later tests if it stayed in place.
    gc::moneyMovementHook = nullptr;
    EXPECT_GT(processed, 3);
    int moved = 0;
    for (const auto& [t, money] : start) {
        // A trainer without any movement gets a 0 entry from the map lookup, so its balance must
        // be exactly what it was.
        EXPECT_EQ(t->balance, money + movedMoney[t]) << "trainer " << t->id;
        moved += movedMoney[t] != 0;
    }
    EXPECT_GT(moved, 20) << "fees and prizes reached many yards";
    std::int64_t ledger = 0;
    for (int n = ledgerStart + 1; n <= player.ledgerCount(); ++n) {
        ASSERT_NE(player.ledgerEntry(n)->reason, 0);
        ledger += player.ledgerEntry(n)->amount;
    }
    EXPECT_EQ(ledger, bookedMoney[&player] * 100);
}

TEST_F(RaceResult, ClaimPricesRiseWithTheWeightCarried) {
    // Ten more units of weight add 10000, which is 1000 for each. Schedule 2 doubles the price,
    // from 14000 to 28000.
    EXPECT_EQ(claimPrice(108, 0), 4000);
    EXPECT_EQ(claimPrice(118, 0), 14000);
    theWorld.schedule = 2;
    EXPECT_EQ(claimPrice(118, 0), 28000);
}

TEST_F(RaceResult, RaceRecordsKeepTheBestTimeAndHalveLongSums) {
    gc::horse& h = *theWorld.horses[5];
    updateRaceRecord(3, 8, 100000, h, 1);
    // A slower time still counts as a run but must not replace the best one.
    updateRaceRecord(3, 8, 101000, h, 1);
    const raceRecordEntry& e = theWorld.raceRecords.entries[1][8];
    EXPECT_EQ(e.bestTime, 100000);
    EXPECT_EQ(e.horseId, 5);
    EXPECT_EQ(e.holder, h.name());
    EXPECT_EQ(e.runCount, 2u);
    // The reference taken above follows the stored entry. 2 + 1998 runs make 2000, which is over
    // 1999 and is halved to 1000.
    for (int i = 0; i < 1998; ++i) updateRaceRecord(3, 8, 100000, h, 1);
    EXPECT_EQ(e.runCount, 1000u) << "the count passed 1999 and was halved";
    updateRaceRecord(3, 100, 1, h, 1);  // outside the table: ignored
}

}  // namespace
