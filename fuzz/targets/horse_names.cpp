// The horses file with its name store, read by horseInit as a new world
// reads it, laid in a run folder of its own. The horses it builds go to an
// empty table and are freed after each input, the running game's put back.
// A bad file ends the game with the loader's own message.
#include "fuzz_support.h"
#include "game_world.h"
#include "season/name_store.h"
#include "world/game_world.h"
#include "world/horse.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::runningGameInScratch();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    fuzzing::writeScratch("data/1/horses.dat", data + 1, size - 1);
    const auto saved = theWorld.horses;
    theWorld.horses.fill(nullptr);
    theNameStore.emptyQueue();
    try {
        horseInit(data[0] & 1);
    } catch (const fuzzing::fatalExit& exit) {
        fuzzing::expectOwnFatal(exit, {"Can't get horse file!", "can't read horse line",
                                       "ERROR: nameStore", "Fatal: Can't set horse name. Ref: "});
    }
    for (gc::horse*& h : theWorld.horses) {
        delete h;
        h = nullptr;
    }
    theWorld.horses = saved;
    return 0;
}
