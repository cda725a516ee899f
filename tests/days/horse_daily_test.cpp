/*
 * Checks what a day, a race, training and breeding do to a horse's fields. Each test starts from
 * the same prepared horse, sets the few fields that matter and calls the method under test. Where
 * a method draws random numbers, the test accepts a range, repeats the call until the event
 * happens, or compares a share over many rounds. The schedule, the date and the training option
 * are globals that the methods read, so they are set before the call.
 */
#include <gtest/gtest.h>

#include <memory>

#include "util/random.h"
#include "world/game_options.h"
#include "world/game_text_table.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/racing_rules.h"
#include "world/season_table.h"
#include "world/trainer.h"

namespace {

using gc::horse;

// A UK world with a computer trainer of skill 0 and a player's trainer; the
// horse under test is a fit, rested three-year-old.
class HorseDailyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fixed seed gives the same draws on each run, so the tests that count shares cannot
        // fail now and then by chance.
        setRandomState(777);
        theWorld.schedule = 1;
        theWorld.today = 100;
        theGameOptions.trainingFlag = 1;
        theSeasonTable.courseCount = 40;
        theSeasonTable.fSectionCourseCount = 3;
        computer = gc::trainer::makeComputer(1);
        computer->skill = 0;
        player = gc::trainer::makePlayer(100000);
        h = std::make_unique<horse>(300, 0, 1);
        h->energy = 7000;
        h->fitness = 30;
        h->conditionLevel = 50;
        h->injuryDays = 0;
        // A daily update leaves -1 as it is, while a count such as 5 goes up by one on each call.
        h->daysSinceRun[0] = h->daysSinceRun[1] = -1;
        h->age = 3;
    }
    // One test sets the flag to 0, and the option outlives the fixture, so it is put back here
    // even when a check has failed.
    void TearDown() override { theGameOptions.trainingFlag = 1; }

    // The trainers are declared before the horse so that they are destroyed after it; h holds a
    // bare pointer to one of them.
    std::unique_ptr<gc::trainer> computer;
    std::unique_ptr<gc::trainer> player;
    std::unique_ptr<horse> h;
};

TEST_F(HorseDailyTest, TwoUpdatesOfOneDayStepOnce) {
    h->pTrainer = player.get();
    h->daysSinceRun[0] = 5;
    h->developmentDays = 10;
    h->dailyUpdate(101);
    // The values after the first update are the reference: the second call names the same day,
    // 101, so the step must leave them alone.
    const int condition = h->conditionLevel;
    const int weight = h->weight;
    h->dailyUpdate(101);
    EXPECT_EQ(h->lastDayStep, 101);
    EXPECT_EQ(h->conditionLevel, condition);
    EXPECT_EQ(h->weight, weight);
    // The counters run on each call; only the step is once a day.
    EXPECT_EQ(h->daysSinceRun[0], 7);
    EXPECT_EQ(h->daysSinceRun[1], -1);
    EXPECT_EQ(h->developmentDays, 12);
}

TEST_F(HorseDailyTest, InjuriesHealADayAtATime) {
    h->pTrainer = player.get();
    // Two updates bring 2 down to 0, and the third shows that the count stops there and does not
    // go below.
    h->injuryDays = 2;
    h->dailyUpdate(101);
    EXPECT_EQ(h->injuryDays, 1);
    h->dailyUpdate(102);
    h->dailyUpdate(103);
    EXPECT_EQ(h->injuryDays, 0);
}

TEST_F(HorseDailyTest, FitnessStaysWithinItsRange) {
    h->pTrainer = player.get();
    // 58 + 5 = 63 is cut to 60, and 2 - 5 is raised to 0. The energy of 7000 leaves the first gain
    // whole.
    h->fitness = 58;
    h->addFitness(5);
    EXPECT_EQ(h->fitness, 60);
    h->fitness = 2;
    h->addFitness(-5);
    EXPECT_EQ(h->fitness, 0);
    // Low energy gives only its share of a gain: 400 of 800 is half.
    h->energy = 400;
    h->fitness = 10;
    // The gain is 8 * 400 / 800 = 4, which takes 10 to 14.
    h->addFitness(8);
    EXPECT_EQ(h->fitness, 14);
}

TEST_F(HorseDailyTest, ConditionGainsAndLosses) {
    // The start value and the days since the last run go into the horse before the call. The
    // bounds low and high differ just where a random part is drawn.
    struct change {
        bool ofPlayer;
        int start;
        int n;
        int daysSinceRun;
        int low;
        int high;
    };
    // All divisions are in whole numbers: 50 + 9 - 3 = 56 for the player, 50 + 4 = 54 for the
    // computer, and 1 / 2 = 0 is lifted to 1. After a recent run 41 - 10 leaves 31, and 6 to 8
    // less gives 23 to 25.
    const change cases[] = {
        {true, 50, 9, -1, 56, 56},   // a player's horse keeps n - n / 3
        {false, 50, 9, -1, 54, 54},  // a computer's n / 2
        {false, 50, 1, -1, 51, 51},  // at least 1
        {true, 79, 9, -1, 80, 80},   // at most 80
        {false, 41, -10, -1, 40, 40},  // a computer's horse stays at 40
        {true, 41, -10, -1, 31, 31},
        {true, 41, -10, 2, 23, 25},  // two days after a run 6..8 more
        {true, 5, -10, -1, 0, 0},
    };
    for (const change& c : cases) {
        h->pTrainer = c.ofPlayer ? player.get() : computer.get();
        // The level is set afresh for each case, because addCondition works on what the case
        // before left behind.
        h->conditionLevel = static_cast<std::uint8_t>(c.start);
        h->daysSinceRun[0] = c.daysSinceRun;
        h->addCondition(c.n);
        EXPECT_GE(h->conditionLevel, c.low) << c.start << " " << c.n;
        EXPECT_LE(h->conditionLevel, c.high) << c.start << " " << c.n;
    }
}

TEST_F(HorseDailyTest, GeldingOnlyAColtOrHorseAndChargesTheTrainer) {
    h->pTrainer = player.get();
    h->sex = horse::gelding;
    EXPECT_EQ(h->geld(), 0);
    h->sex = horse::colt;
    h->temperament = 1;
    const auto before = player->balance;
    // The fee may be either of two amounts, so the balance is compared with the fee returned and
    // not with a fixed number. A result of 0 means that nothing was done.
    const int fee = h->geld();
    EXPECT_TRUE(fee == 400 || fee == 500) << fee;
    EXPECT_EQ(h->sex, horse::gelding);
    EXPECT_EQ(h->runFlag, 1);
    EXPECT_EQ(h->temperament, 0);
    EXPECT_EQ(player->balance, before - fee);
    h->sex = horse::filly;
    EXPECT_EQ(h->geld(), 0);
}

TEST_F(HorseDailyTest, ComputerGeldingNeverTouchesAPlayersHorse) {
    h->pTrainer = player.get();
    h->sex = horse::colt;
    h->unruly = 1;
    h->age = 9;
    h->officialRating[0] = -1;
    for (int i = 0; i < 200; ++i) h->computerGeldingCheck();
    EXPECT_EQ(h->sex, horse::colt);
    // The same horse under a computer trainer does get gelded. This shows that age, temper and
    // rating met the conditions, and that the owner alone protected it in the first loop.
    h->pTrainer = computer.get();
    for (int i = 0; i < 200 && h->sex == horse::colt; ++i) h->computerGeldingCheck();
    EXPECT_EQ(h->sex, horse::gelding);
}

TEST_F(HorseDailyTest, AMaleLosesItsBreedingStateAtTheTurn) {
    h->sex = horse::colt;
    // The arguments are the mateRef, the countdown and the matingPlayer. All three must be cleared
    // for a colt, although the countdown is not yet at its end.
    h->setBreedingState(55, 2, 3);
    h->dailyUpdate(101);
    EXPECT_EQ(h->mateRef, 0);
    EXPECT_EQ(h->matingPlayer, 0);
    EXPECT_EQ(h->breedingCountdown, 0);
}

TEST_F(HorseDailyTest, MaresFallInFoalMoreOftenInSpring) {
    // Two-year-old fillies keep a spring pregnancy only 1 time in 4 of 2 in 3.
    auto inFoalShare = [this](int day, int age) {
        int inFoal = 0;
        for (int i = 0; i < 3000; ++i) {
            h->sex = horse::filly;
            h->age = age;
            // Each round needs a step of its own, so lastDayStep goes back to 0 and the day passed
            // in is a new one. The season is taken from theWorld.today, which stays the same for
            // the whole share.
            h->lastDayStep = 0;
            // A countdown of 1 brings the mating to its result within this single step.
            h->setBreedingState(55, 2, 1);
            theWorld.today = day;
            h->dayStep(false, 1000 + i, 0, 0, 0);
            // The mate is kept while the mare is in foal and forgotten when the mating fails, so
            // mateRef must agree with inFoal either way.
            if (h->inFoal != 0) {
                ++inFoal;
                EXPECT_EQ(h->mateRef, 55);
            } else {
                EXPECT_EQ(h->mateRef, 0);
            }
            h->inFoal = 0;
        }
        return inFoal / 3000.0;
    };
    // Over 3000 rounds a share near 2/3 has a standard deviation of about 0.009, so a margin of
    // 0.04 is more than four deviations wide. The two-year-olds' share is 2/3 / 4, about 0.167.
    EXPECT_NEAR(inFoalShare(100, 5), 2.0 / 3, 0.04);
    EXPECT_NEAR(inFoalShare(200, 5), 1.0 / 3, 0.04);
    EXPECT_NEAR(inFoalShare(100, 2), 2.0 / 3 / 4, 0.03);
    // The day of the year wraps: day 365 + 100 is spring again.
    EXPECT_NEAR(inFoalShare(465, 5), 2.0 / 3, 0.04);
}

TEST_F(HorseDailyTest, BreedingStateTexts) {
    struct shown {
        int sex;
        int countdown;
        int inFoal;
        int text;
    };
    // For a mare a countdown of 5 gives text 801 and 1 gives 802, while being in foal turns the
    // latter into 803. A colt and a mare with no countdown share 804.
    for (shown s : {shown{horse::mare, 5, 0, 801}, shown{horse::mare, 1, 0, 802},
                    shown{horse::mare, 1, 1, 803}, shown{horse::colt, 1, 0, 804},
                    shown{horse::mare, 0, 0, 804}}) {
        h->sex = s.sex;
        h->setBreedingState(9, s.countdown, 2);
        h->inFoal = static_cast<std::uint8_t>(s.inFoal);
        int countdown = 0, foal = 0, who = 0;
        const char* text = nullptr;
        // The mateRef is the return value and the rest comes back through references. The numbers
        // are reported even for the colt, whose text is 804.
        EXPECT_EQ(h->breedingState(countdown, foal, who, text), 9);
        EXPECT_EQ(countdown, s.countdown);
        EXPECT_EQ(who, 2);
        EXPECT_STREQ(text, gameText(s.text)) << s.text;
    }
}

TEST_F(HorseDailyTest, InjuryChecks) {
    h->pTrainer = player.get();
    for (int i = 0; i < 200; ++i) {
        // The injury is cleared in each round, since days left from the round before would show up
        // in the result.
        h->injuryDays = 0;
        const int days = h->checkInjury(0, true, 0);
        EXPECT_GE(days, 3);
        EXPECT_LE(days, 34);
    }
    // Without hard work and without a race distance only the rare chances.
    int injured = 0;
    // The rare chances must strike at least once in 4000 checks but in fewer than 80, which is
    // under 2 percent.
    for (int i = 0; i < 4000; ++i) {
        h->injuryDays = 0;
        if (h->checkInjury(0, false, 0) > 0) ++injured;
    }
    EXPECT_GT(injured, 0);
    EXPECT_LT(injured, 80);
    // A check that finds nothing keeps an existing injury.
    h->injuryDays = 4;
    setRandomState(1);
    int kept = 0;
    for (int i = 0; i < 50; ++i) {
        h->injuryDays = 4;
        // The return value is the days the horse now has, so an untouched injury answers 4 and not
        // 0. Up to nine rounds may bring a new injury in its place.
        if (h->checkInjury(0, false, 3) == 4) ++kept;
    }
    EXPECT_GT(kept, 40);
}

TEST_F(HorseDailyTest, FitnessClassesAndReadiness) {
    struct band {
        int fitness;
        int fitnessClass;
    };
    // Each border is tried from both sides: 24 and 25, 42 and 43, 57 and 58.
    for (band b : {band{24, 0}, band{25, 1}, band{42, 1}, band{43, 2}, band{57, 2}, band{58, 3}}) {
        h->fitness = static_cast<std::uint8_t>(b.fitness);
        EXPECT_EQ(h->fitnessClass(), b.fitnessClass) << b.fitness;
    }
    h->fitness = 60;
    h->conditionLevel = 80;
    EXPECT_EQ(h->readiness(), 1);
    // One injured day outweighs top fitness and condition, in the readiness as well as in the
    // comment.
    h->injuryDays = 1;
    EXPECT_EQ(h->readiness(), 3);
    EXPECT_EQ(h->conditionComment(), 828);
}

TEST_F(HorseDailyTest, ConditionComments) {
    struct comment {
        int fitness;
        int conditionLevel;
        int energy;
        int low;
        int high;
    };
    // With condition 80 the text follows fitness down from 60 to 20. The last two rows show low
    // energy taking over: fitness 30 and condition 50 give 825 at energy 7000, but 820 at 600 and
    // 821 at 300.
    const comment cases[] = {
        {60, 80, 7000, 814, 815}, {53, 80, 7000, 816, 816}, {40, 80, 7000, 817, 817},
        {30, 80, 7000, 818, 818}, {20, 80, 7000, 819, 819}, {60, 50, 7000, 822, 822},
        {60, 65, 7000, 823, 823}, {54, 50, 7000, 824, 824}, {30, 50, 7000, 825, 825},
        {30, 70, 7000, 827, 827}, {30, 50, 600, 820, 820},  {30, 50, 300, 821, 821},
    };
    for (const comment& c : cases) {
        h->fitness = static_cast<std::uint8_t>(c.fitness);
        h->conditionLevel = static_cast<std::uint8_t>(c.conditionLevel);
        h->energy = c.energy;
        const int text = h->conditionComment();
        EXPECT_GE(text, c.low) << c.fitness << " " << c.conditionLevel << " " << c.energy;
        EXPECT_LE(text, c.high) << c.fitness << " " << c.conditionLevel << " " << c.energy;
    }
}

TEST_F(HorseDailyTest, TrainingSettings) {
    h->trainingEmphasis = 1;
    h->setTrainingEmphasis(5);
    EXPECT_EQ(h->trainingEmphasis, 2);
    h->setTrainingEmphasis(7);
    EXPECT_EQ(h->trainingEmphasis, 2);
    h->trainingLevel = 2;
    // With false the request is ignored. With true the special training is stored and
    // trainingLevel drops to 0, and a value such as 9 stores 0 instead.
    h->setSpecialTraining(3, false);
    EXPECT_EQ(h->specialTraining, 0);
    EXPECT_EQ(h->trainingLevel, 2);
    h->setSpecialTraining(3, true);
    EXPECT_EQ(h->specialTraining, 3);
    EXPECT_EQ(h->trainingLevel, 0);
    h->setSpecialTraining(9, true);
    EXPECT_EQ(h->specialTraining, 0);
    h->setSpecialTraining(2, true);
    // Stepping from 0 to 1 keeps the special training and the step to 2 ends it. After 3 the cycle
    // returns to 1 and does not pass through 0.
    EXPECT_EQ(h->cycleTrainingLevel(), 1);
    EXPECT_EQ(h->specialTraining, 2);
    EXPECT_EQ(h->cycleTrainingLevel(), 2);
    EXPECT_EQ(h->specialTraining, 0);
    EXPECT_EQ(h->cycleTrainingLevel(), 3);
    EXPECT_EQ(h->cycleTrainingLevel(), 1);
}

TEST_F(HorseDailyTest, SpecialTrainingWaitsForItsThreshold) {
    h->specialTraining = 1;
    // The first two calls only count up to 2, below the threshold of 3, so willingness cannot have
    // moved yet.
    h->trainingThreshold = 3;
    h->willingness = 4;
    h->specialTrainingProgress();
    h->specialTrainingProgress();
    EXPECT_EQ(h->specialProgress[1], 2);
    EXPECT_EQ(h->willingness, 4);
    // At the threshold the rise is a matter of chance, so the calls are repeated until it comes.
    // Later, 200 calls at willingness 10 show that 10 is the top.
    for (int i = 0; i < 200 && h->willingness == 4; ++i) h->specialTrainingProgress();
    EXPECT_EQ(h->willingness, 5);
    EXPECT_LE(h->specialProgress[1], 3);
    h->willingness = 10;
    for (int i = 0; i < 200; ++i) h->specialTrainingProgress();
    EXPECT_EQ(h->willingness, 10);
}

TEST_F(HorseDailyTest, EnergyIsNotSpentWithAutomaticWork) {
    h->energy = 5000;
    h->spendEnergy(1, 500, 10);
    EXPECT_EQ(h->energy, 5000);
    // Flag 0 turns the automatic work off, and only then does the same call cost energy. The exact
    // cost is left open; the result must be lower but not negative.
    theGameOptions.trainingFlag = 0;
    h->spendEnergy(1, 500, 10);
    EXPECT_LT(h->energy, 5000);
    EXPECT_GE(h->energy, 0);
}

TEST_F(HorseDailyTest, ARaceLosesConditionAndGainsFitness) {
    h->pTrainer = player.get();
    h->fitness = 40;
    h->conditionLevel = 80;
    h->toughness = 5;
    h->raceConditionLoss(10, false);
    // v = rand(4) + 20 + (64 - 40) - 10 + 20 = 54..57: a loss of 13 or 14.
    EXPECT_GE(h->conditionLevel, 66);
    EXPECT_LE(h->conditionLevel, 67);
    h->conditionLevel = 80;
    // With true the same race costs only 4, from 80 to 76, instead of 13 or 14.
    h->raceConditionLoss(10, true);
    EXPECT_EQ(h->conditionLevel, 76);
    // Fitness is still 40 at this point, so the race adds 4 to 6.
    h->raceFitness(0, 10);
    EXPECT_GE(h->fitness, 44);
    EXPECT_LE(h->fitness, 46);
}

}  // namespace

namespace {

TEST_F(HorseDailyTest, TodaysEntryGoesAcrossTheTurnOfTheYear) {
    // Australia's rows name days of the year, while today keeps counting.
    theWorld.schedule = 3;
    // Day 366 is day 1 of the second year, since 366 - 365 = 1. Compared directly with the stored
    // entry day of 1 it would not match, and the entry would stay on the horse.
    theWorld.today = 366;
    ASSERT_EQ(racingRules::rowToDay(1), 1);
    // Entries are numbered from 1, so a count of 1 means that index 1 is in use.
    h->entryCount = 1;
    h->entryDay[1] = 1;
    h->entryMeeting[1] = 1;
    h->entryRace[1] = 2;
    h->dailyUpdate(366);
    EXPECT_EQ(h->entryCount, 0);
    theWorld.schedule = 1;
}

}  // namespace
