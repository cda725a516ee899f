// Time to settle one race through the headless driver: set-up, every frame
// of the runtime on its 48 ms clock with the simulation step at each section,
// and the finish; fields of 8, 16 and 30 runners, flat 5 and 12 furlongs and
// fences 24 furlongs.

#include <benchmark/benchmark.h>

#include "race/basic_entrant.h"
#include "race/race_driver.h"
#include "util/random.h"

namespace {

void settleRace(benchmark::State& state) {
    const int runners = static_cast<int>(state.range(0));
    const int furlongs = static_cast<int>(state.range(1));
    const bool fences = state.range(2) != 0;
    static raceCard card;
    static basicEntrant entrants[runnerSlots];
    unsigned seed = 1;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        setRandomState(seed++);
        randomRaceCard(card, entrants, runners, furlongs, fences);
        raceDriver driver(card, fences ? fixtureCourse::fences : fixtureCourse::flat);
        state.ResumeTiming();
        driver.startLive();
        frames += driver.runToFinish();
        benchmark::DoNotOptimize(driver.state.x[1]);
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(settleRace)
    ->ArgsProduct({{8, 16, 30}, {5, 12}, {0}})
    ->ArgsProduct({{8, 16, 30}, {24}, {1}})
    ->ArgNames({"runners", "furlongs", "fences"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
