// Start-up to the title's first frame (every font, the race frame folders,
// the race pictures and the texts loaded; frames unpaced, the calibration on
// the driven clock), goal under 1.5 s; then a quick start's warm-up on each
// schedule, goal under 3 s, with its longest day, which must fit a frame.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/app.h"
#include "app/day_flow.h"
#include "app/frame.h"
#include "app/screens.h"
#include "app_fixture.h"
#include "game_interface/game_engine.h"
#include "gui/gui_manager.h"
#include "gui/screen_setup.h"
#include "platform/engine_testing.h"
#include "util/random.h"

namespace {

using clock_type = std::chrono::steady_clock;

double since(clock_type::time_point t0) {
    return std::chrono::duration<double>(clock_type::now() - t0).count();
}

bool titleReached = false;

bool frameToTitle() {
    onFrame();
    titleReached = currentScreen == screenTitle && !screenDirty && loadingDone;
    return titleReached;
}

std::int32_t fixedSeedClock() {
    return 1199145600;
}

}  // namespace

int main() {
    setRandomClock(fixedSeedClock);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    testing_support::scratchFolder user;
    setenv("XDG_DATA_HOME", user.path().string().c_str(), 1);
    std::filesystem::create_directories(user.path() / "velmora 3" / "saves");
    testing_support::writeFile((user.path() / "velmora 3" / "saves" / "bd.i").string(),
                               std::string(1, '\0'));
    // The race art cache is made beside the current folder: the scratch one.
    std::filesystem::current_path(user.path());
    std::filesystem::current_path(appRunFolder());
    useManualClock(true);

    const auto t0 = clock_type::now();
    pHge = hgeCreate(engineInterfaceVersion);
    pHge->System_SetStateFunc(HGE_FRAMEFUNC, frameToTitle);
    pHge->System_SetStateFunc(HGE_EXITFUNC, onExitRequest);
    startUp();
    pHge->System_Start();
    const double startSeconds = since(t0);
    std::printf("start-up to the title: %.3f s (goal 1.5 s)%s\n", startSeconds,
                titleReached ? "" : " - the title was not reached");

    const int schedules[4][2] = {{1, 0}, {1, 1}, {2, 0}, {3, 0}};
    const char* names[4] = {"UK flat", "UK flat and jumps", "USA", "Australia"};
    for (int s = 0; s < 4; ++s) {
        gameSetupBlock.schedule = schedules[s][0];
        gameSetupBlock.jumpsRacing = static_cast<std::uint8_t>(schedules[s][1]);
        gameSetupBlock.playerCount = 1;
        warmUpDays = gameSetupBlock.schedule == 3 ? 83 : 92;
        saveSlot = 1;
        const auto w0 = clock_type::now();
        if (!startNewGame()) {
            std::printf("%s: no game\n", names[s]);
            continue;
        }
        const double created = since(w0);  // the world built and the first day run
        double longest = 0;
        bool done = false;
        while (!done) {
            const auto d0 = clock_type::now();
            done = presimulateDayStep(false, 0);
            longest = std::max(longest, since(d0));
        }
        std::printf(
            "%s warm-up: %i days, %.3f s (goal 3 s; the game made and its first day %.3f s), "
            "longest later day %.1f ms (a frame 16.7 ms)\n",
            names[s], warmUpDaysRun, since(w0), created, longest * 1000);
        endGame();
    }
    shutDown();
    pHge->System_Shutdown();
    pHge->Release();
    return 0;
}
