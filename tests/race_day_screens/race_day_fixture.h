#pragma once
// The race-day screen run headless on a seeded trainer game made from the
// shipped data, with the build's interface art, fonts and texts. Frames run
// as the frame loop runs them; the screen's answers are kept in order, and
// an answer of 20 builds the screen again as the dispatch does.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game_interface/game_engine.h"
#include "gui_core_fixture.h"
#include "screens/race_day_screen.h"
#include "test_support/scratch.h"

class raceDayTest : public guiCoreTest {
  protected:
    void SetUp() override {}
    void TearDown() override;
    // A game of the given players; today's current race is the one shown.
    void startGame(int players, std::uint32_t seed = 1);
    // Runs the current race at once and settles it, as "Skip race" does.
    void settleRace();
    // On to the next race of the day, as the continue step does.
    void nextRace();
    // Gives runners (card numbers of the current race) to the player.
    void giveRunners(int player, std::initializer_list<int> runners);
    // Screen 20, or another screen's pair, built on the next frame.
    void buildScreen();
    void buildScreen(screenId screen, void (*build)(), screenId (*update)());
    // Runs frames of the screen; act runs before each frame's update.
    void frames(int count, const std::function<void(int)>& act = {});

    const raceCardView& shownCard();
    // The centre of row r of table id, as drawn.
    void clickRow(std::int32_t id, int row, float x);
    // A click on a cell of table id; the screen's first answer, 0 none.
    screenId clickTableCell(std::int32_t id, int row, int column);
    // Steps the closed drop-down at (x, y) by the wheel, one step a frame:
    // a positive count to later items.
    void stepList(float x, float y, int steps);
    // Keys typed one every other frame from the next frame on, Enter last.
    void typeStake(const char* digits);
    // The runner shown in odds-board row r.
    int oddsRow(int runner) const;

    gameEngine* game = nullptr;
    testing_support::scratchFolder user;
    std::vector<screenId> answers;
    int meeting = 0, race = 0;
    std::string pendingKeys;
    int pendingWheel = 0;
    screenId (*updateScreen)() = updateRaceDayScreen;
    std::uint8_t detailCapture = 0;  // races keep their detail files (set before startGame)
};
