// A season of the UK flat and jumps schedule played without display: every
// race of every day decided by the race simulation and processed, each day
// closed, its auction settled and the next day begun. Prints the time per
// season and per day. Goal: a whole season in under 2 seconds.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "play_day.h"
#include "world/season_table.h"

namespace {

std::filesystem::path userFolder() {
    static const std::filesystem::path user = [] {
        std::filesystem::current_path(VELMORA_DATA_ROOT);
        return std::filesystem::temp_directory_path() / "velmora_bench_days";
    }();
    return user;
}

void BM_SeasonUkFlatAndJumps(benchmark::State& state) {
    std::uint32_t seed = 1;
    std::int64_t days = 0;
    std::int64_t races = 0;
    for (auto _ : state) {
        state.PauseTiming();
        days_play::startGame(1, 1, 2, seed++, userFolder());
        state.ResumeTiming();
        // A season: every day of the year from the first, jumps running
        // through the turn of the year.
        for (int d = 0; d < theSeasonTable.daysInYear(); ++d) {
            races += days_play::playDay().races;
            ++days;
        }
        state.PauseTiming();
        days_play::endGame();
        state.ResumeTiming();
    }
    state.counters["days"] = static_cast<double>(days);
    state.counters["races"] = static_cast<double>(races);
    state.counters["s_per_day"] =
        benchmark::Counter(static_cast<double>(days), benchmark::Counter::kIsRate |
                                                           benchmark::Counter::kInvert);
}

BENCHMARK(BM_SeasonUkFlatAndJumps)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
