/*
 * Checks the screen history: pushing a screen, going back, going home and changing screen without
 * an entry. An entry holds the screen being left with its context and form filters, and the tests
 * give each screen its own numbers so that a mixed-up entry shows. All but the last test call the
 * functions directly and run no frames; the last one reaches them through the frame loop with
 * buttons and Escape.
 */
#include "gui_core_fixture.h"
#include "platform/key_codes.h"

namespace {

class navigationTest : public guiCoreTest {
  protected:
    void SetUp() override {
        guiCoreTest::SetUp();
        startManager();
        currentScreen = 10;
    }
    screenParams& params() { return gameSetupBlock.params; }
    // Fills the six values with first to first + 5, so after setContext(200, ...) the last one
    // must come back as 205.
    void setContext(int first, const char* text) {
        for (int i = 0; i < 6; ++i) params().context[i] = first + i;
        params().contextText = text;
    }
};

// The reset hooks set by the tests write here. Both outlive a test, so a test that counts resets
// sets the counter to 0 first.
int enteredScreen = 0, horseDataResets = 0;

TEST_F(navigationTest, goAddsNoEntryAndBackOnAnEmptyHistoryStays) {
    params().horseQuery = "Red Rum";
    params().horseId = 12;
    params().courseId = 4;
    helpPageShown = true;
    gui->setTipText("explicit");
    goToScreen(17);
    EXPECT_EQ(currentScreen, 17);
    EXPECT_TRUE(screenDirty);
    EXPECT_EQ(gui->historyDepth(), 0);
    EXPECT_TRUE(params().horseQuery.empty());
    EXPECT_EQ(params().horseId, 0);
    EXPECT_EQ(params().courseId, 0);
    EXPECT_FALSE(helpPageShown);
    EXPECT_EQ(gui->tipText(), nullptr);
    // Cleared by hand to show that a refused back doesn't mark the screen for a rebuild.
    screenDirty = false;
    EXPECT_FALSE(popScreen());
    EXPECT_EQ(currentScreen, 17);
    EXPECT_FALSE(screenDirty);
}

// Each push saves what belongs to the screen being left, then clears the context for the new one.
// The values set on screen 21 are never pushed, so going back throws them away: 21 returns to 15
// with the 200s, then 15 to 10 with the 100s.
TEST_F(navigationTest, pushTwiceThenBackTwiceRestoresScreensContextAndFilters) {
    resetEnteredScreen = [](screenId s) { enteredScreen = s; };
    setContext(100, "office context");
    formFilters = {1, 2, 3, 4};
    EXPECT_EQ(pushScreen(15), 0);
    EXPECT_EQ(enteredScreen, 15);
    EXPECT_EQ(params().context[0], 0);
    EXPECT_TRUE(params().contextText.empty());
    setContext(200, "declarations context");
    formFilters = {5, 6, 7, 8};
    pushScreen(21);
    EXPECT_EQ(gui->historyDepth(), 2);
    setContext(300, "race card context");
    formFilters = {9, 9, 9, 9};
    params().personId = 33;

    ASSERT_TRUE(popScreen());
    EXPECT_EQ(currentScreen, 15);
    EXPECT_EQ(params().context[5], 205);
    EXPECT_EQ(params().contextText, "declarations context");
    EXPECT_EQ(formFilters.raceType, 7);
    EXPECT_EQ(params().personId, 0);
    ASSERT_TRUE(popScreen());
    EXPECT_EQ(currentScreen, 10);
    EXPECT_EQ(params().context[0], 100);
    EXPECT_EQ(params().contextText, "office context");
    EXPECT_EQ(formFilters.position, 1);
    EXPECT_EQ(gui->historyDepth(), 0);
    EXPECT_FALSE(popScreen());
}

// The entries are 10, 20 and 21 when home is called on 16. Home restores entry 20 with its context
// and keeps only entry 10, so one more back still works. Unlike back, it leaves the filters at 7.
TEST_F(navigationTest, homeKeepsTheOldestAndLandsOnTheSecondOldestWithCurrentFilters) {
    setContext(100, "office");
    pushScreen(20);  // entry: office
    setContext(200, "race day");
    formFilters = {2, 2, 2, 2};
    pushScreen(21);  // entry: race day
    setContext(300, "race card");
    pushScreen(16);  // entry: race card
    formFilters = {7, 7, 7, 7};
    params().horseQuery = "query";
    horseDataResets = 0;
    resetHorseDataState = [] { ++horseDataResets; };
    homeScreen();
    EXPECT_EQ(gui->historyDepth(), 1);
    EXPECT_EQ(currentScreen, 20);
    EXPECT_EQ(params().context[0], 200);
    EXPECT_EQ(params().contextText, "race day");
    EXPECT_EQ(formFilters.position, 7);
    EXPECT_TRUE(params().horseQuery.empty());
    EXPECT_EQ(horseDataResets, 1);
    ASSERT_TRUE(popScreen());
    EXPECT_EQ(currentScreen, 10);
    // Fewer than two entries: home changes nothing.
    currentScreen = 14;
    pushScreen(15);
    homeScreen();
    EXPECT_EQ(currentScreen, 15);
    EXPECT_EQ(gui->historyDepth(), 1);
}

TEST_F(navigationTest, leavingTheHorseDataScreenByBackRunsItsReset) {
    horseDataResets = 0;
    resetHorseDataState = [] { ++horseDataResets; };
    pushScreen(16);
    pushScreen(21);
    ASSERT_TRUE(popScreen());  // from 21 to 16: no reset
    // Still 0 although 16 was also left once by the push to 21; only going back from 16 counts.
    EXPECT_EQ(horseDataResets, 0);
    ASSERT_TRUE(popScreen());  // leaving 16
    EXPECT_EQ(horseDataResets, 1);
}

TEST_F(navigationTest, theContextTextIsCopiedIntoTheEntry) {
    std::string text = "short-lived";
    params().contextText = text;
    pushScreen(15);
    text.assign("overwritten");
    // The source string and the live parameter have both changed by now, so only text held by the
    // entry itself can match.
    params().contextText = "something else";
    ASSERT_TRUE(popScreen());
    EXPECT_EQ(params().contextText, "short-lived");
}

TEST_F(navigationTest, buttonTenOrEscapeGoesBackAndButton29GoesHome) {
    pushScreen(20);
    pushScreen(21);
    pushScreen(28);
    auto build = [this] {
        gui->addImageButton(10, 10, 700, 4, false, 0);
        gui->addImageButton(29, 100, 700, 4, false, 0);
    };
    showScreen(28, build);
    std::vector<int> updatedOn;
    runFrames(6, [&](int f) {
        if (!screenDirty) updatedOn.push_back(f);
        if (f == 1) clickAt(20, 710);  // back to 21: frame 3 runs no update
    });
    // Frame 3 goes back in place of the update and frame 4 rebuilds with the same stored build, so
    // the next update is frame 5.
    EXPECT_EQ(updatedOn, (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(currentScreen, 21);
    EXPECT_EQ(gui->historyDepth(), 2);
    // Escape: back to 20.
    showScreen(21, build);
    runFrames(5, [&](int f) {
        if (f == 1) tap(HGEK_ESCAPE);
    });
    EXPECT_EQ(currentScreen, 20);
    pushScreen(22);
    pushScreen(23);
    showScreen(23, build);
    runFrames(5, [&](int f) {
        if (f == 1) clickAt(110, 710);  // home
    });
    // The entries were 10, 20 and 22, so home lands on 20 and keeps the one for 10.
    EXPECT_EQ(gui->historyDepth(), 1);
    EXPECT_EQ(currentScreen, 20);
}

}  // namespace
