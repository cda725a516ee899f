/*
 * Builds one scrolling table on the office screen, then moves and clicks a scripted mouse over it
 * and runs frames. What each frame reports is read from the frame input, and the outcome of a
 * sort, an overlap or a new screen from the manager itself. A build has to run its frames before
 * the mouse acts.
 */
#include <gtest/gtest.h>

#include "chrome_fixture.h"

namespace {

// Table 3 of 40 rows of 20 at (100, 100), 300 wide, 10 rows showing (so it
// scrolls, its bar at x 386); column 1 sortable, column 2 clickable.
class managerTablesTest : public chromeTest {
  protected:
    // The optional callback runs after the table is finished but in the same screen build, so its
    // controls share the screen with the table.
    void buildTable(const std::function<void()>& more = {}) {
        showScreen(screenOffice, [this, more] {
            gui->addTable(3, true, 0, 100, 100, 300, 10, 40, 2, 20, false, 0);
            gui->setColumn(1, 100, 0xFFFFFFFF, false, true, 0, 0, false);
            gui->setColumn(2, 100, 0xFFFFFFFF, true, false, 0, 0, false);
            for (int r = 1; r <= 40; ++r) {
                // The numbers run against the rows, 40 in row 1 down to 1 in row 40, so an
                // ascending sort must change the first row.
                gui->setCellNumber(r, 1, 41 - r);
                gui->setCellText(r, 2, "Go");
            }
            gui->setCellText(0, 1, "N");
            gui->finishTable(0);
            if (more) more();
        });
        runFrames(2);
    }
};

TEST_F(managerTablesTest, ClicksReachFrameInputByRowKeyAndHoverOtherwise) {
    buildTable();
    // Rows start at y 100, so (145 - 100) / 20 = 2 full rows lie above the mouse.
    moveTo(210, 145);  // column 2, row 3
    runFrames(2);
    EXPECT_EQ(input().tableId, 0);
    EXPECT_EQ(input().tableUnderMouse, 3);
    EXPECT_EQ(input().column, 2);
    EXPECT_EQ(input().rowKey, 3);
    int clickedKey = 0, clickedTable = 0;
    clickAt(210, 145);
    // Either frame may carry the click, so the callback keeps the table and key when they appear.
    runFrames(2, [&](int) {
        if (input().tableId) {
            clickedTable = input().tableId;
            clickedKey = input().rowKey;
        }
    });
    EXPECT_EQ(clickedTable, 3);
    EXPECT_EQ(clickedKey, 3);
}

TEST_F(managerTablesTest, ASortClickPlaysItsSoundAndSorts) {
    writeTinyWav(file("sfx/8.wav"), 400);
    gui.reset();
    startManager();
    gui->setMuted(false);
    buildTable();
    clickAt(150, 90);  // the header of column 1
    runFrames(2);
    EXPECT_EQ(gui->tableSortState(3), 10001);
    // Row 1 held 40 before the sort.
    EXPECT_EQ(gui->tableCellNumber(3, 1, 1), 1);
    EXPECT_TRUE(gui->sounds()->isPlaying(8));
}

TEST_F(managerTablesTest, APressOnTheScrollBarIsNotAButtonsClick) {
    buildTable([this] { gui->addImageButton(1, 380, 150, 4, false, 0); });
    ASSERT_TRUE(gui->hasButton(1));
    int clicked = 0;
    // This point lies on both the bar and the button placed over it.
    clickAt(390, 160);
    runFrames(3, [&](int) { clicked = clicked ? clicked : input().button; });
    EXPECT_EQ(clicked, 0);
    // Away from the table the same button takes its click.
    buildTable([this] { gui->addImageButton(1, 600, 500, 4, false, 0); });
    // The count is still 0 here, so a 1 can come only from this click.
    clickAt(610, 510);
    runFrames(3, [&](int) { clicked = clicked ? clicked : input().button; });
    EXPECT_EQ(clicked, 1);
}

TEST_F(managerTablesTest, AnOpenDropDownStopsTheTables) {
    buildTable([this] {
        gui->addDropList(1, 4, 255, 180, 60, 0, "none", 0);
        gui->setDropListRows(3, false);
        for (int n = 1; n <= 5; ++n) gui->setDropListItem(n, "item");
    });
    clickAt(190, 65);  // opens the list, whose rows lie over the table
    runFrames(2);
    ASSERT_TRUE(gui->anyDropListOpen());
    // Over the list's rows on the table: no hover, and the click is the list's.
    moveTo(210, 115);
    runFrames(2);
    EXPECT_TRUE(gui->anyDropListOpen());
    EXPECT_EQ(input().tableUnderMouse, 0);
    int clickedTable = 0;
    clickAt(210, 115);
    runFrames(1, [&](int) { clickedTable = input().tableId; });
    EXPECT_EQ(clickedTable, 0);
}

TEST_F(managerTablesTest, ABuildClearsTheLastScreensTablesAndRowsRenderAtTheFramesEnd) {
    buildTable();
    guiTable* table = gui->findTable(3);
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->rowsRendered());
    // An empty build is enough to drop the table.
    showScreen(screenOffice, [] {});
    runFrames(1);
    EXPECT_FALSE(gui->hasTable(3));
    EXPECT_EQ(gui->tableCount(), 0);
}

}  // namespace
