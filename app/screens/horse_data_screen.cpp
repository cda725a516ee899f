/*
 * Builds the page for one horse and handles its input: rating graph, form list, entries, runners,
 * honours and, for the player's own horse, the sale, training and export options. The build picks
 * the horse from the screen parameters, loads it into the shared view, searches its form cards and
 * draws the panels. The update then runs on the same tables, turning clicks into game calls,
 * partial redraws or a screen id to go to, where 0 means stay. Both halves share one state object
 * and the found cards of the form search, so a new search must be followed by a new form table.
 */
#include "app/horse_data_screen.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/app.h"
#include "app/horse_details.h"
#include "game_interface/course_views.h"
#include "game_interface/day_views.h"
#include "game_interface/form_views.h"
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
#include "screens/form_search.h"
#include "util/host_path.h"
#include "util/text_format.h"
#include "screens/screen_access.h"

namespace {

// The ids from formTable to honoursTable must stay consecutive: scroll positions are saved and
// restored by looping over that range and are stored under the id itself. The frames come after it
// because they have no rows to scroll.
enum horseDataTable : std::int32_t {
    formTable = 2,
    entriesTable = 3,
    runnersTable = 4,
    honoursTable = 5,
    graphFrame = 6,
    filterFrame = 7,
    optionsFrame = 8,
};
// The three filter lists must keep ids 1 to 3, since the update tests them as a range. The
// training bullets and the reserve box also use small numbers; they do not clash because bullets,
// lists, buttons and boxes are told apart by kind.
enum horseDataWidget : std::int32_t {
    positionList = 1,
    distanceList = 2,
    raceTypeList = 3,
    retireItem = 10,
    auctionItem = 11,
    clearFiltersButton = 33,
    auctionButton = 51,
    geldButton = 57,
    exportButton = 60,
    reserveBox = 1,
};

constexpr std::int32_t rowHeight = 16;
constexpr std::int32_t bulletImage = 5, reserveBoxImage = 4, filterListImage = 1;
constexpr std::uint32_t white = 0xFFFFFFFF, nameColour = 0xFFFAFA00;
constexpr std::uint32_t ownColour = 0xFFFC0FB9, otherPlayerColour = 0xFFFF23D2;
constexpr std::uint32_t flatLine = 0xFF00F000, jumpsLine = 0xFF00FFFF;
// Exclusive limit for the distance filter: the longest distance offered is 36, which becomes list
// item 32.
constexpr int distanceSlots = 37;

struct tableLayout {
    std::int32_t id, x, y, width, visibleRows, columns;
};
// Each table's caption and header stand above its y: the right-hand column
// is spaced for them, below the title lines. Rows shown are those that fit.
constexpr tableLayout tableLayouts[] = {
    {formTable, 8, 565, 780, 11, 12},    {entriesTable, 523, 112, 498, 3, 2},
    {runnersTable, 523, 210, 498, 7, 8}, {honoursTable, 494, 370, 527, 6, 6},
    {graphFrame, 8, 348, 476, 9, 1},     {filterFrame, 494, 520, 338, 1, 1},
    {optionsFrame, 834, 565, 186, 11, 1},
};
// The options column, right of the filters' clear button.
constexpr std::int32_t optionsX = 838;
// An id without an entry gets the layout of the form table, so a new table id needs its own line
// above.
constexpr const tableLayout& layoutOf(std::int32_t id) {
    for (const tableLayout& t : tableLayouts)
        if (t.id == id) return t;
    return tableLayouts[0];
}

// Width 0: a sort key without width; header 1 is blank.
struct columnLayout {
    std::int32_t width, header;
    // Set for the narrow second column of the honours, whose long detail line has to continue over
    // the columns to its right.
    bool runsOn = false;
    std::uint32_t colour = white;
};
// Column 11 stays empty: a row finds its card by its search index (12).
constexpr columnLayout formColumns[] = {
    {104, 267}, {150, 154}, {14, 1},  {276, 650, false, nameColour},
    {40, 178},  {70, 189},  {14, 1},  {40, 1},
    {20, 269},  {20, 1},    {0, 1},   {0, 1}};
constexpr columnLayout entryColumns[] = {{170, 1}, {320, 1}};
constexpr columnLayout runnerColumns[] = {{40, 163},  {130, 165}, {90, 166}, {30, 168},
                                          {45, 169},  {60, 177},  {90, 171}, {1, 1}};
// The two columns of width 0 carry season and race number, which clickHonoursTable reads back to
// find the race card.
constexpr columnLayout honourColumns[] = {{80, 1}, {10, 1, true}, {330, 1}, {90, 1},
                                          {0, 1},  {0, 1}};

// Kept between builds, so that coming back to the page, or rebuilding it, finds the same horse,
// chosen entry and scroll positions.
struct horseDataState {
    int shownHorse = 0;
    int trainerRow = 0;  // whose breeding stock holds the horse; 0 an ordinary horse
    // Counted from 1 like the rows of the entries table; 0 means that no entry is chosen and no
    // runners are shown.
    int selectedEntry = 0;
    // Indexed by table id, so the highest scrolling id, honoursTable with 5, needs six slots.
    std::int32_t tableScroll[6] = {};
    bool cardErrorShown = false;
    // Working copy shared by the form table, the graph and the click handlers. Each load
    // overwrites it, so take what you need before fetching another card.
    formCardView card;
    // Filled again for each entry looked up. chosenEntryCard returns a pointer into it, which
    // points at other data once another day is loaded here.
    meetingTable entryDay;
};

horseDataState state;

int currentPlayer() {
    return gameSetupBlock.viewedPlayer;
}
// One view object serves the whole page: loadHorseAndForm fills it and the panels and handlers
// read it, so changes to it show up in all of them.
horseView& shown() {
    return sharedHorseView;
}
formFilterSet& filters() {
    return formSearchFilters();
}

bool stockHorse() {
    return state.trainerRow != 0;
}

// Gate for everything that changes the horse. Breeding stock is ruled out first, then horses
// without a trainer, then those whose trainer is not the viewed player.
bool ownHorse() {
    return !stockHorse() && shown().trainerRef != 0 &&
           game().isPlayerTrainerRef(shown().trainerRef, currentPlayer());
}

// A texts-file line with its conversions (%s, %i, %d) filled in order from
// values; a line whose conversions do not match is shown as it stands with
// the values after it.
void fillSlots(char* out, std::size_t size, const char* format,
               std::initializer_list<const char*> values) {
    std::string text;
    auto next = values.begin();
    bool matches = true;
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            text += *p;
            continue;
        }
        // Looking one character ahead stays inside the string: after a final % this reads the
        // terminator, which is no known kind and counts as a mismatch.
        const char kind = p[1];
        if (kind == '%') {
            text += '%';
            ++p;
            continue;
        }
        // Too few values end the loop here; too many are caught after it by next not having
        // reached the end.
        if ((kind != 's' && kind != 'i' && kind != 'd') || next == values.end()) {
            matches = false;
            break;
        }
        text += textOr(*next++);
        ++p;
    }
    // The fallback loses no value. With the format "Cost %s" and the values "$" and "500" one
    // value is left over, so the result is "Cost %s $ 500".
    if (!matches || next != values.end()) {
        text = format;
        for (const char* v : values) (text += ' ') += textOr(v);
    }
    copyTextBounded(out, size, text.c_str());
}

std::string amountText(std::int64_t amount) {
    return std::to_string(amount);
}

// Table columns count from 1 and the array from 0, hence c - 1. Row 0 is the header row, and text
// number 1 there stands for an empty header.
void setColumns(const columnLayout* columns, int count, bool headers) {
    for (int c = 1; c <= count; ++c) {
        const columnLayout& col = columns[c - 1];
        const bool key = col.width == 0;
        gui().setColumn(c, col.width, col.colour, !key, headers && !key, 0, 0, !col.runsOn);
        if (headers) gui().setCellText(0, c, col.header == 1 ? "" : locText(col.header));
    }
}

// Opens the table that the following column and cell calls fill. The rows argument is the full
// number of rows, while the layout fixes how many are visible; each caller closes the table with
// finishTable.
bool startTable(std::int32_t id, int rows) {
    const tableLayout& t = layoutOf(id);
    return gui().addTable(id, true, 1, t.x, t.y, t.width, t.visibleRows, rows, t.columns,
                          rowHeight, false, 0);
}

// A table without rows gives a panel its border and caption; the controls are then placed on top
// by their own coordinates.
void frameOnly(std::int32_t id, const char* caption) {
    startTable(id, 0);
    gui().drawTableCaption(caption, false);
    gui().finishTable(id);
}

// Reduces the setting to 0 or 1. The form filter counts the same choice as 1 or 2, and
// buildHorseDataScreen converts between them.
int viewDiscipline() {
    return gameSetupBlock.viewDiscipline == 1 ? 1 : 0;
}

// Refreshes both the shared horse view and the found form cards. Without filters the search covers
// the whole discipline, as the graph needs; with them it gives what the form table lists.
void loadHorseAndForm(bool withFilters) {
    horseView& h = shown();
    if (stockHorse()) {
        // The two lookups report failure differently, a negative number here and false below.
        // Either way the view is emptied, so that the details of the horse shown before do not
        // linger.
        if (game().getStudHorseView(state.trainerRow, h, state.shownHorse) < 0) h = horseView{};
    } else if (!game().getHorseView(h, state.shownHorse, nullptr, false)) {
        h = horseView{};
    }
    const formFilterSet& f = filters();
    // Cards are searched by name, and for breeding stock the low byte of the serial goes along as
    // a key: a serial of 0x1A7 gives 0xA7, or 167. An ordinary horse passes 0.
    const int key = stockHorse() ? (h.serial & 0xFF) : 0;
    theFormSearch.foundCount = game().findFormCards(
        textOr(h.name), nullptr, withFilters ? f.raceType : 0, withFilters ? f.position : 0,
        withFilters ? f.distance : 0, false, key, f.discipline);
    // A negative result must not reach buildFormTable, which uses the count plus one as the size
    // of its index.
    if (theFormSearch.foundCount < 0) theFormSearch.foundCount = 0;
}

// The card of search result n in state.card; a card that cannot be read is
// reported once per build and its row left empty.
bool loadFoundCard(int n) {
    if (game().getFoundCardView(n, state.card)) return true;
    if (!state.cardErrorShown) {
        state.cardErrorShown = true;
        showErrorBox("ERROR retrieving form card.", "ERROR retrieving form card.");
    }
    return false;
}

// The horse's place in the card: its name compared with the runners' in
// finishing order; 0 when absent.
int finishingPosition(const formCardView& card, const char* name, int* runner) {
    // Walks the places rather than the runners, so the loop counter is itself the answer. If place
    // 3 holds runner 7 and the names match, 3 is returned and 7 goes to runner.
    const int n = card.card.runners;
    for (int p = 1; p <= n && p < formViewSlots; ++p) {
        const int r = card.finishOrder[p];
        // A place may hold no valid runner number; it is passed over before the number is used as
        // an index.
        if (r < 1 || r >= formViewSlots) continue;
        if (std::strcmp(card.name[r], textOr(name)) == 0) {
            if (runner) *runner = r;
            return p;
        }
    }
    // Callers rely on 0 here: they test the runner number before they use it to index the card's
    // arrays.
    if (runner) *runner = 0;
    return 0;
}

// ---- Panels.

void buildFormTable() {
    const int count = theFormSearch.foundCount;
    // One slot more than there are cards, because rows count from 1 and slot 0 stands for the
    // header.
    theFormSearch.searchIndex.assign(static_cast<std::size_t>(count) + 1, 0);
    startTable(formTable, count);
    char text[300];
    if (const char* since = game().getFormBookStartText())
        formatTextBounded(text, sizeof text, "%s (%s %s)", locText(241), locText(242), since);
    else
        copyTextBounded(text, sizeof text, locText(241));
    gui().drawTableCaption(text, false);
    setColumns(formColumns, 12, true);
    bool marker = false;
    for (int j = 1; j <= count; ++j) {
        // Search results run from oldest to newest and the table shows the newest first. With 10
        // cards row 1 holds card 10 and row 10 holds card 1.
        const int n = count - j + 1;
        theFormSearch.searchIndex[static_cast<std::size_t>(j)] = n;
        // Written before the card is read, so the row keeps its search index even when the card
        // fails to load and its other cells stay empty.
        gui().setCellNumber(j, 12, n);
        if (!loadFoundCard(n)) continue;
        const formCardView& c = state.card;
        courseView course;
        game().getCourseView(course, c.courseId, c.card.layout, c.region, false);
        int i = 0;
        // k is the finishing place and i the runner number in the card. Both are 0 if the horse is
        // not found, and then the cells that depend on i are left out.
        const int k = finishingPosition(c, shown().name, &i);
        gui().setCellText(j, 1, textOr(game().getDateText(c.dayOfYear, c.year)));
        if (i != 0 && c.card.cardSymbol[i] != 1) gui().setCellImage(240 + c.card.cardSymbol[i], j, 1, 0);
        formatTextBounded(text, sizeof text, "%s (%s)", textOr(course.name), textOr(c.goingText));
        gui().setCellText(j, 2, text);
        if (course.kind != 0 && !game().isNhfRace(c.card))
            gui().setCellImage(314 + course.kind, j, 3, 0);
        gui().setCellText(j, 4,
                          joinedTexts(game().getRaceTitle(c.card, course.kind != 0, ""), ", ",
                                      game().getRaceSexText(c.card))
                              .c_str());
        if (i != 0 && c.resultBytes[i][2] != 0) gui().setCellImage(324 + c.resultBytes[i][2], j, 4, 0);
        if (i != 0) gui().setCellText(j, 5, game().getNumberText(c.rating[i]));
        // A figure of kind 2 followed by one of kind 1 or 3 marks the row before.
        const int status = i != 0 ? c.card.cardSymbol[i] : 0;
        // Rows run backwards in time, so the image lands on the oldest race of a run. Kinds 2, 2
        // and 1 in rows 1 to 3 put it on row 2, and the flag is then cleared until the next 2.
        if (status == 2) {
            marker = true;
        } else if (marker && (status == 1 || status == 3) && j > 1) {
            gui().setCellImage(341, j - 1, 5, 0);
            marker = false;
        }
        formatText100(text, "%s%i", game().getCurrencyText(), c.card.prize);
        gui().setCellText(j, 6, text);
        if (c.card.showcaseNumber != 0) gui().setCellImage(135, j, 6, 0);
        // A win gets its own image. Other places get the second one unless getPlacing answers 2,
        // and a horse missing from the finishing order gets neither.
        if (k == 1)
            gui().setCellImage(200, j, 7, 0);
        else if (k != 0 && game().getPlacing(k, c.card.runners, c.card.raceType) != 2)
            gui().setCellImage(201, j, 7, 0);
        // When this result byte is set a dash replaces the place, giving "-/12" instead of "4/12"
        // in a race of 12 runners.
        if (i != 0 && c.resultBytes[i][1] != 0)
            formatText100(text, "-/%i", c.card.runners);
        else
            formatText100(text, "%i/%i", k, c.card.runners);
        gui().setCellText(j, 8, text);
        // These two images serve as buttons: clickFormTable opens the race view for column 9 and
        // the form card for column 10.
        gui().setCellImage(267, j, 9, 0);
        gui().setCellImage(266, j, 10, 0);
    }
    gui().finishTable(formTable);
}

void buildFilterPanel() {
    frameOnly(filterFrame, locText(129));
    gui().addDropList(filterListImage, positionList, 255, 495, 522, 0, locText(144), 56);
    for (int n = 1; n <= 3; ++n) gui().setDropListItem(n, locText(263 + n));
    gui().setDropListNone(4, locText(37));

    gui().addDropList(filterListImage, distanceList, 255, 574, 522, 0, locText(141), 47);
    gui().setDropListRows(14, false);
    int item = 0;
    // List items count from 1 while distances start at 5, so item = d - 4: distance 12 is item 8.
    // readFilters adds the 4 again, and both places must change together.
    for (int d = 5; d <= game().getMaxRaceDistance() && d < distanceSlots; ++d) {
        item = d - 4;
        gui().setDropListItem(item, game().getDistanceText(d));
    }
    // The entry for no choice follows the last distance, wherever the game's longest race ends the
    // list.
    gui().setDropListNone(item + 1, locText(37));

    static constexpr std::int32_t typeItems[] = {119, 120, 121, 122, 123, 125, 126, 127, 128};
    gui().addDropList(filterListImage, raceTypeList, 255, 684, 522, 0, locText(143), 49);
    for (int n = 1; n <= 9; ++n) {
        // Only the fifth type has a second wording: text 124 replaces 123 when the schedule is 2.
        // The item number, and with it the filter value, stays the same.
        const std::int32_t number = n == 5 && gameSetupBlock.schedule == 2 ? 124 : typeItems[n - 1];
        gui().setDropListItem(n, locText(number));
    }
    gui().setDropListNone(10, locText(37));
    gui().addImageButton(clearFiltersButton, 807, 522, 4, false, 109);
}

void buildEntriesTable() {
    const horseView& h = shown();
    if (stockHorse() || h.entryCount <= 0) return;
    // Slots count from 1, so the last usable entry is one below the array size; a larger count is
    // cut to that.
    const int count = h.entryCount < horseViewEntrySlots ? h.entryCount : horseViewEntrySlots - 1;
    startTable(entriesTable, count);
    gui().drawTableCaption(locText(270), false);
    setColumns(entryColumns, 2, false);
    char text[200];
    for (int e = 1; e <= count; ++e) {
        const int row = game().getProgrammeRow(h.entryDay[e]);
        meetingTable& day = state.entryDay;
        // An entry whose day cannot be loaded leaves its row blank instead of closing the gap, so
        // that row numbers still equal entry numbers when a row is clicked.
        if (row <= 0 || !game().getMeetingTable(row, day)) continue;
        const int m = h.entryMeeting[e], r = h.entryRace[e];
        // Meeting and race numbers come from the horse's entry and are checked against the day
        // just loaded before they are used as indexes.
        if (m < 1 || m > day.meetingCount || r < 1 || r > day.meetings[m].raceCount) continue;
        courseView course;
        game().getCourseView(course, day.meetings[m].courseId, 0, 0, false);
        formatText200(text, "%s (%s)", textOr(game().getDateText(h.entryDay[e], 0)),
                      textOr(course.name));
        gui().setCellText(e, 1, text);
        gui().setCellText(e, 2,
                          game().getRaceTitle(day.meetings[m].races[r], course.kind != 0, ""));
    }
    gui().finishTable(entriesTable);
}

// The chosen entry's race card in state.entryDay; null without one.
const raceCardView* chosenEntryCard(int* courseId) {
    const horseView& h = shown();
    const int e = state.selectedEntry;
    // The choice may outlast the horse it was made for, so it is checked again against the horse
    // now shown. Breeding stock has no entries here.
    if (stockHorse() || e < 1 || e > h.entryCount || e >= horseViewEntrySlots) return nullptr;
    const int row = game().getProgrammeRow(h.entryDay[e]);
    // Loads the day anew, because buildEntriesTable leaves the last listed entry's day in
    // state.entryDay, not the chosen one.
    if (row <= 0 || !game().getMeetingTable(row, state.entryDay)) return nullptr;
    const int m = h.entryMeeting[e], r = h.entryRace[e];
    if (m < 1 || m > state.entryDay.meetingCount || r < 1 ||
        r > state.entryDay.meetings[m].raceCount)
        return nullptr;
    if (courseId) *courseId = state.entryDay.meetings[m].courseId;
    // Points into state.entryDay; use it before that table is filled again.
    return &state.entryDay.meetings[m].races[r];
}

void buildRunnersTable() {
    int courseId = 0;
    const raceCardView* card = chosenEntryCard(&courseId);
    // Without a valid choice the panel is left out altogether.
    if (!card) return;
    courseView course;
    game().getCourseView(course, courseId, card->layout, 0, false);
    // Picks one of the paired values of a horse, such as form figures and ratings, by the kind of
    // the entry's course: 0 for kind 0, otherwise 1.
    const int k = course.kind != 0 ? 1 : 0;
    startTable(runnersTable, card->runners);
    char text[200];
    formatText200(text, "%s %s", locText(131), locText(132));
    gui().drawTableCaption(text, false);
    setColumns(runnerColumns, 8, true);
    for (int i = 1; i <= card->runners && i < cardRunnerSlots; ++i) {
        horseView horse;
        // An unreadable runner leaves an empty row, which keeps the row number equal to the runner
        // number that clickRunnersTable uses.
        if (!game().getHorseView(horse, card->horseId[i], nullptr, true)) continue;
        gui().setCellText(i, 1, textOr(horse.formFigures[k]));
        gui().setCellText(i, 2, textOr(horse.name));
        if (horse.option != 0) gui().setCellImage(324 + horse.option, i, 2, 0);
        markLeadingHorse(i, 2, true, horse, false);
        if (horse.nationality != course.country) setRegionCellIcon(i, 2, horse.nationality, false);
        // The viewed player's runners are coloured first, so the second test picks out those of
        // the other players.
        if (game().isPlayerTrainerRef(horse.trainerRef, currentPlayer()))
            gui().setRowColour(i, 2, ownColour);
        else if (game().findPlayerByTrainerRef(horse.trainerRef) != 0)
            gui().setRowColour(i, 2, otherPlayerColour);
        gui().setCellText(i, 3, game().getTrainerName(horse.trainerRef));
        trainerView trainer;
        if (game().getTrainerView(trainer, horse.trainerRef)) markLeadingTrainer(i, 3, trainer);
        gui().setCellNumber(i, 4, horse.age);
        gui().setCellImage(339 + horse.sex, i, 4, 0);
        // Shows the weight after the allowance is taken off, while a jockey's overweight is shown
        // beside the jockey's name.
        gui().setCellText(i, 5, game().getWeightText(card->weight[i] - card->allowance[i], true));
        formatText200(text, "%s/", game().getNonZeroNumberText(horse.valuePair[k]));
        // The second figure is appended at this offset with the room reduced by the same amount,
        // so both together stay within the buffer.
        const std::size_t used = std::strlen(text);
        formatTextBounded(text + used, sizeof text - used, "%s",
                          game().getNumberText(horse.officialRating[k]));
        gui().setCellText(i, 6, text);
        if (game().isTopRatedRunner(*card, i, k)) gui().setCellImage(235, i, 6, 0);
        jockeyView jockey;
        if (card->jockeyId[i] != 0 && game().getJockeyView(jockey, card->jockeyId[i])) {
            gui().setCellText(i, 7, formatNameWeight(jockey, card->overweight[i]));
            markLeadingJockey(i, 7, jockey);
        }
    }
    gui().finishTable(runnersTable);
}

// Breeding stock keeps its honours under its trainer's row and needs kind 2 and that row for the
// lookup; an ordinary horse is found by its number with zeros.
bool honourAt(int n, honourView& view) {
    if (stockHorse()) return game().getHorseHonourByKind(state.shownHorse, n, view, 2, state.trainerRow, 0);
    return game().getHorseHonourByKind(state.shownHorse, n, view, 0, 0, 0);
}

void buildHonoursTable() {
    const int count = shown().honoursCount;
    if (count <= 0) return;
    // Each honour takes two rows, a title line and a detail line below it.
    startTable(honoursTable, 2 * count);
    gui().drawTableCaption(locText(203), false);
    setColumns(honourColumns, 6, false);
    char text[300];
    for (int j = 1; j <= count; ++j) {
        honourView honour;
        if (!honourAt(j, honour)) continue;
        courseView course;
        game().getCourseView(course, honour.courseId, honour.layout, 0, false);
        // Honour j starts on an odd row: j = 3 uses rows 5 and 6. clickHonoursTable depends on
        // this when it ignores even rows.
        const int top = 2 * j - 1;
        gui().setCellText(top, 1, honour.dateText);
        formatTextBounded(text, sizeof text, "%s %s", textOr(game().getDistanceText(honour.distance)),
                      honour.title);
        gui().setCellText(top, 3, text);
        if (course.kind != 0) gui().setCellImage(310, top, 3, 0);
        formatText100(text, "%s%i", game().getCurrencyText(), honour.prize);
        gui().setCellText(top, 4, text);
        // Season and race number go into the columns of width 0 and serve as the key for opening
        // the card.
        gui().setCellNumber(top, 5, honour.season);
        gui().setCellNumber(top, 6, honour.raceNumber);
        // A distance outside the table of standard times falls back to slot 0 rather than reading
        // past the array.
        const int d = honour.distance >= 0 && honour.distance < courseViewDistances ? honour.distance : 0;
        formatTextBounded(text, sizeof text, "    %s, %s, %i %s.  %s %s", textOr(course.name),
                      textOr(honour.goingTexts[0]), honour.runners, locText(272), locText(273),
                      textOr(game().getRaceTimeVsStandard(honour.thirdFigure,
                                                          course.standards.averageTime[d])));
        gui().setCellText(top + 1, 2, text);
    }
    gui().finishTable(honoursTable);
}

// ---- The rating graph, drawn once by the build over every card of the
// discipline.

struct graphScale {
    // Calendar year at the left edge of the graph, taken from the oldest found card.
    int first = 0;
    int pxYear = 0;
    double pxDay = 0;
};

// Finds the horse's rating in a card, by name for breeding stock and by reference number for
// others, and gives 0 when it did not run.
int cardRatingOf(const formCardView& card, const horseView& h, bool byName) {
    for (int r = 1; r <= card.card.runners && r < formViewSlots; ++r) {
        if (byName ? std::strcmp(card.name[r], textOr(h.name)) == 0
                   : card.card.horseId[r] == h.reference)
            return card.rating[r];
    }
    return 0;
}

void drawRatingGraph() {
    const int count = theFormSearch.foundCount;
    // A line needs two points, so a horse with fewer than two cards gets no graph, not even the
    // frame.
    if (count < 2) return;
    const horseView& h = shown();
    char text[100];
    formatText100(text, "%s %s", locText(276), locText(277));
    frameOnly(graphFrame, text);
    gui().bindCanvas();
    gui().stampImage(".\\gfx\\misc\\hd_graphback.png", 190, 8, 348, 1.0f);
    gui().selectStyle(15);
    gui().printAt(locText(278), 73, 346);
    gui().stampImage(".\\gfx\\icons\\won.png", 255, 63, 353, 1.0f);
    gui().printAt(locText(279), 163, 346);
    gui().stampImage(".\\gfx\\icons\\raced.png", 255, 153, 353, 1.0f);
    gui().printAt("= flat", 233, 346);
    gui().stampImage(".\\gfx\\icons\\flat.png", 255, 223, 353, 1.0f);
    gui().printAt("= jumps", 288, 346);
    gui().stampImage(".\\gfx\\icons\\jumps.png", 255, 278, 353, 1.0f);
    if (const char* since = game().getFormBookStartText()) {
        formatText100(text, "(%s %s)", locText(242), since);
        gui().printAt(text, 361, 348);
    }

    graphScale s;
    if (!game().getFoundCardView(1, state.card)) return;
    // The year is copied out at once, since the next call puts the newest card into the same
    // state.card.
    s.first = game().getCalendarYear(state.card.year);
    if (!game().getFoundCardView(count, state.card)) return;
    const int span = game().getCalendarYear(state.card.year) - s.first;
    if (span < 0) return;
    // Divides 400 pixels among the years covered. Cards over three calendar years give a span of 2
    // and 133 pixels a year; a single year gets the full 400.
    s.pxYear = 400 / (span + 1);
    // Real days, else a year's races would share one x.
    const int days = game().getDaysPerYear();
    s.pxDay = days > 0 ? static_cast<double>(s.pxYear) / days : 0;

    gui().bindCanvas();
    gui().selectStyle(15);
    formatText100(text, "%i", s.first);
    gui().printAt(text, 40, 504);
    for (int i = 0; i <= span; ++i) {
        // Each mark stands at the end of a year and is labelled with the following one. With 200
        // pixels a year the first is at 53 + 200 = 253, where day 1 of the second year is also
        // plotted.
        const int x = 53 + (i + 1) * s.pxYear;
        drawLine(static_cast<float>(x), 493, static_cast<float>(x), 499, white);
        formatText100(text, "%i", s.first + i + 1);
        gui().printAt(text, x - 13, 501);
    }
    for (int r = 40; r <= 130; r += 10) {
        // The line sits 6 below the text position. Rating 70 gives 485 - 39 - 13 = 433 and a line
        // at 439, the same height that the formula for the points yields.
        const int y = 485 - 13 * (r - 40) / 10 - 13;
        drawLine(47, static_cast<float>(y + 6), 53, static_cast<float>(y + 6), white);
        formatText100(text, "%i", r);
        gui().printAt(text, 24, y);
    }
    const std::uint32_t colour = filters().discipline == 2 ? jumpsLine : flatLine;
    bool havePrevious = false;
    float px = 0, py = 0;
    int previousPosition = 0, p = 0;
    for (int j = 1; j <= count; ++j) {
        if (!game().getFoundCardView(j, state.card)) continue;
        // Date and place are read before the rating, because looking up the rating loads the next
        // card over this one.
        const int year = game().getCalendarYear(state.card.year);
        const int day = state.card.dayOfYear;
        if (const int place = finishingPosition(state.card, h.name, nullptr)) p = place;
        int rating = 0;
        // The point shows the rating after the race, so it is taken from the next card. The newest
        // card has no successor and uses the horse's present rating for the discipline.
        if (j < count) {
            if (game().getFoundCardView(j + 1, state.card))
                rating = cardRatingOf(state.card, h, stockHorse());
        } else {
            rating = h.officialRating[filters().discipline == 2 ? 1 : 0];
        }
        const float x =
            static_cast<float>((year - s.first) * s.pxYear + 53 + (day - 1) * s.pxDay);
        // Must agree with the scale above: rating 70 gives 491 - 1.3 * 40 = 439. Change both
        // formulas together.
        const float y = static_cast<float>(491 - 1.3 * (rating - 30));
        gui().bindCanvas();
        if (havePrevious) {
            drawLine(px, py, x, y, colour);
            gui().stampImage(previousPosition == 1 ? ".\\gfx\\icons\\won.png"
                                                   : ".\\gfx\\icons\\raced.png",
                             255, static_cast<std::int32_t>(px) - 1,
                             static_cast<std::int32_t>(py) - 1, 1.0f);
            gui().stampImage(p == 1 ? ".\\gfx\\icons\\won.png" : ".\\gfx\\icons\\raced.png", 255,
                             static_cast<std::int32_t>(x) - 1, static_cast<std::int32_t>(y) - 1,
                             1.0f);
        }
        // Only a point with a rating is kept as the start of the next line.
        if (rating > 0) {
            havePrevious = true;
            px = x;
            py = y;
            previousPosition = p;
        }
    }
}

// ---- Horse options.

void showHorseMarks() {
    // Sets both bullets from the game's own lists, not from the click, so a refused change goes
    // back to what is really stored.
    const int player = currentPlayer();
    gui().setBulletChecked(retireItem, game().isListedToRetire(player, state.shownHorse));
    gui().setBulletChecked(auctionItem, game().isListedForAuction(player, state.shownHorse));
}

void buildHorseOptionBullets() {
    gui().addBullet(bulletImage, retireItem, 0, 255, optionsX, 599, 4, false, locText(274), 1, 0, 54,
                    2, 3, 0);
    gui().addBullet(bulletImage, auctionItem, 0, 255, optionsX, 614, 4, false, locText(275), 1, 0, 55,
                    2, 3, 0);
    for (int n = 1; n <= 3; ++n) {
        gui().addBullet(bulletImage, n, 0, 255, optionsX, 651 + (n - 1) * 15, 4, false,
                        game().getTrainingIntensityText(n, true), 1, 0, 111, 2, 3, 0);
        // At most one of the three levels matches the horse's option; with option 0 none is
        // checked.
        gui().setBulletChecked(n, shown().option == n);
    }
    // The button exists only while the horse can be gelded, which is why the update asks hasButton
    // before it reads the button's state.
    if (game().canGeld(state.shownHorse))
        gui().addButton(geldButton, 1, optionsX, 720, "Geld horse", 110, 4, false, 0, 255);
}

void buildHorseOptions() {
    gui().bindCanvas();
    gui().selectStyle(2);
    gui().printAt(locText(246), optionsX - 5, 577);
    gui().printAt(locText(247), optionsX - 5, 632);
    frameOnly(optionsFrame, "Horse options");
    gui().addImageButton(auctionButton, 130, 301, 4, false, 105);
    char label[100];
    fillSlots(label, sizeof label, locText(251), {game().getCurrencyText()});
    // The box shows the figure straight after its label: keep them apart.
    std::strncat(label, " ", sizeof label - std::strlen(label) - 1);
    gui().addInputBox(reserveBoxImage, reserveBox, 164, 301, 1, label, 8, true, false, false, 0,
                      218, 2);
    buildHorseOptionBullets();
    showHorseMarks();
    // Beside the sale options; the switch and the flag hold the panel's corner.
    gui().addImageButton(exportButton, 978, 573, 4, false, 106);
}

void message(const char* text, int seconds) {
    gui().showTimedMessage(text, seconds, 0, 0);
}

// A horse listed to retire is refused here; further objections come back from the game as a text,
// and null means the offer was accepted. The reserve is read from the input box.
void offerAtAuction() {
    if (game().isListedToRetire(currentPlayer(), state.shownHorse)) {
        message("Not possible. This horse is marked to retire.", 3);
        return;
    }
    if (const char* refusal =
            game().auctionPlayerHorse(state.shownHorse, gui().inputBoxNumber(reserveBox))) {
        message(refusal, 4);
        return;
    }
    message(locText(249), 3);
}

void changeRetireMark(bool checked) {
    const int player = currentPlayer();
    // A horse already in the auction can be neither listed nor unlisted here, while a gelding is
    // refused only when the mark is being set.
    if (game().isHorseInAuction(state.shownHorse)) {
        message("Not possible. This horse due for auction!", 3);
    } else if (checked && shown().sex == 2) {
        message("Not possible. This horse is a gelding!", 3);
    } else {
        game().setHorseListing(player, state.shownHorse, checked, false);
    }
    // Runs after refusals too, since the click has already changed the bullet on the screen.
    showHorseMarks();
}

void changeAuctionMark(bool checked) {
    game().setHorseListing(currentPlayer(), state.shownHorse, checked, true);
    showHorseMarks();
}

// Makes the bullets behave as one choice by clearing the other two. They can also all be cleared,
// which the update turns into level 0.
void setHorseIntensityBullet(int n) {
    for (int k = 1; k <= 3; ++k)
        if (k != n) gui().uncheckBullet(k);
    game().setHorseIntensity(game().getPlayerTrainerRef(currentPlayer()), state.shownHorse, n);
}

void geld() {
    const int cost = game().geldHorse(state.shownHorse);
    // A cost of 0 means that nothing was done, so the button keeps its state and no message
    // appears.
    if (cost == 0) return;
    // State 1 does two jobs in the update: it stops a second click from gelding again, and it asks
    // for a rebuild once the message has gone.
    gui().setButtonState(geldButton, 1);
    char text[200];
    // The temporary amount text lives until the end of this full call, so its pointer stays valid
    // while the line is filled.
    fillSlots(text, sizeof text, locText(250),
              {game().getCurrencyText(), amountText(cost).c_str()});
    message(text, 3);
}

void exportShownHorse() {
    const std::string path = horseExportPath(userFolder, shown().name);
    // The file names the horse's trainer, whoever set the name before.
    game().setOwnerName(textOr(game().getTrainerName(game().getHorseTrainer(state.shownHorse))));
    // An empty path means no file name was free; it counts as a failed export and the game is not
    // called.
    const bool done =
        !path.empty() && game().exportHorse(state.shownHorse, path.c_str(), "", nullptr, 0, 0, 0, 0);
    message(done ? "Horse exported." : "Export failed.", 3);
}

void renameShownHorse() {
    const char* typed = gui().inputBoxText(horseDetailsRenameBox);
    // Only the player's own horse takes a new name, and only while it may.
    if (ownHorse() && renameAllowed() && typed) {
        const std::string name = typed;
        if (const char* refusal = game().renameHorse(state.shownHorse, name.c_str())) {
            message(refusal, 3);
        } else {
            // Loads the view again so that the page shows the new name. After a refusal the view
            // is untouched and still holds the old one.
            game().getHorseView(shown(), state.shownHorse, nullptr, false);
        }
    } else {
        message(locText(253), 3);
    }
    // Resets the box in every case, so a refused entry is replaced by the horse's present name.
    gui().setInputBoxText(horseDetailsRenameBox, textOr(shown().name));
}

void readFilters() {
    formFilterSet& f = filters();
    f.position = gui().dropListSelection(positionList);
    const std::int32_t d = gui().dropListSelection(distanceList);
    // Reverses the item numbering of buildFilterPanel: item 8 means distance 12, while 0 stays 0
    // for no filter.
    f.distance = d > 0 ? d + 4 : 0;
    f.raceType = gui().dropListSelection(raceTypeList);
}

screenId clickFormTable(const frameInput& in) {
    const int row = in.rowKey;
    // The header, or a click outside the rows, gives a key that has no slot in the index.
    if (row < 1 || row >= static_cast<int>(theFormSearch.searchIndex.size())) return 0;
    screenParams& p = gameSetupBlock.params;
    // The race title and the button image beside it both open the form card.
    if (in.column == 4 || in.column == 10) {
        if (!game().getFoundCardView(theFormSearch.searchIndex[static_cast<std::size_t>(row)],
                                     state.card))
            return 0;
        p.horseQuery = textOr(shown().name);
        p.personId = stockHorse() ? (shown().serial & 0xFF) : 0;
        // For the form card screen this field carries the card's position in the search, not the
        // number of a horse.
        p.horseId = theFormSearch.searchIndex[static_cast<std::size_t>(row)];
        p.queryFlag = 0;
        courseView course;
        game().getCourseView(course, state.card.courseId, state.card.card.layout, 0, false);
        setListModeByCourse(course);
        return screenFormCard;
    }
    // The race view is opened from the fetched card; its step table is emptied first so that it
    // does not begin with the steps of an earlier race.
    if (in.column == 9) {
        if (!game().getFoundCardView(theFormSearch.searchIndex[static_cast<std::size_t>(row)],
                                     state.card))
            return 0;
        game().loadCardDetail();
        game().clearRaceStepTable(theViewStepTable);
        return screenRaceView;
    }
    return 0;
}

screenId clickRunnersTable(const frameInput& in) {
    int courseId = 0;
    // Fetches the chosen card again, as state.entryDay may have been refilled since the table was
    // drawn. The row number is then the runner number.
    const raceCardView* card = chosenEntryCard(&courseId);
    const int r = in.rowKey;
    if (!card || r < 1 || r > card->runners || r >= cardRunnerSlots) return 0;
    const int horse = card->horseId[r];
    screenParams& p = gameSetupBlock.params;
    switch (in.column) {
        case 1: {
            p.horseQuery = textOr(game().getHorseName(horse));
            p.personId = 0;
            p.queryFlag = 0;
            courseView course;
            game().getCourseView(course, courseId, card->layout, 0, false);
            setListModeByCourse(course);
            return screenFormCard;
        }
        case 2:
            p.horseId = horse;
            // Marks the runner as an ordinary horse, because the build takes the trainer row of
            // breeding stock from this field.
            p.personId = 0;
            return screenHorseData;
        case 3:
            p.personId = game().getHorseTrainer(horse);
            return screenStablePage;
        case 7:
            if (card->jockeyId[r] == 0) return 0;
            p.personId = card->jockeyId[r];
            return screenJockeyPage;
        default:
            return 0;
    }
}

screenId clickHonoursTable(const frameInput& in) {
    // Only the odd title rows hold the season and race number; the detail rows below them and the
    // header do nothing.
    if (in.rowKey < 1 || in.rowKey % 2 == 0) return 0;
    const int season = gui().tableCellNumber(honoursTable, in.rowKey, 5);
    const int race = gui().tableCellNumber(honoursTable, in.rowKey, 6);
    if (!game().getShowcaseCardView(state.card, race, season)) {
        message(locText(252), 3);
        return 0;
    }
    screenParams& p = gameSetupBlock.params;
    // Index 0 together with flag 1 sets this apart from a card of the form search, which passes
    // its index and flag 0. The card itself has been loaded into state.card above.
    p.horseId = 0;
    p.queryFlag = 1;
    p.horseQuery = textOr(shown().name);
    p.listMode = 0;
    return screenFormCard;
}

// Notes the horse and its trainer row on the way out; the build reads these two slots before any
// other parameter.
screenId withShownHorse(screenId next) {
    gameSetupBlock.params.context[0] = state.shownHorse;
    gameSetupBlock.params.context[1] = state.trainerRow;
    return next;
}

}  // namespace

// Runner numbers count from 1, so 0 is free to mean that the horse is not in the card. The slot
// limit guards against a runner count larger than the arrays.
int findCardRunnerByRef(const formCardView& card, int horse) {
    for (int r = 1; r <= card.card.runners && r < formViewSlots; ++r)
        if (card.card.horseId[r] == horse) return r;
    return 0;
}

int findCardRunnerByName(const formCardView& card, const char* name) {
    for (int r = 1; r <= card.card.runners && r < formViewSlots; ++r)
        if (std::strcmp(card.name[r], textOr(name)) == 0) return r;
    return 0;
}

// Builds an unused file name from the horse's name, or returns an empty string if there is none.
// "Red:Fox" becomes RedFox.hrs, then RedFox_2.hrs and so on up to RedFox_999.hrs.
std::string horseExportPath(const std::string& folder, const char* name) {
    std::string kept;
    for (const char* p = textOr(name); *p; ++p) {
        // The conversion matters: isalnum is undefined for the negative values that a plain char
        // can have.
        const unsigned char c = static_cast<unsigned char>(*p);
        if (std::isalnum(c) || std::strchr(" -_.()", c)) kept += *p;
    }
    // Only dots would name the folder itself or its parent.
    if (kept.find_first_not_of(". ") == std::string::npos) kept = "horse";
    const std::string base = folder + "exports\\horses\\" + kept;
    for (int n = 1; n <= 999; ++n) {
        const std::string path = n == 1 ? base + ".hrs" : base + "_" + std::to_string(n) + ".hrs";
        std::error_code error;
        // A path counts as free only if the check itself succeeded; after an error the next number
        // is tried instead.
        if (!std::filesystem::exists(hostPath(path.c_str()), error) && !error) return path;
    }
    return {};
}

// Returns the page to its unfiltered start. The discipline is left alone because the build sets it
// each time.
void resetHorseDataPage() {
    formFilterSet& f = filters();
    f.position = f.distance = f.raceType = 0;
    state.selectedEntry = 0;
    for (std::int32_t& s : state.tableScroll) s = 0;
}

void buildHorseDataScreen() {
    screenParams& p = gameSetupBlock.params;
    filters().discipline = viewDiscipline() == 1 ? 2 : 1;
    drawHelpButton();
    drawFlatJumpsToggle(430, 72, false);
    // A remembered horse in the context wins over a newly passed one. If neither is given, the
    // horse shown last stays.
    if (p.context[0] != 0) {
        p.horseId = p.context[0];
        state.trainerRow = p.context[1];
    } else if (p.horseId != 0) {
        state.trainerRow = p.personId;
    }
    if (p.horseId != 0) state.shownHorse = p.horseId;
    // Cleared once the trainer row has been taken from it, so that it is not read as such again by
    // a later build.
    p.personId = 0;
    state.cardErrorShown = false;

    // The graph needs the search over all cards and the form table the filtered one. Both use the
    // same found count, so each drawing call must directly follow its own search.
    loadHorseAndForm(false);
    drawRatingGraph();
    loadHorseAndForm(true);
    drawHorseTitle(false);
    drawHorseDetails(133, 90, true, false, nullptr, false, 0);
    drawHorseStats(0, 0);
    buildFilterPanel();
    buildFormTable();
    buildEntriesTable();
    buildRunnersTable();
    drawBackButton();
    if (ownHorse()) buildHorseOptions();
    buildHonoursTable();

    const formFilterSet& f = filters();
    gui().selectDropListItem(positionList, f.position);
    // Distance 0 means no filter and has no item of its own; taking 4 off would give -4.
    if (f.distance != 0) gui().selectDropListItem(distanceList, f.distance - 4);
    gui().selectDropListItem(raceTypeList, f.raceType);
    p.queryFlag = 0;
    // Has to wait until the tables have been built, as it sets the scroll position of existing
    // tables.
    for (int t = formTable; t <= honoursTable; ++t) gui().setTableScroll(t, state.tableScroll[t]);
    p.context[1] = state.trainerRow;
}

screenId updateHorseDataScreen() {
    frameInput& in = gameSetupBlock.input;
    // Saved at the start of each update, before anything below can rebuild a table or leave the
    // page.
    for (int t = formTable; t <= honoursTable; ++t) state.tableScroll[t] = gui().tableScroll(t);
    const bool own = ownHorse();
    bool filterChange = in.dropListId >= positionList && in.dropListId <= raceTypeList;
    if (in.button == clearFiltersButton) {
        // Clears the lists on the screen and then goes the normal way of a filter change, so
        // readFilters picks up the cleared values.
        for (std::int32_t id : {positionList, distanceList, raceTypeList})
            gui().selectDropListItem(id, 0);
        filterChange = true;
    }
    if (own) {
        if (in.button == auctionButton) offerAtAuction();
        // State 4 is the only one in which a click counts; geld moves the button to state 1 after
        // success.
        if (in.button == geldButton && gui().buttonState(geldButton) == 4) geld();
    }
    // Waiting for the message to go keeps one press from writing several numbered files.
    if (in.button == exportButton && own && gui().noTimedMessage()) exportShownHorse();
    if (in.button == horseDetailsPedigree) {
        gameSetupBlock.params.personId = 0;
        return withShownHorse(screenPedigree);
    }
    screenId next = 0;
    if (in.tableId == formTable)
        next = clickFormTable(in);
    else if (in.tableId == entriesTable && in.rowKey >= 1) {
        // Choosing an entry redraws just the runners panel; the rest of the page stays as it is.
        state.selectedEntry = in.rowKey;
        gui().bindCanvas();
        buildRunnersTable();
    } else if (in.tableId == runnersTable)
        next = clickRunnersTable(in);
    else if (in.tableId == honoursTable)
        next = clickHonoursTable(in);
    if (next != 0) return withShownHorse(next);

    if (in.inputDone == horseDetailsRenameBox) renameShownHorse();
    // Marks and training changes are skipped in an update that changes the filters, and for horses
    // that are not the player's own.
    if (!filterChange && own) {
        if (in.bulletChecked == retireItem || in.bulletUnchecked == retireItem)
            changeRetireMark(in.bulletChecked == retireItem);
        if (in.bulletChecked == auctionItem || in.bulletUnchecked == auctionItem)
            changeAuctionMark(in.bulletChecked == auctionItem);
        if (in.bulletChecked >= 1 && in.bulletChecked <= 3) setHorseIntensityBullet(in.bulletChecked);
    }
    if (filterChange) {
        readFilters();
        // The new search must come before the table, which sizes its index by the found count. The
        // graph is left alone because it does not depend on the filters.
        loadHorseAndForm(true);
        gui().bindCanvas();
        buildFormTable();
    }
    // The rebuild after gelding is held back until the cost message has been seen; it then
    // refreshes the horse and its options together.
    if (own && gui().hasButton(geldButton) && gui().buttonState(geldButton) == 1 &&
        gui().noTimedMessage())
        return withShownHorse(resultRebuildHorseData);
    // Clearing the last checked bullet sends no new level, so it is noticed here by state. The
    // view's option is set to 0 as well, which keeps this from repeating in each update.
    if (own && gui().hasBullet(1) && !gui().isBulletChecked(1) && !gui().isBulletChecked(2) &&
        !gui().isBulletChecked(3) && shown().option != 0) {
        game().setHorseIntensity(game().getPlayerTrainerRef(currentPlayer()), state.shownHorse, 0);
        shown().option = 0;
    }
    // Keeps the view in step with the level sent to the game, since the test above compares the
    // bullets with this field.
    if (in.bulletChecked >= 1 && in.bulletChecked <= 3 && own) shown().option =
        static_cast<std::uint8_t>(in.bulletChecked);

    // The running comment of the hovered card as the tip.
    if (in.tableUnderMouse == formTable && in.column == 4 && in.rowKey >= 1 &&
        in.rowKey < static_cast<int>(theFormSearch.searchIndex.size())) {
        const int n = theFormSearch.searchIndex[static_cast<std::size_t>(in.rowKey)];
        const bool found =
            stockHorse()
                ? game().getCardRunnerCommentByName(n, shown().name, theFormSearch.commentText)
                : game().getCardRunnerComment(n, state.shownHorse, theFormSearch.commentText);
        // The text lies in the search object and not in a local buffer, so it still exists after
        // this function returns.
        gui().setTipText(found ? theFormSearch.commentText : nullptr);
    } else {
        gui().setTipText(nullptr);
    }
    // Stored on each pass, so that a later build shows this horse again.
    gameSetupBlock.params.context[0] = state.shownHorse;
    return 0;
}
