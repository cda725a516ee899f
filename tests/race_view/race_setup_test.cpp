// Setting a race up: stall numbers, weather, fences, the start waypoint and
// the walk of the current waypoint from the start to the finish.
#include "race_view_fixture.h"
#include "util/random.h"

TEST(stallNumbers, BecomeAPermutation) {
    struct stallCase {
        std::vector<int> given, expected;
    };
    // A number from 1 to the field size stays with the first runner who holds it, and the others
    // then take the lowest free numbers in runner order. With {2, 0, 2} the first keeps 2, the
    // second gets 1 and the third 3. Valid numbers must be settled before gaps are filled, or the
    // first runner of {0, 1} would take stall 1 from the second.
    const stallCase cases[] = {
        {{0, 1}, {2, 1}},  // stall 0 beside stall 1: the first gets 2
        {{1, 2, 3}, {1, 2, 3}},
        {{1, 1, 0}, {1, 2, 3}},  // a shared number stays with the first runner
        {{0, 1, 1}, {2, 1, 3}},
        {{2, 0, 2}, {2, 1, 3}},
        {{9, 9, 9, 9}, {1, 2, 3, 4}},  // numbers past the field
        {{3, 3, 3}, {3, 1, 2}},
    };
    for (const stallCase& c : cases) {
        int stalls[runnerSlots] = {};
        const int n = static_cast<int>(c.given.size());
        // Runners count from 1 and the case lists from 0, so entry 0 of stalls stays unused.
        for (int p = 1; p <= n; ++p) stalls[p] = c.given[static_cast<size_t>(p - 1)];
        assignStallNumbers(stalls, n);
        std::vector<int> got(stalls + 1, stalls + 1 + n);
        EXPECT_EQ(got, c.expected);
    }
}

// The weather remembers the day it last rolled for, so it is reset before the first roll; days
// left over from another test could otherwise make a first race look like a second.
TEST(raceWeather, RainByGoingAndOnlyTheDaysFirstRace) {
    // Firm going is always dry; the second race of a day is dry whatever the going.
    resetWeatherDay();
    setRandomState(1);
    EXPECT_FALSE(rollWeather(6, 10, false));
    int rainy = 0;
    for (int day = 100; day < 400; ++day) {
        // A seed for each day gives 300 different rolls that come out the same on every run.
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
    for (fenceCase c :
         {fenceCase{standInCourse::flat, 5, 0, 0}, fenceCase{standInCourse::fences, 16, 0, 9},
          fenceCase{standInCourse::fences, 16, 19, 0}}) {
        standInRaceGame& g = makeRace(3, 6, c.furlongs, c.kind);
        // Race type 19 leaves the fences out: the same course and distance that gave nine now
        // gives none.
        g.race.raceType = c.raceType;
        ASSERT_TRUE(quickRaceResult());
        EXPECT_EQ(theRaceView.fenceCount, c.expected);
        EXPECT_EQ(theRaceView.finishWp, 100);
    }
    // The waypoint handed to each segment's plan steps from the start to the finish.
    standInRaceGame& g = makeRace(3, 6, 16, standInCourse::fences);
    ASSERT_TRUE(quickRaceResult());
    // Sixteen furlongs at four segments each make 64 plans. With the finish at waypoint 100 the
    // start is at 36, and the last plan gets 99 because a plan is handed the waypoint its segment
    // sets out from.
    ASSERT_EQ(g.planCalls.size(), 64u);
    EXPECT_EQ(g.planCalls.front()[11], 36);
    EXPECT_EQ(g.planCalls.back()[11], 99);
}

TEST_F(raceViewTest, NoBendIsWalkedUpToTheStraightLimit) {
    for (int furlongs : {5, 12, 13}) {
        standInRaceGame& g = makeRace(4, 6, furlongs, standInCourse::flat);
        ASSERT_TRUE(quickRaceResult());
        bool bend = false;
        // Entries 1 and 2 of a plan are zero on straight track, so one value other than zero in
        // any segment counts as a bend.
        for (const auto& v : g.planCalls) bend = bend || v[1] != 0 || v[2] != 0;
        EXPECT_EQ(bend, furlongs > 12) << furlongs << " furlongs";
    }
}

TEST_F(raceViewTest, TreesOnCoursesDividedByThree) {
    for (int course : {3, 4}) {
        makeRace(4, 4, 5, standInCourse::flat, 0, course);
        ASSERT_TRUE(watchRace());
        runFrames(1, [](int) { return true; });
        // Any one of the four tree pictures will do, as the test doesn't fix which is used.
        EXPECT_EQ(theRaceScene.hasImage(".\\gfx\\race\\trees2.png") ||
                      theRaceScene.hasImage(".\\gfx\\race\\trees1.png") ||
                      theRaceScene.hasImage(".\\gfx\\race\\trees3.png") ||
                      theRaceScene.hasImage(".\\gfx\\race\\trees4.png"),
                  course == 3)
            << course;
        // The scene keeps its pictures from race to race, so those loaded for course 3 would be
        // found again on course 4.
        for (const char* t : {".\\gfx\\race\\trees1.png", ".\\gfx\\race\\trees2.png",
                              ".\\gfx\\race\\trees3.png", ".\\gfx\\race\\trees4.png"})
            theRaceScene.dropImage(t);
    }
}

TEST_F(raceViewTest, BannersByStandsKindDayAndFeatureMeeting) {
    struct bannerCase {
        int course, day, direction;
        bool feature;
        int count, firstSlot, firstNumber;
    };
    // Course 3 has stands kind 1, course 7 kind 2, course 1 kind 3.
    const bannerCase cases[] = {
        {3, 5, 0, false, 0, 0, 0},   {7, 5, 0, false, 7, 15, 6}, {7, 5, 1, false, 7, 0, 6},
        {1, 6, 0, false, 10, 12, 7}, {3, 5, 0, true, 22, 0, 6},  {7, 20, 1, true, 22, 0, 21},
    };
    for (const bannerCase& c : cases) {
        SCOPED_TRACE("course " + std::to_string(c.course) + ", day " + std::to_string(c.day));
        standInRaceGame& g = makeRace(5, 6, 8, standInCourse::flat, c.direction, c.course);
        g.day = c.day;
        g.race.featureMeeting = c.feature;
        ASSERT_TRUE(watchRace());
        EXPECT_EQ(theRaceView.bannerCount, c.count);
        EXPECT_EQ(theRaceView.bannerWp, theRaceView.finishWp - 1);
        // An empty slot takes 172 and a banner its own width plus a gap of 32. Seven banners
        // therefore start from 15 * 172 + 1 = 2581 before their widths are added.
        int filled = 0, length = (22 - c.count) * 172 + 1, expected = c.firstNumber;
        for (int s = 0; s < 22; ++s) {
            const int number = theRaceView.banner[s];
            if (number == 0) continue;
            if (filled == 0) {
                EXPECT_EQ(s, c.firstSlot);
            }
            EXPECT_EQ(number, expected);
            expected = expected % 22 + 1;  // 22 is followed by 1
            const std::string file = ".\\gfx\\race\\banners\\" + std::to_string(number) + ".png";
            length += theRaceScene.image(file.c_str()).width() + 32;
            ++filled;
        }
        EXPECT_EQ(filled, c.count);
        if (c.count > 0) {
            // The gap after the last banner isn't part of the strip.
            EXPECT_EQ(theRaceView.bannerLength, length - 32);
        }
        EXPECT_EQ(theRaceView.bannerX, 9999999);  // placed only near the finish
        freeRaceView();
    }
}

TEST_F(raceViewTest, TheBannerStripComesOnScreenNearTheFinish) {
    standInRaceGame& g = makeRace(6, 8, 6, standInCourse::flat, 0, 7);
    g.race.featureMeeting = true;
    ASSERT_TRUE(watchRace());
    frameDrawing = false;
    bool seen = false;
    runFrames(100000, [&](int) {
        const int x = theRaceView.bannerX;
        // True once any part of the strip overlaps the 1024-wide screen. This call only switches
        // drawing on; the next one ends the run, when the frame to capture has been drawn.
        if (x != 9999999 && x < 1024 && x + theRaceView.bannerLength > 0 && !seen) {
            seen = true;
            frameDrawing = true;
        } else if (seen && frameDrawing) {
            return true;
        }
        return theRaceView.resultShown;
    });
    ASSERT_TRUE(seen);
    capture("race_banners");
    frameDrawing = true;
}

TEST_F(raceViewTest, TheFinalTwoFencesAreBypassedOnTheLongChases) {
    struct dropCase {
        int course, furlongs;
        bool droppedAtStart, droppedOnLap;
    };
    // The fixture course has 100 waypoints and a fence on every sixth below 96.
    const dropCase cases[] = {
        {49, 16, true, false},  {52, 16, true, false},  {49, 30, false, true},
        {48, 16, false, false}, {48, 30, false, false},
    };
    for (const dropCase& c : cases) {
        SCOPED_TRACE("course " + std::to_string(c.course) + ", " + std::to_string(c.furlongs) +
                     "f");
        standInRaceGame& g = makeRace(10, 6, c.furlongs, standInCourse::fences, 0, c.course);
        ASSERT_TRUE(watchRace());
        // Setting up alone drops nothing on the lap race; its fences go while the race is run,
        // which is why the result is worked out below and the count checked again.
        EXPECT_EQ(theRaceView.droppedFenceWps.size(), c.droppedAtStart ? 2u : 0u);
        freeRaceView();
        ASSERT_TRUE(quickRaceResult());
        const bool dropped = c.droppedAtStart || c.droppedOnLap;
        ASSERT_EQ(theRaceView.droppedFenceWps.size(), dropped ? 2u : 0u);
        for (int k : theRaceView.droppedFenceWps) {
            // A dropped fence loses its mark but keeps its number, which still shows that it was
            // one of the final two.
            EXPECT_EQ(theViewWaypoints.fence[k], 0);
            const int n = theViewWaypoints.fenceNo[k];
            EXPECT_TRUE(n == theRaceView.lastFenceNo || n == theRaceView.lastFenceNo - 1) << n;
        }
        if (!dropped) continue;
        // No plan after the drop jumps a dropped fence; on a lap race the
        // first circuit still jumped them.
        int jumpedBefore = 0, jumpedAfter = 0;
        // When the fences are gone from the start, every plan counts as after the drop.
        bool past = c.droppedAtStart;
        for (const auto& plan : g.planCalls) {
            const int wp = plan[11];
            const bool droppedWp = std::count(theRaceView.droppedFenceWps.begin(),
                                              theRaceView.droppedFenceWps.end(), wp) > 0;
            // Entry 11 of a plan is the waypoint and entry 6 is other than zero when a fence is
            // jumped there.
            if (droppedWp && plan[6] != 0) ++(past ? jumpedAfter : jumpedBefore);
            if (wp == theRaceView.finishWp) past = true;
        }
        EXPECT_EQ(jumpedAfter, 0);
        // Only the lap race may have jumped them earlier. This also shows that the zero above
        // comes from the drop and not from plans that never reach those waypoints.
        EXPECT_EQ(jumpedBefore > 0, c.droppedOnLap);
    }
}
