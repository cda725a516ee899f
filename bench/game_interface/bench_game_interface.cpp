// Thirty days from one seed played twice in one run: through the game
// interface's headless front end (races run as the quick result, nobody
// acting), and through the season's own day player with every race run by
// the race driver. Prints the time per day of each and their ratio; the
// interface adds only its fills and checks. Goal: a ratio of at most 1.1.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "game_interface/game_lifecycle.h"
#include "headless_game.h"
#include "play_day.h"

namespace {

constexpr int days = 30;
constexpr std::uint32_t seed = 2026;

std::filesystem::path scratchUserFolder(const char* name) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
    front_end::prepareUserFolder(folder);
    return folder;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double throughTheInterface() {
    const front_end::gameSettings settings{1, 1, 1, 2, seed, 0, false};
    const std::filesystem::path user = scratchUserFolder("velmora_bench_interface");
    gameEngine* g = front_end::startGame(settings, user.string() + "/");
    if (g == nullptr) return -1;
    front_end::headlessGame game(*g, settings);
    const auto start = std::chrono::steady_clock::now();
    int races = 0;
    for (int d = 0; d < days; ++d) races += game.playDay(d).races;
    const double seconds = secondsSince(start);
    std::printf("front end:   %d days, %d races, %.2f ms a day\n", days, races, 1000 * seconds / days);
    destroyGame();
    setRandomClock(nullptr);
    return seconds;
}

double throughTheDayPlayer() {
    const std::filesystem::path user = scratchUserFolder("velmora_bench_play_day");
    if (!days_play::startGame(1, 1, 1, seed, user)) return -1;
    const auto start = std::chrono::steady_clock::now();
    int races = 0;
    for (int d = 0; d < days; ++d) races += days_play::playDay(1).races;
    const double seconds = secondsSince(start);
    std::printf("day player:  %d days, %d races, %.2f ms a day\n", days, races, 1000 * seconds / days);
    days_play::endGame();
    return seconds;
}

}  // namespace

int main() {
    std::filesystem::current_path(VELMORA_DATA_ROOT);
    const double viaDayPlayer = throughTheDayPlayer();
    const double viaInterface = throughTheInterface();
    if (viaDayPlayer <= 0 || viaInterface <= 0) {
        std::printf("a game could not be started\n");
        return 1;
    }
    std::printf("ratio front end / day player: %.3f (goal at most 1.1)\n", viaInterface / viaDayPlayer);
    return 0;
}
