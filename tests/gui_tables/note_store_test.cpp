/*
 * Tests a store of notes kept in the order they were added, each found by a key and a player
 * number. Positions count from 1, and 0 means not found. At most 500 notes are held for all
 * players together, and set() adds, replaces or deletes depending on the text and on what is
 * stored already.
 */
#include <gtest/gtest.h>

#include <string>

#include "gui/note_store.h"

namespace {

TEST(noteStoreTest, TheFiveHundredAndFirstNoteDropsTheOldestOfAnyPlayer) {
    noteStore notes;
    notes.set(1000, "first", 2);
    // Adds 499 notes for another player, filling the store with the first note still at position
    // 1.
    for (int i = 2; i <= 500; ++i) notes.set(1000 + i, ("n" + std::to_string(i)).c_str(), 1);
    EXPECT_EQ(notes.count(), 500);
    notes.set(9999, "new", 1);
    EXPECT_EQ(notes.count(), 500);
    EXPECT_EQ(notes.find(1000, 0), 0);
    // Key 1002 was second and moves up to 1, while the new note takes position 500. The limit is
    // shared: player 1's note pushed out the only one of player 2.
    EXPECT_EQ(notes.find(1002, 0), 1);
    EXPECT_EQ(notes.find(9999, 1), 500);
    EXPECT_STREQ(notes.textAt(500), "new");
    EXPECT_EQ(notes.countOf(2), 0);
}

// Replacing must not count as adding, or an edited note would become the newest and outlive older
// ones.
TEST(noteStoreTest, ReplacingKeepsThePlaceAndAnEmptyTextDeletesAndClosesTheGap) {
    noteStore notes;
    notes.set(10, "a", 1);
    notes.set(20, "b", 1);
    notes.set(30, "c", 1);
    notes.set(10, "a again", 1);
    EXPECT_EQ(notes.find(10, 1), 1);
    EXPECT_STREQ(notes.text(10, 1), "a again");
    EXPECT_EQ(notes.count(), 3);
    notes.set(20, "", 1);
    EXPECT_EQ(notes.count(), 2);
    // Key 30 moves from position 3 to 2, so positions must not be kept across a deletion.
    EXPECT_EQ(notes.find(30, 1), 2);
    EXPECT_EQ(notes.text(20, 1), nullptr);
    notes.set(40, "", 1);  // nothing to delete, nothing added
    notes.set(40, nullptr, 1);
    EXPECT_EQ(notes.count(), 2);
}

// Player 0 matches any player. Both notes have key 7, so the lookup stops at the one added first,
// at position 1.
TEST(noteStoreTest, FindWithPlayerZeroIsTheOldestOfAnyPlayerAndKeysArePerPlayer) {
    noteStore notes;
    notes.set(7, "p3", 3);
    notes.set(7, "p1", 1);
    EXPECT_EQ(notes.find(7, 0), 1);
    EXPECT_EQ(notes.find(7, 1), 2);
    EXPECT_EQ(notes.find(7, 2), 0);
    EXPECT_STREQ(notes.text(7, 1), "p1");
    EXPECT_EQ(notes.count(), 2);
    // Removes the key for all players and returns how many notes went.
    EXPECT_EQ(notes.removeKey(7), 2);
    EXPECT_EQ(notes.count(), 0);
    EXPECT_EQ(notes.removeKey(7), 0);
}

// The first argument counts within one player's notes: number 2 of player 4 is the fourth note in
// the store.
TEST(noteStoreTest, APlayersNotesCountInOrderAndEndWithNull) {
    noteStore notes;
    notes.set(1, "x", 2);
    notes.set(2, "mine 1", 4);
    notes.set(3, "y", 2);
    notes.set(4, "mine 2", 4);
    EXPECT_EQ(notes.countOf(4), 2);
    std::int32_t key = -1;
    EXPECT_STREQ(notes.noteOfPlayer(1, &key, 4), "mine 1");
    EXPECT_EQ(key, 2);
    EXPECT_STREQ(notes.noteOfPlayer(2, &key, 4), "mine 2");
    EXPECT_EQ(key, 4);
    // Reset so that the next check can tell that a miss leaves the caller's key unwritten.
    key = -1;
    EXPECT_EQ(notes.noteOfPlayer(3, &key, 4), nullptr);
    EXPECT_EQ(key, -1);
    EXPECT_EQ(notes.noteOfPlayer(0, &key, 4), nullptr);
}

TEST(noteStoreTest, ClearingLeavesNothing) {
    noteStore notes;
    // 1 + i % 6 deals the twenty notes out to players 1 to 6, so all of them have something to
    // lose.
    for (int i = 1; i <= 20; ++i) notes.set(i, "note", 1 + i % 6);
    notes.clear();
    EXPECT_EQ(notes.count(), 0);
    for (int p = 1; p <= 6; ++p) EXPECT_EQ(notes.countOf(p), 0);
    EXPECT_EQ(notes.find(3, 0), 0);
    EXPECT_EQ(notes.textAt(1), nullptr);
    notes.set(3, "again", 1);
    EXPECT_EQ(notes.find(3, 1), 1);
}

}  // namespace
