// The top horses' ranking as a filter change rebuilds it: all 2400 horses
// read through the game interface and sorted, uncached. It runs in the
// click's frame, so the goal is under 8 ms.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/top_horses_screen.h"
#include "game_interface/day_views.h"
#include "game_interface/game_engine.h"
#include "game_interface/game_lifecycle.h"
#include "gui/screen_setup.h"
#include "util/text_format.h"

// Sets up a one-player game without opening a window, then averages 100 rankings. A game that
// can't be created ends the run with 1.
int main() {
    namespace fs = std::filesystem;
    fs::current_path(VELMORA_DATA_ROOT);
    const fs::path user = fs::temp_directory_path() / "velmora_bench_top_horses";
    // Whatever an earlier run left is dropped first, so each run starts with the same empty user
    // folder.
    fs::remove_all(user);
    for (int set = 1; set <= 3; ++set)
        fs::create_directories(user / "data" / std::to_string(set) / "edited names");
    fs::create_directories(user / "saves");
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
    gameSetupBlock.viewedPlayer = 1;
    // The first index is the player, and has to match the viewedPlayer set above.
    for (int item : {1, 4, 5, 10}) gameSetupBlock.topHorseFilters[1][item] = 1;

    constexpr int rounds = 100;
    int ranked = 0;
    const auto start = std::chrono::steady_clock::now();
    // Summing the counts gives the calls a used result. Dividing by the rounds afterwards gives
    // the length of one list.
    for (int r = 0; r < rounds; ++r) ranked += rankTopHorses();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("top horses ranking: %.3f ms a rebuild (%d listed; goal under 8 ms)\n", ms / rounds,
                ranked / rounds);
    // pGameEngine is a second pointer to the same game, so it is nulled once the game is gone.
    destroyGame();
    pGameEngine = nullptr;
    fs::remove_all(user);
    return 0;
}
