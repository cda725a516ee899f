#pragma once
// Flat copies of the race programme: a day's meetings with their race cards,
// runners and prices, and the feature races of one day. Each fill overwrites
// the record it is given; texts it points to stay valid until the next fill.

#include <cstdint>

class day;
struct raceDetails;

inline constexpr int cardRunnerSlots = 31;  // runners 1..30, slot 0 empty

struct raceCardView {
    static constexpr int conditionsCapacity = 300;
    static constexpr int drawBiasCapacity = 12;
    static constexpr int badgeCapacity = 6;
    static constexpr int priceCapacity = 16;

    int runners = 0;
    int raceType = 0;
    int showcaseNumber = 0;
    int entryFee = 0;
    std::uint8_t draw[cardRunnerSlots] = {};
    std::uint8_t weight[cardRunnerSlots] = {};     // lb
    std::uint8_t allowance[cardRunnerSlots] = {};  // lb; carried = weight - allowance
    std::uint8_t overweight[cardRunnerSlots] = {};  // lb the jockey rides above the weight
    std::uint8_t favourite[cardRunnerSlots] = {};
    std::uint8_t conditionFlags[9] = {};  // four age groups, then five sex groups
    char drawBiasText[drawBiasCapacity] = {};
    int prize = 0;
    int distance = 0;  // furlongs
    char priceText[cardRunnerSlots][priceCapacity] = {};
    float priceValue[cardRunnerSlots] = {};  // fractional odds, evens 1.0
    std::uint8_t ladderIndex[cardRunnerSlots] = {};  // 1..60
    char previousPriceText[cardRunnerSlots][priceCapacity] = {};
    int bookPercentage = 0;
    int horseId[cardRunnerSlots] = {};
    int jockeyId[cardRunnerSlots] = {};
    char badgeText[cardRunnerSlots][badgeCapacity] = {};
    int badgeCode[cardRunnerSlots] = {};  // 0 none .. 7 course, distance and going
    std::uint8_t priceMoveCode[cardRunnerSlots] = {};
    char conditionsText[conditionsCapacity] = {};
    std::uint8_t cardSymbol[cardRunnerSlots] = {};  // 1 none
    std::uint8_t layout = 0;                        // 0 main course, 1 linked layout
    int courseKind = 0;                             // 0 flat, else the jumps kind
    std::uint8_t ridingTactic[cardRunnerSlots] = {};  // form-card views only
};

struct meetingView {
    static constexpr int maxRaces = 6;

    int courseId = 0;
    int raceCount = 0;
    const char* goingText = nullptr;
    const char* linkedGoingText = nullptr;  // written only with a linked layout
    int going = 0;
    int linkedGoing = 0;  // written only with a linked layout
    raceCardView races[maxRaces + 1];  // 1..raceCount
    int nextRace = 0;                  // above raceCount once all are run
    int lastRaceAdded = 0;
    std::uint8_t placings[maxRaces + 1][4] = {};  // [race][1..3] runner numbers
    const char* goingReportText = nullptr;      // first seven programme days only
};

struct meetingTable {
    static constexpr int maxMeetings = 3;

    int meetingCount = 0;
    meetingView meetings[maxMeetings + 1];  // 1..meetingCount
};

// The feature races of one day: meeting 1 at positions 1..6, meeting 2 (only
// when meeting 1 lies abroad) at 8..13.
struct showcaseDayView {
    static constexpr int positions = 14;
    static constexpr int titleCapacity = 100;

    int courseIds[2] = {};
    const char* courseNames[2] = {};
    char dateText[40] = {};
    int dayOfYear = 0;
    char titles[positions][titleCapacity] = {};
    int prizes[positions] = {};
    int raceTypes[positions] = {};
    int raceNumbers[positions] = {};  // 1..6 in the day's sequence
    int showcaseNumbers[positions] = {};  // the feature race, as the form book keys it
    std::uint8_t anyFound = 0;
};

// Fills the table's meetings 1..meetingCount from the day (the record is not
// cleared: meetings beyond the count keep what they held). ignoreGoing leaves
// the going out of the winner badges.
void fillMeetingTable(const day& d, meetingTable& table, bool ignoreGoing);
// The six price fields of every runner from the race's current prices.
void fillRacePrices(raceCardView& card, const raceDetails& race);
// Each meeting's going report text from the day's going readings.
void setMeetingNoteTexts(const day& d, meetingTable& table);
