// The saved-horse tables (saves/atg.dat in the user folder), read from a
// scratch user folder as the game reads them when a game is created.
#include "fuzz_support.h"
#include "horse_world.h"
#include "season/saved_horse_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::horseWorld();
    fuzzing::writeScratch("user/saves/atg.dat", data, size);
    static savedHorseTables tables;
    tables.load((fuzzing::scratchFolder() + "user/").c_str());
    return 0;
}
