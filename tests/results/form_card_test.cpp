/*
 * Builds race cards from a small fixture world, writes them to byte images and reads them back,
 * both one at a time and through the list that keeps them. A card goes from fillFromRace through
 * save to load, and load has to find the course, horses and jockeys again in the world, so the
 * fixture must outlive the card. Runners count from 1, while the fixture's horses and jockeys
 * count from 0. Damaged input must be refused with the target left as it was.
 */
#include <gtest/gtest.h>

#include <string>

#include "results_fixture.h"
#include "util/binary_image.h"
#include "world/form_card.h"
#include "world/form_card_list.h"

namespace {

using results_test::smallWorld;

// Reads four bytes, lowest first, with no length check, so at + 3 must lie inside b. The top byte
// is widened to unsigned before its shift because 128 or more, shifted by 24, does not fit a
// signed int.
std::int32_t i32At(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
                                     (static_cast<std::uint32_t>(b[at + 3]) << 24));
}

TEST(FormCardOrder, HighestTotalFirstTiesKeepRunnerOrderAndIncidentsGoLast) {
    const std::int32_t totals[runnerSlots] = {0, 500, 700, 700, 900, 100};
    const std::uint8_t dnf[runnerSlots] = {0, 0, 0, 0, 1, 0};
    std::int32_t order[runnerSlots] = {};
    rankRunners(totals, dnf, 5, order);
    // Runner 4 had the best total but fell: behind every finisher.
    EXPECT_EQ(std::vector<int>(order + 1, order + 6), (std::vector<int>{2, 3, 1, 5, 4}));
}

TEST(FormCardImage, FieldsSitAtTheirOffsets) {
    smallWorld w(4);
    formCard c;
    w.race.layout = 1;
    c.fillFromRace(w.record, w.race, w.flat(), 4, 2, nullptr);
    imageWriter out;
    c.saveImage(out);
    const auto& b = out.data();
    ASSERT_EQ(b.size(), formCard::storedSize);
    EXPECT_EQ(i32At(b, 0), 0);  // references are never stored
    EXPECT_EQ(i32At(b, 8), 4);
    // The runner tables here hold 31 slots of four bytes: 2492 + 124 = 2616, then 2740, then 2864.
    // A field that moves fails here, and cards already stored would no longer read back correctly.
    EXPECT_EQ(i32At(b, 2492 + 4 * 1), 4);  // the winner: runner 4
    EXPECT_EQ(i32At(b, 2616 + 4 * 2), 1020);
    EXPECT_EQ(i32At(b, 2740 + 4 * 3), 63);
    EXPECT_EQ(i32At(b, 2864), 95000);
    EXPECT_EQ(b[2868], 2);
    EXPECT_EQ(i32At(b, 2872 + 4 * 1), 2401);
    EXPECT_EQ(i32At(b, 3216 + 4 * 4), 4);
    EXPECT_EQ(b[3340 + 3], 3);
    EXPECT_EQ(b[3464], 0);
    EXPECT_EQ(b[4860], 1);
}

TEST(FormCardFill, RatingOfTheRaceDisciplineAndConnections) {
    smallWorld w(3);
    // horses[1] is runner 2 and rating index 1 is jumps. The card takes the rating for the
    // discipline of the course passed in, so ratings[2] becomes 99.
    w.horses[1]->officialRating[1] = 99;
    formCard c;
    c.fillFromRace(w.record, w.race, w.jumps(), 4, 1, nullptr);
    EXPECT_EQ(c.ratings[2], 99);
    EXPECT_EQ(c.ratings[1], -1);
    // The fixture lets the highest runner number win: 3 is first and 1 is last.
    EXPECT_EQ(c.positionOf(3), 1);
    EXPECT_EQ(c.positionOf(1), 3);
    EXPECT_EQ(c.courseKind(), 1);
}

TEST(FormCardStore, RoundTripRestoresHorsesJockeysAndCourse) {
    smallWorld w(4);
    formCard c;
    c.fillFromRace(w.record, w.race, w.jumps(), 4, 3, nullptr);
    imageWriter out;
    c.save(out, 0);
    EXPECT_EQ(out.size(), formCard::storedSize + raceDetails::storedSize + 2 * 124 + 4 + 1);
    formCard back;
    imageReader in(out.data());
    ASSERT_TRUE(back.load(in, 0));
    // Compared by address, since load must return the world's own objects and not equal copies.
    EXPECT_EQ(back.pCourse, w.jumps());
    EXPECT_EQ(back.pRaceDetails->pHorseRef[2], w.horses[1].get());
    EXPECT_EQ(back.pRaceDetails->pJockeyRef[4], w.jockeys[3].get());
    EXPECT_EQ(back.raceNumber, 3);
    EXPECT_EQ(back.finishOrder[1], 4);
}

TEST(FormCardStore, CardOfAnotherScheduleTakesThatSchedulesCourses) {
    smallWorld w(2);
    formCard c;
    c.fillFromRace(w.record, w.race, w.flat(), 4, 1, nullptr);
    // Changed after the fill, so pCourse still points at the flat course while the stored schedule
    // says 3. On load the schedule decides.
    c.schedule = 3;
    imageWriter out;
    c.save(out, 0);
    formCard back;
    imageReader in(out.data());
    ASSERT_TRUE(back.load(in, 0));
    EXPECT_EQ(back.pCourse, theWorld.courses[3][5]);
    EXPECT_NE(back.pCourse, w.flat());
}

TEST(FormCardStore, ShortOrBadCardIsRefusedAndChangesNothing) {
    smallWorld w(2);
    formCard c;
    c.fillFromRace(w.record, w.race, w.flat(), 4, 1, nullptr);
    imageWriter out;
    c.save(out, 0);
    formCard target;
    // A mark that would be lost if load assigned fields before it had checked the whole image.
    target.going = 9;
    imageReader shortIn(out.data().data(), out.size() - 1);
    EXPECT_FALSE(target.load(shortIn, 0));
    auto bad = out.data();
    // Low byte of slot 1 of the finish order. Its other bytes are zero, so the runner reads as 77,
    // and there are only 31 slots.
    bad[2492 + 4] = 77;  // a finishing runner beyond any field
    imageReader badIn(bad);
    EXPECT_FALSE(target.load(badIn, 0));
    EXPECT_EQ(target.going, 9);
    EXPECT_FALSE(target.pRaceDetails);
}

TEST(FormCardListTest, NinthCardDropsTheOldestAndKindsCount) {
    smallWorld w(2);
    formCardList list;
    for (int n = 1; n <= 9; ++n) {
        // The prize numbers the cards. The same race object is reused, so each card must keep its
        // own copy of the details.
        w.race.prize = n;
        list.addRaceCard(n % 3 == 0 ? w.jumps() : w.flat(), w.record, w.race, 4, nullptr, "");
    }
    // Kind 3 takes in every card, 0 flat and 1 jumps. Positions count from 1, oldest first, within
    // the chosen kind: jumps cards are 3, 6 and 9, so position 2 is prize 6 and position 4 is
    // null.
    EXPECT_EQ(list.count(3), 8);
    EXPECT_EQ(list.count(1), 3);  // races 3, 6 and 9; flat race 1 was dropped
    EXPECT_EQ(list.count(0), 5);
    EXPECT_EQ(list.count(2), 0);
    std::string title = "x";
    EXPECT_EQ(list.card(1, title, 3)->pRaceDetails->prize, 2);
    EXPECT_EQ(title, "");
    EXPECT_EQ(list.card(2, title, 1)->pRaceDetails->prize, 6);
    EXPECT_EQ(list.card(0, title, 3), nullptr);
    EXPECT_EQ(list.card(3, title, 1)->pRaceDetails->prize, 9);
    EXPECT_EQ(list.card(4, title, 1), nullptr);
    EXPECT_STREQ(list.runnerName(8, 2, 3), "Bravo Lad");
    EXPECT_EQ(list.runnerName(8, 3, 3), nullptr);
    EXPECT_EQ(list.current()->card->pRaceDetails->prize, 9);
}

TEST(FormCardListTest, StoredListRoundTripsTitlesAndNames) {
    smallWorld w(3);
    formCardList list;
    list.addRaceCard(w.flat(), w.record, w.race, 4, nullptr, "");
    list.addRaceCard(w.jumps(), w.record, w.race, 5, nullptr, "League final");
    imageWriter out;
    list.save(out);
    // No title: L = 0 and no title bytes before the card.
    EXPECT_EQ(i32At(out.data(), 4), 0);
    // Renaming afterwards does not touch the stored names.
    w.horses[0]->setName("Renamed");
    formCardList back;
    imageReader in(out.data());
    ASSERT_TRUE(back.load(in));
    std::string title;
    ASSERT_NE(back.card(2, title, 3), nullptr);
    EXPECT_EQ(title, "League final");
    EXPECT_STREQ(back.runnerName(1, 1, 3), "Alpha Star");
    EXPECT_EQ(back.current(), nullptr);
    // Position 1 among the jumps cards is the second card added.
    EXPECT_EQ(back.card(1, title, 1)->going, 5);
}

TEST(FormCardListTest, BrokenListIsRefusedAndKeepsTheOldOne) {
    smallWorld w(2);
    formCardList list;
    list.addRaceCard(w.flat(), w.record, w.race, 4, nullptr, "Kept");
    imageWriter out;
    list.save(out);
    // The cuts fall inside the four-byte entry count, halfway through, and one byte before the
    // end.
    for (std::size_t cut : {std::size_t{2}, out.size() / 2, out.size() - 1}) {
        formCardList target;
        target.addRaceCard(w.jumps(), w.record, w.race, 4, nullptr, "Old");
        imageReader in(out.data().data(), cut);
        EXPECT_FALSE(target.load(in)) << cut;
        std::string title;
        EXPECT_EQ(target.count(3), 1);
        target.card(1, title, 3);
        EXPECT_EQ(title, "Old");
    }
    auto bad = out.data();
    bad[0] = 9;  // more entries than a list can hold
    formCardList target;
    imageReader in(bad);
    EXPECT_FALSE(target.load(in));
}

TEST(FormCardListTest, CopyIsIndependent) {
    smallWorld w(2);
    formCardList list;
    list.addRaceCard(w.flat(), w.record, w.race, 4, nullptr, "T");
    auto copy = list.copy();
    // Clearing the source must not take the copy's cards or names with it.
    list.clear();
    EXPECT_EQ(list.count(3), 0);
    ASSERT_EQ(copy->count(3), 1);
    EXPECT_STREQ(copy->runnerName(1, 1, 3), "Alpha Star");
}

}  // namespace
