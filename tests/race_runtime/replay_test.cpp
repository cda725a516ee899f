// A recorded race shown again puts every runner where it was, frame by frame,
// from its stored plan and events alone.

#include <gtest/gtest.h>

#include <vector>

#include "race/race_runtime.h"
#include "race/race_state.h"
#include "runtime_fixture.h"
#include "util/binary_image.h"
#include "world/race_replay_record.h"

namespace {

// A race is run live and traced, stored, saved to an image, loaded and run again from the loaded
// copy, and the two traces are compared. Both runs go through the same driver and the same
// globals, so whatever the comparison needs from the live race is copied out before the replay
// starts.
struct raceTrace {
    std::vector<std::vector<int>> frames;  // x and y of every runner per frame
    std::vector<int> rows[2];              // incident rows 1 and 2 at the end
};

raceTrace runTraced(raceDriver& d) {
    raceTrace out;
    // The positions are taken before each step, so the first entry is the starting line-up. The
    // state after the last step, when frame() returns false, is not in frames; only the incident
    // rows show it.
    do {
        std::vector<int> f;
        for (int i = 1; i <= d.card.runners; ++i) {
            f.push_back(d.state.x[i]);
            f.push_back(d.state.y[i]);
        }
        out.frames.push_back(f);
    } while (d.frame());
    for (int i = 1; i <= d.card.runners; ++i) {
        out.rows[0].push_back(theRace.incidentRows[0][i]);
        out.rows[1].push_back(theRace.incidentRows[1][i]);
    }
    return out;
}

void expectSameRace(const raceTrace& live, const raceTrace& shown) {
    // Equal lengths must be settled first, as the loop indexes both traces by the live one's size.
    // A failed ASSERT leaves only this function, not the calling test.
    ASSERT_EQ(live.frames.size(), shown.frames.size());
    for (std::size_t k = 0; k < live.frames.size(); ++k) {
        ASSERT_EQ(live.frames[k], shown.frames[k]) << "frame " << k;
    }
    EXPECT_EQ(live.rows[0], shown.rows[0]);
    EXPECT_EQ(live.rows[1], shown.rows[1]);
}

}  // namespace

TEST(Replay, StoredRaceReplaysFrameByFrameAfterSaveAndLoad) {
    for (unsigned seed = 1; seed <= 24; ++seed) {
        // Seeds 1 to 24 give fields of 4 to 30 runners over 5, 10, 15 or 20 furlongs; seed 4 gives
        // 2 + 28 = 30 runners over 5 furlongs.
        const int runners = 2 + static_cast<int>(seed * 7 % 29);
        const int furlongs = 5 + static_cast<int>(seed * 5 % 20);
        runtimeRace r(seed, runners, furlongs, courseForSeed(seed));
        r.driver->startLive();
        const raceTrace live = runTraced(*r.driver);
        int totals[runnerSlots];
        int codes[runnerSlots];
        for (int i = 0; i < runnerSlots; ++i) {
            totals[i] = theRace.finishTotals[i];
            codes[i] = theRace.runnerResultCode[i];
        }

        raceReplayRecord record;
        r.driver->storeRecord(record);
        imageWriter out;
        record.save(out);
        raceReplayRecord loaded;
        imageReader in(out.data());
        ASSERT_TRUE(loaded.load(in));
        for (int i = 1; i <= runners; ++i) {
            EXPECT_EQ(loaded.finishTotals[i], totals[i]);
            EXPECT_EQ(loaded.runnerResultCode[i], codes[i]);
        }

        // The replay starts from the loaded copy, so anything the image failed to carry would show
        // up as a difference.
        r.driver->startReplay(loaded);
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        expectSameRace(live, runTraced(*r.driver));
    }
}

TEST(Replay, DrawsNoRouteAndDecidesNothing) {
    runtimeRace r(5, 14, 16, fixtureCourse::fences);
    r.driver->startLive();
    r.driver->runToFinish();
    raceReplayRecord record;
    r.driver->storeRecord(record);
    const int recorded = record.pRecorder->count(0);
    r.driver->startReplay(record);
    r.driver->runToFinish();
    // Nothing new is recorded while the race is shown again.
    EXPECT_EQ(record.pRecorder->count(0), recorded);
    EXPECT_EQ(liveRaceRecorder.count(0), recorded);
}
