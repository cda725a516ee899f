// Screen 33: a form card with its header, the finishers' table, paging over
// the cards found, the replay of the race and its export to a race file.

#include "screens/form_card_viewer.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <string>

#include "game_interface/course_views.h"
#include "game_interface/form_views.h"
#include "game_interface/game_engine.h"
#include "game_interface/game_lifecycle.h"
#include "gui/gui_manager.h"
#include "gui/gui_texts.h"
#include "gui/scene_tracker.h"
#include "gui/screen_chrome.h"
#include "platform/os.h"
#include "race_day_panels.h"
#include "race_view/race_view.h"
#include "screens/form_search.h"
#include "util/host_path.h"
#include "util/text_format.h"

namespace {

using raceDay::followRunnerLink;
using raceDay::game;
using raceDay::gui;
using raceDay::runnerLink;

// Ids are counted apart for tables, buttons, input boxes and pictures, so nameBox and exportPanel
// can both be 1 without clashing.
enum widget : std::int32_t {
    cardTable = 2,
    previousButton = 15,
    nextButton = 16,
    replayButton = 58,
    exportButton = 60,
    nameBox = 1,
    exportPanel = 1,
};

// Table columns count from 1, while cardColumns counts from 0, so a column's layout is
// cardColumns[column - 1].
enum column : std::int32_t {
    noteColumn = 2,
    horseColumn = 3,
    trainerColumn = 4,
    jockeyColumn = 7,
    runningColumn = 8,
    sectionalColumn = 9,
    priceColumn = 10,
    commentColumn = 13,
};

// History context slots: the page (or loadedMark + the form book's cursor
// for a card its caller loaded), the trainer filter, a card shown alone.
enum : int { pageSlot = 1, filterSlot = 2, singleCardSlot = 3 };
// Splits the page slot in two ranges: a value below it is a page, a value from it on is a cursor.
// A stored 1000250 makes the build call getCardAgoView with 250. Page numbers must therefore stay
// below a million.
constexpr int loadedMark = 1000000;

// The export panel sits left of the replay button, along the bottom edge.
constexpr int panelX = 594, panelY = 678;
// Bounds both the input box and the result of safeExportName, so a name that fits the box is not
// cut later.
constexpr int nameLimit = 100;

// One entry per table column, in column order. The first twelve widths add up to 1009, just inside
// the 1011 given to addTable, so widening one means narrowing another.
constexpr raceDay::tableColumn cardColumns[] = {
    {40, 0xFFFFFFFF, 1, 184},   {6, 0xFFFFFFFF, 1, 0},     {146, 0xFFFAFA00, 133, 76},
    {105, 0xFFFAFA00, 166, 77}, {25, 0xFFFFFFFF, 168, 0},  {40, 0xFFFFFFFF, 169, 59},
    {135, 0xFFFAFA00, 171, 78}, {180, 0xFFFFFFFF, 0, 185}, {198, 0xFFFFFFFF, 0, 186},
    {44, 0xFFFFFFFF, 197, 189}, {50, 0xFFFFFFFF, 1, 190},  {40, 0xFFFFFFFF, 178, 188},
    {100, 0xFFFFC700, 1, 0},
};

// What the screen keeps between frames. buildFormCardViewer fills it from the parameters and picks
// the card; updateFormCardViewer then moves the page and redraws from it. The parameters are
// cleared after the build, so later code must read the values here.
struct formCardViewerState {
    std::string query;  // empty: none
    std::string highlightName;
    int resultCount = 0;
    // Counts from 1 up to resultCount, the last being the newest. For the query "*" it is also the
    // card number passed to getCardView.
    int page = 0;
    int savedPage = 0;
    // Handed to addTable and guards the caption. The first table drawn after a build clears it, so
    // redraws and page turns take the other path.
    bool firstDraw = true;
    bool loadedByCaller = false;
    int singleCard = 0;  // a card shown alone by number
    // Tells whether shownCard may be drawn, replayed or exported. A failed load leaves old data in
    // shownCard, so this has to be tested before reading it.
    bool cardShown = false;
    int trainerFilter = 0;
    bool errorShown = false;  // the load error is raised once per build
    bool fromRaceDay = false;
    // Borrowed from the caller, not copied. It is read again on each redraw, so the race it points
    // to must outlive the stay on this screen.
    const raceCardView* compared = nullptr;
};

formCardViewerState state;
// The single card buffer of the screen, also handed out by viewerCard. When the caller has loaded
// the card, the build draws what already stands here.
formCardView shownCard;

// Runner arrays are used from index 1, so the highest usable number is formViewSlots - 1. Loops
// over the card take their limit from here rather than from the raw runner count.
int cardRunnerCount(const formCardView& card) {
    return std::clamp(card.card.runners, 0, formViewSlots - 1);
}

bool jumpsCard(const formCardView& card) {
    return card.card.courseKind != 0;
}

// The card is hidden before the early return, so a second failure still blanks the screen although
// the error box is not raised again.
void loadFailed() {
    state.cardShown = false;
    if (state.errorShown) return;
    state.errorShown = true;
    showErrorBox("ERROR retrieving form card.", "Error");
}

// Loads the card of the current page: by card number when browsing the
// whole book, else the search result.
bool loadPage() {
    gameEngine& ge = game();
    const bool ok = state.query == "*" ? ge.getCardView(state.page, shownCard)
                                       : ge.getFoundCardView(state.page, shownCard) != nullptr;
    // On failure state.page keeps the page asked for, so the paging buttons still work from there
    // to a neighbouring card.
    if (!ok) {
        loadFailed();
        return false;
    }
    if (state.query == "*") state.savedPage = state.page;
    state.cardShown = true;
    return true;
}

// Works on shownCard and needs the course view of that same card, because the standard time comes
// from the course's records.
void drawCardHeader(const courseView& course) {
    guiManager& g = gui();
    gameEngine& ge = game();
    const formCardView& c = shownCard;
    const raceCardView& race = c.card;
    g.stampImage(".\\gfx\\misc\\header.png", 255, 0, 0, 1.0f);
    // The distance indexes averageTime, so it is held inside the table even if the card carries a
    // value out of range.
    const int d = std::clamp(race.distance, 0, courseViewDistances - 1);
    const std::string date = ge.getDateText(c.dayOfYear, c.year);
    const std::string versus =
        ge.getRaceTimeVsStandard(c.winnerTime, course.records.averageTime[d]);
    char text[500];
    formatTextBounded(text, sizeof text, "(%s) %s (%s)     (%s %s)", date.c_str(),
                      course.name ? course.name : "", c.goingText ? c.goingText : "", locText(273),
                      versus.c_str());
    g.selectStyle(14);
    g.printAt(text, 74, 4);
    // The count is 0 for a card shown alone or for the newest card taken as fallback; neither has
    // a place in a list, so no "page/count" is printed.
    if (state.resultCount != 0) {
        formatTextBounded(text, sizeof text, "%s: %i/%i", locText(485), state.page,
                          state.resultCount);
        g.printAt(text, 828, 4);
    }
    const std::string title = ge.getRaceTitle(race, jumpsCard(c), "");
    formatTextBounded(text, sizeof text, "      %s  %s", title.c_str(), ge.getRaceSexText(race));
    g.selectStyle(12);
    g.printAt(text, 88, 18);
    const char* currency = ge.getCurrencyText();
    formatTextBounded(text, sizeof text, "      %s:  %s    %s: %s%i, %s%i, %s%i, %s%i, %s%i",
                      locText(147), race.drawBiasText, locText(486), currency,
                      ge.getPrizeShare(race, 1), currency, ge.getPrizeShare(race, 2), currency,
                      ge.getPrizeShare(race, 3), currency, ge.getPrizeShare(race, 4), currency,
                      ge.getPrizeShare(race, 5));
    g.printAt(text, 88, 32);
    // The fourth header line is optional; without conditions the space at y 46 stays empty and
    // nothing below moves up.
    if (race.conditionsText[0] != '\0') {
        formatTextBounded(text, sizeof text, "      %s: %s", locText(376), race.conditionsText);
        g.selectStyle(14);
        g.printAt(text, 88, 46);
    }
}

// The headers of the running-line and sectional columns name the card's
// call points; a point at 0 furlongs is no call point.
void setLineHeaders() {
    guiManager& g = gui();
    const int* points = shownCard.callPoints;
    std::string positions = locText(474), sectionals = locText(477);
    char part[16];
    // The first three points print their distance, the fourth a fixed text. Points {6, 0, 2, 1}
    // give "6f,2f," followed by text 475; the zero is skipped without leaving a gap.
    for (int k = 0; k < 4; ++k) {
        if (points[k] == 0) continue;
        if (k == 3) {
            positions += locText(475);
            sectionals += locText(475);
            continue;
        }
        formatTextBounded(part, sizeof part, "%if,", points[k]);
        positions += part;
        sectionals += part;
    }
    positions += locText(476);
    sectionals += locText(478);
    // The last character of text 478 is replaced by the closing bracket. The test is needed
    // because pop_back on an empty string is undefined.
    if (!sectionals.empty()) sectionals.pop_back();
    sectionals += ")";
    g.setCellText(0, runningColumn, positions.c_str());
    g.setCellText(0, sectionalColumn, sectionals.c_str());
}

// The race the rows are compared with: today's current race from the race
// day, else the caller's.
const raceCardView* comparedRace() {
    // Null comes back when the caller gave no race and the race day is not the source;
    // colourCardRows then leaves the comparison out.
    return state.fromRaceDay ? &raceDay::card() : state.compared;
}

// Matches by horse name, not by reference, and looks through the player's horses from slot 1. The
// player's view is fetched anew on each call, and a view that cannot be had counts as not owned.
bool ownedByPlayer(const char* name, int player) {
    trainerView view;
    if (!game().getPlayerView(view, player)) return false;
    for (int h = 1; h < trainerView::horseSlots && h <= view.horseCount; ++h) {
        const char* own = game().getHorseName(view.horses[h]);
        if (own != nullptr && *own != '\0' && std::string(own) == name) return true;
    }
    return false;
}

// Later tests overwrite earlier ones, so their order is the order of precedence: the default, then
// a horse of the compared race, then the highlighted name, then a player's horse. A highlighted
// horse that the viewed player owns ends as 0xFFFC0FB9, not green.
void colourCardRows(int runners) {
    guiManager& g = gui();
    const formCardView& c = shownCard;
    const raceCardView* compared = comparedRace();
    const int viewed = gameSetupBlock.viewedPlayer;
    for (int k = 1; k <= runners; ++k) {
        const int r = c.finishOrder[k];
        // finishOrder supplies the index for the runner arrays; an entry outside 1 to runners
        // leaves its row uncoloured instead of reading past them.
        if (r < 1 || r > runners) continue;
        const char* name = c.name[r];
        std::uint32_t colour = 0xFFFAFA00;
        if (compared != nullptr) {
            const int n = std::clamp(compared->runners, 0, cardRunnerSlots - 1);
            for (int i = 1; i <= n; ++i) {
                // An equal id is not enough for a match: the name now held by that id must also
                // equal the name on the card. Id 0 stands for no horse and is passed over.
                if (compared->horseId[i] == 0 || compared->horseId[i] != c.card.horseId[r])
                    continue;
                const char* other = game().getHorseName(compared->horseId[i]);
                if (other != nullptr && std::string(other) == name) colour = 0xFF5A5AFF;
            }
        }
        if (!state.highlightName.empty() && state.highlightName == name) colour = 0xFF00F000;
        for (int p = 1; p <= gameSetupBlock.playerCount; ++p)
            if (ownedByPlayer(name, p)) colour = p == viewed ? 0xFFFC0FB9 : 0xFFFF23D2;
        g.setRowColour(k, horseColumn, colour);
    }
}

// k is the finishing place and the table row, r the runner's number on the card. With
// finishOrder[1] equal to 7, row 1 is filled from index 7 of each runner array. An invalid r
// leaves the row blank.
void drawFinisherRow(int k) {
    guiManager& g = gui();
    gameEngine& ge = game();
    const formCardView& c = shownCard;
    const raceCardView& race = c.card;
    const int r = c.finishOrder[k];
    if (r < 1 || r > cardRunnerCount(c)) return;
    jockeyView jockey;
    ge.getJockeyView(jockey, race.jockeyId[r]);
    trainerView trainer;
    ge.getTrainerView(trainer, c.trainerRow[r]);
    char text[400];
    // Jumps cards print the place alone. On other cards the draw follows in brackets, so a winner
    // from draw 5 shows as "1(5)".
    if (jumpsCard(c))
        formatTextBounded(text, sizeof text, "%i", k);
    else
        formatTextBounded(text, sizeof text, "%i(%i)", k, race.draw[r]);
    g.setCellText(k, 1, text);
    // Symbol 1 has no picture. The others are offset from image 240, so symbol 3 shows image 243.
    if (race.cardSymbol[r] != 1) g.setCellImage(240 + race.cardSymbol[r], k, 1, 0);
    const char* note = g.noteText(race.horseId[r], gameSetupBlock.viewedPlayer);
    // The note is looked up for the viewed player, so the icon can differ between players. A
    // runner without a horse id gets none.
    if (race.horseId[r] != 0 && note != nullptr && *note != '\0')
        g.setCellImage(1000, k, noteColumn, 0);
    g.setCellText(k, horseColumn, c.name[r]);
    // Values 1 to 3 map to images 325 to 327; other values draw nothing.
    const int equipment = c.resultBytes[r][2];
    if (equipment >= 1 && equipment <= 3) g.setCellImage(324 + equipment, k, horseColumn, 0);
    setRegionCellIcon(k, horseColumn, c.nationality[r], false);
    g.setCellText(k, trainerColumn, ge.getTrainerName(c.trainerRow[r]));
    markLeadingTrainer(k, trainerColumn, trainer);
    g.setCellNumber(k, 5, c.age[r]);
    // The sex picture goes behind the age just in mixed races.
    if (ge.isMixedSexRace(race)) g.setCellImage(339 + c.sex[r], k, 5, 0);
    // The weight shown is net: the runner's allowance is taken off before it is turned into text.
    g.setCellText(k, 6, ge.getWeightText(race.weight[r] - race.allowance[r], true));
    g.setCellText(k, jockeyColumn, formatNameWeight(jockey, race.overweight[r]));
    markLeadingJockey(k, jockeyColumn, jockey);
    g.setCellText(k, runningColumn, c.runningLine[r]);
    g.setCellText(k, sectionalColumn, c.sectionals[r]);
    g.setCellText(k, priceColumn, race.priceText[r]);
    // The winner's row leaves this column empty, as there is no distance to be beaten by.
    if (k >= 2) g.setCellText(k, 11, c.beaten[r]);
    g.setCellText(k, 12, ge.getNumberText(c.rating[r]));
    formatTextBounded(text, sizeof text, "                   %s", c.comment[r]);
    g.setCellText(k, commentColumn, text);
}

// The course view comes first because the header needs it, and the table must exist before
// columns, headers, colours and rows are set. finishTable closes the sequence.
void drawCardRunnersTable() {
    guiManager& g = gui();
    gameEngine& ge = game();
    const formCardView& c = shownCard;
    courseView course;
    ge.getCourseView(course, c.courseId, c.card.layout, c.region, false);
    // A side effect beyond drawing: the shared flat or jumps view switches to the discipline of
    // the card's course, and other screens that read it follow.
    gameSetupBlock.viewDiscipline = course.kind != 0 ? 1 : 0;
    drawCardHeader(course);
    const int runners = cardRunnerCount(c);
    // One row more than there are runners, for the book percentage under the prices.
    g.addTable(cardTable, state.firstDraw, 1, 9, 109, 1011, 44, runners + 1, 13, 13, true, 0);
    if (state.firstDraw) g.drawTableCaption(locText(479), false);
    state.firstDraw = false;
    // The mask has one bit per column number, here bits 3, 4 and 7 for horse, trainer and jockey.
    // These are the columns updateFormCardViewer follows when clicked.
    raceDay::setTableColumns(cardColumns, 13,
                             1u << horseColumn | 1u << trainerColumn | 1u << jockeyColumn);
    // The comment has the row's second line to itself.
    g.setColumn(commentColumn, cardColumns[commentColumn - 1].width,
                cardColumns[commentColumn - 1].colour, false, false, 0, 0, false);
    setLineHeaders();
    colourCardRows(runners);
    for (int k = 1; k <= runners; ++k) drawFinisherRow(k);
    // The extra row stays blank with fewer than two runners.
    if (runners >= 2) {
        char text[32];
        formatTextBounded(text, sizeof text, "%i%s", c.card.bookPercentage, "%");
        g.setCellText(runners + 1, priceColumn, text);
    }
    g.finishTable(0);
}

// The labels lie in three separate runs of the text table: 1 to 3 give texts 264 to 266, 4 to 8
// give 119 to 123, and 9 to 12 give 125 to 128. Text 124 is skipped, which is why the last two
// offsets differ.
const char* filterLabel(int position) {
    if (position >= 1 && position <= 3) return locText(263 + position);
    if (position >= 4 && position <= 8) return locText(115 + position);
    if (position >= 9 && position <= 12) return locText(116 + position);
    return "";
}

void drawFormFilterLine() {
    const formFilterSet& f = formSearchFilters();
    // Without an active filter nothing is printed, not even the lead-in text.
    if (f.position == 0 && f.raceType == 0 && f.distance == 0) return;
    std::string line = std::string(locText(487)) + ": ";
    if (f.position != 0) line += std::string(locText(198)) + " " + filterLabel(f.position);
    // Race types share filterLabel's numbering from 3 on, hence the + 2: type 1 gives text 266 and
    // type 2 text 119. Text 488 joins on to a position already written, text 489 opens the line.
    if (f.raceType != 0)
        line += std::string(locText(f.position != 0 ? 488 : 489)) + filterLabel(f.raceType + 2);
    if (f.distance != 0) {
        line += locText(f.position != 0 || f.raceType != 0 ? 490 : 491);
        line += game().getDistanceText(f.distance);
    }
    line += ".";
    gui().selectStyle(15);
    gui().printAt(line.c_str(), 52, gui().screenHeight() - 20);
}

// Sets buttons, panel and name box from the current state, so it must run after they are added and
// again after each page change.
void updateCardPaging() {
    guiManager& g = gui();
    // State 0 is used when there is nothing to page through, 2 for the end already reached and 4
    // for a direction that can still be taken. On page 1 of 3 that gives 2 for previous and 4 for
    // next.
    if (state.resultCount < 2) {
        g.setButtonState(previousButton, 0);
        g.setButtonState(nextButton, 0);
    } else {
        g.setButtonState(previousButton, state.page > 1 ? 4 : 2);
        g.setButtonState(nextButton, state.page < state.resultCount ? 4 : 2);
    }
    // cardShown is tested first, because after a failed load detailAvailable would still be that
    // of an earlier card.
    const bool recorded = state.cardShown && shownCard.detailAvailable != 0;
    // Export also asks for a result count, so the newest card taken as fallback can be replayed
    // but not exported.
    if (state.resultCount != 0 && recorded) {
        g.setPictureMode(exportPanel, 4);
        g.setButtonState(exportButton, 4);
        g.setButtonState(replayButton, 4);
        const systemDateTime now = systemTimeUtc();
        const std::string name =
            safeExportName(exportRaceName(shownCard, now.day, now.month, now.year).c_str());
        // The suggestion is set afresh for the card now shown and replaces what was typed for the
        // one before.
        g.setInputBoxText(nameBox, name.c_str());
        g.showInputBox(nameBox, true);
    } else {
        g.setPictureMode(exportPanel, 0);
        g.setButtonState(exportButton, 0);
        // Three cases: a card with race detail gives 4, a card without it 2, and no card at all 0.
        g.setButtonState(replayButton, recorded ? 4 : state.cardShown ? 2 : 0);
        g.showInputBox(nameBox, false);
    }
}

// Panel and button start in state 0; updateCardPaging brings them up once a card with race detail
// is shown.
void addExportPanel() {
    guiManager& g = gui();
    g.addPicture(".\\gfx\\misc\\exportpan.png", exportPanel, 255, panelX, panelY, 0, false, 0);
    g.addInputBox(9, nameBox, panelX + 10, panelY + 12, 0, "", nameLimit, true, true, true, 0, 0,
                  2);
    // Over the export sign of the panel.
    g.addImageButton(exportButton, panelX + 250, panelY + 46, 0, false, 0);
}

// Finds the cards of the query; page 0 asks for the newest.
void searchCards(int page) {
    gameEngine& ge = game();
    const formFilterSet& f = formSearchFilters();
    const int discipline = gameSetupBlock.params.listMode;
    state.resultCount = ge.findFormCards(state.query.c_str(), "", f.raceType, f.position,
                                         f.distance, false, state.trainerFilter, discipline);
    // The shared search record gets the engine's raw result, before a negative count is turned
    // into 0 for this screen.
    theFormSearch.foundCount = state.resultCount;
    if (state.resultCount <= 0) {
        state.resultCount = 0;
        gui().showTimedMessage(locText(448), 3, 0, 0);
        return;
    }
    // Results run from oldest to newest. With 12 found, page 5 stays 5, while 0 or 20 both become
    // 12, so a remembered page that no longer exists still shows a card.
    state.page = page >= 1 && page <= state.resultCount ? page : state.resultCount;
    loadPage();
}

// The arguments are taken once: a later entry brings its own.
void clearArguments() {
    screenParams& p = gameSetupBlock.params;
    // The context slots are left alone: they are what a return to this screen is rebuilt from.
    p.cardNumber = p.resultNumber = p.trainerFilter = 0;
    p.cardLoaded = p.fromRaceDay = 0;
    p.raceRecord = nullptr;
}

void drawShownCard() {
    if (!state.cardShown) return;
    drawCardRunnersTable();
}

}  // namespace

namespace raceDay {

// Puts the chosen id where the target screen expects it and returns that screen's id; 0 means
// stay. The runner number is used as an index unchecked, so the caller must have tested its range.
screenId followRunnerLink(runnerLink link, const formCardView& card, int runner) {
    screenParams& p = gameSetupBlock.params;
    switch (link) {
        case runnerLink::horse:
            // Id 0 means there is no horse page to open, so the player gets a message and a sound
            // instead.
            if (card.card.horseId[runner] != 0) {
                p.horseId = card.card.horseId[runner];
                return screenHorseData;
            }
            gui().showTimedMessage(locText(451), 2, 0, 0);
            gui().playSoundIfIdle(7, false);
            return 0;
        case runnerLink::trainer:
            p.personId = card.trainerRow[runner];
            return screenStablePage;
        case runnerLink::jockey:
            p.personId = card.card.jockeyId[runner];
            return screenJockeyPage;
    }
    return 0;
}

}  // namespace raceDay

// Gives out the screen's own buffer, not a copy. With cardLoaded set the build draws what was put
// here, and the next page load overwrites it.
formCardView& viewerCard() {
    return shownCard;
}

// Needed before entering with a card already loaded, since the build keeps the old highlight in
// that case and clears it otherwise.
void clearViewerHighlight() {
    state.highlightName.clear();
}

std::string exportRaceName(const formCardView& card, int day, int month, int year) {
    gameEngine& ge = game();
    char text[300];
    // For 5 March 2001, distance 8, prize 4000 and 12 runners this gives "5-3-2001_8f_", the race
    // type's text, then "_", the currency sign and "4000_(12)". The currency and the type text may
    // hold characters unfit for a file name, so callers pass the result through safeExportName.
    formatTextBounded(text, sizeof text, "%i-%i-%i_%if_%s_%s%i_(%i)", day, month, year,
                      card.card.distance, locText(451 + card.card.raceType), ge.getCurrencyText(),
                      card.card.prize, card.card.runners);
    return text;
}

// Filters, trims, then cuts to nameLimit. The typed text " 5,000: Cup " becomes "5000 Cup". An
// empty result means no usable name was left.
std::string safeExportName(const char* typed) {
    std::string name;
    for (const char* p = typed ? typed : ""; *p != '\0'; ++p) {
        // isalnum is undefined for negative values, which a plain char can hold for bytes above
        // 127; the cast avoids that.
        const unsigned char ch = static_cast<unsigned char>(*p);
        // Slashes, backslashes and colons are not in the list, so the name stays a single file
        // name and cannot lead into another folder.
        if (ch < 0x80 && (std::isalnum(ch) || std::string(" -_.()").find(*p) != std::string::npos))
            name += *p;
    }
    const std::size_t first = name.find_first_not_of(' ');
    // Returning here guarantees a character other than a space for the two erase calls below.
    if (first == std::string::npos) return "";
    name.erase(0, first);
    name.erase(name.find_last_not_of(' ') + 1);
    // A name of dots alone, such as "..", would stand for a folder, so it counts as empty.
    if (name.find_first_not_of('.') == std::string::npos) return "";
    if (name.size() > static_cast<std::size_t>(nameLimit)) name.resize(nameLimit);
    return name;
}

// Chooses the card by a fixed order of sources: a card number, a query, a remembered page, a card
// the caller loaded, and last the newest in the book. Values kept in the context slots win over
// fresh parameters, so coming back from a linked page restores the earlier view.
void buildFormCardViewer() {
    guiManager& g = gui();
    gameEngine& ge = game();
    screenParams& p = gameSetupBlock.params;
    drawHelpButton();
    state.trainerFilter = p.context[filterSlot] != 0 ? p.context[filterSlot] : p.trainerFilter;
    state.query = p.horseQuery;
    state.resultCount = state.page = 0;
    state.firstDraw = true;
    state.errorShown = false;
    state.cardShown = false;
    state.singleCard = 0;
    state.loadedByCaller = p.cardLoaded != 0;
    state.fromRaceDay = p.fromRaceDay != 0;
    state.compared = static_cast<const raceCardView*>(p.raceRecord);
    if (!state.loadedByCaller) state.highlightName.clear();
    int contextPage = p.context[pageSlot];
    // A value from the mark on is a cursor, not a page. The card is fetched again by it, and
    // contextPage is set to 0 so that the branches below do not read it as a page.
    if (contextPage >= loadedMark) {
        state.loadedByCaller = ge.getCardAgoView(shownCard, contextPage - loadedMark);
        if (!state.loadedByCaller) loadFailed();
        contextPage = 0;
    }
    if (!p.contextText.empty()) {
        state.query = state.highlightName = p.contextText;
    }
    const int cardNumber =
        p.context[singleCardSlot] != 0 ? p.context[singleCardSlot] : p.cardNumber;

    g.addImageButton(replayButton, 900, g.screenHeight() - 37, 2, false, 226);
    // A horse id without a query sets just the highlight; the card still comes from the branches
    // below. Being tested first, it also keeps a card number from being used.
    if (state.query.empty() && !state.loadedByCaller && p.horseId != 0) {
        const char* name = ge.getHorseName(p.horseId);
        state.highlightName = name ? name : "";
    } else if (state.query.empty() && !state.loadedByCaller && cardNumber != 0) {
        // Kept so that a runner link can store it in the context and the return shows the same
        // card.
        state.singleCard = cardNumber;
        if (ge.getCardView(cardNumber, shownCard))
            state.cardShown = true;
        else
            loadFailed();
        // This path ends early: a single card has no paging, filter line or export panel, and its
        // replay button is hidden when there is no race detail.
        drawShownCard();
        g.setButtonState(replayButton, state.cardShown && shownCard.detailAvailable ? 4 : 0);
        drawBackButton();
        clearArguments();
        return;
    }
    if (!state.query.empty()) {
        // The searched horse's rows stand out.
        if (state.query != "*") state.highlightName = state.query;
        searchCards(contextPage != 0 ? contextPage : p.resultNumber);
    } else if (contextPage != 0) {
        // There is no list to page through. A count of 1 keeps the paging buttons off while still
        // allowing export.
        state.resultCount = state.page = 1;
        if (ge.getFoundCardView(1, shownCard) != nullptr)
            state.cardShown = true;
        else
            loadFailed();
    } else if (state.loadedByCaller) {
        state.resultCount = state.page = 1;
        state.cardShown = true;
    } else if (ge.getNewestCardView(shownCard)) {
        state.cardShown = true;
    }
    drawShownCard();
    g.addImageButton(previousButton, 3, g.screenHeight() - 34, 0, false, 194);
    g.addImageButton(nextButton, g.screenWidth() - 34, g.screenHeight() - 32, 0, false, 195);
    addExportPanel();
    drawFormFilterLine();
    drawBackButton();
    updateCardPaging();
    // clearArguments is about to zero the filter parameter; the context slot carries it over to
    // the next build.
    p.context[filterSlot] = state.trainerFilter;
    clearArguments();
}

// Handles one action per frame and returns the screen to go to, or 0 to stay. Paging comes first,
// then replay, export, runner links and notes.
screenId updateFormCardViewer() {
    guiManager& g = gui();
    gameEngine& ge = game();
    const frameInput& in = gameSetupBlock.input;
    screenParams& p = gameSetupBlock.params;
    // The range is tested here as well as in the button states, so the page cannot leave 1 to
    // resultCount.
    if ((in.button == previousButton && state.page > 1) ||
        (in.button == nextButton && state.page < state.resultCount)) {
        state.page += in.button == nextButton ? 1 : -1;
        // The old table goes and the canvas is bound before anything is drawn for the new page.
        g.clearTables();
        g.bindCanvas();
        // A page that fails to load shows nothing of the card before it.
        if (!loadPage()) g.stampImage(".\\gfx\\misc\\header.png", 255, 0, 0, 1.0f);
        drawShownCard();
        updateCardPaging();
        theSceneTracker.begin(0, false);
        return 0;
    }
    if (in.button == replayButton && state.cardShown) {
        // Without race detail the screen simply stays as it is; the step table is cleared just
        // before the race view is entered.
        if (!ge.loadCardDetail()) return 0;
        ge.clearRaceStepTable(theViewStepTable);
        return screenRaceView;
    }
    if (in.button == exportButton && state.cardShown) {
        // The suggestion was filtered already, but the box can be edited, so its text is filtered
        // again before it becomes part of a path.
        const std::string name = safeExportName(g.inputBoxText(nameBox));
        bool written = false;
        if (!name.empty()) {
            const std::string path =
                std::string(theGameOptions.userFolder) + "exports\\gameraces\\" + name + ".grac";
            std::error_code error;
            // An existing file is never overwritten: it leads to text 450, as do an empty name and
            // a failed export. The error_code form keeps the file test from throwing.
            if (!std::filesystem::exists(hostPath(path.c_str()), error))
                written = ge.exportRaceFile(path.c_str());
        }
        g.showTimedMessage(locText(written ? 449 : 450), 3, 0, 0);
        return 0;
    }
    // With no card the count is 0, so no row passes the tests below. The percentage row, runners +
    // 1, is out of range too.
    const int runners = state.cardShown ? cardRunnerCount(shownCard) : 0;
    if (in.tableId == cardTable && in.rowKey >= 1 && in.rowKey <= runners) {
        const int r = shownCard.finishOrder[in.rowKey];
        if (r >= 1 && r <= runners) {
            // The return path is stored before leaving. A card loaded by the caller is in no
            // result list, so the form book's cursor is kept with the mark added instead of a
            // page.
            p.context[pageSlot] =
                state.loadedByCaller ? loadedMark + ge.getFormBookCursor() : state.page;
            p.context[singleCardSlot] = state.singleCard;
            p.context[filterSlot] = state.trainerFilter;
            p.contextText = state.query;
            if (in.column == horseColumn) return followRunnerLink(runnerLink::horse, shownCard, r);
            if (in.column == trainerColumn)
                return followRunnerLink(runnerLink::trainer, shownCard, r);
            if (in.column == jockeyColumn)
                return followRunnerLink(runnerLink::jockey, shownCard, r);
        }
    }
    // A saved note can change the icon in the note column, so the card is drawn again.
    if (saveNoteInput()) {
        g.bindCanvas();
        drawShownCard();
        theSceneTracker.begin(0, false);
    }
    if (in.tableUnderMouse == cardTable && in.rowKey >= 1 && in.rowKey <= runners) {
        const int r = shownCard.finishOrder[in.rowKey];
        if (r >= 1 && r <= runners)
            handleNoteCell(cardTable, noteColumn, horseColumn, shownCard.card.horseId[r]);
    } else {
        g.setTipText(nullptr);
    }
    return 0;
}
