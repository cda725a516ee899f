// Screens 38 and 39: the trainers' and the jockeys' championships of the
// shown discipline. The order is made afresh at every build from the game
// interface's league keys, so it always matches the pages' rankings.

#include "app/league_screens.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game_interface/course_views.h"
#include "game_interface/game_engine.h"
#include "game_interface/trainer_views.h"
#include "gui/gui_manager.h"
#include "gui/gui_texts.h"
#include "gui/screen_chrome.h"
#include "gui/screen_setup.h"
#include "util/text_format.h"
#include "screens/screen_access.h"

namespace {

// Both screens build their table under this id, and both update functions compare the input's
// tableId with it before they look at a click.
constexpr std::int32_t leagueTable = 1;
// Trainer rows 1 to 140 are ranked in any game and the players' rows follow them: with two players
// the ranking walks rows 1 to 142.
constexpr int computerTrainers = 140;
constexpr std::uint32_t white = 0xFFFFFFFF, yellow = 0xFFFAFA00, red = 0xFFFF0000;

// The values are table column numbers counted from 1. They must keep the order of trainerColumns,
// because setColumns reads entry c - 1 for column c; a value moved here without its entry puts
// cells under the wrong heading.
enum trainerColumn : std::int32_t {
    trainerPosition = 1,
    trainerName,
    trainerStable,
    trainerFirstRecord,
    trainerSecondRecord,
    trainerClasses,
    trainerStableJockey,
    trainerApprentice,
};
enum jockeyColumn : std::int32_t {
    jockeyPosition = 1,
    jockeyName,
    jockeyWeight,
    jockeySeason,
    jockeyCareer,
    jockeyClasses,
    jockeyBooking,
    jockeyFee,
};

// header is a text number for locText, while width and tip go to setColumn as they are. link sets
// the column's link argument and also turns its colour from white to yellow.
struct leagueColumn {
    std::int32_t header, width, tip;
    bool link;
};
constexpr leagueColumn trainerColumns[] = {
    {193, 35, 0, false},    {166, 140, 77, true}, {517, 180, 168, false}, {518, 145, 169, false},
    {519, 170, 170, false}, {175, 80, 81, false}, {520, 90, 171, true},   {521, 130, 172, true},
};
constexpr leagueColumn jockeyColumns[] = {
    {193, 35, 0, false},    {171, 140, 78, true}, {170, 70, 174, false}, {524, 115, 175, false},
    {525, 110, 176, false}, {175, 80, 81, false}, {526, 180, 177, true}, {191, 90, 178, false},
};

// Carries what a build drew over to the updates that follow it. A click brings just a row number,
// so the order has to stay as drawn until the next build, or the click would open somebody else's
// page. The scroll values go the other way: updates save them and the next build restores them.
struct leagueState {
    std::vector<std::int32_t> trainerOrder;  // by row key - 1
    std::vector<std::int32_t> jockeyOrder;
    std::int32_t trainerScroll = 0, jockeyScroll = 0;
    int trainerDiscipline = -1;  // shown last; a change goes back to the top
};
leagueState state;

// Folds viewDiscipline to 0 or 1, with anything but 1 read as 0, so the ranking and the column
// choice see the same two values.
int shownDiscipline() {
    return gameSetupBlock.viewDiscipline == 1 ? 1 : 0;
}
// The keys are fetched once per entrant and kept beside its number, so the sort compares plain
// integers without calling the engine.
struct leagueKeys {
    std::int32_t who;
    int key1, key2, key3;
};

// Row 0 holds the headings. A hidden column keeps its place with width 0 and an empty heading, so
// the columns after it keep their numbers and clicks on them still match the enums. The test names
// trainerClasses but serves the jockeys' table too: trainerClasses and jockeyClasses are both 6
// and have to stay equal.
void setColumns(const leagueColumn* columns, int count, bool hideClasses) {
    for (int c = 1; c <= count; ++c) {
        const leagueColumn& col = columns[c - 1];
        const bool hidden = hideClasses && c == trainerClasses;
        gui().setColumn(c, hidden ? 0 : col.width, col.link ? yellow : white, col.link, false,
                        col.tip, 0, true);
        gui().setCellText(0, c, hidden ? "" : locText(col.header));
    }
}

void captionWithYear(int text) {
    char caption[200];
    formatText200(caption, "%s %s", locText(text), textOr(game().getYearText()));
    gui().drawTableCaption(caption, false);
}

// "currency prize  wins/runs (percent)"
const char* recordText(long long prize, int wins, int runs) {
    // The buffer is shared by successive calls, so a result holds just until the next one.
    // trainerRow hands each record to its cell before it asks for another. A prize of 5000 with 3
    // wins in 12 runs gives the currency text, then "5000  3/12" and the percentage in brackets.
    static char text[120];
    formatTextBounded(text, sizeof text, "%s%lli  %i/%i (%s)", game().getCurrencyText(), prize,
                      wins, runs, textOr(game().getPercentText(runs, wins)));
    return text;
}

// The nationality text is added when the nationality number passes testFlag; otherwise the name
// stands alone. text must have room for 200 characters, as the buffers of both row functions do.
void nameWithNationality(char* text, const char* name, int nationality,
                         const char* nationalityText) {
    if (game().testFlag(nationality))
        formatText200(text, "%s %s", textOr(name), textOr(nationalityText));
    else
        formatText200(text, "%s", textOr(name));
}

// A reference of 0 means there is no such jockey. In that case, or when the view can't be had, the
// cell is left unwritten.
void retainedJockeyCell(int row, int column, int jockeyRef) {
    jockeyView jockey;
    if (jockeyRef == 0 || !game().getJockeyView(jockey, jockeyRef)) return;
    gui().setCellText(row, column, formatNameWeight(jockey, 0));
    markLeadingJockey(row, column, jockey);
}

// row is both the table row and the printed position, which works because the build passes
// trainers in ranked order. The trainer himself is identified by t.reference.
void trainerRow(int row, const trainerView& t) {
    char text[200];
    gui().setCellNumber(row, trainerPosition, row);
    nameWithNationality(text, t.name, t.nationality, t.nationalityText);
    setRegionCellIcon(row, trainerName, t.nationality, false);
    markLeadingTrainer(row, trainerName, t);
    gui().setCellTextBesideImages(row, trainerName, text);
    // A trainer who belongs to a player gets his name in red, in place of the column's yellow.
    if (game().findPlayerByTrainerRef(t.reference) != 0) gui().setRowColour(row, trainerName, red);
    formatText200(text, "%s (%i)", textOr(game().getStableName(t.reference)), t.horseCount);
    gui().setCellText(row, trainerStable, text);
    // These are the same three keys rankTrainerLeague sorts by, so the printed prize, wins and
    // runs account for the row's position.
    gui().setCellText(row, trainerFirstRecord,
                      recordText(game().getTrainerLeagueKey1(t.reference),
                                 game().getTrainerLeagueKey2(t.reference),
                                 game().getTrainerLeagueKey3(t.reference)));
    gui().setCellText(row, trainerSecondRecord,
                      recordText(t.seasonCounters[0], t.seasonCounters[2], t.seasonCounters[3]));
    formatText200(text, "%i/%i/%i", t.groupWins[0], t.groupWins[1], t.groupWins[2]);
    gui().setCellText(row, trainerClasses, text);
    retainedJockeyCell(row, trainerStableJockey, t.retainedJockey);
    retainedJockeyCell(row, trainerApprentice, t.secondPerson);
}

// flatView must be the opposite of the hideClasses value given to setColumns: it decides whether
// the class wins are written at all.
void jockeyRow(int row, const jockeyView& j, bool flatView) {
    char text[200];
    gui().setCellNumber(row, jockeyPosition, row);
    nameWithNationality(text, formatNameWeight(j, 0), j.nationality, j.nationalityText);
    setRegionCellIcon(row, jockeyName, j.nationality, false);
    markLeadingJockey(row, jockeyName, j);
    gui().setCellTextBesideImages(row, jockeyName, text);
    gui().setCellText(row, jockeyWeight, game().getWeightText(j.ridingWeight, true));
    // Counters 5 and 3 are this column's wins and rides; the career column below uses 4 and 2.
    // getPercentText takes the rides first and the wins second, the reverse of the printed order.
    const int seasonWins = j.rideCounters[5], seasonRides = j.rideCounters[3];
    formatText200(text, "%i/%i (%s)", seasonWins, seasonRides,
                  textOr(game().getPercentText(seasonRides, seasonWins)));
    gui().setCellText(row, jockeySeason, text);
    formatText200(text, "%i/%i (%s)", j.rideCounters[4], j.rideCounters[2],
                  textOr(game().getPercentText(j.rideCounters[2], j.rideCounters[4])));
    gui().setCellText(row, jockeyCareer, text);
    if (flatView) {
        formatText200(text, "%i/%i/%i", j.categoryWins[0], j.categoryWins[1], j.categoryWins[2]);
        gui().setCellText(row, jockeyClasses, text);
    }
    gui().setCellText(row, jockeyBooking, textOr(formatJockeyBooking(j)));
    // With a value of 100 and a percentage of 10 this reads as the currency text, then "100 + 10",
    // closed by text 515.
    formatText200(text, "%s%lli + %i%s", game().getCurrencyText(),
                  static_cast<long long>(j.furtherValues2[1]), game().getJockeyPrizePercent(),
                  locText(515));
    gui().setCellText(row, jockeyFee, text);
}

// Turns a clicked row key, counted from 1, into the trainer or jockey drawn there. Key 3 reads
// element 2; key 0, a negative key or one past the end gives 0, which the callers take as no
// entrant. An empty order therefore gives 0 for any key.
template <class order>
std::int32_t rowOf(const order& rows, std::int32_t key) {
    return key >= 1 && key <= static_cast<std::int32_t>(rows.size())
               ? rows[static_cast<std::size_t>(key - 1)]
               : 0;
}

}  // namespace

// Returns trainer references, best first. playerCount is held to 0..6 before it is added, so a
// value outside that range can't stretch the walk beyond row 146.
std::vector<std::int32_t> rankTrainerLeague(int discipline) {
    gameEngine& g = game();
    const int count = computerTrainers + std::clamp(gameSetupBlock.playerCount, 0, 6);
    std::vector<leagueKeys> rows;
    rows.reserve(static_cast<std::size_t>(count));
    trainerView t;
    // Without jumps racing the discipline argument has no effect and each trainer with a view is
    // ranked.
    const bool byDiscipline = g.isJumpsRacing();
    for (int row = 1; row <= count; ++row) {
        // A row without a view is skipped, so the result may be shorter than count; callers have
        // to use its size.
        if (!g.getTrainerView(t, row)) continue;
        // Players' trainers carry the flat flag: with jumps racing they are flat only.
        if (byDiscipline && (g.testFlag(t.flatTrainer) ? 0 : 1) != discipline) continue;
        rows.push_back({row, g.getTrainerLeagueKey1(row), g.getTrainerLeagueKey2(row),
                        g.getTrainerLeagueKey3(row)});
    }
    // More of key1 wins, then more of key2, then less of key3. With equal prizes of 5000 and 3
    // wins each, 12 runs rank above 20. Full ties keep their row order because the sort is stable,
    // so tied trainers don't swap places between builds.
    std::stable_sort(rows.begin(), rows.end(), [](const leagueKeys& a, const leagueKeys& b) {
        if (a.key1 != b.key1) return a.key1 > b.key1;
        if (a.key2 != b.key2) return a.key2 > b.key2;
        return a.key3 < b.key3;
    });
    std::vector<std::int32_t> order;
    order.reserve(rows.size());
    for (const leagueKeys& k : rows) order.push_back(k.who);
    return order;
}

std::vector<std::int32_t> rankJockeyLeague(int discipline) {
    gameEngine& g = game();
    // The starting values describe an empty range: if the call leaves them alone, the loop below
    // adds nobody.
    int first = 0, last = -1;
    g.getJockeyRange(discipline, first, last);
    std::vector<leagueKeys> rows;
    // The lower bound of 0 matters because a negative count cast to size_t becomes huge, and
    // reserve would throw.
    rows.reserve(static_cast<std::size_t>(std::max(0, last - first + 1)));
    for (int ref = first; ref <= last; ++ref)
        rows.push_back({ref, g.getJockeyLeagueKey1(ref), g.getJockeyLeagueKey2(ref),
                        g.getJockeyLeagueKey3(ref)});
    // The second and third keys run opposite to the trainers' order: less of key2 is better, then
    // more of key3. At 20 on key1, a key2 of 100 ranks above 120. The two comparators can't be
    // merged as they stand.
    std::stable_sort(rows.begin(), rows.end(), [](const leagueKeys& a, const leagueKeys& b) {
        if (a.key1 != b.key1) return a.key1 > b.key1;
        if (a.key2 != b.key2) return a.key2 < b.key2;
        return a.key3 > b.key3;
    });
    std::vector<std::int32_t> order;
    order.reserve(rows.size());
    for (const leagueKeys& k : rows) order.push_back(k.who);
    return order;
}

// With the order emptied, a click handled before the next build finds no trainer and opens
// nothing.
void resetTrainerLeague() {
    state.trainerScroll = 0;
    state.trainerOrder.clear();
}

void resetJockeyLeague() {
    state.jockeyScroll = 0;
}

void buildTrainerLeagueScreen() {
    const int d = shownDiscipline();
    drawHelpButton();
    // Beside the caption tab, above the table's frame and its headings.
    drawFlatJumpsToggle(190, 74, false);
    drawScreenHeader(true, false, true);
    // This comparison has to come before the new discipline is stored on the next line, or a
    // switch would go unnoticed and the other list would open part way down.
    if (d != state.trainerDiscipline) state.trainerScroll = 0;
    state.trainerDiscipline = d;
    // The ranking comes before addTable because the table needs its row count.
    state.trainerOrder = rankTrainerLeague(d);
    const int count = static_cast<int>(state.trainerOrder.size());
    gui().addTable(leagueTable, true, 1, 10, 120, 1005, 30, count, 8, 16, false, 0);
    captionWithYear(523);
    setColumns(trainerColumns, 8, false);
    trainerView t;
    // A trainer whose view fails leaves an empty row instead of moving the others up, so row
    // numbers still match trainerOrder.
    for (int row = 1; row <= count; ++row)
        if (game().getTrainerView(t, state.trainerOrder[static_cast<std::size_t>(row - 1)]))
            trainerRow(row, t);
    gui().setTableScroll(leagueTable, state.trainerScroll);
    gui().finishTable(leagueTable);
    drawBackButton();
}

// Returns the screen to open, or 0 when the input leads nowhere. The target page finds its subject
// in params.personId, which is set before the return.
std::int32_t updateTrainerLeagueScreen() {
    const frameInput& in = gameSetupBlock.input;
    // Saved ahead of the early returns, so the position survives even when the player has scrolled
    // and clicked nothing.
    state.trainerScroll = gui().tableScroll(leagueTable);
    if (in.tableId != leagueTable) return 0;
    const std::int32_t row = rowOf(state.trainerOrder, in.rowKey);
    trainerView t;
    if (row == 0 || !game().getTrainerView(t, row)) return 0;
    screenParams& p = gameSetupBlock.params;
    switch (in.column) {
        case trainerName:
            p.personId = t.reference;
            return screenStablePage;
        case trainerStableJockey:
        case trainerApprentice: {
            // Both jockey columns share this path and differ just in the reference they read. A 0
            // matches the blank cell drawn by retainedJockeyCell, so clicking it does nothing.
            const int jockey = in.column == trainerStableJockey ? t.retainedJockey : t.secondPerson;
            if (jockey == 0) return 0;
            p.personId = jockey;
            return screenJockeyPage;
        }
        default:
            return 0;
    }
}

void buildJockeyLeagueScreen() {
    const int d = shownDiscipline();
    drawHelpButton();
    // Beside the caption tab, above the table's frame and its headings.
    drawFlatJumpsToggle(190, 74, false);
    drawScreenHeader(true, false, true);
    state.jockeyOrder = rankJockeyLeague(d);
    const int count = static_cast<int>(state.jockeyOrder.size());
    gui().addTable(leagueTable, true, 1, 10, 120, 850, 30, count, 8, 16, false, 0);
    captionWithYear(527);
    // Discipline 1 hides the class wins, and jockeyRow below gets the matching flag so that it
    // doesn't fill the hidden column.
    setColumns(jockeyColumns, 8, d == 1);
    jockeyView j;
    for (int row = 1; row <= count; ++row)
        if (game().getJockeyView(j, state.jockeyOrder[static_cast<std::size_t>(row - 1)]))
            jockeyRow(row, j, d == 0);
    gui().setTableScroll(leagueTable, state.jockeyScroll);
    gui().finishTable(leagueTable);
    drawBackButton();
}

// Works as the trainers' update does, with two link columns: the name opens the jockey's own page,
// and the booking opens the page of the trainer it refers to.
std::int32_t updateJockeyLeagueScreen() {
    const frameInput& in = gameSetupBlock.input;
    state.jockeyScroll = gui().tableScroll(leagueTable);
    if (in.tableId != leagueTable) return 0;
    const std::int32_t ref = rowOf(state.jockeyOrder, in.rowKey);
    jockeyView j;
    if (ref == 0 || !game().getJockeyView(j, ref)) return 0;
    screenParams& p = gameSetupBlock.params;
    if (in.column == jockeyName) {
        p.personId = ref;
        return screenJockeyPage;
    }
    if (in.column == jockeyBooking) {
        // As the booking text reads: his master first, else his retainer.
        const int trainer = j.trainerRefs[1] != 0 ? j.trainerRefs[1] : j.trainerRefs[0];
        // With neither reference set there is no stable to open, so the click is ignored.
        if (trainer == 0) return 0;
        p.personId = trainer;
        return screenStablePage;
    }
    return 0;
}
