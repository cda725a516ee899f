// Screen 24: the apprentices whose weight claim is on; the current player
// picks one to see his record and fee, hires him or fires his own.

#include <cstdio>
#include <string>
#include <vector>

#include "app/other_screens.h"
#include "game_interface/course_views.h"
#include "game_interface/game_engine.h"
#include "game_interface/trainer_views.h"
#include "gui/gui_manager.h"
#include "gui/gui_texts.h"
#include "gui/screen_chrome.h"
#include "gui/screen_setup.h"

namespace {

// The build gives these ids to the widgets and the update compares the input with them. Tables
// arrive in tableId and buttons in button, so the two kinds are told apart by field.
enum apprenticeWidget : std::int32_t {
    claimingTable = 1,
    hirePanel = 2,
    hireButton = 87,
    fireButton = 93,
};

constexpr std::uint32_t white = 0xFFFFFFFF;
constexpr std::uint32_t yellow = 0xFFFAFA00;
// Inclusive end of the build's search for claiming apprentices, which starts at jockey 1.
constexpr std::int32_t lastJockey = 245;

// Table 1's columns: header text, width.
struct apprenticeColumn {
    std::int32_t header, width;
};
// Entry c describes table column c + 1, and header is a text number for locText. The update tests
// columns 1 and 4, so a change of order must be made there and in the row filling too.
constexpr apprenticeColumn claimingColumns[] = {{405, 220}, {170, 100}, {406, 160}, {407, 240}};

// The claims picture and its texts sit below the list's frame (20 rows of
// 20 from y 160, its edge to 566), which they used to cover.
constexpr std::int32_t claimsDrop = 8;
// The picture texts beside the claims picture: text, x, y.
struct placedText {
    std::int32_t text, x, y;
};
// The first text lands at y 563 + 8 = 571, clear of the frame's edge at 566. The picture uses the
// same drop, so both move together.
constexpr placedText claimTexts[] = {{401, 467, 563 + claimsDrop},
                                     {402, 477, 589 + claimsDrop},
                                     {403, 477, 609 + claimsDrop},
                                     {404, 477, 629 + claimsDrop}};

// Outlives a single build: the update stores the choice here and the next build draws it, while
// the other two fields are refilled by each build for the update to read.
struct apprenticeScreenState {
    std::int32_t chosenApprentice = 0;  // jockey 1..245
    std::int32_t playerApprentice = 0;
    std::vector<std::int32_t> rowJockeys;  // by row key: a sort keeps who is picked
};
apprenticeScreenState state;

std::int32_t currentPlayer() {
    return gameSetupBlock.viewedPlayer;
}

// Answers 0 when the player's view cannot be had, which callers treat the same as having no
// apprentice.
std::int32_t apprenticeOfPlayer() {
    trainerView player;
    if (!pGameEngine->getPlayerView(player, currentPlayer())) return 0;
    return player.secondPerson;
}

// Draws nothing when the jockey's view fails. Relies on playerApprentice, so the build must have
// set that first.
void drawChosenPanel(guiManager& gui, gameEngine& game) {
    jockeyView jockey;
    if (!game.getJockeyView(jockey, state.chosenApprentice)) return;
    gui.selectStyle(4);
    char line[160];
    std::snprintf(line, sizeof line, "%s", formatNameWeight(jockey, 0));
    gui.printAt(line, 20, 590);
    gui.printAt(locText(409), 116, 618);
    std::snprintf(line, sizeof line, "%s%lli", game.getCurrencyText(),
                  static_cast<long long>(game.getApprenticeFee()));
    gui.printAt(line, 266, 618);
    std::string note;
    // The two remarks are independent: either may stand alone, both are joined by a blank, and
    // with neither no box is drawn.
    if (jockey.trainerRefs[1] != 0) note += locText(410);
    if (state.playerApprentice != 0) {
        if (!note.empty()) note += ' ';
        note += locText(411);
    }
    if (!note.empty()) gui.printBoxed(note.c_str(), guiRect{10, 720, 794, gui.screenHeight()});
}

}  // namespace

void resetApprenticeChoice() {
    state.chosenApprentice = 0;
}

std::int32_t chosenApprenticeOf() {
    return state.chosenApprentice;
}

// The player's apprentice is looked up first because the fire button, the upper panel and the
// chosen apprentice's note depend on it. The row list comes before its table, which needs the row
// count when it is added.
void buildApprenticeScreen() {
    guiManager& gui = *pGuiManager;
    gameEngine& game = *pGameEngine;
    gui.bindCanvas();
    drawHelpButton();
    gui.selectStyle(13);
    gui.printText(locText(400), 0, 7, true);
    drawBackButton();

    state.playerApprentice = apprenticeOfPlayer();
    gui.addButton(fireButton, 2, 640, 80, "Fire Apprentice", 158,
                  state.playerApprentice != 0 ? 4 : 2, false, 2, 255);
    gui.stampImage(".\\gfx\\misc\\hireapprentice.png", 100, 11, 70, 1.0f);

    gui.addTable(hirePanel, false, 0, 21, 77, 624, 1, 1, 2, 20, false, 0);
    // The name cell is a link only while there is an apprentice; the update makes the same test
    // before following it.
    gui.setColumn(1, 224, white, false, false, 0, 0, false);
    gui.setColumn(2, 400, state.playerApprentice != 0 ? yellow : white, state.playerApprentice != 0,
                  false, state.playerApprentice != 0 ? 78 : 0, 0, false);
    gui.setCellText(1, 1, locText(413));
    jockeyView jockey;
    if (state.playerApprentice != 0 && game.getJockeyView(jockey, state.playerApprentice)) {
        gui.setCellText(1, 2, formatNameWeight(jockey, 0));
        markLeadingJockey(1, 2, jockey);
    } else {
        gui.setCellText(1, 2, locText(414));
    }
    gui.finishTable(0);

    // The leading 0 is a filler that makes row keys start at 1. With claims on for jockeys 3, 7
    // and 20 the list is {0, 3, 7, 20}, rows is 3 and key 2 means jockey 7.
    state.rowJockeys.assign(1, 0);
    for (std::int32_t k = 1; k <= lastJockey; ++k)
        if (game.isApprenticeClaimOn(k)) state.rowJockeys.push_back(k);
    const std::int32_t rows = static_cast<std::int32_t>(state.rowJockeys.size()) - 1;
    if (rows == 0) {
        gui.selectStyle(15);
        gui.printAt(locText(412), 21, 91);
    }
    gui.addTable(claimingTable, true, 1, 12, 160, 790, 20, rows, 4, 20, false, 0);
    gui.drawTableCaption(locText(408), false);
    for (std::int32_t c = 0; c < 4; ++c) {
        const bool link = c == 0 || c == 3;
        gui.setColumn(c + 1, claimingColumns[c].width, link ? yellow : white, link, true, 0, 0,
                      true);
        gui.setCellText(0, c + 1, locText(claimingColumns[c].header));
    }
    char text[64];
    for (std::int32_t r = 1; r <= rows; ++r) {
        // A failed view leaves the row blank instead of dropping it, so later rows still match
        // their entries in rowJockeys.
        if (!game.getJockeyView(jockey, state.rowJockeys[r])) continue;
        gui.setCellText(r, 1, formatNameWeight(jockey, 0));
        markLeadingJockey(r, 1, jockey);
        gui.setCellText(r, 2, game.getWeightText(jockey.ridingWeight, false));
        // Counter 5 is printed before counter 3, but getPercentText takes counter 3 first. With 12
        // in counter 5 and 80 in counter 3 the text starts "12/80 (".
        std::snprintf(text, sizeof text, "%i/%i (%s)", jockey.rideCounters[5],
                      jockey.rideCounters[3],
                      game.getPercentText(jockey.rideCounters[3], jockey.rideCounters[5]));
        gui.setCellText(r, 3, text);
        const char* booking = formatJockeyBooking(jockey);
        if (booking != nullptr && *booking != '\0') gui.setCellText(r, 4, booking);
    }
    gui.finishTable(0);

    if (state.chosenApprentice != 0) drawChosenPanel(gui, game);
    gui.addButton(hireButton, 2, 20, 650, "Hire Apprentice", 0, state.chosenApprentice != 0 ? 4 : 2,
                  false, 2, 255);
    gui.stampImage(".\\gfx\\misc\\appclaims.png", 150, 457, 559 + claimsDrop, 1.0f);
    gui.selectStyle(4);
    for (const placedText& t : claimTexts) gui.printAt(locText(t.text), t.x, t.y);
}

// Answers this screen's own id after a change the build must show, another screen's id to follow a
// link, and 0 when nothing is to happen.
std::int32_t updateApprenticeScreen() {
    const frameInput& in = gameSetupBlock.input;
    gameEngine& game = *pGameEngine;
    if (in.button == fireButton) {
        game.fireApprentice(currentPlayer());
        return screenApprentices;
    }
    if (in.button == hireButton && state.chosenApprentice != 0) {
        // The choice is dropped only when the hire succeeds; a refusal keeps it and the panel as
        // drawn.
        if (game.hireApprentice(currentPlayer(), state.chosenApprentice)) {
            state.chosenApprentice = 0;
            return screenApprentices;
        }
        return 0;
    }
    // The bounds keep out the filler at index 0 and keys past the list's end.
    if (in.tableId == claimingTable && in.rowKey >= 1 &&
        in.rowKey < static_cast<std::int32_t>(state.rowJockeys.size())) {
        const std::int32_t jockeyRef = state.rowJockeys[static_cast<std::size_t>(in.rowKey)];
        if (in.column == 1) {
            state.chosenApprentice = jockeyRef;
            return screenApprentices;
        }
        if (in.column == 4) {
            jockeyView jockey;
            if (!game.getJockeyView(jockey, jockeyRef)) return 0;
            // As the booking text reads: his master first, else his retainer.
            const std::int32_t trainer =
                jockey.trainerRefs[1] != 0 ? jockey.trainerRefs[1] : jockey.trainerRefs[0];
            // With trainerRefs {12, 30} trainer 30 is opened, with {12, 0} trainer 12. When both
            // are 0 there is nobody to show and the click does nothing.
            if (trainer == 0) return 0;
            gameSetupBlock.params.personId = trainer;
            return screenStablePage;
        }
    }
    if (in.tableId == hirePanel && in.column == 2 && state.playerApprentice != 0) {
        // The jockey page takes its person from here, so this is set before its id is returned.
        gameSetupBlock.params.personId = state.playerApprentice;
        return screenJockeyPage;
    }
    return 0;
}
