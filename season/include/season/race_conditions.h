#pragma once
// The random choosers that define an ordinary race of a generated meeting:
// distance, race type and entry conditions, prize, the number of runners
// wanted, and the step to an easier type when too few horses come forward.
// Every choice draws from randomInt in a fixed order, so a seeded generator
// gives the same programme every time.

#include <cstdint>

struct raceTemplate;

// How many horses could run in each race type on a programme day, counted
// afresh for every day: [discipline 0 flat, 1 jumps][row][race type 1..19].
// Rows: 0 two-year-olds, 1 three-year-olds, 2 three-year-olds again, 3 four
// and older, 4 every age.
struct eligibleHorseTally {
    static constexpr int rows = 5;
    static constexpr int typeSlots = 20;
    int counts[2][rows][typeSlots] = {};

    void clear();
};

// Walks the meetings through the distance table rows: rows 0..6 in turn and
// then one of rows 7..14. A phase of 99 means not yet seeded.
struct distanceCycle {
    static constexpr std::uint8_t unseeded = 99;
    std::uint8_t phase = unseeded;
    std::uint8_t counter = 0;  // 0..7
    int row[4] = {};           // by schedule 1..3
};

extern distanceCycle theDistanceCycle;

// Race 0 starts a meeting (answers 0); race 1..6 answers that slot's
// furlongs, redrawn inside the course's longest distance when too long.
int chooseDistance(int raceNumber, int layoutKind, int longestDistance);

// Sets race type, the age and sex flags and, for two-year-old races, the
// distance of race 1..6 of a meeting at a layout of the given kind (0 flat,
// 1 or 2 jumps), `row` days ahead of today.
void chooseRaceConditions(int raceNumber, int layoutKind, const eligibleHorseTally& tally, int row,
                          raceTemplate& race);

// The early-season maiden slots: true (type 1) within the first 14 days of
// the season for races not numbered 3 or 6.
bool isEarlyMaidenSlot(int raceNumber, int row, int& type);

// A two-year-old race's distance by the third of the season; unchanged when
// A2 is clear.
void youngHorseDistance(const std::uint8_t ageFlags[4], int third, int& furlongs);
int type19Distance();

// A long-distance race in the last slot of a course with no distance limit
// on every fifteenth day of the year (never in Australia).
void applyLongRaceRule(int dayOfYear, int raceNumber, int layoutKind, int longestDistance,
                       raceTemplate& race);

// The prize of a generated race before the schedule's money scaling.
int racePrize(int raceType);
int chooseFieldSize(int raceType, int layoutKind);
// Showcase and feature races; never more than the candidates.
int chooseBigFieldSize(int raceType, int candidates, int featureFlag, int prize, int layoutKind);

// Steps the race type to one more horses can enter. Reset before every race;
// false when there is nothing left to try.
bool nextRaceType(raceTemplate& race, bool reset);

// Counted in the whole run: every third females-only race 4 is for mares
// only (one count per chooser: UK flat, UK jumps, USA, Australia).
extern int theMaresOnlyCounters[4];
