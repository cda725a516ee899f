/*
 * Checks that a new world starts with zero counters, null pointers and empty records, and that the
 * record table and world lists can be cleared back to that state. The expected table sizes are
 * fixed here as well.
 */
#include <gtest/gtest.h>

#include <memory>

#include "world/game_world.h"

TEST(GameWorld, AFreshWorldIsEmpty) {
    // Allocated on the heap because the world holds several large tables in itself.
    auto world = std::make_unique<gameWorld>();
    EXPECT_EQ(world->gameType, 0);
    EXPECT_EQ(world->schedule, 0);
    EXPECT_EQ(world->playerCount, 0);
    EXPECT_EQ(world->jumpsRacing, 0);
    EXPECT_EQ(world->formFigureMode, 0);
    EXPECT_EQ(world->currentMeeting, 0);
    EXPECT_EQ(world->gameYear, 0);
    EXPECT_EQ(world->today, 0);
    EXPECT_EQ(world->pToday, nullptr);
    EXPECT_EQ(world->pBookmaker, nullptr);
    EXPECT_TRUE(world->trainers.empty());
    for (auto* h : world->horses) EXPECT_EQ(h, nullptr);
    for (auto* j : world->jockeys) EXPECT_EQ(j, nullptr);
    for (auto* t : world->tipsters) EXPECT_EQ(t, nullptr);
    for (auto* s : world->stables) EXPECT_EQ(s, nullptr);
    for (const auto& row : world->courses)
        for (auto* c : row) EXPECT_EQ(c, nullptr);
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(world->showcaseRaces.count(s), 0);
    for (const auto& kind : world->raceRecords.entries)
        for (const auto& entry : kind) {
            EXPECT_EQ(entry.bestTime, 0);
            EXPECT_EQ(entry.runCount, 0u);
            EXPECT_TRUE(entry.holder.empty());
        }

    // Each size is one more than the highest index, so 2401 horse places allow numbers up to 2400.
    EXPECT_EQ(world->horses.size(), 2401u);
    EXPECT_EQ(world->jockeys.size(), 246u);
    EXPECT_EQ(world->stables.size(), 147u);
    EXPECT_EQ(world->tipsters.size(), 6u);
    EXPECT_EQ(world->courses.size(), 4u);
    EXPECT_EQ(world->courses[0].size(), 69u);
}

TEST(GameWorld, RaceRecordsAndListsClear) {
    raceRecordTable records;
    // The cells lie in the first and last kind, so a clear that stops short in either direction
    // leaves one filled.
    records.entries[3][36].bestTime = 400000;
    records.entries[3][36].holder = "Long Haul";
    records.entries[0][99].runCount = 5;
    records.clear();
    EXPECT_EQ(records.entries[3][36].bestTime, 0);
    EXPECT_TRUE(records.entries[3][36].holder.empty());
    EXPECT_EQ(records.entries[0][99].runCount, 0u);

    worldLists lists;
    for (auto* t : lists.homeTrainerList) EXPECT_EQ(t, nullptr);
    EXPECT_EQ(lists.homeTrainerList.size(), 101u);
    EXPECT_EQ(lists.foreignTrainerList.size(), 41u);
    EXPECT_EQ(lists.foreignHorseList.size(), 301u);
    EXPECT_EQ(lists.foreignJockeyList.size(), 26u);
    // Any non-null address will do as a mark in the last of the 301 places. It is compared but not
    // followed, so the cast does no harm here.
    lists.foreignHorseList[300] = reinterpret_cast<gc::horse*>(&lists);
    lists.clear();
    EXPECT_EQ(lists.foreignHorseList[300], nullptr);
}
