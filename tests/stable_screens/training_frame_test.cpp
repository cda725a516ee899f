// The training screen through the application's frame: the training
// columns, the gallop field and its lead, the surfaces and distances, and a
// trial watched in the race view and back.
#include <gtest/gtest.h>

#include <string>

#include "app/day_flow.h"
#include "app/training_screen.h"
#include "game_interface/game_engine.h"
#include "game_interface/trainer_views.h"
#include "gui/gui_manager.h"
#include "gui/screen_setup.h"
#include "platform/key_codes.h"
#include "race_view/race_view.h"
#include "stable_frame_support.h"
#include "world/game_world.h"
#include "world/trainer.h"

namespace {

// Row height, columns and positions repeat the screen's own layout, so a change there must be made
// here too. The x values and itemY are the corners of the surface items; clickBox adds 8 to each
// to hit the box.
constexpr std::int32_t horseTable = 1, rowHeight = 15;
constexpr std::int32_t levelColumn = 12, emphasisColumn = 13, sessionColumn = 14;
constexpr std::int32_t fieldColumn = 15, leadColumn = 16, shownColumn = 17;
constexpr std::int32_t distanceList = 1;
constexpr int itemY = 442, allWeatherX = 310, hurdlesX = 510, fencesX = 710;

// Each test opens the screen with a string of the size it needs, clicks as a player would, and
// then reads the selection, the message or the current screen. Work done behind the screen's back,
// such as buying gallops or moving a horse, has to be followed by rebuild.
class trainingTest : public stableFrameTest {
  protected:
    void open(bool simple = false, int horses = 0) {
        resetTrainingSelection();  // kept from the tests before, as in one run of the program
        startInOffice(simple);
        // The string is filled before the screen opens, so the table is built with all the horses.
        // With 0 the new game's own string is used.
        if (horses > 0) fillPlayerString(horses);
        openFromOffice(500, screenTraining);
    }
    void rebuild() {
        goToScreen(screenTraining);
        runFrames(2);
    }
    void cell(int row, int column) { clickCell(horseTable, row, column, rowHeight); }
    void start() { clickAt(980, 454, 2); }
    std::string message() {
        // There may be no message at all, which reads as an empty text.
        const guiTimedMessage* m = pGuiManager->timedMessage();
        return m ? m->text : "";
    }
    // The yard's all-weather gallop and jumping school bought.
    void buyGallops() {
        // The money is granted first so that both purchases can be paid for.
        pGameEngine->setAllPlayersMoney(5000000);
        ASSERT_TRUE(pGameEngine->buyAllWeatherGallops(1));
        ASSERT_TRUE(pGameEngine->buyJumpingSchool(1));
        rebuild();
    }
    // Rows 1..n in the field, row lead the lead.
    void pickField(int n, int lead) {
        // A click on the field column toggles a row, so the rows must be out of the field
        // beforehand. The lead is chosen afterwards from those in it; lead 0 leaves none.
        for (int row = 1; row <= n; ++row) cell(row, fieldColumn);
        if (lead != 0) cell(lead, leadColumn);
    }
};

TEST_F(trainingTest, TheLevelColumnStepsRoundAndTheOthersStepTheirSettings) {
    open();
    ASSERT_GE(playerHorseCount(), 2);
    const int horse = playerHorse(1);
    EXPECT_TRUE(pGuiManager->cellHasImage(horseTable, 1, levelColumn));
    // Brings the horse to level 1 whatever it started with, so that three clicks must give 2, 3
    // and back to 1.
    while (pGameEngine->getHorseTrainingLevel(horse) != 1)
        pGameEngine->cycleHorseTrainingLevel(horse);
    for (int expected : {2, 3, 1}) {
        cell(1, levelColumn);
        EXPECT_EQ(pGameEngine->getHorseTrainingLevel(horse), expected);
        EXPECT_EQ(currentScreen, screenTraining);
    }
    EXPECT_EQ(shownTrainingHorse(), horse) << "a changed horse is the one shown";
    const int emphasis = pGameEngine->getHorseTrainingEmphasis(horse);
    cell(1, emphasisColumn);
    // The emphasis goes round from 1 to 3: 1 gives 2, 2 gives 3, and 3 % 3 + 1 gives 1.
    EXPECT_EQ(pGameEngine->getHorseTrainingEmphasis(horse), emphasis % 3 + 1);
    // A special session takes the level down, then the level steps up.
    cell(1, sessionColumn);
    EXPECT_EQ(pGameEngine->getHorseSpecialTraining(horse), 1);
    // The last level click left 1, so the session must leave the level where it was.
    EXPECT_EQ(pGameEngine->getHorseTrainingLevel(horse), 1);
    shot("training_levels");
}

TEST_F(trainingTest, SimpleTrainingLeavesTheTrainingColumnsEmptyAndInert) {
    open(true);
    const int horse = playerHorse(1);
    const int level = pGameEngine->getHorseTrainingLevel(horse);
    for (int c : {levelColumn, emphasisColumn, sessionColumn})
        EXPECT_FALSE(pGuiManager->cellHasImage(horseTable, 1, c)) << c;
    const char* header = pGuiManager->tableCellText(horseTable, 0, levelColumn);
    EXPECT_STREQ(header ? header : "", "");
    cell(1, levelColumn);
    EXPECT_EQ(pGameEngine->getHorseTrainingLevel(horse), level);
    // A click that changes nothing must not choose the horse for the data panel either.
    EXPECT_EQ(shownTrainingHorse(), 0);
    shot("training_simple");
}

TEST_F(trainingTest, TheShownHorseColumnFillsTheDataPanel) {
    open();
    EXPECT_FALSE(pGuiManager->hasTable(2)) << "no horse shown yet";
    cell(2, shownColumn);
    EXPECT_EQ(shownTrainingHorse(), playerHorse(2));
    EXPECT_TRUE(pGuiManager->hasTable(2));
    shot("training_data");
}

TEST_F(trainingTest, TheFormAndNameColumnsOpenTheCardsAndTheHorsesData) {
    open();
    const int horse = playerHorse(2);
    clickCell(horseTable, 2, 1, rowHeight, 2);
    EXPECT_EQ(currentScreen, screenFormCard);
    // The form card is given the horse by name, the data screen below by number.
    EXPECT_EQ(gameSetupBlock.params.horseQuery, pGameEngine->getHorseName(horse));
    EXPECT_EQ(shownTrainingHorse(), horse);
    ASSERT_TRUE(popScreen());
    ASSERT_TRUE(runUntilScreen(screenTraining, 10)) << currentScreen;
    runFrames(1);
    clickCell(horseTable, 1, 3, rowHeight, 2);
    EXPECT_EQ(currentScreen, screenHorseData);
    EXPECT_EQ(gameSetupBlock.params.horseId, playerHorse(1));
}

TEST_F(trainingTest, AThirtyFirstHorseIsRefused) {
    // One more than the field holds, so that row 31 exists and can be refused.
    open(false, 31);
    pickField(30, 0);
    EXPECT_EQ(gallopFieldCount(), 30);
    cell(31, fieldColumn);
    EXPECT_EQ(message(), "Gallops field full!");
    EXPECT_EQ(gallopFieldCount(), 30);
    // With true the call answers the number of runners without opening the race view. In the sale
    // test below a real start still works after it, so it does not use up the day's session.
    EXPECT_EQ(startGallopTrial(true), 30);
    shot("training_field_full");
}

TEST_F(trainingTest, TheStartNeedsTwoHorsesAndALead) {
    open(false, 3);
    // A lead is chosen too, so that the number of horses is the one thing lacking.
    cell(1, fieldColumn);
    cell(1, leadColumn);
    start();
    EXPECT_EQ(message(), "You must select at least two horses!");
    EXPECT_EQ(currentScreen, screenTraining);
    shot("training_one_horse");
    // A lead taken out of the field leaves none.
    cell(2, fieldColumn);
    // Row 1 was the lead. Taking it out between adding 2 and 3 leaves two horses, enough to get
    // past the first message and reach the one about the lead.
    cell(1, fieldColumn);
    cell(3, fieldColumn);
    EXPECT_EQ(gallopFieldCount(), 2);
    start();
    EXPECT_EQ(message(), "No lead horse selected!");
    EXPECT_EQ(currentScreen, screenTraining);
    shot("training_no_lead");
}

TEST_F(trainingTest, ASurfaceItemUnchecksTheOthersAndSetsTheDistances) {
    open();
    buyGallops();
    ASSERT_TRUE(pGuiManager->hasBullet(1));
    ASSERT_TRUE(pGuiManager->hasBullet(3));
    struct distanceCase {
        int box;  // x of the item checked, 0 none
        int item;
        int furlongs;
    } cases[] = {
        {0, 3, 7}, {0, 0, 5}, {hurdlesX, 3, 20}, {hurdlesX, 0, 16}, {hurdlesX, 5, 24},
    };
    for (const distanceCase& c : cases) {
        // A second click would uncheck the item, so it is clicked just once for the three hurdles
        // cases.
        if (c.box != 0 && !pGuiManager->isBulletChecked(2)) clickBox(c.box, itemY);
        // The same item means another distance on another surface: item 3 is 7 furlongs with no
        // surface checked and 20 over hurdles.
        pGuiManager->selectDropListItem(distanceList, c.item);
        runFrames(1);
        EXPECT_EQ(gallopFurlongs(), c.furlongs) << c.box << " item " << c.item;
    }
    // An item the shorter hurdles list lacks runs its first distance.
    clickBox(hurdlesX, itemY);
    EXPECT_FALSE(pGuiManager->isBulletChecked(2));
    pGuiManager->selectDropListItem(distanceList, 10);
    runFrames(1);
    // Item 10 exists with no surface checked and gives 14. Checking hurdles again keeps the item
    // but falls back to 16, the distance of hurdles item 0.
    EXPECT_EQ(gallopFurlongs(), 14);
    clickBox(hurdlesX, itemY);
    EXPECT_EQ(gallopFurlongs(), 16);

    clickBox(allWeatherX, itemY);
    EXPECT_TRUE(pGuiManager->isBulletChecked(1));
    EXPECT_FALSE(pGuiManager->isBulletChecked(2));
    clickBox(fencesX, itemY);
    EXPECT_TRUE(pGuiManager->isBulletChecked(3));
    EXPECT_FALSE(pGuiManager->isBulletChecked(1));
    EXPECT_FALSE(pGuiManager->isBulletChecked(2));
    shot("training_fences");
}

TEST_F(trainingTest, ATrialIsWatchedAndOnlyOneRunsADay) {
    open(false, 3);
    buyGallops();
    clickBox(hurdlesX, itemY);
    // Item 3 over hurdles is 20 furlongs, which the trial's race must carry below.
    pGuiManager->selectDropListItem(distanceList, 3);
    pickField(3, 2);
    start();
    ASSERT_EQ(currentScreen, screenRaceView);
    EXPECT_TRUE(theRaceView.gallop);
    EXPECT_EQ(theRaceView.race.runners, 3);
    EXPECT_EQ(gallopMeetings.meetings[1].races[1].distance, 20);
    runFrames(40);
    shot("training_gallop");
    // Space skips to the line, and once the result shows leaves the view.
    for (int tries = 0; tries < 12 && currentScreen == screenRaceView; ++tries) {
        key(HGEK_SPACE);
        runFrames(400, [](int) { return currentScreen != screenRaceView; });
    }
    ASSERT_TRUE(runUntilScreen(screenTraining, 20)) << currentScreen;
    EXPECT_FALSE(pGameEngine->isGallopTrial());
    // With the field and lead kept, the second start lacks nothing but a free session, so the
    // message can have no other cause.
    EXPECT_EQ(gallopFieldCount(), 3) << "the field is kept";
    runFrames(2);
    start();
    EXPECT_EQ(message(), "Only one gallops session per day!");
    EXPECT_EQ(currentScreen, screenTraining);
    shot("training_second_trial");
}

TEST_F(trainingTest, AfterASaleASelectedRowPastTheListIsLeftOut) {
    open(false, 4);
    pickField(4, 1);
    EXPECT_EQ(gallopFieldCount(), 4);
    // The last horse leaves the string.
    gc::trainer* me =
        theWorld.trainers[static_cast<std::size_t>(pGameEngine->getPlayerTrainerRef(1))];
    // Row 4 is the last and not the lead, so the other rows keep their places and the lead stays
    // valid.
    gc::horse* sold = me->takeHorseAt(4);
    ASSERT_NE(sold, nullptr);
    // The horse is handed to another trainer, so it still belongs to a string in the world.
    theWorld.trainers[1]->addHorse(sold, theWorld.trainers[1], 0);
    rebuild();
    EXPECT_EQ(pGuiManager->tableRowCount(horseTable), 3);
    // Four rows were selected but three remain. The count, the trial call and the race itself must
    // all agree on three.
    EXPECT_EQ(gallopFieldCount(), 3);
    EXPECT_EQ(startGallopTrial(true), 3);
    shot("training_after_sale");
    start();
    ASSERT_EQ(currentScreen, screenRaceView);
    EXPECT_EQ(theRaceView.race.runners, 3);
}

}  // namespace
