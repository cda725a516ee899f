// Screen 22: the breeding stock and the public stud, the chosen pair's
// panels, the mated and in-foal mares and the mating itself.

#include "app/breeding_screen.h"

#include <cstring>
#include <string>
#include <vector>

#include "app/format_checks.h"
#include "app/horse_details.h"
#include "app/screens.h"
#include "game_interface/course_views.h"
#include "game_interface/form_views.h"
#include "game_interface/game_engine.h"
#include "game_interface/horse_views.h"
#include "game_interface/trainer_views.h"
#include "gui/gui_manager.h"
#include "gui/gui_texts.h"
#include "gui/screen_chrome.h"
#include "gui/screen_setup.h"
#include "util/text_format.h"
#include "screens/screen_access.h"

namespace {

// Ids are unique within one widget kind, not across kinds: matedTable, mareList and firstStudFlag
// are all 1. Each is passed to the calls, or compared with the input field, of its own kind, so a
// new id has to avoid the others in its own group.
enum breedingWidget : std::int32_t {
    // Tables.
    matedTable = 1,
    inFoalTable = 2,
    trainingTable = 3,
    stockTable = 4,
    featureTable = 5,
    pairFrame = 6,
    firstPanelTable = 7,
    secondPanelTable = 8,
    // Drop-downs.
    mareList = 1,
    stallionList = 2,
    // Check items.
    firstStudFlag = 1,
    secondStudFlag = 2,
    includeNonOwnedItem = 3,
    // Buttons.
    closeFeatureButton = 33,
    confirmButton = 85,
    firstPedigreeButton = 100,
    firstDataButton = 101,
    secondDataButton = 102,
    secondPedigreeButton = 103,
    firstFeatureButton = 106,
    secondFeatureButton = 107,
};

constexpr std::uint32_t white = 0xFFFFFFFF, yellow = 0xFFFAFA00, grey = 0xFFB0B0B0;
constexpr std::int32_t rowHeight = 16;
constexpr std::int32_t bulletImage = 5, listImage = 1;
constexpr std::int32_t monthsToFoaling = 14;
// Own and public ids in the stock table are positive, so -1 cannot be taken for a horse. It marks
// the divider row both in stockRows and in the key column.
constexpr std::int32_t labelRowKey = -1;
// Widget states: shown but inert, and active.
constexpr std::int32_t inert = 2, active = 4;

// link does two jobs: it makes the column clickable and picks yellow over white. The builders test
// header against 1 before calling locText, so text 1 is never looked up for a heading. A width of
// 0 is used for columns that carry row keys.
struct columnLayout {
    std::int32_t width, header;  // header: GUI text, 1 none
    bool link;
};
// Breeding stock: pedigree, name, age/sex, career, places, rating, ready,
// mating, indicator, stud, key.
constexpr columnLayout stockColumns[] = {
    {20, 1, true},    {190, 133, true}, {70, 182, false}, {150, 174, false},
    {70, 175, false}, {45, 178, false}, {100, 1, false},  {180, 378, false},
    {75, 200, false}, {90, 379, false}, {0, 1, false},
};
// Feature wins: date, -, race, going and runners, course, prize, keys.
constexpr columnLayout featureColumns[] = {
    {105, 267, false}, {10, 1, false}, {315, 271, true}, {170, 397, false}, {150, 399, true},
    {120, 189, false}, {0, 1, false},  {0, 1, false},    {0, 1, false},     {0, 1, false},
};

// A parent's controls: panel, stud flag, feature wins, data screen, pedigree.
struct parentLayout {
    std::int32_t panelY, table, flagItem, flagY, featureButton, dataButton, buttonY, pedigreeButton;
};
// A table's caption tab is canvas, which an opaque table covers, so each
// tab sits clear of the opaque table above it. The panels are 256 high: the
// first starts below the stock table's foot, the second ends at the
// screen's, its tab over the first panel's empty foot, which shows through.
// The flags and buttons keep their places in the panels.
constexpr std::int32_t firstPanelY = 244, secondPanelY = 506;
constexpr std::int32_t panelRows = 28;  // 9-pixel rows: the panels' 256 pixels
// The flag sits 181 pixels and the buttons 211 below the top of their panel: 425 and 455 for the
// first parent, 687 and 717 for the second. Moving a panel's constant moves its controls with it.
constexpr parentLayout parents[2] = {
    {firstPanelY, firstPanelTable, firstStudFlag, firstPanelY + 181, firstFeatureButton,
     firstDataButton, firstPanelY + 211, firstPedigreeButton},
    {secondPanelY, secondPanelTable, secondStudFlag, secondPanelY + 181, secondFeatureButton,
     secondDataButton, secondPanelY + 211, secondPedigreeButton},
};
// The stock table shows five rows; the column below it starts under its
// foot, each table 40 pixels below the one above for its tab.
constexpr std::int32_t stockRowsShown = 5;
// These work out at 240, 371 and 561. The training table also uses inFoalY: the in-foal table runs
// from x 38 to 238, and the training table starts beside it at 245.
constexpr std::int32_t pairFrameY = 240, matedY = pairFrameY + 131, inFoalY = matedY + 190;

// What must outlive a rebuild of the screen. The parents hold horse ids and last from build to
// build, while the choices are positions in the drop-downs and are worked out again from the ids
// each time. Row vectors describe the tables as last built and turn a clicked row key back into
// ids.
struct breedingScreenState {
    std::int32_t firstParent = 0, secondParent = 0;
    std::int32_t mareChoice = 0, stallionChoice = 0;
    // Drop-down items count from 1, so item k is entry k and slot 0 stays unused; hence the extra
    // element.
    std::int32_t mareIds[breedingListCapacity + 1] = {};
    std::int32_t stallionIds[breedingListCapacity + 1] = {};
    std::int32_t mareCount = 0, stallionCount = 0;
    // Refreshed by settleParents at each build. Their sum is both the amount shown in the pair
    // frame and the amount handed to breedHorses.
    std::int64_t firstFee = 0, secondFee = 0;
    // Zero shows the stock table; a horse id puts that horse's feature wins in its place, at the
    // same position.
    std::int32_t featureWinsHorse = 0;
    std::uint8_t includeNonOwned = 0;
    // Whose pair it is: a stud horse id means another horse in another stock.
    std::int32_t pairPlayer = 0;
    // Table 4's sort, per player 1..6.
    std::int32_t stockSort[7] = {};
    // Tells a saved sort from none at all, since the number in stockSort cannot show that by
    // itself. Slot 0 takes a player number outside 1 to 6.
    bool stockSortSaved[7] = {};
    // Stud horse id by row key of table 4; the feature race, year and
    // course by row key of table 5.
    std::vector<std::int32_t> stockRows;
    struct featureRow {
        std::int32_t race, year, course;
    };
    std::vector<featureRow> featureRows;
    // Mare and mate by row key of table 1, mare of table 2.
    std::vector<std::pair<std::int32_t, std::int32_t>> matedRows;
    // Like the other row vectors it starts with a filler entry, so the table's 1-based row key is
    // the index.
    std::vector<std::int32_t> inFoalRows;
};
breedingScreenState state;

std::int32_t currentPlayer() {
    return gameSetupBlock.viewedPlayer;
}
// The trainer reference is not the player number. Calls about a stable's horses, such as
// getStudHorseView, take this one, while getPlayerView, nextStallionView and breedHorses take
// currentPlayer().
std::int32_t playerRow() {
    return game().getPlayerTrainerRef(currentPlayer());
}
// Folds each value other than 1 to 0, so the result can index the per-discipline fields, as in
// officialRating[d] or counterPairsCF[2 + d].
std::int32_t viewDiscipline() {
    return gameSetupBlock.viewDiscipline == 1 ? 1 : 0;
}
// One id range serves both sources: 1 up to firstPublicStud - 1 is the player's own stock, and
// public stallion n is firstPublicStud + n. An empty parent, id 0, counts as not owned.
bool ownStock(std::int32_t id) {
    return id >= 1 && id < firstPublicStud;
}

void formatCaption(char* out, std::size_t size, std::int32_t text, std::int32_t a, std::int32_t b,
                   bool two) {
    // The format comes from the texts file, so its placeholders are checked against the arguments
    // first. A text that does not take them is copied as it stands, without numbers, because
    // formatting it would read arguments of the wrong kind or number.
    const char* format = locText(text);
    if (two && formatTakes(format, "ii"))
        formatTextBounded(out, size, format, a, b);
    else if (!two && formatTakes(format, "i"))
        formatTextBounded(out, size, format, a);
    else
        copyTextBounded(out, size, format);
}

// The stud horse's view; its fee, or -1 when the id names no horse.
std::int64_t studView(std::int32_t id, horseView& view) {
    // Stops an unset parent (0) and the label key (-1) before they reach the game. Callers test
    // for a negative result and must not read the view after one.
    if (id <= 0) return -1;
    return game().getStudHorseView(playerRow(), view, id);
}

// Public ids are shifted back before the lookup: firstPublicStud + 3 asks for stallion 3.
const char* studName(std::int32_t id) {
    return textOr(id >= firstPublicStud ? game().getStallionName(id - firstPublicStud)
                                        : game().getStudHorseName(playerRow(), id));
}

// An unknown player counts as an empty stock, so the callers' loops from 1 to n simply do not run.
std::int32_t stockCount() {
    trainerView player;
    if (!game().getPlayerView(player, currentPlayer())) return 0;
    return player.breedingStockCount;
}

// drawParent sets this same size to 0 in its copy of the view, so there the question has to be
// asked first.
bool hasPedigree(const horseView& view) {
    return view.pedigreeSizes[0] > 0;
}

// Horses that cannot be bred from now are dropped; isBreedingMare then decides which of the two
// lists receives the id.
void appendCandidate(std::int32_t id, bool fromStock) {
    const std::int32_t row = playerRow();
    if (!game().canBreedFrom(row, id, fromStock)) return;
    const bool mare = game().isBreedingMare(row, id, fromStock);
    std::int32_t* ids = mare ? state.mareIds : state.stallionIds;
    std::int32_t& count = mare ? state.mareCount : state.stallionCount;
    // A drop-down holds 100 items: own stock comes first, the rest are left out.
    if (count >= breedingListCapacity) return;
    // Incrementing first puts the first id in slot 1. The check above lets count reach
    // breedingListCapacity at most, which is the last index of the array.
    ids[++count] = id;
}

// Own stock is added before the public stallions, so a full list loses public horses first.
void buildCandidateLists() {
    state.mareCount = state.stallionCount = 0;
    const std::int32_t n = stockCount();
    for (std::int32_t i = 1; i <= n; ++i) appendCandidate(i, true);
    if (state.includeNonOwned != 0) {
        const std::int32_t k = game().getStallionCount();
        for (std::int32_t i = 1; i <= k; ++i) appendCandidate(firstPublicStud + i, true);
    }
    // Positions from the previous lists mean nothing in the new ones. buildBreedingScreen finds
    // them again from the parents' ids once the drop-downs exist.
    state.mareChoice = state.stallionChoice = 0;
}

// Gives the 1-based position, or 0 when the id is not listed: with 4 in slot 1 and 9 in slot 2, id
// 9 gives 2 and id 7 gives 0. Callers read 0 as no selection.
std::int32_t itemOf(const std::int32_t* ids, std::int32_t count, std::int32_t id) {
    for (std::int32_t k = 1; k <= count; ++k)
        if (ids[k] == id) return k;
    return 0;
}

// emptyText heads a list that has candidates; a list with none gets text 395 in its place.
void addCandidateList(std::int32_t id, std::int32_t x, const std::int32_t* ids, std::int32_t count,
                      std::int32_t emptyText) {
    gui().addDropList(listImage, id, 255, x, pairFrameY + 22, 0,
                      locText(count > 0 ? emptyText : 395), 151);
    // The open list grows with its content up to 12 rows: 5 candidates give 5 rows, 40 give 12.
    gui().setDropListRows(count < 12 ? count : 12, false);
    for (std::int32_t k = 1; k <= count; ++k) gui().setDropListItem(k, studName(ids[k]));
}

// Fills one row from a view the caller has already found valid. Cells whose condition fails are
// left unset. The fee is shown for public studs alone; an own horse has its stud flag in that
// column.
void fillStockRow(std::int32_t r, std::int32_t id, const horseView& h, std::int64_t fee) {
    const int d = viewDiscipline();
    const std::int32_t row = playerRow();
    char text[200];
    if (hasPedigree(h)) gui().setCellImage(250, r, 1, 0);
    gui().setCellText(r, 2, textOr(h.name));
    markLeadingHorse(r, 2, true, h, false);
    setRegionCellIcon(r, 2, h.nationality, false);
    gui().setCellNumber(r, 3, h.age);
    gui().setCellImage(339 + h.sex, r, 3, 0);
    // The texts file's money sign (GUI text 211) is empty for every region:
    // the region's currency stands in its place.
    formatText200(text, "%i/%i  %s%lli", h.counterPairsCF[2 + d], h.counterPairsCF[6 + d],
                  game().getCurrencyText(), static_cast<long long>(h.counterPairsAB[2 + d]));
    gui().setCellText(r, 4, text);
    // Places are written for discipline 0 only; in the other view column 5 stays blank.
    if (d == 0) {
        formatText200(text, "%i/%i/%i", h.classPlaces[0][1], h.classPlaces[0][2],
                      h.classPlaces[0][3]);
        gui().setCellText(r, 5, text);
    }
    gui().setCellText(r, 6, game().getNumberText(h.officialRating[d]));
    if (game().canBreedFrom(row, id, true)) gui().setCellText(r, 7, locText(385));
    // The mating column has four outcomes: text 382 and the mate with more than one month on the
    // counter, text 383 and the mate at the last month, text 384 for an unmated horse that cannot
    // be bred from, and blank for one that can. breedingStateByte is a player number here, turned
    // into a trainer reference so that the mate is looked up in the right stock.
    if (h.mateRef != 0 && h.breedingMonths != 0) {
        const char* mate = textOr(game().getStudOrStallionName(
            game().getPlayerTrainerRef(h.breedingStateByte), h.mateRef));
        if (h.breedingMonths > 1)
            formatText200(text, "%s %s", locText(382), mate);
        else
            formatText200(text, "%s%s", locText(383), mate);
        gui().setCellText(r, 8, text);
    } else if (!game().canBreedFrom(row, id, true)) {
        gui().setCellText(r, 8, locText(384));
    }
    gui().setCellText(r, 9, breedingIndicatorCell(h.breedingText[d]).c_str());
    if (ownStock(id)) {
        if (game().getStudHorseFlag(row, id) != 0) gui().setCellText(r, 10, locText(386));
    } else {
        formatText200(text, "%s%lli", game().getCurrencyText(), static_cast<long long>(fee));
        gui().setCellText(r, 10, text);
    }
    gui().setCellNumber(r, 11, id);
}

void buildStockTable() {
    const std::int32_t row = playerRow();
    const std::int32_t n = stockCount();
    const std::int32_t k = state.includeNonOwned != 0 ? game().getStallionCount() : 0;
    // The filler at index 0 lets row r be read as stockRows[r]. With 2 own horses and 3 public
    // stallions the entries are 0, 1, 2, -1 and then three public ids, which makes 6 rows.
    state.stockRows.assign(1, 0);
    for (std::int32_t i = 1; i <= n; ++i) state.stockRows.push_back(i);
    // With the option on, the label row is added even if there are no public stallions to list
    // under it.
    if (k > 0 || state.includeNonOwned != 0) {
        state.stockRows.push_back(labelRowKey);
        for (std::int32_t i = 1; i <= k; ++i) state.stockRows.push_back(firstPublicStud + i);
    }
    const std::int32_t rows = static_cast<std::int32_t>(state.stockRows.size()) - 1;
    gui().addTable(stockTable, true, 1, 20, 115, 990, stockRowsShown, rows, 11, rowHeight, false,
                   0);
    trainerView player;
    game().getPlayerView(player, currentPlayer());
    char caption[200];
    if (n > 0)
        formatCaption(caption, sizeof caption, 380, n, player.studPlaces, true);
    else
        formatCaption(caption, sizeof caption, 381, player.studPlaces, 0, false);
    gui().drawTableCaption(caption, false);
    for (std::int32_t c = 1; c <= 11; ++c) {
        const columnLayout& col = stockColumns[c - 1];
        gui().setColumn(c, col.width, col.link ? yellow : white, col.link, c >= 2 && c <= 10, 0, 0,
                        true);
        gui().setCellText(0, c, col.header == 1 ? "" : locText(col.header));
    }
    horseView h;
    for (std::int32_t r = 1; r <= rows; ++r) {
        const std::int32_t id = state.stockRows[static_cast<std::size_t>(r)];
        // The divider has a text and its key but no horse, so it must be skipped before the view
        // is asked for.
        if (id == labelRowKey) {
            gui().setCellText(r, 2, "Non owned horses:");
            gui().setRowColour(r, 2, grey);
            gui().setCellNumber(r, 11, labelRowKey);
            continue;
        }
        const std::int64_t fee = game().getStudHorseView(row, h, id);
        // A horse that cannot be read leaves its row blank instead of removing it. The rows after
        // it keep their numbers, which have to match stockRows.
        if (fee < 0) continue;
        fillStockRow(r, id, h, fee);
    }
    const int p = currentPlayer() >= 1 && currentPlayer() <= 6 ? currentPlayer() : 0;
    // Applied once the rows are filled and before the table is finished. A player without a saved
    // sort sees the rows in the order they were added.
    if (state.stockSortSaved[p]) gui().restoreTableSort(state.stockSort[p]);
    gui().finishTable(stockTable);
}

// Call this before a rebuild or a change of screen, because the sort lives in the table and the
// next build makes a new one. While the feature table is up there is no stock table, and the sort
// saved earlier is left alone.
void saveStockSort() {
    const int p = currentPlayer() >= 1 && currentPlayer() <= 6 ? currentPlayer() : 0;
    if (!gui().hasTable(stockTable)) return;
    state.stockSort[p] = gui().tableSortState(stockTable);
    state.stockSortSaved[p] = true;
}

// Clears featureWinsHorse and adds no table when the horse can no longer be read. The caller tests
// the field again afterwards and falls back to the stock table.
void buildFeatureTable() {
    horseView h;
    const std::int32_t row = playerRow();
    if (studView(state.featureWinsHorse, h) < 0) {
        state.featureWinsHorse = 0;
        return;
    }
    // addTable needs the number of rows up front, so the honours are collected first, counting
    // from 1 until the game has no further one.
    std::vector<honourView> honours;
    honourView v;
    for (int n = 1; game().getHorseHonourByKind(state.featureWinsHorse, n, v, 2, row, 0); ++n)
        honours.push_back(v);
    const std::int32_t rows = static_cast<std::int32_t>(honours.size());
    gui().addTable(featureTable, true, 1, 20, 115, 870, stockRowsShown, rows, 10, rowHeight, false,
                   0);
    char text[300];
    formatText200(text, "%s %s %s", locText(203), locText(204), textOr(h.name));
    gui().drawTableCaption(text, false);
    for (std::int32_t c = 1; c <= 10; ++c) {
        const columnLayout& col = featureColumns[c - 1];
        gui().setColumn(c, col.width, col.link ? yellow : white, col.link, false, 0, 0, true);
        gui().setCellText(0, c, col.header == 1 ? "" : locText(col.header));
    }
    state.featureRows.assign(1, {0, 0, 0});
    for (std::int32_t r = 1; r <= rows; ++r) {
        const honourView& e = honours[static_cast<std::size_t>(r - 1)];
        gui().setCellText(r, 1, e.dateText);
        formatTextBounded(text, sizeof text, "%s %s", textOr(game().getDistanceText(e.distance)),
                          e.title);
        gui().setCellText(r, 3, text);
        formatText200(text, "%s, %i ran.", textOr(e.goingTexts[0]), e.runners);
        gui().setCellText(r, 4, text);
        courseView course;
        gui().setCellText(r, 5,
                          game().getCourseView(course, e.courseId, e.layout, 0, false)
                              ? textOr(course.name)
                              : "");
        formatText200(text, "%s%lli", game().getCurrencyText(), static_cast<long long>(e.prize));
        gui().setCellText(r, 6, text);
        // The honours are read in the current schedule's region.
        gui().setCellNumber(r, 7, e.raceNumber);
        // Race, season and course go into the key columns and into featureRows as well; clicks are
        // resolved through featureRows.
        gui().setCellNumber(r, 8, e.season);
        gui().setCellNumber(r, 9, e.courseId);
        state.featureRows.push_back({e.raceNumber, e.season, e.courseId});
    }
    gui().finishTable(featureTable);
}

// Gathers the lines from two sources before the table is made, since its row count must be known:
// the player's own stock, then the public horses that the game's search returns for this player.
void buildMatedTable() {
    const std::int32_t row = playerRow();
    const std::int32_t n = stockCount();
    struct matedLine {
        std::string pair, months, status;
        std::int32_t mare, mate;
    };
    std::vector<matedLine> lines;
    horseView h;
    char text[200];
    // Both sources share this helper and its text buffer. Each line copies the buffer into a
    // string, so the next call can overwrite it.
    auto add = [&](std::int32_t mare, const horseView& v) {
        const char* mate = textOr(game().getStudOrStallionName(
            game().getPlayerTrainerRef(v.breedingStateByte), v.mateRef));
        formatText200(text, "%s/%s", textOr(v.name), mate);
        lines.push_back(
            {text, std::to_string(v.breedingMonths), textOr(v.breedingStateText), mare, v.mateRef});
    };
    // Only horses of sex 4 and above are taken, so a pair within the stock is listed once, from
    // the mare's side, and not again for her mate.
    for (std::int32_t i = 1; i <= n; ++i)
        if (game().getStudHorseView(row, h, i) >= 0 && h.sex >= 4 && h.mateRef != 0 &&
            h.breedingMonths != 0)
            add(i, h);
    // The search remembers its position between calls, so it has to be reset before each walk. The
    // guard ends the loop even if the search keeps returning horses: with 20 stallions it makes at
    // most 21 calls.
    game().resetStallionSearch();
    for (int guard = 0;
         guard <= game().getStallionCount() && game().nextStallionView(currentPlayer(), h, 0);
         ++guard)
        add(firstPublicStud + h.reference, h);
    const std::int32_t rows = static_cast<std::int32_t>(lines.size());
    gui().addTable(matedTable, true, 1, 38, matedY, 300, 9, rows, 3, rowHeight, false, 0);
    gui().drawTableCaption(locText(392), false);
    const std::int32_t widths[3] = {180, 50, 70};
    const std::int32_t headers[3] = {389, 390, 201};
    for (std::int32_t c = 1; c <= 3; ++c) {
        gui().setColumn(c, widths[c - 1], c == 1 ? yellow : white, c == 1, false, 0, 0, true);
        gui().setCellText(0, c, locText(headers[c - 1]));
    }
    // Mare and mate are kept together so that a click on the row can bring back both parents.
    state.matedRows.assign(1, {0, 0});
    for (std::int32_t r = 1; r <= rows; ++r) {
        const matedLine& l = lines[static_cast<std::size_t>(r - 1)];
        gui().setCellText(r, 1, l.pair.c_str());
        gui().setCellText(r, 2, l.months.c_str());
        gui().setCellText(r, 3, l.status.c_str());
        state.matedRows.push_back({l.mare, l.mate});
    }
    gui().finishTable(matedTable);
}

// Works like buildMatedTable, but own horses are chosen by breedingFlag alone and the public
// search is run with 1 as its last argument where the mated table passes 0.
void buildInFoalTable() {
    const std::int32_t row = playerRow();
    const std::int32_t n = stockCount();
    std::vector<std::pair<std::int32_t, std::string>> lines;
    horseView h;
    for (std::int32_t i = 1; i <= n; ++i)
        if (game().getStudHorseView(row, h, i) >= 0 && h.breedingFlag != 0)
            lines.emplace_back(i, textOr(h.name));
    game().resetStallionSearch();
    for (int guard = 0;
         guard <= game().getStallionCount() && game().nextStallionView(currentPlayer(), h, 1);
         ++guard)
        lines.emplace_back(firstPublicStud + h.reference, textOr(h.name));
    const std::int32_t rows = static_cast<std::int32_t>(lines.size());
    gui().addTable(inFoalTable, true, 1, 38, inFoalY, 200, 12, rows, 2, rowHeight, false, 0);
    gui().drawTableCaption(locText(388), false);
    gui().setColumn(1, 140, yellow, true, false, 0, 0, true);
    gui().setColumn(2, 60, white, false, false, 0, 0, true);
    gui().setCellText(0, 1, locText(133));
    gui().setCellText(0, 2, locText(201));
    state.inFoalRows.assign(1, 0);
    for (std::int32_t r = 1; r <= rows; ++r) {
        gui().setCellText(r, 1, lines[static_cast<std::size_t>(r - 1)].second.c_str());
        gui().setCellText(r, 2, "---");
        state.inFoalRows.push_back(lines[static_cast<std::size_t>(r - 1)].first);
    }
    gui().finishTable(inFoalTable);
}

// For display only: it keeps no row vector, and updateBreedingScreen has no branch for it. An
// unknown player gives an empty table.
void buildTrainingTable() {
    trainerView player;
    const bool known = game().getPlayerView(player, currentPlayer());
    const std::int32_t rows = known ? player.horseCount : 0;
    gui().addTable(trainingTable, true, 1, 245, inFoalY, 200, 12, rows, 1, rowHeight, false, 0);
    gui().drawTableCaption(locText(387), false);
    gui().setColumn(1, 200, white, false, false, 0, 0, true);
    gui().setCellText(0, 1, locText(133));
    horseView h;
    for (std::int32_t r = 1; r <= rows; ++r) {
        // A horse that cannot be read leaves an empty row, as in the stock table.
        if (!game().getTrainerHorseView(h, playerRow(), r)) continue;
        gui().setCellText(r, 1, textOr(h.name));
        gui().setCellImage(339 + h.sex, r, 1, 0);
    }
    gui().finishTable(trainingTable);
}

// Parent side 0 (first) or 1 (second): its panel, flag and buttons.
void drawParent(int side) {
    const parentLayout& at = parents[side];
    // A reference into the state, so clearing id below also drops the parent for the builds and
    // clicks that follow.
    std::int32_t& id = side == 0 ? state.firstParent : state.secondParent;
    const std::int32_t row = playerRow();
    horseView h;
    if (id != 0 && studView(id, h) < 0) id = 0;
    if (id != 0) {
        // Each parent has a pedigree button of its own, beside its panel.
        const bool pedigree = hasPedigree(h);
        h.pedigreeSizes[0] = 0;
        drawHorseDetails(454, at.panelY, false, true, &h, true, at.table, panelRows);
        if (pedigree) gui().addImageButton(at.pedigreeButton, 840, at.panelY + 4, 4, false, 108);
    }
    // A check item off is not shown (the toolkit's disabled bullet).
    gui().addBullet(bulletImage, at.flagItem, 0, 255, 660, at.flagY, 1, false, locText(588), 1, 0,
                    51, 2, 3, 0);
    // The narrow frame: the wide one would cover its neighbour.
    gui().addButton(at.featureButton, 1, 609, at.buttonY, "Feature wins", 118, inert, false, 2,
                    255);
    gui().addButton(at.dataButton, 1, 714, at.buttonY, "Data screen", 120, inert, false, 2, 255);
    if (id == 0) {
        // No panel: its buttons would stand alone in an empty space.
        gui().setButtonState(at.featureButton, 1);
        gui().setButtonState(at.dataButton, 1);
        return;
    }
    // The stud flag belongs to own stock; for a public horse the bullet stays in the state it was
    // added with. An own horse's flag is always shown as it stands, but can be switched only while
    // the horse is unmated and has no mate recorded.
    if (ownStock(id)) {
        if (!game().isStudHorseMated(row, id) && h.mateRef == 0)
            gui().setBulletState(at.flagItem, active);
        gui().setBulletChecked(at.flagItem, game().getStudHorseFlag(row, id) != 0);
    }
    // Both buttons were added inert, so a horse without honours, or one from another region, keeps
    // them visible but unusable.
    if (h.honoursCount > 0) gui().setButtonState(at.featureButton, active);
    if (!game().isOtherRegionHorse(h)) gui().setButtonState(at.dataButton, active);
}

// Each parent that still names a horse keeps it, with its fee.
void settleParents() {
    horseView h;
    for (int side = 0; side < 2; ++side) {
        std::int32_t& id = side == 0 ? state.firstParent : state.secondParent;
        std::int64_t& fee = side == 0 ? state.firstFee : state.secondFee;
        // An empty side costs nothing. A negative result means the id names no horse any more, and
        // both id and fee are then cleared so that -1 never enters the sum.
        fee = id != 0 ? studView(id, h) : 0;
        if (fee < 0) {
            id = 0;
            fee = 0;
        }
    }
}

// Reads the selections from the drop-downs, not from the state, so it must run after both lists
// and the button have been added and the items selected.
void refreshConfirm() {
    const bool both =
        gui().dropListSelection(mareList) != 0 && gui().dropListSelection(stallionList) != 0;
    gui().setButtonState(confirmButton, both ? active : inert);
}

// Stores the pair where the history keeps it, for the way back.
std::int32_t leaveFor(std::int32_t screen) {
    // The table is gone once another screen is built, so its sort is taken here, at the last
    // moment.
    saveStockSort();
    gameSetupBlock.params.context[0] = state.firstParent;
    gameSetupBlock.params.context[1] = state.secondParent;
    return screen;
}

// A result of 0 means stay on this screen, so a button with no horse behind it does nothing. The
// trainer reference goes along because an own stock id has meaning only within one stable.
std::int32_t openPedigree(std::int32_t id) {
    if (id == 0) return 0;
    gameSetupBlock.params.horseId = id;
    gameSetupBlock.params.personId = playerRow();
    return leaveFor(screenPedigree);
}

std::int32_t openDataScreen(std::int32_t id) {
    if (id == 0) return 0;
    gameSetupBlock.params.horseId = id;
    gameSetupBlock.params.personId = playerRow();
    return leaveFor(screenHorseData);
}

// A horse clicked in table 4 becomes the parent of its sex's side; the
// build selects it in its drop-down when it can be mated now.
void chooseFromStock(std::int32_t id) {
    horseView h;
    // A row whose horse can no longer be read changes neither side. Otherwise sex 4 and above goes
    // to the first parent and the rest to the second; the other side keeps its horse.
    if (studView(id, h) < 0) return;
    (h.sex >= 4 ? state.firstParent : state.secondParent) = id;
}

}  // namespace

// Skips the first 14 characters and returns what stands before the next full stop, trimmed. If
// those 14 are followed by " 8f. x", the stop is at 17 and the first non-blank at 15, which gives
// "8f". A text of 14 characters or fewer, or one with no later full stop, comes back whole.
std::string breedingIndicatorCell(const char* text) {
    const std::string s = textOr(text);
    constexpr std::size_t from = 14;
    if (s.size() <= from) return s;
    const std::size_t stop = s.find('.', from);
    if (stop == std::string::npos) return s;
    // The cell holds the distance alone, without blanks around it.
    const std::size_t first = s.find_first_not_of(' ', from);
    // With nothing but blanks before the full stop, the search for a non-blank lands on the stop
    // itself, and the cell is empty.
    if (first >= stop) return std::string();
    return s.substr(first, s.find_last_not_of(' ', stop - 1) + 1 - first);
}

// Returns a copy, so callers can read the choice without being able to change the screen's state.
// The two fees are given as one sum.
breedingChoice breedingChoiceOf() {
    breedingChoice c;
    c.firstParent = state.firstParent;
    c.secondParent = state.secondParent;
    c.mareCount = state.mareCount;
    c.stallionCount = state.stallionCount;
    c.mareChoice = state.mareChoice;
    c.stallionChoice = state.stallionChoice;
    c.fees = state.firstFee + state.secondFee;
    c.featureWinsHorse = state.featureWinsHorse;
    c.includeNonOwned = state.includeNonOwned != 0;
    return c;
}

// Takes the same 1-based positions as the drop-downs. Each list id other than mareList is treated
// as the stallion list, and a position out of range gives 0.
std::int32_t breedingListItem(std::int32_t list, std::int32_t n) {
    const std::int32_t count = list == mareList ? state.mareCount : state.stallionCount;
    if (n < 1 || n > count) return 0;
    return list == mareList ? state.mareIds[n] : state.stallionIds[n];
}

// Only the saved marks of the sorts are cleared, since the sort values are not read without them.
// The candidate lists can stay because the next build fills them again.
void resetBreedingScreen() {
    const breedingScreenState fresh;
    state.firstParent = state.secondParent = 0;
    state.featureWinsHorse = 0;
    state.includeNonOwned = 0;
    state.firstFee = state.secondFee = 0;
    std::copy(std::begin(fresh.stockSortSaved), std::end(fresh.stockSortSaved),
              std::begin(state.stockSortSaved));
}

void buildBreedingScreen() {
    screenParams& p = gameSetupBlock.params;
    // Ids in the player's own range name a different horse for each player, so the pair and the
    // feature view are dropped when the viewed player changes.
    if (state.pairPlayer != currentPlayer()) {
        state.firstParent = state.secondParent = state.featureWinsHorse = 0;
        state.pairPlayer = currentPlayer();
    }
    // The pair that leaveFor stored wins over the one in the state, including one just cleared
    // above. Both sides are taken together, and only if the first is set.
    if (p.context[0] != 0) {
        state.firstParent = p.context[0];
        state.secondParent = p.context[1];
    }
    // Seen: the office's Breeding entry stops blinking for a mated horse.
    breedingSeen = true;
    drawHelpButton();
    drawScreenHeader(true, false, true);
    // Six pixels above its place the switch clears the stock table's header.
    drawFlatJumpsToggle(668, 71, false);
    drawBackButton();

    // Comes first because the fee line, the drop-down selections and the panels below all rely on
    // parents that still exist.
    settleParents();
    buildCandidateLists();
    if (state.featureWinsHorse != 0) buildFeatureTable();
    // Tested a second time on purpose: buildFeatureTable sets the field to 0 if the horse has
    // gone, and the stock table must then take the space.
    if (state.featureWinsHorse != 0) {
        gui().addImageButton(closeFeatureButton, 898, 212 - 35, 4, false, 119);
    } else {
        buildStockTable();
        gui().addBullet(bulletImage, includeNonOwnedItem, 0, 255, 450, 77, 4, false,
                        "Include non-owned horses.", 1, 0, 241, 2, 3, 0);
        gui().setBulletChecked(includeNonOwnedItem, state.includeNonOwned != 0);
    }

    gui().addTable(pairFrame, true, 1, 38, pairFrameY, 350, 5, 0, 1, rowHeight, false, 0);
    gui().drawTableCaption("Select new breeding pair", false);
    gui().setColumn(1, 350, white, false, false, 0, 0, true);
    // The fees sit in the frame's top band, where a table would hide canvas text.
    if (state.firstFee + state.secondFee != 0) {
        char text[100];
        formatText100(text, "Breeding fees: %s%lli", game().getCurrencyText(),
                      static_cast<long long>(state.firstFee + state.secondFee));
        gui().setCellText(0, 1, text);
    }
    gui().finishTable(pairFrame);
    addCandidateList(mareList, 46, state.mareIds, state.mareCount, 394);
    addCandidateList(stallionList, 226, state.stallionIds, state.stallionCount, 396);
    // A parent who cannot be bred from now is in neither list and gets 0. The drop-down then has
    // no selection and Confirm stays inert, while the horse's panel is still drawn.
    state.mareChoice = itemOf(state.mareIds, state.mareCount, state.firstParent);
    state.stallionChoice = itemOf(state.stallionIds, state.stallionCount, state.secondParent);
    if (state.mareChoice != 0) gui().selectDropListItem(mareList, state.mareChoice);
    if (state.stallionChoice != 0) gui().selectDropListItem(stallionList, state.stallionChoice);
    gui().addButton(confirmButton, 2, 172, pairFrameY + 41, "Confirm", 53, inert, false, 2, 255);
    refreshConfirm();

    buildMatedTable();
    buildInFoalTable();
    buildTrainingTable();
    drawParent(0);
    drawParent(1);
}

// Returns 0 to stay or the number of the screen to build next. Changes are not drawn in place: a
// branch updates the state, saves the sort and returns screenBreeding, so that buildBreedingScreen
// draws the result. The branches are tried in order, and the first that returns ends the pass.
std::int32_t updateBreedingScreen() {
    const frameInput& in = gameSetupBlock.input;
    guiManager& g = gui();
    // The option exists only beside the stock table, hence the hasBullet test. Without it the
    // feature view would be asked about a bullet it does not have.
    if (g.hasBullet(includeNonOwnedItem) &&
        g.isBulletChecked(includeNonOwnedItem) != (state.includeNonOwned != 0)) {
        state.includeNonOwned = g.isBulletChecked(includeNonOwnedItem) ? 1 : 0;
        saveStockSort();
        return screenBreeding;
    }
    switch (in.button) {
        case closeFeatureButton:
            state.featureWinsHorse = 0;
            return screenBreeding;
        case confirmButton: {
            // The choices index the id arrays directly, so both must lie within the current lists;
            // 0 means nothing is selected.
            if (state.mareChoice < 1 || state.mareChoice > state.mareCount ||
                state.stallionChoice < 1 || state.stallionChoice > state.stallionCount)
                return 0;
            // A null result means the mating went through, and the rebuild then shows the new
            // lists and tables. Otherwise the text returned is shown as the reason and the pair is
            // left as it was.
            const char* refusal =
                game().breedHorses(currentPlayer(), state.mareIds[state.mareChoice],
                                   state.stallionIds[state.stallionChoice], monthsToFoaling,
                                   state.firstFee + state.secondFee);
            if (refusal == nullptr) {
                saveStockSort();
                return screenBreeding;
            }
            g.showTimedMessage(refusal, 3, 0, 0);
            return 0;
        }
        case firstPedigreeButton:
            return openPedigree(state.firstParent);
        case secondPedigreeButton:
            return openPedigree(state.secondParent);
        case firstDataButton:
            return openDataScreen(state.firstParent);
        case secondDataButton:
            return openDataScreen(state.secondParent);
        case firstFeatureButton:
        case secondFeatureButton: {
            const std::int32_t id =
                in.button == firstFeatureButton ? state.firstParent : state.secondParent;
            saveStockSort();
            // A second press for the same horse closes its feature view, and a press for the other
            // parent switches to that one: with horse 5 shown, 5 gives 0 and 8 gives 8.
            state.featureWinsHorse = state.featureWinsHorse == id ? 0 : id;
            return screenBreeding;
        }
        default:
            break;
    }
    if (in.dropListId == mareList || in.dropListId == stallionList) {
        const bool mare = in.dropListId == mareList;
        const std::int32_t item = g.dropListSelection(in.dropListId);
        const std::int32_t count = mare ? state.mareCount : state.stallionCount;
        // Guards the array reads below, since a selection of 0 or one beyond the list names no
        // horse.
        if (item < 1 || item > count) return 0;
        (mare ? state.mareChoice : state.stallionChoice) = item;
        (mare ? state.firstParent : state.secondParent) =
            mare ? state.mareIds[item] : state.stallionIds[item];
        saveStockSort();
        return screenBreeding;
    }
    // Key 0 is the filler entry and the upper bound is the vector's size, so the lookup stays
    // inside the rows last built.
    if (in.tableId == matedTable && in.rowKey >= 1 &&
        in.rowKey < static_cast<std::int32_t>(state.matedRows.size())) {
        state.firstParent = state.matedRows[static_cast<std::size_t>(in.rowKey)].first;
        state.secondParent = state.matedRows[static_cast<std::size_t>(in.rowKey)].second;
        saveStockSort();
        return screenBreeding;
    }
    if (in.tableId == inFoalTable && in.rowKey >= 1 &&
        in.rowKey < static_cast<std::int32_t>(state.inFoalRows.size())) {
        // Only the mare's side changes here; the second parent stays as chosen.
        state.firstParent = state.inFoalRows[static_cast<std::size_t>(in.rowKey)];
        saveStockSort();
        return screenBreeding;
    }
    if (in.tableId == stockTable && in.rowKey >= 1 &&
        in.rowKey < static_cast<std::int32_t>(state.stockRows.size())) {
        const std::int32_t id = state.stockRows[static_cast<std::size_t>(in.rowKey)];
        if (id == labelRowKey) return 0;
        horseView h;
        // studView has to succeed before hasPedigree may look at h. A horse without a pedigree has
        // no image in this column, and a click there opens nothing.
        if (in.column == 1 && studView(id, h) >= 0 && hasPedigree(h)) return openPedigree(id);
        if (in.column == 2) {
            chooseFromStock(id);
            saveStockSort();
            return screenBreeding;
        }
    }
    if (in.tableId == featureTable && in.rowKey >= 1 &&
        in.rowKey < static_cast<std::int32_t>(state.featureRows.size())) {
        const auto& f = state.featureRows[static_cast<std::size_t>(in.rowKey)];
        if (in.column == 3) {
            // The card serves only to find out whether the race can be shown; its contents are not
            // used here, and a failure leaves the player on this screen.
            formCardView card;
            if (f.race == 0 || !game().getShowcaseCardView(card, f.race, f.year)) return 0;
            return leaveFor(screenFormCard);
        }
        if (in.column == 5 && f.course != 0) {
            gameSetupBlock.params.courseId = f.course;
            return leaveFor(screenRacecourses);
        }
    }
    // Ticking and clearing arrive in separate fields, so whichever is set names the bullet. The
    // new value is then read from the bullet itself.
    const std::int32_t flag = in.bulletChecked != 0 ? in.bulletChecked : in.bulletUnchecked;
    if (flag == firstStudFlag || flag == secondStudFlag) {
        const std::int32_t id = flag == firstStudFlag ? state.firstParent : state.secondParent;
        // The flag is written for own stock only; for a public horse or an empty side the screen
        // is just rebuilt from the unchanged data.
        if (ownStock(id)) game().setStudHorseFlag(playerRow(), id, g.isBulletChecked(flag) ? 1 : 0);
        saveStockSort();
        return screenBreeding;
    }
    // Passes that end here save the sort too, so it is also kept when the player leaves by a
    // control not handled above, such as the back button.
    saveStockSort();
    return 0;
}
