// The trainers' and jockeys' league tables: their order by the league keys,
// the discipline filter, the scroll and the links to the pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/league_screens.h"
#include "gui/gui_manager.h"
#include "pages_fixture.h"
#include "world/game_world.h"
#include "world/trainer.h"

namespace {

// Height of a league row in pixels, for clicks and scrolling.
constexpr int rowHeight = 16;

class leagueTest : public pagesTest {
  protected:
    // The base set-up comes first because it provides the game. Clearing the figures then leaves
    // the keys a test sets to decide the top places.
    void SetUp() override {
        pagesTest::SetUp();
        clearLeagueFigures();
    }
    void openTrainers() {
        resetTrainerLeague();
        enter(screenTrainersLeague, buildTrainerLeagueScreen, updateTrainerLeagueScreen);
    }
    void openJockeys() {
        resetJockeyLeague();
        enter(screenJockeysLeague, buildJockeyLeagueScreen, updateJockeyLeagueScreen);
    }
    std::string shownName(int row) { return gui->tableCellText(1, row, 2); }
    // The length of an unfiltered league: the computer's trainers and the players together.
    int trainerCount() { return gameWorld::computerTrainers + theWorld.playerCount; }
};

TEST_F(leagueTest, TrainersRankByPrizeThenWinsThenFewerRuns) {
    // The arguments are row, prize, wins and runs. Row 30 leads on prize, 12 follows with six
    // wins, and 9 beats 5 with 10 runs against 20.
    setTrainerKeys(5, 50000, 5, 20);
    setTrainerKeys(9, 50000, 5, 10);
    setTrainerKeys(12, 50000, 6, 40);
    setTrainerKeys(30, 60000, 1, 50);
    // Marked as flat trainers, the four stay in the ranking for discipline 0 even when the league
    // is filtered.
    for (int row : {5, 9, 12, 30})
        theWorld.trainers[static_cast<std::size_t>(row)]->setFlatTrainer(1);
    const std::vector<std::int32_t> order = rankTrainerLeague(0);
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(order[0], 30);
    EXPECT_EQ(order[1], 12);
    EXPECT_EQ(order[2], 9);  // equal prize and wins: the fewer runs first
    EXPECT_EQ(order[3], 5);
    openTrainers();
    ASSERT_GE(gui->tableRowCount(1), 4);
    // rfind from position 0 tests for a prefix, since the cell may show more text after the name.
    EXPECT_EQ(shownName(3).rfind(game->getTrainerName(9), 0), 0u) << shownName(3);
    EXPECT_EQ(gui->tableCellNumber(1, 3, 1), 3);
    EXPECT_NE(std::string(gui->tableCellText(1, 3, 4)).find("50000  5/10"), std::string::npos)
        << gui->tableCellText(1, 3, 4);
    screenshot("league_trainers");
}

// A foreign trainer's name carries its country after it, then the flag and
// the leader's badge: the text is cut to leave them room, never drawn over.
TEST_F(leagueTest, ANameWithItsCountryLeavesRoomForTheFlag) {
    const struct {
        int row;
        const char* name;
        std::uint32_t nationality;
    } trainers[] = {{5, "Bartholomew Fitzgerald", 5}, {9, "Ann Ryan", 5}, {12, "Jean Morel", 1}};
    int prize = 90000;
    for (const auto& t : trainers) {
        gc::trainer& trainer = *theWorld.trainers[static_cast<std::size_t>(t.row)];
        trainer.setName(t.name);
        trainer.nationality = t.nationality;
        // The prize falls by 1000 each time, to 89000, 88000 and 87000, so the trainers fill rows
        // 1 to 3 in the order listed.
        setTrainerKeys(t.row, prize -= 1000, 5, 10);
    }
    openTrainers();
    const struct {
        int row;
        // The long name is cut to 17 characters and three dots, which drops its country; the
        // shorter two keep theirs.
        std::string shown;
    } shown[] = {{1, "Bartholomew Fitzg..."}, {2, "Ann Ryan Irish"}, {3, "Jean Morel French"}};
    for (const auto& c : shown) {
        EXPECT_EQ(shownName(c.row), c.shown);
        EXPECT_TRUE(gui->cellHasImage(1, c.row, 2)) << c.row;
    }
    screenshot("league_trainers_countries");
}

TEST_F(leagueTest, JockeysRankByWinsThenFewerRidesThenMorePrize) {
    // The arguments are row, wins, rides and prize. Row 11 leads with 12 wins; 8 and 7 tie on wins
    // and rides, so 900 beats 500; 3 comes last with 50 rides.
    setJockeyKeys(3, 10, 50, 1000);
    setJockeyKeys(7, 10, 40, 500);
    setJockeyKeys(8, 10, 40, 900);
    setJockeyKeys(11, 12, 90, 10);
    const std::vector<std::int32_t> order = rankJockeyLeague(0);
    ASSERT_EQ(order.size(), 120u);
    EXPECT_EQ(order[0], 11);
    EXPECT_EQ(order[1], 8);  // equal wins and rides: the higher prize first
    EXPECT_EQ(order[2], 7);
    EXPECT_EQ(order[3], 3);  // equal wins: the fewer rides first
    const std::vector<std::int32_t> jumps = rankJockeyLeague(1);
    // Discipline 1 ranks a separate group of 100 jockeys that starts at 121, after the 120 of
    // discipline 0.
    ASSERT_EQ(jumps.size(), 100u);
    EXPECT_EQ(jumps.front(), 121);  // all level: the range's order
    openJockeys();
    EXPECT_EQ(gui->tableRowCount(1), 120);
    EXPECT_EQ(shownName(2).rfind(game->getJockeyName(8), 0), 0u) << shownName(2);
    screenshot("league_jockeys");
}

TEST_F(leagueTest, TheDisciplineFilterFollowsTheJumpsRacingOption) {
    const int player = playerRow(1);
    gc::trainer& jumpsTrainer = *theWorld.trainers[20];
    jumpsTrainer.setFlatTrainer(0);
    auto contains = [](const std::vector<std::int32_t>& order, int row) {
        return std::find(order.begin(), order.end(), row) != order.end();
    };
    // With jumpsRacing at 0 both disciplines list everyone. At 1 the list splits: the player
    // appears only under 0 and trainer 20 only under 1.
    struct {
        std::uint8_t jumpsRacing;
        int discipline;
        bool playerListed, jumpsTrainerListed;
        bool everyone;
    } cases[] = {
        {0, 0, true, true, true},
        {0, 1, true, true, true},
        {1, 0, true, false, false},
        {1, 1, false, true, false},
    };
    for (const auto& c : cases) {
        theWorld.jumpsRacing = c.jumpsRacing;
        const std::vector<std::int32_t> order = rankTrainerLeague(c.discipline);
        EXPECT_EQ(contains(order, player), c.playerListed) << int(c.jumpsRacing) << c.discipline;
        EXPECT_EQ(contains(order, 20), c.jumpsTrainerListed) << int(c.jumpsRacing) << c.discipline;
        if (c.everyone) {
            EXPECT_EQ(static_cast<int>(order.size()), trainerCount());
        }
    }
    theWorld.jumpsRacing = 1;
    gameSetupBlock.viewDiscipline = 1;
    openTrainers();
    screenshot("league_trainers_jumps");
}

TEST_F(leagueTest, ADisciplineChangeScrollsTheTrainersToTheTop) {
    // Without the filter both disciplines list the same trainers, so the jump to the top cannot
    // come from a shorter list.
    theWorld.jumpsRacing = 0;
    openTrainers();
    gui->setTableScroll(1, 20 * rowHeight);
    runUpdate(1);
    ASSERT_GT(gui->tableScroll(1), 0);
    const std::int32_t kept = gui->tableScroll(1);
    // Shown again without a reset, so that a kept scroll can be told from a cleared one.
    showScreen(screenTrainersLeague, buildFn);
    runFrames(2);
    EXPECT_EQ(gui->tableScroll(1), kept);  // the same discipline keeps it
    gameSetupBlock.viewDiscipline = 1;
    showScreen(screenTrainersLeague, buildFn);
    runFrames(2);
    EXPECT_EQ(gui->tableScroll(1), 0);
}

TEST_F(leagueTest, TheLinksOpenThePagesOfTheRow) {
    // With the other figures cleared, a prize of 90000 puts trainer 4 in the first row, where the
    // clicks go.
    setTrainerKeys(4, 90000, 9, 9);
    theWorld.trainers[4]->setFlatTrainer(1);
    trainerView t;
    ASSERT_TRUE(game->getTrainerView(t, 4));
    openTrainers();
    EXPECT_EQ(clickCell(1, 1, 2, rowHeight), screenStablePage);
    EXPECT_EQ(gameSetupBlock.params.personId, 4);
    // A trainer may have no retained jockey; the link is tried only when there is one.
    if (t.retainedJockey != 0) {
        EXPECT_EQ(clickCell(1, 1, 7, rowHeight), screenJockeyPage);
        EXPECT_EQ(gameSetupBlock.params.personId, t.retainedJockey);
    }
    // Forty wins put jockey 5 in the first row in the same way.
    setJockeyKeys(5, 40, 60, 100);
    openJockeys();
    EXPECT_EQ(clickCell(1, 1, 2, rowHeight), screenJockeyPage);
    EXPECT_EQ(gameSetupBlock.params.personId, 5);
    EXPECT_EQ(clickCell(1, 1, 3, rowHeight), 0);  // the weight is no link
}

}  // namespace
