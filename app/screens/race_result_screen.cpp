// Screen 32: the race just run at the current meeting, every player's bets
// on the meeting with their returns, and today's results.

#include "screens/race_result_screen.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "game_interface/course_views.h"
#include "game_interface/game_engine.h"
#include "gui/gui_manager.h"
#include "gui/gui_texts.h"
#include "gui/scene_tracker.h"
#include "gui/screen_chrome.h"
#include "race_day_panels.h"
#include "race_view/race_view.h"
#include "util/text_format.h"

namespace {

using raceDay::game;
using raceDay::gui;
using raceDay::setTableColumns;

// Table ids and button ids share this enum because they reach the screen through different input
// fields: updateRaceResultScreen compares the buttons with in.button and tables with in.tableId.
enum widget : std::int32_t {
    singlesTable = 1,
    multiplesTable = 2,
    panelTable = 4,
    stewardsTable = 5,
    closeButton = 62,
    stewardsButton = 127,
    formbookButton = 26,
};

// Goes on column 5 of a player's total row, so the sum stands apart from the net amounts of the
// single bets above it.
constexpr std::uint32_t netColour = 0xFFFF6464;

// The player's name runs on from its narrow column: a column of no width
// draws nothing.
constexpr raceDay::tableColumn singleColumns[] = {
    {30, 0xFFFFFFFF, 0, 208},    {1, 0xFF00F000, 440, 217}, {240, 0xFFFFFFFF, 0, 217},
    {254, 0xFFFFFFFF, 441, 210}, {82, 0xFFFFFFFF, 442, 0},  {90, 0xFFFFFFFF, 0, 0},
    {40, 0xFFFFFFFF, 0, 0}};
// The array counts from 0 and the table's columns from 1, so multipleColumns[2] describes table
// column 3. Code that adds up widths for a spanning cell depends on this shift.
constexpr raceDay::tableColumn multipleColumns[] = {
    {30, 0xFFFFFFFF, 0, 208},    {1, 0xFF00F000, 0, 210},  {120, 0xFFFFFFFF, 369, 210},
    {390, 0xFFFFFFFF, 423, 210}, {80, 0xFFFFFFFF, 442, 0}, {30, 0xFFFFFFFF, 0, 0}};
// Upper limits on the rows visible at once. The full row count is passed to the table separately.
constexpr std::int32_t singlesLines = 16, multiplesLines = 8;

// A money format of the texts ("%i" amounts) with 64-bit amounts.
std::string wideMoneyFormat(const char* format) {
    // Just the exact pair "%i" is widened, so "%s%i" becomes "%s%lld" while "%s" is copied
    // unchanged. Without this the 64-bit arguments in totalText would not match the format. A "%"
    // at the very end meets the terminator as p[1] and is copied as it is.
    std::string out;
    for (const char* p = format; *p != '\0'; ++p) {
        if (p[0] == '%' && p[1] == 'i') {
            out += "%lld";
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

// "+ £n" or "- £n" of a net amount.
std::string netText(std::int64_t net) {
    // The sign is printed apart from the amount so that it comes before the currency: -250 gives
    // "-", the currency text and 250. Zero counts as a gain and gets "+".
    char text[60];
    formatTextBounded(text, sizeof text, "%s %s%lld", net < 0 ? "-" : "+", game().getCurrencyText(),
                      static_cast<long long>(net < 0 ? -net : net));
    return text;
}

// The arguments go in as name, currency, outlay, currency, returns, so text 445 has to hold its
// placeholders in that order: a string, then two pairs of string and amount.
std::string totalText(int player, std::int64_t outlay, std::int64_t returns) {
    const std::string format = wideMoneyFormat(locText(445));
    char text[300];
    const char* currency = game().getCurrencyText();
    formatTextBounded(text, sizeof text, format.c_str(), game().getPlayerName(player), currency,
                      static_cast<long long>(outlay), currency, static_cast<long long>(returns));
    return text;
}

// The names of column 2 of the current table are kept whole from now on.
void letNamesRunOn(const raceDay::tableColumn* columns) {
    // Call this after setTableColumns, as it sets column 2 a second time with other flags, and
    // then writes the heading into row 0 again.
    const raceDay::tableColumn& column = columns[1];
    gui().setColumn(2, column.width, column.colour, false, false, column.tip, 0, false);
    if (column.heading != 0) gui().setCellText(0, 2, locText(column.heading));
}

std::string horsesText(int type, int horse1, int horse2) {
    std::string text = game().getHorseName(horse1);
    // Types 3 and 4 are the bets on two horses. For other types horse2 is not looked up.
    if (type == 3 || type == 4) {
        text += " and ";
        text += game().getHorseName(horse2);
    }
    return text;
}

void drawRaceResultPanel() {
    guiManager& g = gui();
    const raceCardView& race = raceDay::card();
    courseView course;
    game().getCourseView(course, raceDay::meeting().courseId, race.layout, gameSetupBlock.schedule,
                         false);
    setListModeByCourse(course);
    char caption[100];
    formatTextBounded(caption, sizeof caption, locText(437), gameSetupBlock.raceDayRace);
    g.setTableDefaults(0xFFFF0000, 1, 0, 0, 0, 0);
    g.addTable(panelTable, true, 1, 12, 88, 600, 4, 0, 1, 18, false, 0);
    // In the empty band: a tab above it would cover the trainer's portrait.
    g.drawTableCaption(caption, true);
    g.finishTable(0);
    g.bindCanvas();
    g.selectStyle(2);
    // The clamp keeps the index within 0 to 6 whatever race number is stored.
    const std::uint8_t* placings =
        raceDay::meeting().placings[std::clamp(gameSetupBlock.raceDayRace, 0, 6)];
    // A race with two runners lists two places, since the loop stops at the smaller of 3 and the
    // field size.
    for (int place = 1; place <= std::min(3, race.runners); ++place) {
        // placings holds runner numbers, not horse ids. The horse and its price are found by using
        // the runner number as an index into the card, so a number outside the card's slots is
        // skipped and its line stays blank.
        const int runner = placings[place];
        if (runner < 1 || runner >= cardRunnerSlots) continue;
        char text[160];
        formatTextBounded(text, sizeof text, "%i (%i)  %s", place, runner,
                          game().getHorseName(race.horseId[runner]));
        g.printAt(text, 112, 72 + 18 * place);
        g.printAt(race.priceText[runner], 482, 72 + 18 * place);
    }
    char line[300];
    formatTextBounded(line, sizeof line, "%i %s.   ", race.runners, locText(272));
    char time[160];
    const char* timeText = game().getRaceTimeText(theRaceView.resultFlagTime);
    // resultFlag adds text 439 after the time. The time itself is printed either way.
    if (theRaceView.resultFlag)
        formatTextBounded(time, sizeof time, "%s %s - %s", locText(438), timeText, locText(439));
    else
        formatTextBounded(time, sizeof time, "%s %s", locText(438), timeText);
    g.printAt((std::string(line) + time).c_str(), 22, 159);
    // The button exists just on days with events, which are what drawStewardsReport lists when it
    // is pressed.
    if (game().getDayEventCount() > 0) g.addImageButton(stewardsButton, 585, 69, 4, false, 216);
    // Below the panel's frame, on the line of the field and time.
    g.addButton(formbookButton, 1, 502, 165, "Formbook", 198, 4, false, 2, 255);
}

// Runs on a button press and not during the build, so it draws over a screen that is already
// complete.
void drawStewardsReport() {
    guiManager& g = gui();
    g.setTableDefaults(0xFFFF0000, 1, 0, 0, 0, 0);
    g.addTable(stewardsTable, true, 1, 624, 88, 388, 7, 0, 1, 16, false, 0);
    g.drawTableCaption("STEWARDS", false);
    g.startTableText();
    const int count = game().getDayEventCount();
    for (int n = 1; n <= count; ++n) {
        dayEventView event;
        // Events count from 1. One that can't be read or has an empty body adds no text.
        if (game().getDayEventText(event, n) && event.body[0] != '\0') g.addTableText(event.body);
    }
    g.finishTable(0);
}

// Works in two passes, because addTable needs the row total before any cell is filled. Both passes
// must count alike, or the table's size no longer fits its contents.
void drawSingleBetResults() {
    gameEngine& ge = game();
    const int players = gameSetupBlock.playerCount;
    const int m = gameSetupBlock.raceDayMeeting, current = gameSetupBlock.raceDayRace;
    const int today = ge.getDay();
    int rows = 0;
    for (int p = 1; p <= players; ++p) {
        int bets = 0;
        for (int j = 1; j <= current; ++j) bets += ge.countPlayerSingles(p, today, m, j);
        // A player with bets takes one row for the name, one for each bet and one for the total:
        // three bets make five rows. Players without bets take none.
        if (bets > 0) rows += bets + 2;
    }
    guiManager& g = gui();
    // Visible rows stay between 1 and 16: with no bets one empty row shows, and with 25 rows 16
    // show while the table still holds 25.
    g.addTable(singlesTable, true, 1, 12, 223, 660, std::clamp(rows, 1, singlesLines), rows, 7, 18,
               false, 0);
    g.drawTableCaption(locText(443), false);
    setTableColumns(singleColumns, 7);
    letNamesRunOn(singleColumns);
    int row = 0;
    for (int p = 1; p <= players; ++p) {
        std::int64_t outlayTotal = 0, returnsTotal = 0;
        // Set when the first bet writes the name row. After the loops it also tells whether the
        // player needs a total row.
        bool named = false;
        for (int j = 1; j <= current; ++j) {
            const int count = ge.countPlayerSingles(p, today, m, j);
            for (int k = 1; k <= count; ++k) {
                int type = 0, stake = 0, runner1 = 0, horse1 = 0, runner2 = 0, horse2 = 0;
                std::uint8_t antePost = 0, settled = 0;
                const char* text = ge.getPlayerSingle(p, k, type, stake, runner1, horse1, runner2,
                                                      horse2, antePost, settled, today, m, j);
                int raceStake = 0, raceType = 0, returns = 0;
                ge.getPlayerRaceBet(p, m, j, k, raceStake, raceType, returns);
                if (!named) {
                    g.setCellText(++row, 2, ge.getPlayerName(p));
                    named = true;
                }
                ++row;
                // The ante-post images start ten above the ordinary ones, so type 2 shows image
                // 151, or 161 when ante-post.
                g.setCellImage((antePost ? 159 : 149) + type, row, 1, 0);
                // Cut short of the bet beside it: a forecast's two names fill it.
                raceDay::setSpanningCell(singleColumns, row, 3, singleColumns[2].width - 8,
                                         horsesText(type, horse1, horse2).c_str());
                char betText[200];
                formatTextBounded(betText, sizeof betText, "(r%i) %s", j, text ? text : "");
                g.setCellText(row, 4, betText);
                // Types 2 and 4 cost the stake twice, so a stake of 10 is an outlay of 20. The
                // stake is widened before multiplying to keep the product in 64 bits.
                const std::int64_t outlay =
                    static_cast<std::int64_t>(stake) * (type == 2 || type == 4 ? 2 : 1);
                g.setCellText(row, 5, netText(returns - outlay).c_str());
                // Returns equal to the outlay count as a success and get image 170. A shortfall
                // gets image 172 once the bet is settled; until then the cell has no image.
                if (returns < outlay) {
                    if (settled) g.setCellImage(172, row, 6, 0);
                } else {
                    g.setCellImage(170, row, 6, 0);
                }
                outlayTotal += outlay;
                returnsTotal += returns;
            }
        }
        if (!named) continue;
        ++row;
        // The total runs on over the empty bet column.
        raceDay::setSpanningCell(singleColumns, row, 3,
                                 singleColumns[2].width + singleColumns[3].width,
                                 totalText(p, outlayTotal, returnsTotal).c_str());
        g.setCellText(row, 5, netText(returnsTotal - outlayTotal).c_str());
        g.setRowColour(row, 5, netColour);
    }
    g.finishTable(0);
}

// Follows the same two passes as the singles, but a bet takes two rows here, one for the bet and
// one for its legs. Two bets therefore need 2 * 2 + 2 = 6 rows with the name and total.
void drawMultipleBetResults() {
    gameEngine& ge = game();
    const int players = gameSetupBlock.playerCount;
    const int m = gameSetupBlock.raceDayMeeting;
    int rows = 0;
    for (int p = 1; p <= players; ++p) {
        const int count = ge.countPlayerMultiples(p, m, 0);
        if (count > 0) rows += 2 * count + 2;
    }
    guiManager& g = gui();
    // As wide as the singles: today's results stand beside both, down to
    // the multiples' rows.
    g.addTable(multiplesTable, true, 1, 12, 592, 660, std::clamp(rows, 1, multiplesLines), rows, 6,
               18, false, 0);
    g.drawTableCaption(locText(446), false);
    setTableColumns(multipleColumns, 6);
    letNamesRunOn(multipleColumns);
    // The legs and the total run on over the stake column, empty on their rows.
    const int span = multipleColumns[2].width + multipleColumns[3].width;
    int row = 0;
    for (int p = 1; p <= players; ++p) {
        const int count = ge.countPlayerMultiples(p, m, 0);
        if (count <= 0) continue;
        // With a single player the name is left out, but its row is still used up, which keeps the
        // row count above correct.
        if (players > 1) g.setCellText(row + 1, 2, ge.getPlayerName(p));
        ++row;
        std::int64_t stakes = 0, returnsTotal = 0;
        for (int n = 1; n <= count; ++n) {
            raceDay::multipleBet bet;
            if (!raceDay::readMultiple(p, m, n, 0, bet)) continue;
            ++row;
            raceDay::putMultipleRows(bet, row, 3);
            raceDay::setSpanningCell(multipleColumns, row + 1, 3, span,
                                     raceDay::multipleLegsText(bet).c_str());
            const int stake = bet.stake;
            // Unsettled bets show text 447 and stay out of both sums. A settled stake of 10
            // returning 30 beside an unsettled stake of 5 totals 10 and 30, a net of +20.
            if (bet.settled) {
                const std::int64_t back = static_cast<std::int64_t>(bet.returns);
                g.setCellText(row, 5, netText(back - stake).c_str());
                if (back >= stake) g.setCellImage(170, row, 6, 0);
                stakes += stake;
                returnsTotal += back;
            } else {
                g.setCellText(row, 5, locText(447));
            }
            // Steps over the legs row, which was written at row + 1 above.
            ++row;
        }
        ++row;
        raceDay::setSpanningCell(multipleColumns, row, 3, span,
                                 totalText(p, stakes, returnsTotal).c_str());
        g.setCellText(row, 5, netText(returnsTotal - stakes).c_str());
        g.setRowColour(row, 5, netColour);
    }
    g.finishTable(0);
}

}  // namespace

// Counts the runners whose trainer belongs to a player and whose riding order lies between 1 and
// 8. On closing, the result decides whether the jockey feedback screen comes next or the race day
// goes on.
int countFeedbackRides() {
    const raceCardView& race = raceDay::card();
    int rides = 0;
    for (int r = 1; r <= race.runners && r < cardRunnerSlots; ++r) {
        if (game().findPlayerByTrainerRef(game().getHorseTrainer(race.horseId[r])) == 0) continue;
        const int order =
            game().getRidingOrder(gameSetupBlock.raceDayMeeting, gameSetupBlock.raceDayRace, r);
        if (order >= 1 && order <= 8) ++rides;
    }
    return rides;
}

void buildRaceResultScreen() {
    game().getTodayMeetings(raceDay::meetings());
    drawScreenHeader(true, false, false);
    gui().addImageButton(closeButton, gui().screenWidth() - 34, 2, 4, false, 85);
    drawRaceResultPanel();
    drawSingleBetResults();
    drawMultipleBetResults();
    raceDay::drawEarlierResults(688, 226, 23);
}

screenId updateRaceResultScreen() {
    const frameInput& in = gameSetupBlock.input;
    screenParams& params = gameSetupBlock.params;
    if (in.button == closeButton || in.releasedKey == 27)
        return countFeedbackRides() > 0 ? screenJockeyFeedback : screenContinueRaceDay;
    if (in.button == formbookButton) {
        // The parameters outlive this screen, so a card number left by an earlier click on a
        // result has to be cleared here.
        params.horseQuery.assign(1, '*');  // the whole book
        params.cardNumber = 0;
        params.cardLoaded = 0;
        params.fromRaceDay = 0;
        params.personId = 0;
        return screenFormCard;
    }
    // The report is added to the screen as it stands, and 0 is returned because no other screen is
    // wanted.
    if (in.button == stewardsButton) {
        gui().bindCanvas();
        drawStewardsReport();
        theSceneTracker.begin(0, false);
        return 0;
    }
    // The row is checked against the array's bounds before it is used as an index. An entry of 0
    // means that the row has no card to open.
    if (in.tableId == 3 && in.column == 2 && in.rowKey >= 1 &&
        in.rowKey < raceDayState::resultRowSlots && theRaceDay.resultRowCard[in.rowKey] != 0) {
        params.cardNumber = theRaceDay.resultRowCard[in.rowKey];
        params.horseQuery.clear();
        params.courseId = 0;
        params.horseId = 0;
        params.personId = 0;
        return screenFormCard;
    }
    return 0;
}
