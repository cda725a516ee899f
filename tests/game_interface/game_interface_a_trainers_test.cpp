// Trainer, player and yard views; upgrades, boxes and the ledger; breeding
// stock, the stud list and mating.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game_interface_a_fixture.h"
#include "world/game_text_table.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/jockey.h"
#include "world/racing_rules.h"
#include "world/season_table.h"
#include "world/stable.h"
#include "world/stallion_list.h"
#include "world/trainer.h"

namespace {

using gi_test::gameFixture;
using gi_test::gameSetup;

// Exercises trainer views, yard purchases, the ledger and breeding in a game with a single human
// player, checking both the engine's answer and the state it leaves behind. That player is
// addressed in two ways, as player 1 or as trainer reference 141, and the calls differ in which
// number they take. Tests often prepare a case by writing straight to the player's world object
// and then look at it through the engine. The breeding fixture adds four stud horses on top of the
// same start. Refused purchases and matings are expected to leave the money alone.
class Trainers : public gameFixture {
  protected:
    void SetUp() override {
        gameFixture::SetUp();
        ASSERT_NE(start(gameSetup{}), nullptr);
    }
    // Returns the live object, not a copy, so assignments through it change what the engine reads
    // next. It is valid only once the game has started.
    static gc::trainer& player() { return *theWorld.trainers[141]; }
};

TEST_F(Trainers, RowsOfRealPlayersOnly) {
    trainerView view;
    ASSERT_TRUE(engine->getTrainerView(view, 141));
    EXPECT_EQ(view.reference, 141);
    EXPECT_STREQ(view.name, "Tester 1");
    EXPECT_EQ(view.flatTrainer, 1);
    EXPECT_EQ(view.horseCount, 2);
    // Both the view's horse array and the training list are one-based, so entry 1 is the first
    // horse in each.
    EXPECT_EQ(view.horses[1], player().trainingList[1]->id);
    EXPECT_EQ(view.stableNumber, 141);
    for (int bad : {0, -1, 142}) {
        // The reference is set to 9 first, so a later 0 proves that a refused call wipes the view
        // instead of merely leaving it alone.
        view.reference = 9;
        EXPECT_FALSE(engine->getTrainerView(view, bad)) << bad;
        EXPECT_EQ(view.reference, 0) << "the view is cleared";
    }
    ASSERT_TRUE(engine->getTrainerView(view, 140));
    // These are player numbers, not trainer references. Only player 1 exists, so 2 is refused even
    // though trainer 2 is within the trainers' range.
    for (int bad : {0, -1, 2}) EXPECT_FALSE(engine->getPlayerView(view, bad)) << bad;
    ASSERT_TRUE(engine->getPlayerView(view, 1));
    EXPECT_EQ(view.reference, 141);
    EXPECT_STREQ(engine->getTrainerName(0), "-");
    EXPECT_STREQ(engine->getTrainerName(142), "-");
    EXPECT_STREQ(engine->getPlayerName(1), "Tester 1");
    EXPECT_EQ(engine->getPlayerTrainerRef(1), 141);
    // Zero is the "none" answer in both directions: for a player number not in use, and for a
    // trainer who is not a player.
    EXPECT_EQ(engine->getPlayerTrainerRef(2), 0);
    EXPECT_EQ(engine->findPlayerByTrainerRef(141), 1);
    EXPECT_EQ(engine->findPlayerByTrainerRef(5), 0);
    EXPECT_TRUE(engine->isPlayerTrainerRef(141, 1));
    EXPECT_FALSE(engine->isPlayerTrainerRef(141, 2));
}

TEST_F(Trainers, YardViewsAndSettings) {
    yardView yard;
    for (int bad : {0, -1, 147}) EXPECT_FALSE(engine->getYardView(yard, bad)) << bad;
    ASSERT_TRUE(engine->getYardView(yard, 141));
    EXPECT_EQ(yard.trainerRef, 141);
    EXPECT_EQ(yard.boxes, 6);
    EXPECT_EQ(yard.maxBoxes, 60);
    // The first price belongs to yard upgrade 1 and the last to the stud. The purchase test below
    // depends on both figures, 45000 and 250000.
    const int prices[] = {45000, 65000, 85000, 20000, 250000};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(yard.upgradePrices[k], prices[k]);

    trainerView view;
    ASSERT_TRUE(engine->getPlayerView(view, 1));
    // Intensity accepts 1 to 3 and refuses the values on either side, unlike the staff levels
    // below, which are adjusted.
    EXPECT_FALSE(engine->setYardTrainingIntensity(view, 0));
    EXPECT_FALSE(engine->setYardTrainingIntensity(view, 4));
    ASSERT_TRUE(engine->setYardTrainingIntensity(view, 3));
    EXPECT_EQ(player().pStable->trainingIntensity, 3);
    // The setter refreshes the caller's view as well as the stable, so a screen can show the new
    // text without asking for the view again.
    EXPECT_STREQ(view.intensityText, gameText(570));
    // Out-of-range levels are accepted and pulled to the nearest limit: 9 becomes 3 and -2 becomes
    // 1.
    ASSERT_TRUE(engine->setYardStaffLevels(view, 9, -2));
    EXPECT_EQ(player().pStable->staffingLevel, 3);
    EXPECT_EQ(player().pStable->wageLevel, 1);
    ASSERT_TRUE(engine->setYardTrainingSetting(view, 4));
    EXPECT_EQ(player().pStable->trainingSetting, 4);
    // A view that was never filled names no trainer, so there is no yard to change.
    trainerView none;
    EXPECT_FALSE(engine->setYardTrainingSetting(none, 4));
    EXPECT_FALSE(engine->hasYardWorks(141));
}

TEST_F(Trainers, UpgradesAreBoughtOnceAndOnlyWithTheMoney) {
    engine->setAllPlayersMoney(1000000);
    // Counted after the money is set, so the difference measured below comes from the purchase
    // alone.
    const int ledger = engine->getLedgerCount(1);
    ASSERT_TRUE(engine->buyStud(1));
    EXPECT_EQ(engine->getPlayerMoney(1), 1000000 - 250000);
    // The stud is already owned, so the second call must refuse without charging again.
    EXPECT_FALSE(engine->buyStud(1));
    EXPECT_EQ(engine->getPlayerMoney(1), 1000000 - 250000);
    ASSERT_EQ(engine->getLedgerCount(1), ledger + 1);
    ledgerEntryView entry;
    // Ledger entries are numbered from one with the newest last, so the old count plus one is the
    // purchase. Spending is stored as a negative amount.
    ASSERT_TRUE(engine->getLedgerEntry(1, ledger + 1, entry));
    EXPECT_STREQ(entry.reasonText, gameText(936));
    EXPECT_EQ(entry.amount, -250000.0f);
    EXPECT_NE(entry.dateText[0], '\0');

    // One unit short is refused and the exact price is accepted, leaving 0, so the comparison is
    // "at least the price".
    engine->setAllPlayersMoney(44999);
    EXPECT_FALSE(engine->buyYardUpgrade1(1));
    EXPECT_EQ(engine->getPlayerMoney(1), 44999);
    engine->setAllPlayersMoney(45000);
    EXPECT_TRUE(engine->buyYardUpgrade1(1));
    EXPECT_EQ(engine->getPlayerMoney(1), 0);
    for (int bad : {0, 2, 7}) {
        EXPECT_FALSE(engine->buyAllWeatherGallops(bad));
        EXPECT_FALSE(engine->buyYardBox(bad));
    }
    std::uint8_t u[5] = {};
    // The flags come out in the same order as the yard's prices: the first is upgrade 1 and the
    // fifth is the stud, the two bought above.
    player().pStable->getUpgrades(u[0], u[1], u[2], u[3], u[4]);
    EXPECT_EQ(u[0], 1);
    EXPECT_EQ(u[1], 0);
    EXPECT_EQ(u[4], 1);
}

TEST_F(Trainers, BoxesUpToSixtyEvenWithoutMoney) {
    engine->setAllPlayersMoney(0);
    stable& yard = *player().pStable;
    // Boxes do not follow the money rule of the upgrades. From 6 boxes and an empty purse the
    // purchase still succeeds and pushes the balance below zero.
    ASSERT_TRUE(engine->buyYardBox(1));
    EXPECT_EQ(yard.boxes, 7);
    EXPECT_LT(engine->getPlayerMoney(1), 0) << "a box is bought on credit";
    // Jumps straight to the limit, which matches maxBoxes in the yard view. Only the count can
    // refuse now, since lack of money does not.
    yard.boxes = 60;
    const std::int64_t money = engine->getPlayerMoney(1);
    EXPECT_FALSE(engine->buyYardBox(1));
    EXPECT_EQ(yard.boxes, 60);
    EXPECT_EQ(engine->getPlayerMoney(1), money);
}

TEST_F(Trainers, LedgerReferences) {
    ledgerEntryView entry;
    EXPECT_EQ(engine->getLedgerCount(0), 0);
    EXPECT_EQ(engine->getLedgerCount(2), 0);
    const int count = engine->getLedgerCount(1);
    for (int bad : {0, -1, count + 1}) EXPECT_FALSE(engine->getLedgerEntry(1, bad, entry)) << bad;
    EXPECT_FALSE(engine->getLedgerEntry(2, 1, entry));
    // The outputs begin at -1 so that a refused player number can be seen to leave them untouched.
    std::int64_t a = -1, b = -1, d = -1;
    engine->getPlayerBalance(2, a, b, d);
    EXPECT_EQ(a, -1);
    player().betStakeTotal = 300;
    player().betReturnTotal = 450;
    engine->getPlayerBalance(1, a, b, d);
    // The last output is betting returns less stakes: 450 - 300 = 150.
    EXPECT_EQ(d, 150);
}

// Extends the trainers' start with money and four stud horses whose numbers and sexes the breeding
// tests use directly. Adding or reordering stock here would change the meaning of those numbers.
class Breeding : public Trainers {
  protected:
    void SetUp() override {
        Trainers::SetUp();
        engine->setAllPlayersMoney(1000000);
        // Breeding stock: 1 a mare, 2 a stallion, 3 a gelding, 4 a colt.
        addStock(gc::horse::mare);
        addStock(gc::horse::entireHorse);
        addStock(gc::horse::gelding);
        addStock(gc::horse::colt);
        // Whether a mating comes too late depends on the current day. From the start of the season
        // a mating 11 days ahead is accepted, while one a full season ahead is not.
        theWorld.today = theSeasonTable.seasonStart();
    }
    // Builds a stud horse from a world horse and replaces its sex and name. The stock size picks a
    // different pattern each time: with empty stock it copies horse 100 and names it "Stock 1".
    // The source is a local object, so retireToStud must keep its own copy for studHorse to remain
    // usable.
    static void addStock(int sex) {
        gc::horse source(1, 0, 0);
        source.copyValues(*theWorld.horses[100 + player().breedingStock.size()]);
        source.sex = sex;
        source.setName(("Stock " + std::to_string(player().breedingStock.size() + 1)).c_str());
        ASSERT_TRUE(player().retireToStud(&source));
        // Retiring has increased the stock size by one, so the same expression now gives the
        // number of the newcomer.
        gc::horse* h = player().studHorse(static_cast<int>(player().breedingStock.size()));
        // Mating state is cleared so that the new horse begins free and not in foal, and a test
        // can raise one obstacle at a time.
        h->breedingCountdown = 0;
        h->mateRef = 0;
        h->inFoal = 0;
    }
    static gc::horse& stock(int n) { return *player().studHorse(n); }
};

TEST_F(Breeding, RefusalsInTheirOrder) {
    // No stud yet: nothing else is looked at.
    EXPECT_STREQ(engine->breedHorses(1, 10001, 10002, 11, 0), gameText(810));
    EXPECT_STREQ(engine->breedHorses(1, 1, 2, 11, 0), gameText(810));
    ASSERT_TRUE(engine->buyStud(1));
    // The stud has just cost 250000 of the million, so 750000 remains and the fee of 5000000 in
    // the table is out of reach.
    const std::int64_t money = engine->getPlayerMoney(1);
    // Small numbers are the player's own stock, and numbers from 10001 point into the public stud
    // list. The pair 4 and 3 breaks two rules, a colt as the mare and a gelding as the stallion,
    // and shows that the gelding is reported first. A text of 0 marks the rows answered with the
    // parameter error.
    struct {
        int mare, stallion;
        std::int64_t fee;
        int text;
    } const cases[] = {
        {10001, 10002, 0, 812},        // both from the stud list
        {1, 2, 5000000, 811},          // the fee is beyond him
        {4, 3, 0, 808},                // a gelding as the stallion, before the sexes
        {2, 4, 0, 799},                // no mare
        {1, 1, 0, 0},                  // the same horse twice: a bad reference
    };
    for (const auto& c : cases) {
        const char* answer = engine->breedHorses(1, c.mare, c.stallion, 11, c.fee);
        if (c.text != 0) {
            EXPECT_STREQ(answer, gameText(c.text)) << c.mare << " " << c.stallion;
        } else {
            EXPECT_STREQ(answer, "#GENERAL PARAM ERROR");
        }
        EXPECT_EQ(stock(1).breedingCountdown, 0);
        EXPECT_EQ(engine->getPlayerMoney(1), money);
    }
    // Each obstacle is set by hand and removed again, because a leftover one could answer before
    // the next check is reached.
    stock(2).breedingCountdown = 5;
    stock(2).mateRef = 9;
    EXPECT_STREQ(engine->breedHorses(1, 1, 2, 11, 0), gameText(800));
    stock(2).breedingCountdown = 0;
    stock(2).mateRef = 0;
    stock(1).inFoal = 1;
    EXPECT_STREQ(engine->breedHorses(1, 1, 2, 11, 0), gameText(807));
    stock(1).inFoal = 0;
    // Late in the season the foal would come too late.
    EXPECT_STREQ(engine->breedHorses(1, 1, 2, theSeasonTable.seasonLength(), 0), gameText(809));
    EXPECT_STREQ(engine->breedHorses(2, 1, 2, 11, 0), "#playerRef param out of range");
    EXPECT_STREQ(engine->breedHorses(1, 1, 2, 11, -5), "#GENERAL PARAM ERROR");
    EXPECT_STREQ(engine->breedHorses(1, 1, 77, 11, 0), "#GENERAL PARAM ERROR");
    EXPECT_EQ(engine->getPlayerMoney(1), money);

    // Success is a null pointer; any text is a refusal.
    ASSERT_EQ(engine->breedHorses(1, 1, 2, 11, 3000), nullptr);
    // The mating is recorded on both horses, each pointing at the other's stock number. The 11
    // passed in becomes the mare's countdown.
    EXPECT_EQ(stock(1).mateRef, 2);
    EXPECT_EQ(stock(1).breedingCountdown, 11);
    EXPECT_EQ(stock(2).mateRef, 1);
    EXPECT_EQ(stock(1).matingPlayer, 1);
    EXPECT_EQ(engine->getPlayerMoney(1), money - 3000);
    ledgerEntryView entry;
    ASSERT_TRUE(engine->getLedgerEntry(1, engine->getLedgerCount(1), entry));
    EXPECT_STREQ(entry.reasonText, gameText(952));
    // The pair is now mated, so a repeat gives the same refusal as the state set by hand earlier.
    EXPECT_STREQ(engine->breedHorses(1, 1, 2, 11, 0), gameText(800));
}

TEST_F(Breeding, StockAndStudListQueries) {
    EXPECT_STREQ(engine->getStudHorseName(141, 1), "Stock 1");
    // An unknown entry of a player's stock gives a fallback text, but a computer trainer's stock
    // gives a null pointer. Callers have to handle both.
    EXPECT_STREQ(engine->getStudHorseName(141, 9), gameText(571));
    EXPECT_EQ(engine->getStudHorseName(5, 1), nullptr);
    EXPECT_STREQ(engine->getStudOrStallionName(141, 2), "Stock 2");
    EXPECT_STREQ(engine->getStudOrStallionName(141, 99), gameText(571));
    EXPECT_TRUE(engine->canBreedFrom(141, 1, true));
    EXPECT_FALSE(engine->canBreedFrom(141, 3, true));  // a gelding
    EXPECT_FALSE(engine->canBreedFrom(5, 1, true));    // a computer trainer's stock
    EXPECT_TRUE(engine->isBreedingMare(141, 1, true));
    EXPECT_FALSE(engine->isBreedingMare(141, 2, true));
    // The countdown alone marks a horse as mated; its mate reference is still 0 here.
    stock(1).breedingCountdown = 1;
    EXPECT_TRUE(engine->isStudHorseMated(141, 1));
    EXPECT_FALSE(engine->isStudHorseMated(141, 2));
    EXPECT_TRUE(engine->setStudHorseFlag(141, 2, 1));
    EXPECT_EQ(engine->getStudHorseFlag(141, 2), 1);
    EXPECT_FALSE(engine->setStudHorseFlag(141, 5, 1));
    EXPECT_EQ(engine->getStudHorseFlag(141, 0), 0);

    horseView view;
    // The result has three meanings: 0 for a horse of the player's own stock, -1 for a refusal,
    // and the stud fee for an entry of the public list, as shown further down.
    EXPECT_EQ(engine->getStudHorseView(141, view, 2), 0);
    EXPECT_EQ(view.reference, 2);
    EXPECT_EQ(view.live, 0);
    EXPECT_EQ(engine->getStudHorseView(141, view, 9), -1);
    EXPECT_EQ(engine->getStudHorseView(5, view, 1), -1);
    EXPECT_EQ(engine->getStudHorseView(141, view, 10001), -1);  // the list is empty

    // One horse at public stud.
    theStallionList.horses[1] = std::make_unique<gc::horse>(1, 0, 0);
    theStallionList.horses[1]->copyValues(stock(2));
    theStallionList.horses[1]->setName("Public Sire");
    // The list is one-based, so slot 1 with a count of 1 is its only entry, and stock number 10001
    // reaches it.
    theStallionList.count = 1;
    EXPECT_EQ(engine->getStallionCount(), 1);
    EXPECT_STREQ(engine->getStallionName(1), "Public Sire");
    EXPECT_STREQ(engine->getStudOrStallionName(141, 10001), "Public Sire");
    EXPECT_EQ(engine->getStudHorseView(141, view, 10001), theStallionList.studFee(1));
    EXPECT_EQ(view.reference, 1);
    EXPECT_FALSE(engine->getStallionView(view, 0));
    EXPECT_FALSE(engine->getStallionView(view, 2));
    int entry = 0;
    // The view last held the public sire, so it is loaded again with the player's own stallion
    // before his owner is looked up.
    ASSERT_EQ(engine->getStudHorseView(141, view, 2), 0);
    EXPECT_EQ(engine->findStudOwner(view, entry), 141);
    EXPECT_EQ(entry, 2);
    // The lookup depends on the serial: with it one higher, the otherwise unchanged view finds no
    // owner and answers 0.
    view.serial += 1;
    EXPECT_EQ(engine->findStudOwner(view, entry), 0);
}

TEST_F(Trainers, OwnedHorsesAndHonours) {
    horseView view;
    EXPECT_FALSE(engine->getTrainerHorseView(view, 141, 1));
    EXPECT_FALSE(engine->getTrainerHorseView(view, 0, 1));
    honourView honour;
    EXPECT_FALSE(engine->getTrainerHonour(141, 1, honour));
    EXPECT_FALSE(engine->getTrainerHonour(0, 1, honour));
    EXPECT_EQ(engine->getTrainerLeagueKey1(0), 0);
    // The first league key follows the prize money directly, while trainer 0 simply answers 0.
    player().prizeMoneyAll = 5;
    EXPECT_EQ(engine->getTrainerLeagueKey1(141), 5);
}

}  // namespace

namespace {

TEST_F(Trainers, TheStableNameAndTheDayCountsOfTrainersAndJockeys) {
    gc::trainer& t = *theWorld.trainers[12];
    EXPECT_STREQ(engine->getStableName(12), t.pStable->name);
    EXPECT_STRNE(engine->getStableName(12), "");
    for (int bad : {0, -1, 142}) EXPECT_STREQ(engine->getStableName(bad), "") << bad;
    t.daysSinceRun = 4;
    // The -1 must reach the view as it is and not be turned into 0. The first day count is since
    // the last run, the second since the last win.
    t.daysSinceWin = -1;
    trainerView view;
    ASSERT_TRUE(engine->getTrainerView(view, 12));
    EXPECT_EQ(view.dayCounts[0], 4);
    EXPECT_EQ(view.dayCounts[1], -1);
    // Jockeys use the same order, with days since the last ride in the first place.
    gc::jockey& j = *theWorld.jockeys[9];
    j.daysSinceRide = 2;
    j.daysSinceWin = 30;
    jockeyView jv;
    ASSERT_TRUE(engine->getJockeyView(jv, 9));
    EXPECT_EQ(jv.dayCounts[0], 2);
    EXPECT_EQ(jv.dayCounts[1], 30);
}

}  // namespace
