// What the toolkit's frame pass costs over the quads and lines it draws: a
// busy screen (40 captioned buttons, 20 bullets, 3 drop-downs with one open,
// 2 input boxes, a timed message and a tooltip) passed and drawn into a
// 1024 x 768 target, against the same frame's recorded draw list handed to
// the engine raw. Prints both times per frame, their ratio, and the time the
// toolkit spends outside the rasteriser.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "gui/gui_manager.h"
#include "gui/scene_tracker.h"
#include "platform/engine.h"
#include "platform/engine_testing.h"
#include "ratio_reporter.h"
#include "test_support/placeholder_pictures.h"

namespace {

// Times one busy screen through the manager's pass and against its recorded draws given straight
// to the engine. The engine loop runs setupFrame until the screen stands with a list open; main
// then makes the target, records one onePass into frameDraws and runs both benchmarks. The
// callbacks have no parameters for the engine, manager, target or list, so they share these
// variables, which must be filled before the benchmarks start.
hgeEngine* hge = nullptr;
guiManager* gui = nullptr;
hTarget target = 0;
std::vector<recordedDraw> frameDraws;
int setupFrames = 0;

void buildScreen() {
    // Five buttons to a row, 130 apart, with rows 40 apart: i = 7 lands at x 280, y 100.
    for (int i = 0; i < 40; ++i)
        gui->addButton(100 + i, 1 + i % 3, 20 + (i % 5) * 130, 60 + (i / 5) * 40,
                       ("Button " + std::to_string(i + 1)).c_str(), 1, 4, false, 2, 255);
    // Two columns filled row by row: i = 3 lands at x 850, y 90.
    for (int i = 0; i < 20; ++i)
        gui->addBullet(1 + i % 20, 200 + i, 2, 255, 700 + (i % 2) * 150, 60 + (i / 2) * 30, 4,
                       false, ("Option " + std::to_string(i + 1)).c_str(), i % 2, 0, 1, 0, 0, 0);
    for (int d = 0; d < 3; ++d) {
        gui->addDropList(1, 300 + d, 255, 20 + d * 300, 420, 0, "Any", 0);
        gui->setDropListNone(1, "Any");
        // The item call names no list, so each list gets its items before the next one is added.
        for (int n = 2; n <= 12; ++n)
            gui->setDropListItem(n, ("Choice " + std::to_string(n)).c_str());
    }
    gui->addInputBox(1, 400, 20, 700, 1, "Name: ", 0, true, true, true, 0, 0, 10);
    gui->setInputBoxText(400, "Desert Orchid");
    gui->addInputBox(2, 401, 300, 700, 1, "Stake: ", 6, true, false, false, 0, 0, 10);
    gui->showTimedMessage("The horse has been entered.", 3600, 0, 650);
    gui->setTipText("Opens the race card of the chosen race");
}

// Frames in the frame loop's order until the first drop-down is open.
bool setupFrame() {
    theSceneTracker.begin(0, false);
    gui->framePass();
    if (setupFrames == 0) {
        gui->clearScreen();
        gui->setBackdrop("nobuttons.bmp", false);
        buildScreen();
    }
    // The click is injected after this frame's pass, so a later pass is the first that can act on
    // it. The point lies just inside the first list's corner at 20, 420.
    if (setupFrames == 1) {
        injectMouseMove(hge, 40, 430);
        injectMouseButton(hge, 1, true);
        injectMouseButton(hge, 1, false);
    }
    if (setupFrames == 3) injectMouseMove(hge, 40, 430 + 19 * 3);
    gui->drawCursorAndTip();
    gui->endFrame();
    // Returning true ends the engine's loop, here after the sixth frame.
    return ++setupFrames >= 6;
}

// Recording and timing both go through this one function, so the recorded list comes from the same
// steps that are timed.
void onePass() {
    theSceneTracker.begin(target, false);
    gui->framePass();
    gui->drawCursorAndTip();
    theSceneTracker.end();
}

void guiFrame(benchmark::State& state) {
    for (auto _ : state) onePass();
}

void rawDrawList(benchmark::State& state) {
    for (auto _ : state) {
        hge->Gfx_BeginScene(target);
        for (const recordedDraw& d : frameDraws) {
            if (d.what == recordedDraw::quad)
                hge->Gfx_RenderQuad(&d.quadDrawn);
            else if (d.what == recordedDraw::line)
                hge->Gfx_RenderLine(d.x1, d.y1, d.x2, d.y2, d.colour);
            else
                hge->Gfx_Clear(d.colour);
        }
        hge->Gfx_EndScene();
    }
}
}  // namespace

int main(int argc, char** argv) {
    // The last argument 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The process id keeps two runs at the same time out of each other's folder.
    const std::filesystem::path run = std::filesystem::temp_directory_path() /
                                      ("velmora_bench_frame_" + std::to_string(getpid()));
    std::filesystem::create_directories(run);
    testing_support::writePlaceholderPictures(run);
    std::filesystem::create_directory_symlink(std::string(VELMORA_BUILD_DIR) + "/fonts",
                                              run / "fonts");
    // Pictures are asked for by bare name, such as nobuttons.bmp, so the current folder must hold
    // them before the manager is used.
    std::filesystem::current_path(run);
    hge = hgeCreate(engineInterfaceVersion);
    hge->System_SetStateString(HGE_LOGFILE, (run / "engine.log").c_str());
    int status = 0;
    {
        // The block ends the manager's life before the engine is shut down and released.
        guiManager manager(1024, 768, 32, 0);
        manager.initFonts();
        gui = &manager;
        pGuiManager = gui;
        currentScreen = 13;
        useManualClock(true);
        hge->System_SetStateFunc(HGE_FRAMEFUNC, setupFrame);
        hge->System_Start();
        // The driven clock serves only the set-up frames.
        useManualClock(false);
        // The input of the last frame stands from here on.
        inputBlocked = true;
        target = hge->Target_Create(1024, 768, false);
        // The first pass into the new target goes unrecorded, which keeps any work done only once
        // out of the list.
        onePass();
        recordDraws(hge, true);
        onePass();
        frameDraws = recordedDraws(hge);
        // Recording stops before the timing, so neither side pays for it.
        recordDraws(hge, false);
        // With no list open the screen is not the one described, so the run still prints its
        // figures but exits with 1.
        if (!manager.anyDropListOpen()) {
            std::fprintf(stderr, "bench_frame: the drop-down did not open\n");
            status = 1;
        }
        benchmark::RegisterBenchmark("guiFrame", guiFrame)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("rawDrawList", rawDrawList)->Unit(benchmark::kMicrosecond);
        benchmark::Initialize(&argc, argv);
        ratioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        // Indexing the map gives 0 for a benchmark that did not run, for instance one left out by
        // a filter flag. The test below then sets status 1 instead of dividing by zero.
        const double frame = reporter.seconds["guiFrame"], raw = reporter.seconds["rawDrawList"];
        if (frame > 0 && raw > 0)
            std::printf(
                "per frame (%zu draws): toolkit %.3f ms, raw draw list %.3f ms, ratio %.3f, "
                "toolkit CPU outside the rasteriser %.3f ms\n",
                frameDraws.size(), frame * 1000, raw * 1000, frame / raw, (frame - raw) * 1000);
        else
            status = 1;
        hge->Target_Free(target);
        // Cleared while the manager still exists, so the global never points at a destroyed one.
        pGuiManager = nullptr;
    }
    hge->System_Shutdown();
    hge->Release();
    // With an error code, a failed clean-up does not throw and the status is still returned.
    std::error_code ec;
    std::filesystem::remove_all(run, ec);
    return status;
}
