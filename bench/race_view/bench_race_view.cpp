// The race view's costs with 30 runners: one frame mid-race outside the
// rasteriser (the engine ignores drawing outside a scene, so the view's own
// work is what is timed), and a 24-furlong chase settled at once against the
// headless driver running the same race.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "gui/text_styles.h"
#include "platform/engine.h"
#include "platform/engine_testing.h"
#include "race/race_driver.h"
#include "race_art.h"
#include "race_view/race_view.h"
#include "race_view_standin.h"
#include "util/random.h"

namespace fs = std::filesystem;

namespace {

std::uint32_t benchClock = 100000;
std::uint32_t clockReading() {
    return benchClock;
}

struct benchWorld {
    hgeEngine* engine = nullptr;
    guiFontSet fonts;
    std::unique_ptr<gfxImage> canvas;
    recordingRaceSound sound;

    benchWorld() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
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

void BM_ChaseSettledAtOnce(benchmark::State& state) {
    world();
    for (auto _ : state) {
        standInRaceGame game(5, 30, 24, standInCourse::fences, 0, 12);
        raceViewWiring.game = &game;
        quickRaceResult();
        benchmark::DoNotOptimize(theViewRunState.currentSection);
    }
}
BENCHMARK(BM_ChaseSettledAtOnce)->Unit(benchmark::kMillisecond);

void BM_ChaseByTheDriver(benchmark::State& state) {
    for (auto _ : state) {
        standInRaceGame game(5, 30, 24, standInCourse::fences, 0, 12);
        raceDriver driver(game.card, fixtureCourse::fences);
        driver.startLive();
        benchmark::DoNotOptimize(driver.runToFinish());
    }
}
BENCHMARK(BM_ChaseByTheDriver)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
