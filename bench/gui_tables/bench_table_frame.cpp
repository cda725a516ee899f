// What one frame of a list screen costs over the drawing it hands the
// engine: the shared chrome (header, status line, back, home and help
// buttons, the flat/jumps switch) and a 30-row, 10-column table (texts,
// numbers, cell images, sorted, a hovered cell) on a game made by
// createGame, run in the frame loop's order (the manager's pass, frameInput,
// the screen's note editor, cursor and tip, the frame's end with the rows
// rendered), against the same frame's recorded drawing calls made raw.
// Prints both per frame, their ratio and the time spent outside the engine
// beside the 16.7 ms of a frame at 60 Hz.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game_interface/game_engine.h"
#include "game_interface/game_lifecycle.h"
#include "gui/gui_manager.h"
#include "gui/scene_tracker.h"
#include "gui/screen_chrome.h"
#include "platform/engine.h"
#include "platform/engine_testing.h"
#include "test_support/placeholder_pictures.h"
#include "util/text_format.h"

namespace {

constexpr int rounds = 9;
constexpr int framesPerRound = 40;
namespace fs = std::filesystem;

double cpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

void replay(hgeEngine* hge, const std::vector<recordedDraw>& calls) {
    for (const recordedDraw& call : calls) {
        switch (call.what) {
            case recordedDraw::begin:
                hge->Gfx_BeginScene(call.target);
                break;
            case recordedDraw::end:
                hge->Gfx_EndScene();
                break;
            case recordedDraw::clear:
                hge->Gfx_Clear(call.colour);
                break;
            case recordedDraw::quad:
                hge->Gfx_RenderQuad(&call.quadDrawn);
                break;
            case recordedDraw::line:
                hge->Gfx_RenderLine(call.x1, call.y1, call.x2, call.y2, call.colour);
                break;
        }
    }
}

void buildScreen(guiManager& gui) {
    gui.clearScreen();
    gui.setBackdrop("nobuttons.bmp", false);
    drawScreenHeader(true, true, true);
    drawBackButton();
    drawHelpButton();
    drawFlatJumpsToggle(0, 0, true);
    gui.addTable(1, true, 1, 40, 150, 940, 20, 30, 10, 22, false, 0);
    gui.drawTableCaption("Horses in training", false);
    for (int c = 1; c <= 10; ++c) {
        gui.setColumn(c, c == 1 ? 200 : 80, c == 3 ? 0xFFFAFA00 : 0xFFFFFFFF, c == 1 || c == 10,
                      c <= 4, 0, 0, c == 1);
        gui.setCellText(0, c, c == 1 ? "Horse" : "Value");
    }
    for (int r = 1; r <= 30; ++r) {
        gui.setCellText(r, 1, pGameEngine->getHorseName(100 + r));
        for (int c = 2; c <= 9; ++c) gui.setCellNumber(r, c, (r * 37 + c * 11) % 100);
        if (r % 3 == 0) gui.setCellImage(230, r, 1, 0);
        gui.setCellImage(301, r, 10, 4);
    }
    gui.restoreTableSort(10003);
    gui.finishTable(0);
    theSceneTracker.endIfBegun();
}

}  // namespace

int main() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const fs::path run =
        fs::temp_directory_path() / ("velmora_table_bench_" + std::to_string(getpid()));
    fs::remove_all(run);
    testing_support::writePlaceholderPictures(run);
    testing_support::writeTablePlaceholderPictures(run);
    fs::create_directory_symlink(VELMORA_FONT_DIR, run / "fonts");
    fs::create_directories(run / "data");
    fs::create_directories(run / "sfx" / "c");
    for (const auto& entry : fs::directory_iterator(fs::path(VELMORA_SOURCE_DIR) / "data"))
        fs::create_symlink(entry.path(), run / "data" / entry.path().filename());
    const fs::path user = run / "user";
    for (int set = 1; set <= 3; ++set)
        fs::create_directories(user / "data" / std::to_string(set) / "edited names");
    fs::create_directories(user / "saves");
    fs::current_path(run);

    hgeEngine* hge = hgeCreate(engineInterfaceVersion);
    hge->System_SetStateString(HGE_LOGFILE, (run / "engine.log").c_str());
    {
        const std::string folder = user.string() + "/";
        gameEngine* game = createGame(1, 1, 1, 0, 0, 0, 0, 0, 1, folder.c_str(), 2);
        newGameRecord record;
        record.gameMode = 2;
        record.playerCount = 1;
        copyTextBounded(record.names[0], sizeof record.names[0], "Ann");
        game->addPlayers(record);
        pGameEngine = game;
        gameSetupBlock.playerCount = 1;
        gameSetupBlock.viewedPlayer = 1;

        guiManager gui(1024, 768, 32, 0);
        gui.initFonts();
        loadGuiTexts();
        pGuiManager = &gui;
        for (int i = 0; i < 3; ++i) gui.history().push(screenHistory::entry{});
        buildScreen(gui);

        static std::function<void()> oneFrame;
        static int warmUp = 0;
        auto frame = [&] {
            theSceneTracker.begin(0, false);
            gui.framePass();
            fillFrameInput(gui, gameSetupBlock.input);
            const frameInput& in = gameSetupBlock.input;
            handleNoteCell(1, 10, 1, in.tableUnderMouse == 1 ? 100 + in.rowKey : 0);
            saveNoteInput();
            storeAltClick(gui, gameSetupBlock.input);
            gui.drawCursorAndTip();
            gui.endFrame();
            theSceneTracker.endIfBegun();
        };
        // The mouse over the table's first column, row 5, as the frame
        // loop delivers it; then the frames are timed outside the loop.
        oneFrame = frame;
        injectMouseMove(hge, 100, 150 + 22 * 4 + 5);
        hge->System_SetStateFunc(HGE_FRAMEFUNC, [] {
            oneFrame();
            return ++warmUp >= 10;
        });
        hge->System_Start();

        recordDraws(hge, true);
        frame();
        recordDraws(hge, false);
        const std::vector<recordedDraw> calls = recordedDraws(hge);

        // The machine is shared: rounds of each side alternate, and the
        // quickest round of each counts.
        const auto wall = [] { return std::chrono::steady_clock::now(); };
        double frameMs = 1e9, frameCpu = 1e9, rawMs = 1e9, rawCpu = 1e9;
        auto timeRound = [&](const std::function<void()>& body, double& bestWall, double& bestCpu) {
            const double cpuStart = cpuMilliseconds();
            const auto start = wall();
            for (int i = 0; i < framesPerRound; ++i) body();
            bestWall = std::min(
                bestWall,
                std::chrono::duration<double, std::milli>(wall() - start).count() / framesPerRound);
            bestCpu = std::min(bestCpu, (cpuMilliseconds() - cpuStart) / framesPerRound);
        };
        for (int round = 0; round < rounds; ++round) {
            timeRound(frame, frameMs, frameCpu);
            timeRound([&] { replay(hge, calls); }, rawMs, rawCpu);
        }

        std::size_t quads = 0;
        for (const recordedDraw& call : calls) quads += call.what == recordedDraw::quad;
        const guiTable* table = gui.findTable(1);
        std::printf(
            "list screen frame: chrome and a 30-row, 10-column table (sorted %d, hovered "
            "column %d): %zu quads\n",
            gui.tableSortState(1), table ? table->hoveredColumn() : 0, quads);
        std::printf("  whole frame      %8.3f ms (cpu %8.3f ms)\n", frameMs, frameCpu);
        std::printf("  raw draw list    %8.3f ms (cpu %8.3f ms)\n", rawMs, rawCpu);
        std::printf("  ratio            %8.2fx (goal at most 1.2x)\n", frameMs / rawMs);
        std::printf("  ours outside the engine %6.3f ms cpu of a 16.7 ms frame\n",
                    frameCpu - rawCpu);
        pGuiManager = nullptr;
    }
    destroyGame();
    pGameEngine = nullptr;
    hge->Release();
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(run);
    return 0;
}
