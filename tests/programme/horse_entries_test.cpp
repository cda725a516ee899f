/*
 * Checks a horse's own list of entries, held as parallel day, meeting and race arrays filled from
 * 1 to entryCount. Adding keeps the three in step and in season order, and removal and lookup go
 * by that order. Dates wrap at the year end, so the tests set theWorld.today first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "programme_fixture.h"
#include "world/racing_rules.h"

namespace {

class HorseEntries : public numberedTextsFixture {
  protected:
    std::vector<int> days(const gc::horse& h) {
        std::vector<int> out;
        for (int i = 1; i <= h.entryCount; ++i) out.push_back(h.entryDay[i]);
        return out;
    }
};

TEST_F(HorseEntries, EntriesStayInSeasonOrderAcrossTheYearEnd) {
    theWorld.today = 20;
    gc::horse& h = makeHorse(4, gc::horse::gelding, 70);
    EXPECT_TRUE(h.addEntry(40, 1, 2));
    EXPECT_TRUE(h.addEntry(20, 2, 3));
    EXPECT_TRUE(h.addEntry(30, 1, 6));
    EXPECT_EQ(days(h), (std::vector<int>{20, 30, 40}));
    EXPECT_EQ(h.entryMeeting[1], 2);
    EXPECT_EQ(h.entryRace[1], 3) << "meeting and race move with their day";

    // The season now spans the new year, so day 5 must sort behind day 350 although its number is
    // smaller.
    theWorld.schedule = 3;
    theSeasonTable.setDefaults();
    theWorld.today = 340;
    gc::horse& a = makeHorse(4, gc::horse::gelding, 70);
    a.addEntry(5, 1, 1);
    a.addEntry(350, 1, 1);
    EXPECT_EQ(days(a), (std::vector<int>{350, 5}));
}

TEST_F(HorseEntries, TheThirtyEighthEntryIsRefused) {
    gc::horse& h = makeHorse(4, gc::horse::gelding, 70);
    // Fills days 61 to 97; the refused call must leave the count alone.
    for (int i = 1; i <= 37; ++i) ASSERT_TRUE(h.addEntry(60 + i, 1, 1));
    EXPECT_FALSE(h.addEntry(100, 1, 1));
    EXPECT_EQ(h.entryCount, 37);
}

TEST_F(HorseEntries, RemovingDroppingAndLookingUp) {
    theWorld.today = 100;
    gc::horse& h = makeHorse(4, gc::horse::gelding, 70);
    int day = 0, race = 0, meeting = 0;
    EXPECT_FALSE(h.removeEntry(100, 1, 1)) << "nothing to remove";
    EXPECT_EQ(h.daysFromLastEntry(110), -1);
    EXPECT_FALSE(h.lastEntry(day, race, meeting));
    h.addEntry(99, 1, 4);
    h.addEntry(100, 2, 5);
    h.addEntry(104, 1, 2);
    EXPECT_FALSE(h.removeEntry(104, 2, 2)) << "no entry matched";
    EXPECT_EQ(h.entryCount, 3);
    // Takes a programme row, not a day of the year: with today at 100, row 5 is day 104.
    EXPECT_TRUE(h.isEnteredOnDay(5));
    EXPECT_FALSE(h.isEnteredOnDay(4));
    EXPECT_FALSE(h.getEntry(0, day, race, meeting));
    EXPECT_FALSE(h.getEntry(4, day, race, meeting));
    ASSERT_TRUE(h.getEntry(2, day, race, meeting));
    EXPECT_EQ(day * 100 + meeting * 10 + race, 10025);
    // The limit is inclusive, so day 100 goes along with 99.
    h.dropEntriesUpTo(100);
    EXPECT_EQ(days(h), (std::vector<int>{104}));
    EXPECT_EQ(h.daysFromLastEntry(114), 10);
    EXPECT_EQ(h.daysFromLastEntry(100), -4);
    EXPECT_TRUE(h.removeEntry(104, 1, 2));
    EXPECT_EQ(h.entryCount, 0);

    h.addEntry(360, 1, 1);
    // 5 + 365 - 360 = 10.
    EXPECT_EQ(h.daysFromLastEntry(5), 10) << "counted over the year end";
}

}  // namespace
