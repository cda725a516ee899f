// The race day's betting panel: the odds board, the slip, maximum stakes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "gui/gui_texts.h"
#include "race_day_fixture.h"
#include "race_day_panels.h"
#include "util/text_format.h"

namespace {

// Screen points: an x inside a row of the odds board, a point on the closed type list, and the
// upper edge from which the opened list's rows are reckoned.
constexpr float boardX = 700, typeX = 250, typeY = 671, typeListTop = 663;
constexpr float submitX = 240, submitY = 752;

class raceDayBetting : public raceDayTest {
  protected:
    void SetUp() override {
        startGame(1);
        giveRunners(1, {1, 2});
        buildScreen();
        frames(2);
        ASSERT_GE(shownCard().runners, 5) << "each way needs five runners";
    }
    // Odds-board row, stake and bet type into the slip.
    void fillSlip(int row, const char* stake, int type) {
        // The click on the runner also puts the stake box into typing, so it has to come before
        // the keys.
        frames(4, [&](int f) {
            if (f == 0) clickRow(raceDay::oddsTable, row, boardX);
        });
        typeStake(stake);
        // Each digit and the closing Enter take two frames. For "50" the keys go in on frames 0, 2
        // and 4, and the 9 frames leave four more for the slip to take the stake.
        frames(2 * static_cast<int>(std::string(stake).size()) + 5);
        // The wheel goes one item a frame from the empty choice, so as many steps as the type's
        // number reach that type.
        stepList(typeX, typeY, type);
        frames(type + 2);
    }
    std::int64_t money() const { return game->getPlayerMoney(1); }
};

TEST_F(raceDayBetting, AWinBetOf100StrikesOneSingleAndEmptiesTheSlip) {
    const std::int64_t before = money();
    // Board rows are sorted by odds, so row 3 need not be runner 3; oddsOrder turns the row into
    // the card number.
    const int runner = theRaceDay.oddsOrder[3];
    EXPECT_EQ(gui->buttonState(raceDay::submitButton), 1);
    frames(4, [&](int f) {
        if (f == 0) clickRow(raceDay::oddsTable, 3, boardX);
    });
    EXPECT_EQ(theRaceDay.betSelection1, runner);
    EXPECT_EQ(gui->inputBoxState(raceDay::stakeBox), 2);
    EXPECT_EQ(gui->buttonState(raceDay::submitButton), 1) << "no stake nor type yet";
    typeStake("100");
    // "100" and Enter go in on frames 0, 2, 4 and 6, so 11 frames see the stake ended.
    frames(11);
    EXPECT_EQ(theRaceDay.stake, 100);
    EXPECT_EQ(gui->buttonState(raceDay::submitButton), 1) << "no type yet";
    stepList(typeX, typeY, 1);
    frames(3);
    EXPECT_EQ(theRaceDay.betType, 1);
    EXPECT_EQ(gui->buttonState(raceDay::submitButton), 4);
    screenshot("race_day_slip");
    frames(6, [&](int f) {
        if (f == 0) clickAt(submitX, submitY);
        if (f == 2) moveTo(900, 600);
    });
    EXPECT_EQ(theRaceDay.singlesCount, 1);
    // The bet is counted in the game itself as well as in the panel, so a slip that only looked
    // struck would fail here.
    EXPECT_EQ(game->countPlayerSingles(1, game->getDay(), meeting, race), 1);
    EXPECT_EQ(money(), before - 100);
    // A struck bet clears the runner, the stake and the type together and takes the stake box out
    // of typing.
    EXPECT_EQ(theRaceDay.betSelection1, 0);
    EXPECT_EQ(theRaceDay.stake, 0);
    EXPECT_EQ(theRaceDay.betType, 0);
    EXPECT_EQ(gui->inputBoxState(raceDay::stakeBox), 0);
    EXPECT_TRUE(gui->hasTable(raceDay::betsTable));
    EXPECT_EQ(gui->tableRowCount(raceDay::betsTable), 1);
    screenshot("race_day_bet_struck");
}

TEST_F(raceDayBetting, LongBetTextsAndLegsShowWhole) {
    int stake = 25000;
    bool placed = false;
    // Both bets go straight to the game, past the slip, so the panel shows them only once the
    // screen is built again below.
    game->betOnCurrentRace(1, raceDay::card(), theRaceDay.oddsOrder[1], theRaceDay.oddsOrder[2], 4,
                           stake, placed);
    ASSERT_TRUE(placed);
    meetingView view = raceDay::meeting();
    // The four legs are this race and the three after it: with race 1 current, the meeting must
    // have at least 4 races.
    ASSERT_GE(view.raceCount, race + 3);
    // Legs are counted from 1, so slot 0 stays empty, and the zeros after the fourth leg mark
    // unused places.
    const int legRaces[7] = {0, race, race + 1, race + 2, race + 3, 0, 0};
    const int legRunners[7] = {0, 1, 1, 1, 1, 0, 0};
    int multipleStake = 10000;
    game->betMultiple(1, meeting, 6, multipleStake, placed, view, legRaces, legRunners);
    ASSERT_TRUE(placed);
    buildScreen();
    frames(2);
    // Two bets fill three rows: the forecast in row 1, the multiple in row 2 and its legs in row
    // 3.
    ASSERT_EQ(gui->tableRowCount(raceDay::betsTable), 3);
    // The reverse forecast's total and the multiple's type, whole.
    for (const auto& [row, column] : {std::pair{1, 3}, std::pair{2, 3}}) {
        const std::string text = gui->tableCellText(raceDay::betsTable, row, column);
        EXPECT_FALSE(text.empty()) << row;
        EXPECT_EQ(text.find("..."), std::string::npos) << row << ": " << text;
    }
    // The legs run on to the table's edge: the fourth one shows.
    const std::string legs = gui->tableCellText(raceDay::betsTable, 3, 2);
    // A leg names its race as "(r4)" for race 4; finding the last one shows that the line was not
    // cut before its end.
    EXPECT_NE(legs.find("(r" + std::to_string(race + 3) + ")"), std::string::npos) << legs;
    screenshot("race_day_long_bets");
}

TEST_F(raceDayBetting, EachWayTakesTwiceTheStake) {
    const std::int64_t before = money();
    // A stake of 50 is laid twice, once to win and once for a place, so 100 leaves the purse, yet
    // the game counts a single bet.
    fillSlip(2, "50", 2);
    EXPECT_EQ(theRaceDay.betType, 2);
    frames(6, [&](int f) {
        if (f == 0) clickAt(submitX, submitY);
    });
    EXPECT_EQ(money(), before - 100);
    EXPECT_EQ(game->countPlayerSingles(1, game->getDay(), meeting, race), 1);
}

TEST_F(raceDayBetting, MaximumStakesFollowTheMoneyAndTheBetsTwoParts) {
    struct stakeCase {
        int type;
        std::int64_t money, stake;
    };
    // The outlay is capped at 250000 or at the money held, whichever is less, and types 2 and 4
    // split it into two equal parts. So 600000 gives 250000 for type 1 but 125000 for type 2, and
    // 9001 gives 4500 for type 2, the odd unit being dropped.
    const stakeCase cases[] = {
        {1, 600000, 250000},  {2, 600000, 125000}, {3, 600000, 250000}, {4, 600000, 125000},
        {1, 2000000, 250000}, {1, 9000, 9000},     {2, 9001, 4500},     {1, 0, 0},
    };
    for (const stakeCase& c : cases)
        EXPECT_EQ(raceDay::maxStakeFor(c.type, c.money), c.stake) << c.type << " " << c.money;
    // More than the cap, so that the cap and not the purse limits the stake.
    game->setAllPlayersMoney(600000);
    frames(4, [&](int f) {
        if (f == 0) clickRow(raceDay::oddsTable, 1, boardX);
    });
    ASSERT_EQ(gui->buttonState(raceDay::maxWinButton), 4);
    frames(6, [&](int f) {
        if (f == 0) clickAt(340, 728);
    });
    EXPECT_EQ(game->countPlayerSingles(1, game->getDay(), meeting, race), 1);
    // Only a range is checked: something was staked, but no more than the cap of 250000, so at
    // least 350000 is left.
    EXPECT_LT(money(), 600000);
    EXPECT_GE(money(), 600000 - 250000);
}

TEST_F(raceDayBetting, TheSlipsButtonsStandWhollyOnTheSlip) {
    // One runner is picked before the buttons are measured.
    frames(4, [&](int f) {
        if (f == 0) clickRow(raceDay::oddsTable, 1, boardX);
    });
    for (std::int32_t id : {raceDay::submitButton, raceDay::maxWinButton,
                            raceDay::maxEachWayButton, raceDay::maxStraightButton,
                            raceDay::maxReverseButton}) {
        const guiRect r = gui->buttonRect(id);
        // An empty rectangle could pass the four bounds below without a button being there, so the
        // height is checked first.
        ASSERT_GT(r.bottom, r.top) << id;
        EXPECT_GE(r.left, raceDay::slipLeft) << id;
        EXPECT_LE(r.right, raceDay::slipRight) << id;
        EXPECT_GE(r.top, raceDay::slipTop) << id;
        EXPECT_LE(r.bottom, raceDay::slipBottom) << id;
    }
    EXPECT_LE(gui->buttonRect(raceDay::maxWinButton).bottom,
              gui->buttonRect(raceDay::maxEachWayButton).top)
        << "the two rows do not overlap";
    screenshot("race_day_slip_buttons");
}

TEST_F(raceDayBetting, WithoutMoneyAMaximumStakeIsRefusedWithoutABet) {
    // The purse is emptied before the runner is picked, so the slip is filled by a player who
    // already has nothing.
    game->setAllPlayersMoney(0);
    frames(4, [&](int f) {
        if (f == 0) clickRow(raceDay::oddsTable, 1, boardX);
    });
    frames(3, [&](int f) {
        if (f == 0) clickAt(340, 728);
    });
    ASSERT_NE(gui->timedMessage(), nullptr);
    EXPECT_EQ(gui->timedMessage()->text, locText(341));
    {
        // Over the slip, whole on the screen.
        frames(1);
        const guiTimedMessage& m = *gui->timedMessage();
        EXPECT_GE(m.x, raceDay::slipLeft);
        EXPECT_LE(m.x + m.shownWidth + 12, raceDay::slipRight);
        EXPECT_GT(m.y, 560);
        EXPECT_LT(m.y, 620);
        screenshot("race_day_max_stake_refused");
    }
    // Unlike a struck bet, a refusal leaves the slip as it was: no single is counted and the
    // runner stays picked.
    EXPECT_EQ(game->countPlayerSingles(1, game->getDay(), meeting, race), 0);
    EXPECT_EQ(theRaceDay.betSelection1, theRaceDay.oddsOrder[1]) << "the selection stays";
}

TEST_F(raceDayBetting, TwoDifferentRunnersOfferForecastsAndTheSameTwiceDoesNot) {
    // The first click fills selection 1 and the second, four frames later, selection 2; the gap
    // lets the first be dealt with before the next arrives.
    frames(8, [&](int f) {
        if (f == 0) clickRow(raceDay::oddsTable, 1, boardX);
        if (f == 4) clickRow(raceDay::oddsTable, 2, boardX);
    });
    ASSERT_EQ(theRaceDay.betSelection2, theRaceDay.oddsOrder[2]);
    EXPECT_EQ(gui->buttonState(raceDay::maxStraightButton), 4);
    EXPECT_EQ(gui->buttonState(raceDay::maxReverseButton), 4);
    // With two different runners the win button goes back to 1 while both forecast buttons are at
    // 4: the two kinds of bet are not offered together.
    EXPECT_EQ(gui->buttonState(raceDay::maxWinButton), 1);
    // Six steps are more than the list has items, so the choice stops on the last one and its
    // number tells how many types are offered.
    stepList(typeX, typeY, 6);
    frames(9);
    EXPECT_EQ(gui->dropListSelection(raceDay::betTypeList), 4) << "four types";
    screenshot("race_day_forecast");

    // Opened, the list of four rows (19 pixels apart, 20 high) ends above
    // the screen's bottom edge.
    frames(3, [&](int f) {
        if (f == 0) clickAt(typeX, typeY);
    });
    screenshot("race_day_types_open");
    // The sum puts the lower edge 96 pixels below betTypeListY.
    EXPECT_LE(raceDay::betTypeListY + 19 * 4 + 20, gui->screenHeight());

    // A third click starts again; the same runner twice gets win and each way.
    frames(8, [&](int f) {
        if (f == 0) clickRow(raceDay::oddsTable, 3, boardX);
        if (f == 4) clickRow(raceDay::oddsTable, 3, boardX);
    });
    // Both selections now hold the new runner, so nothing is left over from the pair picked
    // before.
    ASSERT_EQ(theRaceDay.betSelection1, theRaceDay.oddsOrder[3]);
    ASSERT_EQ(theRaceDay.betSelection2, theRaceDay.oddsOrder[3]);
    EXPECT_EQ(gui->buttonState(raceDay::maxWinButton), 4);
    EXPECT_EQ(gui->buttonState(raceDay::maxStraightButton), 1);
    stepList(typeX, typeY, 6);
    frames(9);
    // The same six steps now stop at 2, since the list was filled afresh for the new pair.
    EXPECT_EQ(gui->dropListSelection(raceDay::betTypeList), 2) << "win and each way only";
}

TEST_F(raceDayBetting, SubmitWaitsForARunnerATypeAndAStake) {
    // Runner and type are in place and only the stake is zero, so the stake alone holds the button
    // back.
    fillSlip(1, "0", 1);
    EXPECT_EQ(gui->buttonState(raceDay::submitButton), 1) << "no stake";
    frames(3, [&](int f) {
        if (f == 0) clickAt(160, 670);  // into the stake box again
    });
    // The keys below count as a stake only while the box is being typed in, so the test stops here
    // if the click did not reach it.
    ASSERT_EQ(gui->inputBoxState(raceDay::stakeBox), 2);
    typeStake("20");
    frames(9);
    EXPECT_EQ(theRaceDay.stake, 20);
    EXPECT_EQ(gui->buttonState(raceDay::submitButton), 4);
}

// Digits typed and the list clicked straight away: that click both ends the
// stake and opens the list, so the next click picks the type.
TEST_F(raceDayBetting, TheClickThatEndsTheStakeOpensTheTypeList) {
    frames(4, [&](int f) {
        if (f == 0) clickRow(raceDay::oddsTable, 2, boardX);
    });
    ASSERT_EQ(gui->inputBoxState(raceDay::stakeBox), 2);
    // The keys are queued without the Enter that typeStake adds, so the box is still being typed
    // in when the list is clicked.
    pendingKeys = "150";
    frames(7);
    frames(3, [&](int f) {
        if (f == 0) clickAt(typeX, typeY);
    });
    EXPECT_EQ(theRaceDay.stake, 150);
    ASSERT_TRUE(gui->anyDropListOpen()) << "the first click on the list opens it";
    frames(2);
    screenshot("race_day_types_open_after_stake");
    frames(3, [&](int f) {
        // Rows of the open list are 19 pixels apart: 663 + 38 + 4 = 705, four pixels into the row
        // of type 2.
        if (f == 0) clickAt(typeX, typeListTop + 19.0f * 2 + 4);
    });
    EXPECT_EQ(theRaceDay.betType, 2);
    EXPECT_EQ(gui->buttonState(raceDay::submitButton), 4);
}

// The board is drawn again on a card changed in place.
class raceDayBoard : public raceDayBetting {
  protected:
    // Changes the live card and draws the board from it inside one frame. The canvas has to be
    // bound before the drawing, and the change has to come before it too, as the board is made
    // from the card. The second frame changes nothing.
    void redraw(const std::function<void(raceCardView&)>& change) {
        frames(2, [&](int f) {
            if (f != 0) return;
            gui->bindCanvas();
            change(raceDay::card());
            raceDay::drawOddsBoard();
        });
    }
    std::string cell(int row, int column) {
        const char* text = gui->tableCellText(raceDay::oddsTable, row, column);
        return text ? text : "";
    }
};

TEST_F(raceDayBoard, EqualOddsKeepCardOrderAndAFavouriteMarkIsNoNewPrice) {
    redraw([](raceCardView& c) {
        c.runners = 3;
        const struct {
            float value;
            const char* now;
            const char* before;
        } prices[] = {{0, "", ""}, {5, "5/1", "5/1"}, {2, "2/1F", "2/1"}, {2, "2/1jf", "5/2"}};
        // Runners count from 1, so the first entry of the prices is only a filler.
        for (int r = 1; r <= 3; ++r) {
            c.priceValue[r] = prices[r].value;
            copyTextBounded(c.priceText[r], sizeof c.priceText[r], prices[r].now);
            copyTextBounded(c.previousPriceText[r], sizeof c.previousPriceText[r],
                            prices[r].before);
        }
    });
    // Runners 2 and 3 both stand at 2 and keep their card order, ahead of runner 1 at 5.
    EXPECT_EQ(theRaceDay.oddsOrder[1], 2);
    EXPECT_EQ(theRaceDay.oddsOrder[2], 3);
    EXPECT_EQ(theRaceDay.oddsOrder[3], 1);
    EXPECT_EQ(cell(1, 2), "") << "2/1F after 2/1 is the same price";
    EXPECT_EQ(cell(1, 3), "2/1F");
    // Row 2 is runner 3, whose price really moved from 5/2 to 2/1, so the old one is shown. The
    // mark "jf" plays no part in the comparison.
    EXPECT_EQ(cell(2, 2), "5/2");
    EXPECT_EQ(cell(3, 2), "");
}

TEST_F(raceDayBoard, SmallFieldsSayWhyThereIsNoBettingAndTheirEmptyRowsCarryNoRunner) {
    struct fieldCase {
        int runners;
        int noteRow;
        std::string note;
    };
    // The note stands in the row right after the last runner: row 2 with one runner, row 1 with
    // none.
    const fieldCase cases[] = {{1, 2, std::string(locText(649)) + locText(648)},
                               {0, 1, std::string(locText(649)) + locText(647)}};
    for (const fieldCase& c : cases) {
        redraw([&](raceCardView& card) { card.runners = c.runners; });
        // Three rows follow the runners, so one runner makes 4 rows and none makes 3.
        EXPECT_EQ(gui->tableRowCount(raceDay::oddsTable), c.runners + 3);
        EXPECT_EQ(cell(c.noteRow, 1), c.note);
        frames(4, [&](int f) {
            // Clicks the note's own row, which has no runner behind it and must leave the slip
            // empty.
            if (f == 0) clickRow(raceDay::oddsTable, c.runners + 1, boardX);
        });
        EXPECT_EQ(theRaceDay.betSelection1, 0) << c.runners;
    }
    screenshot("race_day_no_runner");
}

}  // namespace
