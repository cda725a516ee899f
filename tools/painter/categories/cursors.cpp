// The two pointers: the arrow (tip at 0, 0) and the ride cursor (a sight
// centred on its middle pixel).
#include <cmath>

#include "categories.h"
#include "painter/shapes.h"

namespace {

// Draws both pointers as layered shapes on the shared cairo context, each layer covering part of
// the one before. The arrow goes from shadow to body, shade and outline; the sight from dark lines
// to gold ones and a red dot. cursorPictures pairs each painter with its file and size.
void arrow(paintCanvas& c, paintRandom&) {
    cairo_t* cr = c.cr();
    auto path = [&](double dx, double dy) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0.5 + dx, 0.5 + dy);
        cairo_line_to(cr, 0.5 + dx, 21 + dy);
        cairo_line_to(cr, 5.5 + dx, 16.5 + dy);
        cairo_line_to(cr, 9.5 + dx, 25 + dy);
        cairo_line_to(cr, 13 + dx, 23.5 + dy);
        cairo_line_to(cr, 9 + dx, 15 + dy);
        cairo_line_to(cr, 15.5 + dx, 15 + dy);
        cairo_close_path(cr);
    };
    path(2, 2);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    path(0, 0);
    fillVertical(cr, 0, 25, palette::ivory, palette::parchment);
    // One shade down the right flank of the blade.
    cairo_save(cr);
    // Keeps the shade inside the arrow's outline; cairo_restore lifts the clip again.
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 6, 9);
    cairo_line_to(cr, 15.5, 15);
    cairo_line_to(cr, 9, 15);
    cairo_line_to(cr, 13, 23.5);
    cairo_line_to(cr, 9.5, 25);
    cairo_close_path(cr);
    setColour(cr, withAlpha(palette::brass, 0.55));
    cairo_fill(cr);
    cairo_restore(cr);
    // The earlier path is gone, as cairo_save doesn't keep paths, so the outline is built anew.
    path(0, 0);
    setColour(cr, palette::ink);
    cairo_set_line_width(cr, 1);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_stroke(cr);
}

void sight(paintCanvas& c, paintRandom&) {
    cairo_t* cr = c.cr();
    // The centre of pixel 16, the middle one of 33.
    const double m = 16.5;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The gold pass is 2 wide over 4 of ink, leaving a one-pixel dark rim.
    for (int pass = 0; pass < 2; ++pass) {
        setColour(cr, pass == 0 ? palette::ink : palette::gold);
        cairo_set_line_width(cr, pass == 0 ? 4 : 2);
        cairo_new_path(cr);
        cairo_arc(cr, m, m, 9, 0, 2 * M_PI);
        cairo_stroke(cr);
        for (int k = 0; k < 4; ++k) {
            double a = k * M_PI / 2;
            cairo_move_to(cr, m + std::cos(a) * 5, m + std::sin(a) * 5);
            cairo_line_to(cr, m + std::cos(a) * 14, m + std::sin(a) * 14);
        }
        cairo_stroke(cr);
    }
    cairo_arc(cr, m, m, 1.5, 0, 2 * M_PI);
    setColour(cr, palette::red);
    cairo_fill(cr);
}

}  // namespace

pictureList cursorPictures() {
    return {{"gfx/mouse.png", 20, 28, arrow}, {"gfx/mouse1.png", 33, 33, sight}};
}
