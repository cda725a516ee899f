// The bitmap font reader (".fnt"), through the font's own constructor on a
// headless engine. Every input is written beside one small sheet picture, so
// "Bitmap = sheet.png" lines load it and the letter lines are checked
// against its size.
#include <string>

#include "fuzz_support.h"
#include "gui/hge_font.h"
#include "headless_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        fuzzing::headlessEngine();
        fuzzing::writeBlankPicture(fuzzing::scratchFolder() + "sheet.png", 128, 64);
        return true;
    }();
    (void)ready;
    const std::string path = fuzzing::writeScratch("font.fnt", data, size);
    hgeFont font(path.c_str());
    const char sample[] = "Abc ?\xa3\xf4";
    font.GetStringWidth(sample, true);
    return 0;
}
