// The kit page: its own game made on entering and destroyed on leaving, the
// counts of usable exported files, and the way to its sub-screens and back.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/day_flow.h"
#include "app/kit_screens.h"
#include "game_interface/game_engine.h"
#include "gui/gui_manager.h"
#include "kit_fixture.h"
#include "platform/key_codes.h"
#include "test_support/scratch.h"

namespace {

using testing_support::writeFile;

TEST_F(kitTest, ThePageCountsUsableFilesInAGameOfItsOwnAndClosesToTheTitle) {
    makeExports();
    ASSERT_EQ(pGameEngine, nullptr);
    // Files the counts must pass over: a damaged horse, an empty league race,
    // a file of another kind.
    writeFile(horseFile("broken.hrs"), "not a horse");
    writeFile(leagueFile("empty.rac"), "");
    writeFile(horseFile("notes.txt"), "x");
    enterKit();
    EXPECT_TRUE(raceKitGameRunning());
    EXPECT_NE(pGameEngine, nullptr);
    EXPECT_EQ(theRaceKit.kitHorseCount, 3);
    EXPECT_EQ(countLeagueRaceFiles(), 1);
    EXPECT_EQ(pGuiManager->historyDepth(), 0);
    for (int id : {61, 63, 64, 65, 70}) EXPECT_TRUE(pGuiManager->hasButton(id)) << id;
    // The kit's horses sit in its own game under their files' trainers.
    EXPECT_STREQ(pGameEngine->getHorseName(1), horseNames[0].c_str());
    EXPECT_EQ(kitHorseTrainer(1), kitHorseTrainer(3));  // the same name, case ignored
    EXPECT_NE(kitHorseTrainer(1), kitHorseTrainer(2));
    EXPECT_STREQ(pGameEngine->getTrainerName(kitHorseTrainer(2)), "Brook Yard");
    screenshot("kit_page");

    click(static_cast<float>(pGuiManager->screenWidth() - 20), 12);  // close
    ASSERT_TRUE(runUntilScreen(screenTitle, 20));
    EXPECT_EQ(pGameEngine, nullptr);
    EXPECT_FALSE(raceKitGameRunning());
    EXPECT_EQ(pGuiManager->historyDepth(), 0);

    // After the kit a new game starts as usual.
    goToScreen(screenNewGameOptions);
    runFrames(2);
    gameSetupBlock.playerCount = 1;
    ASSERT_TRUE(startNewGame());
    ASSERT_TRUE(runUntilScreen(screenOffice, 20)) << currentScreen;
    EXPECT_NE(pGameEngine->getPlayerTrainerRef(1), 0);
    EXPECT_GT(pGameEngine->getFormCardCount(), 0);
}

TEST_F(kitTest, EscapeClosesThePageAndAnEmptyFolderCountsNothing) {
    startToTitle();
    enterKit();
    EXPECT_EQ(theRaceKit.kitHorseCount, 0);
    EXPECT_EQ(countLeagueRaceFiles(), 0);
    key(HGEK_ESCAPE);
    ASSERT_TRUE(runUntilScreen(screenTitle, 20));
    EXPECT_EQ(pGameEngine, nullptr);
}

TEST_F(kitTest, ThePageOpensEachSubScreenAndTheirBackReturns) {
    startToTitle();
    enterKit();
    struct subScreen {
        int button, screen;
        const char* shot;
    };
    for (const subScreen& s : {subScreen{64, screenKitNewRace, "kit_new_race"},
                               subScreen{65, screenKitRaceFiles, "kit_race_files_empty"},
                               subScreen{63, screenKitHorseFiles, "kit_horse_files_empty"}}) {
        openFromPage(s.button, s.screen);
        EXPECT_EQ(pGuiManager->historyDepth(), 1) << s.screen;
        EXPECT_TRUE(pGuiManager->hasButton(10)) << s.screen;
        screenshot(s.shot);
        click(static_cast<float>(pGuiManager->screenWidth() - 20), 12);  // back
        ASSERT_TRUE(runUntilScreen(screenKit, 20)) << s.screen;
        EXPECT_TRUE(raceKitGameRunning());
        runFrames(2);
    }
}

}  // namespace
