// The jockey feedback, apprentices and news screens through the program's
// frame: entered from the office menu, their results dispatched.
#include <gtest/gtest.h>

#include "app/other_screens.h"
#include "app_fixture.h"
#include "game_interface/game_engine.h"
#include "gui/gui_manager.h"
#include "gui/screen_setup.h"

namespace {

TEST_F(appTest, OfficeMenuOpensApprenticesAndNewsAndBackReturns) {
    startGameToOffice(1);
    runFrames(2);
    clickMenu(503);
    ASSERT_TRUE(runUntilScreen(screenApprentices, 60));
    EXPECT_TRUE(pGuiManager->hasTable(1));
    EXPECT_EQ(pGuiManager->tableRowCount(1), pGameEngine->countClaimingApprentices());
    runFrames(2);
    screenshot("apprentices_frame");
    click(static_cast<float>(pGuiManager->screenWidth() - 20), 12);  // back
    ASSERT_TRUE(runUntilScreen(screenOffice, 60));
    runFrames(2);

    clickMenu(511);
    ASSERT_TRUE(runUntilScreen(screenNews, 60));
    EXPECT_EQ(pGuiManager->tableRowCount(1), pGameEngine->getNewsCount());
    runFrames(2);
    screenshot("news_frame");
}

TEST_F(appTest, FeedbackCloseGoesOnWithTheRaceDay) {
    startGameToOffice(1);
    goToScreen(screenJockeyFeedback);
    ASSERT_TRUE(runUntilScreen(screenJockeyFeedback, 60));
    EXPECT_TRUE(pGuiManager->hasButton(62));
    runFrames(2);
    click(static_cast<float>(pGuiManager->screenWidth() - 24), 12);
    runFrames(4);
    EXPECT_NE(currentScreen, screenJockeyFeedback);
    EXPECT_NE(currentScreen, screenContinueRaceDay);  // transient: it leads on at once
}

}  // namespace
