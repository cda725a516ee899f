// The set-up block "genset.idx", through the decoder its path reader calls.
#include <cstdlib>
#include <string>

#include "gui/screen_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gameSetup setup;
    setGameSetupDefaults(setup);
    std::string message;
    if (!decodeGameSetup(data, size, "genset.idx", setup, message)) {
        if (message.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    // An accepted block encodes to an image that decodes again.
    const auto image = encodeGameSetup(setup);
    gameSetup again;
    setGameSetupDefaults(again);
    if (!decodeGameSetup(image.data(), image.size(), "genset.idx", again, message)) std::abort();
    return 0;
}
