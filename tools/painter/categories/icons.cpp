// The icons: schedule emblems, works and ban marks, the auction mark, the
// graph's legend and point markers, the stats panel's seven icons.
#include <cmath>

#include "categories.h"
#include "flags.h"
#include "glyphs.h"
#include "painter/shapes.h"

namespace {

// Wraps a drawing function that needs only a cairo context. The painter's random source is dropped
// here, so an icon's shape can't vary by it. f is captured by value because the spec is used after
// this call has returned.
pictureSpec icon(const char* name, int w, int h, std::function<void(cairo_t*)> f) {
    return {std::string("gfx/icons/") + name + ".png", w, h, [f](paintCanvas& c, paintRandom&) { f(c.cr()); }};
}

// A schedule's emblem: a brass medallion holding its flag.
void emblem(cairo_t* cr, nation n) {
    cairo_new_path(cr);
    cairo_arc(cr, 25, 25, 22, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
    cairo_fill(cr);
    cairo_arc(cr, 24, 24, 22.5, 0, 2 * M_PI);
    litShape(cr, palette::brass, 2, 0.4);
    // The clip below takes the whole current path, so it has to start empty and hold the inner
    // circle alone.
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_arc(cr, 24, 24, 17, 0, 2 * M_PI);
    cairo_clip(cr);
    // The flag's box runs from y 7 to 41, exactly the height of the circle of radius 17 around 24,
    // so no brass shows between flag and rim.
    drawFlag(cr, n, 2, 7, 44, 34);
    cairo_restore(cr);
    // Drawn after the restore: under the clip the outer half of this stroke would be cut away.
    cairo_arc(cr, 24, 24, 17, 0, 2 * M_PI);
    setColour(cr, palette::ink);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// Ink fills the 3 x 3 square and the colour takes the middle pixel, leaving a dark edge one pixel
// wide.
void marker(cairo_t* cr, colour fill) {
    cairo_rectangle(cr, 0, 0, 3, 3);
    setColour(cr, palette::ink);
    cairo_fill(cr);
    cairo_rectangle(cr, 1, 1, 1, 1);
    setColour(cr, fill);
    cairo_fill(cr);
}

// The graph legend: a short line in the discipline's colour with its mark.
void legend(cairo_t* cr, colour line, glyphPath g) {
    // The line ends at x 5, where the glyph's box begins; 5 + 11 is 16, the full width of the
    // icon.
    cairo_move_to(cr, 0, 6.5);
    cairo_line_to(cr, 5, 6.5);
    setColour(cr, line);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    drawGlyph(cr, g, 5, 0.5, 11, line, 1, 0.3);
}

}  // namespace

// Each name becomes a file name under gfx/icons, and the coordinates inside each drawing are fixed
// for the size beside it, so a new size needs new coordinates.
pictureList iconPictures() {
    return {
        icon("n1", 48, 48, [](cairo_t* cr) { emblem(cr, nation::uk); }),
        icon("n2", 48, 48, [](cairo_t* cr) { emblem(cr, nation::usa); }),
        icon("n3", 48, 48, [](cairo_t* cr) { emblem(cr, nation::australia); }),
        icon("cloud", 24, 24, [](cairo_t* cr) {
            drawGlyph(cr, glyphs::cloud, 1, 0, 22, palette::silver, 1, 0.4);
            // Builders' works: a small hammer under the cloud.
            drawGlyph(cr, glyphs::gavel, 12, 12, 11, palette::bronze, 1, 0.3);
        }),
        icon("banned", 24, 24, [](cairo_t* cr) { drawGlyph(cr, glyphs::banned, 1, 1, 22, palette::red, 1, 0.4); }),
        icon("auctioninprog", 24, 24, [](cairo_t* cr) {
            cairo_arc(cr, 12, 12, 11, 0, 2 * M_PI);
            litShape(cr, palette::burgundy, 1, 0.3);
            cairo_new_path(cr);
            drawGlyph(cr, glyphs::gavel, 4, 4, 16, palette::gold, 1, 0.3);
        }),
        icon("won", 3, 3, [](cairo_t* cr) { marker(cr, palette::gold); }),
        icon("raced", 3, 3, [](cairo_t* cr) { marker(cr, palette::sky); }),
        icon("flat", 16, 12, [](cairo_t* cr) { legend(cr, palette::turfLight, glyphs::rail); }),
        icon("jumps", 16, 12, [](cairo_t* cr) { legend(cr, hexColour(0xe07a2a), glyphs::hurdle); }),
        icon("fitness", 12, 12, [](cairo_t* cr) { drawGlyph(cr, glyphs::heart, 0.5, 0.5, 11, hexColour(0xe8607a), 1, 0.3); }),
        icon("condition", 12, 12, [](cairo_t* cr) { drawGlyph(cr, glyphs::star, 0.5, 0, 11, palette::gold, 1, 0.3); }),
        icon("speed", 12, 12, [](cairo_t* cr) { drawGlyph(cr, glyphs::bolt, 0.5, 0.5, 11, hexColour(0xf5d016), 1, 0.3); }),
        icon("stamina", 12, 12, [](cairo_t* cr) { drawGlyph(cr, glyphs::clock, 0.5, 0.5, 11, palette::sky, 1, 0.3); }),
        icon("accel", 12, 12, [](cairo_t* cr) {
            drawGlyph(cr, glyphs::arrowRight, 2, 0.5, 10, palette::turfLight, 1, 0.3);
            // Two speed lines end at x 2, where the arrow's box begins.
            cairo_rectangle(cr, 0, 4, 2, 1);
            cairo_rectangle(cr, 0, 7, 2, 1);
            setColour(cr, palette::turfLight);
            cairo_fill(cr);
        }),
        icon("jump", 12, 12, [](cairo_t* cr) { drawGlyph(cr, glyphs::hurdle, 0.5, 0.5, 11, palette::turfLight, 1, 0.3); }),
        icon("trap", 12, 12, [](cairo_t* cr) {
            // A starting stall: frame and bars.
            cairo_rectangle(cr, 1.5, 1.5, 9, 9);
            litShape(cr, palette::silver, 1, 0.3);
            cairo_new_path(cr);
            // The bars stand at x 4 and 7, inside the frame's 1.5 to 10.5.
            for (int i = 0; i < 2; ++i) cairo_rectangle(cr, 4 + i * 3, 2, 1, 8);
            setColour(cr, palette::ink);
            cairo_fill(cr);
        }),
    };
}
