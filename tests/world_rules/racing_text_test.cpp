/*
 * Checks the strings built for weights, distances, margins, times, dates, bands and race titles.
 * Expected strings such as {453} carry the number of a game text, so these tests prove which text
 * is chosen and not how it is worded. The unit options and the current day live in shared globals
 * that a test sets before the call. Trailing and doubled spaces in the expected strings are part
 * of the result and must match exactly.
 */
#include <gtest/gtest.h>

#include <string>

#include "game_texts_fixture.h"
#include "test_support/scratch.h"
#include "world/course.h"
#include "world/racing_rules.h"

using RacingText = gameTextsFixture;

TEST_F(RacingText, WeightsInEveryUnit) {
    char buf[40];
    struct row {
        int units, pounds;
        bool shortForm;
        const char* text;
    };
    // Unit 0 splits by 14: 100 is 7 x 14 + 2. Under a stone the stones are left out, and a single
    // pound loses its plural. The short form pads so that the pounds of "7  2" and "10 0" line up.
    // The unit 2 rows fit half the pounds less 7: 101 / 2 - 7 = 43.5. Zero or negative weights
    // give an empty string.
    const row rows[] = {{0, 100, false, "7st 2lbs"}, {0, 99, false, "7st 1lb"},
                        {0, 13, false, "13lbs"},     {0, 140, false, "10st 0lbs"},
                        {0, 100, true, "7  2"},      {0, 140, true, "10 0"},
                        {0, 0, false, ""},           {0, -5, false, ""},
                        {1, 100, false, "100lbs"},   {1, 100, true, "100"},
                        {2, 100, false, "43"},       {2, 101, false, "43.5"},
                        {2, 112, true, "49"},        {2, 0, false, ""}};
    for (const row& r : rows) {
        theGameOptions.weightUnits = static_cast<std::uint8_t>(r.units);
        EXPECT_STREQ(racingRules::weightToText(r.pounds, buf, r.shortForm), r.text)
            << "units " << r.units << " weight " << r.pounds;
        // The text must be in the caller's buffer too, not just behind the returned pointer.
        EXPECT_STREQ(buf, r.text);
    }
}

TEST_F(RacingText, DistancesInFurlongsMilesAndMetres) {
    char buf[40];
    EXPECT_STREQ(racingRules::distanceToText(buf, 16), "2m  ");
    EXPECT_STREQ(racingRules::distanceToText(buf, 5), "5f");
    // Eight furlongs make a mile, so 10 is 1 mile and 2 furlongs. Distances from 5 to 36 furlongs
    // have a text; 4 and 37, just outside, give dashes.
    EXPECT_STREQ(racingRules::distanceToText(buf, 10), "1m 2f");
    EXPECT_STREQ(racingRules::distanceToText(buf, 36), "4m 4f");
    EXPECT_STREQ(racingRules::distanceToText(buf, 4), "---");
    EXPECT_STREQ(racingRules::distanceToText(buf, 37), "---");
    theGameOptions.distanceUnits = 1;
    // In metres a furlong counts as 200, so 6 gives 1200.
    EXPECT_STREQ(racingRules::distanceToText(buf, 6), "1200m ");
    EXPECT_STREQ(buf, "1200m ");
    EXPECT_STREQ(racingRules::distanceToText(buf, 3), "---");
}

TEST_F(RacingText, BeatenMargins) {
    // Starts as true so that the first row proves the function clears it.
    bool beyond = true;
    struct row {
        unsigned int units;
        const char* text;
    };
    // A quarter length is 23 units and a full one 92. The quarters are cut down: 150 / 23 gives 6,
    // which is 1 1/2 lengths, and 1380 is exactly 15 lengths, the last margin written as a number.
    // Below 23, units from 10 up still count as a quarter, while 5 to 9 and 0 to 4 have texts of
    // their own.
    const row rows[] = {{150, "1 1/2L"}, {15, "1/4L"},   {100, "1 L"},    {2000, "{121}"},
                        {0, "{119}"},    {4, "{119}"},   {5, "{120}"},    {9, "{120}"},
                        {10, "1/4L"},    {23, "1/4L"},   {46, "1/2L"},    {69, "3/4L"},
                        {184, "2 L"},    {1380, "15 L"}, {1381, "{121}"}, {99999, "{121}"}};
    for (const row& r : rows) {
        EXPECT_STREQ(racingRules::marginToText(r.units, 3, beyond), r.text) << r.units;
        EXPECT_FALSE(beyond);
    }
    // Text 805: 804 is the breeding state.
    EXPECT_STREQ(racingRules::marginToText(100000, 3, beyond), "{805}");
    EXPECT_TRUE(beyond);

    // Each slot keeps its own text.
    const char* first = racingRules::marginToText(150, 0, beyond);
    // Both pointers are compared after the second call, so a buffer shared between slots would
    // show up as a changed first text.
    const char* second = racingRules::marginToText(46, 1, beyond);
    EXPECT_STREQ(first, "1 1/2L");
    EXPECT_STREQ(second, "1/2L");
    EXPECT_STREQ(racingRules::marginToText(46, 31, beyond), "1/2L");  // out of range: slot 0
}

TEST_F(RacingText, RaceAndShortTimes) {
    EXPECT_STREQ(racingRules::raceTimeText(65230, 0), "1:05.23");
    // Times are in milliseconds, and the second argument is a time to compare with, 0 meaning
    // none. The difference is rounded to tenths: 65230 - 66000 = -770 shows as -0.8. A difference
    // of -69 rounds to zero and is written with a plus sign.
    EXPECT_STREQ(racingRules::raceTimeText(65230, 66000), "1:05.23 [-0.8]");
    EXPECT_STREQ(racingRules::raceTimeText(66000, 65230), "1:06.00 [+0.8]");
    EXPECT_STREQ(racingRules::raceTimeText(65230, 65299), "1:05.23 [+0.0]");
    EXPECT_STREQ(racingRules::raceTimeText(59050, 0), "59.05");
    // Past a minute the seconds keep two digits.
    EXPECT_STREQ(racingRules::raceTimeText(120000, 0), "2:00.00");
    EXPECT_STREQ(racingRules::raceTimeText(75120, 0), "1:15.12");
    EXPECT_STREQ(racingRules::raceTimeText(5400, 0), "5.40");
    EXPECT_STREQ(racingRules::raceTimeText(125000, 100000), "2:05.00 [+25.0]");
    EXPECT_STREQ(racingRules::raceTimeText(0, 0), "{429}");

    EXPECT_STREQ(racingRules::shortTimeText(65230, 0), "1:05.2");
    // The second argument is a minimum width: the six characters are padded to eight, and a longer
    // text is not cut. Tenths are cut rather than rounded, so 9999 gives 9.9. A width of 500 stops
    // at 63 characters.
    EXPECT_STREQ(racingRules::shortTimeText(65230, 8), "1:05.2  ");
    EXPECT_STREQ(racingRules::shortTimeText(9999, 2), "9.9");
    EXPECT_STREQ(racingRules::shortTimeText(0, 8), "{429}");
    EXPECT_EQ(std::string(racingRules::shortTimeText(1000, 500)).size(), 63u);
}

TEST_F(RacingText, Dates) {
    theWorld.today = 15;  // today's weekday is 15 % 7 = 1
    EXPECT_STREQ(raceDateText(0, 1, false), "1 Jan");
    // The day number counts from 1 January as day 1, so 32 is 31 + 1, the first of February. A
    // first argument of 1 adds the year.
    EXPECT_STREQ(raceDateText(1, 32, false), "1 Feb 2008");
    // Day 365 lies 350 days, or 50 whole weeks, after day 15, so both share a weekday.
    EXPECT_STREQ(raceDateText(0, 365, true), "Mon 31 Dec");
    EXPECT_STREQ(raceDateText(1, 366, false), "1 Jan 2009");
    EXPECT_STREQ(raceDateText(0, 0, true), "Mon ");
    EXPECT_STREQ(raceDateText(0, -1, false), "");
    EXPECT_STREQ(raceDateText(0, 790, false), "1 {90} 2009");  // 790 = 730 + 60, no leap years
    EXPECT_STREQ(raceDateText(0, 760, false), "30 Jan 2009");
    EXPECT_EQ(yearText(1), 2008);
}

TEST_F(RacingText, GoingsAndSmallWords) {
    char buf[100];
    EXPECT_STREQ(racingRules::goingText(1, false), "{29}");
    EXPECT_STREQ(racingRules::goingText(10, true), "{48}");
    EXPECT_STREQ(racingRules::goingText(11, false), "{109}");
    EXPECT_STREQ(goingPrefToString(7, buf), "{55}");
    EXPECT_STREQ(attitudeToString(1, buf), "{110}");
    EXPECT_STREQ(racingRules::temperamentText(3, buf), "{118}");
    EXPECT_STREQ(racingRules::goingReadingText(9), "{612}");
    // Numbers without a text are not handled alike: this function and levelText return null, while
    // others in this test fall back to a general text, so callers have to check here.
    EXPECT_EQ(racingRules::goingReadingText(0), nullptr);
    EXPECT_STREQ(racingRules::levelText(1), "{568}");
    EXPECT_EQ(racingRules::levelText(4), nullptr);
    EXPECT_STREQ(racingRules::countryText(8), "{580}");
    EXPECT_STREQ(racingRules::countryText(9), "{571}");
    EXPECT_STREQ(racingRules::nationalityText(0), "{582}");
    EXPECT_STREQ(racingRules::nationalityText(9), "{581}");
    EXPECT_STREQ(racingRules::buildText(2), "{593}");
    EXPECT_STREQ(racingRules::buildText(3), "{571}");
    // A nationality equal to the second argument gets no suffix.
    EXPECT_STREQ(racingRules::nationalitySuffix(2, 2), "");
    EXPECT_STREQ(racingRules::nationalitySuffix(2, 0), "{597}");
    EXPECT_STREQ(racingRules::nationalitySuffix(9, 0), "{581}");
    EXPECT_STREQ(racingRules::commentPhraseText(0), "");
    // The phrase number is itself the text number, with 0 meaning no phrase.
    EXPECT_STREQ(racingRules::commentPhraseText(700), "{700}");
    EXPECT_STREQ(racingRules::rideReportText(1), "{566}");
    EXPECT_STREQ(racingRules::rideReportText(2), "{567}");
    EXPECT_STREQ(racingRules::rideReportText(4), "{561}");
}

TEST_F(RacingText, BoundsOfThePreferenceTextsAreFatal) {
    char buf[100];
    const struct {
        const char* message;
        void (*call)(char*);
    } cases[] = {{"goingPrefToString bounds error", [](char* b) { goingPrefToString(0, b); }},
                 {"goingPrefToString bounds error", [](char* b) { goingPrefToString(8, b); }},
                 {"attitudeToString bounds error", [](char* b) { attitudeToString(6, b); }}};
    // A bounds error ends the process, so the call runs in a child to keep the test program alive.
    // Checking the message as well as the exit code keeps a crash of another kind from passing.
    for (const auto& c : cases) {
        testing_support::scratchFolder child;
        const auto result = testing_support::runInChild(child.path(), [&] { c.call(buf); });
        EXPECT_NE(result.exitCode, 0);
        EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
    }
}

TEST_F(RacingText, Bands) {
    char buf[100];
    struct row {
        int value, scale;
        const char* text;
    };
    // On the scales of 60, 9 and 800 the value becomes ninths, cut down: 30 of 60 is 4.5, so the
    // fourth band, {103}. The top band {108} needs the full value, as 59 of 60 is 8.85 and gives
    // {107}. Zero shares the lowest band, and a value above the scale gives {109}.
    const row rows[] = {{61, 60, "{109}"}, {0, 60, "{100}"},    {60, 60, "{108}"},
                        {30, 60, "{103}"}, {59, 60, "{107}"},   {1, 9, "{100}"},
                        {5, 9, "{104}"},   {9, 9, "{108}"},     {4, 8, "{102}"},
                        {8, 8, "{108}"},   {400, 800, "{103}"}, {799, 800, "{107}"}};
    for (const row& r : rows)
        EXPECT_STREQ(racingRules::bandText(r.value, buf, r.scale), r.text)
            << r.value << " of " << r.scale;
    EXPECT_STREQ(racingRules::offsetBandText(9, buf), "{102}");
    EXPECT_STREQ(racingRules::fitnessBandText(60, nullptr, 60), "{108}");
    EXPECT_STREQ(racingRules::conditionBandText(0, buf, 800), "{100}");
    EXPECT_STREQ(racingRules::speedBandText(150, buf, 150), "{108}");

    // Stamina: the finer grade by best distance, less the shortfall, on scale 9.
    EXPECT_STREQ(racingRules::staminaBandText(7, 10, 10, buf), "{101}");   // grade 2
    EXPECT_STREQ(racingRules::staminaBandText(16, 10, 10, buf), "{107}");  // grade 8
    EXPECT_STREQ(racingRules::staminaBandText(20, 10, 10, buf), "{108}");  // grade 9
    EXPECT_STREQ(racingRules::staminaBandText(20, 4, 10, buf), "{106}");   // 9 - 2
    EXPECT_STREQ(racingRules::staminaBandText(5, 0, 10, buf), "{100}");    // at least 1

    // Bands are 25 wide and include their upper end: 100 is still 729 and 101 starts 730, which
    // also holds everything tested above 125.
    const int abilities[][2] = {{0, 726},   {25, 726},  {26, 727},  {50, 727}, {51, 728},
                                {100, 729}, {101, 730}, {125, 730}, {400, 730}};
    for (const auto& a : abilities)
        EXPECT_EQ(std::string(racingRules::abilityBandText(a[0], buf, 125)),
                  "{" + std::to_string(a[1]) + "}")
            << a[0];
}

TEST_F(RacingText, SexConditions) {
    struct row {
        std::uint8_t flags[5];
        const char* text;
    };
    // The last two flags are fillies and mares, the first three the male sexes. A full set
    // collapses to "For all. " and an empty one gives no text.
    const row rows[] = {{{1, 1, 1, 1, 1}, "For all. "},
                        {{0, 0, 0, 1, 1}, "For fillies, mares. "},
                        {{1, 1, 1, 0, 0}, "For colts, geldings, horses. "},
                        {{0, 0, 0, 1, 0}, "For fillies. "},
                        {{0, 0, 0, 0, 0}, ""}};
    for (const row& r : rows) EXPECT_STREQ(racingRules::sexConditionsText(r.flags), r.text);
}

TEST_F(RacingText, RaceTitles) {
    // The four flags stand for ages two, three, four, and five and up.
    const std::uint8_t twoOnly[4] = {1, 0, 0, 0};
    const std::uint8_t twoAndThree[4] = {1, 1, 0, 0};
    const std::uint8_t threeOnly[4] = {0, 1, 0, 0};
    const std::uint8_t threeUp[4] = {0, 1, 1, 0};
    const std::uint8_t fourUp[4] = {0, 0, 1, 0};
    const std::uint8_t fiveUp[4] = {0, 0, 0, 1};
    const std::uint8_t none[4] = {0, 0, 0, 0};

    // A distance with furlongs is kept apart from what follows it.
    EXPECT_STREQ(getRaceType(1, 0, 0, 5, twoOnly, 0, 0, nullptr), "5f {433}");
    EXPECT_STREQ(getRaceType(1, 0, 0, 5, twoAndThree, 0, 0, nullptr), "5f {533}");
    EXPECT_STREQ(getRaceType(1, 0, 0, 5, threeOnly, 0, 0, nullptr), "5f {453}");
    EXPECT_STREQ(getRaceType(1, 0, 0, 5, threeUp, 0, 0, nullptr), "5f {473}");
    EXPECT_STREQ(getRaceType(1, 0, 0, 5, fourUp, 0, 0, nullptr), "5f {493}");
    EXPECT_STREQ(getRaceType(1, 0, 0, 5, fiveUp, 0, 0, nullptr), "5f {513}");
    // The text number is a base for the ages plus the race type: four and up has base 492, so type
    // 1 gave 493 and type 18 would be 510. That is the result with a second argument of 1; a 2
    // moves it on to 512.
    EXPECT_STREQ(getRaceType(18, 2, 0, 16, fourUp, 0, 0, nullptr), "2m  {512}");
    EXPECT_STREQ(getRaceType(18, 1, 0, 16, fourUp, 0, 0, nullptr), "2m  {510}");
    EXPECT_STREQ(getRaceType(1, 0, 0, 8, threeOnly, 0, 0, "Spring"), "1m  Spring {453}");

    EXPECT_STREQ(getRaceType(10, 0, 0, 8, twoAndThree, 0, 0, nullptr), "1m  Group 3 Stakes");
    // The second argument switches the wording from Group to Grade; the level 3 comes from race
    // type 10.
    EXPECT_STREQ(getRaceType(10, 1, 0, 16, twoAndThree, 0, 0, nullptr), "2m  Grade 3 Stakes");

    // An unknown type, an empty age set or a distance outside 5 to 36 furlongs gives one fixed
    // error text.
    EXPECT_STREQ(getRaceType(0, 0, 0, 8, twoOnly, 0, 0, nullptr), "#ERROR: getRaceType");
    EXPECT_STREQ(getRaceType(20, 0, 0, 8, twoOnly, 0, 0, nullptr), "#ERROR: getRaceType");
    EXPECT_STREQ(getRaceType(1, 0, 0, 8, none, 0, 0, nullptr), "#ERROR: getRaceType");
    EXPECT_STREQ(getRaceType(1, 0, 0, 4, twoOnly, 0, 0, nullptr), "#ERROR: getRaceType");
    EXPECT_STREQ(getRaceType(1, 0, 0, 37, twoOnly, 0, 0, nullptr), "#ERROR: getRaceType");
}

TEST_F(RacingText, RaceTitlesOfShowcaseRacesAndTwoLayoutVenues) {
    const std::uint8_t ages[4] = {0, 1, 1, 0};
    const std::uint8_t sexes[5] = {1, 1, 1, 1, 1};
    const std::int32_t qualifiers[11] = {};
    // Emptied first so that the race added below can be looked up as number 1.
    theWorld.showcaseRaces.clearRegion(0);
    theWorld.schedule = 1;
    ASSERT_TRUE(addShowcaseRace(1, "Summer Cup", 9, 10, ages, sexes, 50000, 1, qualifiers, 4, 0,
                                180, 1, 3));
    EXPECT_STREQ(getRaceType(9, 0, 1, 10, ages, 0, 0, nullptr), "1m 2f Summer Cup {481}");

    course venue;
    venue.addLinkedLayout("Inner")->setSurface(2);
    theWorld.courses[0][4] = &venue;
    // The layout is named in brackets because this venue has two of them; layout 0 and layout 1
    // differ in surface.
    EXPECT_STREQ(getRaceType(9, 0, 0, 10, ages, 0, 4, nullptr), "1m 2f {481} ({17})");
    EXPECT_STREQ(getRaceType(9, 0, 0, 10, ages, 1, 4, nullptr), "1m 2f {481} ({18})");
    EXPECT_STREQ(getRaceType(19, 0, 0, 16, ages, 1, 4, nullptr), "2m  {491}");  // no suffix
    // venue is a local object, so the world must drop its pointer before the test returns.
    theWorld.courses[0][4] = nullptr;
    theWorld.showcaseRaces.clearRegion(0);
}
