#pragma once
// The settings of a game, stored when the game is created and read by the
// world, never changed while the game runs.

#include <cstdint>

struct gameOptions {
    int textMode = 1;              // 1..3: language of the game and tipster files
    std::uint8_t trainingFlag = 1; // automatic work day for every trained horse
    std::uint8_t decimalOdds = 0;  // nonzero: prices shown as decimal odds
    std::uint8_t distanceUnits = 0;  // 0 furlongs and miles, nonzero metres
    std::uint8_t weightUnits = 0;    // 0 stones and pounds, 1 pounds, 2 kilograms
    std::uint8_t difficulty = 1;     // 1 easy, 2 normal, 3 hard
    char userFolder[265] = {};       // with its trailing separator

    // Text mode outside 1..3 is stored as 1.
    void setTextMode(int mode) { textMode = (mode >= 1 && mode <= 3) ? mode : 1; }
    void setUserFolder(const char* folder);
};

extern gameOptions theGameOptions;

// Puts every option back to its default, the user folder to the system's.
void resetGameOptions();
