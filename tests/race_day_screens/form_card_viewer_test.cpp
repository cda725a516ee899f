// The form-card viewer: a card by number, paging over the book, the round
// trip through the history, the links, the replay and the race export.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game_interface/form_views.h"
#include "game_interface/game_lifecycle.h"
#include "gui/gui_texts.h"
#include "gui/navigation.h"
#include "race_day_fixture.h"
#include "screens/form_card_viewer.h"
#include "test_support/scratch.h"

namespace fs = std::filesystem;

namespace {

constexpr std::int32_t cardTable = 2;

// Holds a book of three cards, 1 the oldest and 3 the newest. A test sets the viewer's arguments
// in gameSetupBlock.params, calls show() and compares the table with the card read straight from
// the game. Clicks return the screen that the viewer answers with, but do not open it; a test that
// needs the history pushes and pops the screens itself.
class formViewer : public raceDayTest {
  protected:
    void SetUp() override {
        // Set before any race is settled, so that it is in force for all three cards.
        detailCapture = 1;
        startGame(1);
        // Three races of the day make three cards.
        for (int n = 0; n < 3; ++n) {
            settleRace();
            // The day moves on between the races but not after the last one.
            if (n < 2) nextRace();
        }
        ASSERT_EQ(game->getFormCardCount(), 3);
        // exportFiles() walks this folder, and a directory iterator throws when the folder does
        // not exist.
        fs::create_directories(exportFolder());
    }
    fs::path exportFolder() const { return user.path() / "exports" / "gameraces"; }
    // The arguments must be set before this call. A card number is used up by it, so a second
    // show() needs a new argument or an entry in the history.
    void show() {
        buildScreen(screenFormCard, buildFormCardViewer, updateFormCardViewer);
        frames(3);
    }
    // The "*" query opens the whole book instead of a search for one horse.
    void showBook() {
        gameSetupBlock.params.horseQuery = "*";
        show();
    }
    // Old answers are dropped first, so the result belongs to this click; 0 means that it led
    // nowhere.
    screenId click(float x, float y) {
        answers.clear();
        frames(4, [&](int f) {
            if (f == 0) clickAt(x, y);
        });
        return answers.empty() ? 0 : answers.front();
    }
    // The positions are the buttons' top left corners, and 12 pixels in both directions land
    // inside.
    screenId clickButton(std::int32_t id) {
        return click(static_cast<float>(buttonX(id)) + 12, static_cast<float>(buttonY(id)) + 12);
    }
    // The positions repeat the viewer's layout and must change with it, here and in buttonY. An id
    // without a case counts as the export button, clicked at 856, 736, so another button needs a
    // case in both.
    int buttonX(std::int32_t id) const {
        switch (id) {
            case 15:
                return 3;
            case 16:
                return gui->screenWidth() - 34;
            case 58:
                return 900;
            default:
                return 594 + 250;  // the export button
        }
    }
    int buttonY(std::int32_t id) const {
        switch (id) {
            case 15:
                return gui->screenHeight() - 34;
            case 16:
                return gui->screenHeight() - 32;
            case 58:
                return gui->screenHeight() - 37;
            default:
                return 678 + 46;
        }
    }
    screenId clickCell(int row, int column) { return clickTableCell(cardTable, row, column); }
    std::string cell(int row, int column) {
        const char* text = gui->tableCellText(cardTable, row, column);
        return text ? text : "";
    }
    // Whether the horse's name on row k is drawn in the highlight's green.
    bool nameDrawnGreen(int k) {
        // Row k is found from the first visible line, so this works on a scrolled table too. The
        // upper half of the row is scanned, 120 pixels wide from the name column: with 18 pixel
        // rows and no scrolling, row 2 is searched from 36 to 44 pixels below the table's top.
        guiTable* table = gui->findTable(cardTable);
        const int pitch = table->totalHeight() / table->rowCount();
        const int top = table->y() + (k - table->firstVisibleLine()) * pitch;
        const int left = table->x() + table->columnOffset(3);
        for (int y = top; y < top + pitch / 2; ++y)
            for (int x = left; x < left + 120; ++x) {
                const std::uint32_t c = screenPixel(x, y);
                // Red and blue must be low as well as green high, otherwise white or light grey
                // text would count as green.
                if (greenOf(c) > 180 && redOf(c) < 90 && blueOf(c) < 90) return true;
            }
        return false;
    }
    std::string message() const {
        const guiTimedMessage* m = gui->timedMessage();
        return m ? m->text : "";
    }
    // The finishers' names of card n of the book, in finish order.
    std::vector<std::string> finishers(int n) {
        formCardView view;
        // An EXPECT, because gtest's ASSERT macros need a function that returns void.
        EXPECT_TRUE(game->getCardView(n, view));
        std::vector<std::string> names;
        // finishOrder gives the runner in place k, and names are stored by runner: if
        // finishOrder[1] is 5, the list starts with name[5].
        for (int k = 1; k <= view.card.runners; ++k)
            names.push_back(view.name[view.finishOrder[k]]);
        return names;
    }
    std::vector<std::string> shownFinishers() {
        std::vector<std::string> names;
        // Row 0 is the header and is part of the count, hence the strict comparison: a table of
        // four rows shows three finishers.
        for (int k = 1; k < gui->tableRowCount(cardTable); ++k) names.push_back(cell(k, 3));
        return names;
    }
    // A directory iterator gives no fixed order, so the tests compare names only while there is
    // one file and otherwise just count.
    std::vector<std::string> exportFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(exportFolder()))
            names.push_back(entry.path().filename().string());
        return names;
    }
    // Sets the text of the name box directly and then clicks export, so even names that would be
    // awkward to type reach the export code unchanged.
    screenId exportAs(const char* name) {
        gui->setInputBoxText(1, name);
        return clickButton(60);
    }
};

TEST_F(formViewer, ACardByNumberStandsAloneWithoutPaging) {
    gameSetupBlock.params.cardNumber = 2;
    show();
    ASSERT_TRUE(gui->hasTable(cardTable));
    EXPECT_EQ(shownFinishers(), finishers(2));
    EXPECT_FALSE(gui->hasButton(15));
    EXPECT_FALSE(gui->hasButton(16));
    EXPECT_FALSE(gui->hasPicture(1)) << "no export panel for a card alone";
    EXPECT_EQ(gui->buttonState(58), 4) << "the card holds its race";
    EXPECT_EQ(gameSetupBlock.params.cardNumber, 0) << "the argument is taken once";
    screenshot("form_card_single");
}

TEST_F(formViewer, TheBookOpensOnTheNewestAndPagesToTheFirst) {
    showBook();
    EXPECT_EQ(shownFinishers(), finishers(3));
    EXPECT_EQ(gui->buttonState(16), 2) << "dimmed at the newest";
    EXPECT_EQ(gui->buttonState(15), 4);
    EXPECT_EQ(gui->inputBoxState(1) != 0, true) << "the export name shows";
    screenshot("form_card_book");
    // Button 15 goes to older cards and 16 to newer ones. State 4 takes clicks; state 2 is drawn
    // dimmed and ignores them.
    clickButton(15);
    EXPECT_EQ(shownFinishers(), finishers(2));
    EXPECT_EQ(gui->buttonState(15), 4);
    EXPECT_EQ(gui->buttonState(16), 4);
    clickButton(15);
    EXPECT_EQ(shownFinishers(), finishers(1));
    EXPECT_EQ(gui->buttonState(15), 2) << "dimmed at the first";
    clickButton(15);
    EXPECT_EQ(shownFinishers(), finishers(1)) << "a dimmed button does nothing";
    screenshot("form_card_first");
}

TEST_F(formViewer, AnEmptySearchSaysSoAndShowsNoCard) {
    // A query that matches nothing differs from a card that fails to load: here the player gets a
    // message.
    gameSetupBlock.params.horseQuery = "Nobody Of That Name";
    show();
    EXPECT_FALSE(gui->hasTable(cardTable));
    EXPECT_EQ(message(), locText(448));
    EXPECT_EQ(gui->buttonState(15), 0);
    EXPECT_EQ(gui->buttonState(16), 0);
    EXPECT_EQ(gui->buttonState(60), 0);
    EXPECT_EQ(gui->buttonState(58), 0) << "no race to replay";
    screenshot("form_card_empty");
}

TEST_F(formViewer, ACardThatDoesNotLoadShowsNothing) {
    // The book ends at 3, so card 9 cannot be loaded.
    gameSetupBlock.params.cardNumber = 9;
    show();
    EXPECT_FALSE(gui->hasTable(cardTable));
    EXPECT_FALSE(gui->hasButton(15));
}

TEST_F(formViewer, ARowLeadsToItsHorseTrainerAndJockey) {
    showBook();
    formCardView view;
    ASSERT_TRUE(game->getCardView(3, view));
    // Row 1 shows the winner, so the expected ids are looked up under the winner's runner number
    // and not under 1.
    const int r = view.finishOrder[1];
    EXPECT_EQ(clickCell(1, 3), screenHorseData);
    EXPECT_EQ(gameSetupBlock.params.horseId, view.card.horseId[r]);
    EXPECT_EQ(clickCell(1, 4), screenStablePage);
    EXPECT_EQ(gameSetupBlock.params.personId, view.trainerRow[r]);
    EXPECT_EQ(clickCell(1, 7), screenJockeyPage);
    EXPECT_EQ(gameSetupBlock.params.personId, view.card.jockeyId[r]);
    EXPECT_EQ(clickCell(1, 6), 0) << "the weight leads nowhere";
}

TEST_F(formViewer, BackFromAHorseShowsTheSamePage) {
    showBook();
    clickButton(15);
    ASSERT_EQ(shownFinishers(), finishers(2));
    ASSERT_EQ(clickCell(1, 3), screenHorseData);
    // Stands for the trip to the horse's page and back. The pop has to restore what the viewer was
    // showing.
    pushScreen(screenHorseData);
    ASSERT_TRUE(popScreen());
    gameSetupBlock.params.horseQuery.clear();  // arguments are not in the history
    show();
    EXPECT_EQ(shownFinishers(), finishers(2));
    // Both buttons are live, so the viewer is back in the middle of the three cards and not on
    // card 2 shown alone.
    EXPECT_EQ(gui->buttonState(15), 4);
    EXPECT_EQ(gui->buttonState(16), 4);
}

TEST_F(formViewer, BackFromAHorseShowsTheCardShownAlone) {
    gameSetupBlock.params.cardNumber = 1;
    show();
    ASSERT_EQ(clickCell(2, 3), screenHorseData);
    pushScreen(screenHorseData);
    // The card number was used up by the first show(), so the next one can know the card only from
    // the history.
    ASSERT_TRUE(popScreen());
    show();
    EXPECT_EQ(shownFinishers(), finishers(1));
}

TEST_F(formViewer, TheLineHeadersNameOnlyTheCallPoints) {
    struct headerCase {
        int points[5];
        const char* positions;
        const char* sectionals;
    };
    // A zero point gets no name, but separators remain: 2, 4, 0, 0, 6 gives "2f,4f," with nothing
    // after the last comma. The closing Fin appears in the case with 9 and 10 as its last two
    // points, and not where 6 follows a zero.
    const headerCase cases[] = {
        {{0, 0, 0, 0, 0}, "Pos ()", "Sectionals (,Time)"},
        {{2, 4, 0, 0, 6}, "Pos (2f,4f,)", "Sectionals (2f,4f,,Time)"},
        {{2, 5, 0, 9, 10}, "Pos (2f,5f,Fin)", "Sectionals (2f,5f,Fin,Time)"},
    };
    for (const headerCase& c : cases) {
        // The viewer's own card is loaded afresh for each case, then its call points are
        // overwritten. cardLoaded tells the viewer to show that card as it is instead of fetching
        // one.
        ASSERT_TRUE(game->getNewestCardView(viewerCard()));
        std::copy(c.points, c.points + 5, viewerCard().callPoints);
        gameSetupBlock.params.cardLoaded = 1;
        show();
        EXPECT_EQ(cell(0, 8), c.positions);
        EXPECT_EQ(cell(0, 9), c.sectionals);
    }
}

TEST_F(formViewer, ACardLoadedByTheCallerIsOneOfOne) {
    ASSERT_TRUE(game->getCardView(1, viewerCard()));
    gameSetupBlock.params.cardLoaded = 1;
    show();
    EXPECT_EQ(shownFinishers(), finishers(1));
    // A card handed over by the caller has no neighbours, so neither paging button is shown, not
    // even dimmed.
    EXPECT_EQ(gui->buttonState(15), 0);
    EXPECT_EQ(gui->buttonState(16), 0);
}

TEST_F(formViewer, TheDefaultExportNameDescribesTheRace) {
    formCardView card;
    ASSERT_TRUE(game->getNewestCardView(card));
    // These fields are overwritten to make the name predictable: the date, then 6f, the text for
    // race type 1, the currency with 4000, and (9) for the runners.
    card.card.distance = 6;
    card.card.raceType = 1;
    card.card.prize = 4000;
    card.card.runners = 9;
    const std::string name = exportRaceName(card, 27, 12, 2026);
    EXPECT_EQ(name, std::string("27-12-2026_6f_") + locText(452) + "_" + game->getCurrencyText() +
                        "4000_(9)");
    EXPECT_NE(name.find("6f"), std::string::npos);
}

TEST_F(formViewer, TypedNamesAreMadeSafe) {
    // Path separators, the characters : * ? and bytes outside ASCII are dropped, and outer spaces
    // are trimmed. Dots stay, so "../../x" becomes "....x", but a name of dots alone comes out
    // empty. The pound sign stands in its own literal because a hex escape would otherwise swallow
    // the digits of 500.
    const std::pair<const char*, const char*> cases[] = {
        {"My race (1)", "My race (1)"},
        {"../../x", "....x"},
        {"/etc/passwd", "etcpasswd"},
        {"a\\b:c*d?e", "abcde"},
        {"\xc2\xa3"
         "500 race",
         "500 race"},
        {"  padded  ", "padded"},
        {"", ""},
        {"...", ""},
        {"//", ""},
    };
    for (const auto& [typed, safe] : cases) EXPECT_EQ(safeExportName(typed), safe) << typed;
    // Long names are cut at 100 characters.
    EXPECT_EQ(safeExportName(std::string(300, 'a').c_str()).size(), 100u);
}

TEST_F(formViewer, AnExportReadsBackAsTheSameCardInAFreshGame) {
    showBook();
    const std::string offered = gui->inputBoxText(1);
    EXPECT_NE(offered.find("f_"), std::string::npos) << offered;
    clickButton(60);
    EXPECT_EQ(message(), locText(449));
    const fs::path file = exportFolder() / (offered + ".grac");
    ASSERT_TRUE(fs::exists(file)) << file;
    EXPECT_EQ(exportFiles().size(), 1u) << "no temporary file stays";
    formCardView exported;
    // Read before the game is destroyed, as the fresh game does not have this card to compare
    // with.
    ASSERT_TRUE(game->getCardView(3, exported));

    destroyGame();
    const std::string folder = user.path().string() + "/";
    game = createGame(1, 1, 1, 0, 0, 0, 0, 0, 1, folder.c_str(), 2);
    ASSERT_NE(game, nullptr);
    // The global has to follow the fixture's pointer, so that both name the new game.
    pGameEngine = game;
    formCardView imported;
    int version = 0;
    char comment[64] = {};
    ASSERT_NE(
        game->importRaceFile(imported, file.string().c_str(), version, comment, sizeof comment), 0);
    EXPECT_EQ(imported.courseId, exported.courseId);
    EXPECT_EQ(imported.card.runners, exported.card.runners);
    EXPECT_EQ(imported.card.distance, exported.card.distance);
    EXPECT_EQ(imported.winnerTime, exported.winnerTime);
    // k serves twice here: as a finishing place for finishOrder and as a runner number for the
    // names.
    for (int k = 1; k <= exported.card.runners; ++k) {
        EXPECT_EQ(imported.finishOrder[k], exported.finishOrder[k]) << k;
        EXPECT_STREQ(imported.name[k], exported.name[k]) << k;
    }
}

TEST_F(formViewer, UnsafeOrTakenNamesWriteNothingOutsideOrOver) {
    showBook();
    exportAs("../../x");
    EXPECT_EQ(message(), locText(449));
    // Taken literally, the typed name would climb out of exports/gameraces into the user folder.
    // This checks that folder and the one above it.
    EXPECT_FALSE(fs::exists(user.path() / "x.grac"));
    EXPECT_FALSE(fs::exists(user.path().parent_path() / "x.grac"));
    EXPECT_EQ(exportFiles(), std::vector<std::string>{"....x.grac"});

    for (const char* bad : {"", "...", "/"}) {
        // Blanks the message first, or the 450 left by the previous bad name would satisfy the
        // check.
        gui->showTimedMessage("", 0, 0, 0);
        exportAs(bad);
        EXPECT_EQ(message(), locText(450)) << bad;
    }
    const fs::path taken = exportFolder() / "taken.grac";
    testing_support::writeFile(taken.string(), "kept");
    exportAs("taken");
    EXPECT_EQ(message(), locText(450));
    EXPECT_EQ(testing_support::readFile(taken.string()), "kept");
    // The two files are the first export and the one written by hand; the refused names added
    // none.
    EXPECT_EQ(exportFiles().size(), 2u) << "no temporary file stays";
    screenshot("form_card_export");
}

TEST_F(formViewer, TheReplayButtonAnswersTheRaceView) {
    showBook();
    ASSERT_EQ(gui->buttonState(58), 4);
    EXPECT_EQ(clickButton(58), screenRaceView);
}

}  // namespace

namespace {

TEST_F(formViewer, AHorsesWinsOnlyWithTheWonFilter) {
    formCardView newest;
    ASSERT_TRUE(game->getCardView(3, newest));
    const std::string winner = newest.name[newest.finishOrder[1]];
    formFilters = formFilterSet();
    formFilters.position = 1;
    gameSetupBlock.params.horseQuery = winner;
    show();
    // The filters are global, so they are put back for later tests. This comes before the
    // assertion, which would leave the test on failure.
    formFilters = formFilterSet();
    ASSERT_TRUE(gui->hasTable(cardTable));
    EXPECT_EQ(cell(1, 3), winner);
    EXPECT_TRUE(nameDrawnGreen(1)) << "the searched horse stands out";
    EXPECT_FALSE(nameDrawnGreen(2));
    screenshot("form_card_filtered");
}

}  // namespace
