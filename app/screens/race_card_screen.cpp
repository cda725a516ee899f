// Screen 21: the full card of today's current race, one row per runner, the
// race's previous running and the runners carrying less than their weight.

#include "screens/race_card_screen.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "game_interface/course_views.h"
#include "game_interface/form_views.h"
#include "game_interface/game_engine.h"
#include "game_interface/horse_views.h"
#include "game_interface/trainer_views.h"
#include "gui/gui_manager.h"
#include "gui/gui_texts.h"
#include "gui/screen_chrome.h"
#include "race_day_panels.h"
#include "screens/form_card_viewer.h"
#include "screens/race_day_screen.h"
#include "util/text_format.h"

namespace {

using raceDay::game;
using raceDay::gui;

// Draws the card of the race that raceDay::card() gives: heading lines, a table with a row per
// runner and a closing row, and a second table of names when some runner has an allowance. The
// build refreshes today's meetings and sets the viewed discipline from the race before drawing,
// because the row code picks its flat or jumps figures by that setting. The update looks up the
// same race again and turns a clicked cell into parameters for the next screen. Drawing and update
// clamp the runner count in the same way, so a row key means the same runner in both.
enum widget : std::int32_t {
    cardTable = 2,
    shortfallTable = 3,
};

// Columns count from 1, so column n is entry n - 1 of cardColumns; moving an entry there means
// changing the number here.
enum column : std::int32_t {
    formColumn = 2,
    noteColumn = 3,
    horseColumn = 4,
    trainerColumn = 5,
    jockeyColumn = 9,
    goingColumn = 12,
    distanceColumn = 13,
    priceColumn = 15,
};

// Width, colour, header (GUI text, 0 none) and tip of the sixteen columns.
constexpr raceDay::tableColumn cardColumns[] = {
    {46, 0xFFFFFFFF, 194, 0},   {58, 0xFFFAFA00, 163, 75},  {6, 0xFFFFFFFF, 0, 0},
    {190, 0xFFFAFA00, 164, 76}, {100, 0xFFFAFA00, 167, 77}, {85, 0xFFB4B4B4, 0, 57},
    {30, 0xFFFFFFFF, 168, 58},  {35, 0xFFFFFFFF, 169, 59},  {115, 0xFFFAFA00, 171, 78},
    {0, 0xFFB4B4B4, 176, 60},   {115, 0xFFFFFFFF, 0, 62},   {62, 0xFFFFFFFF, 195, 63},
    {60, 0xFFFFFFFF, 196, 64},  {55, 0xFFFFFFFF, 177, 65},  {43, 0xFFFFFFFF, 197, 66},
    {0, 0xFFFFFFFF, 0, 0},
};

// An index into the per-discipline pairs of the views, 0 flat and 1 jumps. Any non-zero setting
// becomes 1, which keeps the index in range.
int discipline() {
    return gameSetupBlock.viewDiscipline != 0 ? 1 : 0;
}

// Asks the race itself, not the viewed discipline; the build derives the latter from this.
bool jumpsCourse(const raceCardView& race) {
    return race.courseKind != 0;
}

// Layout 1 has its own going in the meeting. raceGoing must make the same choice, or the title
// would name one going and the runners' records would be for another.
const char* raceGoingText() {
    const meetingView& venue = raceDay::meeting();
    const char* text = raceDay::card().layout == 1 ? venue.linkedGoingText : venue.goingText;
    return text ? text : "";
}

int raceGoing() {
    const meetingView& venue = raceDay::meeting();
    return raceDay::card().layout == 1 ? venue.linkedGoing : venue.going;
}

void drawRaceCardTitle(const courseView& course) {
    guiManager& g = gui();
    gameEngine& ge = game();
    const raceCardView& race = raceDay::card();
    const char* currency = ge.getCurrencyText();
    char text[400];
    formatTextBounded(text, sizeof text, "(%s) %s %s (%s)    [%s %s%i]",
                      gameSetupBlock.dateText.c_str(), course.name ? course.name : "",
                      ge.getRaceTime(gameSetupBlock.raceDayMeeting, gameSetupBlock.raceDayRace),
                      raceGoingText(), locText(375), currency, race.entryFee);
    g.selectStyle(14);
    g.printAt(text, 46, 4);
    const std::string title = ge.getRaceTitle(race, jumpsCourse(race), "");
    formatTextBounded(text, sizeof text, "%s  %s  (%s%i)", title.c_str(), ge.getRaceSexText(race),
                      currency, race.prize);
    g.selectStyle(12);
    g.printAt(text, 106, 18);
    formatTextBounded(text, sizeof text, "%s: %s", locText(147), race.drawBiasText);
    g.printAt(text, 106, 32);
    // The fourth line is left out when the race has no conditions, so the label never stands
    // alone.
    if (race.conditionsText[0] != '\0') {
        formatTextBounded(text, sizeof text, "%s: %s", locText(376), race.conditionsText);
        g.printAt(text, 106, 45);
    }
}

// r is both the table row and the index into the race's per-runner arrays, which are used from 1.
// The caller keeps it below cardRunnerSlots. Runners with an allowance are appended to shortfalls.
void drawRunnerRow(int r, std::string& shortfalls) {
    guiManager& g = gui();
    gameEngine& ge = game();
    const raceCardView& race = raceDay::card();
    const int d = discipline();
    const int horseRef = race.horseId[r];
    horseView horse;
    ge.getHorseView(horse, horseRef, nullptr, true);
    jockeyView jockey;
    ge.getJockeyView(jockey, race.jockeyId[r]);
    trainerView trainer;
    // Needs the trainer reference from the horse's view, so the horse is read first.
    ge.getTrainerView(trainer, horse.trainerRef);
    char text[200];

    // The draw is shown for flat races only: runner 3 drawn 7 reads "3(7)", and over jumps just
    // "3".
    if (jumpsCourse(race))
        formatTextBounded(text, sizeof text, "%i", r);
    else
        formatTextBounded(text, sizeof text, "%i(%i)", r, race.draw[r]);
    g.setCellText(r, 1, text);
    // Symbol 1 gets no image; the others are offsets, so 2 shows image 242.
    if (race.cardSymbol[r] != 1) g.setCellImage(240 + race.cardSymbol[r], r, 1, 0);

    g.setCellText(r, formColumn, horse.formFigures[d] ? horse.formFigures[d] : "");
    // Notes are looked up by horse and viewed player; null and an empty text both mean that there
    // is none.
    const char* note = g.noteText(horseRef, raceDay::viewedPlayer());
    if (note != nullptr && *note != '\0') g.setCellImage(1000, r, noteColumn, 0);

    // A null name becomes an empty string; the copy is used again for the shortfall line at the
    // end.
    const std::string name = horse.name ? horse.name : "";
    formatTextBounded(text, sizeof text, "%s (%s)", name.c_str(),
                      ge.getHorseRatingText(horseRef, d));
    g.setCellText(r, horseColumn, text);
    if (race.badgeCode[r] != 0) g.setCellImage(329 + race.badgeCode[r], r, horseColumn, 0);
    // Options 1 to 3 map to images 325 to 327; other values show nothing.
    if (horse.option >= 1 && horse.option <= 3)
        g.setCellImage(324 + horse.option, r, horseColumn, 0);
    markLeadingHorse(r, horseColumn, true, horse, false);
    setRegionCellIcon(r, horseColumn, horse.nationality, false);
    // The viewed player's own trainer is tested first; the second colour is for horses of any
    // other player.
    if (ge.isPlayerTrainerRef(horse.trainerRef, raceDay::viewedPlayer()))
        g.setRowColour(r, horseColumn, 0xFFFC0FB9);
    else if (ge.findPlayerByTrainerRef(horse.trainerRef) != 0)
        g.setRowColour(r, horseColumn, 0xFFFF23D2);

    g.setCellText(r, trainerColumn, ge.getTrainerName(horse.trainerRef));
    markLeadingTrainer(r, trainerColumn, trainer);
    // The text shows wins before runs, but getPercentText takes the runs first: 3 wins in 12 runs
    // prints "3/12" and passes (12, 3).
    const int trainerWins = trainer.seasonCounters[2], trainerRuns = trainer.seasonCounters[3];
    formatTextBounded(text, sizeof text, "%i/%i (%s)", trainerWins, trainerRuns,
                      ge.getPercentText(trainerRuns, trainerWins));
    g.setCellText(r, 6, text);

    g.setCellNumber(r, 7, horse.age);
    if (ge.isMixedSexRace(race)) g.setCellImage(339 + horse.sex, r, 7, 0);
    // The weight after the allowance, shown in column 8 and in the shortfall line. Overweight is
    // not included; it goes to the jockey's cell instead.
    const int carried = race.weight[r] - race.allowance[r];
    g.setCellText(r, 8, ge.getWeightText(carried, true));
    g.setCellText(r, jockeyColumn, formatNameWeight(jockey, race.overweight[r]));
    markLeadingJockey(r, jockeyColumn, jockey);

    // The two counts of one discipline lie four apart: entries 0 and 4 for flat, 1 and 5 for
    // jumps.
    formatTextBounded(text, sizeof text, "%i/%i  %s%i", horse.counterPairsCF[d],
                      horse.counterPairsCF[4 + d], ge.getCurrencyText(), horse.counterPairsAB[d]);
    g.setCellText(r, 11, text);
    g.setCellText(r, goingColumn, ge.getHorseGoingRecord(horseRef, raceGoing()));
    g.setCellText(r, distanceColumn, ge.getHorseDistanceRecord(horseRef, race.distance));
    // Copied into a string so that it stays intact while getNumberText produces the other half.
    const std::string second = ge.getNonZeroNumberText(horse.valuePair[d]);
    formatTextBounded(text, sizeof text, "%s/%s", second.c_str(),
                      ge.getNumberText(horse.officialRating[d]));
    g.setCellText(r, 14, text);
    if (ge.isTopRatedRunner(race, r, d)) g.setCellImage(235, r, 14, 0);
    g.setCellText(r, priceColumn, race.priceText[r]);
    if (race.favourite[r] != 0) g.setCellImage(272, r, priceColumn, 0);
    // Column 16 has no width or header of its own; it holds just this image.
    g.setCellImage(trainerSilksNumber(horse.trainerRef), r, 16, 0);

    // Each entry ends in a comma and two spaces, and drawRaceCard cuts exactly these three
    // characters off the last one, so the two must change together.
    if (race.allowance[r] != 0) {
        formatTextBounded(text, sizeof text, "%s  %s,  ", name.c_str(),
                          ge.getWeightText(carried, true));
        shortfalls += text;
    }
}

// Fills the row below the runners. The book percentage is written for every race, the previous
// winner only for a race with a showcase number whose earlier running can be read.
void drawPreviousRunningRow(int row) {
    guiManager& g = gui();
    gameEngine& ge = game();
    const raceCardView& race = raceDay::card();
    char text[300];
    // The percent sign is passed as an argument, so it is printed literally and not taken for a
    // conversion.
    formatTextBounded(text, sizeof text, "%i%s", race.bookPercentage, "%");
    g.setCellText(row, priceColumn, text);
    if (race.showcaseNumber == 0) return;
    static formCardView last;
    if (!ge.getShowcaseRunningView(last, race.showcaseNumber, 1)) return;
    // finishOrder is indexed by placing and gives a runner's slot. The slot is checked before it
    // is used to index the names and prices.
    const int winner = last.finishOrder[1];
    if (winner < 1 || winner >= formViewSlots) return;
    formatTextBounded(text, sizeof text, "%i  %s  %s  (%s %i %s)", ge.getCalendarYear(last.year),
                      last.name[winner], last.card.priceText[winner], last.goingText,
                      last.card.runners, locText(272));
    g.setCellText(row, horseColumn, text);
    g.setCellImage(230, row, horseColumn, 0);
}

// Also called by the update to redraw the tables after a note has been saved.
void drawRaceCard() {
    guiManager& g = gui();
    gameEngine& ge = game();
    const raceCardView& race = raceDay::card();
    courseView course;
    ge.getCourseView(course, raceDay::meeting().courseId, race.layout, gameSetupBlock.schedule,
                     false);
    drawRaceCardTitle(course);
    // Slot 0 is not a runner, so the highest usable index is cardRunnerSlots - 1; a negative count
    // becomes 0 and leaves just the closing row.
    const int runners = std::clamp(race.runners, 0, cardRunnerSlots - 1);
    // The lower rows keep a big field within the same height: 19 runners take 20 * 19 = 380
    // pixels, 20 runners 21 * 18 = 378.
    const int rowHeight = runners >= 20 ? 18 : 19;
    g.addTable(cardTable, true, 1, 6, 121, 1017, runners + 1, runners + 1, 16, rowHeight, false, 0);
    g.drawTableCaption(locText(373), false);
    // Bit n stands for column n: 4 + 16 + 32 + 512 selects columns 2, 4, 5 and 9, the same four
    // whose clicks updateRaceCardScreen answers. Keep both in step.
    raceDay::setTableColumns(
        cardColumns, 16,
        1u << formColumn | 1u << horseColumn | 1u << trainerColumn | 1u << jockeyColumn);
    // These two headers show the race's own going and distance, so they are written after the
    // general column setup.
    g.setCellText(0, goingColumn, ge.getGoingGroupText(raceGoing()));
    g.setCellText(0, distanceColumn, ge.getDistanceText(race.distance));
    std::string shortfalls;
    for (int r = 1; r <= runners; ++r) drawRunnerRow(r, shortfalls);
    drawPreviousRunningRow(runners + 1);
    g.finishTable(0);
    // Must come before the trim below: on an empty string the size minus 3 would wrap round to a
    // huge value.
    if (shortfalls.empty()) return;
    shortfalls.resize(shortfalls.size() - 3);  // the last ",  "
    // Follows the height of the first table: 10 runners give 11 * 19 + 141 = 350, so the second
    // table starts at 362.
    const int bottom = (runners + 1) * rowHeight + 141;
    g.setTableDefaults(0xFFFFA21D, 1, 15, 0, 0, 0);
    g.addTable(shortfallTable, true, 1, 6, bottom + 12, 1017, 3, 0, 1, 18, false, 0);
    g.drawTableCaption(locText(374), false);
    g.startTableText();
    g.addTableText(shortfalls.c_str());
    g.finishTable(0);
}

}  // namespace

void buildRaceCardScreen() {
    drawHelpButton();
    // A click on a runner's form leaves the horse's name here, so it is cleared when the card is
    // built again.
    gameSetupBlock.params.horseQuery.clear();
    // Refreshed before the current race is read for the discipline and the drawing.
    game().getTodayMeetings(raceDay::meetings());
    gameSetupBlock.viewDiscipline = jumpsCourse(raceDay::card()) ? 1 : 0;
    drawRaceCard();
    drawBackButton();
}

// Answers the next screen, or 0 to stay. A click that finds nothing to open falls through to the
// note handling.
screenId updateRaceCardScreen() {
    const frameInput& in = gameSetupBlock.input;
    const raceCardView& race = raceDay::card();
    const int runners = std::clamp(race.runners, 0, cardRunnerSlots - 1);
    screenParams& params = gameSetupBlock.params;
    gameEngine& ge = game();
    // Row runners + 1 is let through because the previous running can be clicked as well.
    if (in.tableId == cardTable && in.rowKey >= 1 && in.rowKey <= runners + 1) {
        const int r = in.rowKey;
        horseView horse;
        // The closing row has no horse; its view stays unfilled, and the branches that read it all
        // test r <= runners.
        if (r <= runners) ge.getHorseView(horse, race.horseId[r], nullptr, true);
        courseView course;
        ge.getCourseView(course, raceDay::meeting().courseId, race.layout, gameSetupBlock.schedule,
                         false);
        if (r <= runners && in.column == formColumn) {
            const char* figures = horse.formFigures[discipline()];
            // A horse without form figures has nothing to list, so the click is ignored.
            if (figures != nullptr && *figures != '\0') {
                setListModeByCourse(course);
                params.horseQuery = horse.name ? horse.name : "";
                params.fromRaceDay = 1;
                // Filters left from an earlier look at the form list would otherwise still apply
                // to this horse.
                formFilters = formFilterSet();
                return screenFormCard;
            }
        } else if (r > runners && in.column == horseColumn) {
            // Loads last year's card straight into the viewer's card; cardLoaded is set only once
            // that has worked, and a failed load stays on this screen.
            if (race.showcaseNumber != 0 &&
                ge.getShowcaseCardView(viewerCard(), race.showcaseNumber, ge.getYear() - 1)) {
                params.cardNumber = 0;
                params.cardLoaded = 1;
                params.fromRaceDay = 1;
                setListModeByCourse(course);
                return screenFormCard;
            }
        } else if (r <= runners && in.column == horseColumn) {
            params.horseId = race.horseId[r];
            return screenHorseData;
        } else if (r <= runners && in.column == trainerColumn) {
            params.personId = horse.trainerRef;
            return screenStablePage;
        } else if (r <= runners && in.column == jockeyColumn) {
            params.personId = race.jockeyId[r];
            return screenJockeyPage;
        }
    }
    // A saved note can change the icon in the note column, so the card is redrawn, with the canvas
    // bound first.
    if (saveNoteInput()) {
        gui().bindCanvas();
        drawRaceCard();
    }
    // Stops at the last runner, since the closing row has no horse to attach a note to. Anywhere
    // else the tip is cleared, so that a note's text does not linger.
    if (in.tableUnderMouse == cardTable && in.rowKey >= 1 && in.rowKey <= runners)
        handleNoteCell(cardTable, noteColumn, horseColumn, race.horseId[in.rowKey]);
    else
        gui().setTipText(nullptr);
    return 0;
}
