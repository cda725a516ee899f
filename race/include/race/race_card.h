#pragma once
// The race handed to the engine: the race record's runners, draws, weights,
// tactics and race-day behaviour, the meeting's going, and the facts of the
// course layout the race is run on.

#include <cstdint>

#include "world/race_details.h"  // maxRunners, runnerSlots

class raceEntrant;
struct meeting;

// A runner's course preferences as the player set them.
struct coursePreferenceCell {
    std::uint8_t flag[8] = {};  // flags 1..7 in slots 1..7
    std::uint8_t choice = 0;    // furlongs from home for the move, 0 none
    int value = 0;              // handed on to the race runtime
};

struct raceCourseFacts {
    int id = 1;
    int discipline = 0;  // 0 flat; 1, 2 the two obstacle kinds
    bool thirdSurface = false;
    int finishType = 0;       // 0..6
    int finishCount = 0;      // furlongs of the finish stretch, 0 none
    int descriptionCode = 0;  // 0..6
    int extraDigit = 0;
    int minDistance = 5;  // shortest race distance of the course's discipline
    int maxDistance = 20;
};

struct raceCard {
    int runners = 0;
    int furlongs = 5;
    int raceType = 0;
    int showcaseNumber = 0;
    int prize = 0;
    int layout = 0;  // layout byte; 0 the main layout
    int going = 4;   // 1..7 turf, 8..10 all-weather
    raceCourseFacts course;
    int drawBiasSide = 0;  // 0 none, 1, 2
    int drawBiasStrength = 0;
    int drawBiasReach = 0;  // longest trip the bias acts on
    bool gallopTrial = false;
    int difficulty = 2;  // 1..3
    int bottomWeight[2] = {108, 138};
    int draw[runnerSlots] = {};
    int weight[runnerSlots] = {};
    std::uint8_t tactic[runnerSlots] = {};
    std::uint8_t temperament[runnerSlots] = {};  // race-day behaviour outcome
    coursePreferenceCell preferences[runnerSlots] = {};
    raceEntrant* entrant[runnerSlots] = {};
    // The programme's race and meeting behind the card, null for a race
    // made up without a programme.
    raceDetails* source = nullptr;
    meeting* venue = nullptr;
};
