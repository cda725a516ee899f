/*
 * Exercises a trainer's daily life, saving and loading, and the auction, using one computer yard
 * and one player's yard. The fixture owns the objects and puts plain pointers to them in the
 * global world tables, where loading looks up horses, jockeys and stables by number. Save tests
 * compare whole byte blocks, so a changed field shows up even when no line names it. The auction
 * tests build on the same world and add lots, select one, bid and then close the sale. A null
 * answer from the auction's add and bid calls means success; a text is the refusal or notice.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "util/random.h"
#include "world/auction.h"
#include "util/binary_image.h"
#include "world/game_options.h"
#include "world/game_text_table.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/jockey.h"
#include "world/stable.h"
#include "world/season_table.h"
#include "world/trainer.h"

namespace {

using gc::horse;
using gc::trainer;

// Two trainers with equal blocks have the same saved state, which the tests use to compare a
// trainer before and after a load.
std::vector<std::uint8_t> blockOf(trainer& t) {
    imageWriter out;
    t.saveTrainer(out);
    return out.data();
}

// A small world: a computer yard (stable 3) and a player's yard (stable 141),
// five horses in the world's table and two jockeys.
class TrainerDaysTest : public ::testing::Test {
  protected:
    // The computer trainer is number 1 but keeps stable 3, while the player is 141 in both tables.
    // The trainer table gets one place beyond the computer trainers and the unused slot 0, which
    // makes room for the player.
    void SetUp() override {
        setRandomState(2024);
        theWorld.schedule = 1;
        theWorld.today = 140;  // weekday 0
        theWorld.playerCount = 1;
        theGameOptions.trainingFlag = 1;
        theSeasonTable.courseCount = 40;
        theSeasonTable.fSectionCourseCount = 3;
        yard = std::make_unique<stable>("Yard", "Lane", 3, 3);
        playerYard = std::make_unique<stable>("Home", "Road", 141, 141);
        theWorld.stables[3] = yard.get();
        theWorld.stables[141] = playerYard.get();
        theWorld.trainers.assign(gameWorld::computerTrainers + 2, nullptr);
        computer = trainer::makeComputer(1);
        computer->id = 1;
        ASSERT_TRUE(computer->setStable(yard.get(), computer.get()));
        player = trainer::makePlayer(50000);
        player->id = 141;
        player->setName("Pat Player");
        ASSERT_TRUE(player->setStable(playerYard.get(), player.get()));
        theWorld.trainers[1] = computer.get();
        theWorld.trainers[141] = player.get();
        for (int n = 1; n <= 5; ++n) {
            horses.push_back(std::make_unique<horse>(600 + n, 0, 1));
            horses.back()->id = n;
            horses.back()->setName("Runner");
            theWorld.horses[n] = horses.back().get();
        }
        for (int n = 1; n <= 2; ++n) {
            jockeys.push_back(std::make_unique<gc::jockey>(n, false));
            jockeys.back()->id = n;
            theWorld.jockeys[n] = jockeys.back().get();
        }
    }
    // The world's pointers are taken out before the members that own the objects are destroyed.
    // The training option is put back because one test turns it off.
    void TearDown() override {
        theWorld.trainers.clear();
        theWorld.stables[3] = theWorld.stables[141] = nullptr;
        for (int n = 1; n <= 5; ++n) theWorld.horses[n] = nullptr;
        for (int n = 1; n <= 2; ++n) theWorld.jockeys[n] = nullptr;
        theWorld.playerCount = 0;
        theGameOptions.trainingFlag = 1;
    }
    // Horse numbers start at 1, the vector at 0: h(1) is horses[0].
    horse& h(int n) { return *horses[static_cast<std::size_t>(n - 1)]; }

    std::unique_ptr<stable> yard;
    std::unique_ptr<stable> playerYard;
    std::unique_ptr<trainer> computer;
    std::unique_ptr<trainer> player;
    std::vector<std::unique_ptr<horse>> horses;
    std::vector<std::unique_ptr<gc::jockey>> jockeys;
};

TEST_F(TrainerDaysTest, DefaultWeekdaySchedule) {
    const int expected[7] = {1, 0, 0, 2, 0, 3, 0};
    for (int d = 0; d < 7; ++d) EXPECT_EQ(computer->workTypeOfDay(d), expected[d]) << d;
    int a = 0, b = 0, c = 0, d = 0;
    computer->trainingSettings(a, b, c, d);
    EXPECT_EQ(b, 2);
    theGameOptions.distanceUnits = 1;
    // The same setting of b is given as 2 in one unit and as 400 in the other.
    computer->trainingSettings(a, b, c, d);
    // TearDown does not restore the units, so they are put back here, before the remaining checks.
    theGameOptions.distanceUnits = 0;
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 400);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(d, 2);
}

TEST_F(TrainerDaysTest, TheSixthStudHorseBuysAPlace) {
    playerYard->boxPrice = 3000;
    const auto start = player->balance;
    // The first five places are free. The sixth horse costs the yard's box price, 3000, and raises
    // the places owned to 6.
    for (int n = 1; n <= 5; ++n) ASSERT_TRUE(player->retireToStud(&h(n)));
    EXPECT_EQ(player->balance, start);
    EXPECT_EQ(player->studPlacesOwned(), 5);
    // Horse 1 can retire a second time because the stock holds copies rather than the horse
    // itself.
    ASSERT_TRUE(player->retireToStud(&h(1)));
    EXPECT_EQ(player->balance, start - 3000);
    EXPECT_EQ(player->studPlacesOwned(), 6);
    // Each stock horse is a copy of its own, numbered in the stock.
    ASSERT_NE(player->studHorse(6), nullptr);
    EXPECT_NE(player->studHorse(6), &h(1));
    EXPECT_EQ(player->studHorse(6)->stockNumber, 6);
    EXPECT_STREQ(player->studHorse(6)->name(), "Runner");
    EXPECT_EQ(player->studHorse(7), nullptr);
    player->setStudFlag(6, 4);
    EXPECT_EQ(player->studFlag(6), 4);
    EXPECT_EQ(player->studFlag(9), 0);
}

TEST_F(TrainerDaysTest, FlaggedHorsesRetireAndAFullStockKeepsThem) {
    ASSERT_TRUE(player->addHorse(&h(1), player.get(), 0));
    ASSERT_TRUE(player->addHorse(&h(2), player.get(), 0));
    // The flag belongs to slot 1, not to the horse. When horse 1 retires, horse 2 moves down into
    // that slot, so the same call further down flags horse 2.
    ASSERT_TRUE(player->setDisposalFlag(1, 1));
    player->retireFlaggedHorses();
    EXPECT_EQ(player->trainingCount, 1);
    EXPECT_EQ(player->trainingList[1], &h(2));
    EXPECT_EQ(h(1).pTrainer, player.get());
    EXPECT_EQ(player->breedingStock.size(), 1u);

    while (player->breedingStock.size() < trainer::maxBreedingStock) player->retireToStud(&h(3));
    // With the stock full, the flagged horse stays in training and its flag is cleared, so it is
    // not tried again the next day.
    ASSERT_TRUE(player->setDisposalFlag(1, 1));
    player->retireFlaggedHorses();
    EXPECT_EQ(player->trainingCount, 1);
    EXPECT_EQ(player->trainingList[1], &h(2));
    EXPECT_EQ(player->disposal[1], 0);
    EXPECT_FALSE(player->retireToStud(&h(2)));
}

TEST_F(TrainerDaysTest, DailyCountersAndCountdowns) {
    // A value of -1 stays as it is instead of counting up to 0, and a countdown already at 0 does
    // not go below it. The running counters move by one, 3 to 4 and 2 to 1.
    player->daysSinceWin = -1;
    player->daysSinceRun = 3;
    player->banDays = 2;
    player->penaltyDays = 0;
    player->gallopTrialToday = 1;
    player->dailyUpdate();
    EXPECT_EQ(player->daysSinceWin, -1);
    EXPECT_EQ(player->daysSinceRun, 4);
    EXPECT_EQ(player->banDays, 1);
    EXPECT_EQ(player->penaltyDays, 0);
    EXPECT_EQ(player->gallopTrialToday, 0);
}

TEST_F(TrainerDaysTest, WithoutAutomaticWorkAHorseOffItsLevelRests) {
    theGameOptions.trainingFlag = 0;
    ASSERT_TRUE(player->addHorse(&h(1), player.get(), 0));
    ASSERT_TRUE(player->addHorse(&h(2), player.get(), 0));
    // Both horses start from the same figures, so the training level alone accounts for the
    // difference in their results.
    for (int n : {1, 2}) {
        h(n).conditionLevel = 30;
        h(n).energy = 7000;
        h(n).injuryDays = 0;
        h(n).fitness = 30;
        h(n).daysSinceRun[0] = h(n).daysSinceRun[1] = -1;
    }
    h(1).trainingLevel = 1;  // weekday 0 is an easy day
    h(2).trainingLevel = 3;
    player->dailyUpdate();
    // The smallest gain is 20 less a third, 13 in whole numbers, hence at least 43.
    EXPECT_GE(h(1).conditionLevel, 30 + 13);  // the easy day's 20..22, less a third
    EXPECT_EQ(h(2).conditionLevel, 31);      // a rest day's 1
}

TEST_F(TrainerDaysTest, WithAutomaticWorkEveryHorseGainsFitness) {
    ASSERT_TRUE(computer->addHorse(&h(1), computer.get(), 0));
    h(1).fitness = 10;
    h(1).energy = 7000;
    // Automatic work is on from SetUp, and no training level is set here: the horse gains at least
    // 5 points of fitness all the same.
    computer->dailyUpdate();
    EXPECT_GE(h(1).fitness, 15);
}

TEST_F(TrainerDaysTest, AMatingWithAHorseOfAnotherYardFallsThrough) {
    ASSERT_TRUE(player->addHorse(&h(1), player.get(), 0));
    ASSERT_TRUE(computer->addHorse(&h(2), computer.get(), 0));
    // The first argument is the other horse's number and the second the countdown, so the two
    // horses point at each other. The player's update alone has to clear both sides, including the
    // horse in the computer yard.
    h(1).setBreedingState(2, 5, 1);
    h(2).setBreedingState(1, 5, 1);
    player->dailyUpdate();
    EXPECT_EQ(h(1).mateRef, 0);
    EXPECT_EQ(h(2).mateRef, 0);
    EXPECT_EQ(h(2).breedingCountdown, 0);
}

TEST_F(TrainerDaysTest, SaveAndLoadGiveTheSameTrainer) {
    ASSERT_TRUE(player->addHorse(&h(1), player.get(), 0));
    ASSERT_TRUE(player->addHorse(&h(4), player.get(), 0));
    player->equipment[2] = 3;
    player->setRetainedJockey(jockeys[1].get());
    player->ownedHorses[1] = new horse(700, 0, 1);
    player->ownedHorses[1]->setName("Owned");
    player->ownedCount = 1;
    player->retireToStud(&h(5));
    player->setStudFlag(1, 2);
    player->addMoney(1234, 950);
    player->banDays = 3;
    const auto block = blockOf(*player);

    // The copy starts with no money and no horses, so what it shows after loading has come from
    // the block.
    auto copy = trainer::makePlayer(0);
    imageReader in(block);
    ASSERT_TRUE(copy->loadTrainer(in));
    EXPECT_EQ(in.remaining(), 0u);
    const auto again = blockOf(*copy);
    // The sizes must agree before the loop, which would otherwise read past the shorter block.
    ASSERT_EQ(again.size(), block.size());
    for (std::size_t i = 0; i < block.size(); ++i) ASSERT_EQ(again[i], block[i]) << i;
    // Training horses, the stable and the retained jockey come back as pointers to the objects in
    // the world's tables. Owned horses are stored whole, so loading makes new ones, as the last
    // check shows.
    EXPECT_EQ(copy->trainingList[2], &h(4));
    EXPECT_EQ(copy->equipment[2], 3);
    EXPECT_EQ(copy->pStable, playerYard.get());
    EXPECT_EQ(copy->pRetainedJockey, jockeys[1].get());
    EXPECT_EQ(copy->ledgerCount(), player->ledgerCount());
    ASSERT_NE(copy->studHorse(1), nullptr);
    EXPECT_EQ(copy->studFlag(1), 2);
    EXPECT_NE(copy->ownedHorses[1], player->ownedHorses[1]);
}

TEST_F(TrainerDaysTest, ATrainerWithoutStableOrHorses) {
    auto lone = trainer::makeComputer(7);
    lone->id = 7;
    const auto block = blockOf(*lone);
    imageWriter life;
    lone->saveLifeForm(life);
    // The sum skips the life form and the blocks before the training list. The list takes 244
    // bytes, 61 numbers of 4 bytes for slots 0 to 60, and is all zero for a trainer without
    // horses.
    const std::size_t blockF = life.size() + 88 + 628 + 15 + 84 + 48;
    for (std::size_t i = 0; i < 244; ++i) ASSERT_EQ(block[blockF + i], 0) << i;
    auto copy = trainer::makeComputer(8);
    stable other("Other", "Hill", 4, 4);
    // The copy is given a stable first, to show that loading a block without one takes it away.
    ASSERT_TRUE(copy->setStable(&other, copy.get()));
    imageReader in(block);
    ASSERT_TRUE(copy->loadTrainer(in));
    EXPECT_EQ(copy->pStable, nullptr);
    EXPECT_EQ(copy->trainingCount, 0);
}

TEST_F(TrainerDaysTest, ABadBlockIsRefusedWholeAndChangesNothing) {
    ASSERT_TRUE(player->addHorse(&h(1), player.get(), 0));
    player->ownedHorses[1] = new horse(701, 0, 1);
    player->ownedCount = 1;
    player->retireToStud(&h(2));
    const auto good = blockOf(*player);
    imageWriter life;
    player->saveLifeForm(life);
    const std::size_t blockE = life.size() + 88 + 628 + 15 + 84;
    const std::size_t blockF = blockE + 48;
    const std::size_t blockG = blockF + 244;

    // The target has its own stable, training horse and owned horse, so a load that failed after
    // changing part of it would be noticed.
    auto target = trainer::makeComputer(9);
    target->id = 9;
    stable other("Other", "Hill", 4, 4);
    ASSERT_TRUE(target->setStable(&other, target.get()));
    ASSERT_TRUE(target->addHorse(&h(3), target.get(), 0));
    target->ownedHorses[1] = new horse(702, 0, 1);
    target->ownedCount = 1;
    horse* ownedBefore = target->ownedHorses[1];
    const auto before = blockOf(*target);

    // Cuts at 0, 97, 194 and so on end the data in many different fields.
    for (std::size_t cut = 0; cut < good.size(); cut += 97) {
        imageReader in(good.data(), cut);
        EXPECT_FALSE(target->loadTrainer(in)) << cut;
    }
    struct corruption {
        const char* what;
        std::size_t at;
        std::int32_t value;
    };
    // Each value is just out of range or names something absent: 61 is one above the 60 slots, and
    // 2401 lies past the horse table. The world holds horses 1 to 5, jockeys 1 and 2, and stables
    // 3 and 141, so 9 and 77 find nothing.
    const corruption corruptions[] = {
        {"training count", blockE + 12, 61},
        {"negative training count", blockE + 12, -1},
        {"horse id past the table", blockF + 4, 2401},
        {"horse id of an empty slot", blockF + 4, 9},
        {"retained jockey", blockE + 36, 9},
        {"stable number", blockE + 44, 77},
        {"owned count", blockG + 244, 61},
    };
    for (const corruption& c : corruptions) {
        // A fresh copy of the good block keeps the corruptions apart, so a refusal is due to the
        // one named.
        auto bad = good;
        imageWriter v;
        v.putI32(c.value);
        std::copy(v.data().begin(), v.data().end(), bad.begin() + static_cast<long>(c.at));
        imageReader in(bad);
        EXPECT_FALSE(target->loadTrainer(in)) << c.what;
    }
    EXPECT_EQ(blockOf(*target), before);
    // The block would look the same if the owned horse had been replaced by an equal one; the
    // pointer shows that it is the same object.
    EXPECT_EQ(target->ownedHorses[1], ownedBefore);
    EXPECT_EQ(target->trainingList[1], &h(3));
}

// ---- Auction ----

class AuctionTest : public TrainerDaysTest {
  protected:
    // The base set-up must run first, as it makes the trainers and horses used here. The computer
    // trainer gets horse 1 and the player horse 2, each in slot 1.
    void SetUp() override {
        TrainerDaysTest::SetUp();
        theAuction.reset();
        // Distinct texts 0..20 so that each answer can be told apart.
        theGameTexts.clear();
        for (int n = 0; n <= 20; ++n) theGameTexts.addText(("text " + std::to_string(n)).c_str());
        ASSERT_TRUE(computer->addHorse(&h(1), computer.get(), 0));
        ASSERT_TRUE(player->addHorse(&h(2), player.get(), 0));
    }
    void TearDown() override {
        theAuction.reset();
        theGameTexts.clear();
        TrainerDaysTest::TearDown();
    }
};

TEST_F(AuctionTest, LotsAreAddedOnceAndTheAuctionHoldsFifty) {
    ASSERT_STREQ(gameText(6), "text 6");
    EXPECT_EQ(theAuction.addLot(&h(1), 0, 5000), nullptr);
    // Adding a horse again does not make a second lot: it answers text 6 and changes the reserve
    // to the new 7000.
    EXPECT_STREQ(theAuction.addLot(&h(1), 0, 7000), gameText(6));
    EXPECT_EQ(theAuction.lotCount(), 1);
    EXPECT_EQ(theAuction.getLot(1)->reserve, 7000);
    EXPECT_TRUE(theAuction.isHorseInAuction(1));
    EXPECT_FALSE(theAuction.isHorseInAuction(2));
    horse stray(1, 0, 1);
    stray.id = 0;
    EXPECT_STREQ(theAuction.addLot(&stray, 0, 0), gameText(5));
    std::vector<std::unique_ptr<horse>> more;
    for (int n = 0; n < 49; ++n) {
        more.push_back(std::make_unique<horse>(900 + n, 0, 1));
        more.back()->id = 100 + n;
        EXPECT_EQ(theAuction.addLot(more.back().get(), 0, 0), nullptr);
    }
    horse last(999, 0, 1);
    last.id = 200;
    EXPECT_STREQ(theAuction.addLot(&last, 0, 0), gameText(5));
    // Horse 1 is lot 1 and the 49 others, numbered 100 to 148, fill lots 2 to 50.
    EXPECT_EQ(theAuction.lotHorseRef(50), 148);
    EXPECT_EQ(theAuction.lotHorseRef(51), 0);
}

TEST_F(AuctionTest, ABidAtTheReserveIsAcceptedButDoesNotSell) {
    theAuction.addLot(&h(1), 0, 5000);
    // A lot must be selected before a bid can be placed on it.
    theAuction.selectLot(1);
    EXPECT_EQ(theAuction.playerBid(player.get(), 5000, 10), nullptr);
    theAuction.AuctionOver_cleanup();
    EXPECT_EQ(h(1).pTrainer, computer.get());
    EXPECT_EQ(computer->findSlot(&h(1)), 1);
}

TEST_F(AuctionTest, ASellerBuyingBackPaysATenth) {
    theAuction.addLot(&h(2), 0, 10000);
    theAuction.selectLot(1);
    const auto before = player->balance;
    EXPECT_EQ(theAuction.playerBid(player.get(), 10000, 10), nullptr);
    theAuction.AuctionOver_cleanup();
    // Winning one's own lot at 10000 costs a tenth, 1000, and the horse keeps its slot.
    EXPECT_EQ(player->balance, before - 1000);
    EXPECT_EQ(player->findSlot(&h(2)), 1);
}

TEST_F(AuctionTest, ASaleMovesTheHorseAndPaysTheSellerLessATenth) {
    theAuction.addLot(&h(1), 0, 5000);
    theAuction.selectLot(1);
    const auto sellerBefore = computer->balance;
    const auto buyerBefore = player->balance;
    EXPECT_EQ(theAuction.playerBid(player.get(), 10000, 10), nullptr);
    // The bid was made at 10. The calls at 11, 15 and 17 give three successive texts, and at 18
    // the answer is null and the sale has already been carried out, without a separate clean-up
    // call.
    EXPECT_STREQ(theAuction.auctioneerCall(11), gameText(11));
    EXPECT_STREQ(theAuction.auctioneerCall(15), gameText(12));
    EXPECT_STREQ(theAuction.auctioneerCall(17), gameText(13));
    EXPECT_EQ(theAuction.auctioneerCall(18), nullptr);
    EXPECT_EQ(auctionCallStage, 3);
    EXPECT_EQ(h(1).pTrainer, player.get());
    EXPECT_EQ(computer->findSlot(&h(1)), 0);
    EXPECT_NE(player->findSlot(&h(1)), 0);
    // The buyer pays the full 10000 while the seller is credited 8999; the check is on the exact
    // figure.
    EXPECT_EQ(computer->balance, sellerBefore + 8999);
    EXPECT_EQ(player->balance, buyerBefore - 10000);
    int horseId = 0, seller = 0, bidder = 0, reserve = 0, bid = 0;
    ASSERT_TRUE(theAuction.lotDetails(1, horseId, seller, bidder, reserve, bid));
    EXPECT_EQ(seller, 1);
    EXPECT_EQ(bidder, 141);
    EXPECT_EQ(bid, 10000);
}

TEST_F(AuctionTest, PlayerBidRefusals) {
    // No lot has been selected yet, so the bid is refused with a fixed text instead of one from
    // the game's table.
    EXPECT_STREQ(theAuction.playerBid(player.get(), 100, 1), "#GENERAL PARAM ERROR");
    theAuction.addLot(&h(1), 0, 5000);
    theAuction.selectLot(1);
    // Two bids of 4000, both under the reserve of 5000, draw different texts one after the other,
    // so their order matters. The third bid is far beyond the player's 50000.
    EXPECT_STREQ(theAuction.playerBid(player.get(), 4000, 1), gameText(7));
    EXPECT_STREQ(theAuction.playerBid(player.get(), 4000, 2), gameText(8));
    EXPECT_STREQ(theAuction.playerBid(player.get(), 1000000000, 3), gameText(9));
    // The extra horses go into the fixture's vector so that they outlive the test body. The bid of
    // 6000 is over the reserve and within the player's means, which leaves the full yard as the
    // reason for refusal.
    while (!player->isStableFull()) {
        horses.push_back(std::make_unique<horse>(800 + static_cast<int>(horses.size()), 0, 1));
        ASSERT_TRUE(player->addHorse(horses.back().get(), player.get(), 0));
    }
    EXPECT_STREQ(theAuction.playerBid(player.get(), 6000, 4), gameText(10));
}

TEST_F(AuctionTest, SettlingALotWithoutBiddersLeavesItUnsold) {
    theAuction.addLot(&h(1), 1, 0);
    // Starting from -1 shows that settling writes a 0 into each result when nobody bids. Lot 2
    // does not exist and is answered with false.
    int price = -1, buyer = -1, reserve = -1;
    ASSERT_TRUE(theAuction.settleLot(1, price, buyer, reserve));
    EXPECT_EQ(price, 0);
    EXPECT_EQ(buyer, 0);
    EXPECT_EQ(reserve, 0);
    EXPECT_EQ(h(1).pTrainer, computer.get());
    EXPECT_FALSE(theAuction.settleLot(2, price, buyer, reserve));
}

}  // namespace
