/*
 * Draws a screen of alert options, the viewed player's notes on horses and a calendar of feature
 * races, then turns clicks on it into the next screen. Building fills the tables and leaves behind
 * what the update needs: the horse of each note row in noteHorses, and the feature number of each
 * calendar row in its fifth column. The update therefore relies on a build having run first.
 * Scroll positions live in the shared state, read back from the tables on each update and put back
 * on each build.
 */
#include "app/diary_screen.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/day_flow.h"
#include "game_interface/course_views.h"
#include "game_interface/day_views.h"
#include "game_interface/game_engine.h"
#include "gui/gui_manager.h"
#include "gui/gui_rect.h"
#include "gui/gui_texts.h"
#include "gui/screen_chrome.h"
#include "gui/screen_setup.h"
#include "screens/race_day_screen.h"
#include "screens/race_history_screen.h"
#include "util/text_format.h"
#include "screens/screen_access.h"

namespace {

enum diaryTable : std::int32_t { notesTable = 1, calendarTable = 2, optionsTable = 3 };
constexpr std::int32_t checkImage = 5;
constexpr int noteLimit = 1000;
constexpr std::int32_t calendarRowHeight = 14, notesRowHeight = 15;
// Stands for a calendar scroll not chosen yet. drawFeatureCalendar swaps it for a row offset when
// it meets today; if it never does, the value reaches setTableScroll as it is.
constexpr std::int32_t notPlaced = 99999;
constexpr std::uint32_t runsTodayColour = 0xFFFF6464;

// The four alert options: check item, label, y.
struct optionItem {
    std::int32_t id, label, y;
};
// The ids also index the saved alerts as id - 1, so item 4 is diaryAlerts[3].
constexpr optionItem optionItems[] = {{1, 106, 186}, {2, 107, 206}, {3, 109, 271}, {4, 110, 291}};
constexpr std::int32_t optionX = 690;

struct calendarColumn {
    std::int32_t width, header, tip;
    bool truncate;
};
// The date column takes from the titles' and prizes' room what a date with
// its year needs ("28 September 2008"), so that no date is cut.
constexpr calendarColumn calendarColumns[] = {{120, 267, 112, true},
                                              {20, 285, 0, false},
                                              {375, 1, 83, true},
                                              {100, 189, 0, true},
                                              {0, 1, 0, true}};

struct diaryState {
    std::int32_t diaryNotesScroll = 0;
    std::int32_t diaryCalendarScroll = notPlaced;
    std::vector<int> noteHorses;  // row n's horse, index 0 unused
};

diaryState state;

gameSetup& setup() {
    return gameSetupBlock;
}
// Looks through the runners of today's meetings. Meetings, races and runners all count from 1, and
// the stated counts are capped at the array sizes so that a larger count can't read past the end.
bool runsToday(int horse) {
    for (int m = 1; m <= std::min(todayMeetings.meetingCount, meetingTable::maxMeetings); ++m) {
        const meetingView& meeting = todayMeetings.meetings[m];
        for (int r = 1; r <= std::min(meeting.raceCount, meetingView::maxRaces); ++r)
            for (int k = 1; k <= std::min(meeting.races[r].runners, cardRunnerSlots - 1); ++k)
                if (meeting.races[r].horseId[k] == horse) return true;
    }
    return false;
}

void drawDiaryOptions() {
    gui().bindCanvas();
    gui().addTable(optionsTable, true, 1, 680, 116, 260, 16, 0, 1, 15, false, 0);
    gui().drawTableCaption(locText(104), false);
    gui().finishTable(optionsTable);
    gui().selectStyle(5);
    gui().printAt(locText(105), 684, 156);
    gui().selectStyle(2);
    gui().printBoxed(locText(108), guiRect{684, 246, 880, 270});
    for (const optionItem& item : optionItems) {
        gui().addBullet(checkImage, item.id, 0, 255, optionX, item.y, 4, false, locText(item.label),
                        1, 0, 0, 2, 3, 0);
        gui().setBulletChecked(item.id, setup().diaryAlerts[item.id - 1] != 0);
    }
}

void drawNotesTable() {
    const int player = setup().viewedPlayer;
    const int count = std::min(gui().noteCount(player), noteLimit);
    // Starts the list again with an unused entry 0, so that after one push per row the index
    // equals the table row.
    state.noteHorses.assign(1, 0);
    gui().bindCanvas();
    gui().addTable(notesTable, true, 1, 6, 554, 940, 13, count, 2, notesRowHeight, false, 0);
    gui().drawTableCaption(locText(288), false);
    gui().setColumn(1, 140, 0, true, true, 0, 0, true);
    gui().setColumn(2, 800, 0, false, true, 0, 0, true);
    gui().setCellText(0, 1, locText(198));
    gui().setCellText(0, 2, locText(287));
    for (int n = 1; n <= count; ++n) {
        int horse = 0;
        const char* text = gui().noteOfPlayer(n, &horse, player);
        state.noteHorses.push_back(horse);
        gui().setCellText(n, 1, textOr(game().getHorseName(horse)));
        if (runsToday(horse)) gui().setRowColour(n, 1, runsTodayColour);
        gui().setCellText(n, 2, textOr(text));
    }
    gui().finishTable(notesTable);
}

// A meeting's feature positions in the day's view: 1..6, or 8..13.
int firstPosition(int meeting) {
    return meeting == 0 ? 1 : 8;
}
// Counts filled titles, not the run up to the first gap: titles at 8 and 10 alone give 2 for the
// second meeting. Both passes of drawFeatureCalendar rely on this count, and the second skips the
// same empty titles, so counted and filled rows agree.
int featureCount(const showcaseDayView& day, int meeting) {
    if (day.courseIds[meeting] == 0) return 0;
    int n = 0;
    for (int k = 0; k < 6; ++k)
        if (day.titles[firstPosition(meeting) + k][0] != '\0') ++n;
    return n;
}

void meetingRow(int row, const showcaseDayView& day, int meeting) {
    gui().setCellText(row, 1, day.dateText);
    courseView course;
    // The day's own course name is the fallback when the lookup fails; the icons need the
    // looked-up course and are left out then.
    const bool known = game().getCourseView(course, day.courseIds[meeting], 0, 0, false);
    char text[200];
    if (known && game().testFlag(course.country))
        formatText200(text, "%s (%s)", textOr(course.name), textOr(course.countryText));
    else
        formatText200(text, "%s", known ? textOr(course.name) : textOr(day.courseNames[meeting]));
    gui().setCellText(row, 2, text);
    if (known) {
        setRegionCellIcon(row, 2, course.country, false);
        if (course.kind != 0) gui().setCellImage(310, row, 2, 0);
    }
    // Zero marks a heading row, which updateDiaryScreen ignores when clicked.
    gui().setCellNumber(row, 5, 0);
}

// Goes over the season twice, because addTable takes the row count before any cell is written.
void drawFeatureCalendar() {
    const int days = game().getSeasonLength();
    const int today = game().getDay();
    // Until a day's own meetings are added, this is the number of rows above it: with 10 rows
    // before today the opening scroll is 14 * 10 = 140.
    int rows = 0;
    showcaseDayView day;
    for (int d = 1; d <= days; ++d) {
        if (!game().getShowcaseDay(d, day)) continue;
        // Today's features, or the next day's that has some, open at the top.
        if (day.dayOfYear == today && state.diaryCalendarScroll == notPlaced)
            state.diaryCalendarScroll = calendarRowHeight * rows;
        for (int m = 0; m < 2; ++m) {
            const int n = featureCount(day, m);
            if (n > 0) rows += 1 + n;
        }
    }
    gui().bindCanvas();
    gui().addTable(calendarTable, true, 1, 6, 115, 620, 27, rows, 5, calendarRowHeight, false, 0);
    gui().drawTableCaption(locText(286), false);
    for (int c = 1; c <= 5; ++c) {
        const calendarColumn& col = calendarColumns[c - 1];
        gui().setColumn(c, col.width, 0, c == 3, false, col.tip, 0, col.truncate);
        gui().setCellText(0, c, locText(col.header));
    }
    int row = 0;
    char text[200];
    for (int d = 1; d <= days && row < rows; ++d) {
        if (!game().getShowcaseDay(d, day)) continue;
        for (int m = 0; m < 2; ++m) {
            if (featureCount(day, m) == 0) continue;
            meetingRow(++row, day, m);
            for (int k = 0; k < 6; ++k) {
                const int at = firstPosition(m) + k;
                if (day.titles[at][0] == '\0') continue;
                ++row;
                gui().setCellText(row, 3, day.titles[at]);
                formatText200(text, "%s%i", game().getCurrencyText(), day.prizes[at]);
                gui().setCellText(row, 4, text);
                // This column has width 0 and carries the number for the click handler rather than
                // for the reader.
                gui().setCellNumber(row, 5, day.showcaseNumbers[at]);
            }
        }
    }
    gui().finishTable(calendarTable);
}

}  // namespace

// Makes the next build open the calendar at today again; the notes keep their scroll.
void resetDiaryScroll() {
    state.diaryCalendarScroll = notPlaced;
}

void buildDiaryScreen() {
    drawScreenHeader(false, false, false);
    drawHelpButton();
    drawDiaryOptions();
    drawNotesTable();
    drawFeatureCalendar();
    drawBackButton();
    // Scrolls are set only once the tables exist, and after drawFeatureCalendar has had its chance
    // to replace notPlaced.
    state.diaryNotesScroll = gui().setTableScroll(notesTable, state.diaryNotesScroll);
    state.diaryCalendarScroll = gui().setTableScroll(calendarTable, state.diaryCalendarScroll);
}

screenId updateDiaryScreen() {
    const frameInput& in = setup().input;
    state.diaryNotesScroll = gui().tableScroll(notesTable);
    state.diaryCalendarScroll = gui().tableScroll(calendarTable);
    for (const optionItem& item : optionItems)
        setup().diaryAlerts[item.id - 1] = gui().isBulletChecked(item.id) ? 1 : 0;

    // Row 0 is the heading, and the upper bound keeps the key within the rows noted at the last
    // build.
    if (in.tableId == notesTable && in.column == 1 && in.rowKey >= 1 &&
        in.rowKey < static_cast<int>(state.noteHorses.size())) {
        setup().params.horseId = state.noteHorses[static_cast<std::size_t>(in.rowKey)];
        return screenHorseData;
    }
    if (in.tableId == calendarTable && in.column == 3) {
        const int feature = gui().tableCellNumber(calendarTable, in.rowKey, 5);
        if (feature != 0) {
            // Starts at 0 so that a lookup which finds nothing ends in the message instead of an
            // empty history.
            int runnings = 0;
            game().getRaceHistorySummary(feature, runnings);
            if (runnings > 0) {
                setup().params.featureRace = feature;
                return screenRaceHistory;
            }
            gui().showTimedMessage(locText(103), 3, 0, 0);
        }
    }
    return 0;
}
