#pragma once
// The ten silks (player colours 1..10): main colour, second colour and
// pattern. The colour names are GUI texts 2..11.

#include <cairo.h>

#include "painter/colour.h"

struct silksDesign {
    const char* name;
    colour main;
    colour second;
    int pattern;  // 0 plain body with coloured sleeves, 1 hoops, 2 sash, 3 star
};
const silksDesign& silksOf(int n);  // 1..10
// The 14x12 swatch: a jersey whose body holds the main colour over
// (8, 7)-(11, 9).
void drawSilksSwatch(cairo_t* cr, int n);
// A jersey at any size in (x, y, w, h), for portraits.
void drawJersey(cairo_t* cr, const silksDesign& s, double x, double y, double w, double h, double line);
