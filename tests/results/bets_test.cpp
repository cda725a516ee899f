/*
 * Places bets through the bookmaker and settles them with made-up finishing orders, checking the
 * player's balance, the reported returns and the message texts. A test places a bet, which takes
 * its cost from the balance at once. It then calls settleBets race by race with the first four
 * home, the field size and the handicap flag, and payouts reach the balance there. The bookmaker,
 * the trainer list and the game texts are reached through world globals, so the fixture wires them
 * up before a test and unhooks them afterwards. Odds are passed as ladder cells, not as numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "results_fixture.h"
#include "world/bet.h"
#include "world/bookmaker.h"
#include "world/game_text_table.h"
#include "world/season_table.h"
#include "world/trainer.h"

namespace {

using results_test::smallWorld;

// Ladder cells used below.
constexpr int evens = 17;
// A cell is a position on the price ladder and not the price itself. Cell 27 is 2/1, so a winning
// stake of 10 brings back 30, and the bet text prints it as "@2/1".
constexpr int twoToOne = 27;
constexpr int fourToOne = 34;
constexpr int hundredToOne = 60;

// Holds one player with 10000 to bet, an eight-runner race and a three-race meeting. Singles read
// the race w.race, while multiples read the meeting m, so a test has to set up the one its bet
// uses.
class BetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        theGameTexts.clear();
        // The table is filled to capacity because texts are looked up by number, and the number is
        // the order of adding. An entry left out would shift those after it. Texts without a role
        // in these tests stay empty.
        for (int n = 0; n < gameTextTable::capacity; ++n) {
            const char* text = n == 14 ? "Cut to " : n == 16 ? "Too few" : n == 836 ? "L" : n == 829 ? "Win"
                             : n == 830 ? "E/W" : n == 831 ? "F/C" : n == 832 ? "Rev" : "";
            theGameTexts.addText(text);
        }
        bookie.initialise();
        bookie.payoutLimit = 30000;
        bookie.fixedStakeLimit = 5000;
        // Human players come after the computer trainers, so player 1 sits at index
        // computerTrainers + 1 and the list needs two extra places. The list holds a plain pointer
        // and the fixture keeps ownership.
        theWorld.trainers.assign(gameWorld::computerTrainers + 2, nullptr);
        player = gc::trainer::makePlayer(10000);
        theWorld.trainers[gameWorld::computerTrainers + 1] = player.get();
        theWorld.pBookmaker = &bookie;
        for (int k = 1; k <= 3; ++k) {
            // Each race is a copy of w.race, numbered from 1. Later changes to w.race, such as the
            // field size set by single(), do not reach the meeting.
            m.races[k] = std::make_unique<raceDetails>(w.race);
            m.races[k]->runners = 8;
        }
        m.raceCount = 3;
    }
    // Runs before the fixture's members are destroyed, so the globals let go of the player and the
    // bookmaker while both still exist.
    void TearDown() override {
        bookie.deleteAllBets();
        theWorld.trainers.clear();
        theWorld.pBookmaker = nullptr;
        theGameTexts.clear();
    }

    // A single on race 1 of day 50, meeting 1; horse ids are runner numbers.
    const char* single(int type, int stake, int runner1, int cell1, int runner2 = 0, int cell2 = 0,
                       int runners = 8, int day = 50) {
        // The field size is written to the shared race on each call and counts only for accepting
        // the bet. settleBets is given its own field size, so the two may differ.
        w.race.runners = runners;
        betRequest r;
        r.player = 1;
        r.day = day;
        r.meeting = 1;
        r.raceNumber = 1;
        r.horse1 = runner1;
        r.horse2 = runner2;
        r.runner1 = runner1;
        r.runner2 = runner2;
        r.type = type;
        r.cell1 = cell1;
        r.cell2 = cell2;
        r.race = &w.race;
        // placeBet can lower the stake through its reference, so it works on lastStake, where a
        // test can read the accepted amount. Clearing placed first keeps an earlier success from
        // passing for this one.
        lastStake = stake;
        placed = false;
        return bookie.placeBet(r, lastStake, placed);
    }
    // Looks up the player's nth bet, counted from 1 in order of placing, on the race that single()
    // uses. Returns include the stake, so a losing bet gives 0 and not a negative figure.
    float returnsOf(int n) const {
        int stake = 0;
        int type = 0;
        int returns = 0;
        bookie.getSingleBetResult(1, 50, 1, 1, n, stake, type, returns);
        return static_cast<float>(returns);
    }

    smallWorld w{8};
    gc::bookmaker bookie;
    std::unique_ptr<gc::trainer> player;
    meeting m;
    int lastStake = 0;
    bool placed = false;
};

TEST_F(BetsTest, EachWayOnTheWinnerOfSixRunners) {
    EXPECT_EQ(single(2, 100, 3, fourToOne, 0, 0, 6), nullptr);
    EXPECT_TRUE(placed);
    // An each-way bet is two bets of the stake, one to win and one for the place, so 100 costs
    // 200.
    EXPECT_EQ(player->balance, 10000 - 200);
    bookie.settleBets(50, 1, 1, 3, 5, 6, 7, 6, false);
    // 100 + 400 for the win, 100 + 100 x (1/4 x 4) for the place.
    EXPECT_EQ(returnsOf(1), 700);
    EXPECT_EQ(player->balance, 10000 - 200 + 700);
}

// The reverse forecast covers both orders and so costs twice its stake of 10, yet it pays once, at
// the rate of a straight forecast. Only the second bet loses: 40 goes out and 70 + 70 comes back.
TEST_F(BetsTest, ForecastAndReverseForecast) {
    single(3, 10, 1, twoToOne, 2, fourToOne);
    single(3, 10, 2, fourToOne, 1, twoToOne);  // wrong order
    single(4, 10, 2, fourToOne, 1, twoToOne);  // either order
    EXPECT_EQ(player->balance, 10000 - 10 - 10 - 20);
    bookie.settleBets(50, 1, 1, 1, 2, 3, 4, 8, false);
    // 10 + 10 x (4 x 2 x 0.75).
    EXPECT_EQ(returnsOf(1), 70);
    EXPECT_EQ(returnsOf(2), 0);
    EXPECT_EQ(returnsOf(3), 70);
    EXPECT_EQ(player->balance, 10000 - 40 + 140);
}

// At 4/1 a placed 100 returns 200 on quarter odds and 180 on fifth odds, so the amount shows which
// fraction was used, and 0 shows that the position was not a place. Fourth pays only in the
// 16-runner handicap, and a field of four has no places at all.
TEST_F(BetsTest, PlaceTermsByFieldSizeAndHandicap) {
    struct row {
        int runners;
        bool handicap;
        int position;  // of the each-way selection
        int placeReturn;
    } rows[] = {{6, false, 2, 200},  {6, false, 3, 0},    {10, false, 3, 180}, {14, false, 3, 180},
                {14, true, 3, 200},  {14, true, 4, 0},    {16, false, 3, 200}, {16, false, 4, 0},
                {16, true, 4, 180},  {4, false, 2, 0}};
    for (const row& r : rows) {
        bookie.deleteAllBets();
        // The bet is placed with eight runners in every row, since an each-way bet on a field of
        // four would be refused. The row's own field size comes in at settlement.
        single(2, 100, 5, fourToOne, 0, 0, 8);
        // Runner 5 takes over one of the four positions. The others keep runners 1 to 4, so no
        // horse appears twice. For position 3 the order becomes 1, 2, 5, 4.
        int order[5] = {0, 1, 2, 3, 4};
        order[r.position] = 5;
        bookie.settleBets(50, 1, 1, order[1], order[2], order[3], order[4], r.runners, r.handicap);
        EXPECT_EQ(returnsOf(1), r.placeReturn) << r.runners << " " << r.handicap << " " << r.position;
    }
}

// A stake that is too high is accepted at a lower amount, so a message can come back although
// placed is true. A caller must look at placed and not at the message to know whether the bet
// stands.
TEST_F(BetsTest, BigWinSingleIsCutToARoundedStake) {
    bookie.payoutLimit = 2000;
    // 100 at 100/1 would pay 10000; the limit is 2000 x 1.3 = 2600, so the
    // stake becomes 26, rounded down to 20.
    const char* message = single(1, 100, 4, hundredToOne);
    ASSERT_NE(message, nullptr);
    EXPECT_STREQ(message, "Cut to 20");
    EXPECT_EQ(lastStake, 20);
    EXPECT_TRUE(placed);
    EXPECT_EQ(player->balance, 10000 - 20);
    // Payout is passed in as the win on the full stake and comes back as the win on the reduced
    // one: 20 at 100/1 is 2000. The stake itself is not part of it.
    int payout = 10000;
    EXPECT_EQ(gc::bookmaker::reduceStake(100, payout, 2600), 20);
    EXPECT_EQ(payout, 2000);
    // A stake near the largest amount is cut like any other.
    payout = 0;
    // The win on this stake, 2000000000 x 100, is far beyond an int, so the limit check cannot
    // multiply in plain int. A wrapped product could fall below the limit and let the stake
    // through.
    EXPECT_EQ(bookie.stakeLimit(2000000000, 1, 1, 0, hundredToOne, payout), 20);
    EXPECT_EQ(payout, 2000);
}

TEST_F(BetsTest, StakeLimitsByRaceAndType) {
    int payout = 0;
    // A result of 0 means that the stake needs no cut, not that nothing may be staked. Payout is
    // still filled in, here with the even-money win of 1000.
    EXPECT_EQ(bookie.stakeLimit(1000, 1, 1, 0, evens, payout), 0);
    EXPECT_EQ(payout, 1000);
    EXPECT_EQ(bookie.stakeLimit(6000, 3, 1, 0, evens, payout), 5000);
    // With 5 as the second argument the ceiling is half of fixedStakeLimit, 2500 instead of 5000.
    EXPECT_EQ(bookie.stakeLimit(3000, 5, 1, 0, evens, payout), 2500);
    // The result 999 is higher than the 100 asked for, so a non-zero result is not always below
    // the stake.
    EXPECT_EQ(bookie.stakeLimit(100, 9, 1, 0, evens, payout), 999);
    EXPECT_EQ(bookie.multipleStakeLimit(6000, 5, 2), 5000);
    // A stake equal to the limit passes uncut.
    EXPECT_EQ(bookie.multipleStakeLimit(5000, 6, 2), 0);
    EXPECT_EQ(gc::bookmaker::costMultiplier(4), 2);
    EXPECT_EQ(gc::bookmaker::costMultiplier(6), 1);
    EXPECT_EQ(gc::bookmaker::costMultiplier(7), 0);
}

// Each call breaks one rule: type outside 1 to 6, stake not above zero, runner 9 in a field of
// eight, cell 0, a forecast naming one horse twice, and each way in a field of four. A negative
// stake matters most, because taking it from the balance would add money.
TEST_F(BetsTest, BadBetsAreRefusedAndCostNothing) {
    EXPECT_STREQ(single(0, 100, 1, evens), "#GENERAL PARAM ERROR");
    EXPECT_STREQ(single(7, 100, 1, evens), "#GENERAL PARAM ERROR");
    EXPECT_STREQ(single(1, 0, 1, evens), "#GENERAL PARAM ERROR");
    EXPECT_STREQ(single(1, -50, 1, evens), "#GENERAL PARAM ERROR");
    EXPECT_STREQ(single(1, 100, 9, evens), "#GENERAL PARAM ERROR");
    EXPECT_STREQ(single(1, 100, 1, 0), "#GENERAL PARAM ERROR");
    EXPECT_STREQ(single(3, 100, 1, evens, 1, evens), "#GENERAL PARAM ERROR");
    EXPECT_STREQ(single(2, 100, 1, evens, 0, 0, 4), "Too few");
    betRequest noRace;
    noRace.player = 1;
    noRace.day = 50;
    noRace.meeting = 1;
    noRace.raceNumber = 1;
    noRace.horse1 = 1;
    noRace.runner1 = 1;
    noRace.type = 1;
    noRace.cell1 = evens;
    int stake = 100;
    // Starts as true so that the check below proves the refusal clears it.
    bool ok = true;
    EXPECT_STREQ(bookie.placeBet(noRace, stake, ok), "#GENERAL PARAM ERROR");
    EXPECT_FALSE(ok);
    // Legs are listed from index 1 and a 0 ends the list. Race 4 does not exist in this meeting of
    // three races.
    int races[7] = {0, 1, 4, 0};
    int runners[7] = {0, 1, 2, 0};
    int cells[7] = {0, evens, evens, 0};
    stake = 10;
    EXPECT_STREQ(bookie.placeMultipleBet(1, 50, 1, 5, stake, ok, races, runners, cells, m),
                 "#GENERAL PARAM ERROR");
    races[2] = 1;  // two legs on one race
    EXPECT_STREQ(bookie.placeMultipleBet(1, 50, 1, 5, stake, ok, races, runners, cells, m),
                 "#GENERAL PARAM ERROR");
    EXPECT_EQ(player->balance, 10000);
    EXPECT_EQ(bookie.countSingleBets(1, 0, 0, 0), 0);
    EXPECT_EQ(bookie.countMultipleBets(1, 0, 0, 0), 0);
}

// The return of one leg becomes the stake of the next, and the money is paid only when the last
// leg has won. The stake of 10 is taken once, whatever the number of legs.
TEST_F(BetsTest, WinMultipleWinsLegByLeg) {
    int races[7] = {0, 1, 2, 3, 0};
    int runners[7] = {0, 1, 2, 3, 0};
    int cells[7] = {0, twoToOne, evens, fourToOne, 0};
    int stake = 10;
    bool ok = false;
    EXPECT_EQ(bookie.placeMultipleBet(1, 50, 1, 5, stake, ok, races, runners, cells, m), nullptr);
    EXPECT_TRUE(ok);
    EXPECT_EQ(player->balance, 9990);
    EXPECT_TRUE(bookie.isInOpenMultiple(1, 2, 50, 1, 2));
    bookie.settleBets(50, 1, 1, 1, 5, 6, 7, 8, false);
    bookie.settleBets(50, 1, 2, 2, 5, 6, 7, 8, false);
    EXPECT_EQ(player->balance, 9990);  // nothing paid before the last leg
    bookie.settleBets(50, 1, 3, 3, 5, 6, 7, 8, false);
    // 10 at 2/1 is 30, at evens 60, at 4/1 300.
    EXPECT_EQ(player->balance, 9990 + 300);
    int type = 0, legs = 0, settled = 0;
    float returns = 0;
    int r[7], n[7], h[7];
    ASSERT_TRUE(bookie.getMultipleBet(1, 50, 1, 1, type, stake, legs, returns, settled, r, n, h, 0));
    EXPECT_EQ(legs, 3);
    EXPECT_EQ(settled, 1);
    EXPECT_FLOAT_EQ(returns, 300);
    EXPECT_EQ(h[3], 3);
}

// Six winners at 100/1 turn 10 into 10 x 101^6, about 10^13, which no int can hold. The six legs
// fill the arrays, so there is no closing 0 here.
TEST_F(BetsTest, HugeMultipleReturnIsPaidAtTheLargestAmount) {
    for (int k = 1; k <= 3; ++k) m.races[k + 3] = std::make_unique<raceDetails>(*m.races[1]);
    m.raceCount = 6;
    int races[7] = {0, 1, 2, 3, 4, 5, 6};
    int runners[7] = {0, 1, 1, 1, 1, 1, 1};
    int cells[7] = {0, hundredToOne, hundredToOne, hundredToOne, hundredToOne, hundredToOne, hundredToOne};
    int stake = 10;
    bool ok = false;
    bookie.placeMultipleBet(1, 50, 1, 5, stake, ok, races, runners, cells, m);
    ASSERT_TRUE(ok);
    // The balance is emptied so that adding the largest payment cannot overflow it.
    player->balance = 0;
    for (int r = 1; r <= 6; ++r) bookie.settleBets(50, 1, r, 1, 2, 3, 4, 8, false);
    // This is 2^31 - 128, the largest float below 2^31. The running return is a float, and INT_MAX
    // would round up to 2^31 as a float and no longer fit an int.
    EXPECT_EQ(player->balance, 2147483520);
}

// The first leg is won by runner 4 and closes the bet. The other two selections then win, which
// must not bring it back to life. The bet stays on the list as settled, so the count with a last
// argument of 0 still finds it.
TEST_F(BetsTest, MultipleThatLosesItsFirstLegNeverPays) {
    int races[7] = {0, 1, 2, 3, 0};
    int runners[7] = {0, 1, 2, 3, 0};
    int cells[7] = {0, twoToOne, evens, fourToOne, 0};
    int stake = 10;
    bool ok = false;
    bookie.placeMultipleBet(1, 50, 1, 5, stake, ok, races, runners, cells, m);
    bookie.settleBets(50, 1, 1, 4, 5, 6, 7, 8, false);
    EXPECT_EQ(bookie.countMultipleBets(1, 50, 1, 2), 0);  // no longer open
    EXPECT_EQ(bookie.countMultipleBets(1, 50, 1, 0), 1);
    bookie.settleBets(50, 1, 2, 2, 5, 6, 7, 8, false);
    bookie.settleBets(50, 1, 3, 3, 5, 6, 7, 8, false);
    EXPECT_EQ(player->balance, 9990);
}

// Type 6 costs its stake once, unlike the each-way single, because it has no win part. Horse 1 is
// third and horse 2 wins, yet both legs multiply by the same 1.8.
TEST_F(BetsTest, EachWayMultiplePaysPlaceTermsOnly) {
    int races[7] = {0, 1, 2, 0};
    int runners[7] = {0, 1, 2, 0};
    int cells[7] = {0, fourToOne, fourToOne, 0};
    int stake = 100;
    bool ok = false;
    bookie.placeMultipleBet(1, 50, 1, 6, stake, ok, races, runners, cells, m);
    EXPECT_EQ(player->balance, 9900);
    // Eight runners: three places at 1/5. 100 -> 180 -> 324.
    bookie.settleBets(50, 1, 1, 4, 5, 1, 7, 8, false);
    bookie.settleBets(50, 1, 2, 2, 5, 6, 7, 8, false);
    EXPECT_EQ(player->balance, 9900 + 324);
}

// Without the withdrawal, both legs at evens would pay 10 x 2 x 2 = 40. The void bet is not
// refunded either: 10 went on the multiple and 10 on a single that loses race 1, and nothing
// returns.
TEST_F(BetsTest, WithdrawnHorseVoidsItsMultiple) {
    int races[7] = {0, 1, 2, 0};
    int runners[7] = {0, 1, 2, 0};
    int cells[7] = {0, evens, evens, 0};
    int stake = 10;
    bool ok = false;
    bookie.placeMultipleBet(1, 50, 1, 5, stake, ok, races, runners, cells, m);
    single(1, 10, 2, evens);
    bookie.voidBetsOnHorse(50, 1, 2, 2);
    bookie.settleBets(50, 1, 1, 1, 5, 6, 7, 8, false);
    bookie.settleBets(50, 1, 2, 2, 5, 6, 7, 8, false);
    EXPECT_EQ(player->balance, 10000 - 20);
    int type, s, r1, h1, r2, h2, advance, settled = 0;
    ASSERT_NE(bookie.getSingleBet(1, 1, type, s, r1, h1, r2, h2, advance, settled, 50, 1, 1), nullptr);
    EXPECT_EQ(settled, 1);
}

// Bet days have no year, so day 365 has to be read against today. On day 50 it is still to come
// and is kept, while on day 1 it lies behind and is dropped, although day 50 stays.
TEST_F(BetsTest, PastBetsAreDroppedAndYearEndBetsGoOnDayOne) {
    single(1, 10, 1, evens, 0, 0, 8, 365);
    single(1, 10, 1, evens, 0, 0, 8, 2);
    single(1, 10, 1, evens, 0, 0, 8, 49);
    single(1, 10, 1, evens, 0, 0, 8, 50);
    bookie.dropPastBets(50);
    EXPECT_EQ(bookie.countSingleBets(1, 0, 0, 0), 2);  // days 365 and 50
    bookie.dropPastBets(1);
    EXPECT_EQ(bookie.countSingleBets(1, 0, 0, 0), 1);
    EXPECT_EQ(bookie.countSingleBets(1, 50, 0, 0), 1);
    single(1, 10, 1, evens, 0, 0, 8, 51);
    EXPECT_EQ(bookie.countSingleBets(1, 0, 0, 0), 2);  // the list's end still follows
}

// The expected strings pin the spacing as well as the words. The reverse forecast adds its full
// cost of 20 in brackets and shows no odds. Zeros for day, meeting and race leave the search
// unfiltered, and a bet number past the end or player 0 gives a null pointer.
TEST_F(BetsTest, TextsAndQueries) {
    single(1, 100, 1, fourToOne);
    single(2, 50, 2, twoToOne);
    single(4, 10, 3, evens, 4, evens);
    int type, s, r1, h1, r2, h2, advance, settled;
    EXPECT_STREQ(bookie.getSingleBet(1, 1, type, s, r1, h1, r2, h2, advance, settled, 0, 0, 0), "L100  Win @4/1");
    EXPECT_STREQ(bookie.getSingleBet(1, 2, type, s, r1, h1, r2, h2, advance, settled, 0, 0, 0), "L50 E/W @2/1");
    EXPECT_STREQ(bookie.getSingleBet(1, 3, type, s, r1, h1, r2, h2, advance, settled, 0, 0, 0), "L10  Rev  (L20)");
    EXPECT_EQ(r2, 4);
    EXPECT_EQ(bookie.getSingleBet(1, 4, type, s, r1, h1, r2, h2, advance, settled, 0, 0, 0), nullptr);
    EXPECT_EQ(bookie.getSingleBet(0, 1, type, s, r1, h1, r2, h2, advance, settled, 0, 0, 0), nullptr);
    EXPECT_EQ(bookie.countSingleBets(1, 50, 1, 1), 3);
    EXPECT_EQ(bookie.countSingleBets(1, 50, 1, 2), 0);
    EXPECT_EQ(bookie.countSingleBets(0, 0, 0, 0), 0);
    int horse1 = 0, horse2 = 0;
    EXPECT_TRUE(bookie.getSingleBetHorses(1, 3, 50, 1, 1, horse1, horse2));
    EXPECT_EQ(horse2, 4);
    EXPECT_EQ(bookie.countAdvanceBets(1, 0, 0, 0), 0);
}

}  // namespace
