/*
 * Checks how a table turns a mouse position and a click into a column, a row key and a tip number.
 * The tests build their table through clickableTable, then send frames through at(), which returns
 * the report of that one frame. The hovered cell, the scroll offset, the sort and the last mouse
 * position live in the table, so the outcome of one frame can depend on the frames before it. A
 * row key names the row as it was filled, wherever a sort has moved it since.
 */
#include <gtest/gtest.h>

#include "table_fixture.h"

namespace {

// Three columns of 50 at x 100, rows of 10 from y 100; column 2 clickable
// with tip 33, column 3 clickable without a tip, column 1 not clickable.
class tableMouseTest : public tableTest {
  protected:
    std::unique_ptr<guiTable> clickableTable(std::int32_t count, bool twoLine = false) {
        auto table = makeTable(count, 3, false, 100, 100, 300, 10, 10, twoLine);
        table->setColumn(1, 50, 0xFFFFFFFF, false, true, 0, 0, false);
        table->setColumn(2, 50, 0xFFFFFFFF, true, false, 33, 0, false);
        table->setColumn(3, 50, 0xFFFFFFFF, true, false, 0, 0, false);
        for (std::int32_t r = 1; r <= count; ++r) {
            // Falling numbers make an ascending sort by column 1 reverse the rows: with five rows
            // the cells hold 4, 3, 2, 1, 0.
            table->setCellNumber(r, 1, count - r);
            table->setCellText(r, 2, "AB");
            table->setCellText(r, 3, "CD");
        }
        // One test reads columnOffset before any frame has run, so the geometry has to be ready on
        // return.
        table->layout();
        return table;
    }
    guiTableReport at(guiTable& table, std::int32_t mx, std::int32_t my, bool click) {
        guiTableInput input;
        input.mouseX = mx;
        input.mouseY = my;
        input.leftClick = click;
        guiTableReport report;
        frame(table, input, &report);
        return report;
    }
};

TEST_F(tableMouseTest, HoverAndClicksReportColumnAndRowKey) {
    auto table = clickableTable(5);
    struct mouseCase {
        const char* what;
        std::int32_t mx, my;
        bool click;
        std::int32_t clickedColumn, clickedKey, hoveredColumn, hoveredKey, tip;
    };
    const mouseCase cases[] = {
        {"a hovered clickable cell with a tip", 160, 125, false, 0, 0, 2, 3, 33},
        {"a click on it", 160, 125, true, 2, 3, 2, 3, 33},
        {"a click on a clickable column without a tip", 210, 101, true, 3, 1, 3, 1, 0},
        {"a column that is not clickable hovers but takes no click", 110, 145, true, 0, 0, 1, 5, 0},
        {"below the last row", 160, 165, true, 0, 0, 0, 0, 0},
        {"right of the columns", 270, 125, true, 0, 0, 0, 0, 0},
        {"the body's last two pixels do not count", 160, 198, true, 0, 0, 0, 0, 0},
        {"outside the table", 500, 500, true, 0, 0, 0, 0, 0},
    };
    // The cases share one table. None of their clicks lands in the header band above y 100, so no
    // sort comes between them and a key equals its row number: y 125 is 25 below the top, which is
    // row 3.
    for (const mouseCase& c : cases) {
        const guiTableReport report = at(*table, c.mx, c.my, c.click);
        EXPECT_EQ(report.clickedColumn, c.clickedColumn) << c.what;
        EXPECT_EQ(report.clickedRowKey, c.clickedKey) << c.what;
        EXPECT_EQ(report.hoveredColumn, c.hoveredColumn) << c.what;
        EXPECT_EQ(report.hoveredRowKey, c.hoveredKey) << c.what;
        EXPECT_EQ(report.tipNumber, c.tip) << c.what;
    }
    // Only clickable columns keep a hovered cell to highlight.
    at(*table, 110, 125, false);
    EXPECT_EQ(table->hoveredColumn(), 0);
    EXPECT_EQ(table->hoveredRow(), 0);
    at(*table, 160, 125, false);
    EXPECT_EQ(table->hoveredColumn(), 2);
    EXPECT_EQ(table->hoveredRow(), 3);
}

TEST_F(tableMouseTest, AClickAfterASortReportsTheKeyOfTheRowClicked) {
    auto table = clickableTable(5);
    at(*table, 110, 90, true);  // sort ascending by column 1: row keys 5, 4, 3, 2, 1
    EXPECT_EQ(table->sortState(), 10001);
    // Before the sort y 105 was row 1 with key 1; now the same spot holds the row that was filled
    // fifth.
    const guiTableReport report = at(*table, 160, 105, true);
    EXPECT_EQ(report.clickedColumn, 2);
    EXPECT_EQ(report.clickedRowKey, 5);
    EXPECT_EQ(table->findRowByKey(5), 1);
}

TEST_F(tableMouseTest, AScrolledTableAnswersForTheRowUnderTheMouse) {
    auto table = clickableTable(40);
    table->setScroll(70);
    // The mouse is 5 below the top; with the offset of 70 that makes 75, so 7 whole rows lie above
    // it and row 8 answers.
    const guiTableReport report = at(*table, 160, 105, true);
    EXPECT_EQ(report.clickedRowKey, 8);
    // Over the scroll bar nothing hovers.
    const guiTableReport onBar = at(*table, 390, 105, true);
    EXPECT_EQ(onBar.hoveredColumn, 0);
    EXPECT_EQ(onBar.clickedColumn, 0);
}

TEST_F(tableMouseTest, TheSecondLineOfTwoLineRowsDoesNotAnswer) {
    // Pitch 20: the first line is rows 0..10 of each pitch, the second 11..19.
    auto table = clickableTable(4, true);
    EXPECT_EQ(table->columnOffset(3), 0);  // the last column starts the second line
    EXPECT_EQ(at(*table, 160, 105, true).clickedRowKey, 1);
    EXPECT_EQ(at(*table, 160, 110, true).clickedRowKey, 1);
    EXPECT_EQ(at(*table, 160, 115, true).clickedColumn, 0);
    // 25 is one pitch of 20 plus 5, which is on the first line of row 2.
    EXPECT_EQ(at(*table, 160, 125, true).clickedRowKey, 2);
}

TEST_F(tableMouseTest, AMouseAtZeroKeepsTheLastPositionSeen) {
    auto table = clickableTable(5);
    at(*table, 160, 125, false);
    const guiTableReport report = at(*table, 0, 0, true);
    EXPECT_EQ(report.clickedColumn, 2);
    EXPECT_EQ(report.clickedRowKey, 3);
}

}  // namespace
