/*
 * Prepares placeholder pictures and runs one screen at a time through stored build and update
 * functions. A test calls enter first, which keeps both functions and the screen's id; clicks then
 * go through runUpdate, which rebuilds in place when the update answers that id and stops at any
 * other nonzero answer.
 */
#include "other_screens_fixture.h"

#include "test_support/placeholder_pictures.h"

void otherScreensTest::SetUp() {
    chromeTest::SetUp();
    using testing_support::writePlaceholderPicture;
    const std::filesystem::path gfx = run.path() / "gfx";
    writePlaceholderPicture(gfx / "misc" / "hireapprentice.png", 640, 60, 0xFF30506Au);
    writePlaceholderPicture(gfx / "misc" / "appclaims.png", 340, 100, 0xFF6A5030u);
    writePlaceholderPicture(gfx / "buttons" / "62.png", 30, 30, 0xFFAA3030u);
    writePlaceholderPicture(gfx / "buttons" / "f_2.png", 140, 22, 0xFF305030u);
    writePlaceholderPicture(gfx / "misc" / "news_back.png", 579, 600,
                            0xFFE8E0C8u);  // paper: the panel styles are dark
    writePlaceholderPicture(gfx / "bullets" / "11.png", 14, 14, 0xFFE0C040u);
    writePlaceholderPicture(gfx / "portraits" / "horses" / "frame_light.png", 132, 102,
                            0x80FFFFFFu);
    // The number is added to the colour, so each portrait has its own shade.
    for (int n = 1; n <= 40; ++n)
        writePlaceholderPicture(gfx / "portraits" / "horses" / (std::to_string(n) + ".jpg"), 130,
                                100, 0xFF705030u + static_cast<std::uint32_t>(n));
    for (int set = 1; set <= 3; ++set)
        for (int n = 1; n <= 20; ++n)
            writePlaceholderPicture(
                gfx / "portraits" / std::to_string(set) / "jockeys" / (std::to_string(n) + ".bmp"),
                90, 110, 0xFF807060u + static_cast<std::uint32_t>(n));
}

void otherScreensTest::enter(screenId screen, std::function<void()> build,
                             std::function<std::int32_t()> update) {
    // Stored before the first build because runUpdate compares answers with shown and calls both
    // functions again; the update itself is not called here.
    shown = screen;
    buildFn = std::move(build);
    updateFn = std::move(update);
    currentScreen = screen;
    showScreen(screen, buildFn);
    runFrames(2);
}

std::int32_t otherScreensTest::runUpdate(int frames) {
    std::int32_t answer = 0;
    for (int k = 0; k < frames && answer == 0; ++k) {
        runFrames(1, [&](int) {
            const std::int32_t a = updateFn();
            if (a == shown) {
                ++rebuilds;
                showScreen(shown, buildFn);
            } else if (a != 0) {
                answer = a;
            }
        });
    }
    return answer;
}

std::int32_t otherScreensTest::clickAndRun(float x, float y) {
    clickAt(x, y);
    const std::int32_t a = runUpdate(2);
    // Without a new screen, two more frames run so that checks see the settled result; after an
    // answer they are skipped.
    if (a == 0) runFrames(2);
    return a;
}
