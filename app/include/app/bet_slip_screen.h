#pragma once
// Screen 28: the viewed player's bets on every race of one of today's
// meetings (the office's selected meeting), singles and multiples.

#include <cstdint>

#include "gui/screen_setup.h"

void buildBetSlipScreen();
screenId updateBetSlipScreen();
// Empties the slip without touching widgets, before the office opens it.
void resetBetSlip();
// The slip of a game that ended: empty and with no bet type (within a game
// the type is kept for the next bet).
void forgetBetSlip();

// The slip as the screen holds it; legs are indexed from 1.
struct betSlip {
    static constexpr int maxLegs = 6;
    int legCount = 0;
    int legRace[maxLegs + 1] = {};
    int legRunner[maxLegs + 1] = {};
    int legHorse[maxLegs + 1] = {};
    int stake = 0;
    int betType = 0;  // 0 none, 1 win, 2 each way, 5 win multiple, 6 each-way multiple
};
const betSlip& currentBetSlip();

// Widget ids of the screen.
namespace betSlipIds {
inline constexpr std::int32_t cardTable = 2;
inline constexpr std::int32_t openBetsTable = 3;
inline constexpr std::int32_t stakeBox = 1;
inline constexpr std::int32_t betTypeList = 1;
inline constexpr std::int32_t submitButton = 42;
inline constexpr std::int32_t clearButton = 33;
// Card columns: form, horse, trainer, jockey, slip marker, race, runner.
inline constexpr std::int32_t formColumn = 2, noteColumn = 3, horseColumn = 4, trainerColumn = 5,
                              jockeyColumn = 8, markerColumn = 15, raceColumn = 16,
                              runnerColumn = 17;
}  // namespace betSlipIds
