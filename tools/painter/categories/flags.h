#pragma once
// National flags drawn into a rectangle, for the country pictures, the
// schedule icons and the bullets.

#include <cairo.h>

enum class nation { uk, ireland, france, germany, usa, canada, australia, newZealand, dubai, hongKong, japan };

// The flag filling (x, y, w, h), with a thin ink outline and a faint light
// on its upper left.
void drawFlag(cairo_t* cr, nation n, double x, double y, double w, double h);
// The flag of country code 0..8 of data set 1..3.
nation countryOf(int dataSet, int code);
