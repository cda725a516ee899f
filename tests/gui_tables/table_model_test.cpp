/*
 * Tests one table directly, without the front: its limits on rows, columns and images, what a
 * reset keeps, how texts are cut to a column, and how wrapped text turns into rows. Each test
 * makes a table on the fixture's canvas, changes it and reads the cells back. The expected texts
 * follow from the block font's 7 pixels a letter, so a change to that font means new numbers here.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "table_fixture.h"

namespace {

class tableModelTest : public tableTest {};

TEST_F(tableModelTest, SetUpCutsTheColumnsToTwentyNineAndKeepsTheCallersFramePath) {
    // Asks for two columns more than a table holds. Column 29 must work like the others, and
    // column 30 must be refused.
    auto table = makeTable(3, 31);
    EXPECT_EQ(table->columnCount(), 29);
    EXPECT_TRUE(table->setColumn(29, 10, 0xFFFFFFFF, false, false, 0, 0, false));
    EXPECT_FALSE(table->setColumn(30, 10, 0xFFFFFFFF, false, false, 0, 0, false));
    table->setCellText(1, 29, "edge");
    EXPECT_STREQ(table->cellText(1, 29), "edge");

    // The frame path the caller gives is read, never written.
    char base[] = ".\\gfx\\tables\\bgscale\\1";
    const std::string before = base;
    guiTable framed;
    onCanvas([&] {
        framed.setUp(slotStyle(4), true, 3, base, 100, 100, 200, 5, 2, 2, 10, 2, false, 0,
                     canvas.get());
    });
    EXPECT_EQ(std::string(base), before);
    EXPECT_EQ(framed.framePath(), before + ".bmp");
}

TEST_F(tableModelTest, BadRowsAndColumnsChangeNothingAndQueriesAnswerNothing) {
    auto table = makeTable(3, 2);
    struct cellCase {
        std::int32_t row, column;
    };
    // With 3 rows and 2 columns, row 4 and column 3 are the first ones past the end. Row 0 is
    // missing from the list because it exists, but column 0 does not.
    const cellCase bad[] = {{-1, 1}, {4, 1}, {1, 0}, {1, 3}, {2001, 1}};
    for (const cellCase& c : bad) {
        EXPECT_FALSE(table->setCellText(c.row, c.column, "x"));
        // Gives no answer, so only the 0 read back below shows that nothing was stored.
        table->setCellNumber(c.row, c.column, 5);
        EXPECT_FALSE(table->addCellImage(badgeFile, c.row, c.column, false, 0));
        EXPECT_FALSE(table->setRowColour(c.row, c.column, 0xFFFF0000));
        EXPECT_EQ(table->cellText(c.row, c.column), nullptr);
        EXPECT_EQ(table->cellNumber(c.row, c.column), 0);
        EXPECT_FALSE(table->cellHasImage(c.row, c.column));
    }
    // Setting a text answers false even when it is stored.
    EXPECT_FALSE(table->setCellText(2, 1, "kept"));
    EXPECT_STREQ(table->cellText(2, 1), "kept");
    // Storing an empty text clears the cell, which then reads as null and not as "".
    table->setCellText(2, 1, "");
    EXPECT_EQ(table->cellText(2, 1), nullptr);
    // A number is kept so that it can be read as text too, sign included.
    table->setCellNumber(3, 2, -42);
    EXPECT_STREQ(table->cellText(3, 2), "-42");
    EXPECT_EQ(table->cellNumber(3, 2), -42);
}

TEST_F(tableModelTest, NoRowsGiveATotalHeightOfOne) {
    auto empty = makeTable(0, 2);
    EXPECT_EQ(empty->totalHeight(), 1);
    auto some = makeTable(4, 2);
    EXPECT_EQ(some->totalHeight(), 40);
    // Takes the rows away from a table that had some; the height must drop from 40 to 1, as for a
    // table made empty.
    some->reset(0);
    EXPECT_EQ(some->totalHeight(), 1);
}

TEST_F(tableModelTest, ResetMakesRowsAfreshAndKeepsColumnsStylesAndSort) {
    auto table = makeTable(40, 2);
    table->setColumn(1, 70, 0xFFFF0000, true, true, 5, 0, false);
    // The values run from 40 down to 1, the reverse of the sort that toggleSort(1) switches on.
    for (int r = 1; r <= 40; ++r) table->setCellNumber(r, 1, 41 - r);
    table->setRowColour(3, 1, 0xFF00FF00);
    table->toggleSort(1);
    table->layout();
    // The rows are 400 high and 100 of it shows, so a scroll of 100 is in range and any later
    // change comes from reset.
    table->setScroll(100);
    EXPECT_EQ(table->scroll(), 100);

    table->reset(40);  // same count: the scroll stays
    EXPECT_EQ(table->scroll(), 100);
    EXPECT_EQ(table->cellText(1, 1), nullptr);
    for (int r = 0; r <= 40; ++r) EXPECT_EQ(table->findRowByKey(r), r);
    EXPECT_EQ(table->sortState(), 10001);
    EXPECT_TRUE(table->sortable(1));
    EXPECT_EQ(table->style(3), slotStyle(3));

    table->reset(12);  // another count: back to the top
    EXPECT_EQ(table->scroll(), 0);
    EXPECT_EQ(table->rowCount(), 12);
    EXPECT_EQ(table->totalHeight(), 120);
    EXPECT_EQ(table->findRowByKey(12), 12);
    // 0 means that no row has the key. It is also the correct answer for key 0, so a caller can't
    // tell the two apart by the result.
    EXPECT_EQ(table->findRowByKey(13), 0);
}

TEST_F(tableModelTest, ACellHoldsFiveImagesAndReplacingOnAnEmptyCellFillsTheFirstSlot) {
    auto table = makeTable(3, 2);
    for (int i = 1; i <= 5; ++i) EXPECT_TRUE(table->addCellImage(badgeFile, 1, 1, false, 0));
    EXPECT_EQ(table->cellImageCount(1, 1), 5);
    EXPECT_FALSE(table->addCellImage(badgeFile, 1, 1, false, 0));
    // The replace flag does not get round the limit: a full cell refuses the image and keeps its
    // five.
    EXPECT_FALSE(table->addCellImage(badgeFile, 1, 1, true, 0));  // replace too
    EXPECT_EQ(table->cellImageCount(1, 1), 5);

    EXPECT_FALSE(table->cellHasImage(2, 1));
    EXPECT_TRUE(table->addCellImage(badgeFile, 2, 1, true, 0));
    EXPECT_TRUE(table->cellHasImage(2, 1));
    EXPECT_EQ(table->cellImageCount(2, 1), 1);
    // Here the cell has free slots, so the image takes the place of the first one and the count
    // stays at 1.
    EXPECT_TRUE(table->addCellImage(stripFile, 2, 1, true, 0));  // replaces slot 1
    EXPECT_EQ(table->cellImageCount(2, 1), 1);
}

TEST_F(tableModelTest, TruncateColumnsCutTextsWithDots) {
    auto table = makeTable(3, 2);
    table->setColumn(1, 50, 0xFFFFFFFF, false, false, 0, 0, true);
    // 7 across a letter: "ABCDEFGHIJ" is 70 wide; "ABCD..." 49 fits under 50.
    table->setCellText(1, 1, "ABCDEFGHIJ");
    EXPECT_STREQ(table->cellText(1, 1), "ABCD...");
    table->setCellText(2, 1, "ABCDEF");  // 42: fits as it is
    EXPECT_STREQ(table->cellText(2, 1), "ABCDEF");
    // A column too narrow for any letter keeps only the dots.
    table->setColumn(2, 5, 0xFFFFFFFF, false, false, 0, 0, true);
    table->setCellText(1, 2, "ABCDEFGHIJ");
    EXPECT_STREQ(table->cellText(1, 2), "...");
    // A very long text is cut to 499 before it is measured.
    const std::string longText(3000, 'W');
    // 499 letters are 3493 wide, well under 5000, so the column does not cut the text and only the
    // length limit can.
    table->setColumn(2, 5000, 0xFFFFFFFF, false, false, 0, 0, true);
    table->setCellText(3, 2, longText.c_str());
    EXPECT_EQ(std::strlen(table->cellText(3, 2)), 499u);
}

// A badge is 10 wide and takes the pixel before it: text, badges and gaps
// fit the column side by side instead of the badges covering the text.
TEST_F(tableModelTest, TextsBesideImagesLeaveThemRoom) {
    const struct {
        int badges;
        const char* text;
        const char* shown;
    } cases[] = {
        {0, "ABCDEF", "ABCDEF"},        // 42 of 70
        {1, "ABCDEF", "ABCDEF"},        // 42 + 11 = 53
        {1, "ABCDEFGHIJ", "ABCDE..."},  // 70 + 11: cut to under 59
        {2, "ABCDEFGH", "ABC..."},      // 56 + 22: cut to under 48
        {1, "", ""},
    };
    int row = 0;
    auto table = makeTable(5, 2);
    table->setColumn(1, 70, 0xFFFFFFFF, false, false, 0, 0, true);
    for (const auto& c : cases) {
        ++row;
        // The images must be in the cell before the text is set, because the room left for the
        // text depends on them.
        for (int k = 0; k < c.badges; ++k) table->addCellImage(badgeFile, row, 1, false, 0);
        // Answers true when the row and column exist, even for an empty text, unlike setCellText,
        // which answers false after storing.
        EXPECT_TRUE(table->setCellTextBesideImages(row, 1, c.text));
        const char* shown = table->cellText(row, 1);
        EXPECT_STREQ(shown ? shown : "", c.shown) << c.text << " " << c.badges;
        // An empty text reads back as null, so there is nothing to measure. The others must stay
        // under 70 with 11 for each badge: "ABC..." is 42 + 22 = 64, while one more letter would
        // make 71.
        if (shown) {
            EXPECT_LT(slotStyle(1)->measure(shown) + 11 * c.badges, 70) << c.text;
        }
    }
    EXPECT_FALSE(table->setCellTextBesideImages(9, 1, "outside"));
}

TEST_F(tableModelTest, ATextAveragingUnderAPixelALetterIsCutWithoutAFault) {
    auto table = makeTable(2, 1);
    // Must come before the text is set, since the cut is measured with the style of slot 1 at that
    // moment.
    table->setStyle(1, &tinyStyle);  // half a pixel a letter
    table->setColumn(1, 8, 0xFFFFFFFF, false, false, 0, 0, true);
    table->setCellText(1, 1, "AAAAAAAAAAAAAAAAAAAA");  // 10 wide, average 0
    const char* cut = table->cellText(1, 1);
    ASSERT_NE(cut, nullptr);
    const std::string text = cut;
    ASSERT_GE(text.size(), 3u);
    EXPECT_EQ(text.substr(text.size() - 3), "...");
    EXPECT_LT(tinyStyle.measure(cut), 8);
    // 15 characters of half a pixel are 7.5 wide. A thirteenth letter would make exactly 8, which
    // is no longer under the column's width.
    EXPECT_EQ(text, "AAAAAAAAAAAA...");  // 12 letters and 3 dots: 7.5 wide
}

TEST_F(tableModelTest, WrappedTextBecomesRowsOfTheTextBox) {
    auto table = makeTable(5, 3);
    // Leaves no rows and a single column, so the row count afterwards is the number of lines
    // added.
    table->startTextMode();
    EXPECT_EQ(table->rowCount(), 0);
    EXPECT_EQ(table->columnCount(), 1);
    // The wrap width is the table's width less 4: 296 holds 42 letters.
    std::string text;
    // A word with its blank is 5 x 7 + 4 = 39 wide. Seven of them take 273 and an eighth would
    // pass 296, so 30 words need about 5 rows; the test asks for at least 4.
    for (int i = 0; i < 30; ++i) text += "ABCDE ";
    table->addWrappedText(text.c_str());
    const std::int32_t first = table->rowCount();
    EXPECT_GE(first, 4);
    for (std::int32_t r = 1; r <= first; ++r) {
        ASSERT_NE(table->cellText(r, 1), nullptr) << r;
        EXPECT_LE(slotStyle(1)->measure(table->cellText(r, 1)), 296) << r;
    }
    EXPECT_EQ(table->totalHeight(), first * 10);
    // A second call adds its lines below the earlier ones instead of replacing them.
    table->addWrappedText("ABC");
    EXPECT_EQ(table->rowCount(), first + 1);
    EXPECT_STREQ(table->cellText(first + 1, 1), "ABC");

    // At most 100 lines a call.
    std::string many;
    // Each word has 42 letters and is 294 wide, so one fills a line. 150 words would need 150
    // lines, and the call must stop after 100.
    for (int i = 0; i < 150; ++i) many += "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOP ";
    table->addWrappedText(many.c_str());
    EXPECT_EQ(table->rowCount(), first + 1 + 100);
}

}  // namespace
