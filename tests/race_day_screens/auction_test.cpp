// The auction: lots browsed, then offered one by one to every player's bid
// buttons against the computer bidders, on the millisecond timer.
#include <gtest/gtest.h>

#include <string>

#include "app/auction_screen.h"
#include "app/day_flow.h"
#include "game_interface/auction_views.h"
#include "game_interface/form_views.h"
#include "game_interface_b_world.h"
#include "gui/gui_texts.h"
#include "platform/engine_testing.h"
#include "platform/os.h"
#include "race_day_fixture.h"
#include "world/auction.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/trainer.h"

namespace {

using namespace auctionIds;

// Plays the auction screen through simulated mouse moves and clicks on a test clock, then checks
// the screen's state, the lots and the game's money and ownership. Each test offers horses first,
// then calls prepareAuctions(), then enter(), and begin() if bidding should start. From there
// everything goes through run(), which moves the clock, applies the input and updates the screen
// once a frame, so a number of frames is also a length of time. The screen ids that the update
// returns collect in answers, where the tests look for the way out.
constexpr float bulletX = 8;
constexpr float beginY = 157, skipY = 197, quitY = 237;
// At 50 ms a frame, run(10) is half a second and run(120) six seconds.
constexpr double frameMs = 50;

class auctionScreen : public raceDayTest {
  protected:
    void SetUp() override {
        startGame(2);
        game->setAllPlayersMoney(5000000);
    }
    // A computer stable's horse offered with the reserve (0: the seller's price).
    int offerComputerHorse(int skip, int reserve) {
        // A horse already in the auction is passed over, so repeated calls with skip 0 offer
        // different horses. Player-owned horses and those without a trainer don't count towards
        // skip.
        for (int id = 1; id < gameWorld::lastHorse; ++id) {
            gc::horse* h = theWorld.horses[static_cast<std::size_t>(id)];
            if (h == nullptr || h->pTrainer == nullptr || h->pTrainer->isPlayer != 0) continue;
            if (theAuction.isHorseInAuction(id) || skip-- > 0) continue;
            // addLot() answers null when the lot was taken.
            EXPECT_EQ(theAuction.addLot(h, 0, reserve), nullptr);
            return id;
        }
        ADD_FAILURE() << "no computer horse";
        return 0;
    }
    // The lots must be prepared before this, as the screen is built from them.
    void enter() {
        buildScreen(screenAuction, buildAuctionScreen, updateAuctionScreen);
        run(2);
    }
    // Frames of the screen with the clock moving frameMs each; an answer
    // of 31 builds it again, as the dispatch does.
    void run(int count, const std::function<void(int)>& act = {}) {
        // The clock moves before the input and the update, so both see the new time. An answer of
        // 0 means stay. Other screens are only recorded, not opened, so a test can go on using
        // this one after an exit was answered.
        runFrames(count, [&](int f) {
            advanceTestClock(frameMs);
            if (act) act(f);
            const screenId next = updateAuctionScreen();
            if (next == 0) return;
            answers.push_back(next);
            if (next == screenAuction)
                buildScreen(screenAuction, buildAuctionScreen, updateAuctionScreen);
        });
    }
    void click(float x, float y) {
        // The click falls in the first frame and two more follow for the screen to act on it, so
        // each click costs 150 ms of auction time.
        run(3, [&](int f) {
            if (f == 0) clickAt(x, y);
        });
    }
    void begin() {
        click(bulletX, beginY);
        run(2);
        ASSERT_TRUE(auctionState().running);
    }
    // Player p's button for step 0 (+100), 1 (+1000) or 2 (+10000).
    void bid(int player, int step) {
        // The buttons stand 124 apart across and 20 apart down: player 2's +1000 is clicked at x
        // 356, y 697.
        click(static_cast<float>(212 + 124 * (player - 1) + 20),
              static_cast<float>(677 + 20 * step));
    }
    auctionLot lot(int n) {
        // The lot is filled in afresh on each call, so a result kept by a test is a snapshot that
        // later bids don't change.
        auctionLot view;
        game->getAuctionLot(n, view);
        return view;
    }
    std::string message() const {
        return gui->timedMessage() ? gui->timedMessage()->text : std::string();
    }
    int playerTrainer(int p) const { return game->getPlayerTrainerRef(p); }
};

TEST_F(auctionScreen, WithoutLotsThereIsNoAuction) {
    EXPECT_EQ(prepareAuctions(), 0);
    EXPECT_EQ(auctionState().lotCount, 0);
}

TEST_F(auctionScreen, TheButtonsMapBackToTheirPlayers) {
    struct buttonCase {
        std::int32_t id;
        int p100, p1000, p10000;
    };
    // Ids go in threes per player from 108, in the order +100, +1000, +10000, so 113 is player 2's
    // +10000. 107 and 114 are the neighbours just outside and must map to nobody.
    const buttonCase cases[] = {{108, 1, 0, 0}, {109, 0, 1, 0}, {110, 0, 0, 1}, {111, 2, 0, 0},
                                {113, 0, 0, 2}, {114, 0, 0, 0}, {107, 0, 0, 0}, {10, 0, 0, 0}};
    for (const buttonCase& c : cases) {
        EXPECT_EQ(bidButtonPlayer100(c.id), c.p100) << c.id;
        EXPECT_EQ(bidButtonPlayer1000(c.id), c.p1000) << c.id;
        EXPECT_EQ(bidButtonPlayer10000(c.id), c.p10000) << c.id;
    }
}

TEST_F(auctionScreen, PlayerTwoOutbidsTheComputerAndTakesTheHorse) {
    const int horse = offerComputerHorse(0, 0);
    // Read before the sale, because afterwards the horse's trainer is the buyer.
    const int seller = game->getHorseTrainer(horse);
    offerComputerHorse(0, 0);
    ASSERT_EQ(prepareAuctions(), 2);
    enter();
    EXPECT_TRUE(gui->hasTable(lotsTable));
    EXPECT_EQ(gui->tableRowCount(lotsTable), 2);
    EXPECT_EQ(gui->bulletState(skipLotBullet), 0) << "no skipping before the start";
    // Three buttons per player make firstBidButton + 3 the first one of player 2. Its state goes
    // from 0 to 4 once the auction runs.
    EXPECT_EQ(gui->buttonState(firstBidButton + 3), 0);
    screenshot("auction_lots");
    begin();
    EXPECT_EQ(auctionState().currentLot, 1);
    EXPECT_EQ(gui->bulletState(beginBullet), 0);
    EXPECT_EQ(gui->buttonState(firstBidButton + 3), 4);
    {
        // Every bid button inside the progress panel's frame.
        const guiTable* panel = gui->findTable(progressTable);
        ASSERT_NE(panel, nullptr);
        for (std::int32_t b = firstBidButton; b < firstBidButton + 6; ++b) {
            const guiRect r = gui->buttonRect(b);
            ASSERT_GT(r.bottom, r.top) << b;
            EXPECT_GE(r.top, panel->y()) << b;
            EXPECT_LE(r.bottom, panel->y() + panel->visibleHeight()) << b;
        }
    }
    const int before = lot(1).highBid;
    bid(2, 1);
    EXPECT_EQ(lot(1).highBidder, playerTrainer(2));
    // At least 1000 more, not exactly, because the click takes frames in which a computer bidder
    // may also raise.
    EXPECT_GE(lot(1).highBid, before + 1000);
    bid(2, 2);
    screenshot("auction_bidding");
    // Each time a computer bidder goes over him he bids again, till the lot is his.
    for (int round = 0; round < 60 && !auctionState().lotClosed; ++round) {
        // Bidding only when someone else leads keeps the player from raising his own bid. The ten
        // frames after it give the computer bidders half a second to answer and the lot time to
        // close.
        if (lot(1).highBidder != playerTrainer(2)) bid(2, 2);
        run(10);
    }
    ASSERT_TRUE(auctionState().lotClosed);
    const auctionLot sold = lot(1);
    EXPECT_EQ(sold.highBidder, playerTrainer(2));
    EXPECT_EQ(game->getHorseTrainer(horse), playerTrainer(2));
    // Only the final bid is paid; the player's earlier bids on the lot cost nothing.
    EXPECT_EQ(game->getPlayerMoney(2), 5000000 - sold.highBid);
    EXPECT_NE(message().find(locText(435)), std::string::npos) << message();
    EXPECT_TRUE(auctionState().sold);
    EXPECT_EQ(auctionState().seller, seller) << "the seller stays named once the horse is sold";
    run(2);
    screenshot("auction_sold");
    // The result shows two seconds, then the next lot opens.
    run(120);
    EXPECT_EQ(auctionState().currentLot, 2);
    EXPECT_FALSE(auctionState().lotClosed);
}

TEST_F(auctionScreen, BidsInOneSecondEachRaiseTheBidStandingThen) {
    offerComputerHorse(0, 0);
    ASSERT_EQ(prepareAuctions(), 1);
    enter();
    // The clock starts where the process's real time was: from the start of
    // a second, the opening and both bids fall in that second, before any
    // computer bidder's turn.
    advanceTestClock(1000.0 - systemMilliseconds() % 1000 + 1);
    begin();
    const int standing = lot(1).highBid;
    bid(1, 0);
    const int afterFirst = lot(1).highBid;
    EXPECT_EQ(lot(1).highBidder, playerTrainer(1));
    EXPECT_GE(afterFirst, standing + 100);
    bid(2, 0);
    EXPECT_EQ(lot(1).highBidder, playerTrainer(2));
    // The raise is exact here because no computer bid can come between the two players.
    EXPECT_EQ(lot(1).highBid, afterFirst + 100);
}

TEST_F(auctionScreen, ALotUnderItsReserveIsNotSoldAndSkipWaitsForTheMessage) {
    // The reserve is far above what the lot reaches, so closing it early must leave it unsold.
    const int horse = offerComputerHorse(0, 90000000);
    offerComputerHorse(0, 0);
    const int seller = game->getHorseTrainer(horse);
    ASSERT_EQ(prepareAuctions(), 2);
    enter();
    begin();
    click(bulletX, skipY);
    ASSERT_TRUE(auctionState().lotClosed);
    EXPECT_EQ(message(), locText(436));
    EXPECT_FALSE(auctionState().sold);
    EXPECT_EQ(game->getHorseTrainer(horse), seller);
    run(2);
    screenshot("auction_not_sold");
    // A second skip while the result shows changes nothing.
    click(bulletX, skipY);
    EXPECT_TRUE(auctionState().lotClosed);
    EXPECT_EQ(auctionState().currentLot, 1);
    // After the last lot the day goes on.
    run(120);
    ASSERT_EQ(auctionState().currentLot, 2) << message() << " closed " << auctionState().lotClosed;
    click(bulletX, skipY);
    // Forgets earlier answers, so the last one can only come from the wait after the final lot.
    answers.clear();
    run(120);
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.back(), screenNextDay);
    // The screen's own copy of the lots outlives the auction, while the game's count drops to 0.
    EXPECT_EQ(auctionLots.lotCount, 2);
    EXPECT_EQ(game->getAuctionLotCount(), 0) << "the auction is closed";
}

TEST_F(auctionScreen, QuitAllBeforeTheStartSettlesEveryLot) {
    offerComputerHorse(0, 0);
    offerComputerHorse(0, 0);
    ASSERT_EQ(prepareAuctions(), 2);
    enter();
    // Quitting needs no begin() first, and the answer must come within the click's three frames.
    click(bulletX, quitY);
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.back(), screenNextDay);
    EXPECT_EQ(auctionLots.lotCount, 2);
    EXPECT_EQ(game->getAuctionLotCount(), 0);
}

TEST_F(auctionScreen, QuitAllWhileRunningFinishesTheLotAndSettlesTheRest) {
    offerComputerHorse(0, 0);
    offerComputerHorse(0, 0);
    offerComputerHorse(0, 0);
    ASSERT_EQ(prepareAuctions(), 3);
    enter();
    begin();
    // The bid gives the open lot a high bidder, which is how the check at the end tells that the
    // lot was finished and not thrown away.
    bid(1, 0);
    click(bulletX, quitY);
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.back(), screenNextDay);
    EXPECT_EQ(auctionLots.lotCount, 3);
    EXPECT_EQ(game->getAuctionLotCount(), 0);
    EXPECT_NE(auctionLots.highBidder[1], 0) << "the open lot ran to its end with its bid";
}

TEST_F(auctionScreen, AHoverOfHalfASecondShowsAnotherLot) {
    offerComputerHorse(0, 0);
    offerComputerHorse(0, 0);
    ASSERT_EQ(prepareAuctions(), 2);
    enter();
    guiTable* table = gui->findTable(lotsTable);
    const float x = static_cast<float>(table->x() + 30);
    const int pitch = table->totalHeight() / table->rowCount();
    // Rows count from 1, and the result is the middle of the row, with all rows taken as equally
    // high.
    const auto rowY = [&](int row) {
        return static_cast<float>(table->y() + (row - 1) * pitch + pitch / 2);
    };
    // 15 frames are 750 ms, past the half second that a hover needs.
    run(15, [&](int f) {
        if (f == 0) moveTo(x, rowY(1));
    });
    EXPECT_EQ(auctionState().shownLot, 1);
    EXPECT_EQ(auctionState().shownHorse, lot(1).horse.reference);
    run(2);
    screenshot("auction_lot_details");
    // Showing a lot answers with the auction screen, and run() then builds it again, so the table
    // is looked up afresh.
    table = gui->findTable(lotsTable);
    answers.clear();
    // 200 ms on the second row is too short; the 12 frames that follow bring it to 800 ms.
    run(4, [&](int f) {
        if (f == 0) moveTo(x, rowY(2));
    });
    EXPECT_EQ(auctionState().shownLot, 1) << "not before half a second";
    run(12);
    EXPECT_EQ(auctionState().shownLot, 2);
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.back(), screenAuction);
}

TEST_F(auctionScreen, APastRaceOpensItsReplayAndItsCard) {
    // One race run, so its runners have a past race each.
    meetingTable table;
    // The order matters: the race is prepared, run and then processed into a result, which gives
    // its runners a past race to find.
    game->getTodayMeetings(table);
    ASSERT_TRUE(game->prepareNextRace(table));
    const auto ran = runCurrentRace(game, table);
    ASSERT_NE(ran, nullptr);
    bool record = false;
    int time = 0;
    game->processRaceResult(table, record, time);
    int horse = 0;
    const raceCardView& card = table.meetings[meeting].races[race];
    for (int r = 1; r <= card.runners && horse == 0; ++r) {
        gc::horse* h = theWorld.horses[static_cast<std::size_t>(card.horseId[r])];
        // Takes the first runner on the card that belongs to a computer stable.
        if (h->pTrainer != nullptr && h->pTrainer->isPlayer == 0) horse = card.horseId[r];
    }
    ASSERT_NE(horse, 0);
    ASSERT_EQ(theAuction.addLot(theWorld.horses[static_cast<std::size_t>(horse)], 0, 0), nullptr);
    ASSERT_EQ(prepareAuctions(), 1);
    enter();
    guiTable* lots = gui->findTable(lotsTable);
    run(15, [&](int f) {
        if (f == 0) moveTo(static_cast<float>(lots->x() + 30), static_cast<float>(lots->y() + 9));
    });
    run(2);
    ASSERT_TRUE(gui->hasTable(pastRacesTable));
    ASSERT_EQ(gui->tableRowCount(pastRacesTable), 1);
    EXPECT_NE(gui->tableCellNumber(pastRacesTable, 1, cardNumberColumn), 0);
    EXPECT_EQ(gui->tableCellNumber(pastRacesTable, 1, resultNumberColumn), 1);
    // The search result's card number names the same card in the book.
    const int cardNumber = game->getFoundCardNumber(1);
    EXPECT_EQ(cardNumber, gui->tableCellNumber(pastRacesTable, 1, cardNumberColumn));
    static formCardView found, numbered;
    ASSERT_NE(game->getFoundCardView(1, found), nullptr);
    ASSERT_TRUE(game->getCardView(cardNumber, numbered));
    EXPECT_EQ(found.dayOfYear, numbered.dayOfYear);
    EXPECT_EQ(found.card.horseId[1], numbered.card.horseId[1]);
    // Search results count from 1, and a number outside the range gives 0.
    EXPECT_EQ(game->getFoundCardNumber(0), 0);
    EXPECT_EQ(game->getFoundCardNumber(2), 0) << "one result only";
    screenshot("auction_past_races");
    guiTable* past = gui->findTable(pastRacesTable);
    const float rowY = static_cast<float>(past->y() + past->totalHeight() / past->rowCount() / 2);
    const auto clickColumn = [&](int column) {
        // Cleared first, so the value returned is this click's own answer, or 0 if it led nowhere.
        answers.clear();
        click(static_cast<float>(past->x() + past->columnOffset(column) + 6), rowY);
        return answers.empty() ? 0 : answers.front();
    };
    // The title's tip is the horse's comment line in that race.
    run(4, [&](int f) {
        if (f == 0)
            moveTo(static_cast<float>(past->x() + past->columnOffset(titleColumn) + 6), rowY);
    });
    ASSERT_NE(gui->tipText(), nullptr);
    EXPECT_NE(std::string(gui->tipText()), "");
    EXPECT_EQ(clickColumn(titleColumn), screenFormCard);
    EXPECT_EQ(gameSetupBlock.params.horseQuery, game->getHorseName(horse));
    // horseId carries the position in the search results here, not the horse's id.
    EXPECT_EQ(gameSetupBlock.params.horseId, 1) << "the search result to show";
    EXPECT_EQ(clickColumn(replayColumn), screenRaceView);
}

}  // namespace
