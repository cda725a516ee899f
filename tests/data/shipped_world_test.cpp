// The shipped data files build a complete world of every schedule through the
// game's own loaders, and leave the editable name copies behind.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "season/world_init.h"
#include "test_support/scratch.h"
#include "util/random.h"
#include "world/course.h"
#include "world/game_options.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/jockey.h"
#include "world/season_table.h"
#include "world/trainer.h"

namespace {

namespace fs = std::filesystem;

// A copy of data/ in a scratch folder that is the current folder, with the
// user folder inside it.
class shippedWorld {
public:
    // The old current folder is noted before anything changes. The data is then copied and the
    // folders for edited names are made, so both are in place before a test loads a world.
    shippedWorld() : previous(fs::current_path()) {
        fs::copy(testing_support::sourceDir() / "data", folder.path() / "data",
                 fs::copy_options::recursive);
        for (int s = 1; s <= 3; ++s) {
            fs::create_directories(userFolder() / "data" / std::to_string(s) / "edited names");
        }
        fs::current_path(folder.path());
        theGameOptions.setUserFolder((userFolder().string() + "/").c_str());
    }
    ~shippedWorld() {
        // The body runs before the members are destroyed, so the process has left the scratch
        // folder when that member goes. The error_code form keeps the destructor from throwing.
        std::error_code error;
        fs::current_path(previous, error);
    }
    fs::path userFolder() const { return folder.path() / "user"; }

private:
    testing_support::scratchFolder folder;
    fs::path previous;
};

// The schedule and jumps setting to load, followed by the numbers the loaded world must show.
struct scheduleCase {
    int schedule, jumps;
    int courses, abroad, flatCourses, firstJumpsCourse, firstJumpsTrainer, showcases;
};

TEST(ShippedWorld, EveryScheduleLoadsThroughTheLoaders) {
    shippedWorld here;
    // Schedule 1 is loaded without and with jumps: its courses stay the same, while the first
    // jumps trainer and the number of showcase races change.
    const scheduleCase cases[] = {
        {1, 0, 65, 12, 48, 49, 0, 84}, {1, 1, 65, 12, 48, 49, 61, 116},
        {2, 0, 66, 8, 66, 0, 0, 41},   {3, 0, 40, 10, 40, 0, 0, 59},
    };
    for (const scheduleCase& c : cases) {
        SCOPED_TRACE("schedule " + std::to_string(c.schedule) + " jumps " + std::to_string(c.jumps));
        // The same seed before each load makes the random part of the world repeatable.
        setRandomState(1234u);
        theWorld.schedule = c.schedule;
        theWorld.jumpsRacing = c.jumps;
        initialiseWorld(0);
        EXPECT_EQ(theSeasonTable.courseCount, c.courses);
        EXPECT_EQ(theSeasonTable.fSectionCourseCount, c.abroad);
        EXPECT_EQ(theSeasonTable.flatCourseCounts[c.schedule], c.flatCourses);
        EXPECT_EQ(theSeasonTable.firstJumpsCourses[c.schedule], c.firstJumpsCourse);
        EXPECT_EQ(theSeasonTable.firstJumpsTrainer[c.schedule], c.firstJumpsTrainer);
        EXPECT_EQ(theWorld.showcaseRaces.count(c.schedule), c.showcases);
        for (int n = 1; n <= c.courses; ++n) {
            const course* venue = theWorld.courses[0][static_cast<std::size_t>(n)];
            // A fatal check, because the pointer is used straight after it.
            ASSERT_NE(venue, nullptr) << n;
            // The courses abroad close the flat venues (the UK's jumps courses follow).
            const int lastAbroad = c.schedule == 1 ? 48 : c.courses;
            // The range is the last c.abroad venues up to lastAbroad: 37 to 48 in schedule 1, 59
            // to 66 in schedule 2 and 31 to 40 in schedule 3.
            EXPECT_EQ(venue->isForeign(), n > lastAbroad - c.abroad && n <= lastAbroad) << n;
        }
        for (int n = 1; n <= gameWorld::lastHorse; ++n) {
            const gc::horse* h = theWorld.horses[static_cast<std::size_t>(n)];
            ASSERT_NE(h, nullptr) << n;
            EXPECT_NE(h->pTrainer, nullptr) << "horse " << n;
        }
        for (int j = 1; j <= gameWorld::lastJockey; ++j) {
            const gc::jockey* jockey = theWorld.jockeys[static_cast<std::size_t>(j)];
            ASSERT_NE(jockey, nullptr);
            // The jumps jockeys hold numbers 121 to 220 in every case, even where jumps racing is
            // off.
            EXPECT_EQ(jockey->isJumpsJockey != 0, j >= 121 && j <= 220) << j;
        }
        // Each world is released before the next round fills the same globals again.
        freeWorldData();
    }
    // The first loads left the editable copies of the names they read.
    for (const char* copy : {"1/edited names/trainers.txt", "1/edited names/trainers_j.txt",
                             "1/edited names/jockeys.txt", "2/edited names/trainers.txt",
                             "3/edited names/jockeys.txt"}) {
        EXPECT_TRUE(fs::exists(here.userFolder() / "data" / copy)) << copy;
    }
}

// Loads once to get the editable copy, changes a name in it and loads again. Both loads use the
// same seed and schedule, so the edit is what differs between them.
TEST(ShippedWorld, AnEditedJockeyNameIsTheJockeysNameInTheNextWorld) {
    shippedWorld here;
    theWorld.schedule = 2;
    theWorld.jumpsRacing = 0;
    setRandomState(99u);
    initialiseWorld(0);
    // Copied into a string, because the jockey it comes from is gone after freeWorldData and the
    // name is still needed for the search.
    const std::string shippedName = theWorld.jockeys[1]->name();
    freeWorldData();
    const fs::path copy = here.userFolder() / "data" / "2" / "edited names" / "jockeys.txt";
    std::string text = testing_support::readFile(copy.string());
    const std::size_t at = text.find(shippedName);
    // Without a match there would be no position to replace at. The world is already released
    // here, so stopping leaves nothing loaded.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, shippedName.size(), "Wanda Quickstep");
    testing_support::writeFile(copy.string(), text);
    setRandomState(99u);
    initialiseWorld(0);
    EXPECT_STREQ(theWorld.jockeys[1]->name(), "Wanda Quickstep");
    freeWorldData();
}

}  // namespace
