#pragma once
// Screens 38 and 39: the trainers' and the jockeys' league tables of the
// shown discipline, from which the stable and jockey pages open.

#include <cstdint>
#include <vector>

// The league orders each build makes, through the game interface's keys.
// Trainers: rows 1..players + 140 by key 1 and key 2 descending, then key 3
// ascending; with jumps racing on only those of the discipline (0 flat,
// 1 jumps) stay. Jockeys: the discipline's range by key 1 descending, key 2
// ascending, then key 3 descending. Equal on every key keeps the lower
// number first.
std::vector<std::int32_t> rankTrainerLeague(int discipline);
std::vector<std::int32_t> rankJockeyLeague(int discipline);

void buildTrainerLeagueScreen();
std::int32_t updateTrainerLeagueScreen();
void buildJockeyLeagueScreen();
std::int32_t updateJockeyLeagueScreen();
// Entering from a menu starts at the top.
void resetTrainerLeague();
void resetJockeyLeague();
