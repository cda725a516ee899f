// Opening and closing sections: the planned duration, terrain, the start
// delay, and the camera.

#include <gtest/gtest.h>

#include <string>

#include "race/race_state.h"
#include "race/race_traffic.h"
#include "runtime_fixture.h"

using namespace runtime;

namespace {

// Opens section s again with every runner planning the given units.
void openWithPlans(runtimeRace& r, int s, int units, int terrain = 0) {
    r.state().currentSection = s;
    // Every runner gets the same plan, so the section's duration does not depend on who leads. The
    // plans must be in the table before the section is opened, which reads them.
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
    // The duration falls in a straight line from 5750 ms at 0 units to 2375 ms at 370. Halfway, at
    // 185, it is 5750 - 1687.5 = 4062.5, cut to 4062.
    for (const auto& c : cases) {
        openWithPlans(r, 2, c.units);
        EXPECT_EQ(r.state().plannedDuration, c.ms) << c.units;
        EXPECT_EQ(r.state().sectionDuration, c.ms);
        EXPECT_EQ(r.state().sectionEndTime - r.state().sectionStartTime,
                  static_cast<std::uint32_t>(c.ms));
    }
    // A plan far beyond the unit range still leaves the section some time.
    openWithPlans(r, 2, 2000);
    // Carried on to 2000 units, that line would fall far below zero, so the duration needs a
    // floor. The frame step afterwards shows that such a short section can still be run.
    EXPECT_GE(r.state().sectionDuration, 1);
    raceFrameStep();
}

TEST(Sections, TerrainScalesTheNextStepInDoublePrecision) {
    runtimeRace r(22, 2, 8, fixtureCourse::hurdles);
    r.entrants[1].horse.build = 0;  // light: 0.95 uphill
    r.entrants[2].horse.build = 1;  // normal: 0.92
    r.driver->startLive();
    // Opening section 2 scales the plan of section 3, so these values have to be in place before
    // the call.
    theRace.stepPlan[1][3] = 20;
    theRace.stepPlan[2][3] = 100;
    openWithPlans(r, 2, 200, 1);
    // In single precision the product would round up to 19 and the cut to a whole number would
    // keep it. In double precision it stays at about 18.9999998 and becomes 18.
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
    // The clock is moved by hand in steps of 48 ms, and the min makes the last step land exactly
    // on the section's end.
    while (rs.clock < rs.sectionEndTime) {
        rs.clock = std::min(rs.clock + 48, rs.sectionEndTime);
        raceFrameStep();
        // p is where the plan alone would put the runner. Until it has caught up it is held on the
        // start line, and from then on it runs 15 behind p.
        const int p = rs.sectionStartX[1] + static_cast<int>(rs.runPixels[1] * rs.progress);
        if (rs.caughtUp[1] == 0) {
            EXPECT_EQ(rs.x[1], raceDriver::startX);
            // The two flags prove that the loop saw both phases; without them it could pass having
            // checked only one.
            waited = true;
        } else if (rs.clock < rs.sectionEndTime && theRaceTraffic.tracking[1] == 0) {
            EXPECT_EQ(rs.x[1], p - 15);
            caught = true;
        }
    }
    EXPECT_TRUE(waited);
    EXPECT_TRUE(caught);
    // The delay is paid out of the plan: 250 - 15 = 235.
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
        // The frame that leaves section 3 already has the next section's progress, so the formula
        // with the old start no longer fits it.
        if (rs.currentSection == 3) {
            EXPECT_EQ(rs.camera, start + static_cast<int>(rs.sectionScroll * rs.progress));
        }
    }
    EXPECT_EQ(rs.cameraSectionStart, start + rs.sectionScroll);
    EXPECT_GT(rs.viewCrossTime, 0);
}

namespace {

bool isDown(const raceRunState& rs, int i) {
    return rs.fell[i] != 0 || rs.broughtDown[i] != 0 || rs.pulledUp[i] != 0 ||
           theRace.incidentRows[0][i] != 0 || theRace.incidentRows[1][i] != 0 ||
           theRace.incidentRows[2][i] != 0;
}

// The runner furthest on in the running direction among those still up.
int standingLeader(const raceRunState& rs, int runners) {
    int lead = 0;
    for (int i = 1; i <= runners; ++i) {
        if (isDown(rs, i)) continue;
        // Direction 0 runs towards larger x, the other towards smaller. The comparison is strict,
        // so of level runners the lowest number leads, and 0 means that nobody is standing.
        if (lead == 0 || (rs.direction == 0 ? rs.x[i] > rs.x[lead] : rs.x[i] < rs.x[lead]))
            lead = i;
    }
    return lead;
}

}  // namespace

TEST(Sections, TheCameraNeverFollowsARunnerThatIsDown) {
    // Two leaders forced down at the start of section 3, sliding on to its
    // end still ahead of the field; two that fall at a fence in the race's
    // own course and lie ahead of the field when the next section opens.
    const struct {
        unsigned seed;
        int runners, furlongs, direction;
        bool forced;
    } races[] = {{119, 15, 18, 0, true},
                 {119, 15, 18, 1, true},
                 {23, 27, 21, 0, false},
                 {53, 30, 24, 1, false}};
    for (const auto& race : races) {
        SCOPED_TRACE("seed " + std::to_string(race.seed) + " direction " +
                     std::to_string(race.direction));
        runtimeRace r(race.seed, race.runners, race.furlongs, fixtureCourse::fences);
        r.driver->direction = race.direction;
        r.driver->startLive();
        raceRunState& rs = r.state();
        if (race.forced) {
            while (rs.currentSection < 3) r.driver->frame();
            const int faller = standingLeader(rs, race.runners);
            ASSERT_NE(faller, 0);
            // The fall is put together by hand. runnerFell comes last, once the runner itself is
            // marked as down, and passes the fall on to those tracking it.
            setObstacleState(faller, 4);
            clearPlanFromNext(faller);
            rs.fell[faller] = 1;
            rs.jumpPhase[faller] = 8;
            runnerFell(faller);
        }
        int opened = 0, fallers = 0, section = rs.currentSection;
        while (r.driver->frame()) {
            // Only the first frame of a section is checked, because the leader is chosen as the
            // section opens and may itself fall later in it.
            if (rs.currentSection == section) continue;
            section = rs.currentSection;
            if (section > rs.sectionCount || standingLeader(rs, race.runners) == 0) break;
            EXPECT_FALSE(isDown(rs, rs.projectedLeader)) << "section " << section;
            ++opened;
        }
        for (int i = 1; i <= race.runners; ++i) fallers += rs.fell[i];
        EXPECT_GT(fallers, 0);
        // A race has four sections to the furlong, so this demands that most of them were checked
        // before the loop ended.
        EXPECT_GT(opened, race.furlongs * 3);
    }
}
