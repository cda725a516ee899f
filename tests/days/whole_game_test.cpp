// Whole games without display: a world is loaded from a schedule's shipped
// data, players are added, and every race of every day is decided by the
// race simulation and processed; days close, auctions are settled and the
// game moves on for more than a season, with the world's invariants checked
// after every day.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "play_day.h"
#include "race/race_state.h"
#include "season/day_cycle.h"
#include "season/form_book.h"
#include "season/people_loaders.h"
#include "season/programme_generator.h"
#include "season/race_conditions.h"
#include "season/race_result.h"
#include "season/world_init.h"
#include "test_support/scratch.h"
#include "util/random.h"
#include "world/auction.h"
#include "world/game_options.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/news_list.h"
#include "world/programme_day.h"
#include "world/race_details.h"
#include "world/race_programme.h"
#include "world/race_replay_record.h"
#include "world/racing_rules.h"
#include "world/trainer.h"

namespace {

// One row of the suite. The values after the name go straight to startGame; the test body reads
// players again to know whose money to follow, and jumps to know whether fallers must turn up.
struct gameSetting {
    const char* name;
    int schedule;
    int jumps;
    int players;
    std::uint32_t seed;
};

// GoogleTest finds this by argument lookup and prints the name in failure messages instead of the
// raw bytes of the struct.
void PrintTo(const gameSetting& s, std::ostream* os) { *os << s.name; }

class WholeGame : public ::testing::TestWithParam<gameSetting> {
  protected:
    // The working folder moves to the source tree before startGame, so relative paths resolve
    // there, while the scratch folder is passed as the user's folder. A failed start is fatal,
    // which makes GoogleTest skip the test body but still run TearDown.
    void SetUp() override {
        const gameSetting& s = GetParam();
        previous = std::filesystem::current_path();
        std::filesystem::current_path(testing_support::sourceDir());
        ASSERT_TRUE(days_play::startGame(s.schedule, s.jumps, s.players, s.seed, user.path()));
    }
    // The game is ended before the working folder, which is shared by the whole process, is put
    // back.
    void TearDown() override {
        days_play::endGame();
        std::filesystem::current_path(previous);
    }

    testing_support::scratchFolder user;
    std::filesystem::path previous;
};

// Ledger amounts are in hundredths of the money unit.
std::int64_t bookedToday(const gc::trainer& t, int today) {
    // Hundredths are summed first and divided once. Entries of 150 and 250 give 4; dividing each
    // one first would lose the halves and give 3.
    std::int64_t sum = 0;
    for (int n = 1; n <= t.ledgerCount(); ++n) {
        if (t.ledgerEntry(n)->day == today) sum += t.ledgerEntry(n)->amount;
    }
    return sum / 100;
}

// Walks trainers, programme and horses in turn, so links are checked from both ends. A failed
// ASSERT leaves just this function, so the caller has to ask HasFatalFailure before going on.
void checkInvariants(int dayNumber) {
    SCOPED_TRACE("day " + std::to_string(dayNumber));
    // Shared by the lists of all trainers, so a horse listed twice is caught both within one
    // stable and across two.
    std::set<const gc::horse*> listed;
    for (int n = 1; n <= racingRules::lastTrainerIndex(); ++n) {
        const gc::trainer* t = theWorld.trainers[static_cast<std::size_t>(n)];
        ASSERT_NE(t, nullptr);
        ASSERT_GE(t->trainingCount, 0);
        // The count is bounded before it is used to index trainingList, whose entries are read
        // from 1.
        ASSERT_LE(t->trainingCount, gc::trainer::maxHorses);
        for (int k = 1; k <= t->trainingCount; ++k) {
            const gc::horse* h = t->trainingList[k];
            ASSERT_NE(h, nullptr);
            ASSERT_TRUE(listed.insert(h).second) << "horse " << h->id << " in two lists";
            ASSERT_EQ(theWorld.horses[static_cast<std::size_t>(h->id)], h);
            ASSERT_EQ(h->pTrainer, t) << "horse " << h->id << " points back to its trainer";
        }
    }
    // Between seasons the programme can have no days; the loop is then skipped and nothing fails.
    for (int row = 1; row <= theWorld.programme.dayCount(); ++row) {
        const day* d = theWorld.programme.getDay(row);
        ASSERT_NE(d, nullptr);
        for (int m = 1; m <= d->meetingCount; ++m) {
            const meeting* mt = d->getMeeting(m);
            ASSERT_NE(mt, nullptr);
            for (int r = 1; r <= mt->raceCount; ++r) {
                const raceDetails* race = d->getRace(m, r);
                ASSERT_NE(race, nullptr);
                // A race keeps its day of the year.
                ASSERT_EQ(race->day, (racingRules::rowToDay(row) - 1) % 365 + 1)
                    << "row " << row << " holds the races of another day";
                for (int i = 1; i <= race->runners; ++i) {
                    const gc::horse* h = race->pHorseRef[i];
                    ASSERT_NE(h, nullptr);
                    // The range is checked first because the id is then used as an index into the
                    // world's horses.
                    ASSERT_GE(h->id, 1);
                    ASSERT_LE(h->id, gameWorld::lastHorse);
                    ASSERT_EQ(theWorld.horses[static_cast<std::size_t>(h->id)], h)
                        << "an entry points at a horse no longer in the world";
                }
            }
        }
    }
    // The opposite direction to the loop above: from a horse's own entries to the races they name.
    // Empty slots are normal and skipped.
    for (int n = 1; n <= gameWorld::lastHorse; ++n) {
        const gc::horse* h = theWorld.horses[static_cast<std::size_t>(n)];
        if (h == nullptr) continue;
        ASSERT_LE(h->entryCount, gc::horse::maxEntries);
        for (int e = 1; e <= h->entryCount; ++e) {
            // Entries store a day, while the programme is addressed by row. A row below 1 has
            // already dropped out of the window.
            const int row = racingRules::dayToRow(h->entryDay[e]);
            ASSERT_GE(row, 1) << "horse " << n << " keeps an entry of a past day";
            const raceDetails* race =
                theWorld.programme.getRace(row, h->entryMeeting[e], h->entryRace[e]);
            ASSERT_NE(race, nullptr) << "horse " << n << " entry " << e << " day "
                                     << h->entryDay[e] << " row " << row;
        }
    }
    ASSERT_LE(theNewsList.getCount(), 100);
    // The year is expected to stay 1 for the whole run, even after the season turns over.
    ASSERT_EQ(theWorld.gameYear, 1);
}

TEST_P(WholeGame, PlaysMoreThanASeasonDayByDay) {
    // Keyed by slot number and not by pointer, because a horse may be gone from its slot by the
    // time the ages are compared.
    std::map<int, int> agesAtStart;
    for (int n = 1; n <= gameWorld::lastHorse; ++n) {
        if (const gc::horse* h = theWorld.horses[static_cast<std::size_t>(n)]) agesAtStart[n] = h->age;
    }
    const int firstDay = theWorld.today;
    int lotsOffered = 0;
    int liveRaces = 0;
    int liveResultCodes = 0;
    int lotsSold = 0;
    int racesRun = 0;
    bool emptied = false;
    bool rebuilt = false;
    // 400 days is more than the 365 of a year, so the run passes through the end of one programme
    // and the building of the next.
    for (int dayNumber = 0; dayNumber < 400; ++dayNumber) {
        // Balances are taken before the day is played. Players sit directly after the computer
        // trainers, so player 1 is at computerTrainers + 1.
        std::map<const gc::trainer*, std::int64_t> balances;
        for (int p = 1; p <= GetParam().players; ++p) {
            const gc::trainer* t = theWorld.trainers[gameWorld::computerTrainers + p];
            balances[t] = t->balance;
        }
        // Copied now because playing the day moves theWorld.today on, and the ledger must be
        // searched for the day just played.
        const int today = theWorld.today;
        const days_play::dayTally tally = days_play::playDay(12);
        ASSERT_FALSE(tally.unfinished) << "day " << dayNumber << " ran every race and closed";
        racesRun += tally.races;
        liveRaces += tally.liveRaces;
        liveResultCodes += tally.liveResultCodes;
        lotsOffered += tally.lotsOffered;
        lotsSold += tally.lotsSold;
        checkInvariants(dayNumber);
        // Stops at the first broken day; playing on from a damaged world would bury the cause
        // under later failures.
        if (HasFatalFailure()) return;
        // Every movement of a player's money is in its ledger, except the
        // stable's running costs of the first day of the week, which only
        // take money.
        const bool costsDay = today % 7 == 0;
        for (const auto& [t, before] : balances) {
            if (costsDay) {
                // With 1000 before and 200 booked, an ordinary day must end at exactly 1200. On a
                // costs day 1150 passes as well, but 1250 fails, since money would have come from
                // nowhere.
                ASSERT_LE(t->balance, before + bookedToday(*t, today)) << "day " << dayNumber;
            } else {
                ASSERT_EQ(t->balance, before + bookedToday(*t, today)) << "day " << dayNumber;
            }
        }
        // The order matters: rebuilt can be set only once an empty programme has been seen, so the
        // programme present at the start does not count.
        if (theWorld.programme.dayCount() == 0) emptied = true;
        if (emptied && theWorld.programme.dayCount() > 0) rebuilt = true;
    }
    EXPECT_EQ(theWorld.today, firstDay + 400);
    EXPECT_GT(racesRun, 400);
    // A share of the races run and not a fixed count: with 4000 races, more than 200 must have
    // been live.
    EXPECT_GT(liveRaces, racesRun / 20) << "races run through the race runtime too";
    if (GetParam().jumps != 0) {
        EXPECT_GT(liveResultCodes, 0) << "jumps races run live have fallers or pulled-up runners";
    }
    EXPECT_GT(lotsOffered, 400);
    EXPECT_GT(lotsSold, 0) << "computer bidders buy horses at auction";
    EXPECT_TRUE(emptied) << "the programme window empties after the season";
    EXPECT_TRUE(rebuilt) << "and is built again for the next";
    for (const auto& [n, age] : agesAtStart) {
        const gc::horse* h = theWorld.horses[static_cast<std::size_t>(n)];
        // Slots now empty and horses whose age reads 0 are left out; the others must show their
        // starting age.
        if (h != nullptr && h->age != 0) {
            EXPECT_EQ(h->age, age) << "no horse ages in play";
        }
    }
}

// The lambda turns the name into part of the test's name, so names must be unique and hold just
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(EverySchedule, WholeGame,
                         ::testing::Values(gameSetting{"UkFlat", 1, 0, 1, 11},
                                           gameSetting{"UkFlatAndJumps", 1, 1, 3, 22},
                                           gameSetting{"Usa", 2, 0, 6, 33},
                                           gameSetting{"Australia", 3, 0, 2, 44}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
