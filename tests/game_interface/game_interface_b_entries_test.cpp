// Entries, jockey bookings, riding orders and instructions through the game
// interface: every refusal leaves the world as it was.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game_interface/entries.h"
#include "game_interface_b_world.h"
#include "world/game_text_table.h"
#include "world/race_programme.h"

namespace {

// Drives declarations, bookings, riding orders and runner instructions against the programme of a
// started game. Since the generated programme decides which horses and jockeys are available, two
// searches first look for a usable example and the tests stop if none turns up. Refusals are
// checked by their answer and by an unchanged world snapshot; accepted commands are checked in the
// race, the horse and the jockey, and then often undone.
class Entries : public gameInterfaceWorld {
  protected:
    void SetUp() override { startGame(1, 0, 1, 9); }

    // Names one horse in one race of the programme. Real rows count from 1, so a row of 0 stands
    // for a search that found nothing, and each caller tests for it first.
    struct slot {
        int row = 0;
        int meeting = 0;
        int race = 0;
        int horse = 0;
    };

    // A horse and a future race it may be entered in.
    slot enterable() {
        for (int row = 3; row <= theWorld.programme.dayCount(); ++row) {
            const day* d = theWorld.programme.getDay(row);
            for (int m = 1; m <= d->meetingCount; ++m) {
                for (int r = 1; r <= d->getMeeting(m)->raceCount; ++r) {
                    // Only every seventh horse is asked, 1, 8, 15 and so on to 2094, which keeps a
                    // race to 300 questions at most. The first pair accepted ends the search.
                    for (int h = 1; h <= 2100; h += 7) {
                        if (g->canEnterHorse(row, m, r, h)) return {row, m, r, h};
                    }
                }
            }
        }
        return {};
    }

    // A race of the day with a booked runner: its row, meeting, race.
    slot bookedRunner(int row, int meetingNumber) {
        const day* d = theWorld.programme.getDay(row);
        const meeting* mt = d->getMeeting(meetingNumber);
        // A meeting that does not exist skips the loop and gives the empty slot.
        for (int r = 1; mt != nullptr && r <= mt->raceCount; ++r) {
            const raceDetails* race = d->getRace(meetingNumber, r);
            const gc::jockey* j = race->runners >= 1 ? race->pJockeyRef[1] : nullptr;
            // jockeys[0] stands for no jockey, so a runner pointing to it is not booked. A
            // jockey's bookings hold the meeting number for each row and race, and the search
            // wants the race and the jockey to agree about the ride.
            if (j != nullptr && j != theWorld.jockeys[0] && j->bookings[row][r] == meetingNumber)
                return {row, meetingNumber, r, race->pHorseRef[1]->id};
        }
        return {};
    }
};

TEST_F(Entries, DeclarationRefusalsAnswerTheirTextsAndChangeNothing) {
    const slot s = enterable();
    ASSERT_NE(s.row, 0);
    // An entry already made on a day: its horse and race.
    const slot other = [&] {
        for (int row = 2; row <= theWorld.programme.dayCount(); ++row) {
            const day* d = theWorld.programme.getDay(row);
            for (int m = 1; m <= d->meetingCount; ++m) {
                for (int r = 1; r <= d->getMeeting(m)->raceCount; ++r) {
                    const raceDetails* race = d->getRace(m, r);
                    // Only runner 1 of each race is looked at, and the horse's own entry list must
                    // confirm the day, because the refusal under test depends on that list.
                    if (race->runners > 0 && race->pHorseRef[1]->isEnteredOnDay(row))
                        return slot{row, m, r, race->pHorseRef[1]->id};
                }
            }
        }
        return slot{};
    }();
    ASSERT_NE(other.row, 0);
    // A different race at the same meeting, to show that an entry blocks the horse for the whole
    // day and not just for the race it is in.
    const int otherRace = other.race == 1 ? 2 : 1;
    gc::trainer* owner = theWorld.horses[static_cast<std::size_t>(s.horse)]->pTrainer;

    // The first row is wrong in its claim, its row and its horse, yet the claim's text is
    // expected, which fixes the order of the checks: claim before references. Every other row has
    // a single reason to be refused.
    struct refusal {
        const char* what;
        slot at;
        int claim;
        const char* answer;
        int banDays;
    } cases[] = {
        {"claim 33 on a bad row", {0, 1, 1, 0}, 33, gameText(3), 0},
        {"claim -1", s, -1, gameText(3), 0},
        {"row 0", {0, s.meeting, s.race, s.horse}, 0, "#GENERAL PARAM ERROR", 0},
        {"row past the programme", {theWorld.programme.dayCount() + 1, 1, 1, s.horse}, 0, "#GENERAL PARAM ERROR", 0},
        {"horse 0", {s.row, s.meeting, s.race, 0}, 0, "#GENERAL PARAM ERROR", 0},
        {"horse 2401", {s.row, s.meeting, s.race, 2401}, 0, "#GENERAL PARAM ERROR", 0},
        {"meeting 4", {s.row, 4, 1, s.horse}, 0, "#GENERAL PARAM ERROR", 0},
        {"race 7", {s.row, s.meeting, 7, s.horse}, 0, "#GENERAL PARAM ERROR", 0},
        {"banned trainer", s, 0, gameText(978), 40},
        {"entered that day, same race", other, 0, gameText(4), 0},
        {"entered that day, other race", {other.row, other.meeting, otherRace, other.horse}, 0, gameText(4), 0},
    };
    for (const refusal& c : cases) {
        // Written on every pass, so the 40 days of the banned row do not carry over to the entries
        // after it, and before the snapshot, so that the ban is not counted as a change.
        owner->banDays = static_cast<std::int8_t>(c.banDays);
        const std::vector<long long> before = worldSnapshot();
        const char* answer = g->declareHorse(c.at.row, c.at.meeting, c.at.race, c.at.horse, c.claim);
        ASSERT_NE(answer, nullptr) << c.what;
        EXPECT_STREQ(answer, c.answer) << c.what;
        EXPECT_EQ(worldSnapshot(), before) << c.what;
    }
    owner->banDays = 0;
}

TEST_F(Entries, AHorseAlreadyAmongTheRunnersWithoutAnEntryAnswersText2) {
    const slot s = enterable();
    ASSERT_NE(s.row, 0);
    raceDetails* race = theWorld.programme.getRace(s.row, s.meeting, s.race);
    // The extra runner needs a free place in the array, which a full field would not have.
    ASSERT_LT(race->runners, maxRunners);
    // A field that holds the horse although its own entry list does not.
    race->runners += 1;
    // The count has already been raised, so it now indexes the new last place. The undo below runs
    // the other way round: the place is cleared while the count still points to it, and only then
    // is the count lowered.
    race->pHorseRef[race->runners] = theWorld.horses[static_cast<std::size_t>(s.horse)];
    const std::vector<long long> before = worldSnapshot();
    EXPECT_STREQ(g->declareHorse(s.row, s.meeting, s.race, s.horse, 0), gameText(2));
    EXPECT_EQ(worldSnapshot(), before);
    race->pHorseRef[race->runners] = nullptr;
    race->runners -= 1;
}

// An entry shows in two places, the race's field and the horse's entry count, and both must move
// together on declaring and on withdrawing. runnerIndexOf gives 0 for a horse that is not in the
// field. The second withdrawal finds nothing to remove and answers false.
TEST_F(Entries, AnEntryIsMadeChargedAndWithdrawn) {
    const slot s = enterable();
    ASSERT_NE(s.row, 0);
    gc::horse* h = theWorld.horses[static_cast<std::size_t>(s.horse)];
    const int entries = h->entryCount;
    EXPECT_EQ(g->declareHorse(s.row, s.meeting, s.race, s.horse, 0), nullptr);
    const raceDetails* race = theWorld.programme.getRace(s.row, s.meeting, s.race);
    EXPECT_NE(day::runnerIndexOf(*race, h), 0);
    EXPECT_EQ(h->entryCount, entries + 1);
    EXPECT_FALSE(g->canEnterHorse(s.row, s.meeting, s.race, s.horse));
    EXPECT_TRUE(g->withdrawHorse(s.row, s.meeting, s.race, s.horse));
    EXPECT_EQ(day::runnerIndexOf(*race, h), 0);
    EXPECT_EQ(h->entryCount, entries);
    EXPECT_FALSE(g->withdrawHorse(s.row, s.meeting, s.race, s.horse));
}

TEST_F(Entries, ARefusedBookingKeepsTheRunnersJockey) {
    const slot s = bookedRunner(1, 1);
    ASSERT_NE(s.row, 0);
    raceDetails* race = theWorld.programme.getRace(s.row, 1, s.race);
    gc::jockey* kept = race->pJockeyRef[1];
    // Jockeys free for the race are asked in turn until one refuses the ride.
    int refusals = 0;
    for (int j = 1; j <= gameWorld::lastJockey && refusals == 0; ++j) {
        if (theWorld.jockeys[static_cast<std::size_t>(j)] == kept || !g->canJockeyRide(j, s.row, 1, s.race)) continue;
        // An earlier jockey in this loop may have accepted and taken the ride, so the jockey to be
        // kept is read again before each request. The snapshot is renewed for the same reason.
        kept = race->pJockeyRef[1];
        const std::vector<long long> before = worldSnapshot();
        const char* answer = g->bookRunnerJockey(s.row, 1, s.race, j, 1, 1);
        // Being free for the race does not oblige a jockey to accept, so both outcomes occur here;
        // an acceptance is passed over, as the test is after a refusal.
        if (answer == nullptr) continue;
        ++refusals;
        EXPECT_EQ(race->pJockeyRef[1], kept);
        EXPECT_EQ(kept->bookings[s.row][s.race], 1);
        EXPECT_EQ(worldSnapshot(), before) << "the old booking and its fee stand";
    }
    // Without at least one refusal the checks inside the loop would never have run.
    EXPECT_GT(refusals, 0);
}

// The runner and both jockeys must agree after the change: the new one holds meeting 1 in his
// bookings, the old one 0. Unbooking then points the runner at jockeys[0] instead of leaving a
// null, so a runner in the field still has a jockey record.
TEST_F(Entries, ABookingMovesTheRunnerToTheNewJockey) {
    const slot s = bookedRunner(1, 1);
    ASSERT_NE(s.row, 0);
    raceDetails* race = theWorld.programme.getRace(s.row, 1, s.race);
    gc::jockey* old = race->pJockeyRef[1];
    int booked = 0;
    for (int j = 1; j <= gameWorld::lastJockey && booked == 0; ++j) {
        if (theWorld.jockeys[static_cast<std::size_t>(j)] == old || !g->canJockeyRide(j, s.row, 1, s.race)) continue;
        if (g->bookRunnerJockey(s.row, 1, s.race, j, 1, 1) == nullptr) booked = j;
    }
    ASSERT_NE(booked, 0);
    EXPECT_EQ(race->pJockeyRef[1], theWorld.jockeys[static_cast<std::size_t>(booked)]);
    EXPECT_EQ(theWorld.jockeys[static_cast<std::size_t>(booked)]->bookings[s.row][s.race], 1);
    EXPECT_EQ(old->bookings[s.row][s.race], 0) << "the old jockey is free again";
    EXPECT_FALSE(g->canJockeyRide(booked, s.row, 1, s.race));
    EXPECT_TRUE(g->unbookJockey(s.row, 1, s.race, booked, 1));
    EXPECT_EQ(race->pJockeyRef[1], theWorld.jockeys[0]);
    EXPECT_EQ(theWorld.jockeys[static_cast<std::size_t>(booked)]->bookings[s.row][s.race], 0);
}

// One snapshot covers all the calls, so none of them may leave a trace.
TEST_F(Entries, JockeyCommandsRefuseBadReferencesAndChangeNothing) {
    const slot s = bookedRunner(1, 1);
    ASSERT_NE(s.row, 0);
    const std::vector<long long> before = worldSnapshot();
    EXPECT_STREQ(g->askJockey(5, s.row, 1, s.race, s.horse, 0), "#playerRef param out of range");
    EXPECT_STREQ(g->askJockey(5, s.row, 1, s.race, s.horse, 2), "#playerRef param out of range");
    EXPECT_STREQ(g->askJockey(246, s.row, 1, s.race, s.horse, 1), "#jokRef param error");
    EXPECT_STREQ(g->bookRunnerJockey(s.row, 1, s.race, 5, 1, 7), "#playerRef param out of range");
    EXPECT_STREQ(g->bookRunnerJockey(s.row, 1, s.race, 246, 1, 1), "#GENERAL PARAM ERROR");
    EXPECT_STREQ(g->bookRunnerJockey(s.row, 1, s.race, 5, 31, 1), "#GENERAL PARAM ERROR");
    // A meeting, race or jockey of 0 is answered with null although nothing is booked, so null
    // alone does not prove a booking; the snapshot at the end does the proving here.
    EXPECT_EQ(g->bookRunnerJockey(s.row, 0, s.race, 5, 1, 1), nullptr);
    EXPECT_EQ(g->bookRunnerJockey(s.row, 1, 0, 5, 1, 1), nullptr);
    EXPECT_EQ(g->bookRunnerJockey(s.row, 1, s.race, 0, 1, 1), nullptr);
    EXPECT_FALSE(g->unbookJockey(s.row, 0, s.race, 5, 1));
    EXPECT_FALSE(g->unbookJockey(s.row, 1, s.race, 0, 1));
    EXPECT_FALSE(g->unbookJockey(s.row, 1, s.race, 5, 31));
    EXPECT_FALSE(g->canJockeyRide(0, s.row, 1, s.race));
    EXPECT_FALSE(g->canJockeyRide(246, s.row, 1, s.race));
    EXPECT_EQ(worldSnapshot(), before);
}

// The arguments are meeting, race, runner, player and order. Each refused call spoils one of them,
// and the snapshot is compared before the accepted order of 9 is written. Reading the order of
// runner 0 gives 0.
TEST_F(Entries, RidingOrdersTakeTodaysRunnersOfRealPlayersOnly) {
    const raceDetails* race = theWorld.programme.getRace(1, 1, 1);
    ASSERT_NE(race, nullptr);
    ASSERT_GE(race->runners, 1);
    const std::vector<long long> before = worldSnapshot();
    EXPECT_FALSE(g->setRidingOrder(1, 1, 0, 1, 3)) << "runner 0";
    EXPECT_FALSE(g->setRidingOrder(1, 1, 1, 0, 3)) << "player 0";
    EXPECT_FALSE(g->setRidingOrder(1, 1, 1, 2, 3)) << "player beyond the count";
    EXPECT_FALSE(g->setRidingOrder(1, 1, race->runners + 1, 1, 3));
    EXPECT_FALSE(g->setRidingOrder(1, 1, 1, 1, -1));
    EXPECT_FALSE(g->setRidingOrder(4, 1, 1, 1, 3));
    EXPECT_EQ(worldSnapshot(), before);
    EXPECT_TRUE(g->setRidingOrder(1, 1, 1, 1, 9));
    EXPECT_EQ(g->getRidingOrder(1, 1, 1), 9);
    EXPECT_EQ(g->getRidingOrder(1, 1, 0), 0);
}

TEST_F(Entries, InstructionBytesAreStoredInTheirOrderAndReadBack) {
    const raceDetails* race = theWorld.programme.getRace(1, 1, 1);
    ASSERT_GE(race->runners, 1);
    // The last field is what the reading call should return: true as soon as one of the eight
    // bytes or the value differs from zero. The cases follow each other on the same runner, so the
    // final one also shows that zeros overwrite what was stored before.
    struct instruction {
        std::uint8_t b[8];
        int value;
        bool any;
    } cases[] = {
        {{1, 2, 3, 4, 5, 6, 7, 8}, 99, true},
        {{0, 1, 0, 0, 0, 0, 0, 0}, 0, true},   // the second byte alone
        {{0, 0, 0, 0, 0, 0, 0, 2}, 0, true},   // the choice alone
        {{0, 0, 0, 0, 0, 0, 0, 0}, -5, true},  // the value alone
        {{0, 0, 0, 0, 0, 0, 0, 0}, 0, false},
    };
    for (const instruction& c : cases) {
        ASSERT_TRUE(g->setRunnerInstructions(1, 1, 1, c.b[0], c.b[1], c.b[2], c.b[3], c.b[4], c.b[5],
                                            c.b[6], c.b[7], c.value));
        std::uint8_t out[8] = {};
        int value = 0;
        EXPECT_EQ(g->getRunnerInstructions(1, 1, 1, out, value), c.any);
        EXPECT_EQ(std::memcmp(out, c.b, 8), 0);
        EXPECT_EQ(value, c.value);
        // The cell as the race engine reads it: the second argument is byte 6.
        coursePreferences cell;
        theWorld.programme.getCoursePreferences(1, 1, 1, cell);
        // For the first case the options read 1, 3, 4, 5, 6, 7, 2 and the choice is 8: the second
        // argument moves to the end and the ones after it close up. A change to this order would
        // still read back correctly through the interface, which is why the cell is checked
        // directly.
        const std::uint8_t stored[7] = {c.b[0], c.b[2], c.b[3], c.b[4], c.b[5], c.b[6], c.b[1]};
        EXPECT_EQ(std::memcmp(cell.options, stored, 7), 0);
        EXPECT_EQ(cell.choice, c.b[7]);
    }
    // Outside today's field nothing is written.
    const int refused[][3] = {{0, 1, 1}, {4, 1, 1}, {1, 0, 1}, {1, 7, 1}, {1, 1, 0}, {1, 1, race->runners + 1}};
    for (const auto& at : refused) {
        EXPECT_FALSE(g->setRunnerInstructions(at[0], at[1], at[2], 1, 1, 1, 1, 1, 1, 1, 1, 1));
    }
    std::uint8_t out[8] = {};
    int value = 0;
    EXPECT_FALSE(g->getRunnerInstructions(1, 1, race->runners + 1, out, value));
}

TEST_F(Entries, PlacingsFollowTheFieldSizeAndHandicaps) {
    // The answers are 1 for placed and 2 for unplaced, with 0 for the winner in the first row.
    // Second counts from 5 runners, third from 8, and fourth only from 16 in race type 2: fourth
    // of 16 is placed there, but fourth of 15 is not, nor is fourth of 16 in type 1.
    const int cases[][4] = {
        // position, runners, race type, placing
        {1, 3, 1, 0}, {2, 4, 1, 2}, {2, 5, 1, 1}, {3, 7, 1, 2}, {3, 8, 1, 1},  {4, 8, 1, 2},
        {4, 16, 2, 1}, {4, 16, 1, 2}, {5, 16, 2, 2}, {4, 15, 2, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(g->getPlacing(c[0], c[1], c[2]), c[3]) << c[0] << " of " << c[1] << " type " << c[2];
    }
}

TEST_F(Entries, RideReportsAnswerTheirErrors) {
    jockeyRideReport report;
    g->getJockeyRideReport(0, report);
    EXPECT_STREQ(report.error, "#jokRef param error");
    g->getJockeyRideReport(246, report);
    EXPECT_STREQ(report.error, "#jokRef param error");
    // Clearing the last ride gives a valid jockey with nothing to report, which has its own text,
    // distinct from the error for a bad number. The heading and comment must then be empty.
    theWorld.jockeys[3]->clearLastRide();
    g->getJockeyRideReport(3, report);
    EXPECT_STREQ(report.error, gameText(1));
    EXPECT_STREQ(report.heading, "");
    EXPECT_STREQ(report.comment, "");
}

TEST_F(Entries, TheKitsFirstRaceEditsTodaysFirstRace) {
    raceDetails* race = theWorld.programme.getRace(1, 1, 1);
    ASSERT_GE(race->runners, 2);
    const int runners = race->runners;
    // Kept by pointer, since removing runner 1 moves the others down and this horse must then
    // stand in its place. The view table is checked too, because the call has to update it along
    // with the race.
    const gc::horse* second = race->pHorseRef[2];
    EXPECT_TRUE(g->withdrawFromFirstRace(table, 1));
    EXPECT_EQ(race->runners, runners - 1);
    EXPECT_EQ(race->pHorseRef[1], second);
    EXPECT_EQ(table.meetings[1].races[1].runners, runners - 1);
    EXPECT_FALSE(g->withdrawFromFirstRace(table, 0));
    g->emptyFirstRace();
    EXPECT_EQ(race->runners, 0);
    EXPECT_FALSE(g->withdrawFromFirstRace(table, 1));
}

}  // namespace
