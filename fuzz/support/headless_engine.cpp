/*
 * Starts one engine on first call and hands the same pointer to later callers, and writes white
 * PNG sheets for readers that load pictures. The environment, clock and engine states are set
 * before System_Initiate, and a failed creation or start aborts.
 */
#include "headless_engine.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "fuzz_support.h"
#include "platform/engine.h"
#include "platform/engine_testing.h"

namespace fuzzing {

hgeEngine* headlessEngine() {
    static hgeEngine* engine = [] {
        // The final 0 keeps a driver already set in the environment, so a run can choose another
        // one from outside.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        useManualClock(true);
        hgeEngine* e = hgeCreate(engineInterfaceVersion);
        if (e == nullptr) std::abort();
        e->System_SetStateString(HGE_LOGFILE, (scratchFolder() + "engine.log").c_str());
        e->System_SetStateBool(HGE_WINDOWED, true);
        e->System_SetStateInt(HGE_SCREENWIDTH, 320);
        e->System_SetStateInt(HGE_SCREENHEIGHT, 240);
        if (!e->System_Initiate()) std::abort();
        return e;
    }();
    return engine;
}

void writeBlankPicture(const std::string& path, int width, int height) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (picture == nullptr) std::abort();
    // All four ARGB bytes are 0xFF, which makes each pixel opaque white.
    SDL_FillRect(picture, nullptr, 0xFFFFFFFF);
    if (IMG_SavePNG(picture, path.c_str()) != 0) std::abort();
    SDL_FreeSurface(picture);
}

}  // namespace fuzzing
