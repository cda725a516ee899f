// The construction kit's screens: the page (59), a new race (60), the race
// files with the loaded race's runners (61) and the exported horses with
// their edits and the summary (62).

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/kit_screens.h"
#include "game_interface/game_engine.h"
#include "game_interface/horse_views.h"
#include "game_interface/trainer_views.h"
#include "gui/gui_manager.h"
#include "gui/gui_texts.h"
#include "gui/navigation.h"
#include "gui/screen_chrome.h"
#include "gui/screen_setup.h"
#include "platform/os.h"
#include "race_view/race_view.h"
#include "screens/form_card_viewer.h"
#include "util/text_format.h"
#include "screens/screen_access.h"

namespace {

// Values repeat across this enum because an id only has to be unique among widgets of one kind on
// one screen. A 1 can be a bullet, a table or an input box, and the update functions tell them
// apart by the input field they test: button, tableId, bulletChecked or inputDone.
enum kitWidget : std::int32_t {
    // Page.
    helpButton = 70,
    closeButton = 61,
    newRaceButton = 64,
    raceFilesButton = 65,
    horseFilesButton = 63,
    // Race files.
    leagueItem = 1,
    gameItem = 2,
    raceFileTable = 1,
    runnerTable = 2,
    watchButton = 66,
    cardButton = 88,
    // Horse files.
    trainerTable = 1,
    horseTable = 2,
    trainerPopup = 3,
    ratingBox = 1,
    trainerNameBox = 2,
    summaryButton = 60,
};

constexpr std::uint32_t white = 0xFFFFFFFF;
constexpr std::uint32_t yellow = 0xFFFAFA00;
constexpr std::uint32_t grey = 0xFFB4B4B4;
constexpr int escapeKey = 27;

const frameInput& in() {
    return gameSetupBlock.input;
}

// One table column. Its place in the array fixes its number in the table, counted from 1, and the
// update functions test clicks by that number, so reordering an array means changing those tests
// too.
struct tableColumn {
    std::int32_t width;
    std::uint32_t colour;
    bool link;
    const char* header;
};

// Works on the table opened by the last addTable, since the calls carry no table id. Array entry c
// becomes column c + 1, and row 0 takes the headers. The count must not exceed the length of the
// array passed in.
void setColumns(const tableColumn* columns, int count, bool sortable) {
    for (int c = 0; c < count; ++c) {
        // A column of no width keeps its text whole: it is a key, never shown.
        const bool shown = columns[c].width > 0;
        gui().setColumn(c + 1, columns[c].width, columns[c].colour, columns[c].link,
                        sortable && shown, 0, 0, shown);
        gui().setCellText(0, c + 1, columns[c].header);
    }
}

void drawTitle(const char* title) {
    drawScreenHeader(false, false, false);
    gui().bindCanvas();
    gui().selectStyle(13);
    gui().printText(title, 0, 7, true);
}

// ---- Screen 59.

constexpr const char* introLines[] = {
    "This construction kit allows you to create races using horses you may have exported from "
    "the main game.",
    "This kit does not affect any of your horses in any games that may be in progress. It only "
    "uses 'copies'",
    "of your horses that you have exported. To export a horse from the main game go to the "
    "horses 'data screen'",
    "(usually by clicking on the horses name) and then click the 'export' button. You must own a "
    "horse before",
    "you can export it. You may use the 'View race' option to import and view league races. "
    "Visit the game forums",
    "to check if any leagues are in progress (click FORUM from the website).",
};

// ---- Screen 61.

constexpr tableColumn raceFileColumns[] = {
    {220, yellow, true, "Race file"},
    {70, grey, true, "Size"},
    {0, white, false, ""},
    {0, white, false, ""},
    {0, white, false, ""},
    {0, white, false, ""},
    {0, white, false, ""},
    {0, white, false, ""},
};
// The click and tip handling in updateKitRaceFilesScreen relies on this order: column 2 opens the
// form card, column 3 the pedigree, and column 4 shows the note.
constexpr tableColumn runnerColumns[] = {
    {40, white, false, "Pos"},   {180, yellow, true, "Horse"},   {70, yellow, true, ""},
    {50, grey, false, "Notes"},  {150, white, false, "Trainer"}, {130, white, false, "Jockey"},
    {74, grey, false, "Beaten"},
};
constexpr int raceFileRows = 26, runnerRows = 28;

// Reads the folder afresh at each call, so a rebuild of screen 61 picks up files added since. The
// folder name is appended straight to userFolder, which must therefore end with a separator. With
// league mode on, the search is exports\leagueraces\*.rac.
std::vector<folderEntry> raceFiles() {
    const char* folder = theRaceKit.kitLeagueMode != 0 ? "leagueraces" : "gameraces";
    const char* pattern = theRaceKit.kitLeagueMode != 0 ? "*.rac" : "*.grac";
    const std::string path = userFolder + "exports\\" + folder + "\\" + pattern;
    return listFolder(path.c_str());
}

// Turns finishOrder round: the array gives the runner for a place, this gives the place for a
// runner. If finishOrder[1] is 4, runner 4 gets 1. A runner not listed gets 0, which the caller
// draws as a dash.
int placeOf(const formCardView& v, int runner) {
    for (int p = 1; p <= v.card.runners && p < formViewSlots; ++p)
        if (v.finishOrder[p] == runner) return p;
    return 0;
}

// Horse 0 means no horse. The view is read only after getHorseView has succeeded. The runner table
// and its click handling both use this test, so a Pedigree cell and its link agree.
bool horseHasPedigree(int horse) {
    horseView view;
    return horse != 0 && game().getHorseView(view, horse, nullptr, true) &&
           view.pedigreeSizes[0] > 0;
}

void drawRunnerTable() {
    const raceKitState& k = theRaceKit;
    const formCardView& v = k.kitRaceRecord;
    // Without a loaded race the table has no rows. The clamp keeps r at formViewSlots - 1 or
    // lower, because r indexes the per-runner arrays from 1, whatever count the race file brought.
    const int runners = k.kitRaceLoaded ? std::clamp(v.card.runners, 0, formViewSlots - 1) : 0;
    gui().addTable(runnerTable, true, 1, 320, 140, 694, runnerRows, runners, 7, 20, false, 0);
    gui().drawTableCaption(k.kitRaceLoaded ? k.kitChosenFileName.c_str() : "No race loaded", false);
    setColumns(runnerColumns, 7, false);
    char text[64];
    for (int r = 1; r <= runners; ++r) {
        const int place = placeOf(v, r);
        // A number appears only if the runner has a place and its second result byte is 0.
        // Otherwise the cell gets a dash, even for a runner found in finishOrder.
        if (place != 0 && v.resultBytes[r][1] == 0)
            gui().setCellNumber(r, 1, place);
        else
            gui().setCellText(r, 1, "-");
        gui().setCellText(r, 2, v.name[r]);
        if (horseHasPedigree(v.card.horseId[r])) gui().setCellText(r, 3, "Pedigree");
        if (r <= static_cast<int>(k.kitNoteLines.size()) &&
            !k.kitNoteLines[static_cast<std::size_t>(r - 1)].empty())
            gui().setCellText(r, 4, "Note");
        gui().setCellText(r, 5, textOr(game().getTrainerName(v.trainerRow[r])));
        gui().setCellText(r, 6, textOr(game().getJockeyName(v.card.jockeyId[r])));
        if (v.beaten[r][0] != '\0') {
            std::snprintf(text, sizeof text, "%s", v.beaten[r]);
            gui().setCellText(r, 7, text);
        }
    }
    gui().setTableScroll(runnerTable, k.runnersScroll);
    gui().finishTable(0);
}

// ---- Screen 62.

constexpr tableColumn horseColumns[] = {
    {140, yellow, true, "Horse"},   {64, yellow, true, ""},     {34, white, false, "Age"},
    {140, yellow, true, "Trainer"}, {60, grey, false, "Sex"},   {50, yellow, true, "Rating"},
    {44, white, false, "Best"},     {82, grey, false, "Going"}, {56, white, false, "Won"},
    {86, white, false, "Prize"},    {0, white, false, ""},
};
constexpr int horseRows = 28;

// Sums over one trainer's horses. The zero defaults matter: totalsOf returns a fresh one for a
// trainer with no entry. Prize money is 64-bit because it adds up over many horses.
struct trainerTotals {
    int horses = 0, wins = 0, runs = 0;
    long long prize = 0;
};

// Folds every value other than 1 to 0, so the result can be added to a counter index to pick one
// of two neighbouring entries.
int shownDiscipline() {
    return gameSetupBlock.viewDiscipline == 1 ? 1 : 0;
}

// Text 639 with its money amount 64-bit; a text of another shape gives
// the plain wording.
std::string trainerPopupText(const char* name, const trainerTotals& t) {
    // Copies the text while checking each conversion against the argument order: name, horses,
    // wins, runs, percentage, currency, prize. Only the seventh changes, from %i to %lld, because
    // t.prize is a long long and reading it as an int would be undefined.
    const char* format = locText(639);
    const char* expected = "siiissi";
    std::string wide;
    std::size_t n = 0;
    bool fits = true;
    for (const char* p = format; *p != '\0'; ++p) {
        wide += *p;
        if (*p != '%') continue;
        const char kind = p[1];
        // A doubled percent sign is literal text and takes no argument. Both characters are copied
        // and n stays as it is.
        if (kind == '%') {
            wide += *++p;
            continue;
        }
        // The count is tested first, so an eighth conversion never reads past the expected list. A
        // width such as %5i fails too, since its kind reads as 5, and so does a lone percent sign
        // at the end, whose kind is the terminator.
        if (n >= 7 || kind != expected[n]) {
            fits = false;
            break;
        }
        ++p;
        wide += n == 6 ? "lld" : std::string(1, kind);
        ++n;
    }
    // Too few conversions also lead here: a text with five leaves fits true but n at 5. The
    // fallback takes the same seven arguments in the same order, so the call below serves both
    // formats.
    if (!fits || n != 7) wide = "%s: %i horses, %i wins from %i runs (%s), prize money %s%lld";
    char text[300];
    const std::string percent = textOr(game().getPercentText(t.runs, t.wins));
    formatTextBounded(text, sizeof text, wide.c_str(), name, t.horses, t.wins, t.runs,
                      percent.c_str(), game().getCurrencyText(), t.prize);
    return text;
}

// Every trainer's totals over the kit's horses, gathered in one pass when
// screen 62 is built (a fill per horse, not per trainer and horse).
std::vector<trainerTotals> kitTotals;

// Must run before drawTrainerTable and drawTrainerPopup, which read the sums through totalsOf. The
// assign drops the totals of the previous build, which may have been for the other discipline.
void gatherTotals() {
    kitTotals.assign(1, trainerTotals{});
    const int d = shownDiscipline();
    horseView h;
    for (int slot = 1; slot <= theRaceKit.kitHorseCount; ++slot) {
        // A slot that gives no view, or whose trainerRef is negative, is left out. The sign test
        // has to come before the cast, which would turn -1 into a huge row number.
        if (!game().getHorseView(h, slot, nullptr, true) || h.trainerRef < 0) continue;
        const std::size_t row = static_cast<std::size_t>(h.trainerRef);
        // The vector is indexed by trainer row and grows on demand. With one entry and a
        // trainerRef of 12 it becomes 13 long, the rows between holding zeros. The reference below
        // is taken after this because a resize can move the entries.
        if (row >= kitTotals.size()) kitTotals.resize(row + 1);
        trainerTotals& t = kitTotals[row];
        ++t.horses;
        // With d at 0 these read entries 2 and 6, with d at 1 entries 3 and 7. The horse table's
        // Won and Prize columns use the same entries, so the totals match the rows.
        t.wins += h.counterPairsCF[2 + d];
        t.runs += h.counterPairsCF[6 + d];
        t.prize += h.counterPairsAB[2 + d];
    }
}

// The vector ends at the highest trainer row that owns a horse, so a higher row is a normal case
// and gives zeros. A negative trainer is caught by the sign test, before the cast value is used as
// an index.
trainerTotals totalsOf(int trainer) {
    const std::size_t row = static_cast<std::size_t>(trainer);
    return trainer >= 0 && row < kitTotals.size() ? kitTotals[row] : trainerTotals{};
}

void drawTrainerTable() {
    const raceKitState& k = theRaceKit;
    const int trainers = static_cast<int>(k.kitTrainers.size());
    // One row more than there are trainers, because row 1 is the All trainers entry. Trainer i of
    // the list, counted from 1, therefore sits in row i + 1.
    gui().addTable(trainerTable, true, 1, 10, 120, 230, horseRows, trainers + 1, 1, 20, false, 0);
    gui().drawTableCaption("Trainers", false);
    gui().setColumn(1, 230, yellow, true, false, 0, 0, true);
    gui().setCellText(0, 1, "Trainer");
    gui().setCellText(1, 1, "All trainers");
    char text[80];
    for (int i = 1; i <= trainers; ++i) {
        const int row = k.kitTrainers[static_cast<std::size_t>(i - 1)];
        std::snprintf(text, sizeof text, "%s (%i)", textOr(game().getTrainerName(row)),
                      totalsOf(row).horses);
        gui().setCellText(i + 1, 1, text);
    }
    // Filter 0 stands for all trainers and lights row 1; filter 3 lights row 4. The click handling
    // on screen 62 does the reverse and takes 1 off the row key.
    gui().setRowColour(k.kitTrainerFilter + 1, 1, 0xFF00F000);
    gui().setTableScroll(trainerTable, k.trainersScroll);
    gui().finishTable(0);
}

void drawHorseTable() {
    const raceKitState& k = theRaceKit;
    // The listed slots need not match the row numbers, as the filter can leave horses out. Each
    // row therefore carries its slot in hidden column 11, which slotOfRow reads back after a
    // click.
    const std::vector<int> slots = kitListedHorses();
    const int rows = static_cast<int>(slots.size());
    const int d = shownDiscipline();
    gui().addTable(horseTable, true, 1, 250, 120, 764, horseRows, rows, 11, 20, false, 0);
    gui().drawTableCaption("Exported horses", false);
    setColumns(horseColumns, 11, true);
    horseView h;
    char text[80];
    for (int r = 1; r <= rows; ++r) {
        const int slot = slots[static_cast<std::size_t>(r - 1)];
        // A horse that gives no view leaves its row empty. The row still exists, because the row
        // count was fixed in addTable.
        if (!game().getHorseView(h, slot, nullptr, true)) continue;
        gui().setCellText(r, 1, textOr(h.name));
        if (h.pedigreeSizes[0] > 0) gui().setCellText(r, 2, "Pedigree");
        gui().setCellNumber(r, 3, h.age);
        gui().setCellText(r, 4, textOr(game().getTrainerName(h.trainerRef)));
        gui().setCellText(r, 5, textOr(h.sexText));
        // A negative rating means there is none to show, while 0 is printed as a number.
        if (h.officialRating[d] >= 0)
            gui().setCellNumber(r, 6, h.officialRating[d]);
        else
            gui().setCellText(r, 6, "-");
        // The trailing f is a plain letter after the %i conversion, so a best distance of 8 is
        // shown as 8f.
        std::snprintf(text, sizeof text, "%if", h.bestDistance[d]);
        gui().setCellText(r, 7, text);
        gui().setCellText(r, 8, h.goingPreference);
        std::snprintf(text, sizeof text, "%i/%i", h.counterPairsCF[2 + d], h.counterPairsCF[6 + d]);
        gui().setCellText(r, 9, text);
        std::snprintf(text, sizeof text, "%s%lld", game().getCurrencyText(),
                      static_cast<long long>(h.counterPairsAB[2 + d]));
        gui().setCellText(r, 10, text);
        // The column has no width, so the slot is never seen. Row highlights and clicks depend on
        // it being right.
        gui().setCellNumber(r, 11, slot);
        if (slot == k.kitChosenHorse) gui().setRowColour(r, 1, 0xFF00F000);
    }
    // Rows are filled in the order of kitListedHorses and the player's sort is then applied again.
    // A saved state of 0 means there is no sort to restore.
    if (k.horsesSort != 0) gui().restoreTableSort(k.horsesSort);
    gui().setTableScroll(horseTable, k.horsesScroll);
    gui().finishTable(0);
}

void drawTrainerPopup() {
    const raceKitState& k = theRaceKit;
    // Filter 0, all trainers, has no popup. The upper limit covers a filter kept from a longer
    // trainer list, which would otherwise index past the end.
    if (k.kitTrainerFilter < 1 || k.kitTrainerFilter > static_cast<int>(k.kitTrainers.size()))
        return;
    const int row = k.kitTrainers[static_cast<std::size_t>(k.kitTrainerFilter - 1)];
    gui().addTable(trainerPopup, false, 0, 248, 739, 520, 1, 1, 1, 20, false, 0);
    gui().setColumn(1, 500, white, false, false, 0, 0, true);
    gui().setCellText(1, 1,
                      trainerPopupText(textOr(game().getTrainerName(row)), totalsOf(row)).c_str());
    gui().finishTable(0);
}

// The table can be sorted, so a row key has to be turned into the current row before its cells are
// read. A row that isn't found gives 0, which the caller rejects as below the first slot.
int slotOfRow(int rowKey) {
    const int row = gui().findTableRow(horseTable, rowKey);
    return row > 0 ? gui().tableCellNumber(horseTable, row, 11) : 0;
}

void openBox(int id, const char* text) {
    gui().showInputBox(id, true);
    gui().setInputBoxText(id, text);
    gui().setInputBoxState(id, 2);
}

}  // namespace

// ---- Screen 59.

void buildRaceConstructionKit() {
    raceKitState& k = theRaceKit;
    gui().setMuted(gameSetupBlock.soundOff != 0);
    // Coming to the page drops the loaded race: its note lines, its notes text and the loaded
    // flag. Clearing kitViewMode undoes what screens 61 and 62 set when they open a form card, a
    // pedigree or the race view.
    freeLeagueRaceNotes();
    k.kitRaceNotes[0] = '\0';
    k.kitRaceLoaded = false;
    kitViewMode = false;

    gui().bindCanvas();
    gui().selectStyle(13);
    gui().printText(locText(581), 0, 2, true);
    drawScreenHeader(false, false, false);
    gui().bindCanvas();
    gui().selectStyle(13);
    gui().printText("Race construction kit", 0, 7, true);
    gui().addImageButton(helpButton, 1, 1, 4, false, 0);
    gui().addImageButton(closeButton, gui().screenWidth() - 34, 2, 4, false, 85);
    gui().addImageButton(newRaceButton, 0, 240, 4, false, 0);
    gui().addImageButton(raceFilesButton, 0, 310, 4, false, 0);
    gui().addImageButton(horseFilesButton, 0, 380, 4, false, 0);

    gui().stampImage(".\\gfx\\misc\\ckpan.png", 255, 100, 460, 1.0f);
    gui().bindCanvas();
    gui().selectStyle(3);
    int y = 470;
    // Each entry is one printed line, already split to fit, as nothing wraps here. The six lines
    // run from y 470 to 570.
    for (const char* line : introLines) {
        gui().printText(line, 0, y, true);
        y += 20;
    }
    // The file counts and the folder path are placed from the bottom edge, so they move with the
    // screen height. The counts are taken at build time and change only when the page is built
    // again.
    const int h = gui().screenHeight();
    char text[300];
    gui().selectStyle(15);
    std::snprintf(text, sizeof text, "Horse files available: %i", countExportedHorses());
    gui().printAt(text, 3, h - 86);
    std::snprintf(text, sizeof text, "League race files available: %i", countLeagueRaceFiles());
    gui().printAt(text, 3, h - 70);
    gui().printAt("Data storage folder (your exports and imports are stored here):", 3, h - 36);
    std::snprintf(text, sizeof text, "%sexports/", userFolder.c_str());
    gui().printAt(text, 15, h - 20);
}

// Returns the screen to go to, or 0 when nothing was chosen. The other update functions here
// follow the same rule, and some return their own screen to have it rebuilt.
std::int32_t updateRaceConstructionKit() {
    if (in().button == closeButton || in().releasedKey == escapeKey) return resultEndGame;
    if (in().button == newRaceButton) return screenKitNewRace;
    if (in().button == raceFilesButton) return screenKitRaceFiles;
    if (in().button == horseFilesButton) return screenKitHorseFiles;
    return 0;
}

// ---- Screen 60.

void buildKitNewRaceScreen() {
    drawTitle("Race construction kit");
    drawBackButton();
}

std::int32_t updateKitNewRaceScreen() {
    return 0;
}

// ---- Screen 61.

void buildKitRaceFilesScreen() {
    raceKitState& k = theRaceKit;
    drawTitle("Race files");
    drawBackButton();
    gui().addBullet(5, leagueItem, 2, 255, 20, 76, 4, false, "League races", 1, 0, 0, 0, 0, 0);
    gui().addBullet(5, gameItem, 2, 255, 170, 76, 4, false, "Game races", 1, 0, 0, 0, 0, 0);
    // Both bullets are set from the one flag, so exactly one is checked after a build.
    gui().setBulletChecked(leagueItem, k.kitLeagueMode != 0);
    gui().setBulletChecked(gameItem, k.kitLeagueMode == 0);

    const std::vector<folderEntry> files = raceFiles();
    const int rows = static_cast<int>(files.size());
    gui().addTable(raceFileTable, true, 1, 10, 140, 300, raceFileRows, rows, 8, 20, false, 0);
    gui().drawTableCaption(k.kitLeagueMode != 0 ? "League races" : "Game races", false);
    setColumns(raceFileColumns, 8, true);
    char text[64];
    // The row number is worked out again from the file name at each build, since files added or
    // removed shift the rows. It stays 0 if the chosen file is no longer listed.
    k.kitChosenFile = 0;
    for (int r = 1; r <= rows; ++r) {
        const std::string& name = files[static_cast<std::size_t>(r - 1)].name;
        // Only the last extension is cut: cup.final.rac shows as cup.final. A name without a dot
        // is shown whole, as substr then runs to the end. Column 8 keeps the full name, which
        // loading needs.
        const std::size_t dot = name.rfind('.');
        gui().setCellText(r, 1, name.substr(0, dot).c_str());
        // Rounds up to whole KB: 1 byte gives 1, 1024 bytes give 1, 1025 give 2. An empty file
        // gives 0.
        std::snprintf(text, sizeof text, "%llu KB",
                      static_cast<unsigned long long>(
                          (files[static_cast<std::size_t>(r - 1)].size + 1023) / 1024));
        gui().setCellText(r, 2, text);
        gui().setCellText(r, 8, name.c_str());
        if (name == k.kitChosenFileName) {
            k.kitChosenFile = r;
            gui().setRowColour(r, 1, 0xFF00F000);
        }
    }
    if (k.raceFilesSort != 0) gui().restoreTableSort(k.raceFilesSort);
    gui().setTableScroll(raceFileTable, k.raceFilesScroll);
    gui().finishTable(0);

    drawRunnerTable();
    // A loaded race alone isn't enough; its file must also be in the list shown. Switching between
    // league and game races clears the chosen file, so both buttons then get the other state
    // although the race is still held.
    const bool ready = k.kitRaceLoaded && k.kitChosenFile != 0;
    gui().addButton(watchButton, 2, 10, 700, "Watch race", 0, ready ? 4 : 2, false, 2, 255);
    gui().addButton(cardButton, 2, 160, 700, "Form card", 0, ready ? 4 : 2, false, 2, 255);
    if (k.kitRaceLoaded && k.kitRaceNotes[0] != '\0') {
        gui().bindCanvas();
        gui().selectStyle(15);
        gui().printBoxed(k.kitRaceNotes, guiRect{320, 735, 1014, 765});
    }
}

std::int32_t updateKitRaceFilesScreen() {
    raceKitState& k = theRaceKit;
    // Scroll and sort are saved before any return, because a rebuild makes new tables and restores
    // them from these fields.
    k.raceFilesScroll = gui().tableScroll(raceFileTable);
    k.runnersScroll = gui().tableScroll(runnerTable);
    k.raceFilesSort = gui().tableSortState(raceFileTable);

    if (in().tableId == raceFileTable && in().rowKey >= 1) {
        // The list can be sorted, so the key is first turned into the current row. Hidden column 8
        // then gives the full file name, extension included.
        const int row = gui().findTableRow(raceFileTable, in().rowKey);
        const std::string name = textOr(gui().tableCellText(raceFileTable, row, 8));
        // On failure the screen isn't rebuilt and the chosen file name keeps its old value.
        if (!loadRaceFile(name.c_str())) {
            gui().showTimedMessage(locText(587), 2, 0, 0);
            return 0;
        }
        // Notes follow a successful race load. Returning this screen's own id then rebuilds it,
        // which fills the runner table and marks the row of the new name.
        loadRaceNotes(name.c_str());
        k.kitChosenFileName = name;
        return screenKitRaceFiles;
    }
    // The runner table isn't sortable, so the row key is the runner number itself. It is held to
    // both the card's runner count and the array size before it indexes horseId.
    if (in().tableId == runnerTable && k.kitRaceLoaded && in().rowKey >= 1 &&
        in().rowKey <= k.kitRaceRecord.card.runners && in().rowKey < formViewSlots) {
        const int horse = k.kitRaceRecord.card.horseId[in().rowKey];
        // Runners with horse id 0 have no form card to open, so a click on their name falls
        // through and does nothing here.
        if (in().column == 2 && horse != 0) {
            gameSetupBlock.params.horseId = horse;
            gameSetupBlock.params.listMode = 0;
            kitViewMode = true;
            return screenFormCard;
        }
        if (in().column == 3 && horseHasPedigree(horse)) {
            gameSetupBlock.params.horseId = horse;
            kitViewMode = true;
            return screenPedigree;
        }
    }
    if (in().button == watchButton && k.kitRaceLoaded) {
        game().loadCardDetail();
        game().clearRaceStepTable(theViewStepTable);
        kitViewMode = true;
        return screenRaceView;
    }
    if (in().button == cardButton && k.kitRaceLoaded) {
        gameSetupBlock.params.listMode = 0;
        // The viewer shows the race file's card as the kit holds it.
        viewerCard() = k.kitRaceRecord;
        gameSetupBlock.params.cardLoaded = 1;
        kitViewMode = true;
        return screenFormCard;
    }
    if (in().bulletChecked == leagueItem || in().bulletChecked == gameItem) {
        const std::uint8_t mode = in().bulletChecked == leagueItem ? 1 : 0;
        // Clicking the kind already shown keeps the chosen file and the scroll. A real change
        // drops both, since they belong to the other folder's list; the sort state is kept.
        if (mode != k.kitLeagueMode) {
            k.kitLeagueMode = mode;
            k.kitChosenFile = 0;
            k.kitChosenFileName.clear();
            k.raceFilesScroll = 0;
        }
        return screenKitRaceFiles;
    }
    if (in().bulletUnchecked == leagueItem || in().bulletUnchecked == gameItem)
        return screenKitRaceFiles;  // one of the two stays chosen

    // The note line of the runner under the pointer.
    if (in().tableUnderMouse == runnerTable && in().column == 4) {
        // Runner r has note line r - 1. The list may be shorter than the table, or empty, so r is
        // checked against its size.
        const int r = in().rowKey;
        if (r >= 1 && r <= static_cast<int>(k.kitNoteLines.size()))
            gui().setTipText(k.kitNoteLines[static_cast<std::size_t>(r - 1)].c_str());
    }
    return 0;
}

// ---- Screen 62.

void buildKitHorsesScreen() {
    drawTitle("Horse files");
    drawBackButton();
    drawFlatJumpsToggle(930, 75, false);
    // The totals come first because the trainer table prints horse counts from them, and the popup
    // below uses them too. Rebuilding after the flat or jumps choice changes refreshes them.
    gatherTotals();
    drawTrainerTable();
    drawHorseTable();
    gui().addInputBox(8, ratingBox, 250, 708, 0, "Rating: ", 3, true, false, false, 0, 0, 2);
    gui().addInputBox(9, trainerNameBox, 420, 708, 0, "Trainer: ", 30, true, true, true, 0, 0, 2);
    gui().addButton(summaryButton, 2, 10, 739, "Write summary", 0, 4, false, 2, 255);
    drawTrainerPopup();
}

std::int32_t updateKitHorsesScreen() {
    raceKitState& k = theRaceKit;
    k.trainersScroll = gui().tableScroll(trainerTable);
    k.horsesScroll = gui().tableScroll(horseTable);
    k.horsesSort = gui().tableSortState(horseTable);

    if (in().button == summaryButton) {
        // There are three outcomes: written, failed, and neither. If writeKitSummary returns false
        // without setting failed, no message is shown.
        bool failed = false;
        if (writeKitSummary(failed))
            gui().showTimedMessage("Summary file written", 2, 0, 0);
        else if (failed)
            gui().showTimedMessage("Summary file could not be written", 2, 0, 0);
        return 0;
    }
    if (in().inputDone == ratingBox) {
        const char* text = gui().inputBoxText(ratingBox);
        // Leaving the box empty changes no rating and only rebuilds the screen. Text without
        // leading digits reads as 0 through atoi and is passed on as that rating.
        if (text != nullptr && text[0] != '\0') {
            const kitEditResult r = setKitHorseRating(k.kitChosenHorse, std::atoi(text));
            if (r == kitEditResult::failed)
                gui().showTimedMessage("The horse file could not be written", 2, 0, 0);
        }
        return screenKitHorseFiles;
    }
    if (in().inputDone == trainerNameBox) {
        const kitEditResult r =
            setKitTrainerName(k.kitChosenHorse, gui().inputBoxText(trainerNameBox));
        // A rejected name changes nothing in the lists, so the box is hidden and the screen stays.
        // Any other result rebuilds it, as a new trainer name can alter both tables and the
        // totals.
        if (r == kitEditResult::badName) {
            gui().showTimedMessage("Invalid trainer name", 2, 0, 0);
            gui().showInputBox(trainerNameBox, false);
            return 0;
        }
        if (r == kitEditResult::failed)
            gui().showTimedMessage("The horse file could not be written", 2, 0, 0);
        return screenKitHorseFiles;
    }
    // The limit is the trainer count plus 1 for the All trainers row. A click on row 1 gives
    // filter 0, and row 4 gives filter 3. This table isn't sortable, so key and row are the same.
    if (in().tableId == trainerTable && in().rowKey >= 1 &&
        in().rowKey <= static_cast<int>(k.kitTrainers.size()) + 1) {
        k.kitTrainerFilter = in().rowKey - 1;
        // Another filter gives another list of horses, so the old scroll position no longer fits.
        k.horsesScroll = 0;
        return screenKitHorseFiles;
    }
    if (in().tableId == horseTable && in().rowKey >= 1) {
        const int slot = slotOfRow(in().rowKey);
        // Covers the 0 from slotOfRow as well as a number beyond the kit's horses, before the slot
        // is used as a horse id.
        if (slot < 1 || slot > k.kitHorseCount) return 0;
        switch (in().column) {
            case 1:
                gameSetupBlock.params.horseId = slot;
                setListModeByGame();
                kitViewMode = true;
                return screenFormCard;
            case 2: {
                // Unlike the name column, the pedigree cell is blank for some horses, so the view
                // is read again and a click on a blank cell does nothing.
                horseView h;
                if (!game().getHorseView(h, slot, nullptr, true) || h.pedigreeSizes[0] == 0)
                    return 0;
                gameSetupBlock.params.horseId = slot;
                kitViewMode = true;
                return screenPedigree;
            }
            case 4:
                // The box is finished in a later update, so the horse has to be remembered here;
                // the edit is applied to kitChosenHorse. The other box is hidden so that only one
                // edit is open at a time.
                k.kitChosenHorse = slot;
                k.kitChosenRow = in().rowKey;
                gui().showInputBox(ratingBox, false);
                openBox(trainerNameBox, textOr(game().getTrainerName(kitHorseTrainer(slot))));
                return 0;
            case 6:
                k.kitChosenHorse = slot;
                k.kitChosenRow = in().rowKey;
                gui().showInputBox(trainerNameBox, false);
                // The rating box opens empty, not with the current rating, so finishing it without
                // typing leaves the horse unchanged.
                openBox(ratingBox, "");
                return 0;
            default:
                return 0;
        }
    }
    return 0;
}

// Returns false without touching the wiring when no race is loaded. Otherwise the kit settings
// must be in place before watchImportedRace, which is handed only the race record.
bool watchKitRace() {
    raceKitState& k = theRaceKit;
    if (!k.kitRaceLoaded) return false;
    raceViewWiring.kitRaceMode = true;
    // No horse file is written back after a kit race.
    raceViewWiring.kitWriteBack = false;
    raceViewWiring.kitHorsePaths = nullptr;
    raceViewWiring.kitMusicPath = k.kitSoundPath;
    return watchImportedRace(k.kitRaceRecord);
}
