#pragma once
// The runner drawn from its pose: the horse in its coat (with the saddle
// cloth) and, on a picture of its own, the jockey in his silks.

#include <cairo.h>

#include "horse_model.h"

// Coats 1 brown, 2 chestnut, 3 dappled grey, 4 bay.
void drawHorse(cairo_t* cr, const raceModel::horsePose& pose, int coat, int boxHeight);
// Silks groups 1..10.
void drawJockey(cairo_t* cr, const raceModel::horsePose& pose, int group, int boxHeight);
