/*
 * Builds and runs the screen on which a player enters horses in races, withdraws them and books
 * jockeys for them. One state object holds the chosen horse row, race, jockey and filters, and the
 * tables are drawn from it together with views fetched from the game engine. The build function
 * lays out the whole screen. The update function then turns one frame's input into a changed state
 * and rebuilds the tables that depend on it. Order matters: the horse table reloads the player's
 * horses, the race table counts races for the distance list, and the entry panel sets the button
 * states that the claim list depends on.
 */
#include "app/declarations_screen.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "game_interface/course_views.h"
#include "game_interface/day_views.h"
#include "game_interface/game_engine.h"
#include "game_interface/horse_views.h"
#include "game_interface/trainer_views.h"
#include "gui/gui_manager.h"
#include "gui/gui_texts.h"
#include "gui/navigation.h"
#include "gui/screen_chrome.h"
#include "gui/screen_setup.h"
#include "util/text_format.h"
#include "screens/screen_access.h"

namespace {

// The ids also index state.tableScroll, so they must stay within 1..6 unless that array and the
// loops over it grow too.
enum declTable : std::int32_t {
    horseTable = 1,
    raceTable = 2,
    runnersTable = 3,
    entryTable = 4,
    jockeyTable = 5,
    filterTable = 6,
};
// These ids come back in in.dropListId. A change in a list other than claimList runs the filter
// path; the claim list is read when the enter button is pressed.
enum declDropList : std::int32_t {
    distanceList = 2,
    ageList = 3,
    raceTypeList = 4,
    entriesList = 5,
    claimList = 6,
};
enum declButton : std::int32_t {
    enterButton = 32,
    clearButton = 33,
    bookButton = 34,
    unbookButton = 35,
    removeButton = 36,
};

// Drop-down pictures (the box fits its texts).
constexpr std::int32_t filterListImage = 1, entriesListImage = 1, claimListImage = 1;
constexpr std::int32_t rowHeight = 16;

struct tableLayout {
    std::int32_t id, x, y, width, visibleRows, columns;
};
// Rows shown are those that fit the 768-line screen at the tables' row height.
// The runners sit low enough for their tab to clear the jockeys' frame.
constexpr tableLayout tableLayouts[] = {
    {horseTable, 7, 108, 569, 13, 9},     {raceTable, 6, 360, 570, 23, 8},
    {runnersTable, 586, 574, 434, 10, 8}, {entryTable, 586, 90, 430, 5, 2},
    {jockeyTable, 586, 380, 434, 9, 8},   {filterTable, 588, 303, 432, 2, 1},
};
// An unknown id falls back to the first layout, so the caller gets a valid reference without a
// null test.
constexpr const tableLayout& layoutOf(std::int32_t id) {
    for (const tableLayout& t : tableLayouts)
        if (t.id == id) return t;
    return tableLayouts[0];
}

struct buttonLayout {
    std::int32_t id, x, y;
    const char* caption;
    std::int32_t tip;
};
// Enter and remove share one spot, and so do book and un-book. buildEntryPanel raises at most one
// button of each pair to state 4.
constexpr buttonLayout buttonLayouts[] = {
    {enterButton, 590, 230, "Enter horse", 42},
    {removeButton, 590, 230, "Remove horse", 43},
    {bookButton, 740, 230, "Book jockey", 44},
    {unbookButton, 740, 230, "Un-book jockey", 45},
};

// Columns: width (0 a sort key without width, its text unseen), header
// text (GUI text number, 1 blank), the column whose cells sort it, and
// whether long texts run on over the empty cells beside them.
struct columnLayout {
    std::int32_t width, header;
    // For example, jockey column 2 shows a weight as text but names column 6, where
    // buildJockeyTable stores the same weight as a plain number.
    std::int32_t sortKey = 0;
    bool runsOn = false;
};
constexpr columnLayout horseColumns[] = {{50, 163}, {20, 1},   {170, 181}, {50, 168}, {60, 178},
                                         {50, 179}, {45, 186}, {104, 185}, {20, 1}};
constexpr columnLayout raceColumns[] = {{24, 188, 0, true}, {20, 1},   {290, 1},  {24, 1},
                                        {80, 189},          {40, 190}, {60, 191}, {24, 1}};
constexpr columnLayout runnerColumns[] = {{40, 163}, {120, 133}, {80, 166}, {40, 168},
                                          {40, 169}, {34, 178},  {70, 171}, {1, 1}};
constexpr columnLayout jockeyColumns[] = {{150, 171}, {40, 170, 6}, {80, 173, 7}, {80, 174, 8},
                                          {70, 191},  {0, 1},       {0, 1},       {0, 1}};

constexpr std::uint32_t ownColour = 0xFFFC0FB9, otherPlayerColour = 0xFFFF23D2;
constexpr std::uint32_t white = 0xFFFFFFFF;
constexpr int jockeySlots = 246;  // jockeys 1..245
// Distances 0..36 can be counted. The distance list starts at 5 and stops at 36 even if the engine
// reports a longer race.
constexpr int distanceSlots = 37;
constexpr int lateEntryRows = 13;  // programme rows where late entries pay a supplement

// The default value of all zeros marks a table row that is not a race, and clickTable ignores
// clicks on such a row.
struct raceRef {
    int dayRow = 0, meeting = 0, race = 0;  // day row 0: a meeting or separator row
};

// There is one copy for the whole program, and it outlives a single build, so coming back to the
// screen shows the same horse, race and filters. Just the sort states are kept per player.
struct declarationsState {
    // A row of the horse table, not a horse number. selectedHorse() turns it into the number
    // through the player view loaded last, and 0 means no horse.
    int selectedHorseRow = 0;
    // Held in the same unit as a card's distance, not as the list's item number. 0 lets every
    // distance through.
    int distanceFilter = 0;
    bool ageFilterOn = false;
    std::uint8_t agePattern[4] = {1, 1, 1, 1};
    int raceTypeFilter = 0;
    int ageItem = 0;  // drop-down 3's item, shown again by the build
    // These three belong together and are set or cleared as a group. Day row 0 means that no race
    // is chosen.
    int raceDayRow = 0, raceMeeting = 0, raceNumber = 0;
    // Entries 1..jockeyCount of jockeyList are in use. The count drops to 0 when no race is
    // chosen, which makes old entries unreachable for clicks.
    int jockeyCount = 0;
    int jockeyList[jockeySlots] = {};
    int selectedJockey = 0;
    // Row n of the race table is entry n; a full programme needs some 760.
    std::vector<raceRef> rowRaceMap;
    // Filled by the counting pass of the race table and printed in the distance list, so the table
    // has to be built before the filter panel.
    int distanceCounts[distanceSlots] = {};
    std::int32_t tableScroll[7] = {};
    // Sort states of tables 1 and 5 per player 1..6.
    std::int32_t sortStates[7][2] = {};
    // A copy of the player's data. It goes stale after an entry or withdrawal until
    // buildDeclHorseTable loads it again.
    trainerView player;
    // selectedCard() loads this and returns a pointer into it, so a later call refills the storage
    // that an earlier pointer refers to.
    meetingTable raceDay;  // the selected race's day
};

declarationsState state;

int currentPlayer() {
    return gameSetupBlock.viewedPlayer;
}
// Reduces the setting to 0 or 1, because the result indexes the paired form, rating and distance
// values of a horse view.
int viewDiscipline() {
    return gameSetupBlock.viewDiscipline == 1 ? 1 : 0;
}
// Gives 0 when no row is chosen or when the row lies beyond the player's horses, for instance
// after the list has become shorter. Callers treat 0 as no horse.
int selectedHorse() {
    const int row = state.selectedHorseRow;
    if (row < 1 || row > state.player.horseCount || row >= trainerView::horseSlots) return 0;
    return state.player.horses[row];
}

bool raceSelected() {
    return state.raceDayRow != 0;
}

// Fetches the day from the engine on every call, so the card reflects entries and bookings just
// made. The stored numbers are checked against the loaded day, and nullptr covers both no choice
// and a race that no longer exists. After a non-null result, callers may index
// state.raceDay.meetings with state.raceMeeting.
const raceCardView* selectedCard() {
    if (!raceSelected()) return nullptr;
    if (!game().getMeetingTable(state.raceDayRow, state.raceDay)) return nullptr;
    if (state.raceMeeting < 1 || state.raceMeeting > state.raceDay.meetingCount) return nullptr;
    const meetingView& m = state.raceDay.meetings[state.raceMeeting];
    if (state.raceNumber < 1 || state.raceNumber > m.raceCount) return nullptr;
    return &m.races[state.raceNumber];
}

void clearRace() {
    state.raceDayRow = state.raceMeeting = state.raceNumber = 0;
}

const char* courseName(int courseId) {
    courseView course;
    if (!game().getCourseView(course, courseId, 0, 0, false)) return "";
    return textOr(course.name);
}

// "(date)  off-time course" of race (row, meeting, race) of the programme.
void formatEntryLine(char* out, std::size_t size, int dayOfYear, int dayRow, int meeting,
                     int race) {
    meetingTable table;
    // The name stays empty when the day is not in the programme or the meeting number is out of
    // range. The date and off-time are still printed.
    const char* name = "";
    if (dayRow > 0 && game().getMeetingTable(dayRow, table) && meeting >= 1 &&
        meeting <= table.meetingCount)
        name = courseName(table.meetings[meeting].courseId);
    formatTextBounded(out, size, "(%s)  %s %s", textOr(game().getDateText(dayOfYear, 0)),
                      textOr(game().getRaceTime(meeting, race)), name);
}

// Table columns count from 1 and the array from 0. The calls carry no table id, so this must run
// between startTable and finishTable of the table it is meant for.
void setColumns(const columnLayout* columns, int count) {
    for (int c = 1; c <= count; ++c) {
        const columnLayout& col = columns[c - 1];
        const bool key = col.width == 0;
        // A column without a header has no sort arrows: they would stand in
        // the header running on from the column before.
        const bool sortable = !key && col.header != 1;
        gui().setColumn(c, col.width, white, true, sortable, 0, col.sortKey, !col.runsOn);
        // Row 0 is the header row. Header number 1 is written as an empty text rather than looked
        // up.
        gui().setCellText(0, c, col.header == 1 ? "" : locText(col.header));
    }
}

bool startTable(std::int32_t id, int rows) {
    const tableLayout& t = layoutOf(id);
    return gui().addTable(id, true, 1, t.x, t.y, t.width, t.visibleRows, rows, t.columns, rowHeight,
                          false, 0);
}

// ---- Panels.

void drawDeclarationsHeader() {
    drawScreenHeader(true, false, true);
}

// Loads the player view before drawing, so a rebuild that changes the stable should put this table
// first: selectedHorse() reads the same view. Table row r is horse slot r, and clickTable relies
// on that to find the horse again.
void buildDeclHorseTable() {
    game().getPlayerView(state.player, currentPlayer());
    const int count = state.player.horseCount;
    const int d = viewDiscipline();
    startTable(horseTable, count);
    char text[200];
    formatText200(text, "%s (%i)", locText(187), count);
    gui().drawTableCaption(text, false);
    setColumns(horseColumns, 9);
    for (int r = 1; r <= count && r < trainerView::horseSlots; ++r) {
        horseView horse;
        // A horse that cannot be read leaves its row blank instead of moving the others up, which
        // keeps rows and horse slots in step.
        if (!game().getHorseView(horse, state.player.horses[r], nullptr, true)) continue;
        gui().setCellText(r, 1, textOr(horse.formFigures[d]));
        if (gui().noteText(horse.reference, currentPlayer())) gui().setCellImage(1000, r, 2, 0);
        formatText200(text, "%s (%s)", textOr(horse.name),
                      game().getNumberText(horse.figurePairs[d]));
        gui().setCellText(r, 3, text);
        markLeadingHorse(r, 3, true, horse, false);
        gui().setCellNumber(r, 4, horse.age);
        gui().setCellImage(339 + horse.sex, r, 4, 0);
        formatText200(text, "%s/", game().getNonZeroNumberText(horse.valuePair[d]));
        // The second number is appended behind the first within the space left. If the first part
        // is "12/", used is 3 and 197 of the 200 bytes remain.
        const std::size_t used = std::strlen(text);
        formatTextBounded(text + used, sizeof text - used, "%s",
                          game().getNumberText(horse.officialRating[d]));
        gui().setCellText(r, 5, text);
        gui().setCellText(r, 6, game().getDistanceText(horse.bestDistance[d]));
        // An injury takes precedence: picture 100 replaces the readiness picture, which would be
        // 102 plus the readiness value.
        gui().setCellImage(horse.injuryDays > 0 ? 100 : 102 + horse.readiness, r, 7, 0);
        // The cell shows the first entry, which sits at index 1. The entry panel's drop-down lists
        // the others as well.
        if (horse.entryCount > 0) {
            formatEntryLine(text, sizeof text, horse.entryDay[1],
                            game().getProgrammeRow(horse.entryDay[1]), horse.entryMeeting[1],
                            horse.entryRace[1]);
            gui().setCellText(r, 8, text);
        }
        // The mark is drawn into the cells, so choosing another horse needs the table rebuilt to
        // move it.
        gui().setCellImage(r == state.selectedHorseRow ? 131 : 130, r, 9, 0);
    }
    // The saved sort goes back on once the cells it compares have been written, and before the
    // table is finished.
    gui().restoreTableSort(state.sortStates[currentPlayer()][0]);
    gui().finishTable(horseTable);
}

// The race table's rows: a counting pass fills the map and the distance
// counts, the writing pass the cells.
void raceListPass(bool writeCells) {
    // The map starts with one dummy entry for the header row, so that the entry pushed for the
    // first table row lands at index 1.
    if (!writeCells) {
        state.rowRaceMap.assign(1, raceRef{});
        for (int& n : state.distanceCounts) n = 0;
    }
    int row = 0;
    bool separated = false;
    char text[300];
    meetingTable table;
    const int days = game().getProgrammeDayCount();
    // Programme row 1 is left out of the list. A race on that day can still become the chosen one
    // through the horse's entries list.
    for (int l = 2; l <= days; ++l) {
        if (!game().getMeetingTable(l, table)) break;
        // The supplement's own answer cannot place the separator: it is 0 for
        // any race but a feature race, and on a day without meetings.
        if (!separated && l > lateEntryRows && table.meetingCount > 0) {
            // Both passes set the flag at the same point, so they count the same rows. If day 14
            // has no meetings and day 15 has some, the separator stands before day 15.
            separated = true;
            ++row;
            if (writeCells)
                gui().setCellText(row, 1, locText(289));
            else
                state.rowRaceMap.push_back(raceRef{});
        }
        // A meeting keeps its heading row even when none of its races passes the filters.
        for (int m = 1; m <= table.meetingCount; ++m) {
            const meetingView& meeting = table.meetings[m];
            courseView course;
            game().getCourseView(course, meeting.courseId, 0, 0, false);
            ++row;
            if (writeCells) {
                char country[60] = "";
                if (game().testFlag(course.country))
                    formatText50(country, " (%s)", textOr(course.countryText));
                const char* date = textOr(game().getDateText(game().getDayOfRow(l), 0));
                // Day row 2 shows the going text itself, and later days show the report text.
                // Either may be null or empty, in which case the line ends after the course.
                const char* note = l == 2 ? meeting.goingText : meeting.goingReportText;
                if (note && *note)
                    formatTextBounded(text, sizeof text, "%s     %s%s. (%s)", date,
                                      textOr(course.name), country, note);
                else
                    formatTextBounded(text, sizeof text, "%s     %s%s.", date, textOr(course.name),
                                      country);
                gui().setCellText(row, 1, text);
                if (course.kind != 0) gui().setCellImage(310, row, 1, 0);
                setRegionCellIcon(row, 1, course.country, false);
                // The going picture stands in for a missing note, so it is left out when a note is
                // present, and also on an all-weather surface.
                if (!(note && *note) && !game().isAllWeatherGoing(meeting.going))
                    gui().setCellImage(120 + game().getGoingGroup(meeting.going), row, 4, 0);
            } else {
                // An empty reference keeps the map in step with the table and makes the heading
                // row do nothing when clicked.
                state.rowRaceMap.push_back(raceRef{});
            }
            for (int r = 1; r <= meeting.raceCount; ++r) {
                const raceCardView& card = meeting.races[r];
                // The writing pass follows the map the counting pass made, so
                // each race is tested against the horse once.
                if (writeCells) {
                    // The race would take the next table row, so it is compared with that map
                    // entry. With row at 5 and map entry 6 holding race 4, races 1 to 3 are
                    // skipped and row stays 5; race 4 matches and is written in row 6.
                    const std::size_t next = static_cast<std::size_t>(row) + 1;
                    if (next >= state.rowRaceMap.size()) continue;
                    const raceRef& ref = state.rowRaceMap[next];
                    if (ref.dayRow != l || ref.meeting != m || ref.race != r) continue;
                } else if (!raceMatchesFilter(l, m, r, card, true)) {
                    continue;
                }
                ++row;
                if (!writeCells) {
                    state.rowRaceMap.push_back(raceRef{l, m, r});
                    continue;
                }
                // A card with layout 1 is run on the meeting's linked going, so its surface
                // picture may differ from that of the other races at the same meeting.
                const int going = card.layout == 1 ? meeting.linkedGoing : meeting.going;
                gui().setCellImage(game().isAllWeatherGoing(going) ? 260 : 261, row, 2, 0);
                formatTextBounded(text, sizeof text, "%s  %s.  %s",
                                  textOr(game().getRaceTime(m, r)),
                                  textOr(game().getRaceTitle(card, course.kind != 0, "")),
                                  textOr(game().getRaceSexText(card)));
                // The jumps sign first: a cut title then ends before it.
                if (course.kind != 0 && !game().isNhfRace(card))
                    gui().setCellImage(314 + card.courseKind, row, 3, 0);
                gui().setCellTextBesideImages(row, 3, text);
                formatText100(text, "%s%i", game().getCurrencyText(), card.prize);
                gui().setCellText(row, 5, text);
                if (card.showcaseNumber != 0) gui().setCellImage(135, row, 5, 0);
                gui().setCellNumber(row, 6, card.runners);
                formatText100(text, "%s%i", game().getCurrencyText(), card.entryFee);
                gui().setCellText(row, 7, text);
                if (playerHasRunner(currentPlayer(), card)) gui().setCellImage(221, row, 8, 0);
            }
        }
    }
}

// The table needs its row count when it is started, so the counting pass comes first. Entry 0 of
// the map is the header's and is taken off the count.
void buildRaceListTable() {
    raceListPass(false);
    startTable(raceTable, static_cast<int>(state.rowRaceMap.size()) - 1);
    gui().drawTableCaption(locText(112), false);
    setColumns(raceColumns, 8);
    raceListPass(true);
    gui().finishTable(raceTable);
}

// Draws nothing without a valid race, so the table may be absent and callers test hasTable. The
// selectedCard() call also loads the day that the meeting is read from.
void buildRunnersTable() {
    const raceCardView* card = selectedCard();
    if (!card) return;
    const meetingView& meeting = state.raceDay.meetings[state.raceMeeting];
    courseView course;
    game().getCourseView(course, meeting.courseId, card->layout, 0, false);
    // Form and rating follow the kind of course the race is run on, not the flat or jumps view
    // chosen at the top of the screen.
    const int k = course.kind != 0 ? 1 : 0;
    startTable(runnersTable, card->runners);
    char text[200];
    formatText200(text, "%s %s", locText(131), locText(132));
    gui().drawTableCaption(text, false);
    setColumns(runnerColumns, 8);
    for (int i = 1; i <= card->runners && i < cardRunnerSlots; ++i) {
        horseView horse;
        if (!game().getHorseView(horse, card->horseId[i], nullptr, true)) continue;
        gui().setCellText(i, 1, textOr(horse.formFigures[k]));
        gui().setCellText(i, 2, textOr(horse.name));
        if (horse.option != 0) gui().setCellImage(329 + horse.option, i, 2, 0);
        // The viewing player is tested first, since the second test finds any player's horse and
        // would give the player's own runners the other colour.
        if (game().isPlayerTrainerRef(horse.trainerRef, currentPlayer()))
            gui().setRowColour(i, 2, ownColour);
        else if (game().findPlayerByTrainerRef(horse.trainerRef) != 0)
            gui().setRowColour(i, 2, otherPlayerColour);
        gui().setCellText(i, 3, game().getTrainerName(horse.trainerRef));
        gui().setCellNumber(i, 4, horse.age);
        gui().setCellImage(339 + horse.sex, i, 4, 0);
        // The weight shown is what is carried after the allowance: 130 with an allowance of 5
        // appears as 125.
        gui().setCellText(i, 5, game().getWeightText(card->weight[i] - card->allowance[i], true));
        gui().setCellText(i, 6, game().getNumberText(horse.officialRating[k]));
        if (game().isTopRatedRunner(*card, i, k)) gui().setCellImage(235, i, 6, 0);
        jockeyView jockey;
        if (card->jockeyId[i] != 0 && game().getJockeyView(jockey, card->jockeyId[i])) {
            gui().setCellText(i, 7, formatNameWeight(jockey, card->overweight[i]));
            markLeadingJockey(i, 7, jockey);
        }
    }
    gui().finishTable(runnersTable);
    // Relies on the enter button's state from the last buildEntryPanel, so rebuilds after a change
    // of race or entry list the entry table before this one.
    if (game().isClaimingRace(*card) && selectedHorse() != 0 && gui().buttonState(enterButton) == 4)
        gui().enableDropList(claimList);
}

// Builds the three race filters anew, since the race counts are part of the distance texts. The
// selections are read before the lists are replaced, and are put back if the caller asks for it.
void buildRaceFilterPanel(bool keepSelections) {
    const std::int32_t kept[3] = {gui().dropListSelection(distanceList),
                                  gui().dropListSelection(ageList),
                                  gui().dropListSelection(raceTypeList)};
    // The table has no rows. It serves as the frame and caption around the drop-downs.
    startTable(filterTable, 0);
    // In the band: a tab above it would sit under the entries list.
    gui().drawTableCaption(locText(129), true);
    gui().finishTable(filterTable);

    char text[100];
    gui().addDropList(filterListImage, distanceList, 255, 594, 311, 0, locText(141), 47);
    gui().setDropListRows(28, false);
    const int longest = game().getMaxRaceDistance();
    int item = 0;
    for (int d = 5; d <= longest && d < distanceSlots; ++d) {
        // Distance 5 becomes item 1, and readFilters adds the 4 back. Both places must change
        // together if the shortest distance does.
        item = d - 4;
        formatText100(text, "%s (%i)", game().getDistanceText(d), state.distanceCounts[d]);
        gui().setDropListItem(item, text);
    }
    // The none item follows the last distance: with a longest race of 20 the distances fill items
    // 1..16 and none is item 17. With no distances at all it becomes item 1.
    gui().setDropListNone(item + 1, locText(37));

    static constexpr std::int32_t ageItems[] = {113, 114, 115, 116, 117, 192};
    gui().addDropList(filterListImage, ageList, 255, 744, 311, 0, locText(142), 48);
    for (int n = 1; n <= 6; ++n) gui().setDropListItem(n, locText(ageItems[n - 1]));
    gui().setDropListNone(7, locText(37));

    static constexpr std::int32_t typeItems[] = {119, 120, 121, 122, 123, 125, 126, 127, 128};
    gui().addDropList(filterListImage, raceTypeList, 255, 874, 311, 0, locText(143), 49);
    for (int n = 1; n <= 9; ++n) {
        // Schedule 2 changes just the label of item 5. Choosing it still runs case 5 of
        // raceMatchesFilter.
        const std::int32_t number = n == 5 && gameSetupBlock.schedule == 2 ? 124 : typeItems[n - 1];
        gui().setDropListItem(n, locText(number));
    }
    gui().setDropListNone(10, locText(37));

    if (keepSelections) {
        gui().selectDropListItem(distanceList, kept[0]);
        gui().selectDropListItem(ageList, kept[1]);
        gui().selectDropListItem(raceTypeList, kept[2]);
    }
}

// Shows the chosen horse, race and jockey, and decides which of the four action buttons can be
// used. It also writes state: if the horse already has a jockey in the race, he can become the
// selected one. Call it again after a change to any of the three choices.
void buildEntryPanel() {
    startTable(entryTable, 5);
    gui().drawTableCaption(locText(138), false);
    // Column 1 runs on: the late-entry supplement's line is wider than it.
    gui().setColumn(1, 70, white, false, false, 0, 0, false);
    gui().setColumn(2, 330, white, false, false, 0, 0, true);
    gui().setColumnStyles(18, 15, 16, 17, 0, 0, 0, 0);
    // Rows 1 to 4 take label texts 134 to 137 and a placeholder, which is overwritten further down
    // for each choice that has been made. Row 5 is kept for the supplement.
    for (int r = 1; r <= 4; ++r) {
        gui().setCellText(r, 1, locText(133 + r));
        gui().setCellText(r, 2, locText(213));
    }
    char text[200];
    const int horse = selectedHorse();
    horseView view;
    // The view is filled only when this is true, so the code below tests haveHorse before reading
    // it.
    const bool haveHorse = horse != 0 && game().getHorseView(view, horse, nullptr, true);
    if (haveHorse) {
        gui().setCellText(1, 2, textOr(view.name));
        markLeadingHorse(1, 2, true, view, false);
        drawHorsePortrait(horsePortraitNumber(view), 890, 148, 120, nullptr);
    }
    if (haveHorse && view.entryCount > 0) {
        formatText200(text, "%s (%i)", locText(139), view.entryCount);
        gui().addDropList(entriesListImage, entriesList, 255, 591, 253, 0, text, 50);
        int n = 0;
        for (int e = 1; e <= view.entryCount && e < horseViewEntrySlots; ++e) {
            formatEntryLine(text, sizeof text, view.entryDay[e],
                            game().getProgrammeRow(view.entryDay[e]), view.entryMeeting[e],
                            view.entryRace[e]);
            // Shortens a line of more than 50 characters to 49 plus three dots. The fourth byte
            // copied is the terminator, so a line of 60 characters ends up 52 long.
            if (std::strlen(text) > 50) std::memcpy(text + 49, "...", 4);
            gui().setDropListItem(++n, text);
        }
        gui().setDropListNone(n + 1, locText(37));
    } else {
        // A horse without entries gets an empty, disabled list under the same id, so code that
        // reads or resets that selection needs no special case.
        gui().addDropList(entriesListImage, entriesList, 255, 591, 253, 0, "", 50);
        gui().disableDropList(entriesList);
    }
    const raceCardView* card = selectedCard();
    if (card) {
        formatEntryLine(text, sizeof text, game().getDayOfRow(state.raceDayRow), state.raceDayRow,
                        state.raceMeeting, state.raceNumber);
        gui().setCellText(2, 2, text);
        courseView course;
        game().getCourseView(course, state.raceDay.meetings[state.raceMeeting].courseId, 0, 0,
                             false);
        gui().setCellText(3, 2, textOr(game().getRaceTitle(*card, course.kind != 0, "")));
    }
    // Everything goes back to state 1 first, so a button that applied to the previous horse or
    // race does not stay usable.
    for (const buttonLayout& b : buttonLayouts) gui().setButtonState(b.id, 1);
    if (haveHorse && card) {
        const int k = findRunnerIndex(*card, horse);
        // On day row 1 an entry can no longer be withdrawn and a jockey can no longer be
        // un-booked, though a runner without a jockey can still be given one.
        const bool later = state.raceDayRow > 1;
        if (k == 0) {
            // Offered for any horse not yet in the race. Whether the entry is allowed is settled
            // on pressing, when declareHorse may answer with a refusal.
            gui().setButtonState(enterButton, 4);
        } else if (card->jockeyId[k] == 0) {
            if (state.selectedJockey != 0) gui().setButtonState(bookButton, 4);
            if (later) gui().setButtonState(removeButton, 4);
        } else if (later) {
            gui().setButtonState(unbookButton, 4);
            // Taking over the booked jockey makes row 4 show him, replacing any jockey clicked
            // before.
            state.selectedJockey = card->jockeyId[k];
            gui().setButtonState(removeButton, 4);
        }
    }
    if (state.selectedJockey != 0)
        gui().setCellText(4, 2, textOr(game().getJockeyName(state.selectedJockey)));
    if (card && gui().buttonState(enterButton) == 4) {
        // The supplement matters just while the horse can still be entered, so it is looked up
        // only then. An amount of 0 leaves row 5 empty.
        const int supplement =
            game().getLateEntrySupplement(state.raceDayRow, state.raceMeeting, state.raceNumber);
        if (supplement != 0) {
            formatText200(text, "  (%s%s%i)", locText(290), game().getCurrencyText(), supplement);
            gui().setCellText(5, 1, text);
        }
    }
    gui().finishTable(entryTable);
}

// Lists the jockeys free for the chosen race and, if a horse is chosen, willing to ride it for
// this player. The list is rebuilt when a booking changes, since that can alter who is available.
void buildJockeyTable() {
    state.jockeyCount = 0;
    const raceCardView* card = selectedCard();
    if (!card) return;
    const int horse = selectedHorse();
    const int row = state.raceDayRow, meeting = state.raceMeeting, race = state.raceNumber;
    for (int j = 1; j < jockeySlots; ++j) {
        if (!game().canJockeyRide(j, row, meeting, race)) continue;
        // askJockey answers with a refusal text, and a null pointer means he accepts. Without a
        // horse the question is skipped, so the list is then longer.
        if (horse != 0 &&
            game().askJockey(j, row, meeting, race, horse, currentPlayer()) != nullptr)
            continue;
        // Indices start at 1. Even if all 245 jockeys qualify, the last index is 245, which fits
        // the 246 slots.
        state.jockeyList[++state.jockeyCount] = j;
    }
    courseView course;
    game().getCourseView(course, state.raceDay.meetings[meeting].courseId, 0, 0, false);
    startTable(jockeyTable, state.jockeyCount);
    char text[200];
    formatText200(text, "%s %s", locText(140), locText(132));
    gui().drawTableCaption(text, false);
    setColumns(jockeyColumns, 8);
    const int playerRef = game().getPlayerTrainerRef(currentPlayer());
    for (int r = 1; r <= state.jockeyCount; ++r) {
        jockeyView jockey;
        if (!game().getJockeyView(jockey, state.jockeyList[r])) continue;
        if (game().notEqual(jockey.nationality, course.country))
            formatText200(text, "  %s %s", formatNameWeight(jockey, 0),
                          textOr(jockey.nationalityText));
        else
            formatText200(text, "  %s", formatNameWeight(jockey, 0));
        gui().setCellText(r, 1, text);
        markLeadingJockey(r, 1, jockey);
        // The test for 0 keeps an unattached jockey from matching a player whose own reference is
        // 0.
        if (jockey.trainerRefs[0] != 0 && jockey.trainerRefs[0] == playerRef)
            gui().setRowColour(r, 1, ownColour);
        gui().setCellText(r, 2, game().getWeightText(jockey.ridingWeight, true));
        const int seasonRides = jockey.rideCounters[2], careerRides = jockey.rideCounters[3];
        const int seasonWins = jockey.rideCounters[4], careerWins = jockey.rideCounters[5];
        formatText200(text, "%i/%i (%s)", seasonWins, seasonRides,
                      game().getPercentText(seasonRides, seasonWins));
        gui().setCellText(r, 3, text);
        formatText200(text, "%i/%i (%s)", careerWins, careerRides,
                      game().getPercentText(careerRides, careerWins));
        gui().setCellText(r, 4, text);
        formatText200(text, "%s%i + %i%s", game().getCurrencyText(), jockey.furtherValues2[1],
                      game().getJockeyPrizePercent(), "%");
        gui().setCellText(r, 5, text);
        // Columns 6 to 8 have no width. They hold the plain numbers by which columns 2 to 4 are
        // sorted, because a text such as "9/40" would not sort by its value.
        gui().setCellNumber(r, 6, jockey.ridingWeight);
        gui().setCellNumber(r, 7, seasonWins);
        gui().setCellNumber(r, 8, careerWins);
    }
    gui().restoreTableSort(state.sortStates[currentPlayer()][1]);
    gui().finishTable(jockeyTable);
}

// ---- Update helpers.

void showRefusal(const char* text) {
    gui().showTimedMessage(text, 2, 0, 0);
}

void readFilters() {
    const std::int32_t distance = gui().dropListSelection(distanceList);
    // Item 1 stands for distance 5, hence the 4. A selection of 0 or below switches the filter
    // off.
    state.distanceFilter = distance > 0 ? distance + 4 : 0;
    // Indexed by the age list's item. Rows 0 and 6 look alike but act differently: item 0 switches
    // the filter off, while item 6 asks for races with all four flags set.
    static constexpr std::uint8_t patterns[7][4] = {{1, 1, 1, 1}, {1, 0, 0, 0}, {0, 1, 0, 0},
                                                    {0, 1, 1, 1}, {0, 0, 1, 1}, {0, 0, 0, 1},
                                                    {1, 1, 1, 1}};
    const std::int32_t age = gui().dropListSelection(ageList);
    // Numbers outside 1..6, such as the none item 7, become 0, which also keeps the index into
    // patterns in range.
    const int item = age >= 1 && age <= 6 ? age : 0;
    state.ageItem = item;
    state.ageFilterOn = item != 0;
    std::memcpy(state.agePattern, patterns[item], 4);
    state.raceTypeFilter = gui().dropListSelection(raceTypeList);
}

// Rebuilds in the order given, and the order matters: the horse table reloads the player, and the
// entry table sets the button states the runners table reads. The filter panel is not handled here
// and has its own call.
void rebuildTables(std::initializer_list<std::int32_t> ids) {
    for (std::int32_t id : ids) {
        switch (id) {
            case horseTable:
                buildDeclHorseTable();
                break;
            case raceTable:
                buildRaceListTable();
                break;
            case runnersTable:
                buildRunnersTable();
                break;
            case entryTable:
                buildEntryPanel();
                break;
            case jockeyTable:
                buildJockeyTable();
                break;
            default:
                break;
        }
    }
}

// Tables 3 and 5 exist only with a race; their frames are in the canvas,
// so a race given up rebuilds the screen from the kept state.
bool raceTablesStale() {
    return !raceSelected() && (gui().hasTable(runnersTable) || gui().hasTable(jockeyTable));
}

// Returns the screen to open, or 0 to stay. Before leaving it fills the parameters the next screen
// will read, and choices that stay on this screen rebuild the tables they affect.
screenId clickTable(const frameInput& in) {
    const int row = in.rowKey;
    switch (in.tableId) {
        case horseTable: {
            if (row < 1 || row > state.player.horseCount || row >= trainerView::horseSlots)
                return 0;
            if (in.column == 1) {
                // The row is stored first because selectedHorse() below works from it. The horse
                // therefore stays chosen when the player comes back.
                state.selectedHorseRow = row;
                gameSetupBlock.params.horseQuery = textOr(game().getHorseName(selectedHorse()));
                gameSetupBlock.params.queryFlag = 0;
                gameSetupBlock.params.personId = 0;
                setListModeByView();
                return screenFormCard;
            }
            if (in.column == 3) {
                state.selectedHorseRow = row;
                gameSetupBlock.params.horseId = selectedHorse();
                gameSetupBlock.params.personId = 0;
                return screenHorseData;
            }
            if (in.column == 9) {
                state.selectedHorseRow = row;
                // Makes the update function run filterChanged after this click. The race list
                // depends on the horse, since races it cannot enter are left out.
                gameSetupBlock.input.noneChosen = 1;
                rebuildTables({horseTable, entryTable});
                // With no entry selected, filterChanged takes its plain filter path and does not
                // jump to one of the horse's races.
                gui().selectDropListItem(entriesList, 0);
            }
            return 0;
        }
        case raceTable: {
            if (in.column != 3 || row < 1 || row >= static_cast<int>(state.rowRaceMap.size()))
                return 0;
            const raceRef ref = state.rowRaceMap[static_cast<std::size_t>(row)];
            // Separator and meeting rows carry day row 0 in the map, so clicking them leaves the
            // chosen race alone.
            if (ref.dayRow == 0) return 0;
            state.raceDayRow = ref.dayRow;
            state.raceMeeting = ref.meeting;
            state.raceNumber = ref.race;
            // The entry table comes before the runners table, which reads the enter button's new
            // state to decide on the claim list.
            rebuildTables({entryTable, runnersTable, jockeyTable});
            gui().selectDropListItem(entriesList, 0);
            return 0;
        }
        case runnersTable: {
            const raceCardView* card = selectedCard();
            if (!card || row < 1 || row > card->runners || row >= cardRunnerSlots) return 0;
            const int horse = card->horseId[row];
            if (in.column == 1) {
                gameSetupBlock.params.horseQuery = textOr(game().getHorseName(horse));
                gameSetupBlock.params.queryFlag = 0;
                gameSetupBlock.params.personId = 0;
                courseView course;
                game().getCourseView(course, state.raceDay.meetings[state.raceMeeting].courseId,
                                     card->layout, 0, false);
                // The form card follows the course of this race, whereas the player's own horses
                // open it by the current view.
                setListModeByCourse(course);
                return screenFormCard;
            }
            if (in.column == 2) {
                gameSetupBlock.params.horseId = horse;
                gameSetupBlock.params.personId = 0;
                return screenHorseData;
            }
            if (in.column == 3) {
                gameSetupBlock.params.personId = game().getHorseTrainer(horse);
                return screenStablePage;
            }
            if (in.column == 7 && card->jockeyId[row] != 0) {
                gameSetupBlock.params.personId = card->jockeyId[row];
                return screenJockeyPage;
            }
            return 0;
        }
        case jockeyTable:
            // While the horse has a jockey who can be un-booked, clicks here are ignored.
            // buildEntryPanel would put the booked jockey back in any case.
            if (gui().buttonState(unbookButton) != 4 && row >= 1 && row <= state.jockeyCount) {
                state.selectedJockey = state.jockeyList[row];
                rebuildTables({entryTable});
            }
            return 0;
        default:
            return 0;
    }
}

// Handles a change of filter, a newly chosen horse and a pick from the horse's entries. A picked
// entry selects its race; otherwise the race list is filtered again. If the runners or jockey
// table would be left without a race, it marks the screen dirty and returns early.
void filterChanged(const frameInput& in) {
    const bool firstItem = in.dropListIndex == 1;
    // Index 1 gives up the chosen race. The clear button sets that index itself to get the same
    // effect.
    if (firstItem) clearRace();
    readFilters();
    const std::int32_t entry = gui().dropListSelection(entriesList);
    if (entry > 0) {
        horseView view;
        int chosen = entry;
        if (game().getHorseView(view, selectedHorse(), nullptr, true) && entry <= view.entryCount &&
            entry < horseViewEntrySlots) {
            state.raceDayRow = game().getProgrammeRow(view.entryDay[entry]);
            state.raceMeeting = view.entryMeeting[entry];
            state.raceNumber = view.entryRace[entry];
        }
        // An entry's day may have no programme row, or the race may not be found there. The choice
        // is then dropped, and the list goes back to no selection.
        if (state.raceDayRow == 0 || state.raceMeeting == 0 || state.raceNumber == 0 ||
            !selectedCard()) {
            clearRace();
            chosen = 0;
        }
        if (raceTablesStale()) {
            screenDirty = true;
            return;
        }
        rebuildTables({raceTable, entryTable, jockeyTable, runnersTable});
        // The entry panel has just created the list anew, so the picked entry has to be selected
        // again.
        gui().selectDropListItem(entriesList, chosen);
        return;
    }
    if (raceTablesStale()) {
        screenDirty = true;
        return;
    }
    const std::int32_t distance = gui().dropListSelection(distanceList);
    const std::int32_t age = gui().dropListSelection(ageList);
    // The race table goes first, as its counting pass produces the numbers that the filter panel
    // prints below.
    rebuildTables({raceTable, entryTable, runnersTable});
    buildRaceFilterPanel(true);
    gui().selectDropListItem(distanceList, distance);
    gui().selectDropListItem(ageList, age);
    if (firstItem) rebuildTables({jockeyTable, runnersTable});
}

// Needs both a race and a horse, otherwise a press does nothing. The engine makes the change, and
// the tables are then rebuilt from its data instead of being edited in place.
void pressButton(std::int32_t button) {
    const raceCardView* card = selectedCard();
    const int horse = selectedHorse();
    if (!card || horse == 0) return;
    const int row = state.raceDayRow, meeting = state.raceMeeting, race = state.raceNumber;
    switch (button) {
        case enterButton: {
            const std::int32_t item = gui().dropListSelection(claimList);
            // The list's items start at 1 for +0lbs, so item 6 means a claim of 5. No selection
            // counts as 0.
            const int claim = item > 0 ? item - 1 : 0;
            // A returned text means that nothing was declared, so it is shown and no table is
            // rebuilt.
            if (const char* refusal = game().declareHorse(row, meeting, race, horse, claim)) {
                showRefusal(refusal);
                return;
            }
            rebuildTables({horseTable, raceTable, entryTable, runnersTable});
            drawDeclarationsHeader();
            return;
        }
        case removeButton:
            if (game().withdrawHorse(row, meeting, race, horse)) {
                rebuildTables({horseTable, raceTable, entryTable, runnersTable, jockeyTable});
                drawDeclarationsHeader();
            }
            return;
        case bookButton: {
            const int k = findRunnerIndex(*card, horse);
            const int jockey = state.selectedJockey;
            const char* refusal =
                game().bookRunnerJockey(row, meeting, race, jockey, k, currentPlayer());
            if (!refusal) {
                rebuildTables({runnersTable, jockeyTable});
                state.selectedJockey = jockey;
                drawDeclarationsHeader();
            }
            // Runs whether or not the booking succeeded. After a success on a day beyond row 1 it
            // swaps the book button for un-book.
            rebuildTables({entryTable});
            // The message comes after the rebuild of the panel, as the last thing drawn.
            if (refusal) showRefusal(refusal);
            return;
        }
        case unbookButton: {
            const int k = findRunnerIndex(*card, horse);
            if (k > 0 && game().unbookJockey(row, meeting, race, card->jockeyId[k], k)) {
                // Cleared before the entry panel is rebuilt, so that the book button stays off
                // until a jockey is picked again.
                state.selectedJockey = 0;
                rebuildTables({runnersTable, jockeyTable});
                drawDeclarationsHeader();
            }
            rebuildTables({entryTable});
            return;
        }
        default:
            return;
    }
}

}  // namespace

// Decides whether a race is listed. Tests run from the horse's eligibility through age, discipline
// and type to distance, and a race that fails early is not counted. With countIt set it must be
// called once per race after the counts are zeroed, or the totals in the distance list come out
// too high.
bool raceMatchesFilter(int dayRow, int meeting, int race, const raceCardView& card, bool countIt) {
    const int horse = selectedHorse();
    if (horse != 0 && !game().canEnterHorse(dayRow, meeting, race, horse)) return false;
    // All four flags must agree, not just the chosen ones. Pattern 0,1,0,0 rejects a race flagged
    // 0,1,1,1.
    if (state.ageFilterOn && std::memcmp(card.conditionFlags, state.agePattern, 4) != 0)
        return false;
    const bool jumps = card.courseKind != 0;
    if (jumps != (viewDiscipline() == 1)) return false;
    bool type = true;
    // Cases 1 to 9 follow the item order of the race type list. Any other number applies no type
    // filter.
    switch (state.raceTypeFilter) {
        case 1:
            type = game().isSellingRace(card);
            break;
        case 2:
            type = game().isClaimingRace(card);
            break;
        case 3:
            type = game().isMaidenRace(card);
            break;
        case 4:
            type = game().isHandicapRace(card);
            break;
        case 5:
            type = game().isListedRace(card);
            break;
        case 6:
            type = game().isGroupRace(card);
            break;
        case 7:
            type = game().isNoviceRace(card);
            break;
        case 8:
            type = game().isNhfRace(card);
            break;
        case 9:
            type = card.showcaseNumber != 0;
            break;
        default:
            break;
    }
    if (!type) return false;
    // Counted before the distance test, so the list shows what each distance would offer. With the
    // filter at 8, a race of 10 still raises the count for 10 and is then left out of the table.
    if (countIt && card.distance >= 0 && card.distance < distanceSlots)
        ++state.distanceCounts[card.distance];
    return state.distanceFilter == 0 || state.distanceFilter == card.distance;
}

// Runners are numbered from 1, so 0 can mean that the horse is not in the race. The second bound
// keeps a large runner count inside the card's arrays.
int findRunnerIndex(const raceCardView& card, int horse) {
    for (int i = 1; i <= card.runners && i < cardRunnerSlots; ++i)
        if (card.horseId[i] == horse) return i;
    return 0;
}

// Compares the trainer of each runner with the player's reference, and stops at the first match.
bool playerHasRunner(int player, const raceCardView& card) {
    const int reference = game().getPlayerTrainerRef(player);
    for (int i = 1; i <= card.runners && i < cardRunnerSlots; ++i)
        if (game().getHorseTrainer(card.horseId[i]) == reference) return true;
    return false;
}

// Clears the choices and filters without drawing, so the effect shows at the next build. The
// players' sort states are kept.
void resetDeclarationFilters() {
    state.selectedHorseRow = 0;
    state.distanceFilter = 0;
    state.ageFilterOn = false;
    state.ageItem = 0;
    for (std::uint8_t& b : state.agePattern) b = 1;
    state.raceTypeFilter = 0;
    clearRace();
    state.selectedJockey = 0;
    for (int t = 1; t <= 5; ++t) state.tableScroll[t] = 0;
}

// Lays out the screen from the kept state. The horse table must come first because it loads the
// player, the race table before the filter panel because of the counts, and the entry panel before
// the final claim test because of the enter button.
void buildDeclarationsScreen() {
    // Between the header's rule and the horses' headings, over the blank
    // between the horse's heading and the age's.
    drawFlatJumpsToggle(165, 64, false);
    resetScreenSelection();
    gameSetupBlock.params.currentRace = 0;
    gui().addImageButton(clearButton, 990, 92, 4, false, 41);
    for (const buttonLayout& b : buttonLayouts)
        gui().addButton(b.id, 2, b.x, b.y, b.caption, b.tip, 1, false, 0, 255);
    // The kept race may have left the programme since the last build. Dropping it here keeps every
    // table below in agreement.
    if (!selectedCard()) clearRace();
    // A clicked jockey does not survive a rebuild of the screen. One already booked for the chosen
    // horse can come back through buildEntryPanel.
    state.selectedJockey = 0;
    buildDeclHorseTable();
    buildRaceListTable();
    buildRunnersTable();
    buildRaceFilterPanel(false);
    buildEntryPanel();
    buildJockeyTable();
    drawBackButton();
    drawDeclarationsHeader();
    gui().addDropList(claimListImage, claimList, 255, 890, 107, 2, "Claim weight", 0);
    char text[20];
    for (int n = 1; n <= 31; ++n) {
        // Items 1 to 31 read +0lbs to +30lbs, which is why pressButton subtracts 1.
        formatText20(text, "+%ilbs", n - 1);
        gui().setDropListItem(n, text);
    }
    // Starts disabled and is opened below. The test in buildRunnersTable came too early in this
    // build, before the entry panel had set the enter button.
    gui().disableDropList(claimList);
    // The claim list opens only for a claiming race the horse may enter.
    if (const raceCardView* card = selectedCard())
        if (game().isClaimingRace(*card) && selectedHorse() != 0 &&
            gui().buttonState(enterButton) == 4)
            gui().enableDropList(claimList);
    // Turns the distance back into its item, so 5 selects item 1. Without a filter the list is
    // left alone and shows its label.
    if (state.distanceFilter != 0) gui().selectDropListItem(distanceList, state.distanceFilter - 4);
    // Selecting nothing would show the lists' none item in place of their labels.
    if (state.ageItem != 0) gui().selectDropListItem(ageList, state.ageItem);
    if (state.raceTypeFilter != 0) gui().selectDropListItem(raceTypeList, state.raceTypeFilter);
    game().getPlayerView(state.player, currentPlayer());
    // Done last, when the tables have their rows, so that the player finds them scrolled as they
    // were.
    for (int t = 1; t <= 6; ++t) gui().setTableScroll(t, state.tableScroll[t]);
}

// Handles one frame. A click or the clear button comes first, then a filter change, and a button
// press only if neither a filter change nor a new screen is due. Notes and sort states follow.
// Returns the screen to open, or 0 to stay.
screenId updateDeclarationsScreen() {
    frameInput& in = gameSetupBlock.input;
    // Saved before any rebuild below, so that a full build of the screen can put the positions
    // back.
    for (int t = 1; t <= 6; ++t) state.tableScroll[t] = gui().tableScroll(t);
    screenId next = 0;
    bool filter = false;
    if (in.button == clearButton) {
        // The selections are reset before filterChanged runs, because it reads the filters from
        // the lists and not from the state.
        for (std::int32_t id : {distanceList, ageList, raceTypeList, entriesList, claimList})
            gui().selectDropListItem(id, 0);
        state.selectedHorseRow = 0;
        gui().disableDropList(claimList);
        buildDeclHorseTable();
        // Index 1 makes filterChanged give up the chosen race too.
        in.dropListIndex = 1;
        filter = true;
    } else if (in.tableId != 0) {
        next = clickTable(in);
        filter = in.noneChosen != 0 && in.dropListId == 0;
    }
    // The claim list filters nothing, so a change in it must not rebuild the tables.
    if (in.dropListId != 0 && in.dropListId != claimList) filter = true;
    if (filter && next == 0) {
        // No drop-down was used, so the index is zeroed. Otherwise a leftover 1 would make
        // filterChanged clear the chosen race.
        if (in.dropListId == 0 && in.button != clearButton) in.dropListIndex = 0;
        filterChanged(in);
    } else if (next == 0 && in.button != 0) {
        pressButton(in.button);
    }
    // The whole screen is to be rebuilt, so notes and sort states are left alone for this frame.
    if (screenDirty) return 0;

    // The horse table carries the note marks in column 2 and has to be redrawn once a note is
    // saved.
    if (saveNoteInput()) buildDeclHorseTable();
    const int player = currentPlayer();
    if (in.tableUnderMouse == horseTable) {
        const int row = in.rowKey;
        // Stays 0 when the mouse is over the header or past the last horse.
        const int horse =
            row >= 1 && row <= state.player.horseCount && row < trainerView::horseSlots
                ? state.player.horses[row]
                : 0;
        handleNoteCell(horseTable, 2, 3, horse);
    } else if (player >= 1 && player <= 6) {
        state.sortStates[player][0] = gui().tableSortState(horseTable);
    }
    // The jockey table exists only while a race is chosen. Without this test its saved sort state
    // could be replaced when there is no table to read.
    if (gui().hasTable(jockeyTable) && player >= 1 && player <= 6)
        state.sortStates[player][1] = gui().tableSortState(jockeyTable);
    return next;
}
