/*
 * Extends the seeded game with the pictures and texts the record pages and league tables use, and
 * gives tests a way to click table cells and to fix league figures. The set-up runs on top of the
 * base one and leaves the global screen parameters blank. clickCell works out a cell's position
 * from the live table and hands the click to clickAndRun, whose answer it returns. The figure
 * setters are meant to follow clearLeagueFigures, which brings every other row to zero.
 */
#include "pages_fixture.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game_interface/day_views.h"
#include "gui/gui_table.h"
#include "gui/gui_texts.h"
#include "test_support/placeholder_pictures.h"
#include "test_support/scratch.h"
#include "world/game_world.h"
#include "world/jockey.h"
#include "world/trainer.h"

void pagesTest::SetUp() {
    otherScreensTest::SetUp();
    using testing_support::writePlaceholderPicture;
    const std::filesystem::path gfx = run.path() / "gfx";
    writePlaceholderPicture(gfx / "input" / "5.png", 196, 22, 0xFF304060u);
    writePlaceholderPicture(gfx / "input" / "9.png", 300, 20, 0xFF304060u);
    writePlaceholderPicture(gfx / "buttons" / "100.png", 22, 22, 0xFF70A040u);
    writePlaceholderPicture(gfx / "portraits" / "pframe.png", 80, 100, 0x60FFFFFFu);
    writePlaceholderPicture(gfx / "bd" / "frame_st.png", 44, 52, 0x80FFFFFFu);
    writePlaceholderPicture(gfx / "misc" / "statspan.png", 110, 220, 0xFF203020u);
    // Scroll bars as narrow as the game's, so that clicks beside them reach the rows.
    for (int n = 1; n <= 4; ++n)
        writePlaceholderPicture(gfx / "tables" / "bgscale" / (std::to_string(n) + ".bmp_s.png"), 11,
                                776, 0xFF405060u);
    writePlaceholderPicture(gfx / "tables" / "bgscale" / "8_s.png", 11, 776, 0xFF405060u);
    for (int set = 1; set <= 3; ++set)
        for (int n = 1; n <= 20; ++n)
            writePlaceholderPicture(
                gfx / "portraits" / std::to_string(set) / "trainers" / (std::to_string(n) + ".bmp"),
                80, 100, 0xFF607080u + static_cast<std::uint32_t>(n));
    // Table pictures the pages add: injury, feature, results, places, replay, badges, sexes.
    std::vector<int> cells = {100, 135, 200, 201, 235, 266, 267};
    for (int n = 240; n <= 250; ++n) cells.push_back(n);
    for (int n = 324; n <= 345; ++n) cells.push_back(n);
    for (int n : cells) {
        const std::filesystem::path cell = gfx / "tables" / "bmp" / (std::to_string(n) + ".png");
        // A picture that is already there is kept with its own size. The colour follows from the
        // number: 100 * 40503 is 0x3DCD7C, and even 345 stays below 24 bits, so the alpha byte
        // remains FF.
        if (!std::filesystem::exists(cell))
            writePlaceholderPicture(cell, 12, 12,
                                    0xFF000000u | static_cast<std::uint32_t>(n) * 40503u);
    }
    // Removed first because copy_file without an overwrite option fails on an existing target; the
    // texts are loaded only after the copy is in place.
    std::filesystem::remove(run.path() / "data" / "gui_trans.gui");
    std::filesystem::copy_file(testing_support::sourceDir() / "data" / "gui_trans.gui",
                               run.path() / "data" / "gui_trans.gui");
    loadGuiTexts();
    auto today = std::make_unique<meetingTable>();
    game->getTodayMeetings(*today);
    gameSetupBlock.viewDiscipline = 0;
    // A trainer left in the context would win over the personId a test sets, so the parameters
    // start blank.
    gameSetupBlock.params = screenParams{};
}

std::int32_t pagesTest::clickCell(std::int32_t id, std::int32_t row, std::int32_t column,
                                  int rowHeight) {
    guiTable* t = gui->findTable(id);
    EXPECT_NE(t, nullptr) << id;
    if (t == nullptr) return 0;
    // Laid out first, so that the header, column and height figures read below belong to the table
    // as it now stands.
    t->layout();
    int top = t->headerTop() + t->headerHeight() + (row - 1) * rowHeight - t->scroll();
    // A row only partly in view counts as hidden too, since its middle could lie outside the body.
    if (top < t->headerTop() + t->headerHeight() ||
        top + rowHeight > t->headerTop() + t->headerHeight() + t->visibleHeight()) {
        gui->setTableScroll(id, (row - 1) * rowHeight);
        // The scroll is read back from the table instead of assumed, so the click still meets the
        // row if the table stopped short of the requested position.
        top = t->headerTop() + t->headerHeight() + (row - 1) * rowHeight - t->scroll();
    }
    const float x = static_cast<float>(t->x() + t->columnOffset(column) + 8);
    const float y = static_cast<float>(top + rowHeight / 2);
    // Hovered first: the table takes a press on the row under the mouse.
    moveTo(x, y);
    runFrames(1);
    return clickAndRun(x, y);
}

void pagesTest::clearLeagueFigures() {
    // Slots count from 1, computer trainers first and players after them; every slot in the range
    // must be filled, as none is tested for null.
    for (int row = 1; row <= gameWorld::computerTrainers + theWorld.playerCount; ++row) {
        gc::trainer& t = *theWorld.trainers[static_cast<std::size_t>(row)];
        t.prizeMoney = t.prizeMoneyAll = t.wins = t.winsAll = t.runs = t.runsAll = 0;
    }
    for (int ref = 1; ref <= 220; ++ref) {
        gc::jockey& j = *theWorld.jockeys[static_cast<std::size_t>(ref)];
        j.prizeMoney = j.prizeMoneyAll = j.wins = j.winsAll = j.rides = j.ridesAll = 0;
    }
}

// Sets only the figures ending in All and leaves the season ones as they were. The argument order
// is prize, wins, runs, unlike setJockeyKeys, which takes wins, rides, prize.
void pagesTest::setTrainerKeys(int row, int prize, int wins, int runs) {
    gc::trainer& t = *theWorld.trainers[static_cast<std::size_t>(row)];
    t.prizeMoneyAll = prize;
    t.winsAll = wins;
    t.runsAll = runs;
}

void pagesTest::setJockeyKeys(int ref, int wins, int rides, int prize) {
    gc::jockey& j = *theWorld.jockeys[static_cast<std::size_t>(ref)];
    j.winsAll = wins;
    j.ridesAll = rides;
    j.prizeMoneyAll = prize;
}
