// Start-up: the loading frames and the calibration to the title.
#include "app_fixture.h"

#include "app/screens.h"
#include "gui/gui_manager.h"
#include "race_view/race_scene.h"
#include "race_view/race_view.h"

TEST_F(appTest, LoadsOverFramesAndCalibratesToTheTitle) {
    start();
    int frames = 0;
    runFrames(4000, [&](int) {
        if (loadingDone) return true;
        ++frames;
        if (loadingStepCount == 2) screenshot("loading");
        return false;
    });
    EXPECT_TRUE(loadingDone);
    EXPECT_EQ(loadingStepCount, 90);
    ASSERT_TRUE(runUntilScreen(screenTitle, 2000)) << currentScreen;
    EXPECT_EQ(raceFrameRate, 60);
    runFrames(3);
    screenshot("title");
    // The credits are pushed and left by their back button.
    click(515, 240);
    ASSERT_TRUE(runUntilScreen(screenCredits, 10)) << currentScreen;
    runFrames(3);
    screenshot("credits");
    click(pGuiManager->screenWidth() - 20, 12);
    runFrames(3);
    EXPECT_EQ(currentScreen, screenTitle);
}
