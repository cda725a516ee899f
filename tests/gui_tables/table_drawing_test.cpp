/*
 * Draws tables frame by frame and reads pixels back to check colours, images, frame pieces and
 * captions. A test fills the table, calls layout() and then frameAt() with a mouse position; rows
 * are rendered into an image of their own, which reaches the screen one frame later. Thus
 * rowsPixel and countIn use coordinates within that image, while screenPixel and canvas reads use
 * screen coordinates, offset by the table's corner at (100, 100) in most tests. The slot colours
 * tell which text style was used for a cell.
 */
#include <gtest/gtest.h>

#include "table_fixture.h"

namespace {

using namespace fixtureColour;

class tableDrawingTest : public tableTest {};

// Screen pixel (101, 101) is pixel (1, 1) of the rows. The first frame renders the row image but
// still shows the background; the second puts the finished image on screen.
TEST_F(tableDrawingTest, RowsShowFromTheFrameAfterTheBuild) {
    auto table = makeTable(3, 2);
    table->setCellText(1, 1, "AB");
    table->layout();
    frameAt(*table, 1, 1);
    EXPECT_EQ(screenPixel(101, 101), ground) << "the first frame shows no rows";
    EXPECT_TRUE(table->rowsRendered());
    frameAt(*table, 1, 1);
    EXPECT_EQ(screenPixel(101, 101), slot[2]);
}

// A cell has no style number of its own: its colour is compared with the colours of the style
// slots. Columns are 50 wide and rows 10 high, so (51, 11) is row 2 of column 2.
TEST_F(tableDrawingTest, ACellsStyleIsChosenByItsColour) {
    auto table = makeTable(3, 3);
    table->setColumn(2, 50, slot[6], false, false, 0, 0, false);
    table->setColumn(3, 50, 0xFF123456, false, false, 0, 0, false);  // no slot has it
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) table->setCellText(r, c, "AB");
    table->setRowColour(2, 1, slot[5]);  // row 2 of column 1 in its own colour
    table->layout();
    frameAt(*table, 1, 1);
    EXPECT_EQ(rowsPixel(*table, 1, 1), slot[2]) << "white: the first white slot";
    EXPECT_EQ(rowsPixel(*table, 51, 1), slot[6]);
    EXPECT_EQ(rowsPixel(*table, 101, 1), slot[1]) << "a colour no slot has: slot 1";
    EXPECT_EQ(rowsPixel(*table, 1, 11), slot[5]);
    EXPECT_EQ(rowsPixel(*table, 51, 11), slot[6]) << "the row colour is the colour column's only";

    // Without a white slot, white cells take slot 1.
    guiTextStyle notWhite;
    notWhite.define(18, 0xFF808000, &holder);
    // No new layout() is needed: the slots are looked up again when the next frame renders the
    // rows.
    table->setStyle(2, &notWhite);
    frameAt(*table, 1, 1);
    EXPECT_EQ(rowsPixel(*table, 1, 1), slot[1]);
}

// A row colour is reproduced exactly even when no slot has it, whereas an unknown column colour
// falls back to slot 1's own colour.
TEST_F(tableDrawingTest, ARowColourNoSlotHasIsDrawnInTheFirstSlotTinted) {
    auto table = makeTable(2, 2);
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 2; ++c) table->setCellText(r, c, "AB");
    table->setRowColour(1, 1, 0xFF123456);
    table->layout();
    frameAt(*table, 1, 1);
    frameAt(*table, 1, 1);
    EXPECT_EQ(rowsPixel(*table, 1, 1), 0xFF123456u);
    EXPECT_EQ(rowsPixel(*table, 1, 11), slot[2]) << "the other rows keep the column's colour";
    EXPECT_EQ(rowsPixel(*table, 51, 1), slot[2]) << "and so do the row's other columns";
    // A further frame proves that the tint was taken back and does not leak into rows drawn later.
    frameAt(*table, 1, 1);
    EXPECT_EQ(rowsPixel(*table, 1, 11), slot[2]) << "the first slot's own colour is back";
}

TEST_F(tableDrawingTest, TheHoveredCellIsDrawnInStyleThree) {
    auto table = makeTable(5, 2);
    // The fourth argument makes the column clickable, which lets its cells react to the mouse.
    table->setColumn(2, 50, 0xFFFFFFFF, true, false, 0, 0, false);
    for (int r = 1; r <= 5; ++r) table->setCellText(r, 2, "AB");
    table->layout();
    // Mouse (160, 125) is (60, 25) within the rows: column 2, row 3. That cell is sampled at (51,
    // 21).
    frameAt(*table, 160, 125);  // the first rendering forgets the hover
    EXPECT_EQ(rowsPixel(*table, 51, 21), slot[2]);
    frameAt(*table, 160, 125);
    EXPECT_EQ(rowsPixel(*table, 51, 21), slot[3]);
    EXPECT_EQ(rowsPixel(*table, 51, 11), slot[2]);
    // The highlight was rendered in the frame before, so it takes this third frame to reach the
    // screen.
    frameAt(*table, 160, 125);
    EXPECT_EQ(screenPixel(151, 121), slot[3]);
    frameAt(*table, 500, 500);  // the mouse left: the highlight goes
    EXPECT_EQ(rowsPixel(*table, 51, 21), slot[2]);
}

TEST_F(tableDrawingTest, CellImagesFollowTheirTextAndClickableStripsShowTheirHalves) {
    // Rows are 20 high here, so row 2 begins at y 20 of the rows image.
    auto table = makeTable(3, 3, false, 100, 100, 300, 5, 20);
    table->setColumn(3, 50, 0xFFFFFFFF, true, false, 0, 0, false);
    table->setCellText(1, 1, "AB");  // 14 wide: the image at 15
    table->addCellImage(badgeFile, 1, 1, false, 0);
    table->addCellImage(badgeFile, 1, 1, false, 0);  // the next 1 after: at 26
    // The offset of 3 moves the image both right and down, so its corner is at (3, 23).
    table->addCellImage(badgeFile, 2, 1, false, 3);  // no text, offset 3
    table->addCellImage(stripFile, 1, 3, false, 0);  // clickable, no text: top half
    table->setCellText(2, 3, "A");
    table->addCellImage(stripFile, 2, 3, false, 0);  // clickable with text: whole
    table->layout();
    frameAt(*table, 1, 1);
    EXPECT_NE(rowsPixel(*table, 14, 1), badge);
    EXPECT_EQ(rowsPixel(*table, 15, 1), badge);
    EXPECT_EQ(rowsPixel(*table, 24, 1), badge);
    EXPECT_NE(rowsPixel(*table, 25, 1), badge);
    EXPECT_EQ(rowsPixel(*table, 26, 1), badge);
    // Two badges of 10 by 10 pixels make 200.
    EXPECT_EQ(countIn(table->rowsImage()->target(), badge, 0, 0, 50, 10), 200);
    EXPECT_EQ(rowsPixel(*table, 2, 22), ground);
    EXPECT_EQ(rowsPixel(*table, 3, 23), badge);
    // Half a strip covers 100 pixels. One colour alone means a single half was drawn, 100 of each
    // means the whole picture.
    EXPECT_EQ(countIn(table->rowsImage()->target(), stripUp, 100, 0, 150, 20), 100);
    EXPECT_EQ(countIn(table->rowsImage()->target(), stripDown, 100, 0, 150, 20), 0);
    EXPECT_EQ(countIn(table->rowsImage()->target(), stripUp, 100, 20, 150, 40), 100);
    EXPECT_EQ(countIn(table->rowsImage()->target(), stripDown, 100, 20, 150, 40), 100);
    // Hovered, the textless strip shows its lower half.
    frameAt(*table, 205, 105);
    frameAt(*table, 205, 105);
    EXPECT_EQ(countIn(table->rowsImage()->target(), stripDown, 100, 0, 150, 20), 100);
}

TEST_F(tableDrawingTest, ASinglePictureInAClickableColumnIsDrawnWhole) {
    auto table = makeTable(2, 1);
    table->setColumn(1, 50, 0xFFFFFFFF, true, false, 0, 0, false);
    table->addCellImage(badgeFile, 1, 1, false, 0);
    table->layout();
    // The count must be the full 100 pixels with and without hovering, so the badge is not split
    // into halves as a strip is.
    for (int hovered = 0; hovered < 2; ++hovered) {
        frameAt(*table, hovered ? 105 : 1, hovered ? 105 : 1);
        frameAt(*table, hovered ? 105 : 1, hovered ? 105 : 1);
        EXPECT_EQ(countIn(table->rowsImage()->target(), badge, 0, 0, 50, 10), 100) << hovered;
    }
}

// The fourth argument asks to replace the cell's image. With none there yet, it must act like a
// plain add.
TEST_F(tableDrawingTest, ReplacingOnAnEmptyCellDrawsTheImage) {
    auto table = makeTable(2, 1);
    table->addCellImage(badgeFile, 1, 1, true, 0);
    table->layout();
    frameAt(*table, 1, 1);
    EXPECT_EQ(countIn(table->rowsImage()->target(), badge, 0, 0, 50, 10), 100);
}

TEST_F(tableDrawingTest, ATruncatedCellEndsInsideItsColumn) {
    auto table = makeTable(2, 2);
    // The last argument turns on truncation. Letters are 7 wide, so 7 of them take 49 of the 50
    // pixels.
    table->setColumn(1, 50, 0xFFFFFFFF, false, false, 0, 0, true);
    table->setCellText(1, 1, "ABCDEFGHIJKLMNOP");
    // The neighbour is left empty, so any text pixel from x 49 to 99 could only have spilled out
    // of column 1.
    table->setCellText(1, 2, "");
    table->layout();
    frameAt(*table, 1, 1);
    // "ABCD..." is 7 letters: ink to x 48, nothing from 49 to the next column.
    EXPECT_EQ(rowsPixel(*table, 47, 1), slot[2]);
    EXPECT_EQ(countIn(table->rowsImage()->target(), slot[2], 49, 0, 100, 10), 0);
}

TEST_F(tableDrawingTest, FramePiecesAreCutAtTheirPlaces) {
    // L = 100 - 2 - 2 = 96, the right cap at R = 96 + 4 + 300 - 4 = 396.
    auto table = makeTable(3, 2, true);
    // The header sits on top of the rows: 100 - 24 = 76.
    EXPECT_EQ(table->headerTop(), 76);
    EXPECT_EQ(table->headerHeight(), 24);
    const hTarget c = canvas->target();
    auto at = [&](int x, int y) {
        int w = 0, h = 0;
        // Reads back the whole target on each call, so it shows the canvas as it is at that
        // moment.
        auto all = readTargetPixels(engine, c, &w, &h);
        return all[static_cast<size_t>(y) * w + x];
    };
    EXPECT_EQ(at(95, 80), ground);
    EXPECT_EQ(at(96, 80), bandBody);
    EXPECT_EQ(at(395, 80), bandBody);
    EXPECT_EQ(at(396, 80), bandCap);
    EXPECT_EQ(at(399, 80), bandCap);
    EXPECT_EQ(at(400, 80), ground);
    EXPECT_EQ(at(96, 150), leftSide);
    EXPECT_EQ(at(99, 150), leftSide);
    // The rows end at y 200 and the bottom piece is 6 high, so it covers 200 to 205 and 206 is
    // background again.
    EXPECT_EQ(at(96, 200), bottomBody);
    EXPECT_EQ(at(395, 205), bottomBody);
    EXPECT_EQ(at(396, 200), bottomCap);
    EXPECT_EQ(at(399, 205), bottomCap);
    EXPECT_EQ(at(400, 200), ground);
    EXPECT_EQ(at(200, 206), ground);
    // The right side lies under the translucent dark panel behind the rows.
    const std::uint32_t right = at(397, 150);
    // The blend has to change the side's colour without hiding it: the lowest byte stays 0 and the
    // third byte stays above 0x40.
    EXPECT_NE(right, rightSide);
    EXPECT_EQ(right & 0xFF, 0u);
    EXPECT_GT((right >> 16) & 0xFF, 0x40u);
    // The panel darkens the canvas behind the rows.
    EXPECT_LT(at(200, 150) & 0xFF, ground & 0xFF);
}

TEST_F(tableDrawingTest, NarrowAndWideCaptions) {
    auto table = makeTable(3, 2, true);
    // The first cap takes 98 to 101, "CAP" needs 3 times 7 = 21 pixels from 102, and the last cap
    // takes 123 to 126.
    onCanvas([&] { EXPECT_TRUE(table->drawCaption("CAP", false)); });
    const hTarget c = canvas->target();
    auto at = [&](int x, int y) {
        int w = 0, h = 0;
        auto all = readTargetPixels(engine, c, &w, &h);
        return all[static_cast<size_t>(y) * w + x];
    };
    // A tab above the header band (top 76 - 20 = 56) from x 98: cap, 21 of
    // body under "CAP", then the last cap at 123.
    EXPECT_EQ(at(98, 70), captionBody);
    EXPECT_EQ(at(122, 74), captionBody);
    EXPECT_EQ(at(123, 70), captionCap);
    EXPECT_EQ(at(126, 70), captionCap);
    EXPECT_EQ(at(127, 70), ground);
    EXPECT_EQ(at(97, 70), ground);
    EXPECT_EQ(at(102, 58), slot[4]);
    EXPECT_EQ(at(200, 80), bandBody);

    // With the corner at y 400 the header begins at 400 - 24 = 376. The wide caption covers 376 to
    // 395, so the header shows through again at 397.
    auto wide = makeTable(3, 2, true, 100, 400);
    onCanvas([&] { EXPECT_TRUE(wide->drawCaption("WIDE", true)); });
    // Over the header band (top 376) from 96, the last cap at 396.
    EXPECT_EQ(at(96, 392), captionBody);
    EXPECT_EQ(at(395, 392), captionBody);
    EXPECT_EQ(at(396, 392), captionCap);
    EXPECT_EQ(at(399, 380), captionCap);
    EXPECT_EQ(at(102, 378), slot[4]);
    EXPECT_EQ(at(200, 397), bandBody);  // the band is 20 tall, the header 24

    auto bare = makeTable(3, 2);
    // A table made without a frame has no place for a caption, and the call says so by returning
    // false.
    EXPECT_FALSE(bare->drawCaption("NONE", false));
}

TEST_F(tableDrawingTest, TheHeaderShowsTextsAndSortIcons) {
    auto table = makeTable(3, 2);
    // Row 0 addresses the column headings, not a row of data.
    table->setCellText(0, 1, "AB");
    // The fifth argument gives the column a sort icon.
    table->setColumn(1, 50, 0xFFFFFFFF, false, true, 0, 0, false);
    table->layout();
    frameAt(*table, 1, 1);
    // The header band is 20 tall from 80; the line 10: texts at y 80 + 5 + 3.
    EXPECT_EQ(screenPixel(100, 88), slot[4]);
    EXPECT_EQ(screenPixel(99, 88), ground);
    // The icon follows the text: x 100, plus 14 for "AB", plus 2 is inside it. Column 2 was not
    // given an icon, so its heading must hold none of that colour.
    EXPECT_EQ(screenPixel(100 + 14 + 2, 88), sortIcon);
    EXPECT_EQ(countOnScreen(sortIcon, 150, 80, 200, 100), 0);
}

// A row is now two lines of 10, so rows start every 20 pixels and their second lines lie at y 10,
// 30 and 50. Column 3 moves there, at x 0.
TEST_F(tableDrawingTest, TwoLineRowsPutTheLastColumnUnderTheFirst) {
    auto table = makeTable(3, 3, false, 100, 100, 300, 10, 10, true);
    for (int r = 1; r <= 3; ++r) table->setCellText(r, 3, "ABC");
    table->setColumn(3, 50, slot[6], false, false, 0, 0, false);
    table->layout();
    frameAt(*table, 1, 1);
    EXPECT_EQ(rowsPixel(*table, 1, 11), slot[6]);
    EXPECT_EQ(rowsPixel(*table, 1, 31), slot[6]);
    EXPECT_EQ(countIn(table->rowsImage()->target(), slot[6], 0, 0, 300, 10), 0);
    // Nothing may be left at the column's ordinary place from x 100 on, or the text would appear
    // twice.
    EXPECT_EQ(countIn(table->rowsImage()->target(), slot[6], 100, 0, 300, 100), 0);
}

TEST_F(tableDrawingTest, ATextBoxShowsItsWrappedLines) {
    // The table starts without rows; wrapping the text creates them, so rowCount() is the number
    // of lines.
    auto table = makeTable(0, 1, true);
    table->startTextMode();
    table->addWrappedText(
        "AB AB AB AB AB AB AB AB AB AB AB AB AB AB AB AB AB AB AB AB AB AB AB "
        "AB AB AB AB AB AB AB AB AB AB AB AB AB AB");
    table->layout();
    // 16 words of 14 and their blanks fill a line of 296: 37 words make 3 lines.
    ASSERT_EQ(table->rowCount(), 3);
    frameAt(*table, 1, 1);
    EXPECT_EQ(rowsPixel(*table, 1, 1), slot[2]);
    EXPECT_EQ(rowsPixel(*table, 1, 21), slot[2]);
    EXPECT_NE(rowsPixel(*table, 100, 21), slot[2]);  // the last line holds 5 words
    EXPECT_EQ(countIn(table->rowsImage()->target(), slot[2], 0, 30, 300, 100), 0);
}

}  // namespace
