/*
 * Checks the two shipped text tables against the declarations of their sources, and the run folder
 * against the shipped data. The table tests split a file's raw bytes with crLfLines and treat text
 * number n as the line at index n - 1, so a single line added or lost renumbers everything after
 * it. That is why the line count is asserted before lines are looked up. What a text may hold then
 * comes from readDeclarations or from the limits written in the test.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "test_support/scratch.h"
#include "text_files.h"

namespace {

struct textTable {
    const char* source;  // under tools/gui_texts
    const char* file;    // under data
    int count;
};
// The order and the counts are both relied on. Later tests take tables[0] as the GUI texts and
// tables[1] as the tips, and one test recognises the GUI table by its count of 668. A change in
// the number of texts must be made here and in the literal 668 checks below.
const textTable tables[] = {{"gui_texts.txt", "gui_trans.gui", 668}, {"tips.txt", "tips.gui", 244}};

// The reader takes 999-character lines; a longer text would be split and
// shift every later number.
constexpr size_t maxTextLength = 996;

// lineEndsOk may be null, for tests that need the lines but leave the line ends to the first test.
std::vector<std::string> shippedLines(const textTable& t, bool* lineEndsOk) {
    const std::string bytes =
        testing_support::readFile((testing_support::sourceDir() / "data" / t.file).string());
    return crLfLines(bytes, lineEndsOk);
}

textDeclarations declarationsOf(const textTable& t) {
    return readDeclarations(testing_support::sourceDir() / "tools" / "gui_texts" / t.source);
}

// Matches a declared kind against one printf letter. "n" takes just i and d, so an unsigned or
// hexadecimal conversion fails. An unknown kind, "sign" among them, matches nothing, which is why
// "sign" has to be dealt with before this is called.
bool kindTakes(const std::string& kind, char letter) {
    if (kind == "n") return letter == 'i' || letter == 'd';
    if (kind == "s") return letter == 's';
    if (kind == "f") return std::strchr("fFeEgG", letter) != nullptr;
    return false;
}

}  // namespace

TEST(guiTextFiles, HoldExactlyTheirLinesInCrLfAndPrintableLatin1) {
    for (const textTable& t : tables) {
        bool lineEndsOk = false;
        const std::vector<std::string> lines = shippedLines(t, &lineEndsOk);
        EXPECT_TRUE(lineEndsOk) << t.file;
        ASSERT_EQ(lines.size(), static_cast<size_t>(t.count)) << t.file;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_LE(lines[i].size(), maxTextLength) << t.file << " line " << i + 1;
            // The bytes must be unsigned for these comparisons. The pound sign 0xA3 is 163 here
            // and passes, but as a signed char it would be -93 and fail the 0x20 test.
            for (unsigned char c : lines[i]) {
                // Latin-1 has no printable character below 0x20 or in 0x7F..0x9F.
                EXPECT_TRUE(c >= 0x20 && !(c >= 0x7F && c <= 0x9F))
                    << t.file << " line " << i + 1 << " byte " << int(c);
            }
        }
    }
}

TEST(guiTextFiles, UnusedNumbersAreEmptyAndNamedOnesAreWritten) {
    for (const textTable& t : tables) {
        const std::vector<std::string> lines = shippedLines(t, nullptr);
        ASSERT_EQ(lines.size(), static_cast<size_t>(t.count));
        const textDeclarations d = declarationsOf(t);
        // A source that can't be opened yields empty declarations, not an error, so this stops the
        // test before it compares against nothing.
        ASSERT_FALSE(d.unused.empty()) << t.source;
        int written = 0;
        for (int n = 1; n <= t.count; ++n) {
            const std::string& text = lines[static_cast<size_t>(n - 1)];
            // An unused number that has text fails here by its number. A named number left empty
            // isn't reported here and shows up only in the total after the loop.
            if (d.unused.count(n)) {
                EXPECT_TRUE(text.empty()) << t.file << " " << n << " is unused: " << text;
            } else {
                written += !text.empty();
            }
        }
        // Only the blank header (GUI text 1) and the money sign that no
        // single file can give every schedule (211) are empty on purpose.
        const int emptyOnPurpose = t.count == 668 ? 2 : 0;
        // Were 30 of the 668 GUI numbers unused, 636 texts would have to be written, as 636 + 2 =
        // 668 - 30. Emptying another text on purpose means raising the 2.
        EXPECT_EQ(written + emptyOnPurpose, t.count - static_cast<int>(d.unused.size())) << t.file;
    }
}

TEST(guiTextFiles, FormatsTakeTheirValuesInOrderAndPlainPiecesHoldNoPercentSign) {
    for (const textTable& t : tables) {
        const std::vector<std::string> lines = shippedLines(t, nullptr);
        ASSERT_EQ(lines.size(), static_cast<size_t>(t.count));
        const textDeclarations d = declarationsOf(t);
        for (int n = 1; n <= t.count; ++n) {
            const std::string& text = lines[static_cast<size_t>(n - 1)];
            const auto format = d.formats.find(n);
            if (format == d.formats.end()) {
                // Even "%%" fails here, so a text that gains a conversion without a declaration in
                // the source is caught.
                EXPECT_EQ(text.find('%'), std::string::npos) << t.file << " " << n << ": " << text;
                continue;
            }
            // This comes before formatConversions because a lone "%" starts no conversion and
            // would be refused there.
            if (format->second == std::vector<std::string>{"sign"}) {
                EXPECT_EQ(text, "%") << n;
                continue;
            }
            std::string letters;
            ASSERT_TRUE(formatConversions(text, &letters)) << t.file << " " << n << ": " << text;
            // The sizes must agree before the loop indexes both lists with the same k.
            ASSERT_EQ(letters.size(), format->second.size()) << t.file << " " << n << ": " << text;
            // Text 47 takes a number, then a string. "%d" followed by "%s" gives the letters "ds"
            // and passes, while the reverse order gives "sd" and fails on both values.
            for (size_t k = 0; k < letters.size(); ++k)
                EXPECT_TRUE(kindTakes(format->second[k], letters[k]))
                    << t.file << " " << n << " value " << k + 1 << ": " << text;
        }
    }
}

TEST(guiTextFiles, TheFormatListsAreTheScreensOwn) {
    // What the screens pass, in order; the source must declare the same.
    const std::map<int, std::vector<std::string>> expected = {
        {38, {"n"}},
        {47, {"n", "s"}},
        {48, {"s", "n"}},
        {55, {"s"}},
        {56, {"n", "s"}},
        {148, {"n"}},
        {228, {"n"}},
        {240, {"s", "n"}},
        {250, {"s", "n"}},
        {251, {"s"}},
        {263, {"s"}},
        {297, {"n"}},
        {322, {"s", "n"}},
        {330, {"s"}},
        {331, {"s"}},
        {380, {"n", "n"}},
        {381, {"n"}},
        {437, {"n"}},
        {445, {"s", "s", "n", "s", "n"}},
        {501, {"n", "n", "s", "n", "n", "n"}},
        {509, {"n", "n", "n", "n"}},
        {515, {"sign"}},
        {565, {"n", "s", "n", "n"}},
        {580, {"s"}},
        {639, {"s", "n", "n", "n", "s", "s", "n"}},
        {645, {"s"}},
        {646, {"s"}}};
    // The maps are compared whole, so a missing number, an extra one or a changed order of kinds
    // all fail.
    EXPECT_EQ(declarationsOf(tables[0]).formats, expected);
    EXPECT_TRUE(declarationsOf(tables[1]).formats.empty());
}

TEST(guiTextFiles, TheDefaultPlayerNameFitsItsTwentyCharacters) {
    const std::vector<std::string> lines = shippedLines(tables[0], nullptr);
    ASSERT_EQ(lines.size(), 668u);
    char name[64];
    for (int player = 1; player <= 6; ++player) {
        // Index 227 is text 228, declared above as taking one number. The buffer of 64 is well
        // over the limit of 20, so a name that is too long still measures as too long after
        // snprintf cuts it.
        std::snprintf(name, sizeof name, lines[227].c_str(), player);
        EXPECT_LE(std::strlen(name), 20u) << name;
    }
}

TEST(guiTextFiles, PositionNotesFitTheirSixtyCharacters) {
    const std::vector<std::string> lines = shippedLines(tables[0], nullptr);
    ASSERT_EQ(lines.size(), 668u);
    for (int n : {663, 664, 665}) {
        // An empty note would pass the length limit, so it is ruled out separately.
        EXPECT_FALSE(lines[static_cast<size_t>(n - 1)].empty()) << n;
        EXPECT_LE(lines[static_cast<size_t>(n - 1)].size(), 60u) << n;
    }
}

TEST(guiTextFiles, ExportNamePiecesUseOnlyFileNameCharacters) {
    const std::vector<std::string> lines = shippedLines(tables[0], nullptr);
    ASSERT_EQ(lines.size(), 668u);
    for (int n = 452; n <= 470; ++n) {
        const std::string& text = lines[static_cast<size_t>(n - 1)];
        EXPECT_FALSE(text.empty()) << n;
        // The cast keeps isalnum defined for bytes above 0x7F, which may be negative as plain
        // char. In the default C locale accented letters fail.
        for (char c : text)
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')
                << n << ": " << text;
    }
}

TEST(runFolder, HoldsACopyOfEveryShippedDataFile) {
    const std::filesystem::path shipped = testing_support::sourceDir() / "data";
    const std::filesystem::path run = std::filesystem::path(VELMORA_RUN_DIR) / "data";
    int files = 0;
    // The walk goes from the shipped folder to the run folder, so extra files in the run folder
    // are not noticed.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(shipped)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        // The relative path keeps subfolders, so a page in "1/h" is looked for in "1/h" of the run
        // folder.
        const std::filesystem::path copy = run / std::filesystem::relative(entry.path(), shipped);
        ASSERT_TRUE(std::filesystem::is_regular_file(copy)) << copy;
        EXPECT_EQ(testing_support::readFile(copy.string()),
                  testing_support::readFile(entry.path().string()))
            << copy;
    }
    // The help pages alone come to 87, 29 screens in three schedules, so the count must go beyond
    // them. It also keeps an empty source folder from passing with nothing compared.
    EXPECT_GT(files, 87);
}
