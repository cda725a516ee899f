// Screen 36: one trainer's stable page: the information box, the league
// ranking, the horses in training with their next entries, the race card
// of a chosen entry and the feature wins.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/record_pages.h"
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
#include "page_tables.h"
#include "util/text_format.h"
#include "screens/screen_access.h"

namespace {

enum stableWidget : std::int32_t {
    horsesTable = 1,
    infoBox = 4,
};
// The numbers are table columns counted from 1, and horseColumns holds the layout of column c at
// index c - 1, so both lists must keep the same order.
enum horseColumn : std::int32_t {
    formColumn = 1,
    nameColumn,
    ageColumn,
    seasonColumn,
    careerColumn,
    ratingColumn,
    entryColumn,
    keyColumn,
};

constexpr std::uint32_t white = 0xFFFFFFFF, yellow = 0xFFFAFA00;
constexpr std::uint32_t todayColour = 0xFFFC0FB9;
constexpr std::int32_t rowHeight = 14;

struct horseColumnLayout {
    std::int32_t header, width;
    bool link;
};
// The header is a GUI text number, except that 1 stands for a blank heading. The last column has
// width 0 and carries the horse's reference. A link column is also drawn in yellow.
constexpr horseColumnLayout horseColumns[] = {
    {163, 70, true},   {181, 200, true}, {182, 60, false}, {173, 135, false},
    {174, 135, false}, {177, 70, false}, {185, 330, true}, {1, 0, false},
};

struct infoLine {
    const char* label;  // or the GUI text below
    std::int32_t text, y;
};
constexpr std::int32_t labelX = 105, valueX = 255;

// Kept between building the page and the updates that follow. A row key means something only
// together with the rowHorses list filled by the latest build.
struct stablePageState {
    std::int32_t trainer = 0;
    std::int32_t chosenEntryRow = 0;  // row key of the horses table, 0 none
    std::int32_t horsesScroll = 0;
    std::int32_t sortState[7] = {};       // by viewed player
    // Index 0 is a filler holding 0, so that row key 1 finds the first horse without any shifting.
    std::vector<std::int32_t> rowHorses;  // by row key
};
stablePageState state;

// Whatever is not 1 counts as 0, so the result can index the two-element arrays of a horse view
// directly.
int shownDiscipline() {
    return gameSetupBlock.viewDiscipline == 1 ? 1 : 0;
}
// Hands out a reference because the build reads the player's sort from it and the update writes it
// back. The clamp keeps a player number outside 0 to 6 within the seven slots.
std::int32_t& playerSort() {
    return state.sortState[std::clamp(gameSetupBlock.viewedPlayer, 0, 6)];
}

// A heading, an empty row or a key left over from a longer list gives 0, which callers take as no
// horse.
std::int32_t horseOfRow(std::int32_t key) {
    return key >= 1 && key < static_cast<std::int32_t>(state.rowHorses.size())
               ? state.rowHorses[static_cast<std::size_t>(key)]
               : 0;
}

// The entry arrays are read from index 1, which is the next entry. A horse without entries gives a
// default chosenRace, and the users that need a real race test valid() first.
pages::chosenRace nextEntryOf(const horseView& horse) {
    if (horse.entryCount <= 0) return {};
    return {game().getProgrammeRow(horse.entryDay[1]), horse.entryMeeting[1], horse.entryRace[1]};
}

void printLabelled(const char* label, const char* value, std::int32_t y) {
    gui().selectStyle(4);
    gui().printAt(label, labelX, y);
    gui().selectStyle(2);
    gui().printAt(value, valueX, y);
}

void drawInformation(const trainerView& t, int discipline) {
    // Seventeen rows of 12 keep the box's frame above the horses table's
    // caption tab; the last text line is far above either.
    gui().addTable(infoBox, true, 1, 6, 102, 475, 17, 0, 1, 12, false, 0);
    gui().drawTableCaption(textOr(t.name), false);
    gui().finishTable(infoBox);
    stampRegionIcon(460, 85, t.nationality, 0);
    drawTrainerPortrait(t.reference, 10, 106, true, true);
    char text[300];
    printLabelled("Stable:", textOr(game().getStableName(t.reference)), 108);
    formatText20(text, "%i", t.horseCount);
    printLabelled("Horses:", text, 124);
    formatText20(text, "%i", t.staff);
    printLabelled("Staff:", text, 140);
    // The pair is built in two steps: the first number is already copied into text before
    // getNumberText is asked for the second, so the result does not depend on where that function
    // keeps its answer.
    formatText100(text, "%s/", game().getNumberText(t.dayCounts[0]));
    formatTextBounded(text + std::char_traits<char>::length(text), 50, "%s",
                      game().getNumberText(t.dayCounts[1]));
    printLabelled(locText(261), text, 156);
    formatText100(text, "%i/%i/%i", t.groupWins[0], t.groupWins[1], t.groupWins[2]);
    printLabelled(locText(256), text, 172);

    gui().selectStyle(4);
    formatText100(text, "%s:", locText(502));
    gui().printAt(text, 9, 210);
    if (t.furtherValue2 != 0)
        formatText100(text, "%i  BANNED FROM RIDING FOR %i MORE DAY(S)", t.furtherValue1,
                      t.furtherValue2);
    else
        formatText100(text, "%i", t.furtherValue1);
    gui().selectStyle(2);
    gui().printAt(text, valueX, 210);
    gui().selectStyle(4);
    gui().printAt("Ranking:", 9, 226);
    // A player's stable ranks in the shown league, a computer trainer in his own.
    const bool player = game().findPlayerByTrainerRef(t.reference) != 0;
    const int league = player ? discipline : (game().testFlag(t.flatTrainer) ? 0 : 1);
    pages::trainerRankingText(text, sizeof text, t.reference, league);
    gui().selectStyle(2);
    gui().printAt(text, 9, 242);
}

// Leaves an empty text when there is no entry, when the day's meetings cannot be read, or when the
// meeting or race number lies beyond the table. The today flag is cleared first, so each of these
// early returns also reports false.
void entryText(char* text, std::size_t size, const horseView& horse, bool& today) {
    today = false;
    const pages::chosenRace race = nextEntryOf(horse);
    // Static, so one table is reused for every horse and its contents last only until the next
    // call.
    static meetingTable day;
    if (!race.valid() || !game().getMeetingTable(race.row, day) ||
        race.meeting > std::min(day.meetingCount, meetingTable::maxMeetings)) {
        text[0] = '\0';
        return;
    }
    // Reached only after the meeting number passed the smaller of the day's count and the array's
    // size. The race number gets the same check below before it is used as an index.
    const meetingView& m = day.meetings[race.meeting];
    if (race.race > std::min(m.raceCount, meetingView::maxRaces)) {
        text[0] = '\0';
        return;
    }
    const raceCardView& card = m.races[race.race];
    courseView course;
    game().getCourseView(course, m.courseId, card.layout, 0, false);
    const char* title = game().getRaceTitle(card, course.kind != 0, "");
    formatTextBounded(text, size, "%s (%s) %s    (%i %s)",
                      textOr(game().getDateText(horse.entryDay[1], 0)), textOr(course.name),
                      textOr(title), card.runners, locText(507));
    today = horse.entryDay[1] == game().getDay();
}

// Fills the table and, row by row, the rowHorses list by which updateStablePage turns a clicked
// row back into a horse.
void drawHorses(const trainerView& t, int discipline, bool featureWins) {
    // Slot 0 of the trainer's horse array is not used, so the largest count that can be read is
    // one less than the number of slots.
    const int count = std::clamp(t.horseCount, 0, trainerView::horseSlots - 1);
    state.rowHorses.assign(1, 0);
    // With feature wins the table shows 11 rows: 11 times 14 from y 360 ends near 514, clear of
    // the wins table at 593. Twenty-six rows would reach about 724 and run over it.
    gui().addTable(horsesTable, true, 1, 10, 360, 1000, featureWins ? 11 : 26, count, 8, rowHeight,
                   false, 0);
    gui().drawTableCaption(locText(506), false);
    for (int c = 1; c <= 8; ++c) {
        const horseColumnLayout& col = horseColumns[c - 1];
        gui().setColumn(c, col.width, col.link ? yellow : white, col.link, c != keyColumn, 0, 0,
                        true);
        gui().setCellText(0, c, col.header == 1 ? "" : locText(col.header));
    }
    char text[300];
    const char* money = game().getCurrencyText();
    horseView h;
    for (int row = 1; row <= count; ++row) {
        const int ref = t.horses[row];
        // The reference is stored before the horse is read. If the read fails the row stays blank,
        // but the later rows still match their keys.
        state.rowHorses.push_back(ref);
        if (!game().getHorseView(h, ref, nullptr, true)) continue;
        gui().setCellText(row, formColumn, textOr(h.formFigures[discipline]));
        formatTextBounded(text, sizeof text, "%s (%s)", textOr(h.name),
                          game().getNumberText(h.figurePairs[discipline]));
        gui().setCellText(row, nameColumn, text);
        markLeadingHorse(row, nameColumn, true, h, false);
        if (h.injuryDays > 0) gui().setCellImage(100, row, nameColumn, 0);
        gui().setCellNumber(row, ageColumn, h.age);
        // Sexes 1 to 5 select images 340 to 344; a value outside that range gets no image.
        if (h.sex >= 1 && h.sex <= 5) gui().setCellImage(339 + h.sex, row, ageColumn, 0);
        // Season figures sit at the discipline's own index and career figures two further on, with
        // the second number of each pair four above the first. For discipline 1 the season shows
        // CF[1]/CF[5] with AB[1], and the career CF[3]/CF[7] with AB[3].
        formatTextBounded(text, sizeof text, "%i/%i  %s%lli", h.counterPairsCF[discipline],
                          h.counterPairsCF[4 + discipline], money,
                          static_cast<long long>(h.counterPairsAB[discipline]));
        gui().setCellText(row, seasonColumn, text);
        formatTextBounded(text, sizeof text, "%i/%i  %s%lli", h.counterPairsCF[2 + discipline],
                          h.counterPairsCF[6 + discipline], money,
                          static_cast<long long>(h.counterPairsAB[2 + discipline]));
        gui().setCellText(row, careerColumn, text);
        pages::ratingPairText(text, sizeof text, h, discipline);
        gui().setCellText(row, ratingColumn, text);
        bool today = false;
        entryText(text, sizeof text, h, today);
        if (text[0] != '\0') {
            gui().setCellText(row, entryColumn, text);
            if (today) gui().setRowColour(row, entryColumn, todayColour);
        }
        gui().setCellNumber(row, keyColumn, ref);
    }
    gui().setTableScroll(horsesTable, state.horsesScroll);
    gui().finishTable(horsesTable);
    gui().restoreTableSort(playerSort());
}

// The history context comes first, because leaveFor puts the trainer there for the way back. Next
// comes the person a link asked for, and last the trainer shown before.
std::int32_t pageTrainer() {
    const screenParams& p = gameSetupBlock.params;
    if (p.context[0] != 0) return p.context[0];
    if (p.personId != 0) return p.personId;
    return state.trainer;
}

// Links leave the page's trainer in the history context, to come back to him.
std::int32_t leaveFor(std::int32_t screen) {
    // A screen of 0 means staying here, so the history context is left alone.
    if (screen != 0) gameSetupBlock.params.context[0] = state.trainer;
    return screen;
}

// The trainer is passed as the person so that the rebuilt page shows the same stable.
void redrawInPlace() {
    gameSetupBlock.params.personId = state.trainer;
    goToScreen(screenStablePage);
}

}  // namespace

// The trainer and the players' sort orders are kept; only the opened race card and the scroll
// position are forgotten.
void resetStablePage() {
    state.chosenEntryRow = 0;
    state.horsesScroll = 0;
}

std::int32_t stablePageTrainer() {
    return state.trainer;
}

void buildStablePage() {
    const int discipline = shownDiscipline();
    drawHelpButton();
    drawFlatJumpsToggle(394, 84, false);
    const std::int32_t trainer = pageTrainer();
    // The chosen row belongs to the previous trainer's list and would point at an unrelated horse
    // in the new one.
    if (trainer != state.trainer) state.chosenEntryRow = 0;
    state.trainer = trainer;
    trainerView t;
    if (!game().getTrainerView(t, trainer)) {
        // Without a trainer there are no rows, so the mapping is emptied and an old row key cannot
        // resolve to a horse.
        state.rowHorses.assign(1, 0);
        drawBackButton();
        return;
    }
    drawScreenHeader(false, false, false);
    drawStatusLine(trainer, false, false);
    drawInformation(t, discipline);
    const bool featureWins = t.honoursCount > 0;
    drawHorses(t, discipline, featureWins);
    // Must follow drawHorses, which has just refilled rowHorses; horseOfRow would otherwise answer
    // from the previous build.
    if (state.chosenEntryRow != 0) {
        horseView h;
        if (game().getHorseView(h, horseOfRow(state.chosenEntryRow), nullptr, true))
            pages::drawRaceCardTable(nextEntryOf(h), 498, 110, 512, 14, true, 0);
    }
    pages::drawFeatureWinsTable(false, trainer, t.honoursCount, 10, 593, 875, 330, 11);
    drawBackButton();
    // Applied once more after the sort has been restored and the other tables added, so the saved
    // position is the last one set.
    gui().setTableScroll(horsesTable, state.horsesScroll);
}

std::int32_t updateStablePage() {
    const frameInput& in = gameSetupBlock.input;
    // Read on each update, so that a rebuild such as redrawInPlace comes back to the same place in
    // the list.
    state.horsesScroll = gui().tableScroll(horsesTable);
    screenParams& p = gameSetupBlock.params;
    if (in.tableId == horsesTable) {
        const std::int32_t horse = horseOfRow(in.rowKey);
        if (horse == 0) return 0;
        switch (in.column) {
            case formColumn:
                p.horseQuery = textOr(game().getHorseName(horse));
                p.queryFlag = 0;
                p.personId = 0;
                setListModeByView();
                return leaveFor(screenFormCard);
            case nameColumn:
                p.horseId = horse;
                return leaveFor(screenHorseData);
            case entryColumn: {
                horseView h;
                if (!game().getHorseView(h, horse, nullptr, true) || !nextEntryOf(h).valid())
                    return 0;
                // Set only once the horse is known to have a valid entry, so a click on an empty
                // entry cell changes nothing.
                state.chosenEntryRow = in.rowKey;
                redrawInPlace();
                return 0;
            }
            default:
                return 0;
        }
    }
    if (in.tableId == pages::cardTable && state.chosenEntryRow != 0) {
        horseView h;
        if (!game().getHorseView(h, horseOfRow(state.chosenEntryRow), nullptr, true)) return 0;
        return leaveFor(
            pages::raceCardLink(nextEntryOf(h), in.rowKey, in.column, state.trainer, 0));
    }
    if (in.tableId == pages::featureTable)
        return leaveFor(pages::featureWinLink(false, state.trainer, in.rowKey, in.column));
    // Reached only when no table click was handled above. The stored order is what drawHorses
    // restores on the next build.
    playerSort() = gui().tableSortState(horsesTable);
    return 0;
}
