// Pictures of the race view at its moments, for looking at: the start,
// mid-race, a fence, the finish, the photo, ride mode and the result panel.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "race_view_fixture.h"


class raceScreens : public raceViewTest {
  protected:
    // Frames pass undrawn while waiting, which is faster, and drawing is on again afterwards for
    // the picture. The condition is asked once more at the end, so running out of frames returns
    // false; it must therefore be a plain test of state that gives the same answer twice.
    bool runUntil(const std::function<bool()>& pred, int limit = 200000) {
        frameDrawing = false;
        runFrames(limit, [&](int) { return pred(); });
        frameDrawing = true;
        return pred();
    }
    // The frames run by runUntil left no picture, so one frame is drawn before the capture. That
    // frame also moves the race on a little.
    void shoot(const std::string& name) {
        runFrames(1, [](int) { return true; });
        capture(name);
    }
};

TEST_F(raceScreens, StartMidRaceFinishAndResult) {
    makeRace(5, 12, 6, standInCourse::flat, 0, 3);
    ASSERT_TRUE(watchRace());
    runUntil([] { return raceNow() > theRaceView.setUpTime + 1500; });
    shoot("race_start");
    ASSERT_TRUE(runUntil([] { return theViewRunState.currentSection >= 10; }));
    shoot("race_mid");
    ASSERT_TRUE(runUntil([] {
        // Reaching the last section is not enough for this picture: the winning post must also be
        // in view, left of x 800.
        return theViewRunState.currentSection >= theViewRunState.sectionCount &&
               theRaceView.winningPostVisible && theRaceView.winningPostX < 800;
    }));
    shoot("race_finish");
    ASSERT_TRUE(runUntil([] { return theRaceView.resultShown; }));
    shoot("race_result");
}

TEST_F(raceScreens, FenceMirrored) {
    makeRace(8, 10, 16, standInCourse::fences, 1, 12);
    ASSERT_TRUE(watchRace());
    ASSERT_TRUE(runUntil([] {
        const obstacleTracker* t = theViewRunState.pObstacleTracker;
        // Entries count from 1 and count indexes the latest, so 0 means that no obstacle has come
        // up yet.
        if (!t || t->count == 0 || theViewRunState.currentSection < 6) return false;
        // Positions are in course pixels and the camera's offset turns them into screen pixels:
        // 1500 with an offset of -1000 is drawn at 500.
        const int x = t->positions[t->count] + theRaceScene.camera.offset;
        return x > 300 && x < 700;
    }));
    shoot("race_fence");
}

TEST_F(raceScreens, EachObstacleShowsThePictureOfItsKind) {
    // The fixture course cycles kinds 1, 2, 3; the strip marks each frame's top.
    for (int direction : {0, 1}) {
        SCOPED_TRACE("direction " + std::to_string(direction));
        makeRace(8, 10, 16, standInCourse::fences, direction, 12);
        ASSERT_TRUE(watchRace());
        std::vector<int> kindsSeen;
        int lastNumber = 0;
        // Obstacles are examined one after another until three different kinds have been seen. If
        // a kind fails to appear, the wait below runs out of frames and its assertion ends the
        // test.
        while (kindsSeen.size() < 3) {
            ASSERT_TRUE(runUntil([&] {
                const obstacleTracker* t = theViewRunState.pObstacleTracker;
                // An obstacle stays in the window for many frames, so one already examined is
                // passed over by its number.
                if (!t || t->count == 0 || t->numbers[t->count] == lastNumber) return false;
                const int x = t->positions[t->count] + theRaceScene.camera.offset;
                return x > 300 && x < 700;
            }));
            const obstacleTracker& t = *theViewRunState.pObstacleTracker;
            const int kind = t.kinds[t.count];
            lastNumber = t.numbers[t.count];
            // Kind, number and position are copied before the next frame runs, because that frame
            // may change the tracker.
            const int x = t.positions[t.count] + theRaceScene.camera.offset;
            runFrames(1, [](int) { return true; });
            int w = 0, h = 0;
            const std::vector<std::uint32_t> px = readTargetPixels(engine, 0, &w, &h);
            int marked = 0;
            // Row 56 is searched across 51 columns of the strip. More than 15 marked pixels are
            // enough, since the camera may shift between measuring x and drawing the frame.
            for (int dx = 10; dx <= 60; ++dx)
                if (px[static_cast<std::size_t>(56 * w + x + dx)] == fixtureFenceMarker(kind))
                    ++marked;
            EXPECT_GT(marked, 15) << "kind " << kind;
            if (std::find(kindsSeen.begin(), kindsSeen.end(), kind) == kindsSeen.end())
                kindsSeen.push_back(kind);
            if (kind == 2) capture("race_hurdle_kind");
        }
    }
}

TEST_F(raceScreens, RideMode) {
    standInRaceGame& g = makeRace(9, 8, 7, standInCourse::flat, 0, 4);
    // The riding order and ride mode are both given before watchRace, so they are in place when
    // the race is set up.
    g.giveOrder9(3);
    raceViewWiring.rideMode = true;
    ASSERT_TRUE(watchRace());
    ASSERT_TRUE(runUntil([] { return theViewRunState.currentSection >= 6; }));
    shoot("race_ride");
}
