// The horse details panel, title and stats bars on a seeded game.
#include <gtest/gtest.h>

#include <vector>

#include "app/horse_details.h"
#include "game_interface/horse_views.h"
#include "platform/engine_testing.h"
#include "stable_fixture.h"
#include "world/game_world.h"

namespace {

constexpr int panelX = 454, panelY = 260;
// The label column, where the value lines below the colouring line land.
constexpr int labelX = panelX + 119;

class horseDetailsTest : public stableScreensTest {
  protected:
    // Builds the panel over sharedHorseView as a screen would.
    std::int32_t buildPanel(bool showWeight, bool breedingMode, bool noRename) {
        std::int32_t below = 0;
        showScreen(screenHorseData, [&] {
            below =
                drawHorseDetails(panelX, panelY, showWeight, breedingMode, nullptr, noRename, 0);
        });
        runFrames(2);
        return below;
    }
    void loadOwnHorse() {
        const int horse = firstHorseOf(1);
        ASSERT_NE(horse, 0);
        ASSERT_TRUE(game->getHorseView(sharedHorseView, horse, nullptr, false));
    }
    // Ink where the sixth and seventh value lines go, against the panel's
    // empty ground just below them.
    int valueInk() {
        return inkAgainst(labelX, panelY + 86, labelX + 250, panelY + 112, labelX + 2,
                          panelY + 121);
    }
    bool editableBox() {
        return gui->inputBoxStyle(horseDetailsRenameBox) == &gui->fonts()->style(6);
    }
};

TEST_F(horseDetailsTest, WithoutFullDataNoRenameBoxWeightOrDaysLine) {
    loadOwnHorse();
    sharedHorseView.live = 0;
    buildPanel(true, false, false);
    EXPECT_EQ(gui->inputBoxText(horseDetailsRenameBox), nullptr);
    // Rating, build, preference, temperament, colouring: five lines, the
    // sixth and seventh stay empty.
    EXPECT_EQ(valueInk(), 0);
    screenshot("horse_details_stored_copy");

    loadOwnHorse();
    buildPanel(true, false, false);
    EXPECT_NE(gui->inputBoxText(horseDetailsRenameBox), nullptr);
    EXPECT_GT(valueInk(), 0);
}

TEST_F(horseDetailsTest, RenameBoxIsEditableOnlyOnTheSeasonStartForAPlaceholderName) {
    ASSERT_TRUE(game->isSeasonStartDay());
    struct caseRow {
        bool placeholder;
        bool startDay;
        bool editable;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    const int start = theWorld.today;
    for (const caseRow& c : cases) {
        SCOPED_TRACE(testing::Message() << c.placeholder << c.startDay);
        theWorld.today = c.startDay ? start : start + 3;
        loadOwnHorse();
        sharedHorseView.unnamed = c.placeholder ? 1 : 0;
        EXPECT_EQ(renameAllowed(), c.editable);
        buildPanel(true, false, false);
        ASSERT_NE(gui->inputBoxText(horseDetailsRenameBox), nullptr);
        EXPECT_STREQ(gui->inputBoxText(horseDetailsRenameBox), sharedHorseView.name);
        EXPECT_EQ(editableBox(), c.editable);
    }
    theWorld.today = start;
    // Screens that only show the horse ask for no box.
    loadOwnHorse();
    buildPanel(true, false, true);
    EXPECT_EQ(gui->inputBoxText(horseDetailsRenameBox), nullptr);
    buildPanel(false, false, false);
    EXPECT_EQ(gui->inputBoxText(horseDetailsRenameBox), nullptr);
}

TEST_F(horseDetailsTest, BreedingModeShowsAgeAndSexInTheSmallerFrame) {
    loadOwnHorse();
    buildPanel(true, false, true);
    const guiTable* full = gui->findTable(horseDetailsTable);
    ASSERT_NE(full, nullptr);
    const std::int32_t fullHeight = full->visibleHeight();
    const std::int32_t inkFull = valueInk();

    buildPanel(true, true, true);
    const guiTable* small = gui->findTable(horseDetailsTable);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->visibleHeight() * 23, fullHeight * 16);
    EXPECT_EQ(gui->inputBoxText(horseDetailsRenameBox), nullptr);
    // Age/sex, build, preference, temperament, colouring, then the breeding
    // block 10 lower: the days line's place differs.
    EXPECT_NE(valueInk(), inkFull);
    screenshot("horse_details_breeding");
}

TEST_F(horseDetailsTest, PedigreeButtonForAHorseWithKnownAncestors) {
    loadOwnHorse();
    sharedHorseView.sireName = "Sire Of Note";
    sharedHorseView.damName = "Dam Of Note";
    sharedHorseView.pedigreeSizes[0] = 2;
    buildPanel(true, false, true);
    EXPECT_TRUE(gui->hasButton(horseDetailsPedigree));
    EXPECT_EQ(gui->buttonState(horseDetailsPedigree), 4);

    sharedHorseView.pedigreeSizes[0] = 0;
    buildPanel(true, false, true);
    EXPECT_FALSE(gui->hasButton(horseDetailsPedigree));
}

TEST_F(horseDetailsTest, TheLineBelowThePanelFollowsAMating) {
    loadOwnHorse();
    sharedHorseView.breedingFlag = 0;
    const std::int32_t plain = buildPanel(true, false, true);
    EXPECT_EQ(plain, panelY + 131 + 16 + 42);
    sharedHorseView.breedingFlag = 1;
    EXPECT_EQ(buildPanel(true, false, true), plain + 16);
}

TEST_F(horseDetailsTest, TheClassLineEndsInsideTheFrame) {
    loadOwnHorse();
    sharedHorseView.breedingFlag = 0;
    const std::int32_t classLine = buildPanel(true, false, true);
    const guiTable* frame = gui->findTable(horseDetailsTable);
    ASSERT_NE(frame, nullptr);
    ASSERT_GT(classLine, panelY);
    // On and below the frame's lower edge the pixels under the class line match
    // those where the panel holds no text: no letter runs into the edge.
    const int bottom = frame->y() + frame->visibleHeight();
    int w = 0, h = 0;
    const std::vector<std::uint32_t> all =
        readTargetPixels(engine, gui->canvas()->target(), &w, &h);
    ASSERT_GT(h, bottom + 8);
    int letters = 0;
    for (int y = bottom - 1; y < bottom + 8; ++y)
        for (int x = labelX; x < labelX + 120; ++x)
            if (all[static_cast<size_t>(y) * w + x] != all[static_cast<size_t>(y) * w + panelX + 320])
                ++letters;
    EXPECT_EQ(letters, 0);
    screenshot("horse_details_class_line");
}

TEST_F(horseDetailsTest, TitleStatsAndPanelTogether) {
    loadOwnHorse();
    gameSetupBlock.simpleTraining = 0;
    showScreen(screenHorseData, [] {
        drawHorseTitle(false);
        drawHorseStats(0, 0);
        drawHorseDetails(panelX, panelY, true, false, nullptr, false, 0);
    });
    runFrames(2);
    // The title line and the trainer line carry ink; the stats panel is at
    // its default place.
    EXPECT_GT(inkOnCanvas(200, 8, 800, 28), 0);
    EXPECT_GT(inkOnCanvas(120, 44, 500, 60), 0);
    EXPECT_GT(inkOnCanvas(2, 70, 100, 280), 0);
    screenshot("horse_details");
}

}  // namespace
