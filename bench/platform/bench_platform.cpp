// One frame of 1000 textured quads from 20 textures, half in blend mode 2
// (colour multiplied) and half in mode 3 (colour added), into a 1024 x 768
// render target: once through the engine, once as the same draw list handed
// straight to the renderer. Prints both times per frame and their ratio.
//
// Runs headless by default (SDL's dummy video driver, so the software
// renderer); set SDL_VIDEODRIVER to measure another one.

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/engine_testing.h"

namespace {

// Quads take textures in turn, so each texture is drawn 50 times and neighbouring quads never
// share one. Because the count is even, a texture also keeps one blend mode throughout: even
// indices get mode 2, odd ones mode 3.
constexpr int textureCount = 20;
constexpr int quadCount = 1000;
constexpr int textureSize = 64;

hgeEngine* engine = nullptr;
hTarget target = 0;
std::vector<hTexture> textures;
// Filled once in setUp and then read by both ways of drawing. Order matters: quads overlap, and
// the raw side works out a quad's texture from its position in the list.
std::vector<engineQuad> drawList;

// The raw side's own copies: each texture, and a white silhouette of it
// for the additive pass of colour addition.
std::vector<SDL_Texture*> rawTextures;
std::vector<SDL_Texture*> rawSilhouettes;
SDL_Texture* rawTarget = nullptr;

// Builds ARGB pixels, row by row. Red identifies the texture (n * 12, at most 228), green rises
// with x and blue with y (at most 252), so no channel wraps for the 20 textures.
std::vector<std::uint32_t> texturePixels(int n) {
    std::vector<std::uint32_t> pixels(textureSize * textureSize);
    for (int y = 0; y < textureSize; ++y)
        for (int x = 0; x < textureSize; ++x) {
            // A disc with a soft edge, so alpha blending has work to do.
            int dx = x - textureSize / 2, dy = y - textureSize / 2;
            // Squared distance from the centre, which avoids a root: 23 pixels out gives 529 and
            // full alpha, 24 gives 576 and alpha 128, and a corner gives 2048 and alpha 0.
            int d = dx * dx + dy * dy;
            std::uint32_t alpha = d < 24 * 24 ? 255 : d < 32 * 32 ? 128 : 0;
            pixels[y * textureSize + x] = alpha << 24 |
                                          static_cast<std::uint32_t>((n * 12) & 0xFF) << 16 |
                                          static_cast<std::uint32_t>((x * 4) & 0xFF) << 8 |
                                          static_cast<std::uint32_t>((y * 4) & 0xFF);
        }
    return pixels;
}

// The pixels are copied into the texture, so the caller may change its vector afterwards; setUp
// relies on this when it whitens the same pixels for the silhouette.
SDL_Texture* staticTexture(SDL_Renderer* renderer, const std::vector<std::uint32_t>& pixels) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, textureSize, textureSize);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), textureSize * 4);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

void setUp() {
    // The last argument 0 keeps a value already in the environment, which is how another driver
    // can be chosen. Both calls must come before the engine starts SDL.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine = hgeCreate(engineInterfaceVersion);
    engine->System_SetStateBool(HGE_WINDOWED, true);
    engine->System_SetStateInt(HGE_SCREENWIDTH, 1024);
    engine->System_SetStateInt(HGE_SCREENHEIGHT, 768);
    if (!engine->System_Initiate()) {
        std::fprintf(stderr, "engine start failed: %s\n", engine->System_GetErrorMessage());
        std::exit(1);
    }
    // The raw side borrows the engine's own renderer, so both ways run on the same backend. It is
    // fetched after System_Initiate has succeeded.
    auto* renderer = static_cast<SDL_Renderer*>(engineRenderer(engine));
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    std::printf("renderer: %s\n", info.name);

    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "velmora_bench_platform";
    std::filesystem::create_directories(folder);
    for (int n = 0; n < textureCount; ++n) {
        std::vector<std::uint32_t> pixels = texturePixels(n);
        std::string file = (folder / (std::to_string(n) + ".png")).string();
        // The surface wraps the vector's memory without copying it, so the pixels must stay alive
        // and unchanged until the surface is freed.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            pixels.data(), textureSize, textureSize, 32, textureSize * 4, SDL_PIXELFORMAT_ARGB8888);
        IMG_SavePNG(surface, file.c_str());
        SDL_FreeSurface(surface);
        textures.push_back(engine->Texture_Load(file.c_str()));

        rawTextures.push_back(staticTexture(renderer, pixels));
        // Sets red, green and blue to 255 and leaves alpha alone, giving a white shape with the
        // same soft edge. This must follow both the PNG save and the coloured texture's upload.
        for (std::uint32_t& p : pixels) p |= 0x00FFFFFF;
        rawSilhouettes.push_back(staticTexture(renderer, pixels));
        SDL_SetTextureBlendMode(rawTextures.back(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureBlendMode(rawSilhouettes.back(), SDL_BLENDMODE_ADD);
    }
    std::filesystem::remove_all(folder);
    target = engine->Target_Create(1024, 768, false);
    rawTarget =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1024, 768);

    // The draw list: spread over the target, a tint on every quad; the
    // mode-3 quads add a grey of 30, as a hovered button does.
    std::uint32_t seed = 12345;
    // A small congruential generator with a fixed seed, so each run gets the same layout. Unsigned
    // overflow wraps by definition; the shift drops the low bits, which repeat soonest, and the
    // remainder gives 0 to n - 1.
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
    };
    for (int i = 0; i < quadCount; ++i) {
        const int blend = i % 2 == 0 ? 2 : 3;
        // The ranges keep quads wholly inside the target: x is at most 959, so the right edge
        // reaches at most 1023, and y is at most 703, so the bottom reaches at most 767.
        float x = static_cast<float>(next(1024 - textureSize)),
              y = static_cast<float>(next(768 - textureSize));
        // Subtracting up to 63 touches the blue byte alone: 63 gives 0xFFFFFFC0, with alpha, red
        // and green still full.
        std::uint32_t colour =
            blend == 2 ? 0xFFFFFFFFu - static_cast<std::uint32_t>(next(64)) : 0xFF1E1E1Eu;
        const float size = static_cast<float>(textureSize);
        drawList.push_back(rectangleQuad(x, y, size, size, textures[i % textureCount], colour, blend));
    }
}

// Both timed loops call this inside the iteration; otherwise queued drawing could be charged to a
// later frame.
void finish(SDL_Renderer* renderer) {
    // Make the renderer carry out what it has queued.
    SDL_RenderFlush(renderer);
}

// Unpacks ARGB into SDL's separate bytes, the casts keeping the low eight bits: 0xFF1E1E1E becomes
// 30, 30, 30, 255. With white set, the colour is replaced but the alpha is kept.
SDL_Color colourOf(std::uint32_t argb, bool white) {
    if (white) return SDL_Color{255, 255, 255, static_cast<Uint8>(argb >> 24)};
    return SDL_Color{static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                     static_cast<Uint8>(argb), static_cast<Uint8>(argb >> 24)};
}

void drawThroughEngine() {
    engine->Gfx_BeginScene(target);
    engine->Gfx_Clear(0xFF000000);
    for (const engineQuad& quad : drawList) engine->Gfx_RenderQuad(&quad);
    engine->Gfx_EndScene();
}

// Each quad as one geometry call; colour addition as a second, additive
// call with the texture's silhouette.
void drawStraight(SDL_Renderer* renderer) {
    // Two triangles sharing the diagonal from corner 0 to corner 2, which relies on the quad's
    // corners running in order round its edge.
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderTarget(renderer, rawTarget);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (int i = 0; i < quadCount; ++i) {
        const engineQuad& quad = drawList[static_cast<std::size_t>(i)];
        int n = i % textureCount;
        bool adds = quad.blend == 3;
        SDL_Vertex vertices[4];
        for (int v = 0; v < 4; ++v)
            vertices[v] =
                SDL_Vertex{SDL_FPoint{quad.v[v].x, quad.v[v].y}, colourOf(quad.v[v].col, adds),
                           SDL_FPoint{quad.v[v].tx, quad.v[v].ty}};
        // Mode 2 multiplies the texture by the vertex colour here. Mode 3 passes white instead, so
        // the texture is drawn unchanged before its colour is added.
        SDL_RenderGeometry(renderer, rawTextures[n], vertices, 4, indices, 6);
        if (adds) {
            // The additive pass scales the colour by the silhouette's alpha: a grey of 30 adds 30
            // inside the disc, about 15 on its edge and nothing outside, so the quad's square does
            // not show.
            for (int v = 0; v < 4; ++v) vertices[v].color = colourOf(quad.v[v].col, false);
            SDL_RenderGeometry(renderer, rawSilhouettes[n], vertices, 4, indices, 6);
        }
    }
}

void engineFrame(benchmark::State& state) {
    auto* renderer = static_cast<SDL_Renderer*>(engineRenderer(engine));
    for (auto _ : state) {
        drawThroughEngine();
        finish(renderer);
    }
}

void rawFrame(benchmark::State& state) {
    auto* renderer = static_cast<SDL_Renderer*>(engineRenderer(engine));
    for (auto _ : state) {
        drawStraight(renderer);
        finish(renderer);
    }
}

// Keeps each benchmark's time per iteration for the ratio.
class ratioReporter : public benchmark::ConsoleReporter {
public:
    // Keyed by the registered benchmark name, in seconds per iteration. If a benchmark is
    // repeated, the last run's figure stays.
    std::map<std::string, double> seconds, cpuSeconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        // Aggregate rows such as means are skipped so they cannot overwrite a measured run. Times
        // arrive in the run's own unit, and dividing by its multiplier gives seconds: 2.5 ms /
        // 1000 = 0.0025.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                seconds[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                cpuSeconds[run.run_name.function_name] =
                    run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        // The base class still prints the usual table.
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    setUp();
    benchmark::RegisterBenchmark("engine_1000_quads", engineFrame)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
    benchmark::RegisterBenchmark("raw_sdl_1000_quads", rawFrame)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
    benchmark::Initialize(&argc, argv);
    // Both ways must draw the same picture for the times to compare.
    drawThroughEngine();
    int w = 0, h = 0;
    std::vector<std::uint32_t> engineImage = readTargetPixels(engine, target, &w, &h);
    auto* renderer = static_cast<SDL_Renderer*>(engineRenderer(engine));
    drawStraight(renderer);
    std::vector<std::uint32_t> straightImage(engineImage.size());
    // Reads the current render target, which drawStraight has left set to rawTarget, so no other
    // target may be set in between. The null rectangle means the whole target, and a row is w
    // pixels of 4 bytes.
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, straightImage.data(), w * 4);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < engineImage.size(); ++i)
        differing += engineImage[i] != straightImage[i];
    // The count is reported but does not stop the run; the reader judges from it whether the times
    // are comparable.
    std::printf("pixels that differ between the two pictures: %zu of %zu\n", differing,
                engineImage.size());
    ratioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double ours = reporter.seconds["engine_1000_quads"],
           raw = reporter.seconds["raw_sdl_1000_quads"];
    // A benchmark left out by a command-line filter has no entry, and the lookup yields 0; the
    // test then skips the line and avoids dividing by zero.
    if (ours > 0 && raw > 0)
        std::printf(
            "per frame: engine %.3f ms, raw SDL %.3f ms, ratio %.3f (processor time: ratio %.3f)\n",
            ours * 1000, raw * 1000, ours / raw,
            reporter.cpuSeconds["engine_1000_quads"] / reporter.cpuSeconds["raw_sdl_1000_quads"]);
    engine->Target_Free(target);
    engine->System_Shutdown();
    engine->Release();
    return 0;
}
