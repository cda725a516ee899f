// The race result screen, and the race day's results once a race is run.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game_interface_b_world.h"
#include "gui/gui_table.h"
#include "gui/gui_texts.h"
#include "platform/key_codes.h"
#include "race_day_fixture.h"
#include "race_day_panels.h"
#include "race_view/race_view.h"
#include "screens/race_result_screen.h"

namespace {

constexpr float boardX = 700;

class raceResult : public raceDayTest {
  protected:
    void runRace() { settleRace(); }
    void showResult() {
        buildScreen(screenRaceResult, buildRaceResultScreen, updateRaceResultScreen);
        frames(3);
    }
    // Turns a null cell text into an empty string, because a std::string must not be built from a
    // null pointer.
    std::string cell(std::int32_t table, int row, int column) {
        const char* text = gui->tableCellText(table, row, column);
        return text ? text : "";
    }
    // Presses Escape on the first frame and gives the first screen asked for, or 0 if none was.
    // Older answers are cleared first, so they cannot be mistaken for this one.
    screenId leave() {
        answers.clear();
        frames(4, [&](int f) {
            if (f == 0) tap(HGEK_ESCAPE);
        });
        return answers.empty() ? 0 : answers.front();
    }
};

TEST_F(raceResult, ASingleShowsItsNetAndThePlayersTotal) {
    startGame(1);
    buildScreen();
    frames(2);
    int stake = 100;
    bool placed = false;
    // The runner that stands first in the odds order, read once the race day screen has run its
    // frames.
    const int runner = theRaceDay.oddsOrder[1];
    game->betOnCurrentRace(1, raceDay::card(), runner, 0, 2, stake, placed);
    ASSERT_TRUE(placed);
    runRace();
    showResult();
    ASSERT_EQ(gui->tableRowCount(1), 3) << "name, bet and total";
    EXPECT_EQ(cell(1, 1, 2), game->getPlayerName(1));
    // rfind with position 0 looks only at the start of the text, so the bet must begin with its
    // race number.
    EXPECT_EQ(cell(1, 2, 4).rfind("(r1) ", 0), 0u) << cell(1, 2, 4);
    int betStake = 0, type = 0, returns = 0;
    ASSERT_TRUE(game->getPlayerRaceBet(1, meeting, race, 1, betStake, type, returns));
    const int net = returns - 200;  // each way: two bets of 100
    // A net of exactly 0 takes the plus sign. Returns of 350 on the 200 staked show as + 150, and
    // no returns as - 200.
    const std::string sign = net < 0 ? "- " : "+ ";
    EXPECT_EQ(cell(1, 2, 5), sign + game->getCurrencyText() + std::to_string(std::abs(net)));
    // With a single bet, the total's net equals the net of that bet.
    EXPECT_EQ(cell(1, 3, 5), cell(1, 2, 5));
    char total[300];
    std::snprintf(total, sizeof total, "%s staked %s%i and got back %s%i", game->getPlayerName(1),
                  game->getCurrencyText(), 200, game->getCurrencyText(), returns);
    EXPECT_EQ(cell(1, 3, 3), total);
    EXPECT_EQ(gui->tableRowCount(2), 0) << "no multiples";
    // The button depends on the day having events, so the expectation asks the game instead of
    // assuming either way.
    EXPECT_EQ(gui->hasButton(127), game->getDayEventCount() > 0);
    EXPECT_TRUE(gui->hasTable(raceDay::resultsTable));
    {
        // Today's results stand to the right of both bet tables.
        const guiTable* results = gui->findTable(raceDay::resultsTable);
        ASSERT_NE(results, nullptr);
        for (std::int32_t id : {1, 2}) {
            const guiTable* bets = gui->findTable(id);
            ASSERT_NE(bets, nullptr) << id;
            // The right edge of each bet table must end before the results begin, even when the
            // table has no rows.
            EXPECT_LT(bets->x() + bets->width(), results->x()) << "table " << id;
        }
        // The form-book button stands below the result panel's lower edge.
        const guiTable* panel = gui->findTable(4);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(gui->hasButton(26));
        // Measured from the visible height of the panel, with at least 4 pixels between its edge
        // and the button.
        EXPECT_GE(gui->buttonRect(26).top, panel->y() + panel->visibleHeight() + 4);
    }
    screenshot("race_result");
    EXPECT_EQ(leave(), screenContinueRaceDay) << "no runner of a player";
}

TEST_F(raceResult, NamesShowAndTotalsAndLegsAreWholeWithTwoPlayers) {
    startGame(2);
    buildScreen();
    frames(2);
    int stake = 5000;
    bool placed = false;
    // Only player 2 bets, so both tables hold one player's block and the first name row must be
    // player 2's, not player 1's.
    game->betOnCurrentRace(2, raceDay::card(), theRaceDay.oddsOrder[1], 0, 1, stake, placed);
    ASSERT_TRUE(placed);
    meetingView view = raceDay::meeting();
    // Legs count from 1, entry 0 is unused, and zeros fill the places after the last leg. The
    // multiple takes runner 1 in this race and in the next, which has not been run when the result
    // shows.
    const int legRaces[7] = {0, race, race + 1, 0, 0, 0, 0};
    const int legRunners[7] = {0, 1, 1, 0, 0, 0, 0};
    int multipleStake = 1000;
    game->betMultiple(2, meeting, 5, multipleStake, placed, view, legRaces, legRunners);
    ASSERT_TRUE(placed);
    runRace();
    showResult();

    ASSERT_EQ(gui->tableRowCount(1), 3);
    EXPECT_EQ(cell(1, 1, 2), game->getPlayerName(2));
    guiTable* singles = gui->findTable(1);
    // A name column without width would put both offsets at the same place.
    EXPECT_GT(singles->columnOffset(3), singles->columnOffset(2)) << "the name column is drawn";
    int betStake = 0, type = 0, returns = 0;
    ASSERT_TRUE(game->getPlayerRaceBet(2, meeting, race, 1, betStake, type, returns));
    char total[300];
    std::snprintf(total, sizeof total, "%s staked %s%i and got back %s%i", game->getPlayerName(2),
                  game->getCurrencyText(), 5000, game->getCurrencyText(), returns);
    EXPECT_EQ(cell(1, 3, 3), total);

    // Name, the multiple's two rows, total.
    ASSERT_EQ(gui->tableRowCount(2), 4);
    EXPECT_EQ(cell(2, 1, 2), game->getPlayerName(2));
    // Row 3 is the second of the multiple's two rows and lists its legs. Dots would mean that the
    // text was cut to fit, and the next race's number shows that the second leg is there.
    const std::string legs = cell(2, 3, 3);
    EXPECT_EQ(legs.find("..."), std::string::npos) << legs;
    EXPECT_NE(legs.find("(r" + std::to_string(race + 1) + ") "), std::string::npos) << legs;
    EXPECT_EQ(cell(2, 4, 3).find("..."), std::string::npos) << cell(2, 4, 3);
    screenshot("race_result_two_players");
    // The name rows in the name colour, on the screen.
    for (std::int32_t id : {1, 2}) {
        SCOPED_TRACE(id);
        guiTable* table = gui->findTable(id);
        // The height of one row, so that the scan below covers just the first row, where the name
        // stands.
        const int pitch = table->totalHeight() / table->rowCount();
        int named = 0;
        for (int y = table->y(); y < table->y() + pitch; ++y)
            for (int x = table->x() + 30; x < table->x() + 120; ++x) {
                const std::uint32_t p = screenPixel(x, y);
                // Counts a pixel as name colour when green is strong and both red and blue are
                // weak. More than 20 of them are wanted, so a few stray pixels do not pass for a
                // name.
                named += greenOf(p) > 150 && redOf(p) < 90 && blueOf(p) < 90 ? 1 : 0;
            }
        EXPECT_GT(named, 20) << "the name is drawn";
    }
}

TEST_F(raceResult, AForecastsTwoNamesStopShortOfItsBet) {
    startGame(1);
    buildScreen();
    frames(2);
    // Two names as long as names go, too long together for the column.
    const raceCardView& card = raceDay::card();
    // renameHorse answers null when it accepts the name. Both horses are renamed before the bet is
    // placed and shown.
    ASSERT_EQ(game->renameHorse(card.horseId[1], "Squire Grenadiers"), nullptr);
    ASSERT_EQ(game->renameHorse(card.horseId[2], "Brecon Goldmakers"), nullptr);
    const int first = 1, second = 2;
    int stake = 100;
    bool placed = false;
    // This bet takes two runners, and both names have to share one column.
    game->betOnCurrentRace(1, raceDay::card(), first, second, 4, stake, placed);
    ASSERT_TRUE(placed);
    runRace();
    showResult();
    // No letter in the last pixels before the bet's column on its row.
    guiTable* singles = gui->findTable(1);
    int w = 0, h = 0;
    // Reads the table's own rows image instead of the screen, so positions count from the table's
    // corner and columnOffset needs no table x added.
    const std::vector<std::uint32_t> rows =
        readTargetPixels(engine, singles->rowsImage()->target(), &w, &h);
    const int gapEnd = singles->columnOffset(4);
    int ink = 0;
    for (int y = 18; y < 36 && y < h; ++y)
        for (int x = gapEnd - 6; x < gapEnd; ++x) {
            const std::uint32_t c = rows[static_cast<size_t>(y) * w + x];
            // A pixel counts as ink as soon as one of its three colours is brighter than 0x60,
            // whatever the colour of the text.
            if ((c >> 16 & 0xFF) > 0x60 || (c >> 8 & 0xFF) > 0x60 || (c & 0xFF) > 0x60) ++ink;
        }
    EXPECT_EQ(ink, 0) << cell(1, 2, 3);
    screenshot("race_result_forecast");
}

// A riding order and the screen that leaving the result should then lead to.
struct orderCase {
    int order;
    screenId next;
};

class raceResultLeaving : public raceResult, public ::testing::WithParamInterface<orderCase> {};

TEST_P(raceResultLeaving, WithoutBetsThereAreNoRowsAndOrdersLeadToTheJockeysWord) {
    const orderCase c = GetParam();
    startGame(1);
    giveRunners(1, {1});
    // The order is stored before the race is run, and no bet is placed. What Escape leads to then
    // depends on the order alone.
    ASSERT_TRUE(game->setRidingOrder(meeting, race, 1, 1, c.order));
    buildScreen();
    frames(2);
    runRace();
    showResult();
    EXPECT_EQ(gui->tableRowCount(1), 0);
    EXPECT_EQ(gui->tableRowCount(2), 0);
    EXPECT_EQ(leave(), c.next) << c.order;
}

// Orders 3 and 8 have a jockey report back. Order 9, where the player rides, and order 0, where
// none is given, go straight on with the race day.
INSTANTIATE_TEST_SUITE_P(Orders, raceResultLeaving,
                         ::testing::Values(orderCase{3, screenJockeyFeedback},
                                           orderCase{8, screenJockeyFeedback},
                                           orderCase{9, screenContinueRaceDay},
                                           orderCase{0, screenContinueRaceDay}));

TEST_F(raceResult, TheRaceDayListsTodaysResultsAndARowOpensItsCard) {
    startGame(1);
    giveRunners(1, {1});
    runRace();
    nextRace();
    // The second race gets an own runner too, so that the orders panel is present and the results
    // take the narrower place beside it.
    giveRunners(1, {2});
    buildScreen();
    frames(2);
    ASSERT_TRUE(gui->hasTable(raceDay::resultsTable));
    guiTable* results = gui->findTable(raceDay::resultsTable);
    ASSERT_EQ(theRaceDay.ownRunnerCount, 1);
    EXPECT_EQ(results->x(), 305) << "beside the orders panel";
    EXPECT_EQ(results->width(), 308);
    // The race just run has the newest card, whose number equals the count of cards. Row 1 is the
    // race's heading and carries that number, while row 2 is a placing and carries 0, so a click
    // on it opens nothing.
    EXPECT_EQ(theRaceDay.resultRowCard[1], game->getFormCardCount());
    EXPECT_EQ(theRaceDay.resultRowCard[2], 0);
    EXPECT_NE(cell(raceDay::resultsTable, 1, 2).find("ran)"), std::string::npos);
    EXPECT_EQ(cell(raceDay::resultsTable, 2, 2).rfind("    1    ", 0), 0u);
    screenshot("race_day_results");
    frames(4, [&](int f) {
        if (f == 0) clickRow(raceDay::resultsTable, 2, 400);  // a placing: nothing
    });
    EXPECT_TRUE(answers.empty());
    frames(4, [&](int f) {
        if (f == 0) clickRow(raceDay::resultsTable, 1, 400);
    });
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.back(), screenFormCard);
    EXPECT_EQ(gameSetupBlock.params.cardNumber, game->getFormCardCount());
    (void)boardX;
}

TEST_F(raceResult, WithoutOwnRunnersTheResultsTakeTheWiderPlace) {
    startGame(1);
    runRace();
    nextRace();
    buildScreen();
    frames(2);
    ASSERT_EQ(theRaceDay.ownRunnerCount, 0);
    // Without an orders panel the list starts 200 pixels further left than beside one and is 500
    // wide instead of 308.
    guiTable* results = gui->findTable(raceDay::resultsTable);
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->x(), 105);
    EXPECT_EQ(results->width(), 500);
}

}  // namespace

TEST_F(raceResult, TodaysResultsStayClearOfTheirScrollBar) {
    startGame(1);
    // Five races are run and left behind. The sixth is run after the loop without moving on, so it
    // is the one the result screen shows while the list holds all six.
    for (int k = 0; k < 5; ++k) {
        runRace();
        nextRace();
    }
    runRace();
    showResult();
    const guiTable* results = gui->findTable(raceDay::resultsTable);
    ASSERT_NE(results, nullptr);
    // The comparison below needs a scroll bar, so the test stops here if the list has none.
    ASSERT_GT(results->scrollBarX(), 0) << "a list long enough to scroll";
    ASSERT_NE(results->style(1), nullptr);
    for (int r = 1; r <= results->rowCount(); ++r) {
        const std::string text = cell(raceDay::resultsTable, r, 2);
        // The text's right end is its width in the table's first style plus the table's x and 4
        // pixels.
        EXPECT_LT(results->x() + 4 + results->style(1)->measure(text.c_str()),
                  results->scrollBarX())
            << text;
    }
    screenshot("race_result_scrolled_results");
}
