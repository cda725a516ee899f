// Race control through the game interface: races prepared, run by frames
// through the race runtime and settled, the day moved on; the step table's
// copies, gallop trials and the course facts the runtime is given.

#include <gtest/gtest.h>

#include <algorithm>

#include "game_interface_b_world.h"
#include "race/race_state.h"
#include "race/race_traffic.h"
#include "season/form_book.h"
#include "world/course.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/programme_day.h"
#include "world/race_replay_record.h"
#include "world/season_table.h"
#include "world/trainer.h"

namespace {

// Plays races and gallop trials through the game interface and checks what they leave in the
// world, the form book and the meeting table held by the caller. A normal race goes through
// prepareNextRace, runCurrentRace, processRaceResult and advanceRaceDay in that order; a trial
// puts setUpGallopTrial in place of the first call. Two tests call the runtime's start-up
// directly, to read the course facts it receives or to simulate single steps by hand. The results
// are read from globals such as theWorld, theRaceTraffic, theRace and liveRaceReplay, so SetUp
// starts a new game before each test.
class RaceControl : public gameInterfaceWorld {
  protected:
    void SetUp() override { startGame(1, 1, 1, 7); }

    // Horses of a computer trainer with at least n in training.
    std::vector<int> stableHorses(int n) {
        // Takes the first computer trainer with enough horses, so the ids belong to one stable.
        // Trainer slots and training lists both count from 1, while the returned vector counts
        // from 0.
        for (int t = 1; t <= gameWorld::computerTrainers; ++t) {
            const gc::trainer* tr = theWorld.trainers[static_cast<std::size_t>(t)];
            if (tr == nullptr || tr->trainingCount < n) continue;
            std::vector<int> ids;
            for (int k = 1; k <= n; ++k) ids.push_back(tr->trainingList[k]->id);
            return ids;
        }
        // An empty list means that no stable is large enough. The callers assert the size before
        // they use the ids.
        return {};
    }
};

TEST_F(RaceControl, PlaysADayRaceByRaceThroughTheRuntime) {
    const int firstDay = theWorld.today;
    const int cardsBefore = theFormBook.cardCount();
    int races = 0;
    int finishedRuns = 0;
    bool dayEnded = false;
    // The limit of 18 races stops the loop if advanceRaceDay never reports the end of the day; the
    // check on dayEnded below then fails.
    while (!dayEnded && races < 18) {
        ASSERT_TRUE(g->prepareNextRace(table)) << "race " << races + 1;
        int m = 0;
        int r = 0;
        // The cursor is read after the race is prepared, because preparing can move it past races
        // without runners.
        racingRules::currentMeeting(m, r);
        const raceDetails* race = theWorld.pToday->getRace(m, r);
        ASSERT_NE(race, nullptr);
        ASSERT_GE(race->runners, 1);
        auto run = runCurrentRace(g, table);
        ASSERT_NE(run, nullptr);
        if (run->finished) ++finishedRuns;
        // A completed run stands one section past the last: with 20 sections it ends at 21.
        EXPECT_EQ(run->state.currentSection, run->state.sectionCount + 1);
        bool newRecord = false;
        int winnerTime = 0;
        g->processRaceResult(table, newRecord, winnerTime);
        EXPECT_GT(winnerTime, 0);
        ++races;
        // The table's placings are the meeting's own.
        const meeting* venue = theWorld.pToday->getMeeting(m);
        EXPECT_EQ(table.meetings[m].nextRace, venue->nextRace);
        // The table counts placings from 1 and the meeting counts them from 0, so both sides name
        // the winner of race r.
        EXPECT_EQ(table.meetings[m].placings[r][1], venue->placings[r][0]);
        dayEnded = g->advanceRaceDay();
        // The date may change only with the call that ends the day. After any earlier race it must
        // still be firstDay.
        if (!dayEnded) {
            EXPECT_EQ(theWorld.today, firstDay);
        }
    }
    EXPECT_TRUE(dayEnded);
    EXPECT_EQ(finishedRuns, races);
    EXPECT_EQ(theWorld.today, firstDay + 1);
    // Each settled race adds exactly one form card.
    EXPECT_EQ(theFormBook.cardCount(), cardsBefore + races);
}

TEST_F(RaceControl, EmptyRacesAreSkippedAndAMeetingWithOnlyEmptyRacesYieldsFalse) {
    day* today = theWorld.pToday;
    ASSERT_NE(today, nullptr);
    // Makes meeting 1 the current one, so that prepareNextRace works on the races whose fields are
    // emptied below.
    racingRules::setCurrentMeeting(1);
    meeting* venue = today->getMeeting(1);
    ASSERT_GE(venue->raceCount, 2);
    // A field that came to nothing: the cursor moves past it before pricing.
    const int savedRunners = today->getRace(1, 1)->runners;
    // Only the count is set to zero. The runner entries stay on the card, so writing the saved
    // count back restores the race.
    today->getRace(1, 1)->runners = 0;
    ASSERT_TRUE(g->prepareNextRace(table));
    EXPECT_EQ(venue->nextRace, 2);
    today->getRace(1, 1)->runners = savedRunners;

    std::vector<int> saved;
    for (int r = 1; r <= venue->raceCount; ++r) {
        saved.push_back(today->getRace(1, r)->runners);
        today->getRace(1, r)->runners = 0;
    }
    // The cursor already stands at race 2 from the first call. With no runners left anywhere it
    // runs off the end of the card: for a meeting of six races it stops at 7.
    EXPECT_FALSE(g->prepareNextRace(table));
    EXPECT_EQ(venue->nextRace, venue->raceCount + 1);
    // Races count from 1 and the saved counts from 0, hence r - 1.
    for (int r = 1; r <= venue->raceCount; ++r) today->getRace(1, r)->runners = saved[static_cast<std::size_t>(r - 1)];
}

TEST_F(RaceControl, TheRuntimeIsGivenTheRaceCoursesOwnRouteValues) {
    ASSERT_TRUE(g->prepareNextRace(table));
    int m = 0;
    int r = 0;
    racingRules::currentMeeting(m, r);
    const meeting* venue = theWorld.pToday->getMeeting(m);
    const raceDetails* race = theWorld.pToday->getRace(m, r);
    course* layout = racingRules::getCourse(venue->courseId, race->layout);
    ASSERT_NE(layout, nullptr);
    // The straight-course limit is the course line's digit, never the draw
    // bias reach nor the runtime's default of 12; limits on both sides of the
    // race's trip where the digit allows.
    const int limits[] = {0, std::min(race->distance, 9), 9};
    for (int limit : limits) {
        // Changes the course line in place on the layout the race uses. This has to come before
        // initRaceTraffic, which hands the values to the runtime.
        ASSERT_TRUE(layout->setSmLine(36, 4, 2, limit, layout->direction()));
        raceRunState state;
        auto steps = std::make_unique<raceStepTable>();
        // A furlong has four sections, so a race over 8 furlongs has 32.
        state.sectionCount = race->distance * 4;
        g->initRaceTraffic(front_end::trackTop, front_end::viewWidthPixels, front_end::trackBottom,
                          front_end::runnerLength, front_end::spriteOffset, front_end::startX,
                          steps.get(), nullptr, &state, nullptr, 0);
        const runtimeCourseView* facts = theRaceTraffic.pViewCourse;
        ASSERT_NE(facts, nullptr);
        EXPECT_EQ(facts->number, venue->courseId);
        EXPECT_EQ(facts->layout, layout);
        EXPECT_EQ(facts->kind, layout->kind());
        EXPECT_EQ(facts->routeValues[1], limit);
        // The two route values arrive in the reverse of the order given to setSmLine: its third
        // argument is route value 2 and its second is route value 3.
        EXPECT_EQ(facts->routeValues[2], 2);
        EXPECT_EQ(facts->routeValues[3], 4);
        EXPECT_EQ(theRaceTraffic.routeLimitFurlongs, limit);
        // A trip equal to the limit still counts as within it. A race over 8 furlongs is tried
        // with limits 0, 8 and 9 and gives 0, 1 and 1; one over 12 is tried with 0, 9 and 9 and
        // gives 0 each time.
        EXPECT_EQ(theRaceTraffic.sprintRoutes, race->distance > limit ? 0 : 1) << "limit " << limit;
    }
}

TEST_F(RaceControl, EffortLevelsMapToTheFiveClasses) {
    // Levels 0 and 1 share class 1, 2 and 3 share class 2, and everything from 6 up to the largest
    // byte stays at class 5.
    const int cases[][2] = {{0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 3}, {5, 4}, {6, 5}, {9, 5}, {255, 5}};
    for (const auto& c : cases) {
        std::uint8_t level = static_cast<std::uint8_t>(c[0]);
        // The level is rewritten in place, so the loop passes a copy and keeps the case's own
        // value for the message.
        mapRunnerState(level);
        EXPECT_EQ(level, c[1]) << "level " << c[0];
    }
}

TEST_F(RaceControl, AFiveFurlongLineStepCopiesTheTwoClosingStepsAndTheWinnersTime) {
    const std::vector<int> horses = stableHorses(4);
    ASSERT_EQ(horses.size(), 4u);
    ASSERT_TRUE(g->setUpGallopTrial(4, horses.data(), table, false, false, false, 5, 1));
    raceRunState state;
    auto steps = std::make_unique<raceStepTable>();
    // Five furlongs at four sections each put the line at step 20, the step the checks below turn
    // on.
    state.sectionCount = 20;
    g->initRaceTraffic(front_end::trackTop, front_end::viewWidthPixels, front_end::trackBottom,
                      front_end::runnerLength, front_end::spriteOffset, front_end::startX,
                      steps.get(), nullptr, &state, nullptr, 0);
    g->prepareRace(0, 0, 0);
    int target = 0;
    int frame = 0;
    g->startRaceRun(*steps, table, 0, state, &target, &frame, 60);
    ASSERT_EQ(theRace.furlongs, 5);
    // The start loaded every recorded step of step 0's plan; marks show
    // which steps are copied again.
    for (int i = 1; i <= 4; ++i) {
        for (int s = 1; s < stepSlots; ++s) {
            steps->stepDistance[i][s] = -1;
            steps->stepCode[i][s] = 0;
        }
    }
    // Before the line a step copies only itself: after step 19, slot 19 is filled while 20 and 21
    // still carry the mark.
    for (int s = 1; s <= 19; ++s) g->simulateRaceStep(s, 0, 4, *steps);
    EXPECT_NE(steps->stepDistance[1][19], -1);
    EXPECT_EQ(steps->stepDistance[1][20], -1);
    EXPECT_EQ(steps->stepDistance[1][21], -1);
    liveRaceReplay.winnerTimeMs = 61234;  // the value at the line is the one taken
    // The step at the line copies three slots at once, 20 to 22, together with the winner's time
    // and the finish totals.
    g->simulateRaceStep(20, 0, 4, *steps);
    EXPECT_EQ(steps->winnerTime, 61234);
    for (int i = 1; i <= 4; ++i) {
        for (int s = 20; s <= 22; ++s) {
            EXPECT_EQ(steps->stepDistance[i][s], liveRaceReplay.stepPlan[i][s]) << i << " " << s;
            // The replay keeps the unmapped effort level. It is mapped in a local copy, so the
            // recorded value stays as it was.
            std::uint8_t mapped = liveRaceReplay.stepEffort[i][s];
            mapRunnerState(mapped);
            EXPECT_EQ(steps->stepCode[i][s], mapped);
        }
        EXPECT_EQ(steps->total[i], liveRaceReplay.finishTotals[i]);
    }
    // Steps past the line's two closing steps are neither simulated nor copied.
    const int stepBefore = theRace.currentStep;
    for (int s = 21; s <= 24; ++s) g->simulateRaceStep(s, 0, 4, *steps);
    // An unchanged currentStep shows that nothing was simulated, and the marks left in slots 23 to
    // 25 show that nothing was copied.
    EXPECT_EQ(theRace.currentStep, stepBefore);
    for (int i = 1; i <= 4; ++i) {
        for (int s = 23; s <= 25; ++s) EXPECT_EQ(steps->stepDistance[i][s], -1) << i << " " << s;
    }
}

TEST_F(RaceControl, GallopTrialRefusalsChangeNothing) {
    const std::vector<int> horses = stableHorses(3);
    ASSERT_EQ(horses.size(), 3u);
    // Holds 31 entries to match the count of 31, so reading the whole list would stay inside the
    // array.
    const int many[31] = {};
    // The cases lie just outside what is accepted: one horse and 4 furlongs are refused here,
    // while other tests run trials with two horses and over 5 furlongs. Lead 4 is one past a list
    // of three.
    struct refusal {
        const char* what;
        int n;
        const int* ids;
        int furlongs;
        int lead;
    } cases[] = {
        {"one horse", 1, horses.data(), 8, 1},
        {"more than thirty", 31, many, 8, 1},
        {"four furlongs", 3, horses.data(), 4, 1},
        {"thirty-seven furlongs", 3, horses.data(), 37, 1},
        {"lead 0", 3, horses.data(), 8, 0},
        {"lead past the list", 3, horses.data(), 8, 4},
        {"no list", 3, nullptr, 8, 1},
    };
    const gc::trainer* owner = theWorld.horses[static_cast<std::size_t>(horses[0])]->pTrainer;
    // One table and one trainer serve all the cases, so anything a refused call wrote would also
    // show in the cases after it.
    meetingTable trial;
    for (const refusal& c : cases) {
        EXPECT_FALSE(g->setUpGallopTrial(c.n, c.ids, trial, false, false, false, c.furlongs, c.lead))
            << c.what;
        EXPECT_EQ(gallopTrialRace, 0) << c.what;
        EXPECT_EQ(owner->gallopTrialToday, 0) << c.what;
        EXPECT_EQ(trial.meetingCount, 0) << c.what;
        EXPECT_EQ(trial.meetings[1].raceCount, 0) << c.what;
    }
}

TEST_F(RaceControl, AGallopTrialRunsWithItsLeadAndSettlesAsAOneOffRace) {
    const std::vector<int> horses = stableHorses(3);
    ASSERT_EQ(horses.size(), 3u);
    ASSERT_TRUE(g->setUpGallopTrial(3, horses.data(), table, false, false, false, 8, 2));
    EXPECT_TRUE(g->isGallopTrial());
    EXPECT_EQ(table.meetingCount, 1);
    const raceCardView& card = table.meetings[1].races[1];
    EXPECT_EQ(card.raceType, 9);
    EXPECT_EQ(card.distance, 8);
    EXPECT_EQ(card.runners, 3);
    for (int i = 1; i <= 3; ++i) {
        // The card lists the runners in the order given, with stall numbers following that order.
        EXPECT_EQ(card.horseId[i], horses[static_cast<std::size_t>(i - 1)]);
        EXPECT_EQ(card.draw[i], i);
        EXPECT_EQ(card.weight[i], 126);
    }
    int m = 0;
    int r = 0;
    racingRules::currentMeeting(m, r);
    EXPECT_EQ(m, 1);
    EXPECT_EQ(r, 1);
    // The same trainer cannot run a second trial today.
    EXPECT_FALSE(g->setUpGallopTrial(3, horses.data(), table, false, false, false, 8, 1));

    const int cards = theFormBook.cardCount();
    auto run = runCurrentRace(g, table);
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(run->finished);
    // The lead makes the running.
    const raceDetails* race = liveRaceReplay.pRaceDetails;
    ASSERT_NE(race, nullptr);
    // The lead is a position in the list counted from 1, so lead 2 gives tactic 7 to the second
    // horse and 5 to the others.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(race->tactic[i], i == 2 ? 7 : 5) << i;
    bool newRecord = false;
    int winnerTime = 0;
    g->processRaceResult(table, newRecord, winnerTime);
    // Settling the race is what ends the trial; until then isGallopTrial stays true.
    EXPECT_FALSE(g->isGallopTrial());
    EXPECT_EQ(theFormBook.cardCount(), cards) << "a trial leaves no form card";
    // Every race slot of the spare meeting shows the trial's first three.
    std::int32_t order[runnerSlots] = {};
    std::uint8_t dnf[runnerSlots] = {};
    // Works out the finishing order afresh from the replay, so the placings are checked against
    // the run itself. Places count from 1 and slot 0 is not compared.
    gFormBook::sortRunners(liveRaceReplay, order, dnf);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(table.meetings[1].placings[1][k], order[k]);
}

TEST_F(RaceControl, AnAllWeatherTrialRunsOnTheAllWeatherGallopsAtGoingEight) {
    const std::vector<int> horses = stableHorses(2);
    ASSERT_EQ(horses.size(), 2u);
    ASSERT_TRUE(g->setUpGallopTrial(2, horses.data(), table, true, true, true, 6, 1));
    std::uint8_t layout = 0;
    // The expected course is asked of the season table, so no course number is fixed in the test.
    // The layout is only an output the call needs and is not compared.
    const int expected = theSeasonTable.allWeatherGallopCourse(layout);
    EXPECT_EQ(table.meetings[1].courseId, expected);
    EXPECT_EQ(table.meetings[1].going, 8);
}

}  // namespace
