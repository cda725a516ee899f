#pragma once
// Screen 31: the day's horse auction for every human player at one
// machine, lot by lot on the millisecond timer, computer bidders included.

#include <cstdint>

#include "gui/screen_setup.h"

struct formCardView;

// At the day's end: the lots of today (0 = no auction, the screen is not
// entered) with the computer bidders made ready, and the screen's state
// cleared.
std::int32_t prepareAuctions();
void buildAuctionScreen();
screenId updateAuctionScreen();
// The past race a click on its replay icon loaded, for the race view.
formCardView& auctionReplayCard();

struct auctionScreenState {
    int lotCount = 0;
    bool running = false;
    bool lotClosed = false;
    int currentLot = 0;
    int shownLot = 0;
    int shownHorse = 0;
    std::uint32_t clockMs = 0;
    std::uint32_t hoverMs = 0;
    std::uint32_t blinkMs = 0;
    bool blinkOn = false;
    int openedLot = 0;  // the lot whose clock was started, so a rebuild never restarts it
    int seller = 0;     // the open lot's seller, kept once the horse is sold
    bool sold = false;  // the closed lot found a buyer
};
const auctionScreenState& auctionState();

// Player p (1..6) bids with buttons firstBidButton + 3(p - 1) + 0, 1, 2
// (+100, +1000, +10000); 0 when id is no such button.
int bidButtonPlayer100(std::int32_t id);
int bidButtonPlayer1000(std::int32_t id);
int bidButtonPlayer10000(std::int32_t id);

namespace auctionIds {
inline constexpr std::int32_t lotsTable = 1;
inline constexpr std::int32_t pastRacesTable = 2;
inline constexpr std::int32_t progressTable = 3;
inline constexpr std::int32_t bidderPicture = 2, sellerPicture = 3, gavelPicture = 4;
inline constexpr std::int32_t beginBullet = 526, skipLotBullet = 527, quitAllBullet = 528;
inline constexpr std::int32_t helpButton = 70;
inline constexpr std::int32_t firstBidButton = 108;
// Past-race columns that lead on.
inline constexpr std::int32_t titleColumn = 4, replayColumn = 9, cardColumn = 10,
                              cardNumberColumn = 11, resultNumberColumn = 12;
}  // namespace auctionIds
