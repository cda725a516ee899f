/*
 * Lays out a world for the breeding and pedigree screens and drives one screen without the
 * program's own frame loop. SetUp gives player 1 a stud and empties the public one, and the
 * helpers add horses to either. A test then calls enter, which keeps the screen's build and update
 * functions, and step runs frames with them, rebuilding the screen or stopping at an answer.
 * Clicks go through step, so enter must come before the first of them.
 */
#include "breeding_fixture.h"

#include "breeding_world.h"

#include <filesystem>
#include <memory>
#include <string>

#include "gui/gui_manager.h"
#include "test_support/placeholder_pictures.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/stable.h"
#include "world/stallion_list.h"
#include "world/trainer.h"

void breedingScreensTest::SetUp() {
    stableScreensTest::SetUp();
    using testing_support::writePlaceholderPicture;
    const std::filesystem::path gfx = run.path() / "gfx";
    writePlaceholderPicture(gfx / "bullets" / "5.png", 16, 16, 0xFFE0E0E0u);
    writePlaceholderPicture(gfx / "bullets" / "12.png", 16, 16, 0xFFE0C040u);
    writePlaceholderPicture(gfx / "lb" / "1.png", 520, 20, 0xFF203048u);
    writePlaceholderPicture(gfx / "lb" / "1b.png", 520, 20, 0xFF304060u);
    writePlaceholderPicture(gfx / "lb" / "1_au.png", 14, 12, 0xFFC0C0C0u);
    writePlaceholderPicture(gfx / "lb" / "1_ad.png", 14, 12, 0xFFC0C0C0u);
    writePlaceholderPicture(gfx / "buttons" / "33.png", 18, 18, 0xFFAA3030u);
    writePlaceholderPicture(gfx / "buttons" / "103.png", 32, 32, 0xFF70A040u);
    writePlaceholderPicture(gfx / "buttons" / "100.png", 32, 32, 0xFF70A040u);
    writePlaceholderPicture(gfx / "buttons" / "f_2.png", 140, 22, 0xFF305030u);
    writePlaceholderPicture(gfx / "misc" / "genericback.png", 980, 310, 0xFF284030u);
    writePlaceholderPicture(gfx / "ttips" / "mb1.png", 400, 60, 0xFF402020u);
    gc::trainer& t = playerTrainer();
    ASSERT_NE(t.pStable, nullptr);
    t.pStable->upgrades[4] = 1;
    // The list is global, so stallions added by an earlier test would otherwise still stand there
    // and shift the ids.
    theStallionList.clear();
}

gc::trainer& breedingScreensTest::playerTrainer() {
    return *theWorld.trainers[static_cast<std::size_t>(playerRow(1))];
}

int breedingScreensTest::findHorse(bool female, int skip) {
    return findWorldHorse(female, skip);
}

// The entry number is the size of the stock after the retirement, as the new horse goes to its
// end: the first one added to an empty stock is entry 1.
int breedingScreensTest::addStock(int ref) {
    gc::trainer& t = playerTrainer();
    EXPECT_TRUE(t.retireToStud(theWorld.horses[static_cast<std::size_t>(ref)]));
    return static_cast<int>(t.breedingStock.size());
}

int breedingScreensTest::addStallion(int ref) {
    return addPublicStudCopy(ref);
}

void breedingScreensTest::givePedigree(gc::horse& h,
                                       std::initializer_list<std::pair<int, int>> ancestors) {
    layPedigree(h, ancestors, 900001);
}

void breedingScreensTest::enter(screenId s, std::function<void()> build,
                                std::function<std::int32_t()> update) {
    shown = s;
    buildFn = std::move(build);
    updateFn = std::move(update);
    currentScreen = s;
    answer = 0;
    showScreen(s, buildFn);
    runFrames(2);
}

// An answer equal to the shown screen rebuilds it and the run goes on; another nonzero answer
// stops it and stays in answer for the test. If none came, one more frame runs without an update,
// so that a rebuild in the last one is drawn too.
void breedingScreensTest::step(int frames) {
    answer = 0;
    for (int k = 0; k < frames && answer == 0; ++k) {
        runFrames(1, [&](int) {
            const std::int32_t a = updateFn();
            if (a == shown)
                showScreen(shown, buildFn);
            else if (a != 0)
                answer = a;
        });
    }
    if (answer == 0) runFrames(1);
}

void breedingScreensTest::clickRun(float x, float y) {
    clickAt(x, y);
    step(3);
}

std::pair<float, float> breedingScreensTest::cellAt(std::int32_t id, std::int32_t rowKey,
                                                    std::int32_t column) {
    guiTable* t = gui->findTable(id);
    EXPECT_NE(t, nullptr) << "table " << id;
    if (t == nullptr) return {0, 0};
    t->layout();
    const std::int32_t line = t->findRowByKey(rowKey);
    EXPECT_GT(line, 0) << "row key " << rowKey;
    return {static_cast<float>(t->x() + t->columnOffset(column) + 8),
            static_cast<float>(t->y() + (line - t->firstVisibleLine()) * 16 + 8)};
}

void breedingScreensTest::clickCellRun(std::int32_t id, std::int32_t rowKey, std::int32_t column) {
    const auto [x, y] = cellAt(id, rowKey, column);
    clickRun(x, y);
}
