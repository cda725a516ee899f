/*
 * Exercises one horse's ratings, form figures, career record and sale value by setting its fields
 * directly and calling its methods. Index 0 is flat and 1 is jumps in the tables split by
 * discipline. recordRun is the central path: one booking updates the totals, the form string, the
 * class, going and distance tables and the honours, which the badge and score methods then read.
 * Each test starts from plainHorse, so that leftovers from the fixture do not shift the expected
 * numbers.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "results_fixture.h"
#include "world/game_text_table.h"

namespace {

using results_test::smallWorld;

// Resets what would bend the results: an injury blocks a lowering, a foreign nationality cuts a
// positive form rating, and old figures would stand before the new ones. The reference points into
// w and dies with it.
gc::horse& plainHorse(smallWorld& w) {
    gc::horse& h = *w.horses[0];
    h.injuryDays = 0;
    h.nationality = 0;
    h.pTrainer = nullptr;
    h.formFiguresFlat[0] = '\0';
    h.formFiguresJumps[0] = '\0';
    return h;
}

TEST(HorseRatings, RaiseLowerAndSetKeepTheirLimits) {
    smallWorld w(1);
    gc::horse& h = plainHorse(w);
    h.officialRating[0] = 90;
    // The return value is the uncapped sum, 90 + 200 = 290, while the stored rating stops at 130.
    EXPECT_EQ(h.raiseRating(200, 0), 290);
    EXPECT_EQ(h.officialRating[0], 130);
    // -1 means unrated. Raising or lowering must not turn it into a real rating.
    h.officialRating[1] = -1;
    EXPECT_EQ(h.raiseRating(10, 1), -1);
    EXPECT_EQ(h.officialRating[1], -1);
    h.lowerRating(5, 1);
    EXPECT_EQ(h.officialRating[1], -1);

    h.officialRating[0] = 90;
    // While the horse is injured its rating can go up but not down: 80 is ignored and 100 is
    // taken. Once it is fit, a loss of 200 stops at the floor of 30.
    h.injuryDays = 4;
    h.lowerRating(5, 0);
    EXPECT_EQ(h.officialRating[0], 90);
    h.setRating(80, 0);
    EXPECT_EQ(h.officialRating[0], 90);
    h.setRating(100, 0);
    EXPECT_EQ(h.officialRating[0], 100);
    h.injuryDays = 0;
    h.lowerRating(200, 0);
    EXPECT_EQ(h.officialRating[0], 30);

    // A rating of 0 is stored as -1, unrated. The jumps rating was -1 already, so its check only
    // shows that it stayed so.
    EXPECT_EQ(h.setOfficialRating(0, 7, false), -1);
    EXPECT_EQ(h.officialRating[0], -1);
    EXPECT_EQ(h.officialRating[1], -1);
    EXPECT_EQ(h.setOfficialRating(150, 1, false), 130);
    EXPECT_TRUE(h.isRated(1));
    EXPECT_FALSE(h.isRated(0));
}

TEST(HorseForm, FormRatingOfKnownStrings) {
    smallWorld w(1);
    gc::horse& h = plainHorse(w);
    struct row {
        const char* figures;
        int quality;
        int expected;
    };
    // "1": T 8, L 1, A 4, f 0 -> 8 - 1 + 4 + 4. "0": -14 + 3 - 7.
    // "21": scores 3 (2) and 4 (1); T = 8 + 3 = 11 (trunc 11.6), A 3,
    // trend 5 (s2 < s1), run 1: 11 - 2 + 4 + 3 + 5 = 21.
    // "-": no figure at all: T 0, A 0, 0 - 1 + 4.
    const row rows[] = {{"1", 1, 15}, {"0", 1, -18}, {"", 2, -2}, {"21", 1, 21}, {"-", 1, 3}};
    for (const row& r : rows) {
        std::strcpy(h.formFiguresFlat, r.figures);
        // L is the length of the string, 1 for "-" and 2 for "21". The last row leaves quality at
        // 1, which the nationality check after the loop relies on.
        h.quality = static_cast<std::uint8_t>(r.quality);
        EXPECT_EQ(h.formRating(0), r.expected) << r.figures;
    }
    // A foreign horse's positive rating loses a third.
    std::strcpy(h.formFiguresFlat, "1");
    // The same figures gave 15 at nationality 0, and two thirds of 15 is 10.
    h.nationality = 2;
    EXPECT_EQ(h.formRating(0), 10);
}

TEST(HorseForm, OnlyWinsMakeAWinningStreak) {
    smallWorld w(1);
    gc::horse& h = plainHorse(w);
    h.quality = 1;
    struct row {
        const char* figures;
        int expected;
    };
    // Falls, pulled-up and brought-down runs earn no streak bonus and break one:
    // "FFF" and "BBBB" score 0 a figure, so only T - L + 4 is left.
    // "11F": T 6, A 2, trend -2 (the fall is worse than the win before it).
    // "F11": T 12, A 2, trend 2, a streak of 2 (+1) that is not the whole string.
    // "111": T 14, A 4, streak 3 over the whole string (+3); "d" and a
    // walk-over are wins and keep the streak ("1w1", "1d").
    const row rows[] = {{"FFF", 1},  {"BBBB", 0}, {"PPP", -32}, {"11F", 7},
                        {"F11", 18}, {"111", 22}, {"1w1", 22},  {"1d", 21}};
    // Worked sums: "F11" is 12 - 3 + 4 + 2 + 2 + 1 = 18, and "111" is 14 - 3 + 4 + 4 + 3 = 22,
    // with no trend because its figures are equal.
    for (const row& r : rows) {
        std::strcpy(h.formFiguresFlat, r.figures);
        EXPECT_EQ(h.formRating(0), r.expected) << r.figures;
    }
}

TEST(HorseForm, FiguresScrollAndSeparators) {
    smallWorld w(1);
    gc::horse& h = plainHorse(w);
    // Eight characters fill the string, so the new figure pushes out the oldest one.
    std::strcpy(h.formFiguresFlat, "12-34567");
    h.addFormFigure(8, 0);
    EXPECT_STREQ(h.formFiguresFlat, "2-345678");
    std::strcpy(h.formFiguresFlat, "12-");
    // Code 100 adds a separator, not a run. A closing "-" turns into "/", and a second "/" is not
    // added.
    h.addFormFigure(100, 0);
    EXPECT_STREQ(h.formFiguresFlat, "12/");
    h.addFormFigure(100, 0);
    EXPECT_STREQ(h.formFiguresFlat, "12/");
    h.addFormFigure(12, 0);  // a code of two digits still fits in eight
    EXPECT_STREQ(h.formFiguresFlat, "12/12");
    EXPECT_FALSE(h.wonLastTime());
    h.addFormFigure(101, 0);
    EXPECT_TRUE(h.wonLastTime());
    h.addFormFigure(103, 1);
    EXPECT_TRUE(h.fellLastTime());
    int length = 0;
    // The first character is never examined.
    std::strcpy(h.formFiguresFlat, "1450");
    // Past the skipped 1 the best figure is 4. With 1 as the last argument the answer is 10, the
    // value of the figure 0. The length still counts the skipped character.
    EXPECT_EQ(h.bestFigure(length, 0, 0), 4);
    EXPECT_EQ(length, 4);
    EXPECT_EQ(h.bestFigure(length, 0, 1), 10);
}

TEST(HorseRecord, ShowcaseWinBooksRecordsHonourAndBadges) {
    smallWorld w(1);
    gc::horse& h = plainHorse(w);
    h.clearEntriesAndStatistics();
    h.clearRaceStats();
    gc::horse::runBooking run;
    run.position = 1;
    run.day = 150;
    run.courseId = 5;
    run.going = 9;
    run.furlongs = 8;
    run.winnerTimeMs = 97000;
    run.raceType = 11;  // group 2
    run.prize = 5000;
    run.showcaseNumber = 7;
    run.runners = 9;
    h.recordRun(run);
    EXPECT_EQ(h.wins[0], 1);
    EXPECT_EQ(h.runs[0], 1);
    EXPECT_EQ(h.earnings[0], 5000);
    EXPECT_FALSE(h.isMaiden(0));
    EXPECT_EQ(h.daysSinceWin[0], 0);
    EXPECT_EQ(h.lastRaceDay, 150);
    EXPECT_STREQ(h.formFiguresFlat, "1");
    EXPECT_EQ(h.groupRecord[0][2].wins, 1);
    EXPECT_EQ(h.showcaseRecord[0].runs, 1);
    EXPECT_EQ(h.listedRecord[0].runs, 0);
    // The wins table folds going 9 into slot 8, while goingStats files the same run under slot 3.
    EXPECT_EQ(h.goingWins[8], 1);  // all-weather counts as going 8
    EXPECT_EQ(h.goingStats[3].won, 1);
    EXPECT_EQ(h.distanceStats[8].won, 1);
    ASSERT_EQ(h.honoursCount(), 1);
    const gc::honourRecord* honour = h.honourFromNewest(1);
    EXPECT_EQ(honour->kind, 7);
    EXPECT_EQ(honour->season, 1);
    // Going and field size are both 9 in this booking, so these two checks cannot tell the values
    // apart.
    EXPECT_EQ(honour->value1, 9);
    EXPECT_EQ(honour->value2, 9);
    EXPECT_EQ(honour->value3, 97000);
    EXPECT_FALSE(honour->text.has_value());
    // The badges are bits: 1 for a course win, 2 for distance, 4 for going. The course bit depends
    // on the discipline but the distance bit does not, hence 2 for jumps. With true as the last
    // argument the going bit is withheld even though going 9 was won on.
    EXPECT_EQ(h.raceCardBadges(5, 0, 8, 9, false), 7);
    EXPECT_EQ(h.raceCardBadges(5, 0, 0, 0, false), 1);
    EXPECT_EQ(h.raceCardBadges(5, 1, 8, 0, false), 2);
    EXPECT_EQ(h.raceCardBadges(6, 0, 7, 9, true), 0);
    EXPECT_STREQ(h.raceCardBadgeText(6, 0, 7, 9, true), "");
    // Indexes from outside the tables read as nothing.
    EXPECT_EQ(h.raceCardBadges(500, 3, 99, -4, false), 0);
    // Filled with nines so that a zero shows the call wrote to it.
    int counts[3] = {9, 9, 9};
    h.distanceRecord(99, counts);
    EXPECT_EQ(counts[0], 0);
    h.goingRecord(-1, counts);
    EXPECT_EQ(counts[2], 0);
    EXPECT_EQ(h.prestigeScore(), 50);
    EXPECT_EQ(h.classScore(10, 0, 0), 1);
    EXPECT_EQ(h.bestGroupWin(0), 2);
}

TEST(HorseRecord, RunCodesAndPlacesOfADefeat) {
    smallWorld w(1);
    gc::horse& h = plainHorse(w);
    h.clearEntriesAndStatistics();
    gc::horse::runBooking run;
    run.day = 151;
    run.courseId = 35;
    run.going = 4;
    run.furlongs = 20;
    run.raceType = 9;
    run.runners = 12;
    run.jumps = true;
    const struct {
        int position;
        bool fell, pulledUp, broughtDown, last;
        char figure;
    } rows[] = {{3, false, false, false, false, '3'}, {12, false, false, false, false, '0'},
                {7, true, false, false, false, 'F'}, {8, false, true, false, false, 'P'},
                {9, true, true, true, false, 'B'}, {10, false, false, false, true, 'd'}};
    for (const auto& r : rows) {
        // The booking is reused, so each row has to set every flag again. A flag outranks the
        // position, and brought down outranks fell and pulled up. Without a flag, position 12 is
        // written as 0.
        run.position = r.position;
        run.fell = r.fell;
        run.pulledUp = r.pulledUp;
        run.broughtDown = r.broughtDown;
        run.lastFlag = r.last;
        h.recordRun(run);
        const std::size_t n = std::strlen(h.formFiguresJumps);
        EXPECT_EQ(h.formFiguresJumps[n - 1], r.figure) << r.position;
    }
    EXPECT_EQ(h.listedRecord[1].runs, 6);
    EXPECT_EQ(h.listedRecord[1].places, 1);
    EXPECT_EQ(h.distanceStats[20].placed, 1);
    // Only the third place counts as placed. The "d" run is booked by its position, 10, and so is
    // unplaced here.
    EXPECT_EQ(h.distanceStats[20].unplaced, 5);
    EXPECT_TRUE(h.isMaiden(1));
    EXPECT_EQ(h.classScore(2, 0, 1), 6);  // a listed place
}

TEST(HorseValue, RatedOlderHorseNeverBelowAThousand) {
    smallWorld w(1);
    gc::horse& h = plainHorse(w);
    for (int age : {3, 5, 9, 13}) {
        for (int seed = 0; seed < 20; ++seed) {
            // saleValue draws random numbers. Seeding right before each case makes a failure
            // repeatable from the printed age and seed.
            setRandomState(static_cast<std::uint32_t>(seed));
            h.age = age;
            h.officialRating[0] = 61;
            EXPECT_GE(h.saleValue(), 1000) << age << " " << seed;
        }
    }
}

}  // namespace
