// The stable and jockey pages: their tables, the ranking lines, the race
// card of a chosen entry or ride, the feature wins and the links out.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/record_pages.h"
#include "game_interface/day_views.h"
#include "game_interface/horse_views.h"
#include "gui/gui_manager.h"
#include "gui/gui_table.h"
#include "page_tables.h"
#include "pages_fixture.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/jockey.h"
#include "world/trainer.h"

namespace {

// The two are equal in value but named apart, for the pages' own tables and for the race card.
constexpr int rowHeight = 14, cardRowHeight = 14;

// The open helpers put the person in the parameters, reset the page's choices and then build it.
// Tests compare what the page shows with the game's views or with figures they wrote into the
// world.
class recordPagesTest : public pagesTest {
  protected:
    void openStable(int trainer) {
        gameSetupBlock.params.personId = trainer;
        // Reset before the build, so that no entry chosen on an earlier page is still open.
        resetStablePage();
        enter(screenStablePage, buildStablePage, updateStablePage);
    }
    void openJockey(int jockey) {
        gameSetupBlock.params.personId = jockey;
        resetJockeyPage();
        enter(screenJockeyPage, buildJockeyPage, updateJockeyPage);
    }
    int visibleRows(int id) {
        guiTable* t = gui->findTable(id);
        // Whole rows only: a height of 364 to 377 gives 26. A missing table gives -1, which
        // matches no expected count.
        return t != nullptr ? t->visibleHeight() / rowHeight : -1;
    }
    // The first runner of today's first race, whose horse has its entry there.
    const raceCardView& firstRace() {
        game->getTodayMeetings(day);
        EXPECT_GE(day.meetingCount, 1);
        // Meetings and races count from 1. The reference points into the member day, so it holds
        // only until day is filled again.
        return day.meetings[1].races[1];
    }
    // The row of the trainer's horses table that shows the horse.
    int rowOfHorse(int horse) {
        // Column 8 carries the horse's number; 0 means the horse is not in the table.
        for (int r = 1; r <= gui->tableRowCount(1); ++r)
            if (gui->tableCellNumber(1, r, 8) == horse) return r;
        return 0;
    }
    meetingTable day;
};

TEST_F(recordPagesTest, ATrainerWithoutFeatureWinsShowsNoWinsTableAndTallerHorses) {
    const int trainer = 7;
    // Cleared first, so that wins the seeded game may have given this trainer do not bring up the
    // table.
    theWorld.trainers[trainer]->clearHonours(false);
    openStable(trainer);
    EXPECT_EQ(stablePageTrainer(), trainer);
    EXPECT_FALSE(gui->hasTable(3));
    EXPECT_EQ(visibleRows(1), 26);
    trainerView t;
    ASSERT_TRUE(game->getTrainerView(t, trainer));
    EXPECT_EQ(gui->tableRowCount(1), t.horseCount);
    EXPECT_FALSE(gui->hasTable(2));  // no entry chosen
    screenshot("stable_page_no_wins");
}

TEST_F(recordPagesTest, AFeatureWinOnAReusedSlotSaysSoAndOpensNothing) {
    const int trainer = 8;
    gc::trainer& t = *theWorld.trainers[trainer];
    gc::horse& h = *theWorld.horses[50];
    gc::addHonour(t, 1, 3, 12, 0, &h);  // going 3, twelve runners
    gc::addHonour(t, 2, 3, 9, 0, &h);
    // The last honour added is the newest. Its serial no longer fits the horse in slot 50, while
    // the older one still does, so one table holds both cases.
    t.honoursList.back().horseSerial += 1;  // the slot has since held another horse
    openStable(trainer);
    ASSERT_TRUE(gui->hasTable(3));
    EXPECT_EQ(gui->tableRowCount(3), 2);
    // The wins table takes its room from the horses: 11 rows are visible here against 26 without
    // it.
    EXPECT_EQ(visibleRows(1), 11);
    EXPECT_STREQ(gui->tableCellText(3, 1, 2), h.name());
    // The field's size, newest first.
    for (const auto& [row, ran] : {std::pair{1, ", 9 ran."}, std::pair{2, ", 12 ran."}}) {
        const std::string cell = gui->tableCellText(3, row, 4);
        // The comma and space before the number keep 9 from also matching the end of 19.
        EXPECT_EQ(cell.substr(cell.size() - std::string(ran).size()), ran) << cell;
    }
    screenshot("stable_page_feature_wins");
    // Row 1 is the newest: the reused slot.
    EXPECT_EQ(clickCell(3, 1, 2, rowHeight), 0);
    ASSERT_NE(gui->timedMessage(), nullptr);
    EXPECT_EQ(gui->timedMessage()->text, locText(500));
    EXPECT_EQ(clickCell(3, 2, 2, rowHeight), screenHorseData);
    EXPECT_EQ(gameSetupBlock.params.horseId, 50);
    EXPECT_EQ(gameSetupBlock.params.context[0], trainer);
    // Blanked so that the course number checked below can only come from the click on column 5.
    gameSetupBlock.params = screenParams{};
    EXPECT_EQ(clickCell(3, 2, 5, rowHeight), screenRacecourses);
    EXPECT_NE(gameSetupBlock.params.courseId, 0);
}

TEST_F(recordPagesTest, AnEntrysCardOpensInPlaceAndNoEntryIsInert) {
    const raceCardView& race = firstRace();
    ASSERT_GE(race.runners, 2);
    const int horse = race.horseId[1];
    const int trainer = game->getHorseTrainer(horse);
    openStable(trainer);
    const int row = rowOfHorse(horse);
    ASSERT_NE(row, 0);
    EXPECT_NE(std::string(gui->tableCellText(1, row, 7)), "");
    const int before = rebuilds;
    EXPECT_EQ(clickCell(1, row, 7, rowHeight), 0);
    runFrames(2);
    ASSERT_TRUE(gui->hasTable(2));
    // The card has one row above its runners, so runner 1 stands in row 2 and the last in row
    // runners + 1.
    EXPECT_EQ(gui->tableRowCount(2), race.runners + 1);
    EXPECT_EQ(stablePageTrainer(), trainer);
    EXPECT_GE(rebuilds, before);
    screenshot("stable_page_entry_card");
    // The card's jockey and horse links, with the page's trainer kept.
    EXPECT_EQ(clickCell(2, 2, 7, cardRowHeight), screenJockeyPage);
    EXPECT_EQ(gameSetupBlock.params.personId, race.jockeyId[1]);
    EXPECT_EQ(gameSetupBlock.params.context[0], trainer);
    // Column 3 leads to the runner's trainer, and for the trainer already shown there is nowhere
    // to go.
    EXPECT_EQ(clickCell(2, 2, 3, cardRowHeight), 0);  // this trainer's own page

    // A horse without entries: its column 7 is empty and does nothing.
    trainerView t;
    ASSERT_TRUE(game->getTrainerView(t, trainer));
    for (int k = 1; k <= t.horseCount; ++k) {
        horseView h;
        // Takes the first horse with no entries and stops after it; if every horse of the stable
        // is entered, this part does not run.
        if (!game->getHorseView(h, t.horses[k], nullptr, true) || h.entryCount != 0) continue;
        // The card opened above is closed by the reset and a fresh build, so a table 2 found later
        // could only come from the click on the empty cell.
        resetStablePage();
        showScreen(screenStablePage, buildFn);
        runFrames(2);
        const int quiet = rowOfHorse(t.horses[k]);
        ASSERT_NE(quiet, 0);
        const char* entry = gui->tableCellText(1, quiet, 7);
        EXPECT_TRUE(entry == nullptr || *entry == '\0') << entry;
        EXPECT_EQ(clickCell(1, quiet, 7, rowHeight), 0);
        runFrames(2);
        EXPECT_FALSE(gui->hasTable(2));
        EXPECT_EQ(clickCell(1, quiet, 2, rowHeight), screenHorseData);
        EXPECT_EQ(gameSetupBlock.params.horseId, t.horses[k]);
        break;
    }
}

TEST_F(recordPagesTest, ComingBackShowsTheTrainerKeptInTheContext) {
    gameSetupBlock.params.personId = 12;
    // The kept trainer has to win over the newly given one: 5 is shown and not 12.
    gameSetupBlock.params.context[0] = 5;
    enter(screenStablePage, buildStablePage, updateStablePage);
    EXPECT_EQ(stablePageTrainer(), 5);
}

TEST_F(recordPagesTest, TheRankingLineFollowsTheJockeysDiscipline) {
    const struct {
        int jockey;
        std::uint8_t jumps;
    } cases[] = {{4, 0}, {130, 1}};
    for (const auto& c : cases) {
        // The flag is written before the page is opened, so the test does not depend on how the
        // seeded game divides its jockeys.
        theWorld.jockeys[static_cast<std::size_t>(c.jockey)]->isJumpsJockey = c.jumps;
        openJockey(c.jockey);
        char own[300], other[300];
        pages::jockeyRankingText(own, sizeof own, c.jockey, c.jumps);
        pages::jockeyRankingText(other, sizeof other, c.jockey, c.jumps ? 0 : 1);
        EXPECT_STREQ(jockeyPageRanking(), own) << c.jockey;
        // Both disciplines can give the same text, for example with equal ranks, and then a
        // difference cannot be demanded.
        if (std::string(own) != other) {
            EXPECT_STRNE(jockeyPageRanking(), other) << c.jockey;
        }
    }
    screenshot("jockey_page_jumps");
}

TEST_F(recordPagesTest, TodaysRidesChooseTheirCardAndMarkTheJockey) {
    const raceCardView& race = firstRace();
    const int jockey = race.jockeyId[1];
    ASSERT_NE(jockey, 0);
    openJockey(jockey);
    ASSERT_GE(gui->tableRowCount(1), 1);
    // The first runner of the first race is taken, so his ride is expected in row 1.
    EXPECT_STREQ(gui->tableCellText(1, 1, 1), game->getHorseName(race.horseId[1]));
    EXPECT_EQ(gui->tableCellNumber(1, 1, 4), race.runners);
    EXPECT_EQ(clickCell(1, 1, 2, rowHeight), 0);
    runFrames(2);
    ASSERT_TRUE(gui->hasTable(2));
    EXPECT_EQ(gui->tableRowCount(2), race.runners + 1);
    screenshot("jockey_page_ride_card");
    // His own cell is no link; another runner's jockey is.
    auto cardClick = [&](int row, int column) {
        // The input is handed straight to the update, so these checks do not depend on where the
        // card's cells are drawn.
        gameSetupBlock.input = frameInput{};
        gameSetupBlock.input.tableId = 2;
        gameSetupBlock.input.rowKey = row;
        gameSetupBlock.input.column = column;
        return updateJockeyPage();
    };
    EXPECT_EQ(cardClick(2, 7), 0);
    // Row 3 is runner 2, whose jockey is someone else; row 2 was the page's own jockey.
    EXPECT_EQ(cardClick(3, 7), screenJockeyPage);
    EXPECT_EQ(gameSetupBlock.params.personId, race.jockeyId[2]);
    EXPECT_EQ(gameSetupBlock.params.context[0], jockey);
    EXPECT_EQ(clickCell(1, 1, 1, rowHeight), screenHorseData);
    EXPECT_EQ(gameSetupBlock.params.horseId, race.horseId[1]);
}

TEST_F(recordPagesTest, NumberedTextsAreFormatsOnlyWhenTheirConversionsFit) {
    // Emptied so that the lines added below are numbered from 1 in their order.
    guiTexts.clear();
    const char* lines[] = {"Ranked %i of %i", "Bad %s here", "Pct %% %i/%i", "One %i"};
    for (const char* l : lines) guiTexts.addLine(l, true);
    const struct {
        int text;
        const char* expected;
    } cases[] = {{1, "Ranked 3 of 140"}, {2, "3/140"}, {3, "Pct % 3/140"}, {4, "3/140"}};
    // Text 2 asks for a string and text 4 takes only one of two numbers, so both fall back to
    // "%i/%i" and give "3/140". In text 3 the %% takes no argument, so the line fits.
    for (const auto& c : cases) {
        char out[100];
        pages::formatNumberedText(out, sizeof out, c.text, "%i/%i",
                                  {pages::num(3), pages::num(140)});
        EXPECT_STREQ(out, c.expected) << c.text;
    }
    char big[100];
    // 5000000000 is beyond the 32-bit limit of 2147483647, so the %i of the text has to be printed
    // at 64-bit width.
    pages::formatNumberedText(big, sizeof big, 1, "%i/%i",
                              {pages::num(5000000000LL), pages::num(1)});
    EXPECT_STREQ(big, "Ranked 5000000000 of 1");
}

}  // namespace
