// Ride controls and the race view's keys: the urge meter and its levels,
// steering, the start reaction, Tab and Space, the frame-rate text and the
// commentary volume.
#include "platform/key_codes.h"
#include "race_view_fixture.h"

// Needs no engine, since the meter works on the view's global state alone. The scale runs
// downwards: a smaller meter value is a stronger urge, from 200 at level 0 to -4 at level 6. Each
// case starts at 98, which is level 3, and the click rate decides how far the meter can fall.
TEST(urgeMeter, ClicksAllowTheTopLevels) {
    struct meterCase {
        int clickRate, settles;
    };
    // The mouse held at the top of the ride area.
    for (meterCase c : {meterCase{0, 64}, meterCase{1, 30}, meterCase{3, 30}, meterCase{4, -4}}) {
        theRaceView = raceViewState{};
        theRaceView.urgeMeter = 98;
        theRaceView.clickRate = c.clickRate;
        // Twenty steps are enough to arrive, and the exact comparison also shows that the meter
        // stays at its limit and does not swing around it.
        for (int i = 0; i < 20; ++i) stepUrgeMeter(477);
        EXPECT_EQ(theRaceView.urgeMeter, c.settles) << c.clickRate << " clicks a second";
    }
    // Level 6 falls back to 30 once the rate drops below four.
    theRaceView.clickRate = 2;
    // The loop's last case left the meter at -4, so the order of the cases matters here; a single
    // step is enough to bring it back to 30.
    stepUrgeMeter(477);
    EXPECT_EQ(theRaceView.urgeMeter, 30);
    // The mouse low down lowers the urging whatever the clicks.
    for (int i = 0; i < 20; ++i) stepUrgeMeter(755);
    EXPECT_EQ(theRaceView.urgeMeter, 200);
    EXPECT_EQ(urgeLevelFromMeter(200), 0);
    EXPECT_EQ(urgeLevelFromMeter(98), 3);
    EXPECT_EQ(urgeLevelFromMeter(64), 4);
    EXPECT_EQ(urgeLevelFromMeter(30), 5);
    EXPECT_EQ(urgeLevelFromMeter(-4), 6);
    // Level 5 reaches from 30 down to at least 5, so level 6 begins somewhere below that.
    EXPECT_EQ(urgeLevelFromMeter(5), 5);
    theRaceView = raceViewState{};
}

class rideAndKeys : public raceViewTest {
  protected:
    // Leaves drawing switched off, and returns quietly when the limit is reached, so a test has to
    // check the state it waited for.
    void runUntil(const std::function<bool()>& pred, int limit = 200000) {
        frameDrawing = false;
        runFrames(limit, [&](int) { return pred(); });
    }
    // One frame with the key pressed in it.
    void press(int k) {
        // Two frames: the key is injected at the end of the first and handled in the second.
        runFrames(2, [&](int n) {
            if (n == 0) key(k);
            return n == 1;
        });
    }
};

TEST_F(rideAndKeys, TabAtSegmentNineRunsToFifteenAndPlansOn) {
    standInRaceGame& g = makeRace(12, 8, 10, standInCourse::flat);
    ASSERT_TRUE(watchRace());
    runUntil([] { return theViewRunState.currentSection == 9; });
    const std::size_t plans = g.planCalls.size();
    press(HGEK_TAB);
    EXPECT_EQ(theViewRunState.currentSection, 15);
    EXPECT_EQ(g.resyncCount, 1);
    // Going from 9 to 15 covers six segments, and more than five new plans means that none of them
    // was skipped.
    EXPECT_GT(g.planCalls.size(), plans + 5);
    // The race goes on from there to its result.
    runUntil([] { return theRaceView.resultShown; });
    EXPECT_TRUE(theRaceView.resultShown);
    EXPECT_EQ(g.processCount, 1);
}

TEST_F(rideAndKeys, TabDoesNothingAtSegmentOneInTheLastTwoFurlongsOrInRideMode) {
    struct tabCase {
        int segment;
        bool ride;
    };
    // Ten furlongs are 40 segments, so 33 is the first of the last eight, which make up the two
    // closing furlongs. Segment 12 would allow the jump if the runner were not ridden.
    for (tabCase c : {tabCase{1, false}, tabCase{33, false}, tabCase{12, true}}) {
        standInRaceGame& g = makeRace(12, 8, 10, standInCourse::flat);
        if (c.ride) g.giveOrder9(2);
        raceViewWiring.rideMode = c.ride;
        ASSERT_TRUE(watchRace());
        // Waiting for started as well keeps the case at segment 1 from pressing Tab during the
        // countdown.
        runUntil([&] { return theRaceView.started && theViewRunState.currentSection == c.segment; });
        press(HGEK_TAB);
        // The race may move on by one segment by itself during the two frames of the press; a jump
        // like the one from 9 to 15 would go well past that.
        EXPECT_LE(theViewRunState.currentSection, c.segment + 1) << c.segment;
        EXPECT_EQ(g.resyncCount, 0);
    }
}

TEST_F(rideAndKeys, SpaceRunsTheRaceOutThenLeaves) {
    standInRaceGame& g = makeRace(13, 8, 8, standInCourse::flat);
    ASSERT_TRUE(watchRace());
    press(HGEK_SPACE);  // before the start: nothing
    EXPECT_FALSE(theRaceView.skippedToEnd);
    runUntil([] { return theViewRunState.currentSection == 5; });
    press(HGEK_SPACE);
    EXPECT_TRUE(theRaceView.skippedToEnd);
    // All the remaining steps run within the press: 8 furlongs at four segments each are 32 steps
    // in total. The result panel still needs further frames to appear.
    EXPECT_EQ(static_cast<int>(g.stepCalls.size()), 32);
    runUntil([] { return theRaceView.resultShown; }, 2000);
    ASSERT_TRUE(theRaceView.resultShown);
    EXPECT_EQ(g.processCount, 1);
    press(HGEK_SPACE);
    EXPECT_FALSE(theRaceView.frameLoopActive);
    EXPECT_EQ(theRaceView.leaveTo, 32);
    EXPECT_EQ(g.processCount, 1);
}

TEST_F(rideAndKeys, InRideModeSpaceRunsEveryStepWithCommandFour) {
    standInRaceGame& g = makeRace(13, 8, 8, standInCourse::flat);
    // The number given here is the runner to be ridden, as the check on riddenRunner below
    // confirms.
    g.giveOrder9(4);
    raceViewWiring.rideMode = true;
    ASSERT_TRUE(watchRace());
    runUntil([] { return theViewRunState.currentSection == 6; });
    EXPECT_EQ(theRaceView.riddenRunner, 4);
    ASSERT_FALSE(g.prepareCalls.empty());
    EXPECT_EQ(g.prepareCalls.front()[0], 1);
    const std::size_t before = g.stepCalls.size();
    press(HGEK_SPACE);
    ASSERT_GE(g.stepCalls.size(), before + 26);
    // Segment 6 is current when Space is pressed, leaving 32 - 6 = 26 steps: the first new call
    // must be for segment 7 and the last for segment 32.
    for (std::size_t i = before; i < before + 26; ++i) {
        EXPECT_EQ(g.stepCalls[i][0], static_cast<int>(i - before) + 7);
        EXPECT_EQ(g.stepCalls[i][1], 4);
        EXPECT_EQ(g.stepCalls[i][2], 4);
    }
}

TEST_F(rideAndKeys, FrameRateTextAndCommentaryVolume) {
    makeRace(14, 4, 5, standInCourse::flat);
    ASSERT_TRUE(watchRace());
    press(HGEK_F);
    EXPECT_TRUE(theRaceView.fpsText);
    ASSERT_FALSE(sound.effects.empty());
    EXPECT_EQ(sound.effects.back()[0], 7);
    const std::size_t effects = sound.effects.size();
    press(HGEK_F);
    EXPECT_FALSE(theRaceView.fpsText);
    EXPECT_EQ(sound.effects.size(), effects);  // switching it off plays nothing
    // Indexed by digit: 0 is silent and the others give (d + 1) * 10, so 1 is 20 and 9 is 100; no
    // key gives 10.
    const int volumes[10] = {0, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    for (int d = 0; d <= 9; ++d) {
        // Relies on the key codes of the digits following one another.
        press(HGEK_0 + d);
        EXPECT_EQ(sound.voiceVolume, volumes[d]);
    }
}

TEST_F(rideAndKeys, StartReactionAndSteering) {
    struct startCase {
        bool ride;
        int clickBefore;  // ms before the stalls open, -1 no click
        int reaction;
    };
    // A ridden runner gets reaction 3 without a click and 1 with a click 400 ms early; when nobody
    // rides, the same click must leave it at 0.
    for (startCase c : {startCase{true, -1, 3}, startCase{true, 400, 1}, startCase{false, 400, 0}}) {
        standInRaceGame& g = makeRace(15, 6, 6, standInCourse::flat);
        g.giveOrder9(2);
        raceViewWiring.rideMode = c.ride;
        ASSERT_TRUE(watchRace());
        const std::uint32_t open = theRaceView.setUpTime + theRaceView.countdown;
        // Stops about one frame short of the moment for the click, 17 being a 60th of a second
        // rounded up. Without a click the condition stays false and the limit of 1 ends the wait
        // after one frame.
        runUntil([&] {
            return c.clickBefore >= 0 && raceNow() + 17 >= open - c.clickBefore;
        }, c.clickBefore >= 0 ? 100000 : 1);
        if (c.clickBefore >= 0) {
            // One frame's step is taken off because the next frame adds it again: for 400 the
            // first frame below runs about 400 ms before the opening, and the click goes in at its
            // end.
            setTestClock(open - c.clickBefore - 1000.0 / 60);
            runFrames(2, [&](int n) {
                if (n == 0) {
                    injectMouseButton(engine, HGEK_LBUTTON, true);
                    injectMouseButton(engine, HGEK_LBUTTON, false);
                }
                return n == 1;
            });
        }
        runUntil([] { return theRaceView.started; });
        ASSERT_FALSE(g.prepareCalls.empty());
        EXPECT_EQ(g.prepareCalls.front()[2], c.reaction) << c.clickBefore;
    }
    // Steering: x below 735 or above 864 steers; 735 and 864 do not.
    standInRaceGame& g = makeRace(15, 6, 6, standInCourse::flat);
    g.giveOrder9(2);
    raceViewWiring.rideMode = true;
    ASSERT_TRUE(watchRace());
    runUntil([] { return theViewRunState.currentSection == 3; });
    ASSERT_EQ(theRaceView.riddenRunner, 2);
    struct steerCase {
        float x;
        int command;
    };
    // Command 1 is for the left side and 2 for the right. The case at 735 follows one that
    // steered, so it also shows that the command returns to 0 when the mouse comes back to the
    // middle.
    for (steerCase c : {steerCase{734, 1}, steerCase{735, 0}, steerCase{864, 0}, steerCase{865, 2}}) {
        runFrames(2, [&](int n) {
            if (n == 0) injectMouseMove(engine, c.x, 600);
            return n == 1;
        });
        // The commands are indexed by runner, and runner 2 is the one ridden here.
        EXPECT_EQ(theViewRunState.manualLaneCommand[2], c.command) << c.x;
    }
}
