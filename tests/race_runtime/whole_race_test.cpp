// Whole races of every kind through the driver, and a property test over
// many seeded races.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "race/race_state.h"
#include "race/race_traffic.h"
#include "runtime_fixture.h"

TEST(WholeRace, EveryKindAndSizeRunsToItsFinish) {
    const fixtureCourse kinds[] = {fixtureCourse::flat, fixtureCourse::hurdles,
                                   fixtureCourse::fences};
    const int fields[] = {2, 9, 30};
    const int trips[] = {5, 14, 36};
    unsigned seed = 100;
    for (fixtureCourse kind : kinds) {
        for (int runners : fields) {
            for (int furlongs : trips) {
                runtimeRace r(++seed, runners, furlongs, kind);
                r.driver->startLive();
                r.driver->runToFinish();
                SCOPED_TRACE(testing::Message()
                             << runners << " runners, " << furlongs << " furlongs");
                const raceRunState& rs = r.state();
                EXPECT_TRUE(r.driver->finished);
                EXPECT_EQ(rs.currentSection, 4 * furlongs + 1);
                EXPECT_GT(theRace.winnerTimeMs, 0);
                int best = 0, atBest = 0;
                for (int i = 1; i <= runners; ++i) best = std::max(best, theRace.finishTotals[i]);
                for (int i = 1; i <= runners; ++i) {
                    atBest += theRace.finishTotals[i] == best;
                    EXPECT_GE(theRace.runnerResultCode[i], 0);
                    EXPECT_LE(theRace.runnerResultCode[i], 7);
                }
                EXPECT_EQ(atBest, 1);  // the tie at the top is broken
                if (kind != fixtureCourse::flat) {
                    EXPECT_GT(rs.obstacleCount, 0);
                }
            }
        }
    }
}

TEST(WholeRace, ManySeededRacesKeepToTheLanesNeverRunBackwardsAndEnd) {
    // 300 races of mixed kinds, fields and trips keep the suite quick under
    // the sanitizers.
    for (unsigned seed = 1; seed <= 300; ++seed) {
        const int runners = 2 + static_cast<int>(seed * 13 % 29);
        const int furlongs = 5 + static_cast<int>(seed * 7 % 32);
        runtimeRace r(seed, runners, furlongs, courseForSeed(seed));
        r.driver->startLive();
        const raceRunState& rs = r.state();
        const raceTraffic& t = theRaceTraffic;
        const int top = t.trackLeft;
        const int bottom = t.trackLeft + t.laneCount * t.laneWidth;
        int world[runnerSlots];
        int lossShown[runnerSlots] = {};
        for (int i = 1; i <= runners; ++i) world[i] = rs.x[i] + rs.camera;
        int frames = 0;
        bool going = true;
        while (going) {
            going = r.driver->frame();
            ++frames;
            ASSERT_LT(frames, 200000) << "seed " << seed;
            for (int i = 1; i <= runners; ++i) {
                ASSERT_GE(rs.y[i], top) << "seed " << seed << " runner " << i;
                ASSERT_LT(rs.y[i], bottom) << "seed " << seed << " runner " << i;
                // Against the course (screen position plus the camera's
                // travel); in the first section the camera is still
                // gathering speed, so the course is measured from the second.
                // A runner shedding the ground lost at an obstacle drops back
                // by design, a few pixels at a time.
                const int w = rs.x[i] + rs.camera;
                const bool shedding = t.lossApplied[i] != lossShown[i] || t.lossToApply[i] != 0;
                lossShown[i] = t.lossApplied[i];
                if (rs.pulledUp[i] == 0 && rs.currentSection >= 2 && going && !shedding) {
                    ASSERT_GE(w, world[i])
                        << "seed " << seed << " runner " << i << " frame " << frames;
                }
                world[i] = w;
            }
        }
        ASSERT_TRUE(r.driver->finished) << "seed " << seed;
        ASSERT_GT(theRace.winnerTimeMs, 0) << "seed " << seed;
    }
}
