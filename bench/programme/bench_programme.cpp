// A new programme day with its computer entries, and the processing of one
// race result, in a UK world built from the shipped data.
// Goals: under 2 ms for a programme day, under 0.2 ms for a result.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "race/race_engine.h"
#include "race/race_state.h"
#include "race/world_entrant.h"
#include "season/form_book.h"
#include "season/programme_generator.h"
#include "season/race_result.h"
#include "season/world_init.h"
#include "util/random.h"
#include "world/game_options.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/race_programme.h"
#include "world/racing_rules.h"

namespace {

// A UK world with its first 37 days, built once for the run.
struct benchWorld {
    benchWorld() {
        std::filesystem::current_path(VELMORA_DATA_ROOT);
        user = std::filesystem::temp_directory_path() / "velmora_bench_programme";
        std::filesystem::create_directories(user / "data" / "1" / "edited names");
        std::filesystem::create_directories(user / "saves");
        theGameOptions.setUserFolder((user.string() + "/").c_str());
        theWorld.schedule = 1;
        theWorld.jumpsRacing = 0;
        initialiseWorld(0);
        setRandomState(11);
        theFormBook.reset();
        rollProgramme();
        viewWidth = 1024;
    }
    ~benchWorld() {
        theWorld.programme.clearDays();
        theWorld.pToday = nullptr;
        freeWorldData();
        std::error_code error;
        std::filesystem::remove_all(user, error);
    }
    std::filesystem::path user;
};

benchWorld& world() {
    static benchWorld w;
    return w;
}

// What the day cycle does for every horse: entries of past days go.
void dropPastEntries() {
    for (int id = 1; id <= gameWorld::lastHorse; ++id)
        if (gc::horse* h = theWorld.horses[static_cast<std::size_t>(id)])
            h->dropEntriesUpTo(theWorld.today - 1);
}

void forgetAllEntries() {
    for (int id = 1; id <= gameWorld::lastHorse; ++id)
        if (gc::horse* h = theWorld.horses[static_cast<std::size_t>(id)]) h->entryCount = 0;
}

void newProgrammeDay(benchmark::State& state) {
    world();
    const int firstDay = theWorld.today;
    for (auto _ : state) {
        state.PauseTiming();
        theWorld.programme.dropOldestDay();
        ++theWorld.today;
        dropPastEntries();
        if (theWorld.today > firstDay + 150) {
            // Back to the start of the season with a fresh window.
            theWorld.programme.clearDays();
            forgetAllEntries();
            theWorld.today = firstDay;
            rollProgramme();
            theWorld.programme.dropOldestDay();
            ++theWorld.today;
        }
        state.ResumeTiming();
        theWorld.programme.addDay(buildProgrammeDay(raceProgramme::maxDays));
    }
    theWorld.programme.clearDays();
    forgetAllEntries();
    theWorld.today = firstDay;
    rollProgramme();
}

void processOneResult(benchmark::State& state) {
    world();
    meeting* m = theWorld.pToday->getMeeting(1);
    int raceNumber = 1;
    while (raceNumber < m->raceCount && theWorld.pToday->getRace(1, raceNumber)->runners < 6)
        ++raceNumber;
    for (auto _ : state) {
        state.PauseTiming();
        m->nextRace = raceNumber;
        racingRules::setCurrentMeeting(1);
        preRaceUpdate();
        setProgrammeRace(nullptr);
        prepareRace(1, 0, 0);
        settlePreparedRace();
        state.ResumeTiming();
        bool newRecord = false;
        int winnerTime = 0;
        processRaceResult(true, newRecord, winnerTime);
        benchmark::DoNotOptimize(winnerTime);
    }
}

}  // namespace

BENCHMARK(newProgrammeDay)->Unit(benchmark::kMillisecond);
BENCHMARK(processOneResult)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
