#pragma once
// The record pages and league tables on the seeded game of the other
// screens' fixture, with clicks on table cells by shown row and column.

#include <cstdint>

#include "other_screens_fixture.h"

class pagesTest : public otherScreensTest {
  protected:
    void SetUp() override;
    // Shown row 1.. of table id (scrolled into view first), the middle of column c.
    std::int32_t clickCell(std::int32_t id, std::int32_t row, std::int32_t column, int rowHeight);
    // Season and league figures of every trainer and jockey cleared.
    void clearLeagueFigures();
    void setTrainerKeys(int row, int prize, int wins, int runs);
    void setJockeyKeys(int ref, int wins, int rides, int prize);
};
