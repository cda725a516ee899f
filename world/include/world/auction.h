#pragma once
// The daily horse auction: up to 50 lots (selling and claiming race winners,
// horses the computer trainers sell, players' lots), each with its reserve,
// highest bid and the computer trainers interested in it with their private
// limits. A lot is bid for live against a clock, or settled at once.

#include <cstdint>

namespace gc {
class horse;
class trainer;
}  // namespace gc

class auction {
  public:
    static constexpr int capacity = 50;
    static constexpr int maxBidders = 6;

    struct lot {
        gc::horse* pHorse = nullptr;
        int reserve = 0;
        int highestBid = 0;  // 0 none
        int highestBidder = 0;  // trainer id
        int seller = 0;         // trainer id, recorded when the lot closes
        std::uint8_t raceWinner = 0;
        int bidderCount = 0;
        gc::trainer* bidders[maxBidders + 1] = {};  // 1..bidderCount
        int limits[maxBidders + 1] = {};
    };

    // Null when added; else game text 5 (full, or no such horse) or 6 (the
    // horse is a lot already: its reserve is replaced).
    const char* addLot(gc::horse* h, int raceWinnerFlag, int reserve);
    void resetLots();
    void reset() { resetLots(); }
    // Makes lot n current, its clocks all set to time (seconds).
    void selectLot(int n, int time = 0);
    int lotHorseRef(int n) const;
    bool lotDetails(int n, int& horseId, int& seller, int& bidder, int& reserve, int& bid) const;
    bool lotBidState(int n, int& bid, int& bidder, int& reserve) const;
    bool isHorseInAuction(int horseId) const;
    int lotCount() const { return count; }
    int currentLot() const { return current; }
    const lot* getLot(int n) const { return n >= 1 && n <= count ? &lots[n] : nullptr; }

    void prepareBidders();
    // Null when accepted at or above the reserve, else a text.
    const char* playerBid(gc::trainer* bidder, int amount, int time);
    // One computer bid attempt on the current lot, at most one a second.
    bool tick(int time);
    // The auctioneer's call (game text 11..13), or null once the lot closed.
    const char* auctioneerCall(int time);
    // Settles the current lot once: a second call, and any bid or tick
    // after it, changes nothing until another lot is selected.
    void AuctionOver_cleanup();
    bool currentLotClosed() const { return closed; }
    void settleAllLots();
    bool settleLot(int n, int& price, int& buyer, int& reserve);

  private:
    void prepareReserves();
    void chooseBidders();
    bool computerBid(int n);
    void takeHighestLimit(lot& l);

    lot lots[capacity + 1];
    int count = 0;
    int current = 0;
    int timeNow = 0;
    int lastAttempt = 0;
    int lastBid = 0;
    bool closed = false;
};

extern auction theAuction;
// The auctioneer's last call stage 0..3, for the screens.
extern int auctionCallStage;
