// The race day's screens on the real frame: the race skipped to its result,
// the day going on, the race card with history and back.
#include <gtest/gtest.h>

#include "app/app.h"
#include "app/frame.h"
#include "app_fixture.h"
#include "game_interface/game_engine.h"
#include "gui/gui_manager.h"
#include "gui/screen_setup.h"
#include "platform/key_codes.h"
#include "screens/race_day_screen.h"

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

}  // namespace
