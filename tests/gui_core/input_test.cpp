/*
 * Checks when mouse, key and wheel input becomes visible to a screen's update, and how the manager
 * sets up the engine and its fonts. The input tests send events from inside the update and collect
 * one value per frame, then compare the whole list, so a report that is early, late or repeated
 * fails. Frame 0 builds the screen and runs no update, which makes entry i of a list the value
 * seen in frame i + 1. The construction tests start the manager themselves, because the set-up
 * block must be changed before it.
 */
#include "gui_core_fixture.h"
#include "platform/key_codes.h"

namespace {

class inputTest : public guiCoreTest {
  protected:
    void SetUp() override {
        guiCoreTest::SetUp();
        startManager();
        // Button 7 has its corner at (100, 100); the tests use (110, 110) as a point on it and
        // (500, 500) as a point off it.
        showScreen(13, [this] { gui->addButton(7, 1, 100, 100, "Seven", 0, 4, false, 2, 255); });
    }
};

// The press and the click are separate steps: the press arrives in frame 2, and the click is given
// in frame 3 to whatever the mouse is over by then. The move sent in frame 2 is therefore enough
// to hit button 7.
TEST_F(inputTest, aPressClicksInTheNextFrameOnWhatIsUnderTheMouseThen) {
    std::vector<int> buttons;
    runFrames(6, [&](int f) {
        buttons.push_back(input().button);
        if (f == 1) clickAt(500, 500);  // pressed in frame 2, away from the button
        if (f == 2) moveTo(110, 110);   // frame 3: no new press, over the button
    });
    EXPECT_EQ(buttons, (std::vector<int>{0, 0, 7, 0, 0}));
}

TEST_F(inputTest, theFrameAfterABuildReadsNoInput) {
    // The capture copies the old build before the assignment replaces it. Calling pendingBuild
    // from inside the new function would call the function itself without end.
    pendingBuild = [this, build = pendingBuild] {
        build();
        clickAt(110, 110);  // arrives in the frame after the build
        tap(HGEK_A);
    };
    std::vector<int> buttons, keys;
    runFrames(5, [&](int) {
        buttons.push_back(input().button);
        keys.push_back(input().releasedKey);
    });
    EXPECT_EQ(buttons, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(keys, (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(inputTest, keysAreReportedOneFrameLateAsCharacters) {
    std::vector<int> keys;
    runFrames(11, [&](int f) {
        keys.push_back(input().releasedKey);
        if (f == 1) tap(HGEK_A);
        if (f == 2) press(HGEK_SHIFT);
        if (f == 3) tap(HGEK_B);
        if (f == 4) release(HGEK_SHIFT);
        if (f == 7) tap(HGEK_COMMA);
        if (f == 8) tap(HGEK_NUMPAD7);
    });
    // a pressed in 2, reported in 3; Shift alone is no key; B pressed in 4
    // with Shift held, reported in 5; "," pressed in 8 is overwritten by
    // numpad 7 pressed in 9, which shows in 10.
    EXPECT_EQ(keys, (std::vector<int>{0, 0, 'a', 0, 'B', 0, 0, 0, 0, '7'}));
}

// Key codes and characters are different numbers: the comma key gives 0x2C, but key code 0x2C
// gives 0, meaning no character. Shift turns z into Z and leaves a numpad digit as it is.
TEST(releasedCharacter, rawKeyCodes) {
    struct row {
        int key;
        bool shift;
        int character;
    };
    const row rows[] = {
        {HGEK_A, false, 'a'},      {HGEK_Z, true, 'Z'},        {HGEK_COMMA, false, 0x2C},
        {HGEK_MINUS, false, 0x2D}, {HGEK_PERIOD, false, 0x2E}, {HGEK_NUMPAD0, false, '0'},
        {HGEK_NUMPAD9, true, '9'}, {0x2C, false, 0},           {HGEK_INSERT, false, 0},
        {HGEK_DELETE, false, 0},   {HGEK_F1, false, 0},        {HGEK_DECIMAL, false, 0},
        {0x7F, false, 0},          {HGEK_ENTER, false, 13},    {HGEK_ESCAPE, false, 27},
        {HGEK_5, false, '5'},      {HGEK_SPACE, false, ' '},   {HGEK_BACKSPACE, false, 8},
    };
    for (const row& r : rows)
        EXPECT_EQ(releasedCharacter(r.key, r.shift), r.character) << std::hex << r.key;
}

// Scrolling shows in the frame the input arrives, one frame sooner than a typed character: Up sent
// in frame 1 gives {1, 0} in frame 2. Page keys give 9999. In frame 6 both Up and two wheel steps
// down arrive, and only the wheel counts, giving {0, 2}.
TEST_F(inputTest, scrollKeysAndTheWheelOverridingThem) {
    std::vector<std::pair<int, int>> scroll;
    runFrames(8, [&](int f) {
        scroll.emplace_back(gui->scrollUp, gui->scrollDown);
        if (f == 1) tap(HGEK_UP);
        if (f == 2) tap(HGEK_DOWN);
        if (f == 3) tap(HGEK_PGUP);
        if (f == 4) tap(HGEK_PGDN);
        if (f == 5) {
            tap(HGEK_UP);
            injectMouseWheel(engine, -2);
        }
    });
    const std::vector<std::pair<int, int>> expected = {{0, 0},    {1, 0}, {0, 1}, {9999, 0},
                                                       {0, 9999}, {0, 2}, {0, 0}};
    EXPECT_EQ(scroll, expected);
}

TEST_F(inputTest, shiftFTogglesTheFpsDisplayAndPlaysSevenWhilePlainFTypes) {
    writeTinyWav(file("sfx/7.wav"), 300);
    // The sound file is written first, then the manager is replaced. The build stored by SetUp
    // reads gui when it runs, so its button goes to the new manager.
    gui.reset();
    startManager();
    gui->setMuted(false);
    std::vector<bool> shown;
    bool sevenPlayed = false;
    int plainF = 0;
    runFrames(9, [&](int f) {
        shown.push_back(gui->fpsShown());
        if (f == 1) press(HGEK_SHIFT);
        if (f == 2) tap(HGEK_F);
        if (f == 3) release(HGEK_SHIFT);
        if (f == 4) sevenPlayed = gui->sounds()->isPlaying(7);
        if (f == 5) tap(HGEK_F);
        if (f == 7) plainF = input().releasedKey;
    });
    // F pressed with Shift in 3 is released as "F" in 4, which toggles.
    EXPECT_EQ(shown, (std::vector<bool>{false, false, false, true, true, true, true, true}));
    EXPECT_TRUE(sevenPlayed);
    EXPECT_EQ(plainF, 'f');
}

// Button 2 is clicked right over button 7, yet neither input().button nor altClick changes; only
// button 4 sets altClick.
TEST_F(inputTest, theRightKeyGivesNoClickAndTheSecondKeyIsSeenAFrameLate) {
    std::vector<int> buttons, alt;
    runFrames(9, [&](int f) {
        buttons.push_back(input().button);
        alt.push_back(input().altClick);
        if (f == 1) {
            moveTo(110, 110);
            injectMouseButton(engine, 2, true);
            injectMouseButton(engine, 2, false);
        }
        if (f == 4) {
            injectMouseButton(engine, 4, true);
            injectMouseButton(engine, 4, false);
        }
    });
    EXPECT_EQ(buttons, (std::vector<int>(8, 0)));
    // Pressed in 5, clicked in 6, stored after 6's update: seen in 7.
    EXPECT_EQ(alt, (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 0}));
}

class constructionTest : public guiCoreTest {};

TEST_F(constructionTest, sixtyFramesInAWindowWithoutVerticalSyncElseVerticalSync) {
    startManager(0);
    EXPECT_EQ(engine->System_GetStateInt(HGE_FPS), 60);
    EXPECT_TRUE(engine->System_GetStateBool(HGE_WINDOWED));
    EXPECT_STREQ(engine->System_GetStateString(HGE_TITLE), "Velmora 3");
    gui.reset();
    // Constructing a manager starts the engine, so the engine is shut down before the next one
    // starts it with other settings.
    engine->System_Shutdown();
    gameSetupBlock.vsyncWindowed = 1;
    startManager(0);
    EXPECT_EQ(engine->System_GetStateInt(HGE_FPS), -1);
    EXPECT_TRUE(engine->System_GetStateBool(HGE_WINDOWED));
    gui.reset();
    engine->System_Shutdown();
    gameSetupBlock.vsyncWindowed = 0;
    startManager(1);
    // Display mode 1 gives -1, vertical sync, even with vsyncWindowed back at 0.
    EXPECT_EQ(engine->System_GetStateInt(HGE_FPS), -1);
}

TEST_F(constructionTest, initFontsHandsTheTipsStyle42) {
    startManager();
    ASSERT_NE(gui->tips(), nullptr);
    EXPECT_EQ(gui->tips()->style(), &gui->fonts()->style(42));
    EXPECT_FALSE(gui->fonts()->style(42).empty());
}

TEST_F(constructionTest, aFailedEngineStartShowsTheErrorBoxAndExitsNonzero) {
    // The constructor ends the process when the engine can't start, so it runs in a child. The
    // driver name is overwritten there too, leaving the test's own environment alone.
    const testing_support::childResult child = testing_support::runInChild(run.path(), [] {
        setenv("SDL_VIDEODRIVER", "no_such_driver", 1);
        guiManager manager(1024, 768, 32, 1);
    });
    EXPECT_EQ(child.exitCode, guiManager::engineStartExitCode);
}

}  // namespace
