// Race files (".rac", ".grac") through the bytes entry the import calls,
// into a running game.
#include "game_interface/form_views.h"
#include "game_interface/game_engine.h"
#include "game_world.h"

// The game is built before the first input, so the leak checks after each
// input measure the reader and not the game's creation.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::runningGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gameEngine* g = fuzzing::runningGame();
    formCardView view;
    int version = 0;
    char comment[200];
    g->importRaceBytes(view, data, size, version, comment, sizeof comment);
    return 0;
}
