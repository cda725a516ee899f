// The race view's costs with 30 runners: one frame mid-race outside the
// rasteriser (the engine ignores drawing outside a scene, so the view's own
// work is what is timed); the same frame drawn into a target against its
// recorded quads handed to SDL raw (the ratio is printed); and a 24-furlong
// chase settled at once against the headless driver running the same race
// (the view's geometry and the sections its waypoints gave).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "gui/text_styles.h"
#include "platform/engine.h"
#include "platform/engine_testing.h"
#include "race/race_driver.h"
#include "race_art.h"
#include "race_view/race_view.h"
#include "race_view_standin.h"
#include "util/random.h"
#include "../gui/ratio_reporter.h"

namespace fs = std::filesystem;

namespace {

std::uint32_t benchClock = 100000;
std::uint32_t clockReading() {
    return benchClock;
}
// The set-up's reseeding reads this clock, so every run times the same races.
std::int32_t seedClock() {
    return 1199145600;
}

struct benchWorld {
    hgeEngine* engine = nullptr;
    guiFontSet fonts;
    std::unique_ptr<gfxImage> canvas;
    recordingRaceSound sound;

    benchWorld() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setRandomClock(seedClock);
        const fs::path run = fs::temp_directory_path() / ("race_view_bench_" + std::to_string(getpid()));
        fs::create_directories(run);
        fs::current_path(run);
        writeRaceArt(run.string());
        fs::create_directories(run / "fonts");
        for (const auto& e : fs::directory_iterator(VELMORA_FONT_DIR))
            fs::copy_file(e.path(), run / "fonts" / e.path().filename(), fs::copy_options::skip_existing);
        writeWaypointFile(run.string(), 1, 7, fixtureWaypointLine(false, true));
        writeWaypointFile(run.string(), 1, 12, fixtureWaypointLine(true, true));
        engine = hgeCreate(engineInterfaceVersion);
        engine->System_SetStateBool(HGE_WINDOWED, true);
        engine->System_SetStateInt(HGE_SCREENWIDTH, 1024);
        engine->System_SetStateInt(HGE_SCREENHEIGHT, 768);
        engine->System_Initiate();
        fonts.loadFonts();
        fonts.defineGameStyles();
        canvas = gfxImage::createTarget(1024, 768, true);
        while (!theRaceScene.loadRaceFramesStep()) {
        }
        theRaceScene.loadRaceTextures();
        raceViewWiring.engine = engine;
        raceViewWiring.fonts = &fonts;
        raceViewWiring.sound = &sound;
        raceViewWiring.canvas = canvas.get();
        raceViewWiring.clock = clockReading;
    }
};

benchWorld& world() {
    static benchWorld w;
    return w;
}

void BM_ViewFrameMidRace(benchmark::State& state) {
    world();
    standInRaceGame game(3, 30, 16, standInCourse::fences, 0, 12);
    raceViewWiring.game = &game;
    watchRace();
    while (theViewRunState.currentSection < 20) {
        benchClock += 16;
        raceViewFrame();
    }
    for (auto _ : state) {
        benchClock += 16;
        raceViewFrame();
        if (theViewRunState.currentSection > 50) {
            state.PauseTiming();
            watchRace();
            while (theViewRunState.currentSection < 20) {
                benchClock += 16;
                raceViewFrame();
            }
            state.ResumeTiming();
        }
    }
    freeRaceView();
}
BENCHMARK(BM_ViewFrameMidRace)->Unit(benchmark::kMicrosecond);

// A fences race of 30 brought to segment 20 and drawn there into a target.
hTarget drawTarget = 0;
standInRaceGame* drawnGame = nullptr;
std::vector<recordedDraw> frameDraws;

void bringToMidRace() {
    watchRace();
    while (theViewRunState.currentSection < 20) {
        benchClock += 16;
        raceViewFrame();
    }
    // The strip was painted on the way, which leaves the screen's scene open.
    world().engine->Gfx_EndScene();
}

void drawnFrame() {
    benchClock += 16;
    world().engine->Gfx_BeginScene(drawTarget);
    world().engine->Gfx_Clear(0xFF000000);
    raceViewFrame();
    world().engine->Gfx_EndScene();
}

void finish() {
    SDL_RenderFlush(static_cast<SDL_Renderer*>(engineRenderer(world().engine)));
}

void BM_ViewFrameDrawn(benchmark::State& state) {
    raceViewWiring.game = drawnGame;
    bringToMidRace();
    for (auto _ : state) {
        drawnFrame();
        finish();
        if (theViewRunState.currentSection > 50) {
            state.PauseTiming();
            bringToMidRace();
            state.ResumeTiming();
        }
    }
}

SDL_Color colourOf(std::uint32_t argb) {
    return SDL_Color{static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                     static_cast<Uint8>(argb), static_cast<Uint8>(argb >> 24)};
}

// The frame's recorded quads, lines and clears as SDL calls of their own.
void BM_SameQuadsRawSDL(benchmark::State& state) {
    hgeEngine* e = world().engine;
    auto* renderer = static_cast<SDL_Renderer*>(engineRenderer(e));
    auto* target = static_cast<SDL_Texture*>(engineTexture(e, e->Target_GetTexture(drawTarget)));
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    for (auto _ : state) {
        SDL_SetRenderTarget(renderer, target);
        for (const recordedDraw& d : frameDraws) {
            if (d.what == recordedDraw::quad) {
                const engineQuad& q = d.quadDrawn;
                SDL_Vertex v[4];
                for (int k = 0; k < 4; ++k)
                    v[k] = SDL_Vertex{SDL_FPoint{q.v[k].x, q.v[k].y}, colourOf(q.v[k].col),
                                      SDL_FPoint{q.v[k].tx, q.v[k].ty}};
                SDL_RenderGeometry(renderer,
                                   q.tex ? static_cast<SDL_Texture*>(engineTexture(e, q.tex))
                                         : nullptr,
                                   v, 4, indices, 6);
            } else if (d.what == recordedDraw::line) {
                const SDL_Color c = colourOf(d.colour);
                SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
                SDL_RenderDrawLineF(renderer, d.x1, d.y1, d.x2, d.y2);
            } else if (d.what == recordedDraw::clear) {
                const SDL_Color c = colourOf(d.colour);
                SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
                SDL_RenderClear(renderer);
            }
        }
        finish();
    }
}

// Fences races of 30 on the course, settled at once as the day flow does.
void settleFencesRaces(benchmark::State& state, unsigned seed, int furlongs, int direction) {
    world();
    for (auto _ : state) {
        standInRaceGame game(seed, 30, furlongs, standInCourse::fences, direction, 12);
        raceViewWiring.game = &game;
        quickRaceResult();
        benchmark::DoNotOptimize(theViewRunState.currentSection);
    }
}

void BM_ChaseSettledAtOnce(benchmark::State& state) {
    settleFencesRaces(state, 5, 24, 0);
}
BENCHMARK(BM_ChaseSettledAtOnce)->Unit(benchmark::kMillisecond);

// The longest race there is, settled within the one frame it is asked in.
void BM_LongestRaceSettledAtOnce(benchmark::State& state) {
    settleFencesRaces(state, 7, 36, 1);
}
BENCHMARK(BM_LongestRaceSettledAtOnce)->Unit(benchmark::kMillisecond);

// The view's own race: the geometry it sets up and the section facts it
// hands over, taken from one settled run and handed to the driver.
drivenLayout shownChase() {
    world();
    standInRaceGame game(5, 30, 24, standInCourse::fences, 0, 12);
    raceViewWiring.game = &game;
    quickRaceResult();
    return game.shownLayout();
}

void BM_ChaseByTheDriver(benchmark::State& state) {
    const drivenLayout shown = shownChase();
    for (auto _ : state) {
        standInRaceGame game(5, 30, 24, standInCourse::fences, 0, 12);
        raceDriver driver(game.card, fixtureCourse::fences, shown);
        driver.startLive();
        benchmark::DoNotOptimize(driver.runToFinish());
    }
}
BENCHMARK(BM_ChaseByTheDriver)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    world();
    drawTarget = world().engine->Target_Create(1024, 768, false);
    standInRaceGame game(3, 30, 16, standInCourse::fences, 0, 12);
    raceViewWiring.game = &game;
    drawnGame = &game;
    bringToMidRace();
    recordDraws(world().engine, true);
    drawnFrame();
    frameDraws = recordedDraws(world().engine);
    recordDraws(world().engine, false);
    benchmark::RegisterBenchmark("BM_ViewFrameDrawn", BM_ViewFrameDrawn)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_SameQuadsRawSDL", BM_SameQuadsRawSDL)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    ratioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double drawn = reporter.seconds["BM_ViewFrameDrawn"];
    const double raw = reporter.seconds["BM_SameQuadsRawSDL"];
    if (drawn > 0 && raw > 0)
        std::printf("view frame drawn %.3f ms, its %zu draws raw through SDL %.3f ms, ratio %.2f\n",
                    drawn * 1000, frameDraws.size(), raw * 1000, drawn / raw);
    const double instant = reporter.seconds["BM_ChaseSettledAtOnce"];
    const double driver = reporter.seconds["BM_ChaseByTheDriver"];
    if (instant > 0 && driver > 0)
        std::printf("chase settled at once %.2f ms, by the driver %.2f ms, ratio %.2f\n",
                    instant * 1000, driver * 1000, instant / driver);
    const double longest = reporter.seconds["BM_LongestRaceSettledAtOnce"];
    if (longest > 0)
        std::printf("a 36-furlong race of 30 settled at once %.2f ms, a frame at 60 Hz 16.67 ms\n",
                    longest * 1000);
    freeRaceView();
    world().engine->Target_Free(drawTarget);
    return 0;
}
