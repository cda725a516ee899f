#pragma once
// Screen 18: the current player's yard office: weekly costs, ledger,
// balance, the yard's levels and the purchase of facilities and boxes.

#include "gui/screen_setup.h"

void buildFinanceScreen();
// 0 to stay; 18 after a purchase, which builds the screen again.
screenId updateFinanceScreen();
