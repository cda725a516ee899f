// Text helpers, race-type tests, conditions texts, the stewards' events and
// the news as the screens read them.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game_interface_a_fixture.h"
#include "season/day_event_list.h"
#include "season/horse_alert_list.h"
#include "world/game_options.h"
#include "world/game_text_table.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/news_list.h"
#include "world/race_details.h"
#include "world/trainer.h"

namespace {

using gi_test::gameFixture;
using gi_test::gameSetup;

// Compares the strings and figures that the engine hands to the screens with literal texts or with
// entries of the game text table. A default game is started before each test, because the engine
// reads shared state such as theWorld, theGameOptions and the event and news lists. The tests fill
// that state, or a race card of their own, and then ask the engine about it; the conditions texts
// come from a free function instead. Lists are cleared before a test counts on their contents, and
// a changed option is put back before later expectations depend on it.
class Texts : public gameFixture {
  protected:
    void SetUp() override {
        gameFixture::SetUp();
        // A fatal failure inside SetUp makes googletest skip the test body, so the tests can use
        // the engine without checking that the game started.
        ASSERT_NE(start(gameSetup{}), nullptr);
    }
};

TEST_F(Texts, PercentAndNumberTexts) {
    // The total comes first and the part second. A zero total answers 0% instead of dividing,
    // fractions are cut off (1 of 8 is 12.5 and prints 12%, 1 of 200 prints 0%), and a part above
    // the total is not capped, so 2 of 1 prints 200%.
    struct {
        int total, part;
        const char* text;
    } const percents[] = {{0, 0, "0%"}, {0, 5, "0%"}, {3, 1, "33%"}, {7, 7, "100%"},
                          {3, 3, "100%"}, {200, 1, "0%"}, {8, 1, "12%"}, {1, 2, "200%"}};
    for (const auto& c : percents)
        EXPECT_STREQ(engine->getPercentText(c.total, c.part), c.text) << c.total << " " << c.part;

    // Only -1 means "no value" and prints a dash; -2 prints as an ordinary number. The non-zero
    // variant differs from the plain one just at 0, which it also shows as a dash.
    struct {
        int n;
        const char* plain;
        const char* nonZero;
    } const numbers[] = {{0, "0", "-"}, {-1, "-", "-"}, {5, "5", "5"}, {-2, "-2", "-2"}};
    for (const auto& c : numbers) {
        EXPECT_STREQ(engine->getNumberText(c.n), c.plain) << c.n;
        EXPECT_STREQ(engine->getNonZeroNumberText(c.n), c.nonZero) << c.n;
    }
    // Only the -1 marker is swapped for this fixed bit pattern, while 7 passes through. The
    // literal is unsigned and too large for an int, hence the cast before comparing.
    EXPECT_EQ(engine->noValueCode(-1), static_cast<int>(0xFDFDFDFDu));
    EXPECT_EQ(engine->noValueCode(7), 7);
}

TEST_F(Texts, GoingGroupsAndAllWeather) {
    // Goings 1 and 2 form group 0, 3 to 5 group 1 and 6 upwards group 2. Dirt at 8 and 10 shares
    // group 2 with the firm goings, so only isAllWeatherGoing tells them apart. Going 0 gets the
    // Dirt text too, but with group 0 and no all-weather answer, so none of the three results can
    // be derived from another.
    struct {
        int going;
        const char* text;
        int group;
        bool allWeather;
    } const cases[] = {{1, "Hvy-Sft", 0, false}, {2, "Hvy-Sft", 0, false}, {3, "GS-GF", 1, false},
                       {5, "GS-GF", 1, false},   {6, "Frm-Fst", 2, false}, {7, "Frm-Fst", 2, false},
                       {8, "Dirt", 2, true},     {10, "Dirt", 2, true},    {0, "Dirt", 0, false}};
    for (const auto& c : cases) {
        EXPECT_STREQ(engine->getGoingGroupText(c.going), c.text) << c.going;
        EXPECT_EQ(engine->getGoingGroup(c.going), c.group) << c.going;
        EXPECT_EQ(engine->isAllWeatherGoing(c.going), c.allWeather) << c.going;
    }
}

TEST_F(Texts, NationalityCurrencyAndIntensityTexts) {
    // Values 0 to 8 map onto nine consecutive texts from 582, so 8 reads text 590. Values on
    // either side of that range fall back to 581, the entry just before the run.
    for (int n = 0; n <= 8; ++n) EXPECT_STREQ(engine->getNationalityText(n), gameText(582 + n));
    EXPECT_STREQ(engine->getNationalityText(9), gameText(581));
    EXPECT_STREQ(engine->getNationalityText(-1), gameText(581));
    EXPECT_STREQ(engine->getCurrencyText(), gameText(836));
    // The flag selects the second of two runs of three texts: option 2 reads 792 without it and
    // 795 with it. Options outside 1 to 3 share the fallback text 594, whatever the flag says.
    for (int option = 1; option <= 3; ++option) {
        EXPECT_STREQ(engine->getTrainingIntensityText(option, false), gameText(790 + option));
        EXPECT_STREQ(engine->getTrainingIntensityText(option, true), gameText(793 + option));
    }
    EXPECT_STREQ(engine->getTrainingIntensityText(0, false), gameText(594));
    EXPECT_STREQ(engine->getTrainingIntensityText(-3, true), gameText(594));
}

TEST_F(Texts, RaceTypeTestsByTheCardsType) {
    raceCardView card;
    // No row is true in more than one column, so a type belongs to at most one of these classes.
    // Types 2 and 8 are both handicaps, 10 and 12 are both group races, and 16 matches none of the
    // eight tests.
    struct {
        int type;
        bool maiden, handicap, listed, group, claiming, selling, novice, nhf;
    } const cases[] = {
        {1, true, false, false, false, false, false, false, false},
        {2, false, true, false, false, false, false, false, false},
        {8, false, true, false, false, false, false, false, false},
        {9, false, false, true, false, false, false, false, false},
        {10, false, false, false, true, false, false, false, false},
        {12, false, false, false, true, false, false, false, false},
        {13, false, false, false, false, true, false, false, false},
        {14, false, false, false, false, false, true, false, false},
        {16, false, false, false, false, false, false, false, false},
        {18, false, false, false, false, false, false, true, false},
        {19, false, false, false, false, false, false, false, true},
    };
    for (const auto& c : cases) {
        card.raceType = c.type;
        EXPECT_EQ(engine->isMaidenRace(card), c.maiden) << c.type;
        EXPECT_EQ(engine->isHandicapRace(card), c.handicap) << c.type;
        EXPECT_EQ(engine->isListedRace(card), c.listed) << c.type;
        EXPECT_EQ(engine->isGroupRace(card), c.group) << c.type;
        EXPECT_EQ(engine->isClaimingRace(card), c.claiming) << c.type;
        EXPECT_EQ(engine->isSellingRace(card), c.selling) << c.type;
        EXPECT_EQ(engine->isNoviceRace(card), c.novice) << c.type;
        EXPECT_EQ(engine->isNhfRace(card), c.nhf) << c.type;
    }
}

TEST_F(Texts, MixedSexRacesAndPrizeShares) {
    raceCardView card;
    // Flags: four age groups, then colts, geldings, horses, fillies, mares.
    struct {
        // The rule is narrower than "males and females together": colts with fillies count as
        // mixed and so do geldings with horses, but horses with fillies and mares do not, nor do
        // colts with geldings.
        std::uint8_t sex[5];
        bool mixed;
    } const cases[] = {{{1, 0, 0, 0, 0}, false}, {{1, 0, 0, 1, 0}, true}, {{0, 1, 1, 0, 0}, true},
                       {{0, 0, 1, 1, 1}, false}, {{1, 1, 0, 0, 0}, false}};
    for (const auto& c : cases) {
        // Offset 4 steps over the age groups, so only the sex flags change between cases.
        std::memcpy(card.conditionFlags + 4, c.sex, 5);
        EXPECT_EQ(engine->isMixedSexRace(card), c.mixed);
    }
    card.prize = 10000;
    // The shares are single-precision factors: 2 % of 10000 truncates to 199.
    const int shares[] = {0, 6000, 2300, 1000, 500, 199};
    // Places count from one, so entry 0 of the table is only padding. The five shares add up to
    // 9999 of the 10000, because the truncated fraction is not handed to another place.
    for (int place = 1; place <= 5; ++place) EXPECT_EQ(engine->getPrizeShare(card, place), shares[place]);
}

TEST_F(Texts, TopRatedRunners) {
    raceCardView card;
    card.raceType = 1;
    card.runners = 3;
    const int horses[] = {0, 10, 11, 12};
    for (int k = 1; k <= 3; ++k) card.horseId[k] = horses[k];
    // Writes the rating into the world's horse and not into the card. The answers below change
    // after a new rating although the card stays the same, so the engine looks ratings up through
    // the card's horse ids on each call.
    auto rate = [](int horse, int rating) {
        theWorld.horses[static_cast<std::size_t>(horse)]->officialRating[0] = rating;
    };
    rate(10, 90);
    rate(11, 90);
    rate(12, 70);
    EXPECT_TRUE(engine->isTopRatedRunner(card, 1, 0));
    EXPECT_TRUE(engine->isTopRatedRunner(card, 2, 0));  // joint top-rated
    EXPECT_FALSE(engine->isTopRatedRunner(card, 3, 0));
    // With three runners, numbers 0 and 4 fall just outside the one-based range and answer false.
    EXPECT_FALSE(engine->isTopRatedRunner(card, 0, 0));
    EXPECT_FALSE(engine->isTopRatedRunner(card, 4, 0));
    rate(12, 90);  // all equal: nobody stands out
    EXPECT_FALSE(engine->isTopRatedRunner(card, 1, 0));
    // Horse 12 goes back to 70 so that runner 1 stands out again. Without this the refusals by
    // race type below would pass merely because all ratings are equal.
    rate(12, 70);
    for (int type : {2, 8, 15, 17}) {
        card.raceType = type;
        EXPECT_FALSE(engine->isTopRatedRunner(card, 1, 0)) << type;
    }
    // The type returns to 1, which gave a top-rated runner earlier, so the empty field is the only
    // reason left for a false answer.
    card.raceType = 1;
    card.runners = 0;
    EXPECT_FALSE(engine->isTopRatedRunner(card, 1, 0));
}

// Builds a race with just the given flags raised. The numbers are zero-based indexes into the flag
// arrays and are not checked against their size.
raceDetails conditionsRace(int type, std::initializer_list<int> ages, std::initializer_list<int> sexes) {
    raceDetails race;
    race.raceType = type;
    for (int a : ages) race.ageFlags[a] = 1;
    for (int s : sexes) race.sexFlags[s] = 1;
    return race;
}

TEST_F(Texts, ConditionsTexts) {
    char text[conditionsTextCapacity];
    // A maiden for three-year-olds and older colts: one allowance, its last
    // character dropped.
    EXPECT_EQ(buildRaceConditionsText(conditionsRace(1, {1, 2}, {0}), text, false), 0);
    // The allowance would normally end with a space; that is the character dropped here.
    EXPECT_STREQ(text, "Older horses receive 6lb.");
    // The same 6lb allowance is now written in kilograms. The text shows 3.0, a coarser figure
    // than the exact conversion of about 2.7.
    theGameOptions.weightUnits = 2;
    EXPECT_EQ(buildRaceConditionsText(conditionsRace(1, {1, 2}, {0}), text, false), 0);
    EXPECT_STREQ(text, "Older horses receive 3.0kg.");
    // The option is global, so it must return to pounds before the expectations that follow.
    theGameOptions.weightUnits = 0;
    // Two allowances: only the first loses its last character.
    EXPECT_EQ(buildRaceConditionsText(conditionsRace(1, {0, 1}, {0, 3}), text, false), 0);
    // The first allowance loses its trailing space, which is why "10lb." runs straight into
    // "Older", while the last sentence keeps its own.
    EXPECT_STREQ(text, "Three-year-olds receive 10lb.Older horses receive 16lb. Fillies and mares receive 3lb. ");
    // A listed race for colts: its three penalties; the answer is the length + 1.
    const int n = buildRaceConditionsText(conditionsRace(9, {1, 2}, {0}), text, false);
    EXPECT_EQ(std::string(text),
              "Older horses receive 6lb.Group 1 winners or placed: 14lb extra. Group 2 winners: "
              "10lb extra. Group 3 winners: 6lb extra. ");
    // The maidens above answered 0 although they wrote text, so a zero result does not mean an
    // empty buffer. Only the penalties bring a non-zero length here.
    EXPECT_EQ(n, static_cast<int>(std::strlen(text)) + 1);
    // A handicap has no terms at all.
    EXPECT_EQ(buildRaceConditionsText(conditionsRace(2, {1, 2}, {0, 3}), text, false), 0);
    // The buffer still held the listed race's text, so an empty string shows that the builder
    // resets it even when there is nothing to write.
    EXPECT_STREQ(text, "");
}

TEST_F(Texts, DayEventsAsReportLines) {
    theDayEventList.clear();
    EXPECT_EQ(engine->getDayEventCount(), 0);
    gc::horse* h = theWorld.horses[20];
    gc::horse* other = theWorld.horses[21];
    ASSERT_NE(h->pTrainer, nullptr);
    // In both single-horse events the fourth argument is the fine. The second event also passes 7
    // days of ban and 2 withdrawn runners, and these reappear in its sentence.
    theDayEventList.add(20, 0, 1, 500, 0, 0);
    theDayEventList.add(20, 0, 2, 800, 7, 2);
    theDayEventList.addPairEvent(20, 5, 21, 3, 1);
    theDayEventList.addTrainerEvent(h, 6, 900, 14);
    ASSERT_EQ(engine->getDayEventCount(), 4);

    dayEventView view;
    const std::string horse = h->name();
    const std::string trainer = h->pTrainer->name();
    const std::string currency = gameText(836);
    // Events are numbered from one in the order they were added, so the four blocks below follow
    // the four calls above.
    ASSERT_TRUE(engine->getDayEventText(view, 1));
    EXPECT_EQ(std::string(view.heading), "Stewards' report: " + horse);
    EXPECT_EQ(std::string(view.body), "Trainer " + trainer + " was fined " + currency +
                                          "500 over the running and riding of " + horse + ".");
    EXPECT_EQ(view.horseRef, 20);
    EXPECT_EQ(view.figures[0], 500);

    ASSERT_TRUE(engine->getDayEventText(view, 2));
    EXPECT_EQ(std::string(view.body), "Trainer " + trainer + " was fined " + currency +
                                          "800 and banned for 7 days over the running and riding of " +
                                          horse + ". Runners withdrawn: 2.");

    ASSERT_TRUE(engine->getDayEventText(view, 3));
    EXPECT_STREQ(view.heading, "Stewards' inquiry: interference");
    EXPECT_EQ(std::string(view.body), horse + " interfered with " + other->name() + " in the final " +
                                          gameText(230) + " and has been disqualified.");
    EXPECT_EQ(view.flag, 1);
    EXPECT_EQ(view.secondHorse, 21);

    ASSERT_TRUE(engine->getDayEventText(view, 4));
    // The same view served the earlier events and held horse 20 after the first. A trainer event
    // has to clear that reference and fill in the trainer's.
    EXPECT_EQ(view.horseRef, 0);
    EXPECT_EQ(view.trainerRef, h->pTrainer->id);
    EXPECT_STREQ(view.heading, "Stewards' penalty");
    EXPECT_EQ(std::string(view.body), "Trainer " + trainer + " is banned for 14 days and fined " +
                                          currency + "900 after interference.");

    for (int bad : {0, -1, 5}) EXPECT_FALSE(engine->getDayEventText(view, bad)) << bad;
    EXPECT_EQ(view.trainerRef, h->pTrainer->id);  // untouched by the refusals
}

TEST_F(Texts, NewsAndAlerts) {
    theNewsList.clear();
    // After the two texts come the type, 3, and the object, 77, followed by three values. No day
    // is passed in; the item is stamped with the world's current day, as checked below.
    theNewsList.addNews("Subject", "Body", 3, 77, 1, 2, 3, false);
    ASSERT_EQ(engine->getNewsCount(), 1);
    int day = 0, object = 0, type = 0;
    EXPECT_STREQ(engine->getNewsSubject(1, day), "Subject");
    EXPECT_EQ(day, theWorld.today);
    EXPECT_STREQ(engine->getNewsBody(1, object, type), "Body");
    EXPECT_EQ(object, 77);
    EXPECT_EQ(type, 3);
    // Both numbers are one-based: the first news item and its second value.
    EXPECT_EQ(engine->getNewsValue(1, 2), 2);

    engine->clearHorseAlerts();
    EXPECT_EQ(engine->getHorseAlertHorseCount(), 0);
    EXPECT_EQ(engine->getHorseAlertHorse(1), 0);
    // The nines are markers. A refused row returns 0 and must leave the caller's array as it was.
    int values[3] = {9, 9, 9};
    std::uint8_t bytes[2] = {9, 9};
    EXPECT_EQ(engine->getHorseAlertRow(1, values, bytes), 0);
    EXPECT_EQ(values[0], 9);
}

TEST_F(Texts, TimesDistancesAndWeights) {
    // Times are in milliseconds and print hundredths: 75120 is 75.12 seconds. Below a minute the
    // minutes part disappears, as with 59.00.
    EXPECT_STREQ(engine->getRaceTimeText(75120), "1:15.12");
    EXPECT_STREQ(engine->getRaceTimeText(59000), "59.00");
    // The bracket holds the time less the standard, in seconds with one decimal: 1120 ms over
    // prints +1.1, and 1000 ms under prints -1.0.
    EXPECT_STREQ(engine->getRaceTimeVsStandard(75120, 74000), "1:15.12 [+1.1]");
    EXPECT_STREQ(engine->getRaceTimeVsStandard(73000, 74000), "1:13.00 [-1.0]");
    // Only a non-empty text is required here, so the wording of distances and weights may change
    // without breaking this test.
    EXPECT_STRNE(engine->getDistanceText(8), "");
    EXPECT_STRNE(engine->getWeightText(126, false), "");
    // The two ranges overlap from 16 to 20, so a distance alone does not tell a flat race from a
    // jumps race.
    EXPECT_EQ(engine->getMinFlatDistance(), 5);
    EXPECT_EQ(engine->getMaxFlatDistance(), 20);
    EXPECT_EQ(engine->getMinJumpsDistance(), 16);
    EXPECT_EQ(engine->getMaxJumpsDistance(), 36);
}

}  // namespace
