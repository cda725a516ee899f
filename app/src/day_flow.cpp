// A new game from the set-up block, its warm-up one day a frame, and the
// day's races settled without drawing.
#include "app/day_flow.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/app.h"
#include "app/frame.h"
#include "app/race_seam.h"
#include "game_interface/game_engine.h"
#include "gui/gui_manager.h"
#include "gui/scene_tracker.h"
#include "race_view/race_view.h"

std::int32_t warmUpDays = 0;
std::int32_t saveSlot = 0;
std::int32_t warmUpTotal = 1, warmUpStep = 1, startingMoney = 0;
std::int32_t warmUpDaysRun = 0;
std::int32_t racesSettled = 0;
meetingTable todayMeetings;
auctionLotTable auctionLots;
trainerView sharedTrainerView;
trainerView playerTrainerViews[7];

namespace {

std::int32_t playerCount() {
    return std::clamp(gameSetupBlock.playerCount, 1, 6);
}

// Closes the day when its last race is done; the game year turns with the
// calendar's, so a later season's start day is told from the first.
bool closeDayIfOver() {
    const int before = pGameEngine->getDay();
    if (!pGameEngine->advanceRaceDay()) return false;
    if (pGameEngine->getDay() < before) pGameEngine->startNewYear();
    return true;
}

}  // namespace

bool startNewGame() {
    newGameRecord record;
    record.gameMode = gameSetupBlock.bettingGame ? 1 : 2;
    record.unused = 1;
    // The count and names may come from genset.idx: kept inside the arrays.
    record.playerCount = playerCount();
    record.moneyUnit = 70;
    for (int i = 0; i < record.playerCount; ++i) {
        std::snprintf(record.names[i], 21, "%s", gameSetupBlock.playerNames[i].c_str());
        record.ages[i] = 30;
    }
    gameSetupBlock.viewedPlayer = 1;
    pGameEngine = createGame(1, gameSetupBlock.schedule, gameSetupBlock.jumpsRacing, 1,
                             gameSetupBlock.decimalOdds, gameSetupBlock.metric,
                             gameSetupBlock.weightUnits, gameSetupBlock.keepRaceDetails, saveSlot,
                             userFolder.c_str(), gameSetupBlock.difficulty);
    if (pGameEngine == nullptr) {
        std::puts("ENGINE INIT FAILED!");
        busyBox = false;
        currentScreen = screenTitle;
        screenDirty = true;
        return false;
    }
    pGame = pGameEngine;
    linkRaceViewToGame();
    pGameEngine->addPlayers(record);
    for (int i = 1; i <= record.playerCount; ++i) {
        const int colour = std::clamp<int>(gameSetupBlock.playerColours[i - 1], 1, 10);
        pGameEngine->setPlayerSilks(i, static_cast<std::uint16_t>(colour - 1));
    }
    pGameEngine->getPlayerView(sharedTrainerView, 1);
    busyBox = true;
    presimulateDayStep(true, 10000);
    gameSetupBlock.raceDayMeeting = 1;
    busyBox = true;
    return true;
}

bool presimulateDayStep(bool first, std::int32_t money) {
    if (first) {
        warmUpTotal = warmUpDays + 1;
        warmUpStep = 1;
        startingMoney = money;
        warmUpDaysRun = 0;
    }
    if (theSceneTracker.state() != sceneTracker::inScene) theSceneTracker.begin(0, false);
    if (pGuiManager)
        pGuiManager->drawProgressBar(static_cast<std::int32_t>(warmUpStep * (100.0 / warmUpTotal)));
    pGameEngine->getTodayMeetings(todayMeetings);
    if (runRemainingRaces()) {
        if (closeDayIfOver()) nextTurnPlayer();
    }
    pGameEngine->runAuctionLots(auctionLots);
    ++warmUpDaysRun;
    ++warmUpStep;
    if (warmUpStep > warmUpTotal) {
        busyBox = false;
        pGameEngine->setAllPlayersMoney(startingMoney);
        // The warm-up's days passed the turn round with nobody playing: the
        // first day of play is player 1's.
        gameSetupBlock.turnPlayer = 1;
        gameSetupBlock.viewedPlayer = 1;
        return true;
    }
    return false;
}

bool settleCurrentRace() {
    if (!quickRaceResult()) return false;
    // The result page reads the winner's time and record flag from the race
    // view's record, whichever way the race was run.
    bool newRecord = false;
    int winnerTime = 0;
    pGameEngine->processRaceResult(todayMeetings, newRecord, winnerTime);
    // The result screen reads them from the race view's record.
    theRaceView.resultFlag = newRecord;
    theRaceView.resultFlagTime = winnerTime;
    ++racesSettled;
    return true;
}

bool runRemainingRaces() {
    // Every call of advanceRaceDay moves a race or the day on; the bound only
    // guards against a day that never reports its end.
    for (int guard = 0; guard < 1000; ++guard) {
        if (pGameEngine->prepareNextRace(todayMeetings)) settleCurrentRace();
        if (pGameEngine->isSeasonEnding() && !gameSetupBlock.bettingGame) return true;
        if (closeDayIfOver()) {
            nextTurnPlayer();
            return false;
        }
    }
    return false;
}

bool finishDayIfDone() {
    const bool finished = closeDayIfOver();
    if (finished) {
        if (!gameSetupBlock.raceDayShown) pGameEngine->runAuctionLots(auctionLots);
        nextTurnPlayer();
    }
    return finished;
}

std::int32_t turnPlayer() {
    if (playerCount() <= 1) return 1;
    return gameSetupBlock.turnPlayer;
}

std::int32_t previousTurnPlayer() {
    if (playerCount() <= 1) return 1;
    if (gameSetupBlock.turnPlayer <= 1) return playerCount();
    return gameSetupBlock.turnPlayer - 1;
}

void cycleViewedPlayer() {
    ++gameSetupBlock.viewedPlayer;
    if (gameSetupBlock.viewedPlayer > playerCount()) gameSetupBlock.viewedPlayer = 1;
}

std::int32_t nextTurnPlayer() {
    ++gameSetupBlock.turnPlayer;
    if (gameSetupBlock.turnPlayer > playerCount()) gameSetupBlock.turnPlayer = 1;
    gameSetupBlock.viewedPlayer = turnPlayer();
    return gameSetupBlock.viewedPlayer;
}
