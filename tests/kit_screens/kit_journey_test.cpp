// From a game to the kit: two horses and a race exported from a one-player
// trainer game, the game left for the title, then in the kit both horses
// listed, the race loaded and watched to its end, the horse files untouched.
#include <gtest/gtest.h>

#include "app/frame.h"
#include "app/kit_screens.h"
#include "game_interface/form_views.h"
#include "game_interface/game_engine.h"
#include "game_interface/trainer_views.h"
#include "gui/gui_manager.h"
#include "kit_fixture.h"
#include "platform/key_codes.h"
#include "race_view/race_view.h"
#include "test_support/scratch.h"

namespace {

using testing_support::readFile;

TEST_F(kitTest, HorsesAndARaceExportedFromAGameAreListedAndWatchedInTheKit) {
    startGameToOffice(1);
    ASSERT_EQ(gameSetupBlock.bettingGame, 0);
    gameEngine& g = *pGameEngine;
    const int row = g.getPlayerTrainerRef(1);
    trainerView player;
    ASSERT_TRUE(g.getTrainerView(player, row));
    // The player's own horses when there are two, else any two of the world.
    int horses[2] = {1, 2};
    if (player.horseCount >= 2) horses[0] = player.horses[1], horses[1] = player.horses[2];
    std::vector<std::string> names, files;
    g.setOwnerName(g.getTrainerName(row));
    for (int i = 0; i < 2; ++i) {
        const std::uint8_t block[10] = {};
        files.push_back(horseFile("journey" + std::to_string(i + 1) + ".hrs"));
        ASSERT_TRUE(g.exportHorse(horses[i], files.back().c_str(), "", block, 10, 0, 0, 0));
        names.push_back(g.getHorseName(horses[i]));
    }
    formCardView card;
    ASSERT_TRUE(g.getCardView(g.getFormCardCount(), card));
    ASSERT_TRUE(g.exportRaceFile(gameRaceFile("journey.grac").c_str()));
    const std::string before[2] = {readFile(files[0]), readFile(files[1])};

    endGame();
    ASSERT_TRUE(runUntilScreen(screenTitle, 20));
    runFrames(2);
    enterKit();
    EXPECT_EQ(theRaceKit.kitHorseCount, 2);

    openFromPage(63, screenKitHorseFiles);
    ASSERT_EQ(pGuiManager->tableRowCount(2), 2);
    for (int r = 1; r <= 2; ++r)
        EXPECT_EQ(names[static_cast<std::size_t>(r - 1)], pGuiManager->tableCellText(2, r, 1));
    EXPECT_EQ(pGuiManager->tableRowCount(1), 2);  // all, and the player's yard
    click(static_cast<float>(pGuiManager->screenWidth() - 20), 12);
    ASSERT_TRUE(runUntilScreen(screenKit, 20));
    runFrames(2);

    theRaceKit.kitLeagueMode = 0;
    openFromPage(65, screenKitRaceFiles);
    ASSERT_EQ(pGuiManager->tableRowCount(1), 1);
    clickCell(1, 1, 1);
    ASSERT_TRUE(runUntilScreen(screenKitRaceFiles, 10));
    runFrames(2);
    ASSERT_TRUE(theRaceKit.kitRaceLoaded);
    EXPECT_EQ(theRaceKit.kitRaceRecord.card.runners, card.card.runners);
    click(80, 711);  // button 66
    runFrames(3);
    ASSERT_EQ(currentScreen, screenRaceView);
    screenshot("kit_race_watched");
    runFrames(4000, [](int) { return theRaceView.started; });
    ASSERT_TRUE(theRaceView.started);
    runFrames(200);
    key(HGEK_SPACE);  // on to the finish
    runFrames(4000, [](int) { return theRaceView.resultShown; });
    ASSERT_TRUE(theRaceView.resultShown);
    key(HGEK_SPACE);
    runFrames(3);
    EXPECT_EQ(currentScreen, screenFormCard);
    EXPECT_TRUE(kitViewMode);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(readFile(files[static_cast<std::size_t>(i)]), before[i]);

    // The viewer's way out ends the kit's game as any game ends: the race
    // view is the game's again.
    EXPECT_TRUE(raceViewWiring.kitRaceMode);
    actOnResult(screenFormCard, resultEndGame);
    EXPECT_EQ(pGameEngine, nullptr);
    EXPECT_FALSE(raceKitGameRunning());
    EXPECT_FALSE(raceViewWiring.kitRaceMode);
    EXPECT_TRUE(raceViewWiring.kitMusicPath.empty());
    EXPECT_FALSE(kitViewMode);
}

}  // namespace
