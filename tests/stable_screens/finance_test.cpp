// The finance screen on a seeded game: costs, ledger, levels and purchases.
#include <gtest/gtest.h>

#include "app/finance_screen.h"
#include "game_interface/trainer_views.h"
#include "gui/gui_texts.h"
#include "stable_fixture.h"

namespace {

// Checks the finance screen of a seeded game by reading its tables and comparing them with the
// yard, money and ledger held by the game. The fixture builds the screen before each test. A test
// then checks bullets or presses the upgrade button, and an update has to run after each such step
// before the outcome can be read. yard() fetches a new copy on each call, so one taken before a
// click stays valid as the old state.
constexpr std::int32_t ledgerTable = 1, costsTable = 2;
constexpr std::int32_t upgradeButton = 53;

class financeTest : public stableScreensTest {
  protected:
    void SetUp() override {
        stableScreensTest::SetUp();
        open();
    }
    void open() {
        showScreen(screenFinance, buildFinanceScreen);
        runScreen(2, updateFinanceScreen);
    }
    yardView yard() {
        trainerView t;
        // The yard is looked up by stable number, not by player number, so player 1's view is read
        // first to learn it.
        game->getPlayerView(t, 1);
        yardView y;
        game->getYardView(y, t.stableNumber);
        return y;
    }
    // Checks or unchecks bullet id by a click on it.
    void clickBullet(std::int32_t id, int x, int y) {
        ASSERT_TRUE(gui->hasBullet(id)) << id;
        clickAt(static_cast<float>(x), static_cast<float>(y));
        runScreen(2, updateFinanceScreen);
    }
    // Whole amount of a "£123" cell.
    long long amountIn(std::int32_t table, int row, int column) {
        // Answers -1 for a missing cell or one without digits. Reading starts at the first digit
        // and stops at the next character that is not one, so the cell must hold a plain whole
        // amount, and a sign in front is dropped.
        const char* text = gui->tableCellText(table, row, column);
        if (!text) return -1;
        const std::string s(text);
        const std::size_t digit = s.find_first_of("0123456789");
        return digit == std::string::npos ? -1 : std::stoll(s.substr(digit));
    }
    // The items above the empty row before the total.
    long long itemSum(int totalRow) {
        // With the total in row 14 this adds rows 1 to 12 and leaves out the empty row 13.
        long long sum = 0;
        for (int r = 1; r < totalRow - 1; ++r) sum += amountIn(costsTable, r, 2);
        return sum;
    }
    // Rows count from 1, so 0 can mean that no cell matched.
    int rowWith(std::int32_t table, int column, const char* text) {
        for (int r = 1; r <= gui->tableRowCount(table); ++r) {
            const char* cell = gui->tableCellText(table, r, column);
            if (cell && std::string(cell) == text) return r;
        }
        return 0;
    }
};

TEST_F(financeTest, TheWeeklyTotalIsTheSumOfTheItems) {
    const int total = rowWith(costsTable, 1, locText(308));
    // Also catches a missing total, since rowWith() would then give 0 and the sum below would have
    // no rows to add.
    ASSERT_GT(total, 10);
    EXPECT_EQ(amountIn(costsTable, total, 2), itemSum(total));
    EXPECT_STREQ(gui->tableCellText(costsTable, total + 2, 1),
                 locText(game->isWeekStart() ? 309 : 310));
    screenshot("finance");
}

TEST_F(financeTest, AnEmptyLedgerShowsNoneAndNoTotal) {
    if (game->getLedgerCount(1) != 0) GTEST_SKIP() << "the new game keeps a ledger";
    // The table has its 24 rows even with no entries, and the notice stands in row 2.
    EXPECT_EQ(gui->tableRowCount(ledgerTable), 24);
    EXPECT_STREQ(gui->tableCellText(ledgerTable, 2, 1), locText(314));
    EXPECT_EQ(rowWith(ledgerTable, 2, locText(315)), 0);
}

TEST_F(financeTest, AWageLevelChangeRebuildsTheCostsAtOnce) {
    const yardView before = yard();
    const int wage = before.wageLevel;
    const long long wagesBefore = amountIn(costsTable, 1, 2);
    // Wage level n belongs to bullet 14 + n. Level 3 switches to bullet 15 and any other level to
    // 17, so the click always asks for a change.
    const std::int32_t other = wage == 3 ? 15 : 17;  // wage level 1 or 3
    const int y = other == 15 ? 200 : 228;
    clickBullet(other, 764, y + 6);
    const yardView after = yard();
    EXPECT_EQ(after.wageLevel, other - 14);
    EXPECT_TRUE(gui->isBulletChecked(other));
    EXPECT_FALSE(gui->isBulletChecked(14 + wage));
    const int total = rowWith(costsTable, 1, locText(308));
    EXPECT_EQ(amountIn(costsTable, total, 2), itemSum(total));
    // Row 1 of the costs is the wage bill, which the yard view holds in costs[3].
    EXPECT_EQ(amountIn(costsTable, 1, 2), after.costs[3]);
    EXPECT_NE(amountIn(costsTable, 1, 2), wagesBefore);

    // Unchecking the checked level checks it again.
    clickBullet(other, 764, y + 6);
    EXPECT_TRUE(gui->isBulletChecked(other));
    EXPECT_EQ(yard().wageLevel, other - 14);
}

TEST_F(financeTest, UpgradeBuysTheCheckedYardUpgrade) {
    ASSERT_TRUE(gui->hasBullet(2));
    // The button is in state 1 while nothing is chosen and in state 4 after the update that sees a
    // checked upgrade.
    EXPECT_EQ(gui->buttonState(upgradeButton), 1);
    const yardView before = yard();
    const std::int64_t money = game->getPlayerMoney(1);
    const int ledger = game->getLedgerCount(1);
    gui->checkBullet(2);
    runScreen(1, updateFinanceScreen);
    EXPECT_EQ(gui->buttonState(upgradeButton), 4);
    screenshot("finance_upgrade_chosen");
    clickAt(360, 750);
    runScreen(2, updateFinanceScreen);
    EXPECT_EQ(result, screenFinance);
    // Bullet ids run two ahead of the upgrade index: bullet 2 buys upgrades[0] and bullet 5 buys
    // upgrades[3].
    EXPECT_NE(yard().upgrades[0], 0);
    EXPECT_EQ(game->getPlayerMoney(1), money - before.upgradePrices[0]);
    EXPECT_EQ(game->getLedgerCount(1), ledger + 1);
}

TEST_F(financeTest, WithMoneyForOneOfTwoItemsThatOneIsBoughtAndTheRefusalShown) {
    const yardView before = yard();
    // Pays for the first upgrade and leaves 1 over, too little for the second. The screen is
    // opened again so that it is built with this money.
    game->setAllPlayersMoney(before.upgradePrices[0] + 1);
    open();
    gui->checkBullet(2);
    gui->checkBullet(5);
    runScreen(1, updateFinanceScreen);
    clickAt(360, 750);
    runScreen(2, updateFinanceScreen);
    EXPECT_EQ(result, screenFinance);
    EXPECT_NE(yard().upgrades[0], 0);
    EXPECT_EQ(yard().upgrades[3], 0);
    ASSERT_NE(gui->timedMessage(), nullptr);
    EXPECT_EQ(gui->timedMessage()->text, locText(294));
}

TEST_F(financeTest, NoJumpingSchoolWithoutJumpsRacingAndNoBoxAtTheLimit) {
    EXPECT_EQ(gui->hasBullet(4), game->isJumpsRacing());
    // The bullet for another box is there only while the yard has fewer boxes than its maximum.
    EXPECT_EQ(gui->hasBullet(6), yard().boxes < yard().maxBoxes);
}

}  // namespace
