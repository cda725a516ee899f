// New-game options (schedule, difficulty, options, save slots, quick start)
// and the season's end page.
#include <cstdio>

#include "app/app.h"
#include "app/day_flow.h"
#include "app/frame.h"
#include "app/screens.h"
#include "game_interface/game_engine.h"
#include "gui/gui_manager.h"
#include "gui/screen_chrome.h"
#include "platform/os.h"
#include "screens/screen_access.h"

namespace {

gameSetup& setup() {
    return gameSetupBlock;
}
// Pairs a check item with a byte of gameSetup through a pointer to member. showOptions and
// storeOptions both walk the same table, so one new entry is both shown and stored.
struct optionItem {
    int id;
    std::uint8_t gameSetup::*field;
};

// Check items and the byte each stands for; the display mode and the
// weight units are handled apart.
constexpr optionItem optionItems[] = {
    {33, &gameSetup::vsyncWindowed},     {26, &gameSetup::commentary},
    {20, &gameSetup::decimalOdds},       {25, &gameSetup::metric},
    {32, &gameSetup::tipsOff},           {19, &gameSetup::soundOff},
    {30, &gameSetup::fieldIndicatorOff},
};

// The stored value is an offset from item 27, so 2 checks item 29. A value above 2 falls back to
// 27. The three are cleared first because checking one isn't relied on to uncheck the others.
void showWeightUnits() {
    for (int id = 27; id <= 29; ++id) gui().uncheckBullet(id);
    gui().checkBullet(27 + (setup().weightUnits <= 2 ? setup().weightUnits : 0));
}

// The items exist just while the options box is drawn, so with the box closed there is nothing to
// set.
void showOptions() {
    if (!optionsBoxShown) return;
    gui().setBulletChecked(31, displayMode != 0);
    for (const optionItem& item : optionItems)
        gui().setBulletChecked(item.id, setup().*item.field != 0);
    showWeightUnits();
    gui().setMuted(setup().soundOff != 0);
}

// Reads the panel back as 1, 2 or 3. Item 601 needs no test: the middle level is also the answer
// when none is checked.
int difficultyFromItems() {
    if (gui().isBulletChecked(600)) return 1;
    if (gui().isBulletChecked(602)) return 3;
    return 2;
}

// The reverse of showWeightUnits: items 27, 28 and 29 give 0, 1 and 2.
int weightUnitsFromItems() {
    if (gui().isBulletChecked(28)) return 1;
    if (gui().isBulletChecked(29)) return 2;
    return 0;
}

// Copies the items into the setup. With the box closed its items aren't on the page, so their
// settings keep the stored values instead of being overwritten. Difficulty is read either way
// because its panel is part of each build. Tooltips and sound follow at once.
void storeOptions() {
    if (optionsBoxShown) {
        for (const optionItem& item : optionItems)
            setup().*item.field = gui().isBulletChecked(item.id) ? 1 : 0;
        displayMode = gui().isBulletChecked(31) ? 1 : 0;
        setup().weightUnits = static_cast<std::uint8_t>(weightUnitsFromItems());
    }
    setup().difficulty = static_cast<std::uint8_t>(difficultyFromItems());
    gui().setTooltipsOff(setup().tipsOff != 0);
    gui().setMuted(setup().soundOff != 0);
}

// Adds an item with the arguments this page has in common. state is 4 unless the caller says
// otherwise; the V-Sync item is the one that does.
void checkItem(int image, int id, int x, int y, const char* label, int tip, int state = 4) {
    gui().addBullet(image, id, 2, 255, x, y, state, false, label, 1, 0, tip, 0, 0, 0);
}

void drawOptionsList(int y) {
    checkItem(5, 31, 16, y + 18, "Full screen mode. Restart required.", 0);
    // While displayMode is set this item is added in state 1 instead of 4. A click on item 31
    // builds the page again, which brings this state up to date.
    checkItem(5, 33, 316, y + 18, "V-Sync enable (windowed mode).", 0, displayMode != 0 ? 1 : 4);
    checkItem(5, 26, 16, y + 36, "Enable audio commentary", 0);
    checkItem(5, 20, 16, y + 54, locText(28), 0);
    checkItem(5, 25, 16, y + 72, locText(29), 0);
    checkItem(5, 27, 16, y + 90, locText(30), 0);
    checkItem(5, 28, 36, y + 108, locText(31), 0);
    checkItem(5, 29, 36, y + 126, locText(32), 0);
    checkItem(5, 32, 16, y + 144, locText(34), 0);
    checkItem(5, 19, 16, y + 162, locText(23), 0);
    checkItem(5, 30, 16, y + 180,
              "Disable jockey control field location tactical indicator. See the Jockey "
              "control section in the instructions.",
              0);
    gui().bindCanvas();
    // The hint keeps inside the panel, clear of the options toggle beside it.
    const char* hint =
        "If you expierience slow down during races please read the help (on this page). Move "
        "your mouse over the '?' icon (top-left).";
    // The style must be selected before the width is measured. A hint wider than 834 in style 4 is
    // printed in style 10 instead.
    gui().selectStyle(4);
    if (gui().textWidth(hint) > 850 - 16) gui().selectStyle(10);
    gui().printAt(hint, 16, y + 197);
    // Comes last because it sets the marks of the items added above.
    showOptions();
}

// The toggle itself is drawn in both cases, so a closed box can be opened again; the panel and its
// list follow just when the box is open.
void drawOptionsToggle() {
    checkItem(5, 200, 878, 743, locText(46), 0);
    gui().setBulletChecked(200, optionsBoxShown);
    if (!optionsBoxShown) return;
    gui().bindCanvas();
    gui().addTable(1, true, 1, 10, 563, 850, 1, 0, 1, 198, false, 0);
    gui().drawTableCaption("Options", false);
    gui().finishTable(1);
    drawOptionsList(547);
}

void drawSchedulePanel(int y) {
    gui().bindCanvas();
    gui().addTable(2, true, 1, 72, y, 800, 1, 0, 1, 90, false, 0);
    gui().drawTableCaption("New game race schedule", false);
    gui().finishTable(2);
    checkItem(17, 500, 82, y + 5,
              "UK. UK race schedule, racecourses, trainers and jockeys. FLAT racing only.", 0);
    checkItem(17, 503, 82, y + 25,
              "UK. UK race schedule, racecourses, trainers and jockeys. Both FLAT and JUMPS "
              "racing.",
              0);
    checkItem(18, 501, 82, y + 45,
              "USA. Alternative race schedule, racecourses, trainers and jockeys.", 0);
    checkItem(19, 502, 82, y + 65,
              "AUS. Alternative race schedule, racecourses, trainers and jockeys.", 0);
    // Schedules 2 and 3 have an item of their own. The jumps flag counts for the remaining values,
    // where it chooses between 503 and 500.
    const int s = setup().schedule;
    gui().checkBullet(s == 2 ? 501 : s == 3 ? 502 : setup().jumpsRacing ? 503 : 500);
}

void drawDifficultyPanel(int y) {
    gui().bindCanvas();
    gui().addTable(3, true, 1, 880, y, 120, 1, 0, 1, 90, false, 0);
    gui().drawTableCaption("Difficulty", false);
    gui().finishTable(3);
    // Item, label and tip numbers run in step: i = 2 gives item 602, text 662 and tip 238, placed
    // 47 below y.
    for (int i = 0; i < 3; ++i)
        checkItem(5, 600 + i, 887, y + 7 + 20 * i, locText(660 + i), 236 + i);
    // A stored value other than 1 or 3 shows as the middle level, in agreement with
    // difficultyFromItems.
    const int d = setup().difficulty;
    gui().checkBullet(d == 1 ? 600 : d == 3 ? 602 : 601);
}

// Ten save slots, each with its clean item below it.
void drawSaveSlots() {
    gui().bindCanvas();
    gui().addTable(4, true, 1, 72, 260, 928, 1, 0, 1, 92, false, 0);
    gui().drawTableCaption("Choose a save slot for a new game", false);
    gui().finishTable(4);
    for (int n = 1; n <= 10; ++n) {
        char slot[16], clean[24];
        std::snprintf(slot, sizeof slot, "Slot %i", n);
        std::snprintf(clean, sizeof clean, "Clean %i", n);
        // Slots stand 92 apart: slot 3 is at x 266, with item 3 above and its clean item 203
        // below. The update function gets the slot number back from these ids.
        const int x = 82 + 92 * (n - 1);
        checkItem(5, n, x, 292, slot, 0);
        checkItem(5, 200 + n, x, 318, clean, 0);
    }
}

// One of a group of exclusive items checked; clicking the checked one
// checks the group's fallback.
void exclusiveItems(int first, int last, int fallback, int checked, int unchecked) {
    // A checked item in the range is taken before an unchecked one; 0 means that the click was
    // outside this group.
    const int clicked = checked >= first && checked <= last       ? checked
                        : unchecked >= first && unchecked <= last ? unchecked
                                                                  : 0;
    // Without this return a click elsewhere on the page would clear the group and put it on its
    // fallback.
    if (clicked == 0) return;
    for (int id = first; id <= last; ++id) gui().uncheckBullet(id);
    // If item 602 was just unchecked, the group goes to its fallback 601, so a click can't leave
    // it without a mark.
    gui().checkBullet(checked == clicked ? clicked : fallback);
}

}  // namespace

// Removes the four files named after the slot, then the .r files in its own folder under fbr. The
// folder itself and other kinds of file in it stay. listFolder's entries are joined to the folder
// path again before deletion.
void velmoraApp::deleteSlotFiles(std::int32_t slot) {
    const std::string saves = userFolder + "saves/";
    const char* names[] = {"%i.sav", "ext%i.sav", "ln%i.idx", "o%i.idx"};
    for (const char* name : names) {
        char file[32];
        std::snprintf(file, sizeof file, name, slot);
        deleteFile((saves + file).c_str());
    }
    const std::string folder = saves + "fbr/" + std::to_string(slot) + "/";
    for (const folderEntry& entry : listFolder((folder + "*.r").c_str()))
        deleteFile((folder + entry.name).c_str());
}

void buildNewGameScreen() {
    drawHelpButton();
    gui().addButton(1, 6, 0, 150, nullptr, 0, 4, true, 2, 255);
    drawSaveSlots();
    drawOptionsToggle();
    drawSchedulePanel(442);
    drawDifficultyPanel(442);
    gui().addImageButton(62, gui().screenWidth() - 34, 2, 4, false, 85);
}

// Returns the screen to show next, or 0. The order of the tests matters: the branches that leave
// or rebuild the page come first and skip storeOptions at the end, so whatever they change they
// must store themselves.
std::int32_t updateNewGameScreen() {
    const frameInput& f = gameSetupBlock.input;
    const int checked = f.bulletChecked, unchecked = f.bulletUnchecked;
    const auto changed = [&](int id) { return checked == id || unchecked == id; };
    if (changed(31) || changed(33))
        gui().showTimedMessage("Please restart your machine for this to take effect.", 2, 0, 0);
    if (changed(31)) {
        // Stored here because the return below bypasses storeOptions. Returning this page's own id
        // has it built again with the new mode.
        displayMode = gui().isBulletChecked(31) ? 1 : 0;
        return screenNewGameOptions;
    }
    if (f.button == 62 || f.releasedKey == 27) return screenTitle;
    if (changed(200)) {
        optionsBoxShown = gui().isBulletChecked(200);
        return screenNewGameOptions;
    }
    if (f.button == 1) {
        busyText = locText(281);
        gui().showPleaseWait(locText(281));
        setup().bettingGame = 0;
        setup().simpleTraining = 1;
        // The schedule read here was stored by an earlier update, since this branch returns before
        // the schedule items are read.
        warmUpDays = setup().schedule == 3 ? 83 : 92;
        // The quick start cleans its slot as the player settings' start does.
        if (saveSlot < 1 || saveSlot > 10) saveSlot = 1;
        // Deleting comes before the start, so the new game doesn't meet the slot's old files. The
        // files are gone even if startNewGame then fails and 0 is returned.
        deleteSlotFiles(saveSlot);
        if (!startNewGame()) return 0;
        return screenDayStart;
    }
    // Choosing a slot just records it and goes on to the player setup; its files aren't touched
    // here.
    if (checked >= 1 && checked <= 10) {
        saveSlot = checked;
        return screenPlayerSetup;
    }
    // Items 201 to 210 stand for slots 1 to 10, while 200 is the options toggle handled above.
    // Cleaning leaves saveSlot as it was.
    if (checked >= 201 && checked <= 210) {
        char text[32];
        std::snprintf(text, sizeof text, "Cleaning slot %i", checked - 200);
        gui().showPleaseWait(text);
        deleteSlotFiles(checked - 200);
        return screenNewGameOptions;
    }
    // Both groups must be settled before their items are read below. Otherwise an item just
    // clicked off could leave the group empty for that reading.
    exclusiveItems(500, 503, 500, checked, unchecked);
    exclusiveItems(600, 602, 601, checked, unchecked);
    // Item 503 is schedule 1 with jumps. The other items clear the jumps flag, so it can't linger
    // after a change to another schedule.
    if (gui().isBulletChecked(503)) {
        setup().schedule = 1;
        setup().jumpsRacing = 1;
    } else {
        setup().jumpsRacing = 0;
        setup().schedule = gui().isBulletChecked(501) ? 2 : gui().isBulletChecked(502) ? 3 : 1;
    }
    // Keeps one weight item checked: a new choice clears the other two, and unchecking the last
    // one puts it back. This differs from exclusiveItems, which would move to a fallback item.
    if (checked >= 27 && checked <= 29) {
        for (int id = 27; id <= 29; ++id) gui().uncheckBullet(id);
        gui().checkBullet(checked);
    } else if (unchecked >= 27 && unchecked <= 29 && !gui().isBulletChecked(27) &&
               !gui().isBulletChecked(28) && !gui().isBulletChecked(29)) {
        gui().checkBullet(unchecked);
    }
    // Runs last so that it reads the groups after the corrections above.
    storeOptions();
    return 0;
}

void buildEndOfDayScreen() {
    drawScreenHeader(false, false, false);
    drawHelpButton();
    gui().addImageButton(62, gui().screenWidth() - 34, 2, 4, false, 85);
    gui().bindCanvas();
    gui().selectStyle(2);
    gui().printText("The season's last racing day is over.", 0, 340, true);
    gui().printText("Close this page to close the day.", 0, 370, true);
}

// No input is handled here, so the result is 0 whatever was pressed.
std::int32_t updateEndOfDayScreen() {
    return 0;
}

// The arguments are passed on in reverse order: b goes first to getTrainerPosition. Without an
// engine the position is 0.
std::int32_t trainerLeaguePosition(std::int32_t a, std::int32_t b) {
    return pGameEngine ? pGameEngine->getTrainerPosition(b, a) : 0;
}
