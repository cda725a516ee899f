// The heads-up display: leader speed, distance left, positions panel,
// labels, minimap blob, photo window and result panel.
#include "platform/key_codes.h"
#include "race_view_fixture.h"

namespace raceViewDetail {
// Declared by hand to reach the display's inner functions. If their parameters change, these lines
// must follow or the test no longer links.
std::string edgeLabel(int r, int& x, int& y);
int measureText(int style, const char* text);
}

// Each test begins with a four-runner, five-furlong flat race already set up by watchRace, then
// overwrites the global view state and calls one display function or runs some frames. A test that
// needs another race has to make and watch it again.
class hud : public raceViewTest {
  protected:
    void SetUp() override {
        raceViewTest::SetUp();
        game = &makeRace(17, 4, 5, standInCourse::flat);
        ASSERT_TRUE(watchRace());
    }
    standInRaceGame* game = nullptr;
};

TEST_F(hud, LeaderSpeedFromThePlanValue) {
    // The plan is the leader's step distance for the current section. Metric changes the speed
    // figure but not the fill, and a longer trip lowers both: 47 and 25 at five furlongs become 43
    // and 23 at sixteen.
    struct speedCase {
        int plan, furlongs;
        bool metric;
        int speed, fill;
    };
    const speedCase cases[] = {
        {370, 5, false, 47, 25},  {370, 5, true, 75, 25}, {0, 5, false, 19, 0},
        {900, 5, false, 47, 25},  // a plan past the top is held at the top
        {370, 16, false, 43, 23},
    };
    for (const speedCase& c : cases) {
        theRaceView.race.metric = c.metric;
        theRaceView.race.furlongs = c.furlongs;
        theViewRunState.currentSection = 4;
        // Runner 2 is put well ahead so that the leader is found by position; the plan value goes
        // into that runner's row, at the current section.
        theRaceScene.runnerAnim[2].x = 900;
        for (int r : {1, 3, 4}) theRaceScene.runnerAnim[r].x = 100;
        theViewStepTable.stepDistance[2][4] = c.plan;
        // Starts at a value no case expects, so a call that leaves fill unwritten fails.
        int fill = -1;
        EXPECT_EQ(leaderSpeed(fill), c.speed) << c.plan << " " << c.furlongs;
        EXPECT_EQ(fill, c.fill);
    }
}

// The positions panel prints the number at 16, a tie's "=" at 44 and the
// name at 56: in every row style the sign touches neither.
TEST_F(hud, ThePanelsTieSignStandsClearOfNumberAndName) {
    for (const int style : {15, 17, 19}) {
        SCOPED_TRACE(style);
        EXPECT_LT(16 + raceViewDetail::measureText(style, "30."), 44);
        const int sign = raceViewDetail::measureText(style, "=");
        // A sign of no width would pass the next check without proving anything.
        EXPECT_GT(sign, 0);
        EXPECT_LT(44 + sign, 56);
    }
}

TEST_F(hud, DistanceLeft) {
    theViewRunState.sectionCount = 20;
    struct distanceCase {
        int segment;
        float progress;
        bool metric;
        const char* text;
    };
    const distanceCase cases[] = {
        {1, 0.0f, false, "5.0f"},   {2, 0.5f, false, "4.7f"}, {20, 0.99f, false, "0.1f"},
        {21, 0.0f, false, " 0.0f"}, {10, 0.5f, true, "525m"}, {21, 0.5f, true, "0m"},
    };
    for (const distanceCase& c : cases) {
        theViewRunState.currentSection = c.segment;
        theViewRunState.progress = c.progress;
        theRaceView.race.metric = c.metric;
        EXPECT_EQ(distanceLeftText(), c.text) << c.segment;
    }
}

TEST_F(hud, EdgeLabelsCountLengthsBehind) {
    // With no camera offset, track x is also screen x, and the runner is off the left edge.
    theRaceScene.camera.offset = 0;
    theRaceScene.runnerAnim[1].x = -250;
    theRaceScene.runnerAnim[1].y = 100;
    theRaceView.fieldShift = 30;  // the label goes with the runner as drawn
    int x = 0, y = 0;
    // At 120 to a length, 250 is a little over two lengths and shows as +2L; 600 is exactly five.
    EXPECT_EQ(raceViewDetail::edgeLabel(1, x, y), "+2L");
    EXPECT_EQ(x, 20);
    // Includes the field shift of 30; a label that ignored it would sit at 145.
    EXPECT_EQ(y, 175);
    theRaceScene.runnerAnim[1].x = -600;
    EXPECT_EQ(raceViewDetail::edgeLabel(1, x, y), "+5L");
}

// The vertical gap between the first two picks the window: 60 and 80 still fit the close-up, 100
// needs the wide one. Both sizes have to stay between y 30 and 458.
TEST_F(hud, PhotoWindowCloseUpOrWide) {
    struct photoCase {
        int yGap;
        int width, height;
    };
    for (photoCase c :
         {photoCase{60, 160, 136}, photoCase{80, 160, 136}, photoCase{100, 428, 362}}) {
        theRaceView.order[1] = 1;
        theRaceView.order[2] = 2;
        theRaceScene.runnerAnim[1].x = 500;
        theRaceScene.runnerAnim[1].y = 120;
        theRaceScene.runnerAnim[2].y = 120 + c.yGap;
        photoFinish();
        EXPECT_EQ(theRaceView.photoX2 - theRaceView.photoX1, c.width) << c.yGap;
        EXPECT_EQ(theRaceView.photoY2 - theRaceView.photoY1, c.height) << c.yGap;
        EXPECT_GE(theRaceView.photoY1, 30);
        EXPECT_LE(theRaceView.photoY2, 458);
    }
    // Kept on the canvas at the edges.
    theRaceScene.runnerAnim[1].x = 1000;
    // The last pass left a gap of 100, so this is the wide window. Near the right edge it is
    // moved, not cut: it ends at 1024 and keeps its width of 428.
    photoFinish();
    EXPECT_EQ(theRaceView.photoX2, 1024);
    EXPECT_EQ(theRaceView.photoX1, 1024 - 428);
}

TEST_F(hud, JumpsCrowdRisesFromSilenceAndNoBell) {
    for (standInCourse kind : {standInCourse::flat, standInCourse::fences}) {
        makeRace(18, 6, kind == standInCourse::flat ? 5 : 16, kind);
        // SetUp has already watched a race, and its sounds would otherwise be counted with this
        // one's.
        sound = recordingRaceSound{};
        ASSERT_TRUE(watchRace());
        frameDrawing = false;
        runFrames(100000, [](int) { return theViewRunState.currentSection >= 2; });
        bool bell = false;
        // Only the first start of each sound is kept, with its volume. As -1 means never started,
        // the checks for 0 below also prove that the sound was played.
        int crowdStart = -1, loopStart = -1;
        for (const auto& e : sound.effects) {
            bell = bell || e[0] == 17;
            if (e[0] == 11 && crowdStart < 0) crowdStart = e[1];
            if (e[0] == 9 && loopStart < 0) loopStart = e[1];
        }
        EXPECT_EQ(bell, kind == standInCourse::flat);
        if (kind == standInCourse::fences) {
            EXPECT_EQ(crowdStart, 0);
            EXPECT_EQ(loopStart, 0);
            int risen9 = 0, risen11 = 0;
            // A sound that starts silent must be turned up later, so the loudest volume set for
            // each has to be above zero.
            for (const auto& v : sound.volumes) {
                if (v[0] == 9) risen9 = std::max(risen9, v[1]);
                if (v[0] == 11) risen11 = std::max(risen11, v[1]);
            }
            EXPECT_GT(risen9, 0);
            EXPECT_GT(risen11, 0);
        } else {
            EXPECT_EQ(crowdStart, 40);
        }
    }
}

TEST_F(hud, ResultPanelWithAndWithoutStewardsEvents) {
    frameDrawing = false;
    runFrames(200000, [](int) { return theRaceView.resultShown; });
    ASSERT_TRUE(theRaceView.resultShown);
    frameDrawing = true;
    for (int events : {0, 2}) {
        game->events = events;
        runFrames(1, [](int) { return true; });
        capture(events == 0 ? "race_result_plain" : "race_result_stewards");
        // The panel sits at y 170 (alpha 130) centred on the screen.
        int w = 0, h = 0;
        const std::vector<std::uint32_t> px = readTargetPixels(engine, 0, &w, &h);
        // The pixel index below uses w as the row length, so the width is checked first.
        ASSERT_EQ(w, 1024);
        // Row 175 lies just below the panel's top edge. Column 300 falls on the panel and column
        // 200 to the left of it, so equal colours would mean that no panel was drawn.
        const std::uint32_t inside = px[static_cast<size_t>(175) * w + 300];
        const std::uint32_t outside = px[static_cast<size_t>(175) * w + 200];
        EXPECT_NE(inside, outside);
    }
}

TEST_F(raceViewTest, TheFeatureRaceLabelHoldsUntilTheStartThenFades) {
    for (int showcase : {0, 4}) {
        standInRaceGame& g = makeRace(8, 6, 6, standInCourse::flat);
        g.race.showcaseNumber = showcase;
        g.race.showcaseName = "Fixture Gold Cup";
        ASSERT_TRUE(watchRace());
        int startFrame = -1, lastAlpha = 0, shot = 0;
        runFrames(2000, [&](int n) {
            if (!theRaceView.started) {
                EXPECT_EQ(theRaceView.raceLabelAlpha, showcase != 0 ? 253 : 0) << n;
                // Takes the picture on the 31st frame before the start, and only when there is a
                // label to show.
                if (showcase != 0 && shot++ == 30) capture("race_feature_label");
                return false;
            }
            if (startFrame < 0) startFrame = n;
            lastAlpha = theRaceView.raceLabelAlpha;
            // Goes on for 131 frames after the start, by which time the fade must be over.
            return n - startFrame > 130;
        });
        // lastAlpha starts at zero, so a race that never began would pass the next check; this one
        // catches it.
        EXPECT_GE(startFrame, 0);
        EXPECT_EQ(lastAlpha, 0);
        freeRaceView();
    }
}

TEST_F(raceViewTest, AGallopShowsTheDistanceLeftAndTheFencesJumped) {
    standInRaceGame& g = makeRace(9, 4, 16, standInCourse::fences);
    g.gallop = true;
    ASSERT_TRUE(watchGallop());
    EXPECT_TRUE(theRaceView.gallop);
    ASSERT_GT(theRaceView.fenceCount, 0);
    frameDrawing = false;
    // shot is 0 until the third fence is jumped, 1 while the picture is due and 2 once it is
    // taken. Drawing is switched on in one call and the capture made in the next, because the
    // frame has to be drawn in between.
    int shot = 0, highest = 0;
    bool rose = true;
    runFrames(200000, [&](int) {
        // Gathers the whole run into one flag, so a count that falls back fails once at the end
        // and not on every frame.
        rose = rose && theRaceView.highestFenceJumped >= highest;
        highest = theRaceView.highestFenceJumped;
        if (shot == 0 && highest >= 3) {
            shot = 1;
            frameDrawing = true;
        } else if (shot == 1) {
            capture("race_gallop");
            shot = 2;
            frameDrawing = false;
        }
        return theRaceView.resultShown ||
               theViewRunState.currentSection > theViewRunState.sectionCount;
    });
    frameDrawing = true;
    EXPECT_TRUE(rose);
    EXPECT_EQ(shot, 2);
    EXPECT_EQ(highest, theRaceView.lastFenceNo);
}

TEST_F(raceViewTest, ThePositionsPanelNotesARunnersEventForTenSeconds) {
    makeRace(11, 6, 8, standInCourse::flat);
    ASSERT_TRUE(watchRace());
    frameDrawing = false;
    runFrames(20000, [](int) { return theViewRunState.currentSection >= 6; });
    frameDrawing = true;
    const int first = theRaceView.order[1], second = theRaceView.order[2];
    // Each code is turned into a note on the next frame: 2 into one of two texts, 6 into 665.
    theRaceView.runner[first].panelCode = 2;
    theRaceView.runner[second].panelCode = 6;
    const std::uint32_t given = static_cast<std::uint32_t>(testClockNow());
    runFrames(1, [](int) { return true; });
    const int text = theRaceView.runner[first].noteText;
    EXPECT_TRUE(text == 663 || text == 664) << text;
    EXPECT_EQ(theRaceView.runner[second].noteText, 665);
    EXPECT_EQ(theRaceView.runner[first].panelCode, 0);  // taken once
    capture("race_panel_notes");
    frameDrawing = false;
    runFrames(100000, [&](int) {
        // Also stops at the result, so a note that never goes away fails the check below and
        // doesn't use up all the frames.
        return theRaceView.runner[first].noteText == 0 || theRaceView.resultShown;
    });
    frameDrawing = true;
    const double dropped = testClockNow() - given;
    EXPECT_EQ(theRaceView.runner[first].noteText, 0);
    EXPECT_GE(dropped, 10000);
    // The clock is read once a frame, so the note may go a little after the ten seconds are up; 40
    // ms are allowed for that.
    EXPECT_LE(dropped, 10040);
}
