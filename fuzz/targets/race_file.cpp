// Race files (".rac", ".grac") through the bytes entry the import calls,
// into a running game.
#include "game_interface/form_views.h"
#include "game_interface/game_engine.h"
#include "game_world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gameEngine* g = fuzzing::runningGame();
    formCardView view;
    int version = 0;
    char comment[200];
    g->importRaceBytes(view, data, size, version, comment, sizeof comment);
    return 0;
}
