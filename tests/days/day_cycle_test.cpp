/*
 * Checks how the day cycle picks the next meeting, leaves a finished one and closes the day, and
 * how often a leader makes a headline. The first fixture points theWorld at a day built by hand;
 * the second puts one horse with winnings into the world's table. Both work on shared globals, so
 * each TearDown takes the fixture's pointers out again before the objects behind them die.
 */
#include <gtest/gtest.h>

#include <memory>

#include "season/day_cycle.h"
#include "util/random.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/news_list.h"
#include "world/programme_day.h"
#include "world/racing_rules.h"
#include "world/season_table.h"

namespace {

std::int32_t fixedClock() { return 1234; }

// Today's programme day made by hand: meetings with a race count and the
// number of the next race to run.
class DayCycleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setRandomClock(fixedClock);
        theWorld.currentMeeting = 1;
        theWorld.pToday = &today;
    }
    void TearDown() override {
        theWorld.pToday = nullptr;
        theWorld.currentMeeting = 0;
        setRandomClock(nullptr);
    }
    // Pairs are numbered from 1, because n goes up before it is used as an index. A next race one
    // past the count, as in {6, 7}, makes a finished meeting, while {6, 6} still has one race to
    // run.
    void meetings(std::initializer_list<std::pair<int, int>> raceCountAndNext) {
        today.clear();
        int n = 0;
        for (auto [races, next] : raceCountAndNext) {
            today.meetings[++n] = std::make_unique<meeting>();
            today.meetings[n]->raceCount = races;
            today.meetings[n]->nextRace = next;
        }
        today.meetingCount = n;
    }

    day today;
};

TEST_F(DayCycleTest, AMeetingThatLagsBehindIsNext) {
    // Meeting 1 has 6 - 3 + 1 = 4 races left and meeting 2 has 6, so the choice moves on to 2.
    meetings({{6, 3}, {6, 1}});
    EXPECT_TRUE(chooseNextMeeting());
    EXPECT_EQ(theWorld.currentMeeting, 2);
}

TEST_F(DayCycleTest, AMeetingWithOneRaceLeftIsNotTakenAsLagging) {
    meetings({{6, 6}, {3, 3}, {6, 5}});
    theWorld.currentMeeting = 1;
    EXPECT_TRUE(chooseNextMeeting());
    EXPECT_EQ(theWorld.currentMeeting, 3);  // meeting 2 has one race left
    // No other meeting has more than one race left, so the answer is false, yet currentMeeting
    // still moves. A false result does not mean that nothing changed.
    meetings({{6, 7}, {3, 3}});
    theWorld.currentMeeting = 1;
    EXPECT_FALSE(chooseNextMeeting());
    EXPECT_EQ(theWorld.currentMeeting, 2);  // switched from the finished meeting
}

TEST_F(DayCycleTest, TheFinishedMeetingGivesWayToTheOneFurthestBehind) {
    // Races left are 0, 2 and 3, so meeting 3 is taken. With a single meeting there is nowhere to
    // go and the number stays.
    meetings({{6, 7}, {6, 5}, {6, 4}});
    theWorld.currentMeeting = 1;
    switchFromFinishedMeeting();
    EXPECT_EQ(theWorld.currentMeeting, 3);
    meetings({{6, 7}});
    theWorld.currentMeeting = 1;
    switchFromFinishedMeeting();
    EXPECT_EQ(theWorld.currentMeeting, 1);
}

TEST_F(DayCycleTest, TheDayClosesOnlyWhenEveryMeetingHasRun) {
    meetings({{6, 7}, {4, 4}});
    EXPECT_FALSE(closeDayIfFinished());
}

// The leaders' headlines in a world of one horse.
class AnnouncedLeadersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setRandomState(8);
        theWorld.schedule = 1;
        theSeasonTable.courseCount = 40;
        theSeasonTable.fSectionCourseCount = 3;
        theWorld.trainers.assign(gameWorld::computerTrainers + 1, nullptr);
        racingRules::resetLeaders();
        resetAnnouncedLeaders();
        theNewsList.clear();
        star = std::make_unique<gc::horse>(77, 0, 1);
        star->nationality = 0;
        star->id = 1;
        star->setName("Star Turn");
        star->clearRaceStats();
        star->earnings[0] = 5000;
        star->wins[0] = 1;
        star->runs[0] = 1;
        theWorld.horses[1] = star.get();
    }
    void TearDown() override {
        // The table holds a bare pointer, which would dangle once star is destroyed.
        theWorld.horses[1] = nullptr;
        theWorld.trainers.clear();
        theNewsList.clear();
        racingRules::resetLeaders();
        resetAnnouncedLeaders();
    }
    std::unique_ptr<gc::horse> star;
};

TEST_F(AnnouncedLeadersTest, TheSameLeaderMakesOneHeadline) {
    announceLeaders();
    EXPECT_EQ(theNewsList.getCount(), 1);
    announceLeaders();
    announceLeaders();
    EXPECT_EQ(theNewsList.getCount(), 1);
}

}  // namespace
