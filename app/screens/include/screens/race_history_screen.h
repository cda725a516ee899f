#pragma once
// Screen 43: the past runnings of one feature race as the form book holds
// them, with the viewed player's record in it and its most successful
// trainer and jockey. Callers set screenParams.featureRace and call
// resetRaceHistory before entering; the screen keeps its race when it is
// come back to through the history. A row answers its card (33), winner
// (16), trainer (36) or jockey (37).

#include "gui/screen_setup.h"

void buildRaceHistoryScreen();
screenId updateRaceHistoryScreen();
// The runnings table starts at its top again.
void resetRaceHistory();
// The feature race the screen shows (0 before it is first entered).
int shownHistoryRace();

// Over the runnings of a feature race: the computer stable (trainer rows
// 1..140) and the jockey (1..245) with the most wins, the lowest number
// among equals; 0 where none has two. A player's stable is not counted.
struct raceHistoryLeaders {
    int trainer = 0;
    int jockey = 0;
};
raceHistoryLeaders findRaceHistoryLeaders(int featureRace);
