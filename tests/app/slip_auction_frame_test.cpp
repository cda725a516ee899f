// The betting slip and the auction on the real frame: the slip opened from
// the office emptied, and the auction after the end-of-day page's close.
#include <gtest/gtest.h>

#include "app/app.h"
#include "app/auction_screen.h"
#include "app/bet_slip_screen.h"
#include "app/day_flow.h"
#include "app/frame.h"
#include "app/screens.h"
#include "app_fixture.h"
#include "game_interface/game_engine.h"
#include "gui/gui_manager.h"
#include "gui/screen_setup.h"
#include "platform/key_codes.h"
#include "race_view/race_view.h"
#include "world/auction.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/trainer.h"

namespace {

// Drives the running game with injected keys, clicks and screen results, then reads back the
// shared slip, auction and race-view state to see what the frame did with them. Each test starts
// at the office, changes screen, waits for the new one under a limit, and lets a few more frames
// pass before it looks at tables or clicks into them. Some clicks use fixed pixels and others are
// worked out from a table's own position and columns, so a change of layout can move a target from
// under them.
TEST_F(appTest, TheOfficeOpensAnEmptySlipOnItsMeetingAndBackLeadsHome) {
    startGameToOffice(1);
    const int depth = pGuiManager->historyDepth();
    actOnResult(screenOffice, screenBettingSlip);
    ASSERT_TRUE(runUntilScreen(screenBettingSlip, 10));
    runFrames(2);
    EXPECT_EQ(pGuiManager->historyDepth(), depth + 1);
    EXPECT_TRUE(pGuiManager->hasTable(betSlipIds::cardTable));
    EXPECT_EQ(currentBetSlip().legCount, 0);
    screenshot("frame_bet_slip");
    key(HGEK_ESCAPE);
    EXPECT_TRUE(runUntilScreen(screenOffice, 10));
}

// A single struck on the real frame leaves its type for the next bet of the
// game; the next game's slip starts with none. The digits are ended by the
// click on the type list, which opens it.
TEST_F(appTest, TheSlipsBetTypeStaysInTheGameAndGoesWithIt) {
    startGameToOffice(1);
    // The second round repeats the bet in a new game within the same process, so a type left over
    // in shared state would show up at its first check.
    for (int game = 1; game <= 2; ++game) {
        SCOPED_TRACE(game);
        actOnResult(screenOffice, screenBettingSlip);
        ASSERT_TRUE(runUntilScreen(screenBettingSlip, 10));
        runFrames(2);
        EXPECT_EQ(currentBetSlip().betType, 0) << "a new game's slip";
        guiTable* card = pGuiManager->findTable(betSlipIds::cardTable);
        ASSERT_NE(card, nullptr);
        // Rows count from 1. The scan stops at the first row with a marker picture, or at
        // rowCount() + 1 when there is none, which the assertion after it catches. That assertion
        // also fails for an empty table, so the division below never has a zero divisor.
        int row = 1;
        while (row <= card->rowCount() &&
               !pGuiManager->cellHasImage(betSlipIds::cardTable, row, betSlipIds::markerColumn))
            ++row;
        ASSERT_LE(row, card->rowCount());
        const int pitch = card->totalHeight() / card->rowCount();
        injectMouseMove(pHge, 600, 40);
        runFrames(1);
        click(static_cast<float>(card->x() + card->columnOffset(betSlipIds::markerColumn) + 8),
              static_cast<float>(card->y() + (row - card->firstVisibleLine()) * pitch + pitch / 2));
        runFrames(3);
        ASSERT_EQ(currentBetSlip().legCount, 1);
        for (const int k : {'5', '0'}) {
            key(k);
            runFrames(2);
        }
        click(170, 670);
        runFrames(2);
        EXPECT_EQ(currentBetSlip().stake, 50);
        // The height comes to 685, 15 pixels below the click that opened the list.
        click(170, 662 + 19 + 4);
        runFrames(2);
        ASSERT_EQ(currentBetSlip().betType, 1) << "win, at the first click on the list";
        // This click strikes the bet: the engine's count of singles is read right after it.
        click(225, 746);
        runFrames(3);
        EXPECT_EQ(pGameEngine->countPlayerSingles(1, pGameEngine->getDay(), selectedMeeting, 0), 1);
        EXPECT_EQ(currentBetSlip().betType, 1) << "kept for the next bet";
        key(HGEK_ESCAPE);
        ASSERT_TRUE(runUntilScreen(screenOffice, 10));
        if (game == 2) break;
        actOnResult(screenOffice, resultEndGame);
        ASSERT_EQ(currentScreen, screenTitle);
        runFrames(3);
        goToScreen(screenNewGameOptions);
        runFrames(2);
        gameSetupBlock.playerCount = 1;
        saveSlot = 1;
        ASSERT_TRUE(startNewGame());
        ASSERT_TRUE(runUntilScreen(screenOffice, 20));
        runFrames(2);
    }
}

TEST_F(appTest, AntePostOpensTheSlipOfTheMeetingShown) {
    startGameToOffice(1);
    clickMenu(514);
    ASSERT_TRUE(runUntilScreen(screenBettingSlip, 10)) << currentScreen;
    runFrames(2);
    EXPECT_TRUE(pGuiManager->hasTable(betSlipIds::cardTable));
    EXPECT_EQ(currentBetSlip().legCount, 0);
    key(HGEK_ESCAPE);
    EXPECT_TRUE(runUntilScreen(screenOffice, 10));
}

TEST_F(appTest, TheEndOfDayPageLeadsToTheAuctionWhenThereAreLots) {
    startGameToOffice(2);
    int offered = 0;
    // Two lots are put up from horses whose trainer is not a player. Empty slots, horses without a
    // trainer and those already in the sale are passed over; addLot returns null when it accepts
    // the horse.
    for (int id = 1; id < gameWorld::lastHorse && offered < 2; ++id) {
        gc::horse* h = theWorld.horses[static_cast<std::size_t>(id)];
        if (h == nullptr || h->pTrainer == nullptr || h->pTrainer->isPlayer != 0) continue;
        if (theAuction.isHorseInAuction(id)) continue;
        ASSERT_EQ(theAuction.addLot(h, 0, 0), nullptr);
        ++offered;
    }
    // The sale may already hold other lots, so the total is read back here and compared with the
    // screen's count later, instead of expecting exactly two.
    const int lots = pGameEngine->getAuctionLotCount();
    ASSERT_GE(lots, 2);
    goToScreen(screenSeasonEnd);
    runFrames(2);
    key(HGEK_ESCAPE);
    ASSERT_TRUE(runUntilScreen(screenAuction, 10)) << currentScreen;
    runFrames(2);
    EXPECT_EQ(auctionState().lotCount, lots);
    EXPECT_FALSE(auctionState().running);
    EXPECT_TRUE(pGuiManager->hasTable(auctionIds::lotsTable));
    screenshot("frame_auction");
    // "Quit all" settles the lots and the day goes on to the office.
    click(8, 237);
    EXPECT_TRUE(runUntilScreen(screenOffice, 20)) << currentScreen;
    EXPECT_EQ(pGameEngine->getAuctionLotCount(), 0);
}

TEST_F(appTest, APastRaceOfALotReplaysInTheRaceView) {
    startGameToOffice(2);
    // The race has to be settled before the auction opens, since its result gives the lot the past
    // race that is replayed below. getCurrentRace fills in the indexes that find its card.
    ASSERT_TRUE(pGameEngine->prepareNextRace(todayMeetings));
    int meeting = 0, race = 0;
    pGameEngine->getCurrentRace(meeting, race);
    ASSERT_TRUE(settleCurrentRace());
    const raceCardView& card = todayMeetings.meetings[meeting].races[race];
    gc::horse* lot = nullptr;
    // Runner slots count from 1. The loop ends at the first horse of a trainer who is not a
    // player.
    for (int r = 1; r <= card.runners && lot == nullptr; ++r) {
        gc::horse* h = theWorld.horses[static_cast<std::size_t>(card.horseId[r])];
        if (h->pTrainer != nullptr && h->pTrainer->isPlayer == 0) lot = h;
    }
    ASSERT_NE(lot, nullptr);
    ASSERT_EQ(theAuction.addLot(lot, 0, 0), nullptr);
    goToScreen(screenSeasonEnd);
    runFrames(2);
    key(HGEK_ESCAPE);
    ASSERT_TRUE(runUntilScreen(screenAuction, 10)) << currentScreen;
    // Half a second over the lot's name shows its details and past races.
    injectMouseMove(pHge, 530, 118);
    // Waits at most 60 frames and stops early once the table is up; the assertion after it tells a
    // table that came from a wait that ran out.
    runFrames(60, [](int) { return pGuiManager->hasTable(auctionIds::pastRacesTable); });
    ASSERT_TRUE(pGuiManager->hasTable(auctionIds::pastRacesTable));
    runFrames(2);
    guiTable* past = pGuiManager->findTable(auctionIds::pastRacesTable);
    ASSERT_NE(past, nullptr);
    const float y = static_cast<float>(past->y() + 9);
    click(static_cast<float>(past->x() + past->columnOffset(auctionIds::replayColumn) + 6), y);
    runFrames(4);
    EXPECT_EQ(currentScreen, screenRaceView);
    EXPECT_TRUE(theRaceView.replay);
    EXPECT_TRUE(theRaceView.frameLoopActive);
}

}  // namespace
