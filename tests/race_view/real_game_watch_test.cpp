// Races of a real game's programme watched by the race view from the
// countdown to the result panel, on the shipped waypoint files and the
// fixture art, everything reached through the game interface.
#include <algorithm>
#include <filesystem>

#include "game_interface/form_views.h"
#include "game_interface_b_world.h"
#include "platform/key_codes.h"
#include "race_view/game_race_link.h"
#include "race_view_fixture.h"
#include "season/app_services.h"
#include "world/course.h"
#include "world/racing_rules.h"

namespace fs = std::filesystem;

namespace {

// The game's link, counting the results processed and the bends planned.
class watchedLink : public gameRaceLink {
  public:
    using gameRaceLink::gameRaceLink;
    // The game's own processing comes first, because it fills raceTime; the copy in time is later
    // compared with the time the view shows.
    void processRaceResult(bool& flag, int& raceTime) override {
        gameRaceLink::processRaceResult(flag, raceTime);
        ++processed;
        time = raceTime;
    }
    void planRaceSegment(int cameraX, int bendWithin3, int onBend, int bendNext, int straightAhead,
                         int straightLength, int obstacle, int nextHasFence, int obstacleKind,
                         int nextSign, int fenceKind, int waypoint, int straightToFinish) override {
        // The counters only observe: all arguments go on unchanged, so the game plans as it would
        // without them. Any value of onBend other than 0 counts as one bend.
        bends += onBend != 0 ? 1 : 0;
        ++plans;
        gameRaceLink::planRaceSegment(cameraX, bendWithin3, onBend, bendNext, straightAhead,
                                      straightLength, obstacle, nextHasFence, obstacleKind,
                                      nextSign, fenceKind, waypoint, straightToFinish);
    }
    int processed = 0, time = 0, bends = 0, plans = 0;
};

class realGameWatch : public raceViewTest {
  protected:
    void SetUp() override {
        raceViewTest::SetUp();
        // A failed assertion in the base SetUp returns only from that function, so the failure has
        // to be checked for here.
        if (HasFatalFailure()) return;
        // The run folder: the fixture art and tables, and the game's own data
        // (its waypoint files among them) beside them.
        for (const auto& entry : fs::directory_iterator(testing_support::sourceDir() / "data")) {
            const fs::path to = scratch.path() / "data" / entry.path().filename();
            // Names the fixture art has already written are kept, so its small pictures and tables
            // win over the shipped ones; everything else is a link to the source data, not a copy.
            if (!fs::exists(to)) fs::create_directory_symlink(entry.path(), to);
        }
        if (!theRaceScene.framesLoaded()) {
            while (!theRaceScene.loadRaceFramesStep()) {
            }
            theRaceScene.loadRaceTextures();
        }
    }
    void TearDown() override {
        // The game ends before the base fixture shuts the engine down.
        if (g != nullptr) destroyGame();
        g = nullptr;
        setRandomClock([] { return std::int32_t{1199145600}; });  // the test main's clock
        raceViewTest::TearDown();
    }
    void start(int jumps, unsigned seed) {
        // A test may call start more than once: the old game is destroyed first, so a link made
        // for it must no longer be used.
        if (g != nullptr) destroyGame();
        g = newGame(user.path(), 1, jumps, 1, 2, seed, table);
        ASSERT_NE(g, nullptr);
    }

    testing_support::scratchFolder user;
    gameEngine* g = nullptr;
    meetingTable table;
};

}  // namespace

// Follows up to three races of a flat day and of a jumps day frame by frame, checking that the
// view took over the card's figures, planned each segment and processed the result exactly once.
TEST_F(realGameWatch, TodaysRacesWatchedFromCountdownToResultPanel) {
    int shot = 0;
    for (int jumps : {0, 1}) {
        SCOPED_TRACE(jumps != 0 ? "jumps" : "flat");
        start(jumps, 31 + static_cast<unsigned>(jumps));
        watchedLink link(*g, table, 1, false);
        raceViewWiring.game = &link;
        for (int races = 1; races <= 3; ++races) {
            SCOPED_TRACE("race " + std::to_string(races));
            ASSERT_TRUE(g->prepareNextRace(table));
            int m = 0, r = 0;
            g->getCurrentRace(m, r);
            const raceCardView& card = table.meetings[m].races[r];
            // One link serves all the races of a day, so its counts start again for each.
            link.processed = link.bends = link.plans = 0;
            ASSERT_TRUE(watchRace());
            EXPECT_EQ(theRaceView.race.runners, card.runners);
            EXPECT_EQ(theRaceView.race.furlongs, card.distance);
            // The straight-course limit is the course line's digit, the value
            // the runtime plans routes by.
            const course* layout = racingRules::getCourse(table.meetings[m].courseId,
                                                          static_cast<std::uint8_t>(card.layout));
            ASSERT_NE(layout, nullptr);
            EXPECT_EQ(theRaceView.race.routeLimitFurlongs, layout->extraDigit());
            EXPECT_EQ(theRaceView.race.courseKind, layout->kind());
            // Frames run undrawn to save time; drawing does not alter what the view computes.
            frameDrawing = false;
            bool sawStart = false;
            // The limit turns a race that does not finish into a failed assertion below instead of
            // an endless loop.
            int frames = runFrames(400000, [&](int n) {
                sawStart = sawStart || theRaceView.started;
                // The flag is read at the start of a frame, so setting it at n = 2400 draws frame
                // 2401 alone, about 40 seconds in at 60 frames a second. The next call switches it
                // off again, and shot counts the races that were still running then.
                frameDrawing = races == 1 && n == 2400;
                if (frameDrawing) ++shot;
                return theRaceView.resultShown;
            });
            // The frames after the drawn one leave the screen untouched, so the picture is still
            // that of frame 2401 although the race is over.
            if (races == 1) capture(jumps != 0 ? "race_real_jumps_mid" : "race_real_flat_mid");
            EXPECT_TRUE(sawStart);
            ASSERT_TRUE(theRaceView.resultShown) << frames << " frames";
            // Exactly one: the view processes the result itself, so the test must not do it as
            // well.
            EXPECT_EQ(link.processed, 1);
            // Every segment planned once, and the run-out past the post.
            EXPECT_EQ(link.plans, card.distance * 4 + 1);
            // Up to and including the limit the route is straight: with a limit of 8, a race of 8
            // furlongs must have no segment on a bend.
            if (card.distance <= layout->extraDigit()) {
                EXPECT_EQ(link.bends, 0);
            }
            const int winner = table.meetings[m].placings[r][1];
            EXPECT_GE(winner, 1);
            EXPECT_LE(winner, card.runners);
            EXPECT_EQ(theRaceView.resultFlagTime, link.time);
            EXPECT_GT(link.time, 0);
            frameDrawing = true;
            // The result appeared in an undrawn frame, so one more is run with drawing on for the
            // picture.
            runFrames(1, [](int) { return true; });
            if (races == 1)
                capture(jumps != 0 ? "race_real_jumps_result" : "race_real_flat_result");
            // Space leaves for the result screen; nothing is processed again.
            frames = runFrames(3, [&](int n) {
                // The key goes in after frame 0 and is seen by frame 1, which leaves one frame to
                // spare within the limit of 3.
                if (n == 0) key(HGEK_SPACE);
                return !theRaceView.frameLoopActive;
            });
            EXPECT_EQ(theRaceView.leaveTo, 32);
            EXPECT_EQ(link.processed, 1);
            // A day with fewer than three races ends the loop early.
            if (g->advanceRaceDay()) break;
        }
    }
    // One picture for each kind of racing; fewer means a first race ended before its frame was
    // reached.
    EXPECT_EQ(shot, 2);
}

// Runs a race in one game, exports it, and replays the file in a second game made with another
// seed, so agreement with the first game's card has to come from the file.
TEST_F(realGameWatch, AnExportedRaceReplaysAsItWasRunAndIsNotProcessed) {
    start(0, 41);
    setRaceDetailCapture(true);
    {
        // The inner block destroys this link before start ends the game it refers to.
        watchedLink link(*g, table, 1, false);
        raceViewWiring.game = &link;
        ASSERT_TRUE(g->prepareNextRace(table));
        ASSERT_TRUE(quickRaceResult());
        bool record = false;
        int time = 0;
        g->processRaceResult(table, record, time);
    }
    formCardView played;
    // Taken while the first game still exists; the replay is compared with this card after that
    // game is gone.
    ASSERT_TRUE(g->getNewestCardView(played));
    const std::string file = (user.path() / "race.grac").string();
    ASSERT_TRUE(g->exportRaceFile(file.c_str()));

    // Another game shows the file's race as it was run.
    start(0, 42);
    setRaceDetailCapture(true);
    formCardView card;
    int version = 0;
    char comment[100] = {};
    ASSERT_EQ(g->importRaceFile(card, file.c_str(), version, comment, sizeof comment), 1);
    watchedLink link(*g, table, 1, false);
    raceViewWiring.game = &link;
    // Ride mode is asked for on purpose: a replay must ignore it, as the check on
    // theRaceView.rideMode below shows.
    raceViewWiring.rideMode = true;
    ASSERT_TRUE(watchImportedRace(card));
    EXPECT_TRUE(theRaceView.replay);
    EXPECT_FALSE(theRaceView.rideMode);
    EXPECT_EQ(theRaceView.race.runners, played.card.runners);
    EXPECT_EQ(theRaceView.race.furlongs, played.card.distance);
    EXPECT_EQ(theRaceView.race.courseId, played.courseId);
    EXPECT_EQ(theViewRunState.replay, 1);
    frameDrawing = false;
    const int frames = runFrames(400000, [&](int n) {
        frameDrawing = n == 2400;
        return theRaceView.resultShown;
    });
    capture("race_replay_mid");
    ASSERT_TRUE(theRaceView.resultShown) << frames << " frames";
    // The result was processed when the race was run, so the replay must show it without
    // processing it again.
    EXPECT_EQ(link.processed, 0);
    EXPECT_EQ(theRaceView.resultFlagTime, played.winnerTime);
    EXPECT_GT(played.winnerTime, 0);
    EXPECT_EQ(link.plans, played.card.distance * 4 + 1);
    // Compares the first three places, or fewer in a small field: with two runners only places 1
    // and 2.
    const int placed = std::min(played.card.runners, 3);
    for (int k = 1; k <= placed; ++k) {
        EXPECT_EQ(theRaceView.order[k], played.finishOrder[k]) << "place " << k;
        EXPECT_EQ(link.placing(k), played.finishOrder[k]);
    }
    frameDrawing = true;
    runFrames(1, [](int) { return true; });
    capture("race_replay_result");
    // Space goes back to the screen the replay came from.
    runFrames(3, [&](int n) {
        if (n == 0) key(HGEK_SPACE);
        return !theRaceView.frameLoopActive;
    });
    EXPECT_EQ(theRaceView.leaveTo, -1);
    EXPECT_EQ(link.processed, 0);
}
