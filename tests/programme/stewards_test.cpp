#include <gtest/gtest.h>

#include "programme_fixture.h"
#include "race/race_runtime.h"
#include "season/day_event_list.h"
#include "season/form_book.h"
#include "season/programme_generator.h"
#include "season/race_result.h"
#include "util/random.h"
#include "world/form_card.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/news_list.h"
#include "world/race_programme.h"
#include "world/race_replay_record.h"
#include "world/showcase_race_table.h"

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

}  // namespace
