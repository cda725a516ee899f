// Meeting tables of today and of any programme day, race cards, feature-race
// days and the calendar.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game_interface_a_fixture.h"
#include "season/programme_generator.h"
#include "util/random.h"
#include "world/bookmaker.h"
#include "world/course.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/jockey.h"
#include "world/programme_day.h"
#include "world/race_details.h"
#include "world/racing_rules.h"
#include "world/season_table.h"
#include "world/showcase_race_table.h"

namespace {

using gi_test::gameFixture;
using gi_test::gameSetup;

// Each test starts with today's table already filled by SetUp. Both tables are static and so
// outlive a single test: a test must fill the other table, or put its own markers in it, before it
// reads from it.
class Days : public gameFixture {
  protected:
    void SetUp() override {
        gameFixture::SetUp();
        ASSERT_NE(start(gameSetup{}), nullptr);
        // The date and year texts are null until the first getTodayMeetings call, so they have to
        // be asked for before it. That call also has to leave pToday set, since the tests below
        // read the day through it.
        EXPECT_EQ(engine->getTodayDateText(), nullptr) << "no programme yet";
        EXPECT_EQ(engine->getYearText(), nullptr);
        engine->getTodayMeetings(today);
        ASSERT_NE(theWorld.pToday, nullptr);
    }
    static meetingTable today;
    static meetingTable other;
};

meetingTable Days::today;
meetingTable Days::other;

TEST_F(Days, TodaysTableCopiesTheProgramme) {
    const day& d = *theWorld.pToday;
    EXPECT_EQ(today.meetingCount, d.meetingCount);
    ASSERT_GE(today.meetingCount, 1);
    int m = 0, race = 0;
    // The game opens on meeting 1, and the race is that meeting's next one to be run.
    engine->getCurrentRace(m, race);
    EXPECT_EQ(m, 1);
    EXPECT_EQ(race, d.getMeeting(1)->nextRace);
    // Meetings, races and runners are all counted from 1.
    for (int i = 1; i <= d.meetingCount; ++i) {
        const meeting& mt = *d.getMeeting(i);
        const meetingView& view = today.meetings[i];
        EXPECT_EQ(view.courseId, mt.courseId);
        EXPECT_EQ(view.raceCount, mt.raceCount);
        EXPECT_EQ(view.going, mt.mainGoing);
        EXPECT_EQ(view.goingReportText, nullptr) << "today's table has no going report";
        for (int r = 1; r <= mt.raceCount; ++r) {
            const raceDetails& rd = *d.getRace(i, r);
            const raceCardView& card = view.races[r];
            EXPECT_EQ(card.runners, rd.runners);
            EXPECT_EQ(card.raceType, rd.raceType);
            EXPECT_EQ(card.distance, rd.distance);
            // The fee is worked out from the race type, the age flags and the showcase number, so
            // a change to any of these must reach the card.
            EXPECT_EQ(card.entryFee, day::entryFee(rd.raceType, rd.ageFlags, rd.showcaseNumber));
            // The card joins two sets of flags in one array: four for age at 0 to 3, then five for
            // sex at 4 to 8.
            EXPECT_EQ(std::memcmp(card.conditionFlags, rd.ageFlags, 4), 0);
            EXPECT_EQ(std::memcmp(card.conditionFlags + 4, rd.sexFlags, 5), 0);
            for (int k = 1; k <= rd.runners; ++k) {
                EXPECT_EQ(card.horseId[k], rd.pHorseRef[k]->id);
                // A runner may have no jockey; the card then shows id 0, and the overweight below
                // is 0 as well.
                EXPECT_EQ(card.jockeyId[k], rd.pJockeyRef[k] != nullptr ? rd.pJockeyRef[k]->id : 0);
                EXPECT_EQ(card.draw[k], rd.draw[k]);
                EXPECT_GE(card.draw[k], 1);
                EXPECT_LE(card.draw[k], rd.runners);
                EXPECT_EQ(card.ladderIndex[k], rd.price[k]);
                EXPECT_NE(card.priceText[k][0], '\0');
                // With false as the last argument the going counts towards the badges. The table
                // of any other day passes true and leaves it out.
                EXPECT_EQ(card.badgeCode[k],
                          rd.pHorseRef[k]->raceCardBadges(mt.courseId, rd.layout, rd.distance,
                                                          mt.mainGoing, false));
                // The excess of the jockey's riding weight over the weight set, never negative:
                // 118 against 115 gives 3, and 112 against 115 gives 0.
                const int over = rd.pJockeyRef[k] != nullptr ? rd.pJockeyRef[k]->ridingWeight - rd.weight[k] : 0;
                EXPECT_EQ(card.overweight[k], over > 0 ? over : 0);
            }
        }
    }
    EXPECT_NE(engine->getTodayDateText(), nullptr);
    // Game year 1 plus 2007.
    EXPECT_STREQ(engine->getYearText(), "2008");
}

TEST_F(Days, TodaysRacesArePreparedOnceADay) {
    raceDetails& race = *theWorld.pToday->getRace(1, 1);
    ASSERT_GE(race.runners, 2);
    const std::uint8_t draw = race.draw[1];
    const gc::horse* first = race.pHorseRef[1];
    // The 9 is also a marker: preparing the race a second time would overwrite it.
    race.tactic[1] = 9;  // as a player's order would be
    // Moves away from the opening meeting to show that filling the table again does not set it
    // back.
    racingRules::setCurrentMeeting(2);
    // Taken directly before the call, so that an equal state afterwards proves no random number
    // was drawn in between.
    const std::uint32_t state = randomState();
    engine->getTodayMeetings(today);
    EXPECT_EQ(randomState(), state) << "the second call draws nothing";
    EXPECT_EQ(race.draw[1], draw);
    EXPECT_EQ(race.pHorseRef[1], first);
    EXPECT_EQ(race.tactic[1], 9);
    EXPECT_EQ(theWorld.currentMeeting, 2);
    // The table is still filled on the second call; only the preparation of the races is left out.
    EXPECT_EQ(today.meetings[1].races[1].horseId[1], first->id);
    racingRules::setCurrentMeeting(1);
}

TEST_F(Days, AnyDaysTableIgnoresTheGoingForBadges) {
    // Row 1 is today, which lets this table be checked against the same day object as today's
    // table.
    ASSERT_TRUE(engine->getMeetingTable(1, other));
    const day& d = *theWorld.pToday;
    for (int i = 1; i <= d.meetingCount; ++i) {
        const meeting& mt = *d.getMeeting(i);
        EXPECT_EQ(other.meetings[i].goingReportText, racingRules::goingReadingText(mt.goingReading));
        for (int r = 1; r <= mt.raceCount; ++r) {
            const raceDetails& rd = *d.getRace(i, r);
            // The badges are computed with true as the last argument here, so they can differ from
            // those on today's cards for the same runner.
            for (int k = 1; k <= rd.runners; ++k)
                EXPECT_EQ(other.meetings[i].races[r].badgeCode[k],
                          rd.pHorseRef[k]->raceCardBadges(mt.courseId, rd.layout, rd.distance,
                                                          mt.mainGoing, true));
        }
    }
    const int days = engine->getProgrammeDayCount();
    ASSERT_EQ(days, 37);
    // Row 8 is the first one past the seven days that carry a going report.
    ASSERT_TRUE(engine->getMeetingTable(8, other));
    EXPECT_EQ(other.meetings[1].goingReportText, nullptr) << "reports for the first seven days only";
    // Rows run from 1 to the day count, so with 37 days 38 is the first refused at the top.
    for (int bad : {0, -1, days + 1}) {
        other.meetingCount = -9;
        EXPECT_FALSE(engine->getMeetingTable(bad, other)) << bad;
        EXPECT_EQ(other.meetingCount, -9) << "a refused fill leaves the table";
    }
}

TEST_F(Days, TheFillNeverClearsWhatItDoesNotWrite) {
    // A day with one meeting is needed so that slots 2 and 3 of the table are ones the fill has no
    // reason to write.
    int row = 0;
    for (int r = 1; r <= engine->getProgrammeDayCount() && row == 0; ++r)
        if (theWorld.programme.getDay(r)->meetingCount == 1) row = r;
    ASSERT_NE(row, 0) << "no one-meeting day";
    day& d = *theWorld.programme.getDay(row);
    // The values set here cannot come from a real day, so finding them again proves that the fill
    // passed them by.
    for (int i = 2; i <= 3; ++i) other.meetings[i].courseId = -5;
    other.meetings[1].linkedGoingText = "kept";
    other.meetings[1].linkedGoing = -4;
    // An empty race: its header is written, no runner.
    raceDetails& first = *d.getRace(1, 1);
    const int runners = first.runners;
    // The programme's own race is changed in place, which is why its count is kept and put back
    // after the fill.
    first.runners = 0;
    other.meetings[1].races[1].horseId[1] = -3;
    ASSERT_TRUE(engine->getMeetingTable(row, other));
    first.runners = runners;
    // The count is written but the slots beyond it keep their old values, so a reader has to stop
    // at meetingCount.
    EXPECT_EQ(other.meetingCount, 1);
    EXPECT_EQ(other.meetings[2].courseId, -5);
    EXPECT_EQ(other.meetings[3].courseId, -5);
    EXPECT_EQ(other.meetings[1].races[1].runners, 0);
    // With no runners the runner rows are not written, and what an earlier fill left there
    // remains.
    EXPECT_EQ(other.meetings[1].races[1].horseId[1], -3);
    const course* main = racingRules::getCourse(d.getMeeting(1)->courseId, 0);
    ASSERT_NE(main, nullptr);
    // The linked going and its text are written only for a course with a linked layout. On any
    // other course both markers must survive.
    if (main->hasNoLinkedLayout()) {
        EXPECT_STREQ(other.meetings[1].linkedGoingText, "kept");
        EXPECT_EQ(other.meetings[1].linkedGoing, -4);
    } else {
        EXPECT_EQ(other.meetings[1].linkedGoing, d.getMeeting(1)->linkedGoing);
    }
}

TEST_F(Days, PricesRefreshedFromTheRace) {
    raceDetails& race = *theWorld.pToday->getRace(1, 1);
    ASSERT_GE(race.runners, 2);
    raceCardView& card = today.meetings[1].races[1];
    race.price[1] = 10;
    race.priceMovement[1] = 4;
    // Refreshes the prices on a card that is already filled, without building the meeting table
    // again. The ladder index and the movement come from the race, the value from the bookmaker's
    // price for that index.
    fillRacePrices(card, race);
    EXPECT_EQ(card.ladderIndex[1], 10);
    EXPECT_EQ(card.priceMoveCode[1], 4);
    EXPECT_FLOAT_EQ(card.priceValue[1], theWorld.pBookmaker->priceValue(10));
}

TEST_F(Days, OffTimes) {
    // Races are half an hour apart, and the even meeting runs a quarter of an hour behind the odd
    // ones: race 3 is at 2:15 at meetings 1 and 3 and at 2:30 at meeting 2. The two trailing
    // blanks are part of the text.
    const char* odd[] = {"1:15  ", "1:45  ", "2:15  ", "2:45  ", "3:15  ", "3:45  "};
    const char* even[] = {"1:30  ", "2:00  ", "2:30  ", "3:00  ", "3:30  ", "4:00  "};
    for (int r = 1; r <= 6; ++r) {
        EXPECT_STREQ(engine->getRaceTime(1, r), odd[r - 1]);
        EXPECT_STREQ(engine->getRaceTime(3, r), odd[r - 1]);
        EXPECT_STREQ(engine->getRaceTime(2, r), even[r - 1]);
    }
    // A bad reference answers no time instead of ending the game.
    for (auto [m, r] : {std::pair{0, 1}, {1, 0}, {1, 7}, {4, 1}, {-1, 2}})
        EXPECT_STREQ(engine->getRaceTime(m, r), "") << m << " " << r;
}

TEST_F(Days, RowsAndDaysConvertBothWays) {
    for (int row = 1; row <= engine->getProgrammeDayCount(); ++row)
        EXPECT_EQ(engine->getProgrammeRow(engine->getDayOfRow(row)), row) << row;
    // The first row of the programme is the current day.
    EXPECT_EQ(engine->getDayOfRow(1), theWorld.today);
    EXPECT_EQ(engine->getDaysPerYear(), 365);
    // Year 0 stands for the current one; other numbers are added to 2007, so 3 gives 2010.
    EXPECT_EQ(engine->getCalendarYear(0), theWorld.gameYear + 2007);
    EXPECT_EQ(engine->getCalendarYear(3), 2010);
    EXPECT_EQ(engine->getYear(), 1);
    // A new game begins on the first day of the season, so the season year is already 1.
    EXPECT_TRUE(engine->isSeasonStartDay());
    EXPECT_EQ(engine->getSeasonStartDay(), theSeasonTable.seasonStart());
    EXPECT_EQ(engine->getSeasonYear(), 1);
    EXPECT_EQ(engine->getSeasonLength(), theSeasonTable.seasonLength());
    EXPECT_EQ(engine->getMaxRaceDistance(), 36);
    EXPECT_FALSE(engine->isJumpsRacing());
    EXPECT_EQ(engine->isWeekStart(), theWorld.today % 7 == 0);
    // The running day passes 365; day-of-year answers wrap it.
    const int keep = theWorld.today;
    // Day 375 reads as day 10 of the year, and the season year drops from 1 to 0 there.
    theWorld.today = 365 + 10;
    EXPECT_EQ(engine->getDay(), 10);
    EXPECT_EQ(engine->getSeasonYear(), 0);
    theWorld.today = keep;
}

TEST_F(Days, TheSeasonEndsWhenTomorrowIsTheLastDayAndTodayIsRun) {
    EXPECT_FALSE(engine->isSeasonEnding());
    const int keep = theWorld.today;
    // Puts the last day of the season at tomorrow, which is not enough while races remain.
    theWorld.today = theSeasonTable.seasonEnd() - 1;
    EXPECT_FALSE(engine->isSeasonEnding()) << "today's races are not run";
    day& d = *theWorld.pToday;
    // A meeting is over once its next race is one past its last: 7 for a card of six.
    for (int m = 1; m <= d.meetingCount; ++m) d.getMeeting(m)->nextRace = d.getMeeting(m)->raceCount + 1;
    EXPECT_TRUE(engine->isSeasonEnding());
    // The races still count as run, so the false answer below comes from the day alone: both
    // conditions are needed.
    theWorld.today = keep;
    EXPECT_FALSE(engine->isSeasonEnding());
}

// The season day of a day of the year.
int seasonDayOf(int dayOfYear) {
    // The opening day is season day 1, and earlier days of the year wrap to the end of the season.
    // With a start on day 80, day 80 gives 1, while day 79 gives 0 and becomes 365.
    const int d = dayOfYear - theSeasonTable.seasonStart() + 1;
    return d >= 1 ? d : d + 365;
}

TEST_F(Days, FeatureRacesOfMeetingTwoStartAtPositionEight) {
    // Takes the first feature-race day at a course abroad and the first at home, because the
    // calendar treats the second meeting differently in the two cases.
    const showcaseRaceTable& table = theWorld.showcaseRaces;
    int foreignDay = 0;
    int homeDay = 0;
    for (int i = 1; i <= table.count(1); ++i) {
        const course* c = racingRules::getCourse(table.raceCourse(i, 1), 0);
        if (c == nullptr) continue;
        if (c->isForeign() && foreignDay == 0) foreignDay = table.raceDay(i, 1);
        if (!c->isForeign() && homeDay == 0) homeDay = table.raceDay(i, 1);
    }
    ASSERT_NE(foreignDay, 0);
    ASSERT_NE(homeDay, 0);
    // A second meeting's feature race on each of those days.
    int homeCourse = 0;
    for (int id = 1; id <= theSeasonTable.courseCount && homeCourse == 0; ++id)
        if (const course* c = racingRules::getCourse(id, 0); c != nullptr && !c->isForeign()) homeCourse = id;
    const std::uint8_t ages[4] = {0, 1, 1, 0};
    const std::uint8_t sexes[5] = {1, 1, 1, 1, 1};
    const std::int32_t qualifiers[showcaseRaceTable::qualifierBlock] = {};
    // The same race is added to both days as race 2 of meeting 2, so the calendar has a
    // second-meeting race to show or to pass over on each.
    for (int day : {foreignDay, homeDay})
        ASSERT_TRUE(addShowcaseRace(1, "Second Meeting Stakes", 9, 8, ages, sexes, 50000, 0,
                                    qualifiers, homeCourse, 0, day, 2, 2));

    const std::uint32_t state = randomState();
    showcaseDayView view;
    // The calendar is asked by season day while the table holds days of the year, so the day is
    // converted; the view then gives the day of the year back.
    ASSERT_TRUE(engine->getShowcaseDay(seasonDayOf(foreignDay), view));
    EXPECT_EQ(view.dayOfYear, foreignDay);
    EXPECT_EQ(view.anyFound, 1);
    EXPECT_NE(view.titles[1][0], '\0');
    // Position 7 stays empty although 8 is filled: the second meeting has a fixed starting
    // position and does not follow on from the first meeting's races.
    EXPECT_EQ(view.titles[7][0], '\0');
    EXPECT_NE(std::string(view.titles[8]).find("Second Meeting Stakes"), std::string::npos)
        << view.titles[8];
    EXPECT_EQ(view.raceNumbers[8], 2);
    EXPECT_EQ(view.prizes[8], 50000);
    EXPECT_EQ(view.raceTypes[8], 9);
    // The form book keys a feature race by its number, not by its type.
    ASSERT_NE(view.showcaseNumbers[8], 0);
    EXPECT_STREQ(engine->getShowcaseRaceName(view.showcaseNumbers[8]), "Second Meeting Stakes");
    EXPECT_NE(view.showcaseNumbers[1], 0);
    // This array counts meetings from 0, so index 1 is the second meeting.
    EXPECT_EQ(view.courseIds[1], meetingCourse(foreignDay, 2));

    // A first meeting at home: the second is not looked at.
    ASSERT_TRUE(engine->getShowcaseDay(seasonDayOf(homeDay), view));
    EXPECT_EQ(view.anyFound, 1);
    // The added race exists on this day too, but neither its course nor its title may appear.
    EXPECT_EQ(view.courseIds[1], 0);
    for (int p = 8; p <= 13; ++p) EXPECT_EQ(view.titles[p][0], '\0');
    EXPECT_EQ(randomState(), state) << "reading the calendar draws nothing";
}

TEST_F(Days, FeatureDaysAheadCountFromToday) {
    showcaseDayView view;
    // Zero days ahead is today. In a new game the running day has not passed 365, so it can be
    // compared with the day of the year directly.
    ASSERT_TRUE(engine->getShowcaseDayAhead(0, view));
    EXPECT_EQ(view.dayOfYear, theWorld.today);
    ASSERT_TRUE(engine->getShowcaseDayAhead(3, view));
    EXPECT_EQ(view.dayOfYear, theWorld.today + 3);
}

}  // namespace
