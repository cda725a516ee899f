/*
 * Checks the bounded text helpers: formatting into fixed-size buffers, copying with a limit and
 * joining two optional texts. Filler bytes behind the stated size show whether a call wrote too
 * far, and the returned length is compared with what the buffer holds.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "util/text_format.h"

TEST(Formatting, WritesTextAndReturnsItsLength) {
    char buf[50];
    EXPECT_EQ(formatText50(buf, ".\\data\\%i\\horses.dat", 3), 19);
    EXPECT_STREQ(buf, ".\\data\\3\\horses.dat");
}

TEST(Formatting, CutsTextThatDoesNotFitAndNeverWritesPastTheBuffer) {
    char buf[12];
    std::memset(buf, '#', sizeof buf);
    // A limit of 10 leaves room for 9 characters and the terminator in buf[9], so the filler in
    // buf[10] and buf[11] must survive.
    EXPECT_EQ(formatText10(buf, "%s", "abcdefghijklmnop"), 9);
    EXPECT_STREQ(buf, "abcdefghi");
    EXPECT_EQ(buf[10], '#');
    EXPECT_EQ(buf[11], '#');
}

TEST(Formatting, EveryMemberBoundsAtItsOwnSize) {
    const std::string longText(600, 'x');
    struct member {
        int (*fn)(char*, const char*, ...);
        int size;
    };
    const member members[] = {{formatText10, 10},   {formatText20, 20},   {formatText30, 30},
                              {formatText40, 40},   {formatText50, 50},   {formatText64, 64},
                              {formatText100, 100}, {formatText200, 200}, {formatText256, 256},
                              {formatText260, 260}, {formatText400, 400}, {formatText500, 500}};
    for (const member& m : members) {
        // Eight spare filler bytes keep a small overrun inside the string, where the check on
        // buf[m.size] can catch it.
        std::string buf(m.size + 8, '#');
        EXPECT_EQ(m.fn(buf.data(), "%s", longText.c_str()), m.size - 1) << m.size;
        EXPECT_EQ(std::strlen(buf.c_str()), static_cast<size_t>(m.size - 1)) << m.size;
        EXPECT_EQ(buf[m.size], '#') << m.size;
    }
}

TEST(Formatting, CopyTextBoundedCutsAndAllowsOverlap) {
    char buf[8] = "abcdefg";
    // Source and target share bytes: limit 4 takes c, d and e from buf + 2 and then ends the text
    // at buf[3].
    copyTextBounded(buf, 4, buf + 2);
    EXPECT_STREQ(buf, "cde");
    copyTextBounded(buf, sizeof buf, nullptr);
    EXPECT_STREQ(buf, "");
}

TEST(Formatting, JoinedTextsLeaveNoSeparatorBesideAMissingPart) {
    struct joinCase {
        const char* first;
        const char* second;
        const char* joined;
    };
    // A second part of blanks only counts as missing, just like an empty or null one.
    const joinCase cases[] = {
        {"Handicap", "For fillies.", "Handicap, For fillies."},
        {"Handicap", "", "Handicap"},
        {"Handicap", "  ", "Handicap"},
        {"Handicap", nullptr, "Handicap"},
        {"", "For fillies.", "For fillies."},
        {nullptr, nullptr, ""},
    };
    for (const joinCase& c : cases)
        EXPECT_EQ(joinedTexts(c.first, ", ", c.second), c.joined)
            << (c.first ? c.first : "null") << " | " << (c.second ? c.second : "null");
}
