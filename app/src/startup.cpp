// The program's shell: run folder, user folders, settings files, loading
// frames, callbacks and the orderly shutdown.
#include "app/app.h"

#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "app/bet_slip_screen.h"
#include "app/day_flow.h"
#include "app/frame.h"
#include "app/horse_data_screen.h"
#include "app/kit_screens.h"
#include "app/race_seam.h"
#include "game_interface/game_engine.h"
#include "gui/gui_manager.h"
#include "gui/navigation.h"
#include "gui/scene_tracker.h"
#include "platform/engine.h"
#include "platform/os.h"
#include "race_view/race_scene.h"
#include "race_view/race_view.h"
#include "util/file_bytes.h"
#include "util/host_path.h"

// Runs the program from launch to exit: it finds the data folder, starts the engine, builds the
// interface, loads in small steps and then hands each frame to frameMain. The engine drives it
// through three callbacks, for frames, exit requests and lost graphics. Progress is kept in
// globals, with loadingDone deciding whether a frame loads or plays. startUp must finish before
// System_Start, and shutDown runs after it returns, while the engine still exists.
hgeEngine* pHge = nullptr;
std::uint8_t displayMode = 1;
std::int32_t screenWidth = 1024, screenHeight = 768, screenBpp = 32;
std::string userFolder;
bool fileRaceShown = false;
bool loadingDone = false;
std::int32_t loadingStepCount = 0;
gfxImage* loadingPicture = nullptr;
// Written by the signal handler and polled by onFrame; volatile makes each frame read it afresh.
volatile int terminationRequested = 0;

namespace {

namespace fs = std::filesystem;

// The error_code overload makes a missing or unreadable folder count as false instead of throwing.
bool holdsRunData(const fs::path& folder) {
    std::error_code error;
    return fs::is_directory(folder / "data", error);
}

// Joined without a separator, so userFolder must already end in one.
std::string userPath(const char* name) {
    return userFolder + "saves/" + name;
}

// Only sets a flag, since little else may be done inside a signal handler. The next onFrame ends
// the loop, and the normal shutdown follows.
void onTerminationSignal(int) {
    terminationRequested = 1;
}

std::unique_ptr<gfxImage> disclaimer;  // beside the loading picture

}  // namespace

// Returns the folder that contains data, or an empty string. For /opt/x/bin/game it tries /opt/x,
// then /opt/x/share/velmora3, then /opt/x/bin, and the first match wins. Symbolic links are
// resolved first, so a linked program is searched for at its real place.
std::string findRunFolder(const std::string& programPath) {
    std::error_code error;
    fs::path program = fs::weakly_canonical(fs::path(programPath), error);
    if (error || program.empty()) return {};
    const fs::path folder = program.parent_path();
    // The build's root, one above app/.
    if (holdsRunData(folder.parent_path())) return folder.parent_path().string();
    // Installed: <prefix>/bin beside <prefix>/share/velmora3.
    const fs::path shared = folder.parent_path() / "share" / "velmora3";
    if (holdsRunData(shared)) return shared.string();
    if (holdsRunData(folder)) return folder.string();
    return {};
}

void installTerminationHandler() {
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

int runProgram(int argc, char** argv) {
    std::error_code error;
    std::string program = fs::read_symlink("/proc/self/exe", error).string();
    // Without /proc the launch name must do. A relative one is resolved against the current
    // folder, so the search has to come before chdir.
    if (error && argc > 0) program = argv[0];
    const std::string folder = findRunFolder(program);
    if (folder.empty() || chdir(folder.c_str()) != 0) {
        std::fprintf(stderr, "velmora3: the game's data folder was not found beside %s\n",
                     program.c_str());
        return 1;
    }
    installTerminationHandler();
    pHge = hgeCreate(engineInterfaceVersion);
    if (pHge == nullptr) return 1;
    pHge->System_SetStateFunc(HGE_FRAMEFUNC, onFrame);
    pHge->System_SetStateFunc(HGE_EXITFUNC, onExitRequest);
    pHge->System_SetStateFunc(HGE_GFXRESTOREFUNC, onGfxRestore);
    startUp();
    // Blocks until onFrame returns true or onExitRequest allows the window to close.
    pHge->System_Start();
    shutDown();
    pHge->System_Shutdown();
    pHge->Release();
    pHge = nullptr;
    return 0;
}

// Parents are listed before their children because the folders are created one by one in list
// order.
void makeUserFolders() {
    userFolder = makeUserFolder();
    const std::string u = userFolder;
    std::vector<std::string> folders = {u,
                                        u + "exports",
                                        u + "exports/horses",
                                        u + "exports/gameraces",
                                        u + "exports/leagueraces",
                                        u + "imports",
                                        u + "imports/breedingimports"};
    for (int i = 1; i <= 10; ++i)
        folders.push_back(u + "imports/breedingimports/" + std::to_string(i));
    folders.push_back(u + "saves");
    folders.push_back(u + "saves/fbr");
    for (int i = 1; i <= 10; ++i) folders.push_back(u + "saves/fbr/" + std::to_string(i));
    folders.push_back(u + "c");
    folders.push_back(u + "data");
    for (int i = 1; i <= 3; ++i) {
        folders.push_back(u + "data/" + std::to_string(i));
        folders.push_back(u + "data/" + std::to_string(i) + "/edited names");
    }
    for (const std::string& f : folders) createFolder(f.c_str());
}

// A missing or empty file silently keeps the current mode, which startUp has set to 1. Any size
// other than one byte is reported and ignored.
void readDisplayMode() {
    std::vector<std::uint8_t> bytes;
    if (!readFileBytes(userPath("bd.i"), bytes, 1024)) return;
    if (bytes.empty()) return;
    if (bytes.size() != 1) {
        std::fprintf(stderr, "%s: holds %zu bytes, not one; the display setting is not read\n",
                     userPath("bd.i").c_str(), bytes.size());
        return;
    }
    displayMode = bytes[0];
}

// Writes the single byte that readDisplayMode expects. shutDown ignores the result, so there a
// failure only leaves a message.
bool writeDisplayMode() {
    if (writeFileReplacing(userPath("bd.i"), {displayMode})) return true;
    std::fprintf(stderr, "%s: could not be written\n", userPath("bd.i").c_str());
    return false;
}

// A file that can't be read leaves the settings without a message; one that can't be decoded is
// reported. Unless called from startUp, sound and tips are switched back on whatever the file
// said.
void readGameSetup(bool fromStart) {
    const std::string path = userPath("genset.idx");
    std::vector<std::uint8_t> bytes;
    if (readFileBytes(path, bytes, static_cast<long>(gameSetupImageSize) * 2)) {
        std::string message;
        if (decodeGameSetup(bytes.data(), bytes.size(), path.c_str(), gameSetupBlock, message))
            gameSetupBlock.gameLength = 0;
        else
            std::fprintf(stderr, "%s\n", message.c_str());
    }
    if (!fromStart) {
        gameSetupBlock.soundOff = 0;
        gameSetupBlock.tipsOff = 0;
        if (pGuiManager) pGuiManager->setTooltipsOff(false);
    }
}

void loadInterfaceTexts() {
    if (!loadGuiTexts()) {
        showErrorBox("The interface texts .\\data\\gui_trans.gui could not be read.",
                     "Missing file");
        std::exit(3);
    }
    // Tip 1 serves as the probe: if it is missing, the tips count as not loaded.
    if (pGuiManager && pGuiManager->tips() && pGuiManager->tips()->tip(1) == nullptr) {
        showErrorBox("The tips .\\data\\tips.gui could not be read.", "Missing file");
        std::exit(3);
    }
}

void startUp() {
    makeUserFolders();
    displayMode = 1;
    currentScreen = screenStart;
    screenDirty = true;
    screenWidth = 1024;
    screenHeight = 768;
    screenBpp = 32;
    fileRaceShown = false;
    loadingDone = false;
    loadingStepCount = 0;
    // Must come before the manager is built, which takes displayMode as an argument.
    readDisplayMode();
    screenBpp = 32;
    readGameSetup(true);
    // The pointer isn't kept here; the manager is reached through pGuiManager, and shutDown
    // deletes it there.
    new guiManager(screenWidth, screenHeight, screenBpp, displayMode);
    loadInterfaceTexts();
    wireRaceView();
    resetEnteredScreen = resetEnteredScreenHook;
    resetHorseDataState = resetHorseDataPage;
}

// One call per frame. The first loads the pictures, the second the fonts, and the fourth drops the
// pictures. Race frames advance on every call, and loading ends when they report completion,
// whatever the count.
void loadingStep() {
    theSceneTracker.begin(0, false);
    if (loadingStepCount == 0) {
        // Released into a raw global, so it must be deleted by hand, here at the fourth step or in
        // shutDown if loading ends sooner.
        loadingPicture = gfxImage::fromFile(".\\gfx\\bd\\nobuttons_jh.bmp").release();
        disclaimer = gfxImage::fromFile(".\\gfx\\misc\\disclaimer0.png");
    } else if (loadingStepCount == 1) {
        pGuiManager->initFonts();
    } else if (loadingStepCount == 3) {
        delete loadingPicture;
        loadingPicture = nullptr;
        disclaimer.reset();
    }
    ++loadingStepCount;
    if (loadingPicture) {
        loadingPicture->draw(0, 0);
        if (disclaimer) disclaimer->draw(96, 300);
        // The count has already been raised, so 2 means the second call, which has just made the
        // fonts. The first call shows the pictures without text.
        if (loadingStepCount >= 2) {
            pGuiManager->selectStyle(10);
            pGuiManager->printAt("Loading:", 6, screenHeight - 15);
        }
    }
    if (theRaceScene.loadRaceFramesStep()) {
        loadingDone = true;
        theRaceScene.loadRaceTextures();
        wireRaceView();  // the fonts exist now
    }
    theSceneTracker.endIfBegun();
}

bool onFrame() {
    // Bypasses onExitRequest, so a signal ends the program even in the middle of a game.
    if (terminationRequested) return true;
    if (!loadingDone) {
        loadingStep();
        return false;
    }
    if (frameMain()) return true;
    theSceneTracker.endIfBegun();
    return false;
}

// True lets the program close. That holds before the manager exists, on screens up to 6, on the
// new game options and on the kit screens, both ends of that range included. Elsewhere the player
// gets a message and the program goes on.
bool onExitRequest() {
    if (pGuiManager == nullptr) return true;
    if (currentScreen <= 6 || currentScreen == screenNewGameOptions ||
        (currentScreen >= screenKit && currentScreen <= screenKitHorseFiles))
        return true;
    pGuiManager->showTimedMessage("Save your game and exit to quit!", 2, 0, 0);
    return false;
}

bool onGfxRestore() {
    if (pGuiManager == nullptr) return true;
    pGuiManager->clearScreen();
    screenDirty = true;
    // Has to precede wireRaceView, which copies the canvas pointer.
    pGuiManager->recreateCanvas();
    wireRaceView();  // the race view draws into the new canvas
    if (currentScreen == screenRaceView) repaintRaceBackground();
    return true;
}

// Also run by shutDown, whichever screen is showing.
void endGame() {
    // However the game ends, the kit's files and race mode go with it, and
    // the slip's bet type.
    forgetRaceKit();
    forgetBetSlip();
    destroyGame();
    // Nulled before the relink, so linkRaceViewToGame drops the old link and builds no new one.
    pGameEngine = nullptr;
    linkRaceViewToGame();
    if (pGuiManager) {
        pGuiManager->clearHistory();
        pGuiManager->clearNotes();
    }
    busyBox = false;
    currentScreen = screenTitle;
    screenDirty = true;
}

// endGame still uses the manager, so the manager is deleted after it. The wiring is cleared last,
// because endGame writes to it.
void shutDown() {
    writeDisplayMode();
    theRaceScene.freeRaceTextures();
    freeRaceView();
    endGame();
    delete loadingPicture;
    loadingPicture = nullptr;
    // Freed here because a static would otherwise live until after the engine is released.
    disclaimer.reset();
    delete pGuiManager;
    pGuiManager = nullptr;
    unwireRaceView();
}
