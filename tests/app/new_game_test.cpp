// New games: through the options and the player settings on each schedule,
// and by the quick start, through the warm-up to the office.
#include "app_fixture.h"

#include <chrono>

#include "app/day_flow.h"
#include "app/frame.h"
#include "app/screens.h"
#include "game_interface/game_engine.h"
#include "gui/gfx_image.h"
#include "gui/gui_manager.h"
#include "gui/gui_texts.h"

namespace {

// Drives new games by clicks, keys and frames from the title to the office, then compares the
// engine with what was chosen. A test calls toOptions first, makes its choices, clicks a start and
// lets warmUpToOffice run the frames until the office stands. The screens and the tests share the
// globals gameSetupBlock, saveSlot, currentScreen and warmUpDaysRun, so a choice is checked there
// first and in pGameEngine after the start. The first-turn tests skip the clicks and start through
// startGameToOffice.
class newGameTest : public appTest {
  protected:
    // Returns void because ASSERT_TRUE can only be used in a function without a result.
    void toOptions() {
        startToTitle();
        click(275, 240);
        ASSERT_TRUE(runUntilScreen(screenNewGameOptions, 20)) << currentScreen;
        runFrames(2);
    }
    // The warm-up to the office; the frames it took.
    int warmUpToOffice() {
        int frames = 0;
        // Reaching the office is not enough: the wait also needs screenDirty cleared. After 400
        // frames it gives up without an error, so callers assert currentScreen themselves.
        runFrames(400, [&](int) {
            ++frames;
            return currentScreen == screenOffice && !screenDirty;
        });
        return frames;
    }
};

}  // namespace

TEST_F(newGameTest, QuickStartWarmsUpToTheOffice) {
    toOptions();
    screenshot("new_game_options");
    click(512, 165);
    const auto t0 = std::chrono::steady_clock::now();
    // Stops at the first frame with the busy box, so the picture shows the warm-up under way.
    runFrames(3, [](int) { return busyBox; });
    ASSERT_TRUE(busyBox);
    screenshot("warm_up");
    const int frames = warmUpToOffice();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // The time is printed and not checked, so a slow machine cannot fail the test.
    std::printf("warm-up: %i frames, %.2f s\n", frames, seconds);
    EXPECT_EQ(warmUpDaysRun, 93);
    ASSERT_EQ(currentScreen, screenOffice);
    ASSERT_NE(pGameEngine, nullptr);
    EXPECT_EQ(pGameEngine->getPlayerMoney(1), 10000);
    runFrames(2);
    screenshot("office");
}

namespace {

// One row of the schedule test: two items to click and the set-up values they must give. Items 500
// and 503 both give schedule 1, and only jumps tells them apart.
struct scheduleCase {
    int item;  // the schedule item on the options screen
    int schedule;
    bool jumps;
    int difficultyItem;
    int difficulty;
};

class newGameSchedule : public newGameTest, public ::testing::WithParamInterface<scheduleCase> {};

constexpr float itemX = 90;
float scheduleItemY(int item) {
    // The list's order on the screen is 500, 503, 501, 502, not that of the numbers. Item 501 is
    // thus row 2, and its click lands at 442 + 5 + 40 + 8 = 495.
    const int row = item == 500 ? 0 : item == 503 ? 1 : item == 501 ? 2 : 3;
    return 442 + 5 + 20 * row + 8;
}

}  // namespace

TEST_P(newGameSchedule, StartsThroughTheOptionsAndThePlayerSettings) {
    const scheduleCase c = GetParam();
    toOptions();
    // Clicking the checked item would check the fallback: 500 first.
    click(itemX, scheduleItemY(500));
    runFrames(2);
    // 503 is checked by default, so its own case works only because the click on 500 has moved the
    // check away. For 500 that first click is all it needs.
    if (c.item != 500) {
        click(itemX, scheduleItemY(c.item));
        runFrames(2);
    }
    // Rows are 20 apart from item 600 down: 602 is clicked at 442 + 7 + 40 + 8 = 497.
    click(895, 442 + 7 + 20 * (c.difficultyItem - 600) + 8);
    runFrames(2);
    EXPECT_EQ(gameSetupBlock.schedule, c.schedule);
    EXPECT_EQ(gameSetupBlock.jumpsRacing != 0, c.jumps);
    EXPECT_EQ(gameSetupBlock.difficulty, c.difficulty);
    if (c.item == 503) screenshot("new_game_options_jumps");
    // Slot 3 leads on to the player settings.
    click(82 + 92 * 2 + 8, 300);
    ASSERT_TRUE(runUntilScreen(screenPlayerSetup, 10)) << currentScreen;
    EXPECT_EQ(saveSlot, 3);
    runFrames(2);
    // Two players; the second one named and in the next colour.
    click(68, 461 + 31 + 8);
    runFrames(2);
    EXPECT_EQ(gameSetupBlock.playerCount, 2);
    click(240, 461 + 31 + 10);
    runFrames(2);
    // The codes are those of capital letters, but without shift the name comes out as "may". 13 is
    // Enter and ends the entry.
    for (int k : {int('M'), int('A'), int('Y'), 13}) {
        key(k);
        runFrames(2);  // a key is released on the frame after it went down
    }
    runFrames(2);
    EXPECT_EQ(gameSetupBlock.playerNames[1], "may");
    // Read before the click, since the next colour is counted from it. The arrays start at 0, so
    // index 1 is player 2, whom the engine calls 2.
    const int colour = gameSetupBlock.playerColours[1];
    click(542, 461 + 31 + 10);
    runFrames(2);
    // The colours run from 1 to 10 and wrap: 4 gives 5, and 10 gives 10 % 10 + 1 = 1.
    EXPECT_EQ(gameSetupBlock.playerColours[1], colour % 10 + 1);
    if (c.item == 500) screenshot("player_settings");
    click(800, 475);
    const int frames = warmUpToOffice();
    ASSERT_EQ(currentScreen, screenOffice) << frames;
    // This way in runs 2 days, against 93 for the quick start.
    EXPECT_EQ(warmUpDaysRun, 2);
    ASSERT_NE(pGameEngine, nullptr);
    EXPECT_EQ(pGameEngine->isJumpsRacing(), c.jumps);
    EXPECT_STREQ(pGameEngine->getPlayerName(2), "may");
    EXPECT_EQ(pGameEngine->getPlayerMoney(1), 10000);
    EXPECT_EQ(pGameEngine->getPlayerMoney(2), 10000);
}

INSTANTIATE_TEST_SUITE_P(FourSchedules, newGameSchedule,
                         ::testing::Values(scheduleCase{500, 1, false, 600, 1},
                                           scheduleCase{503, 1, true, 601, 2},
                                           scheduleCase{501, 2, false, 602, 3},
                                           scheduleCase{502, 3, false, 601, 2}),
                         [](const ::testing::TestParamInfo<scheduleCase>& info) {
                             // Test names must be unique and hold no spaces, and the item number
                             // differs in each row.
                             return "Item" + std::to_string(info.param.item);
                         });

TEST_F(newGameTest, NamesOfTheFullLengthStayClearOfTheColourLists) {
    toOptions();
    // Count and names go straight into the block while the options screen is up, so the player
    // settings are built with them.
    gameSetupBlock.playerCount = 6;
    const std::string names[] = {"Bartholomew Longname", "Maximilian Wetherby",
                                 "Annabel Fotheringham", "Mm", "Christopher Tolland",
                                 "Wilhelmina Woodworth"};
    for (int p = 0; p < 6; ++p) gameSetupBlock.playerNames[p] = names[p];
    click(82 + 92 * 2 + 8, 300);
    ASSERT_TRUE(runUntilScreen(screenPlayerSetup, 10)) << currentScreen;
    runFrames(2);
    // Left edges of the name boxes and of the colour lists.
    constexpr int boxX = 190, listX = 400;
    const auto box = gfxImage::fromFile(".\\gfx\\input\\1.png");
    ASSERT_TRUE(box);
    const int boxWidth = box->width();
    for (int n = 1; n <= 6; ++n) {
        const guiTextStyle* style = pGuiManager->inputBoxStyle(n);
        ASSERT_NE(style, nullptr) << n;
        // As the box draws it while the name is typed: label, name, cursor.
        const std::string shown =
            std::string(locText(39)) + ": " + pGuiManager->inputBoxText(n) + "_";
        // The text starts 6 pixels inside the box and is measured in that box's own style. A width
        // of 180 would end at 190 + 6 + 180 = 376, clear of the list at 400.
        const int right = boxX + 6 + const_cast<guiTextStyle*>(style)->measure(shown.c_str());
        EXPECT_LT(right, listX) << shown;
        EXPECT_LE(right, boxX + boxWidth) << "inside its box: " << shown;
    }
    screenshot("player_settings_long_names");
}

namespace {

struct firstTurnCase {
    int players;
    int warmUpDays;
    bool betting = false;
};

// Built on appTest directly, as it needs none of the option clicks.
class firstTurn : public appTest, public ::testing::WithParamInterface<firstTurnCase> {};

}  // namespace

// However many days the warm-up passed round the players, the first day of
// play begins with player 1 and the last player closes it.
TEST_P(firstTurn, TheGameBeginsWithPlayerOne) {
    const firstTurnCase c = GetParam();
    // Both values must be set before the start, which runs the warm-up.
    warmUpDays = c.warmUpDays;
    gameSetupBlock.bettingGame = c.betting;
    startGameToOffice(c.players);
    EXPECT_EQ(turnPlayer(), 1);
    EXPECT_EQ(gameSetupBlock.viewedPlayer, 1);
    // Each pass hands the turn on by entry 519, which must stand alone without 515. With 3 players
    // it is clicked twice, viewing players 2 and 3, and then 515 takes its place.
    for (int p = 1; p < c.players; ++p) {
        ASSERT_TRUE(pGuiManager->hasBullet(519)) << "player " << p;
        EXPECT_FALSE(pGuiManager->hasBullet(515)) << "player " << p;
        clickMenu(519);
        runFrames(3);
        runUntilScreen(screenOffice, 10);
        runFrames(2);
        EXPECT_EQ(gameSetupBlock.viewedPlayer, p + 1);
    }
    EXPECT_TRUE(pGuiManager->hasBullet(515));
    EXPECT_FALSE(pGuiManager->hasBullet(519));
}

// The warm-ups include a number of days that divides by the players (2 and 2) and ones that do not
// (6 and 3, 3 and 2).
INSTANTIATE_TEST_SUITE_P(PlayersAndWarmUps, firstTurn,
                         ::testing::Values(firstTurnCase{2, 0}, firstTurnCase{3, 0},
                                           firstTurnCase{4, 0}, firstTurnCase{6, 0},
                                           firstTurnCase{2, 2}, firstTurnCase{6, 3},
                                           firstTurnCase{2, 0, true}, firstTurnCase{3, 2, true}),
                         [](const ::testing::TestParamInfo<firstTurnCase>& info) {
                             // The betting suffix keeps the two rows with 2 players and 0 days
                             // from sharing a name.
                             return std::to_string(info.param.players) + "Players" +
                                    std::to_string(info.param.warmUpDays) + "WarmUpDays" +
                                    (info.param.betting ? "Betting" : "");
                         });
