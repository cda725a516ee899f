/*
 * Checks the help pages first as files and then as drawn text. The plain tests read a page by
 * schedule and screen number and look at its bytes. The fixture tests pass the same page to
 * drawPage, which renders it with the game's styles into an off-screen target and reports how far
 * down the body reaches. The target is handed to the test, which reads or measures what it needs
 * and then frees it.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "gui/gfx_image.h"
#include "gui/scene_tracker.h"
#include "styled_text_fixture.h"
#include "test_support/scratch.h"
#include "text_files.h"

namespace {

// The 29 screens whose pages are checked. A new entry needs a page in all three schedules and
// raises the expected total of 87 by three. The first entry is also where the search for the
// longest page starts.
const int helpScreens[] = {3,  10, 13, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 27,
                           28, 31, 33, 36, 37, 38, 39, 40, 41, 42, 43, 46, 49, 59};

// The help page as the game shows it: a 924 x 668 picture, the title centred
// in style 1 at y 5, the body word-wrapped in style 42 in (10, 35)-(914, 658).
constexpr int pageWidth = 924, pageHeight = 668;
// Left, top, right and bottom, which leaves 904 pixels of width for wrapping and 623 of height.
constexpr guiRect bodyBox{10, 35, 914, 658};
// Both limits count bytes, and the body's count includes its line ends.
constexpr size_t maxTitle = 96, maxBody = 3499;

struct helpPage {
    std::string title, body;
    bool lineEndsOk = false;
};

std::filesystem::path pageFile(int schedule, int screen) {
    return testing_support::sourceDir() / "data" / std::to_string(schedule) / "h" /
           (std::to_string(screen) + ".txt");
}

// Title: the first line; body: everything after it, as the game reads them.
helpPage readPage(int schedule, int screen) {
    helpPage page;
    const std::string bytes = testing_support::readFile(pageFile(schedule, screen).string());
    // The split lines are dropped and just the verdict on the line ends is kept. The title and
    // body are cut from the raw bytes below, so the body keeps its CR LF pairs.
    crLfLines(bytes, &page.lineEndsOk);
    const size_t end = bytes.find("\r\n");
    // A file without a CR LF gives an empty title and body, which the tests on page contents
    // report.
    if (end == std::string::npos) return page;
    // For "Help\r\nText" the pair is at 4, so the title is bytes 0 to 3 and the body starts at 6.
    page.title = bytes.substr(0, end);
    page.body = bytes.substr(end + 2);
    return page;
}

class helpPageTest : public styledTextTest {
  protected:
    // Draws the page into a new target; returns the bottom of the body's ink
    // (0 when nothing was drawn).
    int drawPage(const helpPage& page, hTarget* drawn) {
        constexpr std::uint32_t paper = 0xFFF4EEDC;
        // The caller receives this target through drawn and has to free it.
        hTarget target = makeTarget(pageWidth, pageHeight, paper);
        // On plain paper, so that the ink measured is the text's alone.
        theSceneTracker.begin(target, false);
        guiTextStyle& body = fonts.style(42);
        body.apply();
        body.printBoxed(page.body.c_str(), bodyBox);
        theSceneTracker.end();
        // The body's ink alone, measured before the title goes on.
        const std::vector<int> ink = inkBox(target, paper);
        theSceneTracker.begin(target, false);
        guiTextStyle& title = fonts.style(1);
        fonts.restoreColour(1);
        title.apply();
        std::int32_t w = 0;
        title.measure(page.title.c_str(), &w);
        // A title 300 pixels wide starts at (924 - 300) / 2 = 312.
        title.print(page.title.c_str(), (pageWidth - w) / 2, 5);
        theSceneTracker.end();
        *drawn = target;
        return ink[3];
    }
    void SetUp() override {
        // The base set-up comes first because it loads the fonts and defines the styles that
        // drawPage uses.
        styledTextTest::SetUp();
        const std::filesystem::path gfx = std::filesystem::path(VELMORA_RUN_DIR) / "gfx";
        // A run folder without gfx is allowed. The check avoids leaving a link that points at
        // nothing.
        if (std::filesystem::exists(gfx))
            std::filesystem::create_directory_symlink(gfx, scratch.path() / "gfx");
    }
};

void savePng(const std::vector<std::uint32_t>& argb, int w, int h, const std::string& file) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // Copied row by row because a surface's pitch may be wider than its pixels. A row of 924
    // pixels is 3696 bytes, and argb must hold w * h values.
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<unsigned char*>(surface->pixels) + y * surface->pitch,
                    &argb[static_cast<size_t>(y) * w], static_cast<size_t>(w) * 4);
    IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
}

}  // namespace

TEST(helpPages, EveryScreenWithAHelpButtonHasAPageInEachSchedule) {
    int pages = 0;
    for (int schedule = 1; schedule <= 3; ++schedule)
        for (int screen : helpScreens) {
            // Asserted before the page is read, so a missing page stops the test with its path.
            ASSERT_TRUE(std::filesystem::is_regular_file(pageFile(schedule, screen)))
                << pageFile(schedule, screen);
            const helpPage page = readPage(schedule, screen);
            EXPECT_TRUE(page.lineEndsOk) << pageFile(schedule, screen);
            EXPECT_FALSE(page.title.empty()) << pageFile(schedule, screen);
            EXPECT_LE(page.title.size(), maxTitle) << pageFile(schedule, screen);
            EXPECT_LE(page.body.size(), maxBody) << pageFile(schedule, screen);
            // A lower limit as well, so that a stub of a page doesn't pass.
            EXPECT_GT(page.body.size(), 500u) << pageFile(schedule, screen);
            for (unsigned char c : page.title + page.body)
                EXPECT_TRUE(c == '\r' || c == '\n' || (c >= 0x20 && !(c >= 0x7F && c <= 0x9F)))
                    << pageFile(schedule, screen) << " byte " << int(c);
            ++pages;
        }
    EXPECT_EQ(pages, 87);
}

TEST(helpPages, TheSchedulesAreWordedApart) {
    // Each schedule's page names its own money and races somewhere.
    for (int screen : helpScreens) {
        // All three pairs are compared, because two differences don't imply the third: the first
        // and last could still be the same text.
        const std::string uk = readPage(1, screen).body, usa = readPage(2, screen).body,
                          aus = readPage(3, screen).body;
        EXPECT_NE(uk, usa) << screen;
        EXPECT_NE(usa, aus) << screen;
        EXPECT_NE(uk, aus) << screen;
    }
}

TEST_F(helpPageTest, EveryBodyEndsInsideTheHelpBox) {
    for (int schedule = 1; schedule <= 3; ++schedule)
        for (int screen : helpScreens) {
            const helpPage page = readPage(schedule, screen);
            hTarget target = 0;
            const int bottom = drawPage(page, &target);
            // drawPage returns 0 for a blank body, which fails against the top of 35.
            EXPECT_GT(bottom, bodyBox.top) << schedule << "/" << screen << ": nothing drawn";
            EXPECT_LT(bottom, bodyBox.bottom) << schedule << "/" << screen;
            // Counted as printLong lays the text out, so the margin shows too.
            std::int32_t lineHeight = 0;
            fonts.style(42).measure("A", nullptr, &lineHeight);
            std::string copy = page.body;
            // Just the CR of a pair becomes a space. The LF stays, and the text keeps its length.
            for (size_t i = 0; i + 1 < copy.size(); ++i)
                if (copy[i] == '\r' && copy[i + 1] == '\n') copy[i] = ' ';
            const size_t lines = fonts.style(42)
                                     .fontHolder()
                                     ->longTextLines(copy.c_str(), bodyBox.right - bodyBox.left)
                                     .size();
            // Whole line heights are stricter than ink, which may end above the foot of its line.
            // With 16-pixel lines, 38 lines end at 35 + 608 = 643 and fit, but 39 end at 659 and
            // don't.
            EXPECT_LE(bodyBox.top + static_cast<int>(lines) * lineHeight, bodyBox.bottom)
                << schedule << "/" << screen;
            std::int32_t titleWidth = 0;
            fonts.style(1).measure(page.title.c_str(), &titleWidth);
            // Leaves at least 10 pixels clear on either side of the centred title.
            EXPECT_LE(titleWidth, pageWidth - 20)
                << schedule << "/" << screen << ": " << page.title;
            // Freed inside the loop, or the targets of all 87 pages would be held at once.
            engine->Target_Free(target);
        }
}

TEST_F(helpPageTest, TheLongestPageOfEachScheduleIsCaptured) {
    std::filesystem::create_directories(VELMORA_SCREENS_DIR);
    for (int schedule = 1; schedule <= 3; ++schedule) {
        int longest = helpScreens[0];
        // The strict comparison keeps the earlier screen when two bodies are equally long.
        for (int screen : helpScreens)
            if (readPage(schedule, screen).body.size() > readPage(schedule, longest).body.size())
                longest = screen;
        hTarget target = 0;
        drawPage(readPage(schedule, longest), &target);
        int w = 0, h = 0;
        const std::vector<std::uint32_t> argb = pixels(target, &w, &h);
        // The size is settled before savePng, which copies rows by these numbers.
        ASSERT_EQ(w, pageWidth);
        ASSERT_EQ(h, pageHeight);
        const std::string file =
            std::string(VELMORA_SCREENS_DIR) + "/help-" + std::to_string(schedule) + ".png";
        savePng(argb, w, h, file);
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
        engine->Target_Free(target);
    }
}
