#pragma once
// Horses: the portrait head in its coat, and side views (galloping or
// standing) for the small scenes.

#include <cairo.h>

#include "painter/colour.h"
#include "painter/random.h"

enum class coatKind { bay, chestnut, brown, darkGrey, lightGrey };

struct coatColours {
    colour body, points, mane;
};
coatColours coatOf(coatKind kind, paintRandom& rnd);

// A horse's head and neck filling a w x h frame (facing left; mirrored
// by the caller when wanted), coat, markings and tack drawn from rnd.
// Without ground only the horse is drawn (for heads seen through a door).
void drawHorseHead(cairo_t* cr, coatKind kind, paintRandom& rnd, double w, double h, bool withGround = true);

// A horse seen from the side, facing right, in a box of width w whose
// hooves stand on groundY at x; galloping or standing. With a rider, the
// jockey's silks are drawn in the given colours.
void drawHorseSide(cairo_t* cr, double x, double groundY, double w, colour coat, colour mane, bool galloping,
                   double line);
void drawRider(cairo_t* cr, double x, double groundY, double w, colour silks, colour cap, double line);
