// Screen 37: one jockey's page: his record lines, the information box, the
// league ranking, today's rides, the race card of a chosen ride and his
// feature wins.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/record_pages.h"
#include "game_interface/course_views.h"
#include "game_interface/day_views.h"
#include "game_interface/game_engine.h"
#include "game_interface/horse_views.h"
#include "gui/gui_manager.h"
#include "gui/gui_texts.h"
#include "gui/navigation.h"
#include "gui/screen_chrome.h"
#include "gui/screen_setup.h"
#include "page_tables.h"
#include "util/text_format.h"
#include "screens/screen_access.h"

namespace {

// Draws one jockey's page and answers the links clicked on it. A build settles which jockey to
// show, reads his view, draws the header, feature wins and information box, then collects and
// lists today's rides, with the race card of a chosen ride below the header. The update resolves a
// clicked row through the ride list and the meeting table the build left behind, so both must stay
// as they were drawn. A click on a race stores the choice and enters the same screen again; links
// to other screens store the jockey in the context first.
enum jockeyWidget : std::int32_t {
    ridesTable = 1,
    infoBox = 4,
};
enum rideColumn : std::int32_t {
    horseColumn = 1,
    raceColumn,
    prizeColumn,
    runnersColumn,
};

constexpr std::uint32_t white = 0xFFFFFFFF, yellow = 0xFFFAFA00;
constexpr std::int32_t rowHeight = 14;
constexpr std::int32_t labelX = 105, valueX = 255;
// A jockey rides at most once a race: 3 meetings of 6 races, and a spare.
constexpr int maxRides = 23;

// Indexes into today's table, each counted from 1: meetings[meeting].races[race].jockeyId[runner].
// They hold good only for the table they were found in.
struct ride {
    int meeting, race, runner;
};

struct jockeyPageState {
    std::int32_t jockey = 0;
    // Both are 0 while no ride is chosen; the code tests the meeting alone, so the two are set and
    // cleared together.
    int chosenRideMeeting = 0, chosenRideRace = 0;
    std::vector<ride> rides;  // by row key - 1
    char ranking[300] = {};
};
jockeyPageState state;

// One table for the whole run of the program. findRides refills it, and drawRides and the update
// read it afterwards through the indexes in state.rides.
meetingTable& today() {
    static meetingTable table;
    return table;
}

// Reads today's meetings afresh and rebuilds the list in order of meeting, race and runner, which
// becomes the row order of the table. The counts are held to the sizes of the arrays they index,
// and the list stops growing at maxRides.
void findRides(int jockey) {
    state.rides.clear();
    meetingTable& day = today();
    game().getTodayMeetings(day);
    for (int m = 1; m <= std::min(day.meetingCount, meetingTable::maxMeetings); ++m) {
        const meetingView& meeting = day.meetings[m];
        for (int r = 1; r <= std::min(meeting.raceCount, meetingView::maxRaces); ++r) {
            const raceCardView& card = meeting.races[r];
            for (int k = 1; k <= std::min(card.runners, cardRunnerSlots - 1); ++k)
                if (card.jockeyId[k] == jockey && state.rides.size() < maxRides)
                    state.rides.push_back({m, r, k});
        }
    }
}

// Row keys start at 1, so key 1 is rides[0]. The heading row 0 and keys past the list give null,
// which the update takes as nothing clicked.
const ride* rideOfRow(std::int32_t key) {
    return key >= 1 && key <= static_cast<std::int32_t>(state.rides.size())
               ? &state.rides[static_cast<std::size_t>(key - 1)]
               : nullptr;
}

void printLabelled(const char* label, const char* value, std::int32_t y) {
    gui().selectStyle(4);
    gui().printAt(label, labelX, y);
    gui().selectStyle(2);
    gui().printAt(value, valueX, y);
}

void drawHeader(const jockeyView& j) {
    char text[300];
    formatTextBounded(text, sizeof text, "%s %s", formatNameWeight(j, 0),
                      textOr(j.nationalityText));
    gui().selectStyle(13);
    gui().printText(text, 0, 5, true);
    char folder[60];
    formatText64(folder, ".\\gfx\\portraits\\%i\\jockeys\\", chromeDataSet());
    gui().stampNumberedBmp(folder, jockeyPortraitNumber(j.reference), 255, 75, 7, 0.5f);
    gui().stampImage(".\\gfx\\bd\\frame_st.png", 130, 73, 6, 1.0f);
    const char* money = game().getCurrencyText();
    // The counters are read in two interleaved groups: 4, 2 and 0 after the first label, 5, 3 and
    // 1 after the second, each printed as a pair with a slash and then a sum of money.
    formatTextBounded(text, sizeof text, "%s:   %s: %i/%i %s%lli     %s: %i/%i %s%lli",
                      locText(205), locText(206), j.rideCounters[4], j.rideCounters[2], money,
                      static_cast<long long>(j.rideCounters[0]), locText(207), j.rideCounters[5],
                      j.rideCounters[3], money, static_cast<long long>(j.rideCounters[1]));
    gui().selectStyle(12);
    gui().printAt(text, 120, 44);
}

void drawInformation(const jockeyView& j) {
    char text[300];
    formatTextBounded(text, sizeof text, "%s %s", textOr(j.name), textOr(j.nationalityText));
    // A table of 0 rows: it supplies the frame and the caption, and the lines that follow are
    // printed over it at fixed positions.
    gui().addTable(infoBox, true, 1, 6, 102, 425, 18, 0, 1, 12, false, 0);
    gui().drawTableCaption(text, false);
    gui().finishTable(infoBox);
    stampRegionIcon(410, 85, j.nationality, 0);
    drawJockeyPortrait(j.reference, 10, 106, true);

    printLabelled(locText(510), game().getWeightText(j.ridingWeight, false), 108);
    formatText100(text, "%s/", game().getNumberText(j.dayCounts[0]));
    // Appends the second count after the slash, so counts of 3 and 14 end up as one text with the
    // slash between them.
    formatTextBounded(text + std::char_traits<char>::length(text), 50, "%s",
                      game().getNumberText(j.dayCounts[1]));
    printLabelled(locText(261), text, 124);
    // A fee of 50 with a prize share of 10 prints the currency sign, then "50 + 10" and text 515;
    // a fee of 0 puts text 514 in place of the amount.
    const int fee = j.furtherValues2[1];
    if (fee != 0)
        formatTextBounded(text, sizeof text, "%s%i + %i%s", game().getCurrencyText(), fee,
                          game().getJockeyPrizePercent(), locText(515));
    else
        formatTextBounded(text, sizeof text, "%s + %i%s", locText(514),
                          game().getJockeyPrizePercent(), locText(515));
    printLabelled(locText(511), text, 140);
    // There is room for one trainer: entry 1 goes before entry 0, each under its own label, and a
    // dash stands when both are 0.
    if (j.trainerRefs[1] != 0)
        printLabelled(locText(512), textOr(game().getTrainerName(j.trainerRefs[1])), 156);
    else if (j.trainerRefs[0] != 0)
        printLabelled(locText(513), textOr(game().getTrainerName(j.trainerRefs[0])), 156);
    else
        printLabelled("", "-", 156);
    formatText100(text, "%i/%i/%i", j.categoryWins[0], j.categoryWins[1], j.categoryWins[2]);
    printLabelled(locText(256), text, 172);

    gui().selectStyle(4);
    formatText100(text, "%s:", locText(502));
    gui().printAt(text, 10, 210);
    formatText20(text, "%i", j.furtherValues[0]);
    gui().selectStyle(2);
    gui().printAt(text, valueX, 210);
    gui().selectStyle(4);
    gui().printAt("Ranking:", 10, 226);
    // Written into the page state rather than a local buffer, because jockeyPageRanking hands the
    // text out after the build is over.
    pages::jockeyRankingText(state.ranking, sizeof state.ranking, j.reference,
                             j.flatJockey != 0 ? 0 : 1);
    gui().selectStyle(2);
    gui().printAt(state.ranking, 10, 242);
}

// From y 377, 25 rows of 14 reach 377 + 350 = 727, over the feature-wins table placed at 520. With
// feature wins the visible rows are therefore cut to 6.
void drawRides(bool featureWins) {
    const int count = static_cast<int>(state.rides.size());
    gui().addTable(ridesTable, true, 1, 10, 377, 644, featureWins ? 6 : 25, count, 4, rowHeight,
                   false, 0);
    gui().drawTableCaption(locText(516), false);
    const struct {
        std::int32_t header, width;
        bool link;
    } columns[4] = {{198, 130, true}, {508, 412, true}, {189, 70, false}, {190, 32, false}};
    for (int c = 1; c <= 4; ++c) {
        gui().setColumn(c, columns[c - 1].width, columns[c - 1].link ? yellow : white,
                        columns[c - 1].link, false, 0, 0, true);
        gui().setCellText(0, c, locText(columns[c - 1].header));
    }
    char text[300];
    courseView course;
    for (int row = 1; row <= count; ++row) {
        // Row n shows rides[n - 1], the same mapping rideOfRow undoes when a row is clicked.
        const ride& r = state.rides[static_cast<std::size_t>(row - 1)];
        const meetingView& m = today().meetings[r.meeting];
        const raceCardView& card = m.races[r.race];
        gui().setCellText(row, horseColumn, textOr(game().getHorseName(card.horseId[r.runner])));
        game().getCourseView(course, m.courseId, card.layout, 0, false);
        formatTextBounded(text, sizeof text, "%s (%s)   %s  %s",
                          textOr(game().getRaceTime(r.meeting, r.race)), textOr(course.name),
                          textOr(game().getRaceTitle(card, course.kind != 0, "")),
                          textOr(game().getRaceSexText(card)));
        gui().setCellText(row, raceColumn, text);
        formatTextBounded(text, sizeof text, "%s%lli", game().getCurrencyText(),
                          static_cast<long long>(card.prize));
        gui().setCellText(row, prizeColumn, text);
        gui().setCellNumber(row, runnersColumn, card.runners);
    }
    gui().finishTable(ridesTable);
}

// The context goes first, so coming back through the history shows the same jockey; then the one a
// caller asked for, and with neither the one shown last.
std::int32_t pageJockey() {
    const screenParams& p = gameSetupBlock.params;
    if (p.context[0] != 0) return p.context[0];
    if (p.personId != 0) return p.personId;
    return state.jockey;
}

pages::chosenRace chosenRide() {
    return {1, state.chosenRideMeeting, state.chosenRideRace};
}

// Screen 0 means staying, so the context is left alone. Otherwise the jockey is stored where
// pageJockey looks first on the way back.
std::int32_t leaveFor(std::int32_t screen) {
    if (screen != 0) gameSetupBlock.params.context[0] = state.jockey;
    return screen;
}

}  // namespace

void resetJockeyPage() {
    state.chosenRideMeeting = state.chosenRideRace = 0;
}

std::int32_t jockeyPageJockey() {
    return state.jockey;
}

const char* jockeyPageRanking() {
    return state.ranking;
}

void buildJockeyPage() {
    drawHelpButton();
    const std::int32_t jockey = pageJockey();
    // A ride chosen on another jockey's page must not carry over. For the same jockey the choice
    // stays, which is how a clicked race gets its card on the next build.
    if (jockey != state.jockey) resetJockeyPage();
    state.jockey = jockey;
    jockeyView j;
    drawScreenHeader(false, false, false);
    // With no view to draw, the ride list is emptied so that a click cannot resolve to the
    // previous jockey's rows.
    if (!game().getJockeyView(j, jockey)) {
        state.rides.clear();
        drawBackButton();
        return;
    }
    drawHeader(j);
    const bool featureWins = j.honoursCount > 0;
    pages::drawFeatureWinsTable(true, jockey, j.honoursCount, 10, 520, 835, 320, 16);
    drawInformation(j);
    // Has to run before drawRides, which lists what it finds.
    findRides(jockey);
    drawRides(featureWins);
    if (state.chosenRideMeeting != 0)
        pages::drawRaceCardTable(chosenRide(), 450, 110, 568, 15, false, jockey);
    drawBackButton();
}

std::int32_t updateJockeyPage() {
    const frameInput& in = gameSetupBlock.input;
    if (in.tableId == ridesTable) {
        const ride* r = rideOfRow(in.rowKey);
        if (r == nullptr) return 0;
        if (in.column == horseColumn) {
            const raceCardView& card = today().meetings[r->meeting].races[r->race];
            gameSetupBlock.params.horseId = card.horseId[r->runner];
            return leaveFor(screenHorseData);
        }
        if (in.column == raceColumn) {
            state.chosenRideMeeting = r->meeting;
            state.chosenRideRace = r->race;
            // The next build picks its jockey anew, so he is named here for the page to open on
            // him again.
            gameSetupBlock.params.personId = state.jockey;
            goToScreen(screenJockeyPage);
        }
        return 0;
    }
    // The card table is drawn just when a ride is chosen; the test keeps chosenRide from being
    // used with meeting and race 0.
    if (in.tableId == pages::cardTable && state.chosenRideMeeting != 0)
        return leaveFor(pages::raceCardLink(chosenRide(), in.rowKey, in.column, 0, state.jockey));
    if (in.tableId == pages::featureTable)
        return leaveFor(pages::featureWinLink(true, state.jockey, in.rowKey, in.column));
    return 0;
}
