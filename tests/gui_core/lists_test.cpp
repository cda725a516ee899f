/*
 * Checks drop-down lists, input boxes and timed messages by playing short scripts of clicks, keys
 * and wheel steps against frame numbers. noteChange gathers the drop-down reports while the frames
 * run, and the collected list is compared at the end, so an extra report fails as surely as a
 * missing one. A click sent in frame k is pressed in k + 1 and acts in k + 2, which is why the
 * scripts leave a gap of two frames between clicks that depend on each other.
 */
#include "gui_core_fixture.h"
#include "platform/key_codes.h"

namespace {

class listsTest : public guiCoreTest {
  protected:
    void SetUp() override {
        guiCoreTest::SetUp();
        startManager();
    }
    // Drop-down 31 at (400, 100): item 1 is the none row "Any", 2..5 items.
    void addList() {
        gui->addDropList(1, 31, 255, 400, 100, 0, "Choose", 0);
        gui->setDropListNone(1, "Any");
        for (int n = 2; n <= 5; ++n) gui->setDropListItem(n, ("Item " + std::to_string(n)).c_str());
    }
    // Middle of row i of a list at y 100, with rows 19 apart: row 1 is at 128 and row 3 at 166.
    // Row 0 is the closed box itself.
    static float rowY(int i) { return 100.0f + 19.0f * static_cast<float>(i) + 9.0f; }
    std::vector<std::tuple<int, int, int>> changes;
    // Call it in each update: a report lasts one frame. The none row comes as index 0 with
    // noneChosen 1, not as its own item number.
    void noteChange() {
        if (input().dropListId)
            changes.emplace_back(input().dropListId, input().dropListIndex, input().noneChosen);
    }
};

// The last move closes the list without a report, so the selection stays at the 0 left by the none
// row.
TEST_F(listsTest, aChoiceTheNoneRowAndMovingOff) {
    showScreen(13, [this] { addList(); });
    runFrames(16, [&](int f) {
        noteChange();
        if (f == 1) clickAt(410, 110);      // opens
        if (f == 3) clickAt(410, rowY(3));  // Item 3
        if (f == 5) clickAt(410, 110);
        if (f == 7) clickAt(410, rowY(1));  // the none row
        if (f == 9) clickAt(410, 110);
        if (f == 11) moveTo(900, 700);  // off the list: closed, nothing chosen
    });
    const std::vector<std::tuple<int, int, int>> expected = {{31, 3, 0}, {31, 0, 1}};
    EXPECT_EQ(changes, expected);
    EXPECT_FALSE(gui->anyDropListOpen());
    EXPECT_EQ(gui->dropListSelection(31), 0);
}

TEST_F(listsTest, theBoxHoldsALabelLongerThanItsItems) {
    // "Any distance" over items "5f", "6f" and a none row "None": the box
    // is as wide as the label, so a click on its last word opens the list.
    showScreen(13, [this] {
        gui->addDropList(1, 31, 255, 400, 100, 0, "Any distance at all", 0);
        gui->setDropListItem(1, "5f");
        gui->setDropListItem(2, "6f");
        gui->setDropListNone(3, "None");
    });
    runFrames(4, [&](int f) {
        if (f == 1) clickAt(480, 110);
    });
    EXPECT_TRUE(gui->anyDropListOpen());
}

// With nothing chosen yet, the first step down lands on the none row, reported as {31, 0, 1}. Two
// more steps give items 2 and 3, and the Up key goes back to 2. The mouse only has to be over the
// closed box.
TEST_F(listsTest, theWheelStepsAClosedListAndReportsEachStep) {
    showScreen(13, [this] { addList(); });
    runFrames(10, [&](int f) {
        noteChange();
        if (f == 1) moveTo(410, 110);
        if (f == 2 || f == 3 || f == 4) injectMouseWheel(engine, -1);
        if (f == 5) tap(HGEK_UP);
    });
    const std::vector<std::tuple<int, int, int>> expected = {
        {31, 0, 1}, {31, 2, 0}, {31, 3, 0}, {31, 2, 0}};
    EXPECT_EQ(changes, expected);
}

// The point (430, 147) lies on row 2 and on button 9, whose corner is at (420, 140). The first
// click there must reach only the list; once that choice has closed it, the click at (430, 150)
// reaches the button.
TEST_F(listsTest, anOpenListBlocksTheWidgetsUnderIt) {
    showScreen(13, [this] {
        addList();
        gui->addImageButton(9, 420, 140, 4, false, 0);
    });
    std::vector<int> buttons;
    runFrames(10, [&](int f) {
        noteChange();
        if (input().button) buttons.push_back(input().button);
        if (f == 1) clickAt(410, 110);
        if (f == 3) clickAt(430, rowY(2));  // over button 9 and row 2
        if (f == 6) clickAt(430, 150);      // closed now: the button takes it
    });
    EXPECT_EQ(changes, (std::vector<std::tuple<int, int, int>>{{31, 2, 0}}));
    EXPECT_EQ(buttons, (std::vector<int>{9}));
}

// Picking row 4 must give item 4: with ten rows for five items, an offset other than 0 would shift
// the result. Adding id 31 again then drops its items and choice, after which both -5 and 7 select
// 0.
TEST_F(listsTest, theFactoryOnAnExistingIdResetsItAndOffsetsStayAboveZero) {
    showScreen(13, [this] {
        addList();
        gui->setDropListRows(10, true);  // more rows than items: no scrolling
    });
    runFrames(8, [&](int f) {
        noteChange();
        if (f == 1) clickAt(410, 110);
        if (f == 3) clickAt(410, rowY(4));
        if (f == 5) {
            gui->addDropList(1, 31, 255, 400, 100, 0, "Again", 0);
            gui->selectDropListItem(31, -5);
        }
    });
    EXPECT_EQ(changes, (std::vector<std::tuple<int, int, int>>{{31, 4, 0}}));
    EXPECT_EQ(gui->dropListSelection(31), 0);
    gui->selectDropListItem(31, 7);  // no items now
    EXPECT_EQ(gui->dropListSelection(31), 0);
}

// The item under row i is i plus the offset. Thirty items in five rows open at offset 25, and one
// wheel step up makes it 24, so row 1 picks item 25.
TEST_F(listsTest, aScrolledListShowsItsRowsFromTheOffset) {
    showScreen(13, [this] {
        gui->addDropList(1, 32, 255, 400, 100, 0, "Pick", 0);
        for (int n = 1; n <= 30; ++n) gui->setDropListItem(n, ("Row " + std::to_string(n)).c_str());
        gui->setDropListRows(5, true);
    });
    runFrames(8, [&](int f) {
        noteChange();
        if (f == 1) clickAt(410, 110);            // opens at the end: rows 26..30
        if (f == 3) injectMouseWheel(engine, 1);  // up one: 25..29
        if (f == 5) clickAt(410, rowY(1));
    });
    EXPECT_EQ(changes, (std::vector<std::tuple<int, int, int>>{{32, 25, 0}}));
}

class inputBoxTest : public listsTest {
  protected:
    // Call it in each update; key i is sent in frame at + 2i, so "ab 1" from frame 4 uses frames
    // 4, 6, 8 and 10. The gap matters because a key in the very next frame can overwrite the one
    // before it.
    void type(const std::string& keys, int& frame, int at) {
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (frame == at + static_cast<int>(i) * 2) {
                const char c = keys[i];
                // Keys are sent as key codes: 'a' (0x61) becomes 0x41, while digits and the space
                // are sent unchanged. Punctuation has other key codes, so it can't be typed this
                // way.
                tap(c >= 'a' && c <= 'z' ? c - 0x20 : c);
            }
    }
};

// The second click empties the box again, so the final text is "x" and not "ab 1x". Enter and the
// click outside each report 41 once.
TEST_F(inputBoxTest, aClickEmptiesEnterOrAClickOutsideFinishes) {
    showScreen(13, [this] {
        gui->addInputBox(1, 41, 100, 400, 1, "Name: ", 0, true, true, true, 0, 0, 10);
        gui->setInputBoxText(41, "old");
    });
    std::vector<int> done;
    std::string typed;
    runFrames(30, [&](int f) {
        if (input().inputDone) done.push_back(input().inputDone);
        if (f == 1) clickAt(110, 410);
        if (f == 3) {
            EXPECT_STREQ(gui->inputBoxText(41), "");
        }
        type("ab 1", f, 4);
        if (f == 13) tap(HGEK_ENTER);
        if (f == 16) typed = gui->inputBoxText(41);
        if (f == 17) clickAt(110, 410);
        if (f == 19) tap(HGEK_X);
        if (f == 22) clickAt(700, 700);
    });
    EXPECT_EQ(typed, "ab 1");
    EXPECT_EQ(done, (std::vector<int>{41, 41}));
    EXPECT_STREQ(gui->inputBoxText(41), "x");
    EXPECT_EQ(gui->inputBoxState(41), 1);
}

// Both boxes are added in state 2 and take the same keys without a click. Box 42 refuses the
// space, takes 1, 2 and 3, and is then full at its limit of 3; a limit of 0 lets box 43 take all
// six characters.
TEST_F(inputBoxTest, digitsOnlyRefusesASpaceAndALimitStopsTyping) {
    showScreen(13, [this] {
        gui->addInputBox(1, 42, 100, 400, 2, "Stake: ", 3, true, false, false, 0, 0, 10);
        gui->addInputBox(2, 43, 100, 450, 2, "", 0, true, true, false, 0, 0, 10);
    });
    runFrames(16, [&](int f) { type("1 2345", f, 1); });
    EXPECT_STREQ(gui->inputBoxText(42), "123");
    // No punctuation and a space typed into both: the second takes letters and spaces.
    EXPECT_STREQ(gui->inputBoxText(43), "1 2345");
    gui->setInputBoxText(43, std::string(300, 'w').c_str());
    // Text set from code is cut too, here from 300 characters to 199.
    EXPECT_EQ(std::string(gui->inputBoxText(43)).size(), 199u);
    gui->addInputBox(2, 43, 100, 450, 0, "", 0, true, true, false, 0, 0, 10);
    EXPECT_EQ(gui->inputBoxState(43), 2);  // the factory on an existing id edits it
    gui->setInputBoxState(43, 0);
    // State 0 has no text at all, so callers get a null pointer and not an empty string.
    EXPECT_EQ(gui->inputBoxText(43), nullptr);
    EXPECT_EQ(gui->inputBoxNumber(42), 123);
}

TEST_F(listsTest, messagesWidenPastTheScreenFadeIn64FramesAndOutliveAScreen) {
    showScreen(13, [this] { gui->showTimedMessage("Short message", 1, 0, 0); });
    int fadeStart = 0, gone = 0;
    bool wasWide = true;
    runFrames(140, [&](int f) {
        if (f == 2) {
            wasWide = gui->timedMessage()->wide;
            gui->clearScreen();
        }
        // 0 stands for "not seen yet", which works because updates start at frame 1. The message
        // is asked for its alpha only after noTimedMessage has ruled out a missing one. If fading
        // is first seen in frame 61, the message is gone in 124.
        if (!gone && gui->noTimedMessage()) gone = f;
        if (!fadeStart && !gui->noTimedMessage() && gui->timedMessage()->alpha < 255) fadeStart = f;
    });
    EXPECT_FALSE(wasWide);
    EXPECT_TRUE(gui->noTimedMessage());
    EXPECT_NEAR(fadeStart, 61, 1);    // fully shown for its second
    EXPECT_EQ(gone - fadeStart, 63);  // the 64th fading frame deletes it
    gui->showTimedMessage(std::string(200, 'W').c_str(), 5, 0, 0);
    runFrames(2);
    ASSERT_FALSE(gui->noTimedMessage());
    EXPECT_TRUE(gui->timedMessage()->wide);
    EXPECT_LE(gui->timedMessage()->shownWidth, 1024);
}

}  // namespace
