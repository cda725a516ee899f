/*
 * Checks how the showcase race table stores races per schedule, refuses what does not fit, numbers
 * races that share a card and links finals to their qualifiers. Most tests fill a private table
 * through add() and read it back by race number, counted from 1 in the order of adding. A schedule
 * argument of 0 in those reads means the world's current one, so use() has to come first. The
 * foreign race test works on the world's own table instead, because it needs the courses
 * registered there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "world/course.h"
#include "world/game_world.h"
#include "world/showcase_race_table.h"
#include "world_position.h"

namespace {
const std::uint8_t allAges[4] = {0, 1, 1, 0};
const std::uint8_t allSexes[5] = {1, 1, 1, 1, 1};
// Element 0 is the number of qualifiers and the ten after it hold their race numbers, so all zeros
// means none.
const std::int32_t noQualifiers[11] = {};

class ShowcaseRaces : public worldPosition {
protected:
    // Fixes the arguments the tests do not vary. The 1 passed after the day is the value
    // racesOnDay() is later asked for.
    bool add(int schedule, const std::string& name, int day, int courseId, int number,
             const std::int32_t* qualifiers = noQualifiers) {
        return table->addShowcaseRace(schedule, name.c_str(), 10, 8, allAges, allSexes, 25000, 0,
                                      qualifiers, courseId, 0, day, 1, number);
    }
    std::unique_ptr<showcaseRaceTable> table = std::make_unique<showcaseRaceTable>();
};
}  // namespace

TEST_F(ShowcaseRaces, KeepsEachScheduleApart) {
    EXPECT_EQ(table->count(1), 0);
    ASSERT_TRUE(add(1, "Spring Trophy", 100, 3, 3));
    ASSERT_TRUE(add(2, "Derby Trial", 120, 5, 3));
    EXPECT_EQ(table->count(1), 1);
    EXPECT_EQ(table->count(2), 1);
    use(2, 0);
    EXPECT_STREQ(table->raceName(1, 0), "Derby Trial");
    EXPECT_STREQ(table->raceName(1, 1), "Spring Trophy");
    EXPECT_EQ(table->raceDay(1, 0), 120);
    EXPECT_EQ(table->raceType(1, 0), 10);
    table->clearRegion(2);
    EXPECT_EQ(table->count(2), 0);
    EXPECT_EQ(table->count(1), 1);
    // Here 0 does not mean the current schedule, as it does for the reads: the world is on
    // schedule 2, yet schedule 1 is emptied.
    table->clearRegion(0);
    EXPECT_EQ(table->count(1), 0);
    EXPECT_FALSE(add(4, "No schedule", 1, 1, 1));
    EXPECT_FALSE(add(0, "No schedule", 1, 1, 1));
}

TEST_F(ShowcaseRaces, RefusesThe401stRaceAndLongNames) {
    // Each race gets a course of its own, so no two share a card and only the limit of 400 can
    // cause a refusal.
    for (int i = 1; i <= 400; ++i) ASSERT_TRUE(add(1, "Race " + std::to_string(i), i % 300, i, 3));
    EXPECT_FALSE(add(1, "One too many", 1, 99, 3));
    EXPECT_EQ(table->count(1), 400);
    EXPECT_FALSE(add(2, std::string(31, 'x'), 1, 1, 3));
    EXPECT_TRUE(add(2, std::string(30, 'x'), 1, 1, 3));
}

TEST_F(ShowcaseRaces, OutOfRangeNumbersMeanTheLastRace) {
    use(1, 0);
    ASSERT_TRUE(add(1, "First", 10, 1, 3));
    ASSERT_TRUE(add(1, "Last", 20, 2, 3));
    // With two races stored, 0, 3 and -1 all lie outside 1 to 2 and read the second.
    EXPECT_STREQ(table->raceName(0, 0), "Last");
    EXPECT_STREQ(table->raceName(3, 0), "Last");
    EXPECT_STREQ(table->raceName(-1, 0), "Last");
    EXPECT_EQ(table->raceDay(99, 0), 20);
}

TEST_F(ShowcaseRaces, RacesOnOneDayAndCourseTakeTheNextPlaces) {
    use(1, 0);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(add(1, "R" + std::to_string(i), 150, 4, 3));
    const int four[] = {3, 4, 5, 6};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(table->raceNumber(i + 1, 0), four[i]);

    ASSERT_TRUE(add(1, "R4", 150, 4, 3));
    // All ask for number 3. Four races fit as 3 to 6, but a fifth would need 7, so the whole group
    // moves down one to 2 to 6; the sixth moves it to 1 to 6.
    const int five[] = {2, 3, 4, 5, 6};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(table->raceNumber(i + 1, 0), five[i]);
    ASSERT_TRUE(add(1, "R5", 150, 4, 3));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(table->raceNumber(i + 1, 0), i + 1);

    // A seventh would push the first off the card: refused, nothing changes.
    EXPECT_FALSE(add(1, "R6", 150, 4, 3));
    EXPECT_EQ(table->count(1), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(table->raceNumber(i + 1, 0), i + 1);

    // Another course or day starts afresh with the number given.
    ASSERT_TRUE(add(1, "Elsewhere", 150, 5, 1));
    EXPECT_EQ(table->raceNumber(7, 0), 1);
    // The count spans courses: six races on course 4 and one on course 5.
    EXPECT_EQ(table->racesOnDay(150, 1, 0), 7);
    EXPECT_EQ(table->racesOnDay(151, 1, 0), 0);
    EXPECT_EQ(table->racesOnDay(150, 2, 0), 0);
}

TEST_F(ShowcaseRaces, ForeignRacesOnADay) {
    use(1, 0);
    course home;
    course abroad;
    abroad.setCountry(4);
    theWorld.courses[0][8] = &home;
    theWorld.courses[0][50] = &abroad;
    // This table is global and the base TearDown() leaves it alone, so it is emptied before and
    // after use.
    theWorld.showcaseRaces.clearRegion(0);
    ASSERT_TRUE(addShowcaseRace(1, "Home", 10, 8, allAges, allSexes, 1000, 0, noQualifiers, 8, 0,
                                60, 1, 3));
    ASSERT_TRUE(addShowcaseRace(1, "Abroad", 10, 8, allAges, allSexes, 1000, 0, noQualifiers, 50, 0,
                                61, 1, 1));
    EXPECT_FALSE(theWorld.showcaseRaces.hasForeignRaceOnDay(60, 1));
    EXPECT_TRUE(theWorld.showcaseRaces.hasForeignRaceOnDay(61, 1));
    EXPECT_FALSE(theWorld.showcaseRaces.hasForeignRaceOnDay(62, 1));
    // The world holds plain pointers to local courses, which must be removed before those objects
    // go out of scope.
    theWorld.courses[0][8] = nullptr;
    theWorld.courses[0][50] = nullptr;
    theWorld.showcaseRaces.clearRegion(0);
}

TEST_F(ShowcaseRaces, Qualifiers) {
    use(1, 0);
    // Two qualifiers, races 1 and 3; asking for a third gives 0.
    const std::int32_t two[11] = {2, 1, 3};
    ASSERT_TRUE(add(1, "Trial A", 10, 1, 3));
    ASSERT_TRUE(add(1, "Trial B", 20, 1, 3));
    ASSERT_TRUE(add(1, "Trial C", 30, 1, 3));
    ASSERT_TRUE(add(1, "Final", 40, 1, 3, two));
    EXPECT_EQ(table->qualifierCount(4), 2);
    EXPECT_EQ(table->qualifierRace(4, 1), 1);
    EXPECT_EQ(table->qualifierRace(4, 2), 3);
    EXPECT_EQ(table->qualifierRace(4, 3), 0);
    EXPECT_TRUE(table->hasQualifier(4, 3));
    EXPECT_FALSE(table->hasQualifier(4, 2));
    EXPECT_EQ(table->qualifierCount(1), 0);

    const std::int32_t corrupt[11] = {11, 1};  // a count past the block is taken as none
    ASSERT_TRUE(add(1, "Odd", 50, 1, 3, corrupt));
    EXPECT_EQ(table->qualifierCount(5), 0);
}
