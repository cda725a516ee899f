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
};
