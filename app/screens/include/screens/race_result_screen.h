#pragma once
// Screen 32: the outcome of the race just run at the current meeting, the
// players' bets on the meeting with their returns, today's results. The
// winning time and record flag are the race view's record of the last
// result, which the dispatch fills after a race run at once. Leaving goes
// to the jockey feedback (23) after a player's runner rode to orders, else
// on with the race day (35).

#include "gui/screen_setup.h"

void buildRaceResultScreen();
screenId updateRaceResultScreen();
// Human players' runners in the race just run with a riding order 1..8.
int countFeedbackRides();
