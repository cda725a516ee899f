/*
 * Runs the auction side of the game interface by passing calls to the one shared theAuction, which
 * holds the lots and bids between calls. What is added here is range checking, turning player
 * numbers into trainers, and copying lots into view records. A lot is opened with a time, and
 * ticks, calls and bids then take times too. Both ways of ending the auction copy the lot table
 * out before the reset.
 */
#include "game_interface/auction_views.h"
#include "game_interface/game_engine.h"
#include "world/auction.h"
#include "world/game_text_table.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/trainer.h"

namespace {

constexpr const char* paramError = "#GENERAL PARAM ERROR";

// Null for row 0, a row past the end or an empty row, so a caller can treat all three as no
// trainer.
gc::trainer* trainerRow(int row) {
    if (row < 1 || static_cast<std::size_t>(row) >= theWorld.trainers.size()) return nullptr;
    return theWorld.trainers[static_cast<std::size_t>(row)];
}

}  // namespace

// Lots count from 1, so slot 0 stays at its default, as do the slots after the last lot.
void fillAuctionLotTable(auctionLotTable& table) {
    table = auctionLotTable{};
    table.lotCount = theAuction.lotCount();
    for (int n = 1; n <= table.lotCount && n < auctionLotSlots; ++n) {
        theAuction.lotDetails(n, table.horseId[n], table.seller[n], table.highBidder[n],
                              table.reserve[n], table.highBid[n]);
    }
}

const char* gameEngine::auctionPlayerHorse(int horse, int reserve) {
    if (horse < 1 || horse > gameWorld::lastHorse) return paramError;
    gc::horse* h = theWorld.horses[static_cast<std::size_t>(horse)];
    if (h == nullptr || h->pTrainer == nullptr || h->pTrainer->isPlayer == 0) return "#ERROR - Not players horse!";
    // Tested after ownership, so the last horse gives the ownership text unless a player has it.
    if (horse == gameWorld::lastHorse) return paramError;
    // A reserve below nothing would pay the seller for an unsold lot.
    if (reserve < 0) return paramError;
    return theAuction.addLot(h, 0, reserve);
}

bool gameEngine::isHorseInAuction(int horse) {
    return theAuction.isHorseInAuction(horse);
}

void gameEngine::prepareAuction() {
    theAuction.prepareBidders();
}

int gameEngine::getAuctionLotCount() {
    return theAuction.lotCount();
}

bool gameEngine::getAuctionLot(int lot, auctionLot& view) {
    const int horse = theAuction.lotHorseRef(lot);
    if (horse == 0) return false;
    int bid = 0;
    int bidder = 0;
    int reserve = 0;
    theAuction.lotBidState(lot, bid, bidder, reserve);
    view.reserve = reserve;
    view.highBid = bid;
    view.highBidder = bidder;
    // Bidder 0 means nobody has bid; the name is then a dash.
    const gc::trainer* t = bidder != 0 ? trainerRow(bidder) : nullptr;
    view.highBidderName = t != nullptr ? t->name() : "-";
    // A failed fill is replaced by a blank record, and the lot still counts as found.
    if (!getHorseView(view.horse, horse, nullptr, false)) view.horse = horseView{};
    return true;
}

void gameEngine::openAuctionLot(int time, int lot) {
    if (lot < 1 || lot > theAuction.lotCount()) return;
    theAuction.selectLot(lot, time);
}

bool gameEngine::auctionTick(int time) {
    return theAuction.tick(time);
}

const char* gameEngine::getAuctioneerCall(int time) {
    return theAuction.auctioneerCall(time);
}

const char* gameEngine::placeAuctionBid(int player, int amount, int time) {
    if (player < 1 || player > theWorld.playerCount) return paramError;
    return theAuction.playerBid(trainerRow(gameWorld::computerTrainers + player), amount, time);
}

bool gameEngine::closeAuctionLot(int lot, int& reserve, int& price, int& buyer) {
    // The outputs go on in a different order, price, buyer, reserve; all are int, so a mix-up
    // would still compile.
    return theAuction.settleLot(lot, price, buyer, reserve);
}

void gameEngine::closeAuction(auctionLotTable& table) {
    fillAuctionLotTable(table);
    theAuction.reset();
}

void gameEngine::runAuctionLots(auctionLotTable& table) {
    // Settling comes first so that the table copied next holds the lots as settled.
    theAuction.settleAllLots();
    fillAuctionLotTable(table);
    theAuction.reset();
}
