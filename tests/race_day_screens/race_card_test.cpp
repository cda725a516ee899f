// The race card of today's current race.
#include <gtest/gtest.h>

#include <string>

#include "game_interface/horse_views.h"
#include "race_day_fixture.h"
#include "race_day_panels.h"
#include "screens/race_card_screen.h"

namespace {

// Works on table 2, where row r is runner r of the card and one more row follows the last runner.
class raceCard : public raceDayTest {
  protected:
    void SetUp() override {
        startGame(1);
        giveRunners(1, {1});
        // Entered from the race day, which keeps the race shown.
        buildScreen();
        frames(2);
        // Swaps the update function along with the screen, so from here on frames() runs the race
        // card's own update.
        buildScreen(screenRaceCard, buildRaceCardScreen, updateRaceCardScreen);
        frames(3);
        ASSERT_TRUE(gui->hasTable(2));
    }
    // Clears the earlier answers first, so that the front one can only come from this click; 0
    // means the cell leads nowhere. The card stays up after an answer, so a test can click one
    // cell after another.
    screenId clickCell(int row, int column) {
        answers.clear();
        guiTable* table = gui->findTable(2);
        const float x = static_cast<float>(table->x() + table->columnOffset(column) + 8);
        frames(4, [&](int f) {
            if (f == 0) clickRow(2, row, x);
        });
        return answers.empty() ? 0 : answers.front();
    }
    std::string cell(int row, int column) {
        const char* text = gui->tableCellText(2, row, column);
        return text ? text : "";
    }
};

TEST_F(raceCard, EveryRunnerHasARowAndTheCourseSetsTheView) {
    const raceCardView& race = shownCard();
    EXPECT_EQ(gui->tableRowCount(2), race.runners + 1);
    const bool jumps = race.courseKind != 0;
    EXPECT_EQ(gameSetupBlock.viewDiscipline, jumps ? 1 : 0);
    // On the flat the draw follows the card number in brackets: runner 1 drawn 7 reads "1(7)".
    // Over jumps the number stands alone.
    const std::string first = jumps ? "1" : "1(" + std::to_string(race.draw[1]) + ")";
    EXPECT_EQ(cell(1, 1), first);
    EXPECT_EQ(cell(1, 15), race.priceText[1]);
    bool shortfall = false;
    for (int r = 1; r <= race.runners; ++r) shortfall = shortfall || race.allowance[r] != 0;
    EXPECT_EQ(gui->hasTable(3), shortfall) << "the box only with a shortfall";
    screenshot("race_card");
}

TEST_F(raceCard, TheFiguresLeadToTheHorseItsTrainerAndItsJockey) {
    const raceCardView& race = shownCard();
    EXPECT_EQ(clickCell(2, 4), screenHorseData);
    EXPECT_EQ(gameSetupBlock.params.horseId, race.horseId[2]);
    EXPECT_EQ(clickCell(2, 5), screenStablePage);
    EXPECT_EQ(gameSetupBlock.params.personId, game->getHorseTrainer(race.horseId[2]));
    EXPECT_EQ(clickCell(2, 9), screenJockeyPage);
    EXPECT_EQ(gameSetupBlock.params.personId, race.jockeyId[2]);
    horseView horse;
    game->getHorseView(horse, race.horseId[2], nullptr, true);
    // The view set by the course picks which of the horse's form figures the row is compared with.
    const char* figures = horse.formFigures[gameSetupBlock.viewDiscipline];
    const bool hasForm = figures != nullptr && *figures != '\0';
    EXPECT_EQ(clickCell(2, 2), hasForm ? screenFormCard : 0) << "form figures: " << (figures ? figures : "");
    if (hasForm) {
        EXPECT_EQ(gameSetupBlock.params.horseQuery, horse.name);
    }
}

TEST_F(raceCard, TheFirstYearHasNoPreviousRunningToOpen) {
    ASSERT_EQ(game->getYear(), 1);
    // With 12 runners this is row 13, the line for the previous running, which stays blank and
    // gives no answer in year 1.
    const int last = shownCard().runners + 1;
    EXPECT_EQ(cell(last, 4), "");
    EXPECT_EQ(clickCell(last, 4), 0);
}

}  // namespace
