#include <gtest/gtest.h>

#include <cstdlib>

#include "programme_fixture.h"
#include "race/race_runtime.h"
#include "season/day_event_list.h"
#include "season/form_book.h"
#include "season/people_loaders.h"
#include "season/programme_generator.h"
#include "season/race_result.h"
#include "util/random.h"
#include "world/bet.h"
#include "world/bookmaker.h"
#include "world/form_card.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/news_list.h"
#include "world/race_programme.h"
#include "world/race_replay_record.h"
#include "world/showcase_race_table.h"
#include "world/trainer.h"

namespace {

// A race of today's programme run through the simulation, with the
// runner-up hampered by the winner on the way.
class Stewards : public freshWorldFixture {
  protected:
    void SetUp() override {
        buildWorld(1, 0);
        setRandomState(5150);
        rollProgramme();
        viewWidth = 1024;
        raceNumber = chooseRace(4);
        ASSERT_NE(raceNumber, 0);
        race = theWorld.pToday->getRace(1, raceNumber);
    }

    // Runs the race; the winner and runner-up past the post by the totals.
    void runRace() {
        preRaceUpdate();
        runCurrentRace();
        first = second = 0;
        for (int i = 1; i <= race->runners; ++i) {
            const int total = liveRaceReplay.finishTotals[i];
            if (first == 0 || total > liveRaceReplay.finishTotals[first]) {
                second = first;
                first = i;
            } else if (second == 0 || total > liveRaceReplay.finishTotals[second]) {
                second = i;
            }
        }
    }

    // The runner-up blocked by the winner, which beat it by the distance
    // units given; no other runner was blocked.
    void winnerBlocksRunnerUp(int margin) {
        for (auto& b : theIncidents.blockedBy) b = {0, 0, 0};
        theIncidents.blockedBy[second] = {2, 10, first};
        liveRaceReplay.finishTotals[first] = liveRaceReplay.finishTotals[second] + margin;
    }

    // The pair event of the interference inquiry: its subject and flag.
    static bool interferenceEvent(int& subject, int& other, int& disqualified) {
        for (int n = 1; n <= theDayEventList.count(); ++n) {
            int kind = 0, v1 = 0, v2 = 0, v3 = 0, detail = 0;
            theDayEventList.item(n, subject, kind, v1, v2, v3, disqualified, other, detail);
            if (kind == 5) return true;
        }
        return false;
    }

    int raceNumber = 0;
    raceDetails* race = nullptr;
    int first = 0, second = 0;
};

TEST_F(Stewards, AWinnerThatHamperedTheRunnerUpByAShortHeadLosesTheRace) {
    runRace();
    winnerBlocksRunnerUp(10);
    gc::horse* winner = race->pHorseRef[first];
    gc::horse* runnerUp = race->pHorseRef[second];
    const int winnerWins = winner->winsAll[0], runnerUpWins = runnerUp->winsAll[0];
    bool newRecord = false;
    int winnerTime = 0;
    processRaceResult(true, newRecord, winnerTime);

    const formCard& card = *theFormBook.card(theFormBook.cardCount());
    const int n = card.runnerCount();
    EXPECT_EQ(card.finishOrder[1], second) << "the runner-up is booked the winner";
    EXPECT_EQ(card.finishOrder[n], first) << "the winner goes last";
    EXPECT_EQ(theWorld.pToday->getMeeting(1)->placings[raceNumber][0], second);
    EXPECT_EQ(runnerUp->winsAll[0], runnerUpWins + 1);
    EXPECT_EQ(winner->winsAll[0], winnerWins);
    int subject = 0, other = 0, flag = 0;
    ASSERT_TRUE(interferenceEvent(subject, other, flag));
    EXPECT_EQ(subject, winner->id) << "the inquiry is into the horse first past the post";
    EXPECT_EQ(other, runnerUp->id);
    EXPECT_EQ(flag, first);
}

TEST_F(Stewards, AWinnerFarAheadOfTheHorseItHamperedKeepsTheRace) {
    runRace();
    winnerBlocksRunnerUp(92 * 6);
    gc::horse* winner = race->pHorseRef[first];
    const int winnerWins = winner->winsAll[0];
    bool newRecord = false;
    int winnerTime = 0;
    processRaceResult(true, newRecord, winnerTime);

    const formCard& card = *theFormBook.card(theFormBook.cardCount());
    EXPECT_EQ(card.finishOrder[1], first) << "the result stands";
    EXPECT_EQ(card.finishOrder[2], second);
    EXPECT_EQ(theWorld.pToday->getMeeting(1)->placings[raceNumber][0], first);
    EXPECT_EQ(winner->winsAll[0], winnerWins + 1);
    int subject = 0, other = 0, flag = -1;
    ASSERT_TRUE(interferenceEvent(subject, other, flag)) << "the stewards looked at it";
    EXPECT_EQ(subject, winner->id);
    EXPECT_EQ(flag, 0) << "nobody disqualified";
}

// A feature race lost in the stewards' room: the history copy and the
// result news name the horse promoted to first.
TEST_F(Stewards, ADisqualifiedFeatureWinnerIsLastInTheHistoryAndTheNews) {
    race->showcaseNumber = 1;
    runRace();
    winnerBlocksRunnerUp(10);
    const gc::horse* runnerUp = race->pHorseRef[second];
    bool newRecord = false;
    int winnerTime = 0;
    processRaceResult(true, newRecord, winnerTime);

    formCard* copy = theFormBook.latestShowcaseCard(1);
    ASSERT_NE(copy, nullptr);
    const int n = copy->runnerCount();
    EXPECT_EQ(copy->finishOrder[1], second);
    EXPECT_EQ(copy->finishOrder[n], first);
    const newsItem* news = nullptr;
    for (int k = theNewsList.getCount(); k >= 1 && news == nullptr; --k)
        if (theNewsList.item(k)->type == 5) news = theNewsList.item(k);
    ASSERT_NE(news, nullptr) << "the feature result is in the news";
    EXPECT_EQ(news->objectId, runnerUp->id);
    ASSERT_TRUE(news->subject.has_value());
    EXPECT_NE(news->subject->find(runnerUp->name()), std::string::npos) << *news->subject;
}

// The first past the post ran far below its trip last time and finished
// last of eight: the stewards look into the improvement and fine its
// trainer even though it then loses the race for interference.
TEST_F(Stewards, TheInquiryIntoImprovedFormExaminesTheHorseFirstPastThePost) {
    runRace();
    gc::horse* winner = race->pHorseRef[first];
    winner->setAge(5);
    winner->runs[0] = winner->runsAll[0] = 10;
    const int best = winner->bestDistance(0);
    const int furlongs = race->distance;
    // m = (|previous - best| - (furlongs - 5) / 4 - |furlongs - best|) / 2 = 6.
    const int previousTrip = best + 12 + (furlongs - 5) / 4 + std::abs(furlongs - best);

    raceDetails previous = *race;
    previous.showcaseNumber = 0;
    previous.distance = previousTrip;
    previous.runners = 8;
    previous.pHorseRef[1] = winner;
    for (int i = 2, id = 1; i <= 8; ++id)
        if (theWorld.horses[static_cast<std::size_t>(id)] != winner)
            previous.pHorseRef[i++] = theWorld.horses[static_cast<std::size_t>(id)];
    raceReplayRecord earlier;
    earlier.reset(8, previousTrip);
    earlier.pMeeting = theWorld.pToday->getMeeting(1);
    earlier.pRaceDetails = &previous;
    earlier.winnerTimeMs = 100000;
    for (int i = 1; i <= 8; ++i) earlier.finishTotals[i] = 1000 + 100 * i;  // runner 1 last
    course* layout = racingRules::getCourse(earlier.pMeeting->courseId, 0);
    // The book's first card is never searched for a horse's runs.
    raceDetails filler = previous;
    filler.pHorseRef[1] = previous.pHorseRef[2];
    earlier.pRaceDetails = &filler;
    ASSERT_TRUE(theFormBook.recordRace(layout, earlier, nullptr));
    earlier.pRaceDetails = &previous;
    ASSERT_TRUE(theFormBook.recordRace(layout, earlier, nullptr));

    winnerBlocksRunnerUp(10);
    bool newRecord = false;
    int winnerTime = 0;
    processRaceResult(true, newRecord, winnerTime);

    // Same class (-1), bottom half (+1) and bottom quarter (+1) of the
    // earlier field: m = 7, so the inquiry is held and the fine is 2000.
    bool fined = false;
    for (int n = 1; n <= theDayEventList.count(); ++n) {
        int subject = 0, kind = 0, fine = 0, ban = 0, v3 = 0, flag = 0, other = 0, detail = 0;
        theDayEventList.item(n, subject, kind, fine, ban, v3, flag, other, detail);
        if (kind != 3 || subject != winner->id) continue;
        fined = true;
        EXPECT_EQ(fine, 2000);
        EXPECT_EQ(ban, 0) << "computer trainers are never banned";
    }
    EXPECT_TRUE(fined);
    const formCard& card = *theFormBook.card(theFormBook.cardCount());
    EXPECT_EQ(card.finishOrder[card.runnerCount()], first) << "and it was disqualified";
}

// Bets are settled on the order after the disqualification: a win bet on
// the runner-up wins.
TEST_F(Stewards, WinBetsAreSettledOnThePromotedHorse) {
    theWorld.programme.clearDays();
    ASSERT_TRUE(sm_addPlayer("Player One", 40, 100000, 3, 0));
    setRandomState(5150);
    rollProgramme();
    raceNumber = chooseRace(4);
    ASSERT_NE(raceNumber, 0);
    race = theWorld.pToday->getRace(1, raceNumber);
    runRace();
    winnerBlocksRunnerUp(10);
    const gc::trainer& player = *theWorld.trainers[gameWorld::computerTrainers + 1];
    auto winBet = [this](int runner, int stake) {
        betRequest bet;
        bet.player = 1;
        bet.day = race->day;
        bet.meeting = 1;
        bet.raceNumber = raceNumber;
        bet.horse1 = race->pHorseRef[runner]->id;
        bet.runner1 = runner;
        bet.type = 1;
        bet.cell1 = race->price[runner];
        bet.race = race;
        bool placed = false;
        theWorld.pBookmaker->placeBet(bet, stake, placed);
        return placed;
    };
    const std::int64_t before = player.balance;
    ASSERT_TRUE(winBet(second, 20));
    const std::int64_t afterBets = player.balance;
    ASSERT_EQ(before - afterBets, 20);
    bool newRecord = false;
    int winnerTime = 0;
    processRaceResult(true, newRecord, winnerTime);
    ASSERT_EQ(theFormBook.card(theFormBook.cardCount())->finishOrder[1], second);
    EXPECT_GT(player.balance, afterBets + 20) << "the runner-up's bet pays stake and winnings";
}

}  // namespace
