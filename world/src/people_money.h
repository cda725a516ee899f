#pragma once
// Helpers shared by the people classes.

#include "world/game_world.h"
#include "world/racing_rules.h"

namespace people {

// x in the money of the current schedule (x1 UK, x2 USA, x3 Australia).
inline int scaled(int x) { return static_cast<int>(racingRules::moneyForSchedule(x)); }

// A running day number as a day of the year 1..365.
inline int dayOfYear(int day) { return day >= 1 ? (day - 1) % 365 + 1 : day; }

}  // namespace people
