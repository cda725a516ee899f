// Opens a window and shows the engine at work: textured quads with their
// colour multiplied and added, a line, a render target drawn once and shown
// every frame, and a sound (at start, and on a left click or Space). Esc
// quits. "--frames N" quits after N frames and "--capture file.png" saves
// the last picture, so it can be seen from a machine without a display:
// SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy platform_demo --frames 120 --capture demo.png

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/engine_testing.h"
#include "platform/key_codes.h"

namespace {

hgeEngine* engine = nullptr;
hTexture picture = 0;
hTarget panel = 0;
hEffect chime = 0;
int frameLimit = 0;
const char* captureFile = nullptr;
int frames = 0;
float clock = 0;

// A tiny uncompressed 32-bit BMP with alpha: a disc shaded from red to blue.
std::string discBmp(int size) {
    std::string bytes;
    auto put = [&bytes](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) bytes.push_back(static_cast<char>(v >> (8 * i)));
    };
    std::uint32_t imageSize = static_cast<std::uint32_t>(size * size * 4);
    bytes += "BM";
    put(14 + 108 + imageSize, 4);
    put(0, 4);
    put(14 + 108, 4);
    put(108, 4);  // header with colour masks, so the alpha channel counts
    put(static_cast<std::uint32_t>(size), 4);
    put(static_cast<std::uint32_t>(-size), 4);  // rows from the top
    put(1, 2);
    put(32, 2);
    put(3, 4);  // bit fields
    put(imageSize, 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    put(0x00FF0000, 4);
    put(0x0000FF00, 4);
    put(0x000000FF, 4);
    put(0xFF000000, 4);
    put(0x57696E20, 4);  // colour space "Win "
    for (int i = 0; i < 48; ++i) bytes.push_back(0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double dx = x - size / 2.0 + 0.5, dy = y - size / 2.0 + 0.5;
            double r = std::sqrt(dx * dx + dy * dy) / (size / 2.0);
            std::uint32_t alpha = r < 0.9   ? 255
                                  : r < 1.0 ? static_cast<std::uint32_t>((1.0 - r) * 2550)
                                            : 0;
            std::uint32_t red = static_cast<std::uint32_t>(255 * x / size), blue = 255 - red;
            put(alpha << 24 | red << 16 | 0x40 << 8 | blue, 4);
        }
    return bytes;
}

// A short falling tone as a 16-bit mono WAV.
std::string chimeWav() {
    const int rate = 22050, samples = rate / 3;
    std::string bytes;
    auto put = [&bytes](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) bytes.push_back(static_cast<char>(v >> (8 * i)));
    };
    bytes += "RIFF";
    put(36 + samples * 2, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    bytes += "data";
    put(samples * 2, 4);
    for (int i = 0; i < samples; ++i) {
        double t = static_cast<double>(i) / rate;
        double fade = 1.0 - static_cast<double>(i) / samples;
        put(static_cast<std::uint16_t>(
                static_cast<std::int16_t>(9000 * fade * std::sin(2 * M_PI * (880 - 600 * t) * t))),
            2);
    }
    return bytes;
}

engineQuad quadAt(float x, float y, float w, float h, hTexture texture, std::uint32_t colour,
                  int blend) {
    return rectangleQuad(x, y, w, h, texture, colour, blend);
}

void drawPanel() {
    engine->Gfx_BeginScene(panel);
    engine->Gfx_Clear(0xC0203040);
    for (int i = 0; i < 8; ++i) {
        engineQuad bar = quadAt(10.0f + i * 30, 10, 20, 100, 0,
                                0xFF000000u | static_cast<std::uint32_t>(i * 0x201008), 2);
        bar.v[0].col = bar.v[1].col = 0xFFFFFFFF;
        engine->Gfx_RenderQuad(&bar);
    }
    engine->Gfx_RenderLine(0, 119, 256, 119, 0xFFFFFF00);
    engine->Gfx_EndScene();
}

bool onFrame() {
    ++frames;
    clock += engine->Timer_GetDelta();
    if (engine->Input_KeyUp(HGEK_ESCAPE) || (frameLimit > 0 && frames >= frameLimit)) return true;
    int key = engine->Input_GetKey();
    if (key == HGEK_LBUTTON || key == HGEK_SPACE) engine->Effect_PlayEx(chime, 80, 0, 1.0f, false);

    engine->Gfx_BeginScene();
    engine->Gfx_Clear(0xFF101820);
    int size = engine->Texture_GetWidth(picture);
    // Multiplied tints on the left, an added grey that pulses on the right.
    const std::uint32_t tints[3] = {0xFFFFFFFF, 0xFFFF8080, 0x80FFFFFF};
    for (int i = 0; i < 3; ++i) {
        engineQuad quad = quadAt(100.0f + i * 150, 100, static_cast<float>(size),
                                 static_cast<float>(size), picture, tints[i], 2);
        engine->Gfx_RenderQuad(&quad);
    }
    std::uint32_t grey = static_cast<std::uint32_t>(60 + 60 * std::sin(clock * 4));
    engineQuad added = quadAt(600, 100, static_cast<float>(size), static_cast<float>(size), picture,
                              0xFF000000u | grey * 0x010101u, 3);
    engine->Gfx_RenderQuad(&added);
    engineQuad target = quadAt(100, 400, 256, 128, engine->Target_GetTexture(panel), 0xFFFFFFFF, 2);
    engine->Gfx_RenderQuad(&target);
    float x = 0, y = 0;
    engine->Input_GetMousePos(&x, &y);
    engine->Gfx_RenderLine(512, 384, x, y, 0xFF00FF80);
    engineQuad cursor = quadAt(x - 4, y - 4, 8, 8, 0, 0xFFFFFFFF, 2);
    engine->Gfx_RenderQuad(&cursor);
    engine->Gfx_EndScene();
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--frames") == 0)
            frameLimit = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--capture") == 0)
            captureFile = argv[i + 1];

    engine = hgeCreate(engineInterfaceVersion);
    engine->System_SetStateFunc(HGE_FRAMEFUNC, onFrame);
    engine->System_SetStateString(HGE_TITLE, "Velmora 3 - platform demo");
    engine->System_SetStateBool(HGE_WINDOWED, true);
    engine->System_SetStateInt(HGE_SCREENWIDTH, 1024);
    engine->System_SetStateInt(HGE_SCREENHEIGHT, 768);
    engine->System_SetStateInt(HGE_FPS, 60);
    if (!engine->System_Initiate()) {
        std::fprintf(stderr, "The engine did not start: %s\n", engine->System_GetErrorMessage());
        engine->Release();
        return 1;
    }
    std::string disc = discBmp(100);
    picture = engine->Texture_Load(disc.data(), static_cast<std::uint32_t>(disc.size()));
    std::string sound = chimeWav();
    chime = engine->Effect_Load(sound.data(), static_cast<std::uint32_t>(sound.size()));
    panel = engine->Target_Create(256, 128, false);
    if (picture == 0 || panel == 0) std::fprintf(stderr, "%s\n", engine->System_GetErrorMessage());
    drawPanel();
    engine->Effect_Play(chime);

    engine->System_Start();
    std::printf("%d frames, %d per second at the end\n", frames, engine->Timer_GetFPS());
    if (captureFile != nullptr && !captureScreen(engine, captureFile))
        std::fprintf(stderr, "Could not save %s\n", captureFile);

    engine->Effect_Free(chime);
    engine->Target_Free(panel);
    engine->Texture_Free(picture);
    engine->System_Shutdown();
    engine->Release();
    return 0;
}
