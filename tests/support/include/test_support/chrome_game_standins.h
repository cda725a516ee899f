#pragma once
// What the stand-ins of the game interface's operations answer: a fixture
// game set up by the test. Views are copied out as they stand.

#include <map>
#include <string>

#include "game_interface/game_engine.h"

struct chromeFixtureGame {
    std::map<int, trainerView> trainers;  // by trainer row
    std::map<int, int> playerTrainers;    // player -> trainer row
    std::map<int, yardView> yards;        // by stable number
    std::map<int, long long> money;       // by player
    std::map<int, bool> yardWorks;        // by trainer row
    std::string currency = "\xA3";
    std::string shortDate = "3 Apr";
    int day = 93, year = 1;
    bool jumpsRacing = true;
    int leadingHorse = 0, leadingFlatTrainer = 0, leadingJumpsTrainer = 0;
    int leadingFlatJockey = 0, leadingJumpsJockey = 0;
};

// The fixture every stand-in reads; reset it at the start of each test.
chromeFixtureGame& fixtureGame();
// A game interface object to put in pGameEngine while the test runs.
gameEngine* fixtureGameEngine();
