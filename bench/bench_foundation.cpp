// Figures for the lowest layer: random draws and reading a large data file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "util/random.h"
#include "util/text_format.h"
#include "world/data_file_reader.h"

// Small timings run by Google Benchmark's own main. Set-up stands ahead of each state loop, so
// only the loop body is timed, and results go to DoNotOptimize so that the compiler can't drop the
// work.
static void randomDraws(benchmark::State& state) {
    // A fixed state gives repeated runs the same draws.
    setRandomState(1);
    int sum = 0;
    for (auto _ : state) {
        sum += randomInt(100);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(randomDraws);

static void formatIntoScratch(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(formatText500(textScratch, "%s won by %i lengths", "Silver Arrow", 3));
    }
}
BENCHMARK(formatIntoScratch);

// A horses file's worth of names (10326 lines) read, cleaned and split.
static void readLargeFile(benchmark::State& state) {
    std::string path = (std::filesystem::temp_directory_path() / "velmora_bench_names.dat").string();
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fprintf(f, "10326\r\n");
        // Row 2 reads "2. Silver Arrow 2 (note),14".
        for (int i = 0; i < 10326; ++i) std::fprintf(f, "%i. Silver Arrow %i (note),%i\r\n", i, i, i * 7);
        // Closing flushes the buffered rows; without it the reader could meet a cut-off file.
        std::fclose(f);
    }
    long fields = 0;
    for (auto _ : state) {
        dataFileReader reader;
        reader.open(path.c_str(), "rb");
        int count = 0;
        // The count line is taken first, so the loop below sees only rows.
        reader.readIntLine(count);
        char name[31];
        while (reader.nextLine()) {
            reader.nextTextField(name, sizeof name, true);
            int v = 0;
            reader.nextIntField(v);
            fields += v;
        }
        benchmark::DoNotOptimize(fields);
    }
    // Counting rows as items makes the report show rows per second.
    state.SetItemsProcessed(state.iterations() * 10326);
    std::filesystem::remove(path);
}
BENCHMARK(readLargeFile)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
