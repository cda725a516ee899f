// The race comments: phrases chosen from a finished race, the penalties, and
// the comment line built from the phrase texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "race/race_comments.h"
#include "race/race_runtime.h"
#include "race/race_state.h"
#include "runtime_fixture.h"
#include "util/random.h"
#include "world/game_text_table.h"
#include "world/race_replay_record.h"

namespace {

// What generateRaceComments hands back besides the phrases, indexed by runner number from 1. The
// arrays start at zero, so a runner that is left alone reads as unpenalised.
struct reports {
    int runner[runnerSlots] = {};
    int amount[runnerSlots] = {};
    int ban[runnerSlots] = {};
    int withdrawn[runnerSlots] = {};
};

// A finished race of plain plans: runner i covers plans[i] units each step.
struct plannedRace {
    raceCard card;
    basicEntrant entrants[runnerSlots];
    raceReplayRecord record;
    reports out;

    plannedRace(int runners, int furlongs, int discipline, const std::vector<int>& plans) {
        card.runners = runners;
        card.furlongs = furlongs;
        card.course.discipline = discipline;
        // The card points at this object's entrants, and theRace below points at its card. The
        // object must therefore stay in place and outlive every use of theRace that follows.
        for (int i = 1; i <= runners; ++i) card.entrant[i] = &entrants[i];
        theRace = raceState{};
        theRace.pRaceDetails = &card;
        theRace.runners = runners;
        // The incidents are global and survive from one test to the next. Tests set their own
        // incidents after building the race, since this call would wipe earlier ones.
        clearRaceIncidents();
        record.reset(runners, furlongs);
        for (int i = 1; i <= runners; ++i) {
            // A furlong has four steps, so 8 furlongs at 300 units a step make 32 steps and a
            // total of 9600. Runners count from 1 and plans from 0.
            for (int s = 1; s <= 4 * furlongs; ++s) {
                record.stepPlan[i][s] = plans[static_cast<std::size_t>(i - 1)];
                record.stepEffort[i][s] = 3;
            }
            record.finishTotals[i] = 4 * furlongs * plans[static_cast<std::size_t>(i - 1)];
        }
    }

    // The list ends at the first 0, or at the last slot when every slot is filled and no 0
    // follows.
    std::vector<int> ids(int i) const {
        std::vector<int> v;
        for (int k = 0; k < commentSlots && record.runnerCommentIds[i][k] != 0; ++k)
            v.push_back(record.runnerCommentIds[i][k]);
        return v;
    }
    void generate() {
        generateRaceComments(record, out.runner, out.amount, out.ban, out.withdrawn);
    }
};

// Both ends of the range count.
bool anyIn(const std::vector<int>& ids, int from, int to) {
    return std::any_of(ids.begin(), ids.end(), [&](int id) { return id >= from && id <= to; });
}

}  // namespace

TEST(Comments, AnOnlyRunnerGetsOnePhraseAndNoPenalty) {
    setRandomState(1);
    plannedRace r(1, 8, 0, {250});
    // A leftover amount and a high interference count are put in beforehand, so the zeros below
    // show that the first is cleared and the second brings no penalty.
    r.out.amount[1] = 77;
    theIncidents.interferenceCount[1] = 20;
    r.generate();
    EXPECT_EQ(r.ids(1), std::vector<int>{427});
    EXPECT_EQ(r.out.runner[1] + r.out.amount[1] + r.out.ban[1] + r.out.withdrawn[1], 0);
    EXPECT_EQ(theIncidents.runnerPenaltyDays[1], 0);
}

TEST(Comments, AWinnerThatLedThroughoutGetsOnlyItsMadeAllPhrases) {
    // Phrases are picked at random, so several seeds are tried: either 218 or 219 may open the
    // comment, but the excluded ranges must stay out for each seed.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        setRandomState(seed);
        plannedRace r(3, 8, 0, {300, 250, 240});
        r.generate();
        const std::vector<int> ids = r.ids(1);
        ASSERT_FALSE(ids.empty());
        EXPECT_TRUE(ids[0] == 218 || ids[0] == 219);
        EXPECT_FALSE(anyIn(ids, 122, 213));
        EXPECT_FALSE(anyIn(ids, 312, 339));
        EXPECT_FALSE(r.ids(2).empty());
        EXPECT_FALSE(r.ids(3).empty());
    }
}

TEST(Comments, AFallAtTheSeventhOfTwelveEndsTheCommentInTheSecondThird) {
    setRandomState(3);
    plannedRace r(4, 16, 1, {300, 280, 260, 240});
    // Runner 2 falls at obstacle 7 of 12, in section 30 of the 64 that 16 furlongs make. Both lie
    // in the second third: thirds end at obstacles 4 and 8, and near sections 21 and 43.
    theRace.incidentRows[0][2] = 7;
    theIncidents.incidentSection[2] = 30;
    theIncidents.obstacleNumber = 12;
    theIncidents.obstaclesMet = 12;
    r.record.runnerResultCode[2] = 5;  // no behaviour phrase follows a fall
    r.generate();
    const std::vector<int> ids = r.ids(2);
    ASSERT_FALSE(ids.empty());
    // The fall's phrase must be the last one, with nothing about the later race after it.
    EXPECT_EQ(ids.back(), 1005);
    EXPECT_FALSE(anyIn(ids, 401, 405));
    EXPECT_FALSE(anyIn(ids, 358, 396));
}

TEST(Comments, PhraseSlotsFillUpAndInsertOnlyWithRoomAtTheEnd) {
    raceReplayRecord record;
    record.reset(2, 8);
    for (int k = 0; k < commentSlots; ++k) EXPECT_TRUE(addCommentPhrase(1, 200 + k, record));
    EXPECT_FALSE(addCommentPhrase(1, 999, record));
    // Runner 1's slots are full, so the insertion changes nothing rather than pushing the last
    // phrase out. Runner 2 has room, and phrase 130 moves up one place.
    insertCommentPhrase(1, 774, record, 0);
    EXPECT_EQ(record.runnerCommentIds[1][0], 200);
    addCommentPhrase(2, 130, record);
    insertCommentPhrase(2, 774, record, 0);
    EXPECT_EQ(record.runnerCommentIds[2][0], 774);
    EXPECT_EQ(record.runnerCommentIds[2][1], 130);
    setOnlyCommentPhrase(1, 316, record);
    EXPECT_EQ(record.runnerCommentIds[1][0], 316);
    // The 0 behind the single phrase ends the list, whatever the later slots still hold.
    EXPECT_EQ(record.runnerCommentIds[1][1], 0);
}

TEST(Comments, NumberWords) {
    // The ids run on without a gap, 227 plus the number, and numbers outside 1 to 65 give 0.
    EXPECT_EQ(numberWordId(1), 228);
    EXPECT_EQ(numberWordId(65), 292);
    EXPECT_EQ(numberWordId(66), 0);
    EXPECT_EQ(numberWordId(0), 0);
    EXPECT_EQ(stepsOutWordId(10, 11), 0);
    // 230 is also the id for the number 3: from 30 to 32 makes three with both ends counted. From
    // 11 to 10 leaves none, hence 0.
    EXPECT_EQ(stepsOutWordId(32, 30), 230);
}

TEST(Comments, InterferencePenaltiesScaleTheCountAndLeaveZeroAlone) {
    setRandomState(4);
    plannedRace r(3, 10, 0, {300, 250, 240});
    theIncidents.interferenceCount[2] = 30;
    r.generate();
    // The float nearest 0.9 lies slightly below it, so 30 becomes 26.9999... and the cast cuts it
    // to 26. A plain 27 would be wrong here.
    EXPECT_EQ(theIncidents.interferenceCount[2],
              static_cast<int>(double(static_cast<float>(1.1 - 0.2)) * 30));
    EXPECT_EQ(theIncidents.interferenceCount[3], 0);
    EXPECT_EQ(theIncidents.runnerPenaltyDays[3], 0);
    EXPECT_EQ(theIncidents.runnerPenaltyAmount[3], 0);
}

TEST(Comments, EveryRunnerOfARealRaceIsDescribed) {
    for (unsigned seed = 1; seed <= 30; ++seed) {
        runtimeRace r(seed, 12, 12, courseForSeed(seed));
        r.driver->startLive();
        r.driver->runToFinish();
        endRaceRuntime();
        raceReplayRecord record;
        // The record is taken after the runtime has ended, and the phrases are then written into
        // this copy.
        r.driver->storeRecord(record);
        reports out;
        generateRaceComments(record, out.runner, out.amount, out.ban, out.withdrawn);
        for (int i = 1; i <= 12; ++i) {
            EXPECT_NE(record.runnerCommentIds[i][0], 0) << "seed " << seed << " runner " << i;
            if (courseForSeed(seed) != fixtureCourse::flat) {
                for (int k = 0; k < commentSlots; ++k) {
                    // Phrases 416 to 424 belong to flat races only. Empty slots hold 0 and pass.
                    EXPECT_FALSE(record.runnerCommentIds[i][k] >= 416 &&
                                 record.runnerCommentIds[i][k] <= 424);
                }
            }
        }
    }
}

TEST(CommentLine, JoinsPhrasesWithFullStops) {
    theGameTexts.clear();
    // Texts are added in order, so each one's number is its place in the table and can stand in
    // its own wording.
    for (int n = 0; n < gameTextTable::capacity; ++n) {
        const std::string text = n == 131   ? "led."
                                 : n == 132 ? "kept on"
                                            : "phrase " + std::to_string(n);
        theGameTexts.addText(text.c_str());
    }
    int ids[commentSlots] = {130, 0};
    std::string line;
    runnerCommentText(line, ids);
    EXPECT_EQ(line, "phrase 130. ");

    const int joined[commentSlots] = {131, 132, 0};
    line.clear();
    runnerCommentText(line, joined);
    // Phrase 131 already ends in a full stop and gets no second one, while 132 is given its own.
    EXPECT_EQ(line, "led. kept on. ");

    int full[commentSlots];
    // With every slot filled there is no 0 to stop at, so reading must end at the slot count. The
    // last phrase then stays without a full stop and space.
    for (int& id : full) id = 132;
    line.clear();
    runnerCommentText(line, full);
    EXPECT_EQ(line.substr(line.size() - 7), "kept on");
    // The table is global, so it is emptied again for the tests that follow.
    theGameTexts.clear();
}
