/*
 * Checks the dates, weights, distances, gallop courses and course counts that a season table gives
 * for schedules 1 to 3. A test moves the shared world with use() and then questions the fixture's
 * own table, which reads the schedule, jumps flag and day from that world unless an argument names
 * them. The base fixture zeroes the world position after each test, so none inherits another's
 * schedule.
 */
#include <gtest/gtest.h>

#include "world/course.h"
#include "world/game_world.h"
#include "world/season_table.h"
#include "world_position.h"

namespace {
class SeasonTable : public worldPosition {
protected:
    seasonTable table;
};
}  // namespace

TEST_F(SeasonTable, SeasonDaysOfEverySchedule) {
    struct row {
        int schedule, jumps, start, end, length;
    };
    // The length is the plain difference of the two days: 313 - 58 = 255. On schedule 3 the end
    // comes before the start because the season crosses the year end: 365 - 216 + 176 = 325.
    const row rows[] = {{1, 0, 58, 313, 255}, {1, 1, 20, 359, 339},  {2, 0, 1, 316, 315},
                        {2, 1, 1, 316, 315},  {3, 0, 216, 176, 325}, {3, 1, 216, 176, 325}};
    for (const row& r : rows) {
        use(r.schedule, r.jumps);
        SCOPED_TRACE(testing::Message() << "schedule " << r.schedule << " jumps " << r.jumps);
        EXPECT_EQ(table.seasonStart(), r.start);
        EXPECT_EQ(table.seasonEnd(), r.end);
        EXPECT_EQ(table.seasonLength(), r.length);
        EXPECT_EQ(table.daysInYear(), 365);
    }
    use(1, 0);
    EXPECT_EQ(table.seasonStartFor(1), 20);
    EXPECT_EQ(table.seasonEndFor(1), 359);
    EXPECT_EQ(table.seasonStartFor(0), 58);
}

TEST_F(SeasonTable, DayOfSeasonRunsOverTheAustralianYearEnd) {
    // Both end days count, so the last day is one above the season length: day 365 is 365 - 216 +
    // 1 = 150, day 1 follows as 151 and day 176 is 326.
    const int cases[][2] = {{216, 1}, {365, 150}, {1, 151}, {176, 326}};
    for (const auto& c : cases) {
        use(3, 0, c[0]);
        EXPECT_EQ(table.dayOfSeason(), c[1]) << "day " << c[0];
    }
    use(1, 0, 58);
    EXPECT_EQ(table.dayOfSeason(), 1);
    use(1, 0, 313);
    EXPECT_EQ(table.dayOfSeason(), 256);
}

TEST_F(SeasonTable, WeightsAndDistancesBySchedule) {
    const int expected[4][4] = {{}, {32, 108, 138, 36}, {32, 108, 138, 16}, {20, 112, 138, 16}};
    for (int s = 1; s <= 3; ++s) {
        use(s, 0);
        EXPECT_EQ(table.handicapWeightRange(), expected[s][0]);
        EXPECT_EQ(table.bottomWeight(0), expected[s][1]);
        EXPECT_EQ(table.bottomWeight(1), expected[s][2]);
        EXPECT_EQ(table.scheduleMaxDistance(), expected[s][3]);
    }
    course flat;
    course jumps;
    jumps.setKind(1);
    EXPECT_EQ(table.minRaceDistance(flat), 5);
    EXPECT_EQ(table.maxRaceDistance(flat), 20);
    EXPECT_EQ(table.minRaceDistance(jumps), 16);
    EXPECT_EQ(table.maxRaceDistance(jumps), 36);
}

TEST_F(SeasonTable, GallopCoursesFollowTheUkJumpsCoursesOnceLoaded) {
    // Starts at 9 so that the first expected 0 proves the call wrote it.
    std::uint8_t layout = 9;
    use(1, 1);
    EXPECT_EQ(table.turfGallopCourse(layout), 22);
    EXPECT_EQ(layout, 0);
    EXPECT_EQ(table.allWeatherGallopCourse(layout), 18);
    EXPECT_EQ(layout, 0);
    EXPECT_EQ(table.fencesGallopCourse(layout), 1);
    EXPECT_EQ(layout, 0);
    EXPECT_EQ(table.hurdlesGallopCourse(layout), 1);
    EXPECT_EQ(layout, 1);

    table.firstJumpsCourses[1] = 40;
    table.setDefaults();
    EXPECT_EQ(table.fencesGallopCourse(layout), 41);
    EXPECT_EQ(table.hurdlesGallopCourse(layout), 41);
    use(2, 0);
    EXPECT_EQ(table.fencesGallopCourse(layout), 1);
    EXPECT_EQ(table.turfGallopCourse(layout), 1);
}

TEST_F(SeasonTable, CourseCountsByRegionAndCurrentSchedule) {
    EXPECT_EQ(table.courseCount, 0);
    EXPECT_EQ(table.fSectionCourseCount, 0);
    table.flatCourseCounts[1] = 39;
    table.flatCourseCounts[2] = 30;
    use(2, 0);
    EXPECT_EQ(table.flatCourseCount(1), 39);
    // -1 stands for the current schedule, here 2.
    EXPECT_EQ(table.flatCourseCount(-1), 30);
    // Jumps courses are numbered after the flat ones, so 39 flat courses put the first at 40.
    EXPECT_EQ(table.firstJumpsCourse(1), 40);
    EXPECT_EQ(table.firstJumpsCourse(3), 1);
    EXPECT_EQ(table.flatCourseCount(7), 0);
}
