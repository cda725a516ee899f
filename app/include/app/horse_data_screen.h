#pragma once
// Screen 16: one horse's page: its details and form bars, its form cards
// with filters and rating graph, its entries and honours, and for a horse of
// the current player the options: a sale at a reserve, the season-end
// marks, its intensity, gelding, renaming and export to a horse file.

#include <cstdint>
#include <string>

#include "gui/screen_setup.h"

struct formCardView;

void buildHorseDataScreen();
// 0 to stay; 1000 built again; 900 a card's replay; else the screen to push
// (33, 16, 36, 37, 49).
screenId updateHorseDataScreen();
// The form filters, the chosen entry and the scrolls. Navigation runs it as
// its resetHorseDataState hook: when the screen is entered by push, left by
// back, and on going home.
void resetHorseDataPage();

// The shown horse's runner number in the card, 0 when absent.
int findCardRunnerByRef(const formCardView& card, int horse);
int findCardRunnerByName(const formCardView& card, const char* name);

// Where an export of a horse named name goes in the user folder: name kept
// to letters, digits, blank and "-_.()", then "_2", "_3"... so no file is
// overwritten. Empty when no free name is left.
std::string horseExportPath(const std::string& folder, const char* name);
