/*
 * Checks the news list, the formatter that fills news texts, and the composers that turn horses
 * and race results into news items. A composer picks a numbered game text, fills its placeholders
 * and posts the result to theNewsList, where it is read back by position, counted from 1 with the
 * oldest first. The list, the game texts and the world are globals shared by all tests here, so a
 * test that uses them has to set them up first and clear them afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "results_fixture.h"
#include "test_support/scratch.h"
#include "world/bookmaker.h"
#include "world/form_card.h"
#include "world/game_text_format.h"
#include "world/game_text_table.h"
#include "world/news_list.h"
#include "world/trainer.h"

namespace {

using results_test::smallWorld;

// Fills the global text table from the data file, one text per line. The order of the lines gives
// the texts their numbers, so the table is emptied first and blank lines are added too; skipping
// one would shift every later number. The file is opened as binary, so a carriage return is cut
// off by hand. A failed ASSERT leaves only this function, not the calling test.
void loadShippedTexts() {
    std::ifstream in(testing_support::sourceDir() / "data" / "translat_1.dat", std::ios::binary);
    ASSERT_TRUE(in.good());
    theGameTexts.clear();
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        theGameTexts.addText(line.c_str());
    }
}

// Gives each test an empty list and day 12 as today. Clearing again in TearDown keeps items from
// reaching tests that do not use this fixture.
class NewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        theNewsList.clear();
        theWorld.today = 12;
    }
    void TearDown() override { theNewsList.clear(); }
    // addNews dates an item by theWorld.today, so the day is switched for the call and then put
    // back. The day is also passed as the object id.
    void post(int day) {
        const int saved = theWorld.today;
        theWorld.today = day;
        theNewsList.addNews("s", "b", 3, day, 0, 0, 0, false);
        theWorld.today = saved;
    }
    // Gives 0 for a position outside the list, because getSubject then leaves day untouched.
    int dayOf(int n) {
        int day = 0;
        theNewsList.getSubject(n, day);
        return day;
    }
};

TEST_F(NewsTest, TheHundredAndFirstItemDropsTheOldest) {
    for (int d = 1; d <= 101; ++d) post(d);
    EXPECT_EQ(theNewsList.getCount(), 100);
    EXPECT_EQ(dayOf(1), 2);
    EXPECT_EQ(dayOf(100), 101);
}

TEST_F(NewsTest, PurgeDropsLeadingItemsTenDaysOld) {
    // Today is 12, so these items are 11, 10 and 1 days old. Ten days is already enough to be
    // dropped.
    post(1);
    post(2);
    post(11);
    theNewsList.purgeOldNews();
    ASSERT_EQ(theNewsList.getCount(), 1);
    EXPECT_EQ(dayOf(1), 11);
}

TEST_F(NewsTest, PurgeStopsAtTheFirstNewerItem) {
    // On day 12 the first item is nine days old and ends the purge, so the ten-day-old item behind
    // it stays. A day later the first one is due and both go.
    post(3);
    post(2);
    theNewsList.purgeOldNews();
    EXPECT_EQ(theNewsList.getCount(), 2);
    theWorld.today = 13;
    theNewsList.purgeOldNews();
    EXPECT_EQ(theNewsList.getCount(), 0);
}

TEST_F(NewsTest, PurgeOfEveryOldItemEmptiesTheList) {
    post(1);
    post(2);
    theNewsList.purgeOldNews();
    EXPECT_EQ(theNewsList.getCount(), 0);
    EXPECT_EQ(theNewsList.item(1), nullptr);
}

TEST_F(NewsTest, NextDayItemSurvivesThePurgeTenDaysOn) {
    theWorld.today = 20;
    // The closing true dates the item one day ahead, 21 instead of 20. On day 30 it is nine days
    // old and stays. A null body is kept as null, not turned into an empty text.
    theNewsList.addNews("s", nullptr, 9, 4, 0, 0, 0, true);
    theWorld.today = 30;
    theNewsList.purgeOldNews();
    ASSERT_EQ(theNewsList.getCount(), 1);
    int objectId = 0;
    unsigned char type = 0;
    EXPECT_EQ(theNewsList.getBody(1, objectId, type), nullptr);
    EXPECT_EQ(objectId, 4);
    EXPECT_EQ(type, 9);
    EXPECT_EQ(dayOf(1), 21);
}

TEST_F(NewsTest, ReadingOutsideTheListGivesEmptyTexts) {
    post(12);
    int day = -1;
    int objectId = -1;
    unsigned char type = 0;
    EXPECT_STREQ(theNewsList.getSubject(0, day), "");
    EXPECT_STREQ(theNewsList.getBody(2, objectId, type), "");
    EXPECT_EQ(day, -1);
    EXPECT_EQ(theNewsList.getValue(5, 1), 0);
    // Freeing the texts leaves the item in the list. Its subject is then null, unlike the empty
    // text given for a position outside the list.
    theNewsList.freeItemTexts(1);
    EXPECT_EQ(theNewsList.getSubject(1, day), nullptr);
}

TEST(CheckedText, FormatsOnlyWhatItsPlaceholdersTake) {
    char buf[100];
    // 2.25 lies exactly between two results and rounds to the even digit, giving 2.2.
    EXPECT_TRUE(formatTextChecked(buf, sizeof buf, "%s won %s%i (%.1f) 100%%", {"Ace", "£", 500, 2.25}));
    EXPECT_STREQ(buf, "Ace won £500 (2.2) 100%");
    // A text whose placeholders do not fit the values is shown unfilled.
    EXPECT_FALSE(formatTextChecked(buf, sizeof buf, "%s has %s", {"Ace", 3}));
    EXPECT_STREQ(buf, "%s has %s");
    // The refused cases are a placeholder that writes to memory, a value too many, a value too few
    // and an oversized width.
    EXPECT_FALSE(formatTextChecked(buf, sizeof buf, "%s %n", {"Ace", 3}));
    EXPECT_FALSE(formatTextChecked(buf, sizeof buf, "%s", {"Ace", "extra"}));
    EXPECT_FALSE(formatTextChecked(buf, sizeof buf, "%s %s", {"one"}));
    EXPECT_FALSE(formatTextChecked(buf, sizeof buf, "%99999s", {"x"}));
    // Cutting the text to the buffer is not a failure: size 6 leaves five characters and the
    // terminator.
    EXPECT_TRUE(formatTextChecked(buf, 6, "%s", {"long enough text"}));
    EXPECT_STREQ(buf, "long ");
    // Too large for a 32-bit int, so %i has to print the full 64-bit value.
    long long money = 3000000000LL;
    EXPECT_TRUE(formatTextChecked(buf, sizeof buf, "%i", {money}));
    EXPECT_STREQ(buf, "3000000000");
}

TEST(NewsTexts, EveryShippedNewsTextTakesItsValues) {
    loadShippedTexts();
    using v = textValue;
    // Only the kind of a value matters here, text or whole number, so one sample of each serves
    // every row. A row must change together with its composer or its text.
    const v s("x");
    const v i(1);
    struct row {
        int text;
        std::initializer_list<v> values;
    };
    // The kinds each composer passes, text by text.
    const row rows[] = {
        {837, {s, s}}, {839, {s, s, s, s, s, s}}, {840, {s, s, s, s, s}}, {841, {s, s, s, s, s, s, s}},
        {843, {s, s, s, s}}, {847, {i, s, s}}, {848, {i, s, s, s}}, {860, {s, s, s, s, s, s, s, i}},
        {862, {i}}, {863, {i, s}}, {864, {i, s, s, s, s}}, {865, {s, s, s, s, i}}, {866, {s, s, s}},
        {881, {s, i, s, s, s, s, s, s, s}}, {882, {s, s, s, s, s, i, s, s, s, s}},
        {883, {s, s, i, s, s, s, s, s, s, s}}, {884, {s, s, s, s, s, s, i, s, s, s, s}},
        {889, {s, i, s, s, s, s, i}}, {890, {s, i, s, s, s, s, i, i, s, s, i}}, {891, {i}},
        {894, {s, s, s, s, i, s, s, s, i, s, i, s, s, s, s, s}},
        {895, {s, s, i, s, s, s, s, s, i, s, i, s, s, s, s}}, {901, {s, s, i, i, s, i}},
        {902, {s, s, s, i, i, i}}, {903, {s, s, i, i}}, {906, {s, s, i, i, s, s, s, s, s, s, s}},
        {907, {i, s, s, s, s, s, s, s, i}}, {909, {s, s, i, i, i, s, s, s, s, s, s, s, i}},
        {910, {i, s, s, s, s, s, s, s, i, i, i}}, {913, {s, s, s, s, s, s, s, s, s, s, i}},
        {914, {s, s, s, s, s, s, s, s, s, s, i, i, i}}, {924, {s, s, s, s, s, s, s}},
        {926, {s, i, s, i}}, {929, {s, s, s}}};
    for (const row& r : rows) EXPECT_TRUE(textTakes(gameText(r.text), r.values)) << r.text;
}

TEST(NewsComposers, HorseSoldToItsOwnTrainerPostsNothing) {
    theNewsList.clear();
    smallWorld w(1);
    // A made-up address that must never be read through. The test holds only while the composer
    // compares the two pointers before it uses either.
    gc::trainer* t = reinterpret_cast<gc::trainer*>(0x10);
    EXPECT_FALSE(theNewsList.addHorseSoldNews(*w.horses[0], t, t, 1000));
    EXPECT_EQ(theNewsList.getCount(), 0);
}

TEST(NewsComposers, ShowcaseResultNamesWinnerAndRace) {
    loadShippedTexts();
    theNewsList.clear();
    smallWorld w(3);
    gc::bookmaker bookie;
    // The world holds a plain pointer to a local object, so it is set back to null before bookie
    // goes out of scope.
    theWorld.pBookmaker = &bookie;
    std::uint8_t ages[4] = {0, 1, 1, 1};
    std::uint8_t sexes[5] = {1, 1, 1, 1, 1};
    std::int32_t qualifiers[showcaseRaceTable::qualifierBlock] = {};
    theWorld.showcaseRaces.clearRegion(0);
    theWorld.showcaseRaces.addShowcaseRace(1, "Golden Mile", 12, 8, ages, sexes, 50000, 0, qualifiers,
                                           5, 0, 150, 1, 1);
    w.race.showcaseNumber = 1;
    w.race.price[3] = 10;
    w.race.price[2] = 20;
    formCard c;
    // With three runners the fixture's winner is runner 3, Charlie Boy, and runner 2, Bravo Lad,
    // also has to appear in the body.
    c.fillFromRace(w.record, w.race, w.flat(), 4, 1, nullptr);
    ASSERT_TRUE(theNewsList.addShowcaseResultNews(c));
    int day = 0;
    EXPECT_STREQ(theNewsList.getSubject(1, day), "Charlie Boy wins the Golden Mile");
    int objectId = 0;
    unsigned char type = 0;
    const std::string body = theNewsList.getBody(1, objectId, type);
    EXPECT_NE(body.find("Bravo Lad"), std::string::npos);
    // A text whose placeholders do not fit its values is posted unfilled, so a leftover percent
    // sign would give that away.
    EXPECT_EQ(body.find("%"), std::string::npos);
    EXPECT_EQ(objectId, 3);
    EXPECT_EQ(type, 5);
    // An ordinary race posts nothing.
    c.pRaceDetails->showcaseNumber = 0;
    EXPECT_FALSE(theNewsList.addShowcaseResultNews(c));
    theWorld.showcaseRaces.clearRegion(0);
    theWorld.pBookmaker = nullptr;
    theNewsList.clear();
}

TEST(NewsComposers, PenaltyAndFeatureNews) {
    loadShippedTexts();
    theNewsList.clear();
    smallWorld w(1);
    gc::horse& h = *w.horses[0];
    h.wins[0] = 0;
    // A horse without a win gets no feature. With three wins the item is posted, and the 8 passed
    // in comes back as its type.
    EXPECT_FALSE(theNewsList.addFeatureNews(h, 8, 0));
    h.wins[0] = 3;
    h.runs[0] = 5;
    h.earnings[0] = 12000;
    ASSERT_TRUE(theNewsList.addFeatureNews(h, 8, 0));
    int objectId = 0;
    unsigned char type = 0;
    const std::string body = theNewsList.getBody(1, objectId, type);
    EXPECT_NE(body.find("Alpha Star"), std::string::npos);
    EXPECT_NE(body.find("12000"), std::string::npos);
    EXPECT_EQ(type, 8);
    theNewsList.clear();
}

}  // namespace
