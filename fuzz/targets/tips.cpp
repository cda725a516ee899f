// The tips (".\data\tips.gui"), read by the tip table from the run folder
// (here the scratch folder, beside the tooltip box's picture), then every
// number looked up.
#include "fuzz_support.h"
#include "gui/gui_texts.h"
#include "headless_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static tipTable* tips = [] {
        fuzzing::headlessEngine();
        fuzzing::writeBlankPicture(fuzzing::scratchFolder() + "gfx/ttips/1.png", 160, 24);
        fuzzing::enterScratchFolder();
        return new tipTable(320, 240);
    }();
    fuzzing::writeScratch("data/tips.gui", data, size);
    tips->load();
    for (int n = -1; n <= 247; ++n) tips->tip(n);
    return 0;
}
