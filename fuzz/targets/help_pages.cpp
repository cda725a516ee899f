// A help page's file, split into its title and body as the help page reads
// it, then both laid out as the page lays them out (the title measured and
// centred, the body boxed) in a small font of a headless engine.
#include <cstdio>
#include <string>

#include "fuzz_support.h"
#include "gui/gui_rect.h"
#include "gui/gui_texts.h"
#include "gui/text_styles.h"
#include "headless_engine.h"

namespace {

// Letters 32..126 in 4 x 8 cells of a 128 x 64 sheet.
std::string smallFont() {
    std::string text = "[HGEFONT]\r\n\r\nBitmap = sheet.png\r\n";
    for (int c = 32; c < 127; ++c) {
        char line[64];
        std::snprintf(line, sizeof line, "Char = %X, %d, %d, 4, 8, 0, 0\r\n", c, (c - 32) % 32 * 4,
                      (c - 32) / 32 * 8);
        text += line;
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static guiTextStyle* style = [] {
        fuzzing::headlessEngine();
        fuzzing::writeBlankPicture(fuzzing::scratchFolder() + "sheet.png", 128, 64);
        const std::string font = smallFont();
        const std::string path = fuzzing::writeScratch(
            "font.fnt", reinterpret_cast<const std::uint8_t*>(font.data()), font.size());
        auto* holder = new guiFontHolder;
        holder->load(path.c_str(), 0xFFFFFFFF, 8);
        auto* made = new guiTextStyle;
        made->define(8, 0xFFFFFFFF, holder);
        return made;
    }();
    const helpPageText page = readHelpPageText(data, size);
    // Outside a scene the engine drops what is drawn: only the layout runs.
    style->print(page.title.c_str(), (924 - style->measure(page.title.c_str())) / 2, 5);
    style->printBoxed(page.body.c_str(), guiRect{10, 35, 914, 658});
    return 0;
}
