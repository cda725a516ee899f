// The start: the camera speed for the race and the frame rate, the race's
// random flags and the routes.

#include <gtest/gtest.h>

#include "race/race_traffic.h"
#include "runtime_fixture.h"
#include "util/random.h"

namespace {

// Each test changes the card or the course facts, starts the race and reads what the start worked
// out. startAgain runs the runtime's own start once more on a race that is already set up, with a
// chosen replay flag and frame rate, and has it write the scroll values into the driver. It
// therefore needs an earlier startLive.
void startAgain(runtimeRace& r, std::uint8_t replay, int frameRate) {
    startRaceRuntime(replay, &r.driver->targetScroll, &r.driver->frameScroll, nullptr, frameRate);
}

}  // namespace

TEST(Start, CameraSpeedFromTripGoingAndCourse) {
    struct scrollCase {
        int furlongs;
        int going;
        fixtureCourse kind;
        int base;
    } cases[] = {
        {5, 7, fixtureCourse::flat, 11}, {36, 1, fixtureCourse::fences, 6},
        {8, 4, fixtureCourse::flat, 10}, {16, 4, fixtureCourse::hurdles, 8},
        {12, 1, fixtureCourse::flat, 9}, {13, 2, fixtureCourse::flat, 9},
    };
    for (const scrollCase& c : cases) {
        runtimeRace r(11, 8, c.furlongs, c.kind);
        // The fixture has already drawn a random going, so it is replaced here, before startLive
        // works out the speed from it.
        r.card.going = c.going;
        r.driver->startLive();
        EXPECT_EQ(theRaceTraffic.baseScroll, c.base)
            << c.furlongs << " furlongs, going " << c.going;
        EXPECT_EQ(r.driver->targetScroll, c.base);
    }
}

TEST(Start, FrameRateScalesTheScrollAndTheFrameLength) {
    runtimeRace r(12, 8, 5, fixtureCourse::flat);
    r.card.going = 7;
    r.driver->startLive();
    startAgain(r, 0, 30);
    EXPECT_FLOAT_EQ(theRaceTraffic.frameFactor, 2.0f);
    // The base of 11 is per frame at 60 frames a second; at 30 the factor is 60 / 30 = 2, which
    // makes 22, and a frame lasts 1000 / 30 = 33 ms.
    EXPECT_EQ(r.driver->targetScroll, 22);
    EXPECT_EQ(theRaceTraffic.msPerFrame, 33);
    // A calibration outside 1..1000 frames a second is held inside it.
    startAgain(r, 0, 0);
    EXPECT_EQ(theRaceTraffic.msPerFrame, 1000);
    startAgain(r, 0, 5000);
    EXPECT_EQ(theRaceTraffic.msPerFrame, 1);
    EXPECT_EQ(r.driver->frameScroll, 0);
}

TEST(Start, AReplayDrawsNoRoutesButTheRaceFlags) {
    runtimeRace r(13, 10, 12, fixtureCourse::flat);
    r.driver->startLive();
    // The 7 is only a marker: a start that drew routes would overwrite it.
    for (int i = 1; i <= 10; ++i) theRaceTraffic.route[i] = 7;
    setRandomState(99);
    startAgain(r, 1, 60);
    const std::uint32_t after = randomState();
    // Equal states from the same seed mean an equal number of draws, so the start must have used
    // the generator exactly three times.
    setRandomState(99);
    for (int k = 0; k < 3; ++k) randomInt(2);
    EXPECT_EQ(after, randomState());  // the two late-swerve flags and the stop flag
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(theRaceTraffic.route[i], 7);
}

TEST(Start, LongRacesTakeTheRailAndRoutePhasesEndEarlierOverJumps) {
    runtimeRace r(14, 12, 16, fixtureCourse::hurdles);
    r.driver->startLive();
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(theRaceTraffic.route[i], 1);  // longer than the 12-furlong limit
    EXPECT_EQ(r.state().routePhaseEnd, 3);
    EXPECT_EQ(theRaceTraffic.sprintRoutes, 0);
}

TEST(Start, EventRoutesOfAMiddleRouteCourse) {
    runtimeRace r(15, 12, 8, fixtureCourse::flat);
    // The facts are set before startLive, which picks the routes from them. At 8 furlongs the race
    // is under the 12-furlong limit, so the long-race rule does not apply.
    r.driver->courseFacts.eventKind = 3;
    r.driver->courseFacts.eventActive = true;
    r.driver->startLive();
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(theRaceTraffic.route[i], 3);
}
