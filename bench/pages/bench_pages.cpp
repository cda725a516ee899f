// The rebuilds that run in a click's or keystroke's frame, on a game whose
// warm-up has filled the form book: each league's build (146 trainers or a
// jockey range ordered through the interface's keys, the table filled), the
// form-book query's name search over 2400 horses with its results table,
// and a horse's cards over the full book. Goal under 8 ms each: the frame
// must still draw within 16.7 ms.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/app.h"
#include "app/day_flow.h"
#include "app/form_query_screen.h"
#include "app/frame.h"
#include "app/league_screens.h"
#include "app_fixture.h"
#include "game_interface/form_views.h"
#include "game_interface/game_engine.h"
#include "gui/gui_manager.h"
#include "gui/screen_setup.h"
#include "platform/engine_testing.h"
#include "season/form_book.h"
#include "util/random.h"

namespace {

using clock_type = std::chrono::steady_clock;

std::int32_t fixedSeedClock() {
    return 1199145600;
}

bool titleReached = false;
std::function<bool()> frameBody;

bool frame() {
    return frameBody();
}

// Milliseconds a call, the best of rounds (the machine is shared).
double timed(int rounds, const std::function<void()>& f) {
    double best = 1e9;
    for (int r = 0; r < rounds; ++r) {
        const auto t0 = clock_type::now();
        f();
        best = std::min(best,
                        std::chrono::duration<double, std::milli>(clock_type::now() - t0).count());
    }
    return best;
}

// One frame through the program's own callback.
void runFrame() {
    frameBody = [] {
        onFrame();
        return true;
    };
    pHge->System_Start();
}

void buildScreenFrame(screenId screen) {
    currentScreen = screen;
    screenDirty = true;
    runFrame();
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
    std::filesystem::current_path(user.path());
    std::filesystem::current_path(appRunFolder());
    useManualClock(true);

    pHge = hgeCreate(engineInterfaceVersion);
    frameBody = [] {
        onFrame();
        titleReached = currentScreen == screenTitle && !screenDirty && loadingDone;
        return titleReached;
    };
    pHge->System_SetStateFunc(HGE_FRAMEFUNC, frame);
    pHge->System_SetStateFunc(HGE_EXITFUNC, onExitRequest);
    startUp();
    pHge->System_Start();
    if (!titleReached) {
        std::printf("the title was not reached\n");
        return 1;
    }
    gameSetupBlock.schedule = 1;
    gameSetupBlock.jumpsRacing = 1;
    gameSetupBlock.playerCount = 1;
    warmUpDays = 260;  // long enough to fill the form book
    saveSlot = 1;
    if (!startNewGame()) {
        std::printf("no game\n");
        return 1;
    }
    while (!presimulateDayStep(false, 0)) {
    }
    gameEngine& game = *pGameEngine;
    gameSetupBlock.viewedPlayer = 1;
    std::printf("form book: %i cards (at most %i)\n", game.getFormCardCount(), gFormBook::capacity);

    constexpr int rounds = 30;
    // What every screen's build frame costs: the backdrop, header and chrome.
    const double bare = timed(rounds, [] { buildScreenFrame(screenHorseData); });
    std::printf("a bare build frame (a plain page): %.3f ms\n", bare);
    const double topHorses = timed(rounds, [] { buildScreenFrame(screenTopHorses); });
    std::printf("for comparison, the top horses' build frame: %.3f ms\n", topHorses);
    for (int d = 0; d <= 1; ++d) {
        gameSetupBlock.viewDiscipline = d;
        std::size_t trainers = 0, jockeys = 0;
        const double trainerOrder = timed(rounds, [&] { trainers = rankTrainerLeague(d).size(); });
        const double jockeyOrder = timed(rounds, [&] { jockeys = rankJockeyLeague(d).size(); });
        const double trainerBuild = timed(rounds, [] { buildScreenFrame(screenTrainersLeague); });
        const double jockeyBuild = timed(rounds, [] { buildScreenFrame(screenJockeysLeague); });
        std::printf(
            "%s trainers' league: order %.3f ms, build frame %.3f ms, %.3f ms above a "
            "bare one (%zu rows)\n",
            d ? "jumps" : "flat", trainerOrder, trainerBuild, trainerBuild - bare, trainers);
        std::printf(
            "%s jockeys' league: order %.3f ms, build frame %.3f ms, %.3f ms above a "
            "bare one (%zu rows)\n",
            d ? "jumps" : "flat", jockeyOrder, jockeyBuild, jockeyBuild - bare, jockeys);
    }
    gameSetupBlock.viewDiscipline = 0;

    std::size_t found = 0;
    const double search = timed(rounds, [&] { found = findHorsesByName("s").size(); });
    std::printf("name search over 2400 horses: %.3f ms (%zu found)\n", search, found);
    // The keystroke's frame: the search and its results table rebuilt.
    buildScreenFrame(screenFormQuery);
    const char* letters[] = {"s", "sa"};
    int k = 0;
    const double typed = timed(rounds, [&] {
        pGuiManager->setInputBoxText(1, letters[k++ % 2]);
        runFrame();
    });
    std::printf("query keystroke frame (search and results table): %.3f ms\n", typed);

    // The horse with the most cards, its cards found over the full book.
    int busiest = 0, most = -1;
    for (int ref = 1; ref <= 2400; ++ref) {
        const char* name = game.getHorseName(ref);
        if (name == nullptr || *name == '\0') continue;
        const int n = game.findFormCards(name, "", 0, 0, 0, false, 0, 1);
        if (n > most) most = n, busiest = ref;
    }
    const char* name = game.getHorseName(busiest);
    int cards = 0;
    static formCardView view;
    const double cardSearch = timed(rounds, [&] {
        cards = game.findFormCards(name, "", 0, 0, 0, false, 0, 1);
        for (int n = cards; n >= 1; --n) game.getFoundCardView(n, view);
    });
    std::printf("a horse's cards over the full book, each read: %.3f ms (%i cards of %i)\n",
                cardSearch, cards, game.getFormCardCount());
    endGame();
    shutDown();
    pHge->System_Shutdown();
    pHge->Release();
    return 0;
}
