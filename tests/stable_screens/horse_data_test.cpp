// The horse data screen through the application's frame, on a game whose
// warm-up days have filled the form book: the form cards and their filters,
// the rating graph, the links, and an own horse's options.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/horse_data_screen.h"
#include "app/horse_details.h"
#include "app/frame.h"
#include "stable_week.h"
#include "game_interface/form_views.h"
#include "game_interface/game_engine.h"
#include "game_interface/horse_views.h"
#include "game_interface/trainer_views.h"
#include "gui/gfx_image.h"
#include "gui/gui_manager.h"
#include "gui/gui_table.h"
#include "gui/gui_texts.h"
#include "gui/widgets.h"
#include "gui/navigation.h"
#include "gui/screen_setup.h"
#include "screens/form_search.h"
#include "test_support/scratch.h"
#include "util/host_path.h"
#include "world/game_text_table.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/trainer.h"

namespace {

class horseDataTest : public stableWeekTest {
  protected:
    void SetUp() override {
        appTest::SetUp();
        // players() is virtual, so horseFormTest gets its one-player game from this same call.
        startGameToOffice(players());
        // The flat view: the screen lists the cards of the view's discipline.
        gameSetupBlock.viewDiscipline = 0;
    }
    virtual int players() const { return 2; }
    // Screen 16 for the horse, pushed from the office.
    void open(int horse, int trainerRow = 0) {
        // Input left over from an earlier step is dropped first, so the new screen does not act on
        // it. With trainerRow 0 the number is a live horse; otherwise it counts within that
        // trainer's breeding stock.
        gameSetupBlock.input = frameInput{};
        gameSetupBlock.params.horseId = horse;
        gameSetupBlock.params.personId = trainerRow;
        pushScreen(screenHorseData);
        ASSERT_TRUE(runUntilScreen(screenHorseData, 20));
        runFrames(2);
    }
    // One update with the given input, its result dispatched as the frame does.
    screenId updateWith(const frameInput& in) {
        gameSetupBlock.input = in;
        // The id only goes back to the caller and nothing is pushed here, so a test can try
        // several links in a row on the same screen. The input is cleared afterwards so that a
        // later frame does not see the same click again.
        const screenId result = updateHorseDataScreen();
        gameSetupBlock.input = frameInput{};
        return result;
    }
    screenId clickTable(std::int32_t table, std::int32_t row, std::int32_t column) {
        frameInput in;
        in.tableId = table;
        in.rowKey = row;
        in.column = column;
        return updateWith(in);
    }
    screenId changeList(std::int32_t list, std::int32_t item) {
        // The list itself is set as well as the input, because a real selection changes both.
        gui().selectDropListItem(list, item);
        frameInput in;
        in.dropListId = list;
        in.dropListIndex = item;
        return updateWith(in);
    }
    screenId pressButton(std::int32_t id) {
        frameInput in;
        in.button = id;
        return updateWith(in);
    }
    screenId toggleItem(std::int32_t id, bool check) {
        // The bullet changes before the update, as it does on a real click. If the screen refuses
        // the change it has to put the bullet back, which is what the refusal checks look for.
        gui().setBulletChecked(id, check);
        frameInput in;
        (check ? in.bulletChecked : in.bulletUnchecked) = id;
        return updateWith(in);
    }
    // A click in the middle of a table cell, through the frame.
    void clickCell(std::int32_t id, std::int32_t rowKey, std::int32_t column) {
        guiTable* table = gui().findTable(id);
        ASSERT_NE(table, nullptr) << "table " << id;
        // Laid out first so that the column offsets and visible lines read below are current.
        table->layout();
        // The row key names the row wherever it stands in the table, so it is turned into a line,
        // counted from 1.
        const std::int32_t line = table->findRowByKey(rowKey);
        ASSERT_GT(line, 0);
        const std::int32_t first = table->firstVisibleLine();
        click(static_cast<float>(table->x() + table->columnOffset(column) + 6),
              static_cast<float>(table->y() + (line - first) * 16 + 8));
    }
    std::string messageText() {
        const guiTimedMessage* m = gui().timedMessage();
        return m ? m->text : std::string();
    }
    // Lets every timed message run out.
    void waitMessages() {
        // Moves the test clock by 50 a step, 20000 at most, so a message that never ends fails the
        // check below instead of hanging the test.
        for (int i = 0; i < 400 && gui().timedMessage(); ++i) {
            advanceTestClock(50);
            runFrames(1);
        }
        ASSERT_EQ(gui().timedMessage(), nullptr);
    }

    // A horse with at least the given number of cards of the view's discipline.
    int horseWithCards(int atLeast, int atMost = 999) {
        // The view counts disciplines from 0 and the card search from 1, so view 0 asks for 1 and
        // view 1 for 2.
        const int discipline = gameSetupBlock.viewDiscipline == 1 ? 2 : 1;
        // Returns the lowest horse number that fits, or 0 when there is none, which callers must
        // check before opening the screen.
        for (int h = 1; h <= gameWorld::lastHorse - 1; ++h) {
            const char* name = game().getHorseName(h);
            if (!name || !*name) continue;
            const int n = game().findFormCards(name, nullptr, 0, 0, 0, false, 0, discipline);
            if (n >= atLeast && n <= atMost) return h;
        }
        return 0;
    }
};

// A one-player game whose first horse has run more than once: declared with
// a jockey for races two days apart, and the days skipped from the office.
class horseFormTest : public horseDataTest {
  protected:
    int players() const override { return 1; }
    void SetUp() override {
        horseDataTest::SetUp();
        ranTwice = playerHorse(1);
        // The discipline with the more days the horse can run on is the view's.
        int days[2] = {};
        // Tries every second programme row, 2 to 14, in both disciplines. Counts of 2 and 5 choose
        // discipline 1; a tie keeps 0.
        for (int d = 0; d < 2; ++d)
            for (int row = 2; row <= 14; row += 2) days[d] += canRunOn(row, ranTwice, d) ? 1 : 0;
        gameSetupBlock.viewDiscipline = days[1] > days[0] ? 1 : 0;
        int declared = 0, lastRow = 0;
        // A successful declaration moves the row on twice, here and in the loop head, so after row
        // 2 the next try is row 4; after a failure it is row 3. The loop ends at three
        // declarations.
        for (int row = 2; row <= 14 && declared < 3; ++row) {
            if (declareWithJockey(row, ranTwice, gameSetupBlock.viewDiscipline)) {
                ++declared;
                lastRow = row;
                ++row;
            }
        }
        // The card tests need at least two runs, so the set-up fails here if fewer races accepted
        // the horse.
        ASSERT_GE(declared, 2);
        // Programme row r is run on the r-th day skipped.
        const int view = gameSetupBlock.viewDiscipline;
        // Skipping as many days as the last declared row gets every declared race run. The view's
        // discipline is saved before and put back after, so the cards listed are those of the
        // races just run.
        for (int d = 1; d <= lastRow; ++d) skipDay();
        gameSetupBlock.viewDiscipline = view;
    }
    int ranTwice = 0;
};

TEST_F(horseFormTest, CardsShowNewestFirstAndEachFilterNarrowsThem) {
    const int horse = ranTwice;
    open(horse);
    const int found = theFormSearch.foundCount;
    ASSERT_GE(found, 2);
    ASSERT_EQ(gui().tableRowCount(2), found);
    // Column 12 holds the card's number within the search, which counts from the oldest: three
    // cards show 3, 2, 1 from the top.
    for (int j = 1; j <= found; ++j) EXPECT_EQ(gui().tableCellNumber(2, j, 12), found - j + 1);
    // The newest card's date is in the first row.
    formCardView newest;
    // The highest number found is therefore the newest card, and its date and distance serve the
    // checks below.
    ASSERT_TRUE(game().getFoundCardView(found, newest));
    EXPECT_STREQ(gui().tableCellText(2, 1, 1), game().getDateText(newest.dayOfYear, newest.year));
    EXPECT_TRUE(gui().hasTable(6)) << "two cards or more draw the graph";
    screenshot("horse_data_cards");

    // Each filter keeps the cards its search keeps; the history's record follows.
    struct filterCase {
        std::int32_t list, item;
    } cases[] = {{1, 1}, {1, 3}, {2, newest.card.distance - 4}, {3, 4}};
    for (const filterCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "list " << c.list << " item " << c.item);
        // Button 33 clears the filters, so each case is tested alone and not on top of the one
        // before.
        pressButton(33);
        changeList(c.list, c.item);
        const int position = c.list == 1 ? c.item : 0;
        // Items of the distance list lie four below the distance they ask for: a newest card of
        // distance 10 is picked with item 6, and 6 + 4 gives 10 again.
        const int distance = c.list == 2 ? c.item + 4 : 0;
        const int type = c.list == 3 ? c.item : 0;
        EXPECT_EQ(formFilters.position, position);
        EXPECT_EQ(formFilters.distance, distance);
        EXPECT_EQ(formFilters.raceType, type);
        // Runs the same search directly with just the one filter set, to get the count the table
        // must show.
        const int expected = game().findFormCards(game().getHorseName(horse), nullptr, type,
                                                  position, distance, false, 0,
                                                  formFilters.discipline);
        EXPECT_LE(expected, found);
        if (c.list == 2) {
            EXPECT_GE(expected, 1) << "the newest card's distance keeps it";
        }
        EXPECT_EQ(gui().tableRowCount(2), expected);
        EXPECT_EQ(theFormSearch.foundCount, expected);
    }
    pressButton(33);
    EXPECT_EQ(gui().tableRowCount(2), found);
    EXPECT_EQ(formFilters.distance, 0);
}

TEST_F(horseFormTest, TheGraphNeedsTwoCardsAndGivesOneYearItsWholeWidth) {
    // Both limits are 1, so this horse has exactly one card, one short of what the graph needs.
    const int once = horseWithCards(1, 1);
    ASSERT_NE(once, 0);
    open(once);
    EXPECT_EQ(theFormSearch.foundCount, 1);
    EXPECT_FALSE(gui().hasTable(6)) << "no graph, not even its frame";
    EXPECT_EQ(gui().tableRowCount(2), 1);

    // Removes the first horse's screen from the history, so that the second is not stacked on it.
    pGuiManager->history().clear();
    open(ranTwice);
    ASSERT_TRUE(gui().hasTable(6)) << theFormSearch.foundCount << " " << sharedHorseView.name;
    // Every card of the warm-up is of one year: its tick ends the 400 pixels.
    int w = 0, h = 0;
    const std::vector<std::uint32_t> pixels =
        readTargetPixels(pHge, gui().canvas()->target(), &w, &h);
    // Pixels are stored row by row, so (x, y) is at y * w + x. Each colour channel only has to
    // exceed 200, which lets a slightly shaded tick still count as white.
    auto whiteAt = [&](int x, int y) {
        const std::uint32_t c = pixels[static_cast<std::size_t>(y) * w + x];
        return ((c >> 16) & 0xFF) > 200 && ((c >> 8) & 0xFF) > 200 && (c & 0xFF) > 200;
    };
    EXPECT_TRUE(whiteAt(453, 496)) << "the year's tick at 53 + 400";
    // 253 is 53 + 200, the middle of the graph; a tick there would mean that the single year had
    // not been given the full width.
    EXPECT_FALSE(whiteAt(253, 496)) << "no tick half way";
    screenshot("horse_data_graph");
}

TEST_F(horseFormTest, ABreedingStockHorseHasNoOptionsAndIsFoundByItsStoredNameKey) {
    open(ranTwice);
    // Taken while the horse is still in training, to be compared with the count found for its stud
    // copy.
    const int live = theFormSearch.foundCount;
    ASSERT_GE(live, 2);
    const int row = game().getPlayerTrainerRef(1);
    gc::trainer* t = theWorld.trainers[static_cast<std::size_t>(row)];
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->retireToStud(theWorld.horses[static_cast<std::size_t>(ranTwice)]));
    trainerView view;
    game().getPlayerView(view, 1);
    // The count doubles as the number of the last stock entry, which is the horse just retired.
    const int stock = view.breedingStockCount;
    ASSERT_GE(stock, 1);
    pGuiManager->history().clear();
    // The trainer row makes the screen read the first number as a place in that trainer's stock
    // and not as a live horse.
    open(stock, row);
    EXPECT_STREQ(sharedHorseView.name, game().getHorseName(ranTwice));
    EXPECT_EQ(theFormSearch.foundCount, live) << "the copy's cards, by its stored name and serial";
    EXPECT_EQ(gui().tableRowCount(2), live);
    for (int id : {51, 57, 60}) EXPECT_FALSE(gui().hasButton(id)) << id;
    EXPECT_FALSE(gui().hasBullet(10));
    EXPECT_FALSE(gui().hasTable(8));
    EXPECT_FALSE(gui().hasTable(3)) << "stock has no entries";
    // Its cards open the viewer with the stock's key in place of a trainer.
    EXPECT_EQ(clickTable(2, 1, 10), screenFormCard);
    // Only the low byte of the serial is passed on: a serial of 0x1234 would give 0x34, which is
    // 52.
    EXPECT_EQ(gameSetupBlock.params.personId, sharedHorseView.serial & 0xFF);
    EXPECT_EQ(gameSetupBlock.params.context[1], row) << "back returns to the stock horse";
    screenshot("horse_data_stock");
}

TEST_F(horseDataTest, CardAndRunnerLinksAnswerTheirScreensWithTheirArguments) {
    const int horse = horseWithCards(1);
    ASSERT_NE(horse, 0);
    open(horse);
    const int n = gui().tableCellNumber(2, 1, 12);
    EXPECT_EQ(clickTable(2, 1, 4), screenFormCard);
    EXPECT_EQ(gameSetupBlock.params.horseQuery, game().getHorseName(horse));
    // The viewer receives the card's number in horseId, not a horse number; the horse itself
    // travels by name in horseQuery.
    EXPECT_EQ(gameSetupBlock.params.horseId, n);
    EXPECT_EQ(gameSetupBlock.params.personId, 0);
    EXPECT_EQ(gameSetupBlock.params.queryFlag, 0);
    EXPECT_EQ(gameSetupBlock.params.context[0], horse) << "back returns to this horse";
    EXPECT_EQ(clickTable(2, 1, 9), screenRaceView) << "column 9 replays the card";

    // The whole click through the frame: the viewer is pushed.
    const int depth = gui().historyDepth();
    // Unlike clickTable(), this passes through the mouse position and the frame, so the screen
    // really changes and the history grows by one.
    clickCell(2, 1, 10);
    runFrames(3);
    EXPECT_EQ(currentScreen, screenFormCard);
    EXPECT_EQ(gui().historyDepth(), depth + 1);
    // Back: the same horse again.
    clickBack();
    ASSERT_TRUE(runUntilScreen(screenHorseData, 20)) << currentScreen << " " << gui().hasButton(10) << " " << gui().historyDepth();
    runFrames(2);
    EXPECT_STREQ(sharedHorseView.name, game().getHorseName(horse));

    EXPECT_EQ(pressButton(100), screenPedigree);
    EXPECT_EQ(gameSetupBlock.params.personId, 0);
}

TEST_F(horseDataTest, AnEntryShowsItsRunnersWhoseCellsLinkOn) {
    // A horse declared for a race of the programme: tomorrow's first race
    // another stable entered.
    meetingTable tomorrow;
    // Row 2 of the programme is tomorrow, in line with the form fixture, which declares from row 2
    // onwards.
    ASSERT_TRUE(game().getMeetingTable(2, tomorrow));
    int horse = 0;
    // Takes the first runner of the first race with two or more, because the links below are tried
    // on runner row 2. Which stable owns the horse is not checked.
    for (int m = 1; m <= tomorrow.meetingCount && horse == 0; ++m)
        for (int r = 1; r <= tomorrow.meetings[m].raceCount && horse == 0; ++r)
            if (tomorrow.meetings[m].races[r].runners >= 2)
                horse = tomorrow.meetings[m].races[r].horseId[1];
    ASSERT_NE(horse, 0);
    open(horse);
    ASSERT_TRUE(gui().hasTable(3));
    EXPECT_FALSE(gui().hasTable(4)) << "no entry chosen yet";
    // The runners' table is built only after an entry has been clicked.
    clickTable(3, 1, 1);
    ASSERT_TRUE(gui().hasTable(4));
    const int runners = gui().tableRowCount(4);
    ASSERT_GE(runners, 2);
    runFrames(1);
    screenshot("horse_data_entry");

    EXPECT_EQ(clickTable(4, 2, 2), screenHorseData);
    // Kept at once, because the links that follow write to the same params.
    const int second = gameSetupBlock.params.horseId;
    EXPECT_NE(second, 0);
    EXPECT_EQ(clickTable(4, 2, 3), screenStablePage);
    EXPECT_EQ(gameSetupBlock.params.personId, game().getHorseTrainer(second));
    EXPECT_EQ(clickTable(4, 2, 1), screenFormCard);
    EXPECT_EQ(gameSetupBlock.params.horseQuery, game().getHorseName(second));
}

TEST_F(horseDataTest, TheOptionsOfAnOwnHorse) {
    const int horse = playerHorse(1);
    ASSERT_NE(horse, 0);
    open(horse);
    ASSERT_TRUE(gui().hasButton(51));
    ASSERT_TRUE(gui().hasBullet(10));
    screenshot("horse_data_own");

    // Intensities are exclusive; unchecking the checked one sets none.
    toggleItem(1, true);
    // Checking 3 while 1 is still checked has to clear 1, since a horse has a single intensity.
    toggleItem(3, true);
    EXPECT_FALSE(gui().isBulletChecked(1));
    EXPECT_TRUE(gui().isBulletChecked(3));
    horseView view;
    // Read again from the game and not from the screen, so this shows that the choice was stored;
    // option holds the checked id, or 0 for none.
    game().getHorseView(view, horse, nullptr, true);
    EXPECT_EQ(view.option, 3);
    toggleItem(3, false);
    game().getHorseView(view, horse, nullptr, true);
    EXPECT_EQ(view.option, 0);

    // The box's picture holds its label and the longest reserve it takes.
    gui().setInputBoxText(1, "88888888");
    runFrames(2);
    screenshot("horse_data_reserve_longest");
    {
        char label[100];
        std::snprintf(label, sizeof label, "Reserve (%s) 88888888", game().getCurrencyText());
        // Text is measured in the selected style, so this has to come before textWidth(). The
        // label, the longest reserve and 6 pixels of margin must stay narrower than the picture.
        gui().selectStyle(2);
        const auto box = gfxImage::fromFile(".\\gfx\\input\\4.png");
        ASSERT_TRUE(box);
        EXPECT_LT(gui().textWidth(label) + 6, box->width()) << label;
    }
    // Offered at reserve 5000: into the next sale.
    gui().setInputBoxText(1, "5000");
    // The frames let the screen take in the typed reserve before the offer button is pressed.
    runFrames(2);
    screenshot("horse_data_reserve_typed");
    pressButton(51);
    EXPECT_EQ(messageText(), locText(249));
    EXPECT_TRUE(game().isHorseInAuction(horse));
    // In today's auction the retire mark can be neither set nor cleared.
    toggleItem(10, true);
    EXPECT_EQ(messageText(), "Not possible. This horse due for auction!");
    // toggleItem() had checked the bullet, so finding it unchecked proves that the screen put it
    // back.
    EXPECT_FALSE(gui().isBulletChecked(10));
    EXPECT_FALSE(game().isListedToRetire(1, horse));
    // Sets the retire mark directly in the game, past the screen's refusal, so that there is a
    // mark for the next click to try to clear.
    ASSERT_TRUE(game().setHorseListing(1, horse, true, false));
    toggleItem(10, false);
    EXPECT_EQ(messageText(), "Not possible. This horse due for auction!");
    EXPECT_TRUE(game().isListedToRetire(1, horse));
    EXPECT_TRUE(gui().isBulletChecked(10)) << "the marks are shown as they stand";

    // The auction mark sets and clears.
    toggleItem(11, true);
    // The auction mark can still be changed while the horse is in today's sale; only the retire
    // mark is blocked.
    EXPECT_TRUE(game().isListedForAuction(1, horse));
    toggleItem(11, false);
    EXPECT_FALSE(game().isListedForAuction(1, horse));
}

TEST_F(horseDataTest, AGeldingIsNeverMarkedToRetireAndGeldingRebuildsTheScreen) {
    // The player's first horse, made a colt when the stable has none.
    int colt = 0;
    // playerHorse() gives 0 past the stable's last horse, which ends the search.
    for (int n = 1; colt == 0 && playerHorse(1, n) != 0; ++n)
        if (game().canGeld(playerHorse(1, n))) colt = playerHorse(1, n);
    if (colt == 0) {
        colt = playerHorse(1);
        theWorld.horses[static_cast<std::size_t>(colt)]->sex = gc::horse::colt;
    }
    ASSERT_TRUE(game().canGeld(colt));
    open(colt);
    ASSERT_TRUE(gui().hasButton(57));
    const int depth = gui().historyDepth();
    // Gelding happens in this update, but the screen is not rebuilt until the message with its
    // price has gone.
    pressButton(57);
    EXPECT_EQ(gui().buttonState(57), 1);
    EXPECT_NE(messageText().find(game().getCurrencyText()), std::string::npos);
    // While the message shows the screen stays; then it is built again.
    EXPECT_EQ(updateWith(frameInput{}), 0);
    // The frame's own update answers 1000 once the message has gone.
    waitMessages();
    ASSERT_TRUE(runUntilScreen(screenHorseData, 20));
    runFrames(2);
    // The depth must not have grown, or going back would first lead to the same horse's old
    // screen.
    EXPECT_EQ(gui().historyDepth(), depth) << "built again without history";
    EXPECT_EQ(sharedHorseView.sex, 2);
    EXPECT_FALSE(gui().hasButton(57));
    screenshot("horse_data_gelded");

    // This time the mark is refused because of the horse's sex, where the earlier test was refused
    // because of the auction.
    toggleItem(10, true);
    EXPECT_EQ(messageText(), "Not possible. This horse is a gelding!");
    EXPECT_FALSE(gui().isBulletChecked(10));
    EXPECT_FALSE(game().isListedToRetire(1, colt));
}

TEST_F(horseDataTest, ExportWritesAFileImportReadsAndASecondGoesBeside) {
    const int horse = playerHorse(1);
    open(horse);
    // Copied into a string so that the name can still be compared after the import has written to
    // the world.
    const std::string name = game().getHorseName(horse);
    const std::string folder = userFile("exports/horses/");
    // The folder is emptied because files from an earlier run would already hold the name, and the
    // first export would then get a numbered one.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    game().setOwnerName("");  // as in a game started without a game at the title
    pressButton(60);
    EXPECT_EQ(messageText(), "Horse exported.");
    // Builds the expected file name by the same rule as the export: letters, digits, space and - _
    // . ( ) stay and the rest is dropped, so O'Brien becomes OBrien.
    std::string kept;
    for (char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)) || std::strchr(" -_.()", c)) kept += c;
    const std::filesystem::path written = std::filesystem::path(folder) / (kept + ".hrs");
    ASSERT_TRUE(std::filesystem::exists(written)) << written;
    waitMessages();
    pressButton(60);
    const std::filesystem::path second = std::filesystem::path(folder) / (kept + "_2.hrs");
    EXPECT_TRUE(std::filesystem::exists(second));
    // Nothing about the horse changed in between, so both files must have the same size.
    EXPECT_EQ(std::filesystem::file_size(second), std::filesystem::file_size(written));

    // The file reads back into another slot as this horse.
    const int slot = playerHorse(2);
    ASSERT_NE(slot, 0);
    std::int32_t version = 0, value = 0;
    char text31[32] = {};
    std::uint8_t b1 = 0, b2 = 0;
    char trainer[64] = {};
    const std::string trainerName = game().getTrainerName(game().getHorseTrainer(horse));
    // Overwrites player 2's first horse with the exported one. The trainer's name comes back
    // through the buffer, whose size is passed along.
    ASSERT_TRUE(game().importHorse(slot, 0, written.string().c_str(), version, text31, nullptr, 0,
                                   value, b1, b2, true, trainer, sizeof trainer));
    EXPECT_EQ(std::string(game().getHorseName(slot)), name);
    EXPECT_EQ(std::string(trainer), trainerName) << "the file carries its trainer's name";
}

TEST(horseExportPath, NamesKeepSafeCharactersAndNeverOverwrite) {
    testing_support::scratchFolder scratch;
    std::filesystem::create_directories(scratch.path() / "exports" / "horses");
    const std::string base = scratch.path().string() + "/";
    struct nameCase {
        const char* name;
        // Slashes vanish while dots stay, so ../../etc/x keeps its four dots and becomes ....etcx.
        // The name .. would leave only dots, and horse is used instead.
        const char* file;
    } cases[] = {{"Red Rum", "Red Rum.hrs"},
                 {"../../etc/x", "....etcx.hrs"},
                 {"A/B\\C:D*E", "ABCDE.hrs"},
                 {"..", "horse.hrs"},
                 {"Mr. O'Brien (II)", "Mr. OBrien (II).hrs"}};
    for (const nameCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = horseExportPath(base, c.name);
        // The answer keeps backslashes after the base whatever the platform; hostPath() is applied
        // only where a file is really opened.
        EXPECT_EQ(path, base + "exports\\horses\\" + c.file);
    }
    // A taken name moves on to _2, then _3.
    const std::string taken = hostPath((base + "exports\\horses\\Red Rum.hrs").c_str());
    // An empty file is enough, because only the existence of the name counts.
    std::FILE* f = std::fopen(taken.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(horseExportPath(base, "Red Rum"), base + "exports\\horses\\Red Rum_2.hrs");
    f = std::fopen(hostPath((base + "exports\\horses\\Red Rum_2.hrs").c_str()).c_str(), "wb");
    std::fclose(f);
    EXPECT_EQ(horseExportPath(base, "Red Rum"), base + "exports\\horses\\Red Rum_3.hrs");
}

TEST_F(horseDataTest, RenamingTakesOnlyTheOwnPlaceholderHorseOnTheSeasonStart) {
    // The warm-up has passed the season's start: the test goes back to it.
    const int today = theWorld.today;
    int start = today;
    // Steps back at most 399 days. The condition looks at the day set by the pass before, so start
    // ends on the matching day even though d is already one lower.
    for (int d = today; d > today - 400 && !game().isSeasonStartDay(); --d) {
        theWorld.today = d;
        start = d;
    }
    ASSERT_TRUE(game().isSeasonStartDay());
    const int own = playerHorse(1), other = playerHorse(2);
    ASSERT_NE(own, 0);
    ASSERT_NE(other, 0);
    struct renameCase {
        // Each row breaks at most one condition: the own horse on the start day is renamed,
        // another stable's horse on that day is not, and neither is the own horse three days
        // later.
        int horse;
        bool startDay;
        bool renamed;
    } cases[] = {{own, true, true}, {other, true, false}, {own, false, false}};
    for (const renameCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.horse << " start day " << c.startDay);
        gc::horse* h = theWorld.horses[static_cast<std::size_t>(c.horse)];
        ASSERT_NE(h, nullptr);
        // Every case starts from the placeholder name, so ownership and the day alone decide the
        // outcome.
        ASSERT_TRUE(h->setName(gameText(813)));
        theWorld.today = c.startDay ? start : start + 3;
        pGuiManager->history().clear();
        open(c.horse);
        ASSERT_NE(gui().inputBoxText(horseDetailsRenameBox), nullptr);
        gui().setInputBoxText(horseDetailsRenameBox, "Quiet Meadow");
        frameInput in;
        // Reports the box as finished, as the Enter key would; setting its text alone does not ask
        // for the rename.
        in.inputDone = horseDetailsRenameBox;
        updateWith(in);
        if (c.renamed) {
            EXPECT_STREQ(game().getHorseName(c.horse), "Quiet Meadow");
            EXPECT_STREQ(gui().inputBoxText(horseDetailsRenameBox), "Quiet Meadow");
            // Takes the typed name off the horse again, so that neither it nor the placeholder is
            // still in use when the next case begins.
            ASSERT_TRUE(h->setName("Kept Apart"));
        } else {
            EXPECT_EQ(messageText(), locText(253));
            EXPECT_STREQ(game().getHorseName(c.horse), gameText(813));
            // After a refusal the box must show the stored name again, not the text that was
            // typed.
            EXPECT_STREQ(gui().inputBoxText(horseDetailsRenameBox), gameText(813));
            ASSERT_TRUE(h->setName(c.horse == own ? "Kept Apart" : "Kept Away"));
        }
        waitMessages();
    }
    // Undoes the move to the season's start, since the world's day is shared state.
    theWorld.today = today;
}

TEST_F(horseDataTest, AnotherStablesHorseHasNoOptions) {
    const int other = playerHorse(2);
    open(other);
    for (int id : {51, 57, 60}) EXPECT_FALSE(gui().hasButton(id)) << id;
    for (int id : {1, 2, 3, 10, 11}) EXPECT_FALSE(gui().hasBullet(id)) << id;
    EXPECT_FALSE(gui().hasTable(8));
    // The button is not on the screen, yet its id is sent anyway: the update itself must ignore an
    // export for a horse of another stable, without a message.
    EXPECT_EQ(pressButton(60), 0);
    EXPECT_EQ(messageText(), "");
}

}  // namespace
