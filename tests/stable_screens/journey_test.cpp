// A trainer's week through the application's frame: training levels, two
// horses declared with jockeys, a yard upgrade and a wage level, a horse
// offered at auction, a note, the top horses and racecourses browsed, and
// each day skipped from the office. At the end the declared horses have
// run and the money moved by the ledger's lines and the weekly costs.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <string>
#include <vector>

#include "app/horse_data_screen.h"
#include "stable_week.h"
#include "game_interface/day_views.h"
#include "game_interface/game_engine.h"
#include "game_interface/horse_views.h"
#include "game_interface/trainer_views.h"
#include "gui/gui_manager.h"
#include "gui/gui_texts.h"
#include "gui/navigation.h"
#include "gui/screen_setup.h"

namespace {

class journeyTest : public stableWeekTest {
  protected:
    trainerView player() {
        trainerView t;
        game().getPlayerView(t, 1);
        return t;
    }
    yardView yard() {
        yardView y;
        game().getYardView(y, player().stableNumber);
        return y;
    }
    // A screen of the office menu opened and left by its back button.
    void browse(int menuItem, int screen) {
        clickMenu(menuItem);
        ASSERT_TRUE(runUntilScreen(screen, 30)) << screen;
        runFrames(2);
        screenshot("journey_" + std::to_string(screen));
        clickBack();
        ASSERT_TRUE(runUntilScreen(screenOffice, 30)) << currentScreen;
        runFrames(2);
    }
};

TEST_F(journeyTest, ASevenDayTrainerWeek) {
    startGameToOffice(1);
    gameSetupBlock.viewDiscipline = 0;
    game().setAllPlayersMoney(2000000);
    const trainerView start = player();
    ASSERT_GE(start.horseCount, 2);
    const int first = start.horses[1], second = start.horses[2];
    // Offered at a reserve no bidder meets, it stays to run its races.
    const int offered = second;

    // Training levels (the training screen drives the same call).
    const int level = game().getHorseTrainingLevel(first);
    game().cycleHorseTrainingLevel(first);
    EXPECT_NE(game().getHorseTrainingLevel(first), level);

    // Two horses declared for the week, with jockeys.
    int declaredFirst = 0, declaredSecond = 0;
    for (int row = 2; row <= 7; ++row) {
        if (declaredFirst < 2 && declareWithJockey(row, first, -1)) {
            ++declaredFirst;
            continue;
        }
        if (declaredSecond < 2 && declareWithJockey(row, second, -1)) ++declaredSecond;
    }
    ASSERT_GE(declaredFirst, 1);
    ASSERT_GE(declaredSecond, 1);

    // The yard upgrade on the finance screen; a wage level.
    clickMenu(502);
    ASSERT_TRUE(runUntilScreen(screenFinance, 20));
    runFrames(2);
    ASSERT_TRUE(gui().hasBullet(2));
    injectMouseMove(pHge, 22, 0);
    runFrames(1);
    gui().checkBullet(2);
    runFrames(2);
    click(360, 750);
    runFrames(4);
    EXPECT_NE(yard().upgrades[0], 0);
    trainerView t = player();
    ASSERT_TRUE(game().setYardStaffLevels(t, yard().staffingLevel, yard().wageLevel == 2 ? 3 : 2));
    clickBack();
    ASSERT_TRUE(runUntilScreen(screenOffice, 30));
    runFrames(2);

    // A horse offered at auction from its data screen; a note on another.
    gameSetupBlock.params.horseId = offered;
    pushScreen(screenHorseData);
    ASSERT_TRUE(runUntilScreen(screenHorseData, 20));
    runFrames(2);
    gui().setInputBoxText(1, "9000000");
    gameSetupBlock.input = frameInput{};
    gameSetupBlock.input.button = 51;
    updateHorseDataScreen();
    gameSetupBlock.input = frameInput{};
    EXPECT_TRUE(game().isHorseInAuction(offered));
    gui().setNoteText(first, "Wants a longer trip.", 1);
    clickBack();
    ASSERT_TRUE(runUntilScreen(screenOffice, 30));
    runFrames(2);

    // Top horses and racecourses browsed.
    browse(507, screenTopHorses);
    browse(504, screenRacecourses);

    // Seven days skipped. Each day the money moves by the day's new lines
    // (fees, prizes, the sale's), and once, at the week's start, by the
    // weekly costs, booked without a line of their own.
    int weekStarts = 0;
    for (int d = 0; d < 7; ++d) {
        SCOPED_TRACE(testing::Message() << "day " << d);
        const int costs = yard().weeklyCosts;
        const std::int64_t before = game().getPlayerMoney(1);
        const std::vector<ledgerLine> linesBefore = ledgerLines(1);
        skipDay();
        const std::vector<ledgerLine> fresh = addedLines(linesBefore, ledgerLines(1));
        const double sum = sumOf(fresh);
        const double rest = static_cast<double>(game().getPlayerMoney(1) - before) - sum;
        const double slack = static_cast<double>(fresh.size()) + 1;
        if (std::fabs(rest) <= slack) continue;
        // The costs' random parts are drawn again each day: near yesterday's figure.
        ++weekStarts;
        EXPECT_LT(rest, 0);
        EXPECT_NEAR(-rest, costs, costs * 0.25) << "the weekly costs";
    }
    EXPECT_EQ(weekStarts, 1) << "one week's costs in seven days";
    EXPECT_GE(game().findFormCards(game().getHorseName(first), nullptr, 0, 0, 0, false, 0, 0), 1)
        << "the first declared horse ran";
    EXPECT_GE(game().findFormCards(game().getHorseName(second), nullptr, 0, 0, 0, false, 0, 0), 1)
        << "the second declared horse ran";
    EXPECT_EQ(gui().noteText(first, 1), std::string("Wants a longer trip."));
}

}  // namespace
