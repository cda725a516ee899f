/*
 * Checks how text is measured, wrapped and drawn from one native font at many sizes. A holder
 * loads the font, styles point to that holder and put their own size and colour on it, and a font
 * set hands out styles by number. Since styles of one holder share its font, what one call leaves
 * on the font can show in the next, and several cases rely on that. Drawing cases make a target,
 * draw between the scene tracker's begin and end, then read pixels back and free the target.
 * Expected widths come from the fixture's glyphs at size 18, scaled and cut to whole pixels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "font_fixture.h"
#include "gui/scene_tracker.h"
#include "gui/text_styles.h"

namespace {

// Colours are alpha, red, green, blue from the top byte down, here fully opaque, so a pixel can be
// compared with them exactly.
constexpr std::uint32_t black = 0xFF000000;
constexpr std::uint32_t white = 0xFFFFFFFF;

// Gives each test a freshly loaded holder. Styles keep a pointer to it, so it is a member and
// outlives the styles a test makes.
class textStyleTest : public fontTest {
  protected:
    void SetUp() override {
        fontTest::SetUp();
        // The 18 is the native size: a style of size s draws at scale s / 18, and size 0 stands
        // for 18 itself.
        holder.load(fixtureFont.c_str(), white, 18);
    }
    guiTextStyle styleOfSize(std::int32_t size) {
        guiTextStyle s;
        s.define(size, white, &holder);
        return s;
    }
    guiFontHolder holder;
};

// Only the width matters to the wrapping cases; the height of 100 holds the longest of them, four
// lines of 16.
guiRect boxOfWidth(std::int32_t w) {
    return guiRect{0, 0, w, 100};
}

}  // namespace

TEST_F(textStyleTest, AStyleMeasuresAtSizeOverNativeSizeButGivesTheUnscaledLineHeight) {
    struct measureCase {
        std::int32_t size;
        std::int32_t width;  // "AAAA" is 44 at scale 1
    };
    // The scaled width is cut, not rounded: 44 x 13 / 18 = 31.8 gives 31, and 44 x 28 / 18 = 68.4
    // gives 68.
    const measureCase cases[] = {{18, 44}, {10, 24}, {13, 31}, {28, 68}, {9, 22}};
    for (const measureCase& c : cases) {
        guiTextStyle style = styleOfSize(c.size);
        // Starting at -1 shows whether measure writes both results, since no real width or height
        // is negative.
        std::int32_t w = -1, h = -1;
        EXPECT_EQ(style.measure("AAAA", &w, &h), c.width) << c.size;
        EXPECT_EQ(w, c.width) << c.size;
        EXPECT_EQ(h, 16) << c.size;
    }
    // Size 0 is replaced by the holder's native size when the style is defined.
    guiTextStyle native = styleOfSize(0);
    EXPECT_EQ(native.size(), 18);
    // Measuring puts only the scale onto the font.
    guiTextStyle red;
    // The style is red and the font is then set to green, so a measure that also put the style's
    // colour on the font would be seen. Only apply may turn it red.
    red.define(18, 0xFFFF0000, &holder);
    holder.setColour(0xFF00FF00);
    red.measure("A");
    EXPECT_EQ(holder.font()->GetColor(), 0xFF00FF00u);
    red.apply();
    EXPECT_EQ(holder.font()->GetColor(), 0xFFFF0000u);
}

TEST_F(textStyleTest, PrintReturnsTheFirstLinesWidthAndPrintLineTheLineHeight) {
    guiTextStyle style = styleOfSize(9);
    hTarget target = makeTarget(64, 64, black);
    theSceneTracker.begin(target, false);
    // AB is 11 + 7 = 18 wide, 9 at half size. The wider second line, 40 at half size, must not
    // count.
    EXPECT_EQ(style.print("AB\nWWWW", 0, 0), 9);
    // The holder prints with the scale the style left on the font: W covers x 0 to 9 instead of 0
    // to 19, while the returned line height stays at the unscaled 16.
    EXPECT_EQ(holder.printLine("W", 0, 40), 16);
    theSceneTracker.end();
    EXPECT_EQ(pixel(target, 9, 40), white);
    EXPECT_EQ(pixel(target, 10, 40), black);
    engine->Target_Free(target);
    holder.setSize(9);
    EXPECT_FLOAT_EQ(holder.font()->GetScale(), 0.5f);
}

// The break is estimated from the average character width: box width / text width x length, cut to
// a whole position, then back to a blank. For "AAA AAA AAA" in 75 that is 75 / 107 x 11 = 7, which
// is the second blank, so two words stay together. A first word too wide for the box is kept
// whole.
TEST_F(textStyleTest, WrapLinesBreaksAtTheBlankBeforeItsEstimate) {
    struct wrapCase {
        const char* name;
        const char* text;
        std::int32_t size, width;
        std::vector<std::string> lines;
    };
    // A is 11 wide, B 7, a blank 4, W 20 (at size 18).
    const wrapCase cases[] = {
        {"three words, room for two", "AAA AAA AAA", 18, 75, {"AAA AAA", "AAA"}},
        // The estimate (60 / 95 x 11 = 6) lands before the blank that would
        // still fit, so the first line keeps one word.
        {"estimate short of the best blank", "AAA BBB AAA", 18, 60, {"AAA", "BBB AAA"}},
        {"fits whole", "AAA BBB AAA", 18, 95, {"AAA BBB AAA"}},
        {"CR LF ends a line", "AA\r\nBB AA", 18, 100, {"AA", "BB AA"}},
        {"CR LF line too wide", "AAA AAA AAA\r\nB", 18, 75, {"AAA AAA", "AAA", "B"}},
        {"word wider than the box", "WWWWW AA", 18, 50, {"WWWWW", "AA"}},
        {"only a wide word", "WWWWW", 18, 50, {"WWWWW"}},
        {"wide word then CR LF", "WWWWW\r\nA", 18, 50, {"WWWWW", "A"}},
        {"half size", "AAA AAA AAA", 9, 30, {"AAA", "AAA", "AAA"}},
    };
    for (const wrapCase& c : cases) {
        guiTextStyle style = styleOfSize(c.size);
        std::vector<std::string> lines;
        // With the flag false the result is the number of lines, and up to 10 are stored. Entry 0
        // is an empty placeholder, so the text's lines start at index 1.
        const std::int32_t count = style.wrapLines(c.text, boxOfWidth(c.width), &lines, false, 10);
        EXPECT_EQ(count, static_cast<std::int32_t>(c.lines.size())) << c.name;
        ASSERT_FALSE(lines.empty()) << c.name;
        EXPECT_EQ(lines[0], "") << c.name;
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()), c.lines) << c.name;
        // Counting gives the unscaled line height per line, whatever the size.
        EXPECT_EQ(style.wrapLines(c.text, boxOfWidth(c.width), nullptr, true, 0),
                  16 * static_cast<std::int32_t>(c.lines.size()))
            << c.name;
    }
}

TEST_F(textStyleTest, WrapLinesStoresAtMostTheLinesAskedForButCountsThemAll) {
    guiTextStyle style = styleOfSize(18);
    std::vector<std::string> lines;
    // The cap of 2 limits what is stored, not the count: four words of 33 in a box of 40 make four
    // lines, and the vector ends up with the placeholder and two of them.
    EXPECT_EQ(style.wrapLines("AAA AAA AAA AAA", boxOfWidth(40), &lines, false, 2), 4);
    EXPECT_EQ(lines, (std::vector<std::string>{"", "AAA", "AAA"}));
    // Empty text makes no line at all, so both the count and the height are 0.
    EXPECT_EQ(style.wrapLines("", boxOfWidth(40), &lines, false, 2), 0);
    EXPECT_EQ(style.wrapLines("", boxOfWidth(40), nullptr, true, 2), 0);
}

// This splitter adds up character widths and breaks as soon as the sum is equal to or above the
// width, at the last usable blank or else before the character that reached it. In 75, "AAA AAA "
// sums to 74 and the next A reaches 85, so the break falls on the second blank. The blank broken
// at is dropped, and a final line feed adds no empty line.
TEST_F(textStyleTest, LongTextLinesBreakWhereTheWidthIsReached) {
    struct longCase {
        const char* name;
        std::string text;
        std::int32_t width;
        std::vector<std::string> lines;
    };
    const longCase cases[] = {
        {"room for two words", "AAA AAA AAA", 75, {"AAA AAA", "AAA"}},
        {"the blank itself reaches the width", "AAA AAA AAA", 74, {"AAA AAA", "AAA"}},
        {"reaching the width exactly breaks", "AAA AAA AAA", 70, {"AAA", "AAA", "AAA"}},
        {"a word is broken at the width", "WWWWW", 50, {"WW", "WW", "W"}},
        {"a blank at position 1 is no break", "A WWWW", 50, {"A W", "WW", "W"}},
        {"a blank after a blank is no break", "AA  BBBBBBBB", 50, {"AA", " BBBBBB", "BB"}},
        {"line feeds", "AA\n\nB\n", 100, {"AA", "", "B"}},
    };
    for (const longCase& c : cases)
        EXPECT_EQ(holder.longTextLines(c.text.c_str(), c.width), c.lines) << c.name;
    // 1500 Bs are 10500 wide and would fit in 20000, so the split here comes from the limit of
    // 1023 characters in a line, leaving 477.
    const std::vector<std::string> capped =
        holder.longTextLines(std::string(1500, 'B').c_str(), 20000);
    ASSERT_EQ(capped.size(), 2u);
    EXPECT_EQ(capped[0].size(), 1023u);
    EXPECT_EQ(capped[1].size(), 477u);
}

// The text's length picks the way it is laid out: up to 1023 characters it is printed in one go
// and the box height is returned, from 1024 on it is split into lines and the height used is
// returned.
TEST_F(textStyleTest, BoxedTextOf1024CharactersIsLaidOutLineByLine) {
    guiTextStyle style = styleOfSize(9);  // scale 0.5: W is 10 x 8
    const guiRect box{0, 0, 500, 300};
    std::string shortText = "W\nW";
    // Three characters and 1021 blanks make exactly 1024, the shortest text that takes the long
    // way, with the same visible ink as the short text.
    std::string longText = "W\nW" + std::string(1021, ' ');
    ASSERT_EQ(longText.size(), 1024u);

    hTarget target = makeTarget(512, 320, black);
    theSceneTracker.begin(target, false);
    EXPECT_EQ(style.printBoxed(shortText.c_str(), box), 300);
    theSceneTracker.end();
    // printfb spaces lines by the scaled line height.
    EXPECT_EQ(inkBox(target, black), (std::vector<int>{0, 0, 10, 16}));
    engine->Target_Free(target);

    target = makeTarget(512, 320, black);
    theSceneTracker.begin(target, false);
    const std::int32_t used = style.printBoxed(longText.c_str(), box);
    theSceneTracker.end();
    // The blanks wrap onto further lines of their own, so more than the two lines with a W, 32
    // pixels, are used.
    EXPECT_EQ(used,
              16 * static_cast<std::int32_t>(holder.longTextLines(longText.c_str(), 500).size()));
    EXPECT_GT(used, 32);
    // printLong spaces lines by the unscaled line height.
    EXPECT_EQ(pixel(target, 0, 7), white);
    // Each W is 8 high, so the first ends at row 7 and the second starts at row 16. Spacing by the
    // scaled height would put ink at row 12.
    EXPECT_EQ(pixel(target, 0, 12), black);
    EXPECT_EQ(pixel(target, 0, 16), white);
    EXPECT_EQ(pixel(target, 0, 24), black);
    engine->Target_Free(target);

    // One character below the limit still takes the short way and returns the box height.
    std::string almost(1023, 'A');
    EXPECT_EQ(style.printBoxed(almost.c_str(), box), 300);
}

TEST_F(textStyleTest, BoxedTextLeavesTheCallersTextAloneAndPrintsPercentSignsAsTheyStand) {
    guiTextStyle style = styleOfSize(18);
    const char text[] = "AA\r\nBB";
    hTarget target = makeTarget(128, 64, black);
    theSceneTracker.begin(target, false);
    style.printBoxed(text, guiRect{0, 0, 100, 60});
    // Were the text taken as a format, these would fetch arguments nobody passed, and %n would
    // write through one.
    style.printBoxed("%s%d%n", guiRect{0, 40, 100, 60});
    theSceneTracker.end();
    EXPECT_STREQ(text, "AA\r\nBB");
    // The pair became a blank and a line feed: BB starts the second line.
    EXPECT_EQ(pixel(target, 0, 16), white);
    // The second B covers x 7 to 13, and row 25 lies within the second line, rows 16 to 31.
    EXPECT_EQ(pixel(target, 12, 25), white);
    // Six bytes without letters, six question marks of 5 pixels.
    EXPECT_EQ(pixel(target, 29, 45), white);
    EXPECT_EQ(pixel(target, 30, 45), black);
    engine->Target_Free(target);
}

// Numbers 1 to 42 are styles. Slots 0 and 43 exist but stay empty, so they can be asked for
// without being usable.
TEST(FontSet, StylesAreDefinedAsTheGameUsesThem) {
    guiFontSet set;
    set.defineGameStyles();
    EXPECT_EQ(set.highestStyle(), 42);
    struct styleCase {
        int n, holder;
        std::int32_t size;
        std::uint32_t colour;
    };
    const styleCase cases[] = {{1, 1, 16, 0xFF000000},  {8, 1, 13, 0xFFFF0000},
                               {13, 6, 28, 0xFFA4DDE6}, {24, 3, 18, 0xFFFFFFFF},
                               {35, 4, 12, 0xFF000000}, {37, 5, 20, 0xFF000000},
                               {39, 2, 10, 0xFF000000}, {42, 1, 13, 0xFF000000}};
    for (const styleCase& c : cases) {
        guiTextStyle& s = set.style(c.n);
        EXPECT_EQ(s.fontHolder(), &set.holder(c.holder)) << c.n;
        EXPECT_EQ(s.size(), c.size) << c.n;
        EXPECT_EQ(s.currentColour(), c.colour) << c.n;
        EXPECT_EQ(set.definedColour(c.n), c.colour) << c.n;
    }
    EXPECT_TRUE(set.style(0).empty());
    EXPECT_TRUE(set.style(43).empty());
    // These numbers must give separate objects, as a style's colour can be changed in place.
    EXPECT_NE(&set.style(7), &set.style(10));
    EXPECT_NE(&set.style(8), &set.style(17));
}

// Selecting an empty slot or a number out of range falls back to style 1. Asking for a style
// directly does so for a negative number, yet hands out the empty slots 0 and 43 as they are.
TEST(FontSet, AStyleNumberThatIsNoStyleSelectsStyleOne) {
    guiFontSet set;
    set.defineGameStyles();
    for (int n : {0, -1, 43, 44, 1000}) {
        set.selectStyle(n);
        EXPECT_EQ(&set.currentStyle(), &set.style(1)) << n;
    }
    set.selectStyle(42);
    EXPECT_EQ(&set.currentStyle(), &set.style(42));
    EXPECT_EQ(&set.style(-5), &set.style(1));
}

TEST(FontSet, ARecolouredStyleGetsItsDefinedColourBack) {
    guiFontSet set;
    set.defineGameStyles();
    // The new colour goes into the style only; the set keeps the defined one apart, which is what
    // restoreColour puts back.
    set.style(8).setColour(0xFF123456);
    EXPECT_EQ(set.style(8).currentColour(), 0xFF123456u);
    set.restoreColour(8);
    EXPECT_EQ(set.style(8).currentColour(), 0xFFFF0000u);
    set.restoreColour(99);  // no such slot: nothing happens
}

TEST_F(textStyleTest, AStyleOnAMissingFontDrawsAndMeasuresNothing) {
    guiFontHolder none;
    // The load fails for want of the file, but the native size of 18 is still kept, so a style of
    // size 0 gets it.
    none.load(scratch.file("none.fnt").c_str(), black, 18);
    guiTextStyle style;
    style.define(0, white, &none);
    EXPECT_EQ(style.size(), 18);
    std::int32_t w = -1, h = -1;
    EXPECT_EQ(style.measure("AAA", &w, &h), 0);
    EXPECT_EQ(h, 0);
    hTarget target = makeTarget(32, 32, black);
    theSceneTracker.begin(target, false);
    EXPECT_EQ(style.print("AAA", 0, 0), 0);
    // The short way returns the box height even though nothing is drawn; the long way finds no
    // lines and returns 0.
    EXPECT_EQ(style.printBoxed("AAA", guiRect{0, 0, 30, 30}), 30);
    EXPECT_EQ(style.printBoxed(std::string(1100, 'A').c_str(), guiRect{0, 0, 30, 30}), 0);
    theSceneTracker.end();
    EXPECT_EQ(inkBox(target, black), (std::vector<int>{0, 0, 0, 0}));
    engine->Target_Free(target);
    // Without a font the text measures 0, which fits any box, so it stays one line.
    EXPECT_EQ(style.wrapLines("AAA", guiRect{0, 0, 30, 30}, nullptr, false, 1), 1);
}

TEST_F(textStyleTest, ASizedSheetBesideTheFontServesTextOfItsSizeOnly) {
    // Grey is used by no style here, so a grey pixel proves the glyph came from the sheet. Its A
    // (41 in hex) is 3 x 5.
    writePicture(scratch.file("small.png"), 8, 8, std::vector<std::uint32_t>(64, 0xFF808080));
    fontFile("fixture_9.fnt", "[HGEFONT]\r\nBitmap = small.png\r\nChar = 41, 0, 0, 3, 5, 0, 0\r\n");
    holder.loadSizedSheet(9);
    holder.loadSizedSheet(12);  // no such file: size 12 stays scaled
    holder.loadSizedSheet(18);  // the native size needs none
    EXPECT_TRUE(holder.font()->hasScaledSheet(0.5f));
    EXPECT_FALSE(holder.font()->hasScaledSheet(12.0f / 18));
    EXPECT_FALSE(holder.font()->hasScaledSheet(1.0f));

    guiTextStyle half = styleOfSize(9), larger = styleOfSize(12);
    // Four As of the sheet's 3-pixel glyph would not give 22; 44 x 9 / 18 does.
    EXPECT_EQ(half.measure("AAAA"), 22);  // widths stay scaled from the native font
    hTarget target = makeTarget(64, 32, black);
    theSceneTracker.begin(target, false);
    half.print("A", 0, 0);
    larger.print("A", 0, 16);
    theSceneTracker.end();
    EXPECT_EQ(pixel(target, 1, 4), 0xFF808080u);
    // The native A at half size would be 6 rows high and white, reaching row 5, so black there
    // confirms the sheet's 5 rows.
    EXPECT_EQ(pixel(target, 1, 5), black);
    EXPECT_EQ(pixel(target, 1, 16 + 7), white);  // 12 x 12 / 18 high
    engine->Target_Free(target);

    // A font never loaded takes no sheet.
    guiFontHolder none;
    none.loadSizedSheet(9);
    EXPECT_EQ(none.font(), nullptr);
}
