/*
 * Checks the table of game texts, first as a plain object and then filled from a file.
 * loadTranslations picks the file by theWorld.schedule from the data folder under the current
 * folder, and each line takes the next slot until 1083 are filled. Table, schedule and current
 * folder are shared by the whole process, so each loading test sets its schedule, while the
 * fixture clears the table and switches the folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "test_support/scratch.h"
#include "world/game_options.h"
#include "world/game_text_table.h"
#include "world/game_world.h"

using testing_support::runInChild;
using testing_support::scratchFolder;
using testing_support::writeFile;

namespace {
// A std::string, so EXPECT_EQ compares characters and not pointers.
const std::string missing = "ERROR: Missing loc_text item!";

// Writes ./data/translat_<schedule>.dat with the given number of lines,
// "text <n>" each, line 5 left empty.
void writeTexts(const scratchFolder& folder, int schedule, int lines) {
    std::filesystem::create_directories(folder.path() / "data");
    std::string content;
    for (int i = 0; i < lines; ++i) content += (i == 5 ? "" : "text " + std::to_string(i)) + "\r\n";
    writeFile(folder.file("data/translat_" + std::to_string(schedule) + ".dat"), content);
}

class TextTable : public ::testing::Test {
protected:
    void SetUp() override {
        old = std::filesystem::current_path();
        std::filesystem::current_path(folder.path());
        theGameTexts.clear();
    }
    void TearDown() override {
        theGameTexts.clear();
        // Leaves the scratch folder before its object is destroyed, which happens after TearDown.
        std::filesystem::current_path(old);
    }
    scratchFolder folder;
    std::filesystem::path old;
};
}  // namespace

TEST(GameTextTable, AnswersTheMissingTextOutsideTheFilledSlots) {
    gameTextTable table;
    EXPECT_EQ(table.gameText(0), missing);
    ASSERT_TRUE(table.addText("first"));
    EXPECT_STREQ(table.gameText(0), "first");
    EXPECT_EQ(table.gameText(1), missing);
    EXPECT_EQ(table.gameText(-1), missing);
    // Slots run from 0 to 1082, so 1083 is the first index past the end.
    EXPECT_EQ(table.gameText(1083), missing);
}

TEST(GameTextTable, RefusesTheTextAfterTheLastSlot) {
    gameTextTable table;
    for (int i = 0; i < 1083; ++i) ASSERT_TRUE(table.addText(std::to_string(i).c_str()));
    EXPECT_FALSE(table.addText("one too many"));
    EXPECT_STREQ(table.gameText(1082), "1082");
    table.clear();
    EXPECT_EQ(table.count(), 0);
    EXPECT_EQ(table.gameText(0), missing);
}

TEST_F(TextTable, LoadsTheScheduleFileLineByLine) {
    // 1090 lines are 7 more than the table holds, so the load must stop storing after text 1082
    // and still succeed.
    writeTexts(folder, 2, 1090);
    theWorld.schedule = 2;
    loadTranslations();
    EXPECT_STREQ(gameText(0), "text 0");
    EXPECT_STREQ(gameText(5), "");  // an empty line is an empty text, not a missing one
    EXPECT_STREQ(gameText(6), "text 6");
    EXPECT_STREQ(gameText(1082), "text 1082");
    EXPECT_EQ(gameText(1083), missing);  // lines past the table are ignored
    EXPECT_EQ(theGameTexts.count(), 1083);
}

TEST_F(TextTable, KeepsParenthesesAndDotsOfTheTexts) {
    std::filesystem::create_directories(folder.path() / "data");
    writeFile(folder.file("data/translat_1.dat"), "St. Leger (Group 1)\r\n");
    theWorld.schedule = 1;
    loadTranslations();
    // The cleaning that readLine offers would cut this to "Leger", so the texts must be read
    // without it.
    EXPECT_STREQ(gameText(0), "St. Leger (Group 1)");
}

TEST_F(TextTable, ASecondGameStartsAgainAtTextZero) {
    writeTexts(folder, 1, 10);
    theWorld.schedule = 1;
    loadTranslations();
    theGameTexts.clear();
    loadTranslations();
    EXPECT_STREQ(gameText(0), "text 0");
    // Ten, not twenty: the second load filled the table from the start and did not add to the
    // first.
    EXPECT_EQ(theGameTexts.count(), 10);
}

TEST_F(TextTable, AMissingFileIsFatal) {
    theWorld.schedule = 3;
    // The call ends its process, so a child makes it; no data folder was created here, so there is
    // no file to find.
    auto result = runInChild(folder.path(), [] { loadTranslations(); });
    EXPECT_NE(result.exitCode, 0);
    EXPECT_EQ(result.output, "LIB::FATAL ERROR: Can't get translation text file!\n");
}
