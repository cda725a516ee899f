/*
 * Runs the engine on SDL's dummy drivers around each test and turns render targets into numbers a
 * test can compare. pixel and inkBox both read the whole target back through pixels. makeTarget
 * opens its scene directly on the engine and not through the scene tracker, so it is called while
 * no scene is open.
 */
#include "gui_fixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>

#include "gui/scene_tracker.h"

void guiEngineTest::SetUp() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    useManualClock(true);
    engine = hgeCreate(engineInterfaceVersion);
    ASSERT_NE(engine, nullptr);
    // The log goes into the scratch folder, where engineLog reads it back.
    engine->System_SetStateString(HGE_LOGFILE, scratch.file("engine.log").c_str());
    engine->System_SetStateBool(HGE_WINDOWED, true);
    engine->System_SetStateInt(HGE_SCREENWIDTH, 1024);
    engine->System_SetStateInt(HGE_SCREENHEIGHT, 768);
    ASSERT_TRUE(engine->System_Initiate()) << engine->System_GetErrorMessage();
    // The tracker outlives the engine of each test, so a scene left open by an earlier one is
    // closed here.
    theSceneTracker.endIfBegun();
}

void guiEngineTest::TearDown() {
    theSceneTracker.endIfBegun();
    // TearDown also runs when an assertion in SetUp fails, so the engine may still be null.
    if (engine) {
        engine->System_Shutdown();
        engine->Release();
    }
    useManualClock(false);
}

hTarget guiEngineTest::makeTarget(int width, int height, std::uint32_t colour) {
    hTarget target = engine->Target_Create(width, height, false);
    engine->Gfx_BeginScene(target);
    engine->Gfx_Clear(colour);
    engine->Gfx_EndScene();
    return target;
}

std::vector<std::uint32_t> guiEngineTest::pixels(hTarget target, int* width, int* height) {
    int w = 0, h = 0;
    std::vector<std::uint32_t> result = readTargetPixels(engine, target, &w, &h);
    if (width) *width = w;
    if (height) *height = h;
    return result;
}

std::uint32_t guiEngineTest::pixel(hTarget target, int x, int y) {
    int w = 0, h = 0;
    std::vector<std::uint32_t> all = pixels(target, &w, &h);
    // Outside the target a fixed odd value is returned, so a wrong coordinate fails the comparison
    // and does not read past the vector.
    if (x < 0 || y < 0 || x >= w || y >= h) return 0xDEADBEEF;
    return all[static_cast<size_t>(y) * w + x];
}

std::vector<int> guiEngineTest::inkBox(hTarget target, std::uint32_t background) {
    int w = 0, h = 0;
    std::vector<std::uint32_t> all = pixels(target, &w, &h);
    // Starting from the opposite edges lets the first differing pixel set all four: a single one
    // at (3, 4) gives {3, 4, 4, 5}.
    int left = w, top = h, right = 0, bottom = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (all[static_cast<size_t>(y) * w + x] != background) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
    // Any differing pixel makes right at least 1, so 0 means there was none.
    if (right == 0) return {0, 0, 0, 0};
    return {left, top, right, bottom};
}

std::string guiEngineTest::engineLog() {
    std::FILE* f = std::fopen(scratch.file("engine.log").c_str(), "rb");
    if (!f) return "";
    std::string text;
    char buffer[512];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    std::fclose(f);
    return text;
}

void writePicture(const std::string& file, int width, int height,
                  const std::vector<std::uint32_t>& argb) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // Rows are copied one by one because the surface's pitch may be larger than width x 4.
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<unsigned char*>(surface->pixels) + y * surface->pitch,
                    &argb[static_cast<size_t>(y) * width], static_cast<size_t>(width) * 4);
    IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
}
