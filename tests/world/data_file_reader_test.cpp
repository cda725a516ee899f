/*
 * Checks the line reader for data files and its text helpers against small files written for each
 * case. Lines come either straight into a caller's buffer with readLine, or through nextLine,
 * which loads a current line that the field calls then take apart from the left, comma by comma.
 * The fixture gives each test its own scratch folder, reader and buffer; a test opens its file
 * first and then reads it in order.
 */
#include <gtest/gtest.h>

#include <string>

#include "test_support/scratch.h"
#include "world/data_file_reader.h"

using testing_support::readFile;
using testing_support::scratchFolder;
using testing_support::writeFile;

TEST(DataFileReader, Cleaning) {
    // Text in parentheses is dropped, and so are everything up to the first dot and the blanks at
    // both ends; a.b.c loses only its first part.
    const std::pair<const char*, const char*> cases[] = {
        {"12. Green Meadow (old course)", "Green Meadow"},
        {"(only a comment)", ""},
        {"Mt. Hope", "Hope"},
        {" \t Ascot \t", "Ascot"},
        {"a.b.c", "b.c"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) {
        std::string text = in;
        cleanDataText(text.data());
        EXPECT_EQ(std::string(text.c_str()), out) << in;
    }
}

TEST(DataFileReader, DecimalValuesReadLikeTheCLibrary) {
    EXPECT_EQ(decimalValue("  42abc"), 42);
    EXPECT_EQ(decimalValue("-7"), -7);
    EXPECT_EQ(decimalValue("+3"), 3);
    EXPECT_EQ(decimalValue("abc"), 0);
    EXPECT_EQ(decimalValue("99999999999"), 2147483647);
}

class ReaderFile : public ::testing::Test {
protected:
    // Rewrites the same data.dat on every call, so only the latest content can be read.
    std::string path(const std::string& content) {
        std::string p = folder.file("data.dat");
        writeFile(p, content);
        return p;
    }
    // Declared before reader, so the reader is destroyed first and the folder outlives it.
    scratchFolder folder;
    dataFileReader reader;
    char buf[dataFileReader::lineBufferSize];
};

TEST_F(ReaderFile, EmptyLinesReadAsEmptyAndOnlyTheEndIsFalse) {
    ASSERT_TRUE(reader.open(path("first\r\n\r\nlast").c_str(), "rb"));
    ASSERT_TRUE(reader.readLine(buf, false));
    EXPECT_STREQ(buf, "first");
    ASSERT_TRUE(reader.readLine(buf, false));
    EXPECT_STREQ(buf, "");
    ASSERT_TRUE(reader.readLine(buf, false));
    EXPECT_STREQ(buf, "last");  // a last line without line end is read in full
    EXPECT_FALSE(reader.readLine(buf, false));
}

TEST_F(ReaderFile, LinuxLineEndsReadLikeWindowsOnes) {
    ASSERT_TRUE(reader.open(path("Silver\nArrow\r\n").c_str(), "rb"));
    ASSERT_TRUE(reader.readLine(buf, false));
    EXPECT_STREQ(buf, "Silver");
    ASSERT_TRUE(reader.readLine(buf, false));
    EXPECT_STREQ(buf, "Arrow");
}

TEST_F(ReaderFile, CleanFlagCleansAndPlainReadsKeepEverything) {
    ASSERT_TRUE(reader.open(path("12. Green Meadow (old course)\r\n12. Green Meadow (old course)\r\n").c_str(), "rb"));
    ASSERT_TRUE(reader.readLine(buf, true));
    EXPECT_STREQ(buf, "Green Meadow");
    ASSERT_TRUE(reader.readLine(buf, false));
    EXPECT_STREQ(buf, "12. Green Meadow (old course)");
}

TEST_F(ReaderFile, ALongLineArrivesInPieces) {
    std::string longLine(1200, 'a');
    ASSERT_TRUE(reader.open(path(longLine + "\r\n").c_str(), "rb"));
    ASSERT_TRUE(reader.readLine(buf, false));
    // One read returns at most 998 characters and the next goes on from there: 1200 - 998 = 202,
    // with the line end removed from the last piece.
    EXPECT_EQ(std::string(buf).size(), 998u);
    ASSERT_TRUE(reader.readLine(buf, false));
    EXPECT_EQ(std::string(buf).size(), 202u);
}

TEST_F(ReaderFile, IntegerLines) {
    ASSERT_TRUE(reader.open(path("2400 (horses)\r\n  -5\r\n").c_str(), "rb"));
    int v = 0;
    ASSERT_TRUE(reader.readIntLine(v));
    EXPECT_EQ(v, 2400);
    ASSERT_TRUE(reader.readIntLine(v));
    EXPECT_EQ(v, -5);
    EXPECT_FALSE(reader.readIntLine(v));
}

TEST_F(ReaderFile, IntegerFieldsSplitAtCommas) {
    ASSERT_TRUE(reader.open(path("9,7\r\n").c_str(), "rb"));
    ASSERT_NE(reader.nextLine(), nullptr);
    int v = 0;
    ASSERT_TRUE(reader.nextIntField(v));
    EXPECT_EQ(v, 9);
    ASSERT_TRUE(reader.nextIntField(v));
    EXPECT_EQ(v, 7);
    EXPECT_FALSE(reader.nextIntField(v));
    EXPECT_EQ(reader.nextLine(), nullptr);
}

TEST_F(ReaderFile, AnEmptyFieldIsStickyAndLeavesTheLine) {
    ASSERT_TRUE(reader.open(path(",7\r\n").c_str(), "rb"));
    ASSERT_NE(reader.nextLine(), nullptr);
    // An empty first field gives 0 and true without moving past its comma, so each repeat sees the
    // same line and the 7 is not reached.
    for (int i = 0; i < 3; ++i) {
        // Starts at -1 so that the 0 must come from the call.
        int v = -1;
        ASSERT_TRUE(reader.nextIntField(v));
        EXPECT_EQ(v, 0);
        EXPECT_STREQ(reader.currentLine(), ",7");
    }
}

TEST_F(ReaderFile, TextFieldsKeepBlanksUnlessCleanedAndCutToTheCallersCapacity) {
    ASSERT_TRUE(reader.open(path("Newmarket, Suffolk,A very long field of text\r\n").c_str(), "rb"));
    ASSERT_NE(reader.nextLine(), nullptr);
    char field[31];
    ASSERT_TRUE(reader.nextTextField(field, sizeof field, false));
    EXPECT_STREQ(field, "Newmarket");
    ASSERT_TRUE(reader.nextTextField(field, sizeof field, false));
    EXPECT_STREQ(field, " Suffolk");
    char small[8];
    // The first seven characters of this field end in a blank; cleaning after the cut removes it,
    // while the other order would leave it in place.
    ASSERT_TRUE(reader.nextTextField(small, sizeof small, true));
    EXPECT_STREQ(small, "A very");  // cut to 7 characters, then cleaned
    EXPECT_FALSE(reader.nextTextField(field, sizeof field, false));
}

TEST_F(ReaderFile, TheCurrentLineHoldsAtMost149Characters) {
    ASSERT_TRUE(reader.open(path(std::string(300, 'b') + "\r\n").c_str(), "rb"));
    ASSERT_NE(reader.nextLine(), nullptr);
    EXPECT_EQ(std::string(reader.currentLine()).size(), 149u);
}

TEST_F(ReaderFile, WritesLinesWithCrLfAndIgnoresWritesWithoutAFile) {
    reader.writeLine("nothing open");  // does nothing, does not fail
    std::string p = folder.file("out.txt");
    ASSERT_TRUE(reader.open(p.c_str(), "wb"));
    reader.writeLine("Ascot");
    // A null text writes nothing at all, while the empty one below writes a bare line end, hence
    // two line ends after one word.
    reader.writeLine(nullptr);
    reader.writeLine("");
    // Closing flushes the output, so it must come before the file is read back.
    reader.close();
    EXPECT_EQ(readFile(p), "Ascot\r\n\r\n");
}

TEST_F(ReaderFile, PathsWithBackslashesOpenTheSameFile) {
    std::filesystem::create_directories(folder.path() / "data" / "1");
    writeFile(folder.file("data/1/x.dat"), "ok\r\n");
    std::string windowsStyle = folder.path().string() + "\\data\\1\\x.dat";
    ASSERT_TRUE(reader.open(windowsStyle.c_str(), "rb"));
    ASSERT_TRUE(reader.readLine(buf, false));
    EXPECT_STREQ(buf, "ok");
}

TEST_F(ReaderFile, MissingFileAndShiftedReadsOfPlainFiles) {
    EXPECT_FALSE(reader.open(folder.file("missing.dat").c_str(), "rb"));
    // After the failed open there is no file, and reading reports false just as it does at the end
    // of one.
    EXPECT_FALSE(reader.readLine(buf, false));
    // With true as the last argument, a file of plain text must still come through unchanged.
    ASSERT_TRUE(reader.openWithMode(path("plain\r\n").c_str(), "rb", true));
    ASSERT_TRUE(reader.readLine(buf, false));
    EXPECT_STREQ(buf, "plain");
}
