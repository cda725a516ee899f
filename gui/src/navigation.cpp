/*
 * Moves between screens and keeps the history that leads back. goToScreen switches without
 * touching the history, pushScreen saves the current screen first, popScreen returns one step and
 * homeScreen unwinds to the second-oldest entry. They share currentScreen, the parameters in
 * gameSetupBlock and formFilters, and set screenDirty on a change.
 */
#include "gui/navigation.h"

#include "gui/gui_manager.h"

// Optional hooks: both are tested for null before each call.
void (*resetEnteredScreen)(screenId screen) = nullptr;
void (*resetHorseDataState)() = nullptr;

// On an empty history the result is false and out is left as it was.
bool screenHistory::pop(entry& out) {
    if (entries.empty()) return false;
    out = std::move(entries.back());
    entries.pop_back();
    return true;
}

namespace {

void clearTip() {
    if (pGuiManager) pGuiManager->setTipText(nullptr);
}

void restoreContext(const screenHistory::entry& e) {
    screenParams& params = gameSetupBlock.params;
    for (int i = 0; i < 6; ++i) params.context[i] = e.context[i];
    params.contextText = e.contextText;
}

}  // namespace

void resetScreenSelection() {
    screenParams& params = gameSetupBlock.params;
    params.horseQuery.clear();
    params.courseId = 0;
    params.horseId = 0;
    helpPageShown = false;
}

void goToScreen(screenId screen) {
    clearTip();
    currentScreen = screen;
    screenDirty = true;
    resetScreenSelection();
}

std::int32_t pushScreen(screenId screen) {
    clearTip();
    screenParams& params = gameSetupBlock.params;
    if (pGuiManager) {
        // The entry must be filled before the hook and the clearing below, which would otherwise
        // wipe what popScreen has to bring back.
        screenHistory::entry e;
        e.screen = currentScreen;
        for (int i = 0; i < 6; ++i) e.context[i] = params.context[i];
        e.contextText = params.contextText;
        e.filters = formFilters;
        pGuiManager->history().push(e);
    }
    currentScreen = screen;
    screenDirty = true;
    if (resetEnteredScreen) resetEnteredScreen(screen);
    for (std::int32_t& v : params.context) v = 0;
    params.contextText.clear();
    return 0;
}

bool popScreen() {
    clearTip();
    screenHistory::entry e;
    if (!pGuiManager || !pGuiManager->history().pop(e)) return false;
    restoreContext(e);
    // The reset runs first, so the filters the entry restores stay.
    if (currentScreen == screenHorseData && resetHorseDataState) resetHorseDataState();
    formFilters = e.filters;
    currentScreen = e.screen;
    screenParams& params = gameSetupBlock.params;
    params.horseQuery.clear();
    params.courseId = 0;
    params.horseId = 0;
    params.personId = 0;
    screenDirty = true;
    return true;
}

void homeScreen() {
    clearTip();
    if (!pGuiManager || pGuiManager->history().depth() < 2) return;
    screenParams& params = gameSetupBlock.params;
    params.horseQuery.clear();
    params.courseId = 0;
    screenHistory& history = pGuiManager->history();
    // Each pop overwrites e, so the last one taken counts. With depth 4, three are popped, e holds
    // the second-oldest and the oldest stays. Its filters are not restored here.
    screenHistory::entry e;
    while (history.depth() > 1) history.pop(e);
    restoreContext(e);
    currentScreen = e.screen;
    if (resetHorseDataState) resetHorseDataState();
    screenDirty = true;
    resetScreenSelection();
}
