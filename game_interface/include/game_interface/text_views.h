#pragma once
// One stewards' or officials' event of the last race as report lines, and
// the text helpers that take world objects.

#include <cstdint>

namespace gc {
class horse;
}
struct raceDetails;

struct dayEventView {
    static constexpr int headingCapacity = 200;
    static constexpr int bodyCapacity = 400;

    char heading[headingCapacity] = {};
    char body[bodyCapacity] = {};
    int horseRef = 0;    // 0 for a trainer event
    int trainerRef = 0;  // trainer events only
    int figures[3] = {};
    std::uint8_t flag = 0;
    int secondHorse = 0;
};

inline constexpr int conditionsTextCapacity = 300;

// The race's allowance and penalty terms in the weight units of the game into
// text (conditionsTextCapacity characters). The text's length + 1 when the
// race's penalty terms are complete, else 0 (the allowances stay in the text).
int buildRaceConditionsText(const raceDetails& race, char* text, bool jumps);

// The inherited aptitude of the horse's foals for the discipline (0 flat,
// 1 jumps) as text, in a buffer per discipline; aptitude gets the code.
const char* getBreedingIndicatorText(const gc::horse& h, int& aptitude, int discipline);
