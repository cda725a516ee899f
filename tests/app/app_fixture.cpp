/*
 * Runs the whole application inside the test process. The first test builds one run folder of
 * links and placeholder pictures, which later tests share, while user files go to each test's own
 * scratch folder. SetUp puts the program's globals back and enters the run folder, start makes the
 * engine with testFrame as its frame function, and TearDown undoes both. runFrames and testFrame
 * pass the body, the counts and the stop flag through file-level variables, as the engine's
 * callback takes no arguments.
 */
#include "app_fixture.h"

#include <cstdlib>

#include "app/day_flow.h"
#include "app/frame.h"
#include "app/screens.h"
#include "game_interface/game_engine.h"
#include "gui/gui_manager.h"
#include "gui/navigation.h"
#include "gui/scene_tracker.h"
#include "gui/screen_setup.h"
#include "race_art.h"
#include "race_view/race_view.h"
#include "test_support/placeholder_pictures.h"

namespace fs = std::filesystem;

// Links every entry of from into to; where both hold a folder the two are
// merged, a linked folder first becoming a real one of links.
void mergeLinks(const fs::path& from, const fs::path& to) {
    // A missing source is no error, so a build without one of the folders still works.
    if (!fs::exists(from)) return;
    fs::create_directories(to);
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        const fs::path target = to / entry.path().filename();
        // Looks at the link itself: a link whose target is gone still takes the name, and making
        // another over it would fail.
        if (!fs::exists(fs::symlink_status(target))) {
            // The full path is needed because a relative one would be resolved from the link's own
            // folder.
            fs::create_symlink(fs::canonical(entry.path()), target);
            continue;
        }
        // Unless both are folders, what is already there stays, so whatever is merged first wins.
        if (!fs::is_directory(entry.path()) || !fs::is_directory(target)) continue;
        // Adding entries through the link would write into the folder it points to. Only the link
        // is removed, then its contents are linked one by one into a real folder of the same name.
        if (fs::is_symlink(target)) {
            const fs::path linked = fs::canonical(target);
            fs::remove(target);
            mergeLinks(linked, target);
        }
        mergeLinks(entry.path(), target);
    }
}

namespace {

fs::path makeRunFolder(const fs::path& root) {
    const fs::path build = VELMORA_BUILD_ROOT;
    // The build's own files first; the race fixture's fill what it lacks.
    mergeLinks(build / "data", root / "data");
    mergeLinks(build / "gfx", root / "gfx");
    mergeLinks(build / "sfx", root / "sfx");
    mergeLinks(build / "fonts", root / "fonts");
    const fs::path art = root / "race_fixture";
    writeRaceArt(art.string());
    mergeLinks(art / "gfx", root / "gfx");
    mergeLinks(art / "data", root / "data");
    for (int schedule = 1; schedule <= 3; ++schedule)
        for (int course = 1; course <= 99; ++course) {
            const fs::path track = root / "gfx" / "race" / ("tracks" + std::to_string(schedule)) /
                                   (std::to_string(course) + ".png");
            if (!fs::exists(track)) {
                fs::create_directories(track.parent_path());
                testing_support::writePlaceholderPicture(track, 200, 120, 0xFF2E6B3A);
            }
        }
    // Pictures the painter does not draw yet.
    auto fill = [&](const fs::path& file, int w, int h, std::uint32_t colour) {
        // A picture from the build or the race fixture is kept, so this runs after the merges.
        if (fs::exists(file)) return;
        fs::create_directories(file.parent_path());
        testing_support::writePlaceholderPicture(file, w, h, colour);
    };
    for (int screen = 0; screen < 70; ++screen) {
        const std::string corner = cornerPictureName(screen);
        if (!corner.empty()) fill(root / "gfx" / "bd" / corner, 80, 60, 0xFF6B4E2E);
    }
    fill(root / "gfx" / "bd" / "frame.png", 86, 66, 0xFFC8A860);
    // Table pictures the painter has not drawn yet (badges 334..336 and others).
    for (int n = 1; n <= 400; ++n)
        fill(root / "gfx" / "tables" / "bmp" / (std::to_string(n) + ".png"), 14, 12, 0xFF8A3A8A);
    for (int set = 1; set <= 3; ++set) {
        const fs::path portraits = root / "gfx" / "portraits" / std::to_string(set);
        for (int n = 1; n <= 15; ++n)
            fill(portraits / "trainers" / (std::to_string(n) + ".bmp"), 64, 80, 0xFF4E5A6B);
        for (int n = 1; n <= 20; ++n)
            fill(portraits / "jockeys" / (std::to_string(n) + ".bmp"), 64, 80, 0xFF6B5A4E);
    }
    return root;
}

appTest* runningTest = nullptr;
std::function<bool(int)> frameBody;
int frameNumber = 0, framesLeft = 0;
bool stopAsked = false;

bool testFrame() {
    // A true answer from the body ends the run before onFrame, yet the frame is counted: stopping
    // at frame 0 makes runFrames answer 1.
    if (frameBody && frameBody(frameNumber)) stopAsked = true;
    ++frameNumber;
    if (stopAsked) return true;
    const bool quit = onFrame();
    if (quit) runningTest->quitSeen = true;
    // Counted down after the frame, so a limit of 3 gives three frames, and a limit of 0 still
    // gives one.
    return quit || --framesLeft <= 0;
}

}  // namespace

const fs::path& appRunFolder() {
    static testing_support::scratchFolder folder;
    static const fs::path root = makeRunFolder(folder.path());
    return root;
}

void appTest::SetUp() {
    // The environment must be set before start brings up the engine and the program looks for its
    // user folder.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("XDG_DATA_HOME", scratch.path().string().c_str(), 1);
    useManualClock(true);
    previousFolder = fs::current_path();
    const fs::path& run = appRunFolder();
    fs::current_path(run);
    runningTest = this;
    resetCalibration();
    calibrationFpsReader = nullptr;
    warmUpDays = 0;
    gameSetupBlock.bettingGame = false;
    saveSlot = 0;
    busyBox = false;
    // A quick start points it into the GUI texts, which shutDown frees.
    busyText = nullptr;
    terminationRequested = 0;
}

std::string appTest::userFile(const std::string& name) const {
    return (scratch.path() / "velmora 3" / name).string();
}

void appTest::start(int displayModeByte) {
    fs::create_directories(scratch.path() / "velmora 3" / "saves");
    // A negative value writes no bd.i at all, leaving the program to start without the file.
    if (displayModeByte >= 0)
        testing_support::writeFile(userFile("saves/bd.i"),
                                   std::string(1, static_cast<char>(displayModeByte)));
    pHge = hgeCreate(engineInterfaceVersion);
    ASSERT_NE(pHge, nullptr);
    pHge->System_SetStateString(HGE_LOGFILE, scratch.file("engine.log").c_str());
    pHge->System_SetStateFunc(HGE_FRAMEFUNC, testFrame);
    pHge->System_SetStateFunc(HGE_EXITFUNC, onExitRequest);
    pHge->System_SetStateFunc(HGE_GFXRESTOREFUNC, onGfxRestore);
    startUp();
    // Stays false when the engine could not be made, which keeps TearDown from using a null pHge.
    started = true;
}

void appTest::TearDown() {
    if (started) {
        // The program is shut down first, while its engine still exists.
        shutDown();
        pHge->System_Shutdown();
        pHge->Release();
        pHge = nullptr;
    }
    started = false;
    frameBody = nullptr;
    useManualClock(false);
    fs::current_path(previousFolder);
    runningTest = nullptr;
}

int appTest::runFrames(int limit, const std::function<bool(int)>& body) {
    frameBody = body;
    frameNumber = 0;
    framesLeft = limit;
    stopAsked = false;
    // Once the program has quit, its loop is not started again.
    if (quitSeen) return 0;
    pHge->System_Start();
    // The body may refer to the caller's locals, so it must not outlive this call.
    frameBody = nullptr;
    return frameNumber;
}

bool appTest::runUntilScreen(int screen, int limit) {
    runFrames(limit, [&](int) { return currentScreen == screen && !screenDirty && loadingDone; });
    // Asked again because the run can also end at its limit or by quitting.
    return currentScreen == screen && !screenDirty;
}

void appTest::startToTitle() {
    start();
    ASSERT_TRUE(runUntilScreen(screenTitle, 2000)) << "screen " << currentScreen;
    runFrames(2);  // past the frame that ignores input
}

void appTest::startGameToOffice(int players, int schedule) {
    startToTitle();
    goToScreen(screenNewGameOptions);
    runFrames(2);
    gameSetupBlock.playerCount = players;
    gameSetupBlock.schedule = schedule;
    saveSlot = 1;
    ASSERT_TRUE(startNewGame());
    ASSERT_TRUE(runUntilScreen(screenOffice, 20)) << currentScreen;
    runFrames(2);
}

// Walks down the menu to the entry's row: rows are 18 apart, with extra gaps after 503, 510, 514
// and 515. Without betting, 503 is at 160 + 54 = 214 and 504 at 160 + 72 + 35 = 267; the click
// lands 7 lower.
void appTest::clickMenu(int id) {
    int y = gameSetupBlock.bettingGame ? 70 : 160;
    for (int entry = 500; entry < id && entry <= 516; ++entry) {
        y += 18;
        if (entry == 503 || entry == 510) y += 35;
        if (entry == 514) y += 15;
        if (entry == 515) y += 8;
    }
    if (id == 517) y = 655;
    // The same height as entry 515 has without betting.
    if (id == 519) y = 160 + 18 * 15 + 35 + 35 + 15;
    click(10, static_cast<float>(y + 7));
}

void appTest::click(float x, float y) {
    // The move comes first so that the press lands on the point. Nothing reacts until frames are
    // run afterwards.
    injectMouseMove(pHge, x, y);
    injectMouseButton(pHge, 1, true);
    injectMouseButton(pHge, 1, false);
}

void appTest::key(int k) {
    injectKey(pHge, k, true);
    injectKey(pHge, k, false);
}

void appTest::screenshot(const std::string& name) {
    fs::create_directories(VELMORA_SCREENS_DIR);
    const std::string path = std::string(VELMORA_SCREENS_DIR) + "/app_" + name + ".png";
    EXPECT_TRUE(captureScreen(pHge, path.c_str())) << path;
}
