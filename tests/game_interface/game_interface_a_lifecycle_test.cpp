// Creating, destroying and re-creating games; players and their money; the
// region switch; versions and the owner name.

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "game_interface_a_fixture.h"
#include "season/form_book.h"
#include "world/course.h"
#include "world/race_replay_record.h"
#include "world/fatal_error.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/jockey.h"
#include "world/racing_rules.h"
#include "world/season_table.h"
#include "world/stable.h"
#include "world/trainer.h"

namespace {

using gi_test::gameFixture;
using gi_test::gameSetup;

// Starts games through the fixture and checks both what the engine object answers and what the
// global world, season table and form book then hold. A test calls start before it touches engine,
// since one game at a time may exist and these globals are shared by whatever runs in the process.
// The numbers in gameSetup are schedule, jumps, difficulty, players and game mode, in that order.
// Player p sits in trainer row 140 + p, behind the 140 ordinary trainers, and most of the table
// checks lean on that rule.
class Lifecycle : public gameFixture {};

// The refused setup differs from the running one in schedule (3 against 1) and jumps (1 against
// 0), so a creation that wrote its settings before refusing would show here. It also asks for one
// player, who would raise the count.
TEST_F(Lifecycle, ASecondGameIsRefusedAndTheRunningScheduleKept) {
    ASSERT_NE(start(gameSetup{}), nullptr);
    EXPECT_EQ(pGame, engine);
    EXPECT_EQ(theWorld.today, theSeasonTable.seasonStart());
    const int players = theWorld.playerCount;

    EXPECT_EQ(createWith(gameSetup{3, 1, 2, 1, 2}), nullptr);
    EXPECT_EQ(pGame, engine);
    EXPECT_EQ(theWorld.schedule, 1);
    EXPECT_EQ(theWorld.jumpsRacing, 0);
    EXPECT_EQ(theWorld.playerCount, players);
}

// addPlayers answers false for good and bad records alike, so the player count and the game mode
// are the evidence. A record with an impossible count, 7 or -1, is turned down whole and its mode
// 2 is not stored; the mode started as 1, which makes that visible.
TEST_F(Lifecycle, SevenPlayersAddNobodyAndKeepTheGameMode) {
    ASSERT_NE(start(gameSetup{1, 0, 2, 0, 1}), nullptr);
    EXPECT_EQ(theWorld.gameType, 1);
    EXPECT_FALSE(engine->addPlayers(playersRecord(7, 2)));
    EXPECT_EQ(theWorld.playerCount, 0);
    EXPECT_EQ(theWorld.gameType, 1);
    EXPECT_FALSE(engine->addPlayers(playersRecord(-1, 2)));
    EXPECT_EQ(theWorld.playerCount, 0);

    EXPECT_FALSE(engine->addPlayers(playersRecord(2, 2)));
    EXPECT_EQ(theWorld.playerCount, 2);
    EXPECT_EQ(theWorld.gameType, 2);
    EXPECT_STREQ(engine->getPlayerName(2), "Tester 2");
    // Mode 0 leaves the game mode as it is.
    EXPECT_FALSE(engine->addPlayers(playersRecord(1, 0)));
    EXPECT_EQ(theWorld.playerCount, 3);
    EXPECT_EQ(theWorld.gameType, 2);
}

// A record whose own count is valid is not turned down whole: with five players present, the first
// of the two is added as the sixth and stays, and only the next one fails. The record's mode 1 is
// then lost and the mode remains 2.
TEST_F(Lifecycle, SixPlayersThenASeventhStopsTheLoop) {
    ASSERT_NE(start(gameSetup{1, 0, 2, 5, 2}), nullptr);
    EXPECT_FALSE(engine->addPlayers(playersRecord(2, 1)));
    EXPECT_EQ(theWorld.playerCount, 6);
    // The loop stopped before the mode was stored.
    EXPECT_EQ(theWorld.gameType, 2);
}

struct moneyCase {
    int schedule;
    int difficulty;
    std::int64_t money;
};

// GoogleTest finds this by argument lookup, so it has to stay in the same namespace as moneyCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const moneyCase& c, std::ostream* os) {
    *os << "schedule " << c.schedule << " difficulty " << c.difficulty;
}

class StartingMoney : public gameFixture, public ::testing::WithParamInterface<moneyCase> {};

// Both players must get the same sum, and setAllPlayersMoney replaces the balance instead of
// adding to it. Player 3 does not exist in this game and reads as 0, not as 10000.
TEST_P(StartingMoney, ByDifficultyAndScheduleThenTenThousand) {
    const moneyCase& c = GetParam();
    ASSERT_NE(start(gameSetup{c.schedule, 0, c.difficulty, 2, 2}), nullptr);
    for (int p = 1; p <= 2; ++p) EXPECT_EQ(engine->getPlayerMoney(p), c.money) << "player " << p;
    // Each player starts with two horses.
    const gc::trainer* t = theWorld.trainers[141];
    EXPECT_EQ(t->trainingCount, 2);
    engine->setAllPlayersMoney(10000);
    for (int p = 1; p <= 2; ++p) EXPECT_EQ(engine->getPlayerMoney(p), 10000);
    EXPECT_EQ(engine->getPlayerMoney(3), 0);
}

// At schedule 1 each step in difficulty halves the money: 140000, 70000, 35000. The schedule then
// multiplies it: 70000 at difficulty 2 doubles to 140000 under schedule 2, and 35000 at difficulty
// 3 triples to 105000 under schedule 3.
INSTANTIATE_TEST_SUITE_P(Cases, StartingMoney,
                         ::testing::Values(moneyCase{1, 1, 140000}, moneyCase{1, 2, 70000},
                                           moneyCase{1, 3, 35000}, moneyCase{2, 2, 140000},
                                           moneyCase{3, 3, 105000}));

TEST_F(Lifecycle, SilksGoToRealPlayersOnly) {
    ASSERT_NE(start(gameSetup{1, 0, 2, 1, 2}), nullptr);
    engine->setPlayerSilks(1, 1234);
    EXPECT_EQ(engine->getTrainerSilks(141), 1234);
    engine->setPlayerSilks(2, 99);  // no second player
    engine->setPlayerSilks(0, 99);
    // Row 0, the 140 trainers and one player make 142. A second player's silks would belong in row
    // 142, so the size shows that no row was made for them.
    EXPECT_EQ(theWorld.trainers.size(), 142u);
}

TEST_F(Lifecycle, VersionsAndTheOwnerName) {
    ASSERT_NE(start(gameSetup{}), nullptr);
    EXPECT_EQ(engine->getFileVersion(), 400);
    EXPECT_STREQ(engine->getVersionText(), "v1.071");

    const char texts[] = "Owner\0next";
    // The result points just past the terminator, so a caller can walk through texts packed one
    // after another: five letters and the zero byte give 6, where "next" begins.
    EXPECT_EQ(engine->setOwnerName(texts), texts + 6);
    EXPECT_EQ(gc::exportOwnerName, "Owner");
    EXPECT_EQ(engine->setOwnerName(nullptr), nullptr);
    EXPECT_EQ(gc::exportOwnerName, "Owner");
    const std::string longName(100, 'x');
    // Only the stored name is cut, to 63 characters. The returned pointer still steps over the
    // full 100 and the terminator, or the next text would be read from the middle of this one.
    EXPECT_EQ(engine->setOwnerName(longName.c_str()), longName.c_str() + 101);
    EXPECT_EQ(gc::exportOwnerName, std::string(63, 'x'));
}

TEST_F(Lifecycle, SetRegionWritesTheScheduleOnly) {
    ASSERT_NE(start(gameSetup{}), nullptr);
    course* firstCourse = theWorld.courses[0][1];
    // Schedule and loaded courses disagree after this call, as the unchanged course pointer shows;
    // switchRegion is the call that changes both. The test ends by setting the schedule back to
    // match the courses.
    engine->setRegion(2);
    EXPECT_EQ(theWorld.schedule, 2);
    EXPECT_EQ(theWorld.courses[0][1], firstCourse);
    engine->setRegion(1);
}

TEST_F(Lifecycle, SwitchRegionToTheCurrentOrABadScheduleReloadsNothing) {
    ASSERT_NE(start(gameSetup{}), nullptr);
    course* firstCourse = theWorld.courses[0][1];
    gc::trainer* firstTrainer = theWorld.trainers[1];
    // 1 is the schedule in force, and the others lie outside 1 to 3. Comparing pointers rather
    // than contents catches a reload that would build equal objects anew.
    for (int schedule : {1, 0, 4, -1}) {
        EXPECT_FALSE(engine->switchRegion(schedule)) << schedule;
        EXPECT_EQ(theWorld.schedule, 1);
        EXPECT_EQ(theWorld.courses[0][1], firstCourse);
        EXPECT_EQ(theWorld.trainers[1], firstTrainer);
        EXPECT_EQ(theWorld.playerCount, 1);
    }
}

// Every horse in training points back at its trainer and is listed once.
void expectConsistentYards() {
    // The check runs both ways: from each yard's list to its horses, then from each horse with a
    // trainer back to the lists. The set spans all yards, so a horse listed in two of them fails
    // just as one listed twice in the same yard does.
    std::set<const gc::horse*> listed;
    for (int row = 1; row <= racingRules::lastTrainerIndex(); ++row) {
        const gc::trainer* t = theWorld.trainers[static_cast<std::size_t>(row)];
        ASSERT_NE(t, nullptr);
        for (int k = 1; k <= t->trainingCount; ++k) {
            const gc::horse* h = t->trainingList[k];
            ASSERT_NE(h, nullptr);
            EXPECT_TRUE(listed.insert(h).second);
            EXPECT_EQ(h->pTrainer, t);
        }
    }
    for (const gc::horse* h : theWorld.horses)
        if (h != nullptr && h->pTrainer != nullptr) {
            EXPECT_EQ(listed.count(h), 1u) << h->id;
        }
}

TEST_F(Lifecycle, SwitchRegionGivesSixFreshPlayersAndLeavesNothingDangling) {
    ASSERT_NE(start(gameSetup{1, 0, 2, 2, 2}), nullptr);
    static meetingTable table;
    engine->getTodayMeetings(table);  // a programme exists
    // Without a programme here, the later check that the switch emptied it would pass for no
    // reason.
    ASSERT_GT(theWorld.programme.dayCount(), 0);

    auto trainerless = [] {
        int n = 0;
        for (const gc::horse* h : theWorld.horses) n += h != nullptr && h->pTrainer == nullptr;
        return n;
    };
    // Counted before the switch, because the new region's yards must take in at least as many
    // horses as the old ones did.
    const int before = trainerless();
    // Two form cards run on the old region's courses, one on a linked layout.
    int linked = 0;
    // Takes the first course that has a linked layout, so that the second card points at a layout
    // object and not at a course entry of the table itself.
    for (int id = 1; id <= theSeasonTable.courseCount && linked == 0; ++id)
        if (!theWorld.courses[0][static_cast<std::size_t>(id)]->hasNoLinkedLayout()) linked = id;
    ASSERT_NE(linked, 0);
    const raceReplayRecord noRace;
    ASSERT_TRUE(theFormBook.addFormCard(noRace));
    ASSERT_TRUE(theFormBook.addFormCard(noRace));
    // courses[0] is the table in use and gets replaced by the switch, while courses[1] to
    // courses[3] hold one table per schedule. A card left pointing into the old courses[0] would
    // dangle.
    theFormBook.card(1)->pCourse = theWorld.courses[0][1];
    theFormBook.card(2)->pCourse = theWorld.courses[0][static_cast<std::size_t>(linked)]->getLayout(1);
    ASSERT_TRUE(engine->switchRegion(3));
    // They now name the same layouts in the old region's own table, which stays.
    EXPECT_EQ(theFormBook.card(1)->pCourse, theWorld.courses[1][1]);
    EXPECT_EQ(theFormBook.card(2)->pCourse,
              theWorld.courses[1][static_cast<std::size_t>(linked)]->getLayout(1));
    // The players' horses found new yards, and none was lost on the way.
    EXPECT_LE(trainerless(), before);
    EXPECT_EQ(theWorld.schedule, 3);
    EXPECT_EQ(theWorld.playerCount, 6);
    // Row 0, 140 trainers and six players. The game began with two players, so the switch replaces
    // the player list instead of keeping it.
    EXPECT_EQ(theWorld.trainers.size(), 147u);
    EXPECT_EQ(theWorld.programme.dayCount(), 0);
    EXPECT_EQ(theWorld.pToday, nullptr);
    for (int p = 1; p <= 6; ++p) {
        EXPECT_EQ(engine->getPlayerName(p), "Player " + std::to_string(p));
        EXPECT_EQ(engine->getPlayerMoney(p), 1000);
        // Nine horses are asked for; a player's yard has six boxes.
        EXPECT_EQ(theWorld.trainers[140 + static_cast<std::size_t>(p)]->trainingCount, 6);
        EXPECT_EQ(engine->getPlayerTrainerRef(p), 140 + p);
    }
    // Stable and trainer must name each other and share the same row number, for player rows 141
    // to 146 too.
    for (int row = 1; row <= 146; ++row) {
        const gc::trainer* t = theWorld.trainers[static_cast<std::size_t>(row)];
        ASSERT_NE(t->pStable, nullptr) << row;
        EXPECT_EQ(t->pStable->pOwner, t);
        EXPECT_EQ(t->pStable, theWorld.stables[static_cast<std::size_t>(row)]);
    }
    for (int j = 1; j <= gameWorld::lastJockey; ++j)
        ASSERT_EQ(theWorld.jockeys[static_cast<std::size_t>(j)]->id, j);
    expectConsistentYards();
    // The courses are the new region's own.
    EXPECT_STREQ(theWorld.courses[0][1]->name(), theWorld.courses[3][1]->name());
    // And back again.
    ASSERT_TRUE(engine->switchRegion(1));
    EXPECT_EQ(theWorld.playerCount, 6);
    expectConsistentYards();
}

TEST_F(Lifecycle, ATrainersResetLetsItsHorsesGo) {
    ASSERT_NE(start(gameSetup{}), nullptr);
    gc::trainer& t = *theWorld.trainers[3];
    ASSERT_GT(t.trainingCount, 0);
    gc::horse* h = t.trainingList[1];
    // The name is copied out first, so the comparison after the reset is not made against the
    // trainer's own storage.
    const std::string name = t.name();
    t.winsAll = 4;
    t.banDays = 3;
    t.addMoney(500, 945);
    // A separate horse with copied values goes to stud, so h itself stays in the training list and
    // its release can be checked on its own.
    gc::horse source(1, 0, 0);
    source.copyValues(*h);
    ASSERT_TRUE(t.retireToStud(&source));
    t.reset();
    EXPECT_EQ(t.trainingCount, 0);
    EXPECT_EQ(t.trainingList[1], nullptr);
    EXPECT_EQ(h->pTrainer, nullptr);
    EXPECT_TRUE(t.breedingStock.empty());
    EXPECT_EQ(t.ledgerCount(), 0);
    EXPECT_EQ(t.winsAll, 0);
    EXPECT_EQ(t.banDays, 0);
    EXPECT_EQ(t.pStable, nullptr);
    EXPECT_EQ(t.name(), name) << "it keeps its name";
}

// The first game uses jumps, three players, mode 1 and computed leaders, and the second asks for
// none of these, so a leftover in the globals would show. Destroying with no game present answers
// 0 as well and leaves the pointers null.
TEST_F(Lifecycle, DestroyTwiceIsHarmlessAndTheNextGameInheritsNothing) {
    ASSERT_NE(start(gameSetup{1, 1, 2, 3, 1}), nullptr);
    meetingTable table;
    engine->getTodayMeetings(table);
    engine->recomputeLeaders();
    EXPECT_EQ(destroyGame(), 0);
    EXPECT_EQ(pGame, nullptr);
    EXPECT_EQ(pGameEngine, nullptr);
    EXPECT_EQ(destroyGame(), 0);
    EXPECT_EQ(pGame, nullptr);
    EXPECT_TRUE(theWorld.trainers.empty());
    EXPECT_EQ(theWorld.programme.dayCount(), 0);
    EXPECT_EQ(theFormBook.cardCount(), 0);

    ASSERT_NE(start(gameSetup{2, 0, 1, 0, 0}), nullptr);
    EXPECT_EQ(theWorld.schedule, 2);
    EXPECT_EQ(theWorld.jumpsRacing, 0);
    EXPECT_EQ(theWorld.playerCount, 0);
    EXPECT_EQ(theWorld.gameType, 0);
    EXPECT_EQ(theWorld.programme.dayCount(), 0);
    // Passing false reads the cached leader. A cache that outlived the first game would name one
    // of its jockeys here instead of 0.
    EXPECT_EQ(engine->getLeadingJockey(0, false), 0);
    EXPECT_EQ(engine->getLeadingHorse(false), 0);
    EXPECT_EQ(theWorld.today, theSeasonTable.seasonStart());
}

TEST_F(Lifecycle, TheFatalExitDestroysTheGame) {
    ASSERT_NE(start(gameSetup{}), nullptr);
    // What the fatal-error exit calls before it ends the program.
    destroyGame();
    EXPECT_EQ(pGame, nullptr);
    // A running game makes creation fail, so this start also proves that nothing of the first one
    // is left in the way.
    ASSERT_NE(start(gameSetup{}), nullptr);
}

}  // namespace
