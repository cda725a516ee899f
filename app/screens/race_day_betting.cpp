// The race day's betting panel: the bookmaker's odds board, a slip for
// single bets on the race with its stake box and maximum-stake buttons, and
// the viewed player's bets struck on it. The game interface applies the
// bookmaker's rules and limits.

#include <strings.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "game_interface/game_engine.h"
#include "gui/gui_manager.h"
#include "gui/gui_texts.h"
#include "race_day_panels.h"
#include "util/text_format.h"

namespace raceDay {

namespace {

// maxStakeFor applies this ceiling before it halves a double bet's stake, so types 2 and 4 stop at
// 125000 a stake and the whole outlay still stays within 250000.
constexpr std::int64_t maxStakeCap = 250000;
constexpr int slipStyle = 35;
// The lines that fit on the blackboard; a bigger field scrolls.
constexpr int oddsBoardLines = 17;

// Types 2 and 4 charge the stake twice: drawBetSlip doubles the outlay it prints for them and
// maxStakeFor halves the stake it offers.
bool isDoubleBet(int type) {
    return type == 2 || type == 4;
}

// Whether a forecast can be struck: two different runners.
bool forecastPossible() {
    // A selection of 0 means no pick. The first pick is not tested here; selectBetRunner fills it
    // before the second, and submitBet, maxStakeBet and updateMaxBetButtons test it themselves
    // first.
    const raceDayState& st = theRaceDay;
    return st.betSelection2 != 0 && st.betSelection2 != st.betSelection1;
}

// The price without its favourite mark ("f" or "jf" at the end).
std::string priceWithoutMark(const char* text) {
    // A null price becomes an empty string, so the comparison in drawOddsBoard needs no null test
    // of its own.
    std::string s = text ? text : "";
    const auto endsWith = [&](const char* tail) {
        const std::size_t n = std::strlen(tail);
        return s.size() >= n && strcasecmp(s.c_str() + s.size() - n, tail) == 0;
    };
    // The longer mark is tried first because "5/2jf" also ends in "f"; the other order would leave
    // "5/2j". Case is ignored.
    if (endsWith("jf"))
        s.resize(s.size() - 2);
    else if (endsWith("f"))
        s.resize(s.size() - 1);
    return s;
}

// The slip's types 1 to 4 read GUI texts 215 to 218. multipleStakeText puts a multiple's type
// through the same sum.
const char* betTypeName(int type) {
    return locText(214 + type);
}

// A heading of 0 leaves the column without one, see setTableColumns. The widths also feed the
// spans in drawBets: 120 + 40 gives 160 for a stake text, and 330 more gives 490 for a multiple's
// legs.
constexpr tableColumn betColumns[] = {{30, 0xFFFFFFFF, 0, 208},
                                      {330, 0xFFFFFFFF, 369, 209},
                                      {120, 0xFFFFFFFF, 370, 210},
                                      {40, 0xFFFFFFFF, 0, 211}};

// Counts the bets first because the table needs its row total when it is added, then fills singles
// from the top and multiples below them, with row holding the last row used.
void drawBets() {
    const raceDayState& st = theRaceDay;
    gameEngine& ge = game();
    const int player = viewedPlayer();
    const int m = gameSetupBlock.raceDayMeeting, r = gameSetupBlock.raceDayRace;
    const int singles = ge.countPlayerSingles(player, ge.getDay(), m, r);
    const int multiples = ge.countPlayerMultiples(player, m, r);
    if (singles + multiples <= 0) return;
    (void)st;
    guiManager& g = gui();
    // A single takes one row and a multiple two, so 3 singles and 2 multiples need 7 rows, of
    // which 5 are asked to show at once.
    const int rows = singles + 2 * multiples;
    g.addTable(betsTable, true, 1, 105, 455, 508, std::min(rows, 5), rows, 4, 18, false, 0);
    g.drawTableCaption(locText(368), false);
    setTableColumns(betColumns, 4);
    // A bet's text (a reverse forecast's total, a multiple's legs) runs on
    // over the empty cells beside it, to the table's edge.
    const int betSpan = betColumns[2].width + betColumns[3].width;
    const int legsSpan = betColumns[1].width + betSpan;
    int row = 0;
    for (int n = 1; n <= singles; ++n) {
        int type = 0, stake = 0, runner1 = 0, horse1 = 0, runner2 = 0, horse2 = 0;
        std::uint8_t antePost = 0, settled = 0;
        // Bets are numbered from 1, and the call fills the local variables with the bet's details
        // as well as returning its text.
        const char* text = ge.getPlayerSingle(player, n, type, stake, runner1, horse1, runner2,
                                              horse2, antePost, settled, ge.getDay(), m, r);
        ++row;
        // Types 1 to 4 use images 150 to 153, or 160 to 163 when the bet was struck ante-post.
        g.setCellImage((antePost ? 159 : 149) + type, row, 1, 0);
        char horses[160];
        if (type == 3 || type == 4) {
            // The first name is copied before the second getHorseName call, so the cell gets both
            // names even if the two calls hand back the same buffer.
            std::string first = ge.getHorseName(horse1);
            formatTextBounded(horses, sizeof horses, "%s %s %s", first.c_str(), "and",
                              ge.getHorseName(horse2));
        } else {
            copyTextBounded(horses, sizeof horses, ge.getHorseName(horse1));
        }
        g.setCellText(row, 2, horses);
        // The settled mark takes the cell beside the text.
        setSpanningCell(betColumns, row, 3, settled ? betColumns[2].width : betSpan,
                        text ? text : "");
        if (settled) g.setCellImage(172, row, 4, 0);
    }
    for (int n = 1; n <= multiples; ++n) {
        multipleBet bet;
        // A multiple that cannot be read leaves row as it is, so the next one moves up into its
        // place and no gap opens between bets.
        if (!readMultiple(player, m, n, r, bet)) continue;
        // This writes the stake and legs at the plain column widths; the two spanning calls after
        // it set the same cells again at 160 and 490 so that long texts are not cut.
        putMultipleRows(bet, row + 1, 2);
        setSpanningCell(betColumns, row + 1, 3, betSpan, multipleStakeText(bet).c_str());
        setSpanningCell(betColumns, row + 2, 2, legsSpan, multipleLegsText(bet).c_str());
        row += 2;
    }
    g.finishTable(0);
}

}  // namespace

// The array counts from 0 but the GUI's columns from 1, and bit n of clickable stands for column
// n: a mask of 4 makes column 2 clickable. The calls name no table, so this belongs between a
// table's addTable and finishTable.
void setTableColumns(const tableColumn* columns, int count, std::uint32_t clickable) {
    guiManager& g = gui();
    for (int c = 0; c < count; ++c) {
        const tableColumn& column = columns[c];
        g.setColumn(c + 1, column.width, column.colour, (clickable >> (c + 1) & 1u) != 0, false,
                    column.tip, 0, column.width != 0);
        // Row 0 is the heading row; the data rows start at 1.
        if (column.heading != 0) g.setCellText(0, c + 1, locText(column.heading));
    }
}

// Widens the column, sets the text, then puts the listed width back, so other cells of the column
// keep the normal cut. Both setColumn calls pass false for clickable, so use it on columns that
// are not meant to take clicks.
void setSpanningCell(const tableColumn* columns, int row, int c, std::int32_t span,
                     const char* text) {
    // A cell's text is cut when it is set, to its column's width then.
    guiManager& g = gui();
    const tableColumn& k = columns[c - 1];
    g.setColumn(c, span, k.colour, false, false, k.tip, 0, true);
    g.setCellText(row, c, text);
    g.setColumn(c, k.width, k.colour, false, false, k.tip, 0, k.width != 0);
}

// The race number comes last in the engine's call but before the bet here. A false result tells
// the caller to skip this bet number, as drawBets does.
bool readMultiple(int player, int meeting, int n, int race, multipleBet& bet) {
    return game().getPlayerMultiple(player, meeting, n, bet.type, bet.stake, bet.legs, bet.legRaces,
                                    bet.legRunners, bet.legHorses, bet.returns, bet.settled, race);
}

// Fills two rows: image, leg count and stake in the given row, the legs in the row below. The
// table must therefore have a row after this one and a column after the given one.
void putMultipleRows(const multipleBet& bet, int row, std::int32_t column) {
    guiManager& g = gui();
    g.setCellImage(149 + bet.type, row, 1, 0);
    char text[200];
    formatTextBounded(text, sizeof text, "(%i %s)", bet.legs, locText(371));
    g.setCellText(row, column, text);
    g.setCellText(row, column + 1, multipleStakeText(bet).c_str());
    g.setCellText(row + 1, column, multipleLegsText(bet).c_str());
}

std::string multipleStakeText(const multipleBet& bet) {
    char text[200];
    formatTextBounded(text, sizeof text, "%s%i %s", game().getCurrencyText(), bet.stake,
                      betTypeName(bet.type));
    return text;
}

std::string multipleLegsText(const multipleBet& bet) {
    char text[200];
    std::string joined;
    // The leg arrays are read from index 1, and at most six legs are listed whatever the count
    // says.
    for (int k = 1; k <= bet.legs && k <= 6; ++k) {
        formatTextBounded(text, sizeof text, "(r%i) %s, ", bet.legRaces[k],
                          game().getHorseName(bet.legHorses[k]));
        joined += text;
    }
    // Each leg ends in a comma and a space, so the last two characters go. The size test matters
    // for a bet without legs, where the unsigned subtraction would wrap to a huge length.
    if (joined.size() >= 2) joined.resize(joined.size() - 2);
    return joined;
}

// Besides drawing, this sets oddsOrder, the map from board row to card runner. selectBetRunner
// reads that map, so the board has to be drawn before a click on it can be turned into a runner.
void drawOddsBoard() {
    raceDayState& st = theRaceDay;
    guiManager& g = gui();
    raceCardView& race = card();
    g.stampImage(".\\gfx\\misc\\blackboard.png", 255, 618, 102, 1.0f);
    if (race.showcaseNumber != 0) g.stampImage(".\\gfx\\misc\\trophy.png", 255, 966, 104, 1.0f);
    // Keeps the runner numbers within the arrays, whose slot 0 is not used for a runner.
    const int runners = std::clamp(race.runners, 0, raceDayState::runnerSlots - 1);
    // Starts from card order and then bubble sorts by price. Values 5, 3, 3 for runners 1, 2, 3
    // end as the order 2, 3, 1: the two equal ones never change places.
    for (int i = 1; i <= runners; ++i) st.oddsOrder[i] = i;
    // Swapping only on strictly lower odds keeps equal prices in card order.
    for (int pass = 1; pass < runners; ++pass)
        for (int i = 1; i < runners; ++i)
            if (race.priceValue[st.oddsOrder[i + 1]] < race.priceValue[st.oddsOrder[i]])
                std::swap(st.oddsOrder[i], st.oddsOrder[i + 1]);
    // A field under two gets three spare rows, the first of which takes the message set below: an
    // empty race has 3 rows, a single runner 4.
    const int rows = runners < 2 ? runners + 3 : runners;
    // The names stand clear of the board's frame; the prices keep their places.
    g.addTable(oddsTable, false, 0, 630, 157, 392, std::min(rows, oddsBoardLines), rows, 3, 20,
               false, 0);
    g.setColumn(1, 252, 0xFFFFFFFF, runners >= 2, false, runners >= 2 ? 74 : 0, 0, true);
    g.setColumn(2, 70, 0xFFB4B4B4, false, false, 196, 0, false);
    g.setColumn(3, 70, 0xFFFFFFFF, false, false, 197, 0, false);
    for (int i = 1; i <= runners; ++i) {
        const int runner = st.oddsOrder[i];
        const int horse = race.horseId[runner];
        g.setCellText(i, 1, game().getHorseName(horse));
        // A non-zero result means that a player trains the horse, and its name is then coloured.
        if (game().findPlayerByTrainerRef(game().getHorseTrainer(horse)) != 0)
            g.setRowColour(i, 1, 0xFFFF23D2);
        // Prices are compared without their marks, so a move from "5/2" to "5/2f" does not count
        // as a change and leaves the middle column empty. The texts shown keep their marks.
        const std::string now = priceWithoutMark(race.priceText[runner]);
        const std::string before = priceWithoutMark(race.previousPriceText[runner]);
        if (strcasecmp(now.c_str(), before.c_str()) != 0)
            g.setCellText(i, 2, race.previousPriceText[runner]);
        g.setCellText(i, 3, race.priceText[runner]);
    }
    if (runners < 2) {
        char text[200];
        formatTextBounded(text, sizeof text, "%s%s", locText(649),
                          locText(runners == 0 ? 647 : 648));
        g.setCellText(runners + 1, 1, text);
    }
    g.finishTable(0);
}

// Draws the slip from theRaceDay alone, so callers change the state first and then call this.
// editStake puts the stake box into state 2, which selectBetRunner asks for after a pick.
void drawBetSlip(bool editStake) {
    const raceDayState& st = theRaceDay;
    guiManager& g = gui();
    gameEngine& ge = game();
    g.bindCanvas();
    g.stampImage(".\\gfx\\misc\\bslip1.png", 255, 120, 565, 1.0f);
    g.selectStyle(slipStyle);
    if (st.betSelection1 != 0) {
        g.printAt(ge.getHorseName(card().horseId[st.betSelection1]), 130, 613);
        // Only a box in state 0 is moved to 1; one already in another state keeps it through the
        // redraw.
        if (g.inputBoxState(stakeBox) == 0) g.setInputBoxState(stakeBox, 1);
    }
    if (st.betSelection2 != 0)
        g.printAt(ge.getHorseName(card().horseId[st.betSelection2]), 130, 630);
    // Beside the stake box rather than under it: the open list of four
    // types then ends above the screen's bottom edge.
    g.addDropList(1, betTypeList, 255, betTypeListX, betTypeListY, 0, locText(367), 205);
    // Types 3 and 4 are listed only with two different runners picked, the same limit that
    // chooseBetType clamps to.
    g.setDropListItem(1, betTypeName(1));
    g.setDropListItem(2, betTypeName(2));
    if (forecastPossible()) {
        g.setDropListItem(3, betTypeName(3));
        g.setDropListItem(4, betTypeName(4));
    }
    if (st.betType != 0) g.selectDropListItem(betTypeList, st.betType);
    if (st.betSelection1 != 0)
        g.enableDropList(betTypeList);
    else
        g.disableDropList(betTypeList);

    std::int32_t submitState = 1;
    if (st.betSelection1 != 0 && st.stake != 0 && st.betType != 0) {
        // The cast comes before the multiplication because a doubled stake can pass the int range:
        // 1500000000 twice is 3000000000. A stake of 50 on type 2 prints 100.
        const std::int64_t outlay =
            static_cast<std::int64_t>(st.stake) * (isDoubleBet(st.betType) ? 2 : 1);
        char text[60];
        formatTextBounded(text, sizeof text, "%s%lld", ge.getCurrencyText(),
                          static_cast<long long>(outlay));
        g.selectStyle(slipStyle);
        g.printAt(text, 127, slipLowerRowY + 3);
        submitState = 4;
    }
    g.addButton(submitButton, 1, 228, slipLowerRowY, "Submit", 207, submitState, false, 2, 255);
    // The four buttons share two places, win with straight forecast and each-way with reverse. All
    // are added in state 1, and updateMaxBetButtons then raises one pair to 4.
    g.addButton(maxWinButton, 1, 328, slipUpperRowY, "Max win", 212, 1, false, 2, 255);
    g.addButton(maxEachWayButton, 1, 328, slipLowerRowY,
                gameSetupBlock.schedule == 3 ? "Max place" : "Max e/w", 213, 1, false, 2, 255);
    g.addButton(maxStraightButton, 1, 328, slipUpperRowY, "Max SF", 214, 1, false, 2, 255);
    g.addButton(maxReverseButton, 1, 328, slipLowerRowY, "Max RF", 215, 1, false, 2, 255);
    if (editStake) g.setInputBoxState(stakeBox, 2);
    drawBets();
}

// Sets all four back to 1 before raising a pair, since the pairs overlap on screen. The loop
// relies on the button ids being consecutive from maxWinButton to maxReverseButton.
void updateMaxBetButtons() {
    const raceDayState& st = theRaceDay;
    guiManager& g = gui();
    for (std::int32_t id = maxWinButton; id <= maxReverseButton; ++id) g.setButtonState(id, 1);
    if (st.betSelection1 == 0) return;
    const bool forecast = forecastPossible();
    g.setButtonState(forecast ? maxStraightButton : maxWinButton, 4);
    g.setButtonState(forecast ? maxReverseButton : maxEachWayButton, 4);
}

void selectBetRunner(int row) {
    raceDayState& st = theRaceDay;
    const int runners = card().runners;
    // Rows past the runners (a field under two) carry no runner.
    if (row < 1 || row > runners || row >= raceDayState::runnerSlots) return;
    const int runner = st.oddsOrder[row];
    // Clicks on runners 4, 7 and 2 in turn give the picks 4 alone, 4 with 7, then 2 alone: a third
    // click starts a new slip.
    if (st.betSelection1 == 0 || st.betSelection2 != 0) {
        st.betSelection1 = runner;
        st.betSelection2 = 0;
    } else {
        st.betSelection2 = runner;
    }
    // Without a possible forecast the type list has no items 3 and 4, so such a type is cleared
    // before the redraw would select it.
    if (!forecastPossible() && st.betType > 2) st.betType = 0;
    drawBetSlip(true);
}

void chooseBetType(int index) {
    // An index of 3 or 4 without a possible forecast falls back to 2, and a negative one becomes
    // 0, meaning no type.
    theRaceDay.betType = std::clamp(index, 0, forecastPossible() ? 4 : 2);
    drawBetSlip(false);
}

void takeStake() {
    // A negative entry counts as no stake, and drawBetSlip then prints no outlay.
    theRaceDay.stake = std::max(0, gui().inputBoxNumber(stakeBox));
    drawBetSlip(false);
    // The click that ended the stake may have been on the list the redraw
    // just rebuilt closed.
    gui().openDropListUnderClick(betTypeList);
}

// With 1001 in hand, type 1 gives 1001 and type 2 gives 500, the odd unit being dropped. With
// 600000 they give 250000 and 125000. A negative balance gives 0.
std::int64_t maxStakeFor(int type, std::int64_t money) {
    std::int64_t stake = std::clamp<std::int64_t>(money, 0, maxStakeCap);
    if (isDoubleBet(type)) stake /= 2;
    return stake;
}

// Strikes a bet at once with the largest stake, without using the slip's own type or stake. Null
// means no runner was picked; refused is set when the player has no money; otherwise the text is
// the engine's answer.
const char* maxStakeBet(int type, bool& refused) {
    raceDayState& st = theRaceDay;
    refused = false;
    if (st.betSelection1 == 0) return nullptr;
    const std::int64_t money = game().getPlayerMoney(viewedPlayer());
    const std::int64_t stake = maxStakeFor(type, money);
    if (money <= 0 || money < stake) {
        refused = true;
        return locText(341);
    }
    // The cap of 250000 means the value always fits an int.
    int taken = static_cast<int>(stake);
    bool placed = false;
    // Types 1 and 2 concern one horse, so a second pick left on the slip is not passed on.
    const int second = type >= 3 ? st.betSelection2 : 0;
    const char* text = game().betOnCurrentRace(viewedPlayer(), card(), st.betSelection1, second,
                                               type, taken, placed);
    if (placed) afterPlacedBet();
    return text;
}

// A null result means the slip was incomplete and the engine was not asked. Otherwise the text is
// the engine's answer and placed says whether the bet stands; a bet not placed leaves stake and
// type on the slip.
const char* submitBet(bool& placed) {
    raceDayState& st = theRaceDay;
    placed = false;
    if (st.betSelection1 == 0 || st.betType == 0 || st.stake <= 0) return nullptr;
    // A second pick has no part in types 1 and 2, and it is dropped from the state here even if
    // the engine then turns the bet down.
    if (st.betType <= 2) st.betSelection2 = 0;
    // A forecast of a horse over itself is a sure loss: never struck.
    if (st.betType >= 3 && !forecastPossible()) return nullptr;
    // The engine gets a local copy, so the call cannot alter the stake held on the slip.
    int stake = st.stake;
    const char* text = game().betOnCurrentRace(viewedPlayer(), card(), st.betSelection1,
                                               st.betSelection2, st.betType, stake, placed);
    if (placed) afterPlacedBet();
    return text;
}

// Run by both betting paths once a bet stands. It clears the state and the controls together:
// takeStake reads the box, so an old figure left there could come back as the next stake.
void afterPlacedBet() {
    raceDayState& st = theRaceDay;
    guiManager& g = gui();
    st.singlesCount = game().countPlayerSingles(
        viewedPlayer(), game().getDay(), gameSetupBlock.raceDayMeeting, gameSetupBlock.raceDayRace);
    st.betSelection1 = st.betSelection2 = 0;
    st.stake = 0;
    st.betType = 0;
    g.selectDropListItem(betTypeList, 0);
    g.setInputBoxText(stakeBox, "");
    g.setInputBoxState(stakeBox, 0);
    g.disableDropList(betTypeList);
    // The outlay was printed below the slip's picture, and the title line's
    // money and the bets table change: the screen is built again from the
    // state, which keeps the runner shown and its orders.
    screenDirty = true;
}

}  // namespace raceDay
