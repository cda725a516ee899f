/*
 * Sets up a fresh run folder, engine and global state for each test and drives the toolkit frame
 * by frame. showScreen only stores the screen and its build; runFrames installs a frame function
 * that either builds a dirty screen or runs the test's update, and the engine calls it until the
 * count runs out. The order within a frame decides when input, help and clicks become visible to
 * the update, so tests that name frame numbers depend on it.
 */
#include "gui_core_fixture.h"

#include <cstdlib>

#include "gui/scene_tracker.h"
#include "test_support/placeholder_pictures.h"

namespace {

// The frame function captures nothing, so it reaches the running test, its update and its counters
// through these variables.
guiCoreTest* runningTest = nullptr;
std::function<void(int)> frameUpdate;
int frameNumber = 0, framesLeft = 0;

}  // namespace

void guiCoreTest::SetUp() {
    // The last argument 0 keeps a driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    useManualClock(true);
    previous = std::filesystem::current_path();
    testing_support::writePlaceholderPictures(run.path());
    std::filesystem::create_directory_symlink(VELMORA_FONT_DIR, run.path() / "fonts");
    std::filesystem::create_directories(run.path() / "data");
    std::filesystem::create_directories(run.path() / "sfx" / "c");
    std::filesystem::current_path(run.path());
    // These globals outlive a test, so each one starts from known values.
    gameSetupBlock = gameSetup();
    currentScreen = 0;
    screenDirty = false;
    helpPageShown = false;
    inputBlocked = false;
    formFilters = formFilterSet();
    resetEnteredScreen = nullptr;
    resetHorseDataState = nullptr;
    engine = hgeCreate(engineInterfaceVersion);
    ASSERT_NE(engine, nullptr);
    engine->System_SetStateString(HGE_LOGFILE, file("engine.log").c_str());
    runningTest = this;
}

void guiCoreTest::startManager(std::uint8_t displayMode) {
    // The new manager is built before the assignment destroys an old one, so a test that wants a
    // second one resets gui first.
    gui = std::make_unique<guiManager>(1024, 768, 32, displayMode);
    gui->initFonts();
    pGuiManager = gui.get();
}

// GoogleTest runs this even after a failed SetUp, hence the check on engine. The manager goes
// before the engine it was running on.
void guiCoreTest::TearDown() {
    gui.reset();
    pGuiManager = nullptr;
    theSceneTracker.endIfBegun();
    if (engine) {
        engine->System_Shutdown();
        engine->Release();
    }
    useManualClock(false);
    std::filesystem::current_path(previous);
    runningTest = nullptr;
}

void guiCoreTest::showScreen(screenId screen, std::function<void()> build) {
    currentScreen = screen;
    screenDirty = true;
    // The build is kept after use, so a later back or home runs it again.
    pendingBuild = std::move(build);
}

void guiCoreTest::runFrames(int count, const std::function<void(int)>& update) {
    frameUpdate = update;
    framesLeft = count;
    frameNumber = 0;
    engine->System_SetStateFunc(HGE_FRAMEFUNC, [] {
        guiCoreTest& t = *runningTest;
        guiManager& gui = *t.gui;
        if (!screenDirty) theSceneTracker.begin(0, false);
        gui.framePass();
        fillFrameInput(gui, gameSetupBlock.input);
        if (screenDirty) {
            gui.clearScreen();
            const char* backdrop = backdropName(currentScreen);
            if (*backdrop) gui.setBackdrop(backdrop, false);
            screenDirty = false;
            // Stays set through the next frame's pass, so input arriving right after a build is
            // dropped.
            inputBlocked = true;
            if (t.pendingBuild) t.pendingBuild();
        } else {
            inputBlocked = false;
            helpPageShown = false;
            // Back and home come before the screen's own update.
            const frameInput& in = gameSetupBlock.input;
            bool handled = false;
            if (in.button == 10 || in.releasedKey == 27)
                handled = popScreen();
            else if (in.button == 29) {
                homeScreen();
                handled = true;
            }
            if (!handled && frameUpdate) frameUpdate(frameNumber);
            storeAltClick(gui, gameSetupBlock.input);
            if (!screenDirty) {
                gui.drawCursorAndTip();
                gui.endFrame();
            }
            theSceneTracker.endIfBegun();
        }
        ++frameNumber;
        return --framesLeft <= 0;
    });
    ASSERT_TRUE(engine->System_Start()) << engine->System_GetErrorMessage();
}

void guiCoreTest::screenshot(const std::string& name) {
    std::filesystem::create_directories(VELMORA_SCREENS_DIR);
    const std::string path = std::string(VELMORA_SCREENS_DIR) + "/" + name + ".png";
    EXPECT_TRUE(captureScreen(engine, path.c_str())) << path;
}

std::uint32_t guiCoreTest::screenPixel(int x, int y) {
    int w = 0, h = 0;
    std::vector<std::uint32_t> all = readTargetPixels(engine, 0, &w, &h);
    // Also covers an empty picture, where any index would be out of range.
    if (x < 0 || y < 0 || x >= w || y >= h) return 0xDEADBEEF;
    return all[static_cast<std::size_t>(y) * w + x];
}

void writeTinyWav(const std::string& path, int milliseconds) {
    const std::uint32_t rate = 8000;
    const std::uint32_t samples = rate * static_cast<std::uint32_t>(milliseconds) / 1000;
    std::string bytes;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](std::uint16_t v) {
        bytes.push_back(static_cast<char>(v & 0xFF));
        bytes.push_back(static_cast<char>(v >> 8));
    };
    bytes += "RIFF";
    // 36 is the header after this field; 300 ms gives 2400 one-byte samples, so 2436.
    u32(36 + samples);
    bytes += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate);
    u16(1);
    u16(8);
    bytes += "data";
    u32(samples);
    bytes.append(samples, static_cast<char>(0x80));
    testing_support::writeFile(path, bytes);
}
