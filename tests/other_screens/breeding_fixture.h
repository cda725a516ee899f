#pragma once
// The breeding and pedigree screens over the headless toolkit with the
// game's own texts: player 1 owns a stud, the public stud starts empty, and
// the tests lay the stock, the stallions and the pedigrees they need.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>

#include "stable_fixture.h"

namespace gc {
class horse;
class trainer;
}  // namespace gc

class breedingScreensTest : public stableScreensTest {
  protected:
    void SetUp() override;
    gc::trainer& playerTrainer();
    // The n-th horse of the world (from 1) of that kind, skipping the first skip.
    int findHorse(bool female, int skip);
    // A copy of horse ref in player 1's stock: its entry number.
    int addStock(int ref);
    // A copy of horse ref at the public stud: its stud horse id (10000 + k).
    int addStallion(int ref);
    // A pedigree of copies of the given (generation, horse) pairs, in list
    // order; each copy gets a serial no live horse has.
    void givePedigree(gc::horse& h, std::initializer_list<std::pair<int, int>> ancestors);

    // Screen s built now, then frames of its update: an answer of s builds it
    // again, another nonzero answer ends the run and is kept in answer.
    void enter(screenId s, std::function<void()> build, std::function<std::int32_t()> update);
    void step(int frames);
    void clickRun(float x, float y);
    // The middle of a cell of table id at row key and column, as drawn.
    std::pair<float, float> cellAt(std::int32_t id, std::int32_t rowKey, std::int32_t column);
    void clickCellRun(std::int32_t id, std::int32_t rowKey, std::int32_t column);

    screenId shown = 0;
    std::function<void()> buildFn;
    std::function<std::int32_t()> updateFn;
    std::int32_t answer = 0;
};
