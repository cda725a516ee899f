/*
 * Loads small font files written for the tests and checks how hgeFont reads, measures, breaks and
 * draws text. The expected numbers all come from the letters' widths, with the space before and
 * after each one, so measuring and drawing can be compared pixel by pixel. Broken files have to
 * leave a font that can still be used and draws nothing. The last tests attach a smaller sheet for
 * one scale, coloured grey so that its letters can be told from scaled native ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "font_fixture.h"
#include "gui/hge_font.h"
#include "gui/scene_tracker.h"

namespace {

constexpr std::uint32_t black = 0xFF000000;
constexpr std::uint32_t white = 0xFFFFFFFF;

// The width of the letter in the sheet alone, without the space before or after it and unaffected
// by the font's scale.
float rectWidth(const hgeSprite* s) {
    float x, y, w, h;
    s->GetTextureRect(&x, &y, &w, &h);
    return w;
}

}  // namespace

TEST_F(fontTest, EveryGoodCharLineMakesALetterAndEveryBadOneIsSkipped) {
    hgeFont font(fixtureFont.c_str());
    EXPECT_TRUE(font.hasTexture());
    EXPECT_EQ(font.GetHeight(), 16);  // the skipped 30-high letter does not count
    // The later line for A (code 41) replaced the quoted one.
    ASSERT_NE(font.GetSprite('A'), nullptr);
    EXPECT_EQ(rectWidth(font.GetSprite('A')), 8);
    EXPECT_EQ(font.GetPreWidth('A'), 1);
    EXPECT_EQ(font.GetPostWidth('A'), 2);
    EXPECT_EQ(rectWidth(font.GetSprite('B')), 6);
    EXPECT_EQ(rectWidth(font.GetSprite(' ')), 4);
    // Bytes without a letter fall back to "?".
    for (int c : {int('C'), int('D'), int('E'), int('F'), int('G'), int('H'), int('"'), 0xF4, 0xA3})
        EXPECT_EQ(font.GetSprite(static_cast<unsigned char>(c)), font.GetSprite('?')) << c;
}

TEST_F(fontTest, WidthsCountWidthPrePostAndTrackingTimesScale) {
    hgeFont font(fixtureFont.c_str());
    struct widthCase {
        const char* text;
        float scale, tracking;
        bool multiline;
        float expected;
    };
    // AB is (1 + 8 + 2) + (6 + 1) = 18. Tracking is added after every letter, the last included:
    // 18 + 2 x 2 = 22. Without multiline, measuring stops at the line feed; with it, the widest
    // line counts, here 3 x 20 = 60.
    const widthCase cases[] = {
        {"AB", 1, 0, false, 18},      {"A B", 1, 0, false, 22},    {"AB", 1, 2, false, 22},
        {"AB", 0.5f, 0, false, 9},    {"Zq", 1, 0, false, 10},  // two "?"
        {"AB\nWWW", 1, 0, false, 18}, {"AB\nWWW", 1, 0, true, 60}, {"", 1, 0, true, 0},
    };
    for (const widthCase& c : cases) {
        // Scale and tracking stay with the font, so each case sets both and takes nothing over
        // from the one before.
        font.SetScale(c.scale);
        font.SetTracking(c.tracking);
        EXPECT_FLOAT_EQ(font.GetStringWidth(c.text, c.multiline), c.expected) << c.text;
    }
}

TEST_F(fontTest, RenderPlacesEachLetterAtPreAndAdvancesByWhatItMeasures) {
    hgeFont font(fixtureFont.c_str());
    hTarget target = makeTarget(128, 64, black);
    theSceneTracker.begin(target, false);
    font.Render(10, 5, HGETEXT_LEFT, "AB\nW");
    theSceneTracker.end();
    EXPECT_EQ(pixel(target, 10, 5), black);  // A's pre
    EXPECT_EQ(pixel(target, 11, 5), white);
    // The last pixel of A: column 11 + 8 - 1 = 18 and row 5 + 12 - 1 = 16.
    EXPECT_EQ(pixel(target, 18, 16), white);
    EXPECT_EQ(pixel(target, 19, 5), black);
    EXPECT_EQ(pixel(target, 20, 5), black);  // A's post
    EXPECT_EQ(pixel(target, 21, 5), white);  // x advanced by 1 + 8 + 2
    EXPECT_EQ(pixel(target, 26, 14), white);
    EXPECT_EQ(pixel(target, 26, 15), black);  // B is 10 high
    EXPECT_EQ(pixel(target, 27, 5), black);   // and ends, with its post, at 10 + 18
    EXPECT_FLOAT_EQ(font.GetStringWidth("AB"), 18);
    // The line feed moves down by the line height (16) and back to x.
    EXPECT_EQ(pixel(target, 10, 21), white);
    // The last pixel of W, which is 20 x 16 and starts at (10, 21).
    EXPECT_EQ(pixel(target, 29, 36), white);
    EXPECT_EQ(pixel(target, 30, 36), black);
    EXPECT_EQ(pixel(target, 10, 37), black);
    engine->Target_Free(target);
}

TEST_F(fontTest, ScaledLinesAreSpacedByTheRoundedScaledHeight) {
    hgeFont font(fixtureFont.c_str());
    font.SetScale(0.75f);  // line height 12; W is 15 x 12
    hTarget target = makeTarget(64, 64, black);
    theSceneTracker.begin(target, false);
    font.Render(0, 0, HGETEXT_LEFT, "W\nW");
    theSceneTracker.end();
    // Two lines of 12 end at 24. Spacing by the unscaled height of 16 would leave a gap and end at
    // 28.
    EXPECT_EQ(inkBox(target, black), (std::vector<int>{0, 0, 15, 24}));
    engine->Target_Free(target);
}

TEST_F(fontTest, PrintfbBreaksAtBlanksAndGivesAWideWordALineOfItsOwn) {
    hgeFont font(fixtureFont.c_str());
    struct breakCase {
        const char* text;
        float width;
        const char* expected;
    };
    // A is 11 wide, B 7, a blank 4, W 20.
    const breakCase cases[] = {
        {"AA BB AA", 66, "AA BB AA"},  // 22 + 4 + 14 + 4 + 22
        {"AA BB AA", 65, "AA BB\nAA"},
        {"AA BB AA", 40, "AA BB\nAA"},  // exactly the width still fits
        {"AA BB AA", 39, "AA\nBB\nAA"},
        {"WWW A", 30, "WWW\nA"},  // 60 wide: a line of its own
        {"A WWW A", 30, "A\nWWW\nA"},
        {"AA\nBB AA", 40, "AA\nBB AA"},  // a line feed starts a new line
        {"AAAA AAAA\nA", 50, "AAAA\nAAAA\nA"},
        {"%s %d", 100, "%s %d"},
    };
    for (const breakCase& c : cases) {
        char buffer[1024];
        font.breakIntoBox(c.text, c.width, buffer);
        EXPECT_STREQ(buffer, c.expected) << c.text << " in " << c.width;
    }
    char buffer[1024];
    // The result is cut to 1023 characters, which with the closing zero just fills the caller's
    // 1024 bytes.
    font.breakIntoBox(std::string(1500, 'B').c_str(), 5000, buffer);
    EXPECT_EQ(std::string(buffer).size(), 1023u);
}

TEST_F(fontTest, AFileThatIsNotAFontStaysEmptyAndIsLogged) {
    // A single blank after the closing bracket is enough for the header to be refused, although
    // the other lines are well formed.
    const std::string bad =
        fontFile("bad.fnt", "[HGEFONT] \r\nBitmap = sheet.png\r\nChar = 41, 0, 0, 8, 12, 1, 2\r\n");
    hgeFont font(bad.c_str());
    EXPECT_FALSE(font.hasTexture());
    EXPECT_EQ(font.GetHeight(), 0);
    EXPECT_EQ(font.GetSprite('A'), nullptr);
    EXPECT_EQ(font.GetStringWidth("AAA"), 0);
    EXPECT_NE(engineLog().find("Font " + bad + " has incorrect format."), std::string::npos)
        << engineLog();
    hTarget target = makeTarget(32, 32, black);
    theSceneTracker.begin(target, false);
    // Drawing with an empty font is allowed and leaves the target as it was.
    font.Render(0, 0, HGETEXT_LEFT, "AAA");
    theSceneTracker.end();
    EXPECT_EQ(inkBox(target, black), (std::vector<int>{0, 0, 0, 0}));
    engine->Target_Free(target);

    // A file that does not exist gives the same empty font as a malformed one.
    hgeFont missing(scratch.file("none.fnt").c_str());
    EXPECT_EQ(missing.GetHeight(), 0);
    EXPECT_EQ(missing.GetStringWidth("A"), 0);
}

TEST_F(fontTest, ASheetThatCannotBeLoadedEndsReadingAndNothingIsDrawn) {
    // The order of the lines matters: A stands before the failing Bitmap line and is kept, while B
    // comes after it and is not read.
    const std::string file = fontFile("nosheet.fnt",
                                      "[HGEFONT]\r\nChar = 41, 0, 0, 8, 12, 1, 2\r\n"
                                      "Bitmap = missing.png\r\nChar = 42, 8, 0, 6, 10, 0, 1\r\n");
    hgeFont font(file.c_str());
    EXPECT_FALSE(font.hasTexture());
    ASSERT_NE(font.GetSprite('A'), nullptr);  // read before the sheet: kept, without texture
    EXPECT_EQ(font.GetSprite('B'), nullptr);
    // Measuring needs no texture: 2 x (1 + 8 + 2) = 22.
    EXPECT_EQ(font.GetStringWidth("AA"), 22);
    hTarget target = makeTarget(32, 32, black);
    theSceneTracker.begin(target, false);
    font.Render(0, 0, HGETEXT_LEFT, "AA");
    theSceneTracker.end();
    EXPECT_EQ(inkBox(target, black), (std::vector<int>{0, 0, 0, 0}));
    engine->Target_Free(target);
}

TEST_F(fontTest, TheSheetIsFoundBesideTheFontWrittenWithBackslashes) {
    std::filesystem::create_directory(scratch.path() / "fonts");
    std::filesystem::copy_file(scratch.file("sheet.png"), scratch.path() / "fonts" / "sheet.png");
    const std::string file = (scratch.path() / "fonts" / "f.fnt").string();
    testing_support::writeFile(file, fixtureFontText);
    // The path mixes the scratch folder's own separators with backslashes, and the sheet's folder
    // has to be worked out from it all the same.
    std::string windowsStyle = scratch.path().string() + "\\fonts\\f.fnt";
    hgeFont font(windowsStyle.c_str());
    EXPECT_TRUE(font.hasTexture());
    EXPECT_EQ(font.GetHeight(), 16);
}

namespace {

constexpr std::uint32_t grey = 0xFF808080;

// A sheet of grey letters, for the fixture font drawn at half size: A is
// 3 x 5, B 2 x 5, both plain grey, so what is drawn from it shows.
class scaledSheetTest : public fontTest {
  protected:
    void SetUp() override {
        fontTest::SetUp();
        // The whole sheet is one grey, so the letter rectangles below can lie anywhere in it.
        writePicture(scratch.file("small.png"), 16, 8, std::vector<std::uint32_t>(16 * 8, grey));
        smallFont = fontFile("fixture_9.fnt",
                             "[HGEFONT]\r\nBitmap = small.png\r\n"
                             "Char = 41, 0, 0, 3, 5, 0, 0\r\nChar = 42, 4, 0, 2, 5, 0, 0\r\n");
    }
    std::string smallFont;
};

}  // namespace

TEST_F(scaledSheetTest, TextAtTheSheetsScaleDrawsItsLettersUnscaledOnWholePixels) {
    hgeFont font(fixtureFont.c_str());
    // Red is set before the sheet is added and white after it. Grey pixels below therefore prove
    // that the sheet took the later colour.
    font.SetColor(0xFFFF0000);
    font.addScaledSheet(0.5f, std::make_unique<hgeFont>(smallFont.c_str()));
    EXPECT_TRUE(font.hasScaledSheet(0.5f));
    // This product may miss 0.5 by a rounding error, so scales have to be matched with some
    // tolerance and not bit by bit.
    EXPECT_TRUE(font.hasScaledSheet(100.0f / 18 * 9 / 100));  // the same scale by another path
    EXPECT_FALSE(font.hasScaledSheet(0.25f));
    font.SetColor(white);
    font.SetScale(0.5f);
    // The layout stays the font's own.
    EXPECT_FLOAT_EQ(font.GetStringWidth("AB"), 9);

    hTarget target = makeTarget(64, 32, black);
    theSceneTracker.begin(target, false);
    // A: pen 10 and pre 0.5, drawn from 10; B: pen 10 + (1 + 8 + 2) x 0.5, drawn from 15.
    font.Render(10, 2, HGETEXT_LEFT, "AB");
    font.SetScale(0.25f);  // no sheet: the native letter is scaled
    font.Render(10, 20, HGETEXT_LEFT, "A");
    theSceneTracker.end();
    const std::uint32_t expected[] = {black, grey, grey, grey, black, black, grey, grey, black};
    // The row starts one pixel left of the text: A fills columns 10..12 and B 15..16, with black
    // between and on both sides.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(pixel(target, 9 + i, 4), expected[i]) << i;
    EXPECT_EQ(pixel(target, 10, 6), grey);  // 5 high, not 12 x 0.5
    EXPECT_EQ(pixel(target, 10, 7), black);
    // Without a sheet for this scale A is the native white letter, 8 x 0.25 = 2 columns wide, so
    // column 12 is already black.
    EXPECT_EQ(pixel(target, 10, 21), white);
    EXPECT_EQ(pixel(target, 12, 21), black);
    engine->Target_Free(target);
}

TEST_F(scaledSheetTest, TheSheetFollowsTheFontsColourAndAnEmptyFontIsNotTaken) {
    hgeFont font(fixtureFont.c_str());
    font.addScaledSheet(0.5f, std::make_unique<hgeFont>(scratch.file("missing.fnt").c_str()));
    font.addScaledSheet(0.75f, nullptr);
    EXPECT_FALSE(font.hasScaledSheet(0.5f));
    EXPECT_FALSE(font.hasScaledSheet(0.75f));
    // The refused attempt above does not block the scale: a good font can still be added for it.
    font.addScaledSheet(0.5f, std::make_unique<hgeFont>(smallFont.c_str()));
    font.SetColor(0xFF00FF00);
    font.SetScale(0.5f);
    hTarget target = makeTarget(32, 16, black);
    theSceneTracker.begin(target, false);
    font.Render(0, 0, HGETEXT_LEFT, "A");
    theSceneTracker.end();
    // Full green times the sheet's grey 80 leaves 80 in the green channel. The colour was set
    // after the sheet was added, so it was passed on.
    EXPECT_EQ(pixel(target, 1, 1), 0xFF008000u);
    engine->Target_Free(target);
}
