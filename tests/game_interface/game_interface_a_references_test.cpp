// Every view fill of the lifecycle, day, horse, trainer, course and text
// groups answers false for 0, -1 and one past the end of what it reads.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game_interface_a_fixture.h"
#include "season/day_event_list.h"
#include "world/game_world.h"
#include "world/stallion_list.h"
#include "world/trainer.h"

namespace {

using gi_test::gameFixture;
using gi_test::gameSetup;

// Probes the engine's references from both sides of their limits in a game with two players. SetUp
// starts that game and reads today's meetings, so a programme exists before any test asks for its
// rows. One test drives the view fills from a table of calls, each with its own upper limit; the
// other asks the plain queries and actions, which have no view to fill and answer with a neutral
// value. Both rest on the player count: two players make trainer rows 141 and 142 the last ones.
class References : public gameFixture {
  protected:
    void SetUp() override {
        gameFixture::SetUp();
        ASSERT_NE(start(gameSetup{1, 0, 2, 2, 2}), nullptr);
        engine->getTodayMeetings(table);
    }
    meetingTable table;
};

TEST_F(References, FillsRefuseTheEdgesOfTheirTables) {
    horseView horse;
    savedHorseView saved;
    honourView honour;
    trainerView trainer;
    yardView yard;
    courseView course;
    jockeyView jockey;
    ledgerEntryView ledger;
    dayEventView event;
    showcaseDayView showcase;
    theDayEventList.clear();
    // One known event gives the list a first entry to read and a second number to refuse. It has
    // to be added before the table below, which takes its limits from the counts as they stand.
    theDayEventList.add(5, 0, 1, 100, 0, 0);
    // Brings calls with different signatures down to one number, so a single loop can probe them
    // all. The lambdas capture the views and the engine by reference and must not outlive this
    // test.
    struct fill {
        const char* name;
        int past;  // one past the end
        std::function<bool(int)> call;
    };
    gameEngine& g = *engine;
    // Fixed limits follow from the table sizes: 2400 horses, 68 courses, 245 jockeys, and 140
    // trainers plus two players, which makes 143 the first bad trainer. Yards run to 146 however
    // many players there are, so their limit is 147. An honour limit of 1 means that the list is
    // expected to be empty and even its first entry is refused. The stud call returns a number,
    // negative for a refusal, and is compared with 0 to fit the others.
    const fill fills[] = {
        {"horse", 2401, [&](int n) { return g.getHorseView(horse, n, nullptr, false); }},
        {"ancestor", 2401, [&](int n) { return g.getAncestorView(horse, n, 1, 1, false); }},
        {"ancestor honour", 2401, [&](int n) { return g.getAncestorHonour(n, 1, 1, 1, honour, false); }},
        {"stallion", theStallionList.count + 1, [&](int n) { return g.getStallionView(horse, n); }},
        {"saved A", g.getSavedHorseCountA(0) + 1, [&](int n) { return g.getSavedHorseViewA(saved, 0, n); }},
        {"saved B", g.getSavedHorseCountB(0) + 1, [&](int n) { return g.getSavedHorseViewB(saved, 0, n); }},
        {"saved group", 2, [&](int n) { return g.getSavedHorseViewA(saved, n, 1); }},
        {"saved ancestor", 101, [&](int n) { return g.getSavedAncestorView(horse, 1, 1, 0, false, n); }},
        {"horse honour", 2401, [&](int n) { return g.getHorseHonourByKind(n, 1, honour, 0, 0, 0); }},
        {"honour number", 1, [&](int n) { return g.getHorseHonourByKind(5, n, honour, 0, 0, 0); }},
        {"trainer", 143, [&](int n) { return g.getTrainerView(trainer, n); }},
        {"player", 3, [&](int n) { return g.getPlayerView(trainer, n); }},
        {"yard", 147, [&](int n) { return g.getYardView(yard, n); }},
        {"trainer horse", 1, [&](int n) { return g.getTrainerHorseView(horse, 141, n); }},
        {"trainer honour", 1, [&](int n) { return g.getTrainerHonour(141, n, honour); }},
        {"ledger", g.getLedgerCount(1) + 1, [&](int n) { return g.getLedgerEntry(1, n, ledger); }},
        {"ledger player", 3, [&](int n) { return g.getLedgerEntry(n, 1, ledger); }},
        {"stud horse", 1, [&](int n) { return g.getStudHorseView(141, horse, n) >= 0; }},
        {"course", 69, [&](int n) { return g.getCourseView(course, n, 0, 1, false); }},
        {"jockey", 246, [&](int n) { return g.getJockeyView(jockey, n); }},
        {"jockey honour", 1, [&](int n) { return g.getJockeyHonour(1, n, honour); }},
        {"meeting table", g.getProgrammeDayCount() + 1, [&](int n) { return g.getMeetingTable(n, table); }},
        {"day event", g.getDayEventCount() + 1, [&](int n) { return g.getDayEventText(event, n); }},
    };
    // The row's name and the number go into the message, because the failing line is the same for
    // every call.
    for (const fill& f : fills)
        for (int n : {0, -1, f.past}) EXPECT_FALSE(f.call(n)) << f.name << " " << n;
    // And the first entry of each table that has one is read.
    EXPECT_TRUE(g.getHorseView(horse, 1, nullptr, false));
    // From here several calls use the last valid number, one below the limit refused above:
    // trainer 142, player 2, yard 146, jockey 245. Together the two checks pin the limit exactly;
    // a range one too short would pass the loop but fail here.
    EXPECT_TRUE(g.getTrainerView(trainer, 142));
    EXPECT_TRUE(g.getPlayerView(trainer, 2));
    EXPECT_TRUE(g.getYardView(yard, 146));
    EXPECT_TRUE(g.getCourseView(course, 1, 0, 1, false));
    EXPECT_TRUE(g.getJockeyView(jockey, 245));
    EXPECT_TRUE(g.getMeetingTable(g.getProgrammeDayCount(), table));
    EXPECT_TRUE(g.getDayEventText(event, 1));
    EXPECT_TRUE(g.getShowcaseDay(1, showcase));
}

// A bad reference must give an answer the caller can use without checking: "-" for a name, 0 for a
// number or position, false for an action that was not done.
TEST_F(References, QueriesOnBadReferencesAnswerNothing) {
    gameEngine& g = *engine;
    for (int n : {0, -1, 2401}) {
        EXPECT_STREQ(g.getHorseName(n), "-");
        EXPECT_EQ(g.getHorseTrainer(n), 0);
        EXPECT_EQ(g.getHorseTrainingLevel(n), 0);
        EXPECT_FALSE(g.isMaleHorse(n));
        EXPECT_FALSE(g.isFemaleHorse(n));
        EXPECT_FALSE(g.setHorseTrainerName(n, "Name"));
    }
    // Two players exist, so 3 is the first bad number. The actions are tried too, since they would
    // otherwise change a yard that is not there.
    for (int p : {0, -1, 3}) {
        EXPECT_EQ(g.getPlayerMoney(p), 0);
        EXPECT_EQ(g.getLedgerCount(p), 0);
        EXPECT_STREQ(g.getPlayerName(p), "-");
        EXPECT_FALSE(g.buyStud(p));
        EXPECT_FALSE(g.hireApprentice(p, 1));
        EXPECT_FALSE(g.fireApprentice(p));
        EXPECT_FALSE(g.isListedForAuction(p, 1));
    }
    for (int j : {0, -1, 246}) {
        EXPECT_STREQ(g.getJockeyName(j), "-");
        EXPECT_FALSE(g.isApprenticeClaimOn(j));
        EXPECT_EQ(g.getJockeyPosition(0, j), 0);
    }
    // Row 0 is not among the probes, so this loop settles nothing about it. A stud horse's name
    // differs from the other names: it is a null pointer, not "-", and callers have to test for
    // that.
    for (int row : {-1, 143}) {
        EXPECT_STREQ(g.getTrainerName(row), "-");
        EXPECT_EQ(g.getTrainerSilks(row), 0);
        EXPECT_EQ(g.getTrainerPosition(0, row), 0);
        EXPECT_EQ(g.getStudHorseName(row, 1), nullptr);
    }
    const std::int64_t money = g.getPlayerMoney(1);
    g.setPlayerSilks(3, 5);
    g.setAllPlayersMoney(money);
    // Row 0, 140 trainers and two players. Neither the silks for a third player nor the money call
    // may add a row.
    EXPECT_EQ(theWorld.trainers.size(), 143u);
}

}  // namespace
