#pragma once
// Screen 15: entering the player's horses in the programme's races from
// tomorrow on, withdrawing them, booking and un-booking their jockeys.

#include <cstdint>

#include "gui/screen_setup.h"

struct raceCardView;

void buildDeclarationsScreen();
// 0 to stay, else the screen to push: 33, 16, 36 or 37.
screenId updateDeclarationsScreen();
// The filters, the horse and the race chosen, and the scrolls: cleared at
// each day's start, before each further race of the day and on re-entering
// the office.
void resetDeclarationFilters();

// Whether race (row, meeting, race) of the programme passes the screen's
// filters; countIt adds it to the distance counts.
bool raceMatchesFilter(int dayRow, int meeting, int race, const raceCardView& card, bool countIt);
// The runner number 1..runners of the horse in the race, 0 when not a runner.
int findRunnerIndex(const raceCardView& card, int horse);
bool playerHasRunner(int player, const raceCardView& card);
