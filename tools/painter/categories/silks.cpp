/*
 * Keeps the table of silks and paints them in two ways: as a tiny swatch set pixel by pixel, and
 * as a curved jersey scaled to a given box. Both switch on the same pattern number but draw it
 * separately, so a new pattern needs a case in each.
 */
#include "silks.h"

#include <cmath>

#include "painter/shapes.h"

const silksDesign& silksOf(int n) {
    static const silksDesign list[10] = {
        {"Red", hexColour(0xd0202a), hexColour(0xffffff), 0},
        {"Royal blue", hexColour(0x1f4fc0), hexColour(0xf2d23c), 1},
        {"Emerald", hexColour(0x139a4a), hexColour(0xffffff), 2},
        {"Yellow", hexColour(0xf5d016), hexColour(0x15130f), 1},
        {"White", hexColour(0xf4f4f0), hexColour(0xd0202a), 2},
        {"Black", hexColour(0x1a1a1a), hexColour(0xf5d016), 3},
        {"Orange", hexColour(0xf07a16), hexColour(0x1f2f6a), 0},
        {"Purple", hexColour(0x6a2a9a), hexColour(0xf2d23c), 3},
        {"Light blue", hexColour(0x6cc4ee), hexColour(0x1a1a1a), 1},
        {"Maroon", hexColour(0x6a1424), hexColour(0xf2d23c), 2},
    };
    // A number outside 1..10 gets the first entry, red. The list is static, so the returned
    // reference stays valid.
    return list[(n >= 1 && n <= 10) ? n - 1 : 0];
}

void drawSilksSwatch(cairo_t* cr, int n) {
    const silksDesign& s = silksOf(n);
    cairo_save(cr);
    // Without antialiasing the whole-number rectangles keep hard pixel edges; cairo_restore brings
    // back the caller's setting.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    auto rect = [&](int x, int y, int w, int h, colour c) {
        cairo_rectangle(cr, x, y, w, h);
        setColour(cr, c);
        cairo_fill(cr);
    };
    const colour outline = palette::ink;
    // Outline of sleeves and body.
    rect(0, 1, 14, 6, outline);
    // The fills below leave a one-pixel rim of these two rectangles. Across row 2 that gives
    // outline at 0, sleeve at 1 and 2, body from 3 to 11, sleeve at 12 and outline at 13.
    rect(2, 1, 11, 11, outline);
    // Sleeves in the second colour, the body in the main colour.
    rect(1, 2, 2, 4, s.second);
    rect(12, 2, 1, 4, s.second);
    rect(3, 2, 9, 9, s.main);
    // The collar and the pattern keep off the swatch (8, 7)-(11, 9).
    rect(6, 2, 3, 1, s.second);
    // The hoop lies on row 5, the sash ends at (6, 6) and the star is a 2x2 block ending at (5,
    // 5), all above row 7.
    switch (s.pattern) {
        case 1: rect(3, 5, 9, 1, s.second); break;
        case 2:
            for (int i = 0; i < 4; ++i) rect(3 + i, 3 + i, 1, 1, s.second);
            break;
        case 3: rect(4, 4, 2, 2, s.second); break;
        default: break;
    }
    // One highlight on the left shoulder and one shade on the right flank.
    rect(3, 2, 1, 3, withAlpha(palette::white, 0.35));
    rect(11, 10, 1, 1, withAlpha(palette::ink, 0.3));
    cairo_restore(cr);
}

void drawJersey(cairo_t* cr, const silksDesign& s, double x, double y, double w, double h, double line) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x + w * 0.32, y);
    cairo_curve_to(cr, x + w * 0.4, y + h * 0.1, x + w * 0.6, y + h * 0.1, x + w * 0.68, y);
    cairo_curve_to(cr, x + w * 0.9, y + h * 0.06, x + w, y + h * 0.3, x + w, y + h);
    cairo_line_to(cr, x, y + h);
    cairo_curve_to(cr, x, y + h * 0.3, x + w * 0.1, y + h * 0.06, x + w * 0.32, y);
    cairo_close_path(cr);
    // The outline is needed three times, for shading, clip and final stroke, and cairo_clip
    // consumes the current path. The copy is owned here and must be destroyed at the end.
    cairo_path_t* body = cairo_copy_path(cr);
    litShape(cr, s.main, line, 0.25);
    cairo_new_path(cr);
    cairo_append_path(cr, body);
    // Patterns may now run past the jersey, as the sash does at the shoulder; the clip trims them.
    cairo_clip(cr);
    setColour(cr, s.second);
    switch (s.pattern) {
        case 1:
            // With h = 100 the hoops cover 30 to 41, 55 to 66 and 80 to 91 below y.
            for (int i = 0; i < 3; ++i) cairo_rectangle(cr, x, y + h * (0.3 + i * 0.25), w, h * 0.11);
            cairo_fill(cr);
            break;
        case 2:
            cairo_move_to(cr, x + w * 0.2, y);
            cairo_line_to(cr, x + w * 0.4, y);
            cairo_line_to(cr, x + w * 0.95, y + h);
            cairo_line_to(cr, x + w * 0.75, y + h);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case 3: {
            const double cx = x + w * 0.5, cy = y + h * 0.55, r = h * 0.22;
            for (int i = 0; i < 10; ++i) {
                // Ten points 36 degrees apart, starting straight up, alternate between outer and
                // inner radius to give five tips. With h = 100 the radii are 22 and 9.9.
                double a = -M_PI / 2 + i * M_PI / 5, rr = (i & 1) ? r * 0.45 : r;
                if (i == 0)
                    cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
                else
                    cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
            }
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        }
        default:
            cairo_rectangle(cr, x, y, w * 0.16, h);
            cairo_rectangle(cr, x + w * 0.84, y, w * 0.16, h);
            cairo_fill(cr);
    }
    // The stroke is centred on the edge, so the clip would cut off its outer half.
    cairo_reset_clip(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, body);
    setColour(cr, palette::ink);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
    cairo_path_destroy(body);
    cairo_restore(cr);
}
