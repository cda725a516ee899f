#pragma once
// A headless engine, run from a scratch folder that holds the table's
// pictures at their least sizes and a font whose letters are plain blocks:
// every printable letter 6 x 10 plus 1 after it (7 across), a blank 4
// across, line height 10. Each style slot prints in a colour of its own.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gui/gfx_image.h"
#include "gui/gui_table.h"
#include "gui/text_styles.h"
#include "gui_fixture.h"
#include "platform/engine.h"
#include "platform/engine_testing.h"

// Colours of the fixture pictures and of style slots 1..9.
namespace fixtureColour {
inline constexpr std::uint32_t ground = 0xFF303030;
inline constexpr std::uint32_t bandBody = 0xFF0000A0, bandCap = 0xFFA000A0;
inline constexpr std::uint32_t leftSide = 0xFF00A000, rightSide = 0xFFA0A000;
inline constexpr std::uint32_t bottomBody = 0xFF008080, bottomCap = 0xFF800000;
inline constexpr std::uint32_t captionBody = 0xFF4040FF, captionCap = 0xFFFF4040;
inline constexpr std::uint32_t thumbCap = 0xFFFF8000, thumbBody = 0xFF808080,
                               thumbGrip = 0xFF00FF80, stripTop = 0xFF102030;
inline constexpr std::uint32_t sortIcon = 0xFFFF00FF;
inline constexpr std::uint32_t badge = 0xFF10E0E0;
inline constexpr std::uint32_t stripUp = 0xFFE01010, stripDown = 0xFF10E010;
inline constexpr std::uint32_t slot[10] = {0,          0xFFC0C0C0, 0xFFFFFFFF, 0xFFFFFF00,
                                           0xFF00FFFF, 0xFFFF0000, 0xFF00FF00, 0xFF4080FF,
                                           0xFFFF80FF, 0xFFFFA000};
}  // namespace fixtureColour

// Fixture picture files (relative to the scratch folder the test runs in).
inline constexpr const char* frameBase1 = ".\\gfx\\tables\\bgscale\\1";
inline constexpr const char* badgeFile = ".\\gfx\\tables\\bmp\\230.png";  // 10 x 10
inline constexpr const char* stripFile = ".\\gfx\\tables\\bmp\\300.png";  // 10 x 20, two halves

class tableTest : public guiEngineTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A table set up on the canvas (its frame and panel drawn there) with
    // the nine fixture styles; columns of width 50 unless given.
    std::unique_ptr<guiTable> makeTable(std::int32_t rowCount, std::int32_t columnCount,
                                        bool frame = false, std::int32_t x = 100,
                                        std::int32_t y = 100, std::int32_t width = 300,
                                        std::int32_t visibleRows = 10, std::int32_t rowHeight = 10,
                                        bool twoLineRows = false, std::int32_t scrollImage = 0);
    // One frame on the screen target: the canvas, the table's input and
    // drawing, then the rows rendered after the frame. Returns the
    // over-scroll-bar answer.
    bool frame(guiTable& table, const guiTableInput& input, guiTableReport* report = nullptr);
    bool frameAt(guiTable& table, std::int32_t mx, std::int32_t my, bool click = false);
    // Runs fn with a scene open on the canvas (as a screen's build does).
    template <typename fnType>
    void onCanvas(const fnType& fn) {
        beginCanvas();
        fn();
        endCanvas();
    }
    void beginCanvas();
    void endCanvas();

    std::uint32_t screenPixel(int x, int y);
    std::uint32_t rowsPixel(guiTable& table, int x, int y);
    // How many pixels of the colour lie in the rectangle of the screen.
    int countOnScreen(std::uint32_t colour, int x1, int y1, int x2, int y2);
    int countIn(hTarget target, std::uint32_t colour, int x1, int y1, int x2, int y2);
    // The screen target as <build>/artifacts/screens/<name>.png.
    void saveScreen(const std::string& name);

    guiTextStyle* slotStyle(int k) { return &styles[k]; }
    guiTextStyle tinyStyle;  // the tiny font at half size: half a pixel a letter

    std::filesystem::path previousFolder;
    std::unique_ptr<gfxImage> canvas;
    hTarget screen = 0;
    guiFontHolder holder, tinyHolder;
    guiTextStyle styles[10];
};

// A picture of one colour, with its last capWidth columns in another.
void writeBand(const std::string& file, int width, int height, std::uint32_t body,
               std::uint32_t cap, int capWidth);
