// The shared screen chrome: the header band, the frames over the corner
// picture, the small portrait and the portraits, and the history stack mark.
#include <cmath>

#include "categories.h"
#include "kit.h"
#include "painter/shapes.h"

namespace {

// A frame ring: the whole canvas minus a window, filled in metal with the
// light on the ring's upper left.
void ring(paintCanvas& c, double wx, double wy, double ww, double wh, colour metal, double radius) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    roundedRect(cr, 0, 0, w, h, radius);
    cairo_rectangle(cr, wx, wy, ww, wh);
    fillVertical(cr, 0, h, lit(metal, 0.3), lit(metal, -0.35));
    cairo_new_path(cr);
    roundedRect(cr, 0.5, 0.5, w - 1, h - 1, radius);
    setColour(cr, palette::ink);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_rectangle(cr, wx - 0.5, wy - 0.5, ww + 1, wh + 1);
    setColour(cr, withAlpha(palette::ink, 0.85));
    cairo_stroke(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void header(paintCanvas& c, paintRandom& rnd) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_rectangle(cr, 0, 0, w, h - 4);
    fillVertical(cr, 0, h - 4, hexColour(0x17362a), hexColour(0x0b1a14));
    cairo_new_path(cr);
    grain(c, rnd, 0, 0, c.width(), c.height() - 4, 0.03);
    // Fine pinstripes, like a saddle cloth.
    for (double x = 6; x < w; x += 6) {
        cairo_rectangle(cr, x, 0, 1, h - 4);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.02);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 0, w, 1);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
    cairo_fill(cr);
    // Brass rule with a shade, then a soft drop under the band.
    cairo_rectangle(cr, 0, h - 4, w, 2);
    fillVertical(cr, h - 4, h - 2, lit(palette::brass, 0.25), palette::brassDark);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, h - 2, w, 1);
    setColour(cr, palette::ink);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, h - 1, w, 1);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
}

void stackMark(paintCanvas& c, paintRandom&) {
    cairo_t* cr = c.cr();
    roundedRect(cr, 1, 0.5, 30, 6, 2);
    fillVertical(cr, 0, 7, lit(palette::brass, 0.3), palette::brassDark);
    setColour(cr, palette::ink);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

}  // namespace

pictureList chromePictures() {
    return {
        {"gfx/misc/header.png", 1024, 68, header},
        {"gfx/bd/frame.png", 90, 58,
         [](paintCanvas& c, paintRandom&) { ring(c, 2, 1, 86, 56, palette::brass, 3); }},
        {"gfx/bd/frame_st.png", 44, 52,
         [](paintCanvas& c, paintRandom&) { ring(c, 2, 1, 40, 50, palette::brass, 2); }},
        {"gfx/buttons/stackrepeat.png", 32, 7, stackMark},
        {"gfx/portraits/horses/frame_dark.png", 122, 90,
         [](paintCanvas& c, paintRandom&) { ring(c, 3, 2, 116, 86, hexColour(0x3a3026), 2); }},
        {"gfx/portraits/horses/frame_light.png", 122, 90,
         [](paintCanvas& c, paintRandom&) { ring(c, 3, 2, 116, 86, palette::parchment, 2); }},
        {"gfx/portraits/pframe.png", 80, 100,
         [](paintCanvas& c, paintRandom&) { ring(c, 3, 3, 74, 94, palette::brass, 3); }},
    };
}
