/*
 * Checks the score a computer trainer gives one of its horses for one race, where zero means the
 * horse is not to be entered. The fixture builds a world, a yard, a trainer, a horse and a race
 * that fit together, so the plain call succeeds. The other tests then alter one condition at a
 * time and read the score again, putting the value back where more checks follow.
 */
#include <gtest/gtest.h>

#include <memory>

#include "util/random.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/race_details.h"
#include "world/stable.h"
#include "world/trainer.h"

namespace {

// One computer trainer with one horse in a world of its own, and a race
// the horse fits.
struct entryScoreTest : ::testing::Test {
    void SetUp() override {
        // A fixed seed makes the random draws behind the scores the same on each run.
        setRandomState(17);
        theWorld.schedule = 1;
        theWorld.jumpsRacing = 0;
        theWorld.gameYear = 1;
        theWorld.today = 120;
        yard = std::make_unique<stable>("Yard", "Lane", 1, 1);
        owner = gc::trainer::makeComputer(1);
        owner->id = 1;
        ASSERT_TRUE(owner->setStable(yard.get(), owner.get()));
        runner = std::make_unique<gc::horse>(5, 0, 1);
        runner->id = 5;
        runner->setAge(3);
        runner->sex = gc::horse::colt;
        runner->setNationality(0);
        runner->injuryDays = 0;
        runner->energy = 1000;
        runner->officialRating[0] = 80;
        runner->officialRating[1] = -1;
        runner->daysSinceRun[0] = runner->daysSinceRun[1] = -1;
        theWorld.horses[5] = runner.get();
        ASSERT_TRUE(owner->addHorse(runner.get(), owner.get(), 0));
        owner->classTarget[1] = 2;

        race.raceType = 5;
        // The distance comes from the horse's own aptitude, so it fits by construction; the
        // rejection test adds 8 to the same figure.
        race.distance = runner->aptitudeFurlongs(0, 0);
        for (std::uint8_t& f : race.ageFlags) f = 1;
        for (std::uint8_t& f : race.sexFlags) f = 1;
    }
    void TearDown() override {
        // The world holds a plain pointer, which would dangle once the fixture frees the horse.
        theWorld.horses[5] = nullptr;
        runner->pTrainer = nullptr;
    }

    // Only the row and the trial position vary between tests; the other numeric arguments stay at
    // zero.
    int score(int row = 3, int trialPos = 0) {
        return owner->raceEntryScore(runner.get(), race, 0, row, 0, 0, trialPos, 0);
    }

    // Members are destroyed in reverse order, so the horse goes before its trainer and the trainer
    // before the yard it points to.
    std::unique_ptr<stable> yard;
    std::unique_ptr<gc::trainer> owner;
    std::unique_ptr<gc::horse> runner;
    raceTemplate race;
};

}  // namespace

TEST_F(entryScoreTest, AFittingHorseScoresWithinOneToAHundred) {
    for (int k = 0; k < 50; ++k) {
        const int s = score();
        EXPECT_GE(s, 1);
        EXPECT_LE(s, 100);
    }
}

TEST_F(entryScoreTest, RejectionsScoreZero) {
    runner->injuryDays = 4;
    EXPECT_EQ(score(), 0) << "injured";
    runner->injuryDays = 0;

    // Flag 1 is the one that counts for this horse, which is three years old.
    race.ageFlags[1] = 0;
    EXPECT_EQ(score(), 0) << "closed to three-year-olds";
    race.ageFlags[1] = 1;

    race.sexFlags[0] = 0;
    EXPECT_EQ(score(), 0) << "closed to colts";
    race.sexFlags[0] = 1;

    runner->officialRating[0] = -1;
    EXPECT_EQ(score(), 0) << "an unrated horse in a handicap";
    runner->officialRating[0] = 80;

    runner->energy = 300;
    EXPECT_EQ(score(), 0) << "too tired";
    runner->energy = 1000;

    race.distance = runner->aptitudeFurlongs(0, 0) + 8;
    EXPECT_EQ(score(), 0) << "far beyond its distance";
}

TEST_F(entryScoreTest, APlayersHorseOrAnotherYardsHorseScoresZero) {
    auto other = gc::trainer::makeComputer(2);
    other->id = 2;
    // The horse belongs to the first trainer, so the second gets zero for the same race and row.
    EXPECT_EQ(other->raceEntryScore(runner.get(), race, 0, 3, 0, 0, 0, 0), 0);
    owner->isPlayer = 1;
    EXPECT_EQ(score(), 0);
    owner->isPlayer = 0;
}

TEST_F(entryScoreTest, ATrialWinnerIsCappedAtAHundred) {
    race.raceType = 12;
    race.showcaseNumber = 3;
    // An exact 100 shows that the trial win lifts the score right up to the cap.
    EXPECT_EQ(score(3, 1), 100);
}

TEST_F(entryScoreTest, AMaidenWithManyRunsIsRefused) {
    race.raceType = 1;
    runner->maidenFlags[0] = 1;
    std::snprintf(runner->formFiguresFlat, sizeof runner->formFiguresFlat, "45678");
    for (int k = 0; k < 30; ++k) EXPECT_EQ(score(), 0);
    runner->maidenFlags[0] = 0;
    runner->formFiguresFlat[0] = '\0';
    EXPECT_EQ(score(), 0) << "no longer a maiden";
}

TEST_F(entryScoreTest, AnUnracedMaidenGainsForty) {
    race.raceType = 1;
    runner->maidenFlags[0] = 1;
    runner->formFiguresFlat[0] = '\0';
    runner->runs[0] = runner->runs[1] = 0;
    // 90 + 40 from the maiden rule, less at most the distance rule's doubling.
    int best = 0;
    // 90 + 40 is 130, cut to 100. A single score may be lowered by the distance rule, so the best
    // of twenty is compared.
    for (int k = 0; k < 20; ++k) best = std::max(best, score());
    EXPECT_EQ(best, 100);
}
