/*
 * Exercises gc::trainer through its public state: balance and ledger, the link to a stable, the
 * horse slots, race records, bans, and choices that depend on chance. The tests start from the
 * world and random state that SetUp puts in place, then build trainers with makePlayer or
 * makeComputer. Trainers, yards, jockeys and horses are joined by plain pointers to locals, so a
 * test must keep those locals alive while they are linked. Where a result is random, the call is
 * repeated and a range is accepted instead of one value.
 */
#include <gtest/gtest.h>

#include "util/random.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/jockey.h"
#include "world/stable.h"
#include "world/trainer.h"

namespace {

struct trainerTest : ::testing::Test {
    // theWorld is shared by the tests, so a value one of them sets, such as gameType 1 or today 7,
    // would otherwise carry into the next. Tests that need another value set it in their own body,
    // after this has run.
    void SetUp() override {
        setRandomState(11);
        theWorld.schedule = 1;
        theWorld.gameType = 2;
        theWorld.today = 100;
        theWorld.gameYear = 1;
    }
};

}  // namespace

TEST_F(trainerTest, APlayersLedgerBooksEveryMovementWithAReason) {
    auto player = gc::trainer::makePlayer(5000);
    EXPECT_EQ(player->balance, 5000);
    player->takeMoney(300, 939);
    theWorld.today = 101;
    player->addMoney(1000, 955);
    player->chargeStake(50);
    player->creditBetReturn(125);
    player->takeMoney(0, 939);      // nothing moves: no record
    player->takeMoney(40, 0);       // no reason: no record
    // The last take has no reason and so no record, yet its 40 still leaves the balance: the sum
    // is 5735 while the ledger holds four entries.
    EXPECT_EQ(player->balance, 5000 - 300 + 1000 - 50 + 125 - 40);
    ASSERT_EQ(player->ledgerCount(), 4);
    // Ledger amounts are signed and a hundred times the balance's unit: takeMoney(300, 939) is
    // booked as -30000. chargeStake and creditBetReturn take no reason from the caller; their
    // records carry 947 and 956.
    const struct {
        int day, reason;
        long long amount;
    } expected[] = {{100, 939, -30000}, {101, 955, 100000}, {101, 947, -5000}, {101, 956, 12500}};
    for (int n = 1; n <= 4; ++n) {
        const gc::moneyLedgerRecord* r = player->ledgerEntry(n);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->day, expected[n - 1].day) << n;
        EXPECT_EQ(r->reason, expected[n - 1].reason) << n;
        EXPECT_EQ(r->amount, expected[n - 1].amount) << n;
    }
    // Entries are numbered from 1 to ledgerCount(); a number on either side of that range gives
    // null.
    EXPECT_EQ(player->ledgerEntry(0), nullptr);
    EXPECT_EQ(player->ledgerEntry(5), nullptr);
    EXPECT_EQ(player->betStakeTotal, 50);
    EXPECT_EQ(player->betReturnTotal, 125);

    // Records older than a week before the given day go.
    player->pruneLedger(108);
    // 108 - 7 = 101, so the record of day 100 goes and the three of day 101, exactly a week old,
    // stay.
    EXPECT_EQ(player->ledgerCount(), 3);
    player->clearLedger();
    EXPECT_EQ(player->ledgerCount(), 0);
}

TEST_F(trainerTest, AComputerTrainerKeepsNoLedger) {
    auto computer = gc::trainer::makeComputer(7);
    computer->takeMoney(100, 939);
    EXPECT_EQ(computer->ledgerCount(), 0);
    // The money moves even though nothing is booked, and the balance may go below zero.
    EXPECT_EQ(computer->balance, -100);
    EXPECT_EQ(computer->seed, 7);
    EXPECT_GE(computer->age, 30);
    EXPECT_LE(computer->age, 64);
}

TEST_F(trainerTest, OverdraftInterestTruncatesButIsAtLeastOne) {
    auto t = gc::trainer::makePlayer(0);
    // Interest is half a per cent of the debt: 10000 gives 50 and 2000000 gives 10000. A debt of 1
    // would truncate to 0 and is raised to 1, while a balance of zero or more costs nothing. The
    // last case needs a balance wider than 32 bits.
    const struct {
        long long balance;
        int interest;
    } cases[] = {{0, 0}, {500, 0}, {-1, 1}, {-10000, 50}, {-2000000, 10000}, {-5000000000LL, 25000000}};
    for (const auto& c : cases) {
        t->setBalance(c.balance);
        EXPECT_EQ(t->overdraftInterest(), c.interest) << c.balance;
    }
}

TEST_F(trainerTest, WeeklyCostsChargeTheYardAndBookOnlyTheInterest) {
    auto player = gc::trainer::makePlayer(-10000);
    stable yard("Home Yard", "Lane", 141, 141);
    ASSERT_TRUE(player->setStable(&yard, player.get()));
    gc::jockey apprentice(150, false);
    player->setApprenticeJockey(&apprentice);
    // Emptying the ledger and noting the balance after the setup leaves only the effect of
    // payWeeklyCosts to measure, so entries 1 and 2 below are its own.
    player->clearLedger();
    const long long before = player->balance;
    player->payWeeklyCosts();
    // Half a per cent of the 10000 overdrawn.
    const int interest = 50;
    // The yard's total already holds the interest, which is then taken again.
    EXPECT_EQ(before - player->balance, yard.weeklyTotal + interest + 220);
    EXPECT_EQ(yard.interestCost, interest);
    ASSERT_EQ(player->ledgerCount(), 2);
    EXPECT_EQ(player->ledgerEntry(1)->reason, 942);
    EXPECT_EQ(player->ledgerEntry(2)->reason, 944);
}

TEST_F(trainerTest, TheBettingGameChargesAPlayerNoWeeklyCosts) {
    theWorld.gameType = 1;
    auto player = gc::trainer::makePlayer(-500);
    stable yard("Home Yard", "Lane", 141, 141);
    ASSERT_TRUE(player->setStable(&yard, player.get()));
    gc::jockey apprentice(150, false);
    player->setApprenticeJockey(&apprentice);
    // The player has an overdraft, a yard and an apprentice, yet with gameType 1 not even the
    // interest is taken.
    player->payWeeklyCosts();
    EXPECT_EQ(player->balance, -500);
}

TEST_F(trainerTest, ARefusedStableIsNotKept) {
    auto first = gc::trainer::makeComputer(1);
    auto second = gc::trainer::makeComputer(2);
    stable yard("Yard", "Lane", 1, 1);
    EXPECT_TRUE(first->setStable(&yard, first.get()));
    EXPECT_FALSE(second->setStable(&yard, second.get()));
    // A refused claim changes neither side: second still has no yard, and first still owns this
    // one.
    EXPECT_EQ(second->pStable, nullptr);
    EXPECT_EQ(yard.pOwner, first.get());
    EXPECT_EQ(yard.trainingIntensity, 2);
    EXPECT_FALSE(second->setStable(nullptr, second.get()));
}

TEST_F(trainerTest, ARunnerPaysThePrizeLessEightPerCentAndCountsInItsCategory) {
    auto t = gc::trainer::makePlayer(0);
    gc::horse winner(1, 0, 1);
    winner.setName("Winning Way");
    t->recordRunner(1, 12, 4, 1000, &winner, 3, 9);
    // 8 per cent of 1000 is 80, so 920 reaches the balance, while both prize totals keep the full
    // 1000.
    EXPECT_EQ(t->balance, 920);
    EXPECT_EQ(t->prizeMoney, 1000);
    EXPECT_EQ(t->prizeMoneyAll, 1000);
    EXPECT_EQ(t->wins, 1);
    EXPECT_EQ(t->daysSinceWin, 0);
    // The single win is entered in two category records, 1 and 5.
    EXPECT_EQ(t->categoryRecord[1].wins, 1);
    EXPECT_EQ(t->categoryRecord[5].wins, 1);
    ASSERT_EQ(t->honoursCount(), 1);
    EXPECT_EQ(t->honourFromNewest(1)->kind, 4);
    EXPECT_EQ(*t->honourFromNewest(1)->text, "Winning Way");

    t->addCategoryRun(2, 5, 0);   // a plain handicap counts nowhere
    t->addCategoryRun(2, 5, 7);   // a showcase handicap in 6 only
    t->addCategoryRun(3, 9, 0);   // listed: other races
    EXPECT_EQ(t->categoryRecord[6].places, 1);
    EXPECT_EQ(t->categoryRecord[4].places, 1);
    EXPECT_EQ(t->categoryRecord[4].runs, 1);
    t->addCategoryRun(1, 10, 0);
    t->addCategoryRun(4, 11, 0);
    int runs = 0, places = 0, wins = 0;
    // The three runs are those entered with 12, 10 and 11; the ones with 5 and 9 stay out. Two of
    // the three finished first, which is the 2 returned. A last argument of 0 takes the groups
    // together, and 3 narrows the count.
    EXPECT_EQ(t->groupRecord(runs, places, wins, 0), 2);
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(t->groupRecord(runs, places, wins, 3), 1);
}

TEST_F(trainerTest, ABanCountsTheDayItStarts) {
    auto t = gc::trainer::makePlayer(0);
    t->banFromRacing(3);
    // A ban of 3 answers true up to 4 and false from 5, so the limit is the length plus one. The
    // test of behaviour fines relies on the same bound with ban + 1.
    EXPECT_TRUE(t->isBanned(1));
    EXPECT_TRUE(t->isBanned(4));
    EXPECT_FALSE(t->isBanned(5));
    t->payPenalty(100, 2);
    // The shorter penalty of 2 neither replaces the 3 days already standing nor adds to them.
    EXPECT_EQ(t->penaltyDays, 3);
    EXPECT_EQ(t->offences, 1);
}

TEST_F(trainerTest, RemovingASlotMovesEveryLaterNoteDown) {
    auto t = gc::trainer::makeComputer(3);
    stable yard("Yard", "Lane", 3, 3);
    ASSERT_TRUE(t->setStable(&yard, t.get()));
    gc::horse a(1, 0, 1), b(2, 0, 1), c(3, 0, 1);
    for (gc::horse* h : {&a, &b, &c}) ASSERT_TRUE(t->addHorse(h, t.get(), 0));
    EXPECT_EQ(a.pTrainer, t.get());
    // The note arrays run parallel to trainingList and share its slot numbers, which start at 1.
    // Only slot 3, held by c, gets notes, so any that fail to move with the horse show up.
    t->equipment[3] = 2;
    t->geldingAdvised[3] = 1;
    t->spareNote[3] = 1;
    t->distanceKnown[3] = 1;
    t->disposal[3] = 2;
    EXPECT_EQ(t->removeAt(2), 3);
    // Taking out slot 2 clears b's link to the trainer and moves c down together with its notes.
    // The vacated slot 3 must end up empty, or a horse placed there later would inherit c's notes.
    EXPECT_EQ(b.pTrainer, nullptr);
    EXPECT_EQ(t->trainingCount, 2);
    EXPECT_EQ(t->trainingList[2], &c);
    EXPECT_EQ(t->equipment[2], 2);
    EXPECT_EQ(t->geldingAdvised[2], 1);
    EXPECT_EQ(t->spareNote[2], 1);
    EXPECT_EQ(t->distanceKnown[2], 1);
    EXPECT_EQ(t->disposal[2], 2);
    EXPECT_EQ(t->trainingList[3], nullptr);
    EXPECT_EQ(t->equipment[3], 0);
    EXPECT_EQ(t->disposal[3], 0);
    EXPECT_EQ(t->takeHorseAt(5), nullptr);
    // takeHorseAt also removes the horse: with a taken here and c given away below, the count
    // reaches 0.
    EXPECT_EQ(t->takeHorseAt(1), &a);
    EXPECT_FALSE(t->removeHorse(&b));
    EXPECT_TRUE(t->giveHorse(&c, 700));
    EXPECT_EQ(t->trainingCount, 0);
    EXPECT_EQ(t->balance, 700);
}

TEST_F(trainerTest, AFullYardRefusesAHorse) {
    auto player = gc::trainer::makePlayer(10000);
    stable yard("Small Yard", "Lane", 141, 141);
    ASSERT_TRUE(player->setStable(&yard, player.get()));
    gc::horse horses[7] = {{1, 0, 1}, {2, 0, 1}, {3, 0, 1}, {4, 0, 1}, {5, 0, 1}, {6, 0, 1}, {7, 0, 1}};
    for (int k = 0; k < 6; ++k) EXPECT_TRUE(player->addHorse(&horses[k], player.get(), 100));
    // The seventh horse finds no room, and a refusal must cost nothing: six purchases at 100 make
    // the 600 taken, and the horse gets no trainer.
    EXPECT_FALSE(player->addHorse(&horses[6], player.get(), 100));
    EXPECT_EQ(player->trainingCount, 6);
    EXPECT_EQ(player->balance, 10000 - 600);
    EXPECT_EQ(horses[6].pTrainer, nullptr);
    // Drops the links while the player still exists; horses, declared last, is destroyed before
    // the yard and the player.
    for (gc::horse& h : horses) h.pTrainer = nullptr;
}

TEST_F(trainerTest, TheDefaultWeekRestsOnFourDays) {
    auto t = gc::trainer::makeComputer(1);
    // Days count from 0 and a 0 means rest, so days 1, 2, 4 and 6 are free.
    const int expected[7] = {1, 0, 0, 2, 0, 3, 0};
    for (int d = 0; d < 7; ++d) EXPECT_EQ(t->workTypeOfDay(d), expected[d]) << d;
}

TEST_F(trainerTest, AskingTheSamePriceTwiceADayMovesItALittle) {
    auto t = gc::trainer::makeComputer(1);
    gc::horse h(1, 0, 1);
    h.id = 99;
    const int first = t->salePrice(&h, false);
    EXPECT_EQ(first % 500, 0);
    const int second = t->salePrice(&h, false);
    // The integer division comes first, so the step grows by 250 for each full 6250 of price. A
    // first price of 20000 gives 3 * 250 = 750, and the second may differ by at most 376. Below
    // 6250 the step is 0 and only a difference of 1 passes.
    const int s = first / 6250 * 250;
    EXPECT_LE(std::abs(second - first), s / 2 + 1);
    theWorld.today += 1;
    auto player = gc::trainer::makePlayer(0);
    h.id = 98;
    EXPECT_EQ(player->salePrice(&h, true), 0);
}

TEST_F(trainerTest, APlayerNeverGetsTheOccasionalHoldUpInstruction) {
    auto player = gc::trainer::makePlayer(0);
    // One call could miss an instruction that is given only now and then, hence the many draws.
    for (int k = 0; k < 500; ++k) {
        const int tactic = player->chooseRidingTactic(5, 2, 100);
        EXPECT_GE(tactic, 3);
        EXPECT_LE(tactic, 7);
    }
}

TEST_F(trainerTest, AFullYardUsuallyBidsNothingAtAuction) {
    auto t = gc::trainer::makeComputer(5);
    t->skill = 50;
    stable yard("Yard", "Lane", 5, 5);
    ASSERT_TRUE(t->setStable(&yard, t.get()));
    // The count is raised with no horses behind it, and is put back to 0 before the trainer is
    // destroyed.
    t->trainingCount = 60;  // every box taken
    gc::horse h(1, 0, 1);
    h.quality = 2;
    int bids = 0;
    for (int k = 0; k < 400; ++k)
        if (t->auctionBidLimit(&h, 200) != 0) ++bids;
    EXPECT_LT(bids, 40);
    EXPECT_EQ(t->bidDay, 200);
    // Calls that end in a limit of 0 count as bids too.
    EXPECT_EQ(t->bidsToday, 400);
    t->trainingCount = 0;
}

TEST_F(trainerTest, ATiredHorseWorksEasyAndOthersAtTheirFitness) {
    auto t = gc::trainer::makeComputer(5);
    gc::horse h(1, 0, 1);
    h.energy = 700;
    for (int k = 0; k < 20; ++k) EXPECT_EQ(t->chooseWorkLevel(&h), 1);
    h.energy = 1000;
    h.fitness = 80;  // class 2: hard work unless it rests
    for (int k = 0; k < 50; ++k) {
        const int level = t->chooseWorkLevel(&h);
        EXPECT_TRUE(level == 3 || level == 0) << level;
    }
}

TEST_F(trainerTest, OnlyAComputerMasterClaimsTheAllowanceAndOnlyOneTimeInTen) {
    auto player = gc::trainer::makePlayer(0);
    for (int k = 0; k < 50; ++k) EXPECT_FALSE(player->apprenticeClaimChoice());
    auto computer = gc::trainer::makeComputer(2);
    int claims = 0;
    for (int k = 0; k < 2000; ++k)
        if (computer->apprenticeClaimChoice()) ++claims;
    // One in ten of 2000 is 200, with a standard deviation of about 13, so both bounds lie some
    // six deviations away and chance hardly ever crosses them.
    EXPECT_GT(claims, 120);
    EXPECT_LT(claims, 290);
}

TEST_F(trainerTest, AYardScoreWeighsMoneyHorsesAndWinners) {
    auto t = gc::trainer::makeComputer(9);
    stable yard("Yard", "Lane", 9, 9);
    ASSERT_TRUE(t->setStable(&yard, t.get()));
    theWorld.today = 7;  // a weekday that adds nothing to the yard's own score
    yard.staffingLevel = 1;
    // In whole numbers, one point of seven is 100 / 7 = 14, halved to 7.
    yard.wageLevel = 1;
    // No winner yet still counts as a recent one: its counter stands at -1.
    EXPECT_EQ(t->stableScore(), (1 * 100 / 7) / 2);
    t->setBalance(300000);
    t->trainingCount = 9;
    t->wins = 11;
    t->daysSinceWin = 1;
    // Money, horses and a recent winner now bring all seven points: 100, halved to 50.
    EXPECT_EQ(t->stableScore(), (7 * 100 / 7) / 2);
    t->trainingCount = 0;
}

TEST_F(trainerTest, AnOffendingPlayerMayBeBannedAComputerTrainerOnlyFined) {
    auto computer = gc::trainer::makeComputer(4);
    computer->offences = 20;
    // Starting at -1 shows that the call itself writes the 0.
    int withdrawn = -1;
    EXPECT_EQ(computer->payBehaviourFine(300, withdrawn), 0);
    EXPECT_EQ(withdrawn, 0);
    EXPECT_EQ(computer->balance, -300);
    EXPECT_EQ(computer->offences, 21);
    auto player = gc::trainer::makePlayer(0);
    player->offences = 30;  // always at least random(8)
    const int ban = player->payBehaviourFine(300, withdrawn);
    EXPECT_GE(ban, 3);
    EXPECT_LE(ban, 14);
    EXPECT_TRUE(player->isBanned(ban + 1));
    EXPECT_EQ(player->ledgerEntry(1)->reason, 948);
}
