#include <gtest/gtest.h>

#include "results_fixture.h"
#include "season/form_book.h"
#include "season/race_ratings.h"
#include "world/form_card.h"

namespace {

using results_test::smallWorld;

// A card of the fixture's race with the runners' abilities, ages and best
// trips set so that the field class and distance misses are known.
struct ratedRace {
    explicit ratedRace(int runners, int type, int furlongs) : w(runners) {
        w.race.raceType = type;
        w.race.distance = furlongs;
        w.record.furlongs = furlongs;
        for (auto& h : w.horses) {
            h->ability = 70;  // class 2
            h->age = 4;
            h->injuryDays = 0;
            h->distanceAptitude[0] = static_cast<std::uint8_t>(furlongs * 4);
        }
    }
    void finishTotals(std::initializer_list<int> totals) {
        int i = 1;
        for (int t : totals) w.record.finishTotals[i++] = t;
    }
    formCard& card() {
        c.fillFromRace(w.record, w.race, w.flat(), 4, 1, dnf);
        return c;
    }
    raceRatingInput input() {
        raceRatingInput in;
        in.card = &card();
        in.resultCodes = codes;
        in.courseKind = 0;
        return in;
    }
    smallWorld w;
    formCard c;
    std::uint8_t dnf[runnerSlots] = {};
    std::int32_t codes[runnerSlots] = {};
};

TEST(RatingRules, DistanceDamperByTripAndMiss) {
    const struct {
        int miss, change, furlongs, expected;
    } rows[] = {{0, -10, 8, -10},  {1, -10, 8, -8},   {3, -10, 8, -3},   {4, -12, 8, -2},
                {1, -10, 12, -9},  {2, -10, 12, -7},  {3, -10, 12, -5},  {5, -16, 12, -2},
                {2, -10, 18, -8},  {4, -10, 18, -5},  {7, -9, 18, -3},   {4, -10, 24, -8},
                {6, -10, 24, -5},  {8, -9, 24, -3},   {4, -20, 32, -19}, {5, -10, 32, -8},
                {7, -10, 32, -5},  {10, -9, 32, -3},  {3, -10, 32, -10}, {3, 9, 8, 12},
                {2, 9, 12, 9},     {3, 9, 12, 12},    {0, 0, 8, 0}};
    for (const auto& r : rows)
        EXPECT_EQ(distanceDamper(r.miss, r.change, r.furlongs), r.expected)
            << r.miss << " " << r.change << " " << r.furlongs;
}

TEST(RatingRules, DampersAndDefaults) {
    EXPECT_EQ(lastPlaceMargin(0, 4), 0);
    EXPECT_EQ(lastPlaceMargin(0, 5), -1);
    EXPECT_EQ(lastPlaceMargin(0, 7), -2);
    EXPECT_EQ(ratingDamper(-5, 120), -5);
    EXPECT_EQ(ratingDamper(1, 120), 1);
    EXPECT_EQ(ratingDamper(2, 115), 1);  // 2 / 3 = 0 becomes 1
    EXPECT_EQ(ratingDamper(9, 105), 4);
    EXPECT_EQ(ratingDamper(9, 95), 7);
    EXPECT_EQ(ratingDamper(9, 80), 9);
    raceDetails race;
    race.runners = 9;
    race.raceType = 9;
    EXPECT_EQ(defaultFieldRating(race), 70);
    race.raceType = 12;
    EXPECT_EQ(defaultFieldRating(race), 85);
    race.featureFlag = 1;
    EXPECT_EQ(defaultFieldRating(race), 95);
    race.raceType = 1;
    race.featureFlag = 0;
    EXPECT_EQ(defaultFieldRating(race), 74);
    bool deep = false;
    EXPECT_TRUE(rearThirdTest(9, 6, deep));
    EXPECT_TRUE(deep);
    EXPECT_TRUE(rearThirdTest(9, 4, deep));
    EXPECT_FALSE(deep);
    EXPECT_FALSE(rearThirdTest(9, 3, deep));
    EXPECT_TRUE(rearThirdTest(5, 5, deep));
    EXPECT_TRUE(deep);
    EXPECT_TRUE(rearThirdTest(5, 4, deep));
    EXPECT_FALSE(rearThirdTest(5, 3, deep));
}

TEST(FieldRating, HighRatedWinnersGainIsDampedAndCapped) {
    // Two runners rated 125 in a group 2 over 8 furlongs: the winner is 13
    // half-lengths above the mean (figure 144, 19 up: 13, 11, then 10), the
    // loser 13 below (figure 105, 20 down: 17, then 5).
    ratedRace r(2, 11, 8);
    r.w.horses[0]->officialRating[0] = 125;
    r.w.horses[1]->officialRating[0] = 125;
    r.finishTotals({46 * 26, 0});
    rateRace(r.input());
    EXPECT_EQ(r.w.horses[0]->officialRating[0], 130);
    EXPECT_EQ(r.w.horses[1]->officialRating[0], 120);
}

TEST(FieldRating, SmallLossesAndTheResultCode) {
    // Rated 72 and 70 in a listed race; the figures come out 72 and 69: the
    // winner stays, the loser's -1 stays -1.
    ratedRace r(2, 9, 8);
    r.w.horses[0]->officialRating[0] = 72;
    r.w.horses[1]->officialRating[0] = 70;
    r.finishTotals({92, 0});
    rateRace(r.input());
    EXPECT_EQ(r.w.horses[0]->officialRating[0], 72);
    EXPECT_EQ(r.w.horses[1]->officialRating[0], 69);

    // A loss of 2 outside maidens becomes 1; result code 3 loses nothing.
    ratedRace s(2, 9, 8);
    s.w.horses[0]->officialRating[0] = 71;
    s.w.horses[1]->officialRating[0] = 70;  // figure 68
    s.finishTotals({46 * 2, 0});
    rateRace(s.input());
    EXPECT_EQ(s.w.horses[1]->officialRating[0], 69);
    ratedRace t(2, 9, 8);
    t.w.horses[0]->officialRating[0] = 70;
    t.w.horses[1]->officialRating[0] = 90;
    t.codes[2] = 3;
    t.finishTotals({46 * 2, 0});
    rateRace(t.input());
    EXPECT_EQ(t.w.horses[1]->officialRating[0], 90);
}

TEST(FieldRating, NoFinisherLeavesTheFieldAlone) {
    ratedRace r(3, 10, 8);
    for (auto& h : r.w.horses) h->officialRating[0] = 80;
    r.dnf[1] = r.dnf[2] = r.dnf[3] = 1;
    rateRace(r.input());
    for (auto& h : r.w.horses) EXPECT_EQ(h->officialRating[0], 80);
}

TEST(HandicapRating, PlacesGainRearLosesCode3Protected) {
    ratedRace r(8, 5, 8);
    for (auto& h : r.w.horses) h->officialRating[0] = 70;
    // Runner 1 first by 2 lengths, then 2..8 a length apart.
    r.finishTotals({92 * 10, 92 * 8, 92 * 7, 92 * 6, 92 * 5, 92 * 4, 92 * 3, 92 * 2});
    r.codes[7] = 3;
    setRandomState(7);
    rateRace(r.input());
    EXPECT_GT(r.w.horses[0]->officialRating[0], 70);
    EXPECT_GT(r.w.horses[2]->officialRating[0], 70);
    EXPECT_LT(r.w.horses[7]->officialRating[0], 70);
    EXPECT_EQ(r.w.horses[6]->officialRating[0], 70);  // rear, but code 3
    // Midfield (position 4 of 8): lowered by finishers / 12 = 0.
    EXPECT_EQ(r.w.horses[3]->officialRating[0], 70);
}

TEST(HandicapRating, WiderMarginBehindCostsMore) {
    int lost[2] = {};
    for (int k = 0; k < 2; ++k) {
        ratedRace r(8, 5, 8);
        for (auto& h : r.w.horses) h->officialRating[0] = 70;
        const int gap = k == 0 ? 1 : 12;
        r.finishTotals({92 * 40, 92 * 39, 92 * 38, 92 * 37, 92 * 36, 92 * 35, 92 * (35 - gap),
                        92 * (34 - gap)});
        setRandomState(3);
        rateRace(r.input());
        lost[k] = 70 - r.w.horses[7]->officialRating[0];
    }
    EXPECT_GT(lost[1], lost[0]);
}

TEST(FirstRating, WinningDebutantOfATwoYearOldMaiden) {
    // Eight runners of class 2, won by 2 lengths: 55 + 32 + 6 + 2 + 1 and
    // rand(2) - 1 (the bonus of a field of nine or more is not given).
    ratedRace r(8, 1, 6);
    r.w.race.ageFlags[0] = 1;
    for (auto& h : r.w.horses) {
        h->officialRating[0] = -1;
        h->age = 2;
    }
    r.finishTotals({92 * 10, 92 * 8, 92 * 7, 92 * 6, 92 * 5, 92 * 4, 92 * 3, 92 * 2});
    rateRunner(r.input(), 1, 1, 8);
    const int rating = r.w.horses[0]->officialRating[0];
    EXPECT_TRUE(rating == 96 - 1 || rating == 96) << rating;
}

TEST(ClaimingRating, PlacedGainsMidfieldAndRearLose) {
    ratedRace r(8, 13, 8);
    for (auto& h : r.w.horses) h->officialRating[0] = 85;  // level 2
    r.finishTotals({92 * 10, 92 * 9, 92 * 8, 92 * 7, 92 * 6, 92 * 5, 92 * 4, 92 * 3});
    setRandomState(11);
    rateRace(r.input());
    EXPECT_EQ(r.w.horses[0]->officialRating[0], 89);  // 4 - 2 + 2
    EXPECT_EQ(r.w.horses[1]->officialRating[0], 88);
    EXPECT_EQ(r.w.horses[2]->officialRating[0], 87);
    EXPECT_EQ(r.w.horses[3]->officialRating[0], 83);  // midfield: -level
    // Rear and unplaced: the change twice.
    EXPECT_EQ(r.w.horses[5]->officialRating[0], 81);
}

}  // namespace

namespace {

TEST(ShowcaseRearPenalty, GrowsWithEachEarlierShowcaseRunInTheRear) {
    theFormBook.clear();
    ratedRace r(4, 10, 8);
    r.w.race.showcaseNumber = 3;
    gc::horse& h = *r.w.horses[0];  // runner 1 finishes last
    h.age = 4;
    ASSERT_TRUE(theFormBook.recordRace(r.w.flat(), r.w.record, nullptr));
    ASSERT_TRUE(theFormBook.recordRace(r.w.flat(), r.w.record, nullptr));
    // Last of four now (2, deep) and last in the earlier showcase race (+3).
    EXPECT_EQ(showcaseRearPenalty(h, 4, 4), 5);
    // Third of four: in the rear but not deep, and still +3 for the earlier run.
    EXPECT_EQ(showcaseRearPenalty(h, 4, 3), 4);
    EXPECT_EQ(showcaseRearPenalty(h, 4, 2), 0);
    h.age = 3;
    EXPECT_EQ(showcaseRearPenalty(h, 4, 4), 2);
    // An ordinary race before it ends the walk.
    theFormBook.clear();
    r.w.race.showcaseNumber = 0;
    theFormBook.recordRace(r.w.flat(), r.w.record, nullptr);
    r.w.race.showcaseNumber = 3;
    theFormBook.recordRace(r.w.flat(), r.w.record, nullptr);
    h.age = 4;
    EXPECT_EQ(showcaseRearPenalty(h, 4, 4), 2);
    theFormBook.clear();
}

}  // namespace
