#pragma once
// Screen 14: the player's diary: the season's feature races day by day,
// his notes on horses, and the alert options the office follows.

#include <cstdint>

#include "gui/screen_setup.h"

void buildDiaryScreen();
// 0 to stay; 16 (a noted horse) or 43 (a feature race's history) to push.
screenId updateDiaryScreen();
// The calendar opens at today's feature day the next time it is built;
// run before the diary is pushed from the office.
void resetDiaryScroll();
