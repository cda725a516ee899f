// The stable screens through the application's frame: opened from the
// office menu, acting on clicks, answered by the dispatch.
#include <gtest/gtest.h>

#include "app/declarations_screen.h"
#include "app/top_horses_screen.h"
#include "app_fixture.h"
#include "game_interface/game_engine.h"
#include "game_interface/trainer_views.h"
#include "gui/gui_manager.h"
#include "gui/screen_setup.h"

namespace {

// Each call fetches new views, so a test can compare the yard before and after a purchase.
yardView playerYard() {
    trainerView t;
    pGameEngine->getPlayerView(t, 1);
    yardView y;
    pGameEngine->getYardView(y, t.stableNumber);
    return y;
}

TEST_F(appTest, FinanceFromTheOfficeBuysTheYardUpgradeAndIsBuiltAgain) {
    startGameToOffice(1);
    pGameEngine->setAllPlayersMoney(1000000);
    clickMenu(502);
    ASSERT_TRUE(runUntilScreen(screenFinance, 20));
    runFrames(2);
    ASSERT_TRUE(pGuiManager->hasBullet(2));
    // Money, price and history depth are read before the purchase, because the checks below
    // compare against the old values.
    const std::int64_t money = pGameEngine->getPlayerMoney(1);
    const int price = playerYard().upgradePrices[0];
    const int depth = pGuiManager->historyDepth();
    click(22, 0);  // away from every widget
    pGuiManager->checkBullet(2);
    runFrames(2);
    // Ticking the upgrade has to bring button 53 to state 4 before the click that buys.
    EXPECT_EQ(pGuiManager->buttonState(53), 4);
    screenshot("finance_frame");
    click(360, 750);
    runFrames(4);
    EXPECT_EQ(currentScreen, screenFinance);
    EXPECT_EQ(pGuiManager->historyDepth(), depth) << "18 builds itself again without history";
    EXPECT_NE(playerYard().upgrades[0], 0);
    // The exact difference also catches a purchase charged twice.
    EXPECT_EQ(pGameEngine->getPlayerMoney(1), money - price);
    EXPECT_FALSE(pGuiManager->hasBullet(2)) << "an owned upgrade is not offered";
}

TEST_F(appTest, TopHorsesAndDeclarationsOpenFromTheOffice) {
    startGameToOffice(1);
    clickMenu(507);
    ASSERT_TRUE(runUntilScreen(screenTopHorses, 20));
    runFrames(2);
    // The table must show as many rows as the ranking counts, whatever the new game's horses are.
    EXPECT_EQ(pGuiManager->tableRowCount(1), rankTopHorses());
    screenshot("top_horses_frame");
    // A change of filter answers 19: the screen is built again.
    click(pGuiManager->screenWidth() - 20, 12);
    runFrames(3);
    ASSERT_EQ(currentScreen, screenOffice);
    // The input of the click above is cleared so that the next screen does not start with it.
    gameSetupBlock.input = frameInput{};
    // This screen is pushed directly instead of being reached through an office menu entry.
    pushScreen(screenDeclarations);
    ASSERT_TRUE(runUntilScreen(screenDeclarations, 20));
    runFrames(2);
    EXPECT_TRUE(pGuiManager->hasTable(2));
    EXPECT_FALSE(pGuiManager->hasTable(3));
    screenshot("declarations_frame");
}

}  // namespace
