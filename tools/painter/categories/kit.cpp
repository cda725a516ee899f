/*
 * Paints the grounds that widgets sit on as layers from the outer edge inwards: a rounded fill,
 * grain where the piece has texture, a bevel, then the rims. Buttons stack ever smaller shapes on
 * an ink base, so the order of the steps decides which rim stays visible. Text fitting only
 * measures and leaves the drawing to its caller.
 */
#include "kit.h"

#include <algorithm>

#include "painter/shapes.h"

void buttonFace(paintCanvas& c, colour fill, double radius) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    roundedRect(cr, 0, 0, w, h, radius);
    setColour(cr, palette::ink);
    cairo_fill(cr);
    // One pixel in on each side leaves the ink as an edge, and the radius shrinks by the same
    // pixel to keep the corners parallel.
    roundedRect(cr, 1, 1, w - 2, h - 2, radius - 1);
    fillVertical(cr, 1, h - 1, lit(palette::gold, 0.1), palette::brassDark);
    cairo_new_path(cr);
    bevelBox(cr, 2, 2, w - 4, h - 4, std::max(1.0, radius - 2), fill, 1.5, 0);
    gloss(cr, 2, 2, w - 4, h - 4, std::max(1.0, radius - 2), 0.16);
}

void glyphButton(paintCanvas& c, const glyphPath& glyph, colour face, colour ink) {
    buttonFace(c, face, 7);
    const double s = std::min(c.width(), c.height()) * 0.74;
    drawGlyph(c.cr(), glyph, (c.width() - s) / 2, (c.height() - s) / 2, s, ink, 1, 0.5);
}

void darkPanel(paintCanvas& c, paintRandom& rnd, colour fill, double radius, double alpha,
               int width, int height) {
    cairo_t* cr = c.cr();
    // Zero or less means the whole canvas, and a larger request is cut to it.
    const int columns = width > 0 ? std::min(width, c.width()) : c.width();
    const int rows = height > 0 ? std::min(height, c.height()) : c.height();
    const double w = columns, h = rows;
    roundedRect(cr, 0, 0, w, h, radius);
    fillVertical(cr, 0, h, withAlpha(lit(fill, 0.06), alpha), withAlpha(lit(fill, -0.25), alpha));
    cairo_new_path(cr);
    grain(c, rnd, 0, 0, columns, rows, 0.03);
    bevelBox(cr, 0, 0, w, h, radius, withAlpha(fill, 0), 2, 0);
    roundedRect(cr, 0.5, 0.5, w - 1, h - 1, radius);
    setColour(cr, palette::ink);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    roundedRect(cr, 3.5, 3.5, w - 7, h - 7, std::max(0.0, radius - 3));
    setColour(cr, withAlpha(palette::brass, 0.55));
    cairo_stroke(cr);
}

void paperPanel(paintCanvas& c, paintRandom& rnd, double radius) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    roundedRect(cr, 0, 0, w, h, radius);
    fillVertical(cr, 0, h, palette::ivory, lit(palette::parchment, 0.1));
    cairo_new_path(cr);
    grain(c, rnd, 0, 0, c.width(), c.height(), 0.025);
    bevelBox(cr, 0, 0, w, h, radius, withAlpha(palette::ivory, 0), 2, 0);
    roundedRect(cr, 0.5, 0.5, w - 1, h - 1, radius);
    setColour(cr, palette::ink);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    roundedRect(cr, 2.5, 2.5, w - 5, h - 5, std::max(0.0, radius - 2));
    setColour(cr, palette::brass);
    cairo_stroke(cr);
}

// Stops at the first size that fits. Text can still be too wide once the minimum is reached, and a
// size already at or below the minimum comes back unchanged.
double fittedSize(cairo_t* cr, typeFace face, double size, double minSize, double width, std::string_view text) {
    while (size > minSize && textWidth(cr, face, size, text) > width) size -= 0.5;
    return size;
}
