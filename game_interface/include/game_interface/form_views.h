#pragma once
// One form card as the form-card viewer, the race history and the horse data
// screens read it, and the texts built for it.

#include <cstdint>

struct formCard;

inline constexpr int formViewSlots = 31;  // runners 1..30
inline constexpr int formCommentLength = 300;
inline constexpr int formLineLength = 50;
inline constexpr int formNameLength = 64;
inline constexpr int beatenTextLength = 24;

struct formCardView {
    int courseId = 0;
    int region = 0;
    int dayOfYear = 0;
    int year = 0;
    // The race as it was at the off.
    int runners = 0;
    int raceType = 0;
    int showcaseNumber = 0;
    int distance = 0;
    int prize = 0;
    int bookPercentage = 0;
    std::uint8_t layout = 0;
    int courseKind = 0;
    std::uint8_t conditionFlags[9] = {};  // four age flags, then five sex flags
    int draw[formViewSlots] = {};
    int weight[formViewSlots] = {};
    int allowance[formViewSlots] = {};
    int tactic[formViewSlots] = {};
    int priceCell[formViewSlots] = {};
    int favourite[formViewSlots] = {};
    int horseId[formViewSlots] = {};  // 0 when the slot now holds another horse
    int jockeyId[formViewSlots] = {};
    const char* goingText = "";
    int going = 0;
    char comment[formViewSlots][formCommentLength] = {};
    int finishOrder[formViewSlots] = {};  // the runner in each place
    char beaten[formViewSlots][beatenTextLength] = {};  // by runner; empty for the winner
    int meetingFlag = 0;
    int rating[formViewSlots] = {};
    char name[formViewSlots][formNameLength] = {};
    int age[formViewSlots] = {};
    int nationality[formViewSlots] = {};
    int sex[formViewSlots] = {};
    int trainerRow[formViewSlots] = {};
    int serial[formViewSlots] = {};
    std::uint8_t resultBytes[formViewSlots][3] = {};  // the middle one: did not finish
    std::uint8_t detailAvailable = 0;
    char runningLine[formViewSlots][formLineLength] = {};
    char sectionals[formViewSlots][formLineLength] = {};
    int callPoints[5] = {};
    int winnerTime = 0;
};

// horseFormList is the horse's own form list (its runner names and comments
// are used) or null; otherRegion takes the course from the card's own region.
void fillFormCardView(formCardView& view, const formCard& card, const void* horseFormList,
                      bool otherRegion);
// Five call points of runner r of the card: "3(2.5) 1(-) ...".
void buildRunningLineText(char* text, int runner, const formCard& card);
// Each nonzero section time and the final time.
void buildSectionalTimesText(char* text, const int sectionTimes[4], int finalTime);
// The trainer of the first horse slot 1..slots - 1 whose trainer is named
// so (case ignored), else the trainer of trainerRow.
int findImportTrainer(const char* trainerName, int slots, int trainerRow);
