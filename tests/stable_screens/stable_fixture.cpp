#include "stable_fixture.h"

#include <filesystem>
#include <string>

#include "game_interface/trainer_views.h"
#include "gui/gui_texts.h"
#include "test_support/placeholder_pictures.h"
#include "test_support/scratch.h"

void stableScreensTest::SetUp() {
    chromeTest::SetUp();
    using testing_support::writePlaceholderPicture;
    const std::filesystem::path gfx = run.path() / "gfx";
    writePlaceholderPicture(gfx / "input" / "9.png", 300, 20, 0xFF304060);
    writePlaceholderPicture(gfx / "buttons" / "100.png", 22, 22, 0xFF70A040);
    writePlaceholderPicture(gfx / "misc" / "statspan.png", 110, 220, 0xFF203020);
    for (const char* icon : {"fitness", "condition", "speed", "stamina", "accel", "jump", "trap"})
        writePlaceholderPicture(gfx / "icons" / (std::string(icon) + ".png"), 12, 12, 0xFFC0C040);
    std::filesystem::remove(run.path() / "data" / "gui_trans.gui");
    std::filesystem::copy_file(testing_support::sourceDir() / "data" / "gui_trans.gui",
                               run.path() / "data" / "gui_trans.gui");
    loadGuiTexts();
}

int stableScreensTest::firstHorseOf(int player) {
    trainerView view;
    game->getPlayerView(view, player);
    return view.horseCount > 0 ? view.horses[1] : 0;
}
