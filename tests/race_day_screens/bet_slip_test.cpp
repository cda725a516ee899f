// The betting slip: legs collected over a meeting's races, singles and
// multiples struck on them, and the open bets.
#include <gtest/gtest.h>

#include <string>

#include "app/bet_slip_screen.h"
#include "app/day_flow.h"
#include "app/screens.h"
#include "gui/gui_texts.h"
#include "race_day_fixture.h"

namespace {

using namespace betSlipIds;

// The tests click fixed window positions instead of asking the gui for them, so these numbers have
// to follow the screen's layout. listTop is the top of the opened type list, not of the closed box
// that typeY hits.
constexpr float typeX = 170, typeY = 670, listTop = 662;
constexpr float submitX = 225, submitY = 746;

// Plays the slip as a player would: pick legs on the card, type a stake, choose a bet type,
// submit. The helpers queue input and run frames until the screen has reacted; the tests then
// compare the slip, the gui's state and the game's own count of bets and money. The order matters,
// since a stake is asked for once a leg is in and the type list stays disabled until there is a
// stake.
class betSlipScreen : public raceDayTest {
  protected:
    void SetUp() override {
        startGame(1);
        selectedMeeting = 1;
        game->getTodayMeetings(todayMeetings);
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests can use
        // races 1 to 3 without checking for them.
        ASSERT_GE(todayMeetings.meetings[1].raceCount, 3) << "three races to collect legs from";
        // A new game's slip, as the program leaves it when a game ends.
        forgetBetSlip();
        enter();
    }
    // Also called in the middle of a test to come back to the screen: the slip lives outside the
    // screen, so building it again does not by itself clear the legs.
    void enter() {
        buildScreen(screenBettingSlip, buildBetSlipScreen, updateBetSlipScreen);
        frames(2);
        ASSERT_TRUE(gui->hasTable(cardTable));
    }
    // The card row of runner k of race r, 0 when the card has none.
    int cardRow(int race, int runner) {
        // Card rows are counted from 1, which leaves 0 free to mean that the runner was not found.
        const int rows = gui->tableRowCount(cardTable);
        for (int row = 1; row <= rows; ++row)
            if (gui->tableCellNumber(cardTable, row, raceColumn) == race &&
                gui->tableCellNumber(cardTable, row, runnerColumn) == runner)
                return row;
        return 0;
    }
    // A click on a card cell, the table scrolled to show its row first.
    void clickCard(int row, int column) {
        guiTable* table = gui->findTable(cardTable);
        // The row height is worked out from the table's total height; the max avoids dividing by
        // zero on an empty card. Scrolling by (row - 1) heights asks for the row at the top: at 18
        // pixels a row, row 5 gives 72.
        const int pitch = table->totalHeight() / std::max(table->rowCount(), 1);
        gui->setTableScroll(cardTable, (row - 1) * pitch);
        frames(1);
        const float x = static_cast<float>(table->x() + table->columnOffset(column) + 8);
        // The click is queued on the first frame only; the other two give the screen time to
        // handle it.
        frames(3, [&](int f) {
            if (f == 0) clickRow(cardTable, row, x);
        });
    }
    void addLeg(int race, int runner) {
        const int row = cardRow(race, runner);
        // Stops before clickCard gets row 0, which would turn into a negative scroll.
        ASSERT_NE(row, 0) << race << "/" << runner;
        clickCard(row, markerColumn);
    }
    void stake(const char* digits) {
        typeStake(digits);
        // Two frames for a digit and five to finish, so "100" runs 11 frames.
        frames(2 * static_cast<int>(std::string(digits).size()) + 5);
    }
    // The bet type picked from the opened list, as a player clicks it.
    void chooseItem(int item) {
        frames(3, [&](int f) {
            if (f == 0) clickAt(typeX, typeY);
        });
        // The item is a place in the list, counted from 0 at listTop, and not the bet type: item 3
        // is clicked at 662 + 57 + 4 = 723 and gives type 5, item 4 gives type 6.
        frames(3, [&](int f) {
            if (f == 0) clickAt(typeX, listTop + 19.0f * static_cast<float>(item) + 4);
        });
    }
    void submit() {
        // The pointer moves away on the third frame, so the button's state is not read afterwards
        // with the pointer still resting on it.
        frames(4, [&](int f) {
            if (f == 0) clickAt(submitX, submitY);
            if (f == 2) moveTo(900, 120);
        });
    }
    std::string message() const {
        return gui->timedMessage() ? gui->timedMessage()->text : std::string();
    }
    const betSlip& slip() const { return currentBetSlip(); }
    std::int64_t money() const { return game->getPlayerMoney(1); }
};

TEST_F(betSlipScreen, LegsComeOneARaceAndASecondRunnerReplacesTheFirst) {
    const meetingView& m = todayMeetings.meetings[1];
    addLeg(1, 1);
    addLeg(2, 2);
    addLeg(3, 1);
    ASSERT_EQ(slip().legCount, 3);
    EXPECT_EQ(gui->inputBoxState(stakeBox), 2) << "a new leg asks for the stake";
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(slip().legRace[i], i);
    EXPECT_EQ(slip().legHorse[2], m.races[2].horseId[2]);
    // A second runner of race 1 takes over that race's place in the slip: the count stays 3 and
    // leg 1 stays race 1, with its runner and horse changed.
    addLeg(1, 3);
    EXPECT_EQ(slip().legCount, 3);
    EXPECT_EQ(slip().legRace[1], 1);
    EXPECT_EQ(slip().legRunner[1], 3);
    EXPECT_EQ(slip().legHorse[1], m.races[1].horseId[3]);
    EXPECT_TRUE(gui->cellHasImage(cardTable, cardRow(1, 3), markerColumn));
    gui->setTableScroll(cardTable, 0);
    frames(2);
    screenshot("bet_slip_legs");
}

TEST_F(betSlipScreen, WinKeepsOnlyTheFirstOfFourLegs) {
    // SetUp promises three races, so the fourth leg is added only if the meeting has one. With
    // three the test still has legs to drop.
    for (int r = 1; r <= 4 && r <= todayMeetings.meetings[1].raceCount; ++r) addLeg(r, 1);
    stake("100");
    EXPECT_EQ(slip().stake, 100);
    chooseItem(1);
    EXPECT_EQ(slip().betType, 1);
    EXPECT_EQ(slip().legCount, 1);
    EXPECT_EQ(slip().legRace[1], 1);
    EXPECT_EQ(gui->buttonState(submitButton), 4);
    // Read after the stake is typed and the type chosen, so the difference of 100 comes from
    // submitting.
    const std::int64_t before = money();
    submit();
    EXPECT_EQ(game->countPlayerSingles(1, game->getDay(), 1, 1), 1);
    EXPECT_EQ(money(), before - 100);
    EXPECT_EQ(slip().legCount, 0) << "a placed bet empties the slip";
    EXPECT_EQ(gui->buttonState(submitButton), 0);
}

TEST_F(betSlipScreen, AWinMultipleIsStruckAndListedWithItsLegs) {
    addLeg(1, 1);
    addLeg(2, 1);
    addLeg(3, 2);
    stake("200");
    chooseItem(3);
    EXPECT_EQ(slip().betType, 5);
    EXPECT_EQ(slip().legCount, 3);
    EXPECT_EQ(gui->buttonState(submitButton), 4);
    const std::int64_t before = money();
    submit();
    EXPECT_EQ(game->countPlayerMultiples(1, 1, 0), 1);
    EXPECT_EQ(money(), before - 200);
    EXPECT_EQ(slip().legCount, 0);
    ASSERT_TRUE(gui->hasTable(openBetsTable));
    EXPECT_EQ(gui->tableRowCount(openBetsTable), 2) << "a multiple takes two rows";
    const std::string legs = gui->tableCellText(openBetsTable, 2, 2);
    EXPECT_NE(legs.find("(r1) "), std::string::npos) << legs;
    EXPECT_NE(legs.find("(r3) "), std::string::npos) << legs;
    // The legs are joined with a separator, and none may be left after the last one.
    EXPECT_NE(legs.substr(legs.size() - 2), ", ");
    screenshot("bet_slip_multiple");
}

TEST_F(betSlipScreen, EachBetStruckHereGrowsTheOpenBetsToShowEveryRow) {
    addLeg(1, 1);
    addLeg(2, 1);
    stake("200");
    chooseItem(3);
    submit();
    ASSERT_EQ(gui->tableRowCount(openBetsTable), 2);
    // The screen is not built again between the bets, so the table has to grow in place: two rows
    // for the multiple and one for the single, 54 pixels at 18 a row.
    addLeg(3, 2);
    stake("50");
    chooseItem(1);
    submit();
    ASSERT_EQ(game->countPlayerSingles(1, game->getDay(), 1, 0), 1);
    ASSERT_EQ(gui->tableRowCount(openBetsTable), 3);
    guiTable* bets = gui->findTable(openBetsTable);
    EXPECT_EQ(bets->visibleHeight(), bets->totalHeight()) << "no row hidden";
    EXPECT_EQ(bets->totalHeight(), 3 * 18);
    screenshot("bet_slip_open_bets_grown");
}

TEST_F(betSlipScreen, AMultipleNeedsTwoLegs) {
    addLeg(2, 1);
    stake("100");
    chooseItem(3);
    EXPECT_EQ(message(), locText(224));
    // With too few legs the choice itself is undone, unlike the refused each-way multiple, which
    // keeps its type.
    EXPECT_EQ(slip().betType, 0);
    EXPECT_NE(gui->buttonState(submitButton), 4);
}

// The list is disabled until there is a stake; the click on it that ends
// the stake opens it all the same.
TEST_F(betSlipScreen, TheClickThatEndsTheStakeOpensTheTypeList) {
    addLeg(1, 1);
    ASSERT_EQ(gui->inputBoxState(stakeBox), 2);
    // The keys are queued directly and the list is clicked next, so that one click has to store
    // 150 and open the list.
    pendingKeys = "150";
    frames(7);
    frames(3, [&](int f) {
        if (f == 0) clickAt(typeX, typeY);
    });
    EXPECT_EQ(slip().stake, 150);
    ASSERT_TRUE(gui->anyDropListOpen()) << "the first click on the list opens it";
    frames(3, [&](int f) {
        if (f == 0) clickAt(typeX, listTop + 19.0f * 2 + 4);
    });
    EXPECT_EQ(slip().betType, 2);
    EXPECT_EQ(gui->buttonState(submitButton), 4);
}

TEST_F(betSlipScreen, AnEachWayMultipleRefusesASmallFieldAWinMultipleTakesIt) {
    // Takes out the highest-numbered runner until four are left. The assertion also ends the loop
    // if a withdrawal fails and the field stops shrinking.
    while (todayMeetings.meetings[1].races[1].runners > 4)
        ASSERT_TRUE(
            game->withdrawFromFirstRace(todayMeetings, todayMeetings.meetings[1].races[1].runners));
    // The card was built with the larger field, so the screen is built again before legs are
    // picked.
    enter();
    ASSERT_EQ(todayMeetings.meetings[1].races[1].runners, 4);
    addLeg(1, 1);
    addLeg(2, 1);
    stake("100");
    frames(3, [&](int f) {
        if (f == 0) clickAt(typeX, typeY);
    });
    screenshot("bet_slip_types_open");
    frames(3, [&](int f) {
        if (f == 0) clickAt(typeX, listTop + 19.0f * 4 + 4);
    });
    EXPECT_EQ(slip().betType, 6);
    EXPECT_EQ(message(), locText(223));
    EXPECT_EQ(gui->inputBoxState(stakeBox), 0);
    EXPECT_NE(gui->buttonState(submitButton), 4);
    frames(2);
    screenshot("bet_slip_refused");
    // The same legs and stake are tried with another type, which shows that the refusal left the
    // slip usable.
    chooseItem(3);
    EXPECT_EQ(slip().betType, 5);
    EXPECT_EQ(gui->buttonState(submitButton), 4);
    submit();
    EXPECT_EQ(game->countPlayerMultiples(1, 1, 0), 1);
}

TEST_F(betSlipScreen, ComingBackEmptiesTheSlipOnlyWhenBetsAreOpen) {
    addLeg(1, 1);
    addLeg(2, 1);
    enter();
    EXPECT_EQ(slip().legCount, 2) << "no open bets: the slip as it was";
    EXPECT_TRUE(gui->cellHasImage(cardTable, cardRow(2, 1), markerColumn));
    int taken = 100;
    bool placed = false;
    // This bet goes straight to the game and not through the slip, so the legs are still there
    // until the screen is entered again and finds an open bet.
    game->betOnRace(1, 1, 1, 3, todayMeetings.meetings[1].races[3], 1, 1, taken, placed);
    ASSERT_TRUE(placed);
    enter();
    EXPECT_EQ(slip().legCount, 0);
    ASSERT_TRUE(gui->hasTable(openBetsTable));
    EXPECT_EQ(gui->tableRowCount(openBetsTable), 1);
}

TEST_F(betSlipScreen, TheCardLeadsToTheHorseItsTrainerAndItsJockey) {
    const raceCardView& race = todayMeetings.meetings[1].races[1];
    const int row = cardRow(1, 2);
    ASSERT_NE(row, 0);
    struct link {
        int column;
        screenId screen;
    };
    for (const link& l : {link{horseColumn, screenHorseData}, link{trainerColumn, screenStablePage},
                          link{jockeyColumn, screenJockeyPage}, link{formColumn, screenFormCard}}) {
        // An answered screen is not built here, so the same card serves the next click; clearing
        // the answers ties the result to this one.
        answers.clear();
        clickCard(row, l.column);
        ASSERT_EQ(answers.size(), 1u) << l.column;
        EXPECT_EQ(answers.front(), l.screen);
    }
    EXPECT_EQ(gameSetupBlock.params.horseQuery, game->getHorseName(race.horseId[2]));
    answers.clear();
    // The jockey and the horse are clicked again so that each argument is read right after its own
    // click, not as a later click of the loop left it.
    clickCard(row, jockeyColumn);
    EXPECT_EQ(gameSetupBlock.params.personId, race.jockeyId[2]);
    answers.clear();
    clickCard(row, horseColumn);
    EXPECT_EQ(gameSetupBlock.params.horseId, race.horseId[2]);
}

}  // namespace
