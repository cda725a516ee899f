#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "game_fonts_fixture.h"
#include "gui/scene_tracker.h"
#include "gui/text_styles.h"
#include "util/host_path.h"

namespace {

constexpr std::uint32_t black = 0xFF000000;

struct letterInk {
    int peak = 0;    // the brightest pixel, 0..255
    long total = 0;  // the sum over the letter's pixels
};

// The game's fonts are read from ".\fonts\" under the current folder.
class gameFontsTest : public gameFontsFolderTest {
  protected:
    // Draws each letter of the text alone, white on black, where the text
    // puts it (at the same fraction of a pixel), on a row of its own.
    std::vector<letterInk> inkOfEachLetter(guiTextStyle& style, const std::string& text) {
        const int rowHeight = 48, left = 8;
        style.apply();
        hgeFont* font = style.font();
        const float width = font->GetStringWidth(text.c_str());
        const int targetWidth = static_cast<int>(width) + 2 * left;
        hTarget target = makeTarget(targetWidth, rowHeight * static_cast<int>(text.size()), black);
        theSceneTracker.begin(target, false);
        const std::uint32_t colour = style.currentColour();
        style.setColour(0xFFFFFFFF);
        style.apply();
        for (size_t i = 0; i < text.size(); ++i) {
            const float pen = font->GetStringWidth(text.substr(0, i).c_str());
            font->Render(left + pen, static_cast<float>(rowHeight * i + 8), HGETEXT_LEFT,
                         text.substr(i, 1).c_str());
        }
        style.setColour(colour);
        theSceneTracker.end();
        int w = 0, h = 0;
        const std::vector<std::uint32_t> all = pixels(target, &w, &h);
        engine->Target_Free(target);
        std::vector<letterInk> inks(text.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int value =
                    static_cast<int>((all[static_cast<size_t>(y) * w + x] >> 16) & 0xFF);
                letterInk& ink = inks[static_cast<size_t>(y / rowHeight)];
                ink.peak = std::max(ink.peak, value);
                ink.total += value;
            }
        return inks;
    }
};

// The bytes of every shipped text file and help page, when there are any yet; the
// printable ASCII range and the pound sign in any case.
std::set<unsigned char> textBytes() {
    std::set<unsigned char> bytes;
    for (int c = 0x20; c < 0x7F; ++c) bytes.insert(static_cast<unsigned char>(c));
    bytes.insert(0xA3);
    const std::filesystem::path data = testing_support::sourceDir() / "data";
    if (!std::filesystem::exists(data)) return bytes;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        const bool helpPage = entry.path().parent_path().filename() == "h";
        const bool text = name.rfind("translat_", 0) == 0 || name == "gui_trans.gui" ||
                          name == "tips.gui" || helpPage;
        if (!entry.is_regular_file() || !text) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        char c;
        while (in.get(c)) {
            const unsigned char b = static_cast<unsigned char>(c);
            if (b >= 0x20 && b != 0x7F) bytes.insert(b);
        }
    }
    return bytes;
}

int charLines(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    int count = 0;
    while (std::getline(in, line)) count += line.rfind("Char", 0) == 0;
    return count;
}

}  // namespace

TEST_F(gameFontsTest, TheSixFontsLoadAndCoverEveryByteOfTheTexts) {
    guiFontSet set;
    set.loadFonts();
    const std::set<unsigned char> needed = textBytes();
    for (const gameFontFile& f : gameFontFiles) {
        hgeFont* font = set.holder(f.holder).font();
        ASSERT_NE(font, nullptr) << f.fileName;
        EXPECT_TRUE(font->hasTexture()) << f.fileName;
        EXPECT_GE(font->GetHeight(), f.nativeSize) << f.fileName;
        EXPECT_EQ(set.holder(f.holder).nativeSize(), f.nativeSize);
        hgeSprite* question = font->GetSprite('?');
        ASSERT_NE(question, nullptr) << f.fileName;
        for (unsigned char c : needed) {
            hgeSprite* letter = font->GetSprite(c);
            EXPECT_TRUE(letter && (letter != question || c == '?'))
                << f.fileName << " lacks byte " << int(c);
        }
    }
}

TEST_F(gameFontsTest, EveryGlyphRectangleLiesInsideItsSheet) {
    for (const gameFontFile& f : gameFontFiles) {
        const std::string file = hostPath(f.fileName);
        hgeFont font(f.fileName);
        int defined = 0;
        for (int c = 0; c < 256; ++c) {
            hgeSprite* s = font.GetSprite(static_cast<unsigned char>(c));
            if (!s || (c != '?' && s == font.GetSprite('?'))) continue;
            ++defined;
            float x, y, w, h;
            s->GetTextureRect(&x, &y, &w, &h);
            EXPECT_GE(x, 0);
            EXPECT_GE(y, 0);
            EXPECT_LE(x + w, engine->Texture_GetWidth(s->GetTexture(), true)) << file << " " << c;
            EXPECT_LE(y + h, engine->Texture_GetHeight(s->GetTexture(), true)) << file << " " << c;
            EXPECT_EQ(h, font.GetHeight()) << file << " " << c;  // one common line height
        }
        // No Char line of the file was refused.
        EXPECT_EQ(defined, charLines(file)) << file;
    }
}

// Thin strokes and dots, which scaling a sheet drawn at another size loses.
const char* const thinText = "tables/bgscale/4_left.png Please wait. lit, fill; i'j!|:";

TEST_F(gameFontsTest, EveryStyleDrawnBelowItsFontsSizeKeepsTheInkOfEachThinLetter) {
    guiFontSet set;
    set.loadFonts();
    set.defineGameStyles();
    const std::string text = thinText;
    for (const gameStyleEntry& s : gameStyles) {
        guiFontHolder& holder = set.holder(s.font);
        if (s.size == holder.nativeSize()) continue;
        const float scale = static_cast<float>(s.size) / static_cast<float>(holder.nativeSize());
        EXPECT_TRUE(holder.font()->hasScaledSheet(scale)) << "style " << s.style;
        guiTextStyle native;
        native.define(0, 0xFFFFFFFF, &holder);
        const std::vector<letterInk> drawn = inkOfEachLetter(set.style(s.style), text);
        const std::vector<letterInk> full = inkOfEachLetter(native, text);
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == ' ') continue;
            // Ink shrinks with the letter's area; a lost stem or a faded dot
            // takes a third or more of it away.
            const double expected = static_cast<double>(full[i].total) * scale * scale;
            EXPECT_GE(static_cast<double>(drawn[i].total), 0.7 * expected)
                << "style " << s.style << " letter " << text[i] << " at " << i;
            EXPECT_GE(drawn[i].peak, 64) << "style " << s.style << " letter " << text[i];
        }
    }
}

// Letters drawn from a sheet of their own size must still end where the
// text measures, or boxed and aligned text would overrun.
TEST_F(gameFontsTest, EveryStyleDrawsItsTextWithinTheWidthItMeasures) {
    guiFontSet set;
    set.loadFonts();
    set.defineGameStyles();
    const char* const sample =
        "Jockeys' odds: 7/2, \xA3"
        "1,250; quick brown fox jumps, lazy dog.";
    for (const gameStyleEntry& s : gameStyles) {
        guiTextStyle& style = set.style(s.style);
        style.setColour(0xFFFFFFFF);
        hTarget target = makeTarget(1024, 64, black);
        theSceneTracker.begin(target, false);
        const std::int32_t width = style.print(sample, 8, 8);
        theSceneTracker.end();
        const std::vector<int> box = inkBox(target, black);
        engine->Target_Free(target);
        // A letter whose ink reaches left of its pen, as J's hook, may
        // reach left of the text.
        EXPECT_GE(box[0], 8 - 2) << "style " << s.style;
        EXPECT_LE(box[2], 8 + width + 1) << "style " << s.style;
        EXPECT_GE(box[2], 8 + width - 3) << "style " << s.style;
    }
}

// Every style's sample line and the thin letters, for a person to look at.
TEST_F(gameFontsTest, ContactSheetOfEveryStyle) {
    guiFontSet set;
    set.loadFonts();
    set.defineGameStyles();
    const int width = 1024;
    std::vector<int> tops;
    int y = 2;
    for (const gameStyleEntry& s : gameStyles) {
        tops.push_back(y);
        std::int32_t height = 0;
        set.style(s.style).measure("A", nullptr, &height);
        y += height * s.size / set.holder(s.font).nativeSize() + 5;  // room for descenders
    }
    hTarget target = makeTarget(width, y + 2, 0xFF808080);
    theSceneTracker.begin(target, false);
    char line[200];
    for (size_t i = 0; i < std::size(gameStyles); ++i) {
        const gameStyleEntry& s = gameStyles[i];
        const int next = i + 1 < tops.size() ? tops[i + 1] : y;
        const std::uint32_t c = s.colour;
        const bool light = ((c >> 16) & 0xFF) * 3 + ((c >> 8) & 0xFF) * 6 + (c & 0xFF) > 1280;
        engineQuad band;
        const float xs[4] = {0, width, width, 0};
        const float ys[4] = {float(tops[i]), float(tops[i]), float(next), float(next)};
        for (int k = 0; k < 4; ++k) {
            band.v[k].x = xs[k];
            band.v[k].y = ys[k];
            band.v[k].col = light ? 0xFF202020 : 0xFFE0E0E0;
        }
        engine->Gfx_RenderQuad(&band);
        std::snprintf(line, sizeof line,
                      "%2d  Jockeys' odds: 7/2, \xA3"
                      "1,250. %s",
                      s.style, thinText);
        set.style(s.style).print(line, 6, tops[i] + 1);
    }
    theSceneTracker.end();
    int w = 0, h = 0;
    const std::vector<std::uint32_t> all = pixels(target, &w, &h);
    engine->Target_Free(target);
    std::filesystem::create_directories(VELMORA_SCREENS_DIR);
    writePicture(std::string(VELMORA_SCREENS_DIR) + "/font_styles.png", w, h, all);
    EXPECT_TRUE(std::filesystem::exists(std::string(VELMORA_SCREENS_DIR) + "/font_styles.png"));
}
