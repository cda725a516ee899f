// The breeding and pedigree screens through the program's frame: an own
// mare of a fixture stock mated with a public-stud stallion, the pair kept
// across the horse data screen, her pedigree and an ancestor opened.
#include <gtest/gtest.h>

#include "app/breeding_screen.h"
#include "app/pedigree_screen.h"
#include "app/screens.h"
#include "app_fixture.h"
#include "breeding_world.h"
#include "game_interface/game_engine.h"
#include "gui/gui_manager.h"
#include "gui/screen_setup.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/stable.h"
#include "world/stallion_list.h"
#include "world/trainer.h"

namespace {

constexpr std::int32_t matedTable = 1, stockTable = 4;

class breedingFrameTest : public appTest {
  protected:
    gc::horse& worldHorse(int ref) { return *theWorld.horses[static_cast<std::size_t>(ref)]; }
    // Player 1 owns a stud holding a mare of unknown sire, with her dam and granddam;
    // one stallion stands at public stud. Answers the mare's entry.
    int layFixtureStock() {
        gc::trainer& t =
            *theWorld.trainers[static_cast<std::size_t>(pGameEngine->getPlayerTrainerRef(1))];
        t.pStable->upgrades[4] = 1;
        gc::horse& mare = worldHorse(findWorldHorse(true, 30));
        layPedigree(mare, {{1, findWorldHorse(true, 31)}, {2, findWorldHorse(true, 32)}}, 800001);
        EXPECT_TRUE(t.retireToStud(&mare));
        addPublicStudCopy(findWorldHorse(false, 30));
        return static_cast<int>(t.breedingStock.size());
    }
    void clickCell(std::int32_t id, std::int32_t rowKey, std::int32_t column) {
        guiTable* t = pGuiManager->findTable(id);
        ASSERT_NE(t, nullptr);
        t->layout();
        const std::int32_t line = t->findRowByKey(rowKey);
        ASSERT_GT(line, 0);
        clickSettled(static_cast<float>(t->x() + t->columnOffset(column) + 8),
                     static_cast<float>(t->y() + (line - t->firstVisibleLine()) * 16 + 8));
    }
    // The stock table's row of stud horse id.
    std::int32_t stockRowOf(std::int32_t id) {
        for (std::int32_t r = 1; r <= pGuiManager->tableRowCount(stockTable); ++r)
            if (pGuiManager->tableCellNumber(stockTable, r, 11) == id) return r;
        return 0;
    }
    // A click once the frame after a build, which reads no input, is past.
    void clickSettled(float x, float y) {
        runFrames(2);
        click(x, y);
        runFrames(4);
    }
    void back() { clickSettled(static_cast<float>(pGuiManager->screenWidth() - 20), 12); }
};

TEST_F(breedingFrameTest, AnOwnMareMatedWithAPublicStudStallionAndHerPedigree) {
    startGameToOffice(1);
    const int mare = layFixtureStock();
    const int stallion = firstPublicStud + theStallionList.count;
    resetBreedingScreen();
    clickMenu(501);
    ASSERT_TRUE(runUntilScreen(screenBreeding, 60));
    runFrames(2);
    clickSettled(455, 82);  // include the public stud
    ASSERT_TRUE(breedingChoiceOf().includeNonOwned);
    ASSERT_GT(stockRowOf(stallion), 0);
    clickCell(stockTable, stockRowOf(mare), 2);
    clickCell(stockTable, stockRowOf(stallion), 2);
    breedingChoice c = breedingChoiceOf();
    ASSERT_EQ(c.firstParent, mare);
    ASSERT_EQ(c.secondParent, stallion);
    EXPECT_EQ(pGuiManager->buttonState(85), 4);
    screenshot("breeding_frame_pair");

    // To the horse data screen and back: the same pair.
    clickSettled(720, 460);
    ASSERT_TRUE(runUntilScreen(screenHorseData, 30));
    back();
    ASSERT_TRUE(runUntilScreen(screenBreeding, 30));
    EXPECT_EQ(breedingChoiceOf().firstParent, mare);
    EXPECT_EQ(breedingChoiceOf().secondParent, stallion);
    EXPECT_EQ(pGuiManager->buttonState(85), 4);
    screenshot("breeding_frame_back");

    const std::int64_t money = pGameEngine->getPlayerMoney(1);
    const std::int64_t fee = breedingChoiceOf().fees;
    ASSERT_GT(fee, 0);
    clickSettled(190, 291);  // Confirm
    EXPECT_EQ(pGameEngine->getPlayerMoney(1), money - fee);
    ASSERT_EQ(pGuiManager->tableRowCount(matedTable), 1);
    EXPECT_STREQ(pGuiManager->tableCellText(matedTable, 1, 2), "14");
    screenshot("breeding_frame_mated");

    // Her pedigree from her panel, then her dam.
    ASSERT_TRUE(pGuiManager->hasButton(100));
    clickSettled(850, 258);
    ASSERT_TRUE(runUntilScreen(screenPedigree, 30));
    runFrames(2);
    // The unknown sire's slots stay empty; the dam's dam stands above her.
    EXPECT_FALSE(pGuiManager->hasBullet(11));
    EXPECT_FALSE(pGuiManager->hasBullet(21));
    EXPECT_TRUE(pGuiManager->hasBullet(12));
    EXPECT_TRUE(pGuiManager->hasBullet(24));
    EXPECT_FALSE(pGuiManager->hasBullet(23));
    screenshot("pedigree_frame_tree");
    clickSettled(737, 305);
    ASSERT_EQ(currentScreen, screenPedigree);
    EXPECT_EQ(chosenAncestorOf(), 12);
    EXPECT_TRUE(pGuiManager->hasTable(9));
    // Neither live nor in a breeding stock.
    EXPECT_EQ(pGuiManager->buttonState(101), 2);
    screenshot("pedigree_frame_ancestor");

    // Back to the breeding screen with the pair, then the office.
    back();
    ASSERT_TRUE(runUntilScreen(screenBreeding, 30));
    EXPECT_EQ(breedingChoiceOf().firstParent, mare);
    back();
    EXPECT_TRUE(runUntilScreen(screenOffice, 30));
}

}  // namespace
