// The season start's bid page and the list of saved horses of past games.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "gui/gui_texts.h"
#include "platform/key_codes.h"
#include "race_day_fixture.h"
#include "screens/horse_market_screens.h"
#include "season/saved_horse_tables.h"
#include "test_support/scratch.h"
#include "util/binary_image.h"
#include "world/horse.h"

namespace {

constexpr std::int32_t horseTable = 1;

// The bytes can include zeros, so the string is built from a range and not from a C string, which
// would stop at the first one.
std::string bytesOf(const imageWriter& out) {
    return std::string(out.data().begin(), out.data().end());
}

// Writes the fields in the order in which the saved-horse file is read. The two runs of three
// zeros pad single bytes so that the next 32-bit value starts on a multiple of four: with the
// texts at their full 12 and 31 bytes, the first run goes from 49 to 52 and the whole header takes
// 64 bytes.
std::string entryHeader(const char* caption, std::int32_t year, std::uint8_t remark) {
    imageWriter out;
    out.putFixedText(caption, 12);
    out.putI32(year);
    out.putFixedText("Old owner", 31);
    out.putU8(remark);
    out.putU8(0);
    out.putZeros(3);
    out.putI32(0);
    out.putU8(0);
    out.putZeros(3);
    out.putU32(0);
    return bytesOf(out);
}

std::string savedHorse(int seed, const char* name, bool bigRace) {
    gc::horse h(seed, 0, 1);
    h.setName(name);
    // Must come before the horse is written. The 12 is what the details later show as "12 ran".
    if (bigRace) h.addHonour(1, 4, 12, 95000);
    imageWriter out;
    h.saveHorse(out, false);
    return bytesOf(out);
}

std::string countOf(std::int32_t n) {
    imageWriter out;
    out.putI32(n);
    return bytesOf(out);
}

// Builds a saved-horse file byte by byte, loads it into the global tables and drives the list
// screen over it. The list asks for a rebuild by answering with its own id, so the click helpers
// build it again before a test looks at the result.
class horseMarket : public raceDayTest {
  protected:
    // Flat: two horses of past games, one of them a player's too; jumps:
    // one horse. Written once the game's world is there to make them, and
    // read as a new game reads them.
    void writeSavedHorses() {
        // Four lists follow one another, each with its count first: flat, the players' flat
        // horses, jumps, and an empty last one. A wrong count would make the reader take a header
        // for a horse or the reverse. Late Star is in the second list alone, which lets a test
        // tell the two flat views apart.
        const std::string file =
            countOf(2) + entryHeader("Champion", 1, 1) + savedHorse(10, "Old Timer", true) +
            entryHeader("Runner-up", 2, 0) + savedHorse(11, "Grey Lady", false) + countOf(1) +
            entryHeader("Owned", 1, 0) + savedHorse(12, "Late Star", false) + countOf(1) +
            entryHeader("Hurdler", 3, 0) + savedHorse(13, "Big Jumper", false) + countOf(0);
        std::filesystem::create_directories(user.path() / "saves");
        testing_support::writeFile((user.path() / "saves" / "atg.dat").string(), file);
        ASSERT_TRUE(theSavedHorseTables.load((user.path().string() + "/").c_str()));
    }
    screenId showList() {
        buildScreen(screenHorseList, buildHorseListScreen, updateHorseListScreen);
        frames(3);
        return answers.empty() ? 0 : answers.back();
    }
    // Clicks, then builds the list again when it asks to be.
    screenId clickAndRebuild(float x, float y) {
        answers.clear();
        frames(4, [&](int f) {
            if (f == 0) clickAt(x, y);
        });
        // Kept before the rebuild, which runs more frames and can add answers.
        const screenId answer = answers.empty() ? 0 : answers.front();
        if (answer == screenHorseList) showList();
        return answer;
    }
    screenId clickName(int row) {
        const screenId answer = clickTableCell(horseTable, row, 4);
        if (answer == screenHorseList) showList();
        return answer;
    }
    std::string cell(std::int32_t table, int row, int column) {
        const char* text = gui->tableCellText(table, row, column);
        return text ? text : "";
    }
};

TEST_F(horseMarket, TheBidPageClosesToTheOffice) {
    startGame(1);
    // The page is built anew for both ways of closing it: the button in the top right corner, then
    // the Escape key.
    for (int way = 0; way < 2; ++way) {
        buildScreen(screenHorseBid, buildHorseBidScreen, updateHorseBidScreen);
        frames(3);
        EXPECT_EQ(gui->buttonState(68), 0) << "no bid button";
        if (way == 0) screenshot("horse_bid");
        answers.clear();
        frames(4, [&](int f) {
            if (f != 0) return;
            if (way == 0)
                clickAt(static_cast<float>(gui->screenWidth() - 34 + 12), 14);
            else
                tap(HGEK_ESCAPE);
        });
        ASSERT_FALSE(answers.empty()) << way;
        EXPECT_EQ(answers.front(), screenOffice) << way;
    }
}

TEST_F(horseMarket, WithoutTheFileTheListIsEmpty) {
    startGame(1);
    showList();
    ASSERT_TRUE(gui->hasTable(horseTable));
    // Without saved horses the table is still built, just with no rows.
    EXPECT_EQ(gui->tableRowCount(horseTable), 0);
    EXPECT_FALSE(gui->hasTable(2));
}

TEST_F(horseMarket, TheListShowsEachSavedHorseAndTheOneClicked) {
    startGame(1);
    writeSavedHorses();
    gameSetupBlock.viewDiscipline = 0;
    showList();
    ASSERT_EQ(gui->tableRowCount(horseTable), 2);
    EXPECT_EQ(cell(horseTable, 1, 4), "Old Timer");
    EXPECT_EQ(cell(horseTable, 1, 2), "Champion");
    EXPECT_EQ(cell(horseTable, 2, 5), "Old owner");
    // Which of the three remarks appears is not fixed, so any of them passes. The second entry was
    // written with a remark of 0 and must stay blank.
    const std::string remark = cell(horseTable, 1, 11);
    EXPECT_TRUE(remark == locText(666) || remark == locText(667) || remark == locText(668))
        << remark;
    EXPECT_EQ(cell(horseTable, 2, 11), "") << "no remark without its flag";
    EXPECT_NE(cell(horseTable, 0, 9), "") << "the flat view has the figures";
    screenshot("horse_list");

    EXPECT_EQ(clickName(1), screenHorseList);
    ASSERT_TRUE(gui->hasTable(2)) << "the details of the horse clicked";
    // Table 3 lists the honours; Old Timer was given one when saved.
    EXPECT_EQ(gui->tableRowCount(3), 1) << "its one big race";
    EXPECT_NE(cell(3, 1, 3).find("12 ran"), std::string::npos) << cell(3, 1, 3);
    EXPECT_FALSE(gui->hasButton(100)) << "no sire, no pedigree";
    screenshot("horse_list_details");

    // The players' horses only.
    EXPECT_EQ(clickAndRebuild(20, 466), screenHorseList);
    ASSERT_EQ(gui->tableRowCount(horseTable), 1);
    EXPECT_EQ(cell(horseTable, 1, 4), "Late Star");
    EXPECT_FALSE(gui->hasTable(2)) << "a new list shows no horse yet";
    // The same spot switches back, so both flat horses return.
    EXPECT_EQ(clickAndRebuild(20, 466), screenHorseList);
    EXPECT_EQ(gui->tableRowCount(horseTable), 2);
}

TEST_F(horseMarket, TheJumpsViewHasItsOwnHorsesAndNoFigures) {
    startGame(1);
    writeSavedHorses();
    gameSetupBlock.viewDiscipline = 1;
    showList();
    ASSERT_EQ(gui->tableRowCount(horseTable), 1);
    EXPECT_EQ(cell(horseTable, 1, 4), "Big Jumper");
    EXPECT_EQ(cell(horseTable, 0, 9), "");
    EXPECT_EQ(cell(horseTable, 1, 9), "");
    guiTable* table = gui->findTable(horseTable);
    // The column is kept at zero width instead of being removed, so the columns after it have the
    // same numbers in both views.
    EXPECT_EQ(table->columnOffset(10), table->columnOffset(9)) << "column 9 has no width";
    screenshot("horse_list_jumps");
    // The discipline is global and would otherwise carry over into later tests.
    gameSetupBlock.viewDiscipline = 0;
}

}  // namespace
