/*
 * Checks that a dayEventList keeps its records in the order they were added, numbers them from 1
 * and hands their fields back through reference arguments. The adding calls take their arguments
 * in different orders, and the tests read back through item to see which argument lands in which
 * field.
 */
#include <gtest/gtest.h>

#include "season/day_event_list.h"
#include "world/horse.h"
#include "world/trainer.h"

TEST(DayEventList, RecordsAreReadBackInOrderAndOutOfRangeReadsChangeNothing) {
    dayEventList events;
    EXPECT_EQ(events.count(), 0);
    events.add(12, 0, 2, 500, 3, 7);
    events.addPairEvent(4, 5, 9, 6, 2);
    ASSERT_EQ(events.count(), 2);

    // The start value -1 differs from what the two records hold, so a failed read that still wrote
    // subject or detail would show.
    int subject = -1, kind = -1, v1 = -1, v2 = -1, v3 = -1, flag = -1, other = -1, detail = -1;
    // With two records the valid numbers are 1 and 2; 0 and -1 lie below them and 3 just above.
    for (int n : {0, -1, 3}) {
        EXPECT_FALSE(events.item(n, subject, kind, v1, v2, v3, flag, other, detail));
        EXPECT_EQ(subject, -1);
        EXPECT_EQ(detail, -1);
    }
    ASSERT_TRUE(events.item(1, subject, kind, v1, v2, v3, flag, other, detail));
    EXPECT_EQ(subject, 12);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(v1, 500);
    EXPECT_EQ(v2, 3);
    EXPECT_EQ(v3, 7);
    EXPECT_EQ(other, 0);
    ASSERT_TRUE(events.item(2, subject, kind, v1, v2, v3, flag, other, detail));
    EXPECT_EQ(kind, 5);
    EXPECT_EQ(other, 9);
    EXPECT_EQ(detail, 6);
    EXPECT_EQ(flag, 2);
    EXPECT_EQ(v1, 0);
    events.clear();
    EXPECT_EQ(events.count(), 0);
}

TEST(DayEventList, APenaltyNamesTheRunnersTrainer) {
    auto t = gc::trainer::makeComputer(3);
    t->id = 33;
    gc::horse h(1, 0, 1);
    h.id = 77;
    h.pTrainer = t.get();
    dayEventList events;
    // The horse is 77 and its trainer 33, so reading 33 back as the subject proves that the id was
    // reached through pTrainer.
    events.addTrainerEvent(&h, 6, 250, 4);
    int subject = 0, kind = 0, v1 = 0, v2 = 0, v3 = 0, flag = 0, other = 0, detail = 0;
    ASSERT_TRUE(events.item(1, subject, kind, v1, v2, v3, flag, other, detail));
    EXPECT_EQ(subject, 33);
    EXPECT_EQ(kind, 6);
    EXPECT_EQ(v1, 250);
    EXPECT_EQ(v2, 4);
    h.pTrainer = nullptr;
}
