#pragma once
// Screen 25, the form-book query: horses found by the start of their name
// as the player types, the chosen horse's details and form cards, and the
// links to its data, its trainer, a card and a replay. Screen 27, the
// season-start notice of the horse alerts.

#include <cstdint>
#include <vector>

// Horses 1..2400 whose name begins with text, case ignored, in number
// order; none for an empty text.
std::vector<std::int32_t> findHorsesByName(const char* text);

void buildFormBookQueryScreen();
std::int32_t updateFormBookQueryScreen();
// Clears the typed text, the chosen horse, its cards and both scrolls.
void resetFormBookQuery();
// The horse whose cards are shown (0 none), and the found-card index shown
// in row r of the cards table (0 outside).
std::int32_t formQueryChosenHorse();
std::int32_t formQueryCardOfRow(std::int32_t row);
// How many times the name search has run (it runs when the length changes).
std::int32_t formQuerySearchRuns();

void buildHorseAlertsScreen();
std::int32_t updateHorseAlertsScreen();
