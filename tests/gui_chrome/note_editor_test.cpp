#include <gtest/gtest.h>

#include <cstring>

#include "chrome_fixture.h"
#include "gui/screen_chrome.h"
#include "platform/key_codes.h"

namespace {

// A table of three horses 701..703: names in column 1, the note column 2,
// the edit column 3; rows of 20 from y 100.
class noteEditorTest : public chromeTest {
  protected:
    void SetUp() override {
        chromeTest::SetUp();
        showScreen(screenOffice, [this] {
            gui->addTable(5, false, 0, 100, 100, 300, 5, 3, 3, 20, false, 0);
            for (int c = 1; c <= 3; ++c)
                gui->setColumn(c, 100, 0xFFFFFFFF, c == 3, false, 0, 0, false);
            for (int r = 1; r <= 3; ++r) gui->setCellText(r, 1, "Horse");
            gui->finishTable(0);
        });
        runFrames(1);
    }
    // Frames of the screen's update: the note editor on the hovered row.
    void run(int frames) {
        runFrames(frames, [](int) {
            const frameInput& in = gameSetupBlock.input;
            handleNoteCell(5, 2, 3, in.tableUnderMouse == 5 ? 700 + in.rowKey : 0);
            saveNoteInput();
        });
    }
    // One key a frame, as the box reads them.
    void type(const char* letters) {
        for (const char* p = letters; *p; ++p) {
            tap(*p);
            run(2);
        }
    }
};

TEST_F(noteEditorTest, NOverTheEditColumnOpensTheBoxAndEnterStoresTheNote) {
    moveTo(350, 125);  // row 2, the edit column
    run(2);
    EXPECT_EQ(gui->inputBoxState(9), 0);
    tap(HGEK_N);
    run(2);
    ASSERT_EQ(gui->inputBoxState(9), 2);
    EXPECT_STREQ(gui->inputBoxText(9), "");
    // The box (the stand-in input picture 3) at (100, 290), from the frame after.
    run(1);
    const std::uint32_t ground = screenPixel(90, 280);
    EXPECT_NE(screenPixel(100 + 120, 290 + 20), ground);
    EXPECT_EQ(screenPixel(98, 300), ground);
    EXPECT_EQ(screenPixel(200, 288), ground);
    type("FAST");
    run(2);
    tap(HGEK_ENTER);
    run(3);
    EXPECT_EQ(gui->inputBoxState(9), 0);
    ASSERT_NE(gui->noteText(702, 1), nullptr);
    EXPECT_EQ(strcasecmp(gui->noteText(702, 1), "fast"), 0);
    EXPECT_EQ(gui->noteText(702, 2), nullptr);

    // Its tip shows over the note column of that row only.
    moveTo(250, 125);
    run(2);
    ASSERT_NE(gui->tipText(), nullptr);
    EXPECT_EQ(strcasecmp(gui->tipText(), "fast"), 0);
    moveTo(250, 145);
    run(2);
    EXPECT_EQ(gui->tipText(), nullptr);

    // The box opens empty on another row, whose horse gets only its own text.
    moveTo(350, 145);
    run(1);
    tap(HGEK_N);
    run(3);
    ASSERT_EQ(gui->inputBoxState(9), 2);
    EXPECT_STREQ(gui->inputBoxText(9), "");
    tap(HGEK_ENTER);
    run(3);
    EXPECT_EQ(gui->noteText(703, 1), nullptr);
    EXPECT_NE(gui->noteText(702, 1), nullptr);

    // An emptied box deletes the note.
    moveTo(350, 125);
    run(1);
    tap(HGEK_N);
    run(2);
    ASSERT_EQ(gui->inputBoxState(9), 2);
    for (int i = 0; i < 6; ++i) {
        tap(HGEK_BACKSPACE);
        run(2);
    }
    tap(HGEK_ENTER);
    run(3);
    EXPECT_EQ(gui->noteText(702, 1), nullptr);
    EXPECT_EQ(gui->noteCount(1), 0);
}

TEST_F(noteEditorTest, TheSecondMouseKeyOpensTheBoxToo) {
    moveTo(350, 105);
    run(1);
    injectMouseButton(engine, HGEK_MBUTTON, true);
    injectMouseButton(engine, HGEK_MBUTTON, false);
    run(2);
    EXPECT_EQ(gui->inputBoxState(9), 2);
}

TEST_F(noteEditorTest, NotesGoWhenAGameEnds) {
    gui->setNoteText(701, "keep", 1);
    gui->clearNotes();
    EXPECT_EQ(gui->noteText(701, 1), nullptr);
}

}  // namespace
