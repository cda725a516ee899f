// Bets through the game interface: singles on the race about to run and on
// later programme days, multiples over a meeting, the queries, and every
// refusal leaving money and bet book as they were.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game_interface_b_world.h"
#include "world/bet.h"
#include "world/bookmaker.h"
#include "world/game_text_table.h"

namespace {

// Places bets through the interface against a started game and checks the answer text, the placed
// flag, the balance and the bookmaker's latest bet. SetUp prepares the next race first, then keeps
// its meeting, number and details in the fixture, so the tests begin at the moment the current
// race takes bets. The player's balance starts at 100000 and most tests reset it to make a limit
// easy to see. Refusals are judged by comparing a world snapshot taken just before the call with
// one taken just after.
class Bets : public gameInterfaceWorld {
  protected:
    void SetUp() override {
        startGame(1, 0, 1, 14);
        ASSERT_TRUE(g->prepareNextRace(table));
        racingRules::currentMeeting(m, r);
        race = theWorld.pToday->getRace(m, r);
        ASSERT_NE(race, nullptr);
        // The computer's trainers fill the rows up to computerTrainers, so the one human player,
        // number 1 in the interface calls, sits one row past them.
        player = theWorld.trainers[gameWorld::computerTrainers + 1];
        player->setBalance(100000);
    }

    // Read afresh on each call, because the bookmaker's pointer is expected to name the newest bet
    // after every one placed.
    const bet* lastBet() const { return theWorld.pBookmaker->pLastBet; }

    int m = 0;
    int r = 0;
    raceDetails* race = nullptr;
    gc::trainer* player = nullptr;
    raceCardView card;
};

TEST_F(Bets, RefusedSinglesAnswerTheirTextsAndChargeNothing) {
    ASSERT_GE(race->runners, 5);
    // The rows without a balance or stake of their own use 100 on 100000, so that the named
    // argument is what fails. Types 2 and 4 cost two stakes: 100 needs 200, which 150 does not
    // cover. The last row guards the doubling itself: twice 2000000000 is 4000000000, which in 32
    // bits would wrap to -294967296 and look affordable.
    struct refusal {
        const char* what;
        int player, runner1, runner2, type, stake;
        std::int64_t balance;
        const char* answer;
    } cases[] = {
        {"player 0", 0, 1, 0, 1, 100, 100000, "#playerRef param out of range"},
        {"player beyond the count", 2, 1, 0, 1, 100, 100000, "#playerRef param out of range"},
        {"each way 100 on 150", 1, 1, 0, 2, 100, 150, gameText(0)},
        {"reverse forecast 100 on 150", 1, 1, 2, 4, 100, 150, gameText(0)},
        {"win 100 on 99", 1, 1, 0, 1, 100, 99, gameText(0)},
        {"stake 0", 1, 1, 0, 1, 0, 100000, "#GENERAL PARAM ERROR"},
        {"stake below nothing", 1, 1, 0, 1, -50, 100000, "#GENERAL PARAM ERROR"},
        {"runner 0", 1, 0, 0, 1, 100, 100000, "#GENERAL PARAM ERROR"},
        {"runner past the field", 1, race->runners + 1, 0, 1, 100, 100000, "#GENERAL PARAM ERROR"},
        {"forecast on one runner", 1, 1, 1, 3, 100, 100000, "#GENERAL PARAM ERROR"},
        {"type 5 as a single", 1, 1, 0, 5, 100, 100000, "#GENERAL PARAM ERROR"},
        {"twice a huge stake", 1, 1, 0, 2, 2000000000, 100000, gameText(0)},
    };
    for (const refusal& c : cases) {
        // Set before the snapshot, so that the comparison below covers the bet call alone.
        player->setBalance(c.balance);
        const std::vector<long long> before = worldSnapshot();
        // The call takes the stake by reference and may lower it, so each row hands over a copy.
        int stake = c.stake;
        // Starts true, so the later check proves that the refusal itself cleared the flag.
        bool placed = true;
        const char* answer = g->betOnCurrentRace(c.player, card, c.runner1, c.runner2, c.type, stake, placed);
        ASSERT_NE(answer, nullptr) << c.what;
        EXPECT_STREQ(answer, c.answer) << c.what;
        EXPECT_FALSE(placed) << c.what;
        EXPECT_EQ(worldSnapshot(), before) << c.what;
    }
}

// A win bet costs one stake, so 150 less 100 leaves 50. A null answer means the bet was taken with
// nothing to say about it.
TEST_F(Bets, AWinSingleOf100On150IsTakenAndCharged) {
    player->setBalance(150);
    int stake = 100;
    bool placed = false;
    EXPECT_EQ(g->betOnCurrentRace(1, card, 2, 0, 1, stake, placed), nullptr);
    EXPECT_TRUE(placed);
    EXPECT_EQ(stake, 100);
    EXPECT_EQ(player->balance, 50);
    ASSERT_NE(lastBet(), nullptr);
    // The bet stores the horse's id and not its runner number. Both arrays count from 1: horse[1]
    // is the bet's first selection, pHorseRef[2] the runner numbered 2.
    EXPECT_EQ(lastBet()->horse[1], race->pHorseRef[2]->id);
    EXPECT_EQ(lastBet()->day, theWorld.today);
    EXPECT_EQ(lastBet()->advance, 0);
    // The card shows the race's prices after the bet.
    EXPECT_EQ(card.ladderIndex[2], race->price[2]);
    // Zeros for day, meeting and race leave the count unrestricted, while the next call narrows it
    // to this very race. Player 2 does not exist in this game and counts nothing.
    EXPECT_EQ(g->countPlayerSingles(1, 0, 0, 0), 1);
    EXPECT_EQ(g->countPlayerSingles(1, theWorld.today, m, r), 1);
    EXPECT_EQ(g->countPlayerSingles(2, 0, 0, 0), 0);
}

// Here an answer text does not mean refusal: the bet stands at a lower stake, and only the placed
// flag tells the two apart. The new stake comes back through the reference and also ends the text,
// and it is this amount, not the 40000000 asked for, that leaves the balance.
TEST_F(Bets, ABigStakeIsCutToTheLimitAndTaken) {
    player->setBalance(50000000);
    int stake = 40000000;
    bool placed = false;
    const char* answer = g->betOnCurrentRace(1, card, 1, 0, 1, stake, placed);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(std::strncmp(answer, gameText(14), std::strlen(gameText(14))), 0) << answer;
    EXPECT_EQ(std::string(answer), std::string(gameText(14)) + std::to_string(stake));
    EXPECT_TRUE(placed);
    EXPECT_LT(stake, 40000000);
    EXPECT_EQ(player->balance, 50000000 - stake);
    EXPECT_EQ(lastBet()->stake, stake);
}

TEST_F(Bets, EachWayAndForecastsNeedFiveRunners) {
    // A field cut to four.
    const int runners = race->runners;
    ASSERT_GE(runners, 5);
    // Only the count is lowered; the horses beyond it keep their places, so restoring the number
    // at the end brings back the whole field. The snapshots are taken after this edit and
    // therefore do not see it as a change.
    race->runners = 4;
    for (int type : {2, 3, 4}) {
        const std::vector<long long> before = worldSnapshot();
        int stake = 10;
        bool placed = true;
        EXPECT_STREQ(g->betOnCurrentRace(1, card, 1, 2, type, stake, placed), gameText(16)) << type;
        EXPECT_EQ(worldSnapshot(), before);
    }
    race->runners = runners;
}

// Row 1 is today, so row 3 lies at today + 2. The bet is each way, type 2, and its stake of 20 is
// charged twice: 100000 less 40.
TEST_F(Bets, AnAntePostBetOnRowThreeCarriesItsDayAndFlag) {
    // Two days ahead the fields stand; their prices are the bookmaker's.
    day* d = theWorld.programme.getDay(3);
    ASSERT_NE(d, nullptr);
    int meetingNumber = 0;
    int raceNumber = 0;
    // The break leaves only the inner loop; the test on raceNumber in the outer condition is what
    // stops the search at the first suitable race.
    for (int mm = 1; mm <= d->meetingCount && raceNumber == 0; ++mm) {
        for (int rr = 1; rr <= d->getMeeting(mm)->raceCount; ++rr) {
            if (d->getRace(mm, rr)->runners >= 5) {
                meetingNumber = mm;
                raceNumber = rr;
                break;
            }
        }
    }
    ASSERT_NE(raceNumber, 0) << "a field of five two days ahead";
    raceDetails* ahead = d->getRace(meetingNumber, raceNumber);
    // A price of 0 on runner 1 is taken to mean that the race has not been priced yet, and then it
    // is priced here before any bet is tried.
    if (ahead->price[1] == 0) theWorld.pBookmaker->priceRace(*ahead, nullptr, 3);
    ASSERT_NE(ahead->price[1], 0);
    int stake = 20;
    bool placed = false;
    EXPECT_EQ(g->betOnRace(1, 3, meetingNumber, raceNumber, card, 1, 2, stake, placed), nullptr);
    EXPECT_TRUE(placed);
    EXPECT_EQ(lastBet()->day, theWorld.today + 2);
    EXPECT_EQ(lastBet()->advance, 1);
    EXPECT_EQ(player->balance, 100000 - 40);
    EXPECT_EQ(g->countPlayerOpenBets(1, theWorld.today + 2, meetingNumber, 0), 1);
    EXPECT_EQ(g->countPlayerOpenBets(0, theWorld.today + 2, meetingNumber, 0), 0);
    int type = 0, got = 0, r1 = 0, h1 = 0, r2 = 0, h2 = 0;
    // The 9 is a value the query should never give, so reading 0 later shows that the field was
    // written.
    std::uint8_t first = 0, settled = 9;
    // Bets are numbered from 1 in this query; position 0 and player 0 both answer null.
    EXPECT_NE(g->getPlayerSingle(1, 1, type, got, r1, h1, r2, h2, first, settled, 0, 0, 0), nullptr);
    EXPECT_EQ(type, 2);
    EXPECT_EQ(got, 20);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(settled, 0);
    EXPECT_EQ(g->getPlayerSingle(1, 0, type, got, r1, h1, r2, h2, first, settled, 0, 0, 0), nullptr);
    EXPECT_EQ(g->getPlayerSingle(0, 1, type, got, r1, h1, r2, h2, first, settled, 0, 0, 0), nullptr);
    int horse1 = 0, horse2 = 0;
    EXPECT_TRUE(g->getPlayerRaceBetHorses(1, 3, meetingNumber, raceNumber, 1, horse1, horse2));
    EXPECT_EQ(horse1, d->getRace(meetingNumber, raceNumber)->pHorseRef[1]->id);
    // Forecasts and multiples are not programme bets.
    stake = 20;
    EXPECT_STREQ(g->betOnRace(1, 3, meetingNumber, raceNumber, card, 1, 3, stake, placed),
                 "#GENERAL PARAM ERROR");
}

// Leg arrays count from 1 and leave slot 0 unused, so seven elements hold up to six legs. The type
// 6 bet with a stake of 100 goes through on a balance of 150 and leaves 50, which shows one stake
// being both tested and charged.
TEST_F(Bets, AMultipleIsTestedAndChargedAtOneStake) {
    // Two races of five or more at one of today's meetings.
    int legRaces[7] = {};
    const int legRunners[7] = {0, 1, 1, 0, 0, 0, 0};
    for (int mm = 1; mm <= theWorld.pToday->meetingCount && legRaces[2] == 0; ++mm) {
        int found = 0;
        for (int q = 1; q <= theWorld.pToday->getMeeting(mm)->raceCount && found < 2; ++q) {
            if (theWorld.pToday->getRace(mm, q)->runners >= 5) legRaces[++found] = q;
        }
        if (found == 2) {
            m = mm;
        } else {
            // Both legs must come from one meeting. If a meeting had only race 3 to offer,
            // legRaces would hold 3 in slot 1 and 0 in slot 2, and the leftover is cleared before
            // the next meeting is tried.
            legRaces[1] = legRaces[2] = 0;
        }
    }
    ASSERT_NE(legRaces[2], 0);
    meetingView& view = table.meetings[m];
    player->setBalance(150);
    int stake = 100;
    bool placed = false;
    EXPECT_EQ(g->betMultiple(1, m, 6, stake, placed, view, legRaces, legRunners), nullptr);
    EXPECT_TRUE(placed);
    EXPECT_EQ(player->balance, 50);
    EXPECT_EQ(g->countPlayerMultiples(1, m, 0), 1);
    EXPECT_TRUE(g->isInPlayerMultiple(1, theWorld.pToday->getRace(m, legRaces[2])->pHorseRef[1]->id,
                                     theWorld.today, m, legRaces[2]));
    int type = 0, got = 0, legs = 0, settled = 0;
    int races[7] = {}, runners[7] = {}, horses[7] = {};
    float returns = 0;
    EXPECT_TRUE(g->getPlayerMultiple(1, m, 1, type, got, legs, races, runners, horses, returns, settled, 0));
    EXPECT_EQ(type, 6);
    EXPECT_EQ(legs, 2);
    EXPECT_EQ(races[2], legRaces[2]);
    // Refused: the player, the type, the money, the legs.
    struct refusal {
        const char* what;
        int player, type, stake;
        int races[7], runners[7];
        const char* answer;
    } cases[] = {
        {"player 0", 0, 5, 10, {0, legRaces[1], legRaces[2]}, {0, 1, 1}, "#playerRef param out of range"},
        {"type 4", 1, 4, 10, {0, legRaces[1], legRaces[2]}, {0, 1, 1}, "#GENERAL PARAM ERROR"},
        {"more than the money", 1, 5, 51, {0, legRaces[1], legRaces[2]}, {0, 1, 1}, gameText(0)},
        {"a leg on race 7", 1, 5, 10, {0, legRaces[1], 7}, {0, 1, 1}, "#GENERAL PARAM ERROR"},
        {"a leg on runner 31", 1, 5, 10, {0, legRaces[1], legRaces[2]}, {0, 1, 31}, "#GENERAL PARAM ERROR"},
        {"no legs", 1, 5, 10, {0}, {0}, "#GENERAL PARAM ERROR"},
        {"two legs on one race", 1, 5, 10, {0, legRaces[1], legRaces[1]}, {0, 1, 2}, "#GENERAL PARAM ERROR"},
    };
    for (const refusal& c : cases) {
        const std::vector<long long> before = worldSnapshot();
        int s = c.stake;
        bool p = true;
        EXPECT_STREQ(g->betMultiple(c.player, m, c.type, s, p, view, c.races, c.runners), c.answer) << c.what;
        EXPECT_FALSE(p) << c.what;
        EXPECT_EQ(worldSnapshot(), before) << c.what;
    }
    // Meeting 0 is no wildcard here, unlike in the count of singles: it finds nothing although the
    // bet exists.
    EXPECT_EQ(g->countPlayerMultiples(1, 0, 0), 0);
    EXPECT_EQ(g->countPlayerMultiples(0, m, 0), 0);
}

TEST_F(Bets, ABetOnTheRaceRunIsSettled) {
    int stake = 10;
    bool placed = false;
    ASSERT_EQ(g->betOnCurrentRace(1, card, 1, 0, 1, stake, placed), nullptr);
    // Taken once the stake has gone, so the balance check below holds whether the horse wins or
    // loses; a losing bet simply adds returns of 0.
    const std::int64_t afterStake = player->balance;
    auto run = runCurrentRace(g, table);
    ASSERT_NE(run, nullptr);
    bool newRecord = false;
    int winnerTime = 0;
    g->processRaceResult(table, newRecord, winnerTime);
    // With returns starting at -1, a lookup that left it untouched would make the balance
    // comparison fail.
    int got = 0, type = 0, returns = -1;
    EXPECT_TRUE(g->getPlayerRaceBet(1, m, r, 1, got, type, returns));
    EXPECT_EQ(got, 10);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(player->balance, afterStake + returns) << "the returns are paid";
    EXPECT_FALSE(g->getPlayerRaceBet(0, m, r, 1, got, type, returns));
}

TEST_F(Bets, AWithdrawalAfterTheYearEndVoidsTheBetsOnTheHorse) {
    // A feature race ahead with a field, a year on: the bet's day runs past 365.
    int row = 0, meetingNumber = 0, raceNumber = 0;
    // Row 1 is today, so the search begins with tomorrow. The race found is kept in a local that
    // hides the fixture's own.
    for (int rr = 2; rr <= theWorld.programme.dayCount() && row == 0; ++rr) {
        const day* d = theWorld.programme.getDay(rr);
        for (int mm = 1; mm <= d->meetingCount && row == 0; ++mm) {
            for (int q = 1; q <= d->getMeeting(mm)->raceCount; ++q) {
                const raceDetails* race = d->getRace(mm, q);
                if (race->showcaseNumber != 0 && race->runners >= 5) {
                    row = rr;
                    meetingNumber = mm;
                    raceNumber = q;
                    break;
                }
            }
        }
    }
    if (row == 0) GTEST_SKIP() << "no feature field in this programme";
    raceDetails* race = theWorld.programme.getRace(row, meetingNumber, raceNumber);
    if (race->price[1] == 0) theWorld.pBookmaker->priceRace(*race, nullptr, row);
    // Programme rows are reached by number and do not move with the date, so only the bet's day
    // changes. If today were 10 and the row 4, the bet would carry 375 + 3 = 378, which the
    // withdrawal must match without wrapping at the year's end.
    theWorld.today += 365;
    int stake = 10;
    bool placed = false;
    ASSERT_EQ(g->betOnRace(1, row, meetingNumber, raceNumber, card, 1, 1, stake, placed), nullptr);
    // The pointer is held across the withdrawal, so the settled mark is read from the same bet
    // that was placed.
    const bet* b = lastBet();
    EXPECT_EQ(b->day, theWorld.today + row - 1);
    EXPECT_GT(b->day, 365);
    const int horse = race->pHorseRef[1]->id;
    EXPECT_TRUE(g->withdrawHorse(row, meetingNumber, raceNumber, horse));
    EXPECT_EQ(b->settled, 1) << "the bet on the withdrawn horse is void";
    theWorld.today -= 365;
}

}  // namespace
