// The auction through the game interface: players' lots, the lot views, the
// live clock with the auctioneer's calls, bids, and settling.

#include <gtest/gtest.h>

#include "game_interface/auction_views.h"
#include "game_interface_b_world.h"
#include "world/game_text_table.h"

namespace {

// Drives the auction as a screen would: list horses, open a lot, pass in the current second with
// each bid, tick or call, and settle. The game has two human players, one who mostly sells and one
// who bids, and both are reached through the world's trainers. Lots live in the shared theAuction,
// which is emptied before each test so that lot numbers begin at 1. Refusals are checked by
// comparing a snapshot of the world before and after the call.
class Auction : public gameInterfaceWorld {
  protected:
    void SetUp() override {
        startGame(1, 0, 2, 17);
        theAuction.reset();
        player = theWorld.trainers[gameWorld::computerTrainers + 1];
        player->setBalance(1000000);
    }

    // A horse of the player's, taken from a computer trainer when he has none.
    int playerHorse(int k) {
        // Each pass moves one horse, and the growing count also moves on to the next seller: with
        // an empty yard trainer 1 sells first, then trainer 2. The horse leaves its old yard
        // before it joins the new one.
        while (player->trainingCount < k) {
            gc::trainer* seller = theWorld.trainers[static_cast<std::size_t>(1 + player->trainingCount)];
            gc::horse* h = seller->trainingList[1];
            EXPECT_TRUE(seller->giveHorse(h, 0));
            EXPECT_TRUE(player->addHorse(h, player, 0));
        }
        return player->trainingList[k]->id;
    }

    // A lot of a computer trainer's horse with no reserve.
    int computerLot(int k) {
        // Sellers start at trainer 21, so lots made here do not draw on the low-numbered trainers
        // who supply playerHorse. New lots go to the end, which makes the lot count the number of
        // the new one.
        gc::horse* h = theWorld.trainers[static_cast<std::size_t>(20 + k)]->trainingList[1];
        EXPECT_EQ(theAuction.addLot(h, 0, 0), nullptr);
        return theAuction.lotCount();
    }

    gc::trainer* player = nullptr;
    auctionLot lot;
    auctionLotTable lots;
};

TEST_F(Auction, ListingRefusalsAnswerTheirTextsAndChangeNothing) {
    const int own = playerHorse(1);
    const int computers = theWorld.trainers[5]->trainingList[1]->id;
    gc::horse* last = theWorld.horses[gameWorld::lastHorse];
    ASSERT_NE(last, nullptr);
    gc::trainer* lastOwner = last->pTrainer;
    struct refusal {
        const char* what;
        int horse;
        int reserve;
        const char* answer;
        // Lends horse 2400 to the player for one row. The same number gives a different refusal
        // depending on who owns it.
        bool lastIsPlayers;
    } cases[] = {
        {"horse 0", 0, 100, "#GENERAL PARAM ERROR", false},
        {"horse 2401", 2401, 100, "#GENERAL PARAM ERROR", false},
        {"a computer trainer's horse", computers, 100, "#ERROR - Not players horse!", false},
        {"horse 2400 of a computer", gameWorld::lastHorse, 100, "#ERROR - Not players horse!", false},
        {"horse 2400 of a player", gameWorld::lastHorse, 100, "#GENERAL PARAM ERROR", true},
        {"a reserve below nothing", own, -1, "#GENERAL PARAM ERROR", false},
    };
    for (const refusal& c : cases) {
        // Taken before the owner is swapped and compared after he is restored, so the swap itself
        // cannot show up as a change.
        const std::vector<long long> before = worldSnapshot();
        last->pTrainer = c.lastIsPlayers ? player : lastOwner;
        EXPECT_STREQ(g->auctionPlayerHorse(c.horse, c.reserve), c.answer) << c.what;
        last->pTrainer = lastOwner;
        EXPECT_EQ(worldSnapshot(), before) << c.what;
    }
}

TEST_F(Auction, TheSameHorseTwiceKeepsOneLotWithTheSecondReserve) {
    const int own = playerHorse(1);
    EXPECT_EQ(g->auctionPlayerHorse(own, 500), nullptr);
    EXPECT_TRUE(g->isHorseInAuction(own));
    // A text does not mean that nothing happened here: the horse keeps its single lot, but the new
    // reserve replaces the old one.
    EXPECT_STREQ(g->auctionPlayerHorse(own, 900), gameText(6));
    EXPECT_EQ(g->getAuctionLotCount(), 1);
    ASSERT_TRUE(g->getAuctionLot(1, lot));
    EXPECT_EQ(lot.reserve, 900);
    EXPECT_EQ(lot.highBid, 0);
    // Without a bid the bidder is 0 and his name a dash.
    EXPECT_EQ(lot.highBidder, 0);
    EXPECT_STREQ(lot.highBidderName, "-");
    EXPECT_EQ(lot.horse.reference, own);
}

TEST_F(Auction, TheFiftyFirstListingIsRefusedAndLotFiftyShowsItsOwnValues) {
    // Stops one short of the capacity, so the player's horse takes lot 50, the last place.
    for (int k = 1; k < auction::capacity; ++k) computerLot(k);
    const int own = playerHorse(1);
    ASSERT_EQ(g->auctionPlayerHorse(own, 777), nullptr);
    ASSERT_EQ(g->getAuctionLotCount(), 50);
    // Moving a second horse into the yard changes the world, so it happens before the snapshot.
    const int another = playerHorse(2);
    const std::vector<long long> before = worldSnapshot();
    EXPECT_STREQ(g->auctionPlayerHorse(another, 100), gameText(5));
    EXPECT_EQ(worldSnapshot(), before);
    // Lot 50 with a bid of its own.
    g->openAuctionLot(1000, 50);
    theWorld.trainers[gameWorld::computerTrainers + 2]->setBalance(5000);
    // The bid of 800 is above the reserve of 777, so it is accepted without a text.
    EXPECT_EQ(g->placeAuctionBid(2, 800, 1000), nullptr);
    ASSERT_TRUE(g->getAuctionLot(50, lot));
    EXPECT_EQ(lot.reserve, 777);
    EXPECT_EQ(lot.highBid, 800);
    EXPECT_EQ(lot.highBidder, gameWorld::computerTrainers + 2);
    EXPECT_STREQ(lot.highBidderName, theWorld.trainers[gameWorld::computerTrainers + 2]->name());
    EXPECT_EQ(lot.horse.reference, own);
    // Views past the lots answer false.
    for (int bad : {0, -1, 51}) EXPECT_FALSE(g->getAuctionLot(bad, lot)) << bad;
    fillAuctionLotTable(lots);
    EXPECT_EQ(lots.lotCount, 50);
    EXPECT_EQ(lots.reserve[50], 777);
    EXPECT_EQ(lots.highBid[50], 800);
    EXPECT_EQ(lots.horseId[50], own);
}

TEST_F(Auction, TheAuctioneerCallsByTheSecondsSinceTheLastBidAndClosesOnce) {
    const int own = playerHorse(1);
    ASSERT_EQ(g->auctionPlayerHorse(own, 300), nullptr);
    gc::trainer* bidder = theWorld.trainers[gameWorld::computerTrainers + 2];
    bidder->setBalance(5000);
    g->openAuctionLot(90, 1);
    ASSERT_EQ(g->placeAuctionBid(2, 400, 100), nullptr);
    // Calls follow the seconds since the bid at 100, not since the opening at 90: 1 to 3 give text
    // 11, 4 and 5 text 12, 6 and 7 text 13.
    const int calls[][2] = {{101, 11}, {102, 11}, {103, 11}, {104, 12}, {105, 12}, {106, 13}, {107, 13}};
    for (const auto& c : calls) EXPECT_STREQ(g->getAuctioneerCall(c[0]), gameText(c[1])) << c[0];
    const int horsesBefore = player->trainingCount;
    const std::int64_t sellerBefore = player->balance;
    const std::int64_t buyerBefore = bidder->balance;
    // In the eighth second the call does more than answer null: it sells the lot, moving the horse
    // and the money. The values to compare therefore have to be read before it.
    EXPECT_EQ(g->getAuctioneerCall(108), nullptr);
    EXPECT_EQ(theWorld.horses[static_cast<std::size_t>(own)]->pTrainer, bidder);
    EXPECT_EQ(player->trainingCount, horsesBefore - 1);
    // Nine tenths in single precision, as a 10000 bid credits 8999.
    EXPECT_EQ(player->balance, sellerBefore + 359) << "the seller is paid nine tenths";
    EXPECT_EQ(bidder->balance, buyerBefore - 400);
    // Closed once: later calls, bids and ticks change nothing.
    const std::vector<long long> after = worldSnapshot();
    EXPECT_EQ(g->getAuctioneerCall(109), nullptr);
    EXPECT_EQ(g->getAuctioneerCall(200), nullptr);
    EXPECT_STREQ(g->placeAuctionBid(1, 5000, 201), "#GENERAL PARAM ERROR");
    EXPECT_FALSE(g->auctionTick(202));
    EXPECT_EQ(worldSnapshot(), after);
}

TEST_F(Auction, ABidResetsTheCallsAndEachBidIsChecked) {
    const int own = playerHorse(1);
    ASSERT_EQ(g->auctionPlayerHorse(own, 1000), nullptr);
    gc::trainer* bidder = theWorld.trainers[gameWorld::computerTrainers + 2];
    bidder->setBalance(600);
    g->openAuctionLot(100, 1);
    // With no bid yet the opening starts the clock, so 4 seconds after it the call is already text
    // 12.
    EXPECT_STREQ(g->getAuctioneerCall(104), gameText(12));
    // Below the reserve the bid stands with text 7.
    EXPECT_STREQ(g->placeAuctionBid(2, 500, 105), gameText(7));
    // Counted from the opening, 106 would give text 13. Even a bid below the reserve restarts the
    // count, so one second later it is text 11.
    EXPECT_STREQ(g->getAuctioneerCall(106), gameText(11)) << "the bid moved the last bid time";
    struct refusal {
        const char* what;
        int player, amount;
        const char* answer;
    } cases[] = {
        {"player 0", 0, 700, "#GENERAL PARAM ERROR"},
        {"player beyond the count", 3, 700, "#GENERAL PARAM ERROR"},
        {"not above the high bid", 2, 500, gameText(8)},
        {"more than his money", 2, 601, gameText(9)},
    };
    for (const refusal& c : cases) {
        const std::vector<long long> before = worldSnapshot();
        EXPECT_STREQ(g->placeAuctionBid(c.player, c.amount, 107), c.answer) << c.what;
        EXPECT_EQ(worldSnapshot(), before) << c.what;
    }
    // A full yard cannot bid for another trainer's horse.
    gc::trainer* full = theWorld.trainers[gameWorld::computerTrainers + 2];
    int added = 0;
    // Fills the yard from trainers 30 to 89 in turn. The cap of 80 and the break keep the loop
    // from running on when a horse cannot be moved, and the assertion after it then reports the
    // yard that is not full.
    while (!full->isStableFull() && added < 80) {
        gc::trainer* seller = theWorld.trainers[static_cast<std::size_t>(30 + added % 60)];
        gc::horse* h = seller->trainingList[1];
        if (h == nullptr || !seller->giveHorse(h, 0) || !full->addHorse(h, full, 0)) break;
        ++added;
    }
    ASSERT_TRUE(full->isStableFull());
    const std::vector<long long> before = worldSnapshot();
    // 550 beats the high bid of 500 and is within his 600, which leaves the full yard as the only
    // reason to refuse.
    EXPECT_STREQ(g->placeAuctionBid(2, 550, 108), gameText(10));
    EXPECT_EQ(worldSnapshot(), before);
}

TEST_F(Auction, ComputerBiddersHaveOneChanceASecond) {
    for (int k = 1; k <= 3; ++k) computerLot(k);
    g->prepareAuction();
    g->openAuctionLot(50, 1);
    // A tick counts only when the clock has moved on since the opening or the last counted tick,
    // so calling it more often within a second gives the computer bidders no extra chances.
    EXPECT_FALSE(g->auctionTick(50)) << "the same second as the opening";
    EXPECT_TRUE(g->auctionTick(51));
    EXPECT_FALSE(g->auctionTick(51)) << "a second tick within the second";
    EXPECT_TRUE(g->auctionTick(52));
}

TEST_F(Auction, SettlingWithoutTheScreenEmptiesTheAuction) {
    const int own = playerHorse(1);
    for (int k = 1; k <= 5; ++k) computerLot(k);
    ASSERT_EQ(g->auctionPlayerHorse(own, 0), nullptr);
    // The -1 values make it visible that closing a lot writes its results.
    int reserve = -1, price = -1, buyer = -1;
    EXPECT_TRUE(g->closeAuctionLot(1, reserve, price, buyer));
    EXPECT_GE(reserve, 0);
    EXPECT_FALSE(g->closeAuctionLot(0, reserve, price, buyer));
    EXPECT_FALSE(g->closeAuctionLot(7, reserve, price, buyer));
    // Lot 1 was closed by hand above but still counts: the table reports all six lots, with the
    // player's horse last, and the auction is emptied afterwards.
    g->runAuctionLots(lots);
    EXPECT_EQ(lots.lotCount, 6);
    EXPECT_EQ(lots.horseId[6], own);
    EXPECT_EQ(g->getAuctionLotCount(), 0);
    EXPECT_FALSE(g->isHorseInAuction(own));
    computerLot(1);
    // This ending also hands its lots to the table before emptying the auction, so the count of
    // six from the earlier run is replaced by 1.
    g->closeAuction(lots);
    EXPECT_EQ(lots.lotCount, 1);
    EXPECT_EQ(g->getAuctionLotCount(), 0);
}

}  // namespace
