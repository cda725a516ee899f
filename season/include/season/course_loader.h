#pragma once
// The racecourses of each schedule from its courses file: row 0 of the
// world's course table holds the current schedule's courses, rows 1..3 those
// of every region. The section lines of the file ("_F" courses abroad, "_D"
// second layouts, "_J" jumps courses, "_H" hurdle layouts) leave their counts
// in the season table.

#include <array>
#include <cstdint>

class course;
class dataFileReader;

using courseRow = std::array<course*, 69>;

// Loads row 0; unless skipRegions is set, rows 1..3 too.
void loadCourses(bool skipRegions);
// Parses one open course file into the row; with current set it also stores
// the schedule's course counts.
void courseInit(int region, courseRow& row, dataFileReader& reader, bool current);
// Counts the current schedule's course file into the season table without
// creating a course (and so without a random draw).
void countScheduleCourses();
// The id of the region's course of that name (any case), 0 when none. A
// trailing "2" names the venue's second layout: it is cut off the name and
// secondLayout is set.
int findCourseByName(char* name, std::uint8_t& secondLayout, bool jumpsOnly, int region);
