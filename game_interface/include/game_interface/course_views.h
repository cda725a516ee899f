#pragma once
// A racecourse layout and a jockey as flat records, and the apprentice claim
// bookkeeping.

#include <cstdint>
#include <string>

inline constexpr int courseViewDistances = 37;  // furlongs 0..36, 5..36 used

// A course's records by distance for one discipline; all 0 where none.
struct courseRecordSet {
    int bestTime[courseViewDistances] = {};
    int hasRecord[courseViewDistances] = {};
    int horseId[courseViewDistances] = {};
    int horseSerial[courseViewDistances] = {};
    int averageTime[courseViewDistances] = {};
    int year[courseViewDistances] = {};  // calendar year
};

// The world's standard figures by distance for one record kind.
struct standardFigureSet {
    int averageTime[courseViewDistances] = {};
    int bestTime[courseViewDistances] = {};
    int horseId[courseViewDistances] = {};
    int horseSerial[courseViewDistances] = {};
    int courseId[courseViewDistances] = {};
    int runCount[courseViewDistances] = {};
    int year[courseViewDistances] = {};  // calendar year
};

struct courseView {
    int courseId = 0;
    int longestDistance = 0;  // 36 jumps, 20 flat
    int shortestDistance = 0;  // 16 jumps, 5 flat
    const char* countryText = nullptr;
    int country = 0;
    int kind = 0;  // 0 flat, 1 jumps course, 2 hurdles layout
    int jumps = 0;
    const char* name = nullptr;
    const char* surfaceText = nullptr;
    const char* drawBiasText = nullptr;
    std::string description;
    std::uint8_t turf = 0;
    std::uint8_t noStands = 0;
    std::uint8_t noTrees = 0;
    courseRecordSet records;        // the course's discipline
    courseRecordSet secondRecords;  // flat courses: the two-year-olds' records
    int direction = 0;
    int digit = 0;
    int drawBiasSide = 0;
    int drawBiasStrength = 0;
    std::uint8_t maxDistance = 0;
    int favouritesWinPercent = 0;
    standardFigureSet standards;        // the discipline's distance range
    standardFigureSet secondStandards;  // flat courses: the two-year-olds'
    std::uint8_t linkedLayout = 0;
};

struct jockeyView {
    int reference = 0;
    const char* name = nullptr;
    const char* nationalityText = nullptr;
    int nationality = 0;
    int age = 0;
    // As the jockey holds them: a counter, the third league key, a counter,
    // the second league key, a counter, the first league key.
    int rideCounters[6] = {};
    int furtherValues[2] = {};
    int ridingWeight = 0;  // lb
    int trainerRefs[2] = {};  // retained by, apprenticed to; 0 none
    int apprenticeClaim = 0;  // lb
    int furtherValues2[2] = {};
    std::uint8_t tacticalPercent = 0;
    std::uint8_t positioningPercent = 0;
    std::uint8_t abilityPercent = 0;
    int furtherValue = 0;
    // Categories 1..3 at indexes 0..2.
    int categoryRuns[3] = {};
    int categoryPlaces[3] = {};
    int categoryWins[3] = {};
    int honoursCount = 0;
    int flatJockey = 0;
    // Days since the last ride and since the last win; -1 never.
    int dayCounts[2] = {-1, -1};
};

// Re-decides every jockey's apprentice claim once per 30-day block of today.
void refreshApprenticeClaims();
