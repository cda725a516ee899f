// The screens before a game: the new-game defaults, the splash with the
// frame-rate calibration, the title, the credits and the player settings.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/app.h"
#include "app/day_flow.h"
#include "app/frame.h"
#include "app/race_seam.h"
#include "app/screens.h"
#include "game_interface/game_engine.h"
#include "gui/gui_manager.h"
#include "race_view/race_view.h"
#include "gui/navigation.h"
#include "gui/screen_chrome.h"
#include "platform/os.h"
#include "race_view/race_view.h"
#include "screens/screen_access.h"

int raceFrameRateCopy = 60;
bool optionsBoxShown = false;
// When set, this function supplies the frame rate in place of the engine's timer.
int (*calibrationFpsReader)() = nullptr;

namespace {

gameSetup& setup() {
    return gameSetupBlock;
}
const frameInput& in() {
    return gameSetupBlock.input;
}

// The samples are rounded readings, and samples[0] is the candidate that finally becomes the rate.
// The accepted count leaves out readings below 20, while last also moves on for those.
struct calibrationState {
    int samples[3] = {};
    int index = 0;
    int accepted = 0;
    bool started = false;
    std::uint32_t last = 0, first = 0;
} calibration;

// Without a reading of 20 or more the calibration gives up after this.
constexpr std::uint32_t calibrationTimeoutMs = 10000;

int readFps() {
    if (calibrationFpsReader) return calibrationFpsReader();
    return gui().engine()->Timer_GetFPS();
}

// In display mode 0 with the windowed vsync setting off, the rate is fixed at 60 whatever was
// measured. Both globals are written here so that they stay equal.
void setRaceFrameRate(int rate) {
    if (displayMode == 0 && setup().vsyncWindowed == 0) rate = 60;
    raceFrameRate = rate;
    raceFrameRateCopy = rate;
}

// The version text is the game interface's; without a game object the
// label uses the same text (a stand-in until the interface answers it
// without a game).
const char* versionText() {
    return pGameEngine ? pGameEngine->getVersionText() : "v1.071";
}

// An empty USER variable counts as missing, so the result is never null or empty.
const char* ownerName() {
    const char* user = std::getenv("USER");
    return user && *user ? user : "Velmora player";
}

// The index is the item number in drop list 1. Index 0 holds 0, which is also what
// updateSetupScreen stores for the sixth item or for no selection.
constexpr int gameLengths[6] = {0, 28, 56, 112, 168, 9999};

void drawPlayerSettings();

// Bullets 11 and 13 show the same setting from opposite sides, so exactly one of them is checked
// here.
void syncSetupBullets() {
    gui().setBulletChecked(11, setup().bettingGame != 0);
    gui().setBulletChecked(13, setup().bettingGame == 0);
    gui().setBulletChecked(14, setup().simpleTraining != 0);
    gui().setBulletChecked(15, setup().keepRaceDetails != 0);
    gui().setInputBoxText(1, setup().playerNames[0].c_str());
}

// Player rows are 31 pixels apart: row 1 lies at 461 and row 6 at 616.
constexpr int rowY(int n) {
    return 461 + 31 * (n - 1);
}

// Brings the six player rows into line with the setup. Player n owns bullet n for the player
// count, input box n, bullet 49 + n for the colour and drop list n + 1. The widgets must already
// have been added by drawSetupPanels.
void drawPlayerSettings() {
    const int count = std::clamp(setup().playerCount, 0, 6);
    for (int n = 1; n <= 6; ++n) {
        // All six are cleared in the loop, and the one matching the count is checked after it.
        gui().uncheckBullet(n);
        const bool shown = n <= count;
        gui().showInputBox(n, shown);
        gui().setBulletState(49 + n, shown ? 4 : 1);
        if (shown)
            gui().enableDropList(n + 1);
        else
            gui().disableDropList(n + 1);
        // A reference, so a colour outside 1 to 10 is repaired in the setup itself, for hidden
        // rows too. The picture's file name below is built from this number.
        std::uint8_t& colour = setup().playerColours[n - 1];
        if (colour < 1 || colour > 10) colour = 1;
        if (shown) {
            gui().selectDropListItem(n + 1, colour);
            char file[64];
            std::snprintf(file, sizeof file, ".\\gfx\\tables\\bmp\\%i.png", colour);
            gui().bindCanvas();
            // The filled rectangle covers the picture of the previous colour before the new one is
            // stamped on top.
            gui().drawRect(510, static_cast<float>(rowY(n)), 40, 20, 0xFF1E2A22, 1);
            gui().stampImage(file, 255, 514, rowY(n) + 4, 1.0f);
        }
    }
    // With a count of 0 no bullet is checked.
    if (count >= 1) gui().checkBullet(count);
    syncSetupBullets();
}

// Creates the widgets whose numbers updateSetupScreen tests: list 1 for the game length, lists 2
// to 7 for colours, bullets 1 to 6 for the player count, 11 and 13 to 15 for options and 50 to 55
// for colours.
void drawSetupPanels() {
    gui().bindCanvas();
    gui().addTable(1, true, 1, 10, 100, 870, 1, 0, 1, 242, false, 0);
    gui().drawTableCaption("Game mode and settings", false);
    gui().finishTable(1);
    gui().selectStyle(2);
    gui().printAt(locText(42), 64, 101);
    gui().printAt(locText(43), 64, 179);
    gui().printAt(locText(44), 62, 263);
    char icon[64];
    // The clamp keeps the file name within n1 to n3 for any schedule value.
    std::snprintf(icon, sizeof icon, ".\\gfx\\icons\\n%i.png", std::clamp(setup().schedule, 1, 3));
    gui().stampImage(icon, 130, 11, 101, 1.0f);
    gui().addTable(2, true, 1, 10, 438, 620, 1, 0, 1, 212, false, 0);
    gui().drawTableCaption("Player settings", false);
    gui().finishTable(2);

    gui().addBullet(5, 13, 2, 255, 80, 133, 4, false, locText(18), 1, 0, 0, 0, 0, 0);
    gui().addBullet(5, 11, 2, 255, 80, 152, 4, false,
                    setup().schedule == 2
                        ? "Betting Game - Single/Multiplayer betting only game. First to win a "
                          "million wins the game."
                        : locText(17),
                    1, 0, 0, 0, 0, 0);
    gui().addBullet(5, 14, 2, 255, 80, 209, 4, false, locText(19), 1, 0, 0, 0, 0, 0);
    gui().addBullet(5, 15, 2, 255, 80, 228, 4, false, locText(35), 1, 0, 0, 0, 0, 0);

    // The row and item calls that follow name no list, so they must come right after the list they
    // fill.
    gui().addDropList(2, 1, 255, 65, 292, 1, locText(36), 0);
    gui().setDropListRows(6, false);
    for (int i = 1; i <= 5; ++i) gui().setDropListItem(i, locText(11 + i));
    gui().setDropListNone(6, locText(37));

    for (int n = 1; n <= 6; ++n) {
        char label[64];
        std::snprintf(label, sizeof label, locText(38), n);
        const int y = rowY(n);
        gui().addBullet(5, n, 2, 255, 60, y, 4, false, label, 1, 0, 0, 0, 0, 0);
        char nameLabel[40];
        std::snprintf(nameLabel, sizeof nameLabel, "%s: ", locText(39));
        // The smaller style keeps a name of the full 20 letters inside the
        // wide box, clear of the colour list beside it.
        gui().addInputBox(1, n, 190, y, 1, nameLabel, 20, true, true, true, 0, 0, 15);
        gui().setInputBoxText(n, setup().playerNames[n - 1].c_str());
        gui().addBullet(3, 49 + n, 2, 255, 534, y + 2, 4, false, nullptr, 0, 0, 0, 0, 0, 0);
        gui().addDropList(2, n + 1, 255, 400, y + 2, 1, locText(40), 0);
        gui().setDropListRows(10, false);
        for (int c = 1; c <= 10; ++c) gui().setDropListItem(c, locText(1 + c));
    }
    // A stored length that is not in the table, such as 0, leaves the list without a selection.
    for (int i = 1; i <= 5; ++i)
        if (gameLengths[i] == setup().gameLength) gui().selectDropListItem(1, i);
    // Comes last because it shows, hides and selects widgets that the loop above has only just
    // created.
    drawPlayerSettings();
}

}  // namespace

void resetCalibration() {
    calibration = calibrationState();
}

// The defaults are set before readGameSetup, and the repairs below run on whatever the two leave
// behind.
void setNewGameDefaults() {
    setGameSetupDefaults(setup());
    readGameSetup(false);
    helpPageShown = false;
    optionsBoxShown = false;
    const std::uint8_t counts[horseColourings] = {51, 53, 8, 7, 11};
    std::copy(counts, counts + horseColourings, horsePortraitCounts);
    // Players without a colour get their own number: the first gets 1 and the sixth gets 6.
    // Colours already chosen are kept.
    for (int i = 0; i < 6; ++i)
        if (setup().playerColours[i] < 1)
            setup().playerColours[i] = static_cast<std::uint8_t>(i + 1);
    if (setup().playerCount < 1) setup().playerCount = 1;
    setup().winnerAnnounced = 0;
    for (std::int32_t& sort : setup().stableSort) sort = 0;
    linkRunnerAnimations();
}

void buildSplashScreen() {
    gui().stampImage(".\\gfx\\misc\\disclaimer0.png", 255, 96, 300, 1.0f);
}

// Called repeatedly until it returns true. It takes at most one reading a second and stops when
// three readings agree, when the eleventh is accepted, or when ten seconds pass without a single
// usable one.
bool calibrateFrameRate() {
    calibrationState& c = calibration;
    const std::uint32_t now = systemMilliseconds();
    if (!c.started) {
        c.started = true;
        c.last = c.first = now;
    }
    // Applies only while nothing has been accepted; after a first usable reading the count of
    // samples ends the calibration instead.
    if (now - c.first >= calibrationTimeoutMs && c.accepted == 0) {
        setRaceFrameRate(60);
        return true;
    }
    if (now <= c.last + 1000) return false;
    // Rounds up to an even number: 59 becomes 60 and 60 stays 60.
    const int v = (readFps() + 1) / 2 * 2;
    if (v < 20) {
        // A low reading is not counted, but the one-second wait starts again.
        c.last = now;
        return false;
    }
    int sample = v;
    // Values one away from a multiple of five are moved onto it. A reading of 143 becomes 144 by
    // the step above and then 145; 76 becomes 75.
    if (sample % 5 == 1)
        sample -= 1;
    else if (sample % 5 == 4)
        sample += 1;
    c.samples[c.index] = sample;
    bool complete = false;
    if (c.index == 0) {
        c.index = 1;
    } else if (c.index == 1) {
        // The second slot must repeat the first before a third reading is asked for. If it
        // differs, the newer value becomes the candidate: 60, 75, 75, 75 drops the 60 and finishes
        // on the fourth reading with 75. A stray third reading is overwritten by the next and the
        // agreed pair stays.
        if (sample == c.samples[0])
            c.index = 2;
        else
            c.samples[0] = sample;
    } else if (sample == c.samples[1] || sample == c.samples[0]) {
        complete = true;
    }
    c.last = now;
    ++c.accepted;
    if (c.accepted <= 10 && !complete) return false;
    // Rounds up to a multiple of five, which matters for values the earlier step left alone: 62
    // gives 65, while 60 stays 60.
    const int rate = (c.samples[0] + 4) / 5 * 5;
    setRaceFrameRate(rate);
    return true;
}

std::int32_t updateSplashScreen() {
    return calibrateFrameRate() ? 2 : 0;
}

void buildTitleScreen() {
    gui().setMuted(setup().soundOff != 0);
    gui().addButton(1, 6, 180, 210, nullptr, 2, 4, false, 2, 255);
    gui().addButton(4, 6, 420, 210, nullptr, 0, 4, false, 2, 255);
    gui().addButton(55, 6, 660, 210, nullptr, 3, 4, false, 2, 255);
    gui().addButton(2, 6, 300, 330, nullptr, 0, 4, false, 2, 255);
    gui().addButton(59, 6, 540, 330, nullptr, 0, 4, false, 2, 255);
    char label[64];
    std::snprintf(label, sizeof label, "%s (hf)", versionText());
    gui().bindCanvas();
    gui().selectStyle(2);
    gui().printAt(label, 0, gui().screenHeight() - 17);
    if (pGameEngine) pGameEngine->setOwnerName(ownerName());
}

std::int32_t updateTitleScreen() {
    if (in().button == 1) return screenNewGameOptions;
    if (in().button == 55) return resultQuit;
    return 0;
}

void buildCreditsScreen() {
    gui().stampImage(".\\gfx\\misc\\creditpan.png", 190, 24, 190, 1.0f);
    gui().bindCanvas();
    gui().selectStyle(13);
    gui().printAt("CREDITS:", 34, 200);
    static const char* const lines[8] = {
        "Game design and programming: the Velmora 3 team",
        "Race simulation and commentary: the Velmora 3 team",
        "Interface pictures: drawn by the game's own painter",
        "Sounds: made by the game's own sound maker",
        "Fonts: DejaVu, Liberation, Comic Neue and URW",
        "Built with SDL2, FreeType, libpng and Cairo",
        "Speech: flite",
        "Thank you for playing!",
    };
    const int ys[8] = {245, 280, 315, 350, 385, 470, 500, 555};
    for (int i = 0; i < 8; ++i) {
        // The closing line returns to the style of the heading.
        if (i == 7) gui().selectStyle(13);
        gui().printAt(lines[i], 34, ys[i]);
    }
    drawBackButton();
}

void buildSetupScreen() {
    drawHelpButton();
    gui().addImageButton(62, gui().screenWidth() - 34, 2, 4, false, 85);
    drawSetupPanels();
    gui().addButton(1, 6, 750, 460, nullptr, 1, 4, false, 2, 255);
    syncSetupBullets();
}

// Handles one frame's input, then copies the option bullets and the game length back into the
// setup. The number returned is the next screen, with 0 for staying here.
std::int32_t updateSetupScreen() {
    const frameInput& f = in();
    // Holds whichever bullet was clicked, since a colour bullet should react whether the click
    // checked or unchecked it.
    const std::int32_t bullet = f.bulletUnchecked ? f.bulletUnchecked : f.bulletChecked;
    if (f.button == 62 || f.releasedKey == 27) return screenNewGameOptions;
    if (f.button == 1) {
        busyText = "Working...";
        // Shown before the files are deleted and the game is created, so the notice precedes that
        // work.
        gui().showPleaseWait("Working...");
        // The slot's files go before the new game is started, so they are not kept if startNewGame
        // fails and the player stays on this page.
        deleteSlotFiles(saveSlot);
        if (!startNewGame()) return 0;
        return screenDayStart;
    }
    if (f.dropListId >= 2 && f.dropListId <= 7 && f.dropListIndex >= 1) {
        setup().playerColours[f.dropListId - 2] = static_cast<std::uint8_t>(f.dropListIndex);
        drawPlayerSettings();
    } else if (f.bulletChecked < 1 || f.bulletChecked > 6) {
        if (bullet >= 50 && bullet <= 55) {
            std::uint8_t& colour = setup().playerColours[bullet - 50];
            // Each click moves to the next colour, and 10 wraps round to 1.
            colour = static_cast<std::uint8_t>(colour >= 10 ? 1 : colour + 1);
            drawPlayerSettings();
        } else if (f.inputDone >= 1 && f.inputDone <= 6) {
            const char* text = gui().inputBoxText(f.inputDone);
            // A null text becomes an empty name, and the cut at 20 matches the limit given to the
            // input box.
            setup().playerNames[f.inputDone - 1] = std::string(text ? text : "").substr(0, 20);
        }
    }
    if (f.bulletChecked >= 1 && f.bulletChecked <= 6) {
        setup().playerCount = f.bulletChecked;
        drawPlayerSettings();
    } else if (f.bulletUnchecked >= 1 && f.bulletUnchecked <= 6) {
        // Clicking the current player count would clear it, so the bullet is checked again and a
        // count stays selected.
        gui().checkBullet(f.bulletUnchecked);
    }
    // The two game modes are exclusive; the trainer game is the fallback.
    if (f.bulletChecked == 11) gui().uncheckBullet(13);
    if (f.bulletChecked == 13) gui().uncheckBullet(11);
    if (!gui().isBulletChecked(11) && !gui().isBulletChecked(13)) gui().checkBullet(13);
    setup().bettingGame = gui().isBulletChecked(11) ? 1 : 0;
    setup().simpleTraining = gui().isBulletChecked(14) ? 1 : 0;
    setup().keepRaceDetails = gui().isBulletChecked(15) ? 1 : 0;
    const std::int32_t length = gui().dropListSelection(1);
    // Item 3 stores 112, for example. Item 6 or no selection stores 0.
    setup().gameLength = length >= 1 && length <= 5 ? gameLengths[length] : 0;
    return 0;
}
