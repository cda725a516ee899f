/*
 * Holds the lots of a horse sale, draws computer bidders with a top price for them, takes bids and
 * moves the sold horse between trainers. Lots are added first, then prepareBidders fills in
 * reserves and bidders, then selectLot opens one lot at a time. A live sale feeds the clock to
 * tick and auctioneerCall and takes bids through playerBid; settleAllLots and settleLot jump
 * straight to the highest limit. Both ways end in AuctionOver_cleanup, which acts once for an
 * opened lot. Lots and bidders are counted from 1, and 0 stands for none.
 */
#include "world/auction.h"

#include "util/random.h"
#include "world/fatal_error.h"
#include "world/game_text_table.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/news_list.h"
#include "world/racing_rules.h"
#include "world/season_table.h"
#include "world/trainer.h"

auction theAuction;
// Last stage worked out by auctioneerCall, from 0 to 3; 3 means that the lot has been called out.
int auctionCallStage = 0;

namespace {

constexpr int buyBackFeeReason = 938;
// Random tries in one computerBid. A call can come back without a bid although some bidder could
// still go higher.
constexpr int bidTries = 31;
// Far more draws than any world needs to find the bidders it has.
constexpr int bidderDraws = 1000;

// The tenth is the single-precision 0.1, as the sale amounts have always been
// worked out.
int tenthOf(int bid) { return static_cast<int>(bid * double(0.1f)); }
// Truncated on its own, so the two parts need not add up to the bid. The single-precision tenth
// lies just above 0.1: for 1000, tenthOf gives 100 and this gives 899.
int lessATenth(int bid) { return static_cast<int>(bid - bid * double(0.1f)); }

// The smallest raise worth making for a bidder with this limit. The bounds are exclusive, so a
// limit of exactly 50000 steps by 1000.
int bidStep(int limit) {
    if (limit > 50000) return 1500;
    if (limit > 30000) return 1000;
    if (limit > 20000) return 700;
    if (limit > 14000) return 500;
    if (limit > 10000) return 250;
    return 100;
}

// Slot 0 counts as no trainer, so a lot without a bidder, id 0, gives nullptr here.
gc::trainer* trainerById(int id) {
    if (id < 1 || static_cast<std::size_t>(id) >= theWorld.trainers.size()) return nullptr;
    return theWorld.trainers[static_cast<std::size_t>(id)];
}

}  // namespace

// Returns nullptr when the lot was added, otherwise a text to show. A horse that is already
// entered takes no second lot: its reserve is replaced, its race winner flag stays, and text 6
// comes back.
const char* auction::addLot(gc::horse* h, int raceWinnerFlag, int reserve) {
    if (h == nullptr || h->id < 1 || h->id > gameWorld::lastHorse) return gameText(5);
    for (int n = 1; n <= count; ++n) {
        if (lots[n].pHorse == h) {
            lots[n].reserve = reserve;
            return gameText(6);
        }
    }
    if (count >= capacity) return gameText(5);
    // The count goes up before it is used because lots start at 1; the check above keeps it within
    // capacity.
    lot& l = lots[++count];
    // Clears the bids and bidders that an earlier lot in this slot may have left.
    l = lot{};
    l.pHorse = h;
    l.reserve = reserve;
    l.raceWinner = static_cast<std::uint8_t>(raceWinnerFlag != 0 ? 1 : 0);
    return nullptr;
}

void auction::resetLots() {
    for (lot& l : lots) l = lot{};
    count = 0;
    current = 0;
    closed = false;
}

// Opens lot n for bidding. The three clocks start equal, so the first tick that tries a bid comes
// one time unit later and the auctioneer starts at stage 0. The number is not checked here; the
// bidding and closing methods test it against count.
void auction::selectLot(int n, int time) {
    current = n;
    timeNow = lastAttempt = lastBid = time;
    closed = false;
}

int auction::lotHorseRef(int n) const {
    const lot* l = getLot(n);
    return l != nullptr && l->pHorse != nullptr ? l->pHorse->id : 0;
}

bool auction::lotDetails(int n, int& horseId, int& seller, int& bidder, int& reserve,
                         int& bid) const {
    const lot* l = getLot(n);
    if (l == nullptr) return false;
    horseId = l->pHorse != nullptr ? l->pHorse->id : 0;
    seller = l->seller;
    bidder = l->highestBidder;
    reserve = l->reserve;
    bid = l->highestBid;
    return true;
}

// Tests against capacity and not count, so a slot without a lot still answers true with its
// cleared values. On false the outputs are left untouched.
bool auction::lotBidState(int n, int& bid, int& bidder, int& reserve) const {
    if (n < 1 || n > capacity) return false;
    bid = lots[n].highestBid;
    bidder = lots[n].highestBidder;
    reserve = lots[n].reserve;
    return true;
}

bool auction::isHorseInAuction(int horseId) const {
    for (int n = 1; n <= count; ++n) {
        if (lots[n].pHorse != nullptr && lots[n].pHorse->id == horseId) return true;
    }
    return false;
}

// Needs the lots to be in, and has to run before bidding. A second call draws the bidders afresh
// but keeps reserves that are already set.
void auction::prepareBidders() {
    prepareReserves();
    chooseBidders();
}

void auction::prepareReserves() {
    for (int n = 1; n <= count; ++n) {
        lot& l = lots[n];
        // A zero reserve means not set. Race winners keep their zero, so bidding for them starts
        // from nothing.
        if (l.reserve == 0 && l.raceWinner == 0 && l.pHorse != nullptr && l.pHorse->pTrainer) {
            l.reserve = l.pHorse->pTrainer->salePrice(l.pHorse, true);
        }
    }
}

void auction::chooseBidders() {
    for (int n = 1; n <= count; ++n) {
        lot& l = lots[n];
        l.bidderCount = 0;
        gc::horse* h = l.pHorse;
        if (h == nullptr) continue;
        gc::trainer* owner = h->pTrainer;
        int k = 1;
        // The computer trainer of a race winner may buy it back. He takes slot 1 and the drawing
        // starts at slot 2; a limit of 0 leaves him out.
        if (l.raceWinner != 0 && owner != nullptr && owner->isPlayer == 0) {
            const int limit = owner->buyBackLimit(h);
            if (limit != 0) {
                l.bidders[1] = owner;
                l.limits[1] = limit;
                k = 2;
            }
        }
        int wanted = 1 + randomInt(5);
        // A lone bidder is mostly turned into two or three. Race winners are exempt, so the owner
        // may stay the one bidder.
        if (wanted == 1 && randomInt(3) != 0 && l.raceWinner == 0) wanted = 2 + randomInt(2);
        // Counts the owner if he is in, so he remains when no one else is found.
        int chosen = k - 1;
        for (int slot = k; slot <= wanted; ++slot) {
            bool found = false;
            for (int draw = 0; draw < bidderDraws && !found; ++draw) {
                gc::trainer* t = racingRules::randomTrainerFor(h);
                if (t == nullptr || t == owner) continue;
                const int limit = t->auctionBidLimit(h, theWorld.today);
                if (limit == 0) continue;
                bool taken = false;
                for (int b = 1; b < slot; ++b) taken = taken || l.bidders[b] == t;
                if (taken) continue;
                l.bidders[slot] = t;
                l.limits[slot] = limit;
                found = true;
            }
            // Stopping at the first gap keeps slots 1 to bidderCount filled, which the random pick
            // in computerBid relies on.
            if (!found) break;
            chosen = slot;
        }
        l.bidderCount = chosen;
    }
}

// Makes at most one bid for a randomly picked bidder and returns whether one was made.
bool auction::computerBid(int n) {
    if (n < 1 || n > count) return false;
    lot& l = lots[n];
    if (l.bidderCount < 1 || l.pHorse == nullptr) return false;
    for (int attempt = 0; attempt < bidTries; ++attempt) {
        const int k = 1 + randomInt(l.bidderCount);
        gc::trainer* bidder = l.bidders[k];
        if (bidder == nullptr) continue;
        const bool ownWinner = l.raceWinner != 0 && l.pHorse->pTrainer == bidder;
        // A full stable keeps a trainer out, except for his own race winner, which needs no new
        // place.
        if (bidder->isStableFull() && !ownWinner) continue;
        // With no bid yet the raise is added to the reserve, so a computer's opening bid lies
        // above it.
        const int currentBid = l.highestBid != 0 ? l.highestBid : l.reserve;
        const int limit = l.limits[k];
        if (l.highestBidder == bidder->id || limit <= currentBid) continue;
        const int step = bidStep(limit);
        const int room = limit - currentBid;
        // Usually a quarter of the room left, one time in ten half of it. With a limit of 24000
        // over 10000 the room is 14000 and the quarter 3500, giving a bid of 13500. With a limit
        // of 10400 the quarter is 100, below the step of 250, so the bidder goes to 10400 at once.
        int raise = randomInt(10) != 0 ? room / 4 : room / 2;
        if (raise <= step) raise = room;
        // Raises are multiples of 50; one that rounds to nothing is no bid, and another bidder is
        // tried.
        raise -= raise % 50;
        if (raise == 0) continue;
        l.highestBid = currentBid + raise;
        l.highestBidder = bidder->id;
        return true;
    }
    return false;
}

// Returns true when a bid was tried, not when one was made. Tries are at least one time unit
// apart, and a made bid restarts the auctioneer's count through lastBid.
bool auction::tick(int time) {
    timeNow = time;
    if (closed || time - lastAttempt < 1) return false;
    lastAttempt = time;
    if (computerBid(current)) lastBid = time;
    return true;
}

const char* auction::auctioneerCall(int time) {
    timeNow = time;
    const int d = time - lastBid;
    // Up to 3 units after the last bid is stage 0, 4 and 5 are stage 1, 6 and 7 are stage 2, and
    // from 8 the lot is closed and nullptr returned.
    const int stage = d <= 2 ? 0 : (d - 2) / 2;
    auctionCallStage = stage < 3 ? stage : 3;
    if (stage >= 3) {
        AuctionOver_cleanup();
        return nullptr;
    }
    return gameText(11 + stage);
}

// A returned text does not always mean refusal: text 7 tells that the bid stands but is below the
// reserve. No money moves here, the bid is just checked against what the bidder can afford.
const char* auction::playerBid(gc::trainer* bidder, int amount, int time) {
    if (current < 1 || current > count || closed || bidder == nullptr) return "#GENERAL PARAM ERROR";
    lot& l = lots[current];
    if (bidder->isStableFull() && (l.pHorse == nullptr || l.pHorse->pTrainer != bidder)) {
        return gameText(10);
    }
    if (amount <= l.highestBid) return gameText(8);
    if (!bidder->canAfford(amount)) return gameText(9);
    l.highestBid = amount;
    l.highestBidder = bidder->id;
    lastBid = time;
    return amount < l.reserve ? gameText(7) : nullptr;
}

void auction::AuctionOver_cleanup() {
    if (count == 0 || current < 1 || current > count || closed) return;
    // Set before the outcome is known, so an unsold lot is closed too and a second call does
    // nothing.
    closed = true;
    lot& l = lots[current];
    gc::horse* h = l.pHorse;
    if (h == nullptr || l.highestBid == 0 || l.highestBid < l.reserve) return;
    gc::trainer* seller = h->pTrainer;
    if (seller == nullptr) return;
    l.seller = seller->id;
    const int bid = l.highestBid;
    // The seller outbid the others: the horse stays where it is and he pays a tenth of the bid.
    if (l.highestBidder == seller->id) {
        seller->takeMoney(tenthOf(bid), buyBackFeeReason);
        return;
    }
    if (bid <= l.reserve) return;
    gc::trainer* buyer = trainerById(l.highestBidder);
    if (buyer == nullptr) return;
    theNewsList.addHorseSoldNews(*h, seller, buyer, bid);
    // The seller gets the bid less a tenth, while the buyer's side is given the full bid. Both
    // halves of the move have to succeed, so a failure goes to fatalError and not back to the
    // caller.
    if (!seller->giveHorse(h, lessATenth(bid))) fatalError("auction::AuctionOver_cleanup:pTrainer->giveHorse");
    if (!buyer->addHorse(h, buyer, bid)) fatalError("auction::AuctionOver_cleanup:pTrainer->addHorse");
    if (theWorld.today == theSeasonTable.seasonStart() && buyer->isPlayer != 0 && h->age <= 2) {
        theWorld.programme.withdrawHorse(h->id);
    }
}

void auction::takeHighestLimit(lot& l) {
    int best = 0;
    int bestBidder = 0;
    for (int k = 1; k <= l.bidderCount; ++k) {
        // A limit has to beat the reserve, and among equals the earlier slot wins. With a reserve
        // of 5000 and limits of 4800, 9000 and 9000 the second bidder gets it at 9000. If none
        // qualifies, the lot is left as it was.
        if (l.bidders[k] != nullptr && l.limits[k] > l.reserve && l.limits[k] > best) {
            best = l.limits[k];
            bestBidder = l.bidders[k]->id;
        }
    }
    if (bestBidder != 0) {
        l.highestBid = best;
        l.highestBidder = bestBidder;
    }
}

void auction::settleAllLots() {
    prepareBidders();
    for (int n = 1; n <= count; ++n) {
        // Also reopens the sale; without it the closed flag of the previous lot would make the
        // cleanup return at once.
        selectLot(n);
        takeHighestLimit(lots[n]);
        AuctionOver_cleanup();
    }
}

// Settles one lot without live bidding. It draws no bidders itself, so prepareBidders must have
// run, or a fresh lot has nobody to buy it.
bool auction::settleLot(int n, int& price, int& buyer, int& reserve) {
    if (n < 1 || n > count) return false;
    selectLot(n);
    takeHighestLimit(lots[n]);
    AuctionOver_cleanup();
    price = lots[n].highestBid;
    buyer = lots[n].highestBidder;
    reserve = lots[n].reserve;
    return true;
}
