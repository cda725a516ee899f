// The bitmap font reader (".fnt"), through the font's own constructor on a
// headless engine. Every input is written beside one small sheet picture, so
// "Bitmap = sheet.png" lines load it and the letter lines are checked
// against its size.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "gui/hge_font.h"
#include "platform/engine.h"
#include "platform/engine_testing.h"

namespace {

hgeEngine* headlessEngine() {
    static hgeEngine* engine = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        useManualClock(true);
        hgeEngine* e = hgeCreate(engineInterfaceVersion);
        if (e == nullptr) std::abort();
        e->System_SetStateString(HGE_LOGFILE, (fuzzing::scratchFolder() + "engine.log").c_str());
        e->System_SetStateBool(HGE_WINDOWED, true);
        e->System_SetStateInt(HGE_SCREENWIDTH, 320);
        e->System_SetStateInt(HGE_SCREENHEIGHT, 240);
        if (!e->System_Initiate()) std::abort();
        SDL_Surface* sheet =
            SDL_CreateRGBSurfaceWithFormat(0, 128, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(sheet, nullptr, 0xFFFFFFFF);
        IMG_SavePNG(sheet, (fuzzing::scratchFolder() + "sheet.png").c_str());
        SDL_FreeSurface(sheet);
        return e;
    }();
    return engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    headlessEngine();
    const std::string path = fuzzing::writeScratch("font.fnt", data, size);
    hgeFont font(path.c_str());
    const char sample[] = "Abc ?\xa3\xf4";
    font.GetStringWidth(sample, true);
    return 0;
}
