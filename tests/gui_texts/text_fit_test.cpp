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
