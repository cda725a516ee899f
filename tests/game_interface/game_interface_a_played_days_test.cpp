// Games made through the game interface and played day by day, every race
// settled at once, with the day's views read the way the screens read them:
// every view of today's cards fills, reading draws nothing from the game's
// random sequence, rows and days convert both ways, cached leaders answer as
// recomputed ones, and the news stays within its hundred items.

#include <gtest/gtest.h>

#include <string>

#include "../days/play_day.h"
#include "game_interface_a_fixture.h"
#include "util/random.h"
#include "world/game_world.h"
#include "world/news_list.h"

namespace {

using gi_test::gameFixture;
using gi_test::gameSetup;

// Runs one game for each schedule through thirty days. Each day first builds today's meetings,
// then reads cards, programme rows, showcase days and players while watching the random state, and
// only then plays the day and compares the leaders. That order matters, because playing may draw
// random numbers and reading may not. The ticking clock is installed after the game starts and
// taken away in TearDown.
struct playedGame {
    const char* name;
    int schedule;
    int jumps;
    int players;
};

class PlayedDays : public gameFixture, public ::testing::WithParamInterface<playedGame> {
  protected:
    // The clock is a global hook, so it is removed here even when an assertion ends the test
    // early; otherwise later tests would run on it.
    void TearDown() override {
        setRandomClock(nullptr);
        gameFixture::TearDown();
    }
    meetingTable today;
    meetingTable other;
};

// Meetings, races and runners all count from 1. A failed ASSERT leaves only this helper, so the
// caller has to look for fatal failures itself.
void readTodaysCards(gameEngine& g, const meetingTable& table) {
    horseView horse;
    jockeyView jockey;
    courseView course;
    trainerView trainer;
    for (int m = 1; m <= table.meetingCount; ++m) {
        const meetingView& meeting = table.meetings[m];
        ASSERT_TRUE(g.getCourseView(course, meeting.courseId, 0, theWorld.schedule, false));
        for (int r = 1; r <= meeting.raceCount; ++r) {
            const raceCardView& card = meeting.races[r];
            EXPECT_NE(g.getRaceTitle(card, card.courseKind != 0, nullptr)[0], '\0');
            for (int k = 1; k <= card.runners; ++k) {
                ASSERT_TRUE(g.getHorseView(horse, card.horseId[k], nullptr, false));
                EXPECT_GE(card.draw[k], 1);
                EXPECT_LE(card.draw[k], card.runners);
                // A runner may have no jockey yet, and a horse no trainer. Both are marked by 0,
                // which is no valid reference, so those views are not asked for.
                if (card.jockeyId[k] != 0) {
                    EXPECT_TRUE(g.getJockeyView(jockey, card.jockeyId[k]));
                }
                if (horse.trainerRef != 0) {
                    EXPECT_TRUE(g.getTrainerView(trainer, horse.trainerRef));
                }
            }
        }
    }
}

TEST_P(PlayedDays, TheViewsFollowAPlayedGame) {
    const playedGame& s = GetParam();
    ASSERT_NE(start(gameSetup{s.schedule, s.jumps, 2, s.players, 2}), nullptr);
    // Starting from a fixed second keeps the run independent of the real time.
    days_play::clockSeconds = 1000000;
    setRandomClock(days_play::tickingClock);
    gameEngine& g = *engine;
    int races = 0;
    for (int dayNumber = 0; dayNumber < 30; ++dayNumber) {
        SCOPED_TRACE("day " + std::to_string(dayNumber));
        g.getTodayMeetings(today);
        // Taken after getTodayMeetings, so numbers drawn while the day is set up do not count.
        const std::uint32_t state = randomState();
        readTodaysCards(g, today);
        for (int row = 1; row <= g.getProgrammeDayCount(); ++row) {
            // Filled into a second table, which leaves today's meetings as they were read.
            ASSERT_TRUE(g.getMeetingTable(row, other));
            EXPECT_EQ(g.getProgrammeRow(g.getDayOfRow(row)), row);
        }
        showcaseDayView showcase;
        // 0 is today, so this covers a full week.
        for (int ahead = 0; ahead < 7; ++ahead) ASSERT_TRUE(g.getShowcaseDayAhead(ahead, showcase));
        trainerView trainer;
        for (int p = 1; p <= s.players; ++p) ASSERT_TRUE(g.getPlayerView(trainer, p));
        EXPECT_EQ(randomState(), state) << "reading the game changed its random sequence";

        const days_play::dayTally tally = days_play::playDay(0);
        ASSERT_FALSE(tally.unfinished);
        races += tally.races;
        EXPECT_LE(g.getNewsCount(), 100);
        // The cache must be refreshed first: the day's results have just moved the standings, and
        // passing false below reads the cache while true works the leader out anew.
        g.recomputeLeaders();
        EXPECT_EQ(g.getLeadingJockey(0, false), g.getLeadingJockey(0, true));
        EXPECT_EQ(g.getLeadingTrainer(0, false), g.getLeadingTrainer(0, true));
        // The apprentices' cache answers nobody while its leader has no wins.
        const int apprentice = g.getLeadingApprentice(0, true);
        // If the recomputed leader is jockey 12 with a league key of 0, the cache is expected to
        // answer 0, not 12.
        EXPECT_EQ(g.getLeadingApprentice(0, false),
                  apprentice != 0 && g.getJockeyLeagueKey1(apprentice) != 0 ? apprentice : 0);
        EXPECT_EQ(g.getLeadingHorse(false), g.getLeadingHorse(true));
        dayEventView event;
        for (int n = 1; n <= g.getDayEventCount(); ++n) EXPECT_TRUE(g.getDayEventText(event, n));
        // Stops after the first broken day, since a fatal failure in the card reader does not end
        // this loop by itself.
        if (HasFatalFailure()) return;
    }
    // More than one race a day on average, so a programme that stayed almost empty cannot pass.
    EXPECT_GT(races, 30);
}

// The generator puts the name into the test's name, so it must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Schedules, PlayedDays,
                         ::testing::Values(playedGame{"UkFlatAndJumps", 1, 1, 2},
                                           playedGame{"Usa", 2, 0, 1},
                                           playedGame{"Australia", 3, 0, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
