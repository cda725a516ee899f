// The top horses screen: the ranking by the player's key and filters.
#include <gtest/gtest.h>

#include "app/top_horses_screen.h"
#include "game_interface/horse_views.h"
#include "stable_fixture.h"

namespace {

class topHorsesTest : public stableScreensTest {
  protected:
    void SetUp() override {
        stableScreensTest::SetUp();
        open();
    }
    // Also serves as the rebuild: runScreen records the screen an update asks for but does not go
    // there, so tests call this again after changing a filter.
    void open() {
        showScreen(screenTopHorses, buildTopHorsesScreen);
        runScreen(2, updateTopHorsesScreen);
    }
    // Sets the check items 1..11 to the given states and lets the update store them.
    void setItems(std::initializer_list<int> checked) {
        // Everything is cleared first, so the listed items are the only ones checked. Each group
        // therefore needs an item in the list, or the update checks one itself.
        for (int k = 1; k <= 11; ++k) gui->uncheckBullet(k);
        for (int k : checked) gui->checkBullet(k);
        runScreen(1, updateTopHorsesScreen);
    }
    std::vector<int> agesListed() {
        std::vector<int> ages;
        // Ranks count from 1 and the first 0 marks the end, so the list length need not be known.
        for (int r = 1;; ++r) {
            const int horse = rankedTopHorse(r);
            if (horse == 0) break;
            horseView h;
            game->getHorseView(h, horse, nullptr, true);
            ages.push_back(h.age);
        }
        return ages;
    }
};

TEST_F(topHorsesTest, AFreshPlayerRanksBySeasonEarningsBothSexesAnyAge) {
    for (int k : {1, 4, 5, 10}) EXPECT_TRUE(gui->isBulletChecked(k)) << k;
    for (int k : {2, 3, 6, 7, 8, 9, 11}) EXPECT_FALSE(gui->isBulletChecked(k)) << k;
    ASSERT_EQ(gui->tableRowCount(1), 100);
    // Equal keys rank the lower reference first; a higher key comes first.
    std::int64_t previousKey = -1;
    int previousHorse = 0;
    for (int r = 1; r <= 100; ++r) {
        horseView h;
        const int horse = rankedTopHorse(r);
        ASSERT_TRUE(game->getHorseView(h, horse, nullptr, true));
        EXPECT_NE(h.age, 0) << "a blank slot ranked";
        const std::int64_t key = h.counterPairsAB[0];
        // The first row has nothing to be compared with. From the second on, keys may not rise,
        // and where two are equal the horse number must grow, which fixes one order for the whole
        // list.
        if (r > 1) {
            EXPECT_LE(key, previousKey);
            if (key == previousKey) {
                EXPECT_GT(horse, previousHorse);
            }
        }
        previousKey = key;
        previousHorse = horse;
    }
    // The last age item (at y 721) sits inside the filters' frame.
    guiTable* filters = gui->findTable(2);
    ASSERT_NE(filters, nullptr);
    // The frame must reach y 735 or lower, 14 pixels below the top of that item.
    EXPECT_GE(filters->y() + filters->visibleHeight(), 721 + 14);
    screenshot("top_horses");
}

TEST_F(topHorsesTest, HeadingsOverABlankNeighbourAreWholeInBothViews) {
    auto heading = [&](int c) {
        // A cell without text may answer null, which is turned into an empty string for the
        // comparisons.
        const char* text = gui->tableCellText(1, 0, c);
        return std::string(text ? text : "");
    };
    for (int view : {0, 1}) {
        // The view is set before open, since the headings are made when the screen is built.
        gameSetupBlock.viewDiscipline = view;
        open();
        for (int c = 1; c <= 12; ++c)
            EXPECT_EQ(heading(c).find("..."), std::string::npos)
                << "view " << view << " column " << c;
        EXPECT_EQ(heading(6), locText(173)) << view;
        // Column 7 has to stay blank because the heading of column 6 runs on over it; an ending in
        // "..." would mean it was cut to its own width.
        EXPECT_EQ(heading(7), "") << view;
    }
    screenshot("top_horses_jumps");
}

TEST_F(topHorsesTest, AgeItemsNarrowTheList) {
    // The key and sex items stay the same in both halves and the age item alone changes: 8 lists
    // ages 3 and up, 7 exactly 3.
    setItems({3, 4, 5, 8});
    EXPECT_EQ(result, screenTopHorses);
    open();
    std::vector<int> ages = agesListed();
    // An empty list would pass the loop below without checking anything.
    ASSERT_FALSE(ages.empty());
    for (int age : ages) EXPECT_GE(age, 3);

    setItems({3, 4, 5, 7});
    open();
    ages = agesListed();
    ASSERT_FALSE(ages.empty());
    for (int age : ages) EXPECT_EQ(age, 3);
}

TEST_F(topHorsesTest, UncheckingTheOnlyKeyOfAGroupChecksItsFirstItem) {
    // Both sex items are cleared as well as the key, so two groups are left empty at once. Item 10
    // of the ages stays checked.
    gui->uncheckBullet(1);
    gui->uncheckBullet(4);
    gui->uncheckBullet(5);
    runScreen(1, updateTopHorsesScreen);
    EXPECT_TRUE(gui->isBulletChecked(1));
    EXPECT_TRUE(gui->isBulletChecked(4));
    EXPECT_EQ(result, screenTopHorses);
}

TEST_F(topHorsesTest, AHorseNameOpensItsDataScreen) {
    clickCell(1, 1, 3);
    runScreen(2, updateTopHorsesScreen);
    EXPECT_EQ(result, screenHorseData);
    // The clicked horse is handed on through the shared parameters, so both the answer and the
    // number are checked.
    EXPECT_EQ(gameSetupBlock.params.horseId, rankedTopHorse(1));
}

}  // namespace
