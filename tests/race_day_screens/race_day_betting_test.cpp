// The race day's betting panel: the odds board, the slip, maximum stakes.
#include <gtest/gtest.h>

#include "gui/gui_texts.h"
#include "race_day_fixture.h"
#include "race_day_panels.h"

namespace {

constexpr float boardX = 700, typeX = 140, typeY = 698;
constexpr float submitX = 240, submitY = 752;

class raceDayBetting : public raceDayTest {
  protected:
    void SetUp() override {
        startGame(1);
        giveRunners(1, {1, 2});
        buildScreen();
        frames(2);
        ASSERT_GE(shownCard().runners, 5) << "each way needs five runners";
    }
    // Odds-board row, stake and bet type into the slip.
    void fillSlip(int row, const char* stake, int type) {
        frames(4, [&](int f) {
            if (f == 0) clickRow(raceDay::oddsTable, row, boardX);
        });
        typeStake(stake);
        frames(2 * static_cast<int>(std::string(stake).size()) + 5);
        chooseItem(typeX, typeY, type);
        frames(type + 2);
    }
    std::int64_t money() const { return game->getPlayerMoney(1); }
};

TEST_F(raceDayBetting, AWinBetOf100StrikesOneSingleAndEmptiesTheSlip) {
    const std::int64_t before = money();
    const int runner = theRaceDay.oddsOrder[3];
    EXPECT_EQ(gui->buttonState(raceDay::submitButton), 1);
    frames(4, [&](int f) {
        if (f == 0) clickRow(raceDay::oddsTable, 3, boardX);
    });
    EXPECT_EQ(theRaceDay.betSelection1, runner);
    EXPECT_EQ(gui->inputBoxState(raceDay::stakeBox), 2);
    EXPECT_EQ(gui->buttonState(raceDay::submitButton), 1) << "no stake nor type yet";
    typeStake("100");
    frames(11);
    EXPECT_EQ(theRaceDay.stake, 100);
    EXPECT_EQ(gui->buttonState(raceDay::submitButton), 1) << "no type yet";
    chooseItem(typeX, typeY, 1);
    frames(3);
    EXPECT_EQ(theRaceDay.betType, 1);
    EXPECT_EQ(gui->buttonState(raceDay::submitButton), 4);
    screenshot("race_day_slip");
    frames(6, [&](int f) {
        if (f == 0) clickAt(submitX, submitY);
        if (f == 2) moveTo(900, 600);
    });
    EXPECT_EQ(theRaceDay.singlesCount, 1);
    EXPECT_EQ(game->countPlayerSingles(1, game->getDay(), meeting, race), 1);
    EXPECT_EQ(money(), before - 100);
    EXPECT_EQ(theRaceDay.betSelection1, 0);
    EXPECT_EQ(theRaceDay.stake, 0);
    EXPECT_EQ(theRaceDay.betType, 0);
    EXPECT_EQ(gui->inputBoxState(raceDay::stakeBox), 0);
    EXPECT_TRUE(gui->hasTable(raceDay::betsTable));
    EXPECT_EQ(gui->tableRowCount(raceDay::betsTable), 1);
    screenshot("race_day_bet_struck");
}

}  // namespace
