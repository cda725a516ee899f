#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "game_fonts_fixture.h"
#include "gui/text_styles.h"
#include "util/host_path.h"

namespace {

// The game's fonts are read from ".\fonts\" under the current folder.
class gameFontsTest : public gameFontsFolderTest {};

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
