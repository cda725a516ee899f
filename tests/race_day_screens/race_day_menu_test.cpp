// The race day's frame: its menu, results and flow.
#include <gtest/gtest.h>

#include <vector>

#include "race_day_fixture.h"
#include "race_day_panels.h"

namespace {

// Menu bullets of a player who runs the race, in a trainer game.
constexpr float menuX = 12;
// Heights of the menu items; clickMenu adds 6 to land inside the line, so the item at 214 is
// clicked at 220.
constexpr int viewRaceY = 214, skipRaceY = 250, skipResultY = 268, skipDayY = 655;
// Without the race items: "Next player" under "Formbook".
constexpr int nextPlayerY = 340;

// Starts no game of its own: each test picks the number of players and the runners before it
// builds the screen.
class raceDayMenu : public raceDayTest {
  protected:
    screenId clickMenu(int y) {
        // Old answers are dropped so that the front one belongs to this click; 0 means that the
        // item did not answer.
        answers.clear();
        frames(4, [&](int f) {
            if (f == 0) clickAt(menuX, static_cast<float>(y + 6));
        });
        return answers.empty() ? 0 : answers.front();
    }
};

TEST_F(raceDayMenu, TheRaceItemsAnswerTheRaceViewTheResultAndTheNextRace) {
    startGame(1);
    giveRunners(1, {1});
    buildScreen();
    frames(2);
    struct itemCase {
        int y;
        screenId answer;
    };
    const itemCase cases[] = {{viewRaceY, screenRaceView},
                              {skipRaceY, screenRaceResult},
                              {skipResultY, screenContinueRaceDay},
                              {skipDayY, resultSkipDay},
                              {160, screenRaceCard}};
    // None of these answers builds the race day again, so all the items can be clicked on the one
    // screen built above.
    for (const itemCase& c : cases) EXPECT_EQ(clickMenu(c.y), c.answer) << c.y;
    EXPECT_FALSE(gui->hasBullet(521)) << "no history in the first year";
    EXPECT_EQ(gameSetupBlock.raceDayShown, 1);
    screenshot("race_day_one_player");
}

TEST_F(raceDayMenu, OnlyThePlayerBeforeTheTurnPlayerRunsTheRace) {
    startGame(2);
    // startGame leaves player 2 in view; going back to player 1 shows the menu of someone who does
    // not run the race.
    gameSetupBlock.viewedPlayer = 1;
    buildScreen();
    frames(2);
    EXPECT_FALSE(gui->hasBullet(523));
    EXPECT_FALSE(gui->hasBullet(524));
    EXPECT_TRUE(gui->hasBullet(519));
    screenshot("race_day_next_player");
    // The race day answers with itself, and frames() then builds it again for the next player; the
    // two frames after this let the new menu appear.
    EXPECT_EQ(clickMenu(nextPlayerY), screenRaceDay);
    frames(2);
    EXPECT_EQ(gameSetupBlock.viewedPlayer, 2);
    // With player 2 in view the race items take the place of "Next player".
    EXPECT_TRUE(gui->hasBullet(523));
    EXPECT_TRUE(gui->hasBullet(525));
    EXPECT_FALSE(gui->hasBullet(519));
}

TEST_F(raceDayMenu, EachPlayerBetsFromHisOwnMoney) {
    startGame(2);
    giveRunners(2, {1});
    buildScreen();
    frames(2);
    // The bet below is charged to the player in view, so the test makes sure that this is player
    // 2.
    ASSERT_EQ(gameSetupBlock.viewedPlayer, 2);
    ASSERT_EQ(theRaceDay.ownRunnerCount, 1) << "player 2's runner";
    const std::int64_t first = game->getPlayerMoney(1), second = game->getPlayerMoney(2);
    frames(4, [&](int f) {
        if (f == 0) clickRow(raceDay::oddsTable, 2, 700);
    });
    typeStake("75");
    frames(9);
    // One step from the empty choice is type 1, a win bet, so the stake of 75 is paid once.
    stepList(250, 671, 1);
    frames(3);
    frames(6, [&](int f) {
        if (f == 0) clickAt(240, 752);
    });
    EXPECT_EQ(game->getPlayerMoney(2), second - 75);
    // Player 1 has the turn but is not in view, so neither his money nor his count of bets may
    // change.
    EXPECT_EQ(game->getPlayerMoney(1), first);
    EXPECT_EQ(game->countPlayerSingles(2, game->getDay(), meeting, race), 1);
    EXPECT_EQ(game->countPlayerSingles(1, game->getDay(), meeting, race), 0);
}

TEST_F(raceDayMenu, WithoutOwnRunnersThereIsNoOrdersPanelAndNoResultsBeforeARace) {
    startGame(1);
    buildScreen();
    frames(2);
    // No runners were given away here, so the panels that depend on an own runner must be missing,
    // not merely empty.
    EXPECT_EQ(theRaceDay.ownRunnerCount, 0);
    EXPECT_FALSE(gui->hasTable(raceDay::ownRunnerTable));
    EXPECT_FALSE(gui->hasTable(raceDay::jockeyTable));
    EXPECT_FALSE(gui->hasBullet(1));
    EXPECT_FALSE(gui->hasTable(raceDay::resultsTable)) << "no race run yet";
    EXPECT_EQ(gameSetupBlock.rideMode, 0);
    screenshot("race_day_no_own_runner");
}

TEST_F(raceDayMenu, TheInformationItemsAnswerTheirScreens) {
    startGame(1);
    buildScreen();
    frames(2);
    struct itemCase {
        int y;
        screenId answer;
    };
    // Racecourses, trainers, jockeys, top horses and the form book, under
    // the menu heading of a trainer game.
    const itemCase cases[] = {{322, screenRacecourses}, {340, screenTrainersLeague},
                              {358, screenJockeysLeague}, {376, screenTopHorses},
                              {394, screenFormQuery}};
    for (const itemCase& c : cases) EXPECT_EQ(clickMenu(c.y), c.answer) << c.y;
    // Read after all five clicks, so the later items must also leave the course at that of the
    // meeting shown.
    EXPECT_EQ(gameSetupBlock.params.courseId, raceDay::meeting().courseId);
}

}  // namespace

// Needs no game, since the title is put together from its arguments alone. Stops and spaces at the
// end of a part are trimmed before one stop is added, so "The Derby.  " gives "The Derby."; a part
// of nothing but spaces is left out, and runs of spaces inside a title shrink to one.
TEST(raceDayTitle, EachPartReadsOnceWithItsOwnFullStop) {
    const struct {
        const char* title;
        const char* sex;
        const char* shown;
    } cases[] = {
        {"2yo Maiden Stakes", "For fillies. ",
         "Ascot (Good).  Race 3.  2yo Maiden Stakes.  For fillies.  (12 runners)"},
        {"2yo Maiden Stakes", "", "Ascot (Good).  Race 3.  2yo Maiden Stakes.  (12 runners)"},
        {"The Derby.  ", "For colts and fillies",
         "Ascot (Good).  Race 3.  The Derby.  For colts and fillies.  (12 runners)"},
        {"", "   ", "Ascot (Good).  Race 3.  (12 runners)"},
        {"1m   3yo Maiden Stakes", "", "Ascot (Good).  Race 3.  1m 3yo Maiden Stakes.  (12 runners)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(raceDayTitleText("Ascot", "Good", "Race", 3, c.title, c.sex, 12, " runners"),
                  c.shown);
}
