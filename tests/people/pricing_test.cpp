/*
 * Tests how a bookmaker turns a field of runners into prices. A price is stored as a cell number
 * on a fixed odds ladder, where a higher cell means longer odds. Runners are scored first, then
 * the whole field is moved along the ladder until the sum of the implied chances crosses a target
 * that depends on runners, row and difficulty. Two helpers work out that sum and that target
 * independently, so the tests can judge the result. Random terms are held still by seeding before
 * each pricing that is compared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "util/random.h"
#include "world/bookmaker.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/race_details.h"
#include "world/trainer.h"

namespace {

// Adds up each runner's implied chance, 1 / (odds + 1): evens gives 0.5 and 33/1 gives about 0.03.
// A total above 1 is the bookmaker's margin. Runners are counted from slot 1.
float bookOf(const gc::bookmaker& bob, const raceDetails& race) {
    float book = 0.0f;
    for (int i = 1; i <= race.runners; ++i) book += 1.0f / (bob.priceValue(race.price[i]) + 1.0f);
    return book;
}

// The over-round the field should be balanced to, as a fraction. Ten runners give 13.5 - 1 + 3 +
// 100 = 115.5 before the bookmaker's own base and margin are added; from row 3 on, a further 15
// raises the target by 0.15.
float targetOf(const gc::bookmaker& bob, int runners, int row) {
    const int e = row >= 3 ? 15 : 0;
    return static_cast<float>((1.35 * runners - 1 + (bob.bookBase + 3) + 100 + bob.marginAdjust + e) /
                              100);
}

struct pricingTest : ::testing::Test {
    void SetUp() override {
        theWorld.schedule = 1;
        theWorld.today = 100;
        setRandomState(99);
        for (int i = 1; i <= 12; ++i) {
            horses.push_back(std::make_unique<gc::horse>(i, 0, 1));
            horses.back()->id = i;
        }
        bob = std::make_unique<gc::bookmaker>();
    }

    // Builds a race whose runners share weight and temperament, so differences come from the
    // horses, their draw and chance. It holds plain pointers into the fixture's twelve horses, so
    // it can take twelve runners at most and must not outlive the fixture.
    raceDetails field(int runners) const {
        raceDetails race;
        race.runners = runners;
        race.raceType = 12;
        race.distance = 8;
        for (int i = 1; i <= runners; ++i) {
            // Slots start at 1 but the vector at 0, so slot i holds the horse with id i.
            race.pHorseRef[i] = horses[static_cast<std::size_t>(i - 1)].get();
            race.draw[i] = static_cast<std::uint8_t>(i);
            race.weight[i] = 126;
            race.raceDayTemperament[i] = 5;
        }
        return race;
    }

    std::vector<std::unique_ptr<gc::horse>> horses;
    std::unique_ptr<gc::bookmaker> bob;
};

}  // namespace

TEST(OddsLadder, CellsHoldTheirTextsValuesAndStyles) {
    oddsLadder ladder;
    ladder.build();
    const struct {
        int cell;
        // Decimal odds are the fraction's value plus the returned stake: 5/2 is 2.5, shown as 3.5.
        // Cells 17 and 19 both read "evs", so different cells can carry the same value.
        const char* text;
        float value;
        const char* decimal;
    } cases[] = {{1, "1/20", 0.05f, "1.05"},  {9, "1/2", 0.5f, "1.5"},    {17, "evs", 1.0f, "2.0"},
                 {19, "evs", 1.0f, "2.0"},    {29, "5/2", 2.5f, "3.5"},   {54, "33/1", 33.0f, "34.0"},
                 {59, "66/1", 66.0f, "67.0"}, {60, "100/1", 100.0f, "101.0"}};
    for (const auto& c : cases) {
        EXPECT_STREQ(ladder.plainText(c.cell), c.text) << c.cell;
        EXPECT_FLOAT_EQ(ladder.value(c.cell), c.value) << c.cell;
        EXPECT_STREQ(oddsLadder::decimalText(c.cell), c.decimal) << c.cell;
    }
    EXPECT_STREQ(ladder.favouriteText(60), "100/1f");
    EXPECT_STREQ(ladder.jointText(60), "100/1jf");
    EXPECT_STREQ(ladder.plainText(0), "");
    EXPECT_FLOAT_EQ(ladder.value(0), 0.0f);
    EXPECT_STREQ(ladder.plainText(61), "") << "a cell off the ladder reads as no price";
}

TEST_F(pricingTest, PriceTextsFollowTheFavouriteFlagsUnlessDecimal) {
    EXPECT_STREQ(bob->priceText(29, 0, 0), "5/2");
    EXPECT_STREQ(bob->priceText(29, 1, 0), "5/2f");
    EXPECT_STREQ(bob->priceText(29, 1, 1), "5/2jf");
    // Decimal mode drops the favourite suffix altogether, even with both flags set.
    bob->setDecimalOdds(1);
    EXPECT_STREQ(bob->priceText(29, 1, 1), "3.5");
}

TEST_F(pricingTest, TheFieldIsBalancedAtTheFirstCrossingOfTheOverRound) {
    for (int difficulty : {1, 2, 3}) {
        for (int row : {1, 2, 3, 6}) {
            bob->setDifficulty(difficulty);
            // Seeding inside the loops gives every difficulty and row the same draws, so no
            // combination depends on those before it.
            setRandomState(7);
            raceDetails race = field(10);
            bob->priceRace(race, nullptr, row);
            SCOPED_TRACE("difficulty " + std::to_string(difficulty) + " row " + std::to_string(row));
            const float target = targetOf(*bob, 10, row);
            const float book = bookOf(*bob, race);
            // The stored percentage is cut, not rounded: a book of 1.189 is kept as 118.
            EXPECT_EQ(race.bookPercentage, static_cast<int>(book * 100));
            for (int i = 1; i <= 10; ++i) {
                EXPECT_GE(race.price[i], 1);
                EXPECT_LE(race.price[i], bob->ladderTop);
            }
            // One cell back the other way the book lies on the other side of the target.
            raceDetails before = race;
            // Longer odds make a smaller book. A book at or under the target was reached by
            // lengthening, so the step back shortens by one cell; a book over it was reached by
            // shortening, so the step back lengthens.
            const int back = book <= target ? -1 : 1;
            for (int i = 1; i <= 10; ++i)
                before.price[i] = static_cast<std::uint8_t>(
                    std::clamp(race.price[i] + back, 1, bob->ladderTop));
            const float earlier = bookOf(*bob, before);
            if (book <= target)
                EXPECT_GT(earlier, target);
            else
                EXPECT_LT(earlier, target);
        }
    }
}

TEST_F(pricingTest, ALaterRowAndAHarderGameGiveShorterPrices) {
    // A lower sum of cells means shorter prices overall. The same seed is used for each call, so
    // only difficulty and row differ.
    auto totalCells = [this](int difficulty, int row) {
        bob->setDifficulty(difficulty);
        setRandomState(7);
        raceDetails race = field(10);
        bob->priceRace(race, nullptr, row);
        int sum = 0;
        for (int i = 1; i <= 10; ++i) sum += race.price[i];
        return sum;
    };
    EXPECT_LE(totalCells(2, 3), totalCells(2, 2));
    // Difficulty moves the margin from -25 to 25, which raises the target book by 0.5 and so
    // shortens the field.
    EXPECT_LE(totalCells(3, 2), totalCells(1, 2));
}

TEST_F(pricingTest, AOneHorseRaceHasNoPrice) {
    raceDetails race = field(1);
    bob->priceRace(race, nullptr, 1);
    // Cell 0 stands for no price and has an empty text.
    EXPECT_EQ(race.price[1], 0);
    EXPECT_STREQ(bob->priceText(race.price[1], 0, 0), "");
}

TEST_F(pricingTest, APlayersRunnerIsNeverPricedNearTheTop) {
    auto player = gc::trainer::makePlayer(0);
    for (int seed = 1; seed <= 30; ++seed) {
        setRandomState(static_cast<std::uint32_t>(seed));
        raceDetails race = field(12);
        race.pHorseRef[12]->pTrainer = player.get();
        race.priceDrift[12] = -40;  // pushes its score far out
        bob->priceRace(race, nullptr, 4);
        EXPECT_LE(race.price[12], bob->ladderTop - 2) << seed;
        // The horses belong to the fixture and outlive the player, so the link must be cut before
        // the player is destroyed; it also leaves the horse unattached for the next seed.
        race.pHorseRef[12]->pTrainer = nullptr;
    }
}

TEST_F(pricingTest, RepricingMarksMovementsAndFavourites) {
    raceDetails race = field(8);
    bob->repriceRace(race, 1, 1, 1);
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(race.priceMovement[i], 1) << "no earlier price";
    int favourites = 0;
    // Starts above every priced cell of the ladder, the highest of which is 60.
    int lowest = 99;
    for (int i = 1; i <= 8; ++i) lowest = std::min(lowest, static_cast<int>(race.price[i]));
    for (int i = 1; i <= 8; ++i) {
        // All runners at the lowest cell are flagged, so a tie yields several favourites and sets
        // the joint flag.
        EXPECT_EQ(race.favourite[i] != 0, race.price[i] == lowest);
        favourites += race.favourite[i];
    }
    EXPECT_EQ(race.jointFavourites != 0, favourites > 1);

    // Between two "evs" cells the value is unchanged: code 1, plus the favourite part.
    raceDetails moved = race;
    moved.previousPrice[1] = 17;
    moved.price[1] = 18;
    moved.favourite[1] = 0;
    // Runner 1 was a favourite before and is not now. Losing that place adds 10 to the unchanged
    // code 1, giving 11.
    const std::uint8_t before[runnerSlots] = {0, 1};
    bob->markPriceMovements(moved, before);
    EXPECT_EQ(moved.priceMovement[1], 11);
    moved.previousPrice[2] = 30;
    moved.price[2] = 31;
    moved.previousPrice[3] = 30;
    moved.price[3] = 27;
    moved.favourite[2] = moved.favourite[3] = 0;
    // With no earlier favourites passed, the code holds the movement alone: 30 to 31 is longer and
    // gives 4, 30 to 27 is shorter and gives 3.
    bob->markPriceMovements(moved, nullptr);
    EXPECT_EQ(moved.priceMovement[2], 4);
    EXPECT_EQ(moved.priceMovement[3], 3);
}

TEST_F(pricingTest, StakeLimitsFollowTheDifficulty) {
    EXPECT_EQ(bob->fixedStakeLimit, 2000);
    EXPECT_EQ(bob->payoutLimit, 30000);
    bob->setDifficulty(3);
    EXPECT_EQ(bob->marginAdjust, 25);
    EXPECT_EQ(bob->payoutLimit, 20000);
    // Going from 3 straight to 1 shows that the lowered payout limit is put back and not left from
    // the harder level.
    bob->setDifficulty(1);
    EXPECT_EQ(bob->marginAdjust, -25);
    EXPECT_EQ(bob->payoutLimit, 30000);
}

TEST_F(pricingTest, FavouriteStatusAndPriceBands) {
    // Slot 0 is unused. Runners 2 and 3 share the lowest cell, which gives status 2; a sole
    // favourite gives 1 and the rest 0.
    const std::uint8_t prices[5] = {0, 20, 12, 12, 40};
    EXPECT_EQ(gc::bookmaker::favouriteStatus(prices, 1, 4), 0);
    EXPECT_EQ(gc::bookmaker::favouriteStatus(prices, 2, 4), 2);
    const std::uint8_t single[3] = {0, 9, 30};
    EXPECT_EQ(gc::bookmaker::favouriteStatus(single, 1, 2), 1);
    // The bands move with the size of the field: cell 34 is no longer short among 8 runners, while
    // 42 still is among 20.
    EXPECT_TRUE(gc::bookmaker::isShortPrice(33, 8));
    EXPECT_FALSE(gc::bookmaker::isShortPrice(34, 8));
    EXPECT_TRUE(gc::bookmaker::isShortPrice(42, 20));
    EXPECT_TRUE(gc::bookmaker::isLongPrice(45, 8));
    EXPECT_FALSE(gc::bookmaker::isLongPrice(52, 20));
}

TEST_F(pricingTest, BigBetsPushAPriceIn) {
    raceDetails race = field(8);
    race.raceType = 5;
    // A bet of 100 is too small to move the market; the return value tells whether the price was
    // pushed.
    EXPECT_FALSE(gc::bookmaker::marketMove(race, 1, 100, 0));
    EXPECT_TRUE(gc::bookmaker::marketMove(race, 1, 50000, 0));
    EXPECT_GE(race.priceDrift[1], 5) << "50000 over 10000 and a little, plus one";
    EXPECT_LE(race.priceDrift[1], 6);
    race.raceType = 12;
    race.priceDrift[2] = 0;
    gc::bookmaker::marketMove(race, 2, 50000, 0);
    EXPECT_LE(race.priceDrift[2], 3) << "halved in a group race";
    // Repeated huge bets must not pile up without limit: the drift stops at 25.
    for (int k = 0; k < 20; ++k) gc::bookmaker::marketMove(race, 1, 500000, 0);
    EXPECT_LE(race.priceDrift[1], 25);
}

TEST_F(pricingTest, AFavouredDrawShortensThePrice) {
    raceDetails race = field(12);
    // Only the count is raised to 16. Slots 13 to 16 hold no horse, which does no harm because the
    // adjustment is asked for slot 1 alone.
    race.runners = 16;
    race.distance = 6;
    race.drawBiasReach = 8;
    race.drawBiasSide = 1;  // high numbers favoured
    race.drawBiasStrength = 9;
    const struct {
        int draw, adjustment;
    } cases[] = {{16, 6}, {14, 5}, {13, 5}, {12, 0}, {8, 0}, {3, -5}, {1, -6}, {2, -5}, {4, 0}};
    for (const auto& c : cases) {
        race.draw[1] = static_cast<std::uint8_t>(c.draw);
        EXPECT_EQ(gc::bookmaker::drawBiasAdjustment(race, 1), c.adjustment) << c.draw;
    }
    // Changing the favoured side turns the sign round: draw 16 goes from 6 to -6.
    race.drawBiasSide = 2;
    race.draw[1] = 16;
    EXPECT_EQ(gc::bookmaker::drawBiasAdjustment(race, 1), -6);
    race.drawBiasStrength = 3;
    EXPECT_EQ(gc::bookmaker::drawBiasAdjustment(race, 1), 0) << "too weak a bias";
    race.drawBiasStrength = 9;
    race.distance = 9;
    EXPECT_EQ(gc::bookmaker::drawBiasAdjustment(race, 1), 0) << "beyond the bias reach";
}

// Two horses alike but for their quality, priced on one seed in a flat
// handicap: every difference between their scores is worked out here from
// the weights a handicap's terms carry.
TEST_F(pricingTest, AHandicapFieldIsPricedByItsWeightedTerms) {
    gc::horse& good = *horses[0];
    gc::horse& plain = *horses[1];
    for (gc::horse* h : {&good, &plain}) {
        h->age = 5;
        h->ability = 70;  // ability class 2
    }
    good.quality = 3;
    plain.quality = 1;
    raceDetails race = field(2);
    race.raceType = 3;  // a handicap
    ASSERT_EQ(good.abilityClass(false), 2);

    // No form figures: the form rating is quality * 8 - 18, and a handicap's
    // form score (f + c - 1) is halved as in every other race.
    EXPECT_EQ(bob->formScore(&good, 0, race.raceType), (6 + 2 - 1) / 2);
    // -9 / 2 is cut towards zero, so this is -4 and not -5.
    EXPECT_EQ(bob->formScore(&plain, 0, race.raceType), (-10 + 2 - 1) / 2);

    setRandomState(11);
    const int goodScore = bob->runnerScore(race, nullptr, 1, 4);
    // The plain horse takes over the same slot, and the seed is set again, so draw, weight and
    // random terms cancel out of the difference.
    race.pHorseRef[1] = &plain;
    setRandomState(11);
    const int plainScore = bob->runnerScore(race, nullptr, 1, 4);
    // Quality: 3.8 x (9 - 3q), 0 for the good horse and 23 for the plain one;
    // form: 0.77 x 3 rounds to 2 off the good horse's score, 0.77 x -4 to -3
    // off the plain one's.
    EXPECT_EQ(plainScore - goodScore, 23 + 5);
}

TEST_F(pricingTest, TheBetterHorseIsShorterInAHandicap) {
    for (int seed = 1; seed <= 20; ++seed) {
        setRandomState(static_cast<std::uint32_t>(seed));
        raceDetails race = field(8);
        race.raceType = 3;
        for (int i = 1; i <= 8; ++i) {
            race.pHorseRef[i]->age = 5;
            // Only quality sets runner 1 apart, and its lead must outweigh the random terms on all
            // twenty seeds.
            race.pHorseRef[i]->quality = i == 1 ? 3 : 1;
        }
        bob->priceRace(race, nullptr, 4);
        for (int i = 2; i <= 8; ++i) EXPECT_LT(race.price[1], race.price[i]) << seed;
    }
}
