/*
 * Answers what the season allows: its dates, weights, longest distance and gallop courses, from
 * arrays with a row for each schedule and, for some, a column for flat or jumps. The constructor
 * fills them through setDefaults, and the getters pick row and column from theWorld at the moment
 * of the call, so a change of schedule or code takes effect at once. A schedule outside 1 to 3
 * falls back to row 0.
 */
#include "world/season_table.h"

#include "world/course.h"
#include "world/game_world.h"

seasonTable theSeasonTable;

int currentScheduleIndex() {
    const int s = theWorld.schedule;
    return (s >= 1 && s <= 3) ? s : 0;
}

namespace {
int currentJumps() {
    return theWorld.jumpsRacing != 0 ? 1 : 0;
}
int jumpsIndex(int jumps) {
    return jumps != 0 ? 1 : 0;
}
}  // namespace

seasonTable::seasonTable() {
    yearLength = 365;
    setDefaults();
}

void seasonTable::setDefaults() {
    const int ranges[4] = {0, 32, 32, 20};
    const int bottoms[4][2] = {{0, 0}, {108, 138}, {108, 138}, {112, 138}};
    const int starts[4][2] = {{0, 0}, {58, 20}, {1, 1}, {216, 216}};
    const int ends[4][2] = {{0, 0}, {313, 359}, {316, 316}, {176, 176}};
    const int distances[4] = {0, 36, 16, 16};
    const int turf[4] = {0, 22, 1, 1};
    const int allWeather[4] = {0, 18, 1, 1};
    for (int s = 0; s < 4; ++s) {
        handicapRange[s] = ranges[s];
        for (int j = 0; j < 2; ++j) {
            bottomWeights[s][j] = bottoms[s][j];
            startDays[s][j] = starts[s][j];
            endDays[s][j] = ends[s][j];
        }
        maxDistance[s] = distances[s];
        turfGallops[s] = turf[s];
        allWeatherGallops[s] = allWeather[s];
        fencesGallops[s] = s == 0 ? 0 : 1;
        hurdlesGallops[s] = fencesGallops[s];
    }
    // Must follow the loop, which has just written course 1 here. Schedule 1 gallops over jumps on
    // the course after its first jumps course.
    fencesGallops[1] = firstJumpsCourses[1] + 1;
    hurdlesGallops[1] = firstJumpsCourses[1] + 1;
    yearLength = 365;
}

int seasonTable::seasonStart() const {
    return startDays[currentScheduleIndex()][currentJumps()];
}

int seasonTable::seasonStartFor(int jumps) const {
    return startDays[currentScheduleIndex()][jumpsIndex(jumps)];
}

int seasonTable::seasonEnd() const {
    return endDays[currentScheduleIndex()][currentJumps()];
}

int seasonTable::seasonEndFor(int jumps) const {
    return endDays[currentScheduleIndex()][jumpsIndex(jumps)];
}

int seasonTable::seasonLength() const {
    const int s = seasonStart();
    const int e = seasonEnd();
    // A season may run over the year end: from day 216 to day 176 is 365 - 216 + 176 = 325.
    return s <= e ? e - s : yearLength - s + e;
}

int seasonTable::dayOfSeason() const {
    const int s = seasonStart();
    const int e = seasonEnd();
    const int t = theWorld.today;
    // The opening day counts as 1. Across the year end, day 10 of a season begun on day 216 is 365
    // - 216 + 10 + 1 = 160. Before a season that lies within one year the result is 0 or negative.
    if (s <= e || t >= s) return t - s + 1;
    return yearLength - s + t + 1;
}

int seasonTable::handicapWeightRange() const {
    return handicapRange[currentScheduleIndex()];
}

int seasonTable::bottomWeight(int discipline) const {
    return bottomWeights[currentScheduleIndex()][jumpsIndex(discipline)];
}

// A negative region means the schedule being played.
int seasonTable::flatCourseCount(int region) const {
    if (region < 0) region = currentScheduleIndex();
    return region <= 3 ? flatCourseCounts[region] : 0;
}

int seasonTable::firstJumpsCourse(int region) const {
    // Flat courses are numbered first, so the jumps courses start right after them.
    return flatCourseCount(region) + 1;
}

int seasonTable::scheduleMaxDistance() const {
    return maxDistance[currentScheduleIndex()];
}

int seasonTable::turfGallopCourse(std::uint8_t& layout) const {
    layout = 0;
    return turfGallops[currentScheduleIndex()];
}

int seasonTable::fencesGallopCourse(std::uint8_t& layout) const {
    layout = 0;
    return fencesGallops[currentScheduleIndex()];
}

int seasonTable::hurdlesGallopCourse(std::uint8_t& layout) const {
    // By default hurdles share the fences' course number; layout 1 tells them apart.
    layout = 1;
    return hurdlesGallops[currentScheduleIndex()];
}

int seasonTable::allWeatherGallopCourse(std::uint8_t& layout) const {
    layout = 0;
    return allWeatherGallops[currentScheduleIndex()];
}

// In furlongs, and decided by the course alone, not by the schedule.
int seasonTable::minRaceDistance(const course& c) const {
    return c.kind() != 0 ? 16 : 5;
}

int seasonTable::maxRaceDistance(const course& c) const {
    return c.kind() != 0 ? 36 : 20;
}
