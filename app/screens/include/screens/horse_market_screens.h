#pragma once
// Screen 41, shown at each season's start: its page of horses offered for
// sale, closed (button 62 or Escape) on to the office (10). Screen 42: the
// horses of past games kept in the saved-horse tables, all of them or only
// the players', with the details and big races of the horse clicked; its
// pedigree button answers 49.

#include "gui/screen_setup.h"

void buildHorseBidScreen();
screenId updateHorseBidScreen();
void buildHorseListScreen();
screenId updateHorseListScreen();

// The saved horse whose pedigree screen 42 opened (49 reads it with
// gameEngine::getSavedAncestorView); fromList is cleared when 42 is built.
struct savedHorsePick {
    bool fromList = false;
    int group = 0;  // 0 flat, 1 jumps
    bool secondList = false;
    int entry = 0;
};
const savedHorsePick& pickedSavedHorse();
