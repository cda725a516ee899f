#include "race_view_fixture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "gui/scene_tracker.h"
#include "util/binary_image.h"
#include "util/random.h"

namespace fs = std::filesystem;

namespace {
// The fixed clock of the tests: whole frames of the loop's rate.
double fixedClock = 100000;
int fixedFps = 60;
// The clock stays fractional and is cut to whole milliseconds only on reading, so no error builds
// up: at 60 frames a second 100000 is followed by 100016, 100033 and 100050.
std::uint32_t testClock() { return static_cast<std::uint32_t>(fixedClock); }
}  // namespace

// The next frame adds its own step before the view runs, so the view first sees ms plus 1000 /
// fps.
void setTestClock(double ms) {
    fixedClock = ms;
}

double testClockNow() {
    return fixedClock;
}

void raceViewTest::SetUp() {
    // The last argument 0 keeps a driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    useManualClock(true);
    engine = hgeCreate(engineInterfaceVersion);
    ASSERT_NE(engine, nullptr);
    engine->System_SetStateString(HGE_LOGFILE, scratch.file("engine.log").c_str());
    engine->System_SetStateBool(HGE_WINDOWED, true);
    engine->System_SetStateInt(HGE_SCREENWIDTH, 1024);
    engine->System_SetStateInt(HGE_SCREENHEIGHT, 768);
    ASSERT_TRUE(engine->System_Initiate()) << engine->System_GetErrorMessage();
    theSceneTracker.endIfBegun();
    raceArtCache();
    previousFolder = fs::current_path();
    writeRaceArt(scratch.path().string());
    fs::create_directories(scratch.path() / "fonts");
    for (const auto& entry : fs::directory_iterator(VELMORA_FONT_DIR))
        fs::copy_file(entry.path(), scratch.path() / "fonts" / entry.path().filename());
    fs::current_path(scratch.path());
    fonts.loadFonts();
    fonts.defineGameStyles();
    canvas = gfxImage::createTarget(1024, 768, true);
    raceViewWiring = raceViewContext{};
    raceViewWiring.engine = engine;
    raceViewWiring.fonts = &fonts;
    raceViewWiring.sound = &sound;
    raceViewWiring.canvas = canvas.get();
    raceViewWiring.clock = testClock;
    fixedClock = 100000;
    raceFrameRate = 60;
    resetWeatherDay();
}

// googletest calls this even when an assertion ended SetUp early, hence the checks on
// previousFolder and engine.
void raceViewTest::TearDown() {
    frameDrawing = true;
    theSceneTracker.endIfBegun();
    freeRaceView();
    theRaceScene.freeRaceTextures();
    theRaceView = raceViewState{};
    canvas.reset();
    // The member's own destructor runs only after the engine is gone, so the fonts are destroyed
    // here and an empty set is built in their place for that destructor to find.
    fonts.~guiFontSet();
    new (&fonts) guiFontSet();
    raceViewWiring = raceViewContext{};
    if (!previousFolder.empty()) fs::current_path(previousFolder);
    if (engine) {
        engine->System_Shutdown();
        engine->Release();
    }
    useManualClock(false);
}

// The returned reference holds until the next makeRace or the end of the fixture, as the new game
// replaces the old one.
standInRaceGame& raceViewTest::makeRace(unsigned seed, int runners, int furlongs,
                                        standInCourse kind, int direction, int courseId) {
    if (!theRaceScene.framesLoaded()) {
        while (!theRaceScene.loadRaceFramesStep()) {
        }
        theRaceScene.loadRaceTextures();
    }
    game = std::make_unique<standInRaceGame>(seed, runners, furlongs, kind, direction, courseId);
    writeWaypointFile(scratch.path().string(), 1, courseId,
                      fixtureWaypointLine(kind != standInCourse::flat, true));
    raceViewWiring.game = game.get();
    // Seeded last, so that numbers drawn while loading or building cannot shift the sequence the
    // race starts from.
    setRandomState(seed);
    return *game;
}

namespace {
const std::function<bool(int)>* frameBody = nullptr;
int frameNumber = 0, frameLimit = 0;
hgeEngine* frameEngine = nullptr;
}  // namespace

bool frameDrawing = true;

namespace {

bool frameFunction() {
    // Frames not drawn run the same code; the engine ignores drawing outside a scene.
    const bool draw = frameDrawing;
    fixedClock += 1000.0 / fixedFps;
    if (draw) {
        frameEngine->Gfx_BeginScene(0);
        frameEngine->Gfx_Clear(0xFF000000);
    }
    raceViewFrame();
    if (draw) frameEngine->Gfx_EndScene();
    // The body gets a number counted from 0, while frameNumber is already the count of frames run:
    // stopping at n = 2 makes runFrames return 3.
    const int n = frameNumber++;
    if ((*frameBody)(n)) return true;
    return frameNumber >= frameLimit;
}
}  // namespace

int raceViewTest::runFrames(int limit, const std::function<bool(int)>& body, int fps) {
    // Only borrowed: body outlives the loop because System_Start returns when the loop has
    // stopped.
    frameBody = &body;
    frameNumber = 0;
    frameLimit = limit;
    frameEngine = engine;
    // The view, the test clock and the engine must all be given the same rate.
    raceFrameRate = fps;
    fixedFps = fps;
    engine->System_SetStateInt(HGE_FPS, fps);
    engine->System_SetStateFunc(HGE_FRAMEFUNC, frameFunction);
    engine->System_Start();
    frameBody = nullptr;
    return frameNumber;
}

void raceViewTest::key(int k) {
    injectKey(engine, k, true);
    injectKey(engine, k, false);
}

void raceViewTest::capture(const std::string& name) {
    fs::create_directories(VELMORA_ARTIFACTS);
    captureScreen(engine, (fs::path(VELMORA_ARTIFACTS) / (name + ".png")).string().c_str());
}
