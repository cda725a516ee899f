// Edge cases of the set-up, options and office screens, and of the warm-up.
#include "app_fixture.h"

#include <cstdint>
#include <vector>

#include "app/day_flow.h"
#include "app/frame.h"
#include "app/screens.h"
#include "game_interface/game_engine.h"
#include "gui/gui_manager.h"
#include "gui/navigation.h"

namespace {

class edgeTest : public appTest {
  public:
    // Bullets sit with their picture's top left at the given place.
    void clickAt(float x, float y) {
        click(x + 8, y + 8);
        runFrames(2);
    }
    void toOptions() {
        startToTitle();
        goToScreen(screenNewGameOptions);
        runFrames(2);
    }
};

}  // namespace

TEST_F(edgeTest, TheSetUpsModeItemsAreExclusive) {
    startToTitle();
    goToScreen(screenPlayerSetup);
    runFrames(2);
    clickAt(80, 152);  // betting game
    EXPECT_TRUE(pGuiManager->isBulletChecked(11));
    EXPECT_FALSE(pGuiManager->isBulletChecked(13));
    EXPECT_EQ(gameSetupBlock.bettingGame, 1);
    clickAt(80, 152);  // unchecked: the trainer game is the fallback
    EXPECT_FALSE(pGuiManager->isBulletChecked(11));
    EXPECT_TRUE(pGuiManager->isBulletChecked(13));
    EXPECT_EQ(gameSetupBlock.bettingGame, 0);
    clickAt(80, 133);  // the checked trainer game stays
    EXPECT_TRUE(pGuiManager->isBulletChecked(13));
}

TEST_F(edgeTest, OptionsScreenItems) {
    toOptions();
    // The checked difficulty clicked gives Normal; the checked schedule UK flat.
    clickAt(887, 442 + 27);
    EXPECT_TRUE(pGuiManager->isBulletChecked(601));
    EXPECT_EQ(gameSetupBlock.difficulty, 2);
    clickAt(82, 442 + 25);  // 503, the default, clicked again
    EXPECT_TRUE(pGuiManager->isBulletChecked(500));
    EXPECT_EQ(gameSetupBlock.schedule, 1);
    EXPECT_EQ(gameSetupBlock.jumpsRacing, 0);
    // With the box closed only the sound and tips flags reach the manager.
    gameSetupBlock.decimalOdds = 1;
    clickAt(82, 442 + 45);
    EXPECT_EQ(gameSetupBlock.schedule, 2);
    EXPECT_EQ(gameSetupBlock.decimalOdds, 1);
    // Opened, the options show their fields; the checked weight unit stays.
    clickAt(878, 743);
    runFrames(2);
    EXPECT_TRUE(optionsBoxShown);
    EXPECT_TRUE(pGuiManager->isBulletChecked(20));
    EXPECT_TRUE(pGuiManager->isBulletChecked(27));
    screenshot("new_game_options_open");
    clickAt(16, 547 + 90);
    EXPECT_TRUE(pGuiManager->isBulletChecked(27));
    EXPECT_EQ(gameSetupBlock.weightUnits, 0);
    clickAt(36, 547 + 126);
    EXPECT_TRUE(pGuiManager->isBulletChecked(29));
    EXPECT_FALSE(pGuiManager->isBulletChecked(27));
    EXPECT_EQ(gameSetupBlock.weightUnits, 2);
    clickAt(16, 547 + 54);  // decimal odds off
    EXPECT_EQ(gameSetupBlock.decimalOdds, 0);
    // The display mode: announced and stored for the next start.
    clickAt(16, 547 + 18);
    runFrames(2);
    EXPECT_EQ(displayMode, 1);
    ASSERT_NE(pGuiManager->timedMessage(), nullptr);
    EXPECT_EQ(pGuiManager->timedMessage()->text,
              "Please restart your machine for this to take effect.");
}

TEST_F(edgeTest, TheWarmUpBarGrowsADayAFrameAndAClosedWindowEndsIt) {
    toOptions();
    warmUpDays = 92;
    saveSlot = 1;
    ASSERT_TRUE(startNewGame());
    EXPECT_EQ(warmUpDaysRun, 1);
    for (int frame = 1; frame <= 5; ++frame) {
        runFrames(1);
        EXPECT_EQ(warmUpDaysRun, 1 + frame);
        EXPECT_EQ(warmUpStep, 1 + warmUpDaysRun);
        EXPECT_TRUE(busyBox);
    }
    // The options screen lets the window close: the loop ends mid warm-up.
    injectQuit(pHge);
    EXPECT_LT(runFrames(50), 5);
    EXPECT_LT(warmUpDaysRun, 10);
}

TEST_F(edgeTest, AQuickStartInAustraliaWarmsUp84Days) {
    toOptions();
    clickAt(82, 442 + 65);
    EXPECT_EQ(gameSetupBlock.schedule, 3);
    click(512, 165);
    runFrames(150, [](int) { return currentScreen == screenOffice && !screenDirty; });
    ASSERT_EQ(currentScreen, screenOffice);
    EXPECT_EQ(warmUpDaysRun, 84);
    EXPECT_EQ(saveSlot, 1);
    EXPECT_EQ(pGameEngine->getPlayerMoney(1), 10000);
}

TEST_F(edgeTest, TheBettingGamesOffice) {
    startToTitle();
    goToScreen(screenNewGameOptions);
    runFrames(2);
    gameSetupBlock.bettingGame = 1;
    gameSetupBlock.playerCount = 2;
    saveSlot = 1;
    ASSERT_TRUE(startNewGame());
    runFrames(20, [](int) { return currentScreen == screenOffice && !screenDirty; });
    ASSERT_EQ(currentScreen, screenOffice);
    runFrames(2);
    for (int hidden : {500, 502, 503, 508, 510, 513})
        EXPECT_EQ(pGuiManager->bulletState(hidden), 0) << hidden;
    EXPECT_EQ(pGuiManager->bulletState(504), 4);
    EXPECT_FALSE(pGuiManager->hasTable(1));
    EXPECT_EQ(pGuiManager->timedMessage(), nullptr);
    screenshot("office_betting_game");
    // No yard line under the title, where the racecourse panel's caption sits:
    // nothing there in the status line's light blue.
    int w = 0, h = 0;
    const std::vector<std::uint32_t> canvas =
        readTargetPixels(pHge, pGuiManager->canvas()->target(), &w, &h);
    int lit = 0;
    for (int y = 44; y < 58; ++y)
        for (int x = 120; x < 290; ++x) {
            const std::uint32_t c = canvas[static_cast<size_t>(y) * w + x];
            if ((c >> 16 & 0xFF) > 120 && (c >> 8 & 0xFF) > 160 && (c & 0xFF) > 160) ++lit;
        }
    EXPECT_EQ(lit, 0);
    // The first to a million is announced once.
    pGameEngine->setAllPlayersMoney(1000000);
    goToScreen(screenOffice);
    runFrames(2);
    ASSERT_NE(pGuiManager->timedMessage(), nullptr);
    EXPECT_NE(pGuiManager->timedMessage()->text.find("Player 1"), std::string::npos);
    EXPECT_EQ(gameSetupBlock.winnerAnnounced, 1);
    pGuiManager->showTimedMessage("", 0, 0, 0);
    advanceTestClock(1000);
    runFrames(2);
    goToScreen(screenOffice);
    runFrames(2);
    const guiTimedMessage* message = pGuiManager->timedMessage();
    EXPECT_TRUE(message == nullptr || message->text.find("million") == std::string::npos);
}

TEST_F(edgeTest, TheOfficesMeetingsPanel) {
    startGameToOffice(1);
    const int meetings = todayMeetings.meetingCount;
    ASSERT_GE(meetings, 1);
    EXPECT_EQ(pGuiManager->bulletState(10), 4);  // the slip button of meeting 1
    if (meetings == 1) {
        EXPECT_EQ(pGuiManager->bulletState(1), 0);
        // Without its bullet the meeting is still named: light text where
        // the label stands, on the dark panel.
        runFrames(2);
        int w = 0, h = 0;
        const std::vector<std::uint32_t> screen = readTargetPixels(pHge, 0, &w, &h);
        ASSERT_GE(h, 380);
        int light = 0;
        for (int y = 352; y < 372; ++y)
            for (int x = 120; x < 250; ++x)
                if ((screen[static_cast<std::size_t>(y * w + x)] >> 8 & 0xFF) > 160) ++light;
        EXPECT_GT(light, 30) << "the course's name";
        screenshot("office_one_meeting");
    } else {
        EXPECT_NE(pGuiManager->bulletState(1), 0);
        // Another meeting is drawn in place, without a build.
        const int depth = pGuiManager->historyDepth();
        clickAt(103, 325 + 64);
        EXPECT_EQ(selectedMeeting, 2);
        EXPECT_FALSE(screenDirty);
        EXPECT_EQ(pGuiManager->historyDepth(), depth);
        EXPECT_TRUE(pGuiManager->isBulletChecked(2));
        screenshot("office_second_meeting");
    }
    // Without news the news entry is hidden.
    if (pGameEngine->getNewsCount() == 0)
        EXPECT_EQ(pGuiManager->bulletState(511), 0);
    else
        EXPECT_NE(pGuiManager->bulletState(511), 0);
}
