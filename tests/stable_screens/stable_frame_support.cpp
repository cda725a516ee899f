/*
 * Drives the training and diary screens through the application's own frame and prepares the
 * player's string for them. A test starts a game in the office, may enlarge the string straight in
 * the world data, and then opens the screen from the menu so that its tables are built from the
 * changed data. Clicks go from cell or box to clickAt, which runs the frames the screen needs to
 * answer, so the caller can check state at once.
 */
#include "stable_frame_support.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "game_interface/game_engine.h"
#include "game_interface/trainer_views.h"
#include "gui/gui_manager.h"
#include "gui/screen_setup.h"
#include "platform/engine_testing.h"
#include "world/game_world.h"
#include "world/stable.h"
#include "world/trainer.h"

void stableFrameTest::startInOffice(bool simpleTraining) {
    startGameToOffice(1);
    // Written after the start, so it replaces whatever value the start left there.
    gameSetupBlock.simpleTraining = simpleTraining ? 1 : 0;
}

void stableFrameTest::openFromOffice(int menuEntry, int screen) {
    clickMenu(menuEntry);
    ASSERT_TRUE(runUntilScreen(screen, 20)) << currentScreen;
    runFrames(2);
}

void stableFrameTest::clickCell(std::int32_t id, std::int32_t rowKey, std::int32_t column,
                                std::int32_t rowHeight, int frames) {
    guiTable* table = pGuiManager->findTable(id);
    ASSERT_NE(table, nullptr) << "table " << id;
    table->layout();
    const std::int32_t line = table->findRowByKey(rowKey);
    ASSERT_GT(line, 0) << "row key " << rowKey;
    std::int32_t first = table->firstVisibleLine();
    if (line < first || line >= first + table->visibleHeight() / rowHeight) {
        pGuiManager->setTableScroll(id, (line - 1) * rowHeight);
        first = table->firstVisibleLine();
    }
    // The width is the distance to the next column's offset, so the table must answer an offset
    // for column + 1 too.
    const std::int32_t width = table->columnOffset(column + 1) - table->columnOffset(column);
    const float x = static_cast<float>(table->x() + table->columnOffset(column) + width / 2);
    const float y = static_cast<float>(table->y() + (line - first) * rowHeight + rowHeight / 2);
    clickAt(x, y, frames);
}

void stableFrameTest::clickAt(float x, float y, int frames) {
    // The widgets see the mouse over them for a frame before the click.
    injectMouseMove(pHge, x, y);
    runFrames(1);
    click(x, y);
    runFrames(frames);
}

void stableFrameTest::clickBox(std::int32_t x, std::int32_t y) {
    clickAt(static_cast<float>(x + 8), static_cast<float>(y + 8), 3);
}

void stableFrameTest::fillPlayerString(int n) {
    gc::trainer* me =
        theWorld.trainers[static_cast<std::size_t>(pGameEngine->getPlayerTrainerRef(1))];
    ASSERT_NE(me, nullptr);
    ASSERT_NE(me->pStable, nullptr);
    // The boxes are raised before any horse arrives and are not lowered if there are already more.
    me->pStable->boxes = std::max(me->pStable->boxes, n);
    for (int t = 1; t <= 140 && me->trainingCount < n; ++t) {
        gc::trainer* other = theWorld.trainers[static_cast<std::size_t>(t)];
        // A stable stops giving at two horses. Taking from the end of its list leaves the places
        // of the others unchanged.
        while (other != nullptr && other->trainingCount > 2 && me->trainingCount < n) {
            gc::horse* h = other->takeHorseAt(other->trainingCount);
            ASSERT_TRUE(me->addHorse(h, me, 0));
        }
    }
    // Exactly n is required, so a player who starts with more than n horses fails here: the loop
    // above takes none away.
    ASSERT_EQ(me->trainingCount, n);
}

void stableFrameTest::shot(const char* name) {
    runFrames(2);
    screenshot(name);
}

int stableFrameTest::playerHorse(int row) {
    trainerView view;
    pGameEngine->getPlayerView(view, 1);
    return row >= 1 && row <= view.horseCount ? view.horses[row] : 0;
}

int stableFrameTest::playerHorseCount() {
    trainerView view;
    pGameEngine->getPlayerView(view, 1);
    return view.horseCount;
}

int stableFrameTest::pixelsNear(int x1, int y1, int x2, int y2, std::uint32_t colour) {
    int w = 0, h = 0;
    const std::vector<std::uint32_t> all = readTargetPixels(pHge, 0, &w, &h);
    int n = 0;
    const auto near = [](std::uint32_t a, std::uint32_t b, int shift) {
        // The bytes are cast to int before subtracting, as an unsigned difference would wrap below
        // zero. A red of 48 accepts 8 to 88; alpha is not compared.
        return std::abs(static_cast<int>((a >> shift) & 0xFF) -
                        static_cast<int>((b >> shift) & 0xFF)) <= 40;
    };
    for (int y = std::max(y1, 0); y < y2 && y < h; ++y)
        for (int x = std::max(x1, 0); x < x2 && x < w; ++x) {
            const std::uint32_t p = all[static_cast<std::size_t>(y) * w + x];
            if (near(p, colour, 16) && near(p, colour, 8) && near(p, colour, 0)) ++n;
        }
    return n;
}
