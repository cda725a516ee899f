// Pictures of the race view at its moments, for looking at: the start,
// mid-race, a fence, the finish, the photo, ride mode and the result panel.
#include "platform/key_codes.h"
#include "race_view_fixture.h"


class raceScreens : public raceViewTest {
  protected:
    bool runUntil(const std::function<bool()>& pred, int limit = 200000) {
        frameDrawing = false;
        runFrames(limit, [&](int) { return pred(); });
        frameDrawing = true;
        return pred();
    }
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
        if (!t || t->count == 0 || theViewRunState.currentSection < 6) return false;
        const int x = t->positions[t->count] + theRaceScene.camera.offset;
        return x > 300 && x < 700;
    }));
    shoot("race_fence");
}

TEST_F(raceScreens, RideMode) {
    standInRaceGame& g = makeRace(9, 8, 7, standInCourse::flat, 0, 4);
    g.giveOrder9(3);
    raceViewWiring.rideMode = true;
    ASSERT_TRUE(watchRace());
    ASSERT_TRUE(runUntil([] { return theViewRunState.currentSection >= 6; }));
    shoot("race_ride");
}
