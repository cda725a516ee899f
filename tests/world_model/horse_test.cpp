#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "util/random.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/pedigree_list.h"
#include "world/season_table.h"

namespace {

using gc::horse;

// Sets the schedule and course counts a generation reads, and puts them back.
class HorseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        savedSchedule = theWorld.schedule;
        savedCourses = theSeasonTable.courseCount;
        savedExcluded = theSeasonTable.fSectionCourseCount;
        theWorld.schedule = 1;
        theSeasonTable.courseCount = 40;
        theSeasonTable.fSectionCourseCount = 3;
    }
    void TearDown() override {
        theWorld.schedule = savedSchedule;
        theSeasonTable.courseCount = savedCourses;
        theSeasonTable.fSectionCourseCount = savedExcluded;
    }

  private:
    int savedSchedule = 0;
    int savedCourses = 0;
    int savedExcluded = 0;
};

// From generator state 12345 the draws are 7584, 19164, 25795, 22125, 5828,
// 23405, 27477, 5413, 29072, 23404, 14959, 14800, 20443, 21732, 9534, 14076,
// 21966, 10216, 26075, 3949, 10218, 8325, 11118, 15284, 2636, 10485, 21401,
// 3588, 1328, 27669, 21268, 2112, 12981, 31770, 4500, 22616, 6624, 20863,
// 15602, 28374, 15074, 13889, 22409, 25524, 12446, 29007, 1504, 7537, 2918 ...
// Slot 7 of the UK schedule, worked through step by step:
//  age 25 + 7584%70; colouring (7 mod 10) rand(2)=0; temperament: rand(6)=1
//  so 1; unruly: rand(10)=5, no; attitude 1+rand(5)=4, rand(2)=1 keeps it;
//  equipment: attitude 4 > 2, no draw; style 3+rand(4)=4, rand(14)=9;
//  stepTrait rand(3)=2, rand(5)=4 but style 4; willingness 1+9=10;
//  distances: d = 7, e = rand(2)=0, rand(3) unused, F = 7; going (7 mod 4 =
//  3) 5+rand(3)=5; all-weather rand(20)=14, none; aptitude 28+rand(4)-2 = 26;
//  jumps: p = 0.1, [1] = 72 (above 68); fall rand(2)=0 -> 0; obstacle
//  rand(5)=1 -> 0; peak age 6+2 = 8, rand(30)=19; F = 7 needs rand(10)=0, got
//  8: non-jumper, [1] = 26+rand(20)=31, [2] = 31+rand(11)-5 = 34, trait
//  1+rand(7)=4; a sprinter keeps its temperament; amplifier 1+6, rand(7)=6
//  so 4+rand(4)=5; effort 1+rand(3)=1; pace rand(20)=8 -> 0; fitness 20+9;
//  development 9, stalls 3, maturity 2; position rand(3)=0 -> 1; threshold
//  35+20, rand(10)=6 keeps it; favourite 1+rand(37)=2, rand(15)=13 -> 0;
//  quality (7 mod 12) 2, colt; band rand(10)=2: min 26+4, max 51+14, ability
//  31+rand(22)=38; toughness rand(9)+2 = 10; pre-race rand(10), rand(8)=6 so
//  rand(80)+56 = 103; energy 7000 (training level still 0); X = 40-7 = 33:
//  min 57, ability 68, max 98; stamina (104+220+160) x 0.46 = 222; speed
//  2-12+369-1-rand(2)=0 = 358, -5 = 353.
TEST_F(HorseTest, GenerationFollowsTheDrawOrder) {
    setRandomState(12345);
    horse h(7, 0, 1);
    EXPECT_EQ(h.seed, 7);
    EXPECT_EQ(h.serial, 1);
    EXPECT_EQ(h.age, 2);
    EXPECT_EQ(h.colouring, 0);
    EXPECT_EQ(h.temperament, 1);
    EXPECT_EQ(h.unruly, 0);
    EXPECT_EQ(h.attitude, 4);
    EXPECT_EQ(h.suitedEquipment, 0);
    EXPECT_EQ(h.runningStyle, 4);
    EXPECT_EQ(h.stepTrait, 2);
    EXPECT_EQ(h.willingness, 10);
    EXPECT_EQ(h.goingPreference, 5);
    EXPECT_EQ(h.allWeatherGoing, 0);
    EXPECT_EQ(h.distanceAptitude[0], 26);
    EXPECT_EQ(h.fallRisk, 0);
    EXPECT_EQ(h.obstaclePreference, 0);
    EXPECT_EQ(h.peakAge, 8);
    EXPECT_EQ(h.distanceAptitude[1], 31);
    EXPECT_EQ(h.distanceAptitude[2], 34);
    EXPECT_EQ(h.jumpingAbility, 0);
    EXPECT_EQ(h.jumpingCap, 0);
    EXPECT_EQ(h.jumpingTrait, 4);
    EXPECT_EQ(h.raceAmplifier, 5);
    EXPECT_EQ(h.effortScale, 1);
    EXPECT_EQ(h.paceTrait, 0);
    EXPECT_EQ(h.fitness, 29);
    EXPECT_EQ(h.development, 9);
    EXPECT_EQ(h.stallsSkill, 3);
    EXPECT_EQ(h.maturity, 2);
    EXPECT_EQ(h.positionTrait, 1);
    EXPECT_EQ(h.trainingThreshold, 55);
    EXPECT_EQ(h.favouriteCourse, 0);
    EXPECT_EQ(h.quality, 2);
    EXPECT_EQ(h.sex, horse::colt);
    EXPECT_EQ(h.abilityMin, 57);
    EXPECT_EQ(h.ability, 68);
    EXPECT_EQ(h.abilityMax, 98);
    EXPECT_EQ(h.toughness, 10);
    EXPECT_EQ(h.preRaceValue, 103);
    EXPECT_EQ(h.energy, 7000);
    EXPECT_EQ(h.conditionLevel, 80);
    EXPECT_EQ(h.staminaBase, 222);
    EXPECT_EQ(h.speed, 353);
}

TEST_F(HorseTest, GeneratedTwoYearOldsAreSound) {
    for (int slot : {1, 2, 13, 500, 2100, 2101, 2102, 2400}) {
        setRandomState(static_cast<std::uint32_t>(slot * 7919));
        horse h(slot, 3, 1);
        SCOPED_TRACE(slot);
        EXPECT_EQ(h.age, 2);
        EXPECT_EQ(h.officialRating[0], -1);
        EXPECT_EQ(h.officialRating[1], -1);
        EXPECT_EQ(h.lastDayStep, 9999);
        EXPECT_EQ(h.flatOnly, 1);
        EXPECT_EQ(h.trainingLevel, 2);
        EXPECT_EQ(h.maidenFlags[0], 1);
        EXPECT_EQ(h.maidenFlags[1], 1);
        EXPECT_EQ(h.entryCount, 0);
        EXPECT_GE(h.abilityMin, 0);
        EXPECT_LT(h.abilityMin, h.ability);
        EXPECT_LE(h.ability, h.abilityMax);
        EXPECT_LE(h.abilityMax, 140);
        EXPECT_GE(h.speed, 220);
        EXPECT_LE(h.speed, 370);
        EXPECT_GE(h.acceleration, 10);
        EXPECT_LE(h.acceleration, 45);
        EXPECT_GE(h.breedFlatDistance, 5);
        EXPECT_LE(h.breedFlatDistance, 20);
        EXPECT_EQ(h.breedJumpsDistance % 4, 0);
        EXPECT_GE(h.breedJumpsDistance, 16);
        EXPECT_LE(h.breedJumpsDistance, 36);
        EXPECT_EQ(h.seed, slot + 3);
        EXPECT_EQ(h.homeSchedule, 1);
        EXPECT_EQ(h.ratingAtBigWin[0], -1);
        EXPECT_EQ(h.daysSinceRun[1], -1);
        EXPECT_STREQ(h.formFiguresFlat, "");
        EXPECT_EQ(h.attributesAtBirth.speed, h.speed);
        EXPECT_LE(h.attributesAtBirth.ability, h.attributesAtBirth.abilityMax);
    }
}

TEST_F(HorseTest, SeedDecidesQualityAndSex) {
    struct {
        int slot;
        int offset;
        int quality;
        int sex;
    } cases[] = {
        {12, 0, 1, horse::filly},   {13, 2, 1, horse::colt},   {20, 1, 3, horse::colt},
        {4, 0, 2, horse::filly},    {2101, 0, 1, horse::colt}, {2102, 0, 3, horse::filly},
        {2400, 4, 3, horse::filly}, {15, 0, 1, horse::colt},
    };
    for (const auto& c : cases) {
        setRandomState(99);
        horse h(c.slot, c.offset, 1);
        // Quality may fall with age only; at two it is as drawn.
        EXPECT_EQ(h.quality, c.quality) << c.slot << "+" << c.offset;
        EXPECT_EQ(h.sex, c.sex) << c.slot << "+" << c.offset;
    }
}

TEST_F(HorseTest, SetAgeTwoDrawsOnlyItsDevelopmentSpan) {
    setRandomState(1);
    horse h(7, 0, 1);
    h.distanceAptitude[0] = 48;  // 12 furlongs
    // From state 12345: 7584 % 500 = 84, 19164 % 5 = 4, 25795 % 7 = 0, so the
    // horse is green: 1 + 22125 % 2 = 2, lowered since 5828 % 6 = 2 is not 0.
    setRandomState(12345);
    h.setAge(2);
    EXPECT_EQ(h.developmentSpan, 284);
    EXPECT_EQ(h.developmentDays, (12 - 5) / 4 * 100);
    EXPECT_EQ(h.greenRuns, 1);
    EXPECT_EQ(h.officialRating[0], -1);
    std::uint32_t state = 12345;
    for (int i = 0; i < 5; ++i) state = state * 214013u + 2531011u;
    EXPECT_EQ(randomState(), state);
}

TEST_F(HorseTest, SetAgeFiveGivesRatingsAndTheYearsOfDevelopment) {
    setRandomState(4242);
    horse h(33, 0, 1);
    const int abilityAtTwo = h.ability;
    h.setAge(5);
    EXPECT_EQ(h.age, 5);
    EXPECT_GE(h.officialRating[0], 30);
    EXPECT_LE(h.officialRating[0], 130);
    EXPECT_EQ(h.developmentDays, 3 * 365);
    EXPECT_NE(h.ability, abilityAtTwo);
    EXPECT_NE(h.sex, horse::colt);  // a colt older than 3 is a horse or gelding
}

// Development years by hand. From state 12345 the draws are 7584, 19164,
// 25795, 22125, 5828, 23405, 27477, 5413, 29072 ...
TEST_F(HorseTest, YearlyDevelopmentByHand) {
    setRandomState(3);
    horse h(10, 0, 1);
    h.quality = 2;
    h.toughness = 5;
    h.distanceAptitude[0] = 40;

    // Normal developer (b = 0) at three: e = 14 + 7584 % 4 = 14, and the
    // ceiling rises by 4 first.
    h.maturity = 5;
    h.development = 5;
    h.abilityMin = 30;
    h.abilityMax = 80;
    h.ability = 50;
    h.age = 3;
    setRandomState(12345);
    h.yearlyDevelopment();
    EXPECT_EQ(h.abilityMax, 84);
    EXPECT_EQ(h.ability, 64);
    EXPECT_EQ(randomState(), 12345u * 214013u + 2531011u);

    // At seven: e = -6; 7584 % 2 = 0 lengthens the trip by 1 + 19164 % 2;
    // 25795 % 2 = 1 keeps the toughness; 22125 % 5 = 0 adds nothing more.
    h.ability = 60;
    h.age = 7;
    setRandomState(12345);
    h.yearlyDevelopment();
    EXPECT_EQ(h.distanceAptitude[0], 41);
    EXPECT_EQ(h.toughness, 5);
    EXPECT_EQ(h.ability, 54);
    EXPECT_EQ(h.quality, 2);

    // A late developer (b = 2) at ten: the same draws (rand(1) draws too),
    // then the floor and ceiling drop and e -= 8; quality falls from age 9.
    h.maturity = 1;
    h.development = 1;
    h.distanceAptitude[0] = 40;
    h.ability = 60;
    h.age = 10;
    setRandomState(12345);
    h.yearlyDevelopment();
    EXPECT_EQ(h.abilityMin, 26);
    EXPECT_EQ(h.abilityMax, 76);
    EXPECT_EQ(h.ability, 46);
    EXPECT_EQ(h.quality, 1);
    std::uint32_t state = 12345;
    for (int i = 0; i < 4; ++i) state = state * 214013u + 2531011u;
    EXPECT_EQ(randomState(), state);
}

TEST_F(HorseTest, TemperamentDecayGivesADifficultHorseASecondChance) {
    setRandomState(3);
    horse h(10, 0, 1);
    // Seven draws on from 12345 come 5413 and 29072: the first chance (1 in 3
    // at three, 1 in 10 later) misses, the second (1 in 8, 1 in 16) hits.
    std::uint32_t start = 12345;
    for (int i = 0; i < 7; ++i) start = start * 214013u + 2531011u;
    for (int age : {3, 5}) {
        h.temperament = 3;
        h.age = age;
        setRandomState(start);
        h.temperamentDecay();
        EXPECT_EQ(h.temperament, 2) << age;
    }
    h.temperament = 0;
    setRandomState(start);
    h.temperamentDecay();
    EXPECT_EQ(randomState(), start);  // a calm horse draws nothing
}

TEST_F(HorseTest, DataDistancesByHand) {
    setRandomState(3);
    horse h(40, 0, 1);
    ASSERT_EQ(h.age, 2);
    // Seed 40: F = 0 x 2 + 8. attitude 1 + 7584 % 5 = 5, replaced since
    // 19164 % 5 = 4: 2 + 25795 % 4 = 5; favourite 38 + 22125 % 3 = 38, dropped
    // (5828 % 15 = 8); going 3 + 23405 % 3 = 5; trip 32 + 27477 % 4 - 2 = 31.
    setRandomState(12345);
    h.setDataDistances(0, 0);
    EXPECT_EQ(h.attitude, 5);
    EXPECT_EQ(h.favouriteCourse, 0);
    EXPECT_EQ(h.goingPreference, 5);
    EXPECT_EQ(h.distanceAptitude[0], 31);
    // A two-year-old takes the young distance when one is given.
    setRandomState(12345);
    h.setDataDistances(6, 14);
    EXPECT_EQ(h.distanceAptitude[0], 23);
}

TEST_F(HorseTest, JumperPathByHand) {
    setRandomState(3);
    horse h(9, 0, 1);
    // One draw on from 12345: 19164, 25795, 22125, 5828, 23405, 27477, 5413,
    // 29072, 23404, 14959, 14800, 20443, 21732, 9534, 14076, 21966, 10216,
    // 26075, 3949, 10218, 8325, 11118.
    // d = 9, e = 0 (25795 unused): F = 9; going 3 + 0; no all-weather (8);
    // trip 36 + 1 - 2 = 35; p = 0.25: [1] = 84, v = 2; fall: 27477 odd, 5413
    // % 8 = 5, 1 + 29072 % 5 = 3; obstacle 23404 % 5 = 4 keeps 1; peak age
    // 6 + 1, 14800 % 30 = 10; F = 9 and 20443 % 20 = 3: a jumper; 21732 % 5 =
    // 2: [1] = 84 + 9 - 12 = 81; [2] = 81 + 0 - 8 = 73, kept since 21966 % 3
    // = 0; 10216 % 20 = 16 gives jumping: 26075 % 30 = 5, ability 1 + 1; cap
    // 10218 % 20 = 18, 5 + 0; trait 2 + 5 / 3 + 1.
    std::uint32_t start = 12345u * 214013u + 2531011u;
    setRandomState(start);
    h.drawDistances(9);
    EXPECT_EQ(h.goingPreference, 3);
    EXPECT_EQ(h.allWeatherGoing, 0);
    EXPECT_EQ(h.distanceAptitude[0], 35);
    EXPECT_EQ(h.fallRisk, 3);
    EXPECT_EQ(h.obstaclePreference, 1);
    EXPECT_EQ(h.peakAge, 7);
    EXPECT_EQ(h.distanceAptitude[1], 81);
    EXPECT_EQ(h.distanceAptitude[2], 73);
    EXPECT_EQ(h.jumpingAbility, 2);
    EXPECT_EQ(h.jumpingCap, 5);
    EXPECT_EQ(h.jumpingTrait, 4);
    for (int i = 0; i < 22; ++i) start = start * 214013u + 2531011u;
    EXPECT_EQ(randomState(), start);
}

TEST_F(HorseTest, InitialRatingsByHand) {
    setRandomState(5);
    horse h(7, 0, 1);
    h.quality = 2;
    h.nationality = 0;
    // Age 3, class 2, no jumps: B = 7 + 7584%4 + 10 = 17; (65 + 17 - 3) x 0.96.
    h.ability = 60;
    h.age = 3;
    setRandomState(12345);
    h.initialRatings(false);
    EXPECT_EQ(h.officialRating[0], 75);
    EXPECT_EQ(h.officialRating[1], -1);

    // Age 4 with jumps: rand(7) = 3, but age 4 stays flat; B from 19164.
    h.age = 4;
    setRandomState(12345);
    h.initialRatings(true);
    EXPECT_EQ(h.officialRating[0], 74);
    EXPECT_EQ(h.flatOnly, 1);
    EXPECT_EQ(h.officialRating[1], -1);

    // Age 9, class 3: rand(22) = 16, a jumps career: 75 + 25 + 0 + 10 = 110;
    // flat 65 + (25 + 3 + 10) - 9 - 9 = 85, x 0.96 = 81.
    h.age = 9;
    h.ability = 90;
    setRandomState(12345);
    h.initialRatings(true);
    EXPECT_EQ(h.officialRating[1], 110);
    EXPECT_EQ(h.officialRating[0], 81);
    EXPECT_EQ(h.flatOnly, 0);
    EXPECT_EQ(h.sectionsRaced, 10);
    EXPECT_EQ(h.sectionsWide, 1);

    // A foreign horse gets 6 more before the factor.
    h.age = 3;
    h.ability = 60;
    h.nationality = 2;
    setRandomState(12345);
    h.initialRatings(false);
    EXPECT_EQ(h.officialRating[0], static_cast<int>((65 + 6 + 17 - 3) * 0.96));
}

TEST_F(HorseTest, AbilityBoundsHold) {
    setRandomState(3);
    horse h(10, 0, 1);
    h.addMaxAbility(200);
    EXPECT_EQ(h.abilityMax, 140);
    h.addMinAbility(-100);
    EXPECT_EQ(h.abilityMin, 0);
    h.addMinAbility(500);
    EXPECT_EQ(h.abilityMin, 139);
    h.addMaxAbility(-500);
    EXPECT_EQ(h.abilityMax, 140);
    h.addAbility(-1000);
    EXPECT_EQ(h.ability, 139);
}

TEST_F(HorseTest, AptitudeFurlongsRoundsHalvesUp) {
    setRandomState(3);
    horse h(10, 0, 1);
    EXPECT_EQ(h.aptitudeFurlongs(0, 23), 6);
    EXPECT_EQ(h.aptitudeFurlongs(0, 22), 6);
    EXPECT_EQ(h.aptitudeFurlongs(0, 21), 5);
    h.distanceAptitude[0] = 31;
    EXPECT_EQ(h.aptitudeFurlongs(0, 0), 8);
    EXPECT_FALSE(h.isSprinter());
    h.distanceAptitude[0] = 29;
    EXPECT_TRUE(h.isSprinter());
    h.distanceAptitude[0] = 54;  // 14 furlongs: a stayer in the UK
    EXPECT_TRUE(h.isStayer());
    h.distanceAptitude[0] = 52;  // 13: a stayer only elsewhere
    EXPECT_FALSE(h.isStayer());
    theWorld.schedule = 2;
    EXPECT_TRUE(h.isStayer());
}

TEST_F(HorseTest, FormFiguresScrollAndTakeSeparators) {
    setRandomState(3);
    horse h(10, 0, 1);
    struct {
        const char* before;
        int code;
        const char* after;
    } cases[] = {
        {"12-34567", 8, "2-345678"},
        {"12-", 100, "12/"},
        {"12/", 100, "12/"},
        {"", 100, ""},
        {"3", 100, "3-"},
        {"1", 101, "1d"},
        {"", 105, "B"},
        {"12345678", 12, "34567812"},
        {"12345678", 100, "2345678-"},
    };
    for (const auto& c : cases) {
        std::strcpy(h.formFiguresJumps, c.before);
        h.addFormFigure(c.code, 1);
        EXPECT_STREQ(h.formFiguresJumps, c.after) << c.before << " + " << c.code;
    }
    std::strcpy(h.formFiguresFlat, "21");
    h.addFormFigure(0, 0);
    EXPECT_STREQ(h.formFigures(0), "210");
}

TEST_F(HorseTest, CopySurvivesItsSource) {
    setRandomState(77);
    horse copy(0, 0, 0);
    {
        horse source(21, 1, 1);
        source.setName("Desert Orchid");
        gc::honourRecord win;
        win.kind = 7;
        source.honoursList.push_back(win);
        source.pPedigree = std::make_unique<pedigreeList>();
        auto sire = std::make_unique<horse>(0, 0, 0);
        sire->setName("Grey Sire");
        sire->staminaBase = 1;
        source.pPedigree->entries.push_back(std::move(sire));
        copy.copyValues(source);
        copy.copyFrom(source, false);
        EXPECT_NE(copy.pPedigree.get(), source.pPedigree.get());
    }
    EXPECT_STREQ(copy.name(), "Desert Orchid");
    EXPECT_EQ(copy.seed, 22);
    EXPECT_EQ(copy.serial, 1);
    ASSERT_EQ(copy.honoursCount(), 1);
    EXPECT_EQ(copy.honourFromNewest(1)->kind, 7);
    ASSERT_TRUE(copy.pPedigree);
    ASSERT_EQ(copy.pPedigree->entries.size(), 1u);
    EXPECT_STREQ(copy.pPedigree->entries[0]->name(), "Grey Sire");
    EXPECT_EQ(copy.pPedigree->entries[0]->staminaBase, 1);

    horse bare(0, 0, 0);
    bare.copyFrom(copy, true);
    EXPECT_FALSE(bare.pPedigree);
}

TEST_F(HorseTest, RenewFillsTheSlotWithANewTwoYearOld) {
    setRandomState(8);
    horse h(40, 2, 1);
    h.setName("Old Name");
    h.wins[0] = 3;
    h.officialRating[0] = 90;
    h.renew(2, "New Name", 1234);
    EXPECT_STREQ(h.name(), "New Name");
    EXPECT_EQ(h.nameRef, 1234);
    EXPECT_EQ(h.serial, 2);
    EXPECT_EQ(h.age, 2);
    EXPECT_EQ(h.wins[0], 0);
    EXPECT_EQ(h.officialRating[0], -1);
    // The new horse is drawn from seed + offset again: 42 + 2 is even.
    EXPECT_EQ(h.sex, horse::filly);
}

TEST_F(HorseTest, SetupFromData) {
    setRandomState(8);
    horse h(40, 0, 1);
    const int ability = h.ability;
    EXPECT_FALSE(h.setupFromData(9, 3, 5, 0, 0));
    EXPECT_EQ(h.nationality, 0u);
    EXPECT_EQ(h.ability, ability);
    EXPECT_EQ(h.age, 2);

    ASSERT_TRUE(h.setupFromData(2, 3, 5, 0, 12));
    EXPECT_EQ(h.nationality, 2u);
    EXPECT_EQ(h.age, 3 + 40 % 3);
    EXPECT_GE(h.distanceAptitude[0], 12 * 4 - 2);
    EXPECT_LE(h.distanceAptitude[0], 12 * 4 + 1);
    EXPECT_EQ(h.jumpingCap, 0);  // nationality 2 in the UK has no jumping
    EXPECT_EQ(h.attributesAtBirth.speed, h.speed);

    // An age range written backwards gives the lower age.
    ASSERT_TRUE(h.setupFromData(0, 6, 4, 0, 0));
    EXPECT_EQ(h.age, 6);
}

TEST_F(HorseTest, SexAndKindTexts) {
    setRandomState(8);
    horse h(40, 0, 1);
    char kind[20];
    h.kindName(kind, sizeof kind);
    EXPECT_STREQ(kind, "Racehorse");
    h.sex = horse::gelding;
    EXPECT_TRUE(h.isMale());
    EXPECT_TRUE(h.isGelding());
    EXPECT_FALSE(h.isEntire());
    h.sex = horse::mare;
    EXPECT_TRUE(h.isFemale());
    EXPECT_TRUE(h.matchesSerial(h.serial));
    h.sex = horse::filly;
    h.age = 4;
    h.ageOneYear();
    EXPECT_EQ(h.sex, horse::mare);
}

}  // namespace
