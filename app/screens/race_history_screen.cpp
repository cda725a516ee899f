// Screen 43: a feature race's runnings, its fastest time, the viewed
// player's record and the trainer and jockey who won it most.

#include "screens/race_history_screen.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "game_interface/course_views.h"
#include "game_interface/form_views.h"
#include "game_interface/game_engine.h"
#include "game_interface/trainer_views.h"
#include "gui/gui_manager.h"
#include "gui/gui_texts.h"
#include "gui/screen_chrome.h"
#include "race_day_panels.h"
#include "screens/form_card_viewer.h"
#include "util/text_format.h"

namespace {

using raceDay::game;
using raceDay::gui;

// Only runningsTable takes clicks. statsTable gets no cells; it is the panel that the statistics
// are printed over.
enum widget : std::int32_t {
    runningsTable = 1,
    statsTable = 2,
};

// Columns 5 (going and runners) and 7 (price) are filled by plain number. yearIndexColumn keeps
// the game's own year beside the calendar year shown, because a click on the year needs it to find
// the card.
enum column : std::int32_t {
    yearColumn = 1,
    winnerColumn = 2,
    trainerColumn = 3,
    jockeyColumn = 4,
    timeColumn = 6,
    yearIndexColumn = 8,
};

// The tallies cover the computer stables and the jockeys; a player's
// trainer row lies past them and is not counted.
constexpr int tallyTrainers = 140;
constexpr int tallyJockeys = 245;

// Entry 0 describes column 1 and so on, in the order of the column numbers above. drawRaceHistory
// passes the count 8 to both the table and setTableColumns, so a new column changes both.
constexpr raceDay::tableColumn runningColumns[] = {
    {40, 0xFFFAFA00, 226, 107},  {160, 0xFFFAFA00, 562, 76}, {140, 0xFFFAFA00, 166, 77},
    {135, 0xFFFAFA00, 171, 78},  {152, 0xFFFFFFFF, 397, 0},  {70, 0xFFFFFFFF, 563, 227},
    {200, 0xFFFFFFFF, 197, 228}, {0, 0xFFFFFFFF, 1, 0},
};

// Kept between builds, so coming back without a new race number shows the same race again.
int featureRace = 0;
int scrollPixels = 0;
// Replaced by each loadRunning. fillRunningRow and drawRaceHistory read it directly, so the wanted
// running must have been loaded last.
formCardView running;

bool loadRunning(int n) {
    return game().getShowcaseRunningView(running, featureRace, n);
}

// Gives the winner's slot on the card, or 0 if the first place is empty or lies outside the arrays
// or the field.
int winnerOf(const formCardView& card) {
    const int r = card.finishOrder[1];
    return r >= 1 && r < formViewSlots && r <= card.card.runners ? r : 0;
}

// Today's current race, when a meeting is on.
bool todaysRace(raceCardView& race) {
    // A table of its own, so the race-day screen's meetings are not refilled from here. On false,
    // race is left untouched.
    static meetingTable today;
    int meeting = 0, number = 0;
    game().getTodayMeetings(today);
    game().getCurrentRace(meeting, number);
    if (meeting < 1 || meeting > today.meetingCount || number < 1 ||
        number > today.meetings[meeting].raceCount)
        return false;
    race = today.meetings[meeting].races[number];
    return true;
}

// The horse number alone is not enough: the horse that has it now must also carry the name from
// the old running.
bool runsToday(const raceCardView* today, int horse, const char* name) {
    if (today == nullptr || horse == 0) return false;
    for (int i = 1; i <= std::clamp(today->runners, 0, cardRunnerSlots - 1); ++i) {
        if (today->horseId[i] != horse) continue;
        const char* own = game().getHorseName(horse);
        if (own != nullptr && std::string(own) == name) return true;
    }
    return false;
}

// The conversions of a format, "%i and %s" giving "is".
std::string conversionsOf(const char* format) {
    std::string kinds;
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%') continue;
        ++p;
        if (*p == '\0') break;
        if (*p != '%') kinds += *p;
    }
    return kinds;
}

void printPlayerRecord(int wins, int runs) {
    const int player = gameSetupBlock.viewedPlayer;
    const char* format = locText(565);
    char text[400];
    // The format comes from the text table. It is used only if its conversions fit the arguments'
    // types in order, as a mismatch would be undefined behaviour; otherwise the text is printed as
    // it stands.
    if (conversionsOf(format) == "isii")
        formatTextBounded(text, sizeof text, format, player, game().getPlayerName(player), wins,
                          runs);
    else
        copyTextBounded(text, sizeof text, format);
    gui().printAt(text, 200, 595);
}

// The leader of a tally, the lowest number among equals; 0 below two wins.
int leaderOf(const int* tally, int last) {
    int best = 0;
    // For wins of 2, 3 and 3 the result is 2, since an equal tally does not replace the leader.
    // Index 0 is unused and stands for no leader.
    for (int i = 1; i <= last; ++i)
        if (tally[i] > (best == 0 ? 0 : tally[best])) best = i;
    return best != 0 && tally[best] >= 2 ? best : 0;
}

// Expects the running to be loaded already. today may be null when there is no race to compare
// with.
void fillRunningRow(int n, const raceCardView* today) {
    guiManager& g = gui();
    gameEngine& ge = game();
    const int r = winnerOf(running);
    g.setCellNumber(n, yearColumn, ge.getCalendarYear(running.year));
    g.setCellNumber(n, yearIndexColumn, running.year);
    char text[200];
    formatTextBounded(text, sizeof text, "%s, %i %s.", running.goingText ? running.goingText : "",
                      running.card.runners, locText(272));
    g.setCellText(n, 5, text);
    g.setCellText(n, timeColumn, ge.getRaceTimeText(running.winnerTime));
    // Without a winner the row keeps only its year, going and time.
    if (r == 0) return;
    g.setCellText(n, winnerColumn, running.name[r]);
    const int equipment = running.resultBytes[r][2];
    if (equipment != 0) g.setCellImage(324 + equipment, n, winnerColumn, 0);
    setRegionCellIcon(n, winnerColumn, running.nationality[r], false);
    // Picks out a winner that also runs in today's current race.
    if (runsToday(today, running.card.horseId[r], running.name[r]))
        g.setRowColour(n, winnerColumn, 0xFF00F000);
    trainerView trainer;
    ge.getTrainerView(trainer, running.trainerRow[r]);
    g.setCellText(n, trainerColumn, ge.getTrainerName(running.trainerRow[r]));
    markLeadingTrainer(n, trainerColumn, trainer);
    g.setCellText(n, jockeyColumn, ge.getJockeyName(running.card.jockeyId[r]));
    g.setCellText(n, 7, running.card.priceText[r]);
}

// Draws the statistics panel, then the table of runnings, then the leaders. The first running
// supplies the course, title and prize for the caption, so the caption text is made before the
// loop loads the others.
void drawRaceHistory() {
    guiManager& g = gui();
    gameEngine& ge = game();
    int count = 0;
    const std::string summary = ge.getRaceHistorySummary(featureRace, count);
    // Leaves the screen without a table, which is why updateRaceHistoryScreen asks hasTable before
    // reading the scroll.
    if (count <= 0 || !loadRunning(1)) return;
    courseView course;
    ge.getCourseView(course, running.courseId, running.card.layout, running.region, false);

    g.setTableDefaults(0xFFFF0000, 1, 0, 0, 0, 0);
    g.addTable(statsTable, true, 1, 180, 593, 660, 12, 0, 1, 13, false, 0);
    g.drawTableCaption("", true);
    g.finishTable(0);
    g.resetTableDefaults();
    g.selectStyle(2);
    g.printText("This race stats", 0, 575, true);
    int wins = 0, runs = 0;
    int y = 570;
    // With a record the player's line stands at 595 and the summary at 620. Without one the
    // summary moves up to 595.
    if (ge.getRaceHistoryRecord(ge.getPlayerTrainerRef(gameSetupBlock.viewedPlayer), featureRace,
                                wins, runs)) {
        printPlayerRecord(wins, runs);
        y = 595;
    }
    char text[400];
    formatTextBounded(text, sizeof text, "%s %s", locText(566), summary.c_str());
    g.printAt(text, 200, y + 25);

    const std::string title = ge.getRaceTitle(running.card, running.card.courseKind != 0, "");
    formatTextBounded(text, sizeof text, "%s %s (%s%i)", title.c_str(),
                      ge.getRaceSexText(running.card), ge.getCurrencyText(), running.card.prize);
    g.addTable(runningsTable, true, 1, 130, 135, 750, 25, count, 8, 17, false, 0);
    g.drawTableCaption(text, false);
    raceDay::setTableColumns(
        runningColumns, 8,
        1u << yearColumn | 1u << winnerColumn | 1u << trainerColumn | 1u << jockeyColumn);
    raceCardView todayRace;
    const raceCardView* today = todaysRace(todayRace) ? &todayRace : nullptr;
    int fastest = 0, fastestTime = 0;
    for (int n = 1; n <= count; ++n) {
        if (!loadRunning(n)) continue;
        fillRunningRow(n, today);
        // Times of zero or less do not count, and of equal times the earlier row keeps the mark.
        if (running.winnerTime > 0 && (fastest == 0 || running.winnerTime < fastestTime)) {
            fastest = n;
            fastestTime = running.winnerTime;
        }
    }
    if (count > 1 && fastest != 0) g.setCellImage(235, fastest, timeColumn, 0);
    g.finishTable(0);
    // One running cannot give anybody the two wins a leader needs.
    if (count < 2) return;
    const raceHistoryLeaders leaders = findRaceHistoryLeaders(featureRace);
    // With y at 595 the trainer stands at 645 and the jockey at 665. Without a trainer the jockey
    // moves up to 640.
    int jockeyY = y + 45;
    if (leaders.trainer != 0) {
        formatTextBounded(text, sizeof text, "%s %s", locText(567),
                          ge.getTrainerName(leaders.trainer));
        g.printAt(text, 240, y + 50);
        jockeyY = y + 70;
    }
    if (leaders.jockey != 0) {
        formatTextBounded(text, sizeof text, "%s %s", locText(568),
                          ge.getJockeyName(leaders.jockey));
        g.printAt(text, 240, jockeyY);
    }
}

}  // namespace

// Loads the runnings into a card of its own, so the shared running is left alone. Runnings that
// fail to load or have no winner are skipped.
raceHistoryLeaders findRaceHistoryLeaders(int feature) {
    int count = 0;
    game().getRaceHistorySummary(feature, count);
    int trainerWins[tallyTrainers + 1] = {};
    int jockeyWins[tallyJockeys + 1] = {};
    formCardView card;
    for (int n = 1; n <= count; ++n) {
        if (!game().getShowcaseRunningView(card, feature, n)) continue;
        const int r = winnerOf(card);
        if (r == 0) continue;
        const int trainer = card.trainerRow[r], jockey = card.card.jockeyId[r];
        if (trainer >= 1 && trainer <= tallyTrainers) ++trainerWins[trainer];
        if (jockey >= 1 && jockey <= tallyJockeys) ++jockeyWins[jockey];
    }
    return {leaderOf(trainerWins, tallyTrainers), leaderOf(jockeyWins, tallyJockeys)};
}

int shownHistoryRace() {
    return featureRace;
}

void resetRaceHistory() {
    scrollPixels = 0;
}

void buildRaceHistoryScreen() {
    screenParams& p = gameSetupBlock.params;
    // The number is taken over once and then cleared, so a later build does not mistake it for a
    // new request.
    if (p.featureRace != 0) featureRace = p.featureRace;
    p.featureRace = 0;
    drawStatusLine(0, false, false);
    drawHelpButton();
    drawBackButton();
    drawRaceHistory();
    // Has to follow drawRaceHistory, which creates the table.
    gui().setTableScroll(runningsTable, scrollPixels);
}

screenId updateRaceHistoryScreen() {
    guiManager& g = gui();
    gameEngine& ge = game();
    const frameInput& in = gameSetupBlock.input;
    screenParams& p = gameSetupBlock.params;
    // Saved in each frame, before any click can leave the screen, so the next build can restore
    // it.
    if (g.hasTable(runningsTable)) scrollPixels = g.tableScroll(runningsTable);
    if (in.tableId != runningsTable || in.rowKey < 1 || in.rowKey > g.tableRowCount(runningsTable))
        return 0;
    const int n = in.rowKey;
    if (in.column == yearColumn) {
        // The card is looked up by the game's year, not by the row number or the calendar year
        // shown.
        const int yearIndex = g.tableCellNumber(runningsTable, n, yearIndexColumn);
        if (!ge.getShowcaseCardView(viewerCard(), featureRace, yearIndex)) return 0;
        courseView course;
        ge.getCourseView(course, viewerCard().courseId, viewerCard().card.layout,
                         viewerCard().region, false);
        // The card is already in viewerCard(), so it is marked as loaded and no card number is
        // passed.
        p.cardNumber = 0;
        p.cardLoaded = 1;
        p.trainerFilter = 0;
        clearViewerHighlight();
        setListModeByCourse(course);
        return screenFormCard;
    }
    // After drawing, running holds whichever row was loaded last, so the clicked one has to be
    // loaded again.
    if (!loadRunning(n)) return 0;
    const int r = winnerOf(running);
    // A row without a winner has no horse, trainer or jockey to follow.
    if (r == 0) return 0;
    if (in.column == winnerColumn)
        return raceDay::followRunnerLink(raceDay::runnerLink::horse, running, r);
    if (in.column == trainerColumn)
        return raceDay::followRunnerLink(raceDay::runnerLink::trainer, running, r);
    if (in.column == jockeyColumn)
        return raceDay::followRunnerLink(raceDay::runnerLink::jockey, running, r);
    return 0;
}
