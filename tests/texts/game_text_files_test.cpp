// Checks the shipped game text files data/translat_1.dat .. translat_3.dat:
// their shape, that they load, that every text used as a printf format takes
// exactly the values its caller passes, and the fixed sizes some callers rely
// on.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "test_support/scratch.h"
#include "world/game_options.h"
#include "world/game_text_table.h"
#include "world/game_world.h"

using testing_support::readFile;
using testing_support::scratchFolder;
using testing_support::sourceDir;
using testing_support::writeFile;

namespace {

constexpr int textCount = 1083;
constexpr int schedules[] = {1, 2, 3};

std::string fileName(int schedule) {
    return "translat_" + std::to_string(schedule) + ".dat";
}

std::string shippedFile(int schedule) {
    return readFile((sourceDir() / "data" / fileName(schedule)).string());
}

// The lines of a file whose every line must end in CR LF; a line without its
// CR, or a last line without a line end, is reported as a failure.
std::vector<std::string> crlfLines(const std::string& bytes, int schedule) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) {
            ADD_FAILURE() << fileName(schedule) << ": last line has no line end";
            lines.push_back(bytes.substr(start));
            break;
        }
        if (end == start || bytes[end - 1] != '\r') {
            ADD_FAILURE() << fileName(schedule) << ": line " << lines.size() + 1
                          << " does not end in CR LF";
            lines.push_back(bytes.substr(start, end - start));
        } else {
            lines.push_back(bytes.substr(start, end - start - 1));
        }
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> shippedTexts(int schedule) {
    return crlfLines(shippedFile(schedule), schedule);
}

// The values a format takes, one letter each: s text, n whole number (%i or
// %d), f real number (%f, any precision). A conversion of any other kind, or
// with a length modifier, gives "?": the callers pass plain ints and doubles.
std::string conversions(const std::string& text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        ++i;
        if (i < text.size() && text[i] == '%') continue;
        while (i < text.size() && std::string("-+ #0").find(text[i]) != std::string::npos) ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        if (i < text.size() && text[i] == '.') {
            ++i;
            while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        }
        char c = i < text.size() ? text[i] : '\0';
        result += c == 's' ? 's' : (c == 'i' || c == 'd') ? 'n' : c == 'f' ? 'f' : '?';
    }
    return result;
}

// Every game text that is used as a format, with the values its caller passes
// in order (news composers, the day's stewards' reports, the race
// conditions). Texts 920 and 925 are headings that take nothing.
const std::map<int, std::string>& formatTexts() {
    static const std::map<int, std::string> table = [] {
        std::map<int, std::string> t = {
            // withdrawn from a feature race
            {837, "ss"},
            {838, "ss"},
            {839, "ssssss"},
            {840, "sssss"},
            {841, "sssssss"},
            {842, "sssssss"},
            {843, "ssss"},
            {844, "sssssss"},
            {845, "sssss"},
            {846, "sssssss"},
            {847, "nss"},
            {848, "nsss"},
            {849, "nss"},
            {850, "nsss"},
            // entered in a feature race
            {852, "ss"},
            {853, "ss"},
            {854, "sssssss"},
            {855, "sssssss"},
            {856, "sssssss"},
            {857, "sssssss"},
            {858, "sssssss"},
            {859, "sssssss"},
            {860, "sssssssn"},
            {861, "sssssssn"},
            {862, "n"},
            // declarations
            {863, "ns"},
            {864, "nssss"},
            {865, "ssssn"},
            {866, "sss"},
            {867, "sss"},
            // stable events and injuries
            {868, "s"},
            {869, "s"},
            {870, "s"},
            {871, "s"},
            {872, "ss"},
            {873, "s"},
            {874, "s"},
            {875, "s"},
            {876, "ss"},
            {877, "ss"},
            {878, "sss"},
            // price moves
            {879, "ss"},
            {880, "s"},
            {881, "snsssssss"},
            {882, "sssssnssss"},
            {883, "ssnsssssss"},
            {884, "ssssssnssss"},
            // horses sold
            {885, "ss"},
            {886, "ss"},
            {887, "ss"},
            {888, "sss"},
            {889, "snssssn"},
            {890, "snssssnnssn"},
            {891, "n"},
            // feature race results and leaders
            {893, "ss"},
            {894, "ssssnsssnsnsssss"},
            {895, "ssnsssssnsnssss"},
            {899, "ss"},
            {900, "ss"},
            {901, "ssnnsn"},
            {902, "sssnnn"},
            {903, "ssnn"},
            // runner reports and inquiries
            {904, "s"},
            {905, "s"},
            {906, "ssnnsssssss"},
            {907, "nsssssssn"},
            {908, "nsssssssn"},
            {909, "ssnnnsssssssn"},
            {910, "nsssssssnnn"},
            {911, "nsssssssnnn"},
            {912, "s"},
            {913, "ssssssssssn"},
            {914, "ssssssssssnnn"},
            // the day's stewards' reports, incidents and penalties
            {915, "s"},
            {916, "ssns"},
            {917, "ssnnsn"},
            {918, "ssns"},
            {919, "ssnnsn"},
            {920, ""},
            {921, "sss"},
            {922, "sss"},
            {923, "ss"},
            {924, "sssssss"},
            {925, ""},
            {926, "snsn"},
            {927, "s"},
            {928, "ss"},
            {929, "sss"},
        };
        // race conditions: pounds as a whole number, kilograms as a real
        for (int n = 958; n <= 977; n += 2) {
            t[n] = "n";
            t[n + 1] = "f";
        }
        return t;
    }();
    return table;
}

// The room the caller formats a text into, counting the terminating zero.
int bufferFor(int n) {
    if (n == 904 || n == 905 || n == 912) return 150;  // long subjects
    if (n == 847 || n == 848 || n == 849 || n == 850 || n == 866 || n == 867)
        return 150;                                    // sentences
    if (n == 915 || n == 920 || n == 925) return 200;  // report headings
    if ((n >= 916 && n <= 919) || n == 921 || n == 922 || n == 926) return 400;
    static const int subjects[] = {837, 838, 852, 853, 863, 868, 869, 870, 871, 874, 879,
                                   880, 885, 886, 887, 888, 893, 899, 900, 923, 927, 928};
    for (int s : subjects)
        if (n == s) return 100;
    return 800;
}

// How many of a format's text values are short words (a sex, a price, the
// currency: at most 10 characters) where counting them as names would be too
// strict.
int shortTextValues(int n) {
    switch (n) {
        case 848:
        case 850:  // the favourites' price
        case 888:  // the horse's sex
            return 1;
        default:
            return 0;
    }
}

// The length of format n filled with long values: 30-character names and the
// longest whole numbers, so that every real filling fits too.
std::size_t longestFilling(int n, const std::string& text) {
    int shortLeft = shortTextValues(n);
    std::size_t length = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            ++length;
            continue;
        }
        ++i;
        if (text[i] == '%') {
            ++length;
            continue;
        }
        while (i < text.size() && std::string("sidf").find(text[i]) == std::string::npos) ++i;
        if (text[i] == 's') {
            length += shortLeft-- > 0 ? 10 : 30;
        } else {
            length += text[i] == 'f' ? 6 : 11;
        }
    }
    return length;
}

class ShippedTexts : public ::testing::TestWithParam<int> {
  protected:
    int schedule() const { return GetParam(); }
    std::vector<std::string> texts = shippedTexts(GetParam());
    const std::string& text(int n) const { return texts.at(static_cast<std::size_t>(n)); }
};

INSTANTIATE_TEST_SUITE_P(Schedules, ShippedTexts, ::testing::ValuesIn(schedules));

}  // namespace

TEST_P(ShippedTexts, HoldExactlyOneLinePerNumber) {
    ASSERT_EQ(texts.size(), static_cast<std::size_t>(textCount));
    for (int n = 0; n < textCount; ++n) {
        // The data reader splits a longer line and shifts every later number.
        EXPECT_LE(text(n).size(), 996u) << "text " << n;
        EXPECT_EQ(text(n).find('\r'), std::string::npos) << "text " << n;
    }
}

TEST_P(ShippedTexts, LoadThroughTheGameTextTable) {
    scratchFolder folder;
    std::filesystem::create_directories(folder.path() / "data");
    writeFile(folder.file("data/" + fileName(schedule())), shippedFile(schedule()));
    std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    int oldSchedule = theWorld.schedule;
    int oldTextMode = theGameOptions.textMode;
    theWorld.schedule = schedule();
    theGameOptions.textMode = 1;  // the mode of every new game
    loadTranslations();
    theWorld.schedule = oldSchedule;
    theGameOptions.textMode = oldTextMode;
    std::filesystem::current_path(old);

    ASSERT_EQ(theGameTexts.count(), textCount);
    for (int n = 0; n < textCount; ++n)
        EXPECT_EQ(theGameTexts.gameText(n), text(n)) << "text " << n;
    EXPECT_STREQ(theGameTexts.gameText(textCount), gameTextTable::missingText);
    theGameTexts.clear();
}

TEST_P(ShippedTexts, FormatsTakeExactlyTheirCallersValues) {
    for (const auto& [n, expected] : formatTexts()) {
        EXPECT_EQ(conversions(text(n)), expected) << "text " << n << ": " << text(n);
        EXPECT_LT(longestFilling(n, text(n)), static_cast<std::size_t>(bufferFor(n)))
            << "text " << n;
    }
    for (int n = 0; n < textCount; ++n) {
        if (formatTexts().count(n) == 0) {
            EXPECT_EQ(text(n).find('%'), std::string::npos) << "text " << n;
        }
    }
}

TEST_P(ShippedTexts, KeepTheSizesTheirCallersRelyOn) {
    // The sex conditions: a 4-character opening, and words whose last two
    // characters are a separator (the sentence's second-last becomes ".").
    EXPECT_EQ(text(558).size(), 4u);
    for (int n : {553, 554, 555, 556, 557, 559}) {
        ASSERT_GE(text(n).size(), 2u) << "text " << n;
        EXPECT_EQ(text(n).substr(text(n).size() - 2), ", ") << "text " << n;
    }
    for (int n : {748, 749, 750}) EXPECT_EQ(text(n).size(), 1u) << "race-card badge " << n;
    // The breeding screen shows the indicator from its 15th character.
    EXPECT_EQ(text(755).size(), 14u);
    EXPECT_EQ(text(755).find('.'), std::string::npos);
    EXPECT_GE(text(1081).size(), 5u);
    // Draw texts: a race's fits 11 characters, a course's 43.
    EXPECT_LE(text(739).size(), 11u);
    for (int side : {752, 753}) {
        EXPECT_LE(text(side).size() + 2, 11u) << "text " << side;
        EXPECT_LE(text(751).size() + std::string("7200m ").size() + text(side).size() + 2, 43u);
    }
    EXPECT_LE(text(754).size(), 43u);
    // The bet texts "%s%i  %s  (%s%i)" and the like fit 39 characters.
    for (int word : {829, 830, 831, 832})
        EXPECT_LE(text(836).size() * 2 + 2 * 6 + text(word).size() + 8, 39u) << "bet word " << word;
    EXPECT_TRUE(text(594).empty());
    EXPECT_FALSE(text(836).empty());
    for (int n = 595; n <= 603; ++n) EXPECT_EQ(text(n).rfind(" ", 0), 0u) << "suffix " << n;
}

TEST_P(ShippedTexts, PhrasesBeforeANumberWordEndInABlank) {
    for (int n :
         {222, 223, 224, 225, 226, 227, 406, 407, 414, 416, 417, 418, 419, 422, 423, 1033, 1034}) {
        ASSERT_FALSE(text(n).empty()) << "text " << n;
        EXPECT_EQ(text(n).back(), ' ') << "text " << n;
    }
    EXPECT_EQ(text(225).front(), ' ');
    for (int n = 228; n <= 292; ++n) {
        EXPECT_FALSE(text(n).empty()) << "number word " << n;
        EXPECT_NE(text(n).front(), ' ') << "number word " << n;
    }
}

TEST_P(ShippedTexts, GroupRaceNamesCarryTheWordGroup) {
    // On a jumps course the first "Group" of a title is overwritten in place.
    for (int base : {432, 452, 472, 492, 512, 532}) {
        for (int type : {10, 11, 12}) {
            EXPECT_NE(text(base + type).find("Group"), std::string::npos) << "text " << base + type;
        }
    }
}

TEST_P(ShippedTexts, TheCutStakeMessageRunsIntoItsDigits) {
    // The cut stake's digits are appended directly to text 14.
    const std::string& message = text(14);
    bool endsInBlank = !message.empty() && message.back() == ' ';
    bool endsInCurrency =
        message.size() >= text(836).size() &&
        message.compare(message.size() - text(836).size(), text(836).size(), text(836)) == 0;
    EXPECT_TRUE(endsInBlank || endsInCurrency) << message;
}

TEST(ShippedTextsBySchedule, NameEachSchedulesOwnCurrencyCountriesAndClaimRange) {
    std::vector<std::string> uk = shippedTexts(1), usa = shippedTexts(2),
                             australia = shippedTexts(3);
    ASSERT_EQ(uk.size(), static_cast<std::size_t>(textCount));
    ASSERT_EQ(usa.size(), static_cast<std::size_t>(textCount));
    ASSERT_EQ(australia.size(), static_cast<std::size_t>(textCount));
    EXPECT_EQ(uk[836], "\xA3");  // the pound sign, one Latin-1 byte
    EXPECT_EQ(usa[836], "$");
    EXPECT_EQ(australia[836], "$");
    // Code 0 is the home country, code 3 means the USA to the UK and the UK
    // to the USA.
    EXPECT_EQ(uk[572], "Great Britain");
    EXPECT_EQ(usa[572], "USA");
    EXPECT_EQ(australia[572], "Australia");
    EXPECT_EQ(uk[575], "USA");
    EXPECT_EQ(usa[575], "Great Britain");
    EXPECT_EQ(australia[579], "Germany");
    EXPECT_NE(uk[3].find("32"), std::string::npos);
    EXPECT_NE(usa[3].find("32"), std::string::npos);
    EXPECT_NE(australia[3].find("20"), std::string::npos);
}
