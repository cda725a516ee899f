// GUI texts (".\data\gui_trans.gui"), read from the run folder (here the
// scratch folder), then every number looked up.
#include "fuzz_support.h"
#include "gui/gui_texts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        fuzzing::enterScratchFolder();
        return true;
    }();
    (void)ready;
    fuzzing::writeScratch("data/gui_trans.gui", data, size);
    loadGuiTexts();
    for (int n = 0; n <= 670; ++n) locText(n);
    return 0;
}
