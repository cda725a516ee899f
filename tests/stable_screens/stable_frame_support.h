#pragma once
// Pieces the training and diary frame tests share: clicks on table cells
// and bullets of the real frame, and player strings made to measure.

#include <cstdint>

#include "app_fixture.h"

class stableFrameTest : public appTest {
  protected:
    // A one-player game in the office; simple training as given.
    void startInOffice(bool simpleTraining);
    // Opens screen (13 or 14) from the office menu.
    void openFromOffice(int menuEntry, int screen);
    // A click in the middle of the cell (the row scrolled into view first)
    // and the frames of the update and of a rebuild it asks for.
    void clickCell(std::int32_t table, std::int32_t rowKey, std::int32_t column,
                   std::int32_t rowHeight, int frames = 3);
    // A click at (x, y), the mouse over it a frame before, and frames after.
    void clickAt(float x, float y, int frames);
    // A click on the box of check item id placed at (x, y).
    void clickBox(std::int32_t x, std::int32_t y);
    // Player 1's string grows to n horses taken from computer stables, his
    // yard given the boxes for them.
    void fillPlayerString(int n);
    // Player 1's horse at row 1..count of his list, 0 outside.
    int playerHorse(int row);
    int playerHorseCount();
    // The screen as the next frames draw it (a rebuild's frame draws none).
    void shot(const char* name);
    // Pixels of the screen in the rectangle near colour (each channel within 40).
    int pixelsNear(int x1, int y1, int x2, int y2, std::uint32_t colour);
};
