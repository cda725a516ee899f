// The race day's riding orders panel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "gui/gui_texts.h"
#include "race_day_fixture.h"
#include "race_day_panels.h"

namespace {

// The point at which stepList is aimed to step through the riding orders.
constexpr float orderX = 150, orderY = 246;
// Top edge of each bullet by its id, 1 to 10. Entry 0 only fills the place, as no bullet has id 0.
// Clicks land 5 pixels lower, so bullet 3 is hit at y 274.
constexpr int bulletY[11] = {0, 256, 269, 282, 295, 308, 321, 334, 362, 375, 388};

class raceDayOrders : public raceDayTest {
  protected:
    // Player 1 gets runners 1 and 2, because paging between own runners needs two of them. The
    // runners are given before the screen is built, and the frames let it count them.
    void SetUp() override {
        startGame(1);
        giveRunners(1, {1, 2});
        buildScreen();
        frames(2);
        ASSERT_EQ(theRaceDay.ownRunnerCount, 2);
    }
    // Steps the list by the difference from the current order, so choosing the order already set
    // moves nothing. The frames allow two for each step still to go and three to settle: a
    // difference of 9 gives 21.
    void chooseOrder(int order) {
        stepList(orderX, orderY, order - theRaceDay.currentOrder);
        frames(2 * std::abs(order - theRaceDay.currentOrder) + 3);
    }
    void clickBullet(int id) {
        // The preference bullets stand 10 pixels further right than the instruction bullets.
        const float x = id >= raceDay::firstPreference ? 125.0f : 115.0f;
        frames(3, [&](int f) {
            if (f == 0) clickAt(x, static_cast<float>(bulletY[id] + 5));
        });
    }
    // The bullets shown (state not 0), by id.
    std::vector<int> shownBullets() {
        std::vector<int> shown;
        for (int id = 1; id <= 10; ++id)
            if (gui->bulletState(id) != 0) shown.push_back(id);
        return shown;
    }
    // Takes the place among the own runners, counted from 1. Orders are stored by the runner's
    // number in the race, so ownRunners translates one into the other.
    int storedOrder(int own) {
        return game->getRidingOrder(meeting, race, theRaceDay.ownRunners[own]);
    }
};

TEST_F(raceDayOrders, OrdersHideTheInstructionsThatDoNotApply) {
    struct orderCase {
        int order;
        std::vector<int> shown;
    };
    const std::vector<int> all = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // The cases run in this sequence on one screen, each starting from the order before it. Order
    // 2 after order 9 therefore also shows that hidden bullets come back and that rideMode returns
    // to 0.
    const orderCase cases[] = {
        {1, {1, 2, 5, 6, 7, 8, 9, 10}}, {3, all},
        {7, {3, 4, 5, 6, 7, 8, 9, 10}}, {9, {}},
        {2, {1, 2, 5, 6, 7, 8, 9, 10}}, {8, {3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const orderCase& c : cases) {
        chooseOrder(c.order);
        EXPECT_EQ(theRaceDay.currentOrder, c.order);
        EXPECT_EQ(storedOrder(1), c.order);
        EXPECT_EQ(shownBullets(), c.shown) << c.order;
        EXPECT_EQ(gui->hasTable(raceDay::preferenceHeadingTable), c.order != 9)
            << "the preferences' heading goes with them: " << c.order;
        EXPECT_EQ(gameSetupBlock.rideMode, c.order == 9 ? 1 : 0) << c.order;
        if (c.order == 9) screenshot("race_day_ride_yourself");
        if (c.order == 3) screenshot("race_day_orders_all");
    }
}

TEST_F(raceDayOrders, OnlyOneOwnRunnerIsRiddenByThePlayer) {
    chooseOrder(9);
    ASSERT_EQ(gameSetupBlock.rideMode, 1);
    frames(3, [&](int f) {
        // Scroll offset 20 selects the second own runner, and offset 0 the first.
        if (f == 0) gui->setTableScroll(raceDay::ownRunnerTable, 20);
    });
    ASSERT_EQ(theRaceDay.selectedOwnRunner, 2);
    // The second ride is refused: the message shows, the list falls back to order 0 and nothing is
    // stored for runner 2.
    chooseOrder(9);
    ASSERT_NE(gui->timedMessage(), nullptr);
    EXPECT_EQ(gui->timedMessage()->text, locText(342));
    {
        // In the orders panel under its bullets, whole on the screen.
        frames(1);
        const guiTimedMessage& m = *gui->timedMessage();
        EXPECT_GT(m.y, 400);
        EXPECT_LT(m.y, 480);
        EXPECT_GT(m.x, 96) << "clear of the menu";
        EXPECT_LE(m.x + m.shownWidth + 12, gui->screenWidth());
        screenshot("race_day_second_rider_refused");
    }
    EXPECT_EQ(theRaceDay.currentOrder, 0);
    EXPECT_EQ(storedOrder(2), 0);
    EXPECT_EQ(storedOrder(1), 9);
    EXPECT_EQ(gui->dropListSelection(raceDay::orderList), 0);
    EXPECT_EQ(gameSetupBlock.rideMode, 1) << "the first still rides";
    // The runner that rides may choose its own order again.
    frames(3, [&](int f) {
        if (f == 0) gui->setTableScroll(raceDay::ownRunnerTable, 0);
    });
    ASSERT_EQ(theRaceDay.selectedOwnRunner, 1);
    // Order 3 comes first so that 9 is a real change, since runner 1 already holds it.
    chooseOrder(3);
    chooseOrder(9);
    EXPECT_EQ(storedOrder(1), 9);
}

// Two groups are exclusive: 5 with 6, and 8 with 9 and 10. Checking 10 clears 9, and then 8 clears
// 10.
TEST_F(raceDayOrders, ExclusiveBulletsUncheckTheirPartners) {
    chooseOrder(3);
    clickBullet(6);
    EXPECT_TRUE(gui->isBulletChecked(6));
    clickBullet(5);
    EXPECT_TRUE(gui->isBulletChecked(5));
    EXPECT_FALSE(gui->isBulletChecked(6));
    clickBullet(9);
    clickBullet(10);
    EXPECT_FALSE(gui->isBulletChecked(9));
    clickBullet(8);
    EXPECT_TRUE(gui->isBulletChecked(8));
    EXPECT_FALSE(gui->isBulletChecked(9));
    EXPECT_FALSE(gui->isBulletChecked(10));
    std::uint8_t bytes[8] = {};
    int choice = -1;
    ASSERT_TRUE(
        game->getRunnerInstructions(meeting, race, theRaceDay.ownRunners[1], bytes, choice));
    // Bullet n is read from bytes[n - 1], so bullet 5 gives bytes[4]. The last group comes back in
    // choice instead, where bullet 8 is 1.
    EXPECT_EQ(bytes[4], 1);
    EXPECT_EQ(bytes[5], 0);
    EXPECT_EQ(choice, 1);
    moveTo(400, 300);
    frames(3);
    screenshot("race_day_orders");
}

TEST_F(raceDayOrders, PagingStoresTheInstructionsOfTheRunnerLeft) {
    chooseOrder(3);
    clickBullet(3);
    clickBullet(3);  // unchecked again: stored on the page turn, not by a check
    clickBullet(4);
    // The bullet is cleared directly in the gui, without a click, one frame before the table
    // scrolls. Only the page turn is then left to store the cleared state.
    frames(3, [&](int f) {
        if (f == 0) gui->uncheckBullet(4);
        if (f == 1) gui->setTableScroll(raceDay::ownRunnerTable, 20);
    });
    ASSERT_EQ(theRaceDay.selectedOwnRunner, 2);
    // Zeroed first, so the checks below hold whether the call fills the bytes or finds nothing to
    // give.
    std::uint8_t bytes[8] = {};
    int choice = -1;
    // All clear reads as none stored.
    game->getRunnerInstructions(meeting, race, theRaceDay.ownRunners[1], bytes, choice);
    EXPECT_EQ(bytes[2], 0);
    EXPECT_EQ(bytes[3], 0) << "unchecked since the last store, stored as the page turned";
    // Back on the first runner its stored state shows.
    clickBullet(7);
    frames(3, [&](int f) {
        if (f == 0) gui->setTableScroll(raceDay::ownRunnerTable, 0);
    });
    ASSERT_EQ(theRaceDay.selectedOwnRunner, 1);
    EXPECT_FALSE(gui->isBulletChecked(4));
    EXPECT_FALSE(gui->isBulletChecked(7)) << "runner 2's instruction stays with runner 2";
}

TEST_F(raceDayOrders, ARunnerNameLeadsToItsHorse) {
    frames(4, [&](int f) {
        if (f == 0) clickAt(180, 116);
    });
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.back(), screenHorseData);
    // The card is indexed by the runner's number in the race, not by its place in the panel.
    EXPECT_EQ(gameSetupBlock.params.horseId, shownCard().horseId[theRaceDay.ownRunners[1]]);
}

}  // namespace
