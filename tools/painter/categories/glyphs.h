#pragma once
// Pictograms drawn as paths in a unit box (0..1 on both axes), placed and
// scaled by glyph(): arrows, house, question mark, hurdle, running rail,
// cross, card, replay, export, gavel, pedigree tree, magnifier, binoculars,
// flag, trophy, horse head. Each is filled and lit by the caller.

#include <cairo.h>

#include <functional>

#include "painter/colour.h"

using glyphPath = std::function<void(cairo_t*)>;

namespace glyphs {
void arrowLeft(cairo_t* cr);
void arrowRight(cairo_t* cr);
void arrowUp(cairo_t* cr);
void arrowDown(cairo_t* cr);
void house(cairo_t* cr);
void question(cairo_t* cr);
void hurdle(cairo_t* cr);
void hedge(cairo_t* cr);
void people(cairo_t* cr);
void rail(cairo_t* cr);
void cross(cairo_t* cr);
void card(cairo_t* cr);
void replay(cairo_t* cr);
void exportTray(cairo_t* cr);
void gavel(cairo_t* cr);
void tree(cairo_t* cr);
void magnifier(cairo_t* cr);
void binoculars(cairo_t* cr);
void flag(cairo_t* cr);
void trophy(cairo_t* cr);
void horseHead(cairo_t* cr);
void plus(cairo_t* cr);
void tick(cairo_t* cr);
void cloud(cairo_t* cr);
void banned(cairo_t* cr);
void heart(cairo_t* cr);
void bolt(cairo_t* cr);
void star(cairo_t* cr);
void shoe(cairo_t* cr);
void clock(cairo_t* cr);
void battery(cairo_t* cr);
void sack(cairo_t* cr);
void speedo(cairo_t* cr);
}  // namespace glyphs

// Fills the glyph in the box (x, y, size, size) with the house light and an
// ink outline of the given width; a soft drop shadow first when shadow > 0.
void drawGlyph(cairo_t* cr, const glyphPath& path, double x, double y, double size, colour fill,
               double line = 1, double shadow = 0.35);
