// Game texts: ".\data\translat_<schedule>.dat" read by loadTranslations from
// the run folder (here the scratch folder).
#include "fuzz_support.h"
#include "world/game_text_table.h"
#include "world/game_world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        fuzzing::catchFatalExits();
        fuzzing::enterScratchFolder();
        theWorld.schedule = 1;
        return true;
    }();
    (void)ready;
    fuzzing::writeScratch("data/translat_1.dat", data, size);
    try {
        loadTranslations();
    } catch (const fuzzing::fatalExit& exit) {
        fuzzing::expectOwnFatal(exit, {"Can't get translation text file!"});
    }
    return 0;
}
