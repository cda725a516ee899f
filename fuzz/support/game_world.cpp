#include "game_world.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz_support.h"
#include "game_interface/game_engine.h"
#include "game_interface/game_lifecycle.h"
#include "util/random.h"

namespace fuzzing {

gameEngine* runningGame() {
    static gameEngine* game = [] {
        const std::string user = scratchFolder() + "user/";
        for (int s = 1; s <= 3; ++s)
            std::filesystem::create_directories(user + "data/" + std::to_string(s) +
                                                "/edited names");
        std::filesystem::create_directories(user + "saves");
        // The shipped data lies in the source folder's data/.
        if (chdir(VELMORA_SOURCE_DIR) != 0) std::abort();
        setRandomState(4242);
        gameEngine* g = createGame(1, 1, 0, 0, 0, 0, 0, 0, 1, user.c_str(), 2);
        if (g == nullptr) std::abort();
        pGameEngine = g;
        newGameRecord record;
        record.gameMode = 2;
        record.playerCount = 1;
        record.moneyUnit = 100;
        std::snprintf(record.names[0], sizeof record.names[0], "Player 1");
        record.ages[0] = 40;
        g->addPlayers(record);
        // The game ends before the program does, as the game's own shutdown
        // ends it: left to the world's static teardown, its blank trainer
        // row would be reported as lost.
        std::atexit([] {
            pGameEngine = nullptr;
            destroyGame();
        });
        return g;
    }();
    return game;
}

void runningGameInScratch() {
    runningGame();
    catchFatalExits();
    enterScratchFolder();
}

}  // namespace fuzzing
