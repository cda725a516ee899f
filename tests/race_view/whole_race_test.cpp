// Whole races: settled at once, and watched headless from the countdown to
// the result panel, on every kind of course, in both directions.
#include "platform/key_codes.h"
#include "race_view_fixture.h"
#include "util/random.h"

namespace {

struct raceCase {
    standInCourse kind;
    int runners, furlongs, direction;
};

// The watched test picks entries 1 and 3 by index, so a new case belongs at the end unless those
// indices are changed too.
const raceCase raceCases[] = {
    {standInCourse::flat, 2, 5, 0},     {standInCourse::flat, 12, 8, 1},
    {standInCourse::flat, 30, 12, 0},   {standInCourse::hurdles, 8, 16, 1},
    {standInCourse::fences, 14, 20, 0}, {standInCourse::fences, 30, 24, 1},
};

// The placings must name each runner exactly once, fallers included. There are as many places as
// runners, so checking the range and refusing repeats is enough to prove that nobody is missing.
bool everyRunnerPlacedOrDown(const standInRaceGame& g) {
    std::vector<int> seen(runnerSlots, 0);
    for (int p = 1; p <= g.card.runners; ++p) {
        const int r = g.placings.at(static_cast<std::size_t>(p));
        // The range is tested before seen is indexed. The increment yields the old count, so a
        // runner's first appearance passes and a second one fails.
        if (r < 1 || r > g.card.runners || seen[r]++) return false;
    }
    return true;
}

}  // namespace

TEST_F(raceViewTest, SettledAtOnceEveryKindOfRace) {
    for (const raceCase& c : raceCases) {
        SCOPED_TRACE(std::to_string(c.runners) + " runners, " + std::to_string(c.furlongs) + "f");
        standInRaceGame& g = makeRace(7 + c.runners, c.runners, c.furlongs, c.kind, c.direction);
        ASSERT_TRUE(quickRaceResult());
        // A furlong is four sections and the race stops one past the last: 8 furlongs end at
        // section 33.
        EXPECT_EQ(theViewRunState.currentSection, c.furlongs * 4 + 1);
        // The ridden runner of an order-9 horse runs unridden when settled.
        ASSERT_FALSE(g.prepareCalls.empty());
        EXPECT_EQ(g.prepareCalls.front()[0], 0);
        // Every step of the race was simulated once, in order.
        ASSERT_EQ(static_cast<int>(g.stepCalls.size()), c.furlongs * 4);
        for (int s = 1; s <= c.furlongs * 4; ++s) EXPECT_EQ(g.stepCalls[s - 1][0], s);
        EXPECT_EQ(static_cast<int>(g.planCalls.size()), c.furlongs * 4);
        EXPECT_EQ(g.processCount, 0);  // the caller processes the result
        bool flag = false;
        int time = 0;
        // The winner's time comes back through the reference, so it can be checked only after this
        // call.
        g.processRaceResult(flag, time);
        EXPECT_TRUE(everyRunnerPlacedOrDown(g));
        EXPECT_GT(time, 0);
    }
}

namespace {
std::int32_t seedSeconds = 0;
// Each reading is one second later than the last. With seedSeconds put back to 5000 every round,
// the readings are 5001, 5002 and so on in each of them, and a round differs only if something
// else was carried over.
std::int32_t tickingSeconds() { return ++seedSeconds; }
}  // namespace

TEST_F(raceViewTest, SettlingRepeatsForASeed) {
    // Every set-up reseeds from the clock, which ticks a second a reading.
    setRandomClock(tickingSeconds);
    // A flat race and a fences race are both repeated, so the jumping is covered as well as the
    // running.
    for (standInCourse kind : {standInCourse::flat, standInCourse::fences}) {
    SCOPED_TRACE(kind == standInCourse::flat ? "flat" : "fences");
    std::vector<int> first;
    for (int round = 0; round < 3; ++round) {
        seedRandomAt(1);  // the set-up's reseeding then always reseeds
        seedSeconds = 5000;
        resetWeatherDay();  // each round the day's first race, which rolls the weather
        standInRaceGame& g = makeRace(99, 16, 20, kind, 1);
        ASSERT_TRUE(quickRaceResult());
        bool flag = false;
        int time = 0;
        g.processRaceResult(flag, time);
        std::vector<int> got = g.placings;
        got.push_back(time);
        // The plan values of every step are compared along with the placings and the time, so a
        // difference that happened to leave the result unchanged is still found.
        for (const auto& plan : g.planCalls) got.insert(got.end(), plan.begin(), plan.end());
        if (round == 0) first = got;
        else EXPECT_EQ(got, first) << "round " << round;
    }
    }
    // The random clock outlives this test, so it is put back for the tests that follow.
    setRandomClock([] { return std::int32_t{1199145600}; });  // the test main's clock
}

TEST_F(raceViewTest, WatchedFromCountdownToResultPanel) {
    // Both frame rates must bring the race to its end, as the race should not depend on how often
    // it is shown.
    for (int fps : {60, 30}) {
        for (const raceCase& c : {raceCases[1], raceCases[3]}) {
            SCOPED_TRACE("fps " + std::to_string(fps));
            standInRaceGame& g = makeRace(21, c.runners, c.furlongs, c.kind, c.direction);
            ASSERT_TRUE(watchRace());
            frameDrawing = false;
            bool sawStart = false;
            const int frames = runFrames(200000, [&](int) {
                // The flag is held once seen, because the callback looks at every frame and the
                // start need not still be showing at the end.
                sawStart = sawStart || theRaceView.started;
                return theRaceView.resultShown;
            }, fps);
            EXPECT_TRUE(sawStart);
            ASSERT_TRUE(theRaceView.resultShown) << frames << " frames";
            // Unlike a settled race, a watched one has its result processed by the view itself,
            // and exactly once.
            EXPECT_EQ(g.processCount, 1);
            EXPECT_TRUE(everyRunnerPlacedOrDown(g));
            EXPECT_EQ(theRaceView.resultFlagTime, g.winnerTime);
            // Space on the result panel leaves for the result screen; the
            // result is not processed again.
            runFrames(3, [&](int n) {
                // The key is pressed on the first of at most three frames, which leaves time for
                // the view to notice it and stop its frame loop.
                if (n == 0) key(HGEK_SPACE);
                return !theRaceView.frameLoopActive;
            }, fps);
            EXPECT_EQ(theRaceView.leaveTo, 32);
            EXPECT_EQ(g.processCount, 1);
            frameDrawing = true;
        }
    }
}

class photoFinishRace : public raceViewTest {
  protected:
    // Races are settled at once to find a seed whose winner is tied at the line; with two runners
    // the tie must be with the other one. Seeds start at 1, so 0 is free to mean that none was
    // found or that a race could not be settled.
    unsigned seed() {
        for (unsigned s = 1; s < 300; ++s) {
            makeRace(s, 2, 5, standInCourse::flat);
            if (!quickRaceResult()) return 0;
            if (isTiedAtLine(theRaceView.order[1])) return s;
        }
        return 0;
    }
};

TEST_F(photoFinishRace, ACloseFinishShowsThePhotoThenThePanel) {
    const unsigned s = seed();
    ASSERT_NE(s, 0u) << "no close finish among the seeds";
    // The search has already run this race to its end, so it is made afresh from the same seed
    // before it is watched.
    standInRaceGame& g = makeRace(s, 2, 5, standInCourse::flat);
    ASSERT_TRUE(watchRace());
    frameDrawing = false;
    bool wasPending = false;
    runFrames(200000, [&](int) {
        // This catches the one frame on which the photo stops being pending, by comparing with the
        // state kept from the frame before. The canvas is then saved for looking at.
        if (wasPending && !theRaceView.photoPending) {
            int w = 0, h = 0;
            std::vector<std::uint32_t> px = readTargetPixels(engine, canvas->target(), &w, &h);
            writePicture(std::string(VELMORA_ARTIFACTS) + "/race_photo_canvas.png", w, h, px);
        }
        wasPending = theRaceView.photoPending;
        return theRaceView.finished || theRaceView.resultShown;
    });
    // The seed was chosen from settled races, and watching may end the same race less closely.
    // That is no failure of the photo, so the test is skipped.
    if (!theRaceView.finished) GTEST_SKIP() << "the watched race did not end as close";
    EXPECT_FALSE(theRaceView.resultShown);
    EXPECT_GE(g.finishLineCalls, 1);  // noses and frames reached the simulation
    EXPECT_EQ(theRaceView.photoX2 - theRaceView.photoX1 == 160 ||
                  theRaceView.photoX2 - theRaceView.photoX1 == 428,
              true);
    const std::uint32_t start = theRaceView.finishTime;
    frameDrawing = true;
    runFrames(1, [](int) { return true; });
    capture("race_photo");
    frameDrawing = false;
    runFrames(100000, [](int) { return theRaceView.resultShown; });
    // The photo stands for 4500 on the race clock before the panel replaces it. The extra 20
    // allows for the change being noticed only when the next frame comes round.
    EXPECT_GE(raceNow() - start, 4500u);
    EXPECT_LE(raceNow() - start, 4520u);
    frameDrawing = true;
    runFrames(1, [](int) { return true; });
    capture("race_photo_result");
}

namespace {

// What a settled race leaves behind, down to the runtime's last plan values
// and every runner's place on the course, folded into one number.
struct settledOutcome {
    // Place 1 is at index 0 here, unlike the game's own placings, whose entry 0 is unused.
    std::vector<int> placings;
    int time = 0;
    std::vector<int> fallers;
    std::uint64_t trace = 0;
};

// This is the 64-bit FNV-1a hash, taking a value's eight bytes from the lowest up. The result
// depends on the order of the values, so 1 then 2 differs from 2 then 1. The multiplication is
// unsigned and wraps around by definition.
std::uint64_t fold(std::uint64_t h, std::int64_t v) {
    for (int b = 0; b < 8; ++b) {
        h ^= static_cast<std::uint64_t>(v >> (8 * b)) & 0xFF;
        h *= 1099511628211ull;
    }
    return h;
}

// If the race cannot be settled, an empty outcome with trace 0 comes back, which matches none of
// the expected ones.
settledOutcome settle(standInRaceGame& g) {
    settledOutcome o;
    if (!quickRaceResult()) return o;
    std::uint64_t h = 14695981039346656037ull;
    // The number of plan calls is not fixed, but a missing or extra one still changes the trace
    // because its values are folded in.
    for (const auto& plan : g.planCalls)
        for (int v : plan) h = fold(h, v);
    // Folding another value in, leaving one out or changing their order alters the trace of every
    // race, and the expected numbers below would then have to be taken again.
    for (int r = 1; r <= g.card.runners; ++r) {
        h = fold(h, theViewRunState.x[r]);
        h = fold(h, theViewRunState.y[r]);
        h = fold(h, theRaceView.order[r]);
        h = fold(h, theRaceView.depth[r]);
        h = fold(h, theRaceScene.runnerAnim[r].gaitSet);
        h = fold(h, theRaceScene.runnerAnim[r].frame);
    }
    h = fold(h, static_cast<std::int64_t>(theViewRunState.clock));
    // Fallers and trace are taken before the result is processed, so they describe the race as the
    // settling left it.
    o.fallers = g.fallers;
    bool flag = false;
    g.processRaceResult(flag, o.time);
    // Entry 0 is skipped, so the list begins with the winner.
    o.placings.assign(g.placings.begin() + 1, g.placings.end());
    o.trace = h;
    return o;
}

}  // namespace

// The outcomes of these races as the view first settled them: a faster
// settling must give every one of them unchanged.
TEST_F(raceViewTest, SettledRacesKeepTheirOutcome) {
    // Placings, time and fallers tell what changed when a case fails; the trace also catches
    // changes that leave those three alone. Fallers are compared in order, so 12 then 7 is not the
    // same as 7 then 12.
    struct goldenCase {
        unsigned seed;
        standInCourse kind;
        int runners, furlongs, direction;
        std::vector<int> placings;
        int time;
        std::vector<int> fallers;
        std::uint64_t trace;
    };
    const goldenCase cases[] = {
        {5, standInCourse::fences, 30, 24, 0,
         {10, 30, 29, 17, 14, 27, 4, 25, 8, 2, 18, 21, 19, 28, 5,
          16, 3, 15, 20, 23, 13, 24, 6, 7, 11, 22, 26, 1, 9, 12},
         378908, {}, 12960205518759502251ull},
        {7, standInCourse::fences, 30, 24, 0,
         {1, 18, 8, 17, 15, 5, 16, 30, 13, 29, 10, 11, 23, 22, 20,
          12, 14, 7, 19, 2, 25, 21, 28, 6, 26, 4, 3, 24, 27, 9},
         367560, {3, 24}, 17778979564278562757ull},
        {53, standInCourse::fences, 30, 24, 1,
         {5, 20, 14, 30, 10, 15, 17, 29, 26, 24, 13, 25, 2, 4, 21,
          23, 28, 3, 11, 8, 6, 1, 18, 16, 19, 27, 9, 22, 7, 12},
         369029, {12, 7}, 12596291941999060013ull},
        {2, standInCourse::fences, 30, 24, 1,
         {7, 4, 11, 18, 9, 24, 28, 3, 25, 12, 29, 1, 14, 16, 30,
          2, 10, 19, 20, 21, 26, 22, 15, 17, 5, 6, 27, 23, 13, 8},
         378990, {8}, 10340180928885169756ull},
        {24, standInCourse::hurdles, 30, 24, 1,
         {20, 8, 27, 12, 17, 24, 14, 9, 26, 11, 6, 2, 13, 18, 22,
          4, 10, 30, 7, 19, 1, 21, 16, 29, 15, 28, 3, 23, 5, 25},
         376189, {25, 23}, 10173722074068411600ull},
        {3, standInCourse::flat, 20, 12, 1,
         {15, 2, 16, 8, 11, 1, 10, 13, 19, 12, 5, 3, 14, 17, 20, 18, 4, 6, 9, 7},
         166732, {}, 14053747271028088346ull},
    };
    // The clock's second counts as seeded already: the set-up keeps the
    // sequence each race's seed starts.
    seedRandomAt(1199145600);
    for (const goldenCase& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        standInRaceGame& g = makeRace(c.seed, c.runners, c.furlongs, c.kind, c.direction);
        const settledOutcome o = settle(g);
        EXPECT_EQ(o.placings, c.placings);
        EXPECT_EQ(o.time, c.time);
        EXPECT_EQ(o.fallers, c.fallers);
        EXPECT_EQ(o.trace, c.trace);
    }
}

namespace {

// The front runner still standing: the one the unfollowed camera keeps on screen.
int standingLeader() {
    int lead = 0;
    for (int r = 1; r <= theRaceView.race.runners; ++r) {
        // Runners that fell, were brought down or pulled up are passed over, so the lead goes to
        // the next one still racing.
        if (theViewRunState.fell[r] || theViewRunState.broughtDown[r] || theViewRunState.pulledUp[r])
            continue;
        const int x = theRaceScene.runnerAnim[r].x;
        // With direction 0 the largest x leads, otherwise the smallest. Level runners keep the
        // lower number, as the comparison is strict. The test for 0 comes first so that slot 0 is
        // not compared as if it were a runner.
        if (lead == 0 || (theViewRunState.direction == 0 ? x > theRaceScene.runnerAnim[lead].x
                                                         : x < theRaceScene.runnerAnim[lead].x))
            lead = r;
    }
    return lead;
}

}  // namespace

TEST_F(raceViewTest, TheLeaderStaysOnScreenPastEarlyFallers) {
    for (int direction : {1, 0}) {
        SCOPED_TRACE("direction " + std::to_string(direction));
        makeRace(4, 30, 24, standInCourse::fences, direction);
        ASSERT_TRUE(watchRace());
        frameDrawing = false;
        int checked = 0, forced = 0, fallSegment = 0, lastShot = 0;
        std::string shot;
        runFrames(400000, [&](int) {
            // A picture asked for in one call is taken at the start of the next, because the frame
            // between them is the first drawn after drawing was switched on.
            if (!shot.empty()) capture(shot);
            shot.clear();
            frameDrawing = false;
            const int s = theViewRunState.currentSection;
            // Nothing is checked before the start, in the first section or beyond the last one.
            if (!theRaceView.started || s < 2 || s > theViewRunState.sectionCount)
                return theRaceView.resultShown || s > 24;
            // An early faller: the leader takes the runtime's fall command.
            if (s == 3 && forced == 0) {
                // Command 4 makes the runner jump and then fall. The number is kept so that the
                // command is given once, though section 3 lasts for many frames.
                forced = standingLeader();
                theViewRunState.jumpPhase[forced] = 4;
            }
            // The leader is looked up again on this frame, since a fall hands the lead to another
            // runner. With nobody left standing there is nothing more to follow and the run ends.
            const int lead = standingLeader();
            if (lead == 0) return true;
            // The nose is in course pixels; adding the camera's offset gives its place on the
            // screen, which must lie from 0 to the screen's width.
            const int nose = theRaceScene.noseX(lead) + theRaceScene.camera.offset;
            EXPECT_GE(nose, 0) << "runner " << lead << " segment " << s;
            EXPECT_LE(nose, raceViewWiring.screenWidth) << "runner " << lead << " segment " << s;
            ++checked;
            // The field just after the fall and a few seconds on, as shown.
            if (direction == 1 && fallSegment == 0 && !game->fallers.empty()) fallSegment = s;
            // A fall in segment 3 gives pictures in segments 4 and 7. Remembering the last one
            // keeps it to a single picture for a segment that lasts many frames.
            if (fallSegment != 0 && s != lastShot && (s == fallSegment + 1 || s == fallSegment + 4)) {
                lastShot = s;
                frameDrawing = true;
                shot = s == fallSegment + 1 ? "race_mirrored_chase_after_fall"
                                            : "race_mirrored_chase_after_fall_later";
            }
            // Stopping at the first failure avoids repeating the same message for thousands of
            // frames.
            return s > 24 || HasFailure();
        });
        EXPECT_FALSE(game->fallers.empty());
        // This makes sure that the run did not end early with hardly a frame checked.
        EXPECT_GT(checked, 1000);
    }
}

// The headless driver given the view's geometry and the section facts its
// waypoints gave runs the race the view ran, section for section.
TEST_F(raceViewTest, TheDriverRunsTheViewsOwnRace) {
    standInRaceGame& g = makeRace(5, 30, 24, standInCourse::fences, 1);
    ASSERT_TRUE(quickRaceResult());
    // The layout is copied from the settled race, and the same copy is both compared here and
    // handed to the driver below.
    const drivenLayout shown = g.shownLayout();
    EXPECT_EQ(shown.runnerLength, theRaceView.stallWidth);
    EXPECT_EQ(shown.spriteOffset, theRaceView.stallHeight);
    EXPECT_EQ(shown.startX, theRaceView.startX);
    EXPECT_EQ(shown.direction, 1);
    // Four sections a furlong over 24 furlongs give 96, and entry 0 makes 97.
    ASSERT_EQ(shown.sections.size(), 24u * 4 + 1);
    int fences = 0;
    for (const sectionFacts& f : shown.sections) fences += f.obstacle;
    // Without this the later comparison of fence counts could pass on a course that had none.
    EXPECT_GT(fences, 0);

    // The driver gets a second game from the same seed and settings, as the first has already been
    // run to its end.
    standInRaceGame again(5, 30, 24, standInCourse::fences, 1);
    raceDriver driver(again.card, fixtureCourse::fences, shown);
    driver.startLive();
    driver.runToFinish();
    EXPECT_TRUE(driver.finished);
    EXPECT_EQ(driver.state.direction, 1);
    int met = 0;
    // Sections 1 to 96 are compared one by one. The earlier count took in entry 0 as well, so the
    // totals agree only if that entry has no obstacle.
    for (int s = 1; s <= 24 * 4; ++s) {
        met += driver.sections[static_cast<std::size_t>(s)].obstacle;
        EXPECT_EQ(driver.sections[static_cast<std::size_t>(s)].waypointIndex,
                  shown.sections[static_cast<std::size_t>(s)].waypointIndex);
    }
    EXPECT_EQ(met, fences);
}
