#pragma once
// Screen 21: the full card of today's current race, entered from the race
// day with history. Its links answer the form cards (33), the horse (16),
// the trainer's stable (36) and the jockey (37).

#include "gui/screen_setup.h"

void buildRaceCardScreen();
screenId updateRaceCardScreen();
