#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "season/programme_generator.h"
#include "season/race_conditions.h"
#include "season/world_init.h"
#include "test_support/scratch.h"
#include "util/random.h"
#include "world/game_options.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/race_programme.h"
#include "world/racing_rules.h"
#include "world/season_table.h"
#include "world/trainer.h"

namespace {

struct scheduleCase {
    int schedule;
    int jumps;
};

// A fresh world of a schedule built from the shipped data files.
class WorldProgramme : public ::testing::TestWithParam<scheduleCase> {
  protected:
    void SetUp() override {
        previous = std::filesystem::current_path();
        std::filesystem::current_path(testing_support::sourceDir());
        for (int s = 1; s <= 3; ++s)
            std::filesystem::create_directories(user.path() / "data" / std::to_string(s) /
                                                "edited names");
        theGameOptions.setUserFolder((user.path().string() + "/").c_str());
        theWorld.schedule = GetParam().schedule;
        theWorld.jumpsRacing = GetParam().jumps;
        initialiseWorld(0);
        setRandomState(2024);
        theDistanceCycle = distanceCycle{};
    }
    void TearDown() override {
        theWorld.programme.clearDays();
        theWorld.pToday = nullptr;
        freeWorldData();
        std::filesystem::current_path(previous);
    }

    // Every race of the window: no horse twice on a day, fields within
    // limits, and each runner's entry recorded with its race.
    void expectSoundWindow() {
        const raceProgramme& p = theWorld.programme;
        for (int row = 1; row <= p.dayCount(); ++row) {
            const day* d = p.getDay(row);
            ASSERT_NE(d, nullptr);
            std::set<const gc::horse*> seen;
            for (int m = 1; m <= d->meetingCount; ++m) {
                const meeting* mt = d->getMeeting(m);
                ASSERT_NE(mt, nullptr);
                for (int r = 1; r <= mt->raceCount; ++r) {
                    const raceDetails* race = d->getRace(m, r);
                    ASSERT_NE(race, nullptr);
                    ASSERT_GE(race->runners, 0);
                    ASSERT_LE(race->runners, maxRunners);
                    ASSERT_GE(race->raceType, 1);
                    ASSERT_LE(race->raceType, 19);
                    for (int i = 1; i <= race->runners; ++i) {
                        const gc::horse* h = race->pHorseRef[i];
                        ASSERT_NE(h, nullptr);
                        ASSERT_TRUE(seen.insert(h).second)
                            << "horse " << h->id << " twice on row " << row;
                        bool recorded = false;
                        for (int e = 1; e <= h->entryCount; ++e)
                            recorded =
                                recorded || (h->entryDay[e] == race->day &&
                                             h->entryMeeting[e] == m && h->entryRace[e] == r);
                        ASSERT_TRUE(recorded) << "horse " << h->id << " row " << row;
                    }
                }
            }
        }
    }

    testing_support::scratchFolder user;
    std::filesystem::path previous;
};

TEST_P(WorldProgramme, TheFirstRollBuildsThirtySevenDaysOfMeetingsWithComputerEntries) {
    rollProgramme();
    const raceProgramme& p = theWorld.programme;
    ASSERT_EQ(p.dayCount(), raceProgramme::maxDays);
    ASSERT_EQ(theWorld.pToday, p.getDay(1));
    int races = 0;
    int runners = 0;
    for (int row = 1; row <= p.dayCount(); ++row) {
        const day* d = p.getDay(row);
        ASSERT_GE(d->meetingCount, 1) << "row " << row;
        ASSERT_LE(d->meetingCount, 2);
        for (int m = 1; m <= d->meetingCount; ++m) {
            const meeting* mt = d->getMeeting(m);
            if (!racingRules::isAllWeatherGoing(mt->mainGoing)) {
                EXPECT_GE(mt->goingReading, 1) << "turf meetings have a going reading";
            }
            for (int r = 1; r <= mt->raceCount; ++r) {
                ++races;
                const raceDetails* race = d->getRace(m, r);
                runners += race->runners;
                EXPECT_EQ(race->day, racingRules::rowToDay(row));
            }
        }
    }
    EXPECT_GT(races, 37 * 4);
    // The form book is empty, so feature races fill from the main pass alone.
    int featureRunners = 0;
    for (int row = 1; row <= p.dayCount(); ++row) {
        const day* d = p.getDay(row);
        for (int m = 1; m <= d->meetingCount; ++m)
            for (int r = 1; r <= d->getMeeting(m)->raceCount; ++r)
                if (d->getRace(m, r)->showcaseNumber != 0)
                    featureRunners += d->getRace(m, r)->runners;
    }
    EXPECT_GT(featureRunners, 0) << "feature races of the window have fields";
    EXPECT_GT(runners, races * 4) << "computer trainers fill the fields";
    expectSoundWindow();

    // Today's races are declared: jockeys booked and stalls drawn.
    const day& today = *theWorld.pToday;
    for (int m = 1; m <= today.meetingCount; ++m) {
        for (int r = 1; r <= today.getMeeting(m)->raceCount; ++r) {
            const raceDetails* race = today.getRace(m, r);
            std::set<int> stalls;
            for (int i = 1; i <= race->runners; ++i) {
                EXPECT_NE(race->pJockeyRef[i], theWorld.jockeys[0]) << "a jockey rides";
                stalls.insert(race->draw[i]);
            }
            EXPECT_EQ(static_cast<int>(stalls.size()), race->runners);
        }
    }
}

// One day passes: yesterday leaves the window, then the programme rolls.
void nextDay() {
    theWorld.programme.dropOldestDay();
    ++theWorld.today;
    rollProgramme();
}

TEST_P(WorldProgramme, TheWindowShrinksAfterTheSeasonEndAndRefillsWhenEmpty) {
    const int end = theSeasonTable.seasonEnd();
    const bool wraps = theSeasonTable.seasonStart() > end;
    // Start 40 days before the season's last day (over the year end in a
    // season that wraps).
    theWorld.today = (wraps ? 365 : 0) + end - 40;
    rollProgramme();
    ASSERT_EQ(theWorld.programme.dayCount(), 37);
    int expected = 37;
    for (int step = 0; step < 39; ++step) {
        nextDay();
        const int dayOfYear = (theWorld.today - 1) % 365 + 1;
        // A day is added while the new last day stays before the season's end.
        expected = dayOfYear + 36 < end ? 37 : expected - 1;
        ASSERT_EQ(theWorld.programme.dayCount(), expected) << "day of year " << dayOfYear;
        expectSoundWindow();
    }
    ASSERT_EQ(expected, 1) << "one day is left";
    nextDay();
    EXPECT_EQ(theWorld.programme.dayCount(), 37) << "an empty window is built again in full";
}

// Only Australia's season runs over the year end.
class AustraliaProgramme : public WorldProgramme {};

TEST_P(AustraliaProgramme, TheSeasonRunsOverTheYearEnd) {
    theWorld.today = 350;
    rollProgramme();
    ASSERT_EQ(theWorld.programme.dayCount(), 37);
    for (int step = 0; step < 20; ++step) nextDay();
    EXPECT_EQ(theWorld.programme.dayCount(), 37);
    const day* last = theWorld.programme.getDay(37);
    ASSERT_NE(last->getRace(1, 1), nullptr);
    EXPECT_EQ(last->getRace(1, 1)->day, (370 + 36 - 1) % 365 + 1) << "the day of the year wraps";
    expectSoundWindow();
}

// A window that shrank after the season's end and is not yet empty when the
// next season starts is filled again to its full length, each row holding
// its own day, so that every horse's entry names a race the window holds.
TEST_P(AustraliaProgramme, AShrunkWindowIsRefilledWhenTheNextSeasonStarts) {
    const int start = theSeasonTable.seasonStart();
    // Three days before the start of the second season: the empty window is
    // built in full, then shrinks for two days.
    theWorld.today = 365 + start - 3;
    rollProgramme();
    ASSERT_EQ(theWorld.programme.dayCount(), 37);
    nextDay();
    nextDay();
    ASSERT_EQ(theWorld.programme.dayCount(), 35) << "no day is added before the season starts";
    nextDay();
    ASSERT_EQ((theWorld.today - 1) % 365 + 1, start);
    EXPECT_EQ(theWorld.programme.dayCount(), 37);
    for (int row = 1; row <= theWorld.programme.dayCount(); ++row) {
        const raceDetails* race = theWorld.programme.getRace(row, 1, 1);
        ASSERT_NE(race, nullptr) << "row " << row;
        EXPECT_EQ(race->day, racingRules::rowToDay(row)) << "row " << row;
    }
    expectSoundWindow();
    for (int n = 1; n <= gameWorld::lastHorse; ++n) {
        const gc::horse* h = theWorld.horses[static_cast<std::size_t>(n)];
        for (int e = 1; h != nullptr && e <= h->entryCount; ++e) {
            // Entries of past days are the day cycle's to drop.
            const int row = racingRules::dayToRow(h->entryDay[e]);
            if (row > raceProgramme::maxDays) continue;
            EXPECT_NE(theWorld.programme.getRace(row, h->entryMeeting[e], h->entryRace[e]), nullptr)
                << "horse " << n << " entry for day " << h->entryDay[e] << " row " << row;
        }
    }
}

class YearEndProgramme : public WorldProgramme {
  protected:
    // Every entry names a race of the window on the entry's own day and has
    // the horse among its runners; the count of entries past the year end.
    int expectEntriesNameTheirRaces() {
        int pastYearEnd = 0;
        for (int n = 1; n <= gameWorld::lastHorse; ++n) {
            gc::horse* h = theWorld.horses[static_cast<std::size_t>(n)];
            for (int e = 1; h != nullptr && e <= h->entryCount; ++e) {
                const int row = racingRules::dayToRow(h->entryDay[e]);
                EXPECT_GE(row, 1) << "horse " << n << " entry for day " << h->entryDay[e];
                const raceDetails* race =
                    theWorld.programme.getRace(row, h->entryMeeting[e], h->entryRace[e]);
                EXPECT_NE(race, nullptr) << "horse " << n << " day " << h->entryDay[e];
                if (race == nullptr) continue;
                EXPECT_EQ(h->entryDay[e], race->day) << "horse " << n << " row " << row;
                EXPECT_TRUE(h->isEnteredOnDay(row)) << "horse " << n << " row " << row;
                if (racingRules::rowCrossesYearEnd(row)) ++pastYearEnd;
            }
        }
        return pastYearEnd;
    }
};

TEST_P(YearEndProgramme, EntriesOnEitherSideOfTheYearEndKeepTheDayOfTheYear) {
    // Off season: the empty window is built in full and runs past day 365.
    theWorld.today = 350;
    rollProgramme();
    ASSERT_EQ(theWorld.programme.dayCount(), 37);
    EXPECT_EQ(racingRules::rowToDay(17), 366);
    EXPECT_EQ(theWorld.programme.getRace(17, 1, 1)->day, 1);
    EXPECT_GT(expectEntriesNameTheirRaces(), 0) << "computer entries past the year end";

    // The day cycle drops the entries of days gone and keeps those after the
    // year end.
    for (int d = 0; d < 2; ++d) {
        nextDay();
        for (int n = 1; n <= gameWorld::lastHorse; ++n)
            if (gc::horse* h = theWorld.horses[static_cast<std::size_t>(n)])
                h->dropEntriesUpTo(theWorld.today - 1);
    }
    EXPECT_GT(expectEntriesNameTheirRaces(), 0);

    // Running day 367 is the second day of the year: a horse entered there
    // is found on that row, and the entry still stands on day 366.
    theWorld.today = 366;
    const int row = 2;
    const int day = 2;
    gc::horse* h = theWorld.horses[1];
    ASSERT_NE(h, nullptr);
    while (h->entryCount > 0) h->removeEntry(h->entryDay[1], h->entryMeeting[1], h->entryRace[1]);
    ASSERT_TRUE(h->addEntry(365, 1, 1));
    ASSERT_TRUE(h->addEntry(day, 1, 2));
    EXPECT_EQ(racingRules::dayToRow(365), 0) << "yesterday";
    EXPECT_EQ(racingRules::dayToRow(day), row);
    EXPECT_TRUE(h->isEnteredOnDay(row));
    h->dropEntriesUpTo(theWorld.today);
    ASSERT_EQ(h->entryCount, 1);
    EXPECT_EQ(h->entryDay[1], day);
}

INSTANTIATE_TEST_SUITE_P(EverySchedule, WorldProgramme,
                         ::testing::Values(scheduleCase{1, 0}, scheduleCase{1, 1},
                                           scheduleCase{2, 0}, scheduleCase{3, 0}));
INSTANTIATE_TEST_SUITE_P(Australia, AustraliaProgramme, ::testing::Values(scheduleCase{3, 0}));
INSTANTIATE_TEST_SUITE_P(UkAndUsa, YearEndProgramme,
                         ::testing::Values(scheduleCase{1, 0}, scheduleCase{2, 0}));

}  // namespace
