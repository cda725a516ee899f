// The tipsters' file and the feature races' file of the shipped data, read by
// tipsterInit and showcaseRacesInit into a running game's world (the feature
// races name its courses). The first byte picks the file; the rest is its
// bytes, laid in a run folder of its own. A bad file ends the game with the
// loader's own message.
#include <unistd.h>

#include <cstdlib>

#include "fuzz_support.h"
#include "game_world.h"
#include "season/feature_loaders.h"
#include "world/game_world.h"
#include "world/tipster.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::runningGameInScratch();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const bool tipsters = (data[0] & 1) != 0;
    fuzzing::writeScratch(tipsters ? "data/1/tipsters_uk.dat" : "data/1/showcases.dat", data + 1,
                          size - 1);
    try {
        if (tipsters) {
            for (gc::tipster*& t : theWorld.tipsters) {
                delete t;
                t = nullptr;
            }
            tipsterInit();
        } else {
            showcaseRacesInit(1);
        }
    } catch (const fuzzing::fatalExit& exit) {
        fuzzing::expectOwnFatal(exit, {"Fatal: Can't get valid", "Fatal: Can't convert",
                                       "Fatal: Can't match racecourse", "Fatal: Can't addShowcaseRace",
                                       "tipsterInit::tipster name too long"});
    }
    return 0;
}
