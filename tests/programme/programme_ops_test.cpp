/*
 * Runs the rolling programme of race days against a world loaded from the shipped data: the window
 * of days, entries and withdrawals with their fees, eliminations, declarations, course rotation
 * and trial qualifying. Tests either build a small programme with buildDays, where type and
 * showcase number are chosen, or roll a full one with rollProgramme and search it for a race that
 * fits. Rows, meetings, races and runners count from 1. The programme owns its days, whose races
 * point at the world's horses, so the days have to go before the world is freed.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "season/form_book.h"
#include "season/people_loaders.h"
#include "season/programme_generator.h"
#include "season/race_conditions.h"
#include "season/world_init.h"
#include "test_support/scratch.h"
#include "util/random.h"
#include "world/form_card.h"
#include "world/game_options.h"
#include "world/game_text_table.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/race_programme.h"
#include "world/racing_rules.h"
#include "world/season_table.h"
#include "world/trainer.h"

namespace {

// A UK world with one player and no programme yet.
class ProgrammeOperations : public ::testing::Test {
  protected:
    // The working folder, schedule and discipline are set before initialiseWorld, which builds the
    // world from them. The random state is set after it, so the draws in a test do not depend on
    // how many the loading used. If the player cannot be added, the fatal assertion keeps the test
    // body from running, so player() may rely on the slot.
    void SetUp() override {
        previous = std::filesystem::current_path();
        std::filesystem::current_path(testing_support::sourceDir());
        std::filesystem::create_directories(user.path() / "data" / "1" / "edited names");
        std::filesystem::create_directories(user.path() / "saves");
        theGameOptions.setUserFolder((user.path().string() + "/").c_str());
        theWorld.schedule = 1;
        theWorld.jumpsRacing = 0;
        initialiseWorld(0);
        setRandomState(7);
        ASSERT_TRUE(sm_addPlayer("Player One", 40, 100000, 3, 0));
        theDistanceCycle = distanceCycle{};
        theFormBook.reset();
    }
    // Days are cleared while the horses their races point at still exist; the world is freed only
    // afterwards.
    void TearDown() override {
        theWorld.programme.clearDays();
        theWorld.pToday = nullptr;
        theFormBook.clear();
        freeWorldData();
        std::filesystem::current_path(previous);
    }

    // The first player takes the slot right after the computer trainers.
    gc::trainer& player() { return *theWorld.trainers[gameWorld::computerTrainers + 1]; }

    // Rows 1..rows of days with one race each at course 1 (none when type 0).
    void buildDays(int rows, int type, int showcaseNumber) {
        // Old days must go first, or the new ones would be added behind them and row numbers would
        // no longer start with this batch.
        theWorld.programme.clearDays();
        for (int row = 1; row <= rows; ++row) {
            auto d = std::make_unique<day>();
            if (type != 0) {
                raceTemplate t;
                t.courseId = 1;
                t.raceType = type;
                t.showcaseNumber = showcaseNumber;
                t.distance = 8;
                // Opens the race to all ages and sexes, so that neither flag can be the cause of a
                // refusal.
                for (auto& f : t.ageFlags) f = 1;
                for (auto& f : t.sexFlags) f = 1;
                t.prize = 10000;
                d->addRace(t, 1, racingRules::addDays(racingRules::rowToDay(row), 1), 4);
            }
            theWorld.programme.addDay(std::move(d));
        }
    }

    // Amounts are in hundredths while a trainer's balance is in whole units, so a fee of 50 shows
    // here as -5000.
    std::int64_t ledgerTotal(const gc::trainer& t) {
        std::int64_t sum = 0;
        for (int n = 1; n <= t.ledgerCount(); ++n) sum += t.ledgerEntry(n)->amount;
        return sum;
    }

    testing_support::scratchFolder user;
    std::filesystem::path previous;
};

TEST_F(ProgrammeOperations, TheWindowNeverHoldsMoreThanThirtySevenDays) {
    buildDays(37, 0, 0);
    // Kept as a bare pointer to recognise the day after it has moved from row 2 to row 1.
    day* second = theWorld.programme.getDay(2);
    theWorld.programme.addDay(std::make_unique<day>());
    EXPECT_EQ(theWorld.programme.dayCount(), 37);
    EXPECT_EQ(theWorld.programme.getDay(1), second) << "the oldest day went";
    // A null day must be turned away before room is made; otherwise a full window would lose its
    // oldest day for nothing.
    theWorld.programme.addDay(nullptr);
    EXPECT_EQ(theWorld.programme.dayCount(), 37);
    EXPECT_EQ(theWorld.programme.getDay(1), second) << "no day added, none dropped";

    // pToday does not own its day. Dropping or clearing destroys the day it points at, so the
    // programme has to null it in both cases.
    theWorld.pToday = second;
    theWorld.programme.dropOldestDay();
    EXPECT_EQ(theWorld.pToday, nullptr) << "today's pointer goes with its day";
    theWorld.pToday = theWorld.programme.getDay(1);
    theWorld.programme.clearDays();
    EXPECT_EQ(theWorld.pToday, nullptr);
}

TEST_F(ProgrammeOperations, FreeingTheWorldEmptiesTheProgrammeFirst) {
    rollProgramme();
    ASSERT_EQ(theWorld.programme.dayCount(), 37);
    freeWorldData();
    EXPECT_EQ(theWorld.programme.dayCount(), 0) << "no race is left pointing at freed horses";
    EXPECT_EQ(theWorld.pToday, nullptr);
    // Builds a world again so that TearDown has one to free.
    initialiseWorld(0);
}

TEST_F(ProgrammeOperations, DroppingADayClearsEveryCoursePreference) {
    buildDays(3, 4, 0);
    coursePreferences cell;
    cell.options[2] = 1;
    theWorld.programme.setCoursePreferences(1, 1, 1, cell);
    theWorld.programme.setCoursePreferences(2, 6, 30, cell);
    coursePreferences out;
    EXPECT_TRUE(theWorld.programme.getCoursePreferences(2, 6, 30, out));
    // The remaining days each move down a row, so a preference kept under its old row number would
    // attach to the wrong day. The test therefore expects the one for row 2 to vanish too, not
    // just that of the dropped day.
    theWorld.programme.dropOldestDay();
    EXPECT_FALSE(theWorld.programme.getCoursePreferences(1, 1, 1, out));
    EXPECT_FALSE(theWorld.programme.getCoursePreferences(2, 6, 30, out));
    EXPECT_FALSE(theWorld.programme.getCoursePreferences(4, 1, 1, out)) << "out of range";
}

TEST_F(ProgrammeOperations, LateEntrySupplementsByRowAndRace) {
    // Forty days in, the season's opening fortnight without supplements is over. The date is set
    // before buildDays, which turns rows into dates.
    theWorld.today = theSeasonTable.seasonStart() + 40;
    struct supplementCase {
        int type, showcase, row, amount;
    };
    // Row 13 is the last that costs extra: type 12 with a showcase number asks 20000 there and
    // nothing at row 14. Without a showcase number the same type asks 5000.
    const supplementCase cases[] = {
        {12, 3, 13, 20000}, {12, 3, 14, 0},  {10, 3, 2, 10000}, {16, 3, 5, 1500},
        {9, 3, 5, 5000},    {4, 3, 5, 2000}, {5, 0, 13, 700},   {1, 0, 3, 600},
        {12, 0, 3, 5000},   {15, 0, 3, 400}, {13, 0, 3, 400},
    };
    for (const supplementCase& c : cases) {
        // Builds just enough rows for the tested one to be the last.
        buildDays(c.row, c.type, c.showcase);
        EXPECT_EQ(theWorld.programme.lateEntrySupplement(c.row, 1, 1), c.amount)
            << "type " << c.type << " showcase " << c.showcase << " row " << c.row;
    }
    // The race is of the type and showcase number that cost 20000 above, so the zero can only come
    // from the early date.
    theWorld.today = theSeasonTable.seasonStart() + 2;
    buildDays(5, 12, 3);
    EXPECT_EQ(theWorld.programme.lateEntrySupplement(5, 1, 1), 0)
        << "no supplement in the season's first fourteen days";
}

TEST_F(ProgrammeOperations, APlayersEntryPaysItsFeeIntoTheLedgerAndRefusesRepeats) {
    rollProgramme();
    gc::trainer& t = player();
    ASSERT_GT(t.trainingCount, 0);
    // The first race on a row beyond the supplement that one of the player's
    // horses may enter.
    int row = 0, meetingNumber = 0, raceNumber = 0;
    gc::horse* h = nullptr;
    // Rows from 14 on carry no supplement, so starting at 15 makes the entry cost its plain fee.
    // Each loop also stops once a horse is found, which keeps the row, meeting and race of the
    // first match.
    for (int r = 15; r <= theWorld.programme.dayCount() && h == nullptr; ++r) {
        const day* d = theWorld.programme.getDay(r);
        for (int m = 1; m <= d->meetingCount && h == nullptr; ++m)
            for (int i = 1; i <= d->getMeeting(m)->raceCount && h == nullptr; ++i)
                for (int k = 1; k <= t.trainingCount && h == nullptr; ++k)
                    if (theWorld.programme.canEnter(r, m, i, t.trainingList[k]->id)) {
                        h = t.trainingList[k];
                        row = r;
                        meetingNumber = m;
                        raceNumber = i;
                    }
    }
    ASSERT_NE(h, nullptr) << "a player's horse finds a race";
    raceProgramme& p = theWorld.programme;
    EXPECT_STREQ(p.declareHorse(row, meetingNumber, raceNumber, h->id, -1), gameText(3));
    EXPECT_STREQ(p.declareHorse(0, meetingNumber, raceNumber, h->id, 0), "#GENERAL PARAM ERROR");
    EXPECT_STREQ(p.declareHorse(row, meetingNumber, raceNumber, 0, 0), "#GENERAL PARAM ERROR");
    EXPECT_STREQ(p.declareHorse(row, 9, raceNumber, h->id, 0), "#GENERAL PARAM ERROR");

    // Noted after the refused calls, so the differences below measure the one accepted entry.
    const std::int64_t balance = t.balance;
    const std::int64_t booked = ledgerTotal(t);
    const raceDetails& race = *p.getRace(row, meetingNumber, raceNumber);
    const int fee = day::entryFee(race.raceType, race.ageFlags, race.showcaseNumber);
    ASSERT_EQ(p.declareHorse(row, meetingNumber, raceNumber, h->id, 0), nullptr);
    // An entry is recorded twice, in the race's field and in the horse's own list, and both sides
    // must agree.
    EXPECT_NE(day::runnerIndexOf(race, h), 0);
    EXPECT_TRUE(h->isEnteredOnDay(row));
    EXPECT_EQ(t.balance, balance - fee);
    EXPECT_EQ(ledgerTotal(t) - booked, -100LL * fee) << "the ledger holds the fee in hundredths";
    EXPECT_STREQ(p.declareHorse(row, meetingNumber, raceNumber, h->id, 0), gameText(4));
    EXPECT_FALSE(p.canEnter(row, meetingNumber, raceNumber, h->id));

    // Withdrawal has to undo both records; a leftover in the horse's list would still show it as
    // engaged that day.
    EXPECT_TRUE(p.withdrawEntry(row, meetingNumber, raceNumber, h->id));
    EXPECT_EQ(day::runnerIndexOf(race, h), 0);
    EXPECT_FALSE(h->isEnteredOnDay(row));
    EXPECT_FALSE(p.withdrawEntry(row, meetingNumber, raceNumber, h->id)) << "no longer running";
}

TEST_F(ProgrammeOperations, EliminationsSpareShowcaseHandicapsAndTrimOtherFeatureRaces) {
    rollProgramme();
    raceProgramme& p = theWorld.programme;
    // A race of the window with at least four runners, made a feature race.
    for (int row = 2; row <= p.dayCount(); ++row) {
        raceDetails* race = p.getRace(row, 1, 1);
        // Four runners are needed because two are taken out below and some must remain.
        if (race == nullptr || race->runners < 4) continue;
        const int runners = race->runners;
        // The same race is re-labelled between calls. As a type 5 showcase it keeps its field, as
        // a listed showcase it loses the two asked for, and with the showcase number back at 0 it
        // loses none.
        race->showcaseNumber = 1;
        race->raceType = 5;
        p.eliminateRunners(2, row, 1, 1, *race, 0);
        EXPECT_EQ(race->runners, runners) << "a handicap keeps its field";
        race->raceType = racingRules::listed;
        p.eliminateRunners(2, row, 1, 1, *race, 0);
        EXPECT_EQ(race->runners, runners - 2);
        race->showcaseNumber = 0;
        p.eliminateRunners(1, row, 1, 1, *race, 0);
        EXPECT_EQ(race->runners, runners - 2) << "ordinary races are not trimmed";
        return;
    }
    FAIL() << "no race with four runners";
}

TEST_F(ProgrammeOperations, AComputerEntryNobodyMayRunAnswersZeroAfterOneLap) {
    rollProgramme();
    raceProgramme& p = theWorld.programme;
    day* d = p.getDay(3);
    raceDetails* race = d->getRace(1, 1);
    ASSERT_NE(race, nullptr);
    const int runners = race->runners;
    // With every sex flag cleared no candidate can pass, so the search has to end by itself and
    // answer 0 instead of going round forever.
    for (auto& f : race->sexFlags) f = 0;  // no horse is admitted
    EXPECT_EQ(computerEntry(*d, 3, 4, 1, 1, 1, 1), 0);
    EXPECT_EQ(race->runners, runners);
}

TEST_F(ProgrammeOperations, MeetingCoursesFollowTheSeasonWindowAndTheRotations) {
    const int flatStart = theSeasonTable.seasonStartFor(0);
    struct courseCase {
        int jumps, dayOfYear, expected;
    };
    // Day 15 has no feature race in the shipped UK tables.
    const courseCase cases[] = {
        {0, flatStart + 3, std::array<int, 5>{18, 29, 33, 16, 36}[(flatStart + 3) % 5]},
        {0, 15, std::array<int, 5>{18, 29, 33, 16, 36}[15 % 5]},
        {1, 16, 65},  // outside the flat season, not a multiple of 3: jumps list entry 0
        {1, 15, std::array<int, 5>{18, 29, 33, 16, 36}[15 % 5]},
    };
    for (const courseCase& c : cases) {
        theWorld.jumpsRacing = c.jumps;
        // A feature race brings its own course, so the rotation says nothing about such a day and
        // it is skipped.
        if (theWorld.showcaseRaces.findRace(c.dayOfYear, 0, 1, nullptr, 0) != 0) continue;
        EXPECT_EQ(meetingCourse(c.dayOfYear, 1), c.expected)
            << "jumps " << c.jumps << " day " << c.dayOfYear;
    }
    theWorld.jumpsRacing = 0;
    // Only the schedule number changes; the loaded world stays as it is. 32 mod 16 is 0, so this
    // is the first entry of the rotation.
    theWorld.schedule = 3;
    EXPECT_EQ(meetingCourse(32, 2), 2) << "Australia's rotation, entry 32 mod 16";
}

TEST_F(ProgrammeOperations, TrialRunnersQualifyByPlaceAndHowTheTripsSuitThem) {
    gc::horse& h = *theWorld.horses[10];
    const int best = h.bestDistance(0);
    formCard card;
    card.pRaceDetails = std::make_unique<raceDetails>();
    card.pRaceDetails->runners = 6;
    // The same horse fills all six places, so results can differ only by finishing position and by
    // the two distances.
    for (int p = 1; p <= 6; ++p) {
        card.finishOrder[p] = p;
        card.pRaceDetails->pHorseRef[p] = &h;
    }
    // Estimates a probability from 2000 calls. At a true share of 3/4 the standard error is about
    // 0.01, so the tolerance of 0.04 used below leaves roughly four of them.
    auto share = [&](int trialFurlongs, int position, int furlongs) {
        card.pRaceDetails->distance = trialFurlongs;
        int passes = 0;
        for (int i = 0; i < 2000; ++i) passes += trialQualifies(card, position, furlongs, 0);
        return passes / 2000.0;
    };
    EXPECT_EQ(share(best + 6, 1, best), 1.0) << "a winner over a worse trip always qualifies";
    // Fifth place over an unsuitable trip fails one time in three, and three quarters of those
    // failures stand: 1 - 1/4 = 0.75.
    EXPECT_NEAR(share(best + 6, 5, best), 1 - (1.0 / 3) * (3.0 / 4), 0.04);
    EXPECT_NEAR(share(best, 1, best + 12), 3.0 / 4, 0.04) << "a trip far from its best";
    // Fourth place at the best trip, aimed at one far from it: 1 - 3/8 = 0.625.
    EXPECT_NEAR(share(best, 4, best + 12), 1 - 0.5 * (3.0 / 4), 0.04);
    // Place 2 is still within the six runners, but 0 in the finishing order means nobody holds it.
    card.finishOrder[2] = 0;
    EXPECT_FALSE(trialQualifies(card, 2, best, 0)) << "no runner at that place";
}

TEST_F(ProgrammeOperations, QualifyingPlacesAreHalfTheFieldAtLeastThree) {
    // Half the field rounded down, raised to 3 and then capped at the field itself: 17 gives 8, 6
    // gives 3, and 2 gives 2.
    const int cases[][2] = {{1, 1}, {2, 2}, {3, 3}, {6, 3}, {8, 4}, {17, 8}, {30, 15}};
    for (const auto& c : cases) EXPECT_EQ(qualifierPlaces(c[0]), c[1]) << c[0];
}

TEST_F(ProgrammeOperations, DeclarationsWithdrawAnInjuredRunnerAndRefillSmallFields) {
    rollProgramme();
    raceProgramme& p = theWorld.programme;
    for (int row = 3; row <= p.dayCount(); ++row) {
        day* d = p.getDay(row);
        raceDetails* race = d->getRace(1, 1);
        if (race == nullptr || race->runners < 2) continue;
        gc::horse* lame = race->pHorseRef[1];
        // The horse is hurt after it was entered, so it is the declarations that must notice and
        // take it out.
        lame->injuryDays = 20;
        dailyDeclarations(*d, row);
        EXPECT_EQ(day::runnerIndexOf(*race, lame), 0) << "an injured horse is withdrawn";
        EXPECT_FALSE(lame->isEnteredOnDay(row));
        // Taking out runner 1 and adding others must leave no gap, because code that walks a field
        // goes from 1 to runners without looking for holes.
        for (int i = 1; i <= race->runners; ++i) EXPECT_NE(race->pHorseRef[i], nullptr);
        lame->injuryDays = 0;
        return;
    }
    FAIL() << "no race with two runners";
}

TEST_F(ProgrammeOperations, WithdrawingTheLastRunnerEmptiesTheFieldWithoutADraw) {
    buildDays(3, 9, 0);
    day* d = theWorld.programme.getDay(3);
    raceDetails* race = d->getRace(1, 1);
    gc::horse* h = nullptr;
    for (int id = 1; id <= gameWorld::lastHorse && h == nullptr; ++id) {
        gc::horse* candidate = theWorld.horses[static_cast<std::size_t>(id)];
        // Skips players' horses, so the fee below is charged to a computer trainer, who pays like
        // anyone else.
        if (!candidate->pTrainer->isPlayer && theWorld.programme.canEnter(3, 1, 1, id))
            h = candidate;
    }
    ASSERT_NE(h, nullptr);
    const std::int64_t balance = h->pTrainer->balance;
    ASSERT_EQ(d->enterHorse(3, 1, 1, h, 0, true), nullptr);
    EXPECT_EQ(h->pTrainer->balance,
              balance - day::entryFee(race->raceType, race->ageFlags, race->showcaseNumber));
    // Entering gives no draw yet, so the slot is 0 both before and after the withdrawal.
    EXPECT_EQ(race->draw[1], 0);
    // The last argument is the runner's index in the field, not the horse's id.
    EXPECT_TRUE(d->withdrawRunner(3, 1, 1, 1));
    EXPECT_EQ(race->runners, 0);
    // The vacated slot must be nulled as well as the count lowered, or it would go on pointing at
    // a horse that no longer runs.
    EXPECT_EQ(race->pHorseRef[1], nullptr);
    EXPECT_EQ(race->draw[1], 0);
    EXPECT_FALSE(h->isEnteredOnDay(3));
    EXPECT_FALSE(d->withdrawRunner(3, 1, 1, 1)) << "no runners left";
}

}  // namespace
