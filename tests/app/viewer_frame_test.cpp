// The form-card viewer on the real frame: entered from a race's result with
// history, its replay opening the race view, and back to the result.
#include <gtest/gtest.h>

#include "app/frame.h"
#include "app_fixture.h"
#include "game_interface/form_views.h"
#include "game_interface/game_engine.h"
#include "gui/gui_manager.h"
#include "gui/screen_setup.h"
#include "platform/key_codes.h"
#include "race_view/race_view.h"
#include "screens/form_card_viewer.h"

namespace {

TEST_F(appTest, TheResultsFormbookOpensTheCardWhoseReplayRunsInTheRaceView) {
    startGameToOffice(1);
    actOnResult(screenOffice, screenRaceDay);
    ASSERT_TRUE(runUntilScreen(screenRaceDay, 10));
    runFrames(2);
    click(12, 256);  // "Skip race"
    ASSERT_TRUE(runUntilScreen(screenRaceResult, 10));
    runFrames(2);
    const int depth = pGuiManager->historyDepth();
    click(540, 166);  // "Formbook"
    ASSERT_TRUE(runUntilScreen(screenFormCard, 10));
    runFrames(2);
    EXPECT_EQ(pGuiManager->historyDepth(), depth + 1);
    ASSERT_TRUE(pGuiManager->hasTable(2)) << "the newest card";
    screenshot("frame_form_card");
    ASSERT_EQ(pGuiManager->buttonState(58), 4) << "the game keeps its races' details";
    click(912, static_cast<float>(pGuiManager->screenHeight() - 25));
    runFrames(3);
    // The race view builds no screen of its own.
    EXPECT_EQ(currentScreen, screenRaceView);
    EXPECT_TRUE(theRaceView.replay);
    EXPECT_EQ(theRaceView.race.runners, viewerCard().card.runners);
    EXPECT_EQ(pGuiManager->historyDepth(), depth + 2);
}

TEST_F(appTest, TheSeasonStartPageClosesToTheOffice) {
    startGameToOffice(1);
    goToScreen(screenHorseBid);
    ASSERT_TRUE(runUntilScreen(screenHorseBid, 10));
    runFrames(2);
    key(HGEK_ESCAPE);
    EXPECT_TRUE(runUntilScreen(screenOffice, 10)) << currentScreen;
}

}  // namespace
