// Plain pages for the screens that are not built yet: each says so and
// offers a way back. Remove a number from the list once its screen lands.
#include <array>
#include <cstdio>

#include "app/screens.h"
#include "game_interface/game_engine.h"
#include "gui/gui_manager.h"
#include "gui/navigation.h"
#include "gui/screen_chrome.h"

namespace {

// Every screen has landed; the list stays for any screen yet to come.
constexpr std::array<screenId, 0> notBuiltYet{};

}  // namespace

bool isStandInScreen(screenId screen) {
    for (screenId s : notBuiltYet)
        if (s == screen) return true;
    return false;
}

void buildStandInScreen() {
    char text[64];
    std::snprintf(text, sizeof text, "Screen %i is not built yet.", currentScreen);
    pGuiManager->bindCanvas();
    pGuiManager->selectStyle(2);
    pGuiManager->printText(text, 0, 360, true);
    drawBackButton();
}

std::int32_t updateStandInScreen() {
    const frameInput& in = gameSetupBlock.input;
    if (in.button != 10 && in.releasedKey != 27) return 0;
    // Jockey feedback closes a race day's step so the day goes on.
    if (currentScreen == screenJockeyFeedback) return screenContinueRaceDay;
    goToScreen(pGameEngine ? screenOffice : screenTitle);
    return 0;
}
