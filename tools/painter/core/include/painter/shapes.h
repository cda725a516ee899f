#pragma once
// The shared drawing primitives of the house style: light from the upper
// left, near-black outlines (1 px at icon size, 2 px from 64 px), flat fills
// with one highlight and one shade.

#include <cairo.h>

#include "painter/colour.h"
#include "painter/random.h"

class paintCanvas;

void setColour(cairo_t* cr, colour c);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// The outline width for a picture whose larger side is size pixels.
double outlineWidth(int size);

// A vertical gradient fill of the current path (kept).
void fillVertical(cairo_t* cr, double y0, double y1, colour top, colour bottom);
void fillHorizontal(cairo_t* cr, double x0, double x1, colour left, colour right);

// The house panel: a rounded box filled flat, a highlight along its top and
// left inner edges, a shade along its bottom and right, an ink outline.
// depth is the bevel width in pixels (0 for no bevel), line the outline width
// (0 for none).
void bevelBox(cairo_t* cr, double x, double y, double w, double h, double r, colour fill,
              double depth = 2, double line = 1);
// A sunken well (the inverse bevel): shade at the top left, light bottom right.
void wellBox(cairo_t* cr, double x, double y, double w, double h, double r, colour fill,
             double depth = 2, double line = 1);
// A glossy top half over a flat fill (buttons, gauges).
void gloss(cairo_t* cr, double x, double y, double w, double h, double r, double strength = 0.22);

// Fills the current path flat, with a highlight band on its upper left and a
// shade on its lower right computed from the path's extents, then outlines it.
void litShape(cairo_t* cr, colour fill, double line, double strength = 0.25);

// A drop shadow for the current path, offset to the lower right.
void dropShadow(cairo_t* cr, double dx, double dy, double alpha);

// Fine grain over a rectangle (paper, cloth, turf), same bytes for a seed.
void grain(paintCanvas& canvas, paintRandom& rnd, int x, int y, int w, int h, double amount);
// A soft vignette darkening the edges of the whole canvas.
void vignette(paintCanvas& canvas, double strength);

// A checkerboard for contact sheets.
void checkerboard(cairo_t* cr, double x, double y, double w, double h, double cell);
