/*
 * Checks the racing rules against fixed numbers, from race types and prize money to calendar days,
 * courses and grades. Several rules take no world argument and read the shared world instead, so a
 * test sets it first, through use(...) or by writing to theWorld, and then compares results. Rules
 * that draw random numbers are run from a fixed seed, either to replay the same draws by hand or
 * to make a long run of samples repeatable.
 */
#include <gtest/gtest.h>

#include "util/random.h"
#include "world/course.h"
#include "world/game_world.h"
#include "world/racing_rules.h"
#include "world_position.h"

using RacingRules = worldPosition;

// Type 0 answers a token that names no race type, such as "G4". Tokens are matched as text: "120"
// gives type 8, not a number read from its digits.
TEST_F(RacingRules, RaceTypeTokensAndFamilies) {
    EXPECT_EQ(racingRules::raceTypeFromToken("M"), 1);
    EXPECT_EQ(racingRules::raceTypeFromToken("nhf"), 19);
    EXPECT_EQ(racingRules::raceTypeFromToken("g2h"), 16);
    EXPECT_EQ(racingRules::raceTypeFromToken("120"), 8);
    EXPECT_EQ(racingRules::raceTypeFromToken("G4"), 0);
    EXPECT_EQ(racingRules::raceTypeFromToken(""), 0);
    // The round trip also proves the tokens distinct, since two types sharing one could not both
    // come back as themselves.
    for (int type = 1; type <= 19; ++type)
        EXPECT_EQ(racingRules::raceTypeFromToken(racingRules::raceTypeToken(type)), type);

    EXPECT_TRUE(racingRules::isLowHandicap(4));
    EXPECT_FALSE(racingRules::isLowHandicap(5));
    EXPECT_TRUE(racingRules::isHandicap(8));
    EXPECT_FALSE(racingRules::isHandicap(9));
    EXPECT_TRUE(racingRules::isListedOrGroup(12));
    EXPECT_EQ(racingRules::groupLevel(10), 3);
    EXPECT_EQ(racingRules::groupLevel(12), 1);
    EXPECT_EQ(racingRules::groupLevel(15), 0);
    EXPECT_EQ(racingRules::gradeLevel(17), 1);
    const int classes[20] = {0, 1, 1, 1, 1, 1, 1, 1, 1, 3, 4, 4, 4, 0, 0, 0, 0, 0, 0, 0};
    for (int type = 0; type <= 19; ++type) EXPECT_EQ(racingRules::statsClass(type), classes[type]);
}

TEST_F(RacingRules, FormBookFilters) {
    EXPECT_TRUE(racingRules::matchesRaceFilter(1, 14, 0, 0));
    EXPECT_TRUE(racingRules::matchesRaceFilter(2, 13, 0, 0));
    EXPECT_TRUE(racingRules::matchesRaceFilter(4, 2, 0, 0));
    EXPECT_TRUE(racingRules::matchesRaceFilter(6, 11, 0, 0));
    EXPECT_FALSE(racingRules::matchesRaceFilter(6, 16, 0, 0));
    EXPECT_TRUE(racingRules::matchesRaceFilter(8, 19, 0, 0));
    EXPECT_TRUE(racingRules::matchesRaceFilter(9, 1, 3, 0));
    EXPECT_TRUE(racingRules::matchesRaceFilter(9, 1, 0, 1));
    EXPECT_FALSE(racingRules::matchesRaceFilter(9, 1, 0, 0));
    EXPECT_FALSE(racingRules::matchesRaceFilter(10, 14, 0, 0));
}

TEST_F(RacingRules, GoingsAndReadings) {
    EXPECT_EQ(racingRules::goingCategory(2), 0);
    EXPECT_EQ(racingRules::goingCategory(5), 1);
    EXPECT_EQ(racingRules::goingCategory(7), 2);
    EXPECT_EQ(racingRules::goingCategory(8), 3);
    EXPECT_TRUE(racingRules::isAllWeatherGoing(10));
    EXPECT_FALSE(racingRules::isAllWeatherGoing(7));

    setRandomState(1);
    const std::uint32_t before = randomState();
    EXPECT_EQ(racingRules::goingReading(8), 0);
    EXPECT_EQ(randomState(), before);  // no draw for an all-weather going

    // Each going's readings stay in its wider range, and mostly in its own.
    const int low[8] = {0, 1, 1, 2, 2, 4, 4, 6};
    const int high[8] = {0, 5, 5, 7, 7, 9, 9, 9};
    for (int going = 1; going <= 7; ++going) {
        for (int i = 0; i < 200; ++i) {
            const int reading = racingRules::goingReading(going);
            EXPECT_GE(reading, low[going]);
            EXPECT_LE(reading, high[going]);
        }
    }
}

// Fixes the order of the draws as well as the result. The test draws by hand, rewinds the seed and
// expects the function to land on the same reading. A nonzero chance gives 1 + pick, so 1 to 3; a
// chance of 0, one in twenty, gives 3 + pick, so 3 to 5. Drawing the pick first would shift the
// sequence.
TEST_F(RacingRules, GoingReadingDrawsTheChanceFirst) {
    setRandomState(12345);
    const int chance = randomInt(20);
    const int pick = randomInt(3);
    setRandomState(12345);
    const int expected = chance != 0 ? 1 + pick : 3 + pick;
    EXPECT_EQ(racingRules::goingReading(1), expected);
}

// Places one to five earn 60, 23, 10, 5 and 2 percent, cut down to whole units. The shares need
// not add up to the prize: 10000 pays 6000 + 2300 + 1000 + 500 + 199 = 9999.
TEST_F(RacingRules, PrizeSharesAndPlaces) {
    EXPECT_EQ(racingRules::prizeShare(1, 10000), 6000);
    EXPECT_EQ(racingRules::prizeShare(2, 10000), 2300);
    EXPECT_EQ(racingRules::prizeShare(3, 10000), 1000);
    EXPECT_EQ(racingRules::prizeShare(4, 10000), 500);
    EXPECT_EQ(racingRules::prizeShare(5, 10000), 199);  // 0.02 in single precision is just below
    EXPECT_EQ(racingRules::prizeShare(5, 100), 1);
    EXPECT_EQ(racingRules::prizeShare(6, 10000), 0);

    EXPECT_TRUE(racingRules::eachWayPlaced(3, 8));
    EXPECT_FALSE(racingRules::eachWayPlaced(3, 7));
    EXPECT_TRUE(racingRules::eachWayPlaced(4, 16));
    EXPECT_FALSE(racingRules::eachWayPlaced(2, 4));
    EXPECT_TRUE(racingRules::finishedInRear(4, 4));
    EXPECT_FALSE(racingRules::finishedInRear(3, 4));
    EXPECT_TRUE(racingRules::finishedInRear(13, 16));

    // The result is 0 for the winner, 1 for a placed horse and 2 for an unplaced one. Second
    // counts from five runners, third from eight. Fourth of sixteen depends on the third argument:
    // 5 gives 1, 9 gives 2.
    EXPECT_EQ(racingRules::placing(1, 3, 1), 0);
    EXPECT_EQ(racingRules::placing(2, 4, 1), 2);
    EXPECT_EQ(racingRules::placing(2, 5, 1), 1);
    EXPECT_EQ(racingRules::placing(3, 7, 1), 2);
    EXPECT_EQ(racingRules::placing(3, 8, 1), 1);
    EXPECT_EQ(racingRules::placing(4, 16, 5), 1);
    EXPECT_EQ(racingRules::placing(4, 16, 9), 2);
    EXPECT_EQ(racingRules::placing(4, 15, 5), 2);
}

TEST_F(RacingRules, SectionalPointsAndThirds) {
    struct row {
        int furlongs;
        bool inFurlongs;
        int points[5];
    };
    // With the flag false, points are quarter-furlong steps: 12 furlongs end at 12 x 4 = 48, and
    // 44 is one furlong earlier. With it true they are whole furlongs and halfway rounds down, so
    // 15 gives 7. Six furlongs breaks the pattern with 4 as its second point and no fourth.
    const row rows[] = {{12, false, {8, 24, 0, 44, 48}},
                        {6, true, {2, 4, 0, 0, 6}},
                        {8, true, {2, 4, 0, 7, 8}},
                        {15, true, {2, 7, 0, 14, 15}},
                        {20, true, {2, 10, 0, 16, 20}}};
    for (const row& r : rows) {
        int points[5] = {};
        racingRules::sectionalPoints(r.furlongs, points, r.inFurlongs);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(points[i], r.points[i]) << r.furlongs << " " << i;
    }

    int first = -1;
    int last = -1;
    racingRules::raceThirdSteps(5, 1, first, last);  // 20 steps, a third is 6.67
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 7);
    // Bounds round to the nearest step, and a third starts one step after the previous one ends: 2
    // x 6.67 = 13.33 closes the second at 13, leaving 14 to 20 for the last.
    racingRules::raceThirdSteps(5, 2, first, last);
    EXPECT_EQ(first, 8);
    EXPECT_EQ(last, 13);
    racingRules::raceThirdSteps(5, 3, first, last);
    EXPECT_EQ(first, 14);
    EXPECT_EQ(last, 20);
    racingRules::raceThirdSteps(6, 2, first, last);  // 24 steps: exact thirds
    EXPECT_EQ(first, 9);
    EXPECT_EQ(last, 16);
    racingRules::raceThirdSteps(6, 4, first, last);
    EXPECT_EQ(first, 9);
    EXPECT_EQ(last, 16);
}

TEST_F(RacingRules, HorsesPerAgeBySchedule) {
    use(1, 0, 0);
    EXPECT_EQ(racingRules::horsesPerAge(2), 612);
    EXPECT_EQ(racingRules::horsesPerAge(13), 0);
    EXPECT_EQ(racingRules::horsesPerAge(1), 0);
    use(1, 1, 0);
    EXPECT_EQ(racingRules::horsesPerAge(2), 492);
    EXPECT_EQ(racingRules::horsesPerAge(13), 10);
    EXPECT_EQ(racingRules::horsesPerAge(14), 0);
    use(3, 1, 0);
    EXPECT_EQ(racingRules::horsesPerAge(7), 141);
}

TEST_F(RacingRules, MoneyBySchedule) {
    const std::int64_t expected[4] = {5000, 5000, 10000, 15000};
    for (int s = 0; s <= 3; ++s) {
        use(s, 0, 0);
        EXPECT_EQ(racingRules::moneyForSchedule(5000), expected[s]);
    }
    use(3, 0, 0);
    // The product is too large for 32 bits, so the arithmetic has to stay in 64 bits throughout.
    EXPECT_EQ(racingRules::moneyForSchedule(4000000000LL), 12000000000LL);
    EXPECT_EQ(racingRules::divideBy21(21), 1);  // 1/21 in single precision is just above
    EXPECT_EQ(racingRules::divideBy21(2100), 100);
    EXPECT_EQ(racingRules::divideBy21(20), 0);
    EXPECT_FLOAT_EQ(racingRules::percentOf(4, 1), 25.0f);
    EXPECT_FLOAT_EQ(racingRules::percentOf(0, 1), 0.0f);
    theWorld.playerCount = 3;
    EXPECT_EQ(racingRules::lastTrainerIndex(), 143);
}

TEST_F(RacingRules, RowsAndDays) {
    use(3, 0, 365);
    // Row 1 is today, so row 3 is 365 + 2 = 367, which wraps to day 2; dayToRow goes the other
    // way.
    EXPECT_EQ(racingRules::rowToDay(3), 2);
    EXPECT_EQ(racingRules::rowToDay(1), 365);
    EXPECT_EQ(racingRules::dayToRow(2), 3);
    EXPECT_EQ(racingRules::dayToRow(365), 1);
    EXPECT_TRUE(racingRules::rowCrossesYearEnd(2));
    EXPECT_FALSE(racingRules::rowCrossesYearEnd(1));

    use(3, 0, 400);  // today keeps counting: day 35 of the next year
    EXPECT_EQ(racingRules::rowToDay(1), 35);
    EXPECT_EQ(racingRules::dayToRow(40), 6);
    EXPECT_EQ(racingRules::dayToRow(35), 1);
    // The game year has turned with the calendar: row 1 is day 35 of it.
    EXPECT_FALSE(racingRules::rowCrossesYearEnd(1));
    EXPECT_TRUE(racingRules::rowCrossesYearEnd(332));

    use(1, 0, 100);
    EXPECT_EQ(racingRules::rowToDay(300), 399);  // only Australia wraps
    // Day 99 lies behind today, day 100, so it has no row and gives 0. The wrapped form takes it
    // as next year's: 99 + 365 - 100 + 1 = 365.
    EXPECT_EQ(racingRules::dayToRow(99), 0);
    EXPECT_EQ(racingRules::dayToRowWrapped(99), 365);
    EXPECT_EQ(racingRules::dayToRowWrapped(136), 37);

    // Wrapping starts above 366: 365 + 1 stays 366, while 365 + 2 = 367 becomes 2.
    EXPECT_EQ(racingRules::addDays(365, 1), 366);
    EXPECT_EQ(racingRules::addDays(365, 2), 2);
    EXPECT_EQ(racingRules::addDays(10, 5), 15);
}

TEST_F(RacingRules, SeasonOrderAndCalendar) {
    use(1, 0, 100);
    EXPECT_TRUE(racingRules::isPastDay(99));
    EXPECT_FALSE(racingRules::isPastDay(100));
    EXPECT_TRUE(racingRules::isEarlierDay(0, 99));
    EXPECT_FALSE(racingRules::isEarlierDay(50, 60));
    EXPECT_EQ(racingRules::daysSinceSeasonStart(100), 42);
    // The season starts on day 58 here, as 100 - 42 shows, so day 10 belongs to its tail: 365 - 58
    // + 10 = 317.
    EXPECT_EQ(racingRules::daysSinceSeasonStart(10), 317);
    theWorld.today = 40;  // before the season start: nothing is past
    EXPECT_FALSE(racingRules::isPastDay(10));
    // today counted on into the next year, whose year has turned: day 100 again.
    theWorld.today = 465;
    EXPECT_TRUE(racingRules::isPastDay(99));
    EXPECT_FALSE(racingRules::isPastDay(100));
    theWorld.today = 405;
    EXPECT_FALSE(racingRules::isPastDay(10));

    use(3, 0, 300);  // Australia, season 216..176
    EXPECT_TRUE(racingRules::isEarlierDay(300, 250));
    // Order follows the season, not the calendar: from a start at 216, day 100 comes after day 300
    // because it falls in the following year.
    EXPECT_FALSE(racingRules::isEarlierDay(300, 100));
    EXPECT_FALSE(racingRules::isEarlierDay(300, 310));
    EXPECT_TRUE(racingRules::isEarlierDay(50, 300));
    EXPECT_TRUE(racingRules::isEarlierDay(50, 20));
    EXPECT_FALSE(racingRules::isEarlierDay(50, 60));
    EXPECT_FALSE(racingRules::isEarlierDay(200, 100));  // between the season's end and start
    theWorld.today = 415;                               // day 50 of the next year
    EXPECT_TRUE(racingRules::isEarlierDay(0, 300));
    EXPECT_EQ(racingRules::daysSinceSeasonStart(10), 159);
    EXPECT_EQ(racingRules::daysSinceSeasonStart(216), 0);

    EXPECT_EQ(racingRules::dayOfYear(12, 31), 365);
    EXPECT_EQ(racingRules::dayOfYear(1, 1), 1);
    // 31 + 28 + 1 = 60. February has 28 days, so 29 February below gives 0, like the other
    // impossible dates.
    EXPECT_EQ(racingRules::dayOfYear(3, 1), 60);
    EXPECT_EQ(racingRules::dayOfYear(13, 1), 0);
    EXPECT_EQ(racingRules::dayOfYear(0, 1), 0);
    EXPECT_EQ(racingRules::dayOfYear(2, 29), 0);
    EXPECT_EQ(racingRules::dayOfYear(4, 0), 0);

    theWorld.today = 15;
    EXPECT_EQ(racingRules::weekday(), 1);
}

TEST_F(RacingRules, CourseLookupsByIdAndLayout) {
    course main;
    main.setKind(1);
    theWorld.courses[0][5] = &main;
    EXPECT_EQ(racingRules::getCourse(5, 0), &main);
    // Layout 1 is null until a layout is linked. Layout 7, asked for further down, falls back to
    // the main course instead.
    EXPECT_EQ(racingRules::getCourse(5, 1), nullptr);
    EXPECT_EQ(racingRules::isJumpsCourse(5, 0), 1);
    EXPECT_EQ(racingRules::isJumpsCourse(5, 1), 0);
    course* hurdles = main.addLinkedLayout("Hurdles");
    hurdles->setKind(2);
    EXPECT_EQ(racingRules::getCourse(5, 1), hurdles);
    EXPECT_EQ(racingRules::getCourse(5, 7), &main);
    EXPECT_EQ(racingRules::getCourse(0, 0), nullptr);
    EXPECT_EQ(racingRules::getCourse(69, 0), nullptr);
    EXPECT_EQ(racingRules::isJumpsLayout(*hurdles), 1);
    // The world holds a pointer to a local object, so the entry must be cleared before main goes
    // out of scope.
    theWorld.courses[0][5] = nullptr;
}

TEST_F(RacingRules, RandomJockeyNumbersStayInTheirGroup) {
    setRandomState(7);
    struct row {
        int jumps, group, low, high;
    };
    const row rows[] = {{0, 0, 1, 120},   {0, 1, 1, 60},    {0, 2, 61, 120},
                        {1, 0, 121, 220}, {1, 1, 121, 170}, {1, 2, 171, 220}};
    for (const row& r : rows) {
        int seenLow = 1000;
        int seenHigh = 0;
        // The exact ends of the range must turn up, so the sample has to be large against the
        // widest range of 120 numbers.
        for (int i = 0; i < 2000; ++i) {
            const int n = racingRules::randomJockeyNumber(r.jumps, r.group);
            seenLow = std::min(seenLow, n);
            seenHigh = std::max(seenHigh, n);
        }
        EXPECT_EQ(seenLow, r.low);
        EXPECT_EQ(seenHigh, r.high);
    }
}

TEST_F(RacingRules, Grades) {
    int maximum = 0;
    // 75 / 25 = 3, speed 60 of 150 is 40 % -> 3; 8 furlongs, full stamina.
    EXPECT_EQ(racingRules::overallGrade(8, 100, 100, 150, 60, 75, maximum), 6);
    EXPECT_EQ(maximum, 9);
    // Distance alone takes the grade from 6 to 4; half the stamina makes it 3 and a quarter makes
    // it 2. The rows after that hold it at 1 and at 9, though 250 / 25 alone would be 10.
    EXPECT_EQ(racingRules::overallGrade(12, 100, 100, 150, 60, 75, maximum), 4);
    EXPECT_EQ(racingRules::overallGrade(12, 50, 100, 150, 60, 75, maximum), 3);
    EXPECT_EQ(racingRules::overallGrade(12, 25, 100, 150, 60, 75, maximum), 2);
    EXPECT_EQ(racingRules::overallGrade(20, 0, 100, 150, 60, 75, maximum), 1);
    EXPECT_EQ(racingRules::overallGrade(8, 100, 100, 150, 150, 250, maximum), 9);
    // A top speed of 0 allows no percentage, so what remains is 50 / 25 = 2.
    EXPECT_EQ(racingRules::overallGrade(8, 100, 100, 0, 150, 50, maximum), 2);

    EXPECT_EQ(racingRules::staminaGrade(6, 10, 10, maximum), 1);
    EXPECT_EQ(racingRules::staminaGrade(8, 10, 10, maximum), 3);
    EXPECT_EQ(racingRules::staminaGrade(12, 10, 10, maximum), 6);
    EXPECT_EQ(racingRules::staminaGrade(15, 10, 10, maximum), 8);
    EXPECT_EQ(racingRules::staminaGrade(16, 10, 10, maximum), 9);
    EXPECT_EQ(racingRules::staminaGrade(16, 5, 10, maximum), 8);  // shortfall 5 of 10: half
    EXPECT_EQ(racingRules::staminaGrade(16, 4, 10, maximum), 7);  // shortfall 6 >= 10 / 4 x 3
    EXPECT_EQ(racingRules::staminaGrade(6, 0, 10, maximum), 1);
}

TEST_F(RacingRules, ImportedHorseNationality) {
    // Rows are the game, columns the horse's home, and index 0 is filler. The diagonal is 0
    // because that horse is not foreign. One home can give different numbers: home 2 is 3 in game
    // 1 but 2 in game 3.
    const int expected[4][4] = {{}, {0, 0, 3, 2}, {0, 3, 0, 2}, {0, 3, 2, 0}};
    for (int game = 1; game <= 3; ++game) {
        use(game, 0, 0);
        for (int home = 1; home <= 3; ++home)
            EXPECT_EQ(racingRules::foreignNationality(home), expected[game][home]);
    }
}

TEST_F(RacingRules, CurrentMeetingIsKeptInTheWorld) {
    racingRules::setCurrentMeeting(2);
    EXPECT_EQ(theWorld.currentMeeting, 2);
}
