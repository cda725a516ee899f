// The declarations screen on a seeded one-player game: filters, entering a
// horse with a claim, booking and un-booking its jockey, removing it.
#include <gtest/gtest.h>

#include <string>

#include "app/declarations_screen.h"
#include "game_interface/day_views.h"
#include "game_interface/horse_views.h"
#include "gui/gui_table.h"
#include "gui/gui_texts.h"
#include "stable_fixture.h"

namespace {

// Ids of the screen's tables, passed to the gui queries and to click.
constexpr std::int32_t horseTable = 1, raceTable = 2, runnersTable = 3, entryTable = 4,
                       jockeyTable = 5;
constexpr std::int32_t enterButton = 32, bookButton = 34, unbookButton = 35, removeButton = 36;

class declarationsTest : public stableScreensTest {
  protected:
    void SetUp() override {
        stableScreensTest::SetUp();
        // Filters and discipline are set before the screen is built, so a test does not start from
        // the choices of an earlier one.
        resetDeclarationFilters();
        gameSetupBlock.viewDiscipline = 0;
        open();
    }
    void open() {
        showScreen(screenDeclarations, buildDeclarationsScreen);
        runScreen(2, updateDeclarationsScreen);
    }
    // Clicks and runs the frames that see it.
    void click(std::int32_t id, std::int32_t key, std::int32_t column) {
        clickCell(id, key, column);
        runScreen(2, updateDeclarationsScreen);
    }
    void press(std::int32_t button) {
        // State 4 stands for a button that can be pressed, and 1 for one that can't. A failed
        // ASSERT leaves press but not the calling test, so callers check the outcome again.
        ASSERT_EQ(gui->buttonState(button), 4) << "button " << button;
        // Buttons sit where the layout puts them; the frame's button result
        // is what the update reads.
        const std::int32_t x = button == enterButton || button == removeButton ? 600 : 750;
        clickAt(static_cast<float>(x), 238.0f);
        runScreen(2, updateDeclarationsScreen);
    }
    // Row key of the first race row of the race table, 0 for none.
    int firstRaceRow() {
        const int rows = gui->tableRowCount(raceTable);
        for (int r = 1; r <= rows; ++r) {
            // Column 3 has text on race rows alone; meeting rows and the separator leave it empty
            // and are passed over.
            const char* text = gui->tableCellText(raceTable, r, 3);
            if (text && *text) return r;
        }
        return 0;
    }
    int ownHorse() { return firstHorseOf(1); }
    // The weight the horse carries in its race of the programme, 0 when it has none.
    int carriedWeight(int horse) {
        // The programme is searched from day 2 on, and the first race that holds the horse
        // decides. Meetings, races and runners count from 1, so a runner index of 0 means the
        // horse is not in that race.
        for (int l = 2; l <= game->getProgrammeDayCount(); ++l) {
            meetingTable table;
            game->getMeetingTable(l, table);
            for (int m = 1; m <= table.meetingCount; ++m)
                for (int r = 1; r <= table.meetings[m].raceCount; ++r) {
                    const raceCardView& card = table.meetings[m].races[r];
                    if (const int k = findRunnerIndex(card, horse))
                        return card.weight[k] - card.allowance[k];
                }
        }
        return 0;
    }
    int entriesOf(int horse) {
        horseView view;
        game->getHorseView(view, horse, nullptr, true);
        return view.entryCount;
    }
};

TEST_F(declarationsTest, WithoutARaceNoRunnersOrJockeysAndNoButtons) {
    EXPECT_TRUE(gui->hasTable(horseTable));
    EXPECT_TRUE(gui->hasTable(raceTable));
    EXPECT_TRUE(gui->hasTable(entryTable));
    EXPECT_FALSE(gui->hasTable(runnersTable));
    EXPECT_FALSE(gui->hasTable(jockeyTable));
    for (std::int32_t b : {enterButton, bookButton, unbookButton, removeButton})
        EXPECT_EQ(gui->buttonState(b), 1) << b;
    screenshot("declarations_no_race");
}

TEST_F(declarationsTest, OnlyColumnsWithAHeaderSort) {
    // The race table's heading runs on over columns 2..4, which stay
    // without sort arrows; prize, runners and fee sort.
    const guiTable* races = gui->findTable(raceTable);
    ASSERT_NE(races, nullptr);
    for (int c : {2, 3, 4, 8}) EXPECT_FALSE(races->sortable(c)) << c;
    for (int c : {1, 5, 6, 7}) EXPECT_TRUE(races->sortable(c)) << c;
    const guiTable* horses = gui->findTable(horseTable);
    ASSERT_NE(horses, nullptr);
    EXPECT_FALSE(horses->sortable(2)) << "the note marker's column";
    EXPECT_TRUE(horses->sortable(3));
}

TEST_F(declarationsTest, TheSeparatorComesOnceAndSelectsNothing) {
    const int rows = gui->tableRowCount(raceTable);
    int separators = 0, separatorRow = 0;
    for (int r = 1; r <= rows; ++r) {
        const char* text = gui->tableCellText(raceTable, r, 1);
        // The separator has no flag of its own and is recognised by its text in column 1.
        if (text && std::string(text) == locText(289)) {
            ++separators;
            separatorRow = r;
        }
    }
    EXPECT_EQ(separators, 1);
    ASSERT_NE(separatorRow, 0);
    // Column 3 is where a click on a race row selects the race, so the missing runners table shows
    // that this row is not taken for one.
    click(raceTable, separatorRow, 3);
    EXPECT_FALSE(gui->hasTable(runnersTable));
}

TEST_F(declarationsTest, EveryRaceOfTheProgrammeIsListedWithoutFilters) {
    int races = 0, meetings = 0;
    for (int l = 2; l <= game->getProgrammeDayCount(); ++l) {
        meetingTable table;
        ASSERT_TRUE(game->getMeetingTable(l, table));
        meetings += table.meetingCount;
        for (int m = 1; m <= table.meetingCount; ++m)
            for (int r = 1; r <= table.meetings[m].raceCount; ++r)
                if (table.meetings[m].races[r].courseKind == 0) ++races;
    }
    // The table has a row for each race and each meeting, plus the separator: 18 races at 3
    // meetings would make 18 + 3 + 1 = 22 rows.
    EXPECT_EQ(gui->tableRowCount(raceTable), races + meetings + 1);
}

TEST_F(declarationsTest, EnterBookUnbookAndRemoveAHorse) {
    const int horse = ownHorse();
    ASSERT_NE(horse, 0);
    const int rowsBefore = gui->tableRowCount(raceTable);
    // Column 9 picks the horse for entering, while columns 1 and 3 lead to other screens. The test
    // relies on the first row being the horse that ownHorse returns.
    click(horseTable, 1, 9);
    // Only the races the horse may enter remain.
    EXPECT_LT(gui->tableRowCount(raceTable), rowsBefore);
    // Looked up after the horse is picked, because the filter has changed which race each row
    // holds.
    const int raceRow = firstRaceRow();
    ASSERT_NE(raceRow, 0);
    click(raceTable, raceRow, 3);
    ASSERT_TRUE(gui->hasTable(runnersTable));
    ASSERT_TRUE(gui->hasTable(jockeyTable));
    // Both counts are taken before the entry, since the seeded game may already have entries and
    // runners.
    const int entries = entriesOf(horse);
    const int runners = gui->tableRowCount(runnersTable);
    press(enterButton);
    EXPECT_EQ(entriesOf(horse), entries + 1);
    EXPECT_EQ(gui->tableRowCount(runnersTable), runners + 1);
    EXPECT_EQ(gui->buttonState(enterButton), 1);
    EXPECT_EQ(gui->buttonState(removeButton), 4);

    ASSERT_GT(gui->tableRowCount(jockeyTable), 0);
    // The checks on the ledger ask only that booking takes no line away; a new line is not
    // required.
    const int ledger = game->getLedgerCount(1);
    click(jockeyTable, 1, 1);
    press(bookButton);
    EXPECT_EQ(gui->buttonState(unbookButton), 4);
    EXPECT_GE(game->getLedgerCount(1), ledger);
    screenshot("declarations_booked");

    // The steps are undone in reverse order, and the last checks show the horse back at its first
    // entry count with entering possible again.
    press(unbookButton);
    EXPECT_EQ(gui->buttonState(unbookButton), 1);
    press(removeButton);
    EXPECT_EQ(entriesOf(horse), entries);
    EXPECT_EQ(gui->buttonState(enterButton), 4);
}

TEST_F(declarationsTest, AClaimingRaceTakesTheChosenClaim) {
    const int horse = ownHorse();
    click(horseTable, 1, 9);
    // The race type filter's item 2, claiming races, as the drop-down reports it.
    gui->selectDropListItem(4, 2);
    // The input block is cleared first, so the drop-down's choice is the one event this direct
    // update sees.
    gameSetupBlock.input = frameInput{};
    gameSetupBlock.input.dropListId = 4;
    gameSetupBlock.input.dropListIndex = 2;
    updateDeclarationsScreen();
    runScreen(1, updateDeclarationsScreen);
    const int raceRow = firstRaceRow();
    // The seeded programme need not offer such a race, so its absence skips the test instead of
    // failing it.
    if (raceRow == 0) GTEST_SKIP() << "no claiming race this horse may enter";
    click(raceTable, raceRow, 3);
    ASSERT_TRUE(gui->hasTable(runnersTable));
    // Item 6 is a claim of 5 lb.
    gui->selectDropListItem(6, 6);
    const int ledger = game->getLedgerCount(1);
    press(enterButton);
    ASSERT_EQ(gui->buttonState(removeButton), 4) << "the horse was not entered";
    // Read while the horse is entered, because the weight is found through its place in the race
    // and is 0 after removal.
    const int claimed = carriedWeight(horse);
    ASSERT_GT(claimed, 0);
    EXPECT_GE(game->getLedgerCount(1), ledger);
    // Entered again without a claim (item 1, +0 lb), the horse carries 5 lb less.
    press(removeButton);
    gui->selectDropListItem(6, 1);
    press(enterButton);
    // The claim is added to the weight, so 130 lb with it must become 125 lb without it.
    EXPECT_EQ(carriedWeight(horse), claimed - 5);
}

TEST_F(declarationsTest, ClickingAHorseNameOpensItsDataAndItsFormOpensTheCards) {
    const int horse = ownHorse();
    click(horseTable, 1, 3);
    EXPECT_EQ(result, screenHorseData);
    EXPECT_EQ(gameSetupBlock.params.horseId, horse);
    // The second click is made on the same screen, as result merely names the screen asked for and
    // the table is still there.
    click(horseTable, 1, 1);
    EXPECT_EQ(result, screenFormCard);
    EXPECT_EQ(gameSetupBlock.params.horseQuery, game->getHorseName(horse));
}

}  // namespace

TEST_F(declarationsTest, JumpsMarksStandBesideTheRaceTitles) {
    gameSetupBlock.viewDiscipline = 1;
    // SetUp has already built the screen for discipline 0, so it must be opened again for the new
    // setting to show.
    open();
    const guiTable* races = gui->findTable(raceTable);
    ASSERT_NE(races, nullptr);
    ASSERT_NE(races->style(1), nullptr);
    // Width of the title column, taken as the distance to where the next column starts.
    const int width = races->columnOffset(4) - races->columnOffset(3);
    ASSERT_GT(width, 0);
    int marked = 0, cut = 0;
    for (int r = 1; r <= races->rowCount(); ++r) {
        if (!races->cellHasImage(r, 3)) continue;
        const char* title = races->cellText(r, 3);
        ASSERT_NE(title, nullptr);
        ++marked;
        if (std::string(title).ends_with("...")) ++cut;
        // The title, already cut if need be, must leave 13 pixels for the mark: in a column of 200
        // it may measure 187 at most.
        EXPECT_LE(races->style(1)->measure(title) + 13, width) << title;
    }
    // Without these two checks the test would pass on a programme with no marked race or no cut
    // title.
    EXPECT_GT(marked, 0);
    EXPECT_GT(cut, 0) << "no title long enough to show the cut";
    screenshot("declarations_jumps");
}
