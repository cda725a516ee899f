#pragma once
// The calendar and fixed racing constants of the four race schedules, and the
// counts the course and trainer loaders leave behind for the current region.
// Every lookup answers for the world's schedule and jumps setting at the
// moment of the call, so one object serves every game of a run.

#include <cstdint>

class course;

class seasonTable {
public:
    seasonTable();

    // Writes every constant. The UK fence and hurdle gallops follow the UK
    // region's first jumps course, so this runs again after a course load.
    void setDefaults();

    int daysInYear() const { return yearLength; }
    int seasonStart() const;
    int seasonStartFor(int jumps) const;
    int seasonEnd() const;
    int seasonEndFor(int jumps) const;
    // The span between the first and the last day, one less than the number of
    // race days of the season.
    int seasonLength() const;
    // Today's number within the season, from 1.
    int dayOfSeason() const;
    int handicapWeightRange() const;
    int bottomWeight(int discipline) const;
    // A negative region means the current schedule.
    int flatCourseCount(int region) const;
    int firstJumpsCourse(int region) const;
    int scheduleMaxDistance() const;
    int turfGallopCourse(std::uint8_t& layout) const;
    int fencesGallopCourse(std::uint8_t& layout) const;
    int hurdlesGallopCourse(std::uint8_t& layout) const;
    int allWeatherGallopCourse(std::uint8_t& layout) const;
    int minRaceDistance(const course& c) const;
    int maxRaceDistance(const course& c) const;

    // Written by the course loader for the current region.
    int courseCount = 0;
    int fSectionCourseCount = 0;
    // By region 1..3 (element 0 unused), written by the course loader: the
    // courses before the "_J" section line, and the course number at it.
    int flatCourseCounts[4] = {};
    int firstJumpsCourses[4] = {};
    // By schedule 1..3, written by the trainer loader (0 = no jumps trainers).
    int firstJumpsTrainer[4] = {};

private:
    int handicapRange[4] = {};
    int bottomWeights[4][2] = {};
    int yearLength = 0;
    int startDays[4][2] = {};
    int endDays[4][2] = {};
    int maxDistance[4] = {};
    int turfGallops[4] = {};
    int fencesGallops[4] = {};
    int hurdlesGallops[4] = {};
    int allWeatherGallops[4] = {};
};

extern seasonTable theSeasonTable;

// The world's schedule as an index 1..3 of the tables, 0 when no schedule is set.
int currentScheduleIndex();
