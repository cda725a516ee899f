/*
 * Exercises a jockey's claim, weights, bookings, tactics and ride records. Booking answers with a
 * null pointer when the ride is accepted and with a text giving the reason when it is not, so the
 * fixture fills the global text table first. Reports depend on order: recording a ride stores it
 * as the last ride, and the report then turns that record into a title and a text.
 */
#include <gtest/gtest.h>

#include "util/random.h"
#include "world/course.h"
#include "world/game_text_table.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/jockey.h"
#include "world/race_details.h"
#include "world/trainer.h"

namespace {
struct jockeyTest : ::testing::Test {
    void SetUp() override {
        setRandomState(21);
        theWorld.schedule = 1;
        theGameTexts.clear();
        // Each slot gets a different text, so comparing strings shows exactly which message came
        // back.
        for (int n = 0; n < gameTextTable::capacity; ++n)
            theGameTexts.addText(("text " + std::to_string(n)).c_str());
    }
    void TearDown() override { theGameTexts.clear(); }
};
}  // namespace

TEST_F(jockeyTest, TheApprenticeAllowanceFallsWithWins) {
    gc::jockey j(150, false);
    j.makeApprentice();
    const struct {
        // The pairs sit on both sides of each step: 19 wins still claim 7 and 20 claim 5, 49 and
        // 50 part 5 from 3, and the 95th win ends the claim.
        int wins, claim;
    } cases[] = {{0, 7}, {19, 7}, {20, 5}, {49, 5}, {50, 3}, {94, 3}, {95, 0}};
    for (const auto& c : cases) {
        j.wins = c.wins;
        EXPECT_EQ(j.apprenticeClaim(), c.claim) << c.wins;
    }
    gc::jockey full(10, false);
    EXPECT_EQ(full.apprenticeClaim(), 0);
}

TEST_F(jockeyTest, RidingWeightsAreStoneAndPoundsInRange) {
    gc::jockey j(5, false);
    EXPECT_TRUE(j.setJockeyWeight(8, 7));
    // 8 stone 7 is 8 x 14 + 7 = 119 pounds.
    EXPECT_EQ(j.ridingWeight, 119);
    EXPECT_EQ(j.baseWeight, 119);
    // 14 and 3 stone lie outside the accepted range, and 14 pounds would be another stone. A
    // refused call leaves the stored weight as it was.
    EXPECT_FALSE(j.setJockeyWeight(14, 0));
    EXPECT_FALSE(j.setJockeyWeight(8, 14));
    EXPECT_FALSE(j.setJockeyWeight(3, 0));
    EXPECT_EQ(j.ridingWeight, 119);
}

TEST_F(jockeyTest, ABookingAtOneMeetingBarsTheSameDayAtAnother) {
    gc::jockey j(90, false);  // rank 90 never refuses a flat ride
    gc::horse h(1, 0, 1);
    course flat;
    gc::trainer* nobody = nullptr;
    // The first three arguments are the day row, the meeting and the race; booking(row, race)
    // later reads back the meeting number.
    EXPECT_EQ(j.bookRide(3, 1, 2, 5, &h, &flat, 0, false, nobody, false), nullptr);
    EXPECT_STREQ(j.bookRide(3, 2, 4, 5, &h, &flat, 0, false, nobody, false), gameText(624));
    EXPECT_EQ(j.bookRide(3, 1, 4, 5, &h, &flat, 0, false, nobody, false), nullptr);
    // The meeting matches this time, but race 4 was booked by the line before, so a different text
    // comes back.
    EXPECT_STREQ(j.bookRide(3, 1, 4, 5, &h, &flat, 0, false, nobody, false), gameText(622));
    EXPECT_STREQ(j.bookRide(3, 1, 5, 5, nullptr, &flat, 0, false, nobody, false), "#ERR");
    // The eighth argument asks for a check only: the answer is the same as for a real booking, but
    // row 4 stays empty.
    EXPECT_EQ(j.bookRide(4, 2, 1, 5, &h, &flat, 0, true, nobody, false), nullptr);
    EXPECT_EQ(j.booking(4, 1), 0) << "a check stores nothing";

    // Each row moves one day nearer. Row 3 becomes row 2, and row 3 is then empty because nothing
    // was stored in row 4.
    j.advanceJockeyDay();
    EXPECT_EQ(j.booking(2, 2), 1) << "row 3 moved to row 2";
    EXPECT_EQ(j.booking(3, 2), 0);
    EXPECT_TRUE(j.cancelBooking(2, 1, 2));
    EXPECT_EQ(j.booking(2, 2), 0);
    EXPECT_FALSE(j.cancelBooking(0, 1, 2));
}

TEST_F(jockeyTest, AnApprenticeRidesOnlyForHisMaster) {
    gc::jockey j(150, false);
    j.makeApprentice();
    auto master = gc::trainer::makeComputer(4);
    auto other = gc::trainer::makeComputer(5);
    gc::horse h(1, 0, 1);
    course flat;
    // Without a master the apprentice can ride for nobody, not even the trainer who is about to
    // take him on.
    EXPECT_STREQ(j.bookRide(2, 1, 1, 5, &h, &flat, 0, false, master.get(), false), "#ERR");
    master->setApprenticeJockey(&j);
    EXPECT_EQ(j.pMaster, master.get());
    EXPECT_STREQ(j.bookRide(2, 1, 1, 5, &h, &flat, 0, false, other.get(), false), "#ERR");
    EXPECT_EQ(j.bookRide(2, 1, 1, 5, &h, &flat, 0, false, master.get(), false), nullptr);
}

TEST_F(jockeyTest, OverJumpsAnyJockeyRefusesAboutOneRideInSix) {
    gc::jockey j(90, true);
    gc::horse h(1, 0, 1);
    course jumps;
    jumps.setKind(1);
    int refusals = 0;
    for (int k = 0; k < 6000; ++k)
        if (j.refusesRide(5, &h, &jumps, 0)) ++refusals;
    // One in six of 6000 is 1000. The standard deviation is about 29, so a margin of 200 leaves
    // room for chance while still catching a wrong rate.
    EXPECT_GT(refusals, 800);
    EXPECT_LT(refusals, 1200);
    course flat;
    for (int k = 0; k < 200; ++k) EXPECT_FALSE(j.refusesRide(5, &h, &flat, 0));
}

TEST_F(jockeyTest, APlayersInstructionsOneAndTwoAlwaysStand) {
    gc::jockey j(3, false);
    auto player = gc::trainer::makePlayer(0);
    gc::horse h(1, 0, 1);
    // The instruction binds because the horse's trainer is a player; 300 repeats would show up a
    // random override.
    h.pTrainer = player.get();
    for (int k = 0; k < 300; ++k) {
        EXPECT_EQ(j.chooseTactic(1, &h, 8, 0), 1);
        EXPECT_EQ(j.chooseTactic(2, &h, 8, 0), 2);
    }
    h.pTrainer = nullptr;
}

TEST_F(jockeyTest, ConstructionFollowsTheRow) {
    gc::jockey flat(40, false);
    EXPECT_EQ(flat.rank, 40);
    EXPECT_EQ(flat.specialisation, 1);
    EXPECT_EQ(flat.retainerFee, 15 * (125 - 40));
    EXPECT_GE(flat.ability, 5);
    EXPECT_EQ(flat.raceModifier, 0);
    gc::jockey jumper(122, true);
    EXPECT_EQ(jumper.retainerFee, 15 * (225 - 122));
    // 122 % 15 is 2, so the modifier expected here is 0.
    EXPECT_EQ(jumper.raceModifier, 122 % 15 - 2);
    // Row 230 does not become the rank, as row 40 did; a rank from 1 to 10 is given instead.
    gc::jockey extra(230, false);
    EXPECT_GE(extra.rank, 1);
    EXPECT_LE(extra.rank, 10);
    EXPECT_TRUE(flat.setJockeyNationality(3));
    EXPECT_FALSE(flat.setJockeyNationality(9));
}

TEST_F(jockeyTest, TheRideReportOnAPlayersHorse) {
    gc::jockey j(12, false);
    j.setName("Pat Rider");
    std::string title;
    std::string text;
    // The call succeeds even with nothing recorded: the title carries a standing text and the body
    // is empty.
    EXPECT_TRUE(j.lastRideReport(title, text));
    EXPECT_EQ(title, gameText(1)) << "no ride recorded";
    EXPECT_EQ(text, "");

    auto player = gc::trainer::makePlayer(0);
    gc::horse h(1, 0, 1);
    h.setName("Brave Heart");
    h.pTrainer = player.get();
    raceDetails race;
    race.runners = 8;
    race.raceType = 5;
    race.distance = 8;
    for (std::uint8_t& f : race.ageFlags) f = 1;

    j.recordRide(3, 0, 500, &h, 4, race, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(j.rides, 1);
    EXPECT_EQ(j.daysSinceRide, 0);
    EXPECT_EQ(j.lastRide.position, 3);
    EXPECT_TRUE(j.lastRideReport(title, text));
    // The brackets hold the finishing position over the number of runners.
    EXPECT_NE(title.find("    (3/8)"), std::string::npos) << title;
    EXPECT_EQ(text.rfind("Brave Heart (Pat Rider): ", 0), 0u) << text;

    // With 1 as the fifth argument in place of 4, the whole report moves into the title and the
    // text is left empty.
    j.recordRide(2, 0, 0, &h, 1, race, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_TRUE(j.lastRideReport(title, text));
    EXPECT_EQ(text, "");
    EXPECT_EQ(title.rfind("Brave Heart (Pat Rider): ", 0), 0u) << "a held-up ride reports in the title";

    // The third argument from the end marks the incident. It overrides the fourth place passed in,
    // so position 0 is stored.
    j.recordRide(4, 0, 0, &h, 4, race, 1, 3, 0, 0, 0, 0, 0, 1, 0, 0);
    EXPECT_EQ(j.lastRide.position, 0) << "an incident leaves no report";
    EXPECT_TRUE(j.lastRideReport(title, text));
    EXPECT_EQ(text, gameText(428));

    race.runners = 1;
    j.recordRide(1, 0, 0, &h, 4, race, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_TRUE(j.lastRideReport(title, text));
    EXPECT_EQ(text, gameText(427));

    h.pTrainer = nullptr;
    // The horse has no trainer now, so the record left by the earlier rides must go and not linger
    // as a stale report.
    j.recordRide(5, 0, 0, &h, 4, race, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(j.lastRide.pHorse, nullptr) << "a computer trainer's ride clears the record";
}

TEST_F(jockeyTest, AnApprenticeStopsBeingOneAtHisNinetyFifthWinner) {
    gc::jockey j(150, false);
    j.makeApprentice();
    // One short of the limit, so the single win below is the one that ends the apprenticeship.
    j.wins = 94;
    gc::horse h(1, 0, 1);
    raceDetails race;
    race.runners = 6;
    race.raceType = 12;
    race.showcaseNumber = 2;
    race.distance = 8;
    j.recordRide(1, 0, 1000, &h, 4, race, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(j.wins, 95);
    EXPECT_EQ(j.isApprentice, 0);
    EXPECT_EQ(j.apprenticeClaim(), 0);
    // One win is counted in two category records at once.
    EXPECT_EQ(j.categoryRecord[1].wins, 1);
    EXPECT_EQ(j.categoryRecord[5].wins, 1);
    ASSERT_EQ(j.honoursCount(), 1);
    EXPECT_EQ(j.honourFromNewest(1)->value2, 6);
}
