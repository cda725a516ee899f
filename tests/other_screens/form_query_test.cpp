// The form-book query on the seeded game: the name search as the text
// changes, the chosen horse without cards, the links out; the horse alerts'
// notice.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "app/form_query_screen.h"
#include "gui/gfx_image.h"
#include "gui/gui_manager.h"
#include "gui/gui_table.h"
#include "gui/gui_texts.h"
#include "pages_fixture.h"

namespace {

// Height of a results row in pixels, for clicks and scrolling: ten rows are 140.
constexpr int rowHeight = 14;

class formQueryTest : public pagesTest {
  protected:
    // The reset comes before the entry, so a test starts with an empty name box and no chosen
    // horse, whatever ran before it.
    void open() {
        resetFormBookQuery();
        enter(screenFormQuery, buildFormBookQueryScreen, updateFormBookQueryScreen);
    }
    // Types into input box 1 and runs the updates in which the screen notices the change. The
    // result is 0 while the screen stays open.
    std::int32_t type(const char* text) {
        gui->setInputBoxText(1, text);
        return runUpdate(2);
    }
    // Counts the names the search should find, straight from the game and not from the table. Only
    // the name is lowered, so letter must be lower case: 'A' would count none.
    int startingWith(char letter) {
        int n = 0;
        for (int ref = 1; ref <= 2400; ++ref) {
            const char* name = game->getHorseName(ref);
            if (name != nullptr && std::tolower(static_cast<unsigned char>(name[0])) == letter) ++n;
        }
        return n;
    }
};

TEST_F(formQueryTest, TheBrowseButtonStandsInsideThePanelBesideTheNameBox) {
    open();
    const guiTable* panel = gui->findTable(3);
    ASSERT_NE(panel, nullptr);
    const guiRect browse = gui->buttonRect(89);
    // An empty rectangle could pass the edge checks below, so a real width is required first.
    ASSERT_GT(browse.right, browse.left);
    EXPECT_GE(browse.left, panel->x());
    EXPECT_LE(browse.right, panel->x() + panel->width());
    EXPECT_GE(browse.left, 13 + 196) << "right of the name box";
    // So does the flat/jumps switch on its band.
    ASSERT_TRUE(gui->hasButton(145));
    for (std::int32_t id : {145, 146}) {
        const guiRect toggle = gui->buttonRect(id);
        EXPECT_LE(toggle.right, panel->x() + panel->width()) << id;
    }
    // Its caption's tab stands clear of the trainer's portrait in the header.
    const auto portraitFrame = gfxImage::fromFile(".\\gfx\\bd\\frame_st.png");
    ASSERT_TRUE(portraitFrame);
    constexpr int portraitTop = 6, captionTab = 20;
    // The tab rises 20 above the header: with a portrait frame 60 high, the header may start at 86
    // at the earliest.
    EXPECT_GE(panel->headerTop() - captionTab, portraitTop + portraitFrame->height());
    screenshot("form_query_empty");
}

TEST_F(formQueryTest, TheSearchRunsWhenTheLengthChanges) {
    open();
    EXPECT_FALSE(gui->hasTable(1));  // an empty text builds no results table
    // The counter is compared with this starting value, so searches made earlier do not matter.
    const int runs = formQuerySearchRuns();
    EXPECT_EQ(type("a"), 0);
    EXPECT_EQ(formQuerySearchRuns(), runs + 1);
    ASSERT_TRUE(gui->hasTable(1));
    const int as = startingWith('a');
    // Without a match the row count and the loop below would prove nothing.
    ASSERT_GT(as, 0);
    EXPECT_EQ(gui->tableRowCount(1), as);
    for (int r = 1; r <= gui->tableRowCount(1); ++r)
        EXPECT_EQ(std::tolower(static_cast<unsigned char>(gui->tableCellText(1, r, 2)[0])), 'a')
            << gui->tableCellText(1, r, 2);
    EXPECT_EQ(findHorsesByName("A"), findHorsesByName("a"));
    screenshot("form_query_search");
    // Another letter of the same length keeps the list as it is.
    type("b");
    // "b" is as long as "a", so no search runs and the table still shows the names with a.
    EXPECT_EQ(formQuerySearchRuns(), runs + 1);
    EXPECT_EQ(gui->tableRowCount(1), as);
    type("");
    // Going from one character to none empties the table but leaves it standing, unlike the first
    // opening, which has no table at all.
    EXPECT_EQ(gui->tableRowCount(1), 0);
    EXPECT_TRUE(findHorsesByName("").empty());
}

TEST_F(formQueryTest, AHorseWithoutCardsSaysSoAndTheLinksLeaveForItsScreens) {
    open();
    type("a");
    ASSERT_GT(gui->tableRowCount(1), 0);
    // Column 8 holds the horse's number. It is read before the click, because the click rebuilds
    // the screen.
    const int horse = gui->tableCellNumber(1, 1, 8);
    // The test needs a horse without form cards, or the message checked below would not be due.
    ASSERT_EQ(game->findFormCards(game->getHorseName(horse), "", 0, 0, 0, false, 0, 1), 0);
    EXPECT_EQ(clickCell(1, 1, 1, rowHeight), 0);  // rebuilt in place
    runFrames(2);
    EXPECT_EQ(formQueryChosenHorse(), horse);
    ASSERT_TRUE(gui->hasTable(2));
    EXPECT_EQ(gui->tableRowCount(2), 0);
    ASSERT_NE(gui->timedMessage(), nullptr);
    EXPECT_EQ(gui->timedMessage()->text, locText(415));
    // The text came back into the box and the search ran again.
    EXPECT_STREQ(gui->inputBoxText(1), "a");
    runUpdate(2);
    ASSERT_GT(gui->tableRowCount(1), 0);
    screenshot("form_query_no_cards");
    EXPECT_EQ(clickCell(1, 1, 2, rowHeight), screenHorseData);
    EXPECT_EQ(gameSetupBlock.params.horseId, horse);
    // Clearing the parameters makes sure that personId comes from the second link and not from an
    // earlier click.
    gameSetupBlock.params = screenParams{};
    EXPECT_EQ(clickCell(1, 1, 3, rowHeight), screenStablePage);
    EXPECT_EQ(gameSetupBlock.params.personId, game->getHorseTrainer(horse));
}

TEST_F(formQueryTest, BackFromALinkSearchesAgainAtTheSameScroll) {
    open();
    type("s");
    // The list must be long enough to scroll by ten rows.
    ASSERT_GT(gui->tableRowCount(1), 25);
    gui->setTableScroll(1, 10 * rowHeight);
    runUpdate(1);
    // The position is read back instead of taken as 140, since the table may settle on another
    // value.
    const std::int32_t scroll = gui->tableScroll(1);
    ASSERT_GT(scroll, 0);
    const int runs = formQuerySearchRuns();
    // Unlike open(), this shows the screen without a reset, so the typed text and the scroll must
    // survive the rebuild by themselves.
    showScreen(screenFormQuery, buildFn);  // as back from the horse data screen
    runFrames(1);
    runUpdate(2);
    EXPECT_EQ(formQuerySearchRuns(), runs + 1);
    EXPECT_EQ(gui->tableScroll(1), scroll);
}

TEST_F(formQueryTest, TheNoticeClosesToTheSeasonStartBids) {
    enter(screenHorseAlerts, buildHorseAlertsScreen, updateHorseAlertsScreen);
    EXPECT_TRUE(gui->hasButton(62));
    screenshot("horse_alerts_notice");
    EXPECT_EQ(clickAndRun(static_cast<float>(gui->screenWidth() - 20), 16), screenHorseBid);
}

}  // namespace
