/*
 * Turns a "NAT:" line into a country code that depends on the schedule in play. Other lines,
 * unknown words and overlong ones give 9, by which the loaders tell a name from a country line.
 */
#include "season/nationality.h"

#include <strings.h>

#include <cstring>

#include "world/game_world.h"

namespace {
struct countryCodes {
    const char* word;
    // Read at schedule - 1: "NAT:usa" gives 3, 0 and 2 in schedules 1, 2 and 3.
    int code[3];  // UK, USA, Australia
};

constexpr int unknown = 9;
const countryCodes countries[] = {
    {"primary", {0, 0, 0}},  {"uk", {0, 3, 3}},       {"usa", {3, 0, 2}},
    {"australia", {2, 2, 0}}, {"france", {1, 1, 1}},   {"nz", {1, unknown, 1}},
    {"dubai", {4, 4, 4}},    {"ireland", {5, 5, 5}},  {"germany", {6, 6, 7}},
    {"hk", {6, 6, 6}},       {"canada", {7, 7, unknown}}, {"japan", {8, 8, 8}},
};
constexpr std::size_t maxWordLength = 19;
}  // namespace

int parseNationality(const char* line) {
    if (line == nullptr || strncasecmp(line, "NAT:", 4) != 0) return unknown;
    const char* word = line + 4;
    if (std::strlen(word) > maxWordLength) return unknown;
    const int schedule = theWorld.schedule;
    if (schedule < 1 || schedule > 3) return unknown;
    for (const countryCodes& c : countries)
        if (strcasecmp(word, c.word) == 0) return c.code[schedule - 1];
    return unknown;
}
