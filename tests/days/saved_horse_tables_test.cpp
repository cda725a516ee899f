/*
 * Builds saved horse files byte by byte and checks how the global tables load them. A file holds
 * four lists in turn, the first and second list of group 0 and then of group 1, each as a count
 * followed by that many 64-byte headers with a horse block behind each. A load that fails must
 * leave nothing from an earlier load behind.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "season/saved_horse_tables.h"
#include "test_support/scratch.h"
#include "util/random.h"
#include "util/binary_image.h"
#include "world/game_world.h"
#include "world/horse.h"

namespace {

using testing_support::scratchFolder;
using testing_support::writeFile;

// The fields add up to 64 bytes: 12 + 4 + 31 + 1 + 1 + 3 + 4 + 1 + 3 + 4. The zero runs bring the
// following number to a multiple of four, at 52 and at 60. The size matters to the cut made in the
// bad-file test.
std::string header(const char* caption, std::int32_t year) {
    imageWriter out;
    out.putFixedText(caption, 12);
    out.putI32(year);
    out.putFixedText("Second", 31);
    out.putU8(1);
    out.putU8(7);
    out.putZeros(3);
    out.putI32(-3);
    out.putU8(9);
    out.putZeros(3);
    out.putU32(0xdeadbeef);
    return std::string(out.data().begin(), out.data().end());
}

std::string horseBlock(int seed, const char* name) {
    gc::horse h(seed, 0, 1);
    h.setName(name);
    imageWriter out;
    h.saveHorse(out, false);
    return std::string(out.data().begin(), out.data().end());
}

std::string count(std::int32_t n) {
    imageWriter out;
    out.putI32(n);
    return std::string(out.data().begin(), out.data().end());
}

class SavedHorseTablesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setRandomState(99);
        theWorld.schedule = 1;
        std::filesystem::create_directories(folder.path() / "saves");
        // The file name is joined on as plain text, so the folder must end in a slash.
        userFolder = folder.path().string() + "/";
    }
    void TearDown() override { theSavedHorseTables.reset(); }
    std::string atg() const { return userFolder + "saves/atg.dat"; }

    scratchFolder folder;
    std::string userFolder;
};

TEST_F(SavedHorseTablesTest, WithoutAFileEveryListIsEmpty) {
    EXPECT_FALSE(theSavedHorseTables.load(userFolder.c_str()));
    for (int g = 0; g < 2; ++g) {
        EXPECT_EQ(theSavedHorseTables.firstCount(g), 0);
        EXPECT_EQ(theSavedHorseTables.secondCount(g), 0);
        // An empty list still gives an entry to look at; it is the horse pointer inside that is
        // null.
        EXPECT_EQ(theSavedHorseTables.entry(g, 1)->pHorse, nullptr);
    }
}

TEST_F(SavedHorseTablesTest, ReadsEachListInTurn) {
    const std::string a = horseBlock(10, "Old Timer");
    const std::string b = horseBlock(11, "Grey Lady");
    const std::string c = horseBlock(12, "Late Star");
    // The count of -4 is taken as an empty list: no rows follow it and reading goes on with the
    // next count.
    const std::string file = count(2) + header("First", 3) + a + header("Second", 0) + b +
                             count(0) + count(-4) + count(1) + header("Row", 1) + c;
    writeFile(atg(), file);
    ASSERT_TRUE(theSavedHorseTables.load(userFolder.c_str()));
    EXPECT_EQ(theSavedHorseTables.firstCount(0), 2);
    EXPECT_EQ(theSavedHorseTables.secondCount(0), 0);
    EXPECT_EQ(theSavedHorseTables.firstCount(1), 0);
    EXPECT_EQ(theSavedHorseTables.secondCount(1), 1);
    const savedHorseEntry* e = theSavedHorseTables.entry(0, 1);
    EXPECT_STREQ(e->caption, "First");
    EXPECT_EQ(e->year, 3);
    EXPECT_STREQ(e->secondCaption, "Second");
    EXPECT_EQ(e->flag, 1);
    EXPECT_EQ(e->byteValue, 7);
    EXPECT_EQ(e->value, -3);
    EXPECT_EQ(e->flaggedValue, 9);
    EXPECT_STREQ(e->pHorse->name(), "Old Timer");
    EXPECT_STREQ(theSavedHorseTables.entry(0, 2)->pHorse->name(), "Grey Lady");
    // Row 101 of group 1 is its second list's first entry.
    EXPECT_STREQ(theSavedHorseTables.entryByRow(1, 101)->pHorse->name(), "Late Star");
    EXPECT_EQ(theSavedHorseTables.entryByRow(1, 201), nullptr);
}

TEST_F(SavedHorseTablesTest, ABadFileLeavesTheTablesEmpty) {
    const std::string a = horseBlock(10, "Old Timer");
    const std::string good = count(1) + header("First", 3) + a + count(0) + count(0) + count(0);
    // The first case cuts the last count to three bytes. The second ends halfway through the
    // horse, after the 4-byte count and the 64-byte header. The third claims 101 rows, one more
    // than a list's 100.
    const std::string cases[] = {
        good.substr(0, good.size() - 1),
        good.substr(0, 4 + 64 + a.size() / 2),
        count(101) + good.substr(4),
    };
    for (const std::string& bytes : cases) {
        // Loading the good file first fills the tables, so finding them empty afterwards shows
        // that the failed load cleared them.
        writeFile(atg(), good);
        ASSERT_TRUE(theSavedHorseTables.load(userFolder.c_str()));
        writeFile(atg(), bytes);
        EXPECT_FALSE(theSavedHorseTables.load(userFolder.c_str()));
        EXPECT_EQ(theSavedHorseTables.firstCount(0), 0);
        EXPECT_EQ(theSavedHorseTables.entry(0, 1)->pHorse, nullptr);
    }
}

}  // namespace
