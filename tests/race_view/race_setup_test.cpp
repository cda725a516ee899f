// Setting a race up: stall numbers, weather, fences, the start waypoint and
// the walk of the current waypoint from the start to the finish.
#include "race_view_fixture.h"
#include "util/random.h"

TEST(stallNumbers, BecomeAPermutation) {
    struct stallCase {
        std::vector<int> given, expected;
    };
    const stallCase cases[] = {
        {{0, 1}, {2, 1}},              // stall 0 beside stall 1: the first gets 2
        {{1, 2, 3}, {1, 2, 3}},
        {{1, 1, 0}, {1, 2, 3}},        // a shared number stays with the first runner
        {{0, 1, 1}, {2, 1, 3}},
        {{2, 0, 2}, {2, 1, 3}},
        {{9, 9, 9, 9}, {1, 2, 3, 4}},  // numbers past the field
        {{3, 3, 3}, {3, 1, 2}},
    };
    for (const stallCase& c : cases) {
        int stalls[runnerSlots] = {};
        const int n = static_cast<int>(c.given.size());
        for (int p = 1; p <= n; ++p) stalls[p] = c.given[static_cast<size_t>(p - 1)];
        assignStallNumbers(stalls, n);
        std::vector<int> got(stalls + 1, stalls + 1 + n);
        EXPECT_EQ(got, c.expected);
    }
}

TEST(raceWeather, RainByGoingAndOnlyTheDaysFirstRace) {
    // Firm going is always dry; the second race of a day is dry whatever the going.
    resetWeatherDay();
    setRandomState(1);
    EXPECT_FALSE(rollWeather(6, 10, false));
    int rainy = 0;
    for (int day = 100; day < 400; ++day) {
        setRandomState(static_cast<std::uint32_t>(day));
        const bool first = rollWeather(1, day, false);
        rainy += first ? 1 : 0;
        EXPECT_FALSE(rollWeather(1, day, false)) << "second race of day " << day;
    }
    EXPECT_GT(rainy, 100);  // heavy going: rain most days
}

TEST_F(raceViewTest, FencesOnTheTripAndTheCurrentWaypointWalk) {
    struct fenceCase {
        standInCourse kind;
        int furlongs, raceType, expected;
    };
    // The fixture puts a fence on every sixth waypoint below 96.
    for (fenceCase c : {fenceCase{standInCourse::flat, 5, 0, 0},
                        fenceCase{standInCourse::fences, 16, 0, 9},
                        fenceCase{standInCourse::fences, 16, 19, 0}}) {
        standInRaceGame& g = makeRace(3, 6, c.furlongs, c.kind);
        g.race.raceType = c.raceType;
        ASSERT_TRUE(quickRaceResult());
        EXPECT_EQ(theRaceView.fenceCount, c.expected);
        EXPECT_EQ(theRaceView.finishWp, 100);
    }
    // The waypoint handed to each segment's plan steps from the start to the finish.
    standInRaceGame& g = makeRace(3, 6, 16, standInCourse::fences);
    ASSERT_TRUE(quickRaceResult());
    ASSERT_EQ(g.planCalls.size(), 64u);
    EXPECT_EQ(g.planCalls.front()[11], 36);
    EXPECT_EQ(g.planCalls.back()[11], 99);
}

TEST_F(raceViewTest, NoBendIsWalkedUpToTheStraightLimit) {
    for (int furlongs : {5, 12, 13}) {
        standInRaceGame& g = makeRace(4, 6, furlongs, standInCourse::flat);
        ASSERT_TRUE(quickRaceResult());
        bool bend = false;
        for (const auto& v : g.planCalls) bend = bend || v[1] != 0 || v[2] != 0;
        EXPECT_EQ(bend, furlongs > 12) << furlongs << " furlongs";
    }
}

TEST_F(raceViewTest, TreesOnCoursesDividedByThree) {
    for (int course : {3, 4}) {
        makeRace(4, 4, 5, standInCourse::flat, 0, course);
        ASSERT_TRUE(watchRace());
        runFrames(1, [](int) { return true; });
        EXPECT_EQ(theRaceScene.hasImage(".\\gfx\\race\\trees2.png") ||
                      theRaceScene.hasImage(".\\gfx\\race\\trees1.png") ||
                      theRaceScene.hasImage(".\\gfx\\race\\trees3.png") ||
                      theRaceScene.hasImage(".\\gfx\\race\\trees4.png"),
                  course == 3)
            << course;
        for (const char* t : {".\\gfx\\race\\trees1.png", ".\\gfx\\race\\trees2.png",
                              ".\\gfx\\race\\trees3.png", ".\\gfx\\race\\trees4.png"})
            theRaceScene.dropImage(t);
    }
}
