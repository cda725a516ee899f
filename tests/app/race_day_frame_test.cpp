// The race day's screens on the real frame: the race skipped to its result,
// the day going on, the race card with history and back.
#include <gtest/gtest.h>

#include "app/app.h"
#include "app/day_flow.h"
#include "app/frame.h"
#include "app_fixture.h"
#include "game_interface/game_engine.h"
#include "gui/gui_manager.h"
#include "gui/screen_setup.h"
#include "platform/key_codes.h"
#include "race_view/race_view.h"
#include "screens/race_day_screen.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/trainer.h"

namespace {

TEST_F(appTest, ARaceDaySkippedToItsResultAndOnToTheNextRace) {
    startGameToOffice(1);
    actOnResult(screenOffice, screenRaceDay);
    ASSERT_TRUE(runUntilScreen(screenRaceDay, 10));
    runFrames(2);
    EXPECT_EQ(gameSetupBlock.raceDayShown, 1);
    int meeting = 0, race = 0;
    pGameEngine->getCurrentRace(meeting, race);
    const int cards = pGameEngine->getFormCardCount();

    // "Racecard", with history, and back.
    const int depth = pGuiManager->historyDepth();
    click(12, 166);
    ASSERT_TRUE(runUntilScreen(screenRaceCard, 10));
    EXPECT_EQ(pGuiManager->historyDepth(), depth + 1);
    runFrames(2);
    screenshot("frame_race_card");
    key(HGEK_ESCAPE);
    ASSERT_TRUE(runUntilScreen(screenRaceDay, 10));
    runFrames(2);

    // "Skip race": one more card and the result.
    click(12, 256);
    ASSERT_TRUE(runUntilScreen(screenRaceResult, 10));
    runFrames(2);
    EXPECT_EQ(pGameEngine->getFormCardCount(), cards + 1);
    screenshot("frame_race_result");
    // No runner of a player: leaving goes on with the day at the next race.
    key(HGEK_ESCAPE);
    runFrames(6);
    if (currentScreen == screenRaceDay) {
        int nextMeeting = 0, nextRace = 0;
        pGameEngine->getCurrentRace(nextMeeting, nextRace);
        EXPECT_TRUE(nextMeeting != meeting || nextRace != race);
        EXPECT_EQ(gameSetupBlock.rideMode, 0);
    } else {
        EXPECT_TRUE(currentScreen == screenNextDay || currentScreen == screenOffice ||
                    currentScreen == screenSeasonEnd)
            << currentScreen;
    }
}

// The options screen's commentary check item decides whether the race
// is called. The build makes only the sounds the game plays: the bank tries
// no other at start-up, and a race called with sound on asks for none that
// is missing (what every rule may call is checked against the clips the
// build speaks in the sound file tests).
TEST_F(appTest, TheCommentaryOptionSilencesTheWatchedRace) {
    startToTitle();
    const std::string log = scratch.file("engine.log");
    EXPECT_EQ(testing_support::readFile(log).find("Can't load sound"), std::string::npos)
        << testing_support::readFile(log);
    for (const int commentary : {0, 1}) {
        SCOPED_TRACE(commentary);
        goToScreen(screenNewGameOptions);
        runFrames(2);
        gameSetupBlock.playerCount = 1;
        gameSetupBlock.commentary = static_cast<std::uint8_t>(commentary);
        saveSlot = 1;
        ASSERT_TRUE(startNewGame());
        ASSERT_TRUE(runUntilScreen(screenOffice, 20));
        runFrames(2);
        actOnResult(screenOffice, screenRaceDay);
        ASSERT_TRUE(runUntilScreen(screenRaceDay, 10));
        runFrames(2);
        injectMouseMove(pHge, 12, 220);
        runFrames(1);
        click(12, 220);
        runFrames(2);
        ASSERT_EQ(currentScreen, screenRaceView);
        EXPECT_EQ(theCommentator.isSilent(), commentary == 0);
        runFrames(3000, [](int) { return theRaceView.started; });
        if (commentary == 1) {
            pGuiManager->setMuted(false);
            runFrames(2500);
            EXPECT_GT(theCommentator.playedCount(), 0);
        }
        key(HGEK_SPACE);
        runFrames(2000, [](int) { return theRaceView.resultShown; });
        key(HGEK_SPACE);
        runFrames(10);
        actOnResult(screenOffice, resultEndGame);
        ASSERT_EQ(currentScreen, screenTitle);
        runFrames(3);
    }
    EXPECT_EQ(testing_support::readFile(log).find("Can't load sound"), std::string::npos)
        << testing_support::readFile(log);
}

TEST_F(appTest, SkipDayEndsTheRaceDayAtTheNextDaysOffice) {
    startGameToOffice(1);
    actOnResult(screenOffice, screenRaceDay);
    ASSERT_TRUE(runUntilScreen(screenRaceDay, 10));
    runFrames(2);
    const int day = pGameEngine->getDay();
    click(12, 661);
    runFrames(10);
    EXPECT_NE(pGameEngine->getDay(), day);
    EXPECT_TRUE(currentScreen == screenOffice || currentScreen == screenHorseAlerts ||
                currentScreen == screenHorseBid)
        << currentScreen;
}

// In a two-player game the race is watched from the second player's view;
// a runner the first player rides himself keeps the race view in ride mode.
TEST_F(appTest, EveryPlayersOrderNineRidesTheWatchedRace) {
    struct rideCase {
        int firstOrder, secondOrder;
        bool ridden;
    };
    const rideCase cases[] = {{9, 0, true}, {0, 9, true}, {3, 0, false}};
    startGameToOffice(2);
    for (const rideCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstOrder << " " << c.secondOrder);
        actOnResult(screenOffice, screenRaceDay);
        ASSERT_TRUE(runUntilScreen(screenRaceDay, 10));
        runFrames(2);
        int meeting = 0, race = 0;
        pGameEngine->getCurrentRace(meeting, race);
        const raceCardView& card = todayMeetings.meetings[meeting].races[race];
        ASSERT_GE(card.runners, 2);
        const int first = gameSetupBlock.viewedPlayer, second = first % 2 + 1;
        const int orders[3] = {0, c.firstOrder, c.secondOrder};
        for (int runner = 1; runner <= 2; ++runner) {
            const int player = runner == 1 ? first : second;
            theWorld.horses[static_cast<std::size_t>(card.horseId[runner])]->pTrainer =
                theWorld.trainers[static_cast<std::size_t>(pGameEngine->getPlayerTrainerRef(player))];
            ASSERT_TRUE(pGameEngine->setRidingOrder(meeting, race, runner, player, orders[runner]));
        }
        // "Next player", then "View race".
        injectMouseMove(pHge, 12, 346);
        runFrames(1);
        click(12, 346);
        runFrames(3);
        ASSERT_TRUE(runUntilScreen(screenRaceDay, 10));
        runFrames(2);
        ASSERT_EQ(gameSetupBlock.viewedPlayer, second);
        injectMouseMove(pHge, 12, 220);
        runFrames(1);
        click(12, 220);
        runFrames(2);
        ASSERT_EQ(currentScreen, screenRaceView);
        EXPECT_EQ(theRaceView.rideMode, c.ridden);
        if (c.ridden) {
            runFrames(3000, [](int) { return theRaceView.started; });
            EXPECT_EQ(theRaceView.riddenRunner, c.firstOrder == 9 ? 1 : 2);
        }
        // The rest at once, then on from the result.
        runFrames(3000, [](int) { return theRaceView.started; });
        key(HGEK_SPACE);
        runFrames(2000, [](int) { return theRaceView.resultShown; });
        key(HGEK_SPACE);
        ASSERT_TRUE(runUntilScreen(screenRaceResult, 20)) << currentScreen;
        key(HGEK_ESCAPE);
        runFrames(6);
        if (currentScreen != screenRaceDay) break;
        goToScreen(screenOffice);
        ASSERT_TRUE(runUntilScreen(screenOffice, 10));
    }
}

}  // namespace
