/*
 * Writes a small set of pictures and two fonts into a scratch folder, then starts each table test
 * with a canvas, a screen target and nine text styles of known colours. Tables are set up on the
 * canvas, a frame copies the canvas to the screen and draws the table over it, and the pixel
 * helpers read the result back. The picture paths are relative, so the current folder must be the
 * scratch folder before a file is written or a table made.
 */
#include "table_fixture.h"

#include "gui/scene_tracker.h"

namespace {

using namespace fixtureColour;

// Builds the font description as text, one Char line for each code from 0x21 to 0x7E, written in
// hex: the letter A becomes "Char = 41, 0, 0, 6, 10, 0, 1". All of them share the same 6 x 10
// block at the sheet's corner. The blank (hex 20) is taken from x = 64, where the sheet is clear,
// so it advances by 4 and prints nothing.
std::string blockFont(const char* sheet) {
    std::string text = "[HGEFONT]\r\nBitmap = ";
    text += sheet;
    text += "\r\n";
    char line[80];
    for (int code = 0x21; code <= 0x7E; ++code) {
        std::snprintf(line, sizeof line, "Char = %X, 0, 0, 6, 10, 0, 1\r\n", code);
        text += line;
    }
    text += "Char = 20, 64, 0, 4, 10, 0, 0\r\n";
    return text;
}

void writeFixturePictures() {
    namespace fs = std::filesystem;
    fs::create_directories("gfx/tables/bgscale");
    fs::create_directories("gfx/tables/bmp");
    fs::create_directories("gfx/icons");
    // Frame pieces at their least sizes: bands 1040 wide, sides 768 tall.
    writeBand("gfx/tables/bgscale/1_h.png", 1040, 24, bandBody, bandCap, 4);
    writeBand("gfx/tables/bgscale/1_left.png", 4, 768, leftSide, leftSide, 0);
    writeBand("gfx/tables/bgscale/1_right.png", 4, 768, rightSide, rightSide, 0);
    writeBand("gfx/tables/bgscale/1_bottom.png", 1040, 6, bottomBody, bottomCap, 4);
    writeBand("gfx/tables/bgscale/1.bmp_h.png", 1040, 20, captionBody, captionCap, 4);
    // The scroll strip: cap rows 0..3, the body to row 767 (its last 67 rows
    // in the thumb's colour), the grip 768..775.
    std::vector<std::uint32_t> strip(11 * 776);
    for (int y = 0; y < 776; ++y) {
        const std::uint32_t c = y < 4     ? thumbCap
                                : y < 701 ? stripTop
                                : y < 768 ? thumbBody
                                          : thumbGrip;
        for (int x = 0; x < 11; ++x) strip[static_cast<size_t>(y) * 11 + x] = c;
    }
    for (const char* name : {"gfx/tables/bgscale/1.bmp_s.png", "gfx/tables/bgscale/8_s.png"})
        writePicture(name, 11, 776, strip);
    std::vector<std::uint32_t> wide(15 * 776);
    // Each row of the strip has one colour, so its first pixel is enough to fill the wider row.
    // Both widths therefore change colour at the same heights.
    for (int y = 0; y < 776; ++y)
        for (int x = 0; x < 15; ++x) wide[static_cast<size_t>(y) * 15 + x] = strip[y * 11];
    writePicture("gfx/tables/bgscale/5_s.png", 15, 776, wide);
    writeBand("gfx/icons/sorticon.png", 8, 8, sortIcon, sortIcon, 0);
    writeBand("gfx/tables/bmp/230.png", 10, 10, badge, badge, 0);
    std::vector<std::uint32_t> halves(10 * 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 10; ++x)
            halves[static_cast<size_t>(y) * 10 + x] = y < 10 ? stripUp : stripDown;
    writePicture("gfx/tables/bmp/300.png", 10, 20, halves);
    // The letters' sheet: white blocks on the left, the blank's clear part on the right.
    std::vector<std::uint32_t> sheet(128 * 16, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x) sheet[static_cast<size_t>(y) * 128 + x] = 0xFFFFFFFF;
    writePicture("sheet.png", 128, 16, sheet);
    testing_support::writeFile("block.fnt", blockFont("sheet.png"));
    // These letters are 1 wide with nothing after them. Only A and the dot are defined, which is
    // enough for a text of A's cut with dots.
    testing_support::writeFile(
        "tiny.fnt",
        "[HGEFONT]\r\nBitmap = sheet.png\r\nChar = \"A\", 0, 0, 1, 10, 0, 0\r\n"
        "Char = \".\", 0, 0, 1, 10, 0, 0\r\n");
}

}  // namespace

// With a capWidth of 0 the test x >= width is never true and the picture has one colour. With
// width 1040 and capWidth 4, columns 1036 to 1039 get the cap, so a test can tell the picture's
// right end from its body.
void writeBand(const std::string& file, int width, int height, std::uint32_t body,
               std::uint32_t cap, int capWidth) {
    std::vector<std::uint32_t> argb(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            argb[static_cast<size_t>(y) * width + x] = x >= width - capWidth ? cap : body;
    writePicture(file, width, height, argb);
}

// The order matters: the old folder is remembered before the change, the pictures and fonts are
// written after it, and the fonts are loaded before a style is defined on them.
void tableTest::SetUp() {
    guiEngineTest::SetUp();
    previousFolder = std::filesystem::current_path();
    std::filesystem::current_path(scratch.path());
    writeFixturePictures();
    holder.load("block.fnt", 0xFFFFFFFF, 18);
    tinyHolder.load("tiny.fnt", 0xFFFFFFFF, 18);
    // Slots count from 1, as the table's styles do; styles[0] is left undefined and must not be
    // used for printing.
    for (int k = 1; k <= 9; ++k) styles[k].define(18, fixtureColour::slot[k], &holder);
    // Size 9 on a font loaded at 18 halves the letters, which gives widths that are not whole
    // pixels.
    tinyStyle.define(9, 0xFFFFFFFF, &tinyHolder);
    canvas = gfxImage::createTarget(1024, 768, true);
    canvas->clearTarget(fixtureColour::ground);
    screen = engine->Target_Create(1024, 768, false);
}

// Ends a scene that a test left open before its targets go. The canvas, fonts and screen are
// released while the engine still exists, and the old folder comes back last.
void tableTest::TearDown() {
    theSceneTracker.endIfBegun();
    canvas.reset();
    holder.unload();
    tinyHolder.unload();
    if (engine) engine->Target_Free(screen);
    guiEngineTest::TearDown();
    std::filesystem::current_path(previousFolder);
}

void tableTest::beginCanvas() {
    theSceneTracker.begin(canvas->target(), false);
}

void tableTest::endCanvas() {
    theSceneTracker.endIfBegun();
}

std::unique_ptr<guiTable> tableTest::makeTable(std::int32_t rowCount, std::int32_t columnCount,
                                               bool withFrame, std::int32_t x, std::int32_t y,
                                               std::int32_t width, std::int32_t visibleRows,
                                               std::int32_t rowHeight, bool twoLineRows,
                                               std::int32_t scrollImage) {
    auto table = std::make_unique<guiTable>();
    // setUp draws the frame and panel on the canvas, so it needs an open scene there. Without a
    // frame it gets a null path.
    onCanvas([&] {
        table->setUp(&styles[4], withFrame, 7, withFrame ? frameBase1 : nullptr, x, y, width,
                     visibleRows, rowCount, columnCount, rowHeight, 2, twoLineRows, scrollImage,
                     canvas.get());
    });
    table->setStyles(&styles[1], &styles[2], &styles[3], &styles[4], &styles[5], &styles[6],
                     &styles[7], &styles[8], &styles[9]);
    // Asks the table for its column count because setUp may have cut the number given: 31 becomes
    // 29.
    for (std::int32_t c = 1; c <= table->columnCount(); ++c)
        table->setColumn(c, 50, 0xFFFFFFFF, false, false, 0, 0, false);
    return table;
}

// The canvas goes first because it is the background. Input is handled before drawing so that the
// picture shows its effect, and refresh waits until the screen's scene has ended, since the rows
// have a target of their own. Without a report from the caller, a local one takes the answers.
bool tableTest::frame(guiTable& table, const guiTableInput& input, guiTableReport* report) {
    guiTableReport local;
    theSceneTracker.begin(screen, false);
    engine->Gfx_Clear(0xFF000000);
    canvas->draw(0, 0);
    const bool onBar = table.handleInput(input, report ? *report : local);
    table.draw();
    theSceneTracker.end();
    table.refresh();
    return onBar;
}

// Sets the mouse place and leftClick only; leftPressed keeps its default. A test that needs a
// press must fill the input itself and call frame.
bool tableTest::frameAt(guiTable& table, std::int32_t mx, std::int32_t my, bool click) {
    guiTableInput input;
    input.mouseX = mx;
    input.mouseY = my;
    input.leftClick = click;
    return frame(table, input);
}

std::uint32_t tableTest::screenPixel(int x, int y) {
    return pixel(screen, x, y);
}

// x and y count from the corner of the rows' own image, not from the screen.
std::uint32_t tableTest::rowsPixel(guiTable& table, int x, int y) {
    return pixel(table.rowsImage()->target(), x, y);
}

// The right and bottom edges are not counted, and the rectangle is clipped to the target: 0, 0,
// 10, 10 covers 100 pixels at most. Only exact matches count, so blended pixels are left out. The
// target is read once for the whole count.
int tableTest::countIn(hTarget target, std::uint32_t colour, int x1, int y1, int x2, int y2) {
    int w = 0, h = 0;
    std::vector<std::uint32_t> all = readTargetPixels(engine, target, &w, &h);
    int n = 0;
    for (int y = std::max(y1, 0); y < std::min(y2, h); ++y)
        for (int x = std::max(x1, 0); x < std::min(x2, w); ++x)
            if (all[static_cast<size_t>(y) * w + x] == colour) ++n;
    return n;
}

int tableTest::countOnScreen(std::uint32_t colour, int x1, int y1, int x2, int y2) {
    return countIn(screen, colour, x1, y1, x2, y2);
}

void tableTest::saveScreen(const std::string& name) {
    // Starts from the build folder, because during a test the current folder is the scratch one.
    const std::filesystem::path folder =
        std::filesystem::path(VELMORA_BUILD_DIR) / "artifacts" / "screens";
    std::filesystem::create_directories(folder);
    int w = 0, h = 0;
    std::vector<std::uint32_t> all = readTargetPixels(engine, screen, &w, &h);
    writePicture((folder / (name + ".png")).string(), w, h, all);
}
