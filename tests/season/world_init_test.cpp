/*
 * Builds whole worlds with initialiseWorld, checks the global tables and their links, and then
 * checks that freeWorldData leaves them empty. Two tests write the generated fixture files, enter
 * their folder and choose a schedule first; the third reads the source tree's own data and sends
 * just the user folder to a scratch place. The shared checks sit in expectCompleteWorld and
 * expectEmptyWorld. As the world lives in globals, each build is freed before the next one starts.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "season/name_store.h"
#include "season/world_init.h"
#include "test_support/scratch.h"
#include "util/random.h"
#include "world/bookmaker.h"
#include "world/course.h"
#include "world/game_options.h"
#include "world/game_text_table.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/jockey.h"
#include "world/season_table.h"
#include "world/stable.h"
#include "world/tipster.h"
#include "world/trainer.h"
#include "world_fixture.h"

using testing_support::scratchFolder;

namespace {

// The two settings handed to chooseSchedule, and the value theWorld.today must have once that
// world is built.
struct scheduleCase {
    int schedule;
    int jumps;
    int seasonStart;
};

// Every table holds its objects and every link points the right way.
void expectCompleteWorld(const scheduleCase& c) {
    // A failed ASSERT below leaves this helper but not the calling test, which still goes on to
    // free the world. The trace names the case in any failure message.
    SCOPED_TRACE("schedule " + std::to_string(c.schedule) + " jumps " + std::to_string(c.jumps));
    EXPECT_EQ(theWorld.today, c.seasonStart);
    EXPECT_EQ(theWorld.gameYear, 1);
    EXPECT_EQ(theWorld.playerCount, 0);
    // The 140 trainers of the fixture plus index 0, as trainer numbers start at 1.
    ASSERT_EQ(theWorld.trainers.size(), 141u) << "no player slots yet";

    int placed = 0;
    for (int n = 1; n <= gameWorld::lastHorse; ++n) {
        const gc::horse* h = theWorld.horses[static_cast<std::size_t>(n)];
        ASSERT_NE(h, nullptr) << n;
        EXPECT_EQ(h->id, n);
        EXPECT_EQ(h->nameRef, n);
        EXPECT_STREQ(h->name(), theNameStore.name(n));
        ASSERT_NE(h->pTrainer, nullptr) << "horse " << n << " has no trainer";
        // findSlot gives 0 when the horse is not in the trainer's list, so this checks the link
        // back from the trainer.
        EXPECT_EQ(h->pTrainer->findSlot(h) != 0, true);
        EXPECT_EQ(h->isHomeNational(), h->pTrainer->isHomeNational()) << n;
        if (n >= gameWorld::firstForeignHorse) {
            EXPECT_TRUE(h->isForeign()) << n;
        }
        ++placed;
    }
    // Each completed pass adds one, so this pins gameWorld::lastHorse to 2400.
    EXPECT_EQ(placed, 2400);

    int trained = 0;
    for (int t = 1; t <= gameWorld::computerTrainers; ++t) {
        const gc::trainer* trainer = theWorld.trainers[static_cast<std::size_t>(t)];
        ASSERT_NE(trainer, nullptr);
        EXPECT_EQ(trainer->id, t);
        ASSERT_NE(trainer->pStable, nullptr);
        EXPECT_EQ(trainer->pStable->number, t);
        EXPECT_EQ(trainer->pStable->pOwner, trainer);
        for (int slot = 1; slot <= trainer->trainingCount; ++slot)
            EXPECT_EQ(trainer->trainingList[slot]->pTrainer, trainer);
        trained += trainer->trainingCount;
        // A retained jockey and an apprentice are both optional; where one is set, it must point
        // back to this trainer.
        if (trainer->pRetainedJockey != nullptr) {
            EXPECT_EQ(trainer->pRetainedJockey->pRetainer, trainer);
        }
        if (trainer->pApprentice != nullptr) {
            EXPECT_EQ(trainer->pApprentice->pMaster, trainer);
        }
    }
    // Each of the 2400 horses was found in its own trainer's list above. An equal total therefore
    // leaves no room for a horse listed twice or a stray entry.
    EXPECT_EQ(trained, 2400);

    // Index 0 must hold an object too, although the numbered jockeys start at 1.
    ASSERT_NE(theWorld.jockeys[0], nullptr);
    for (int j = 1; j <= gameWorld::lastJockey; ++j) {
        const gc::jockey* jockey = theWorld.jockeys[static_cast<std::size_t>(j)];
        ASSERT_NE(jockey, nullptr);
        EXPECT_EQ(jockey->id, j);
        // The range is the default jumps section of jockeysFile, so this helper suits worlds built
        // from the fixture.
        EXPECT_EQ(jockey->isJumpsJockey != 0, j >= 121 && j <= 220) << j;
    }
    for (int s = 1; s <= 146; ++s) ASSERT_NE(theWorld.stables[static_cast<std::size_t>(s)], nullptr);
    for (int t = 1; t <= 5; ++t) ASSERT_NE(theWorld.tipsters[static_cast<std::size_t>(t)], nullptr);
    ASSERT_NE(theWorld.pBookmaker, nullptr);
    EXPECT_STREQ(theWorld.pBookmaker->name(), "Bob the Bookie");

    EXPECT_EQ(theSeasonTable.courseCount, 27) << "venues before the last section line";
    // The one course under the _F line of coursesFile.
    EXPECT_EQ(theSeasonTable.fSectionCourseCount, 1);
    for (int row = 0; row <= 3; ++row)
        for (int n = 1; n <= 27; ++n)
            ASSERT_NE(theWorld.courses[static_cast<std::size_t>(row)][static_cast<std::size_t>(n)],
                      nullptr);
    for (int region = 1; region <= 3; ++region) {
        // The three races of showcasesFile, plus the one from jumpsShowcasesFile, which applies to
        // region 1 with jumps switched on: 3 + 1 = 4.
        const int expected = (region == 1 && c.jumps == 1) ? 4 : 3;
        EXPECT_EQ(theWorld.showcaseRaces.count(region), expected) << region;
    }
    EXPECT_GT(theGameTexts.count(), 0);
}

// The other tables may keep their slots as long as these are null, but the trainers container must
// have no elements left.
void expectEmptyWorld() {
    for (const gc::horse* h : theWorld.horses) EXPECT_EQ(h, nullptr);
    for (const gc::jockey* j : theWorld.jockeys) EXPECT_EQ(j, nullptr);
    for (const stable* s : theWorld.stables) EXPECT_EQ(s, nullptr);
    for (const gc::tipster* t : theWorld.tipsters) EXPECT_EQ(t, nullptr);
    for (const auto& row : theWorld.courses)
        for (const course* c : row) EXPECT_EQ(c, nullptr);
    EXPECT_TRUE(theWorld.trainers.empty());
    EXPECT_EQ(theWorld.pBookmaker, nullptr);
    EXPECT_EQ(theGameTexts.count(), 0);
}

}  // namespace

TEST(WorldInitialisation, EveryScheduleBuildsACompleteLinkedWorldAndFreesIt) {
    scratchFolder folder;
    fixture::completeWorld().write(folder.path());
    // Declared after the scratch folder and so destroyed before it, which takes the process out of
    // that directory first.
    fixture::worldFolder here(folder.path());
    const scheduleCase cases[] = {{1, 0, 58}, {1, 1, 20}, {2, 0, 1}, {3, 0, 216}};
    // The cases share one process, so each build also starts from whatever the previous free left
    // behind.
    for (const scheduleCase& c : cases) {
        fixture::chooseSchedule(c.schedule, c.jumps);
        initialiseWorld(0);
        expectCompleteWorld(c);
        freeWorldData();
        expectEmptyWorld();
    }
}

TEST(WorldInitialisation, ASecondWorldBuildsAsTheFirst) {
    scratchFolder folder;
    fixture::completeWorld().write(folder.path());
    fixture::worldFolder here(folder.path());
    fixture::chooseSchedule(1, 0);
    initialiseWorld(1);
    freeWorldData();
    // Only this second build is examined: anything the first free left over would show up as a
    // wrong count or link.
    initialiseWorld(1);
    expectCompleteWorld({1, 0, 58});
    freeWorldData();
}

TEST(WorldInitialisation, TheShippedDataOfEveryScheduleBuildsAWorld) {
    scratchFolder user;
    const std::filesystem::path previous = std::filesystem::current_path();
    // Data files are found relative to the current directory, so the test has to move into the
    // source tree, while the user folder points to scratch space.
    std::filesystem::current_path(testing_support::sourceDir());
    for (int s = 1; s <= 3; ++s)
        std::filesystem::create_directories(user.path() / "data" / std::to_string(s) / "edited names");
    theGameOptions.setUserFolder((user.path().string() + "/").c_str());
    const scheduleCase cases[] = {{1, 0, 58}, {1, 1, 20}, {2, 0, 1}, {3, 0, 216}};
    for (const scheduleCase& c : cases) {
        SCOPED_TRACE("schedule " + std::to_string(c.schedule) + " jumps " + std::to_string(c.jumps));
        fixture::chooseSchedule(c.schedule, c.jumps);
        initialiseWorld(1);
        EXPECT_EQ(theWorld.today, c.seasonStart);
        int placed = 0;
        for (int n = 1; n <= gameWorld::lastHorse; ++n) {
            const gc::horse* h = theWorld.horses[static_cast<std::size_t>(n)];
            ASSERT_NE(h, nullptr);
            // Unlike in expectCompleteWorld, a horse counts here only if its trainer's list really
            // holds it, so the total below checks the placing itself.
            if (h->pTrainer != nullptr && h->pTrainer->findSlot(h) != 0) ++placed;
        }
        EXPECT_EQ(placed, 2400);
        EXPECT_EQ(theWorld.trainers.size(), 141u);
        for (int j = 1; j <= gameWorld::lastJockey; ++j)
            ASSERT_NE(theWorld.jockeys[static_cast<std::size_t>(j)], nullptr);
        for (int t = 1; t <= 5; ++t) ASSERT_NE(theWorld.tipsters[static_cast<std::size_t>(t)], nullptr);
        // The real files fix no exact counts for this test, so having some courses and feature
        // races is enough.
        EXPECT_GT(theSeasonTable.courseCount, 0);
        for (int region = 1; region <= 3; ++region) EXPECT_GT(theWorld.showcaseRaces.count(region), 0);
        freeWorldData();
        expectEmptyWorld();
    }
    std::filesystem::current_path(previous);
}
