/*
 * Shows one racecourse at a time beside a list of courses: its details, records and best times by
 * distance, coming fixtures and picture. The build function draws from one shared state object
 * holding the selected course, its layout, the list's range and the loaded course view. The update
 * function turns a frame's input into changes of that state, then returns this screen's id for a
 * rebuild, another id to leave, or 0 for no change. The panels read the loaded view, so the course
 * must be loaded before they are drawn.
 */
#include "app/racecourses_screen.h"

#include <cstdint>
#include <string>
#include <vector>

#include "game_interface/course_views.h"
#include "game_interface/day_views.h"
#include "game_interface/game_engine.h"
#include "game_interface/horse_views.h"
#include "gui/gui_manager.h"
#include "gui/gui_rect.h"
#include "gui/gui_texts.h"
#include "gui/screen_chrome.h"
#include "gui/screen_setup.h"
#include "util/text_format.h"
#include "screens/screen_access.h"

namespace {

enum racecoursesTable : std::int32_t {
    courseTable = 1,
    detailsFrame = 2,
    recordsTable = 3,
    fixturesTable = 4,
    bestTimesTable = 5,
};
// These ids may overlap each other and the table ids, since drop-down and check items arrive in
// separate input fields, dropListId and bulletChecked or bulletUnchecked.
enum racecoursesWidget : std::int32_t {
    rangeList = 1,         // drop-down
    recordSetItem = 1,     // check item
    layoutItem = 2,        // check item
};

constexpr std::int32_t rowHeight = 16;
constexpr std::int32_t bulletImage = 5, rangeListImage = 1;
constexpr std::uint32_t white = 0xFFFFFFFF, nameColour = 0xFFFAFA00;

// visibleRows is the height in rows, not the amount of data; startTable receives the real row
// count from its caller.
struct tableLayout {
    std::int32_t id, x, y, width, visibleRows, columns;
};
// Rows shown are those that fit above the panels below each table: the
// details frame's foot ends above the records' caption tabs, or it would
// show between the two tables.
constexpr tableLayout tableLayouts[] = {
    {courseTable, 11, 85, 155, 21, 1},      {detailsFrame, 180, 84, 817, 6, 1},
    {recordsTable, 182, 228, 340, 13, 5},   {bestTimesTable, 537, 228, 480, 15, 6},
    {fixturesTable, 458, 516, 550, 13, 4},
};
constexpr const tableLayout& layoutOf(std::int32_t id) {
    for (const tableLayout& t : tableLayouts)
        if (t.id == id) return t;
    // An id without a layout falls back to the first entry, the course list's.
    return tableLayouts[0];
}

// header is a text number, except that setColumns turns 1 into an empty heading. Columns that name
// no colour are white.
struct columnLayout {
    std::int32_t width, header;
    std::uint32_t colour = white;
};
constexpr columnLayout recordColumns[] = {
    {50, 196}, {40, 156}, {65, 210}, {65, 205}, {110, 198, nameColour}};
constexpr columnLayout bestTimeColumns[] = {{50, 196}, {40, 156}, {60, 210},
                                            {60, 205}, {120, 198, nameColour}, {130, 54}};
constexpr columnLayout fixtureColumns[] = {{60, 154}, {364, 1}, {70, 189}, {40, 190}};

// Kept at file level because it must last from one rebuild to the next. listInitialised stays
// false until a range has been chosen, either from the selected course or in the drop-down.
struct racecoursesState {
    int selectedCourse = 0;
    int layout = 0;
    bool listInitialised = false;
    int listFirst = 0, listLast = 0;
    std::int32_t listScroll = 0;
    std::vector<int> rowCourse;  // course id of each list row
    courseView course;
};

racecoursesState state;

// Returns a reference so that callers can set the toggle as well as read it. Non-zero asks for the
// second set of records, which the choosers below grant to flat courses only.
std::int32_t& recordToggle() {
    return gameSetupBlock.params.context[1];
}

// Overwrites the shared view, so a reference taken earlier from chosenRecords or chosenStandards
// then shows the new course's figures.
bool loadCourse(int courseId, int layout) {
    return game().getCourseView(state.course, courseId, layout, 0, false);
}
// Kind 0 is flat. Other kinds are jumps: 1 is labelled fences and the rest hurdles in the best
// times caption.
bool jumpsCourse() {
    return state.course.kind != 0;
}

// Array entries count from 0 and table columns from 1. Row 0 of the table is the heading row.
void setColumns(const columnLayout* columns, int count) {
    for (int c = 1; c <= count; ++c) {
        const columnLayout& col = columns[c - 1];
        gui().setColumn(c, col.width, col.colour, true, false, 0, 0, true);
        gui().setCellText(0, c, col.header == 1 ? "" : locText(col.header));
    }
}

bool startTable(std::int32_t id, int rows) {
    const tableLayout& t = layoutOf(id);
    return gui().addTable(id, true, 1, t.x, t.y, t.width, t.visibleRows, rows, t.columns,
                          rowHeight, false, 0);
}

void setRange(int first, int last) {
    state.listFirst = first;
    state.listLast = last;
}

void buildCourseList() {
    if (game().isJumpsRacing()) {
        gui().addDropList(rangeListImage, rangeList, 255, 11, 456, 0, "Flat/Jumps", 0);
        gui().setDropListItem(1, "Flat only");
        gui().setDropListItem(2, "Jumps only");
        gui().setDropListNone(3, "Flat/Jumps");
    }
    int item = 0;
    // On the first build the range follows the selected course, so that the list contains it: a
    // jumps course opens the jumps list. Layout 0 is loaded merely to learn the kind; the screen's
    // build loads the wanted layout again afterwards.
    if (!state.listInitialised && state.selectedCourse != 0) {
        loadCourse(state.selectedCourse, 0);
        if (state.course.kind == 0) {
            setRange(game().getFirstCourse(), game().getLastFlatCourse());
            item = 1;
        } else {
            setRange(game().getFirstJumpsCourse(), game().getCourseCount());
            item = 2;
        }
        // On later builds the drop-down's item is worked out from the stored range. A range that
        // matches neither end pair, such as all courses, leaves item at 0.
        state.listInitialised = true;
    } else if (state.listFirst == game().getFirstCourse() &&
               state.listLast == game().getLastFlatCourse()) {
        item = 1;
    } else if (state.listFirst == game().getFirstJumpsCourse() &&
               state.listLast == game().getCourseCount()) {
        item = 2;
    }
    if (game().isJumpsRacing()) gui().selectDropListItem(rangeList, item);

    // Both ends belong to the range, so 3 to 7 gives five rows. A range whose end lies before its
    // start gives an empty list.
    const int rows = state.listLast >= state.listFirst ? state.listLast - state.listFirst + 1 : 0;
    // One entry more than the rows, because table rows start at 1 and entry 0 is filler.
    state.rowCourse.assign(static_cast<std::size_t>(rows) + 1, 0);
    startTable(courseTable, rows);
    gui().drawTableCaption(locText(149), false);
    gui().setColumn(1, 120, white, true, false, 116, 0, true);
    courseView c;
    for (int r = 1; r <= rows; ++r) {
        const int id = state.listFirst + r - 1;
        // Stored before the view is fetched, so a row whose course can't be read still has its id.
        state.rowCourse[static_cast<std::size_t>(r)] = id;
        if (!game().getCourseView(c, id, 0, 0, false)) continue;
        gui().setCellText(r, 1, textOr(c.name));
        setRegionCellIcon(r, 1, c.country, false);
        if (c.kind != 0) gui().setCellImage(310, r, 1, 0);
    }
    // Sorting comes after the rows are filled and leaves rowCourse in its original order; clicks
    // look it up by rowKey.
    gui().sortTable(1);
    gui().finishTable(courseTable);
}

// The first and last distance of the course's records.
void distanceRange(int& first, int& last) {
    // These limits are also indexes into the record arrays. The tables and the click handling
    // share them, which keeps row numbers and distances in step.
    if (jumpsCourse()) {
        first = game().getMinJumpsDistance();
        last = game().getMaxJumpsDistance();
    } else {
        first = game().getMinFlatDistance();
        last = game().getMaxFlatDistance();
    }
}

// A jumps course gets its first set whatever the toggle says. chosenStandards applies the same
// rule to the best times.
const courseRecordSet& chosenRecords() {
    return recordToggle() != 0 && !jumpsCourse() ? state.course.secondRecords
                                                 : state.course.records;
}
const standardFigureSet& chosenStandards() {
    return recordToggle() != 0 && !jumpsCourse() ? state.course.secondStandards
                                                 : state.course.standards;
}

// A horse slot can pass to another horse, so the serial stored with the record must still match.
// If it doesn't, or there is no holder, the cell shows text 213 instead of a wrong name.
void holderCell(int row, int holder, int serial) {
    horseView h;
    if (holder == 0 || !game().isSameHorse(holder, serial) ||
        !game().getHorseView(h, holder, nullptr, true)) {
        gui().setCellText(row, 5, locText(213));
        return;
    }
    gui().setCellText(row, 5, game().getHorseNameForCourse(state.course.courseId, holder, nullptr));
    markLeadingHorse(row, 5, true, h, false);
}

void buildRecordsTable() {
    int first = 0, last = 0;
    distanceRange(first, last);
    startTable(recordsTable, last - first + 1);
    char text[200];
    formatText200(text, "%s %s", locText(151), textOr(state.course.name));
    gui().drawTableCaption(text, false);
    setColumns(recordColumns, 5);
    const courseRecordSet& set = chosenRecords();
    // The second limit guards the arrays if the game's longest distance exceeds what a course view
    // holds. Distance first goes to row 1.
    for (int d = first; d <= last && d < courseViewDistances; ++d) {
        const int row = d - first + 1;
        gui().setCellText(row, 1, game().getDistanceText(d));
        // A best time of 0 marks a distance without a record; the year, times and holder are then
        // replaced by text 213.
        if (set.bestTime[d] == 0) {
            for (int c = 2; c <= 5; ++c) gui().setCellText(row, c, locText(213));
            continue;
        }
        formatText20(text, "%i", set.year[d]);
        gui().setCellText(row, 2, text);
        gui().setCellText(row, 3, game().getRaceTimeText(set.averageTime[d]));
        gui().setCellText(row, 4, game().getRaceTimeText(set.bestTime[d]));
        holderCell(row, set.horseId[d], set.horseSerial[d]);
    }
    gui().finishTable(recordsTable);
    // The toggle is offered on flat courses only, as jumps courses ignore it.
    if (!jumpsCourse()) {
        gui().addBullet(bulletImage, recordSetItem, 0, 255, 781, 191, 4, false, locText(157), 1, 0,
                        165, 2, 3, 0);
        gui().setBulletChecked(recordSetItem, recordToggle() != 0);
    }
}

void buildBestTimesTable() {
    int first = 0, last = 0;
    distanceRange(first, last);
    const int shownCourse = state.course.courseId;
    const int shownLayout = state.layout;
    startTable(bestTimesTable, last - first + 1);
    char text[200];
    const char* kind = state.course.kind == 0 ? "(flat)" : state.course.kind == 1 ? "(fences)"
                                                                                  : "(hurdles)";
    formatText200(text, "%s %s", locText(153), kind);
    gui().drawTableCaption(text, false);
    setColumns(bestTimeColumns, 6);
    // Held as a copy, so the figures in use don't depend on the shared view while other courses
    // are looked up below. The shown course is loaded again at the end.
    const standardFigureSet set = chosenStandards();
    const bool secondSet = recordToggle() != 0 && !jumpsCourse();
    for (int d = first; d <= last && d < courseViewDistances; ++d) {
        const int row = d - first + 1;
        gui().setCellText(row, 1, game().getDistanceText(d));
        if (set.bestTime[d] == 0) {
            for (int c = 2; c <= 6; ++c) gui().setCellText(row, c, locText(213));
            continue;
        }
        formatText20(text, "%i", set.year[d]);
        gui().setCellText(row, 2, text);
        gui().setCellText(row, 3, game().getRaceTimeText(set.averageTime[d]));
        gui().setCellText(row, 4, game().getRaceTimeText(set.bestTime[d]));
        holderCell(row, set.horseId[d], set.horseSerial[d]);
        courseView where;
        if (game().getCourseView(where, set.courseId[d], 0, 0, false)) {
            // With the second set, a course in another country has that country's text put after
            // its name. With the first set an icon shows the country instead.
            if (secondSet && game().testFlag(where.country != state.course.country))
                formatText200(text, "%s %s", textOr(where.name), textOr(where.countryText));
            else
                formatText200(text, "%s", textOr(where.name));
            gui().setCellText(row, 6, text);
            if (!secondSet) setRegionCellIcon(row, 6, where.country, false);
        }
    }
    gui().finishTable(bestTimesTable);
    loadCourse(shownCourse, shownLayout);
}

// The first pass notes where this course's meetings are and counts rows, and the second fills them
// in. Meetings of 6 and 7 races need 7 + 8 = 15 rows, one line each for the meetings themselves.
void buildFixturesTable() {
    const int shownCourse = state.course.courseId;
    struct fixtureRow {
        int dayRow, meeting;
    };
    std::vector<fixtureRow> found;
    int rows = 0;
    meetingTable table;
    const int days = game().getProgrammeDayCount();
    for (int l = 2; l <= days; ++l) {
        if (!game().getMeetingTable(l, table)) break;
        for (int m = 1; m <= table.meetingCount; ++m) {
            if (table.meetings[m].courseId != shownCourse) continue;
            // Positions are stored rather than pointers, because the one meeting table is
            // overwritten for each day read. The second pass fetches the day again.
            found.push_back({l, m});
            rows += 1 + table.meetings[m].raceCount;
        }
    }
    // Without a fixture no table is drawn at all.
    if (found.empty()) return;
    startTable(fixturesTable, rows);
    char text[300];
    formatTextBounded(text, sizeof text, "%s %s (%s)", locText(152), textOr(state.course.name),
                      locText(155));
    gui().drawTableCaption(text, false);
    setColumns(fixtureColumns, 4);
    // A meeting's line runs on over the race columns it leaves empty.
    gui().setColumn(1, 60, white, false, false, 0, 0, false);
    int row = 0;
    for (const fixtureRow& f : found) {
        game().getMeetingTable(f.dayRow, table);
        const meetingView& meeting = table.meetings[f.meeting];
        const char* date = textOr(game().getDateText(game().getDayOfRow(f.dayRow), 0));
        // Day row 2, where the scan starts, shows the going itself; later days show the going
        // report. An empty note drops the brackets.
        const char* note = f.dayRow == 2 ? meeting.goingText : meeting.goingReportText;
        if (note && *note)
            formatTextBounded(text, sizeof text, "%s     %s. (%s)", date,
                              textOr(state.course.name), note);
        else
            formatTextBounded(text, sizeof text, "%s     %s.", date, textOr(state.course.name));
        gui().setCellText(++row, 1, text);
        for (int r = 1; r <= meeting.raceCount; ++r) {
            const raceCardView& card = meeting.races[r];
            formatTextBounded(text, sizeof text, "  %s   %s.  %s",
                              textOr(game().getRaceTime(f.meeting, r)),
                              textOr(game().getRaceTitle(card, card.courseKind != 0, "")),
                              textOr(game().getRaceSexText(card)));
            gui().setCellText(++row, 2, text);
            formatText100(text, "%s%i", game().getCurrencyText(), card.prize);
            gui().setCellText(row, 3, text);
            gui().setCellNumber(row, 4, card.runners);
        }
    }
    gui().finishTable(fixturesTable);
    loadCourse(shownCourse, state.layout);
}

// The going report of today's meeting belongs to its own course only.
const char* goingVariationOfShownCourse() {
    int meeting = 0, race = 0;
    game().getCurrentRace(meeting, race);
    meetingTable today;
    game().getTodayMeetings(today);
    // Without a current meeting there is nothing to report, and the caller prints no line for a
    // null result.
    if (meeting < 1 || meeting > today.meetingCount) return nullptr;
    if (today.meetings[meeting].courseId != state.course.courseId) return nullptr;
    return game().getGoingVariationText();
}

void buildDetails() {
    const courseView& c = state.course;
    char text[300];
    formatTextBounded(text, sizeof text, "%s %s - %s", textOr(c.name), textOr(c.countryText),
                      textOr(c.surfaceText));
    // A table of no rows serves as the frame and caption behind the details.
    startTable(detailsFrame, 0);
    gui().drawTableCaption(text, false);
    gui().finishTable(detailsFrame);
    stampRegionIcon(973, 67, c.country, 99999);
    gui().bindCanvas();
    // The path is built from the data set and the course id: set 2 and course 14 give
    // .\gfx\race\tracks2\14.png.
    formatText100(text, ".\\gfx\\race\\tracks%i\\%i.png", chromeDataSet(), c.courseId);
    gui().stampImage(text, 130, 186, 84, 1.0f);
    // The label names the layout that a tick would bring up, not the one on show, so a fences
    // course offers its hurdle course.
    if (c.linkedLayout != 0) {
        const char* label = nullptr;
        std::int32_t tip = 0;
        if (c.kind == 0) {
            label = locText(c.turf != 0 ? 159 : 158);
            tip = c.turf != 0 ? 167 : 166;
        } else if (c.kind == 1) {
            label = "Display hurdle course details.";
            tip = 166;
        } else {
            label = "Display chase course details.";
            tip = 167;
        }
        // Four pixels up: its label clears the details frame's foot.
        gui().addBullet(bulletImage, layoutItem, 0, 255, 186, 166, 4, false, label, 1, 0, tip, 10,
                        11, 0);
        // Cleared on each build, so that the next click is a tick again. The update function
        // switches layouts on ticking and ignores unticking.
        gui().uncheckBullet(layoutItem);
    } else {
        // A course without a second layout can't keep a layout number left from before.
        state.layout = 0;
    }
    gui().bindCanvas();
    gui().selectStyle(15);
    formatTextBounded(text, sizeof text, "%s:  %i%s", locText(146), c.favouritesWinPercent,
                      locText(515));
    gui().printAt(text, 390, 85);
    formatTextBounded(text, sizeof text, "%s:  %s", locText(147), textOr(c.drawBiasText));
    gui().printAt(text, 390, 105);
    gui().printBoxed(c.description.c_str(), guiRect{412, 125, 975, 225});
    if (const char* report = goingVariationOfShownCourse()) gui().printAt(report, 390, 145);
    if (c.maxDistance != 0) {
        gui().selectStyle(2);
        // The text is used as a format only if it holds exactly one conversion and that is %i or
        // %d. "Up to %i%%" qualifies, since "%%" isn't counted; a text with %s, with two numbers
        // or with none is copied as it stands.
        const char* format = locText(148);
        int conversions = 0;
        bool oneNumber = true;
        for (const char* p = format; *p; ++p) {
            if (*p != '%') continue;
            if (*++p == '%') continue;
            ++conversions;
            if (*p != 'i' && *p != 'd') oneNumber = false;
            // A lone "%" at the end has already moved p to the terminator, and the loop's own step
            // would carry it past.
            if (!*p) break;
        }
        if (conversions == 1 && oneNumber)
            formatTextBounded(text, sizeof text, format, static_cast<int>(c.maxDistance));
        else
            copyTextBounded(text, sizeof text, format);
        gui().printAt(text, 412, 165);
    }
    buildRecordsTable();
    buildBestTimesTable();
}

void buildPictureBlock() {
    gui().bindCanvas();
    gui().stampImage(".\\gfx\\misc\\courseback.png", 255, 6, 474, 1.0f);
    char file[100];
    formatText100(file, ".\\gfx\\portraits\\%i\\courses\\%i.jpg", chromeDataSet(),
                  state.course.courseId);
    gui().stampImage(file, 255, 12, 480, 1.0f);
    gui().stampImage(".\\gfx\\misc\\coursetitlebar.png", 100, 12, 480, 1.0f);
    gui().selectStyle(2);
    const char* name = textOr(state.course.name);
    // Centres the name on the 431-pixel title bar that starts at 12: a name 131 wide is printed at
    // 12 + 150 = 162.
    gui().printAt(name, 12 + (431 - gui().textWidth(name)) / 2, 484);
}

// The layout goes back to 0 because it belonged to the course being left. Course 0 means there is
// nothing to open and leaves the state alone.
screenId openCourse(int courseId) {
    if (courseId == 0) return 0;
    state.selectedCourse = courseId;
    state.layout = 0;
    loadCourse(courseId, 0);
    return screenRacecourses;
}

// A record holder's page, when its slot still holds it.
screenId openHolder(int holder, int serial) {
    if (holder == 0) return 0;
    if (!game().isSameHorse(holder, serial)) {
        gui().showTimedMessage(locText(145), 5, 0, 0);
        return 0;
    }
    gameSetupBlock.params.horseId = holder;
    gameSetupBlock.params.personId = 0;
    // Leaves the course in the parameters, where buildRacecoursesScreen looks first when it has no
    // selected course.
    gameSetupBlock.params.context[0] = state.selectedCourse;
    return screenHorseData;
}

}  // namespace

void resetRacecoursesState() {
    // The record toggle is the visit's own context, cleared by the push.
    state.selectedCourse = 0;
    state.layout = 0;
    // The old range may stay, because a false flag makes the next build derive it afresh from the
    // selected course.
    state.listInitialised = false;
    state.listScroll = 0;
}

int racecoursesShownCourse() {
    return state.selectedCourse;
}
int racecoursesLayout() {
    return state.layout;
}
void racecoursesListRange(int& first, int& last) {
    first = state.listFirst;
    last = state.listLast;
}

void buildRacecoursesScreen() {
    screenParams& p = gameSetupBlock.params;
    drawStatusLine(game().getPlayerTrainerRef(gameSetupBlock.viewedPlayer), false, false);
    drawHelpButton();
    // A course already selected is kept. Otherwise the choice is context[0], then courseId, then
    // course 1.
    if (state.selectedCourse == 0)
        state.selectedCourse = p.context[0] != 0 ? p.context[0] : p.courseId != 0 ? p.courseId : 1;
    // The list must come before the load below, since it may put layout 0 of the course into the
    // shared view.
    buildCourseList();
    if (state.selectedCourse != 0 && loadCourse(state.selectedCourse, state.layout)) {
        buildDetails();
        buildFixturesTable();
        buildPictureBlock();
        // Puts the list back where the user had scrolled it; the position is saved on each update.
        gui().setTableScroll(courseTable, state.listScroll);
    }
    drawBackButton();
}

screenId updateRacecoursesScreen() {
    frameInput& in = gameSetupBlock.input;
    state.listScroll = gui().tableScroll(courseTable);
    // Jumps courses draw no such item, so its state is read only when it exists and the toggle
    // otherwise keeps its value.
    if (gui().hasBullet(recordSetItem)) recordToggle() = gui().isBulletChecked(recordSetItem) ? 1 : 0;
    gameSetupBlock.viewDiscipline = jumpsCourse() ? 1 : 0;
    // The new toggle value was stored just above, so a rebuild is enough to show the other set.
    if (in.bulletChecked == recordSetItem || in.bulletUnchecked == recordSetItem)
        return screenRacecourses;
    if (in.bulletChecked == layoutItem) {
        if (jumpsCourse()) recordToggle() = 0;
        state.layout = state.layout == 0 ? 1 : 0;
        loadCourse(state.selectedCourse, state.layout);
        return screenRacecourses;
    }
    const int row = in.rowKey;
    int first = 0, last = 0;
    distanceRange(first, last);
    // Reverses the row numbering of the records and best times tables: with a first distance of 5,
    // row 3 is distance 7. d may be used as an index only if validDistance holds.
    const int d = first + row - 1;
    const bool validDistance = row >= 1 && d <= last && d < courseViewDistances;
    switch (in.tableId) {
        case courseTable:
            if (in.column == 1 && row >= 1 && row < static_cast<int>(state.rowCourse.size())) {
                const int id = state.rowCourse[static_cast<std::size_t>(row)];
                // Clicking the course already shown does nothing and so keeps its layout.
                if (id != state.selectedCourse) return openCourse(id);
            }
            break;
        case recordsTable:
            if (in.column == 5 && validDistance) {
                if (jumpsCourse()) recordToggle() = 0;
                const courseRecordSet& set = chosenRecords();
                // A distance without a record shows no holder, so a click there opens nothing.
                if (set.bestTime[d] != 0) return openHolder(set.horseId[d], set.horseSerial[d]);
            }
            break;
        case bestTimesTable:
            if (!validDistance) break;
            if (in.column == 5) {
                const standardFigureSet& set = chosenStandards();
                if (set.bestTime[d] != 0) return openHolder(set.horseId[d], set.horseSerial[d]);
            } else if (in.column == 6) {
                // Column 6 names the course where the time was set. It opens that course unless
                // none is stored or it is the one on show.
                const int where = chosenStandards().courseId[d];
                if (where != 0 && where != state.selectedCourse) return openCourse(where);
            }
            break;
        default:
            break;
    }
    // Item 1 lists flat courses and item 2 jumps courses; choosing none restores the full list.
    if (in.dropListId == rangeList) {
        if (in.dropListIndex == 1 && in.noneChosen == 0)
            setRange(game().getFirstCourse(), game().getLastFlatCourse());
        else if (in.dropListIndex == 2 && in.noneChosen == 0)
            setRange(game().getFirstJumpsCourse(), game().getCourseCount());
        else
            setRange(game().getFirstCourse(), game().getCourseCount());
        // Without this the next build could replace the user's choice with the range of the
        // selected course.
        state.listInitialised = true;
        return screenRacecourses;
    }
    return 0;
}
