// Start-up: the loading frames and the calibration to the title.
#include "app_fixture.h"

#include <algorithm>
#include <vector>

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

namespace {

std::vector<int> readings;
std::size_t nextReading = 0;
int readFixedFps() {
    return readings[std::min(nextReading++, readings.size() - 1)];
}

// Calibration steps a second apart over the readings; the steps taken.
int calibrate(const std::vector<int>& rates, std::uint8_t mode, std::uint8_t vsync) {
    readings = rates;
    nextReading = 0;
    resetCalibration();
    calibrationFpsReader = readFixedFps;
    displayMode = mode;
    gameSetupBlock.vsyncWindowed = vsync;
    int steps = 0;
    calibrateFrameRate();  // the first call only starts the clock
    while (steps < 40) {
        advanceTestClock(1001);
        ++steps;
        if (calibrateFrameRate()) break;
    }
    calibrationFpsReader = nullptr;
    return steps;
}

}  // namespace

TEST(calibration, TheRaceFrameRateFromTheEnginesReadings) {
    useManualClock(true);
    struct calibrationCase {
        std::vector<int> rates;
        std::uint8_t mode, vsync;
        int rate, steps;
    };
    const calibrationCase cases[] = {
        {{59, 60, 60}, 1, 0, 60, 3},
        {{47, 48, 46, 48}, 1, 0, 50, 4},
        {{24, 26, 25}, 1, 0, 25, 3},
        // Windowed without vertical sync the engine runs at 60 whatever is read.
        {{47, 48, 46, 48}, 0, 0, 60, 4},
        {{47, 48, 46, 48}, 0, 1, 50, 4},
        // Eleven readings that never repeat end it on the first sample.
        {{30, 40, 30, 40, 30, 40, 30, 40, 30, 40, 30, 40}, 1, 0, 30, 11},
    };
    for (const calibrationCase& c : cases) {
        const int steps = calibrate(c.rates, c.mode, c.vsync);
        EXPECT_EQ(raceFrameRate, c.rate) << c.rates.size() << " readings, mode " << int(c.mode);
        EXPECT_EQ(raceFrameRateCopy, c.rate);
        EXPECT_EQ(steps, c.steps) << c.rates.size() << " readings";
    }
    // Readings below 20 never count: after 10 s the rate is 60.
    const int steps = calibrate({12}, 1, 0);
    EXPECT_EQ(raceFrameRate, 60);
    EXPECT_LE(steps, 11);
    useManualClock(false);
}
