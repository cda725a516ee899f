#pragma once
// Fixture art for the race view: small pictures of every kind the view
// opens, frame folders, the three offset tables and waypoint lines, for the
// tests and benchmarks.

#include <cstdint>
#include <string>
#include <vector>

// Frame counts of the fixture's gaits 1..9 (the last frame of each is
// never shown).
inline constexpr int fixtureFrames[10] = {0, 9, 8, 8, 8, 8, 8, 12, 5, 9};

// The fixture course's waypoint line: N 100, L 1, the finish on waypoint 100
// for every distance, bends from waypoint 30 and 70, straights from 46 and
// 86; on a jumps course a fence every sixth waypoint.
std::string fixtureWaypointLine(bool jumps, bool signs);

// The colour marking the fixture fence strip's frame for obstacle kind 1..3.
inline constexpr std::uint32_t fixtureFenceMarker(int kind) {
    return kind == 1 ? 0xFFE02020u : kind == 2 ? 0xFF20E020u : 0xFF2020E0u;
}

// Writes the art, tables and waypoint files into folder (the pictures from
// a cache made once beside the current folder).
void writeRaceArt(const std::string& folder);
void writeWaypointFile(const std::string& folder, int region, int course, const std::string& line,
                       bool secondLayout = false);
// An ARGB picture as a PNG.
void writePicture(const std::string& file, int width, int height,
                  const std::vector<std::uint32_t>& argb);
// The art cache's folder (made on first use).
std::string raceArtCache();
