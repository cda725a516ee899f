// The user's edited trainer names ("data/1/edited names/trainers.txt" in the
// user folder), read by trainerInit into a running game's trainers. A copy
// that fails falls back to the shipped file; a fatal exit here would be a
// finding (libFuzzer reports the exit), since the file is the user's.
#include <string>

#include "fuzz_support.h"
#include "game_world.h"
#include "season/people_loaders.h"
#include "world/game_world.h"
#include "world/stable.h"

// The game is built before the first input, so the leak checks after each
// input measure the reader and not the game's creation.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::runningGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::runningGame();
    fuzzing::writeScratch("user/data/1/edited names/trainers.txt", data, size);
    // As a region switch does: fresh stables, then the trainers renamed in
    // place and given them.
    for (std::size_t n = 1; n < gameWorld::stableSlots; ++n) {
        delete theWorld.stables[n];
        theWorld.stables[n] = nullptr;
    }
    stableInit();
    trainerInit();
    return 0;
}
