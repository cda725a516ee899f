#pragma once
// A course layout as one line of waypoints, one per quarter furlong: their
// minimap positions, bends and straights, fences, the start waypoint of each
// race distance and optional track signs. The loop start L is where an index
// past N continues.

#include <string>

inline constexpr int maxWaypoints = 120;
inline constexpr int maxWaypointLine = 1995;
inline constexpr int maxWaypointValue = 9;

struct courseWaypoints {
    int n = 0;
    int loopStart = 1;
    int x[maxWaypoints + 1] = {};
    int y[maxWaypoints + 1] = {};  // the file's value + 4
    int type[maxWaypoints + 1] = {};   // 0 plain, 1 bend, 2 a straight begins
    int fence[maxWaypoints + 1] = {};  // 0 none, else the obstacle kind 1..10
    int fenceNo[maxWaypoints + 1] = {};
    int startWp[37] = {};  // by race distance in furlongs
    int sign[maxWaypoints + 1] = {};   // 0 none, 1..4

    int nextWaypoint(int k) const { return k + 1 > n ? loopStart : k + 1; }
    int wrapWaypoint(int k) const {
        return k <= n ? k : loopStart + (k - n - 1) % (n - loopStart + 1);
    }
};

// Parses a waypoint line for a course whose distances run from minDistance
// to maxDistance, with a fence kind per waypoint on a jumps course (read as
// 0 when noObstacles). False, with the fault in error, for a line outside the
// format; the tables are then left as they were.
bool parseWaypointLine(const std::string& line, bool jumpsCourse, bool noObstacles,
                       int minDistance, int maxDistance, courseWaypoints& out, std::string& error);

// The file's path: ".\data\<region>\wp\<course>.txt", or "<course>_1.txt"
// for a course's second layout.
std::string waypointPath(int region, int course, bool secondLayout);

// Reads the file's first line and parses it. A file that does not open, has
// no line, or is outside the format shows the box naming the fault and ends
// the program through the fatal exit.
void readWaypoints(const std::string& path, bool jumpsCourse, bool noObstacles, int minDistance,
                   int maxDistance, courseWaypoints& out);
