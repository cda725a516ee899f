/*
 * Calls the choosers of race type, ages, sexes, distance, field size and prize directly and holds
 * their results against fixed rules and ranges. The choosers work from global state: the world's
 * schedule and date, the season table, the distance cycle and the random state. useSchedule and a
 * fixed seed therefore prepare that state before a test, and some tests then overwrite parts of it
 * to reach a particular case. Most tests repeat a random draw many times and check a bound on each
 * result or the exact set of values seen.
 */
#include "season/race_conditions.h"

#include <gtest/gtest.h>

#include <set>

#include "util/random.h"
#include "world/game_world.h"
#include "world/race_details.h"
#include "world/racing_rules.h"
#include "world/season_table.h"

namespace {

// A world clock on the given day of the season of a schedule.
class RaceConditions : public ::testing::Test {
  protected:
    // Day 1 is the first day of the season, hence the minus 1: day 60 sets today to seasonStart()
    // + 59.
    void useSchedule(int schedule, int jumps, int dayOfSeason) {
        theWorld.schedule = schedule;
        theWorld.jumpsRacing = jumps;
        theSeasonTable.setDefaults();
        theWorld.today = theSeasonTable.seasonStart() + dayOfSeason - 1;
        // The cycle is global, so rows reached by an earlier case would otherwise carry over.
        // After this reset the first call for race 0 only seeds it.
        theDistanceCycle = distanceCycle{};
    }
    void SetUp() override {
        setRandomState(1234);
        useSchedule(1, 0, 60);
    }
    void TearDown() override {
        theWorld.schedule = 0;
        theWorld.today = 0;
    }

    // Every type band well stocked with horses of every age.
    static eligibleHorseTally fullTally() {
        eligibleHorseTally t;
        // Counts are compared after an integer division by 21, so each cell stands for 40 horses,
        // well above the 11 that a band needs.
        for (auto& discipline : t.counts)
            for (auto& row : discipline)
                for (int& n : row) n = 21 * 40;
        return t;
    }

    // Each draw starts from a new template at 10 furlongs, so any other distance in the result was
    // set by the chooser. The row is added to the day of the season when early maiden slots are
    // looked for.
    static raceTemplate conditions(int race, int layoutKind, const eligibleHorseTally& tally,
                                   int row = 0) {
        raceTemplate r;
        r.distance = 10;
        chooseRaceConditions(race, layoutKind, tally, row, r);
        return r;
    }
};

TEST_F(RaceConditions, ATooLongSlotIsDrawnAgainInsideTheCoursesLongestDistance) {
    theDistanceCycle.phase = 4;  // the next meeting uses row 5, whose race 1 is 16 furlongs
    // Race 0 marks the start of a meeting: the call moves the cycle from phase 4 to row 5 and
    // returns 0 instead of a distance. Races 1 and 2 below are then read from that row.
    EXPECT_EQ(chooseDistance(0, 0, 12), 0);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        // The expected distance is found by taking the draw once and then rewinding the state, so
        // chooseDistance must use this same draw first. With a limit of 12, randomInt(8) gives 0
        // to 7 and the result lies between 5 and 12, which replaces the 16 in the table.
        const std::uint32_t state = randomState();
        const int expected = 5 + randomInt(8);
        setRandomState(state);
        const int furlongs = chooseDistance(1, 0, 12);
        ASSERT_EQ(furlongs, expected);
        seen.insert(furlongs);
    }
    EXPECT_EQ(seen, (std::set<int>{5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(chooseDistance(2, 0, 12), 10) << "a slot within the limit is kept";
}

TEST_F(RaceConditions, MeetingsWalkRowsZeroToSixThenOneOfTheLaterRows) {
    EXPECT_EQ(chooseDistance(0, 0, 99), 0) << "the first call only seeds the cycle";
    EXPECT_NE(theDistanceCycle.phase, distanceCycle::unseeded);
    // Starting at phase 4 with the counter at 7, five meetings give rows 5 and 6, then one later
    // row, then 0 and 1. The later row is 7 because the counter wraps to 0 at that step.
    theDistanceCycle.phase = 4;
    theDistanceCycle.counter = 7;
    const int expectedRows[] = {5, 6, 7, 0, 1};
    for (int row : expectedRows) {
        chooseDistance(0, 0, 99);
        EXPECT_EQ(theDistanceCycle.row[1], row);
    }
    EXPECT_EQ(theDistanceCycle.counter, 0) << "the counter wraps from 7 to 0";
    // These lookups depend on the loop having ended on row 1. A race number above 0 reads the
    // current row without moving it.
    EXPECT_EQ(chooseDistance(6, 0, 99), 8) << "UK flat row 1, race 6";
    EXPECT_EQ(chooseDistance(6, 1, 99), 20) << "UK jumps row 1, race 6";
    theWorld.schedule = 3;
    // Row 14 is written straight into the slot of schedule 3, so no meeting has to be started
    // there, and row 1 of the UK schedule must survive.
    theDistanceCycle.row[3] = 14;
    EXPECT_EQ(chooseDistance(6, 0, 99), 16) << "Australia row 14, race 6";
    EXPECT_EQ(theDistanceCycle.row[1], 1) << "each schedule keeps its own row";
}

TEST_F(RaceConditions, EarlySeasonSlotsAreMaidensMostlyForTwoYearOldsOverFiveFurlongs) {
    useSchedule(1, 0, 1);
    const eligibleHorseTally tally = fullTally();
    int twoYearOld = 0;
    int total = 0;
    for (int i = 0; i < 800; ++i) {
        // Race 3 is left out because it is no early maiden slot, as checked below. Row 3 on day 1
        // gives 4, which is inside the first 14 days.
        for (int race : {1, 2, 4, 5}) {
            const raceTemplate r = conditions(race, 0, tally, 3);
            ASSERT_EQ(r.raceType, racingRules::maiden);
            ASSERT_NE(r.ageFlags[0] + r.ageFlags[1], 0);
            ++total;
            if (r.ageFlags[0]) {
                ++twoYearOld;
                ASSERT_TRUE(r.distance == 5 || r.distance == 6) << r.distance;
            } else {
                ASSERT_EQ(r.distance, 10) << "only two-year-old races change distance";
            }
        }
    }
    // There are 800 * 4 = 3200 races, so the share has a standard deviation of about 0.006 and the
    // tolerance of 0.03 is roughly five times that.
    EXPECT_NEAR(static_cast<double>(twoYearOld) / total, 7.0 / 8, 0.03);
    int type = 0;
    EXPECT_FALSE(isEarlyMaidenSlot(3, 0, type));
    EXPECT_FALSE(isEarlyMaidenSlot(1, 14, type)) << "day of season 1 + row 14 is past the first 14";
    // 1 + 13 = 14 is the last day that still counts. The call also writes the type through its
    // reference argument, which the next line checks.
    EXPECT_TRUE(isEarlyMaidenSlot(1, 13, type));
    EXPECT_EQ(type, racingRules::maiden);
}

TEST_F(RaceConditions, ThinHandicapBandsClimbToOneWithEnoughHorsesAndStopAtListed) {
    eligibleHorseTally empty;
    // With all counts at 0 no band has enough horses, so whatever band is drawn climbs until it
    // reaches listed, where the climb ends even though that type is just as empty.
    for (int i = 0; i < 300; ++i) ASSERT_EQ(conditions(1, 0, empty).raceType, racingRules::listed);

    eligibleHorseTally tally;
    // The last index is the race type. 21 * 11 = 231 scales to exactly 11, the smallest count that
    // stops the climb.
    tally.counts[0][3][6] = 21 * 11;  // only the 0-100 band has 11 or more scaled
    std::set<int> types;
    for (int i = 0; i < 300; ++i) types.insert(conditions(1, 0, tally).raceType);
    EXPECT_EQ(types, (std::set<int>{6})) << "race 1 draws bands 2..6, all of which climb to 6";

    // One horse fewer makes 230, and 230 / 21 is 10 in integer division, so band 6 is passed over
    // too and the climb ends at 9.
    tally.counts[0][3][6] = 21 * 11 - 1;  // scaled 10: still too few
    for (int i = 0; i < 300; ++i) ASSERT_EQ(conditions(1, 0, tally).raceType, 9);
}

TEST_F(RaceConditions, EveryChooserGivesAValidTypeAndConsistentFlags) {
    struct scheduleCase {
        int schedule;
        int jumps;
        int layoutKind;
        std::set<int> allowedTypes;
    };
    const std::set<int> flatTypes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14};
    // The jumps cases have types 18 and 19 in place of 10 and 11. Type 12 is in none of the sets,
    // so drawing it fails the test.
    const scheduleCase cases[] = {
        {1, 0, 0, flatTypes},
        {1, 1, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 14, 18, 19}},
        {1, 1, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 14, 18, 19}},
        {2, 0, 0, flatTypes},
        {3, 0, 0, flatTypes},
    };
    const eligibleHorseTally tally = fullTally();
    for (const scheduleCase& c : cases) {
        // All three days lie after the first 14, so the early maiden rule does not fix the type
        // and the ordinary choosers are reached.
        for (int dayOfSeason : {20, 100, 180}) {
            useSchedule(c.schedule, c.jumps, dayOfSeason);
            for (int i = 0; i < 150; ++i) {
                for (int race = 1; race <= 6; ++race) {
                    const raceTemplate r = conditions(race, c.layoutKind, tally);
                    SCOPED_TRACE(testing::Message() << "schedule " << c.schedule << " kind "
                                                    << c.layoutKind << " race " << race);
                    ASSERT_TRUE(c.allowedTypes.count(r.raceType)) << r.raceType;
                    ASSERT_NE(r.ageFlags[0] + r.ageFlags[1] + r.ageFlags[2] + r.ageFlags[3], 0);
                    ASSERT_NE(r.sexFlags[0] + r.sexFlags[1] + r.sexFlags[2] + r.sexFlags[3] +
                                  r.sexFlags[4],
                              0);
                    if (c.layoutKind != 0) {
                        ASSERT_EQ(r.ageFlags[0], 0) << "no two-year-old jumpers";
                    }
                    // A race counts as young when it admits two-year-olds and shuts out the ages
                    // at indices 2 and 3. Index 1 is not looked at, so a race for the two youngest
                    // groups must keep the rule as well.
                    if (r.ageFlags[0] && !r.ageFlags[2] && !r.ageFlags[3]) {
                        ASSERT_EQ(r.sexFlags[2], 0) << "young races have no entire horses";
                        ASSERT_EQ(r.sexFlags[4], 0) << "young races have no mares";
                    }
                    // The template starts at 10 furlongs, so a UK race that keeps its distance
                    // still passes the upper bound.
                    if (r.ageFlags[0] && c.schedule == 1) {
                        ASSERT_TRUE(r.distance >= 5 && r.distance <= 10) << r.distance;
                    }
                }
            }
        }
    }
}

TEST_F(RaceConditions, TheSameSeedGivesTheSameRace) {
    const eligibleHorseTally tally = fullTally();
    setRandomState(99);
    const raceTemplate a = conditions(4, 0, tally);
    // Without seeding again the second call would continue from the state left by the first and
    // could draw another race.
    setRandomState(99);
    const raceTemplate b = conditions(4, 0, tally);
    EXPECT_EQ(a.raceType, b.raceType);
    EXPECT_EQ(a.distance, b.distance);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a.ageFlags[i], b.ageFlags[i]);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a.sexFlags[i], b.sexFlags[i]);
}

TEST_F(RaceConditions, TwoYearOldDistancesFollowTheThirdOfTheSeason) {
    const std::uint8_t young[4] = {1, 0, 0, 0};
    const std::uint8_t older[4] = {0, 1, 1, 0};
    const std::uint8_t youngWithOlder[4] = {1, 1, 0, 0};
    struct distanceCase {
        int schedule;
        int third;
        std::set<int> allowed;
    };
    // Each set must match exactly: 500 draws have to produce every listed distance and nothing
    // else. In the last third schedule 1 adds 10 furlongs but not 9, while schedule 3 stays at 5
    // to 8.
    const distanceCase cases[] = {
        {1, 1, {5, 6}}, {1, 2, {5, 6, 7, 8}}, {1, 3, {5, 6, 7, 8, 10}},
        {2, 1, {5, 6}}, {2, 2, {5, 6, 7, 8}}, {3, 3, {5, 6, 7, 8}},
    };
    for (const distanceCase& c : cases) {
        theWorld.schedule = c.schedule;
        std::set<int> seen;
        for (int i = 0; i < 500; ++i) {
            // Zero is in no allowed set, so a call that leaves the distance untouched shows up as
            // a failure.
            int furlongs = 0;
            youngHorseDistance(young, c.third, furlongs);
            seen.insert(furlongs);
        }
        EXPECT_EQ(seen, c.allowed) << "schedule " << c.schedule << " third " << c.third;
    }
    int furlongs = 12;
    youngHorseDistance(older, 1, furlongs);
    EXPECT_EQ(furlongs, 12);
    // The 12 furlongs left by the previous call are passed on, so both calls must leave the value
    // alone.
    youngHorseDistance(youngWithOlder, 3, furlongs);
    EXPECT_EQ(furlongs, 12) << "late-season races open to older horses keep their trip";
}

TEST_F(RaceConditions, PrizesLieInEachTypesRange) {
    struct prizeCase {
        int type;
        int low;
        int span;
    };
    // Each range includes low and excludes low + span: type 1 pays 3000 to 4499, and type 15, with
    // a span of 1, can only pay 0. SetUp leaves schedule 1 in force for all of them.
    const prizeCase cases[] = {{1, 3000, 1500},   {2, 3600, 800},    {8, 6000, 3200},
                               {9, 9000, 5000},   {10, 15000, 4000}, {11, 18000, 4000},
                               {12, 21000, 6000}, {13, 2300, 1000},  {14, 1900, 800},
                               {15, 0, 1},        {18, 4000, 2000},  {19, 3500, 2000}};
    for (const prizeCase& c : cases) {
        for (int i = 0; i < 200; ++i) {
            const int prize = racePrize(c.type);
            ASSERT_GE(prize, c.low) << c.type;
            ASSERT_LT(prize, c.low + c.span) << c.type;
        }
    }
}

TEST_F(RaceConditions, FieldSizesStayInsideEachSchedulesLimits) {
    struct fieldCase {
        int schedule;
        int layoutKind;
        int type;
        int most;
    };
    const fieldCase cases[] = {
        {1, 0, 1, 21}, {1, 0, 5, 14},  {1, 0, 13, 22}, {1, 1, 5, 14},  {1, 2, 18, 14},
        {2, 0, 1, 20}, {2, 0, 14, 22}, {3, 0, 3, 20},  {3, 0, 13, 17},
    };
    for (const fieldCase& c : cases) {
        theWorld.schedule = c.schedule;
        int threes = 0;
        for (int i = 0; i < 1000; ++i) {
            const int runners = chooseFieldSize(c.type, c.layoutKind);
            // Flat fields may go down to 3 runners but the other layouts stop at 4, so the count
            // of threes below stays at 0 for those.
            ASSERT_GE(runners, c.layoutKind != 0 ? 4 : 3) << c.schedule << "/" << c.type;
            ASSERT_LE(runners, c.most) << c.schedule << "/" << c.type;
            threes += runners == 3;
        }
        EXPECT_LT(threes, 60) << "a drawn 3 stays 3 only one time in 4";
    }
}

TEST_F(RaceConditions, BigFieldsNeverExceedTheCandidates) {
    for (int schedule = 1; schedule <= 3; ++schedule) {
        theWorld.schedule = schedule;
        for (int type : {2, 9, 12, 16}) {
            for (int flag = 0; flag <= 1; ++flag) {
                for (int i = 0; i < 200; ++i) {
                    const int runners = chooseBigFieldSize(type, 12, flag, 20000, 0);
                    ASSERT_GE(runners, 1);
                    ASSERT_LE(runners, 12);
                }
                // With 40 candidates the limit is no longer their number but a ceiling of 30
                // runners.
                ASSERT_LE(chooseBigFieldSize(type, 40, flag, 20000, 0), 30);
            }
        }
    }
    // The loop above ends on schedule 3, so the UK has to be set again before the feature handicap
    // is tried.
    theWorld.schedule = 1;
    for (int i = 0; i < 200; ++i) {
        const int runners = chooseBigFieldSize(2, 40, 1, 0, 0);
        ASSERT_TRUE(runners >= 28 && runners <= 30) << "feature handicaps draw big fields";
    }
}

TEST_F(RaceConditions, TypeStepsRunOutAfterTwelveTries) {
    raceTemplate race;
    race.raceType = 2;
    // Passing true starts the count of tries afresh. Ten steps then bring it to 10, two doubled
    // ones to 12 and 14, and another would pass 15, so twelve calls succeed.
    nextRaceType(race, true);
    int steps = 0;
    std::vector<int> types;
    while (nextRaceType(race, false)) {
        ++steps;
        types.push_back(race.raceType);
        ASSERT_LT(steps, 100);
    }
    EXPECT_EQ(steps, 12) << "ten single steps, then double counts up to 15";
    // From 2 the type rises one at a time to 9 and then goes round to 1.
    const std::vector<int> first = {3, 4, 5, 6, 7, 8, 9, 1};
    EXPECT_EQ(std::vector<int>(types.begin(), types.begin() + 8), first);

    // The count is used up at this point. Without a new start the refusals below would come from
    // the count and not from the race, and the selling race could not step at all.
    nextRaceType(race, true);
    race.raceType = racingRules::group1;
    EXPECT_FALSE(nextRaceType(race, false)) << "group races have nothing easier";
    race.raceType = 2;
    race.showcaseNumber = 5;
    EXPECT_FALSE(nextRaceType(race, false)) << "showcase races keep their type";
    race.showcaseNumber = 0;
    race.raceType = racingRules::selling;
    ASSERT_TRUE(nextRaceType(race, false));
    EXPECT_TRUE(race.raceType >= 2 && race.raceType <= 5);
}

TEST_F(RaceConditions, LongRacesComeEveryFifteenthDayInTheLastSlotOfUnlimitedCourses) {
    raceTemplate race;
    race.raceType = 1;
    // These starting values differ from what the rule writes, so both a change and the lack of one
    // can be seen.
    race.distance = 7;
    race.ageFlags[0] = 1;
    race.sexFlags[0] = 0;
    // Each call misses one condition: day 31 is no multiple of 15, race 5 is not the last slot,
    // and a limit of 20 is not the 99 of an unlimited course.
    applyLongRaceRule(31, 6, 0, 99, race);
    applyLongRaceRule(30, 5, 0, 99, race);
    applyLongRaceRule(30, 6, 0, 20, race);
    EXPECT_EQ(race.raceType, 1);
    EXPECT_EQ(race.distance, 7);

    struct longCase {
        int schedule;
        int layoutKind;
        int low;
        int high;
    };
    const longCase cases[] = {{1, 0, 17, 19}, {1, 1, 28, 33}, {2, 0, 13, 15}};
    for (const longCase& c : cases) {
        theWorld.schedule = c.schedule;
        for (int i = 0; i < 100; ++i) {
            // The rule rewrites the race in place, so each draw works on a copy that still has 7
            // furlongs and the original flags.
            raceTemplate r = race;
            applyLongRaceRule(30, 6, c.layoutKind, 99, r);
            ASSERT_GE(r.distance, c.low);
            ASSERT_LE(r.distance, c.high);
            ASSERT_TRUE(r.raceType >= 3 && r.raceType <= 7);
            ASSERT_EQ(r.ageFlags[0], 0);
            ASSERT_EQ(r.ageFlags[2], 1);
            ASSERT_EQ(r.sexFlags[0], 1);
        }
    }
    theWorld.schedule = 3;
    raceTemplate r = race;
    // Day, slot and limit are the ones that worked above, so only the schedule can hold the rule
    // back.
    applyLongRaceRule(30, 6, 0, 99, r);
    EXPECT_EQ(r.distance, 7) << "never in Australia";
}

}  // namespace
