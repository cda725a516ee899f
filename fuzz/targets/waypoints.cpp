// A course's waypoint line. The first three bytes pick the course: bit 0 of
// the first a jumps course, bit 1 read without obstacles; the second and
// third its shortest and longest race (any byte, so the range check is
// fuzzed too); the rest is the line.
#include <cstdlib>
#include <string>

#include "race_view/waypoints.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const bool jumps = (data[0] & 1) != 0;
    const bool noObstacles = (data[0] & 2) != 0;
    const int minDistance = data[1] % 40;
    const int maxDistance = data[2] % 40;
    const std::string line(reinterpret_cast<const char*>(data + 3), size - 3);
    static courseWaypoints out;
    std::string error;
    if (!parseWaypointLine(line, jumps, noObstacles, minDistance, maxDistance, out, error) && error.empty())
        std::abort();  // a refusal always names its fault
    return 0;
}
