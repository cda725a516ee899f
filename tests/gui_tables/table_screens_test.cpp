// Framed tables drawn with the game's fonts and styles over plain pictures
// made here, captured as <build>/artifacts/screens/tables_*.png.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "gui/scene_tracker.h"
#include "gui/table_front.h"
#include "table_fixture.h"

namespace {

std::uint32_t argb(int r, int g, int b, int a = 255) {
    auto clampByte = [](int v) {
        return static_cast<std::uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v);
    };
    return clampByte(a) << 24 | clampByte(r) << 16 | clampByte(g) << 8 | clampByte(b);
}

// A band shaded from top to bottom, with a lighter rim on its first row and
// its last capWidth columns rounded off into the rim.
void shadedBand(const std::string& file, int w, int h, int r, int g, int b, int capWidth) {
    std::vector<std::uint32_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The shade runs from +40 on the first row to -30 on the last: with h 24, row 12 gets
            // 40 - 840 / 23 = 4. The test for h > 1 keeps a band of one row from dividing by zero.
            const int shade = h > 1 ? 40 - 70 * y / (h - 1) : 0;
            std::uint32_t c = argb(r + shade, g + shade, b + shade);
            if (y == 0 || x < 1 || x >= w - 1) c = argb(r + 90, g + 90, b + 90);
            if (x >= w - capWidth && y == 0 && x == w - 1) c = argb(0, 0, 0, 0);
            px[static_cast<size_t>(y) * w + x] = c;
        }
    writePicture(file, w, h, px);
}

void screenPictures() {
    shadedBand("gfx/tables/bgscale/2_h.png", 1040, 24, 40, 60, 120, 4);
    shadedBand("gfx/tables/bgscale/2_left.png", 4, 768, 60, 80, 140, 0);
    shadedBand("gfx/tables/bgscale/2_right.png", 4, 768, 60, 80, 140, 0);
    shadedBand("gfx/tables/bgscale/2_bottom.png", 1040, 5, 60, 80, 140, 4);
    shadedBand("gfx/tables/bgscale/2.bmp_h.png", 1040, 20, 120, 60, 30, 4);
    // The strip is 768 rows of cap and body followed by 8 rows with the grip lines. Later
    // conditions override earlier ones: the light cap covers the dark edge columns in rows 0 to 3,
    // and the last block replaces them in rows 768 to 775.
    std::vector<std::uint32_t> strip(11 * 776);
    for (int y = 0; y < 776; ++y)
        for (int x = 0; x < 11; ++x) {
            std::uint32_t c = argb(150, 160, 190);
            if (x == 0 || x == 10) c = argb(90, 100, 130);
            if (y < 4) c = argb(200, 210, 235);
            if (y >= 768)
                c = (y % 2 == 0 && x > 2 && x < 8) ? argb(60, 70, 100) : argb(150, 160, 190);
            strip[static_cast<size_t>(y) * 11 + x] = c;
        }
    writePicture("gfx/tables/bgscale/2.bmp_s.png", 11, 776, strip);
    // 2 * x - 7 is twice the distance from the middle between columns 3 and 4, which gives a
    // triangle: row 0 stays empty, row 1 fills two pixels and row 7 all eight.
    std::vector<std::uint32_t> icon(8 * 8, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (std::abs(2 * x - 7) <= y) icon[static_cast<size_t>(y) * 8 + x] = argb(255, 210, 90);
    writePicture("gfx/icons/sorticon.png", 8, 8, icon);
    // The centre at 5.5 lies between the middle pixels. Column 0 is at least 5.52 away and stays
    // transparent, so the disc is 10 pixels across, with a darker rim from distance 4 outwards.
    std::vector<std::uint32_t> star(12 * 12, 0);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const double d = std::hypot(x - 5.5, y - 5.5);
            if (d < 5.5)
                star[static_cast<size_t>(y) * 12 + x] =
                    d < 4 ? argb(250, 200, 40) : argb(160, 110, 10);
        }
    writePicture("gfx/tables/bmp/230.png", 12, 12, star);
    // Two pictures of 14 rows stacked in one file; y % 14 gives each half its own clear margin of
    // one pixel.
    std::vector<std::uint32_t> button(14 * 28, 0);
    for (int y = 0; y < 28; ++y)
        for (int x = 0; x < 14; ++x)
            if (x > 0 && x < 13 && y % 14 > 0 && y % 14 < 13)
                button[static_cast<size_t>(y) * 14 + x] =
                    y < 14 ? argb(70, 140, 70) : argb(140, 230, 140);
    writePicture("gfx/tables/bmp/301.png", 14, 28, button);
}

// Supplies the table front with its canvas and its text styles. It holds plain pointers and owns
// neither, so both have to outlive it; TearDown therefore drops the front before the base class
// tears down.
class screensFront : public guiTableFront {
  public:
    screensFront(gfxImage* canvasImage, guiFontSet* fontSet)
        : canvasImage(canvasImage), fontSet(fontSet) {}

  protected:
    gfxImage* tableCanvas() const override { return canvasImage; }
    guiTextStyle* tableStyle(std::int32_t n) const override {
        // Styles count from 1, and a number outside 1 to styleCount gives null without reaching
        // the font set.
        return n >= 1 && n <= guiFontSet::styleCount ? &fontSet->style(n) : nullptr;
    }

  private:
    gfxImage* canvasImage;
    guiFontSet* fontSet;
};

class tableScreensTest : public tableTest {
  protected:
    void SetUp() override {
        tableTest::SetUp();
        // create_directory_symlink throws when the name is taken, so SetUp needs a current
        // directory that has no "fonts" entry yet.
        std::filesystem::create_directory_symlink(VELMORA_FONT_DIR, "fonts");
        fontSet.loadFonts();
        fontSet.defineGameStyles();
        screenPictures();
        std::vector<std::uint32_t> ground(1024 * 768);
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x)
                ground[static_cast<size_t>(y) * 1024 + x] =
                    argb(20 + y / 24, 60 + y / 16, 30 + x / 40);
        writePicture("ground.png", 1024, 768, ground);
        auto picture = gfxImage::fromFile("ground.png");
        onCanvas([&] { picture->draw(0, 0); });
        front = std::make_unique<screensFront>(canvas.get(), &fontSet);
    }
    void TearDown() override {
        front.reset();
        tableTest::TearDown();
    }
    // Draws one frame: the canvas with the ground first, then the tables' pass over it.
    // refreshTables runs after the scene has ended, so anything it redraws can show in the next
    // pass at the earliest.
    void framePass(std::int32_t mx, std::int32_t my) {
        guiTableInput input;
        input.mouseX = mx;
        input.mouseY = my;
        std::int32_t tip = 0;
        theSceneTracker.begin(screen, false);
        engine->Gfx_Clear(0xFF000000);
        canvas->draw(0, 0);
        front->runTablePass(input, false, tip);
        theSceneTracker.end();
        front->refreshTables();
    }
    guiFontSet fontSet;
    std::unique_ptr<screensFront> front;
};

const char* horseNames[] = {
    "Silver Arrow", "Morning Dew", "Kelso Lad",        "Bright Harbour",
    "Old Tom",      "Quiet Fury",  "Lady of the Lake", "Northern Star and Garter Lane",
    "Tin Whistle",  "Ballyhoo",    "Ring of Fire",     "Gold Leaf"};

TEST_F(tableScreensTest, FramedTablesWithCaptionSortIconsThumbHoverImagesTwoLineRowsAndATextBox) {
    // The calls below that take no table number sit between addTable and finishTable of the table
    // they belong to, so the blocks for the three tables must not be interleaved.
    onCanvas([&] {
        front->addTable(1, true, 2, 40, 120, 560, 12, 40, 5, 22, false, 0);
        front->drawTableCaption("Horses in training", false);
    });
    front->setColumn(1, 200, 0xFFFFFFFF, true, true, 0, 0, true);
    front->setColumn(2, 60, 0xFFFFFFFF, false, true, 0, 0, false);
    front->setColumn(3, 80, 0xFFFAFA00, false, true, 0, 0, false);
    front->setColumn(4, 110, 0xFFFFFFFF, false, false, 0, 0, false);
    front->setColumn(5, 60, 0xFFFFFFFF, true, false, 0, 0, false);
    const char* heads[] = {"", "Horse", "Age", "Rating", "Form", "Note"};
    for (int c = 1; c <= 5; ++c) front->setCellText(0, c, heads[c]);
    for (int r = 1; r <= 40; ++r) {
        front->setCellText(r, 1, horseNames[(r - 1) % 12]);
        front->setCellNumber(r, 2, 2 + r % 7);
        // 37 and 60 share no factor, so the 40 rows get 40 different ratings and the sort below
        // has no ties to settle.
        front->setCellNumber(r, 3, 40 + (r * 37) % 60);
        front->setCellText(r, 4, r % 3 ? "1-2-0-4" : "3-P-1");
        if (r % 4 == 1) front->setCellImage(230, r, 1, 0);
        front->setCellImage(301, r, 5, 4);
        if (r % 5 == 0) front->setRowColour(r, 3, 0xFF00F000);
    }
    // Descending by column 3, once the cells are filled: the row filled 34th comes first with 40 +
    // 1258 % 60 = 98.
    front->restoreTableSort(20003);
    // Scrolls six rows out of view. The mouse later sits at y 147, 27 below the table's top: 27 +
    // 132 = 159, and 159 / 22 leaves 7 whole rows above it, hence row 8.
    front->setTableScroll(1, 6 * 22);
    front->finishTable(1);

    onCanvas([&] {
        front->addTable(2, true, 2, 640, 120, 340, 8, 4, 3, 18, true, 0);
        front->drawTableCaption("Entries (two lines a row)", true);
    });
    // Columns 1 and 2 take 160 + 120 = 280 of the 340 on the first line; column 3 with its 330
    // fits only because it has the second line to itself.
    front->setColumn(1, 160, 0xFFFFFFFF, false, false, 0, 0, false);
    front->setColumn(2, 120, 0xFFFAFA00, false, false, 0, 0, false);
    front->setColumn(3, 330, 0xFF8C8CFF, false, false, 0, 0, false);
    // A wide caption takes the header band's place: no header texts under it.
    const char* races[] = {"", "2:15 Ascot", "3:00 York", "3:40 Newbury", "4:10 Ripon"};
    for (int r = 1; r <= 4; ++r) {
        front->setCellText(r, 1, races[r]);
        front->setCellText(r, 2, horseNames[r]);
        front->setCellText(r, 3, "Class 3, 1m 2f, going good to firm");
    }
    front->finishTable(2);

    onCanvas([&] {
        front->addTable(3, true, 2, 640, 420, 340, 9, 0, 1, 16, false, 0);
        front->drawTableCaption("Stewards' report", false);
    });
    front->startTableText();
    front->addTableText(
        "The stewards enquired into the running of Kelso Lad, who finished "
        "well beaten after being slowly away. The jockey said the colt lost "
        "his action on the bend; the vet found him lame on his near fore. "
        "No further action was taken.");
    front->finishTable(3);

    // The mouse on row 8 of the names column: the hovered cell in style 3.
    framePass(120, 120 + 22 * 1 + 5);
    framePass(120, 120 + 22 * 1 + 5);
    framePass(120, 120 + 22 * 1 + 5);
    EXPECT_EQ(front->findTable(1)->hoveredColumn(), 1);
    EXPECT_EQ(front->tableSortState(1), 20003);
    saveScreen("tables_framed");
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(VELMORA_BUILD_DIR) / "artifacts" /
                                        "screens" / "tables_framed.png"));
}

}  // namespace
