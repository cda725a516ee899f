/*
 * Builds and updates the training page: a table of the viewed player's horses, the training notes
 * of one shown horse, and a panel that sets up a trial gallop. A build loads the player and yard
 * into one file-wide state object and draws from it; an update copies the input back into that
 * state and answers with a screen to go to, its own page for a rebuild, or 0 to stay. Ticks for
 * the gallop and its lead are kept by list row, the shown horse by its reference. An update works
 * on the list loaded by the last build, so the build must come first.
 */
#include "app/training_screen.h"

#include <algorithm>
#include <cstdint>

#include "app/horse_details.h"
#include "game_interface/game_engine.h"
#include "game_interface/horse_views.h"
#include "game_interface/trainer_views.h"
#include "gui/gui_manager.h"
#include "gui/gui_rect.h"
#include "gui/gui_texts.h"
#include "gui/screen_chrome.h"
#include "gui/screen_setup.h"
#include "util/text_format.h"
#include "screens/screen_access.h"

// Defined outside the unnamed namespace, so other files can reach it. The trial gets this table of
// its own, apart from the day's todayMeetings.
meetingTable gallopMeetings;

namespace {

enum trainingTable : std::int32_t { horseTable = 1, dataTable = 2, gallopTable = 3 };
// followCheckItems loops from the first of these to the last, so the ids must stay consecutive
// with all-weather lowest and fences highest.
enum gallopItem : std::int32_t { allWeatherItem = 1, hurdlesItem = 2, fencesItem = 3 };
constexpr std::int32_t distanceList = 1;
constexpr std::int32_t startButton = 141;
constexpr std::int32_t checkImage = 5, distanceListImage = 1;

// Table columns count from 1. Those without a name here, 4 to 11, are written by plain number in
// horseRow, so moving a column means changing both places and the layout table.
enum horseColumn : std::int32_t {
    formColumn = 1,
    noteColumn = 2,
    nameColumn = 3,
    levelColumn = 12,
    emphasisColumn = 13,
    sessionColumn = 14,
    fieldColumn = 15,
    leadColumn = 16,
    shownColumn = 17,
};
// Entry c - 1 lays out table column c. The header is a text number for locText. The widths add up
// to 985 against a table width of 1008, so there is little room to widen one.
struct columnLayout {
    std::int32_t width, header, tip;
};
// The ratings' heading and its sort arrow take six pixels of the next
// entry's room, or the arrow would touch the trip's heading.
constexpr columnLayout columns[17] = {
    {59, 163, 75}, {6, 1, 0},     {180, 181, 76}, {40, 168, 79}, {0, 1, 80},   {105, 174, 80},
    {61, 177, 65}, {55, 179, 33}, {290, 185, 82}, {17, 201, 34}, {32, 1, 0},   {20, 654, 229},
    {20, 1, 230},  {30, 1, 231},  {20, 658, 234}, {30, 1, 235},  {20, 1, 232},
};
constexpr std::int32_t tableX = 10, tableY = 108, tableWidth = 1008, visibleRows = 20;
// The gallop panel sits a little higher than the table's 21 rows would let
// it, so that the panels below keep their caption tabs clear of it.
constexpr std::int32_t gallopY = 436, gallopTextY = gallopY + 4, goingY = gallopY + 20;
constexpr std::int32_t rowHeight = 15;

// Checked in clickInTable when a horse is added, so a full field can still have horses taken out.
constexpr int fieldLimit = 30;
// Lengths of the two distance lists. Flat item n is 4 + n furlongs, 5 to 16; over obstacles it is
// 14 + 2n, 16 to 24. drawGallopDistances and gallopFurlongs both hold these formulas and must
// agree.
constexpr int flatDistances = 12, jumpsDistances = 5;
constexpr std::uint32_t todayColour = 0xFFFC0FB9;

// Survives rebuilds and visits to other pages; resetTrainingSelection puts it back to its
// defaults.
struct trainingState {
    // By row of the viewed player's horse list.
    std::uint8_t gallopSelected[trainerView::horseSlots] = {};
    // A horse reference, 0 for none. The field after it lets showHorse tell a new choice from a
    // repeated click.
    int shownHorse = 0;
    int lastShownHorse = 0;
    // Row of the lead horse, 0 for none. It may point at a row that is not ticked for the gallop;
    // startGallopTrial then finds no lead.
    int leadRow = 0;
    // Counts from 1 within whichever distance list is in use; 0 means nothing is chosen.
    int gallopDistanceIndex = 0;
    std::uint8_t gallopAllWeather = 0, gallopHurdles = 0, gallopFences = 0;
    std::int32_t trainingTableScroll = 0;
    trainerView player;
    yardView yard;
};

trainingState state;

gameSetup& setup() {
    return gameSetupBlock;
}
// Used as an index into the per-discipline pairs of a horse's figures, so any setting other than 1
// is folded to 0.
int viewDiscipline() {
    return setup().viewDiscipline == 1 ? 1 : 0;
}
bool simpleTraining() {
    return setup().simpleTraining != 0;
}
bool yardHasAllWeather() {
    return state.yard.upgrades[1] != 0;
}
// One yard upgrade gates both the hurdles and the fences item.
bool yardHasJumpSchool() {
    return state.yard.upgrades[2] != 0;
}
bool overObstacles() {
    return state.gallopHurdles != 0 || state.gallopFences != 0;
}

// Rows of the list as it stands; a selection kept on a row past a shorter
// list is left out.
int listRows() {
    // Row 0 holds the headings, so the last usable index of an array with horseSlots entries is
    // horseSlots - 1. A negative count gives no rows.
    return std::clamp(state.player.horseCount, 0, trainerView::horseSlots - 1);
}
// Answers 0 for the heading row and for rows past the list, which callers take as no horse.
int horseAtRow(int row) {
    return row >= 1 && row <= listRows() ? state.player.horses[row] : 0;
}

// The player has to come first, as the yard is looked up by the stable number in the player's
// view.
void loadPlayer() {
    game().getPlayerView(state.player, setup().viewedPlayer);
    game().getYardView(state.yard, state.player.stableNumber);
}

// Answers a shared buffer that the next call with a positive value overwrites, so use the text
// before calling again. Zero and below give a dash.
const char* figureText(int value) {
    static char text[16];
    if (value <= 0) return "-";
    formatText10(text, "%i", value);
    return text;
}

// Fills one row; if the engine has no view of the horse the row stays blank. The row number also
// indexes the gallop ticks and the player's auction and retirement lists, so it must be the list
// row.
void horseRow(int row, int ref) {
    horseView horse;
    if (!game().getHorseView(horse, ref, nullptr, true)) return;
    const int d = viewDiscipline();
    char text[300];
    gui().setCellText(row, formColumn, textOr(horse.formFigures[d]));
    if (gui().noteText(ref, setup().viewedPlayer)) gui().setCellImage(1000, row, noteColumn, 0);
    formatTextBounded(text, sizeof text, "%s (%s)", textOr(horse.name),
                      figureText(horse.officialRating[d]));
    gui().setCellText(row, nameColumn, text);
    markLeadingHorse(row, nameColumn, true, horse, false);
    // At most one picture goes on the name: a listing for auction comes before one for retirement,
    // and that before being in an auction already.
    if (state.player.listedForAuction[row])
        gui().setCellImage(350, row, nameColumn, 0);
    else if (state.player.listedToRetire[row])
        gui().setCellImage(351, row, nameColumn, 0);
    else if (game().isHorseInAuction(ref))
        gui().setCellImage(352, row, nameColumn, 0);
    formatText20(text, "%i", horse.age);
    gui().setCellText(row, 4, text);
    if (horse.sex >= 1 && horse.sex <= 5) gui().setCellImage(339 + horse.sex, row, 4, 0);
    // With d = 1 this reads entries 3 and 7 of the first array and entry 3 of the second.
    formatTextBounded(text, sizeof text, "%i/%i  %s%i", horse.counterPairsCF[2 + d],
                      horse.counterPairsCF[6 + d], game().getCurrencyText(),
                      horse.counterPairsAB[2 + d]);
    gui().setCellText(row, 6, text);
    horseRatingsText(horse, d, text, sizeof text);
    gui().setCellText(row, 7, text);
    gui().setCellText(row, 8, textOr(game().getDistanceText(horse.bestDistance[d])));
    if (horse.entryCount > 0) {
        const bool today = horseNextEntryText(horse, d, text, sizeof text);
        gui().setCellText(row, 9, text);
        if (today) gui().setRowColour(row, 9, todayColour);
    }
    // An injured horse shows its remaining days in column 11. Otherwise column 11 stays empty and
    // column 10 shows readiness, clamped to 0 to 3, as picture 102 to 105.
    if (horse.injuryDays > 0) {
        gui().setCellImage(100, row, 10, 0);
        formatText20(text, "%i", horse.injuryDays);
        gui().setCellText(row, 11, text);
    } else {
        gui().setCellImage(102 + std::clamp<int>(horse.readiness, 0, 3), row, 10, 0);
    }
    if (!simpleTraining()) {
        // Levels 0 to 3 give pictures 49 to 52. Emphasis is clamped from 1 instead, giving 60 to
        // 62, and sessions give 65 to 68. The clamps keep an odd value off unrelated pictures.
        gui().setCellImage(49 + std::clamp(game().getHorseTrainingLevel(ref), 0, 3), row,
                           levelColumn, 0);
        gui().setCellImage(59 + std::clamp(game().getHorseTrainingEmphasis(ref), 1, 3), row,
                           emphasisColumn, 0);
        gui().setCellImage(65 + std::clamp(game().getHorseSpecialTraining(ref), 0, 3), row,
                           sessionColumn, 0);
    }
    gui().setCellImage(state.gallopSelected[row] ? 263 : 262, row, fieldColumn, 0);
    gui().setCellImage(row == state.leadRow ? 271 : 270, row, leadColumn, 0);
    gui().setCellImage(ref == state.shownHorse ? 81 : 80, row, shownColumn, 0);
}

// Runs on a full build and again from updateTrainingScreen when a note is saved. Cells go in
// between addTable and finishTable, and the player's saved sort is applied once the rows exist.
void drawTrainingTable() {
    const int rows = listRows();
    gui().bindCanvas();
    gui().addTable(horseTable, true, 1, tableX, tableY, tableWidth, visibleRows, rows, 17,
                   rowHeight, false, 0);
    char caption[200];
    formatTextBounded(caption, sizeof caption, "%s (training)", locText(187));
    gui().drawTableCaption(caption, false);
    const bool simple = simpleTraining();
    for (int c = 1; c <= 17; ++c) {
        columnLayout col = columns[c - 1];
        // With simple training the three work columns lose their headings. Column 12 keeps its
        // width as a blank gap and the next two shrink to nothing. The layout is copied first, so
        // the constant table is untouched.
        if (simple && c >= levelColumn && c <= sessionColumn) {
            col.header = 1;
            if (c != levelColumn) col.width = col.tip = 0;
        }
        // The picture columns' headers run on over their neighbours' empty ones.
        const bool pictures = c >= 10;
        gui().setColumn(c, col.width, 0, true, !pictures, col.tip, 0, !pictures);
        gui().setCellText(0, c, locText(col.header));
    }
    for (int row = 1; row <= rows; ++row) horseRow(row, state.player.horses[row]);
    gui().finishTable(horseTable);
    gui().restoreTableSort(setup().stableSort[std::clamp(setup().viewedPlayer, 1, 6) - 1]);
}

// Leaves the given style selected, which matters to code that measures or boxes text afterwards.
void printIn(std::int32_t style, const char* text, std::int32_t x, std::int32_t y) {
    gui().selectStyle(style);
    gui().printAt(textOr(text), x, y);
}

// The current work: a special session's text, else the level's with the
// emphasis named.
void printCurrentTraining(int ref) {
    const int session = game().getHorseSpecialTraining(ref);
    char text[300];
    if (session >= 1 && session <= 3) {
        copyTextBounded(text, sizeof text, locText(654 + session));
    } else {
        // Text numbers run backwards from the level: 1 gives 78, 2 gives 77 and 3 gives 76. A
        // level of 0 is described as 1.
        const int level = std::clamp(game().getHorseTrainingLevel(ref), 1, 3);
        const int emphasis = game().getHorseTrainingEmphasis(ref);
        formatTextBounded(text, sizeof text, "%s%s", locText(79 - level),
                          emphasis == 2   ? " (stamina emphesis)."
                          : emphasis == 3 ? " (speed emphesis)."
                                          : "");
    }
    printIn(2, text, 664, 525);
}

// Draws nothing when no horse is shown or its view can't be read. The view is loaded into the
// shared object, replacing what that held.
void drawTrainingData() {
    const int ref = state.shownHorse;
    if (ref == 0) return;
    horseView& view = sharedHorseView;
    if (!game().getHorseView(view, ref, nullptr, false)) return;
    drawHorseStats(4, 504);
    // Its frame ends with the training data's, above the screen's edge.
    drawHorseDetails(134, 524, false, false, &view, true, 0, 25);
    gui().bindCanvas();
    gui().addTable(dataTable, true, 1, 518, 524, 500, 15, 0, 1, rowHeight, false, 0);
    char text[300];
    formatTextBounded(text, sizeof text, "Training data for %s", textOr(view.name));
    gui().drawTableCaption(text, false);
    gui().finishTable(dataTable);
    printIn(4, "Current training:", 524, 525);
    printCurrentTraining(ref);
    if (game().getHorseSpecialTraining(ref) == 0) {
        // The three levels' notes, a line each at the font's height.
        for (int k = 0; k < 3; ++k) printIn(4, locText(79 + k), 534, 541 + 15 * k);
    }
    printIn(4, "Estimated training potential:", 524, 590);
    const struct {
        const char* label;
        const char* value;
        std::int32_t y;
    } skills[] = {{"Jumping:", view.jumpingCapText, 606},
                  {"Agility:", view.furtherSkillText, 621},
                  {"Starting:", view.stallsSkillText, 636}};
    for (const auto& s : skills) {
        printIn(4, s.label, 534, s.y);
        gui().selectStyle(4);
        // The label is measured while style 4 is still selected, because printIn switches to style
        // 2 only after its arguments are worked out. The value starts 8 pixels past the label.
        printIn(2, s.value, 534 + gui().textWidth(s.label) + 8, s.y);
    }
    printIn(4, locText(248), 524, 656);
    gui().selectStyle(2);
    guiRect box{524, 672, 1014, 754};
    gui().printBoxed(textOr(view.conditionComment), box);
    // Advice shares the comment's box, starting 32 pixels lower with the same bottom edge.
    if (view.advice && *view.advice) {
        box.top += 32;
        gui().printBoxed(view.advice, box);
    }
    if (yardHasAllWeather() && view.flags != 0) printIn(2, locText(659), 524, 736);
}

void drawGallopDistances() {
    const bool obstacles = overObstacles();
    const int items = obstacles ? jumpsDistances : flatDistances;
    // An index the shorter list lacks shows as none, which runs the first.
    if (state.gallopDistanceIndex > items) state.gallopDistanceIndex = 0;
    gui().addDropList(distanceListImage, distanceList, 255, 116, gallopTextY, 0, locText(141), 47);
    for (int n = 1; n <= items; ++n) {
        // Item 3 is 20 furlongs over obstacles but 7 on the flat, so the list must be rebuilt when
        // the surface changes.
        const int furlongs = obstacles ? 14 + 2 * n : 4 + n;
        gui().setDropListItem(n, textOr(game().getDistanceText(furlongs)));
    }
    gui().selectDropListItem(distanceList, state.gallopDistanceIndex);
    // Read back so that the state matches what the list really shows.
    state.gallopDistanceIndex = gui().dropListSelection(distanceList);
}

void drawGallopSettings() {
    gui().bindCanvas();
    gui().addTable(gallopTable, true, 1, 10, gallopY, 1008, 2, 0, 1, 18, false, 0);
    gui().drawTableCaption("Gallop (trial) settings", true);
    gui().finishTable(gallopTable);
    gui().addImageButton(startButton, 948, gallopY + 2, 4, false, 233);
    char text[200];
    formatTextBounded(text, sizeof text, "Gallops (turf) going: %s.  All runners carry 9st.",
                      textOr(state.yard.gallopsGoingText));
    printIn(2, text, 16, goingY);
    printIn(2, "Distance: ", 16, gallopTextY);
    drawGallopDistances();
    // Ticks outlast a rebuild, so those the loaded yard has no facility for are cleared. Otherwise
    // they would still reach the trial with no item on the page to untick.
    if (!yardHasAllWeather()) state.gallopAllWeather = 0;
    if (!yardHasJumpSchool()) state.gallopHurdles = state.gallopFences = 0;
    const struct {
        std::int32_t id, x;
        const char* label;
        std::uint8_t value;
        bool offered;
    } items[] = {
        {allWeatherItem, 310, "Use A/W (dirt) gallops: ", state.gallopAllWeather,
         yardHasAllWeather()},
        {hurdlesItem, 510, "Use hurdles: ", state.gallopHurdles, yardHasJumpSchool()},
        {fencesItem, 710, "Use fences: ", state.gallopFences, yardHasJumpSchool()},
    };
    for (const auto& item : items) {
        if (!item.offered) continue;
        gui().addBullet(checkImage, item.id, 0, 255, item.x, gallopTextY + 2, 4, false, item.label,
                        1, 0, 0, 2, 3, 0);
        gui().setBulletChecked(item.id, item.value != 0);
    }
}

// The horse becomes the one shown; answers whether that changed it.
bool showHorse(int ref) {
    state.shownHorse = ref;
    if (ref == state.lastShownHorse) return false;
    state.lastShownHorse = ref;
    return true;
}

// Answers 0 when nothing needs redrawing, this page's id for a rebuild, or another page to open. A
// click on the headings finds no horse and ends at once.
screenId clickInTable(int row, int column) {
    const int ref = horseAtRow(row);
    if (ref == 0) return 0;
    screenParams& p = setup().params;
    switch (column) {
        case formColumn:
            showHorse(ref);
            p.horseQuery = textOr(game().getHorseName(ref));
            // These two are zeroed by hand because the clearing at the end of buildScreen does not
            // cover them.
            p.queryFlag = 0;
            p.personId = 0;
            setListModeByView();
            return screenFormCard;
        case nameColumn:
            showHorse(ref);
            p.horseId = ref;
            return screenHorseData;
        case fieldColumn:
            if (!state.gallopSelected[row] && gallopFieldCount() >= fieldLimit) {
                gui().showTimedMessage("Gallops field full!", 3, 0, 0);
                showHorse(ref);
                return screenTraining;
            }
            state.gallopSelected[row] = state.gallopSelected[row] ? 0 : 1;
            showHorse(ref);
            return screenTraining;
        case levelColumn:
        case emphasisColumn:
        case sessionColumn:
            // Column 12 still has width in simple training, so a click can land there and must
            // change nothing.
            if (simpleTraining()) return 0;
            if (column == levelColumn) {
                game().cycleHorseTrainingLevel(ref);
            } else if (column == emphasisColumn) {
                game().setHorseTrainingEmphasis(ref, game().getHorseTrainingEmphasis(ref) + 1);
            } else {
                // A click on the session column moves two things on: the special session and then
                // the training level.
                game().setHorseSpecialTraining(ref, game().getHorseSpecialTraining(ref) + 1);
                game().cycleHorseTrainingLevel(ref);
            }
            showHorse(ref);
            return screenTraining;
        case leadColumn:
            state.leadRow = row;
            showHorse(ref);
            return screenTraining;
        case shownColumn:
            // Clicking the horse already shown causes no rebuild.
            return showHorse(ref) ? screenTraining : 0;
        default:
            return 0;
    }
}

// At most one of the three surfaces; answers whether any item changed.
bool followCheckItems(const frameInput& in) {
    const std::uint8_t before[3] = {state.gallopAllWeather, state.gallopHurdles,
                                    state.gallopFences};
    const std::int32_t checked = in.bulletChecked;
    // The newest tick wins: with hurdles on, ticking fences unchecks items 1 and 2 and leaves only
    // fences. Unticking an item may leave none. The states are read back only after this, so they
    // hold the final choice.
    if (checked >= allWeatherItem && checked <= fencesItem)
        for (std::int32_t id = allWeatherItem; id <= fencesItem; ++id)
            if (id != checked) gui().uncheckBullet(id);
    state.gallopAllWeather = gui().isBulletChecked(allWeatherItem) ? 1 : 0;
    state.gallopHurdles = gui().isBulletChecked(hurdlesItem) ? 1 : 0;
    state.gallopFences = gui().isBulletChecked(fencesItem) ? 1 : 0;
    return before[0] != state.gallopAllWeather || before[1] != state.gallopHurdles ||
           before[2] != state.gallopFences;
}

}  // namespace

void resetTrainingSelection() {
    // Also empties the loaded player and yard, so there are no rows until the next build.
    state = trainingState{};
}

int gallopFieldCount() {
    int n = 0;
    for (int row = 1; row <= listRows(); ++row)
        if (state.gallopSelected[row]) ++n;
    return n;
}

int gallopFurlongs() {
    // A choice outside the current list counts as its first item: 5 furlongs on the flat, 16 over
    // obstacles.
    const int items = overObstacles() ? jumpsDistances : flatDistances;
    const int item = state.gallopDistanceIndex >= 1 && state.gallopDistanceIndex <= items
                         ? state.gallopDistanceIndex
                         : 1;
    return overObstacles() ? item * 2 + 14 : item + 4;
}

int shownTrainingHorse() {
    return state.shownHorse;
}

// The answer's meaning depends on countOnly: the number of horses ticked, with no message shown,
// or else 1 for a trial set up and 0 for a refusal.
int startGallopTrial(bool countOnly) {
    int horses[trainerView::horseSlots] = {};
    int n = 0, lead = 0;
    for (int row = 1; row <= listRows(); ++row) {
        if (!state.gallopSelected[row]) continue;
        horses[n++] = state.player.horses[row];
        // The lead is a place in the packed field, counted from 1, not a row. With rows 2, 5 and 9
        // ticked and row 5 leading, it is 2.
        if (row == state.leadRow) lead = n;
    }
    if (countOnly) return n;
    if (lead == 0) {
        gui().showTimedMessage("No lead horse selected!", 3, 0, 0);
        return 0;
    }
    if (n < 2) {
        gui().showTimedMessage("Failed to initialise gallops!", 3, 0, 0);
        return 0;
    }
    if (game().setUpGallopTrial(n, horses, gallopMeetings, state.gallopAllWeather != 0,
                                state.gallopHurdles != 0, state.gallopFences != 0, gallopFurlongs(),
                                lead))
        return 1;
    gui().showTimedMessage("Only one gallops session per day!", 3, 0, 0);
    return 0;
}

// In a betting game only the header, help and back button are drawn. updateTrainingScreen leaves
// early on the same test, as there is no table to read.
void buildTrainingScreen() {
    drawScreenHeader(true, false, true);
    drawHelpButton();
    if (setup().bettingGame != 0) {
        drawBackButton();
        return;
    }
    // Between the header's rule and the table's frame: lower, it would
    // cover the table's headings.
    drawFlatJumpsToggle(190, 64, false);
    loadPlayer();
    // A horse shown before it was sold is no longer the player's to show.
    bool kept = false;
    for (int row = 1; row <= listRows(); ++row) kept = kept || horseAtRow(row) == state.shownHorse;
    // Both fields are cleared together, so that the next horse clicked counts as a change.
    if (!kept) state.shownHorse = state.lastShownHorse = 0;
    drawTrainingTable();
    drawTrainingData();
    drawBackButton();
    drawGallopSettings();
    // Comes after the table has been made anew, to put back the scroll position saved by the last
    // update.
    gui().setTableScroll(horseTable, state.trainingTableScroll);
}

screenId updateTrainingScreen() {
    if (setup().bettingGame != 0) return 0;
    const frameInput& in = setup().input;
    // Scroll and distance are saved before the first way out below, since a rebuild draws from the
    // state and would otherwise lose them.
    state.trainingTableScroll = gui().tableScroll(horseTable);
    state.gallopDistanceIndex = gui().dropListSelection(distanceList);

    if (in.tableId == horseTable) {
        const screenId next = clickInTable(in.rowKey, in.column);
        if (next != 0) return next;
    }
    if (followCheckItems(in)) return screenTraining;

    if (in.button == startButton) {
        // The first call only counts, so too small a field gets its own message before the lead is
        // looked at.
        if (startGallopTrial(true) < 2) {
            gui().showTimedMessage("You must select at least two horses!", 2, 0, 0);
        } else if (startGallopTrial(false) == 1) {
            return screenRaceView;
        }
    }

    // The table is redrawn so that the note's mark appears or goes.
    if (saveNoteInput()) drawTrainingTable();
    if (in.tableUnderMouse == horseTable)
        handleNoteCell(horseTable, noteColumn, nameColumn, horseAtRow(in.rowKey));
    setup().stableSort[std::clamp(setup().viewedPlayer, 1, 6) - 1] =
        gui().tableSortState(horseTable);
    return 0;
}
