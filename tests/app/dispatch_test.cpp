// The frame dispatch: update results and what they switch to, the
// transient screens, back and Escape, the stand-ins, the click sounds; the
// office's day-ending entries and turns; closing the window and a
// graphics reset.
#include "app_fixture.h"

#include "app/day_flow.h"
#include "app/frame.h"
#include "app/screens.h"
#include "game_interface/game_engine.h"
#include "gui/gui_manager.h"
#include "gui/navigation.h"
#include "platform/key_codes.h"
#include "race_view/race_view.h"

namespace {

int racesToday() {
    int n = 0;
    for (int m = 1; m <= todayMeetings.meetingCount; ++m)
        for (int r = 1; r <= todayMeetings.meetings[m].raceCount; ++r)
            if (todayMeetings.meetings[m].races[r].runners > 0) ++n;
    return n;
}

}  // namespace

TEST_F(appTest, UpdateResultsSwitchAsTheTableSays) {
    startGameToOffice(1);
    // 10 with 20: today's next race prepared, the race day shown.
    actOnResult(screenOffice, screenRaceDay);
    EXPECT_EQ(currentScreen, screenRaceDay);
    int meeting = 0, race = 0;
    pGameEngine->getCurrentRace(meeting, race);
    EXPECT_GE(meeting, 1);
    EXPECT_GE(race, 1);
    runFrames(2);
    // 20 with 32: the race settled at once into the form book.
    const int settled = racesSettled;
    theRaceView.resultFlagTime = 0;
    actOnResult(screenRaceDay, screenRaceResult);
    EXPECT_EQ(currentScreen, screenRaceResult);
    EXPECT_EQ(racesSettled, settled + 1);
    // The result page's winning time comes from the race view's record.
    EXPECT_GT(theRaceView.resultFlagTime, 0);
    EXPECT_NE(todayMeetings.meetings[meeting].placings[race][1], 0);
    runFrames(2);
    // 1000 from the horse data builds it again.
    actOnResult(16, resultRebuildHorseData);
    EXPECT_EQ(currentScreen, 16);
    EXPECT_TRUE(screenDirty);
    runFrames(2);
    // 998 ends the game: no game, no history, no notes; the title.
    pushScreen(14);
    pGuiManager->setNoteText(pGameEngine->getPlayerTrainerRef(1), "note", 1);
    actOnResult(screenOffice, resultEndGame);
    EXPECT_EQ(pGameEngine, nullptr);
    EXPECT_EQ(pGuiManager->historyDepth(), 0);
    EXPECT_EQ(pGuiManager->noteCount(1), 0);
    EXPECT_EQ(currentScreen, screenTitle);
    runFrames(3);
    // 999 quits: the frame loop ends.
    actOnResult(screenTitle, resultQuit);
    runFrames(5);
    EXPECT_TRUE(quitSeen);
}

TEST_F(appTest, TransientScreensAndTheFrameAfterABuild) {
    startGameToOffice(1);
    actOnResult(screenOffice, screenRaceDay);
    runFrames(2);
    // 35 builds nothing of its own: the next frame is another screen's.
    goToScreen(screenContinueRaceDay);
    runFrames(1);
    EXPECT_NE(currentScreen, screenContinueRaceDay);
    EXPECT_TRUE(currentScreen == screenRaceDay || currentScreen == screenNextDay ||
                currentScreen == screenSeasonEnd)
        << currentScreen;
    // The frame after a build reads no input.
    goToScreen(screenOffice);
    runFrames(1);
    EXPECT_FALSE(screenDirty);
    EXPECT_TRUE(inputBlocked);
    runFrames(1);
    EXPECT_FALSE(inputBlocked);
    // An unknown number draws no backdrop and builds nothing.
    EXPECT_STREQ(backdropName(80), "");
    goToScreen(80);
    runFrames(3);
    EXPECT_EQ(currentScreen, 80);
}

TEST_F(appTest, EscapeOnAnEmptyHistoryReachesTheScreen) {
    startToTitle();
    goToScreen(screenPlayerSetup);
    runFrames(2);
    key(HGEK_ESCAPE);
    runFrames(3);
    EXPECT_EQ(currentScreen, screenNewGameOptions);
    runFrames(2);
    key(HGEK_ESCAPE);
    runFrames(3);
    EXPECT_EQ(currentScreen, screenTitle);
}

TEST_F(appTest, ClickSoundsOneAFrame) {
    startToTitle();
    pGuiManager->setMuted(false);
    struct soundCase {
        const char* what;
        frameInput input;
        int sound;
    };
    auto with = [](auto set) {
        frameInput in;
        set(in);
        return in;
    };
    const soundCase cases[] = {
        {"back", with([](frameInput& i) { i.button = 10; }), 3},
        {"home", with([](frameInput& i) { i.button = 29; }), 4},
        {"button", with([](frameInput& i) { i.button = 55; }), 1},
        {"checked", with([](frameInput& i) { i.bulletChecked = 7; }), 2},
        {"unchecked", with([](frameInput& i) { i.bulletUnchecked = 7; }), 4},
        {"drop-down", with([](frameInput& i) { i.dropListId = 2; }), 6},
        {"table", with([](frameInput& i) { i.tableId = 1; }), 6},
        {"button and bullet", with([](frameInput& i) {
             i.button = 10;
             i.bulletChecked = 3;
         }),
         3},
    };
    sfxBank& bank = *pGuiManager->sounds();
    for (const soundCase& c : cases) {
        for (int n = 1; n <= sfxBank::effectCount; ++n) bank.stopEffect(n);
        gameSetupBlock.input = c.input;
        playUiSounds();
        int playing = 0;
        for (int n = 1; n <= sfxBank::effectCount; ++n)
            if (bank.isPlaying(n)) {
                EXPECT_EQ(n, c.sound) << c.what;
                ++playing;
            }
        EXPECT_EQ(playing, bank.effect(c.sound) ? 1 : 0) << c.what;
    }
}

TEST_F(appTest, SkipDaySettlesTodayAndShowsTheNextOffice) {
    startGameToOffice(1);
    const int day = pGameEngine->getDay();
    const int races = racesToday();
    ASSERT_GT(races, 0);
    const int settled = racesSettled;
    clickMenu(516);
    runFrames(3);
    runUntilScreen(screenOffice, 10);
    EXPECT_EQ(currentScreen, screenOffice);
    EXPECT_EQ(racesSettled, settled + races);
    EXPECT_EQ(pGameEngine->getDay(), day + 1);
}

TEST_F(appTest, TwoPlayersPassTheOfficeOn) {
    startGameToOffice(2);
    gameSetupBlock.turnPlayer = 1;
    gameSetupBlock.viewedPlayer = 1;
    goToScreen(screenOffice);
    runFrames(2);
    EXPECT_TRUE(pGuiManager->hasBullet(519));
    EXPECT_TRUE(pGuiManager->hasBullet(517));
    EXPECT_FALSE(pGuiManager->hasBullet(515));
    EXPECT_FALSE(pGuiManager->hasBullet(516));
    screenshot("office_next_player");
    clickMenu(519);
    runFrames(3);
    runUntilScreen(screenOffice, 10);
    runFrames(2);
    EXPECT_EQ(gameSetupBlock.viewedPlayer, 2);
    EXPECT_TRUE(pGuiManager->hasBullet(515));
    EXPECT_TRUE(pGuiManager->hasBullet(516));
    EXPECT_FALSE(pGuiManager->hasBullet(519));
    // Skip Day passes the turn: player 2 begins the next day.
    clickMenu(516);
    runFrames(3);
    runUntilScreen(screenOffice, 10);
    EXPECT_EQ(gameSetupBlock.turnPlayer, 2);
    EXPECT_EQ(gameSetupBlock.viewedPlayer, 2);
}

TEST_F(appTest, TheTrackPlanShowsInTheCourseDetailsOnARebuiltOffice) {
    startGameToOffice(2);
    goToScreen(screenOffice);
    runFrames(2);
    ASSERT_GE(todayMeetings.meetingCount, 1);
    // The plan's lines are the only light pixels right of the details' texts.
    int w = 0, h = 0;
    const std::vector<std::uint32_t> screen = readTargetPixels(pHge, 0, &w, &h);
    ASSERT_GE(h, 470);
    int light = 0;
    for (int y = 368; y < 462; ++y)
        for (int x = 784; x < 975; ++x)
            if ((screen[static_cast<std::size_t>(y * w + x)] >> 8 & 0xFF) > 70) ++light;
    EXPECT_GT(light, 100);
}

TEST_F(appTest, QuitEndsTheGameOnlyAtASecondClick) {
    startGameToOffice(1);
    clickMenu(517);
    runFrames(3);
    EXPECT_EQ(currentScreen, screenOffice);
    ASSERT_NE(pGameEngine, nullptr) << "one click keeps the game";
    ASSERT_NE(pGuiManager->timedMessage(), nullptr);
    EXPECT_NE(pGuiManager->timedMessage()->text.find("QUIT again"), std::string::npos);
    screenshot("office_quit_asked");
    // Long after, a click asks again.
    advanceTestClock(5000);
    clickMenu(517);
    runFrames(3);
    EXPECT_EQ(currentScreen, screenOffice);
    ASSERT_NE(pGameEngine, nullptr);
    clickMenu(517);
    runUntilScreen(screenTitle, 20);
    EXPECT_EQ(currentScreen, screenTitle);
    EXPECT_EQ(pGameEngine, nullptr);
}

TEST(turns, ThreePlayers) {
    gameSetupBlock = gameSetup();
    gameSetupBlock.playerCount = 3;
    gameSetupBlock.turnPlayer = 1;
    EXPECT_EQ(turnPlayer(), 1);
    EXPECT_EQ(previousTurnPlayer(), 3);
    EXPECT_EQ(nextTurnPlayer(), 2);
    EXPECT_EQ(gameSetupBlock.turnPlayer, 2);
    EXPECT_EQ(gameSetupBlock.viewedPlayer, 2);
    EXPECT_EQ(previousTurnPlayer(), 1);
    gameSetupBlock.viewedPlayer = 3;
    cycleViewedPlayer();
    EXPECT_EQ(gameSetupBlock.viewedPlayer, 1);
    gameSetupBlock.playerCount = 1;
    EXPECT_EQ(turnPlayer(), 1);
    EXPECT_EQ(previousTurnPlayer(), 1);
}

TEST_F(appTest, ClosingTheWindow) {
    startGameToOffice(1);
    injectQuit(pHge);
    runFrames(3);
    EXPECT_FALSE(quitSeen);
    ASSERT_NE(pGuiManager->timedMessage(), nullptr);
    EXPECT_EQ(pGuiManager->timedMessage()->text, "Save your game and exit to quit!");
    EXPECT_EQ(currentScreen, screenOffice);
    for (screenId screen :
         {screenId(screenTitle), screenId(screenNewGameOptions), screenId(59), screenId(62)}) {
        currentScreen = screen;
        EXPECT_TRUE(onExitRequest()) << screen;
    }
    currentScreen = screenOffice;
    EXPECT_FALSE(onExitRequest());
    endGame();
    runFrames(3);
    injectQuit(pHge);
    // On the title the window closes: the engine's loop ends at once.
    EXPECT_LT(runFrames(50), 5);
}

TEST_F(appTest, AGraphicsResetRebuildsTheScreen) {
    startGameToOffice(1);
    EXPECT_FALSE(screenDirty);
    injectGraphicsReset(pHge, false);
    runFrames(1, [](int) { return false; });
    // The reset came at the frame's start; this frame or the next builds.
    runFrames(1);
    EXPECT_FALSE(screenDirty);
    EXPECT_EQ(currentScreen, screenOffice);
    EXPECT_TRUE(pGuiManager->hasBullet(515));
}

TEST_F(appTest, TheSeasonsLastDayStopsAtItsEndPage) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "a season of races settled takes over a minute under the sanitizers; the "
                    "plain build runs it";
#endif
    // The USA schedule: its days hold the fewest races to settle on the way.
    startGameToOffice(1, 2);
    // Days skipped at once up to the season's last racing day.
    int days = 0;
    bool seasonEnd = false;
    while (!seasonEnd && days < 400) {
        pGameEngine->getTodayMeetings(todayMeetings);
        seasonEnd = runRemainingRaces();
        if (!seasonEnd) pGameEngine->runAuctionLots(auctionLots);
        ++days;
    }
    ASSERT_TRUE(seasonEnd) << days << " days";
    EXPECT_TRUE(pGameEngine->isSeasonEnding());
    goToScreen(screenSeasonEnd);
    runFrames(2);
    EXPECT_EQ(currentScreen, screenSeasonEnd);
    EXPECT_TRUE(pGuiManager->hasButton(62));
    screenshot("season_end");
    const int day = pGameEngine->getDay();
    key(HGEK_ESCAPE);
    runFrames(3);
    EXPECT_NE(currentScreen, screenSeasonEnd);
    // The next day begins in the office (after the auction when there are lots).
    if (currentScreen == screenAuction) {
        // "Quit all" settles every lot and ends the day.
        click(8, 237);
        runFrames(4);
    }
    EXPECT_TRUE(runUntilScreen(screenOffice, 5)) << currentScreen;
    EXPECT_NE(pGameEngine->getDay(), day);
    // The next season's start day is in the game's second year: it opens on
    // the horse alerts, not on the first year's bid page nor on the office.
    int more = 0;
    while (!pGameEngine->isSeasonStartDay() && more < 200) {
        runRemainingRaces();
        pGameEngine->runAuctionLots(auctionLots);
        pGameEngine->getTodayMeetings(todayMeetings);
        ++more;
    }
    ASSERT_TRUE(pGameEngine->isSeasonStartDay()) << more << " more days";
    EXPECT_EQ(pGameEngine->getYear(), 2);
    goToScreen(screenDayStart);
    runFrames(2);
    EXPECT_EQ(currentScreen, screenHorseAlerts);
}

TEST_F(appTest, TheFlatJumpsSwitchRebuildsTheOfficeKeepingTheHistory) {
    startGameToOffice(1);
    ASSERT_TRUE(pGameEngine->isJumpsRacing());
    const int discipline = gameSetupBlock.viewDiscipline;
    const int depth = pGuiManager->historyDepth();
    click(240, 80);
    runFrames(4, [&](int) { return gameSetupBlock.viewDiscipline != discipline; });
    EXPECT_EQ(gameSetupBlock.viewDiscipline, 1 - discipline);
    EXPECT_TRUE(screenDirty);
    runFrames(2);
    EXPECT_EQ(currentScreen, screenOffice);
    EXPECT_EQ(pGuiManager->historyDepth(), depth);
}

TEST_F(appTest, TheFlatJumpsSwitchLeavesTheStableTablesHeadingsClickable) {
    startGameToOffice(1);
    ASSERT_TRUE(pGameEngine->isJumpsRacing());
    const int discipline = gameSetupBlock.viewDiscipline;
    const int sorted = pGuiManager->tableSortState(1);
    // The horse heading's right half and its sort arrow, under the switch's
    // width: a heading, not the switch.
    click(240, 97);
    runFrames(3);
    EXPECT_EQ(gameSetupBlock.viewDiscipline, discipline);
    EXPECT_NE(pGuiManager->tableSortState(1), sorted);
    // The switch's top edge, under the header's rule, still switches.
    click(240, 66);
    runFrames(4, [&](int) { return gameSetupBlock.viewDiscipline != discipline; });
    EXPECT_EQ(gameSetupBlock.viewDiscipline, 1 - discipline);
}

TEST_F(appTest, AGameThatCannotBeMadeReturnsToTheTitle) {
    startGameToOffice(1);
    gameEngine* running = pGameEngine;
    // A second game cannot be made while one exists.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(startNewGame());
    EXPECT_NE(testing::internal::GetCapturedStdout().find("ENGINE INIT FAILED!"),
              std::string::npos);
    EXPECT_EQ(pGameEngine, nullptr);
    EXPECT_FALSE(busyBox);
    EXPECT_EQ(currentScreen, screenTitle);
    runFrames(3);
    EXPECT_EQ(currentScreen, screenTitle);
    pGameEngine = running;
}
