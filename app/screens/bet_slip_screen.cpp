// The betting slip: the office's meeting's full card, a slip collecting one
// leg per race for a single or a multiple, and the viewed player's open
// bets on the meeting. The bookmaker's rules and limits are the game
// interface's; the slip refuses only what it can see itself (too few legs,
// a place bet over a small field).
#include "app/bet_slip_screen.h"

#include <algorithm>
#include <cstdio>

#include "app/day_flow.h"
#include "app/screens.h"
#include "game_interface/bets.h"
#include "game_interface/course_views.h"
#include "game_interface/game_engine.h"
#include "game_interface/horse_views.h"
#include "gui/gui_manager.h"
#include "gui/gui_texts.h"
#include "gui/scene_tracker.h"
#include "gui/screen_chrome.h"
#include "race_day_panels.h"
#include "screens/form_search.h"
#include "util/text_format.h"
#include "screens/screen_access.h"

using namespace betSlipIds;

namespace {

// Shared by each redraw of the panel, which has to cover the previous one exactly.
constexpr int slipX = 30, slipY = 423;
constexpr int slipStyle = 35;
// A place bet needs a field this big.
constexpr int placeTermsRunners = 5;

// Legs are numbered from 1 to legCount, with race, runner and horse kept in step. The card's
// marker column adds legs, the stake box then opens the list of bet types, a chosen type enables
// Submit, and submitSlip hands the slip to the engine.
betSlip slip;
// Saved every frame and put back by the build, so the card keeps its position when the player
// returns from a linked screen.
std::int32_t cardScroll = 0;

int viewedPlayer() {
    return gameSetupBlock.viewedPlayer;
}
// Meetings count from 1, so a selection of 0 falls back to the first.
int meetingNumber() {
    return std::clamp(selectedMeeting, 1, meetingTable::maxMeetings);
}
meetingView& shownMeeting() {
    return todayMeetings.meetings[meetingNumber()];
}
// Refers into todayMeetings, which the build must have filled. The clamp keeps an odd race number
// inside the meeting.
raceCardView& raceCard(int race) {
    return shownMeeting().races[std::clamp(race, 1, meetingView::maxRaces)];
}

// The race's leg, a new one at the end when the race has none.
int findSlipLeg(int race) {
    // One leg per race: a second runner picked in race 3 gets the same leg and replaces the first.
    // A full slip gives 0. A new leg is counted here already, so the caller must fill it at once.
    for (int i = 1; i <= slip.legCount; ++i)
        if (slip.legRace[i] == race) return i;
    if (slip.legCount >= betSlip::maxLegs) return 0;
    return ++slip.legCount;
}

// The bet type survives, so the next slip starts with the last one chosen; forgetBetSlip drops
// that as well.
void clearSlipRecord() {
    const int type = slip.betType;
    slip = betSlip{};
    slip.betType = type;
}

// Types 2, 3, 4 and 6 depend on the size of the field, and each leg has to meet it: a single race
// with 4 runners refuses the whole slip.
bool legsAllowBetType(int type) {
    if (type != 2 && type != 3 && type != 4 && type != 6) return true;
    for (int i = 1; i <= slip.legCount; ++i)
        if (raceCard(slip.legRace[i]).runners < placeTermsRunners) return false;
    return true;
}

// The drop-down's item of a bet type and back.
int itemOfType(int type) {
    return type >= betKind::winMultiple ? type - 2 : type;
}
// Types 3 and 4 are not in the list, so items 1, 2, 3 and 4 stand for types 1, 2, 5 and 6.
int typeOfItem(int item) {
    return item >= 3 ? item + 2 : item;
}

void drawBetSlipPanel(int x, int y) {
    guiManager& g = gui();
    gameEngine& ge = game();
    g.bindCanvas();
    // Stamped first, so the legs and stake of the last drawing are covered.
    g.stampImage(".\\gfx\\misc\\bslip3.png", 255, x, y, 1.0f);
    g.selectStyle(slipStyle);
    char text[120];
    for (int i = 1; i <= slip.legCount; ++i) {
        // Legs are 30 apart: with the panel at y 423 the third has its race at 533 and its horse
        // at 546.
        const int top = y + 50 + 30 * (i - 1);
        formatTextBounded(text, sizeof text, "%s %i", locText(271), slip.legRace[i]);
        g.printAt(text, x + 10, top);
        g.printAt(ge.getHorseName(slip.legHorse[i]), x + 30, top + 13);
    }
    const bool legs = slip.legCount > 0;
    // Without legs no stake can be typed. With legs only a box in state 0 is raised, so one
    // already in state 2 is not disturbed by a redraw.
    if (!legs)
        g.setInputBoxState(stakeBox, 0);
    else if (g.inputBoxState(stakeBox) == 0)
        g.setInputBoxState(stakeBox, 1);
    // Beside the stake box rather than under it: the open list of four
    // types then ends above the screen's bottom edge.
    g.addDropList(2, betTypeList, 255, 150, 662, 0, locText(367), 205);
    g.setDropListItem(1, locText(215));
    g.setDropListItem(2, locText(216));
    g.setDropListItem(3, locText(219));
    g.setDropListItem(4, locText(220));
    // A type can be chosen only once there is both a leg and a stake, and the list then shows the
    // type kept in the slip.
    if (legs && slip.stake > 0) {
        g.enableDropList(betTypeList);
        g.selectDropListItem(betTypeList, itemOfType(slip.betType));
    } else {
        g.disableDropList(betTypeList);
    }
    if (slip.stake > 0) {
        formatTextBounded(text, sizeof text, "%s%i", ge.getCurrencyText(), slip.stake);
        g.selectStyle(slipStyle);
        g.printAt(text, 74, 738);
    }
}

// The type stays, the rest of the slip and the stake box are emptied. The box and the Submit
// button must have been added before this is called.
void clearBetSlip() {
    clearSlipRecord();
    gui().setButtonState(submitButton, 0);
    gui().setInputBoxText(stakeBox, "");
    drawBetSlipPanel(slipX, slipY);
}

void drawCard() {
    courseView course;
    game().getCourseView(course, shownMeeting().courseId, 0, gameSetupBlock.schedule, false);
    char caption[160];
    formatTextBounded(caption, sizeof caption, "%s (%s)", locText(58),
                      course.name ? course.name : "");
    drawRaceCardTable(7, 120, caption, 17, 0);
}

// Every runner row's marker: on the slip or not.
void markSlipRunners() {
    guiManager& g = gui();
    const int rows = g.tableRowCount(cardTable);
    for (int row = 1; row <= rows; ++row) {
        // Rows without a marker are not runners and are left alone.
        if (!g.cellHasImage(cardTable, row, markerColumn)) continue;
        const int race = g.tableCellNumber(cardTable, row, raceColumn);
        const int runner = g.tableCellNumber(cardTable, row, runnerColumn);
        // Race and runner must both match, as runner numbers repeat from race to race.
        bool onSlip = false;
        for (int i = 1; i <= slip.legCount; ++i)
            onSlip = onSlip || (slip.legRace[i] == race && slip.legRunner[i] == runner);
        g.replaceCellImage(cardTable, onSlip ? 263 : 262, row, markerColumn, 0);
    }
}

void drawOpenBets() {
    guiManager& g = gui();
    gameEngine& ge = game();
    const int player = viewedPlayer(), m = meetingNumber();
    const int singles = ge.countPlayerSingles(player, ge.getDay(), m, 0);
    const int multiples = ge.countPlayerMultiples(player, m, 0);
    // With no bets on the meeting nothing is drawn and the slip is left as it is.
    if (singles + multiples <= 0) return;
    // A single takes one row and a multiple two: 3 singles and 2 multiples need 7. At most 14 are
    // visible.
    const int rows = singles + 2 * multiples;
    g.bindCanvas();
    // Laid out anew at each bet: a table added again keeps its first height,
    // and the frame it drew stays on the canvas.
    if (g.hasTable(openBetsTable)) {
        g.removeTable(openBetsTable);
        // The caption above it to the frame of its fourteen rows.
        g.restoreBackdrop(322, 412, g.screenWidth() - 322, 330);
    }
    g.addTable(openBetsTable, true, 1, 330, 462, 680, std::min(rows, 14), rows, 3, 18, false, 0);
    g.drawTableCaption(locText(422), false);
    static constexpr raceDay::tableColumn columns[] = {
        {30, 0xFFFFFFFF, 0, 208}, {120, 0xFFFFFFFF, 198, 210}, {520, 0xFFFFFFFF, 423, 210}};
    raceDay::setTableColumns(columns, 3);
    int row = 0;
    for (int n = 1; n <= singles; ++n) {
        int type = 0, stake = 0, runner1 = 0, horse1 = 0, runner2 = 0, horse2 = 0;
        std::uint8_t antePost = 0, settled = 0;
        const char* text = ge.getPlayerSingle(player, n, type, stake, runner1, horse1, runner2,
                                              horse2, antePost, settled, ge.getDay(), m, 0);
        ++row;
        // Ante-post bets have their own run of images: type 2 shows 161 for them and 151
        // otherwise.
        g.setCellImage((antePost ? 159 : 149) + type, row, 1, 0);
        g.setCellText(row, 2, ge.getHorseName(horse1));
        g.setCellText(row, 3, text ? text : "");
    }
    // A multiple's legs run on over the empty bet column of their row.
    if (multiples > 0) g.setColumn(2, 120, 0xFFFFFFFF, false, false, 210, 0, false);
    for (int n = 1; n <= multiples; ++n) {
        raceDay::multipleBet bet;
        // A multiple that cannot be read takes no rows; the next one moves up into its place.
        if (!raceDay::readMultiple(player, m, n, 0, bet)) continue;
        raceDay::putMultipleRows(bet, row + 1, 2);
        row += 2;
    }
    g.finishTable(0);
    clearBetSlip();
}

void addSlipLeg(int race, int runner) {
    const int leg = findSlipLeg(race);
    // The slip is full and the race has no leg on it, so the click changes nothing.
    if (leg == 0) return;
    slip.legRace[leg] = race;
    slip.legRunner[leg] = runner;
    slip.legHorse[leg] = raceCard(race).horseId[std::clamp(runner, 0, cardRunnerSlots - 1)];
    markSlipRunners();
    gui().disableDropList(betTypeList);
    drawBetSlipPanel(slipX, slipY);
    // Comes after the redraw, which may itself raise the box from state 0 to 1.
    gui().setInputBoxState(stakeBox, 2);
}

void chooseBetType(int item) {
    guiManager& g = gui();
    // No choice made: the typed stake is emptied and the box switched off.
    if (item <= 0) {
        g.setInputBoxText(stakeBox, "");
        g.setInputBoxState(stakeBox, 0);
        return;
    }
    if (item <= 2) {
        // A single uses the first leg alone: with three legs picked, the second and third are
        // dropped.
        slip.legCount = 1;
        slip.betType = item;
        drawBetSlipPanel(slipX, slipY);
        g.setButtonState(submitButton, 4);
        return;
    }
    // Items 3 and 4 are multiples and need at least two legs.
    if (slip.legCount < 2) {
        g.showTimedMessage(locText(224), 4, 0, 0);
        return;
    }
    // Stored before the check, which works on types and not on items: item 4 becomes type 6 and is
    // held to the field size, item 3 becomes type 5 and passes.
    slip.betType = typeOfItem(item);
    if (legsAllowBetType(slip.betType)) {
        if (g.inputBoxState(stakeBox) == 0) g.setInputBoxState(stakeBox, 1);
        g.setButtonState(submitButton, 4);
    } else {
        g.showTimedMessage(locText(223), 4, 0, 0);
        g.setInputBoxState(stakeBox, 0);
    }
}

void submitSlip() {
    if (slip.legCount < 1 || slip.stake <= 0) return;
    gameEngine& ge = game();
    // Set by the engine. This flag, not the text, tells whether the bet stands.
    bool placed = false;
    int stake = slip.stake;
    const char* text = nullptr;
    if (slip.betType == betKind::win || slip.betType == betKind::eachWay) {
        text =
            ge.betOnRace(viewedPlayer(), 1, meetingNumber(), slip.legRace[1],
                         raceCard(slip.legRace[1]), slip.legRunner[1], slip.betType, stake, placed);
    } else if (slip.betType == betKind::winMultiple || slip.betType == betKind::eachWayMultiple) {
        // Legs count from 1 here too: slot 0 stays 0, and zeros follow the last leg.
        int races[7] = {}, runners[7] = {};
        for (int i = 1; i <= slip.legCount; ++i) {
            races[i] = slip.legRace[i];
            runners[i] = slip.legRunner[i];
        }
        text = ge.betMultiple(viewedPlayer(), meetingNumber(), slip.betType, stake, placed,
                              shownMeeting(), races, runners);
    } else {
        return;
    }
    if (placed) {
        // Cleared first, so the panel is empty before the open bets are counted again with the new
        // one among them.
        clearBetSlip();
        gui().bindCanvas();
        drawCard();
        drawOpenBets();
        drawScreenHeader(true, false, false);
    }
    // Shown after the redraw and for refused and placed bets alike; a null text shows nothing.
    if (text != nullptr) gui().showTimedMessage(text, 3, 0, 0);
}

void takeStake() {
    // A negative entry counts as 0, and without a stake the bet type list is not opened.
    slip.stake = std::max(0, gui().inputBoxNumber(stakeBox));
    if (slip.stake <= 0) return;
    // The redraw enables the list now that there is a stake, so it must come before the click is
    // passed on.
    drawBetSlipPanel(slipX, slipY);
    // The click that ended the stake may have been on the list, disabled
    // until now.
    gui().openDropListUnderClick(betTypeList);
}

screenId followCardLink(int row, int column) {
    // rowHorse is 0 on rows that belong to no horse, which therefore have no links.
    if (row < 1 || row >= 200 || rowHorse[row] == 0) return 0;
    screenParams& params = gameSetupBlock.params;
    const int horse = rowHorse[row];
    switch (column) {
        case formColumn:
            params.horseQuery = game().getHorseName(horse);
            // Filters left from an earlier search would otherwise narrow this horse's form.
            formSearchFilters() = formFilterSet();
            return screenFormCard;
        case horseColumn:
            params.horseId = horse;
            return screenHorseData;
        case trainerColumn:
            params.personId = game().getHorseTrainer(horse);
            return screenStablePage;
        case jockeyColumn:
            params.personId = rowJockey[row];
            return screenJockeyPage;
        case markerColumn:
            // The marker column changes the slip and stays on this screen; the other links leave
            // it.
            addSlipLeg(gui().tableCellNumber(cardTable, row, raceColumn),
                       gui().tableCellNumber(cardTable, row, runnerColumn));
            return 0;
        default:
            return 0;
    }
}

}  // namespace

void resetBetSlip() {
    clearSlipRecord();
    cardScroll = 0;
}

void forgetBetSlip() {
    slip = betSlip{};
    cardScroll = 0;
}

const betSlip& currentBetSlip() {
    return slip;
}

void buildBetSlipScreen() {
    guiManager& g = gui();
    drawHelpButton();
    drawBackButton();
    drawScreenHeader(true, false, false);
    // Must come before the card is drawn, since the card and race lookups read todayMeetings.
    game().getTodayMeetings(todayMeetings);
    drawCard();
    courseView course;
    game().getCourseView(course, shownMeeting().courseId, 0, gameSetupBlock.schedule, false);
    setListModeByCourse(course);
    char stakeLabel[64];
    std::snprintf(stakeLabel, sizeof stakeLabel, "%s: ", locText(212));
    // Added before the panel is drawn, because drawing it reads and sets the state of this box.
    g.addInputBox(8, stakeBox, 40, 662, 0, stakeLabel, 6, true, false, false, 0, 206, slipStyle);
    if (slip.stake > 0) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%i", slip.stake);
        g.setInputBoxText(stakeBox, digits);
    }
    drawBetSlipPanel(slipX, slipY);
    g.addButton(submitButton, 1, 208, 739, "Submit", 207, 0, false, 2, 255);
    g.addImageButton(clearButton, 2, g.screenHeight() - 20, 4, false, 41);
    // Possible only now that drawCard has added the table.
    g.setTableScroll(cardTable, cardScroll);
    markSlipRunners();
    // Comes last: when there are open bets it ends in clearBetSlip, which works on the stake box
    // and the Submit button.
    drawOpenBets();
}

screenId updateBetSlipScreen() {
    guiManager& g = gui();
    const frameInput& in = gameSetupBlock.input;
    cardScroll = g.tableScroll(cardTable);
    if (in.button == clearButton) {
        clearBetSlip();
    } else if (in.tableId == 0) {
        if (in.dropListId == betTypeList)
            chooseBetType(in.noneChosen ? 0 : in.dropListIndex);
        else if (in.button == submitButton)
            submitSlip();
        else if (in.inputDone == stakeBox)
            takeStake();
    } else if (in.tableId == cardTable) {
        if (const screenId next = followCardLink(in.rowKey, in.column)) return next;
    }
    // A saved note changes the card, so it is drawn again, and the slip's markers have to be put
    // back on the new rows.
    if (saveNoteInput()) {
        g.bindCanvas();
        drawCard();
        markSlipRunners();
    }
    // The same row limits as in followCardLink, so rowHorse is not read outside its rows;
    // elsewhere the tip is cleared.
    if (in.tableUnderMouse == cardTable && in.rowKey >= 1 && in.rowKey < 200 &&
        rowHorse[in.rowKey] != 0)
        handleNoteCell(cardTable, noteColumn, horseColumn, rowHorse[in.rowKey]);
    else
        g.setTipText(nullptr);
    // A panel redrawn into the canvas leaves its scene open: the cursor and
    // tip go onto the screen.
    if (theSceneTracker.state() == sceneTracker::inScene && theSceneTracker.currentTarget() != 0)
        theSceneTracker.begin(0, false);
    return 0;
}
