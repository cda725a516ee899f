/*
 * Checks a table's scroll offset, kept in pixels, and the scroll bar's thumb that follows from it.
 * Wheel steps and page keys arrive through scrollBy and a drag through inputs built by hand, while
 * setScroll, scrollToTop and scrollToEnd act on the table directly. With 40 rows of 10 in a body
 * of 100 the offset runs from 0 to 300. Offset and drag state stay in the table from frame to
 * frame, so the steps within a test depend on their order.
 */
#include <gtest/gtest.h>

#include "table_fixture.h"

namespace {

// Visible height 100 (10 rows of 10) at (100, 100), 300 wide: the scroll
// bar (11 wide) sits at x 100 + 300 - 11 - 2 - 1 = 386.
class tableScrollTest : public tableTest {
  protected:
    std::unique_ptr<guiTable> rowsOf(std::int32_t count) {
        auto table = makeTable(count, 2);
        for (std::int32_t r = 1; r <= count; ++r) table->setCellNumber(r, 1, r);
        table->layout();
        return table;
    }
    // Sends one frame with the mouse over the rows and no button down. The tests pass 9999 for a
    // page key, which goes to the end of the table in one step.
    void scrollBy(guiTable& table, std::int32_t up, std::int32_t down) {
        guiTableInput input;
        input.mouseX = 150;
        input.mouseY = 150;
        input.scrollUp = up;
        input.scrollDown = down;
        frame(table, input);
    }
};

TEST_F(tableScrollTest, FortyRowsOfTenGiveAThumbOf25AndPageKeysGoToTheEnds) {
    auto table = rowsOf(40);
    EXPECT_EQ(table->scrollBarX(), 386);
    EXPECT_EQ(table->thumbHeight(), 25);
    EXPECT_EQ(table->thumbY(), 100);
    scrollBy(*table, 0, 1);
    EXPECT_EQ(table->scroll(), 10);
    EXPECT_EQ(table->firstVisibleLine(), 2);
    scrollBy(*table, 0, 9999);
    EXPECT_EQ(table->scroll(), 300);
    EXPECT_EQ(table->thumbY(), 175);  // the thumb at the bottom: 100 + 100 - 25
    scrollBy(*table, 9999, 0);
    EXPECT_EQ(table->scroll(), 0);
}

TEST_F(tableScrollTest, LineScrollsFollowTheirRules) {
    struct scrollCase {
        const char* what;
        std::int32_t from, up, down, to;
    };
    // A step that is too large is not simply cut: from 20, up 3 leaves the offset alone, yet up 5
    // reaches the top. Down 2 from 290 does nothing either, being one line short of the most, 300.
    const scrollCase cases[] = {
        {"up 3 with two lines above does nothing", 20, 3, 0, 20},
        {"up 1 with two lines above moves one line", 20, 1, 0, 10},
        {"up 2 with two lines above moves two", 20, 2, 0, 0},
        {"up 5 with two lines above goes to the top", 20, 5, 0, 0},
        {"down 2 with one line left does nothing", 290, 0, 2, 290},
        {"down 1 with one line left moves", 290, 0, 1, 300},
        {"a wheel of 3 steps down", 0, 0, 3, 30},
    };
    for (const scrollCase& c : cases) {
        auto table = rowsOf(40);
        table->setScroll(c.from);
        scrollBy(*table, c.up, c.down);
        EXPECT_EQ(table->scroll(), c.to) << c.what;
    }
}

TEST_F(tableScrollTest, ATableThatFitsHasNoBarAndIgnoresTheWheel) {
    // Ten rows of 10 fill the visible 100 exactly, so the most the table can scroll is 0; a bar
    // position and thumb height of 0 mean there is no bar.
    auto table = rowsOf(10);
    EXPECT_EQ(table->scrollBarX(), 0);
    EXPECT_EQ(table->thumbHeight(), 0);
    scrollBy(*table, 0, 1);
    scrollBy(*table, 0, 9999);
    EXPECT_EQ(table->scroll(), 0);
    EXPECT_EQ(table->setScroll(50), 0);
    EXPECT_EQ(table->scroll(), 0);
    table->scrollToEnd();
    EXPECT_EQ(table->scroll(), 0);
}

TEST_F(tableScrollTest, SetScrollIsCutToTheMostAndScrollToEndGoesThere) {
    auto table = rowsOf(40);
    EXPECT_EQ(table->setScroll(1000), 300);
    EXPECT_EQ(table->scroll(), 300);
    table->scrollToTop();
    EXPECT_EQ(table->scroll(), 0);
    table->scrollToEnd();
    EXPECT_EQ(table->scroll(), 300);
    // An offset of 300 puts 300 / 10 = 30 rows above the view, so row 31 comes first.
    EXPECT_EQ(table->firstVisibleLine(), 31);
}

TEST_F(tableScrollTest, ThumbsBelowTenAreTenAndTheGripShowsOnlyAboveEleven) {
    struct thumbCase {
        std::int32_t rows, thumb;
        bool grip;
    };
    // 100 x trunc(100 x 100 / T) / 100: 1000 rows give 1 (then 10), 100
    // rows 10, 84 rows 11, 80 rows 12.
    const thumbCase cases[] = {
        {1000, 10, false}, {100, 10, false}, {84, 11, false}, {80, 12, true}};
    for (const thumbCase& c : cases) {
        auto table = rowsOf(c.rows);
        EXPECT_EQ(table->thumbHeight(), c.thumb) << c.rows;
        // The mouse is at (1, 1), outside the table and off the bar; a mouse at (0, 0) would stand
        // for the last position seen instead.
        frameAt(*table, 1, 1);
        // The strip's cap, then its body's last rows; the grip only on taller thumbs.
        EXPECT_EQ(screenPixel(390, 101), fixtureColour::thumbCap) << c.rows;
        EXPECT_EQ(screenPixel(390, 100 + c.thumb - 1), fixtureColour::thumbBody) << c.rows;
        EXPECT_EQ(countOnScreen(fixtureColour::thumbGrip, 386, 100, 397, 200) > 0, c.grip)
            << c.rows;
        EXPECT_EQ(countOnScreen(fixtureColour::stripTop, 386, 100, 397, 200), 0) << c.rows;
    }
}

TEST_F(tableScrollTest, DraggingTheThumbMovesInWholeRowsAndThePressIsTheBars) {
    auto table = rowsOf(40);
    // The press at y 110 is 10 below the thumb's top at 100. That grab distance is the 10
    // subtracted in the sums below.
    guiTableInput input;
    input.mouseX = 390;
    input.mouseY = 110;
    input.leftPressed = true;
    EXPECT_TRUE(frame(*table, input));  // on the bar: the frame's click is the bar's
    EXPECT_TRUE(table->dragging());
    input.leftPressed = false;
    input.leftHeld = true;
    // p = 137 - 10 - 100 = 27: 27 x 100 / 100 / 100 x 400 = 108, in whole rows 100.
    input.mouseY = 137;
    EXPECT_TRUE(frame(*table, input));
    EXPECT_EQ(table->scroll(), 100);
    input.mouseY = 139;  // p = 29: 116, rows 110
    frame(*table, input);
    EXPECT_EQ(table->scroll(), 110);
    // Past the end the thumb stops at 75 (offset 300) and the grab moves with it.
    input.mouseY = 197;
    frame(*table, input);
    EXPECT_EQ(table->scroll(), 300);
    // With the first grab of 10 this would give p = 80, still past the stop at 75, and the offset
    // would stay at 300.
    input.mouseY = 190;
    frame(*table, input);
    EXPECT_EQ(table->scroll(), 270);  // the grab is now 22: p = 68, 272, rows 270
    // Letting go ends the drag.
    input.leftHeld = false;
    frame(*table, input);
    EXPECT_FALSE(table->dragging());
    EXPECT_EQ(table->scroll(), 270);
}

}  // namespace
