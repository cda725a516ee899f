#pragma once
// Screen 19: the world's best 100 horses by the player's rank key, among
// those his filters let through.

#include <cstdint>

#include "gui/screen_setup.h"

void buildTopHorsesScreen();
// 0 to stay; 19 after a change of filter (built again); 33, 16 or 36.
screenId updateTopHorsesScreen();
// The list opens at its top: the office and the race day call it.
void resetTopHorsesScroll();

// Fills the ranking for the current player's filters; answers the count.
int rankTopHorses();
// Horse reference at rank 1..count, 0 outside.
int rankedTopHorse(int rank);
