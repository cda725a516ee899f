#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "styled_text_fixture.h"
#include "test_support/scratch.h"
#include "text_files.h"

namespace {

constexpr int tipStyle = 42;
constexpr int captionStyle = 30;
// The tooltip box picture is 1024 wide; the box cuts a text wider than the
// picture less its 2-pixel caps.
constexpr std::int32_t tipBoxWidth = 1024;

// The framed-button frames: f_1, f_2 and f_3.
struct frame {
    int kind;
    std::int32_t width, height;
};
constexpr frame frames[] = {{1, 100, 20}, {2, 140, 20}, {3, 80, 20}};
// A caption keeps this much of its frame clear on either side.
constexpr std::int32_t captionMargin = 4;

const frame* frameOfKind(int kind) {
    for (const frame& f : frames)
        if (f.kind == kind) return &f;
    return nullptr;
}

}  // namespace

TEST_F(styledTextTest, EveryTipFitsTheTooltipBox) {
    bool ok = false;
    const std::vector<std::string> tips = crLfLines(
        testing_support::readFile((testing_support::sourceDir() / "data" / "tips.gui").string()),
        &ok);
    ASSERT_EQ(tips.size(), 244u);
    ASSERT_GT(widthIn(tipStyle, "Back to the screen before."), 0) << "fonts not loaded";
    for (size_t i = 0; i < tips.size(); ++i)
        EXPECT_LE(widthIn(tipStyle, tips[i]), tipBoxWidth - 4)
            << "tip " << i + 1 << ": " << tips[i];
}

TEST_F(styledTextTest, EveryFramedCaptionFitsItsFrame) {
    struct caption {
        const char* text;
        int kind;  // 0: the screen gives none, so the smallest frame it fits
    };
    // The captions of the screens' framed buttons, with the frame each asks
    // for (bid buttons take f_3 with every currency sign).
    const caption captions[] = {
        {"Submit", 0},
        {"Formbook", 1},
        {"Bid for this horse", 2},
        {"Max win", 0},
        {"Max e/w", 0},
        {"Max place", 0},
        {"Max SF", 0},
        {"Max RF", 0},
        {"Enter horse", 2},
        {"Remove horse", 2},
        {"Book jockey", 2},
        {"Un-book jockey", 2},
        {"Geld horse", 1},
        {"Upgrade", 2},
        {"Confirm", 0},
        {"Feature wins", 0},
        {"Data screen", 0},
        {"Fire Apprentice", 0},
        {"Browse", 0},
        {"+\xA3"
         "100",
         3},
        {"+\xA3"
         "1000",
         3},
        {"+\xA3"
         "10000",
         3},
        {"+$100", 3},
        {"+$1000", 3},
        {"+$10000", 3},
    };
    const std::int32_t lineHeight = static_cast<std::int32_t>(
        fonts.style(captionStyle).font()->GetHeight() * fonts.style(captionStyle).size() /
        fonts.style(captionStyle).fontHolder()->nativeSize());
    for (const caption& c : captions) {
        const std::int32_t w = widthIn(captionStyle, c.text);
        ASSERT_GT(w, 0) << c.text;
        const frame* chosen = nullptr;
        if (c.kind) {
            chosen = frameOfKind(c.kind);
        } else {
            for (const frame& f : frames)
                if (w + 2 * captionMargin <= f.width && (!chosen || f.width < chosen->width))
                    chosen = &f;
        }
        ASSERT_NE(chosen, nullptr) << c.text << " fits no frame (" << w << " px)";
        EXPECT_LE(w + 2 * captionMargin, chosen->width)
            << c.text << " is " << w << " px in f_" << chosen->kind;
        EXPECT_LE(lineHeight, chosen->height) << c.text;
    }
}

TEST_F(styledTextTest, ColumnHeadersFitTheirColumns) {
    bool ok = false;
    const std::vector<std::string> texts =
        crLfLines(testing_support::readFile(
                      (testing_support::sourceDir() / "data" / "gui_trans.gui").string()),
                  &ok);
    ASSERT_EQ(texts.size(), 668u);
    // Tables of the screens as (header GUI text, column width), left to
    // right; header 1 is the blank one. A header may run on over the blank
    // headers to its right, never into a written one.
    struct column {
        int header, width;
    };
    const std::vector<std::vector<column>> tables = {
        // race card
        {{194, 46},
         {163, 58},
         {1, 6},
         {164, 190},
         {167, 100},
         {1, 85},
         {168, 30},
         {169, 35},
         {171, 115},
         {1, 115},
         {195, 62},
         {196, 60},
         {177, 55},
         {197, 43},
         {1, 0}},
        // training
        {{163, 59},
         {1, 6},
         {181, 180},
         {168, 40},
         {174, 105},
         {177, 55},
         {179, 55},
         {185, 296},
         {201, 17},
         {1, 32},
         {654, 20},
         {1, 20},
         {1, 30},
         {658, 20},
         {1, 30},
         {1, 20}},
        // trainers' and jockeys' leagues
        {{193, 35},
         {166, 140},
         {517, 180},
         {518, 145},
         {519, 170},
         {175, 80},
         {520, 90},
         {521, 130}},
        {{193, 35},
         {171, 140},
         {170, 70},
         {524, 115},
         {525, 110},
         {175, 80},
         {526, 180},
         {191, 90}},
        // apprentices, saved horses, a lot's past races, feature calendar
        {{405, 220}, {170, 100}, {406, 160}, {407, 240}},
        {{193, 48},
         {184, 95},
         {226, 60},
         {39, 160},
         {166, 140},
         {183, 55},
         {174, 50},
         {1, 100},
         {175, 70},
         {178, 55},
         {180, 160}},
        {{267, 80},
         {154, 145},
         {1, 12},
         {650, 335},
         {178, 40},
         {189, 60},
         {1, 12},
         {1, 40},
         {269, 20},
         {1, 200}},
        {{267, 85}, {285, 20}, {1, 400}, {189, 130}},
    };
    constexpr int headerStyle = 4;
    for (size_t t = 0; t < tables.size(); ++t) {
        const std::vector<column>& columns = tables[t];
        for (size_t i = 0; i < columns.size(); ++i) {
            if (columns[i].header == 1) continue;
            int room = columns[i].width;
            for (size_t j = i + 1; j < columns.size() && columns[j].header == 1; ++j)
                room += columns[j].width;
            const std::string& text = texts[static_cast<size_t>(columns[i].header - 1)];
            EXPECT_LE(widthIn(headerStyle, text), room - 2)
                << "table " << t << " header " << columns[i].header << " \"" << text << "\"";
        }
    }
}

TEST_F(styledTextTest, TextsFitWhereTheScreensPrintThem) {
    bool ok = false;
    const std::vector<std::string> texts =
        crLfLines(testing_support::readFile(
                      (testing_support::sourceDir() / "data" / "gui_trans.gui").string()),
                  &ok);
    ASSERT_EQ(texts.size(), 668u);
    struct place {
        std::vector<int> numbers;
        int style;
        std::int32_t room;
        const char* where;
    };
    // Check item labels are measured in style 2, the largest the screens
    // give them; timed messages in style 1 across the 1032-pixel box.
    const place places[] = {
        {{79, 80, 81}, 4, 1014 - 534, "training data lines"},
        {{105}, 5, 940 - 684, "diary options heading"},
        {{108}, 5, 880 - 684, "diary options line between its items"},
        {{106, 107, 109, 110}, 2, 940 - 702, "diary option items"},
        {{17, 18, 19, 35}, 2, 880 - 98, "game mode items"},
        {{343, 344, 345, 346, 347, 348, 349}, 2, 328 - 127, "riding instructions"},
        {{350, 351, 352}, 2, 328 - 137, "course preferences"},
        {{47,  49,  62,  63,  64,  65,  69,  103, 145, 223, 224, 249, 250, 252,
          253, 294, 341, 342, 415, 436, 448, 449, 450, 451, 492, 500, 587},
         1,
         1032 - 8,
         "timed messages"},
    };
    for (const place& p : places)
        for (int n : p.numbers) {
            const std::string& text = texts[static_cast<size_t>(n - 1)];
            EXPECT_FALSE(text.empty()) << n;
            EXPECT_LE(widthIn(p.style, text), p.room)
                << p.where << ": " << n << " \"" << text << "\"";
        }
}
