// The pedigree screen: the tree's slots from the three sources, an unknown
// ancestor's empty slots, a chosen ancestor's panel, wins and data link.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/pedigree_screen.h"
#include "breeding_fixture.h"
#include "gui/gui_manager.h"
#include "season/saved_horse_tables.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/pedigree_list.h"
#include "world/trainer.h"

namespace {

// The wins table and the panel appear once an ancestor is chosen; the data button is in state 4
// when it can be used and in state 2 when not.
constexpr std::int32_t winsTable = 3, panelTable = 9, dataButton = 101;
// The tens digit is the generation and the units digit the place in it, giving 2, 4 and 8 slots.
// The parents of place p stand at 2p - 1 and 2p of the next generation: slot 23 has 35 and 36.
constexpr std::int32_t allSlots[] = {11, 12, 21, 22, 23, 24, 31, 32, 33, 34, 35, 36, 37, 38};

// The horse can come from the live world, a player's breeding stock or a saved table. The open
// helpers set the parameters that select the source, and chooseAncestor then goes through the
// screen's own rebuild.
class pedigreeTest : public breedingScreensTest {
  protected:
    // The kit mode and the saved source are globals that would reach the next test, so they are
    // put back before the base class takes its part down.
    void TearDown() override {
        kitViewMode = false;
        setPedigreeSavedSource({});
        breedingScreensTest::TearDown();
    }
    gc::horse& horse(int ref) { return *theWorld.horses[static_cast<std::size_t>(ref)]; }
    // With personId left at 0, horseId is the number of a live horse.
    void openLive(int ref) {
        gameSetupBlock.params = screenParams{};
        gameSetupBlock.params.horseId = ref;
        enter(screenPedigree, buildPedigreeScreen, updatePedigreeScreen);
    }
    // With a player's row in personId, horseId is read as an entry of that player's stock instead
    // of a live horse's number.
    void openStud(int entry) {
        gameSetupBlock.params = screenParams{};
        gameSetupBlock.params.horseId = entry;
        gameSetupBlock.params.personId = playerRow(1);
        enter(screenPedigree, buildPedigreeScreen, updatePedigreeScreen);
    }
    // Lists the shown slots in the order of allSlots, each followed by a space, so expected
    // strings end in one too: "11 12 ".
    std::string shownSlots() {
        std::string out;
        for (std::int32_t id : allSlots)
            if (gui->hasBullet(id)) out += std::to_string(id) + " ";
        return out;
    }
    // A click on the bullet of slot id, then the screen it answers built.
    void chooseAncestor(std::int32_t id) {
        // Entry 0 marks an empty slot, which has nothing to choose.
        pedigreeSlot slot = pedigreeSlotOf(id);
        ASSERT_NE(slot.entry, 0) << id;
        gameSetupBlock.input = frameInput{};
        // The choice is fed in as the frame's input, without a mouse click, and the update must
        // answer its own screen to ask for a rebuild.
        gameSetupBlock.input.bulletChecked = id;
        ASSERT_EQ(updatePedigreeScreen(), screenPedigree);
        // The frame's switch without history keeps the context only.
        gameSetupBlock.params.horseId = gameSetupBlock.params.personId = 0;
        enter(screenPedigree, buildPedigreeScreen, updatePedigreeScreen);
    }
    // Ancestors ask for numbers from 20 up, while the tests take their subjects from 10 to 16,
    // which keeps the two groups of requests apart.
    int m(int k) { return findHorse(false, 20 + k); }
    int f(int k) { return findHorse(true, 20 + k); }
};

TEST_F(pedigreeTest, AHorseWithoutAPedigreeShowsItsNameAndTheFrame) {
    const int ref = findHorse(true, 10);
    horse(ref).pPedigree.reset();
    openLive(ref);
    EXPECT_TRUE(gui->hasTable(1));
    EXPECT_EQ(shownSlots(), "");
    EXPECT_FALSE(gui->hasTable(winsTable));
    EXPECT_EQ(gui->buttonState(dataButton), 2);
    screenshot("pedigree_none");
}

TEST_F(pedigreeTest, AFullTreeFillsEverySlotInPedigreeOrder) {
    const int ref = findHorse(true, 11);
    // Each pair is a generation and a live horse; within a generation the order decides the entry
    // number, sire before dam.
    givePedigree(horse(ref), {{1, m(0)},
                              {1, f(0)},
                              {2, m(1)},
                              {2, f(1)},
                              {2, m(2)},
                              {2, f(2)},
                              {3, m(3)},
                              {3, f(3)},
                              {3, m(4)},
                              {3, f(4)},
                              {3, m(5)},
                              {3, f(5)},
                              {3, m(6)},
                              {3, f(6)}});
    // find takes generation and entry, so this is m(2), the horse shown in slot 23.
    horse(ref).pPedigree->find(2, 3)->groupRecord[0][1].places = 1;  // a class 1 badge
    openLive(ref);
    EXPECT_EQ(shownSlots(), "11 12 21 22 23 24 31 32 33 34 35 36 37 38 ");
    EXPECT_EQ(pedigreeSlotOf(11).entry, 1);
    EXPECT_EQ(pedigreeSlotOf(12).entry, 2);
    EXPECT_EQ(pedigreeSlotOf(23).entry, 3);
    EXPECT_EQ(pedigreeSlotOf(38).entry, 8);
    screenshot("pedigree_full");
}

TEST_F(pedigreeTest, AnUnknownSireLeavesHisSlotsEmpty) {
    const int ref = findHorse(true, 12);
    // Only the dam is known, with both her parents.
    givePedigree(horse(ref), {{1, f(0)}, {2, m(1)}, {2, f(1)}, {3, f(2)}});
    openLive(ref);
    // Slots keep their place in the tree when others are empty. The dam stays at 12 and her
    // parents at 23 and 24; the single third-generation mare lands at 36, as 31 to 34 hang below
    // the unknown sire.
    EXPECT_EQ(shownSlots(), "12 23 24 36 ");
    // The entry counts only the known horses of a generation, so the dam in place 2 is entry 1.
    EXPECT_EQ(pedigreeSlotOf(12).entry, 1);
    EXPECT_EQ(pedigreeSlotOf(23).entry, 1);
    EXPECT_EQ(pedigreeSlotOf(24).entry, 2);
    screenshot("pedigree_unknown_sire");
}

TEST_F(pedigreeTest, AnAncestorAnswersThePedigreeWithItsPanelAndWins) {
    const int ref = findHorse(true, 13);
    givePedigree(horse(ref), {{1, m(0)}, {1, f(0)}});
    horse(ref).pPedigree->find(1, 1)->addHonour(1, 4, 9, 95000);
    openLive(ref);
    chooseAncestor(11);
    EXPECT_EQ(chosenAncestorOf(), 11);
    // The subject's number is kept in the context, which lets the page come back to it after the
    // ids were cleared.
    EXPECT_EQ(gameSetupBlock.params.context[0], ref);
    EXPECT_TRUE(gui->hasTable(panelTable));
    ASSERT_EQ(gui->tableRowCount(winsTable), 1);
    // The 9 given to addHonour as its third value must appear in the win's third column.
    EXPECT_NE(std::string(gui->tableCellText(winsTable, 1, 3)).find("9"), std::string::npos);
    // Neither live nor in a breeding stock: no data screen.
    EXPECT_EQ(gui->buttonState(dataButton), 2);
    screenshot("pedigree_ancestor");
}

TEST_F(pedigreeTest, TheDataScreenOpensAnAncestorHeldInABreedingStock) {
    const int sireRef = m(0);
    const int stockEntry = addStock(sireRef);
    gc::horse* stock = playerTrainer().studHorse(stockEntry);
    const int ref = findHorse(true, 14);
    givePedigree(horse(ref), {{1, sireRef}, {1, f(0)}});
    // The copy in the pedigree is the stock horse: same serial and name.
    horse(ref).pPedigree->find(1, 1)->serial = stock->serial;
    openLive(ref);
    chooseAncestor(11);
    ASSERT_EQ(gui->buttonState(dataButton), 4);
    clickRun(40, static_cast<float>(gui->screenHeight() - 34));
    EXPECT_EQ(answer, screenHorseData);
    EXPECT_EQ(gameSetupBlock.params.personId, playerTrainer().id);
    // The link leads to the stock entry under the trainer's id, not to the live horse's number.
    EXPECT_EQ(gameSetupBlock.params.horseId, stockEntry);

    // Seen from the kit, the same ancestor has no link.
    kitViewMode = true;
    enter(screenPedigree, buildPedigreeScreen, updatePedigreeScreen);
    EXPECT_EQ(gui->buttonState(dataButton), 2);
    screenshot("pedigree_kit");
}

TEST_F(pedigreeTest, AStockHorsesPedigreeIsReadFromTheStock) {
    const int ref = findHorse(true, 15);
    givePedigree(horse(ref), {{1, m(0)}, {1, f(0)}, {2, m(1)}});
    const int entry = addStock(ref);
    // The live horse loses its pedigree: the stock keeps its own copy.
    horse(ref).pPedigree.reset();
    openStud(entry);
    EXPECT_EQ(shownSlots(), "11 12 21 ");
    chooseAncestor(21);
    EXPECT_EQ(chosenAncestorOf(), 21);
    EXPECT_EQ(gameSetupBlock.params.context[2], playerRow(1));
    // A stock horse is remembered by the player's row and its entry, in other context places than
    // a live horse's number.
    EXPECT_EQ(gameSetupBlock.params.context[3], entry);
    EXPECT_TRUE(gui->hasTable(panelTable));
}

TEST_F(pedigreeTest, ASavedTableHorseShowsItsTreeAndPlainWins) {
    const int ref = findHorse(true, 16);
    givePedigree(horse(ref), {{1, m(0)}, {1, f(0)}});
    // Entry 2 of the first generation is the dam, the ancestor chosen later through slot 12.
    horse(ref).pPedigree->find(1, 2)->addHonour(1, 4, 7, 95000);
    savedHorseEntry* saved = theSavedHorseTables.entry(0, 1);
    ASSERT_NE(saved, nullptr);
    saved->pHorse = std::make_unique<gc::horse>(1, 0, 0);
    saved->pHorse->copyValues(horse(ref));
    saved->pHorse->copyFrom(horse(ref), false);
    setPedigreeSavedSource({true, 0, false, 1});
    // Blank parameters leave the saved source in force; a live horse's number here would end it.
    gameSetupBlock.params = screenParams{};
    enter(screenPedigree, buildPedigreeScreen, updatePedigreeScreen);
    EXPECT_EQ(shownSlots(), "11 12 ");
    chooseAncestor(12);
    ASSERT_EQ(gui->tableRowCount(winsTable), 1);
    // Another game's race: no card and no course to open.
    clickCellRun(winsTable, 1, 2);
    EXPECT_EQ(answer, 0);
    clickCellRun(winsTable, 1, 4);
    EXPECT_EQ(answer, 0);
    // A live horse given to the screen ends the saved source.
    openLive(ref);
    EXPECT_EQ(shownSlots(), "11 12 ");
    EXPECT_EQ(pedigreeSlotOf(12).entry, 2);
}

}  // namespace
