#pragma once
// What the stable and jockey pages share: the ranking lines, the race card
// of a chosen entry or ride, the feature-wins table and its links.

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "game_interface/day_views.h"

struct honourView;
struct horseView;

namespace pages {

// One argument of a numbered text used as a format.
struct textArgument {
    bool isText;
    long long number;
    const char* text;
};
inline textArgument num(long long n) {
    return {false, n, nullptr};
}
inline textArgument str(const char* s) {
    return {true, 0, s};
}

// The texts file's line is used as the format only when it takes the
// arguments' kinds in order (formatTakes); otherwise the fallback format,
// whose conversions must match, is used. Numbers are printed at 64 bits.
void formatNumberedText(char* out, std::size_t size, int guiText, const char* fallback,
                        std::initializer_list<textArgument> args);

// "%s/%s": the rating at the horse's last qualifying win ("-" for none) and
// its official rating, of discipline d (0 flat, 1 jumps).
void ratingPairText(char* out, std::size_t size, const horseView& horse, int d);

// Ranking lines: a trainer's in league d (0 flat, 1 jumps), a jockey's.
void trainerRankingText(char* out, std::size_t size, int trainerRow, int discipline);
void jockeyRankingText(char* out, std::size_t size, int jockeyRef, int discipline);

// The race a page's table 2 shows: its programme row, meeting and race.
struct chosenRace {
    int row = 0, meeting = 0, race = 0;
    bool valid() const { return row > 0 && meeting > 0 && race > 0; }
};

constexpr std::int32_t cardTable = 2, featureTable = 3;

// Table 2 at (x, y): the race's heading in row 1, a runner a row below it.
// withPrice adds column 8 for a feature race; ownJockey's cell is marked.
// Answers false, no table, when the race is not in the programme.
bool drawRaceCardTable(const chosenRace& race, std::int32_t x, std::int32_t y, std::int32_t width,
                       std::int32_t visibleRows, bool withPrice, int ownJockey);
// Table 2's links (runner rows): 33, 16, 36 (not excludedTrainer), 37 (not
// excludedJockey); 0 for anything else. The screen parameters are set.
std::int32_t raceCardLink(const chosenRace& race, std::int32_t rowKey, std::int32_t column,
                          int excludedTrainer, int excludedJockey);

// Table 3 at (x, y) of the trainer's or jockey's honours; race column width
// raceWidth. Nothing when there are none.
void drawFeatureWinsTable(bool ofJockey, int who, int count, std::int32_t x, std::int32_t y,
                          std::int32_t width, std::int32_t raceWidth, std::int32_t visibleRows);
// Table 3's links: 16 (or GUI text 500 for 5 s when the slot holds another
// horse), 33 on the feature race's card, 17 on its course.
std::int32_t featureWinLink(bool ofJockey, int who, std::int32_t rowKey, std::int32_t column);

}  // namespace pages
