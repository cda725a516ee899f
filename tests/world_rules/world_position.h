#pragma once
// A test fixture that puts the world on a schedule and day for one test and
// puts it back to its empty position afterwards.

#include <gtest/gtest.h>

#include "world/game_world.h"

class worldPosition : public ::testing::Test {
protected:
    void TearDown() override {
        theWorld.schedule = 0;
        theWorld.jumpsRacing = 0;
        theWorld.today = 0;
        theWorld.playerCount = 0;
        theWorld.currentMeeting = 0;
        theWorld.gameYear = 0;
    }
    void use(int schedule, int jumps, int today = 0) {
        theWorld.schedule = schedule;
        theWorld.jumpsRacing = jumps;
        theWorld.today = today;
    }
};
