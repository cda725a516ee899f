// The news screen: headlines, the item panel and its two links.
#include <gtest/gtest.h>

#include "app/other_screens.h"
#include "gui/gui_manager.h"
#include "other_screens_fixture.h"
#include "world/news_list.h"

namespace {

// Tests fill theNewsList themselves and click by pixel position, so row n of table 1 stands for
// the n-th item the test added.
class newsTest : public otherScreensTest {
  protected:
    void SetUp() override {
        otherScreensTest::SetUp();
        // Emptied after the base set-up, so that row counts and row numbers come from the test's
        // own items alone.
        theNewsList.clear();
    }
    void open() {
        // The selection is dropped before the build, so a test that opens the screen several times
        // starts each time without a chosen item.
        resetNewsSelection();
        enter(screenNews, buildNewsScreen, updateNewsScreen);
    }
    // Clicks the headline of item n (the rows start below the header).
    std::int32_t clickHeadline(int n) {
        guiTable* t = gui->findTable(1);
        // EXPECT is used because gtest's ASSERT macros need a function returning void; the null
        // test below then leaves the helper by hand.
        EXPECT_NE(t, nullptr);
        if (t == nullptr) return 0;
        // Rows are 14 high and 7 more reaches the middle: item 2 lies 14 + 7 = 21 pixels below the
        // header's lower edge, less the scroll.
        const int y = t->headerTop() + t->headerHeight() + (n - 1) * 14 + 7 - gui->tableScroll(1);
        return clickAndRun(10 + 81 + 30, static_cast<float>(y));
    }
    std::int32_t clickLink(int n) { return clickAndRun(463, n == 1 ? 662 : 684); }
};

TEST_F(newsTest, AnEmptyListGivesNoRowsAndNoPanel) {
    open();
    EXPECT_EQ(gui->tableRowCount(1), 0);
    EXPECT_EQ(gui->bulletState(1), 1);
    EXPECT_EQ(gui->bulletState(2), 1);
    screenshot("news_empty");
}

TEST_F(newsTest, AHorseItemOfTodayShowsItsPanelAndLinksToTheHorse) {
    theNewsList.addNews("Old story", "Nothing much.", 7, 12, 0, 0, 0, false);
    theNewsList.addNews("Flying filly wins again",
                        "A long body of the news item that tells "
                        "how the filly won by lengths on soft ground, the crowd cheering.",
                        3, 120, 0, 0, 0, false);
    open();
    ASSERT_EQ(gui->tableRowCount(1), 2);
    EXPECT_STREQ(gui->tableCellText(1, 2, 1), "text 493");
    EXPECT_STREQ(gui->tableCellText(1, 2, 3), "Flying filly wins again");
    // Choosing an item stays on the screen: runUpdate absorbs the screen's own rebuild answer, so
    // 0 comes back here and a screen id only from a link.
    EXPECT_EQ(clickHeadline(2), 0);
    EXPECT_EQ(gui->bulletState(1), 4);
    EXPECT_EQ(gui->bulletState(2), 1);  // its first value lies before today
    screenshot("news_horse_item");
    EXPECT_EQ(clickLink(1), screenHorseData);
    EXPECT_EQ(gameSetupBlock.params.horseId, 120);
}

TEST_F(newsTest, TheLinksFollowTheItemsType) {
    const struct {
        int type;
        screenId target;
    } cases[] = {{6, screenJockeyPage}, {10, screenStablePage}, {16, screenStablePage}};
    for (const auto& c : cases) {
        theNewsList.clear();
        theNewsList.addNews("Subject", "Body", c.type, 7, 0, 0, 0, false);
        open();
        clickHeadline(1);
        EXPECT_EQ(clickLink(1), c.target) << c.type;
        EXPECT_EQ(gameSetupBlock.params.personId, 7) << c.type;
    }
}

TEST_F(newsTest, ATypeTwelveItemHasOnlyTheSecondLink) {
    theNewsList.addNews("Sale coming", "Horses for sale tomorrow.", 12, 0, game->getDay() + 1, 0, 0,
                        false);
    open();
    clickHeadline(1);
    EXPECT_EQ(gui->bulletState(1), 1);
    // State 4 goes with a link that can be followed and 1 with one that cannot; the item's day of
    // tomorrow is what opens the second link.
    EXPECT_EQ(gui->bulletState(2), 4);
    EXPECT_EQ(clickLink(2), 0);
    ASSERT_NE(gui->timedMessage(), nullptr);
    EXPECT_EQ(gui->timedMessage()->text, "text 492");
    screenshot("news_type12");
}

}  // namespace
