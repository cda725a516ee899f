// Whole games played headless through the game interface alone, every
// schedule and both game kinds, with one and several players, for 400 days
// after the warm-up; the world is checked after every day.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "headless_game.h"
#include "season/form_book.h"
#include "test_support/scratch.h"
#include "world/bet.h"
#include "world/bookmaker.h"
#include "world/form_card.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/news_list.h"
#include "world/programme_day.h"
#include "world/racing_rules.h"
#include "world/trainer.h"

namespace {

// Plays complete games without a screen and checks after each day that the world's lists agree
// with each other and that the players' money agrees with their ledgers. Each case supplies the
// settings for startGame; headlessGame then warms the game up and plays it day by day, while
// checkWorld reads the shared world between days. A second test plays two short games from equal
// settings and compares their fingerprints. The world and form book are global, so one game is
// destroyed before the next is started.
struct wholeGame {
    const char* name;
    front_end::gameSettings settings;
};

// GoogleTest finds this function by the argument's type and prints the case's name in place of its
// raw bytes.
void PrintTo(const wholeGame& w, std::ostream* os) { *os << w.name; }

class WholeGameThroughTheInterface : public ::testing::TestWithParam<wholeGame> {
  protected:
    void SetUp() override {
        // The working directory belongs to the whole process, so the old one is kept for TearDown
        // to put back.
        previous = std::filesystem::current_path();
        std::filesystem::current_path(testing_support::sourceDir());
        front_end::prepareUserFolder(user.path());
    }
    void TearDown() override {
        // TearDown also runs after a failed ASSERT in the test body, so the game, the random clock
        // and the working directory are reset before the next case.
        destroyGame();
        setRandomClock(nullptr);
        std::filesystem::current_path(previous);
    }
    std::string folder() const { return user.path().string() + "/"; }

    testing_support::scratchFolder user;
    std::filesystem::path previous;
};

// Ledger amounts are in hundredths.
std::int64_t bookedOn(const gc::trainer& t, int day) {
    std::int64_t sum = 0;
    for (int n = 1; n <= t.ledgerCount(); ++n) {
        if (t.ledgerEntry(n)->day == day) sum += t.ledgerEntry(n)->amount;
    }
    // The sum is divided once at the end, which keeps the fractions: two entries of 150 give 3,
    // where dividing each one first would give 2.
    return sum / 100;
}

void checkWorld(gameEngine& g, int dayNumber) {
    SCOPED_TRACE("day " + std::to_string(dayNumber));
    // One set serves all the trainers, so it catches a horse held by two stables as well as one
    // listed twice in the same stable.
    std::set<const gc::horse*> listed;
    for (int n = 1; n <= racingRules::lastTrainerIndex(); ++n) {
        const gc::trainer* t = theWorld.trainers[static_cast<std::size_t>(n)];
        ASSERT_NE(t, nullptr);
        for (int k = 1; k <= t->trainingCount; ++k) {
            const gc::horse* h = t->trainingList[k];
            ASSERT_NE(h, nullptr);
            ASSERT_TRUE(listed.insert(h).second) << "horse " << h->id << " in two lists";
            ASSERT_EQ(h->pTrainer, t);
        }
    }
    for (int row = 1; row <= theWorld.programme.dayCount(); ++row) {
        // Rows and days convert both ways.
        ASSERT_EQ(racingRules::dayToRow(racingRules::rowToDay(row)), row);
        const day* d = theWorld.programme.getDay(row);
        // This set covers all the meetings of the row, so a horse may run only once in a day,
        // while the stall numbers below start afresh with each race.
        std::set<const gc::horse*> runningThatDay;
        for (int m = 1; m <= d->meetingCount; ++m) {
            for (int r = 1; r <= d->getMeeting(m)->raceCount; ++r) {
                const raceDetails* race = d->getRace(m, r);
                std::set<int> draws;
                for (int i = 1; i <= race->runners; ++i) {
                    const gc::horse* h = race->pHorseRef[i];
                    ASSERT_NE(h, nullptr);
                    ASSERT_TRUE(runningThatDay.insert(h).second)
                        << "horse " << h->id << " twice on row " << row;
                    ASSERT_LE(race->draw[i], race->runners);
                    // Several runners may have draw 0, which is left out of the comparison. Other
                    // draws must differ and may not exceed the field size: with 8 runners, two
                    // draws of 3 fail and so does a 9.
                    if (race->draw[i] != 0) {
                        ASSERT_TRUE(draws.insert(race->draw[i]).second) << "a stall drawn twice";
                    }
                }
            }
        }
    }
    for (int n = 1; n <= gameWorld::lastHorse; ++n) {
        const gc::horse* h = theWorld.horses[static_cast<std::size_t>(n)];
        // Horse slots can be empty, so a null is skipped here, unlike in the trainers' lists
        // above.
        if (h == nullptr) continue;
        for (int e = 1; e <= h->entryCount; ++e) {
            // An entry stores a day number, but the programme is indexed by row, so the day is
            // converted before the lookup.
            const int row = racingRules::dayToRow(h->entryDay[e]);
            const raceDetails* race = theWorld.programme.getRace(row, h->entryMeeting[e], h->entryRace[e]);
            ASSERT_NE(race, nullptr) << "horse " << n << " entry " << e;
            // Follows the link from the horse back to the card. runnerIndexOf gives 0 for a horse
            // that is not among the runners, as runners count from 1.
            ASSERT_NE(day::runnerIndexOf(*race, h), 0) << "the entry is on its card";
        }
    }
    // Bets of days gone are settled and dropped.
    for (const bet* b = theWorld.pBookmaker->pFirstBet; b != nullptr; b = b->pNext) {
        ASSERT_FALSE(racingRules::isEarlierDay(racingRules::rowToDay(0), b->day))
            << "a bet of day " << b->day << " is still open";
    }
    ASSERT_LE(theNewsList.getCount(), 100);
    // The cached leaders are the ones a search finds.
    for (int d = 0; d < 2; ++d) {
        ASSERT_EQ(g.getLeadingJockey(d, false), g.getLeadingJockey(d, true));
        ASSERT_EQ(g.getLeadingTrainer(d, false), g.getLeadingTrainer(d, true));
    }
    ASSERT_EQ(g.getLeadingHorse(false), g.getLeadingHorse(true));
}

TEST_P(WholeGameThroughTheInterface, Plays400DaysAfterTheWarmUp) {
    const front_end::gameSettings& s = GetParam().settings;
    gameEngine* g = front_end::startGame(s, folder());
    ASSERT_NE(g, nullptr);
    front_end::headlessGame game(*g, s);
    game.warmUp();
    // Whatever the length of the warm-up, each player must come out of it with exactly 10000.
    for (int p = 1; p <= s.players; ++p) EXPECT_EQ(g->getPlayerMoney(p), 10000);
    front_end::dayTally total;
    int secondSeasonFeatures = 0;
    for (int dayNumber = 0; dayNumber < 400; ++dayNumber) {
        std::map<int, std::int64_t> balances;
        std::map<int, std::int64_t> ledgerStart;
        // Both figures have to be taken before playDay changes them and moves the date on. The
        // players' trainers follow the computer trainers, so player p is found at computerTrainers
        // + p.
        for (int p = 1; p <= s.players; ++p) {
            balances[p] = g->getPlayerMoney(p);
            // What the last evening's auction booked on this day already.
            ledgerStart[p] = static_cast<int>(bookedOn(*theWorld.trainers[static_cast<std::size_t>(gameWorld::computerTrainers + p)], theWorld.today));
        }
        const int today = theWorld.today;
        const int cardsBefore = theFormBook.cardCount();
        const front_end::dayTally t = game.playDay(dayNumber);
        // The test stops at once if a day is left unfinished, since the checks below assume that
        // the date has moved on by one.
        ASSERT_FALSE(t.unfinished) << "day " << dayNumber;
        total.races += t.races;
        total.betsTaken += t.betsTaken;
        total.betsTried += t.betsTried;
        total.entries += t.entries;
        total.bookings += t.bookings;
        total.trials += t.trials;
        total.lots += t.lots;
        total.bids += t.bids;
        total.falls += t.falls;
        EXPECT_EQ(theWorld.today, today + 1);
        checkWorld(*g, dayNumber);
        // A failed ASSERT inside checkWorld leaves only that function, so the test has to stop
        // itself here.
        if (HasFatalFailure()) return;
        // Money moves by the ledger, but for the week's running costs.
        const bool costsDay = today % 7 == 0;
        for (int p = 1; p <= s.players; ++p) {
            // Suppose a player starts the day with 10000, after 500 was booked out for today the
            // evening before. If today's entries end at -300 and the new evening books -250 on
            // tomorrow, the expected balance is 10000 - 300 + 500 - 250 = 9950.
            const gc::trainer* tr = theWorld.trainers[static_cast<std::size_t>(gameWorld::computerTrainers + p)];
            // The day's own movements, and the evening auction's, booked on the next day.
            const std::int64_t expected = balances[p] + bookedOn(*tr, today) - ledgerStart[p] + bookedOn(*tr, today + 1);
            // The running costs come off the balance beyond what the ledger sum shows, so on days
            // divisible by 7 the expected figure is only an upper bound. On other days it must
            // match exactly.
            if (costsDay) {
                ASSERT_LE(g->getPlayerMoney(p), expected) << "day " << dayNumber << " player " << p;
            } else {
                ASSERT_EQ(g->getPlayerMoney(p), expected) << "day " << dayNumber << " player " << p;
            }
        }
        // The second season: its programme is built past the first year's end.
        if (theWorld.today > 365) {
            // Only the cards added by the day just played are looked at, so no race is counted
            // twice.
            for (int c = cardsBefore + 1; c <= theFormBook.cardCount(); ++c) {
                const formCard* card = theFormBook.card(c);
                if (card != nullptr && card->pRaceDetails->showcaseNumber != 0) ++secondSeasonFeatures;
            }
        }
    }
    std::printf("%d races, %d falls, %d of %d bets taken, %d entries, %d bookings, %d trials, %d lots, "
                "%d bids, %d feature races past day 365\n",
                total.races, total.falls, total.betsTaken, total.betsTried, total.entries, total.bookings,
                total.trials, total.lots, total.bids, secondSeasonFeatures);
    // These minimums show that the game was really played: more than one race a day on average
    // over the 400 days.
    EXPECT_GT(total.races, 400);
    EXPECT_GT(total.betsTaken, 100);
    // A season over the year end runs its feature races past day 365.
    if (s.schedule == 3) {
        EXPECT_GT(secondSeasonFeatures, 0) << "feature races are run in the second season";
    }
    // The four trainer cases use mode 2 and must also enter horses, book jockeys and see auction
    // lots. The three betting cases use mode 1 and skip these checks.
    if (s.gameMode == 2) {
        EXPECT_GT(total.entries, 10);
        EXPECT_GT(total.bookings, 10);
        EXPECT_GT(total.lots, 0);
    }
}

// The quick start's warm-up (92 days, 83 in Australia) for one game of each
// kind; two weeks for the others, which keeps each game within the test time.
INSTANTIATE_TEST_SUITE_P(
    EveryScheduleAndKind, WholeGameThroughTheInterface,
    ::testing::Values(wholeGame{"UkTrainerOnePlayer", {1, 0, 1, 2, 11, 92, true}},
                      wholeGame{"UkJumpsTrainerThreePlayers", {1, 1, 3, 2, 22, 14, true}},
                      wholeGame{"UsaTrainerSixPlayers", {2, 0, 6, 2, 33, 14, true}},
                      wholeGame{"AustraliaTrainerTwoPlayers", {3, 0, 2, 2, 44, 83, true}},
                      wholeGame{"UkBettingOnePlayer", {1, 0, 1, 1, 55, 92, true}},
                      wholeGame{"UsaBettingTwoPlayers", {2, 0, 2, 1, 66, 14, true}},
                      wholeGame{"AustraliaBettingFourPlayers", {3, 0, 4, 1, 77, 14, true}}),
    [](const auto& info) { return std::string(info.param.name); });

// Borrows the folder handling of the fixture above. Its test is a plain TEST_F with no parameter,
// so GetParam must not be called here.
class TwoGamesFromOneSeed : public WholeGameThroughTheInterface {};

// What a game's course leaves behind: the players' money, the winners and
// the form book's size.
std::vector<long long> fingerprint(gameEngine& g, int players) {
    // The values follow a fixed order, with two for each card. Two players and three cards give 2
    // + 1 + 6 + 1 = 10 values, so a game with a different number of cards also differs in length.
    std::vector<long long> v;
    for (int p = 1; p <= players; ++p) v.push_back(g.getPlayerMoney(p));
    v.push_back(theFormBook.cardCount());
    for (int c = 1; c <= theFormBook.cardCount(); ++c) {
        const formCard* card = theFormBook.card(c);
        v.push_back(card->finishOrder[1]);
        v.push_back(card->winnerTimeMs);
    }
    v.push_back(theWorld.today);
    return v;
}

TEST_F(TwoGamesFromOneSeed, PlayAlike) {
    // Both runs use this one settings value, with a warm-up of 3 days to keep the games short.
    const front_end::gameSettings s{1, 1, 2, 2, 4242, 3, true};
    std::vector<long long> first;
    for (int run = 0; run < 2; ++run) {
        // Each game in a folder of its own: nothing of the first is read by the second.
        const std::filesystem::path own = user.path() / ("game" + std::to_string(run));
        front_end::prepareUserFolder(own);
        gameEngine* g = front_end::startGame(s, own.string() + "/");
        ASSERT_NE(g, nullptr);
        front_end::headlessGame game(*g, s);
        game.warmUp();
        for (int d = 0; d < 25; ++d) ASSERT_FALSE(game.playDay(d).unfinished);
        // Has to be taken while the game still exists, because it reads the shared world and form
        // book.
        const std::vector<long long> print = fingerprint(*g, s.players);
        // Clears the world before the second run starts its own game. After the last run TearDown
        // calls this again with no game left.
        destroyGame();
        if (run == 0) {
            // The first run only stores its values; the second is compared with them element by
            // element.
            first = print;
        } else {
            EXPECT_EQ(print, first);
        }
    }
}

}  // namespace
