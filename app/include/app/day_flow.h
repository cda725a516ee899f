#pragma once
// A new game and its warm-up, days run at once, and whose turn it is.

#include <cstdint>

#include "game_interface/auction_views.h"
#include "game_interface/day_views.h"
#include "game_interface/trainer_views.h"

extern std::int32_t warmUpDays;
extern std::int32_t saveSlot;
extern std::int32_t warmUpTotal, warmUpStep, startingMoney;
extern meetingTable todayMeetings;
extern auctionLotTable auctionLots;
extern trainerView sharedTrainerView;
extern trainerView playerTrainerViews[7];  // players 1..6
// Days the warm-up ran and races settled without drawing this run (for
// tests and the benchmark).
extern std::int32_t warmUpDaysRun;
extern std::int32_t racesSettled;

// False (back to the title, nothing else called) when no game could be made.
bool startNewGame();
bool presimulateDayStep(bool first, std::int32_t money);
bool runRemainingRaces();
bool finishDayIfDone();
std::int32_t turnPlayer();
std::int32_t previousTurnPlayer();
void cycleViewedPlayer();
std::int32_t nextTurnPlayer();
// Settles today's current race without drawing; false when none.
bool settleCurrentRace();
