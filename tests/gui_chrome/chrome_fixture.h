#pragma once
// The toolkit's headless run with the chrome's pictures and texts: badges
// and region pictures each in a colour that tells their number, the GUI
// texts the chrome reads, and a game made by createGame from the shipped
// data, with three players, behind pGameEngine.

#include <cstdint>

#include "game_interface/game_engine.h"
#include "gui_core_fixture.h"
#include "test_support/scratch.h"

// The colour of badge or region picture n of ".\gfx\tables\bmp\".
std::uint32_t badgeColour(int n);
// The picture number of a badge colour, 0 for another colour.
int badgeOf(std::uint32_t colour);

class chromeTest : public guiCoreTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Players' trainer rows (1..3).
    int playerRow(int player) const { return game->getPlayerTrainerRef(player); }
    // Makes horse, flat trainer and jumps jockey the season's leaders.
    void makeLeaders(int horse, int flatTrainer, int jumpsJockey);
    // The picture in row r, column c of table id (read from its rendered rows).
    int badgeInCell(std::int32_t id, std::int32_t row, std::int32_t column);
    // Pixels of the canvas in a rectangle unlike its bottom right corner's.
    int inkOnCanvas(int x1, int y1, int x2, int y2);
    std::uint32_t canvasPixel(int x, int y);

    gameEngine* game = nullptr;
    testing_support::scratchFolder user;
    // The players' names the game is made with (set before SetUp).
    const char* playerNames[3] = {"Ann", "Bob", "Cy"};
};
