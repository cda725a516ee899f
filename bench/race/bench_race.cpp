// Time to decide one race: set-up, ratings, step plans, every step and the
// finish, for fields of 8, 16 and 30 runners over 5, 12 and 24 furlongs.

#include <benchmark/benchmark.h>

#include "race/basic_entrant.h"
#include "race/race_engine.h"
#include "util/random.h"

namespace {

void decideRace(benchmark::State& state) {
    const int runners = static_cast<int>(state.range(0));
    const int furlongs = static_cast<int>(state.range(1));
    static raceCard card;
    static basicEntrant entrants[runnerSlots];
    unsigned seed = 1;
    viewWidth = 1024;
    for (auto _ : state) {
        state.PauseTiming();
        setRandomState(seed++);
        randomRaceCard(card, entrants, runners, furlongs, furlongs > 20);
        state.ResumeTiming();
        setCurrentRace(&card);
        prepareRace(1, 0, 0);
        settlePreparedRace();
        benchmark::DoNotOptimize(theRace.winnerTimeMs);
    }
}

}  // namespace

BENCHMARK(decideRace)
    ->ArgsProduct({{8, 16, 30}, {5, 12, 24}})
    ->ArgNames({"runners", "furlongs"})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
