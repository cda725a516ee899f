/*
 * Fills the run folder with plain coloured pictures and a fresh copy of the GUI texts, so that the
 * stable screens can be built, clicked and measured in a test. The base set-up goes first, since
 * run and game are used right after it. A test then drives a screen's update function through
 * runScreen, aims at table cells by row key, and reads result or counts canvas pixels to see what
 * came of it. Tests call runScreen after clickCell so that the update can answer the click.
 */
#include "stable_fixture.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game_interface/day_views.h"
#include "game_interface/trainer_views.h"
#include "gui/gui_texts.h"
#include "test_support/placeholder_pictures.h"
#include "test_support/scratch.h"

void stableScreensTest::SetUp() {
    chromeTest::SetUp();
    using testing_support::writePlaceholderPicture;
    const std::filesystem::path gfx = run.path() / "gfx";
    writePlaceholderPicture(gfx / "input" / "9.png", 300, 20, 0xFF304060);
    writePlaceholderPicture(gfx / "buttons" / "100.png", 22, 22, 0xFF70A040);
    // The screens' drop-down pictures: narrow filters, wide entries, short claims.
    const std::pair<int, int> lists[] = {{6, 140}, {7, 290}, {8, 120}};
    for (const auto& [n, w] : lists) {
        const std::string base = std::to_string(n);
        writePlaceholderPicture(gfx / "lb" / (base + ".png"), w, 20, 0xFF405060);
        writePlaceholderPicture(gfx / "lb" / (base + "b.png"), w, 20, 0xFF506070);
        writePlaceholderPicture(gfx / "lb" / (base + "_au.png"), 16, 10, 0xFF607080);
        writePlaceholderPicture(gfx / "lb" / (base + "_ad.png"), 16, 10, 0xFF607080);
    }
    // Table pictures the screens add: readiness and injury, goings, pointers,
    // surfaces, course kinds, equipment, sexes, notes and feature badges.
    std::vector<int> cells = {100, 135, 221, 235, 250, 260, 261, 310, 1000};
    for (int n = 102; n <= 106; ++n) cells.push_back(n);
    for (int n = 120; n <= 131; ++n) cells.push_back(n);
    for (int n = 314; n <= 318; ++n) cells.push_back(n);
    for (int n = 329; n <= 345; ++n) cells.push_back(n);
    for (int n : cells) {
        const std::filesystem::path cell = gfx / "tables" / "bmp" / (std::to_string(n) + ".png");
        // A picture already in the folder is kept. The colour comes from the number, so that cells
        // can be told apart: 1000 * 40503 is 0x026A06D8, and the OR forces the top byte to full
        // alpha, giving 0xFF6A06D8.
        if (!std::filesystem::exists(cell))
            writePlaceholderPicture(cell, 12, 12,
                                    0xFF000000u | static_cast<std::uint32_t>(n) * 40503u);
    }
    writePlaceholderPicture(gfx / "misc" / "statspan.png", 110, 220, 0xFF203020);
    for (const char* icon : {"fitness", "condition", "speed", "stamina", "accel", "jump", "trap"})
        writePlaceholderPicture(gfx / "icons" / (std::string(icon) + ".png"), 12, 12, 0xFFC0C040);
    // copy_file fails when its target exists, so an earlier copy is removed first. The texts are
    // loaded after the copy is in place.
    std::filesystem::remove(run.path() / "data" / "gui_trans.gui");
    std::filesystem::copy_file(testing_support::sourceDir() / "data" / "gui_trans.gui",
                               run.path() / "data" / "gui_trans.gui");
    loadGuiTexts();
    // The programme is laid when today's meetings are first asked for, as
    // the new game's first day does.
    auto today = std::make_unique<meetingTable>();
    game->getTodayMeetings(*today);
}

int stableScreensTest::firstHorseOf(int player) {
    trainerView view;
    game->getPlayerView(view, player);
    // The list counts from 1, and 0 stands for an empty stable.
    return view.horseCount > 0 ? view.horses[1] : 0;
}

void stableScreensTest::runScreen(int frames, screenId (*update)()) {
    result = 0;
    runFrames(frames, [this, update](int) {
        const screenId next = update();
        // A later 0 does not wipe an earlier answer: frames answering 0, 5, 0 leave 5.
        if (next != 0) result = next;
    });
}

void stableScreensTest::clickCell(std::int32_t id, std::int32_t rowKey, std::int32_t column) {
    guiTable* table = gui->findTable(id);
    ASSERT_NE(table, nullptr) << "table " << id;
    table->layout();
    const std::int32_t line = table->findRowByKey(rowKey);
    ASSERT_GT(line, 0) << "row key " << rowKey;
    const std::int32_t first = table->firstVisibleLine();
    ASSERT_GE(line, first);
    const float x = static_cast<float>(table->x() + table->columnOffset(column) + 6);
    constexpr std::int32_t rowHeight = 16;  // the stable screens' tables
    const float y = static_cast<float>(table->y() + (line - first) * rowHeight + rowHeight / 2);
    clickAt(x, y);
}

int stableScreensTest::inkAgainst(int x1, int y1, int x2, int y2, int gx, int gy) {
    int w = 0, h = 0;
    const std::vector<std::uint32_t> all =
        readTargetPixels(engine, gui->canvas()->target(), &w, &h);
    // A reference point off the canvas gives -1, which no count can be. The rectangle itself is
    // cut at the right and bottom edges, so x1 and y1 must not be negative.
    if (gx < 0 || gy < 0 || gx >= w || gy >= h) return -1;
    const std::uint32_t ground = all[static_cast<size_t>(gy) * w + gx];
    int n = 0;
    for (int y = y1; y < y2 && y < h; ++y)
        for (int x = x1; x < x2 && x < w; ++x)
            if (all[static_cast<size_t>(y) * w + x] != ground) ++n;
    return n;
}
