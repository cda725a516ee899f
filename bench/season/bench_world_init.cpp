// Building and freeing a whole world from the shipped data of each schedule.
// Goal: initialiseWorld under 50 ms.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "season/world_init.h"
#include "world/game_options.h"
#include "world/game_world.h"

namespace {

// Runs from the project folder, with the edited-name copies kept in a
// scratch user folder so the shipped files are read every time.
struct benchFolders {
    benchFolders() {
        std::filesystem::current_path(VELMORA_DATA_ROOT);
        user = std::filesystem::temp_directory_path() / "velmora_bench_user";
        for (int s = 1; s <= 3; ++s)
            std::filesystem::create_directories(user / "data" / std::to_string(s) / "edited names");
        theGameOptions.setUserFolder((user.string() + "/").c_str());
    }
    ~benchFolders() {
        std::error_code error;
        std::filesystem::remove_all(user, error);
    }
    std::filesystem::path user;
};

void initialiseWorldFor(benchmark::State& state) {
    static benchFolders folders;
    theWorld.schedule = static_cast<int>(state.range(0));
    theWorld.jumpsRacing = static_cast<int>(state.range(1));
    for (auto _ : state) {
        initialiseWorld(1);
        state.PauseTiming();
        freeWorldData();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(initialiseWorldFor)
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({2, 0})
    ->Args({3, 0})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
