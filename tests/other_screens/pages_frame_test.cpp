// The league tables, the stable and jockey pages and the form-book query
// through the program's frame on a warmed-up game: entered from the office
// menu, their links dispatched with the history, back returning.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/form_query_screen.h"
#include "app/record_pages.h"
#include "app_fixture.h"
#include "game_interface/game_engine.h"
#include "game_interface/trainer_views.h"
#include "gui/gui_manager.h"
#include "gui/gui_table.h"
#include "gui/screen_setup.h"
#include "race_view/race_view.h"
#include "screens/form_search.h"
#include "world/game_world.h"
#include "world/trainer.h"

namespace {

// The league tables use 16 and the ride, horse and card tables 14. The wrong one hits another row:
// row 10 of a league taken at 14 gives 9 * 14 + 7 = 133, which lies in row 9.
constexpr int rowHeight14 = 14, rowHeight16 = 16;

// These tests drive the whole program with injected input and wait for currentScreen to change,
// instead of calling a screen's build and update functions directly.
class pagesFrameTest : public appTest {
  protected:
    // The middle of shown row r, column c of table id, scrolled into view.
    void clickCell(std::int32_t id, int row, int column, int rowHeight) {
        guiTable* t = pGuiManager->findTable(id);
        // A failed ASSERT leaves only this helper; the calling test runs on and fails at its next
        // wait for a screen.
        ASSERT_NE(t, nullptr) << id;
        t->layout();
        const int body = t->headerTop() + t->headerHeight();
        int top = body + (row - 1) * rowHeight - t->scroll();
        // A row cut off at either edge is scrolled as well, and its top is then worked out again
        // from the scroll the table really took.
        if (top < body || top + rowHeight > body + t->visibleHeight()) {
            pGuiManager->setTableScroll(id, (row - 1) * rowHeight);
            top = body + (row - 1) * rowHeight - t->scroll();
        }
        const float x = static_cast<float>(t->x() + t->columnOffset(column) + 8);
        const float y = static_cast<float>(top + rowHeight / 2);
        injectMouseMove(pHge, x, y);
        // One frame passes between the move and the click, so the table knows which row is under
        // the mouse before the press arrives.
        runFrames(1);
        click(x, y);
    }
    void back() { click(static_cast<float>(pGuiManager->screenWidth() - 20), 12); }
    // Returns the first shown row whose number in the column equals the key, or 0 for none, which
    // cannot be a row since rows count from 1.
    int rowWithKey(std::int32_t id, int column, int key) {
        for (int r = 1; r <= pGuiManager->tableRowCount(id); ++r)
            if (pGuiManager->tableCellNumber(id, r, column) == key) return r;
        return 0;
    }
};

// Foreign trainers with their country after the name and the flag beside
// it: a name too long for both is cut, never drawn over.
TEST_F(pagesFrameTest, ForeignTrainersShowTheirCountryAndFlag) {
    startGameToOffice(1);
    runFrames(2);
    clickMenu(505);
    ASSERT_TRUE(runUntilScreen(screenTrainersLeague, 60));
    runFrames(2);
    // The trainers shown in rows 2 and 3 become foreign.
    int made = 0;
    for (gc::trainer* trainer : theWorld.trainers) {
        if (trainer == nullptr) continue;
        const std::string name = trainer->name();
        // The whole cell is compared with the name, which works only while the trainer has no
        // country after it. The count checked below catches a row that matched no trainer.
        if (name == pGuiManager->tableCellText(1, 2, 2)) {
            trainer->nationality = 5;
            // Twenty-two characters, chosen to press on the column's width; the trainer of row 3
            // keeps the original name.
            trainer->setName("Bartholomew Fitzgerald");
            ++made;
        } else if (name == pGuiManager->tableCellText(1, 3, 2)) {
            trainer->nationality = 1;
            ++made;
        }
    }
    ASSERT_EQ(made, 2);
    // The screen is left and entered again so that its table is built from the changed trainers.
    back();
    ASSERT_TRUE(runUntilScreen(screenOffice, 60));
    runFrames(2);
    clickMenu(505);
    ASSERT_TRUE(runUntilScreen(screenTrainersLeague, 60));
    runFrames(2);
    int foreign = 0;
    for (int row = 1; row <= 140 + gameSetupBlock.playerCount; ++row) {
        trainerView t;
        if (!pGameEngine->getTrainerView(t, row) || t.nationality == 0) continue;
        for (int r = 1; r <= pGuiManager->tableRowCount(1); ++r) {
            const std::string shown = pGuiManager->tableCellText(1, r, 2);
            // Only the first eight characters are compared, such as "Bartholo", because a cut cell
            // may no longer hold the full name. rfind with position 0 is a starts-with test.
            if (shown.rfind(std::string(t.name).substr(0, 8), 0) != 0) continue;
            ++foreign;
            const bool whole = shown == std::string(t.name) + " " + t.nationalityText;
            // The size test makes sure that something of the name stands before the dots.
            const bool cut = shown.size() > 3 && shown.substr(shown.size() - 3) == "...";
            EXPECT_TRUE(whole || cut) << shown;
            EXPECT_TRUE(pGuiManager->cellHasImage(1, r, 2)) << shown;
        }
    }
    EXPECT_EQ(foreign, 2);
    screenshot("league_trainers_foreign");
}

TEST_F(pagesFrameTest, FromTheLeaguesToThePagesAndBack) {
    startGameToOffice(1);
    runFrames(2);
    clickMenu(505);
    ASSERT_TRUE(runUntilScreen(screenTrainersLeague, 60));
    runFrames(2);
    const int shown = gameSetupBlock.viewDiscipline == 1 ? 1 : 0;
    // The trainers of the shown discipline by their flat flag; players are flat.
    int listed = 0;
    for (int row = 1; row <= 140 + gameSetupBlock.playerCount; ++row) {
        trainerView t;
        if (pGameEngine->getTrainerView(t, row) && (t.flatTrainer ? 0 : 1) == shown) ++listed;
    }
    EXPECT_EQ(pGuiManager->tableRowCount(1), listed);
    screenshot("league_trainers_frame");
    // Read before the click, as table 1 belongs to another screen afterwards.
    const std::string leader = pGuiManager->tableCellText(1, 1, 2);
    clickCell(1, 1, 2, rowHeight16);
    ASSERT_TRUE(runUntilScreen(screenStablePage, 60));
    runFrames(2);
    // The cell may carry a country after the name, so it has to begin with the trainer's name and
    // need not equal it.
    EXPECT_EQ(leader.rfind(pGameEngine->getTrainerName(stablePageTrainer()), 0), 0u) << leader;
    screenshot("stable_page_frame");
    back();
    ASSERT_TRUE(runUntilScreen(screenTrainersLeague, 60));
    runFrames(2);
    back();
    ASSERT_TRUE(runUntilScreen(screenOffice, 60));
    runFrames(2);

    clickMenu(506);
    ASSERT_TRUE(runUntilScreen(screenJockeysLeague, 60));
    runFrames(2);
    screenshot("league_jockeys_frame");
    clickCell(1, 1, 2, rowHeight16);
    ASSERT_TRUE(runUntilScreen(screenJockeyPage, 60));
    runFrames(2);
    const int jockey = jockeyPageJockey();
    EXPECT_NE(jockey, 0);
    screenshot("jockey_page_frame");
    // A ride's horse and back: the same jockey's page again.
    if (pGuiManager->tableRowCount(1) > 0) {
        clickCell(1, 1, 1, rowHeight14);
        ASSERT_TRUE(runUntilScreen(screenHorseData, 60));
        runFrames(2);
        back();
        ASSERT_TRUE(runUntilScreen(screenJockeyPage, 60));
        runFrames(2);
        EXPECT_EQ(jockeyPageJockey(), jockey);
    }
}

TEST_F(pagesFrameTest, TheQueryShowsAHorsesCardsNewestFirstAndLinksToThem) {
    startGameToOffice(1);
    gameEngine& game = *pGameEngine;
    int horse = 0, cards = 0;
    // The query counts disciplines from 1, so view 1 becomes 2 and any other view becomes 1.
    const int discipline = gameSetupBlock.viewDiscipline == 1 ? 2 : 1;
    // Looks for a horse with two cards, since one card cannot show the order; failing that, the
    // first horse with a single card is kept.
    for (int ref = 1; ref <= 2400 && cards < 2; ++ref) {
        const char* name = game.getHorseName(ref);
        if (name == nullptr || *name == '\0') continue;
        const int n = game.findFormCards(name, "", 0, 0, 0, false, 0, discipline);
        if (n > cards) horse = ref, cards = n;
    }
    ASSERT_GE(cards, 1) << "the warm-up ran no race";
    const std::string name = game.getHorseName(horse);
    runFrames(2);
    clickMenu(509);
    ASSERT_TRUE(runUntilScreen(screenFormQuery, 60));
    runFrames(2);
    pGuiManager->setInputBoxText(1, name.c_str());
    runFrames(3);
    // Column 8 holds the horse's number, so the right row is found even if the typed name brings
    // up several horses.
    const int row = rowWithKey(1, 8, horse);
    ASSERT_NE(row, 0);
    clickCell(1, row, 1, rowHeight14);
    runFrames(4);
    ASSERT_EQ(currentScreen, screenFormQuery);
    EXPECT_EQ(formQueryChosenHorse(), horse);
    ASSERT_EQ(pGuiManager->tableRowCount(2), cards);
    // Cards are numbered from the oldest: with three of them, rows 1, 2 and 3 must give cards 3, 2
    // and 1.
    for (int r = 1; r <= cards; ++r) EXPECT_EQ(formQueryCardOfRow(r), cards - r + 1) << r;
    runFrames(2);
    screenshot("form_query_cards");

    // Column 10 opens the viewer on the row's card.
    clickCell(2, 1, 10, rowHeight14);
    ASSERT_TRUE(runUntilScreen(screenFormCard, 60));
    // Row 1 is the newest, so the viewer must stand on the highest card number.
    EXPECT_EQ(theFormSearch.resultNumber, cards);
    runFrames(2);
    back();
    ASSERT_TRUE(runUntilScreen(screenFormQuery, 60));
    runFrames(3);
    EXPECT_EQ(formQueryChosenHorse(), horse);
    EXPECT_NE(rowWithKey(1, 8, horse), 0);  // searched again on return

    // Column 9 replays the row's race in the race view.
    clickCell(2, 1, 9, rowHeight14);
    runFrames(60, [](int) { return currentScreen == screenRaceView; });
    ASSERT_EQ(currentScreen, screenRaceView);
    EXPECT_TRUE(theRaceView.replay);
    EXPECT_GT(theRaceView.race.runners, 0);
}

TEST_F(pagesFrameTest, TheNoticeClosesToTheBidsWithTheAlertsEmptied) {
    startGameToOffice(1);
    // Entered directly, without a menu click, so the test does not depend on the game raising an
    // alert by itself.
    goToScreen(screenHorseAlerts);
    ASSERT_TRUE(runUntilScreen(screenHorseAlerts, 60));
    runFrames(2);
    screenshot("horse_alerts_frame");
    click(static_cast<float>(pGuiManager->screenWidth() - 20), 16);
    ASSERT_TRUE(runUntilScreen(screenHorseBid, 60));
    EXPECT_EQ(pGameEngine->getHorseAlertHorseCount(), 0);
}

}  // namespace
