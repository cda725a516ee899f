// The work after a race that the form book, ratings and bets do: recording a
// card into a full book, revising the field's ratings, settling a race's bets,
// and a name search over a full book.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "season/form_book.h"
#include "season/race_ratings.h"
#include "util/random.h"
#include "world/bet.h"
#include "world/bookmaker.h"
#include "world/course.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/jockey.h"
#include "world/programme_day.h"
#include "world/trainer.h"

namespace {

// The set-up loops number horses, jockeys and runners from 1 to this figure and leave slot 0 of
// the tables alone. The bets wrap round it, so their runner numbers stay within 1 to 16.
constexpr int fieldSize = 16;

// A field of horses on one flat course and a finished race over 8 furlongs.
struct benchWorld {
    // The random state is fixed before the horses are made, so anything drawn from it repeats from
    // run to run.
    benchWorld() {
        setRandomState(99);
        theWorld.schedule = 1;
        theWorld.gameYear = 1;
        theWorld.today = 150;
        track = std::make_unique<course>();
        track->setId(5);
        // The world gets bare pointers here and to the horses below, while this struct's members
        // own the objects.
        theWorld.courses[0][5] = track.get();
        for (int i = 1; i <= fieldSize; ++i) {
            horses.push_back(std::make_unique<gc::horse>(200 + i, 0, 1));
            gc::horse& h = *horses.back();
            h.id = i;
            h.serial = i;
            h.officialRating[0] = 60 + i;
            theWorld.horses[i] = &h;
            jockeys.push_back(std::make_unique<gc::jockey>(i, false));
            jockeys.back()->id = i;
            race.pHorseRef[i] = &h;
            race.pJockeyRef[i] = jockeys.back().get();
        }
        race.runners = fieldSize;
        race.raceType = 5;
        race.distance = 8;
        race.day = 150;
        track_meeting.courseId = 5;
        track_meeting.mainGoing = 4;
        track_meeting.nextRace = 1;
        record.reset(fieldSize, 8);
        // The record points at members of this same struct, so a benchWorld must not be copied or
        // moved once built.
        record.pMeeting = &track_meeting;
        record.pRaceDetails = &race;
        // Totals fall by 60 a runner, from 4940 for runner 1 to 4040 for runner 16, so no two tie.
        for (int i = 1; i <= fieldSize; ++i) record.finishTotals[i] = 5000 - 60 * i;
    }
    // The body runs before the members are freed, so the global world lets go of the horses and
    // course while they still exist. The next benchmark in the process uses the same world.
    ~benchWorld() {
        for (auto& slot : theWorld.horses) slot = nullptr;
        theWorld.courses[0][5] = nullptr;
    }

    std::unique_ptr<course> track;
    std::vector<std::unique_ptr<gc::horse>> horses;
    std::vector<std::unique_ptr<gc::jockey>> jockeys;
    raceDetails race;
    meeting track_meeting;
    raceReplayRecord record;
};

// The book is filled to capacity before timing, so each timed recording meets a full one. The book
// is global, hence the clearing at both ends.
void recordAndRate(benchmark::State& state) {
    benchWorld w;
    gFormBook& book = theFormBook;
    book.clear();
    for (int n = 0; n < gFormBook::capacity; ++n) book.recordRace(w.track.get(), w.record, nullptr);
    std::int32_t codes[runnerSlots] = {};
    for (auto _ : state) {
        book.recordRace(w.track.get(), w.record, nullptr);
        raceRatingInput in;
        // Read after recordRace, so the ratings are worked from what the book holds once this pass
        // has recorded.
        in.card = book.currentCard();
        in.resultCodes = codes;
        rateRace(in);
        benchmark::DoNotOptimize(book.cardCount());
    }
    book.clear();
}
BENCHMARK(recordAndRate);

// Each pass starts from a fresh hundred bets placed with the clock stopped, so the settling alone
// is timed.
void settleHundredBets(benchmark::State& state) {
    benchWorld w;
    gc::bookmaker bookie;
    bookie.initialise();
    bookie.payoutLimit = 30000;
    bookie.fixedStakeLimit = 5000;
    // Two more than the computer trainers makes index computerTrainers + 1, the player's place,
    // the last valid one.
    theWorld.trainers.assign(gameWorld::computerTrainers + 2, nullptr);
    auto player = gc::trainer::makePlayer(1000000000);
    theWorld.trainers[gameWorld::computerTrainers + 1] = player.get();
    for (auto _ : state) {
        state.PauseTiming();
        bookie.deleteAllBets();
        for (int n = 0; n < 100; ++n) {
            betRequest r;
            r.player = 1;
            r.day = 150;
            r.meeting = 1;
            r.raceNumber = 1;
            // With 16 runners, n = 0 pairs 1 with 2 and n = 15 pairs 16 with 1. The types run 1 to
            // 4 in turn, 25 bets of each.
            r.runner1 = 1 + n % fieldSize;
            r.horse1 = r.runner1;
            r.runner2 = 1 + (n + 1) % fieldSize;
            r.horse2 = r.runner2;
            r.type = 1 + n % 4;
            r.cell1 = 30;
            r.cell2 = 34;
            r.race = &w.race;
            int stake = 10;
            bool placed = false;
            bookie.placeBet(r, stake, placed);
        }
        state.ResumeTiming();
        bookie.settleBets(150, 1, 1, 1, 2, 3, 4, fieldSize, true);
    }
    bookie.deleteAllBets();
    // The table holds a bare pointer to the local player, so it is emptied before the player is
    // freed on return.
    theWorld.trainers.clear();
}
BENCHMARK(settleHundredBets);

void searchFullBook(benchmark::State& state) {
    benchWorld w;
    // Index 3 is runner 4, as the vector counts from 0. The name is set before the cards are
    // recorded, and the search asks for it in lower case.
    w.horses[3]->setName("Search Me");
    theFormBook.clear();
    for (int n = 0; n < gFormBook::capacity; ++n) theFormBook.recordRace(w.track.get(), w.record, nullptr);
    for (auto _ : state) {
        benchmark::DoNotOptimize(theFormBook.searchFormBook("search", nullptr, 0, 0, 0, true, 0, 0));
    }
    theFormBook.clear();
}
BENCHMARK(searchFullBook);

}  // namespace

BENCHMARK_MAIN();
