// A seed fixes a whole game: the world drawn at the start and every result
// after it, for the second game of a program as for the first.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "play_day.h"
#include "season/form_book.h"
#include "test_support/scratch.h"
#include "world/form_card.h"
#include "world/game_world.h"
#include "world/horse.h"

namespace {

// What a game shows of itself: every horse's name and hidden quality, then
// the winners and times of its first week's races.
std::vector<std::string> playFirstWeek(std::uint32_t seed, const std::filesystem::path& user) {
    std::vector<std::string> seen;
    EXPECT_TRUE(days_play::startGame(1, 1, 1, seed, user));
    for (std::size_t n = 1; n < theWorld.horses.size(); ++n) {
        if (const gc::horse* h = theWorld.horses[n])
            seen.push_back(std::string(h->name()) + " " + std::to_string(h->quality));
    }
    for (int d = 0; d < 7; ++d) {
        days_play::playDay(0, [&] {
            const formCard* c = theFormBook.card(theFormBook.cardCount());
            ASSERT_NE(c, nullptr);
            seen.push_back("won by " + std::to_string(c->finishOrder[1]) + " in " +
                           std::to_string(c->winnerTimeMs));
        });
    }
    days_play::endGame();
    return seen;
}

TEST(SeededGame, TwoGamesFromOneSeedInOneProgramPlayAlike) {
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(testing_support::sourceDir());
    testing_support::scratchFolder first, second, other;
    const std::vector<std::string> a = playFirstWeek(7, first.path());
    const std::vector<std::string> b = playFirstWeek(7, second.path());
    const std::vector<std::string> c = playFirstWeek(8, other.path());
    std::filesystem::current_path(previous);
    ASSERT_GT(a.size(), 2400u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c) << "another seed draws another game";
}

}  // namespace
