// Reading back what the engine drew, for tests and measurements.

#include <SDL.h>
#include <SDL_image.h>

#include "engine_core.h"
#include "platform/engine_testing.h"
#include "util/host_path.h"

std::vector<std::uint32_t> readTargetPixels(hgeEngine* engine, hTarget target, int* width,
                                            int* height) {
    if (width != nullptr) *width = 0;
    if (height != nullptr) *height = 0;
    if (engine == nullptr || !engine->core().initiated) return {};
    engineCore& c = engine->core();
    SDL_Texture* texture = c.screen;
    int w = c.screenWidth, h = c.screenHeight;
    if (target != 0) {
        auto it = c.targets.find(target);
        if (it == c.targets.end()) return {};
        textureRecord* record = c.findTexture(it->second.texture);
        if (record == nullptr) return {};
        texture = record->texture;
        w = record->width;
        h = record->height;
    }
    std::vector<std::uint32_t> pixels = c.readPixels(texture, w, h);
    if (!pixels.empty()) {
        if (width != nullptr) *width = w;
        if (height != nullptr) *height = h;
    }
    return pixels;
}

bool captureScreen(hgeEngine* engine, const char* pngFile) {
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels = readTargetPixels(engine, 0, &w, &h);
    if (pixels.empty() || pngFile == nullptr) return false;
    // The surface uses the pixel vector's memory without copying it, so the vector must outlive
    // the surface. A row is w * 4 bytes, one 32-bit ARGB value per pixel.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return false;
    bool saved = IMG_SavePNG(surface, hostPath(pngFile).c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

void* engineRenderer(hgeEngine* engine) {
    return engine == nullptr ? nullptr : engine->core().renderer;
}

void* engineTexture(hgeEngine* engine, hTexture texture) {
    if (engine == nullptr) return nullptr;
    textureRecord* record = engine->core().findTexture(texture);
    return record == nullptr ? nullptr : record->texture;
}

void recordDraws(hgeEngine* engine, bool on) {
    if (engine == nullptr) return;
    engine->core().recording = on;
    // Switching on starts with an empty list, even if recording was already on; switching off
    // keeps the list for reading.
    if (on) engine->core().recorded.clear();
}

// The result refers to the engine's own list, not a copy, so a later recordDraws with on set
// empties it. The static empty list gives a null engine something lasting to refer to.
const std::vector<recordedDraw>& recordedDraws(hgeEngine* engine) {
    static const std::vector<recordedDraw> none;
    return engine == nullptr ? none : engine->core().recorded;
}

void setTestPowerStatus(hgeEngine* engine, int status) {
    // Passing testPowerFromSystem makes System_GetStateInt ask SDL again.
    if (engine != nullptr) engine->core().testPower = status;
}
