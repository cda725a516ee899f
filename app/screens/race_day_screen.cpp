// Screen 20: the race day's frame, its menu, today's results and the going
// report. The two panels live in race_day_orders.cpp and race_day_betting.cpp.

#include "screens/race_day_screen.h"

#include <algorithm>

#include "game_interface/course_views.h"
#include "game_interface/form_views.h"
#include "game_interface/game_engine.h"
#include "game_interface/game_lifecycle.h"
#include "gui/gui_manager.h"
#include "gui/gui_texts.h"
#include "gui/scene_tracker.h"
#include "gui/screen_chrome.h"
#include "race_day_panels.h"
#include "screens/race_history_screen.h"
#include "util/text_format.h"

// Builds the race-day screen and handles its input one frame at a time. buildRaceDayScreen picks
// the current race, rereads today's meetings and draws the title line, the two panels, today's
// results, the menu and the going report. updateRaceDayScreen then turns clicks into panel
// operations or into the next screen's number, with 0 meaning stay. The drawing code looks the
// race up through meeting() and card(), which index the table of meetings with the numbers in
// gameSetupBlock, so both must be up to date before anything is drawn. theRaceDay holds the state
// shared with the orders and betting panels.
raceDayState theRaceDay;

namespace raceDay {

namespace {

// card() and meeting() return references into this table, so refilling it changes what a kept
// reference shows.
meetingTable todaysMeetings;
// Handed out by card() as a writable reference when no race is valid. Callers must not write to
// it, as the values would still be there on the next call.
raceCardView emptyCard;
meetingView emptyMeeting;
// Shared by drawEarlierResults and todaysRaceNumber; a card loaded by one replaces the card the
// other was reading.
formCardView scratchCard;

// These are bullet ids and come back in input.bulletChecked. The riding instructions and course
// preferences use bullets 1 to 10 on the same screen, so a new item must stay clear of those.
enum menuItem : std::int32_t {
    menuTipsters = 520,
    menuHistory = 521,
    menuRaceCard = 522,
    menuViewRace = 523,
    menuSkipRace = 524,
    menuSkipResult = 525,
    menuRacecourses = 504,
    menuTrainers = 505,
    menuJockeys = 506,
    menuTopHorses = 507,
    menuFormbook = 509,
    menuNextPlayer = 519,
    menuSkipDay = 516,
};

constexpr std::int32_t menuX = 0, menuTop = 160, menuStep = 18, skipDayY = 655;
constexpr std::int32_t menuStyle = 7, menuStrongStyle = 9, menuHoverStyle = 8;

// The menu in its order; the flags say when an item shows and how far it
// moves the next one down. Gaps that depend on the game are added in
// drawRaceDayMenu.
struct menuEntry {
    std::int32_t id;
    const char* caption;
    std::int32_t tip;
    std::int32_t style;
    bool runItem;  // shown only to the player who runs the race
    // Added to y even when the caption is left out, as for "History", but not when a runItem is
    // skipped.
    std::int32_t advance;
};

// drawRaceDayMenu hangs its extra gaps on the menuSkipResult and menuRacecourses entries, so
// moving either row moves its gap too.
constexpr menuEntry menuTable[] = {
    {menuRaceCard, "Racecard", 28, menuStrongStyle, false, menuStep},
    {menuHistory, "History", 83, menuStyle, false, menuStep},
    {menuTipsters, "Tipsters", 225, menuStyle, false, menuStep},
    {menuViewRace, "View race", 29, menuStrongStyle, true, 2 * menuStep},
    {menuSkipRace, "Skip race", 30, menuStyle, true, menuStep},
    {menuSkipResult, "Skip result", 225, menuStyle, true, menuStep},
    {menuRacecourses, "Racecourses", 12, menuStyle, false, menuStep},
    {menuTrainers, "Trainers", 13, menuStyle, false, menuStep},
    {menuJockeys, "Jockeys", 15, menuStyle, false, menuStep},
    {menuTopHorses, "Top horses", 16, menuStyle, false, menuStep},
    {menuFormbook, "Formbook", 17, menuStyle, false, menuStep},
};

// Whether the viewed player is the one who runs the race: alone, or the
// player before the turn player.
bool viewedPlayerRuns() {
    const int count = gameSetupBlock.playerCount;
    if (count <= 1) return true;
    // Steps back one player and wraps round, counting from 1. With 3 players and turn player 1
    // this gives (1 + 3 - 2) % 3 + 1 = 3; with turn player 2 it gives 1.
    const int before = (gameSetupBlock.turnPlayer + count - 2) % count + 1;
    return gameSetupBlock.viewedPlayer == before;
}

void addMenuItem(std::int32_t id, const char* caption, std::int32_t tip, std::int32_t style,
                 std::int32_t y) {
    gui().addBullet(14, id, 2, 255, menuX, y, 4, false, caption, 0, 0, tip, style, menuHoverStyle,
                    0);
}

void drawRaceDayMenu() {
    guiManager& g = gui();
    g.selectStyle(18);
    g.printAt("This race", 2, 142);
    const bool runs = viewedPlayerRuns();
    // "History" needs a showcase number, which menuResult passes on as the race to show, and a
    // game past its first year.
    const bool history = card().showcaseNumber != 0 && game().getYear() != 1;
    std::int32_t y = menuTop;
    // For the player who runs the race the items stand at 160, 178, 196, 214, 250 and 268, which
    // leaves y at 286. In a betting game the extra step puts "Racecourses" at 304; otherwise the
    // heading is printed at 304 and "Racecourses" follows at 322.
    for (const menuEntry& item : menuTable) {
        // Skipped without moving y, so the items below close up.
        if (item.runItem && !runs) continue;
        if (item.id == menuRacecourses && !gameSetupBlock.bettingGame) {
            g.selectStyle(menuStyle);
            g.printAt(locText(59), 2, y + menuStep);
            y += 2 * menuStep;
        }
        const char* caption = item.caption;
        if (item.id == menuTipsters && gameSetupBlock.schedule == 2) caption = "Handicappers";
        // Without "History" its slot stays empty.
        if (item.id != menuHistory || history)
            addMenuItem(item.id, caption, item.tip, item.style, y);
        y += item.advance;
        if (item.id == menuSkipResult && gameSetupBlock.bettingGame) y += menuStep;
    }
    // Uses the y left by the loop, one step below "Formbook".
    if (gameSetupBlock.playerCount > 1 && !runs)
        addMenuItem(menuNextPlayer, "Next player", 23, menuStrongStyle, y);
    addMenuItem(menuSkipDay, "Skip day", 32, menuStyle, skipDayY);
}

// The race number of card n among today's cards: races of a meeting run in
// order, so it is the card's place among today's cards of its course.
int todaysRaceNumber(int first, int n, int courseId) {
    // With cards of courses 5, 7 and 5, the third card is race 2 of course 5. Card n itself is
    // counted without being loaded, so the result is at least 1 when first <= n. The earlier cards
    // are loaded into scratchCard and overwrite it.
    int race = 0;
    for (int k = first; k <= n; ++k) {
        if (k == n || (game().getCardView(k, scratchCard) && scratchCard.courseId == courseId))
            ++race;
    }
    return race;
}

// Falls back to the meeting being shown when the course has no meeting in today's table.
int meetingOfCourse(int courseId) {
    const meetingTable& table = meetings();
    for (int m = 1; m <= table.meetingCount; ++m)
        if (table.meetings[m].courseId == courseId) return m;
    return gameSetupBlock.raceDayMeeting;
}

void drawGoingVariationReport() {
    const char* text = game().getGoingVariationText();
    if (text == nullptr || *text == '\0') return;
    guiManager& g = gui();
    g.setTableDefaults(0xFFFF0000, 1, 2, 0, 0, 0);
    g.addTable(goingTable, true, 1, 330, 584, 282, 5, 0, 1, 16, false, 0);
    g.drawTableCaption("Jockey going variation report", false);
    g.startTableText();
    g.addTableText(text);
    g.finishTable(0);
}

void cycleViewedPlayer() {
    const int count = std::max(1, gameSetupBlock.playerCount);
    // Goes 1, 2, 3 and back to 1 with three players. The lower limit of 1 on count keeps the
    // remainder from dividing by zero.
    gameSetupBlock.viewedPlayer = gameSetupBlock.viewedPlayer % count + 1;
}

// Gives 0 for a bullet that opens no screen from here, including 0 itself when none was checked.
// updateRaceDayScreen relies on that to stay where it is.
screenId menuResult(std::int32_t id) {
    screenParams& params = gameSetupBlock.params;
    switch (id) {
        case menuRacecourses:
            params.courseId = meeting().courseId;
            return screenRacecourses;
        case menuTrainers:
            return screenTrainersLeague;
        case menuJockeys:
            return screenJockeysLeague;
        case menuTopHorses:
            return screenTopHorses;
        case menuFormbook:
            return screenFormQuery;
        case menuHistory:
            params.featureRace = card().showcaseNumber;
            // Starts the runnings list at its top, as the scroll position is otherwise kept
            // between visits.
            resetRaceHistory();
            return screenRaceHistory;
        default:
            return 0;
    }
}

}  // namespace

// Collects the rows first and creates the table only when there are some. Each race gives a
// heading row, which links to its form card, and up to three placings below it. A zero for x, y or
// lines selects the default.
void drawEarlierResults(std::int32_t x, std::int32_t y, std::int32_t lines) {
    raceDayState& st = theRaceDay;
    // Cleared ahead of the early returns, so that no row keeps a link from an earlier build.
    std::fill(std::begin(st.resultRowCard), std::end(st.resultRowCard), 0);
    const int today = game().countTodaysCards();
    if (today <= 0) return;
    const int total = game().getFormCardCount();
    // Takes today's cards to be the last ones in the form book: with 120 cards and 6 of today,
    // they are 115 to 120.
    const int first = std::max(1, total - today + 1);
    std::int32_t width = 330;
    // The default place depends on ownRunnerCount, so the orders panel has to be built first. A
    // caller that gives its own x keeps the width of 330.
    if (x == 0) {
        const bool narrow = st.ownRunnerCount > 0;
        x = narrow ? 305 : 105;
        width = narrow ? 308 : 500;
    }
    if (y == 0) y = 122;
    if (lines == 0) lines = 20;

    struct rowText {
        char text[160];
        // The form card's number on a heading row, 0 on a placing.
        int card;
        int country;
    };
    // Filled from index 1 so that an entry's index is also its table row.
    static rowText rows[raceDayState::resultRowSlots];
    int count = 0;
    // A race needs up to four rows, so it is started only if all four fit. Once the array is full,
    // the remaining cards are left out.
    for (int n = first; n <= total && count + 4 < raceDayState::resultRowSlots; ++n) {
        formCardView& view = scratchCard;
        if (!game().getCardView(n, view)) continue;
        const int courseId = view.courseId;
        const int runners = view.card.runners;
        char title[120];
        copyTextBounded(title, sizeof title,
                        game().getRaceTitle(view.card, view.card.courseKind != 0, ""));
        courseView course;
        game().getCourseView(course, courseId, view.card.layout, view.region, false);
        const int country = course.country;
        // The placings first: the title lookups below read other cards.
        int placed[4] = {};
        char names[4][formNameLength] = {};
        char prices[4][raceCardView::priceCapacity] = {};
        const int shown = std::min(3, runners);
        for (int p = 1; p <= shown; ++p) {
            const int r = view.finishOrder[p];
            placed[p] = r;
            // A finishing slot outside the arrays leaves the name and price empty instead of
            // reading past them.
            if (r >= 1 && r < formViewSlots) {
                copyTextBounded(names[p], sizeof names[p], view.name[r]);
                copyTextBounded(prices[p], sizeof prices[p], view.card.priceText[r]);
            }
        }
        // This can load other cards into scratchCard, which view refers to. From here on only the
        // copies taken above may be used.
        const int race = todaysRaceNumber(first, n, courseId);
        rowText& head = rows[++count];
        formatTextBounded(head.text, sizeof head.text, "%s   %s     (%i ran)",
                          game().getRaceTime(meetingOfCourse(courseId), race), title, runners);
        head.card = n;
        head.country = country;
        for (int p = 1; p <= shown; ++p) {
            // An empty place in the finishing order gets no row.
            if (placed[p] == 0) continue;
            rowText& row = rows[++count];
            formatTextBounded(row.text, sizeof row.text, "    %i    %s    %s", p, names[p],
                              prices[p]);
            row.card = 0;
            row.country = 0;
        }
    }
    if (count == 0) return;
    guiManager& g = gui();
    g.addTable(resultsTable, true, 1, x, y, width, std::min(lines, count), count, 2, 18, false, 0);
    g.drawTableCaption(locText(372), false);
    g.setColumn(1, 4, 0xFFFFFFFF, false, false, 0, 0, false);
    // A list longer than the panel has its scroll bar inside the frame: the
    // titles are cut short of it.
    const int scrollBar = count > lines ? 14 : 0;
    g.setColumn(2, width - 10 - scrollBar, 0xFFFAFA00, true, false, 198, 0, true);
    for (int r = 1; r <= count; ++r) {
        g.setCellText(r, 2, rows[r].text);
        if (rows[r].card != 0) setRegionCellIcon(r, 2, rows[r].country, false);
        // Lets updateRaceDayScreen get from a clicked row to its card. Placings store 0 and so do
        // not open anything.
        st.resultRowCard[r] = rows[r].card;
    }
    g.finishTable(0);
    // The rows run from the first card to the last, so the end of the list shows the latest
    // results.
    g.scrollTableToEnd(resultsTable);
}

gameEngine& game() {
    return *pGameEngine;
}

guiManager& gui() {
    return *pGuiManager;
}

meetingTable& meetings() {
    return todaysMeetings;
}

// Looked up afresh on each call. A meeting number outside 1..meetingCount gives an empty view, so
// callers need no check of their own.
const meetingView& meeting() {
    const int m = gameSetupBlock.raceDayMeeting;
    if (m < 1 || m > todaysMeetings.meetingCount) return emptyMeeting;
    return todaysMeetings.meetings[m];
}

// Meetings and races both count from 1. Either number out of range gives the shared empty card.
raceCardView& card() {
    const int m = gameSetupBlock.raceDayMeeting, r = gameSetupBlock.raceDayRace;
    if (m < 1 || m > todaysMeetings.meetingCount) return emptyCard;
    meetingView& view = todaysMeetings.meetings[m];
    if (r < 1 || r > view.raceCount) return emptyCard;
    return view.races[r];
}

int viewedPlayer() {
    return gameSetupBlock.viewedPlayer;
}

void showPanelMessage(const char* text, std::int32_t seconds, std::int32_t left, std::int32_t right,
                      std::int32_t y) {
    guiManager& g = gui();
    // The message prints in style 1; its box adds a few pixels each side.
    g.selectStyle(1);
    // The box is centred between left and right. For the slip, 120 to 598, the centre is 359, so a
    // 200 pixel box starts at 259; a 612 pixel box would start at 53 and is moved to 120.
    const std::int32_t boxWidth = g.textWidth(text) + 12;
    const std::int32_t edge = 4;
    // A message wider than the panel starts at its left edge.
    std::int32_t x = std::max(left, (left + right) / 2 - boxWidth / 2);
    // Comes after the panel limit and wins over it: a box that would run off the right of the
    // screen may start left of the panel.
    x = std::min(x, g.screenWidth() - edge - boxWidth);
    // Never 0: that would centre it on the whole screen.
    x = std::max(x, edge);
    g.showTimedMessage(text, seconds, x, y);
}

void drawRaceTitleLine() {
    guiManager& g = gui();
    drawScreenHeader(true, false, false);
    const raceCardView& race = card();
    const meetingView& venue = meeting();
    courseView course;
    game().getCourseView(course, venue.courseId, race.layout, gameSetupBlock.schedule, false);
    std::int32_t x = 124;
    // The text moves 20 pixels right only if an icon was really stamped.
    if (course.country != 0 && stampRegionIcon(124, 44, course.country, 0)) x = 144;
    // A race of layout 1 shows the meeting's linkedGoingText, the others its goingText.
    const char* going = race.layout == 1 ? venue.linkedGoingText : venue.goingText;
    char title[120];
    copyTextBounded(title, sizeof title, game().getRaceTitle(race, race.courseKind != 0, ""));
    const std::string text =
        raceDayTitleText(course.name, going, locText(271), gameSetupBlock.raceDayRace, title,
                         game().getRaceSexText(race), race.runners, locText(208));
    g.selectStyle(12);
    g.printAt(text.c_str(), x, 44);
}

// A sentence's text with its full stop.
std::string sentence(std::string s) {
    // Empty text stays empty, and text that already ends in a full stop does not get a second one.
    if (!s.empty() && s.back() != '.') s += '.';
    return s;
}

}  // namespace raceDay

using namespace raceDay;

// "York", "Good", "Race", 3, "Maiden   1m", "Fillies", 8 and "runners" give "York (Good).  Race 3.
// Maiden 1m.  Fillies.  (8 runners)". An empty title or sex text drops out together with its
// spacing.
std::string raceDayTitleText(const char* course, const char* going, const char* raceWord,
                             int raceNumber, const char* title, const char* sexText, int runners,
                             const char* runnersWord) {
    std::string out = trimmedText(course) + " (" + trimmedText(going) + ").  " +
                      trimmedText(raceWord) + " " + std::to_string(raceNumber) + ".";
    // The title's distance comes padded for a table column.
    std::string titleText;
    for (char ch : trimmedText(title))
        if (ch != ' ' || titleText.empty() || titleText.back() != ' ') titleText += ch;
    if (!titleText.empty()) out += "  " + sentence(titleText);
    const std::string sex = trimmedText(sexText);
    if (!sex.empty()) out += "  " + sentence(sex);
    return out + "  (" + std::to_string(runners) + " " + trimmedText(runnersWord) + ")";
}

// buildRaceDayScreen does not call this, and itself clears only ownRunnerCount, so a caller that
// wants an empty slip and fresh orders has to call it.
void resetRaceDayPanels() {
    raceDayState& st = theRaceDay;
    st.currentOrder = 0;
    st.betSelection1 = st.betSelection2 = 0;
    st.stake = 0;
    st.betType = 0;
    st.ownRunnerCount = 0;
    st.selectedOwnRunner = 0;
    std::fill(std::begin(st.instructionFlags), std::end(st.instructionFlags), 0);
    std::fill(std::begin(st.preferenceFlags), std::end(st.preferenceFlags), 0);
    st.extraFlag = 0;
    gameSetupBlock.rideMode = 0;
}

// The race numbers and the meeting table are set before the first drawing call, because the title,
// results and menu read them through card() and meeting().
void buildRaceDayScreen() {
    raceDayState& st = theRaceDay;
    drawHelpButton();
    gameSetupBlock.raceDayShown = 1;
    int m = 0, r = 0;
    game().getCurrentRace(m, r);
    gameSetupBlock.raceDayMeeting = m;
    gameSetupBlock.raceDayRace = r;
    game().getTodayMeetings(meetings());
    st.singlesCount = game().countPlayerSingles(viewedPlayer(), game().getDay(), m, r);
    // The count belongs to the race shown before, and drawEarlierResults would choose its width by
    // it.
    st.ownRunnerCount = 0;
    gui().addInputBox(8, stakeBox, 128, 663, 0, game().getCurrencyText(), 6, true, false, false, 0,
                      206, 35);
    // The header first: the jockey table's caption tab reaches up into its
    // band and must stay readable over it.
    drawRaceTitleLine();
    drawOddsBoard();
    drawBetSlip(false);
    buildOrdersPanel();
    drawEarlierResults(0, 0, 0);
    drawRaceDayMenu();
    drawGoingVariationReport();
    gui().addImageButton(raceDayRaceCardButton, 540, 695, 4, false, 28);
}

// At most one branch of the long chain below runs in a frame. A return with a screen number skips
// the tip, note and button updates at the end.
screenId updateRaceDayScreen() {
    raceDayState& st = theRaceDay;
    guiManager& g = gui();
    const frameInput& in = gameSetupBlock.input;
    st.ownListScroll = g.tableScroll(ownRunnerTable);
    const int firstLine = g.tableFirstLine(ownRunnerTable);

    const char* betText = nullptr;
    bool showText = false;
    bool maxStake = false;
    // The exclusions first, so that no pair they forbid is ever stored.
    applyBulletExclusions(in.bulletChecked);
    // Done ahead of the returns below, so that a menu item or button that leaves the screen does
    // not lose the orders.
    if (in.button != 0 || in.bulletChecked != 0) saveRunnerOrders();
    if (in.button >= maxWinButton && in.button <= maxReverseButton) {
        bool refused = false;
        // The four buttons have consecutive numbers in the order of the bet types: button 130
        // gives 130 - 129 + 1 = type 2.
        betText = maxStakeBet(in.button - maxWinButton + 1, refused);
        showText = true;
        maxStake = true;
    }
    // A maximum-stake button takes the whole frame; no other click is looked at.
    if (!maxStake) {
        switch (in.bulletChecked) {
            case menuNextPlayer:
                cycleViewedPlayer();
                // Returns this screen's own number, so it is built again for the next player.
                return screenRaceDay;
            case menuViewRace:
                return screenRaceView;
            case menuSkipRace:
                return screenRaceResult;
            case menuSkipResult:
                return screenContinueRaceDay;
            case menuRaceCard:
                return screenRaceCard;
            case menuSkipDay:
                return resultSkipDay;
            default:
                break;
        }
        if (in.button == raceDayRaceCardButton) return screenRaceCard;

        // The own-runner list is used by scrolling: the line at its top is the runner shown. Line
        // numbers outside the list are ignored, and a change is handled before the clicks.
        if (st.ownRunnerCount > 0 && firstLine >= 1 && firstLine <= st.ownRunnerCount &&
            firstLine != st.selectedOwnRunner) {
            showOwnRunner(firstLine);
        } else if (in.dropListId == orderList && st.ownRunnerCount > 0) {
            changeRidingOrder(in.noneChosen ? 9 : in.dropListIndex);
        } else if (in.dropListId == betTypeList) {
            chooseBetType(in.dropListIndex);
        } else if (in.tableId == oddsTable) {
            selectBetRunner(in.rowKey);
        } else if (in.tableId == resultsTable && in.column == 2) {
            if (in.rowKey >= 1 && in.rowKey < raceDayState::resultRowSlots &&
                st.resultRowCard[in.rowKey] != 0) {
                screenParams& params = gameSetupBlock.params;
                params.cardNumber = st.resultRowCard[in.rowKey];
                params.fromRaceDay = 1;
                // Emptied so that nothing left over from an earlier query goes along with the card
                // number.
                params.horseQuery.clear();
                params.courseId = 0;
                params.horseId = 0;
                params.personId = 0;
                return screenFormCard;
            }
        } else if (in.tableId == ownRunnerTable && in.column == 2) {
            if (st.selectedOwnRunner >= 1) {
                // Two lookups: the list position gives the runner's slot on the card, and the slot
                // gives the horse.
                gameSetupBlock.params.horseId = card().horseId[st.ownRunners[st.selectedOwnRunner]];
                gameSetupBlock.params.personId = 0;
                return screenHorseData;
            }
        } else if (in.inputDone == stakeBox) {
            takeStake();
        } else if (in.button == submitButton) {
            bool placed = false;
            betText = submitBet(placed);
            showText = true;
        } else if (const screenId next = menuResult(in.bulletChecked)) {
            return next;
        }
    }
    // A bet that returns no text shows no message.
    if (showText && betText != nullptr)
        showPanelMessage(betText, 3, slipLeft, slipRight, slipMessageY);

    if (in.tableUnderMouse == ownRunnerTable && st.selectedOwnRunner >= 1) {
        // Uses the row under the mouse if it is a valid one, otherwise the selected runner, so
        // ownRunners is never indexed past its count.
        const int row =
            in.rowKey >= 1 && in.rowKey <= st.ownRunnerCount ? in.rowKey : st.selectedOwnRunner;
        handleNoteCell(ownRunnerTable, 1, 1, card().horseId[st.ownRunners[row]]);
    } else {
        g.setTipText(nullptr);
    }
    if (saveNoteInput()) drawOwnRunnerList();
    updateMaxBetButtons();
    // A panel redrawn into the canvas leaves its scene open: the cursor and
    // tip go onto the screen.
    if (theSceneTracker.state() == sceneTracker::inScene && theSceneTracker.currentTarget() != 0)
        theSceneTracker.begin(0, false);
    return 0;
}
