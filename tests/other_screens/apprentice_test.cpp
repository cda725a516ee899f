// The apprentices' screen: the claiming list, the hire panel, hiring,
// firing and the links, clicked where they are drawn.
#include <gtest/gtest.h>

#include "app/other_screens.h"
#include "game_interface/trainer_views.h"
#include "gui/gui_manager.h"
#include "other_screens_fixture.h"
#include "world/game_world.h"
#include "world/jockey.h"

namespace {

// The tests set the jockeys of the world directly, build the screen with open, then click cells
// and buttons at their drawn places and read the outcome from the game and the toolkit.
class apprenticeTest : public otherScreensTest {
  protected:
    // Only the given jockeys claim.
    void claimOnly(std::initializer_list<int> jockeys) {
        // Slot 0 is passed over and the other slots may be null. The jockeys named by a test are
        // used without that check, so they must exist in the world.
        for (std::size_t k = 1; k < theWorld.jockeys.size(); ++k)
            if (theWorld.jockeys[k] != nullptr) theWorld.jockeys[k]->claimOn = 0;
        for (int k : jockeys) {
            gc::jockey& j = *theWorld.jockeys[k];
            j.isApprentice = 1;
            j.claimOn = 1;
            j.wins = 3;
        }
    }
    // The choice outlives a build of the screen, so it is cleared first; otherwise a test could
    // start with a jockey chosen by the one before.
    void open() {
        resetApprenticeChoice();
        enter(screenApprentices, buildApprenticeScreen, updateApprenticeScreen);
    }
    // The middle of a cell of table id as drawn.
    std::pair<float, float> cell(std::int32_t id, std::int32_t row, std::int32_t column) {
        // Rows are 20 pixels high below the header, so the middle of row 2 is 20 + 10 = 30 pixels
        // under the header's lower edge. Row is the drawn position, not the row's key, which
        // matters once a table is sorted.
        guiTable* t = gui->findTable(id);
        EXPECT_NE(t, nullptr);
        if (t == nullptr) return {0, 0};
        const int rowTop = t->headerTop() + t->headerHeight() + (row - 1) * 20;
        // Where the columns start: tables 1 and 2.
        static constexpr int starts[3][5] = {{}, {0, 0, 220, 320, 480}, {0, 0, 224}};
        return {static_cast<float>(t->x() + starts[id][column] + 20),
                static_cast<float>(rowTop + 10)};
    }
    // Returns the screen the click asks for, or 0 when it stays on this one.
    std::int32_t clickCell(std::int32_t id, std::int32_t row, std::int32_t column) {
        const auto [x, y] = cell(id, row, column);
        return clickAndRun(x, y);
    }
    std::int32_t playerApprentice() {
        trainerView view;
        game->getPlayerView(view, 1);
        return view.secondPerson;
    }
};

TEST_F(apprenticeTest, NoneClaimingGivesAnEmptyListAndTheNotice) {
    claimOnly({});
    open();
    EXPECT_EQ(gui->tableRowCount(1), 0);
    EXPECT_GT(inkOnCanvas(21, 91, 200, 110), 0);  // GUI text 412
    EXPECT_EQ(gui->buttonState(93), 2);           // no apprentice to fire
    EXPECT_EQ(gui->buttonState(87), 2);           // none chosen
    screenshot("apprentices_none");
}

TEST_F(apprenticeTest, HireTheChosenApprenticeThenFireHim) {
    claimOnly({30, 31, 32});
    open();
    ASSERT_EQ(gui->tableRowCount(1), 3);
    EXPECT_EQ(playerApprentice(), 0);
    // With 30, 31 and 32 claiming, the second row is jockey 31.
    EXPECT_EQ(clickCell(1, 2, 1), 0);
    EXPECT_EQ(chosenApprenticeOf(), 31);
    EXPECT_EQ(gui->buttonState(87), 4);
    screenshot("apprentices_chosen");
    {
        // The claims picture leaves the list's lower edge as it is elsewhere.
        const guiTable* list = gui->findTable(1);
        ASSERT_NE(list, nullptr);
        // Compares eight pixel rows around the list's lower edge, at 32 places each, with the
        // pixel at x 300 of the same row. A picture drawn over the edge would make some of them
        // differ.
        const int edge = list->y() + list->visibleHeight();
        int covered = 0;
        for (int y = edge - 2; y < edge + 6; ++y)
            for (int x = 470; x < 790; x += 10)
                if (screenPixel(x, y) != screenPixel(300, y)) ++covered;
        EXPECT_EQ(covered, 0);
    }

    ASSERT_TRUE(gui->hasButton(87));
    clickAndRun(25, 655);
    EXPECT_EQ(playerApprentice(), 31);
    // A successful hire clears the choice, unlike the refused one in the next test.
    EXPECT_EQ(chosenApprenticeOf(), 0);
    EXPECT_EQ(gui->buttonState(93), 4);
    EXPECT_STRNE(gui->tableCellText(2, 1, 2), "text 414");
    screenshot("apprentices_hired");

    // His name in the hire panel opens his page.
    EXPECT_EQ(clickCell(2, 1, 2), screenJockeyPage);
    EXPECT_EQ(gameSetupBlock.params.personId, 31);

    // The click on his name only answered with a screen number; this screen is still shown, so the
    // fire button can be clicked next.
    clickAndRun(645, 85);
    EXPECT_EQ(playerApprentice(), 0);
    EXPECT_EQ(gui->buttonState(93), 2);
    EXPECT_STREQ(gui->tableCellText(2, 1, 2), "text 414");
}

TEST_F(apprenticeTest, ASecondHireIsRefusedAndKeepsTheChoice) {
    claimOnly({30, 31});
    ASSERT_TRUE(game->hireApprentice(1, 30));
    // Set again after the hire, so that both jockeys claim whatever the hire did to their flags.
    claimOnly({30, 31});
    open();
    const int row = gui->findTableRow(1, 2);
    ASSERT_GE(row, 1);
    clickCell(1, 2, 1);
    ASSERT_EQ(chosenApprenticeOf(), 31);
    EXPECT_GT(inkOnCanvas(10, 720, 794, 760), 0);  // GUI text 411: he has one already
    screenshot("apprentices_refused");
    clickAndRun(25, 655);
    EXPECT_EQ(playerApprentice(), 30);
    EXPECT_EQ(chosenApprenticeOf(), 31);
}

TEST_F(apprenticeTest, ASortedListStillPicksTheClickedJockey) {
    claimOnly({30, 31, 32});
    open();
    guiTable* t = gui->findTable(1);
    ASSERT_NE(t, nullptr);
    t->sortAscendingFixed(3);
    t->sort(3);
    // Read after the sort and before the click. Keys count the claimants from 1 in their unsorted
    // order, so key 1 is jockey 30 and key 3 is 32, which is 29 + key.
    const std::int32_t key = t->rowKey(1);
    clickCell(1, 1, 1);
    EXPECT_EQ(chosenApprenticeOf(), 29 + key);
}

TEST_F(apprenticeTest, TheBookingColumnOpensTheRetainingTrainersPage) {
    // The retaining trainer must be set before the screen is built, as column 4 is filled from
    // him.
    theWorld.jockeys[30]->setMaster(theWorld.trainers[12]);
    claimOnly({30});
    open();
    ASSERT_EQ(gui->tableRowCount(1), 1);
    ASSERT_STRNE(gui->tableCellText(1, 1, 4), "");
    EXPECT_EQ(clickCell(1, 1, 4), screenStablePage);
    EXPECT_EQ(gameSetupBlock.params.personId, theWorld.trainers[12]->id);
}

}  // namespace
