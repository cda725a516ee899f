#pragma once
// One form card as the form-card viewer, the race history and the horse data
// screens read it, and the texts built for it.

#include <cstdint>

#include "game_interface/day_views.h"

struct formCard;
class formCardList;

inline constexpr int formViewSlots = 31;  // runners 1..30
inline constexpr int formCommentLength = 300;
inline constexpr int formLineLength = 50;
inline constexpr int formNameLength = 64;
inline constexpr int beatenTextLength = 24;

struct formCardView {
    int courseId = 0;
    int region = 0;  // the schedule the race was run in
    int dayOfYear = 0;
    int year = 0;
    raceCardView card;  // the race as it was at the off
    const char* goingText = "";
    int going = 0;
    char comment[formViewSlots][formCommentLength] = {};
    int finishOrder[formViewSlots] = {};                // the runner in each place
    char beaten[formViewSlots][beatenTextLength] = {};  // by runner; empty for the winner
    int meetingFlag = 0;
    // As the card holds them, by runner.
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
    int winnerTime = 0;  // ms
};

// horseFormList, when given, is the horse's own list the card comes from;
// it and otherRegion take the course from the card's own region.
void fillFormCardView(formCardView& view, const formCard& card, const formCardList* horseFormList,
                      bool otherRegion);
// The five call points of runner r of the card: "3(2.5) 1(-) ..."; text
// holds formLineLength characters.
void buildRunningLineText(char* text, int runner, const formCard& card);
// Each nonzero section time and the final time (ms); text holds
// formLineLength characters.
void buildSectionalTimesText(char* text, const int sectionTimes[4], int finalTime);
// The trainer row of the first horse slot 1..slots - 1 whose trainer is
// named so (case ignored), else trainerRow.
int findImportTrainer(const char* trainerName, int slots, int trainerRow);
