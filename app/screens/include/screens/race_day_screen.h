#pragma once
// Screen 20, the hub of a race day: the next race's title, the riding orders
// of the viewed player's runners, the odds board and betting slip, today's
// results and the menu that runs the race, skips it or skips the day. The
// update answers the next screen (0 stays); the dispatch acts on 900, 32, 35
// and the menu results.

#include <cstdint>
#include <string>

#include "gui/screen_setup.h"

struct raceDayState {
    static constexpr int runnerSlots = 31;     // 1..30
    static constexpr int resultRowSlots = 101;  // 1..100

    int ownRunnerCount = 0;
    int ownRunners[runnerSlots] = {};  // runner numbers, card order
    int selectedOwnRunner = 0;         // index into ownRunners; 0 none
    int ownListScroll = 0;
    int currentOrder = 0;  // 0..9
    std::uint8_t instructionFlags[7] = {};
    std::uint8_t preferenceFlags[3] = {};  // at most one set
    std::uint8_t extraFlag = 0;
    int oddsOrder[runnerSlots] = {};
    int singlesCount = 0;
    int resultRowCard[resultRowSlots] = {};  // 0 on placing rows
    int betSelection1 = 0, betSelection2 = 0;
    int stake = 0;
    int betType = 0;  // 0 none, 1 win, 2 each way, 3 straight, 4 reverse forecast
};

extern raceDayState theRaceDay;

void buildRaceDayScreen();
screenId updateRaceDayScreen();
// Run by the new-day screen, after a race back on 20, and by "Next player".
void resetRaceDayPanels();

// The race title line: "Ascot (Good).  Race 3.  Title.  For fillies.  (12
// runners)", each part's own padding and full stop not doubled, the
// conditions left out when the race has none.
std::string raceDayTitleText(const char* course, const char* going, const char* raceWord,
                             int raceNumber, const char* title, const char* sexText, int runners,
                             const char* runnersWord);

// Whether a runner of any player in the race shown carries order 9. The
// player who watches the race is the last viewed, not always the rider.
bool playerRidesShownRace();

// The menu ids of the screen the dispatch acts on itself.
enum : std::int32_t {
    raceDayRaceCardButton = 140,
    raceDayMenuRaceCard = 522,
    raceDayMenuSkipDay = 516,
};

// "Skip day": the dispatch runs the rest of the day, then the auctions.
inline constexpr screenId resultSkipDay = raceDayMenuSkipDay;
