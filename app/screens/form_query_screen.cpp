// Screen 25: the form-book query. The name search runs only when the typed
// text's length changes, not every frame; screen 27: the season-start
// notice of the horse alerts.

#include "app/form_query_screen.h"

#include <strings.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/horse_details.h"
#include "game_interface/course_views.h"
#include "game_interface/form_views.h"
#include "game_interface/game_engine.h"
#include "game_interface/horse_views.h"
#include "game_interface/trainer_views.h"
#include "gui/gui_manager.h"
#include "gui/gui_texts.h"
#include "gui/screen_chrome.h"
#include "gui/screen_setup.h"
#include "page_tables.h"
#include "race_view/race_view.h"
#include "screens/form_search.h"
#include "util/text_format.h"
#include "screens/screen_access.h"

namespace {

// Tables, buttons and input boxes have separate ids, so resultsTable and nameBox can both be 1.
enum queryWidget : std::int32_t {
    resultsTable = 1,
    cardsTable = 2,
    queryPanel = 3,
    nameBox = 1,
    browseButton = 89,
    closeButton = 62,
};
// The order must match resultColumns, which is read with the column number less 1. The last column
// has no width and carries the horse's reference.
enum resultColumn : std::int32_t {
    formColumn = 1,
    nameColumn,
    trainerColumn,
    ageColumn,
    careerColumn,
    classColumn,
    ratingColumn,
    horseKeyColumn,
};
// Same order as cardColumns. The last two columns are zero wide and hold keys instead of text.
enum cardColumn : std::int32_t {
    dateColumn = 1,
    courseColumn,
    featureColumn,
    titleColumn,
    cardRatingColumn,
    prizeColumn,
    placedColumn,
    positionColumn,
    replayColumn,
    openColumn,
    cardKeyColumn,
    foundKeyColumn,
};

// Horse references run from 1 to this number in the name search.
constexpr int horseCount = 2400;
constexpr std::int32_t cardsTop = 580, cardsRows = 12;
constexpr std::int32_t rowHeight = 14;
constexpr std::int32_t busyQuery = 99;  // forces a new search on return
constexpr std::uint32_t white = 0xFFFFFFFF, yellow = 0xFFFAFA00;
constexpr std::uint32_t ownColour = 0xFFFC0FB9, otherPlayerColour = 0xFFFF23D2;
constexpr const char* cardError = "ERROR retrieving form card.";

// One width for each discipline; a width of 0 hides the column and its header, as the class column
// is for jumps. Header 1 means the column has no heading.
struct resultColumnLayout {
    std::int32_t header, flatWidth, jumpsWidth, tip;
    bool link;
};
constexpr resultColumnLayout resultColumns[] = {
    {163, 60, 60, 76, true},  {181, 170, 205, 76, true},  {166, 120, 130, 77, true},
    {168, 40, 40, 79, false}, {174, 105, 115, 62, false}, {175, 70, 0, 81, false},
    {177, 70, 70, 65, false}, {1, 0, 0, 0, false},
};
struct cardColumnLayout {
    std::int32_t header, width;
    bool link;
};
// The widths add up to 820, the width drawCards gives the table, so a wider column needs another
// made narrower.
constexpr cardColumnLayout cardColumns[] = {
    {267, 110, false}, {154, 150, false}, {1, 22, false}, {1, 280, false},
    {178, 40, false},  {189, 70, false},  {1, 22, false}, {1, 56, false},
    {269, 45, true},   {1, 25, true},     {1, 0, false},  {1, 0, false},
};

// Outlives a single visit: the text, the chosen horse and the scroll positions bring the screen
// back as it was left, until resetFormBookQuery clears them.
struct formBookQueryState {
    char queryText[32] = {};
    // Set by the build and used up by the first search after it, so later searches start without
    // the old scroll position.
    bool restoreResultsScroll = false;
    // Length of the text last searched. The update compares it with the box to decide whether to
    // search again.
    std::int32_t queryLength = 0;
    std::int32_t chosenHorse = 0;
    std::int32_t foundCardCount = 0;
    std::int32_t resultsScroll = 0, cardsScroll = 0;
    std::vector<std::int32_t> cardRowIndex;  // by row; grows with the cards found
    std::vector<std::int32_t> resultHorses;  // by row key
    // The form search counts disciplines from 1, the view from 0: flat is 1 here and 0 there,
    // jumps 2 and 1.
    int formDiscipline = 1;
    std::int32_t searchRuns = 0;
};
formBookQueryState state;

// Anything other than 1 counts as flat, so the result can be used directly as an index of 0 or 1.
int viewDiscipline() {
    return gameSetupBlock.viewDiscipline == 1 ? 1 : 0;
}

// d picks the flat or jumps half of the paired figures. The row number must be the horse's index
// in resultHorses, since a click is resolved through that list.
void resultRow(int row, const horseView& h, int d) {
    char text[300];
    const char* figures = textOr(h.formFigures[d]);
    gui().setCellText(row, formColumn, *figures != '\0' ? figures : "---");
    formatTextBounded(text, sizeof text, "%s (%s)", textOr(h.name),
                      game().getNumberText(h.figurePairs[d]));
    gui().setCellText(row, nameColumn, text);
    markLeadingHorse(row, nameColumn, true, h, false);
    // The viewed player is tested before the general lookup, which would also find that player and
    // give the wrong colour.
    if (game().isPlayerTrainerRef(h.trainerRef, gameSetupBlock.viewedPlayer))
        gui().setRowColour(row, nameColumn, ownColour);
    else if (game().findPlayerByTrainerRef(h.trainerRef) != 0)
        gui().setRowColour(row, nameColumn, otherPlayerColour);
    trainerView t;
    // A horse without a trainer, or whose trainer's view cannot be had, keeps an empty cell.
    if (h.trainerRef != 0 && game().getTrainerView(t, h.trainerRef)) {
        gui().setCellText(row, trainerColumn, textOr(t.name));
        markLeadingTrainer(row, trainerColumn, t);
    }
    gui().setCellNumber(row, ageColumn, h.age);
    // Sexes 1 to 5 map to images 340 to 344; other values draw none.
    if (h.sex >= 1 && h.sex <= 5) gui().setCellImage(339 + h.sex, row, ageColumn, 0);
    // Each pair holds flat then jumps, so jumps reads entries 3 and 7 where flat reads 2 and 6.
    // The money is widened to match %lli.
    formatTextBounded(text, sizeof text, "%i/%i  %s%lli", h.counterPairsCF[2 + d],
                      h.counterPairsCF[6 + d], game().getCurrencyText(),
                      static_cast<long long>(h.counterPairsAB[2 + d]));
    gui().setCellText(row, careerColumn, text);
    // Class figures exist for flat alone here; for jumps the column has no width.
    if (d == 0) {
        formatTextBounded(text, sizeof text, "%i/%i/%i", h.classPlaces[0][1], h.classPlaces[0][2],
                          h.classPlaces[0][3]);
        gui().setCellText(row, classColumn, text);
    }
    pages::ratingPairText(text, sizeof text, h, d);
    gui().setCellText(row, ratingColumn, text);
    gui().setCellNumber(row, horseKeyColumn, h.reference);
}

// The results table afresh for the text; the number found.
int runHorseSearch(const char* text) {
    ++state.searchRuns;
    state.resultHorses = findHorsesByName(text);
    // A dummy at the front lines the list up with row keys, which start at 1: horses 12 and 40
    // become {0, 12, 40}, and row 2 is horse 40.
    state.resultHorses.insert(state.resultHorses.begin(), 0);
    const int found = static_cast<int>(state.resultHorses.size()) - 1;
    // The update draws the table's frame into the screen's canvas.
    gui().bindCanvas();
    // Clearing the box replaces an existing table with an empty one. Where there was no table,
    // none is made.
    if (text == nullptr || *text == '\0') {
        if (gui().hasTable(resultsTable))
            gui().addTable(resultsTable, true, 1, 402, 120, 620, 20, 0, 8, rowHeight, false, 0);
        return 0;
    }
    const int d = viewDiscipline();
    gui().addTable(resultsTable, true, 1, 402, 120, 620, 20, found, 8, rowHeight, false, 0);
    gui().drawTableCaption("Search results", false);
    for (int c = 1; c <= 8; ++c) {
        const resultColumnLayout& col = resultColumns[c - 1];
        const std::int32_t width = d == 1 ? col.jumpsWidth : col.flatWidth;
        gui().setColumn(c, width, col.link ? yellow : white, col.link, false, col.tip, 0, true);
        gui().setCellText(0, c, col.header == 1 || width == 0 ? "" : locText(col.header));
    }
    horseView h;
    // A horse whose view fails leaves its row blank, but the rows after it keep their numbers, so
    // clicks still reach the right horse.
    for (int row = 1; row <= found; ++row)
        if (game().getHorseView(h, state.resultHorses[static_cast<std::size_t>(row)], nullptr,
                                true))
            resultRow(row, h, d);
    gui().finishTable(resultsTable);
    return found;
}

// Turns a clicked row into a horse. Key 0, the header, and keys beyond the list give 0, which
// callers take as no horse.
std::int32_t horseOfResult(std::int32_t key) {
    return key >= 1 && key < static_cast<std::int32_t>(state.resultHorses.size())
               ? state.resultHorses[static_cast<std::size_t>(key)]
               : 0;
}

// The horse's place in the card by its name, 0 when it is not there.
int placeOf(const formCardView& card, const char* name) {
    // finishOrder is walked by place and the names compared exactly. With the horse in
    // finishOrder[3], the result is 3.
    for (int p = 1; p <= std::min(card.card.runners, formViewSlots - 1); ++p) {
        const int runner = card.finishOrder[p];
        if (runner >= 1 && runner < formViewSlots && std::strcmp(card.name[runner], name) == 0)
            return p;
    }
    return 0;
}

// Must be called right after the card was loaded, as the cursor stored at the end is the engine's
// current one. If the name is not on the card, place and runner are 0, and the cells that depend
// on the runner fall back to "-" or to no picture.
void cardRow(int row, const formCardView& card, const char* name, int found) {
    char text[300];
    const int place = placeOf(card, name);
    const int runner = place != 0 ? card.finishOrder[place] : 0;
    const std::uint8_t* codes = runner != 0 ? card.resultBytes[runner] : nullptr;
    gui().setCellText(row, dateColumn, textOr(game().getDateText(card.dayOfYear, card.year)));
    if (codes != nullptr && codes[0] != 1) gui().setCellImage(240 + codes[0], row, dateColumn, 0);
    courseView course;
    const bool otherRegion = card.region != 0 && card.region != gameSetupBlock.schedule;
    game().getCourseView(course, card.courseId, card.card.layout, card.region, otherRegion);
    formatTextBounded(text, sizeof text, "%s (%s)", textOr(course.name), textOr(card.goingText));
    gui().setCellText(row, courseColumn, text);
    if (card.card.showcaseNumber != 0) gui().setCellImage(135, row, featureColumn, 0);
    gui().setCellText(row, titleColumn,
                      joinedTexts(game().getRaceTitle(card.card, course.kind != 0, ""), ", ",
                                  game().getRaceSexText(card.card))
                          .c_str());
    if (codes != nullptr && codes[1] != 0) gui().setCellImage(324 + codes[1], row, titleColumn, 0);
    gui().setCellText(
        row, cardRatingColumn,
        runner != 0 && card.rating[runner] > 0 ? game().getNumberText(card.rating[runner]) : "-");
    formatTextBounded(text, sizeof text, "%s%lli", game().getCurrencyText(),
                      static_cast<long long>(card.card.prize));
    gui().setCellText(row, prizeColumn, text);
    // Image 200 marks a win and 201 a place. Whether a place counts depends on the number of
    // runners and the race type.
    if (place == 1)
        gui().setCellImage(200, row, placedColumn, 0);
    else if (place != 0 && game().getPlacing(place, card.card.runners, card.card.raceType) != 0)
        gui().setCellImage(201, row, placedColumn, 0);
    // A nonzero second code replaces the place by a dash, so among 12 runners the cell reads
    // "-/12" instead of, say, "9/12".
    if (codes != nullptr && codes[1] != 0)
        formatTextBounded(text, sizeof text, "-/%i", card.card.runners);
    else
        formatTextBounded(text, sizeof text, "%i/%i", place, card.card.runners);
    gui().setCellText(row, positionColumn, text);
    gui().setCellImage(267, row, replayColumn, 0);
    gui().setCellImage(266, row, openColumn, 0);
    gui().setCellNumber(row, cardKeyColumn, game().getFormBookCursor());
    gui().setCellNumber(row, foundKeyColumn, found);
}

// The search leaves its results in the engine, and getFoundCardView then reads them by number.
// Another search would change what those numbers mean.
void drawCards(const horseView& horse) {
    const char* name = textOr(horse.name);
    state.foundCardCount =
        std::max(0, game().findFormCards(name, "", 0, 0, 0, false, 0, state.formDiscipline));
    const int count = state.foundCardCount;
    if (count == 0) gui().showTimedMessage(locText(415), 1, 0, 380);
    // Below the details panel, whose frame reaches y 535.
    gui().addTable(cardsTable, true, 1, 6, cardsTop, 820, cardsRows, count, 12, rowHeight, false,
                   0);
    char caption[200];
    const char* since = game().getFormBookStartText();
    if (since != nullptr)
        formatText200(caption, "%s (%s %s)", locText(241), locText(242), since);
    else
        formatText200(caption, "%s", locText(241));
    gui().drawTableCaption(caption, false);
    for (int c = 1; c <= 12; ++c) {
        const cardColumnLayout& col = cardColumns[c - 1];
        gui().setColumn(c, col.width, col.link ? yellow : white, col.link, false, 0, 0,
                        c != featureColumn);
        gui().setCellText(0, c, col.header == 1 ? "" : locText(col.header));
    }
    // One entry more than there are cards, because row keys start at 1; entry 0 stays 0 for the
    // header.
    state.cardRowIndex.assign(static_cast<std::size_t>(count) + 1, 0);
    static formCardView card;
    bool failed = false;
    for (int row = 1; row <= count; ++row) {
        // Results are numbered from the oldest. With 5 cards, row 1 shows card 5 and row 5 shows
        // card 1.
        const int found = count - row + 1;  // the newest first
        state.cardRowIndex[static_cast<std::size_t>(row)] = found;
        if (game().getFoundCardView(found, card) == nullptr) {
            failed = true;  // the row stays empty, never another card's
            continue;
        }
        cardRow(row, card, name, found);
    }
    // Reported once after the loop, however many cards failed.
    if (failed) gui().showTimedMessage(cardError, 3, 0, 380);
    // Set after the rows are filled, so the kept position applies to the full table.
    gui().setTableScroll(cardsTable, state.cardsScroll);
    gui().finishTable(cardsTable);
}

void drawQueryPanel() {
    // Low enough for its caption's tab to clear the trainer's portrait, rows
    // of 11 keep it clear of the details panel's caption; the width takes in
    // the flat/jumps switch on its band.
    gui().addTable(queryPanel, true, 1, 4, 104, 374, 3, 0, 1, 11, false, 0);
    gui().drawTableCaption("Query form book on horse name", false);
    gui().finishTable(queryPanel);
    // Beside the name box (picture 5, 196 wide) and inside the panel's frame.
    gui().addButton(browseButton, 2, 214, 112, "Browse", 183, 4, false, 2, 255);
    gui().addInputBox(5, nameBox, 13, 111, state.chosenHorse == 0 ? 2 : 1, "", 30, true, true, true,
                      0, 182, 2);
    // The build also sets queryLength to 0, so a restored text differs in length at the first
    // update and its results are searched again.
    gui().setInputBoxText(nameBox, state.queryText);
}

// Gives the result number behind a card row, or 0 for the header and rows that do not exist.
std::int32_t cardOfRow(std::int32_t key) {
    return key >= 1 && key < static_cast<std::int32_t>(state.cardRowIndex.size())
               ? state.cardRowIndex[static_cast<std::size_t>(key)]
               : 0;
}

void chooseHorse(std::int32_t horse) {
    // The comparison has to come before the assignment: another horse starts at the top of its
    // cards, the same one keeps its position.
    if (horse != state.chosenHorse) state.cardsScroll = 0;
    state.chosenHorse = horse;
}

}  // namespace

// Finds names that begin with the text, whatever the case, in order of reference. "red" finds "Red
// Dawn" but not "Alfred".
std::vector<std::int32_t> findHorsesByName(const char* text) {
    std::vector<std::int32_t> found;
    // An empty text would be a prefix of each name and return all horses, so it gives an empty
    // list instead.
    if (text == nullptr || *text == '\0') return found;
    const std::size_t length = std::strlen(text);
    for (int ref = 1; ref <= horseCount; ++ref) {
        const char* name = game().getHorseName(ref);
        if (name != nullptr && std::strlen(name) >= length && strncasecmp(name, text, length) == 0)
            found.push_back(ref);
    }
    return found;
}

void resetFormBookQuery() {
    state.queryText[0] = '\0';
    state.foundCardCount = 0;
    state.chosenHorse = 0;
    state.resultsScroll = state.cardsScroll = 0;
    state.cardRowIndex.clear();
}

std::int32_t formQueryChosenHorse() {
    return state.chosenHorse;
}

std::int32_t formQueryCardOfRow(std::int32_t row) {
    return cardOfRow(row);
}

std::int32_t formQuerySearchRuns() {
    return state.searchRuns;
}

// Draws the panel and the chosen horse with its cards. The results table is left to the first
// update, which searches when the name box is not empty.
void buildFormBookQueryScreen() {
    drawScreenHeader(true, false, true);
    drawHelpButton();
    state.queryLength = 0;
    drawFlatJumpsToggle(296, 86, false);
    drawQueryPanel();
    // Set before drawCards, which passes it to the search.
    state.formDiscipline = viewDiscipline() == 1 ? 2 : 1;
    // Until drawCards fills the list, no row leads to a card, so a screen without a chosen horse
    // has nothing to open.
    state.cardRowIndex.assign(1, 0);
    state.foundCardCount = 0;
    horseView horse;
    if (state.chosenHorse != 0 && game().getHorseView(horse, state.chosenHorse, nullptr, false)) {
        drawHorseDetails(10, 167, false, false, &horse, true, 0);
        drawCards(horse);
    }
    drawBackButton();
    state.restoreResultsScroll = true;
}

// A click on a result is handled first. Browsing and card clicks are taken when the text is
// unchanged; a change in length runs the search instead.
std::int32_t updateFormBookQueryScreen() {
    const frameInput& in = gameSetupBlock.input;
    screenParams& p = gameSetupBlock.params;
    const char* typed = textOr(gui().inputBoxText(nameBox));
    const std::int32_t length = static_cast<std::int32_t>(std::strlen(typed));
    if (in.tableId == resultsTable) {
        const std::int32_t horse = horseOfResult(in.rowKey);
        if (horse != 0) {
            if (in.column == formColumn) {
                // Returning the query screen leads to a new build, which draws this horse's
                // details and cards.
                chooseHorse(horse);
                return screenFormQuery;
            }
            if (in.column == nameColumn) {
                state.queryLength = busyQuery;
                chooseHorse(horse);
                p.horseId = horse;
                return screenHorseData;
            }
            if (in.column == trainerColumn) {
                const int trainer = game().getHorseTrainer(horse);
                // Without a trainer there is no page to open, so the screen stays.
                if (trainer == 0) return 0;
                state.queryLength = busyQuery;
                p.personId = trainer;
                return screenStablePage;
            }
        }
    } else if (length == state.queryLength) {
        if (in.button == browseButton) {
            // The card viewer reads "*" as the whole form book and pages by card number instead of
            // searching for a name.
            p.horseQuery.assign(1, '*');
            p.queryFlag = 0;
            p.personId = 0;
            theFormSearch.resultNumber = 0;
            setListModeByView();
            return screenFormCard;
        }
        if (in.tableId == cardsTable) {
            const std::int32_t found = cardOfRow(in.rowKey);
            if (found != 0 && (in.column == openColumn || in.column == replayColumn)) {
                state.queryLength = busyQuery;
                if (in.column == openColumn) {
                    p.horseQuery = textOr(game().getHorseName(state.chosenHorse));
                    p.queryFlag = 0;
                    p.personId = 0;
                    // The clicked card's result number travels with the horse's name, since the
                    // number has meaning only within that horse's results.
                    theFormSearch.resultNumber = found;
                    setListModeByView();
                    return screenFormCard;
                }
                static formCardView card;
                // loadCardDetail takes no card, so the clicked one is fetched first; the build had
                // left off at the last row's card.
                if (game().getFoundCardView(found, card) == nullptr) {
                    gui().showTimedMessage(cardError, 3, 0, 380);
                    return 0;
                }
                game().loadCardDetail();
                game().clearRaceStepTable(theViewStepTable);
                // The race view is entered here: the dispatch only shows it.
                if (!watchImportedRace(card)) {
                    gui().showTimedMessage(cardError, 3, 0, 380);
                    return 0;
                }
                return screenRaceView;
            }
        }
    } else {
        // Stored before the search, so the next frame sees an unchanged length and does not search
        // again.
        state.queryLength = length;
        runHorseSearch(typed);
        // Kept for the next build, which puts it back into the name box.
        copyTextBounded(state.queryText, sizeof state.queryText, typed);
        if (state.restoreResultsScroll) {
            state.restoreResultsScroll = false;
            gui().setTableScroll(resultsTable, state.resultsScroll);
        }
    }
    // Read after the restore above; the other way round, a new table's own position would replace
    // the one being kept.
    if (gui().hasTable(resultsTable)) state.resultsScroll = gui().tableScroll(resultsTable);
    if (gui().hasTable(cardsTable)) state.cardsScroll = gui().tableScroll(cardsTable);
    // Pointing at a race title shows the comment on the chosen horse's run in it. Elsewhere the
    // tip is emptied, so an old comment does not linger.
    if (in.tableUnderMouse == cardsTable && in.column == titleColumn && cardOfRow(in.rowKey) != 0) {
        char comment[formCommentLength];
        game().getCardRunnerComment(cardOfRow(in.rowKey), state.chosenHorse, comment);
        gui().setTipText(comment);
    } else {
        gui().setTipText("");
    }
    return 0;
}

void buildHorseAlertsScreen() {
    drawHelpButton();
    gui().selectStyle(13);
    gui().printText(locText(416), 0, 2, true);
    gui().addImageButton(closeButton, gui().screenWidth() - 34, 2, 4, false, 85);
}

std::int32_t updateHorseAlertsScreen() {
    const frameInput& in = gameSetupBlock.input;
    // Key 27 is Escape and does the same as the close button.
    if (in.button == closeButton || in.releasedKey == 27) return screenHorseBid;
    return 0;
}
