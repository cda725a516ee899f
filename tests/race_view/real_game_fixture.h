#pragma once
// A real game beside the race view's fixture: made from the shipped data
// for each case, ended with the fixture.

#include "game_interface_b_world.h"
#include "race_view_fixture.h"

class realGameRaceTest : public raceViewTest {
  protected:
    void TearDown() override {
        if (g != nullptr) destroyGame();
        g = nullptr;
        setRandomClock([] { return std::int32_t{1199145600}; });  // the test main's clock
        raceViewTest::TearDown();
    }
    void start(int jumps, unsigned seed) {
        if (g != nullptr) destroyGame();
        g = newGame(user.path(), 1, jumps, 1, 2, seed, table);
        ASSERT_NE(g, nullptr);
    }

    testing_support::scratchFolder user;
    gameEngine* g = nullptr;
    meetingTable table;
};
