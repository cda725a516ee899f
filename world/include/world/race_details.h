#pragma once
// One race of the programme with its conditions and its field, and the
// description a race is created from. A race is also stored whole (620 bytes)
// in form cards, replay records and race files.

#include <cstddef>
#include <cstdint>

class imageReader;
class imageWriter;

namespace gc {
class horse;
class jockey;
}  // namespace gc

// Per-runner tables: runner i (1..30) in slot i, slot 0 unused.
inline constexpr int maxRunners = 30;
inline constexpr int runnerSlots = 31;

// A race to be created, filled by the programme generator, the showcase race
// table and the gallop trial set-up.
struct raceTemplate {
    int courseId = 0;
    int going = 0;  // written back by day::addRace with the meeting's going
    int raceType = 0;
    int showcaseNumber = 0;
    int distance = 0;               // furlongs
    std::uint8_t ageFlags[4] = {};  // two, three, four and older, five and older
    std::uint8_t sexFlags[5] = {};  // colts, geldings, horses, fillies, mares
    int runners = 0;                // preset runners
    int drawBiasReach = 0;
    int drawBiasStrength = 0;
    int drawBiasSide = 0;
    int prize = 0;
    gc::horse* horses[runnerSlots] = {};
    gc::jockey* jockeys[runnerSlots] = {};
    std::uint8_t featureFlag = 0;
    std::uint8_t layout = 0;  // 0 main, 1 the venue's linked layout
};

struct raceDetails {
    static constexpr std::size_t storedSize = 620;

    std::int32_t runners = 0;
    std::int32_t raceType = 0;
    std::int32_t showcaseNumber = 0;
    std::uint8_t draw[runnerSlots] = {};       // stall 1..runners, 0 before the draw
    std::uint8_t weight[runnerSlots] = {};     // lb carried
    std::uint8_t shortfall[runnerSlots] = {};  // lb a handicap weight fell below the bottom
    std::uint8_t tactic[runnerSlots] = {};
    std::uint8_t ageFlags[4] = {};
    std::uint8_t sexFlags[5] = {};
    std::int32_t year = 0;
    std::int32_t day = 0;  // day of the year; -1 for a gallop trial
    std::int32_t drawBiasReach = 0;
    std::int32_t drawBiasStrength = 0;  // 0..9
    std::int32_t drawBiasSide = 0;      // 1 high numbers favoured, 2 low, 0 none
    std::int32_t prize = 0;
    std::int32_t distance = 0;             // furlongs
    std::uint8_t price[runnerSlots] = {};  // odds ladder cell, 0 unpriced
    std::uint8_t previousPrice[runnerSlots] = {};
    std::int32_t bookPercentage = 0;
    std::uint8_t favourite[runnerSlots] = {};
    std::uint8_t jointFavourites = 0;
    gc::horse* pHorseRef[runnerSlots] = {};
    gc::jockey* pJockeyRef[runnerSlots] = {};
    std::uint8_t featureFlag = 0;
    std::uint8_t priceMovement[runnerSlots] = {};
    std::int8_t priceDrift[runnerSlots] = {};
    std::uint8_t raceDayTemperament[runnerSlots] = {};
    std::uint8_t layout = 0;

    // Swaps two runners in every per-runner table except the race-day
    // temperament, which is set again just before the race.
    void swapRunners(int a, int b);
    // Closes the field up over runner i (1..runners): later runners move down
    // one place, the last horse and jockey become null. False for a runner
    // outside the field.
    bool removeRunner(int i);
    // Called after removeRunner: whether the old field's stalls had been drawn.
    bool stallsDrawnAfterWithdrawal() const;

    // The 620-byte stored image; horse and jockey words are written as 0.
    void save(imageWriter& out) const;
    // Reads a stored image. A short image or a field out of range is
    // refused: false, nothing changed. Horse and jockey pointers read as null.
    bool load(imageReader& in);
};

// Off time of race 1..6 of meeting 1..3 ("1:15  " ...); other numbers end
// the program.
const char* getRaceTime(int meeting, int race);
