// The day's auction: the lots with the details and past races of the one
// under the mouse, then, once begun, each lot in turn on the millisecond
// timer. The game interface counts the auction in whole seconds: computer
// bids and the auctioneer's calls move on only when the second changes.
#include "app/auction_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/day_flow.h"
#include "app/horse_details.h"
#include "game_interface/auction_views.h"
#include "game_interface/course_views.h"
#include "game_interface/form_views.h"
#include "game_interface/game_engine.h"
#include "gui/gui_manager.h"
#include "gui/gui_texts.h"
#include "gui/screen_chrome.h"
#include "platform/os.h"
#include "race_day_panels.h"
#include "race_view/race_view.h"
#include "screens/form_search.h"
#include "util/text_format.h"
#include "screens/screen_access.h"

using namespace auctionIds;

namespace {

// The auction's state between frames. shownLot and shownHorse choose what the build draws;
// running, currentLot, openedLot and lotClosed carry the sale. A build opens the lot when
// openedLot differs from currentLot, the frames then tick it until the auctioneer has no call
// left, its result stands until the message expires, and the raised currentLot leads to the next
// build.
auctionScreenState st;
// Filled by followPastRace and handed out by auctionReplayCard, so the card outlives the call that
// chose the replay.
formCardView replayCard;
// The current lot as read this frame: every bid raises the bid standing then.
auctionLot frameLot;

// Indexed by a button's place in its player's column, top to bottom. bidStep returns the same 0, 1
// or 2, so the order must agree with the button ids and the three bidButtonPlayer functions.
constexpr int bidSteps[3] = {100, 1000, 10000};
constexpr std::uint32_t hoverDelayMs = 500;
constexpr std::uint32_t blinkMs = 600;
constexpr int resultSeconds = 2;
constexpr int bidMessageSeconds = 3;
constexpr std::int32_t messageY = 570;
constexpr std::uint32_t lotNameColour = 0xFFFAFA00;
constexpr int pastRaceRows = 8;
constexpr int lotRows = 11;

// The clamp keeps panels, button ids and trainer lookups within players 1 to 6 whatever the setup
// holds.
int players() {
    return std::clamp(gameSetupBlock.playerCount, 1, 6);
}
// Anything but 1 counts as 0, so the result can index the per-discipline fields of a horse
// directly.
int discipline() {
    return gameSetupBlock.viewDiscipline == 1 ? 1 : 0;
}
// Rounded down: 5999 ms gives 5 and 6000 gives 6. Opening a lot, ticks, calls and bids all take
// their time from here and so share one time base.
int seconds(std::uint32_t ms) {
    return static_cast<int>(ms / 1000u);
}
int bidButtonX(int player) {
    return 212 + 124 * (player - 1);
}

// Which of the player's three buttons id is (0, 1, 2), -1 when none.
int bidStep(std::int32_t id, int& player) {
    // Ids run in threes per player. Offset 7 is player 3 (7 / 3 + 1) and step 1 (7 % 3), the 1000
    // button. Offsets from 3 * players() up are refused, as no such buttons are drawn; player is
    // then 0.
    const int offset = id - firstBidButton;
    player = 0;
    if (offset < 0 || offset >= 3 * players()) return -1;
    player = offset / 3 + 1;
    return offset % 3;
}

// Gives 0 both for an id that is no bid button and for one of another step; the -1 of bidStep
// matches none of the steps 0 to 2.
int playerOfStep(std::int32_t id, int step) {
    int player = 0;
    return bidStep(id, player) == step ? player : 0;
}

void drawLotsTable() {
    guiManager& g = gui();
    gameEngine& ge = game();
    const int d = discipline();
    // The visible height is kept between 1 and 11 rows while the full count goes in separately: no
    // lots still gives one row, and 30 lots give 11.
    g.addTable(lotsTable, true, 1, 497, 110, 520, std::min(std::max(st.lotCount, 1), lotRows),
               st.lotCount, 6, 18, false, 0);
    g.drawTableCaption(locText(429), false);
    static constexpr raceDay::tableColumn columns[] = {
        {145, lotNameColour, 133, 76}, {40, 0xFFFFFFFF, 168, 79},  {134, 0xFFFFFFFF, 174, 80},
        {75, 0xFFFFFFFF, 177, 65},     {75, 0xFFFFFFFF, 427, 218}, {16, 0xFFFFFFFF, 201, 34}};
    // The mask's bit number is the column number: bit 1 is the horse's name, the column whose
    // click updateAuctionScreen follows.
    raceDay::setTableColumns(columns, 6, 1u << 1);
    char text[120];
    for (int j = 1; j <= st.lotCount; ++j) {
        auctionLot lot;
        // A lot that cannot be read leaves its row empty rather than closing the gap, so row
        // numbers stay equal to lot numbers, as the click and hover code expects.
        if (!ge.getAuctionLot(j, lot)) continue;
        const horseView& h = lot.horse;
        g.setCellText(j, 1, h.name ? h.name : "");
        markLeadingHorse(j, 1, true, h, false);
        formatTextBounded(text, sizeof text, "%i", h.age);
        g.setCellText(j, 2, text);
        // Values 1 to 5 map to images 340 to 344; any other value draws no sign.
        if (h.sex >= 1 && h.sex <= 5) g.setCellImage(339 + h.sex, j, 2, 0);
        // The two disciplines lie side by side in each group: with d at 1 the entries read are 3,
        // 7 and 3, with d at 0 they are 2, 6 and 2.
        formatTextBounded(text, sizeof text, "%i/%i  %s%i", h.counterPairsCF[2 + d],
                          h.counterPairsCF[6 + d], ge.getCurrencyText(), h.counterPairsAB[2 + d]);
        g.setCellText(j, 3, text);
        char win[16];
        // Copied before the second number text is asked for, so the line does not depend on both
        // returned strings staying valid together.
        copyTextBounded(win, sizeof win, ge.getNonZeroNumberText(h.valuePair[d]));
        formatTextBounded(text, sizeof text, "%s/%s", win, ge.getNumberText(h.officialRating[d]));
        g.setCellText(j, 4, text);
        formatTextBounded(text, sizeof text, "%s%i", ge.getCurrencyText(), lot.reserve);
        g.setCellText(j, 5, text);
        // An injury overrides readiness and shows image 100. Otherwise readiness 3 gives image
        // 105, and the clamp holds the choice to 102 to 107.
        g.setCellImage(h.injuryDays > 0 ? 100 : 102 + std::clamp<int>(h.readiness, 0, 5), j, 6, 0);
    }
    g.finishTable(0);
}

// The reserve comes in apart from the horse because it belongs to the lot, not to the horse view.
void drawLotDetails(const horseView& horse, int reserve) {
    guiManager& g = gui();
    // The reserve line sits below the panel, at y 325.
    drawHorseDetails(105, 90, false, false, &horse, true, 0, 25);
    g.bindCanvas();
    g.stampImage(".\\gfx\\misc\\auctioninfo1.png", 70, 101, 325, 1.0f);
    g.selectStyle(2);
    char text[120];
    g.printAt(locText(427), 109, 328);
    formatTextBounded(text, sizeof text, "%s%i", game().getCurrencyText(), reserve);
    g.printAt(text, 205, 328);
    g.printAt(locText(428), 109, 345);
    g.printAt(horse.breedingText[discipline()], 205, 345);
}

// A card that fails to load shows nothing for its row; the player hears of
// it once a build.
void reportCardError(bool& reported) {
    if (reported) return;
    reported = true;
    gui().showTimedMessage("ERROR retrieving form card.", 3, 0, 0);
}

void drawLotFormList(const horseView& horse) {
    guiManager& g = gui();
    gameEngine& ge = game();
    const char* name = horse.name ? horse.name : "";
    // The search goes by the horse's name alone. Its count and the row order are also left in
    // theFormSearch, which outlives this build.
    const int found = ge.findFormCards(name, nullptr, 0, 0, 0, false, 0, 0);
    theFormSearch.foundCount = found;
    // Rows count from 1, so 12 cards need 13 entries. The max keeps a negative count from turning
    // into a huge size.
    theFormSearch.searchIndex.assign(static_cast<std::size_t>(std::max(found, 0)) + 1, 0);
    g.addTable(pastRacesTable, true, 1, 99, 415, 780, std::min(std::max(found, 1), pastRaceRows),
               found, 12, 18, false, 0);
    char text[400];
    // A null start text selects the caption that ends in the horse's name.
    if (const char* start = ge.getFormBookStartText())
        formatTextBounded(text, sizeof text, "%s (%s %s) %s", locText(241), locText(242), start,
                          locText(244));
    else
        formatTextBounded(text, sizeof text, "%s %s %s", locText(241), locText(243), name);
    g.drawTableCaption(text, false);
    static constexpr raceDay::tableColumn columns[] = {
        {80, 0xFFFFFFFF, 267, 112},     {145, 0xFFFFFFFF, 154, 113}, {12, 0xFFFFFFFF, 1, 0},
        {335, lotNameColour, 650, 107}, {40, 0xFFFFFFFF, 178, 0},    {60, 0xFFFFFFFF, 189, 115},
        {12, 0xFFFFFFFF, 1, 0},         {40, 0xFFFFFFFF, 1, 114},    {20, 0xFFFFFFFF, 269, 193},
        {200, 0xFFFFFFFF, 1, 107},      {0, 0xFFFFFFFF, 0, 0},       {0, 0xFFFFFFFF, 0, 0}};
    raceDay::setTableColumns(columns, 12,
                             1u << titleColumn | 1u << replayColumn | 1u << cardColumn);
    // One buffer, overwritten by each row's card. Anything a later row needs from an earlier one,
    // such as its place, has to be carried in a variable of its own.
    static formCardView view;
    bool reported = false;
    bool statusTwoSeen = false;
    int previousPlace = 0;
    bool havePrevious = false;
    for (int j = 1; j <= found; ++j) {
        // With 3 cards found, rows 1, 2 and 3 show cards 3, 2 and 1. searchIndex records the same
        // mapping.
        const int n = found - j + 1;  // the newest first
        theFormSearch.searchIndex[static_cast<std::size_t>(j)] = n;
        if (ge.getFoundCardView(n, view) == nullptr) {
            reportCardError(reported);
            // The carried values stay as they were, so the next row that loads follows on from the
            // last one that did.
            continue;
        }
        const raceCardView& race = view.card;
        // Runner numbers start at 1 and index the view's fixed slots, so the count is held to the
        // last slot.
        const int runners = std::clamp(race.runners, 0, formViewSlots - 1);
        int runner = 0, place = 0;
        // finishOrder gives the runner number for each position. If finishOrder[3] is 7 and runner
        // 7 bears the name, runner becomes 7 and place 3. Entries outside 1 to runners are
        // skipped, and the first match ends the search.
        for (int k = 1; k <= runners && runner == 0; ++k) {
            const int r = view.finishOrder[k];
            if (r >= 1 && r <= runners && std::strcmp(view.name[r], name) == 0) {
                runner = r;
                place = k;
            }
        }
        // Status 1 draws no sign, and a horse not found in the card is treated the same way.
        const int status = runner != 0 ? race.cardSymbol[runner] : 1;
        g.setCellText(j, 1, ge.getDateText(view.dayOfYear, view.year));
        if (status != 1) g.setCellImage(240 + status, j, 1, 0);
        courseView course;
        ge.getCourseView(course, view.courseId, race.layout, view.region, false);
        formatTextBounded(text, sizeof text, "%s (%s)", course.name ? course.name : "",
                          view.goingText ? view.goingText : "");
        g.setCellText(j, 2, text);
        if (race.showcaseNumber != 0) g.setCellImage(135, j, 3, 0);
        const std::string title = ge.getRaceTitle(race, race.courseKind != 0, "");
        // The jumps sign first: a cut title then ends before it.
        if (race.courseKind != 0 && !ge.isNhfRace(race))
            g.setCellImage(314 + race.courseKind, j, 4, 0);
        g.setCellTextBesideImages(
            j, 4, joinedTexts(title.c_str(), ", ", ge.getRaceSexText(race)).c_str());
        // A horse that was not found passes -1, so slot 0 is not read as if it were a runner.
        g.setCellText(j, 5, ge.getNumberText(runner != 0 ? view.rating[runner] : -1));
        // A run as kind 2 followed by one of kind 1 or 3 is marked on the row before.
        if (status == 2) {
            // Rows run newest first, so row j - 1 holds the later race. With statuses 2, 2, 1 on
            // rows 4, 5 and 6 the sign goes on row 5, and clearing the flag keeps the group to one
            // sign.
            statusTwoSeen = true;
        } else if (statusTwoSeen && (status == 1 || status == 3) && j > 1) {
            g.setCellImage(341, j - 1, 5, 0);
            statusTwoSeen = false;
        }
        formatTextBounded(text, sizeof text, "%s%i", ge.getCurrencyText(), race.prize);
        g.setCellText(j, 6, text);
        if (runner == 0) {
            // Not found in the card: the previous row's place, none on the first row.
            place = havePrevious ? previousPlace : 0;
        }
        // getPlacing is asked only when there is a place. A placing of 1 gets image 200, 2 and 3
        // get image 201, and others get none.
        const int placing = place > 0 ? ge.getPlacing(place, runners, race.raceType) : 0;
        if (place > 0 && placing == 1) g.setCellImage(200, j, 7, 0);
        if (place > 0 && placing >= 2 && placing <= 3) g.setCellImage(201, j, 7, 0);
        // A runner can have a position in the order and still not count as finished: ninth of 12
        // prints "9/12" when this byte is 0 and "-/12" when it is not.
        const bool finished = runner != 0 && view.resultBytes[runner][1] == 0;
        if (place > 0 && (runner == 0 || finished))
            formatTextBounded(text, sizeof text, "%i/%i", place, runners);
        else
            formatTextBounded(text, sizeof text, "-/%i", runners);
        g.setCellText(j, 8, text);
        g.setCellImage(267, j, 9, 0);
        g.setCellImage(266, j, 10, 0);
        // Both numbers are read back from the row later: the card number opens the card in
        // followPastRace, and n, its position in the search, serves the form card screen and the
        // runner comment tip.
        g.setCellNumber(j, cardNumberColumn, ge.getFoundCardNumber(n));
        g.setCellNumber(j, resultNumberColumn, n);
        previousPlace = place;
        havePrevious = true;
    }
    g.finishTable(0);
}

// The portraits (100 high) and the bid panels stand inside the progress
// panel's frame, which ends at 740.
void drawBidPanels() {
    guiManager& g = gui();
    char caption[40];
    for (int p = 1; p <= players(); ++p) {
        const int x = bidButtonX(p);
        if (st.running) g.stampImage(".\\gfx\\misc\\aucmultipan.png", 70, x - 22, 650, 1.0f);
        for (int k = 0; k < 3; ++k) {
            formatTextBounded(caption, sizeof caption, "+%s%i", game().getCurrencyText(),
                              bidSteps[k]);
            // The inverse of bidStep: player 2's 1000 button is firstBidButton + 3 * 1 + 1. The
            // buttons are added before the auction begins too, in state 0, and sit at y 670, 690
            // and 710.
            g.addButton(firstBidButton + 3 * (p - 1) + k, 1, x, 670 + 20 * k, caption, 222,
                        st.running ? 4 : 0, false, 2, 255);
        }
    }
}

// Acts on the buttons of the present players: showLotResult puts them in state 2, and the opening
// of a lot puts them back in state 4.
void setBidButtons(std::int32_t state) {
    for (int p = 1; p <= players(); ++p)
        for (int k = 0; k < 3; ++k) gui().setButtonState(firstBidButton + 3 * (p - 1) + k, state);
}

void showPortrait(std::int32_t picture, int trainer, std::int32_t x, std::int32_t y) {
    // Trainer 0 stands for nobody. Switching the picture off keeps the last bidder's face from
    // staying up when a new lot has no bid yet.
    if (trainer == 0) {
        gui().setPictureMode(picture, 0);
        return;
    }
    const int n = trainerPortraitNumber(trainer);
    char file[80];
    formatTextBounded(file, sizeof file, ".\\gfx\\portraits\\%i\\trainers\\%i.bmp", chromeDataSet(),
                      n);
    gui().addPicture(file, picture, 255, x, y, 3, false, n + 1);
}

// The last test makes the horse's actual trainer decide, so this is meaningful only once the lot
// has been settled. With a reserve of 5000 a high bid of 4900 fails at once, while 5000 passes if
// the horse is now with the bidder.
bool lotSold(const auctionLot& lot) {
    return lot.highBid > 0 && lot.highBid >= lot.reserve && lot.highBidder != 0 &&
           game().getHorseTrainer(lot.horse.reference) == lot.highBidder;
}

// Ends the lot for the screen: lotClosed stops further ticks and bids, and sold is kept for the
// status line of the following frames. The gavel is left lit because blinking stops with the lot.
void showLotResult() {
    st.blinkOn = true;
    st.lotClosed = true;
    setBidButtons(2);
    auctionLot lot;
    // Read again because after finishCurrentLot frameLot still dates from before the last tick.
    game().getAuctionLot(st.currentLot, lot);
    char text[300];
    // A lot nobody bought says so, whatever the bid shown last.
    st.sold = lotSold(lot);
    if (!st.sold) {
        copyTextBounded(text, sizeof text, locText(436));
    } else {
        char horse[80];
        copyTextBounded(horse, sizeof horse, lot.horse.name ? lot.horse.name : "");
        formatTextBounded(text, sizeof text, "%s %s %s %s %s%i", horse, locText(435),
                          lot.highBidderName, locText(243), game().getCurrencyText(), lot.highBid);
    }
    // This message is also the pause between lots: runAuctionFrame moves on when no timed message
    // is left.
    gui().showTimedMessage(text, resultSeconds, 0, messageY);
}

// The lot runs to its settlement at once, computer bidders included.
void finishCurrentLot() {
    gameEngine& ge = game();
    // Time is run ahead without waiting, one second a pass because nothing moves within a second.
    // From 12 it ticks 12, 13, 14 and so on until there is no call; st.clockMs itself is left
    // alone.
    int t = seconds(st.clockMs);
    // The auctioneer's calls end a few seconds after the last bid; the bound
    // only guards against a lot that never settles.
    for (int guard = 0; guard < 100000; ++guard) {
        ge.getAuctionLot(st.currentLot, frameLot);
        ge.auctionTick(t);
        if (ge.getAuctioneerCall(t) == nullptr) break;
        ++t;
    }
}

// For lots that were not opened on the screen. The three results are required by the call but not
// used here.
void settleLotUnseen(int lot) {
    int reserve = 0, price = 0, buyer = 0;
    game().closeAuctionLot(lot, reserve, price, buyer);
}

// One frame of the open lot; true when the next lot is due.
bool runAuctionFrame() {
    guiManager& g = gui();
    gameEngine& ge = game();
    const int now = seconds(st.clockMs);
    const char* call = nullptr;
    // A closed lot is not ticked again. Its call stays null, which is why lotClosed has to be
    // tested before a null call is taken as the end of the lot.
    if (!st.lotClosed) {
        ge.auctionTick(now);
        call = ge.getAuctioneerCall(now);
    }
    // Read after the tick, so a computer bid of this second is included, and before the bid
    // buttons are handled, which add their step to this high bid.
    ge.getAuctionLot(st.currentLot, frameLot);
    char text[300];
    g.selectStyle(2);
    formatTextBounded(text, sizeof text, "%s %i: %s: %s%i", locText(430), st.currentLot,
                      locText(431), ge.getCurrencyText(), frameLot.highBid);
    g.printAt(text, 160, 602);
    if (frameLot.highBidder != 0) {
        formatTextBounded(text, sizeof text, "%s: %s  (%s%i)", locText(432),
                          frameLot.highBidderName, ge.getCurrencyText(), frameLot.highBid);
        g.printAt(text, 110, 621);
    } else {
        g.printAt(locText(433), 110, 621);
    }
    showPortrait(bidderPicture, frameLot.highBidder, 110, 640);
    // Kept from when the lot was opened: after a sale the horse's own trainer is the buyer.
    const int seller = st.seller;
    const char* sellerName = ge.getTrainerName(seller);
    formatTextBounded(text, sizeof text, "%s: %s", locText(434), sellerName ? sellerName : "-");
    g.printAt(text, 712, 621);
    // With five players the fifth bid panel starts at x 686 (212 + 124 * 4 - 22) and would run
    // into the portrait at 712.
    if (players() <= 4) showPortrait(sellerPicture, seller, 712, 640);
    bool advance = false;
    if (st.lotClosed) {
        g.printAt(locText(391), 450, 602);
        g.selectStyle(5);
        if (st.sold)
            formatTextBounded(text, sizeof text, "%s %s", locText(435), frameLot.highBidderName);
        else
            copyTextBounded(text, sizeof text, locText(436));
        g.printAt(text, 560, 602);
        if (g.noTimedMessage()) {
            // openedLot is left behind on purpose: the difference makes the next build open the
            // new lot. After the last lot currentLot is one past lotCount, which the caller checks
            // for.
            ++st.currentLot;
            ++st.shownLot;
            st.lotClosed = false;
            advance = true;
        }
    } else if (call != nullptr) {
        g.printAt(locText(391), 450, 602);
        g.selectStyle(5);
        g.printAt(call, 560, 602);
    } else {
        // An open lot without a call is over. This frame posts the result; the closed status line
        // starts with the next one.
        showLotResult();
    }
    g.selectStyle(2);
    for (int p = 1; p <= players(); ++p) {
        const char* name = ge.getTrainerName(ge.getPlayerTrainerRef(p));
        g.printAt(name ? name : "", 194 + 124 * (p - 1), 653);
    }
    // Toggles after at least 600 ms and only while the lot is open, so the lit gavel set by
    // showLotResult is not switched off again.
    if (!st.lotClosed && st.clockMs - st.blinkMs >= blinkMs) {
        st.blinkOn = !st.blinkOn;
        st.blinkMs = st.clockMs;
    }
    g.setPictureMode(gavelPicture, st.blinkOn ? 4 : 0);
    return advance;
}

// The open lot may already hold bids and is run to its end; the lots after it are closed directly.
// Quitting during lot 3 of 8 finishes 3 and settles 4 to 8, while quitting before the start
// settles 1 to 8. The auction itself is closed last.
void quitAll() {
    int from = 1;
    if (st.running) {
        finishCurrentLot();
        from = st.currentLot + 1;
    }
    for (int lot = from; lot <= st.lotCount; ++lot) settleLotUnseen(lot);
    game().closeAuction(auctionLots);
}

// Gives the screen to go to, or 0 to stay. The row is checked against the table as it stands, and
// columns without a link are ignored.
screenId followPastRace(int row, int column) {
    guiManager& g = gui();
    gameEngine& ge = game();
    if (row < 1 || row > g.tableRowCount(pastRacesTable)) return 0;
    if (column != titleColumn && column != cardColumn && column != replayColumn) return 0;
    const int card = g.tableCellNumber(pastRacesTable, row, cardNumberColumn);
    const int result = g.tableCellNumber(pastRacesTable, row, resultNumberColumn);
    // The shared card rather than a local one, because the race view is opened after this function
    // has returned.
    formCardView& view = replayCard;
    if (card == 0 || !ge.getCardView(card, view)) {
        g.showTimedMessage("ERROR retrieving form card.", 3, 0, 0);
        return 0;
    }
    if (column == replayColumn) {
        // The view is read again once the card's recording is in.
        if (ge.loadCardDetail()) ge.getCardView(card, view);
        // Emptied before the race view opens, so no steps of a race viewed earlier remain in it.
        ge.clearRaceStepTable(theViewStepTable);
        return screenRaceView;
    }
    auctionLot lot;
    ge.getAuctionLot(st.shownLot, lot);
    screenParams& params = gameSetupBlock.params;
    params.horseQuery = lot.horse.name ? lot.horse.name : "";
    // Here horseId carries the card's position in the search, not a horse reference; the link to
    // the horse page puts a reference in the same field.
    params.horseId = result;
    courseView course;
    ge.getCourseView(course, view.courseId, view.card.layout, view.region, false);
    setListModeByCourse(course);
    return screenFormCard;
}

// A lot that cannot be read gives horse 0, and the build then leaves out the details and the past
// races.
void showLot(int lot) {
    auctionLot view;
    st.shownLot = lot;
    st.shownHorse = game().getAuctionLot(lot, view) ? view.horse.reference : 0;
}

}  // namespace

formCardView& auctionReplayCard() {
    return replayCard;
}

const auctionScreenState& auctionState() {
    return st;
}

int bidButtonPlayer100(std::int32_t id) {
    return playerOfStep(id, 0);
}
int bidButtonPlayer1000(std::int32_t id) {
    return playerOfStep(id, 1);
}
int bidButtonPlayer10000(std::int32_t id) {
    return playerOfStep(id, 2);
}

// Starting from a fresh state drops the running flag and lot numbers of an earlier auction, so
// this must come before the first build. A return of 0 means there are no lots and nothing was
// prepared.
std::int32_t prepareAuctions() {
    st = auctionScreenState{};
    st.lotCount = game().getAuctionLotCount();
    if (st.lotCount != 0) game().prepareAuction();
    return st.lotCount;
}

void buildAuctionScreen() {
    guiManager& g = gui();
    gameEngine& ge = game();
    g.addImageButton(helpButton, 1, 1, st.running ? 2 : 4, false, 0);
    // A single player gets the usual header; with several, the money line takes its place.
    if (players() == 1)
        drawScreenHeader(true, false, false);
    else
        drawPlayersMoneyLine();
    drawLotsTable();
    auctionLot lot;
    if (st.shownHorse != 0 && ge.getAuctionLot(st.shownLot, lot)) {
        drawLotDetails(lot.horse, lot.reserve);
        drawLotFormList(lot.horse);
    }
    g.bindCanvas();
    if (st.running) {
        g.stampImage(".\\gfx\\misc\\auctioninprog.png", 190, 101, 596, 1.0f);
        // A table without rows, used for its frame and caption.
        g.addTable(progressTable, true, 1, 101, 596, 913, 8, 0, 1, 18, false, 0);
        g.drawTableCaption("Auction in progress", false);
        g.finishTable(0);
    }
    g.addPicture(".\\gfx\\icons\\auctioninprog.png", gavelPicture, 255, 106, 602, 0, false, 0);
    const struct {
        std::int32_t id, y, tip;
        const char* label;
        bool shown;
    } bullets[] = {{beginBullet, 150, 219, "Begin", !st.running},
                   {skipLotBullet, 190, 220, "Skip lot", st.running},
                   {quitAllBullet, 230, 221, "Quit all", true}};
    // All three bullets are added at each build; state 0 marks those that do not apply, so Begin
    // gives way to Skip lot once the auction runs.
    for (const auto& b : bullets)
        g.addBullet(14, b.id, 2, 255, 1, b.y, b.shown ? 4 : 0, false, b.label, 0, 0, b.tip, 10, 11,
                    0);
    drawBidPanels();
    // Opens a lot once, however often the screen is built during it. The clock is read first so
    // the lot starts at the present second, and the buttons are enabled here because drawBidPanels
    // has just added them.
    if (st.running && st.openedLot != st.currentLot) {
        st.clockMs = systemMilliseconds();
        st.blinkMs = st.clockMs;
        ge.openAuctionLot(seconds(st.clockMs), st.currentLot);
        st.openedLot = st.currentLot;
        st.seller = ge.getAuctionLot(st.currentLot, lot) ? lot.horse.trainerRef : 0;
        setBidButtons(4);
    }
}

screenId updateAuctionScreen() {
    guiManager& g = gui();
    gameEngine& ge = game();
    const frameInput& in = gameSetupBlock.input;
    // Read once a frame, so ticks, bids, blinking and the hover delay all see the same time.
    st.clockMs = systemMilliseconds();
    // The menu acts on each click, so no bullet stays checked.
    if (in.bulletChecked == skipLotBullet || in.bulletChecked == beginBullet)
        g.uncheckBullet(in.bulletChecked);
    if (st.running && runAuctionFrame()) {
        // runAuctionFrame has already raised currentLot: with 8 lots a value of 9 means the sale
        // is over.
        if (st.currentLot > st.lotCount) {
            ge.closeAuction(auctionLots);
            return screenNextDay;
        }
        showLot(st.currentLot);
        return screenAuction;
    }
    // Links from the lots and past races work only before the start, so they do not lead away from
    // a running sale.
    if (!st.running && in.tableId == lotsTable && in.column == 1 && in.rowKey >= 1 &&
        in.rowKey <= st.lotCount) {
        auctionLot lot;
        if (ge.getAuctionLot(in.rowKey, lot)) {
            gameSetupBlock.params.horseId = lot.horse.reference;
            return screenHorseData;
        }
    }
    if (!st.running && in.tableId == pastRacesTable) {
        if (const screenId next = followPastRace(in.rowKey, in.column)) return next;
    }
    if (!st.running && in.tableUnderMouse == lotsTable && in.column == 1 && in.rowKey >= 1 &&
        in.rowKey <= st.lotCount) {
        // Resting on the shown row keeps renewing hoverMs. On another row more than 500 ms must
        // have passed since then: last renewed at 10000, the new lot shows from 10501.
        if (in.rowKey == st.shownLot) {
            st.hoverMs = st.clockMs;
        } else if (st.clockMs - st.hoverMs > hoverDelayMs) {
            st.hoverMs = st.clockMs;
            showLot(in.rowKey);
            return screenAuction;
        }
    }
    // The lot is not opened here but by the build that follows, once running is set.
    if (in.bulletChecked == beginBullet && !st.running && st.lotCount > 0) {
        st.running = true;
        st.currentLot = 1;
        showLot(1);
        return screenAuction;
    }
    int player = 0;
    const int step = bidStep(in.button, player);
    if (step >= 0 && st.running && !st.lotClosed) {
        // The step is added to the bid standing this frame: 2000 and the middle button bid 3000.
        // The engine judges the bid, and a null text means there is nothing to tell the player.
        const char* text =
            ge.placeAuctionBid(player, frameLot.highBid + bidSteps[step], seconds(st.clockMs));
        if (text != nullptr) g.showTimedMessage(text, bidMessageSeconds, 0, messageY);
        return 0;
    }
    if (in.bulletChecked == quitAllBullet) {
        quitAll();
        return screenNextDay;
    }
    // Waits for any message to go first, since the result's own message times the move to the next
    // lot. The lot is settled before showLotResult reads it.
    if (in.bulletChecked == skipLotBullet && st.running && !st.lotClosed && g.noTimedMessage()) {
        finishCurrentLot();
        showLotResult();
        return 0;
    }
    if (in.tableUnderMouse == pastRacesTable && in.column == titleColumn && in.rowKey >= 1) {
        const int result = g.tableCellNumber(pastRacesTable, in.rowKey, resultNumberColumn);
        // Static, so the text outlives this call whatever setTipText keeps of it.
        static char comment[formCommentLength];
        auctionLot lot;
        if (result != 0 && ge.getAuctionLot(st.shownLot, lot) &&
            ge.getCardRunnerComment(result, lot.horse.reference, comment))
            g.setTipText(comment);
        else
            g.setTipText(nullptr);
    } else {
        g.setTipText(nullptr);
    }
    return 0;
}
