/*
 * Pins down which horses a race admits, what they carry and what an entry costs. The tests make
 * horses and races by hand, link them with addRunner, then call the day functions or
 * setRaceWeights directly, so no programme has to be rolled. Runners are numbered from 1 in the
 * order they are added, and pHorseRef, weight and shortfall share that index. The fixture loads
 * texts that read "{n}", so a refusal is recognised by its number.
 */
#include <gtest/gtest.h>

#include "programme_fixture.h"
#include "world/programme_day.h"
#include "world/racing_rules.h"

namespace {

using EntryConditions = numberedTextsFixture;
constexpr int colt = gc::horse::colt;
constexpr int filly = gc::horse::filly;
constexpr int gelding = gc::horse::gelding;

TEST_F(EntryConditions, RefusalsComeInOrderWithTheirTexts) {
    // The rows lean on what each horse lacks: the colt is two and unrated, the winner is no
    // maiden, and topRated at 95 is too high for type 5 though type 6 takes it.
    gc::horse& youngColt = makeHorse(2, colt, gc::horse::unrated);
    gc::horse& winner = makeHorse(4, gelding, 75, false);
    gc::horse& topRated = makeHorse(4, gelding, 95);
    struct refusalCase {
        raceDetails race;
        gc::horse* h;
        const char* expected;
    };
    const refusalCase cases[] = {
        {raceFor(1, {2}, {3, 4}), &youngColt, "{22}"},  // fillies only
        {raceFor(1, {3}), &youngColt, "{23}"},         {raceFor(1, {4}), &winner, "{25}"},
        {raceFor(18, {4}), &winner, "{26}"},           {raceFor(4, {2}), &youngColt, "{27}"},
        {raceFor(13, {2}), &youngColt, "{27}"},        {raceFor(16, {2}), &youngColt, "{27}"},
        {raceFor(5, {4}), &topRated, "{28}"},          {raceFor(6, {4}), &topRated, "(null)"},
        {raceFor(9, {2}), &youngColt, "(null)"},
    };
    for (const refusalCase& c : cases) {
        // Starts at -1 so that the check for 0 shows entryRefusal writes it, on a refusal as well
        // as on an acceptance.
        int displaced = -1;
        EXPECT_EQ(text(day::entryRefusal(c.race, *c.h, 0, displaced)), c.expected)
            << "type " << c.race.raceType;
        EXPECT_EQ(displaced, 0);
    }
    // raceFor stores age 4 at index 4 - 2 = 2 and puts five and over at index 3. Moving the flag
    // from 2 to 3 therefore shuts out the four-year-old.
    raceDetails fourOnly = raceFor(9, {4});
    fourOnly.ageFlags[2] = 0;
    fourOnly.ageFlags[3] = 1;
    int none = 0;
    EXPECT_EQ(text(day::entryRefusal(fourOnly, winner, 0, none)), "{23}")
        << "without the third flag a four-year-old is refused";
}

TEST_F(EntryConditions, AFullFieldDisplacesTheRunnerRatedFurthestBelowOrRefuses) {
    raceDetails race = raceFor(8, {3, 4, 5});
    // Ratings run from 80 to 84, so the two set to 60 next are the lowest. The field must hold at
    // least 23 runners for those indexes to be in use.
    for (int i = 1; i <= maxRunners; ++i) addRunner(race, makeHorse(4, gelding, 80 + i % 5));
    race.pHorseRef[17]->officialRating[0] = 60;
    race.pHorseRef[23]->officialRating[0] = 60;  // equal: the first one goes
    int displaced = 0;
    EXPECT_EQ(day::entryRefusal(race, makeHorse(4, gelding, 90), 0, displaced), nullptr);
    EXPECT_EQ(displaced, 17);
    // 55 is below even the lowest runner's 60, so nobody makes way. displaced has to go back from
    // 17 to 0, or a caller could remove a runner for a refused horse.
    EXPECT_EQ(text(day::entryRefusal(race, makeHorse(4, gelding, 55), 0, displaced)), "{24}");
    EXPECT_EQ(displaced, 0);
    raceDetails unrated = raceFor(9, {4});
    for (int i = 1; i <= maxRunners; ++i) addRunner(unrated, makeHorse(4, gelding, 50));
    EXPECT_EQ(text(day::entryRefusal(unrated, makeHorse(4, gelding, -1), 0, displaced)), "{24}")
        << "an unrated horse displaces nobody";
}

TEST_F(EntryConditions, EligibilityByTypeAndCourseKind) {
    gc::horse& threeYearOld = makeHorse(3, colt, 65);
    gc::horse& olderNovice = makeHorse(5, gelding, 65);
    gc::horse& olderWinner = makeHorse(5, gelding, 65, false);
    // Gives horse 3 a rating in the second discipline and four jumps runs, which horse 1 is not
    // given; the two type 15 rows tell them apart.
    olderWinner.officialRating[1] = 100;
    olderWinner.jumpsRuns = 4;
    theWorld.horses[1] = &threeYearOld;
    theWorld.horses[2] = &olderNovice;
    theWorld.horses[3] = &olderWinner;
    struct eligibilityCase {
        int horseId, type, kind;
        bool expected;
    };
    // Horse 1, rated 65, fails type 2, whose ceiling is 60. Type 18 turns on the course kind: the
    // three-year-old passes for kind 2 but not for 0 or 1. The last two rows use ids with no horse
    // behind them.
    const eligibilityCase cases[] = {
        {1, 1, 0, true},   {3, 1, 0, false},    {1, 2, 0, false},  {1, 3, 0, true},
        {1, 9, 0, true},   {1, 14, 0, true},    {1, 15, 1, false}, {3, 15, 1, true},
        {1, 18, 0, false}, {1, 18, 2, true},    {2, 18, 1, true},  {3, 18, 1, false},
        {1, 18, 1, false}, {2, 19, 1, true},    {3, 19, 1, false}, {1, 20, 0, false},
        {0, 9, 0, false},  {2401, 9, 0, false},
    };
    for (const eligibilityCase& c : cases)
        EXPECT_EQ(day::isEligible(c.horseId, c.type, c.kind), c.expected)
            << "horse " << c.horseId << " type " << c.type << " kind " << c.kind;
    // The fixture owns these horses and frees them with itself, while the world table holds bare
    // pointers. Left in place, they would dangle into the next test.
    theWorld.horses[1] = theWorld.horses[2] = theWorld.horses[3] = nullptr;
}

TEST_F(EntryConditions, HandicapWeightsFollowRatingsWithCompressionAndShortfall) {
    // UK flat: bottom weight 108, range 32.
    raceDetails close = raceFor(6, {4});
    // The top weight would be 108 + 32 = 140; less 12 it is 128 for the horse rated 90. The others
    // lose a pound per rating point: 85 gives 123 and 80 gives 118.
    addRunner(close, makeHorse(4, gelding, 90));
    addRunner(close, makeHorse(4, gelding, 85));
    addRunner(close, makeHorse(4, gelding, 80));
    setRaceWeights(close, 0);
    EXPECT_EQ(close.weight[1], 108 + 20) << "spread 10: lowered by 11 raised to 12";
    EXPECT_EQ(close.weight[2], 108 + 15);
    EXPECT_EQ(close.weight[3], 108 + 10);

    // Here the top horse carries the full 140. Fifty points lower would be 90, so the second is
    // held at 108 and the missing 108 - 90 = 18 is kept as its shortfall.
    raceDetails wide = raceFor(8, {4});
    addRunner(wide, makeHorse(4, gelding, 120));
    addRunner(wide, makeHorse(4, gelding, 70));
    setRaceWeights(wide, 0);
    EXPECT_EQ(wide.weight[1], 140);
    EXPECT_EQ(wide.weight[2], 108);
    EXPECT_EQ(wide.shortfall[2], 18);

    raceDetails grade = raceFor(16, {4});
    // The unrated horse counts as -1, so the spread is 130 + 1 = 131. Unclamped it would carry 140
    // - 131 = 9.
    addRunner(grade, makeHorse(4, gelding, 130));
    addRunner(grade, makeHorse(4, gelding, -1));
    setRaceWeights(grade, 0);
    EXPECT_EQ(grade.weight[2], 108) << "a huge spread clamps to the bottom weight, never wraps";
    EXPECT_EQ(grade.shortfall[2], 131 - 32);
    int lowest = 0, highest = 0;
    EXPECT_EQ(racingRules::ratingSpread(grade, lowest, highest, 0), 131);
    EXPECT_EQ(lowest, -1);
}

TEST_F(EntryConditions, WeightForAgeAndSexInAYoungMaiden) {
    // The three-year-old colt's 133 is the base: the two-year-old colt gets 10 off for 123, and
    // the filly a further 3 for 120.
    raceDetails race = raceFor(1, {2, 3}, {0, 3});
    addRunner(race, makeHorse(2, filly, -1));
    addRunner(race, makeHorse(2, colt, -1));
    addRunner(race, makeHorse(3, colt, -1));
    setRaceWeights(race, 0);
    EXPECT_EQ(race.weight[1], 120);
    EXPECT_EQ(race.weight[2], 123);
    EXPECT_EQ(race.weight[3], 133);
    // The term for older horses is reported as 16 although this race admits only ages two and
    // three.
    int three = 0, older = 0, sex = 0;
    EXPECT_TRUE(day::allowanceTerms(race, three, older, sex));
    EXPECT_EQ(three, 10);
    EXPECT_EQ(older, 16);
    EXPECT_EQ(sex, 3);

    raceDetails jumps = raceFor(18, {4, 5}, {1, 3});
    addRunner(jumps, makeHorse(5, gelding, -1));
    addRunner(jumps, makeHorse(5, filly, -1));
    setRaceWeights(jumps, 1);
    EXPECT_EQ(jumps.weight[1], 143) << "over jumps only the sex allowance";
    EXPECT_EQ(jumps.weight[2], 140);
    raceDetails handicap = raceFor(4, {3, 4});
    EXPECT_FALSE(day::allowanceTerms(handicap, three, older, sex));
}

TEST_F(EntryConditions, GroupAndListedPenaltiesFromTheClassRecord) {
    gc::horse& groupOneWinner = makeHorse(4, colt, 110, false);
    // The second index is the group of the race, so this is a win in group 1 and the next record a
    // place in group 2.
    groupOneWinner.groupRecord[0][1] = {};
    groupOneWinner.groupRecord[0][1].runs = 2;
    groupOneWinner.groupRecord[0][1].wins = 1;
    gc::horse& groupTwoPlaced = makeHorse(4, colt, 100, false);
    groupTwoPlaced.groupRecord[0][2].runs = 1;
    groupTwoPlaced.groupRecord[0][2].places = 1;
    gc::horse& plain = makeHorse(4, colt, 90, false);

    raceDetails group3 = raceFor(10, {4}, {0});
    for (gc::horse* h : {&groupOneWinner, &groupTwoPlaced, &plain}) addRunner(group3, *h);
    setRaceWeights(group3, 0);
    // Over the unpenalised 118, the group 1 winner carries 12 more and the group 2 placed horse 4
    // more.
    EXPECT_EQ(group3.weight[1], 130);
    EXPECT_EQ(group3.weight[2], 122);
    EXPECT_EQ(group3.weight[3], 118);

    raceDetails listed = raceFor(9, {4}, {0});
    for (gc::horse* h : {&groupOneWinner, &groupTwoPlaced, &plain}) addRunner(listed, *h);
    setRaceWeights(listed, 0);
    // The same records cost more in a listed race: 14 and 10 over a base of 112.
    EXPECT_EQ(listed.weight[1], 126);
    EXPECT_EQ(listed.weight[2], 122);
    EXPECT_EQ(listed.weight[3], 112);

    raceDetails group1 = raceFor(12, {2, 3}, {0});
    // addRunner makes no entry check, so a four-year-old can stand in a race flagged for two and
    // three.
    addRunner(group1, groupOneWinner);
    setRaceWeights(group1, 0);
    EXPECT_EQ(group1.weight[1], 116 + 16) << "no penalty; two- and three-year-olds 10 lb less";

    int a = 0, b = 0, c = 0, d = 0;
    EXPECT_TRUE(day::groupPenaltyTerms(group3, 0, a, b, c, d));
    // Packs the four terms 12, 6, 8 and 4 into one number, 12684, to check them together.
    EXPECT_EQ(a * 1000 + b * 100 + c * 10 + d, 12000 + 600 + 80 + 4);
    EXPECT_FALSE(day::groupPenaltyTerms(group1, 0, a, b, c, d));
    EXPECT_TRUE(day::listedPenaltyTerms(listed, a, b, c));
    EXPECT_EQ(a * 100 + b * 10 + c, 1400 + 100 + 6);
}

TEST_F(EntryConditions, ClaimingWeightsCarryTheClaimValue) {
    raceDetails race = raceFor(13, {4});
    addRunner(race, makeHorse(4, gelding, 70));
    addRunner(race, makeHorse(4, gelding, 60));
    // Before weighing, the weight slot of a claimer may hold 1 plus the claim value, so 11 becomes
    // 108 + 10. A value that is already a weight, such as 200, is kept, and the old shortfall is
    // wiped.
    race.weight[1] = 1 + 10;  // claim value 10
    race.weight[2] = 200;
    race.shortfall[1] = 4;
    setRaceWeights(race, 0);
    EXPECT_EQ(race.weight[1], 108 + 10);
    EXPECT_EQ(race.weight[2], 200);
    EXPECT_EQ(race.shortfall[1], 0);

    raceDetails fresh = raceFor(13, {4});
    // No claim values are set here; ratings climb from 30 to 118, and each weight must still land
    // between 108 and 140.
    for (int i = 0; i < 12; ++i) addRunner(fresh, makeHorse(4, gelding, 30 + 8 * i));
    setRaceWeights(fresh, 0);
    for (int i = 1; i <= fresh.runners; ++i) {
        EXPECT_GE(fresh.weight[i], 108);
        EXPECT_LE(fresh.weight[i], 140);
    }
    // Covers ratings 0 to 139 twice and 0 to 19 once more.
    for (int i = 0; i < 300; ++i) {
        const int w = day::claimingWeightFor(i % 140, 0);
        ASSERT_GE(w, 108);
        ASSERT_LE(w, 140);
    }
}

TEST_F(EntryConditions, EntryFeesByTypeScaledWithTheShowcaseSupplement) {
    const std::uint8_t flags[4] = {0, 1, 1, 0};
    struct feeCase {
        int schedule, type, showcase, fee;
    };
    const feeCase cases[] = {{1, 1, 0, 50},  {1, 8, 0, 75}, {1, 9, 3, 350},  {1, 12, 0, 750},
                             {1, 13, 0, 20}, {1, 18, 4, 0}, {1, 16, 2, 750}, {2, 12, 7, 2000},
                             {3, 4, 1, 600}, {1, 0, 0, 0},  {1, 20, 0, 0}};
    for (const feeCase& c : cases) {
        // entryFee is not passed the schedule and reads it from the world, so it is set for each
        // row; TearDown puts it back to 0.
        theWorld.schedule = c.schedule;
        EXPECT_EQ(day::entryFee(c.type, flags, c.showcase), c.fee)
            << "schedule " << c.schedule << " type " << c.type;
    }
    // Zero means no ceiling, not a ceiling of nought: type 9 accepts a horse rated 65 in the
    // eligibility test.
    EXPECT_EQ(day::handicapCeiling(2), 60);
    EXPECT_EQ(day::handicapCeiling(8), 120);
    EXPECT_EQ(day::handicapCeiling(9), 0);
}

}  // namespace
