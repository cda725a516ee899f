#pragma once
// The last loaders of a world: the five newspaper tipsters of the game's
// language, the bookmaker, and the feature (showcase) races of each schedule.

#include <cstdint>

// The race type 1..19 of a showcases-file token (any case), 0 for an unknown one.
int parseRaceType(const char* token);
// Age flags: two-year-olds, three, four and older, five and older.
bool parseAgeGroup(const char* token, std::uint8_t flags[4]);
// Sex flags: colts, geldings, horses, fillies, mares.
bool parseSexGroup(const char* token, std::uint8_t flags[5]);

void tipsterInit();
void createBookmaker();
// Fills the region's block of the showcase race table from its files.
void showcaseRacesInit(int region);
