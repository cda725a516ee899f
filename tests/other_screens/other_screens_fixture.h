#pragma once
// A seeded three-player game under the headless toolkit, with the pictures
// the jockey screens show, and a screen run in the frame loop's order: a
// build, then frames of its update until it answers another screen.

#include <cstdint>
#include <functional>

#include "chrome_fixture.h"

class otherScreensTest : public chromeTest {
  protected:
    void SetUp() override;
    // Builds the screen on the next frame, then runs frames of update;
    // a nonzero answer other than rebuild stops the run and is returned.
    // An answer equal to screen builds it again.
    void enter(screenId screen, std::function<void()> build, std::function<std::int32_t()> update);
    std::int32_t runUpdate(int frames);
    std::int32_t clickAndRun(float x, float y);

    screenId shown = 0;
    std::function<void()> buildFn;
    std::function<std::int32_t()> updateFn;
    std::int32_t rebuilds = 0;
};
