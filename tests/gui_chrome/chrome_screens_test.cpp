// A screen with all the chrome, captured as artifacts/screens/chrome_all.png.
#include <gtest/gtest.h>

#include "chrome_fixture.h"
#include "game_interface/horse_views.h"
#include "gui/screen_chrome.h"

namespace {

TEST_F(chromeTest, AScreenWithAllTheChrome) {
    // The same numbers are used for the portraits and for the table below, so the screen shows
    // leaders.
    makeLeaders(120, 37, 12);
    // Three entries are needed for the home button, 29, to appear beside the back button.
    for (int i = 0; i < 3; ++i) gui->history().push(screenHistory::entry{});
    gameSetupBlock.viewDiscipline = 1;
    gameSetupBlock.simpleTraining = 1;
    gui->setNoteText(120, "Wants soft ground", 1);
    showScreen(screenOffice, [this] {
        drawScreenHeader(true, true, true);
        drawBackButton();
        drawHelpButton();
        drawFlatJumpsToggle(0, 0, false);
        horseView leader;
        leader.reference = 120;
        leader.colouring = 2;
        leader.injuryDays = 4;
        drawHorsePortrait(horsePortraitNumber(leader), 40, 420, 255, &leader);
        drawTrainerPortrait(37, 160, 420, true, true);
        drawJockeyPortrait(12, 260, 420, true);
        stampRegionIcon(40, 500, 3, 0);

        gui->addTable(7, true, 1, 420, 120, 560, 12, 8, 4, 20, false, 0);
        gui->drawTableCaption("Leaders and notes", false);
        gui->setColumn(1, 220, 0xFFFFFFFF, false, true, 0, 0, true);
        gui->setColumn(2, 120, 0xFFFFFFFF, false, false, 0, 0, false);
        gui->setColumn(3, 80, 0xFFFFFFFF, false, false, 0, 0, false);
        gui->setColumn(4, 80, 0xFFFFFFFF, true, false, 0, 0, false);
        const char* heads[] = {"", "Horse", "Trainer", "Runs", "Note"};
        for (int c = 1; c <= 4; ++c) gui->setCellText(0, c, heads[c]);
        for (int r = 1; r <= 8; ++r) {
            horseView horse;
            // Rows 1 to 8 show horses 116 to 123, which puts the leader, 120, with its note in row
            // 5.
            game->getHorseView(horse, 115 + r, nullptr, true);
            gui->setCellText(r, 1, horse.name ? horse.name : "?");
            // Rows 4 and 8 get no class win; the others get one in class 1, 2 or 3, so different
            // badges appear. Row 5 has class 1.
            horse.classWins[0][r % 4] = r % 4 ? 1 : 0;
            markLeadingHorse(r, 1, true, horse, false);
            gui->setCellText(r, 2, game->getTrainerName(horse.trainerRef));
            gui->setCellNumber(r, 3, r * 3);
            setRegionCellIcon(r, 3, r % 3, false);
            // The counts run through the formatter's three forms: row 1 gives "just one", row 2 "2
            // notes" and row 3 "none".
            gui->setCellText(r, 4, formatCount(r % 3, " notes"));
        }
        gui->finishTable(0);
    });
    moveTo(860, 205);  // the note of row 5, horse 120
    runFrames(3, [](int) {
        const frameInput& in = gameSetupBlock.input;
        // The row key is turned back into a horse by the same offset of 115; when the mouse is
        // over another table, 0 is passed for no horse.
        handleNoteCell(7, 4, 1, in.tableUnderMouse == 7 ? 115 + in.rowKey : 0);
    });
    EXPECT_EQ(gui->buttonState(146), 4);
    EXPECT_TRUE(gui->hasButton(29));
    ASSERT_NE(gui->tipText(), nullptr);
    EXPECT_STREQ(gui->tipText(), "Wants soft ground");
    screenshot("chrome_all");
}

}  // namespace
