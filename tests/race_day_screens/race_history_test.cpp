// The race history of a feature race: its runnings, the fastest time, the
// leading trainer and jockey, and the links of a running's row.
#include <gtest/gtest.h>

#include <string>

#include "game_interface/form_views.h"
#include "gui/gui_texts.h"
#include "race_day_fixture.h"
#include "screens/form_card_viewer.h"
#include "screens/race_history_screen.h"
#include "season/form_book.h"
#include "world/form_card.h"
#include "world/game_world.h"
#include "world/programme_day.h"
#include "world/race_details.h"

namespace {

// The showcase number under which the tests file their runnings and later look them up.
constexpr int feature = 5;
constexpr std::int32_t runningsTable = 1;

class raceHistory : public raceDayTest {
  protected:
    // Today's first races run as runnings of the feature race.
    void runRunnings(int count) {
        // Moves on only between runnings, so the last one run stays the current race. The showcase
        // number is set before the race is settled, because the form book finds the stored card by
        // that number.
        for (int n = 0; n < count; ++n) {
            if (n > 0) nextRace();
            theWorld.pToday->getRace(meeting, race)->showcaseNumber = feature;
            settleRace();
        }
    }
    // Running n (1 the newest) as the form book keeps it.
    formCard& runningCard(int n) {
        bool exists = false;
        formCard* card = theFormBook.nthLatestShowcaseCard(feature, n, exists);
        EXPECT_NE(card, nullptr) << n;
        return *card;
    }
    // Rewrites who won without changing the finishing order. finishOrder[1] gives the winner's
    // runner number, and trainer and jockey are then replaced at that index. The time belongs to
    // the whole card.
    void setWinner(int n, int trainerRow, int jockey, int timeMs) {
        formCard& card = runningCard(n);
        const int r = card.finishOrder[1];
        card.trainerIds[r] = trainerRow;
        card.pRaceDetails->pJockeyRef[r] = theWorld.jockeys[static_cast<std::size_t>(jockey)];
        card.winnerTimeMs = timeMs;
    }
    // Names the race and resets the history before building, so that the screen starts from this
    // race. Tests that alter winners do so before calling it.
    void show() {
        gameSetupBlock.params.featureRace = feature;
        resetRaceHistory();
        buildScreen(screenRaceHistory, buildRaceHistoryScreen, updateRaceHistoryScreen);
        frames(3);
    }
    screenId clickCell(int row, int column) { return clickTableCell(runningsTable, row, column); }
};

// With no card filed under the feature there is neither table, yet both buttons stay.
TEST_F(raceHistory, ARaceNeverRunShowsTheStatusLineAndButtonsOnly) {
    startGame(1);
    show();
    EXPECT_FALSE(gui->hasTable(runningsTable));
    EXPECT_FALSE(gui->hasTable(2));
    EXPECT_TRUE(gui->hasButton(10));
    EXPECT_TRUE(gui->hasButton(70));
    screenshot("race_history_never_run");
}

TEST_F(raceHistory, OneRunningHasNoFastestMarkAndNoLeaders) {
    startGame(1);
    runRunnings(1);
    show();
    ASSERT_EQ(gui->tableRowCount(runningsTable), 1);
    // Column 6 carries the mark of the fastest running, which a single running does not get.
    EXPECT_FALSE(gui->cellHasImage(runningsTable, 1, 6));
    const raceHistoryLeaders leaders = findRaceHistoryLeaders(feature);
    // 0 stands for no leader: one win is not enough.
    EXPECT_EQ(leaders.trainer, 0);
    EXPECT_EQ(leaders.jockey, 0);
}

TEST_F(raceHistory, TheFastestRunningIsMarkedTheFirstOfEqualTimes) {
    startGame(1);
    runRunnings(3);
    // Running 1 is the newest and fills row 1. Runnings 2 and 3 share the best time of 65000, and
    // the mark goes to row 2, the first from the top.
    setWinner(1, 10, 20, 70000);
    setWinner(2, 11, 21, 65000);
    setWinner(3, 12, 22, 65000);
    show();
    ASSERT_EQ(gui->tableRowCount(runningsTable), 3);
    EXPECT_FALSE(gui->cellHasImage(runningsTable, 1, 6));
    EXPECT_TRUE(gui->cellHasImage(runningsTable, 2, 6));
    EXPECT_FALSE(gui->cellHasImage(runningsTable, 3, 6));
    EXPECT_EQ(std::string(gui->tableCellText(runningsTable, 1, 3)), game->getTrainerName(10));
    screenshot("race_history");
}

TEST_F(raceHistory, TwoWinsNameTheLeadersOneDoesNot) {
    startGame(1);
    runRunnings(3);
    struct leaderCase {
        int trainers[3], jockeys[3];
        raceHistoryLeaders expected;
    };
    // Each case lists the winners from the newest running to the oldest. In the second, trainer 12
    // wins runnings 1 and 3 and jockey 21 wins 1 and 2, so both lead with two. In the fourth the
    // oldest running has 0 for both, and the single wins left name nobody.
    const leaderCase cases[] = {
        {{10, 11, 12}, {20, 21, 22}, {0, 0}},
        {{12, 10, 12}, {21, 21, 20}, {12, 21}},
        {{11, 10, 10}, {22, 20, 22}, {10, 22}},
        {{12, 11, 0}, {21, 20, 0}, {0, 0}},
        // A player's stable winning twice counts for nothing and writes
        // nowhere outside the tallies.
        {{141, 141, 146}, {20, 21, 22}, {0, 0}},
    };
    for (const leaderCase& c : cases) {
        // All three winners are rewritten for every case, so nothing carries over and the races
        // need running only once.
        for (int n = 1; n <= 3; ++n) setWinner(n, c.trainers[n - 1], c.jockeys[n - 1], 60000);
        const raceHistoryLeaders leaders = findRaceHistoryLeaders(feature);
        EXPECT_EQ(leaders.trainer, c.expected.trainer) << c.trainers[0];
        EXPECT_EQ(leaders.jockey, c.expected.jockey) << c.jockeys[0];
    }
    // Running 3 still has trainer 146 from the last case, so all three rows shown belong to
    // winners that the tally leaves out.
    setWinner(1, 141, 20, 60000);
    setWinner(2, 141, 20, 61000);
    show();
    EXPECT_EQ(gui->tableRowCount(runningsTable), 3) << "a player-trained winner keeps its row";
}

TEST_F(raceHistory, ARunningLeadsToItsCardWinnerTrainerAndJockey) {
    startGame(1);
    runRunnings(2);
    show();
    formCardView newest;
    ASSERT_TRUE(game->getShowcaseRunningView(newest, feature, 1));
    // The winner's runner number, which indexes the horse, trainer and jockey that the links
    // should lead to.
    const int r = newest.finishOrder[1];
    EXPECT_EQ(clickCell(1, 2), screenHorseData);
    EXPECT_EQ(gameSetupBlock.params.horseId, newest.card.horseId[r]);
    EXPECT_EQ(clickCell(1, 3), screenStablePage);
    // The stable and jockey pages share personId, so it is checked after each click, before the
    // next one overwrites it.
    EXPECT_EQ(gameSetupBlock.params.personId, newest.trainerRow[r]);
    EXPECT_EQ(clickCell(1, 4), screenJockeyPage);
    EXPECT_EQ(gameSetupBlock.params.personId, newest.card.jockeyId[r]);
    EXPECT_EQ(clickCell(1, 1), screenFormCard);
    // The card is handed over already loaded, with cardNumber left at 0, so the viewer's own card
    // is checked instead of a number.
    EXPECT_EQ(gameSetupBlock.params.cardLoaded, 1);
    EXPECT_EQ(gameSetupBlock.params.cardNumber, 0);
    EXPECT_EQ(viewerCard().year, newest.year) << "the card of that running's year";
    EXPECT_EQ(viewerCard().card.showcaseNumber, feature);
}

}  // namespace

namespace {

TEST_F(raceHistory, ThePlayersOwnRecordInTheRaceShows) {
    startGame(1);
    runRunnings(3);
    const int own = game->getPlayerTrainerRef(1);
    // The player wins one running and trainer 10 two. The player's win counts in the record, while
    // trainer 10 is named as leader.
    setWinner(1, own, 20, 61000);
    setWinner(2, 10, 20, 62000);
    setWinner(3, 10, 21, 63000);
    int wins = 0, runs = 0;
    ASSERT_TRUE(game->getRaceHistoryRecord(own, feature, wins, runs));
    EXPECT_EQ(wins, 1);
    show();
    EXPECT_EQ(gui->tableRowCount(runningsTable), 3);
    EXPECT_EQ(findRaceHistoryLeaders(feature).trainer, 10);
    screenshot("race_history_player");
}

}  // namespace
