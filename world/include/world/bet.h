#pragma once
// A player's bet with the bookmaker: a single on one race (win, each way,
// forecast, reverse forecast) or a multiple over races of one meeting. The
// bookmaker keeps every bet in one list, oldest first; bets live in memory
// only.

#include <cstdint>

struct raceDetails;
struct meeting;

inline constexpr int betLegSlots = 7;  // legs 1..6

struct bet {
    enum type : int {
        win = 1,
        eachWay = 2,
        forecast = 3,
        reverseForecast = 4,
        winMultiple = 5,
        eachWayMultiple = 6,
    };

    std::uint8_t advance = 0;  // placed on a later programme day from the slip
    int player = 0;
    int day = 0;
    int meeting = 0;
    int horse[betLegSlots] = {};   // a single: the selection in leg 1, a forecast's second in leg 2
    int runner[betLegSlots] = {};
    int race[betLegSlots] = {};    // a single holds its race in leg 1
    int betType = 0;
    int stake = 0;                 // one line, after any cut
    std::uint8_t cell[betLegSlots] = {};
    float returns = 0.0f;
    std::uint8_t settled = 0;
    bet* pNext = nullptr;

    bool isSingle() const { return betType >= win && betType <= reverseForecast; }
    bool isMultiple() const { return betType == winMultiple || betType == eachWayMultiple; }
};

// A single as the game interface asks for it.
struct betRequest {
    int player = 0;
    int day = 0;
    int meeting = 0;
    int raceNumber = 0;
    int horse1 = 0;   // horse ids
    int horse2 = 0;
    int runner1 = 0;  // runner numbers in the race
    int runner2 = 0;
    int type = 0;     // 1..4
    int cell1 = 0;    // ladder cells taken
    int cell2 = 0;
    bool advance = false;
    raceDetails* race = nullptr;
};
