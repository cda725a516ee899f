// The frame loop: ending, closing, pacing, the frame clock and the timer.

#include <chrono>

#include "engine_fixture.h"
#include "platform/os.h"

namespace {

// The engine asks this when told to close; false keeps the loop running.
bool refuseClosing() {
    return false;
}
// Also serves below as an arbitrary function of the right type for other function states.
bool allowClosing() {
    return true;
}

}  // namespace

TEST_F(engineTest, LoopEndsWhenTheFrameFunctionSaysSo) {
    int frames = 0;
    runFrames(1000, [&](int frame) {
        ++frames;
        return frame == 9;
    });
    // The frame that returns true counts as run: frames 0 to 9 make ten, far below the limit of
    // 1000.
    EXPECT_EQ(frames, 10);
}

TEST_F(engineTest, StartNeedsAFrameFunctionAndInitiation) {
    // The two conditions are tested one at a time: first an initiated engine without a frame
    // function, then, after the shutdown, a frame function without an initiated engine.
    engine->System_SetStateFunc(HGE_FRAMEFUNC, nullptr);
    EXPECT_FALSE(engine->System_Start());
    EXPECT_STRNE(engine->System_GetErrorMessage(), "");
    engine->System_Shutdown();
    engine->System_SetStateFunc(HGE_FRAMEFUNC, allowClosing);
    EXPECT_FALSE(engine->System_Start());
    // An engine that was shut down can be initiated again.
    ASSERT_TRUE(engine->System_Initiate());
}

TEST_F(engineTest, ClosingAsksTheExitFunction) {
    int frames = 0;
    engine->System_SetStateFunc(HGE_EXITFUNC, refuseClosing);
    runFrames(5, [&](int frame) {
        ++frames;
        if (frame == 0) injectQuit(engine);
        return false;
    });
    EXPECT_EQ(frames, 5);  // refused: the loop went on

    frames = 0;
    engine->System_SetStateFunc(HGE_EXITFUNC, allowClosing);
    runFrames(5, [&](int frame) {
        ++frames;
        if (frame == 1) injectQuit(engine);
        return false;
    });
    EXPECT_EQ(frames, 2);  // closed before frame 2 ran
}

TEST_F(engineTest, PacedFramesOnTheDrivenClock) {
    struct rateCase {
        int fps;
        float delta;
        int measured;
    };
    // Vertical sync without a display falls back to 60 frames a second.
    const rateCase cases[] = {
        {60, 1 / 60.0f, 60}, {30, 1 / 30.0f, 30}, {-1, 1 / 60.0f, 60}, {25, 0.04f, 25}};
    for (const rateCase& c : cases) {
        SCOPED_TRACE(c.fps);
        engine->System_SetStateInt(HGE_FPS, c.fps);
        float delta = 0;
        int fps = 0;
        std::uint32_t startMs = 0, endMs = 0;
        // 181 frames are enough for the fastest rate, which reads its values at frame 180. The
        // slower ones stop sooner, at frame 90 or 75, so every case spans three seconds from frame
        // 0.
        runFrames(3 * 60 + 1, [&](int frame) {
            if (frame == 0) startMs = systemMilliseconds();
            if (frame == 3 * c.measured) {
                delta = engine->Timer_GetDelta();
                fps = engine->Timer_GetFPS();
                endMs = systemMilliseconds();
                return true;
            }
            return false;
        });
        EXPECT_NEAR(delta, c.delta, 1e-4);
        EXPECT_EQ(fps, c.measured);
        // The clock is read in whole milliseconds and a sixtieth of a second is not a whole number
        // of them, hence the margin.
        EXPECT_NEAR(static_cast<double>(endMs - startMs), 3000.0, 2.0);
    }
}

TEST_F(engineTest, FrameFunctionTimeCountsTowardsTheFrame) {
    engine->System_SetStateInt(HGE_FPS, 50);
    std::vector<float> deltas;
    // The delta read in a frame is the time since the previous frame began. At 50 frames a second
    // a turn lasts 20 ms: the 5 ms spent in frame 1 are filled up to 20, while the 100 ms of frame
    // 2 already exceed it and no wait is added, so frame 3 reads 0.10 and not 0.12.
    runFrames(4, [&](int frame) {
        deltas.push_back(engine->Timer_GetDelta());
        if (frame == 1) advanceTestClock(5);    // a quick frame still waits for its turn
        if (frame == 2) advanceTestClock(100);  // a slow one delays the next
        return false;
    });
    EXPECT_NEAR(deltas[2], 0.02f, 1e-4);
    EXPECT_NEAR(deltas[3], 0.10f, 1e-4);
}

TEST_F(engineTest, PacingHoldsOnTheRealClock) {
    // SetUp switched to the driven clock, on which no real time would need to pass.
    useManualClock(false);
    engine->System_SetStateInt(HGE_FPS, 100);
    auto start = std::chrono::steady_clock::now();
    runFrames(20, [](int) { return false; });
    double elapsed =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Nineteen waits of 10 ms; only a lower bound, the machine may be busy.
    EXPECT_GE(elapsed, 185.0);
}

TEST_F(engineTest, StatesReadBack) {
    engine->System_SetStateString(HGE_TITLE, "Velmora 3");
    EXPECT_STREQ(engine->System_GetStateString(HGE_TITLE), "Velmora 3");
    EXPECT_EQ(engine->System_GetStateInt(HGE_SCREENWIDTH), 1024);
    EXPECT_EQ(engine->System_GetStateInt(HGE_SCREENHEIGHT), 768);
    engine->System_SetStateInt(HGE_SCREENBPP, 32);
    EXPECT_EQ(engine->System_GetStateInt(HGE_SCREENBPP), 32);
    EXPECT_TRUE(engine->System_GetStateBool(HGE_WINDOWED));
    // The answer depends on the machine: one of two negative codes, or a percentage.
    int power = engine->System_GetStateInt(HGE_POWERSTATUS);
    EXPECT_TRUE(power == -2 || power == -1 || (power >= 0 && power <= 100)) << power;
    engine->System_SetStateFunc(HGE_GFXRESTOREFUNC, allowClosing);
    EXPECT_EQ(engine->System_GetStateFunc(HGE_GFXRESTOREFUNC), allowClosing);
    // The log formats like printf and ends the line itself, and the text can be read while the
    // engine is still running.
    engine->System_Log("a line %d", 7);
    EXPECT_NE(testing_support::readFile(scratch.file("engine.log")).find("a line 7\n"),
              std::string::npos);
}

TEST(engineCreation, ReferencesAndVersion) {
    // A version number other than the engine's own is refused with null.
    EXPECT_EQ(hgeCreate(0x181), nullptr);
    hgeEngine* a = hgeCreate(engineInterfaceVersion);
    hgeEngine* b = hgeCreate(engineInterfaceVersion);
    // Both calls share one engine and each holds a reference. The first Release leaves its state
    // alone; only after the second does a new engine start with a fresh title.
    EXPECT_EQ(a, b);
    b->Release();
    a->System_SetStateString(HGE_TITLE, "still here");
    EXPECT_STREQ(a->System_GetStateString(HGE_TITLE), "still here");
    a->Release();
    hgeEngine* c = hgeCreate(engineInterfaceVersion);
    // The title is compared, not the pointer, since a new engine may get the old address.
    EXPECT_STRNE(c->System_GetStateString(HGE_TITLE), "still here");
    c->Release();
}

TEST(millisecondTimer, DrivenClockMovesOnlyWhenTold) {
    useManualClock(true);
    std::uint32_t start = systemMilliseconds();
    EXPECT_EQ(systemMilliseconds(), start);
    advanceTestClock(250);
    EXPECT_EQ(systemMilliseconds() - start, 250u);
    // After 2^32 milliseconds (about 49.7 days) the timer comes round again.
    advanceTestClock(4294967296.0);
    // Unsigned subtraction works modulo 2^32, so the 4294967546 ms that have passed read as 250.
    EXPECT_EQ(systemMilliseconds() - start, 250u);
    useManualClock(false);
}

TEST(engineStart, FailsWithAMessageWhenNoVideoDriverWorks) {
    const char* saved = std::getenv("SDL_VIDEODRIVER");
    // Copied because the pointer from getenv may no longer be valid once setenv changes the
    // variable.
    std::string keep = saved != nullptr ? saved : "";
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    hgeEngine* engine = hgeCreate(engineInterfaceVersion);
    testing_support::scratchFolder scratch;
    engine->System_SetStateString(HGE_LOGFILE, scratch.file("engine.log").c_str());
    EXPECT_FALSE(engine->System_Initiate());
    EXPECT_STRNE(engine->System_GetErrorMessage(), "");
    // After a failed start these calls must still answer, with 0 or false.
    EXPECT_EQ(engine->Texture_Load("x.png"), 0u);
    EXPECT_EQ(engine->Target_Create(8, 8, false), 0u);
    EXPECT_FALSE(engine->Gfx_BeginScene(0));
    engine->Release();
    // The environment belongs to the whole process. The fixture does not overwrite a driver that
    // is already set, so a bad name left here would make later engine tests fail.
    if (saved != nullptr)
        setenv("SDL_VIDEODRIVER", keep.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}
