// Runner animation: gait choice from the effort class, the runtime's jump
// and fall commands, frame timing, the finishing order's tie signs and the
// camera.
#include "race_view_fixture.h"

class runnerAnimation : public raceViewTest {
  protected:
    // A set-up race whose runner 1 is ready to choose its next gait.
    void SetUp() override {
        raceViewTest::SetUp();
        game = &makeRace(11, 4, 8, standInCourse::flat);
        ASSERT_TRUE(watchRace());
        theRaceView.off = true;
        theRaceView.started = true;
        theViewRunState.currentSection = 10;
    }
    // Runner 1 at the last shown frame of its gait with the step's effort
    // class; one animation step later it has chosen its next gait.
    int nextGait(int effort) {
        frameAnimation& a = theRaceScene.runnerAnim[1];
        theViewStepTable.stepCode[1][theViewRunState.currentSection] = static_cast<std::uint8_t>(effort);
        a.frame = theRaceScene.runnerFrameCount(1) - 1;
        a.frameDuration = 10;
        setTestClock(testClockNow() + 100);
        theRaceView.runner[1].lastFrameTime = static_cast<std::uint32_t>(testClockNow()) - 11;
        animateRunners(false);
        return a.gaitSet;
    }
    standInRaceGame* game = nullptr;
};

TEST_F(runnerAnimation, EffortClassesChooseTheGaits) {
    std::vector<int> flat;
    for (int i = 0; i < 5; ++i) flat.push_back(nextGait(5));
    EXPECT_EQ(flat, (std::vector<int>{5, 3, 3, 3, 5}));
    EXPECT_EQ(nextGait(2), 2);
    EXPECT_EQ(nextGait(3), 3);
    EXPECT_EQ(nextGait(1), 1);
    theRaceView.off = false;
    EXPECT_EQ(nextGait(5), 1);  // not off yet: walking
}

TEST_F(runnerAnimation, OnJumpsClassFiveAlternatesSixAndFour) {
    theRaceView.race.courseKind = 1;
    std::vector<int> got;
    for (int i = 0; i < 6; ++i) got.push_back(nextGait(5));
    EXPECT_EQ(got, (std::vector<int>{6, 4, 4, 4, 4, 6}));
    theViewRunState.currentSection = 5;  // early in a jumps race the gaits are held back
    EXPECT_EQ(nextGait(3), 2);
}

TEST_F(runnerAnimation, AFrameDurationOf99999HoldsTheFrame) {
    frameAnimation& a = theRaceScene.runnerAnim[2];
    a.setGaitFrame(3, 2);
    a.frameDuration = 99999;
    theRaceView.runner[2].lastFrameTime = static_cast<std::uint32_t>(testClockNow());
    for (int i = 0; i < 50; ++i) {
        setTestClock(testClockNow() + 1000);
        animateRunners(false);
    }
    EXPECT_EQ(a.gaitSet, 3);
    EXPECT_EQ(a.frame, 2);
}

TEST_F(runnerAnimation, CommandFourJumpsThenFallsAndReportsTheFallOnce) {
    frameAnimation& a = theRaceScene.runnerAnim[1];
    a.setGaitFrame(3, 2);
    a.frameDuration = 20;
    theRaceView.runner[1].lastFrameTime = static_cast<std::uint32_t>(testClockNow());
    theViewRunState.jumpPhase[1] = 4;
    animateRunners(false);
    EXPECT_EQ(a.gaitSet, 7);
    EXPECT_EQ(a.frame, 1);
    std::vector<int> gaits;
    for (int i = 0; i < 400; ++i) {
        setTestClock(testClockNow() + 10);
        animateRunners(false);
        if (gaits.empty() || gaits.back() != a.gaitSet) gaits.push_back(a.gaitSet);
    }
    EXPECT_EQ(gaits, (std::vector<int>{7, 8}));
    EXPECT_EQ(a.frame, fixtureFrames[8] - 1);
    EXPECT_EQ(game->fallers, std::vector<int>{1});
    EXPECT_EQ(theViewRunState.fell[1], 1);
    EXPECT_EQ(theRaceView.runner[1].fallDrift, 2);
    // The runtime's command stays for it to read; the view took it once.
    EXPECT_EQ(theViewRunState.jumpPhase[1], 4);
}

TEST_F(runnerAnimation, ACleanJumpResumesTheGaitAtFrameFour) {
    frameAnimation& a = theRaceScene.runnerAnim[1];
    a.setGaitFrame(5, 2);
    a.frameDuration = 20;
    theRaceView.runner[1].lastFrameTime = static_cast<std::uint32_t>(testClockNow());
    theViewRunState.jumpPhase[1] = 1;
    animateRunners(false);
    ASSERT_EQ(a.gaitSet, 7);
    for (int i = 0; i < 200 && a.gaitSet == 7; ++i) {
        setTestClock(testClockNow() + 10);
        animateRunners(false);
    }
    EXPECT_EQ(a.gaitSet, 5);
    EXPECT_GE(a.frame, 4);
    EXPECT_TRUE(game->fallers.empty());
}

TEST_F(runnerAnimation, RunnersWithin16PixelsAtTheLineTie) {
    for (int gap : {16, 17}) {
        for (int r = 1; r <= 4; ++r) {
            theRaceScene.runnerAnim[r].x = 600 - 100 * r;
            theRaceScene.runnerAnim[r].setGaitFrame(3, 2);
        }
        theRaceScene.runnerAnim[2].x = theRaceScene.runnerAnim[1].x - gap;
        setTieSigns();
        EXPECT_EQ(theRaceView.order[1], 1);
        EXPECT_EQ(theRaceView.order[2], 2);
        EXPECT_EQ(isTiedAtLine(1), gap == 16);
        EXPECT_EQ(isTiedAtLine(2), gap == 16);
        EXPECT_FALSE(isTiedAtLine(3));
    }
    // The noses and frames at the line reach the simulation.
    finishOrderAtLine();
    EXPECT_EQ(game->finishLineCalls, 1);
}

TEST_F(runnerAnimation, TheCameraFollowsAndDriftsBack) {
    raceCamera& c = theRaceScene.camera;
    // Unfollowed, an offset of -1000 comes back 3, then 2, then 1 px each 25 ms.
    c.followed = 0;
    c.offset = -1000;
    std::vector<int> steps;
    int last = c.offset;
    while (c.offset != 0) {
        setTestClock(testClockNow() + 26);
        updateCamera(false);
        steps.push_back(c.offset - last);
        last = c.offset;
    }
    EXPECT_EQ(steps.front(), 3);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), 3), 67);   // 1000 down to 799
    EXPECT_EQ(std::count(steps.begin(), steps.end(), 2), 200);  // 799 down to 399
    EXPECT_EQ(steps.back(), 1);
    // A followed runner comes to x 350, 2 px per 25 ms, never past it.
    theRaceScene.runnerAnim[3].x = 500;
    c.followed = 3;
    c.targetX = 350;
    for (int i = 0; i < 100; ++i) {
        setTestClock(testClockNow() + 26);
        updateCamera(false);
    }
    EXPECT_EQ(c.offset, -150);
    // Seven segments from home it is dropped.
    theViewRunState.currentSection = theViewRunState.sectionCount - 7;
    setTestClock(testClockNow() + 26);
    updateCamera(false);
    EXPECT_EQ(c.followed, 0);
    EXPECT_EQ(c.offset, -149);
}
