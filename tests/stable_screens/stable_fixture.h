#pragma once
// The chrome's headless run with the game's own GUI texts and stand-ins for
// the pictures the stable screens add (the rename box, the pedigree button,
// the stats panel and its icons).

#include <cstdint>

#include "chrome_fixture.h"

class stableScreensTest : public chromeTest {
  protected:
    void SetUp() override;
    // The first horse of player p's stable.
    int firstHorseOf(int player);
    // Runs frames with update in the screen update's place; the last
    // non-zero result is kept in result.
    void runScreen(int frames, screenId (*update)());
    // A click in the middle of the cell of row key and column of table id.
    void clickCell(std::int32_t id, std::int32_t rowKey, std::int32_t column);
    // Canvas pixels in a rectangle unlike the pixel at (gx, gy).
    int inkAgainst(int x1, int y1, int x2, int y2, int gx, int gy);
    screenId result = 0;
};
