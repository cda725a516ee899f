#pragma once
// Landscape pieces shared by the backdrops, corner pictures and course
// pictures: sky, hills, tree lines, grandstands, rails and turf, each drawn
// with the house light (upper left) and outlines.

#include <cairo.h>

#include "painter/canvas.h"
#include "painter/colour.h"
#include "painter/random.h"

void skyGradient(cairo_t* cr, double w, double h, colour top, colour horizon);
// A soft cloud bank of a few ellipses.
void cloud(cairo_t* cr, double x, double y, double s, colour body);
// A rolling ridge from x 0 to w around base y with the given swing.
void hills(cairo_t* cr, paintRandom& rnd, double w, double baseY, double swing, colour fill, double bottom);
// A row of rounded tree crowns along y.
void treeLine(cairo_t* cr, paintRandom& rnd, double x0, double x1, double y, double size, colour fill);
// A grandstand: tiered body, roof with a slight overhang, windows.
void grandstand(cairo_t* cr, paintRandom& rnd, double x, double groundY, double w, double h, colour body,
                colour roof, bool lit);
// White running rail along a line (posts every pitch pixels).
void runningRail(cairo_t* cr, double x0, double x1, double y, double postHeight, double pitch, double width);
// Mown stripes of turf between y0 and y1.
void turfStripes(cairo_t* cr, double w, double y0, double y1, colour light, colour dark, int stripes);
// A finish post: a white post with a red disc on top.
void finishPost(cairo_t* cr, double x, double groundY, double h);
