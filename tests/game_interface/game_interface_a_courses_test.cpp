// Course and jockey views, the season's leaders and league positions, table
// sizes, apprentice claims and the players' apprentices.

#include <gtest/gtest.h>

#include <string>

#include "game_interface_a_fixture.h"
#include "world/course.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/jockey.h"
#include "world/racing_rules.h"
#include "world/season_table.h"
#include "world/trainer.h"

namespace {

using gi_test::gameFixture;
using gi_test::gameSetup;

// Each test runs in a game with jumps racing on and two players. The second player matters: the
// trainer table test counts two player rows, and the hiring test lets player 2 take on the
// apprentice that player 1 has let go.
class Courses : public gameFixture {
  protected:
    // The base SetUp has to come first, because it makes the source folder the current one and the
    // data files are read by relative paths. A failed start ends the set-up with a fatal failure,
    // so the test body is not run.
    void SetUp() override {
        gameFixture::SetUp();
        ASSERT_NE(start(gameSetup{1, 1, 2, 2, 2}), nullptr);
    }
    // The first course of the current table whose layout has the kind.
    static int courseOfKind(int kind, int& layout) {
        // Ids start at 1, which leaves 0 free to mean that no course was found. Both layouts of a
        // course are tried before the next id, so the answer can be a course whose layout 0 is of
        // another kind. The layout argument is written only on success.
        for (int id = 1; id <= theSeasonTable.courseCount; ++id) {
            course* c = theWorld.courses[0][static_cast<std::size_t>(id)];
            if (c == nullptr) continue;
            for (int l = 0; l <= 1; ++l) {
                const course* lay = c->getLayout(static_cast<std::uint8_t>(l));
                if (lay != nullptr && lay->kind() == kind) {
                    layout = l;
                    return id;
                }
            }
        }
        return 0;
    }
    static gc::jockey& jockey(int n) { return *theWorld.jockeys[static_cast<std::size_t>(n)]; }
};

TEST_F(Courses, BadCourseReferencesClearTheView) {
    courseView view;
    for (int bad : {0, -1, 69}) {
        // The 5 is a marker: finding 0 afterwards proves that the refusal cleared the field.
        // Jockey views behave differently and leave the record as it was.
        view.courseId = 5;
        EXPECT_FALSE(engine->getCourseView(view, bad, 0, 1, false)) << bad;
        EXPECT_EQ(view.courseId, 0);
    }
    int layout = 0;
    const int flat = courseOfKind(0, layout);
    ASSERT_NE(flat, 0);
    // Layout 1 is refused only where the course has no linked layout, so the check is skipped for
    // a course that has one.
    if (theWorld.courses[0][static_cast<std::size_t>(flat)]->hasNoLinkedLayout()) {
        EXPECT_FALSE(engine->getCourseView(view, flat, 1, 1, false));
    }
}

TEST_F(Courses, FlatAndJumpsRanges) {
    // Each kind and distance gets a best time of its own, so a figure taken from the wrong row or
    // column shows up: row 2 at distance 16 holds 3016. A time sum of 500 over 2 runs gives the
    // average of 250 expected below.
    for (int d = 0; d <= 36; ++d)
        for (int kind = 0; kind < raceRecordTable::kinds; ++kind) {
            theWorld.raceRecords.entries[kind][d].bestTime = 1000 * (kind + 1) + d;
            theWorld.raceRecords.entries[kind][d].runCount = 2;
            theWorld.raceRecords.entries[kind][d].timeSum = 500;
        }
    // The kind of a course is not its row in the race records: kind 0 reads row 1, kind 2 row 2
    // and kind 1 row 3. The standards are filled from first to last inclusive, which may stop
    // short of the longest distance, as kind 2 does at 28 of 36.
    struct {
        int kind, kindRow, first, last, longest, shortest;
    } const cases[] = {{0, 1, 5, 20, 20, 5}, {2, 2, 16, 28, 36, 16}, {1, 3, 16, 36, 36, 16}};
    for (const auto& c : cases) {
        int layout = 0;
        const int id = courseOfKind(c.kind, layout);
        // A missing kind is recorded as a failure and passed over, so the other kinds are still
        // checked.
        if (id == 0) {
            ADD_FAILURE() << "no course of kind " << c.kind;
            continue;
        }
        courseView view;
        ASSERT_TRUE(engine->getCourseView(view, id, layout, 1, false));
        EXPECT_EQ(view.kind, c.kind);
        EXPECT_EQ(view.jumps, c.kind != 0 ? 1 : 0);
        EXPECT_EQ(view.longestDistance, c.longest);
        EXPECT_EQ(view.shortestDistance, c.shortest);
        for (int d = 0; d <= 36; ++d) {
            const bool inRange = d >= c.first && d <= c.last;
            // For kind 0 at distance 8 this expects 1000 * 2 + 8 = 2008; at distance 4, below its
            // range, it expects 0.
            EXPECT_EQ(view.standards.bestTime[d], inRange ? 1000 * (c.kindRow + 1) + d : 0)
                << "kind " << c.kind << " distance " << d;
            EXPECT_EQ(view.standards.averageTime[d], inRange ? 250 : 0);
            // Kind 0 alone has second standards, and they come from row 0: 1008 at distance 8. For
            // the other kinds each entry stays 0.
            EXPECT_EQ(view.secondStandards.bestTime[d], c.kind == 0 && inRange ? 1000 + d : 0);
        }
    }
}

TEST_F(Courses, CourseRecordsAndTheLinkedLayout) {
    int layout = 0;
    const int id = courseOfKind(0, layout);
    ASSERT_NE(id, 0);
    course* c = theWorld.courses[0][static_cast<std::size_t>(id)]->getLayout(static_cast<std::uint8_t>(layout));
    // The first result, passed with 1 as its last argument, is expected in view.records; the
    // second, passed with 0, in view.secondRecords.
    c->recordResultFor(8, 61000, 77, 3, "Record Holder", false, 1);
    c->recordResultFor(6, 59000, 78, 4, "Young One", false, 0);
    courseView view;
    ASSERT_TRUE(engine->getCourseView(view, id, layout, 1, false));
    EXPECT_EQ(view.courseId, id);
    EXPECT_STREQ(view.name, c->name());
    EXPECT_EQ(view.records.bestTime[8], 61000);
    EXPECT_EQ(view.records.hasRecord[8], 1);
    EXPECT_EQ(view.records.horseId[8], 77);
    // With a single result at this distance the average equals the best time.
    EXPECT_EQ(view.records.averageTime[8], 61000);
    EXPECT_EQ(view.records.year[8], theWorld.gameYear + 2007);
    // Nothing was recorded at distance 9, so its year is a plain 0 and not the 2007 that years are
    // counted from.
    EXPECT_EQ(view.records.hasRecord[9], 0);
    EXPECT_EQ(view.records.year[9], 0);
    EXPECT_EQ(view.secondRecords.bestTime[6], 59000);
    // Whether there is a linked layout is asked of the course entry itself, not of the layout that
    // holds the records.
    EXPECT_EQ(view.linkedLayout,
              theWorld.courses[0][static_cast<std::size_t>(id)]->hasNoLinkedLayout() ? 0 : 1);
    EXPECT_EQ(view.turf, c->isAllWeather() ? 0 : 1);
}

TEST_F(Courses, AnotherRegionsTable) {
    courseView view;
    // The fourth argument picks the region. Region 1 with false reads courses[0] in the other
    // tests, while true as the last argument reaches courses[1] itself.
    ASSERT_TRUE(engine->getCourseView(view, 1, 0, 2, false));
    EXPECT_STREQ(view.name, theWorld.courses[2][1]->name());
    ASSERT_TRUE(engine->getCourseView(view, 1, 0, 1, true));
    EXPECT_STREQ(view.name, theWorld.courses[1][1]->name());
    EXPECT_EQ(engine->getFirstCourse(), 1);
    // Jumps courses follow the flat ones without a gap in the ids.
    EXPECT_EQ(engine->getFirstJumpsCourse(), engine->getLastFlatCourse() + 1);
    EXPECT_EQ(engine->getCourseCount(), theSeasonTable.courseCount);
}

TEST_F(Courses, JockeyViews) {
    jockeyView view;
    // 245 is answered below and 246 refused here, which fixes the upper end of the table from both
    // sides.
    for (int bad : {0, -1, 246}) {
        view.reference = -5;
        EXPECT_FALSE(engine->getJockeyView(view, bad)) << bad;
        EXPECT_EQ(view.reference, -5) << "a refused fill leaves the record";
    }
    gc::jockey& j = jockey(245);
    j.winsAll = 12;
    j.ridesAll = 40;
    j.prizeMoneyAll = 9000;
    ASSERT_TRUE(engine->getJockeyView(view, 245));
    EXPECT_EQ(view.reference, 245);
    EXPECT_STREQ(view.name, j.name());
    // Wins, rides and prize money sit at 5, 3 and 1 of the counters, while the league keys 1, 2
    // and 3 give them in that same order.
    EXPECT_EQ(view.rideCounters[5], 12);
    EXPECT_EQ(view.rideCounters[3], 40);
    EXPECT_EQ(view.rideCounters[1], 9000);
    EXPECT_EQ(engine->getJockeyLeagueKey1(245), 12);
    EXPECT_EQ(engine->getJockeyLeagueKey2(245), 40);
    EXPECT_EQ(engine->getJockeyLeagueKey3(245), 9000);
    EXPECT_EQ(view.apprenticeClaim, j.apprenticeClaim());
    EXPECT_EQ(view.flatJockey, j.isJumpsJockey == 0 ? 1 : 0);
    EXPECT_STREQ(engine->getJockeyName(0), "-");
    EXPECT_EQ(engine->getJockeyLeagueKey1(246), 0);
    honourView honour;
    EXPECT_FALSE(engine->getJockeyHonour(245, 1, honour));
    // The two disciplines have separate, adjoining ranges. Jockey 245 lies outside both, yet has a
    // view.
    int first = 0, last = 0;
    engine->getJockeyRange(0, first, last);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 120);
    engine->getJockeyRange(1, first, last);
    EXPECT_EQ(first, 121);
    EXPECT_EQ(last, 220);
    EXPECT_EQ(engine->getJockeyPrizePercent(), 8);
    EXPECT_EQ(engine->getApprenticeFee(), 220);
}

TEST_F(Courses, ApprenticeTiesGoToTheLaterJockey) {
    std::vector<int> apprentices;
    // With all totals at zero, the order of the two chosen apprentices depends only on the figures
    // given to them below.
    for (int n = 1; n <= gameWorld::lastJockey; ++n) {
        gc::jockey& j = jockey(n);
        j.winsAll = j.ridesAll = j.prizeMoneyAll = 0;
        if (j.isApprentice != 0 && j.isHomeNational() && j.isJumpsJockey == 0) apprentices.push_back(n);
    }
    ASSERT_GE(apprentices.size(), 2u);
    const int a = apprentices[0];
    const int b = apprentices[1];
    for (int n : {a, b}) {
        jockey(n).winsAll = 5;
        jockey(n).ridesAll = 10;
        jockey(n).prizeMoneyAll = 100;
    }
    // The two are level on wins, rides and prize money, so the higher number leads. The
    // recomputing call comes before the cached one, which must then give the same answer.
    EXPECT_EQ(engine->getLeadingApprentice(0, true), b);
    EXPECT_EQ(engine->getLeadingApprentice(0, false), b);
    // One more in prize money is enough to break the tie while wins and rides are equal.
    jockey(a).prizeMoneyAll = 101;
    EXPECT_EQ(engine->getLeadingApprentice(0, true), a);
    // Now b has 9 rides against 10 and leads although a has 101 in prize money against 100, so
    // rides are compared before money.
    jockey(b).ridesAll = 9;  // fewer rides rank higher
    EXPECT_EQ(engine->getLeadingApprentice(0, true), b);
    EXPECT_EQ(engine->getJockeyPosition(0, b), 1);
    EXPECT_EQ(engine->getJockeyPosition(0, a), 2);
    EXPECT_EQ(engine->getJockeyPosition(0, 0), 0);
    // The cache answers nobody while its jockey has no wins.
    jockey(b).winsAll = 0;
    EXPECT_EQ(engine->getLeadingApprentice(0, false), 0);
}

TEST_F(Courses, CachedLeadersAnswerAsRecomputedOnes) {
    // The caches are filled first, and the cached jockey and trainer are read before the
    // recomputing calls, so those calls cannot have refreshed them beforehand.
    engine->recomputeLeaders();
    const int jockeyFlat = engine->getLeadingJockey(0, false);
    const int trainerFlat = engine->getLeadingTrainer(0, false);
    EXPECT_EQ(jockeyFlat, engine->getLeadingJockey(0, true));
    EXPECT_EQ(trainerFlat, engine->getLeadingTrainer(0, true));
    EXPECT_EQ(engine->getLeadingHorse(false), engine->getLeadingHorse(true));
}

TEST_F(Courses, TheSprinterCacheAndTheRecompute) {
    // This search only makes sure that the world holds at least one candidate; the engine chooses
    // its own leader below.
    int sprinter = 0;
    for (int n = 1; n <= gameWorld::lastHorse && sprinter == 0; ++n) {
        const gc::horse* h = theWorld.horses[static_cast<std::size_t>(n)];
        if (h != nullptr && h->isHomeNational() && h->isShortSprinter()) sprinter = n;
    }
    ASSERT_NE(sprinter, 0);
    const int best = engine->getLeadingSprinter(true);
    EXPECT_NE(best, 0);  // whatever its record
    // The recompute names a horse even without a win, but the cached answer is withheld while
    // wins[0] is 0. Setting it to 1 brings the same horse back.
    theWorld.horses[static_cast<std::size_t>(best)]->wins[0] = 0;
    EXPECT_EQ(engine->getLeadingSprinter(false), 0);
    theWorld.horses[static_cast<std::size_t>(best)]->wins[0] = 1;
    EXPECT_EQ(engine->getLeadingSprinter(false), best);
}

TEST_F(Courses, TrainerTableSizesCountTheRowsThePositionsRank) {
    // Two players over the jumps yards 61..100; the trainers abroad and the
    // players train on the flat.
    const int rows = gameWorld::computerTrainers + 2;
    auto flatRows = [&] {
        int n = 0;
        for (int row = 1; row <= rows; ++row) n += theWorld.trainers[row]->isFlatTrainer != 0;
        return n;
    };
    // The expected sizes below depend on exactly forty rows not being flat, so the test stops here
    // if the starting data differs.
    ASSERT_EQ(flatRows(), rows - 40);
    EXPECT_EQ(engine->getTrainerTableSize(0), rows - 40);
    EXPECT_EQ(engine->getTrainerTableSize(1), 40);
    for (int d = 0; d <= 1; ++d)
        for (int row = 1; row <= rows; ++row) {
            // Skips rows of the other discipline. For d = 1 a jumps yard gives false != false and
            // is kept, while a flat yard gives true != false and is skipped.
            if ((theWorld.trainers[row]->isFlatTrainer != 0) != (d == 0)) continue;
            // A position above the table size would put a ranked trainer beyond the last row of
            // the table.
            EXPECT_LE(engine->getTrainerPosition(d, row), engine->getTrainerTableSize(d))
                << "discipline " << d << " row " << row;
        }
    // A yard that changes discipline moves from one table to the other.
    theWorld.trainers[61]->isFlatTrainer = 1;
    EXPECT_EQ(engine->getTrainerTableSize(0), rows - 39);
    EXPECT_EQ(engine->getTrainerTableSize(1), 39);
    // The yard goes back to the jumps before the positions are asked for.
    theWorld.trainers[61]->isFlatTrainer = 0;
    // Rows 0 and 143 lie outside the table and get position 0; row 142, the second player's, is
    // ranked.
    EXPECT_EQ(engine->getTrainerPosition(0, 0), 0);
    EXPECT_EQ(engine->getTrainerPosition(0, 143), 0);
    EXPECT_GE(engine->getTrainerPosition(0, 142), 1);
}

TEST_F(Courses, ClaimsAreDecidedOnTheFirstRefreshOfAGame) {
    int apprentice = 0;
    for (int n = 1; n <= gameWorld::lastJockey && apprentice == 0; ++n)
        if (jockey(n).isApprentice != 0 && jockey(n).pMaster == nullptr) apprentice = n;
    ASSERT_NE(apprentice, 0);
    // Cleared first, so that a 1 afterwards can only come from the refresh.
    jockey(apprentice).claimOn = 0;
    refreshApprenticeClaims();
    EXPECT_EQ(jockey(apprentice).claimOn, 1);  // without a master the claim is on
    jockey(apprentice).claimOn = 0;
    refreshApprenticeClaims();  // same 30-day block: nothing re-decided
    EXPECT_EQ(jockey(apprentice).claimOn, 0);
    // Thirty days on is the next 30-day block whatever the current day is, so the claim is decided
    // again.
    theWorld.today += 30;
    refreshApprenticeClaims();
    EXPECT_EQ(jockey(apprentice).claimOn, 1);
    theWorld.today -= 30;
    int claiming = 0;
    // The expected number is counted with claimTaken, the same question that isApprenticeClaimOn
    // must answer for one jockey.
    for (int n = 1; n <= gameWorld::lastJockey; ++n) claiming += jockey(n).claimTaken() ? 1 : 0;
    EXPECT_EQ(engine->countClaimingApprentices(), claiming);
    EXPECT_EQ(engine->isApprenticeClaimOn(apprentice), jockey(apprentice).claimTaken());
    EXPECT_FALSE(engine->isApprenticeClaimOn(0));
}

TEST_F(Courses, HiringAndFiringAnApprentice) {
    int free = 0;
    int taken = 0;
    for (int n = 1; n <= gameWorld::lastJockey; ++n) {
        gc::jockey& j = jockey(n);
        if (j.isApprentice == 0) continue;
        bool apprenticed = false;
        // Whether he is taken is found from the trainers' side, by looking for a row that points
        // at this jockey. Rows start at 1.
        for (std::size_t row = 1; row < theWorld.trainers.size(); ++row)
            apprenticed = apprenticed || theWorld.trainers[row]->apprenticeJockey() == &j;
        if (!apprenticed && free == 0) free = n;
        if (apprenticed && taken == 0) taken = n;
    }
    ASSERT_NE(free, 0);
    // The candidate gets a claim and no wins, so the hire does not depend on what the new game
    // dealt him.
    jockey(free).claimOn = 1;
    jockey(free).wins = 0;
    // A new game may have no apprentice with a trainer, so this refusal is checked only when there
    // is one.
    if (taken != 0) {
        EXPECT_FALSE(engine->hireApprentice(1, taken));
    }
    EXPECT_FALSE(engine->hireApprentice(3, free));  // no third player
    EXPECT_FALSE(engine->fireApprentice(1));        // none to fire
    ASSERT_TRUE(engine->hireApprentice(1, free));
    EXPECT_EQ(theWorld.trainers[141]->apprenticeJockey(), &jockey(free));
    // Player 1 already has him, so a second hire is refused too.
    EXPECT_FALSE(engine->hireApprentice(1, free));
    EXPECT_FALSE(engine->hireApprentice(2, free));  // he is player 1's
    EXPECT_TRUE(engine->fireApprentice(1));
    // Firing must undo both ends of the link, the trainer's and the jockey's; after that player 2
    // can hire him.
    EXPECT_EQ(theWorld.trainers[141]->apprenticeJockey(), nullptr);
    EXPECT_EQ(jockey(free).pMaster, nullptr);
    EXPECT_TRUE(engine->hireApprentice(2, free));
}

}  // namespace
