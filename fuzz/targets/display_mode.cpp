// The display-mode file ("bd.i" in the user's saves folder), read by
// readDisplayMode from a scratch user folder: one byte is the mode, any
// other size leaves the mode as it was.
#include <cstdlib>

#include "app/app.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        userFolder = fuzzing::scratchFolder() + "user/";
        return true;
    }();
    (void)ready;
    fuzzing::writeScratch("user/saves/bd.i", data, size);
    displayMode = 1;
    readDisplayMode();
    if (displayMode != (size == 1 ? data[0] : 1)) std::abort();
    return 0;
}
