// A league race's notes ("NAME.notes" beside "NAME.rac" in the user's
// exports), read by loadRaceNotes from a scratch user folder: whatever the
// file holds, at most 30 lines of at most 200 characters are kept.
#include <cstdlib>

#include "app/app.h"
#include "app/kit_screens.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        userFolder = fuzzing::scratchFolder() + "user/";
        theRaceKit.kitLeagueMode = 1;
        return true;
    }();
    (void)ready;
    fuzzing::writeScratch("user/exports/leagueraces/race.notes", data, size);
    loadRaceNotes("race.rac");
    const auto& lines = theRaceKit.kitNoteLines;
    if (static_cast<int>(lines.size()) > kitNoteLineLimit) std::abort();
    for (const auto& line : lines)
        if (static_cast<int>(line.size()) > kitNoteLineLength) std::abort();
    return 0;
}
