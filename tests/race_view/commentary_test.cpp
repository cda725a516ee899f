// The commentary director on scripted races: clip sequences worked out by
// hand from the sequence table and the call rules.
#include "race_view_fixture.h"
#include "util/random.h"
#include <algorithm>

namespace {

bool oneOf(int clip, std::initializer_list<int> clips) {
    for (int c : clips)
        if (c == clip) return true;
    return false;
}

}  // namespace

// Drives a raceCommentator with no race running: each test writes positions and incident codes
// into plain arrays, calls update and reads the clip numbers the recording sound bank took down.
// The commentator gets pointers to those arrays, so a test can move a runner after setUp and the
// next update sees it.
class commentary : public ::testing::Test {
  protected:
    void SetUp() override {
        setRandomState(5);
        raceViewWiring = raceViewContext{};
        raceViewWiring.clock = [] { return clockNow; };
        // The clock is static so that the captureless lambda can read it; it would carry over from
        // the previous test, so it is set back here.
        clockNow = 100000;
        race.runners = 8;
        race.furlongs = 8;
        for (int r = 1; r <= 8; ++r) {
            race.runner[r].priceValue = 5;
            order[r] = r;
            // Runner 1 stands at 740 and runner 8 at 320. A length is 120, the unit behind the
            // leads the tests set.
            xs[r] = 800 - 60 * r;  // half a length apart, runner 1 leading
        }
        state = raceRunState{};
        values.race = &race;
        values.order = order;
        values.xs = xs;
        values.table = &table;
        values.state = &state;
        values.obstacleCodes = codes;
        values.favouriteFlags = favourite;
    }
    // Starts the commentator afresh, also in mid-test. Fields such as metric and silent keep what
    // the test last put in values, so they must be set before this call.
    void setUp(int courseType, int obstacles = 0) {
        values.courseType = courseType;
        values.obstacles = obstacles;
        c.setUp(values);
        c.setSoundBank(&sound);
    }
    // The clips of one segment's update (and of the sequence it starts).
    std::vector<int> segmentClips(int segment, int nextObstacle = 0, int currentObstacle = 0) {
        // The recording grows through the whole test, so only what is added from here on belongs
        // to this segment. The clock stands still over the eight updates, which let clips waiting
        // behind the first come out too.
        const std::size_t from = sound.clips.size();
        for (int i = 0; i < 8; ++i) c.update(segment, 0, nextObstacle, currentObstacle, 0);
        return std::vector<int>(sound.clips.begin() + static_cast<long>(from), sound.clips.end());
    }

    static inline std::uint32_t clockNow = 0;
    raceViewRace race;
    int order[runnerSlots] = {};
    int xs[runnerSlots] = {};
    std::uint8_t codes[runnerSlots] = {};
    std::uint8_t favourite[runnerSlots] = {};
    raceStepTable table;
    raceRunState state;
    raceCommentator::setUpValues values;
    raceCommentator c;
    recordingRaceSound sound;
};

TEST_F(commentary, IntroThenTheLeaderClearAtSegmentTwo) {
    setUp(0);
    EXPECT_EQ(segmentClips(1), std::vector<int>{101});
    xs[1] = xs[2] + 240;  // two lengths clear
    const std::vector<int> two = segmentClips(2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0], 56);
    EXPECT_TRUE(oneOf(two[1], {280, 281}));
}

TEST_F(commentary, AJumpsRaceIsSilentAtSegmentTwo) {
    setUp(1, 10);
    // The same two-length lead brings two clips on course type 0.
    xs[1] = xs[2] + 240;
    EXPECT_TRUE(segmentClips(2).empty());
}

TEST_F(commentary, TheFirstFence) {
    setUp(1, 10);
    state.obstacleCount = 0;
    EXPECT_EQ(segmentClips(5, 1), std::vector<int>{70});
    setUp(2, 10);
    EXPECT_EQ(segmentClips(5, 1), std::vector<int>{76});
}

TEST_F(commentary, AFallerAndTwoFallersInOneCheck) {
    setUp(1, 10);
    codes[3] = 4;  // third, not leading, no favourite in the race
    const std::vector<int> one = segmentClips(6, 0, 2);
    ASSERT_GE(one.size(), 3u);
    EXPECT_EQ(one[0], 51);
    EXPECT_EQ(one[1], 3);
    EXPECT_TRUE(oneOf(one[2], {61, 62}));
    EXPECT_EQ(codes[3], 0);
    // Without this step the second incident would fall within 1200 ms of the first and go
    // unanswered.
    clockNow += 2000;
    codes[4] = 5;
    codes[6] = 4;
    const std::vector<int> two = segmentClips(7, 0, 3);
    ASSERT_FALSE(two.empty());
    EXPECT_TRUE(oneOf(two[0], {84, 85}));
    // One call for both: no faller sequence for either runner.
    EXPECT_EQ(std::count(two.begin(), two.end(), 51), 0);
    EXPECT_EQ(codes[4], 0);
    EXPECT_EQ(codes[6], 0);
}

// The first reaction comes at 100000. At 101100 runner 5's code is held back, and at 101300 it is
// answered without being set again, so a check that stays silent must leave the code in place.
TEST_F(commentary, OneIncidentReactionPer1200Ms) {
    setUp(1, 10);
    codes[3] = 4;
    segmentClips(6, 0, 2);
    codes[5] = 4;
    clockNow += 1100;
    EXPECT_TRUE(segmentClips(6, 0, 2).empty());
    clockNow += 200;
    EXPECT_FALSE(segmentClips(6, 0, 2).empty());
}

TEST_F(commentary, TheWinnerClearAndACloseFinish) {
    setUp(0);
    xs[1] = xs[2] + 360;  // three lengths
    const std::vector<int> win = segmentClips(32);
    ASSERT_EQ(win.size(), 2u);
    EXPECT_EQ(win[0], 56);
    EXPECT_TRUE(oneOf(win[1], {140, 141}));
    // Runner 1 is at 1040, so runner 2 goes to 1020. A gap of 20 still counts as close, while the
    // 21 tried below gets the clear winner's clips.
    xs[2] = xs[1] - 20;
    const std::vector<int> finish = segmentClips(33);
    ASSERT_EQ(finish.size(), 1u);
    EXPECT_TRUE(oneOf(finish[0], {170, 171, 172}));
    setUp(0);
    xs[2] = xs[1] - 21;
    const std::vector<int> clear = segmentClips(33);
    ASSERT_FALSE(clear.empty());
    EXPECT_EQ(clear[0], 1);  // row 22 names the leader by number
    EXPECT_TRUE(oneOf(clear[1], {142, 143, 144, 145}));
}

TEST_F(commentary, DistanceCalls) {
    for (bool metric : {false, true}) {
        values.metric = metric;
        // 4m + 3 segments to go, m = 8, 3, 2, 1, 0.
        std::vector<int> calls;
        for (int m : {8, 3, 2, 1, 0}) {
            setUp(0);
            // Eight furlongs are 32 segments, four to each. For m = 3 this is segment 17 and the
            // expected clip is 504, or 507 less m; metric clips lie ten higher. For m = 8 the
            // segment is -3, before the start.
            const std::vector<int> got = segmentClips(32 - (4 * m + 3));
            calls.push_back(got.empty() ? 0 : got.front());
        }
        if (metric) {
            EXPECT_EQ(calls, (std::vector<int>{509, 514, 515, 516, 517}));
        } else {
            EXPECT_EQ(calls, (std::vector<int>{499, 504, 505, 506, 507}));
        }
    }
}

TEST_F(commentary, TheQueueDropsTheEleventhAndPlayIfFreeWaits) {
    // A clip now holds the channel until the test clears the playing flag, so clip 5 keeps it busy
    // and the later calls have to queue.
    sound.instantClips = false;
    setUp(0);
    c.playNow(5, false);
    for (int i = 0; i < 12; ++i) c.queueOrPlay(0, 0, 200 + i);
    EXPECT_EQ(c.queued(), 10);
    // With the channel busy this clip is neither played nor queued: the tail checked below holds
    // only 200 to 209.
    c.playIfFree(9);
    EXPECT_EQ(sound.clips, std::vector<int>{5});
    // The queue plays out oldest first as the channel falls silent.
    std::vector<int> played;
    for (int i = 0; i < 12; ++i) {
        sound.playing = false;
        c.update(4, 0, 0, 0, 0);
    }
    // Skips clip 5, which went straight to the channel. Clips 210 and 211 found the queue full and
    // were dropped.
    const std::vector<int> tail(sound.clips.begin() + 1, sound.clips.begin() + 11);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(tail[static_cast<std::size_t>(i)], 200 + i);
}

TEST_F(commentary, SilentPlaysNothingAndMissingClipsPlayNothing) {
    values.silent = true;
    setUp(0);
    // Covers the 32 segments of the trip and the one after the finish.
    for (int s = 1; s <= 33; ++s) segmentClips(s);
    c.preStartCall();
    c.playNow(7, true);
    EXPECT_TRUE(sound.clips.empty());
    values.silent = false;
    sound.missingClips = true;
    setUp(0);
    for (int s = 1; s <= 33; ++s) segmentClips(s);
    EXPECT_TRUE(sound.clips.empty());
}

TEST_F(commentary, NoSoleFavouriteNoFavouriteClips) {
    race.runner[2].favourite = race.runner[5].favourite = true;  // joint favourites
    setUp(0);
    EXPECT_EQ(c.soleFavourite(), 0);
    for (unsigned seed = 1; seed <= 20; ++seed) {
        setRandomState(seed);
        setUp(0);
        for (int s = 1; s <= 33; ++s) {
            // Deals the runners new places each segment, with a gap of 65 to 109 depending on the
            // seed. With seed 1 the gap is 67, and at segment 1 runner 7 leads at 733.
            for (int r = 1; r <= 8; ++r) xs[r] = 800 - (60 + static_cast<int>(seed) * 7 % 50) * ((r + s) % 8 + 1);
            for (int i = 0; i < 4; ++i) c.update(s, s % 7 == 0, 0, 0, 0);
        }
    }
    // The recording holds the clips of all twenty seeds, so one favourite clip in any of them
    // fails here.
    for (int clip : sound.clips) {
        EXPECT_FALSE(clip >= 120 && clip <= 135) << clip;
        EXPECT_FALSE(clip >= 340 && clip <= 342) << clip;
    }
    race.runner[5].favourite = false;
    setUp(0);
    EXPECT_EQ(c.soleFavourite(), 2);
}

TEST(commentaryRules, TheGrandNationalsCourseIsTheSpecialStart) {
    raceViewRace race;
    race.furlongs = 36;
    raceCommentator c;
    raceCommentator::setUpValues v;
    v.race = &race;
    v.courseType = 1;
    v.courseId = 49;
    v.featureName = "GRAND NATIONAL";
    c.setUp(v);
    EXPECT_TRUE(c.isSpecialStartRace());
    EXPECT_EQ(c.featureKind(), 1);
    // Name, distance and course type stay the same, so the course number alone decides.
    v.courseId = 48;
    c.setUp(v);
    EXPECT_FALSE(c.isSpecialStartRace());
}
