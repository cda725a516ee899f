/*
 * Tests the queue of unused horse names. nextFreeName takes the number at the head and puts the
 * number given as its last argument at the back, so the queue keeps its length while names
 * circulate. Names borne by horses of players must not be issued, which is why these tests also
 * set up theWorld.playerCount and theWorld.trainers.
 */
#include <gtest/gtest.h>

#include "season/name_store.h"
#include "season/world_init.h"
#include "test_support/scratch.h"
#include "util/random.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/trainer.h"
#include "world_fixture.h"

namespace {

// A loaded store without a world: the queue as the horse loader leaves it.
void fillQueue(nameStore& store) {
    store.emptyQueue();
    for (int k = 1; k <= nameStore::nameCount; ++k) {
        store.setName(k, ("name " + std::to_string(k)).c_str());
        // The first 2400 names belong to the horses in the world, so only the numbers above them
        // are free: 10326 - 2400 = 7926 entries.
        if (k > gameWorld::lastHorse) store.appendFree(k);
    }
}

}  // namespace

TEST(NameStore, AfterLoadingTheQueueRunsFrom2401To10326) {
    nameStore store;
    fillQueue(store);
    EXPECT_EQ(store.queueCount(), nameStore::queueCapacity);
    EXPECT_EQ(store.queuedAt(1), 2401);
    EXPECT_EQ(store.queuedAt(nameStore::queueCapacity), 10326);
    EXPECT_FALSE(store.appendFree(1)) << "a full queue takes no more";
}

TEST(NameStore, ANameIssuedGoesFromTheHeadAndTheReleasedOneToTheBack) {
    // With no players there is no horse to compare names with, so the head is issued as it stands.
    theWorld.playerCount = 0;
    nameStore store;
    fillQueue(store);
    char name[31] = {};
    int number = 0;
    store.nextFreeName(name, sizeof name, number, 17);
    EXPECT_EQ(number, 2401);
    EXPECT_STREQ(name, "name 2401");
    EXPECT_EQ(store.queuedAt(1), 2402);
    EXPECT_EQ(store.queuedAt(nameStore::queueCapacity), 17);
    EXPECT_EQ(store.queueCount(), nameStore::queueCapacity);

    // The call before moved the queue on by one, so 2402 is now at the head and the released 2401
    // joins the back.
    store.nextFreeName(nullptr, 0, number, 2401);
    EXPECT_EQ(number, 2402) << "no buffer still issues the number";
}

TEST(NameStore, ANameAPlayersHorseBearsIsSkipped) {
    setRandomState(5);
    nameStore store;
    fillQueue(store);
    // One player whose horse bears name 2401.
    theWorld.trainers.assign(gameWorld::computerTrainers + 1, nullptr);
    auto player = gc::trainer::makePlayer(0);
    gc::horse bearer(1, 0, 1);
    bearer.nameRef = 2401;
    player->trainingList[1] = &bearer;
    player->trainingCount = 1;
    theWorld.trainers.push_back(player.get());
    theWorld.playerCount = 1;

    int number = 0;
    store.nextFreeName(nullptr, 0, number, 17);
    EXPECT_EQ(number, 2402);
    // 2401 is passed over and goes to the back first, then 2402 is issued and 17 is appended. The
    // last two places are therefore 2401 and 17, in that order.
    EXPECT_EQ(store.queuedAt(nameStore::queueCapacity - 1), 2401) << "2401 went to the back";
    EXPECT_EQ(store.queuedAt(nameStore::queueCapacity), 17);

    // bearer is destroyed before player, and theWorld would keep a pointer to both, so the links
    // are cut while the two still exist.
    player->trainingList[1] = nullptr;
    player->trainingCount = 0;
    theWorld.trainers.clear();
    theWorld.playerCount = 0;
}

TEST(NameStore, AnEmptyQueueIssuesNumberZero) {
    nameStore store;
    int number = -1;
    store.nextFreeName(nullptr, 0, number, 5);
    // Number 0 means that no name was issued. The released number is queued all the same and
    // becomes the first entry.
    EXPECT_EQ(number, 0);
    EXPECT_EQ(store.queuedAt(1), 5);
}
