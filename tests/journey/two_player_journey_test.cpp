// Two players' race day through the application's frame: runners of both
// declared the day before, multiples struck on the office's betting slip,
// singles of every kind on the race day, the riding orders, the first race
// watched and ridden to its result and the jockey's feedback, the second
// skipped to its result, the third settled past it and the rest of the day
// skipped. Then each player's money has moved by his ledger's lines and the
// form book holds every race the day ran.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/bet_slip_screen.h"
#include "app/day_flow.h"
#include "app/frame.h"
#include "game_interface/day_views.h"
#include "game_interface/form_views.h"
#include "game_interface/trainer_views.h"
#include "gui/gui_manager.h"
#include "gui/screen_setup.h"
#include "platform/key_codes.h"
#include "race_day_panels.h"
#include "race_view/race_view.h"
#include "screens/race_day_screen.h"
#include "stable_week.h"

namespace {

// The race day's widgets (a trainer game).
constexpr float boardX = 700;
constexpr float betTypeX = 250, betTypeY = 671;
constexpr float submitX = 240, submitY = 752;
constexpr float orderX = 150, orderY = 246;
constexpr float menuX = 12;
constexpr float viewRaceY = 220, skipRaceY = 256, skipResultY = 274, skipDayY = 661;
constexpr float nextPlayerY = 346;  // under "Formbook" without the race items
// The betting slip's.
constexpr float slipTypeX = 170, slipTypeY = 670, slipListTop = 662;
constexpr float slipSubmitX = 225, slipSubmitY = 746;

class twoPlayerJourney : public stableWeekTest {
  protected:
    void frames(int n) { runFrames(n); }
    // Down and up in one frame; the pointer rests there a frame before.
    void clickAt(float x, float y) {
        injectMouseMove(pHge, x, y);
        frames(1);
        click(x, y);
        frames(3);
    }
    // The pointer off every widget, so no tip covers what is shown.
    void rest() {
        injectMouseMove(pHge, 1022, 766);
        frames(2);
    }
    void typeDigits(const std::string& digits) {
        for (char c : digits) {
            key(c);
            frames(2);
        }
        key(HGEK_ENTER);
        frames(3);
    }
    // The wheel over a closed drop-down, one step a frame to later items.
    void stepList(float x, float y, int steps) {
        injectMouseMove(pHge, x, y);
        frames(1);
        for (int i = 0; i < steps; ++i) {
            injectMouseWheel(pHge, -1);
            frames(1);
        }
        frames(2);
        injectMouseMove(pHge, 1000, 20);
        frames(1);
    }
    void clickRow(std::int32_t id, int row, float x) {
        guiTable* table = gui().findTable(id);
        ASSERT_NE(table, nullptr) << id;
        const int pitch = table->rowCount() > 0 ? table->totalHeight() / table->rowCount() : 20;
        const int y = table->y() + (row - table->firstVisibleLine()) * pitch + pitch / 2;
        clickAt(x, static_cast<float>(y));
    }
    int own(int player) const { return game().getPlayerTrainerRef(player); }
    // Whether the race holds a runner of the player.
    bool hasRunnerOf(const raceCardView& card, int player) const {
        for (int k = 1; k <= card.runners && k < cardRunnerSlots; ++k)
            if (game().getHorseTrainer(card.horseId[k]) == own(player)) return true;
        return false;
    }
    // The first race of the meeting with runners: the one the day opens with.
    static int openingRace(const meetingView& m) {
        for (int r = 1; r <= m.raceCount && r <= meetingView::maxRaces; ++r)
            if (m.races[r].runners > 0) return r;
        return 0;
    }
    // The horse declared for the player with a jockey in race r of meeting 1
    // on programme row; false when none of his horses can enter it.
    bool declareIn(int row, int race, int player, std::vector<int>& used) {
        trainerView t;
        game().getPlayerView(t, player);
        for (int n = 1; n <= t.horseCount && n < trainerView::horseSlots; ++n) {
            const int horse = t.horses[n];
            if (std::find(used.begin(), used.end(), horse) != used.end()) continue;
            if (!game().canEnterHorse(row, 1, race, horse)) continue;
            if (game().declareHorse(row, 1, race, horse, 0) != nullptr) continue;
            meetingTable table;
            game().getMeetingTable(row, table);
            const raceCardView& card = table.meetings[1].races[race];
            int runner = 0;
            for (int k = 1; k <= card.runners && k < cardRunnerSlots; ++k)
                if (card.horseId[k] == horse) runner = k;
            for (int j = 1; j < 246; ++j)
                if (game().bookRunnerJockey(row, 1, race, j, runner, player) == nullptr) break;
            used.push_back(horse);
            return true;
        }
        return false;
    }
    // Tomorrow's opening race of the first meeting takes a runner of each
    // player when both have one it admits; the next two races whatever else
    // they can enter.
    void declareTomorrow() {
        meetingTable table;
        if (!game().getMeetingTable(2, table) || table.meetingCount < 1) return;
        const int first = openingRace(table.meetings[1]);
        if (first == 0) return;
        auto admits = [&](int player) {
            trainerView t;
            game().getPlayerView(t, player);
            for (int n = 1; n <= t.horseCount && n < trainerView::horseSlots; ++n)
                if (game().canEnterHorse(2, 1, first, t.horses[n])) return true;
            return false;
        };
        if (!admits(1) || !admits(2)) return;
        std::vector<int> used;
        for (int player = 1; player <= 2; ++player) {
            declareIn(2, first, player, used);
            for (int r = first + 1; r <= first + 2 && r <= table.meetings[1].raceCount; ++r)
                declareIn(2, r, player, used);
        }
    }
    // The office's "Skip Day", shown to the player before the turn player.
    void skipDayFromOffice() {
        const int day = game().getDay();
        if (gui().hasBullet(519)) {
            clickMenu(519);
            frames(3);
            ASSERT_TRUE(runUntilScreen(screenOffice, 20));
            frames(2);
        }
        clickMenu(516);
        frames(3);
        ASSERT_TRUE(runUntilScreen(screenOffice, 600)) << currentScreen;
        frames(2);
        ASSERT_NE(game().getDay(), day);
    }
    // Today fits the journey: the opening race of the first meeting has five
    // runners or more, of both players among them, with two more races after it.
    bool todayFits() {
        if (todayMeetings.meetingCount < 1) return false;
        const meetingView& m = todayMeetings.meetings[1];
        const int first = openingRace(m);
        if (first == 0 || first + 2 > m.raceCount) return false;
        const raceCardView& card = m.races[first];
        return card.runners >= 5 && hasRunnerOf(card, 1) && hasRunnerOf(card, 2);
    }

    // A multiple struck on the office's slip of meeting 1: runner 1 of each
    // leg race, the type's item picked from the opened list.
    void slipMultiple(const std::vector<int>& races, int stake, int item, int type) {
        clickAt(266, 357);
        ASSERT_TRUE(runUntilScreen(screenBettingSlip, 20)) << currentScreen;
        frames(2);
        for (int race : races) {
            int row = 0;
            for (int r = 1; r <= gui().tableRowCount(betSlipIds::cardTable) && row == 0; ++r)
                if (gui().tableCellNumber(betSlipIds::cardTable, r, betSlipIds::raceColumn) ==
                        race &&
                    gui().tableCellNumber(betSlipIds::cardTable, r, betSlipIds::runnerColumn) == 1)
                    row = r;
            ASSERT_NE(row, 0) << "race " << race;
            guiTable* table = gui().findTable(betSlipIds::cardTable);
            const int pitch = table->totalHeight() / std::max(table->rowCount(), 1);
            gui().setTableScroll(betSlipIds::cardTable, (row - 1) * pitch);
            frames(1);
            clickRow(betSlipIds::cardTable, row,
                     static_cast<float>(table->x() +
                                        table->columnOffset(betSlipIds::markerColumn) + 8));
        }
        ASSERT_EQ(currentBetSlip().legCount, static_cast<int>(races.size()));
        typeDigits(std::to_string(stake));
        ASSERT_EQ(currentBetSlip().stake, stake);
        clickAt(slipTypeX, slipTypeY);
        clickAt(slipTypeX, slipListTop + 19.0f * static_cast<float>(item) + 4);
        ASSERT_EQ(currentBetSlip().betType, type);
        ASSERT_EQ(gui().buttonState(betSlipIds::submitButton), 4);
        const std::int64_t before = game().getPlayerMoney(gameSetupBlock.viewedPlayer);
        const int multiples = game().countPlayerMultiples(gameSetupBlock.viewedPlayer, 1, 0);
        clickAt(slipSubmitX, slipSubmitY);
        rest();
        EXPECT_EQ(game().countPlayerMultiples(gameSetupBlock.viewedPlayer, 1, 0), multiples + 1);
        // A multiple, each way too, costs its stake once.
        EXPECT_EQ(game().getPlayerMoney(gameSetupBlock.viewedPlayer), before - stake);
        capture("slip_player" + std::to_string(gameSetupBlock.viewedPlayer));
        key(HGEK_ESCAPE);
        ASSERT_TRUE(runUntilScreen(screenOffice, 20)) << currentScreen;
        frames(2);
    }

    // A single on the shown race from the odds board: one or two rows, the
    // stake typed, the type stepped to, "Submit".
    void single(int row1, int row2, int stake, int type) {
        const int player = gameSetupBlock.viewedPlayer;
        const std::int64_t before = game().getPlayerMoney(player);
        const int singles = theRaceDay.singlesCount;
        clickRow(raceDay::oddsTable, row1, boardX);
        if (row2 != 0) clickRow(raceDay::oddsTable, row2, boardX);
        typeDigits(std::to_string(stake));
        stepList(betTypeX, betTypeY, type);
        ASSERT_EQ(theRaceDay.betType, type);
        ASSERT_EQ(gui().buttonState(raceDay::submitButton), 4);
        clickAt(submitX, submitY);
        rest();
        EXPECT_EQ(theRaceDay.singlesCount, singles + 1) << "type " << type;
        const int outlay = stake * (type == 2 || type == 4 ? 2 : 1);
        EXPECT_EQ(game().getPlayerMoney(player), before - outlay) << "type " << type;
    }
    // The riding order of the viewed player's first runner, stepped to on
    // the drop-down.
    void order(int value) {
        ASSERT_GE(theRaceDay.ownRunnerCount, 1);
        stepList(orderX, orderY, value - theRaceDay.currentOrder);
        EXPECT_EQ(theRaceDay.currentOrder, value);
    }
    void menu(float y) { clickAt(menuX, y); }
    // Screenshots of the journey keep their own names.
    void capture(const std::string& name) {
        rest();
        std::filesystem::create_directories(VELMORA_SCREENS_DIR);
        const std::string path = std::string(VELMORA_SCREENS_DIR) + "/journey_" + name + ".png";
        EXPECT_TRUE(captureScreen(pHge, path.c_str())) << path;
    }
    void shownRace(int& meeting, int& race) const { game().getCurrentRace(meeting, race); }
};

TEST_F(twoPlayerJourney, ARaceDayOfTwoPlayers) {
    startGameToOffice(2);
    game().setAllPlayersMoney(200000);
    // Runners declared the day before, until a day fits.
    bool fits = false;
    for (int tries = 0; tries < 16 && !fits; ++tries) {
        declareTomorrow();
        skipDayFromOffice();
        if (HasFatalFailure()) return;
        fits = todayFits();
    }
    ASSERT_TRUE(fits) << "no day with both players' runners in its opening race";
    // The turn player is viewed first and passes to the other, who runs the races.
    const int first = gameSetupBlock.turnPlayer, second = 3 - first;
    const int day = game().getDay();
    const meetingView& opening = todayMeetings.meetings[1];
    const int race1 = openingRace(opening);
    std::vector<int> eachWayLegs;
    for (int r = race1; r <= opening.raceCount && eachWayLegs.size() < 2; ++r)
        if (opening.races[r].runners >= 5) eachWayLegs.push_back(r);
    ASSERT_EQ(eachWayLegs.size(), 2u);
    // Every race of the day with runners, by course.
    std::map<int, int> racesByCourse;
    int racesToday = 0;
    for (int m = 1; m <= todayMeetings.meetingCount && m <= meetingTable::maxMeetings; ++m)
        for (int r = 1; r <= todayMeetings.meetings[m].raceCount && r <= meetingView::maxRaces; ++r)
            if (todayMeetings.meetings[m].races[r].runners > 0) {
                ++racesByCourse[todayMeetings.meetings[m].courseId];
                ++racesToday;
            }
    const int cardsBefore = game().getFormCardCount();
    std::int64_t moneyBefore[3] = {};
    std::vector<ledgerLine> linesBefore[3];
    for (int p = 1; p <= 2; ++p) {
        moneyBefore[p] = game().getPlayerMoney(p);
        linesBefore[p] = ledgerLines(p);
    }

    // The multiples, from the office's slip of the first meeting.
    ASSERT_EQ(gameSetupBlock.viewedPlayer, first);
    slipMultiple({race1, race1 + 1, race1 + 2}, 100, 3, 5);
    if (HasFatalFailure()) return;
    clickMenu(519);
    frames(3);
    ASSERT_TRUE(runUntilScreen(screenOffice, 20));
    frames(2);
    ASSERT_EQ(gameSetupBlock.viewedPlayer, second);
    slipMultiple(eachWayLegs, 40, 4, 6);
    if (HasFatalFailure()) return;

    // "Go Racing": the race day opens on the turn player's view.
    clickMenu(515);
    ASSERT_TRUE(runUntilScreen(screenRaceDay, 20)) << currentScreen;
    frames(2);
    int meeting = 0, race = 0;
    shownRace(meeting, race);
    ASSERT_EQ(meeting, 1);
    ASSERT_EQ(race, race1);
    EXPECT_EQ(gameSetupBlock.viewedPlayer, first);
    EXPECT_TRUE(gui().hasBullet(519)) << "Next player";
    EXPECT_FALSE(gui().hasBullet(523)) << "no View race";
    EXPECT_FALSE(gui().hasBullet(524));
    EXPECT_FALSE(gui().hasBullet(525));
    single(1, 0, 100, 1);
    single(2, 3, 50, 3);
    order(9);
    EXPECT_EQ(gameSetupBlock.rideMode, 1);
    const int ridden = theRaceDay.ownRunners[1];
    capture("first_player");

    menu(nextPlayerY);
    ASSERT_TRUE(runUntilScreen(screenRaceDay, 10));
    frames(2);
    EXPECT_EQ(gameSetupBlock.viewedPlayer, second);
    EXPECT_TRUE(gui().hasBullet(523));
    EXPECT_FALSE(gui().hasBullet(519));
    single(2, 0, 50, 2);
    single(1, 0, 200, 1);
    order(3);
    const int ordered = theRaceDay.ownRunners[1];
    capture("second_player");
    EXPECT_EQ(game().getRidingOrder(meeting, race, ridden), 9);
    EXPECT_EQ(game().getRidingOrder(meeting, race, ordered), 3);

    // Race 1 watched, ridden by the first player.
    menu(viewRaceY);
    ASSERT_EQ(currentScreen, screenRaceView);
    EXPECT_TRUE(theRaceView.rideMode) << "the first player rides";
    runFrames(3000, [](int) { return theRaceView.started; });
    ASSERT_TRUE(theRaceView.started);
    EXPECT_EQ(theRaceView.riddenRunner, ridden);
    frames(600);
    capture("race_view");
    // Space runs the rest of the race at once, the ride's every step with it.
    key(HGEK_SPACE);
    runFrames(2000, [](int) { return theRaceView.resultShown; });
    ASSERT_TRUE(theRaceView.resultShown);
    frames(2);
    capture("race_view_result");
    key(HGEK_SPACE);
    ASSERT_TRUE(runUntilScreen(screenRaceResult, 20)) << currentScreen;
    frames(2);
    capture("race1_result");
    // Both players' singles (two each, a name and a total row apiece) and
    // multiples (two rows each, with the same two), and the race's card.
    EXPECT_EQ(gui().tableRowCount(1), 8);
    EXPECT_EQ(gui().tableRowCount(2), 8);
    EXPECT_EQ(game().getFormCardCount(), cardsBefore + 1);
    key(HGEK_ESCAPE);
    ASSERT_TRUE(runUntilScreen(screenJockeyFeedback, 20)) << currentScreen;
    frames(2);
    capture("feedback");
    key(HGEK_ESCAPE);
    ASSERT_TRUE(runUntilScreen(screenRaceDay, 20)) << currentScreen;
    frames(2);

    // Race 2 by "Skip race", to its result.
    shownRace(meeting, race);
    EXPECT_EQ(race, race1 + 1);
    menu(nextPlayerY);
    ASSERT_TRUE(runUntilScreen(screenRaceDay, 10));
    frames(2);
    menu(skipRaceY);
    ASSERT_TRUE(runUntilScreen(screenRaceResult, 20)) << currentScreen;
    frames(2);
    capture("race2_result");
    EXPECT_EQ(game().getFormCardCount(), cardsBefore + 2);
    key(HGEK_ESCAPE);
    ASSERT_TRUE(runUntilScreen(screenRaceDay, 20)) << currentScreen;
    frames(2);

    // Race 3 by "Skip result", on to the next race.
    shownRace(meeting, race);
    EXPECT_EQ(race, race1 + 2);
    menu(nextPlayerY);
    ASSERT_TRUE(runUntilScreen(screenRaceDay, 10));
    frames(2);
    menu(skipResultY);
    ASSERT_TRUE(runUntilScreen(screenRaceDay, 20)) << currentScreen;
    frames(2);
    capture("race4_day");
    EXPECT_EQ(game().getFormCardCount(), cardsBefore + 3);

    // The rest of the day at once.
    menu(skipDayY);
    ASSERT_TRUE(runUntilScreen(screenOffice, 600)) << currentScreen;
    frames(2);
    capture("next_office");
    EXPECT_NE(game().getDay(), day);

    // Each player's money moved by his ledger's new lines (stakes, returns,
    // prizes) and, on a week's start, by the yard's weekly costs, which have
    // no line.
    for (int p = 1; p <= 2; ++p) {
        SCOPED_TRACE(testing::Message() << "player " << p);
        const std::vector<ledgerLine> fresh = addedLines(linesBefore[p], ledgerLines(p));
        int stakes = 0;
        for (const ledgerLine& l : fresh) stakes += l.amount < 0 && l.reason == "Bet" ? 1 : 0;
        EXPECT_EQ(stakes, 3) << "a multiple and two singles";
        const std::int64_t rest =
            game().getPlayerMoney(p) - moneyBefore[p] - static_cast<std::int64_t>(sumOf(fresh));
        if (rest != 0) {
            trainerView t;
            game().getPlayerView(t, p);
            yardView y;
            game().getYardView(y, t.stableNumber);
            EXPECT_EQ(-rest, y.weeklyCosts) << "only the weekly costs go without a line";
        }
    }
    // The form book holds a card for every race the day ran.
    const int cards = game().getFormCardCount() - cardsBefore;
    EXPECT_EQ(cards, racesToday);
    std::map<int, int> cardsByCourse;
    for (int n = cardsBefore + 1; n <= game().getFormCardCount(); ++n) {
        formCardView card;
        ASSERT_TRUE(game().getCardView(n, card)) << n;
        ++cardsByCourse[card.courseId];
    }
    EXPECT_EQ(cardsByCourse, racesByCourse);
}

}  // namespace
