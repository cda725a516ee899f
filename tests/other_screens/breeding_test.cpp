// The breeding screen: the candidate lists, mating an own mare with a
// public-stud stallion, the refusals, the stock table and the stud flags,
// clicked where they are drawn.
#include <gtest/gtest.h>

#include <string>

#include "app/breeding_screen.h"
#include "app/format_checks.h"
#include "breeding_fixture.h"
#include "game_interface/horse_views.h"
#include "gui/gui_manager.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/stallion_list.h"
#include "world/trainer.h"

namespace {

// Tables and drop-down lists are numbered apart, so id 1 is the mated table in a table call and
// the mare list in a drop-down call.
constexpr std::int32_t matedTable = 1, stockTable = 4, featureTable = 5;
constexpr std::int32_t mareList = 1, stallionList = 2;
constexpr std::int32_t confirmButton = 85;
// Where the screen draws them: Confirm, the first parent's stud flag,
// "Feature wins" and "Data screen", and the feature table's close button.
constexpr float confirmAt[2] = {190, 291}, firstFlagAt[2] = {664, 429},
                firstFeatureAt[2] = {615, 460}, firstDataAt[2] = {720, 460},
                closeFeatureAt[2] = {903, 182};

class breedingTest : public breedingScreensTest {
  protected:
    void SetUp() override {
        breedingScreensTest::SetUp();
        // The screen keeps its choices between builds, so each test has to start from a cleared
        // state.
        resetBreedingScreen();
    }
    void open() { enter(screenBreeding, buildBreedingScreen, updateBreedingScreen); }
    // The drop-down's choice as the toolkit reports it.
    void choose(std::int32_t list, std::int32_t item) {
        // No click is made on the list. The selection is set in the toolkit, the frame's input is
        // emptied and filled as if this list alone had reported a choice, and the update is called
        // directly. A rebuild it asks for is done here, as step would do it.
        gui->selectDropListItem(list, item);
        gameSetupBlock.input = frameInput{};
        gameSetupBlock.input.dropListId = list;
        gameSetupBlock.input.dropListIndex = item;
        if (updateBreedingScreen() == screenBreeding)
            showScreen(screenBreeding, buildBreedingScreen);
        runFrames(2);
    }
    // Turns a stud horse id into its place in a drop-down, counted from 1. 0 means the horse is
    // not offered, which some tests check for.
    std::int32_t itemOf(std::int32_t list, std::int32_t id) {
        const breedingChoice c = breedingChoiceOf();
        const std::int32_t count = list == mareList ? c.mareCount : c.stallionCount;
        for (std::int32_t n = 1; n <= count; ++n)
            if (breedingListItem(list, n) == id) return n;
        return 0;
    }
    // Until this is clicked a public-stud horse is not in the drop-downs, so itemOf would give 0
    // for it.
    void includeNonOwned() {
        clickRun(455, 82);
        ASSERT_TRUE(breedingChoiceOf().includeNonOwned);
    }
};

TEST_F(breedingTest, AnEmptyStockOffersNothing) {
    open();
    const breedingChoice c = breedingChoiceOf();
    EXPECT_EQ(c.mareCount, 0);
    EXPECT_EQ(c.stallionCount, 0);
    EXPECT_EQ(gui->tableRowCount(stockTable), 0);
    EXPECT_EQ(gui->buttonState(confirmButton), 2);
    EXPECT_TRUE(gui->hasBullet(3));
    screenshot("breeding_empty");
}

TEST_F(breedingTest, AnOwnMareMatedWithAPublicStudStallion) {
    const int mare = addStock(findHorse(true, 0));
    const int stallion = addStallion(findHorse(false, 0));
    // Ids at the public stud start above firstPublicStud, and the stallion list itself counts from
    // 1, so the offset is taken off before asking it.
    const std::int64_t fee = theStallionList.studFee(stallion - firstPublicStud);
    ASSERT_GT(fee, 0);
    open();
    EXPECT_EQ(breedingChoiceOf().mareCount, 1);
    EXPECT_EQ(breedingChoiceOf().stallionCount, 0);  // the public stud is not listed yet
    includeNonOwned();
    // The label row and the stallion follow the stock.
    EXPECT_EQ(gui->tableRowCount(stockTable), 3);
    ASSERT_EQ(itemOf(stallionList, stallion), 1);
    choose(mareList, itemOf(mareList, mare));
    choose(stallionList, 1);
    breedingChoice c = breedingChoiceOf();
    EXPECT_EQ(c.firstParent, mare);
    EXPECT_EQ(c.secondParent, stallion);
    EXPECT_EQ(c.fees, fee);
    EXPECT_EQ(gui->buttonState(confirmButton), 4);
    screenshot("breeding_pair");

    // Read just before the click, so the difference is the fee alone; the fee was checked to be
    // above 0, so an unpaid mating would show.
    const std::int64_t money = game->getPlayerMoney(1);
    clickRun(confirmAt[0], confirmAt[1]);
    EXPECT_EQ(game->getPlayerMoney(1), money - fee);
    ASSERT_EQ(gui->tableRowCount(matedTable), 1);
    EXPECT_EQ(std::string(gui->tableCellText(matedTable, 1, 2)), "14");
    // The mare's own entry must hold the mating: her mate by his public-stud id, and the countdown
    // of 14 that the mated table shows.
    const gc::horse* stock = playerTrainer().studHorse(mare);
    EXPECT_EQ(stock->mateRef, stallion);
    EXPECT_EQ(stock->breedingCountdown, 14);
    // Neither can be mated again: both lists are empty now.
    c = breedingChoiceOf();
    EXPECT_EQ(c.mareCount, 0);
    EXPECT_EQ(c.stallionCount, 0);
    EXPECT_EQ(gui->buttonState(confirmButton), 2);
    screenshot("breeding_mated");
}

TEST_F(breedingTest, TwoPublicStudHorsesAreRefused) {
    const int mare = addStallion(findHorse(true, 1));
    const int stallion = addStallion(findHorse(false, 1));
    // Asking the game directly gives the text the screen must show, so the test does not depend on
    // its wording. The call is refused, so it leaves both horses free for the attempt through the
    // screen.
    const char* refusal = game->breedHorses(1, mare, stallion, 14, 0);
    ASSERT_NE(refusal, nullptr);
    open();
    includeNonOwned();
    choose(mareList, itemOf(mareList, mare));
    choose(stallionList, itemOf(stallionList, stallion));
    // Confirm is on for this pair, since the refusal comes from the game only when the button is
    // clicked.
    ASSERT_EQ(gui->buttonState(confirmButton), 4);
    const std::int64_t money = game->getPlayerMoney(1);
    clickRun(confirmAt[0], confirmAt[1]);
    ASSERT_NE(gui->timedMessage(), nullptr);
    EXPECT_EQ(gui->timedMessage()->text, refusal);
    EXPECT_EQ(game->getPlayerMoney(1), money);
    // A refusal leaves everything as it was: no mate, no money paid and the pair still chosen, so
    // the player can change one of them.
    EXPECT_EQ(theStallionList.getHorse(mare - firstPublicStud)->mateRef, 0);
    EXPECT_EQ(breedingChoiceOf().firstParent, mare);
    EXPECT_EQ(breedingChoiceOf().secondParent, stallion);
    screenshot("breeding_refused");
}

TEST_F(breedingTest, AStockHorseThatCannotMateNowLeavesConfirmOff) {
    const int mated = addStock(findHorse(true, 2));
    const int free = addStock(findHorse(false, 2));
    // Marks the mare as mated with the stallion's entry before the screen is built, which keeps
    // her out of the mare list.
    playerTrainer().studHorse(mated)->setBreedingState(free, 5, 1);
    open();
    EXPECT_EQ(itemOf(mareList, mated), 0);
    // The stallion is a valid choice, so the mare alone is what keeps Confirm off.
    choose(stallionList, itemOf(stallionList, free));
    clickCellRun(stockTable, mated, 2);
    const breedingChoice c = breedingChoiceOf();
    // The stock table can still choose a horse the drop-down does not offer: she becomes the first
    // parent, while her place in the list stays 0.
    EXPECT_EQ(c.firstParent, mated);
    EXPECT_EQ(c.mareChoice, 0);
    EXPECT_EQ(gui->dropListSelection(mareList), 0);
    EXPECT_EQ(gui->buttonState(confirmButton), 2);
    screenshot("breeding_cannot_mate");
    // A mated horse's stud flag cannot be changed.
    EXPECT_FALSE(gui->hasBullet(1) && gui->bulletState(1) == 4);
}

TEST_F(breedingTest, ChoosingFromTheStockTableSelectsTheDropDowns) {
    const int mare = addStock(findHorse(true, 3));
    const int stallion = addStock(findHorse(false, 3));
    open();
    // The stallion is clicked first and still becomes the second parent: the horse's sex decides
    // the place, not the order of clicks. One parent is not enough for Confirm.
    clickCellRun(stockTable, stallion, 2);
    EXPECT_EQ(breedingChoiceOf().secondParent, stallion);
    EXPECT_EQ(gui->buttonState(confirmButton), 2);
    clickCellRun(stockTable, mare, 2);
    EXPECT_EQ(breedingChoiceOf().firstParent, mare);
    EXPECT_NE(gui->dropListSelection(mareList), 0);
    EXPECT_NE(gui->dropListSelection(stallionList), 0);
    EXPECT_EQ(gui->buttonState(confirmButton), 4);
    // Own horses cost nothing.
    EXPECT_EQ(breedingChoiceOf().fees, 0);
}

TEST_F(breedingTest, TheStudFlagOfAnOwnParentIsSetAndShown) {
    const int mare = addStock(findHorse(true, 4));
    open();
    choose(mareList, itemOf(mareList, mare));
    // State 4 means the flag can be changed, so the clicks below can act on it.
    ASSERT_EQ(gui->bulletState(1), 4);
    EXPECT_FALSE(gui->isBulletChecked(1));
    clickRun(firstFlagAt[0], firstFlagAt[1]);
    EXPECT_EQ(game->getStudHorseFlag(playerRow(1), mare), 1);
    EXPECT_TRUE(gui->isBulletChecked(1));
    // The row is found by the mare's entry number, and column 10 must show something once the flag
    // is set.
    EXPECT_STRNE(gui->tableCellText(stockTable, gui->findTableRow(stockTable, mare), 10), "");
    // The same click again takes the flag off.
    clickRun(firstFlagAt[0], firstFlagAt[1]);
    EXPECT_EQ(game->getStudHorseFlag(playerRow(1), mare), 0);
}

TEST_F(breedingTest, FeatureWinsReplaceTheStockAndCloseAgain) {
    const int ref = findHorse(true, 5);
    // Added before addStock, since the stud gets a copy and an honour given to the live horse
    // afterwards would not be in it. The 11 here comes back as "11 ran." in the table.
    theWorld.horses[static_cast<std::size_t>(ref)]->addHonour(1, 4, 11, 95000);
    const int mare = addStock(ref);
    open();
    choose(mareList, itemOf(mareList, mare));
    ASSERT_EQ(gui->buttonState(106), 4);
    clickRun(firstFeatureAt[0], firstFeatureAt[1]);
    EXPECT_EQ(breedingChoiceOf().featureWinsHorse, mare);
    // The feature table takes the place of the stock table, so the two are not shown together.
    EXPECT_FALSE(gui->hasTable(stockTable));
    ASSERT_EQ(gui->tableRowCount(featureTable), 1);
    EXPECT_NE(std::string(gui->tableCellText(featureTable, 1, 4)).find("11 ran."),
              std::string::npos);
    EXPECT_FALSE(gui->hasBullet(3));
    screenshot("breeding_feature_wins");
    // No card of that race in this season's form book: the race stays put.
    clickCellRun(featureTable, 1, 3);
    EXPECT_EQ(answer, 0);
    clickCellRun(featureTable, 1, 5);
    EXPECT_EQ(answer, screenRacecourses);
    EXPECT_EQ(gameSetupBlock.params.courseId, theWorld.showcaseRaces.raceCourse(1, 1));
    // The answer ended the run, so the screen is entered again. Its state was not reset, so the
    // feature wins are still open and their close button can be clicked.
    enter(screenBreeding, buildBreedingScreen, updateBreedingScreen);
    clickRun(closeFeatureAt[0], closeFeatureAt[1]);
    EXPECT_EQ(breedingChoiceOf().featureWinsHorse, 0);
    EXPECT_TRUE(gui->hasTable(stockTable));
}

TEST_F(breedingTest, ThePanelsLinkToTheDataScreenAndThePedigreeWithThePair) {
    const int mareRef = findHorse(true, 6);
    // Laid before the mare goes to stud, so that her copy there carries it.
    givePedigree(*theWorld.horses[static_cast<std::size_t>(mareRef)],
                 {{1, findHorse(false, 7)}, {1, findHorse(true, 7)}});
    const int mare = addStock(mareRef);
    const int stallion = addStock(findHorse(false, 6));
    open();
    choose(mareList, itemOf(mareList, mare));
    choose(stallionList, itemOf(stallionList, stallion));
    ASSERT_EQ(gui->buttonState(101), 4);
    clickRun(firstDataAt[0], firstDataAt[1]);
    EXPECT_EQ(answer, screenHorseData);
    // The link passes the horse and its owner's trainer row for the next screen, and the pair in
    // context for the way back.
    EXPECT_EQ(gameSetupBlock.params.horseId, mare);
    EXPECT_EQ(gameSetupBlock.params.personId, playerRow(1));
    EXPECT_EQ(gameSetupBlock.params.context[0], mare);
    EXPECT_EQ(gameSetupBlock.params.context[1], stallion);

    // The history brings the pair back even to a screen that forgot it.
    resetBreedingScreen();
    // Stands for the history restoring the parameters: first parent in slot 0, second in slot 1,
    // the order in which the link stored them.
    gameSetupBlock.params.context[0] = mare;
    gameSetupBlock.params.context[1] = stallion;
    open();
    EXPECT_EQ(breedingChoiceOf().firstParent, mare);
    EXPECT_EQ(breedingChoiceOf().secondParent, stallion);
    // Only the mare has a pedigree: her button, not the stallion's.
    EXPECT_TRUE(gui->hasButton(100));
    EXPECT_FALSE(gui->hasButton(103));
    // Column 1 of a horse with a pedigree opens it too.
    clickCellRun(stockTable, mare, 1);
    EXPECT_EQ(answer, screenPedigree);
    EXPECT_EQ(gameSetupBlock.params.horseId, mare);
}

TEST_F(breedingTest, ADropDownHoldsAHundredCandidates) {
    const int male = findHorse(false, 0);
    // 120 copies of one horse, 20 more than a list holds. The copies are alike, so only their ids,
    // from firstPublicStud + 1, tell them apart.
    for (int k = 0; k < 120; ++k) addStallion(male);
    open();
    includeNonOwned();
    const breedingChoice c = breedingChoiceOf();
    EXPECT_EQ(c.stallionCount, breedingListCapacity);
    EXPECT_EQ(breedingListItem(stallionList, 100), firstPublicStud + 100);
    // Past the end the item is 0, not the 101st stallion.
    EXPECT_EQ(breedingListItem(stallionList, 101), 0);
    // The last item must still be choosable and lead to the right horse.
    choose(stallionList, 100);
    EXPECT_EQ(breedingChoiceOf().secondParent, firstPublicStud + 100);
    screenshot("breeding_hundred");
}

// The cases fix the rule: the first 14 characters are dropped and the rest is kept up to the first
// full stop, with blanks trimmed. "Bred to stay: " is 14 characters, so "Bred to stay: 1m 2f.
// Should" leaves "1m 2f". Without a full stop, or with one inside the first 14 characters, the
// whole text comes back. A stop straight after them, as in "Exactly15chars.", leaves nothing.
TEST(breedingIndicatorCell, ShowsTheAptitudePartOnlyWhereThereIsOne) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"Bred to stay: 1m 2f. Should handle soft ground.", "1m 2f"},
        {"Bred to stay: 1m. Class: smart.", "1m"},
        {"Bred to stay: 1600m. Should handle fast ground.", "1600m"},
        {"Best distance: 1m 2f . Soft ground", "1m 2f"},  // blanks around it go
        {"Bred to stay:  . Class:", ""},
        {"Best distance: 1m 2f", "Best distance: 1m 2f"},  // no full stop after it
        {"Short. text", "Short. text"},                    // the stop comes too early
        {"", ""},
        {"Exactly14chars", "Exactly14chars"},
        {"Exactly15chars.", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(breedingIndicatorCell(c.text), c.shown) << c.text;
}

}  // namespace

namespace {

TEST_F(breedingTest, ThePairAndTheSortBelongToTheViewedPlayer) {
    const int mare = addStock(findHorse(true, 8));
    addStock(findHorse(true, 9));
    open();
    choose(mareList, itemOf(mareList, mare));
    guiTable* t = gui->findTable(stockTable);
    ASSERT_NE(t, nullptr);
    t->sort(2);
    // Kept as the toolkit's own value, so the later checks compare the whole sort state without
    // knowing how it is coded.
    const std::int32_t sorted = gui->tableSortState(stockTable);
    // A rebuild keeps the player's sort.
    clickRun(firstFlagAt[0], firstFlagAt[1]);
    EXPECT_EQ(gui->tableSortState(stockTable), sorted);
    // Another player sees none of it: his stock is another.
    gameSetupBlock.viewedPlayer = 2;
    // The same screen is built for player 2 without a reset, so anything left of player 1's choice
    // would show.
    open();
    EXPECT_EQ(breedingChoiceOf().firstParent, 0);
    EXPECT_EQ(breedingChoiceOf().mareCount, 0);
    gameSetupBlock.viewedPlayer = 1;
    open();
    // Back at player 1 the pair is gone but his sort is still there: a change of player drops the
    // one and keeps the other.
    EXPECT_EQ(breedingChoiceOf().firstParent, 0);
    EXPECT_EQ(gui->tableSortState(stockTable), sorted);
}

}  // namespace

namespace {

// The second string has one letter for each argument, in order: i for a whole number, s for a
// text. The format must use exactly these, since a printf call whose conversions do not match its
// arguments is undefined. "%i" and "%d" both count as i, and "%%" uses no argument, so "100%% sure
// of %i" takes a single i.
TEST(formatTakes, ATextIsAFormatOnlyForTheConversionsGiven) {
    const struct {
        const char* format;
        const char* kinds;
        bool takes;
    } cases[] = {
        {"Breeding stock (%i of %i places)", "ii", true},
        {"Breeding stock: none (%i places)", "i", true},
        {"%d places", "i", true},
        {"100%% sure of %i", "i", true},
        {"Pedigree of %s", "s", true},
        {"No number", "", true},
        {"Only %i", "ii", false},     // too few
        {"%i and %i", "i", false},    // too many
        {"%s places", "i", false},    // a text where a number goes
        {"%n", "i", false},           // never a writing conversion
        {"Cut short %", "i", false},  // a lone sign at the end
        {"%5i wide", "i", false},     // widths are not the texts file's
    };
    for (const auto& c : cases) EXPECT_EQ(formatTakes(c.format, c.kinds), c.takes) << c.format;
}

}  // namespace
