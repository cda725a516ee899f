// Opening and closing sections: the planned duration, terrain, the start
// delay, and the camera.

#include <gtest/gtest.h>

#include "race/race_state.h"
#include "race/race_traffic.h"
#include "runtime_fixture.h"

using namespace runtime;

namespace {

// Opens section s again with every runner planning the given units.
void openWithPlans(runtimeRace& r, int s, int units, int terrain = 0) {
    r.state().currentSection = s;
    for (int i = 1; i <= r.card.runners; ++i) r.driver->table.stepDistance[i][s] = units;
    updateRaceSection(0, 0, 0, 0, 0, 0, 0, 0, 0, terrain, 0, s, 0);
}

}  // namespace

TEST(Sections, DurationFollowsTheLeadersPlan) {
    runtimeRace r(21, 6, 8, fixtureCourse::flat);
    r.driver->startLive();
    const struct {
        int units;
        int ms;
    } cases[] = {{370, 2375}, {0, 5750}, {185, 4062}};
    for (const auto& c : cases) {
        openWithPlans(r, 2, c.units);
        EXPECT_EQ(r.state().plannedDuration, c.ms) << c.units;
        EXPECT_EQ(r.state().sectionDuration, c.ms);
        EXPECT_EQ(r.state().sectionEndTime - r.state().sectionStartTime,
                  static_cast<std::uint32_t>(c.ms));
    }
    // A plan far beyond the unit range still leaves the section some time.
    openWithPlans(r, 2, 2000);
    EXPECT_GE(r.state().sectionDuration, 1);
    raceFrameStep();
}

TEST(Sections, TerrainScalesTheNextStepInDoublePrecision) {
    runtimeRace r(22, 2, 8, fixtureCourse::hurdles);
    r.entrants[1].horse.build = 0;  // light: 0.95 uphill
    r.entrants[2].horse.build = 1;  // normal: 0.92
    r.driver->startLive();
    theRace.stepPlan[1][3] = 20;
    theRace.stepPlan[2][3] = 100;
    openWithPlans(r, 2, 200, 1);
    EXPECT_EQ(theRace.stepPlan[1][3], 18);  // 20 x 0.95f is just below 19
    EXPECT_EQ(theRace.stepPlan[2][3], 92);
}

TEST(Sections, AStartDelayWaitsAtTheLineThenRunsBehind) {
    runtimeRace r(23, 4, 8, fixtureCourse::flat);
    r.driver->startLive();
    raceRunState& rs = r.state();
    for (int i = 1; i <= 4; ++i) {
        r.driver->table.startDelay[i] = i == 1 ? 15 : 0;
        rs.x[i] = raceDriver::startX;
    }
    const int planned = 250;
    openWithPlans(r, 1, planned);
    theRace.stepPlan[1][1] = planned;
    EXPECT_EQ(theRaceTraffic.startCorrection[1], -15);
    EXPECT_EQ(rs.caughtUp[1], 0);
    bool waited = false;
    bool caught = false;
    while (rs.clock < rs.sectionEndTime) {
        rs.clock = std::min(rs.clock + 48, rs.sectionEndTime);
        raceFrameStep();
        const int p = rs.sectionStartX[1] + static_cast<int>(rs.runPixels[1] * rs.progress);
        if (rs.caughtUp[1] == 0) {
            EXPECT_EQ(rs.x[1], raceDriver::startX);
            waited = true;
        } else if (rs.clock < rs.sectionEndTime && theRaceTraffic.tracking[1] == 0) {
            EXPECT_EQ(rs.x[1], p - 15);
            caught = true;
        }
    }
    EXPECT_TRUE(waited);
    EXPECT_TRUE(caught);
    EXPECT_EQ(theRace.stepPlan[1][1], planned - 15);
}

TEST(Sections, CameraMovesByTheSectionScrollAfterTheFirst) {
    runtimeRace r(24, 6, 8, fixtureCourse::flat);
    r.driver->startLive();
    while (r.state().currentSection < 3) r.driver->frame();
    raceRunState& rs = r.state();
    const int start = rs.cameraSectionStart;
    while (r.state().currentSection == 3) {
        r.driver->frame();
        if (rs.currentSection == 3) {
            EXPECT_EQ(rs.camera, start + static_cast<int>(rs.sectionScroll * rs.progress));
        }
    }
    EXPECT_EQ(rs.cameraSectionStart, start + rs.sectionScroll);
    EXPECT_GT(rs.viewCrossTime, 0);
}
