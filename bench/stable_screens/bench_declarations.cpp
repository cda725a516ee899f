// The declarations' race table as a filter change rebuilds it for a chosen
// horse: every race of the programme from tomorrow on tested against the
// horse and the filters, counted, then written into the table, with the
// entry and runners panels after it. It runs in the click's frame, so the
// goal is under 8 ms.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/declarations_screen.h"
#include "game_interface/day_views.h"
#include "game_interface/game_engine.h"
#include "game_interface/game_lifecycle.h"
#include "gui/gui_manager.h"
#include "gui/gui_texts.h"
#include "gui/scene_tracker.h"
#include "gui/screen_setup.h"
#include "platform/engine.h"
#include "test_support/placeholder_pictures.h"
#include "util/text_format.h"

namespace {

namespace fs = std::filesystem;
constexpr int rounds = 9;
constexpr int rebuildsPerRound = 10;

double cpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// One update with the input, as the frame delivers it.
void update(const frameInput& in) {
    gameSetupBlock.input = in;
    theSceneTracker.begin(0, false);
    updateDeclarationsScreen();
    theSceneTracker.endIfBegun();
    gameSetupBlock.input = frameInput{};
}

}  // namespace

int main() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const fs::path run =
        fs::temp_directory_path() / ("velmora_declarations_bench_" + std::to_string(getpid()));
    fs::remove_all(run);
    testing_support::writePlaceholderPictures(run);
    testing_support::writeTablePlaceholderPictures(run);
    // The cell pictures the screen adds: readiness, goings, pointers,
    // surfaces, course kinds, equipment, sexes, notes and feature badges.
    std::vector<int> cells = {100, 135, 221, 235, 250, 260, 261, 310, 1000};
    for (int n = 102; n <= 106; ++n) cells.push_back(n);
    for (int n = 120; n <= 131; ++n) cells.push_back(n);
    for (int n = 314; n <= 318; ++n) cells.push_back(n);
    for (int n = 329; n <= 345; ++n) cells.push_back(n);
    for (int n : cells) {
        const fs::path cell = run / "gfx" / "tables" / "bmp" / (std::to_string(n) + ".png");
        if (!fs::exists(cell)) testing_support::writePlaceholderPicture(cell, 12, 12, 0xFF808080);
    }
    fs::create_directory_symlink(VELMORA_FONT_DIR, run / "fonts");
    fs::create_directories(run / "data");
    for (const auto& entry : fs::directory_iterator(fs::path(VELMORA_DATA_ROOT) / "data"))
        fs::create_symlink(entry.path(), run / "data" / entry.path().filename());
    const fs::path user = run / "user";
    for (int set = 1; set <= 3; ++set)
        fs::create_directories(user / "data" / std::to_string(set) / "edited names");
    fs::create_directories(user / "saves");
    fs::current_path(run);

    hgeEngine* hge = hgeCreate(engineInterfaceVersion);
    hge->System_SetStateString(HGE_LOGFILE, (run / "engine.log").c_str());
    int days = 0, rows = 0;
    double bestWall = 1e9, bestCpu = 1e9;
    {
        const std::string folder = user.string() + "/";
        gameEngine* game = createGame(1, 1, 1, 0, 0, 0, 0, 0, 1, folder.c_str(), 2);
        if (!game) return 1;
        newGameRecord record;
        record.gameMode = 2;
        record.playerCount = 1;
        copyTextBounded(record.names[0], sizeof record.names[0], "Bench");
        game->addPlayers(record);
        pGameEngine = game;
        static meetingTable today;
        game->getTodayMeetings(today);
        days = game->getProgrammeDayCount();
        gameSetupBlock.playerCount = 1;
        gameSetupBlock.viewedPlayer = 1;

        guiManager gui(1024, 768, 32, 0);
        gui.initFonts();
        loadGuiTexts();
        pGuiManager = &gui;
        theSceneTracker.begin(gui.canvas()->target(), false);
        resetDeclarationFilters();
        buildDeclarationsScreen();
        theSceneTracker.endIfBegun();
        // The player's first horse chosen (its selector column).
        frameInput choose;
        choose.tableId = 1;
        choose.rowKey = 1;
        choose.column = 9;
        update(choose);
        // A change of the distance filter to none: the race table rebuilt.
        frameInput change;
        change.dropListId = 2;
        change.dropListIndex = 0;
        change.noneChosen = 1;
        for (int round = 0; round < rounds; ++round) {
            const double cpuStart = cpuMilliseconds();
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < rebuildsPerRound; ++i) update(change);
            const double wall = std::chrono::duration<double, std::milli>(
                                    std::chrono::steady_clock::now() - start)
                                    .count();
            bestWall = std::min(bestWall, wall / rebuildsPerRound);
            bestCpu = std::min(bestCpu, (cpuMilliseconds() - cpuStart) / rebuildsPerRound);
        }
        rows = gui.tableRowCount(2);
        pGuiManager = nullptr;
    }
    std::printf(
        "declarations race table for a chosen horse: %.3f ms a rebuild (cpu %.3f ms; %d "
        "programme days, %d rows; goal under 8 ms)\n",
        bestWall, bestCpu, days, rows);
    destroyGame();
    pGameEngine = nullptr;
    hge->System_Shutdown();
    hge->Release();
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(run);
    return 0;
}
