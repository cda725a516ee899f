/*
 * Drives several tables through one front: adding and resetting them by id, filling the current
 * table, sorting, hovering, clicking, scroll bars and notes. A small front class supplies the
 * fixture's canvas and styles, add makes a table with known columns, and pass runs one frame of
 * input and drawing. The cell and column setters work on the current table, so a test must add or
 * query a table before filling it.
 */
#include <gtest/gtest.h>

#include "gui/scene_tracker.h"
#include "gui/table_front.h"
#include "table_fixture.h"

namespace {

// The front over the fixture's canvas; style n is fixture slot (n - 1) % 9 + 1
// (so 1..9 are themselves and the default styles 15..23 are slots 6..9, 1..5).
class fixtureFront : public guiTableFront {
  public:
    // Both pointers are borrowed from the fixture, so the front must be destroyed before the
    // canvas and the styles are.
    fixtureFront(gfxImage* canvasImage, guiTextStyle* slotStyles)
        : canvasImage(canvasImage), slotStyles(slotStyles) {}

  protected:
    gfxImage* tableCanvas() const override { return canvasImage; }
    guiTextStyle* tableStyle(std::int32_t n) const override {
        // Wraps a style number into slots 1 to 9: 17 gives 16 % 9 + 1 = 8, and 23 gives 22 % 9 + 1
        // = 5. Zero or less means no style and answers null.
        return n <= 0 ? nullptr : &slotStyles[(n - 1) % 9 + 1];
    }

  private:
    gfxImage* canvasImage;
    guiTextStyle* slotStyles;
};

class tableFrontTest : public tableTest {
  protected:
    void SetUp() override {
        tableTest::SetUp();
        front = std::make_unique<fixtureFront>(canvas.get(), styles);
    }
    void TearDown() override {
        // The front goes first because it holds pointers to the canvas and styles that the base
        // class is about to release.
        front.reset();
        tableTest::TearDown();
    }
    // A table of id with count rows and three columns of 50 at (100, y).
    bool add(std::int32_t id, std::int32_t count, std::int32_t y = 100,
             std::int32_t frameStyle = 0) {
        bool made = false;
        onCanvas([&] {
            // Answers true for a new id and false when the table was there already. Either way the
            // table becomes the current one, which the column loop below relies on.
            made = front->addTable(id, true, frameStyle, 100, y, 300, 10, count, 3, 10, false, 0);
        });
        for (std::int32_t c = 1; c <= 3; ++c)
            front->setColumn(c, 50, 0xFFFFFFFF, c == 2, c == 1, 0, 0, false);
        return made;
    }
    // One frame through the front. A click also counts as a press, so the same call can reach a
    // header, a cell or a scroll bar. The tables are refreshed after the scene has ended, as the
    // fixture's frame does.
    tableFrameResult pass(std::int32_t mx, std::int32_t my, bool click, bool blocked = false,
                          std::int32_t down = 0) {
        guiTableInput input;
        input.mouseX = mx;
        input.mouseY = my;
        input.leftClick = click;
        input.leftPressed = click;
        input.scrollDown = down;
        std::int32_t tip = 0;
        theSceneTracker.begin(screen, false);
        const tableFrameResult result = front->runTablePass(input, blocked, tip);
        theSceneTracker.end();
        front->refreshTables();
        return result;
    }
    std::unique_ptr<fixtureFront> front;
};

TEST_F(tableFrontTest, AddingAnExistingIdResetsItsRowsAndKeepsColumnsStylesAndSort) {
    EXPECT_TRUE(add(5, 40));
    front->setColumnStyles(0, 0, 0, 7, 0, 0, 0, 0);  // slot 3 gets style 7
    // The values fall from 99 in row 1 to 60 in row 40, against the ascending sort restored below.
    // After the second add each key must stand at its own row again, row 0 included.
    for (int r = 1; r <= 40; ++r) front->setCellNumber(r, 1, 100 - r);
    front->restoreTableSort(10001);
    front->finishTable(0);
    // 40 rows of 10 make 400, of which 100 show, so a scroll of 50 is within range.
    front->setTableScroll(5, 50);
    EXPECT_EQ(front->tableScroll(5), 50);

    guiTable* table = front->findTable(5);
    bool again = true;
    onCanvas([&] { again = front->addTable(5, true, 0, 100, 100, 300, 10, 40, 3, 10, false, 0); });
    EXPECT_FALSE(again);
    EXPECT_EQ(front->tableCount(), 1);
    EXPECT_EQ(front->currentTable(), table);
    EXPECT_EQ(front->tableScroll(5), 50) << "the same count keeps the scroll";
    EXPECT_EQ(front->tableCellText(5, 1, 1), nullptr);
    for (int r = 0; r <= 40; ++r) EXPECT_EQ(front->findTableRow(5, r), r);
    EXPECT_EQ(front->tableSortState(5), 10001);
    EXPECT_TRUE(table->sortable(1));
    EXPECT_EQ(table->style(3), slotStyle(7));

    onCanvas([&] { front->addTable(5, true, 0, 100, 100, 300, 10, 20, 3, 10, false, 0); });
    EXPECT_EQ(front->tableScroll(5), 0) << "another count goes back to the top";
    EXPECT_EQ(front->tableRowCount(5), 20);
}

TEST_F(tableFrontTest, DefaultsHoldForOneTableAndColumnStylesFillTheirSlots) {
    // The zero in the last place gives no style for slot 3, so that slot falls back to style 17,
    // which is fixture slot 8. The given values are used up by the next table added.
    front->setTableDefaults(0xFF000000, 1, 4, 1, 2, 0);
    add(1, 3);
    guiTable* first = front->findTable(1);
    EXPECT_EQ(first->style(4), slotStyle(4));
    EXPECT_EQ(first->style(1), slotStyle(1));
    EXPECT_EQ(first->style(2), slotStyle(2));
    EXPECT_EQ(first->style(3), slotStyle(8));  // 17, the default
    add(2, 3, 300);
    guiTable* second = front->findTable(2);
    // Styles 15 to 23 in order, after the wrap in tableStyle: 15 is slot 6, 18 is slot 9, and 19
    // starts again at slot 1.
    const int defaults[10] = {0, 6, 7, 8, 9, 1, 2, 3, 4, 5};
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(second->style(k), slotStyle(defaults[k])) << k;

    // The first argument goes to slot 4, the next three to slots 1 to 3, and the last four to
    // slots 5 to 8.
    front->setColumnStyles(1, 2, 3, 4, 5, 6, 7, 9);
    const int slots[10] = {0, 2, 3, 4, 1, 5, 6, 7, 9, 5};  // slot 9 keeps its style
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(second->style(k), slotStyle(slots[k])) << k;
}

TEST_F(tableFrontTest, CellImagesByNumberOrFileAndTheSixthIsRefused) {
    add(1, 3);
    EXPECT_FALSE(front->setCellImage(0, 1, 1, 0));  // no number, no file
    EXPECT_FALSE(front->cellHasImage(1, 1, 1));
    EXPECT_TRUE(front->setCellImage(230, 1, 1, 0));
    EXPECT_TRUE(front->cellHasImage(1, 1, 1));
    // With the image added by number above, these four make five, which fills the cell. Replacing
    // and putting are then refused there too, while other cells still accept both.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(front->setCellImage(0, 1, 1, 0, stripFile));
    EXPECT_FALSE(front->setCellImage(230, 1, 1, 0));
    EXPECT_FALSE(front->replaceCellImage(1, 230, 1, 1, 0));
    EXPECT_FALSE(front->putCellImage(1, 230, 1, 1, 0, nullptr, false));
    EXPECT_TRUE(front->replaceCellImage(1, 230, 2, 1, 0));
    EXPECT_TRUE(front->cellHasImage(1, 2, 1));
    EXPECT_TRUE(front->putCellImage(1, 230, 3, 2, 0, nullptr, false));
    EXPECT_FALSE(front->putCellImage(9, 230, 3, 2, 0, nullptr, false));
}

TEST_F(tableFrontTest, SortTableSortsAscendingAndItsHeadersSortNoMore) {
    add(1, 3);
    // The values are 9, 8 and 7 from the top, so the ascending sort must bring 7 to row 1.
    for (int r = 1; r <= 3; ++r) front->setCellNumber(r, 1, 10 - r);
    front->sortTable(1);
    EXPECT_EQ(front->tableCellNumber(1, 1, 1), 7);
    EXPECT_EQ(front->tableSortState(1), 10001);
    // The 1 turns header sorting off. The rows start at y = 100, so the click at y = 90 lands on
    // the header of column 1, which would sort after finishTable(0).
    front->finishTable(1);
    const tableFrameResult result = pass(110, 90, true);  // a header click
    EXPECT_FALSE(result.sortClicked);
    EXPECT_EQ(front->tableSortState(1), 10001);
}

TEST_F(tableFrontTest, ATableWithoutRowsHasATotalHeightOfOne) {
    add(1, 0);
    // The height is 1 rather than 0 when there are no rows.
    EXPECT_EQ(front->findTable(1)->totalHeight(), 1);
    EXPECT_EQ(front->tableRowCount(1), 0);
}

TEST_F(tableFrontTest, QueriesOnAMissingTableAnswerNothing) {
    add(1, 3);
    front->setCellText(1, 1, "A");
    EXPECT_EQ(front->tableCellText(9, 1, 1), nullptr);
    // A query for an unknown id must leave the current table alone, whereas one for a known id
    // makes that table current.
    EXPECT_EQ(front->currentTable(), front->findTable(1));
    EXPECT_EQ(front->tableCellNumber(9, 1, 1), 0);
    EXPECT_FALSE(front->cellHasImage(9, 1, 1));
    EXPECT_EQ(front->findTableRow(9, 1), 0);
    EXPECT_EQ(front->tableRowCount(9), 0);
    EXPECT_EQ(front->tableScroll(9), 0);
    EXPECT_EQ(front->setTableScroll(9, 10), 0);
    EXPECT_EQ(front->tableFirstLine(9), 0);
    EXPECT_EQ(front->tableSortState(9), 0);
    // This call has no answer to compare; the test only needs it to return.
    front->scrollTableToEnd(9);
    EXPECT_FALSE(front->finishTable(9));
    EXPECT_FALSE(front->hasTable(9));
    EXPECT_TRUE(front->hasTable(1));
    front->clearTables();
    EXPECT_FALSE(front->hasTable(1));
    EXPECT_EQ(front->currentTable(), nullptr);
    // Without a current table the cell setters do nothing.
    EXPECT_FALSE(front->setColumn(1, 10, 0xFFFFFFFF, false, false, 0, 0, false));
    front->setCellText(1, 1, "x");
    EXPECT_FALSE(front->setCellImage(230, 1, 1, 0));
}

TEST_F(tableFrontTest, TheFirstClickedTableWinsAndADropDownBlocksEveryTable) {
    add(1, 3, 100);
    add(2, 3, 300);
    for (int id = 1; id <= 2; ++id) {
        front->tableCellText(id, 0, 1);  // make it current
        for (int r = 1; r <= 3; ++r) front->setCellText(r, 2, "AB");
        front->finishTable(0);
    }
    // Table 2 starts at y = 300 with rows of 10, so 315 is in row 2. 160 is 60 from the left edge,
    // past the 50 of column 1 and so in column 2.
    tableFrameResult result = pass(160, 315, true);
    EXPECT_EQ(result.clickedTable, 2);
    EXPECT_EQ(result.clickedRowKey, 2);
    EXPECT_EQ(result.clickedColumn, 2);
    result = pass(110, 105, false);  // a column that is not clickable still hovers
    EXPECT_EQ(result.clickedTable, 0);
    EXPECT_EQ(result.hoverTable, 1);
    EXPECT_EQ(result.hoverColumn, 1);
    EXPECT_EQ(result.hoverRowKey, 1);
    // The same click as before, now blocked, must report neither a click nor a hover.
    result = pass(160, 315, true, true);
    EXPECT_EQ(result.clickedTable, 0);
    EXPECT_EQ(result.hoverTable, 0);
}

TEST_F(tableFrontTest, APressOnAScrollBarIsConsumedAndASortClickAsksForTheSound) {
    add(1, 40);
    front->finishTable(0);
    tableFrameResult result = pass(110, 90, true);
    EXPECT_TRUE(result.sortClicked);
    EXPECT_FALSE(result.clickConsumed);
    // 40 rows with 10 showing need a scroll bar. The table ends at x = 400, so 390 is on the bar
    // at its right edge.
    result = pass(390, 150, true);
    EXPECT_TRUE(result.clickConsumed);
    EXPECT_FALSE(result.sortClicked);
    EXPECT_EQ(result.clickedTable, 0);
}

TEST_F(tableFrontTest, NotesThroughTheFrontAndClearingThem) {
    front->setNoteText(120, "fast", 2);
    // The same key in another list is a separate note. That is why deleting the notes of 120
    // answers 2: one from list 2 and one from list 3.
    front->setNoteText(120, "slow", 3);
    EXPECT_STREQ(front->noteText(120, 2), "fast");
    EXPECT_EQ(front->noteCount(3), 1);
    std::int32_t key = 0;
    EXPECT_STREQ(front->noteOfPlayer(1, &key, 3), "slow");
    EXPECT_EQ(key, 120);
    EXPECT_EQ(front->deleteNotesOf(120), 2);
    front->setNoteText(7, "x", 1);
    front->clearNotes();
    EXPECT_EQ(front->noteCount(1), 0);
    EXPECT_EQ(front->noteText(7, 1), nullptr);
}

}  // namespace

namespace {

TEST_F(tableFrontTest, TheDefaultFlagAndColourGoWithTheFrameForOneTable) {
    // Reads the canvas, because frame and panel are drawn there when the table is added; no pass
    // is needed.
    auto bandAt = [&](int x, int y) { return pixel(canvas->target(), x, y); };
    front->setTableDefaults(0xFF0000FF, 0, 0, 0, 0, 0);
    add(1, 3, 100, 1);  // the flag off: no frame, no panel
    EXPECT_EQ(bandAt(200, 80), fixtureColour::ground);
    EXPECT_EQ(bandAt(200, 150), fixtureColour::ground);
    add(2, 3, 400, 1);  // the defaults again: frame and dark panel
    EXPECT_EQ(bandAt(200, 380), fixtureColour::bandBody);
    // The panel is blended over the ground, so its exact colour is not compared. A dark panel must
    // bring the blue byte below the ground's 0x30, and the blue panel further down must raise it.
    EXPECT_LT(bandAt(200, 450) & 0xFF, fixtureColour::ground & 0xFF);
    front->setTableDefaults(0xFF0000FF, 1, 0, 0, 0, 0);
    add(3, 3, 600, 1);  // a blue panel behind the rows
    EXPECT_GT(bandAt(200, 650) & 0xFF, fixtureColour::ground & 0xFF);
}

}  // namespace
