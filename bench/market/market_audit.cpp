// Does the bookmaker's book hold against simple strategies? Plays whole
// headless seasons from a seed, every race run through the race runtime as a
// race nobody watches is (so falls and pulled-up runners count), and backs
// runners at level stakes from the prices at the off recorded in each form
// card, paid as the bookmaker pays a win: the stake back plus the stake
// times the price.
//
//   market_audit [schedule 1..3] [jumps 0|1] [seasons] [seed]
//
// Prints the return on stakes per price band, for the first three in the
// betting and per kind of race, the favourites' strike rate, the mean book
// percentage and how the priced chances compare with the wins.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "play_day.h"
#include "season/form_book.h"
#include "world/bookmaker.h"
#include "world/form_card.h"
#include "world/game_world.h"
#include "world/racing_rules.h"
#include "world/season_table.h"

namespace {

// Plays a game day by day and totals what level bets on its races would have returned. main hands
// playDay a callback that takes the last card in the form book to audit::record, which ranks the
// runners by price and enters each one in the tallies it belongs to; print reports once the days
// are over. One audit gathers all the seasons. record asks the world's bookmaker what a price is
// worth, so cards must be recorded while the game is still open.
struct tally {
    long bets = 0;
    long winners = 0;
    double staked = 0;
    double returned = 0;
    // One unit is staked each time. At 4/1 a winner brings back 5, so one win in five such bets
    // returns exactly 100%.
    void back(bool won, float price) {
        ++bets;
        staked += 1;
        if (won) {
            ++winners;
            returned += 1 + price;
        }
    }
    void print(const char* name) const {
        // Both percentages divide by the bets or the stakes, so an empty tally prints a dash.
        if (bets == 0) {
            std::printf("  %-22s       -\n", name);
            return;
        }
        std::printf("  %-22s %6ld bets %5ld won (%5.1f%%)  return %6.1f%%\n", name, bets, winners,
                    100.0 * winners / bets, 100.0 * returned / staked);
    }
};

struct band {
    const char* name;
    float from;  // price value, inclusive
    float to;    // exclusive
};

// Each band starts where the one before ends, and the upper end is excluded, so a price falls in
// one band only: 4.0 belongs to 4/1-7/1. The 20/1-33/1 band runs up to 34 so that 33/1 is inside
// it.
constexpr band bands[] = {
    {"odds-on", 0.0f, 1.0f},       {"1/1-2/1", 1.0f, 2.0f},    {"2/1-4/1", 2.0f, 4.0f},
    {"4/1-7/1", 4.0f, 7.0f},       {"7/1-12/1", 7.0f, 12.0f},  {"12/1-20/1", 12.0f, 20.0f},
    {"20/1-33/1", 20.0f, 34.0f},   {"34/1 and longer", 34.0f, 1e9f},
};
constexpr int bandCount = sizeof(bands) / sizeof(bands[0]);

// Upper edges are excluded, so the last one lies above 1 to take in a chance of exactly 1.
constexpr double chanceBins[] = {0.0, 0.02, 0.05, 0.10, 0.15, 0.20, 0.30, 0.45, 0.60, 1.01};
// Ten edges enclose nine bins.
constexpr int chanceBinCount = sizeof(chanceBins) / sizeof(chanceBins[0]) - 1;

// The tallies overlap: a favourite at 3/1 counts in its band, its rank and its kind, so they must
// not be added together.
struct audit {
    tally byBand[bandCount];
    tally byRank[3];                 // favourite, second, third favourite
    tally byKindFavourite[4];        // flat handicap, flat other, hurdles, chases
    tally byKindLongShots[4];        // 20/1 and longer
    tally byKindBand[4][bandCount];
    long kindRaces[4] = {};
    long races = 0;
    double bookPercentage = 0;
    long calibrationRunners[chanceBinCount] = {};
    double calibrationExpected[chanceBinCount] = {};
    long calibrationWins[chanceBinCount] = {};

    void record(const formCard& c) {
        const raceDetails* race = c.pRaceDetails.get();
        const int n = c.runnerCount();
        if (race == nullptr || n < 2) return;
        // Places and runners both count from 1, so entry 1 is the winner's number on the card.
        const int winner = c.finishOrder[1];
        // A race without a winner that finished is left out before anything is counted, which
        // keeps the race counts and the bets in step.
        if (winner < 1 || winner > n || c.didNotFinish[winner] != 0) return;
        // The result indexes the kind arrays and the names in print, so the order must match
        // there. Any course kind other than 0 and 2 counts as chases.
        const int kind = c.courseKind() == 0 ? (racingRules::isHandicap(race->raceType) ? 0 : 1)
                         : c.courseKind() == 2 ? 2
                                               : 3;
        ++races;
        ++kindRaces[kind];
        bookPercentage += race->bookPercentage;
        // Runners by price, shortest first; equal prices keep card order.
        std::vector<int> order;
        // A price of 0 means none was recorded. Such a runner is not backed, and if it wins, all
        // the bets on that race lose.
        for (int i = 1; i <= n; ++i)
            if (race->price[i] != 0) order.push_back(i);
        // Compares the stored prices, not their values, so it relies on a larger stored price
        // meaning longer odds.
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return race->price[a] < race->price[b]; });
        for (std::size_t k = 0; k < order.size(); ++k) {
            const int i = order[k];
            const float v = theWorld.pBookmaker->priceValue(race->price[i]);
            const bool won = i == winner;
            for (const band& b : bands) {
                if (v >= b.from && v < b.to) {
                    // The distance from the start of the table is the band's index; b has to be a
                    // reference for this to work.
                    byBand[&b - bands].back(won, v);
                    byKindBand[kind][&b - bands].back(won, v);
                }
            }
            if (k < 3) byRank[k].back(won, v);
            if (k == 0) byKindFavourite[kind].back(won, v);
            if (v >= 20.0f) byKindLongShots[kind].back(won, v);
            // 4/1 gives 1 / 5 = 0.20, which falls in the bin starting there. Over a race these
            // chances add up to the book, so with a book above 100% they promise more than one
            // winner.
            const double chance = 1.0 / (v + 1.0);
            for (int bin = 0; bin < chanceBinCount; ++bin) {
                if (chance >= chanceBins[bin] && chance < chanceBins[bin + 1]) {
                    ++calibrationRunners[bin];
                    calibrationExpected[bin] += chance;
                    if (won) ++calibrationWins[bin];
                }
            }
        }
    }

    void print() const {
        static const char* kinds[4] = {"flat handicaps", "flat, other", "hurdles", "chases"};
        // The test avoids dividing by zero when no race was counted.
        std::printf("races %ld, mean book %.1f%%\n", races, races ? bookPercentage / races : 0.0);
        std::printf("level stakes by price band at the off:\n");
        for (int b = 0; b < bandCount; ++b) byBand[b].print(bands[b].name);
        std::printf("by place in the betting:\n");
        byRank[0].print("favourite");
        byRank[1].print("second favourite");
        byRank[2].print("third favourite");
        std::printf("by kind of race (favourites / 20/1 and longer):\n");
        for (int k = 0; k < 4; ++k) {
            std::printf(" %s: %ld races\n", kinds[k], kindRaces[k]);
            byKindFavourite[k].print("favourites");
            byKindLongShots[k].print("20/1 and longer");
            // A kind without races still shows its two dashes above but skips the empty bands.
            if (kindRaces[k] == 0) continue;
            for (int b = 0; b < bandCount; ++b) {
                const std::string name = std::string("  ") + bands[b].name;
                byKindBand[k][b].print(name.c_str());
            }
        }
        std::printf("priced chance against wins:\n");
        for (int bin = 0; bin < chanceBinCount; ++bin) {
            if (calibrationRunners[bin] == 0) continue;
            // The cap prints the top edge of 1.01 as 100%. The last figure is wins over expected
            // wins: below 1 means the runners won less often than their prices said.
            std::printf("  %4.0f%%-%3.0f%%  %7ld runners  expected %8.1f  won %6ld  (%.2fx)\n",
                        100 * chanceBins[bin], std::min(100.0, 100 * chanceBins[bin + 1]),
                        calibrationRunners[bin], calibrationExpected[bin], calibrationWins[bin],
                        calibrationExpected[bin] > 0 ? calibrationWins[bin] / calibrationExpected[bin]
                                                     : 0.0);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Text that is not a number becomes 0, so a bad schedule or season count is refused below,
    // while a bad jumps value means no jumps.
    const int schedule = argc > 1 ? std::atoi(argv[1]) : 1;
    const int jumps = argc > 2 ? std::atoi(argv[2]) : 0;
    const int seasons = argc > 3 ? std::atoi(argv[3]) : 8;
    const std::uint32_t seed = argc > 4 ? static_cast<std::uint32_t>(std::atol(argv[4])) : 1;
    if (schedule < 1 || schedule > 3 || seasons < 1) {
        std::fprintf(stderr, "usage: market_audit [schedule 1..3] [jumps 0|1] [seasons] [seed]\n");
        return 2;
    }
    std::filesystem::current_path(VELMORA_DATA_ROOT);
    const auto user = std::filesystem::temp_directory_path() / "velmora_market_audit";
    const auto started = std::chrono::steady_clock::now();
    // Lives outside the day loop, so its totals run over every season.
    audit a;
    days_play::startGame(schedule, jumps, 1, seed, user);
    // One game runs through all the seasons without a restart, so later seasons follow from the
    // earlier ones.
    const int days = seasons * theSeasonTable.daysInYear();
    for (int d = 0; d < days; ++d) {
        // The callback relies on the race just run being the last card in the book, and passes
        // over a missing card.
        days_play::playDay(1, [&] {
            if (const formCard* c = theFormBook.card(theFormBook.cardCount())) a.record(*c);
        });
    }
    days_play::endGame();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("schedule %d%s, %d seasons from seed %u (%.1f s)\n", schedule,
                jumps ? " with jumps" : "", seasons, seed, seconds);
    // The audit holds only its own totals, so it can be printed after the game has ended.
    a.print();
    return 0;
}
