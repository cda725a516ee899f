// A horse's aptitudes: best trip as it develops, what trips suit it, its speed
// cap, tactic ratings, behaviour codes, jumping and what races admit it.

#include <gtest/gtest.h>

#include "util/random.h"
#include "world/game_options.h"
#include "world/horse.h"
#include "world/stable.h"
#include "world/trainer.h"

namespace {

// One horse, rebuilt for each test. The tests set just the fields their rule depends on and change
// them step by step, so the order of statements within a test matters.
struct aptitudeFixture : ::testing::Test {
    gc::horse h{1, 0, 1};
    void SetUp() override {
        // A fixed random state makes results that involve a draw repeat from run to run.
        setRandomState(1);
        h.age = 4;
        h.nationality = 0;
        h.pTrainer = nullptr;
    }
};

}  // namespace

TEST_F(aptitudeFixture, FlatTripDevelopsWithTheYoungHorse) {
    // Trips are held in quarter furlongs, so 48 is twelve furlongs.
    h.distanceAptitude[0] = 48;
    h.developmentDays = 50;
    h.developmentSpan = 100;
    EXPECT_EQ(h.developedDistance(0), 48);  // four years old: fully developed
    h.age = 2;
    int seen[2] = {};
    for (unsigned seed = 1; seed <= 20; ++seed) {
        setRandomState(seed);
        const int q = h.developedDistance(0);
        // At 50 of 100 days the trip is half way to 48: 36 is midway from 24, and 38 is midway
        // from 28.
        ASSERT_TRUE(q == 36 || q == 38) << q;  // offset 4 or 8 drawn each call
        // The comparison serves as the index, so 36 is counted in seen[0] and 38 in seen[1]. Both
        // must turn up within the 20 seeds, or a fixed offset would pass.
        ++seen[q == 38];
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    // With the days equal to the span, even a two-year-old has its full trip.
    h.developmentDays = 100;
    EXPECT_EQ(h.developedDistance(0), 48);
    h.nationality = 3;  // a foreign horse runs to its stored trip
    // No development at all, so 48 can only come from skipping the growth rule.
    h.developmentDays = 0;
    EXPECT_EQ(h.bestDistanceQuarters(0), 48);
    EXPECT_EQ(h.bestDistance(0), 12);
}

TEST_F(aptitudeFixture, JumpsTripGrowsToThePeakAge) {
    h.distanceAptitude[1] = 104;
    h.peakAge = 8;
    h.age = 4;
    EXPECT_EQ(h.developedDistance(1), 84);  // half way from 64
    h.age = 8;
    EXPECT_EQ(h.developedDistance(1), 104);
    // The horse is still at its peak age, so growth plays no part and the result shows the lower
    // limit alone.
    h.distanceAptitude[1] = 10;
    EXPECT_EQ(h.developedDistance(1), 16);  // never below four furlongs
}

TEST_F(aptitudeFixture, TripsThatSuitATenFurlongHorse) {
    h.distanceAptitude[0] = 40;
    struct suitCase {
        int quarters;
        bool suits;
    } cases[] = {{40, true}, {41, true}, {39, true}, {42, false}, {38, false}};
    // Ten furlongs is 40 quarters, and one quarter either way is accepted, two are not.
    for (const suitCase& c : cases)
        EXPECT_EQ(h.suitsDistance(0, c.quarters), c.suits) << c.quarters;
    h.distanceAptitude[0] = 24;  // six furlongs: only its own trip and one quarter more
    EXPECT_FALSE(h.suitsDistance(0, 23));
    EXPECT_TRUE(h.suitsDistance(0, 25));
}

TEST_F(aptitudeFixture, SpeedCapByGoingAndTrip) {
    h.speed = 330;
    // The first four cases vary the going alone. Five furlongs instead of eight lifts 324 to 335,
    // above the stored speed of 330, and at going 9 the surface alone moves 320 to 324.
    struct speedCase {
        int going, surface, furlongs, expected;
    } cases[] = {{4, 0, 8, 324}, {1, 0, 8, 308}, {2, 0, 8, 315}, {3, 0, 8, 320},
                 {4, 0, 5, 335}, {9, 0, 8, 320}, {9, 1, 8, 324}, {7, 0, 12, 330}};
    for (const speedCase& c : cases) {
        EXPECT_EQ(h.topSpeed(c.going, c.surface, c.furlongs), c.expected) << "going " << c.going;
    }
}

TEST_F(aptitudeFixture, TacticRatingsAreShareOfStamina) {
    h.staminaBase = 400;
    theGameOptions.difficulty = 2;
    for (int f : {5, 12, 20, 30}) EXPECT_EQ(h.tacticRating(3, f, 0, 0), h.stamina(f));
    // Ten furlongs gives 90 per cent of the base of 400.
    EXPECT_EQ(h.stamina(10), 360);
    // With 100 as the last argument the results read as percentages, 75 here and 100 below.
    EXPECT_EQ(h.tacticRating(1, 1, 3, 100), 75);
    EXPECT_EQ(h.tacticRating(5, 1, 5, 100), 100);
    // A negative last argument comes back as it is, not scaled.
    EXPECT_EQ(h.tacticRating(5, 1, 3, -4), -4);
    h.age = 2;
    // At two years old and twenty furlongs, 65 per cent of 400.
    EXPECT_EQ(h.stamina(20), 260);
}

TEST_F(aptitudeFixture, BehaviourCodesOfRaceDayOutcomes) {
    // Outcome 3 gives 4, 3 or 0 by temperament, so neither value decides the code alone.
    // Temperament 1 has codes for outcomes 0 and 3 but gives 0 for 1 and 5.
    struct codeCase {
        int temperament, outcome, code;
    } cases[] = {{0, 0, 0}, {1, 0, 1}, {3, 0, 2}, {0, 3, 4}, {1, 3, 3},
                 {2, 3, 0}, {2, 4, 5}, {1, 1, 0}, {1, 5, 0}};
    for (const codeCase& c : cases) {
        h.temperament = static_cast<std::int8_t>(c.temperament);
        EXPECT_EQ(h.behaviourCode(c.outcome), c.code) << c.temperament << " " << c.outcome;
    }
}

TEST_F(aptitudeFixture, JumpingFadesAwayFromThePeakAge) {
    h.jumpingAbility = 50;
    h.peakAge = 7;
    h.age = 7;
    EXPECT_EQ(h.jumpingSkill(), 50);
    h.age = 4;
    // Three years short of the peak, 50 * 0.76 = 38.
    EXPECT_EQ(h.jumpingSkill(), 38);  // 76 per cent
}

TEST_F(aptitudeFixture, RacesAdmitByAgeAndSex) {
    h.age = 2;
    // The calls come in pairs. One sets every flag but the horse's own and must refuse, the other
    // sets its own alone and must admit. Age 2 goes by the first flag, 4 by the third and 6 by the
    // fourth.
    EXPECT_FALSE(h.ageAdmitted(false, true, true, true));
    EXPECT_TRUE(h.ageAdmitted(true, false, false, false));
    h.age = 4;
    EXPECT_FALSE(h.ageAdmitted(true, true, false, true));
    EXPECT_TRUE(h.ageAdmitted(false, false, true, false));
    h.age = 6;
    EXPECT_TRUE(h.ageAdmitted(false, false, false, true));
    EXPECT_FALSE(h.ageAdmitted(true, true, false, false));
    // A filly goes by the fourth of the five flags.
    h.sex = gc::horse::filly;
    EXPECT_TRUE(h.sexAdmitted(false, false, false, true, false));
    EXPECT_FALSE(h.sexAdmitted(true, true, true, false, true));
}

TEST_F(aptitudeFixture, APlayersStableUpgradeAddsStamina) {
    h.staminaBase = 400;
    auto owner = gc::trainer::makePlayer(1000);
    stable yard("Yard", "Lane", 141, 141);
    owner->pStable = &yard;
    h.pTrainer = owner.get();
    EXPECT_EQ(h.stamina(15), 400);
    yard.upgrades[0] = 1;
    // One upgrade adds a tenth, from 400 to 440.
    EXPECT_EQ(h.stamina(15), 440);
    // The upgrade stays in place, so the drop back to 400 comes from the owner alone.
    owner->isPlayer = 0;  // a computer trainer's yard gives nothing
    EXPECT_EQ(h.stamina(15), 400);
    // The horse belongs to the fixture and outlives the local owner and yard, so the pointer is
    // cleared before they are destroyed.
    h.pTrainer = nullptr;
}
