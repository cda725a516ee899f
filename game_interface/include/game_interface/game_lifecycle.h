#pragma once
// Creating and destroying a game, and the pointers through which the game
// side and the screens reach the one game interface object.

#include <cstdint>

#include "world/game_lifecycle.h"  // destroyGame(): the game's teardown
#include "world/game_options.h"    // gameOptions: the settings fixed at creation

class gameEngine;

// What the new-game start hands to gameEngine::addPlayers.
struct newGameRecord {
    static constexpr int maxPlayers = 6;
    static constexpr int nameCapacity = 31;

    int gameMode = 0;  // 1 betting game, 2 trainer game; 0 keeps the world's
    int unused = 0;
    int playerCount = 0;          // 0..6
    std::uint8_t moneyUnit = 70;  // thousands of starting money
    char names[maxPlayers][nameCapacity] = {};
    int ages[maxPlayers] = {};
};

// The game side's and the screens' pointers to the running game; null while
// there is none.
extern gameEngine* pGame;
extern gameEngine* pGameEngine;

// Builds a new game and its world. Null, changing nothing, while a game
// exists. destroyGame() (world/game_lifecycle.h) ends it; a second call is
// harmless.
gameEngine* createGame(int textMode, int schedule, std::uint8_t jumpsRacing, int variationFlag,
                       std::uint8_t decimalOdds, std::uint8_t distanceUnits,
                       std::uint8_t weightUnits, std::uint8_t detailCapture, int saveSlot,
                       const char* userFolder, int difficulty);

// Capacity of the owner name stamped into exported horse files (63 and the
// terminator).
inline constexpr int ownerNameCapacity = 64;
