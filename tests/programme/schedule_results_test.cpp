/*
 * Runs and processes the races of the first day in one test body that is repeated for several
 * combinations of schedule and jumps setting. For each race the ratings, the card count and the
 * winner's balance are recorded first, so that the effect of processing can be measured.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "programme_fixture.h"
#include "season/form_book.h"
#include "season/programme_generator.h"
#include "season/race_result.h"
#include "util/random.h"
#include "world/form_card.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/race_programme.h"
#include "world/racing_rules.h"
#include "world/trainer.h"

namespace {

struct worldKind {
    int schedule;
    int jumps;
};

class ScheduleResults : public freshWorldFixture, public ::testing::WithParamInterface<worldKind> {
  protected:
    void SetUp() override {
        buildWorld(GetParam().schedule, GetParam().jumps);
        setRandomState(606);
        rollProgramme();
        viewWidth = 1024;
    }
};

// Every race of the first day of a fresh world, run and processed: each
// gets its card with every runner, the winner's yard is paid and ratings
// move.
TEST_P(ScheduleResults, TodaysRacesArePaidCardedAndRated) {
    int processed = 0, ratingsMoved = 0;
    forEachRaceToday(2, [&](int m, int r, raceDetails& race) {
        // Runners are numbered from 1, so slot 0 stays unused. The second index covers both
        // official ratings of a horse.
        int rating[runnerSlots][2] = {};
        for (int i = 1; i <= race.runners; ++i)
            for (int d = 0; d < 2; ++d) rating[i][d] = race.pHorseRef[i]->officialRating[d];
        runCurrentRace();
        const int cards = theFormBook.cardCount();
        const gc::horse* winner = nullptr;
        // The highest finish total marks the first past the post, and a tie stays with the lower
        // runner number. The winner is needed before processing, as its yard's balance must be
        // read before the prize is paid.
        for (int i = 1, best = -1; i <= race.runners; ++i)
            if (liveRaceReplay.finishTotals[i] > best) {
                best = liveRaceReplay.finishTotals[i];
                winner = race.pHorseRef[i];
            }
        const std::int64_t winnerYard = winner->pTrainer->balance;
        bool newRecord = false;
        int winnerTime = 0;
        processRaceResult(true, newRecord, winnerTime);
        ++processed;

        ASSERT_EQ(theFormBook.cardCount(), cards + 1);
        const formCard& card = *theFormBook.card(cards + 1);
        ASSERT_EQ(card.runnerCount(), race.runners);
        for (int i = 1; i <= race.runners; ++i) EXPECT_GE(card.positionOf(i), 1);
        const gc::horse* booked = race.pHorseRef[card.finishOrder[1]];
        // Processing may book another horse as the winner, and a race may carry no prize; in
        // either case this yard need not gain.
        if (booked == winner && race.prize > 0) {
            EXPECT_GT(winner->pTrainer->balance, winnerYard) << "meeting " << m << " race " << r;
        }
        for (int i = 1; i <= race.runners; ++i)
            for (int d = 0; d < 2; ++d)
                ratingsMoved += rating[i][d] != race.pHorseRef[i]->officialRating[d];
    });
    EXPECT_GE(processed, 3);
    EXPECT_GT(ratingsMoved, 0);
}

// Jumps racing is tried only with schedule 1.
INSTANTIATE_TEST_SUITE_P(EverySchedule, ScheduleResults,
                         ::testing::Values(worldKind{1, 0}, worldKind{1, 1}, worldKind{2, 0},
                                           worldKind{3, 0}));

}  // namespace
