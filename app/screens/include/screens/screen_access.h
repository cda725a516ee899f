#pragma once
// What every screen reaches: the running game, the GUI manager, and a text
// from a view that may hold none.

#include "game_interface/game_engine.h"
#include "gui/gui_manager.h"

inline gameEngine& game() {
    return *pGameEngine;
}
inline guiManager& gui() {
    return *pGuiManager;
}
inline const char* textOr(const char* text) {
    return text ? text : "";
}
