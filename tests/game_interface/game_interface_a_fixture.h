#pragma once
// A game made as the new-game start makes it, from the shipped data: the
// source folder is the current one while the game exists (the data files are
// read by relative paths), the user folder a scratch folder of its own.

#include <gtest/gtest.h>

#include <filesystem>

#include "game_interface/game_engine.h"
#include "test_support/scratch.h"

namespace gi_test {

struct gameSetup {
    int schedule = 1;
    int jumps = 0;
    int difficulty = 2;
    int players = 1;
    int gameMode = 2;
};

class gameFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the game with its players (setup's values); called by SetUp
    // with the defaults unless a test calls it first through startWith.
    gameEngine* start(const gameSetup& setup);
    gameEngine* createWith(const gameSetup& setup);
    static newGameRecord playersRecord(int players, int gameMode);

    testing_support::scratchFolder user;
    std::filesystem::path previous;
    gameEngine* engine = nullptr;
};

// The folder the game is made in, with the user folder's sub-folders.
void prepareUserFolder(const std::filesystem::path& folder);

}  // namespace gi_test
