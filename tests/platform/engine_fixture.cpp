/*
 * Gives each engine test an initiated engine on SDL's dummy drivers with a hand-driven clock, and
 * writes the small image and sound files the tests load. SetUp creates and initiates the engine,
 * runFrames drives its loop, and TearDown shuts it down and returns to the real clock. The engine
 * takes a plain function pointer for its frames, so runFrames hands the caller's body over through
 * file-level variables, and one run must end before another begins. Both image writers build their
 * pixels with surfaceOf.
 */
#include "engine_fixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

std::function<bool(int)>* frameBody = nullptr;
int frameNumber = 0;
int frameLimit = 0;

// True ends the loop. The body runs before the limit is tested, so a limit of 5 gives it frames 0
// to 4, and even a limit of 0 lets it run once.
bool frameFunction() {
    bool done = (*frameBody)(frameNumber);
    ++frameNumber;
    return done || frameNumber >= frameLimit;
}

SDL_Surface* surfaceOf(int width, int height, const std::vector<std::uint32_t>& argb) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // Rows are copied one at a time because the surface's pitch may be larger than width * 4.
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<unsigned char*>(surface->pixels) + y * surface->pitch,
                    &argb[static_cast<std::size_t>(y) * width],
                    static_cast<std::size_t>(width) * 4);
    return surface;
}

}  // namespace

void engineTest::SetUp() {
    // The final 0 keeps a value already in the environment, so another driver can be chosen from
    // outside.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    useManualClock(true);
    engine = hgeCreate(engineInterfaceVersion);
    ASSERT_NE(engine, nullptr);
    engine->System_SetStateString(HGE_LOGFILE, scratch.file("engine.log").c_str());
    engine->System_SetStateBool(HGE_WINDOWED, true);
    engine->System_SetStateInt(HGE_SCREENWIDTH, 1024);
    engine->System_SetStateInt(HGE_SCREENHEIGHT, 768);
    engine->System_SetStateInt(HGE_FPS, 60);
    ASSERT_TRUE(engine->System_Initiate()) << engine->System_GetErrorMessage();
}

void engineTest::TearDown() {
    // TearDown runs even when an assertion in SetUp has failed, so the engine may be null here.
    if (engine != nullptr) {
        engine->System_Shutdown();
        engine->Release();
    }
    useManualClock(false);
}

void engineTest::runFrames(int count, const std::function<bool(int)>& body) {
    // System_Start returns only when the loop has ended, so a pointer to this local copy lasts as
    // long as the frames do.
    std::function<bool(int)> copy = body;
    frameBody = &copy;
    frameNumber = 0;
    frameLimit = count;
    engine->System_SetStateFunc(HGE_FRAMEFUNC, frameFunction);
    ASSERT_TRUE(engine->System_Start());
    frameBody = nullptr;
}

std::uint32_t engineTest::pixel(hTarget target, int x, int y) {
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels = readTargetPixels(engine, target, &w, &h);
    // A point outside the target gives this marker instead of an index beyond the vector.
    if (x < 0 || y < 0 || x >= w || y >= h) return 0xDEADBEEF;
    return pixels[static_cast<std::size_t>(y) * w + x];
}

void writePng(const std::string& file, int width, int height,
              const std::vector<std::uint32_t>& argb) {
    SDL_Surface* surface = surfaceOf(width, height, argb);
    IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
}

void writeBmp(const std::string& file, int width, int height,
              const std::vector<std::uint32_t>& argb) {
    SDL_Surface* argbSurface = surfaceOf(width, height, argb);
    // RGB24 has no alpha channel, so the alpha given in argb does not reach the file.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(argbSurface, SDL_PIXELFORMAT_RGB24, 0);
    SDL_SaveBMP(rgb, file.c_str());
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(argbSurface);
}

void writeWav(const std::string& file, int milliseconds) {
    const int rate = 22050;
    // 1000 ms give 22050 samples, hence 44100 data bytes and a RIFF size of 44136.
    int samples = rate * milliseconds / 1000;
    std::string bytes;
    // Shifting writes the low byte first, as WAV requires, whatever the byte order of the machine.
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(v >> (8 * i)));
    };
    auto put16 = [&](std::uint16_t v) {
        bytes.push_back(static_cast<char>(v));
        bytes.push_back(static_cast<char>(v >> 8));
    };
    bytes += "RIFF";
    put32(36 + samples * 2);
    bytes += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    bytes += "data";
    put32(samples * 2);
    for (int i = 0; i < samples; ++i)
        put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.1))));
    testing_support::writeFile(file, bytes);
}

engineQuad makeQuad(float x, float y, float w, float h, hTexture texture, std::uint32_t colour,
                    int blend) {
    return rectangleQuad(x, y, w, h, texture, colour, blend);
}

testing::AssertionResult closeColour(std::uint32_t actual, std::uint32_t expected, int tolerance) {
    // Alpha is compared like the other channels, and each may differ by the tolerance on its own.
    for (int shift = 0; shift < 32; shift += 8) {
        int a = static_cast<int>((actual >> shift) & 0xFF),
            e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) {
            char text[64];
            std::snprintf(text, sizeof text, "%08X is not %08X", actual, expected);
            return testing::AssertionFailure() << text;
        }
    }
    return testing::AssertionSuccess();
}
