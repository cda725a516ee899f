#pragma once
// Today's auction as the auction screen and the end of day read it.

#include "game_interface/horse_views.h"

inline constexpr int auctionLotSlots = 51;  // lots 1..50

struct auctionLotTable {
    int lotCount = 0;
    int horseId[auctionLotSlots] = {};
    int seller[auctionLotSlots] = {};      // trainer row, 0 none
    int highBidder[auctionLotSlots] = {};  // trainer row, 0 none
    int reserve[auctionLotSlots] = {};
    int highBid[auctionLotSlots] = {};
};

struct auctionLot {
    int reserve = 0;
    int highBid = 0;
    int highBidder = 0;                  // trainer row, 0 none
    const char* highBidderName = "-";
    horseView horse;  // the lot's horse
};

void fillAuctionLotTable(auctionLotTable& table);
