#pragma once
// The fixed feature races of each schedule's calendar, kept per schedule in
// the order they were added. A race's showcase number is its position in its
// schedule's block, from 1.

#include <array>
#include <cstdint>

struct raceTemplate;

class showcaseRaceTable {
public:
    static constexpr int capacity = 400;
    static constexpr int qualifierBlock = 11;  // a count 0..10 and up to 10 showcase numbers
    static constexpr int maxRaceNumber = 6;

    showcaseRaceTable();

    // Schedule 1..3, or 0 for all three.
    void clearRegion(int schedule);

    int count(int schedule) const;

    // Schedule 0 below means the world's current schedule; race numbers
    // outside 1..count mean the last race.
    int getRaceTemplate(int n, raceTemplate& t, int schedule) const;
    const char* raceName(int n, int schedule) const;
    int raceType(int n, int schedule) const;
    int raceDay(int n, int schedule) const;
    int raceCourse(int n, int schedule) const;
    int raceNumber(int n, int schedule) const;
    std::uint8_t raceLayout(int n, int schedule) const;
    int findRace(int day, int raceNumber, int key, raceTemplate* t, int schedule) const;
    int racesOnDay(int day, int key, int schedule) const;
    bool hasForeignRaceOnDay(int day, int key) const;
    int qualifierCount(int n) const;
    int qualifierRace(int n, int k) const;
    bool hasQualifier(int n, int showcaseNumber) const;

    // Appends a race to a schedule's block (see the free addShowcaseRace).
    bool addShowcaseRace(int schedule, const char* name, int type, int furlongs,
                         const std::uint8_t ageFlags[4], const std::uint8_t sexFlags[5], int prize,
                         std::uint8_t featureFlag, const std::int32_t qualifiers[qualifierBlock],
                         int courseId, std::uint8_t layout, int day, int key, int raceNumber);

private:
    struct block {
        int count = 0;
        char name[capacity + 1][31] = {};
        std::uint8_t layout[capacity + 1] = {};
        int day[capacity + 1] = {};
        int key[capacity + 1] = {};
        int courseId[capacity + 1] = {};
        int raceNumber[capacity + 1] = {};
        std::uint8_t sexFlags[5][capacity + 1] = {};  // colts, geldings, horses, fillies, mares
        std::uint8_t ageFlags[4][capacity + 1] = {};  // 2, 3, 4 and older, 5 and older
        int distance[capacity + 1] = {};
        int prize[capacity + 1] = {};
        std::uint8_t featureFlag[capacity + 1] = {};
        std::int32_t qualifiers[capacity + 1][qualifierBlock] = {};
        int raceType[capacity + 1] = {};
    };
    const block* blockFor(int schedule) const;
    int clampRace(const block& b, int n) const;

    std::array<block, 4> blocks;
};

// Appends a feature race to the world's table; ageFlags are two-year-olds,
// three, four and older, five and older; sexFlags colts, geldings, horses,
// fillies, mares. False when the block is full, the name is longer than 30
// characters, or the day and course already hold six races.
bool addShowcaseRace(int schedule, const char* name, int type, int furlongs,
                     const std::uint8_t ageFlags[4], const std::uint8_t sexFlags[5], int prize,
                     std::uint8_t featureFlag,
                     const std::int32_t qualifiers[showcaseRaceTable::qualifierBlock], int courseId,
                     std::uint8_t layout, int day, int key, int raceNumber);
