#pragma once
// Screens 36 and 37: a trainer's stable page and a jockey's page, each with
// an information box, the league ranking, the horses or today's rides, the
// race card of a chosen entry or ride, and the feature wins.

#include <cstdint>

// The trainer (36) or jockey (37) comes from the history context's first
// value when coming back, else from the screen parameters' person id.
void buildStablePage();
std::int32_t updateStablePage();
void buildJockeyPage();
std::int32_t updateJockeyPage();
// Entering through the history starts without a chosen entry or ride, at the top.
void resetStablePage();
void resetJockeyPage();

// Who the page shows (0 before any build).
std::int32_t stablePageTrainer();
std::int32_t jockeyPageJockey();
// The ranking line the jockey page shows.
const char* jockeyPageRanking();
