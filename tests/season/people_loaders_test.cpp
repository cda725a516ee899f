/*
 * Loads complete fixture worlds and checks the people and horses in them: nationalities, editable
 * name files, jumps sections, players, the sharing out of horses and the booking of jockeys.
 * loadedWorld ties the life of the global world to a scope, and tests that load twice close the
 * first scope before opening the second. The scratchFolder is declared outside those scopes, so
 * files that one load leaves behind are there for the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "season/name_store.h"
#include "season/nationality.h"
#include "season/people_loaders.h"
#include "season/world_init.h"
#include "test_support/scratch.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/jockey.h"
#include "world/season_table.h"
#include "world/stable.h"
#include "world/trainer.h"
#include "world_fixture.h"

using testing_support::readFile;
using testing_support::scratchFolder;
using testing_support::writeFile;

namespace {
struct loadedWorld {
    // here is set up in the initialiser list because the folder must be in force before
    // initialiseWorld looks for its files.
    explicit loadedWorld(const scratchFolder& folder, int schedule = 1, int jumps = 0)
        : here(folder.path()) {
        fixture::chooseSchedule(schedule, jumps);
        initialiseWorld(0);
    }
    // This body runs before here is destroyed, so the world is freed while its folder is still in
    // force.
    ~loadedWorld() { freeWorldData(); }
    fixture::worldFolder here;
};
}  // namespace

TEST(Nationality, WordsMapByScheduleAndUnknownLinesGiveNine) {
    // codes holds the results for schedules 1, 2 and 3. The same word can differ between them: nz
    // gives 1, 9 and 1, so schedule 2 does not know it. 9 also comes back for a line without the
    // NAT: prefix or with a space after it, which lets a loader tell a name from a nationality
    // line.
    const struct {
        const char* line;
        int codes[3];
    } cases[] = {
        {"NAT:germany", {6, 6, 7}}, {"nat:GERMANY", {6, 6, 7}}, {"NAT:nz", {1, 9, 1}},
        {"NAT:primary", {0, 0, 0}}, {"NAT:uk", {0, 3, 3}},      {"NAT:canada", {7, 7, 9}},
        {"NAT: france", {9, 9, 9}}, {"Jack Smith", {9, 9, 9}},  {"NAT:mars", {9, 9, 9}},
    };
    for (const auto& c : cases)
        for (int s = 1; s <= 3; ++s) {
            theWorld.schedule = s;
            EXPECT_EQ(parseNationality(c.line), c.codes[s - 1]) << c.line << " schedule " << s;
        }
}

TEST(PeopleLoaders, TheFirstLoadLeavesAnEditableCopyThatLaterLoadsRead) {
    scratchFolder folder;
    fixture::completeWorld().write(folder.path());
    const std::string copy = folder.file("user/data/1/edited names/jockeys.txt");
    {
        // The first world lives in its own block, so it is freed before the copy is edited and the
        // second world is loaded.
        loadedWorld world(folder);
        EXPECT_STREQ(theWorld.jockeys[2]->name(), "Jockey Number 2");
    }
    ASSERT_TRUE(std::filesystem::exists(copy));
    const std::string text = readFile(copy);
    // The 35 characters are the first three lines with their line ends: 13 + 17 + 5. The copy
    // holds lower-case names, while the loaded jockey has capitals.
    EXPECT_EQ(text.substr(0, 35), "NAT:primary\r\njockey number 1\r\n8,1\r\n");
    EXPECT_NE(text.find("\r\n_j\r\n"), std::string::npos) << "the cleaned jumps line";
    EXPECT_TRUE(std::filesystem::exists(folder.file("user/data/1/edited names/trainers.txt")));

    std::string edited = text;
    // 15 is the length of the old name. The first match is jockey 2 himself, because numbers such
    // as 20 come later in the file.
    edited.replace(edited.find("jockey number 2"), 15, "lester quick");
    writeFile(copy, edited);
    {
        loadedWorld world(folder);
        EXPECT_STREQ(theWorld.jockeys[2]->name(), "Lester Quick");
    }
    EXPECT_EQ(readFile(copy), edited) << "a copy is never rewritten";
}

TEST(PeopleLoaders, ABrokenCopyIsRefusedAndTheShippedFileUsed) {
    scratchFolder folder;
    fixture::completeWorld().write(folder.path());
    const std::string copy = folder.file("user/data/1/edited names/trainers.txt");
    // No load has run yet to create the folder for the copies, so the test makes it.
    std::filesystem::create_directories(std::filesystem::path(copy).parent_path());
    // One name is too few for the 140 computer trainers. The loader must turn to the shipped file
    // without stopping, and the check at the end shows that it leaves the user's broken text
    // alone.
    const std::string broken = "NAT:primary\r\nonly one trainer\r\n";
    writeFile(copy, broken);
    {
        loadedWorld world(folder);
        EXPECT_STREQ(theWorld.trainers[1]->name(), "Trainer Number 1");
        EXPECT_STREQ(theWorld.trainers[140]->name(), "Trainer Number 140");
    }
    EXPECT_EQ(readFile(copy), broken);
}

TEST(PeopleLoaders, AnEditedCopyWithMoreApprenticesThanMastersLoads) {
    // Every jockey a home flat jockey: jockeys 101..245 are all apprentices,
    // more than the hundred trainers who can take one.
    scratchFolder folder;
    fixture::completeWorld().write(folder.path());
    std::string edited = "NAT:primary\r\n";
    // One nationality line at the top covers the whole list, and there is no jumps line, so the
    // 245 jockeys count as home flat riders.
    for (int i = 1; i <= 245; ++i) edited += "jockey number " + std::to_string(i) + "\r\n8,4\r\n";
    const std::string copy = folder.file("user/data/1/edited names/jockeys.txt");
    std::filesystem::create_directories(std::filesystem::path(copy).parent_path());
    writeFile(copy, edited);
    loadedWorld world(folder);
    int apprentices = 0;
    int withMaster = 0;
    for (int i = 101; i <= 245; ++i) {
        const gc::jockey* j = theWorld.jockeys[static_cast<std::size_t>(i)];
        EXPECT_STREQ(j->name(), ("Jockey Number " + std::to_string(i)).c_str());
        apprentices += j->isApprentice != 0 ? 1 : 0;
        if (j->pMaster != nullptr) {
            ++withMaster;
            // The link must hold in both directions. This also rules out two apprentices sharing a
            // master, since a trainer names one apprentice only.
            EXPECT_EQ(j->pMaster->apprenticeJockey(), j) << i;
        }
    }
    // Jockeys 101 to 245 are 145 riders for 100 places, so 45 have a null pMaster. Code that
    // follows pMaster has to allow for that.
    EXPECT_EQ(apprentices, 145);
    EXPECT_EQ(withMaster, 100) << "each of the hundred trainers takes one, the rest go without";
}

TEST(PeopleLoaders, TheJumpsLineMarksTheFirstJumpsTrainer) {
    scratchFolder folder;
    fixture::dataSet set = fixture::completeWorld();
    // The second argument puts the jumps line before trainer 98. Trainers 98 to 100 are then jumps
    // trainers, and 97 and 101 test the two edges.
    set.files["data/1/trainers.dat"] = fixture::trainersFile(1, 98);
    set.write(folder.path());
    loadedWorld world(folder);
    EXPECT_EQ(theSeasonTable.firstJumpsTrainer[1], 98);
    EXPECT_EQ(theWorld.trainers[97]->isFlatTrainer, 1);
    EXPECT_EQ(theWorld.trainers[98]->isFlatTrainer, 0);
    EXPECT_EQ(theWorld.trainers[100]->isFlatTrainer, 0);
    EXPECT_EQ(theWorld.trainers[101]->isFlatTrainer, 1) << "a nationality line ends the jumps section";
}

TEST(PeopleLoaders, JumpsJockeysGetGeneratedWeights) {
    scratchFolder folder;
    fixture::dataSet set = fixture::completeWorld();
    set.files["data/1/jockeys.dat"] = fixture::jockeysFile(1, 101);
    set.write(folder.path());
    loadedWorld world(folder);
    // Weights are held in pounds, 14 to the stone: 8 * 14 + 9 = 121 for jockey 110 and 10 * 14 + 5
    // = 145 for jockey 132. Jockeys 120 and 121 lie on either side of the step from 8 stone 13 to
    // 9 stone.
    const struct {
        int jockey, pounds;
    } cases[] = {{110, 8 * 14 + 9}, {120, 8 * 14 + 13}, {121, 9 * 14}, {132, 10 * 14 + 5}};
    for (const auto& c : cases) {
        EXPECT_EQ(theWorld.jockeys[static_cast<std::size_t>(c.jockey)]->ridingWeight, c.pounds)
            << c.jockey;
        EXPECT_EQ(theWorld.jockeys[static_cast<std::size_t>(c.jockey)]->isJumpsJockey, 1);
    }
}

TEST(PeopleLoaders, PlayersGetTheirTrainerStableAndStartingHorses) {
    scratchFolder folder;
    fixture::completeWorld().write(folder.path());
    loadedWorld world(folder);
    for (int p = 1; p <= 6; ++p) {
        ASSERT_TRUE(sm_addPlayer(("Player " + std::to_string(p)).c_str(), 30, 50000, 2,
                                 static_cast<std::uint8_t>(p % 4)));
        // Players follow the 140 computer trainers, so player 1 has slot and id 141 and player 6
        // has 146.
        const gc::trainer* player = theWorld.trainers[static_cast<std::size_t>(140 + p)];
        EXPECT_EQ(player->id, 140 + p);
        EXPECT_EQ(player->isPlayer, 1);
        EXPECT_EQ(player->balance, 50000);
        EXPECT_EQ(player->age, 30);
        ASSERT_NE(player->pStable, nullptr);
        EXPECT_EQ(player->pStable->number, 140 + p);
        EXPECT_EQ(player->pStable->boxes, 6);
        ASSERT_EQ(player->trainingCount, 2);
        EXPECT_EQ(player->trainingList[1]->age, 3);
        EXPECT_EQ(player->trainingList[2]->age, 4);
        EXPECT_EQ(player->trainingList[1]->pTrainer, player);
        // Of the six players only the third reaches this check, since 3 is the one number from 1
        // to 6 that leaves 3 when divided by 4.
        if (p % 4 == 3) {
            EXPECT_EQ(player->trainingList[1]->quality, 1);
        }
    }
    // Six is the limit. A seventh player is refused and the counts stay as they were: 140 computer
    // trainers, 6 players and the unused slot 0 make 147.
    EXPECT_FALSE(sm_addPlayer("Player 7", 30, 50000, 2, 1));
    EXPECT_EQ(theWorld.playerCount, 6);
    EXPECT_EQ(theWorld.trainers.size(), 147u);
}

TEST(PeopleLoaders, HomeHorsesGoToTheFlatOrJumpsYards) {
    scratchFolder folder;
    fixture::completeWorld().write(folder.path());
    {
        loadedWorld world(folder, 1, 0);
        // Home horses end at 2100, so this loop stops there; the second one runs to 2400 and skips
        // the foreign horses itself.
        for (int n = 1; n <= 2100; ++n) {
            const gc::horse* h = theWorld.horses[static_cast<std::size_t>(n)];
            if (h->isHomeNational()) {
                EXPECT_LE(h->pTrainer->id, 100) << n;
            }
        }
    }
    loadedWorld world(folder, 1, 1);
    EXPECT_EQ(theSeasonTable.firstJumpsTrainer[1], 61);
    int jumpers = 0;
    for (int n = 1; n <= 2400; ++n) {
        const gc::horse* h = theWorld.horses[static_cast<std::size_t>(n)];
        if (!h->isHomeNational()) continue;
        const int yard = h->pTrainer->id;
        EXPECT_LE(yard, 100);
        // The two checks leave a gap on purpose: a jumps yard takes jumpers from age 5, but only
        // from age 6 must a jumper be in one. A jumper aged 5 may stand in either kind of yard.
        if (yard >= 61) {
            EXPECT_NE(h->jumpingCap, 0) << n;
            EXPECT_GE(h->age, 5) << n;
            ++jumpers;
        }
        if (h->jumpingCap != 0 && h->age >= 6) {
            EXPECT_GE(yard, 61) << n;
        }
    }
    // Without this the checks inside the loop would also pass if no horse had reached a jumps
    // yard.
    EXPECT_GT(jumpers, 0);
}

TEST(HorseLoader, ForeignHorsesTakeTheirNationalityBlocks) {
    scratchFolder folder;
    fixture::completeWorld().write(folder.path());
    loadedWorld world(folder);
    // Foreign horses start at 2101 in blocks by nationality. The checks sit on the edges: the
    // first block runs from 2101 to 2136, which is 36 horses, and 2137 opens the next.
    EXPECT_EQ(theWorld.horses[2101]->nationality, 1u);
    EXPECT_EQ(theWorld.horses[2136]->nationality, 1u);
    EXPECT_EQ(theWorld.horses[2137]->nationality, 2u);
    EXPECT_EQ(theWorld.horses[2395]->nationality, 8u);
    EXPECT_EQ(theWorld.horses[2100]->nationality, 0u);
    EXPECT_EQ(theNameStore.queuedAt(1), 2401);
    EXPECT_EQ(theNameStore.queuedAt(nameStore::queueCapacity), 10326);
    EXPECT_STREQ(theNameStore.name(10326), "Horse Name 10326");
    EXPECT_EQ(whoFlag, 0);
}

TEST(TrainerDecisions, AJockeyFoundForTodayIsBooked) {
    scratchFolder folder;
    fixture::completeWorld().write(folder.path());
    loadedWorld world(folder);
    const course* flat = theWorld.courses[0][1];
    ASSERT_NE(flat, nullptr);
    // A step of 13 samples eleven trainers, from 1 to 131. Bookings stay in the world from one
    // trainer to the next, so riders become scarcer as the loop goes on.
    for (int t = 1; t <= 140; t += 13) {
        gc::trainer* trainer = theWorld.trainers[static_cast<std::size_t>(t)];
        gc::horse* h = trainer->trainingList[1];
        ASSERT_NE(h, nullptr);
        for (int race = 1; race <= 6; ++race) {
            const int found = trainer->chooseJockey(h, flat, 1, 1, race, 5, 0, false);
            if (found == 0) continue;  // every rider may be taken for this race
            const gc::jockey* j = theWorld.jockeys[static_cast<std::size_t>(found)];
            // The third argument and the race number pick the booking slot, and the fourth is the
            // value written there. The later call shows it with other numbers: 6, 2 and race 1
            // leave 2 in booking(6, 1).
            EXPECT_EQ(j->booking(1, race), 1) << "trainer " << t << " race " << race;
            EXPECT_EQ(j->isJumpsJockey, 0);
        }
        const int later = trainer->chooseJockey(h, flat, 6, 2, 1, 5, 0, false);
        if (later != 0) {
            EXPECT_EQ(theWorld.jockeys[static_cast<std::size_t>(later)]->booking(6, 1), 2);
        }
    }
}

TEST(HorseLoader, TheWhoFileGivesJockeyOneHisPresetForThatWorldOnly) {
    scratchFolder folder;
    fixture::completeWorld().write(folder.path());
    // The file is empty, so its presence alone must switch the preset on.
    writeFile(folder.file("who"), "");
    {
        loadedWorld world(folder);
        EXPECT_EQ(whoFlag, 1);
        EXPECT_STREQ(theWorld.jockeys[1]->name(), "Ned Alder");
        EXPECT_EQ(theWorld.jockeys[1]->ability, 10);
        EXPECT_EQ(theWorld.jockeys[1]->retainerFee, 1200);
    }
    // With the file removed, the next load must reset whoFlag and read jockey 1 from the data file
    // again.
    std::filesystem::remove(folder.file("who"));
    loadedWorld world(folder);
    EXPECT_EQ(whoFlag, 0);
    EXPECT_STREQ(theWorld.jockeys[1]->name(), "Jockey Number 1");
}

TEST(TrainerDecisions, AbroadATopRiderIsNamedButNotBooked) {
    scratchFolder folder;
    fixture::completeWorld().write(folder.path());
    loadedWorld world(folder);
    const course* flat = theWorld.courses[0][1];
    gc::trainer* trainer = theWorld.trainers[7];
    gc::horse* h = trainer->trainingList[1];
    // The last argument marks the race as abroad. The rider must come from jockeys 1 to 60 and his
    // slot must stay 0, so nothing is used up and the same call can be repeated twenty times.
    for (int k = 0; k < 20; ++k) {
        const int found = trainer->chooseJockey(h, flat, 2, 1, 3, 5, 0, true);
        ASSERT_GE(found, 1);
        ASSERT_LE(found, 60);
        EXPECT_EQ(theWorld.jockeys[static_cast<std::size_t>(found)]->booking(2, 3), 0);
    }
}
