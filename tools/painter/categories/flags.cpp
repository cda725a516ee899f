/*
 * Paints small national flags with cairo and maps a data set and country code to the flag to show.
 * drawFlag clips to the rectangle and moves the origin to its corner, then body paints the chosen
 * flag in local coordinates from (0, 0) to (w, h), with later shapes covering earlier ones. A
 * light-to-dark sheen goes over the result, and the outline follows once clip and origin are back
 * to the caller's. Sizes are fractions of w and h, so a flag scales with its rectangle.
 */
#include "flags.h"

#include <cmath>

#include "painter/colour.h"
#include "painter/shapes.h"

namespace {

const colour ukBlue = hexColour(0x012169), ukRed = hexColour(0xc8102e), white = hexColour(0xffffff);

// Appends to the current path, so it relies on the preceding fill, stroke or clip having emptied
// it.
void band(cairo_t* cr, double x, double y, double w, double h, colour c) {
    cairo_rectangle(cr, x, y, w, h);
    setColour(cr, c);
    cairo_fill(cr);
}

// Walks points * 2 vertices, alternating radius r and 0.45 r, from straight up, since y grows
// downward. With 5 points the step is 36 degrees: a tip at -90, a notch at -54.
void star(cairo_t* cr, double cx, double cy, double r, int points, colour c) {
    cairo_new_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double a = -M_PI / 2 + i * M_PI / points, rr = (i & 1) ? r * 0.45 : r;
        double x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    setColour(cr, c);
    cairo_fill(cr);
}

// The Union flag in (0, 0, w, h).
void unionFlag(cairo_t* cr, double w, double h) {
    band(cr, 0, 0, w, h, ukBlue);
    // The unit for every width here: h = 20 gives t = 4, white diagonals 3.6 wide under red ones
    // of 1.8, and a white cross of 8 under a red one of 4.8.
    const double t = h / 5.0;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, h);
    cairo_move_to(cr, w, 0);
    cairo_line_to(cr, 0, h);
    setColour(cr, white);
    cairo_set_line_width(cr, t * 0.9);
    cairo_stroke(cr);
    // The white stroke consumed the path, so the diagonals are laid again for the red.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, h);
    cairo_move_to(cr, w, 0);
    cairo_line_to(cr, 0, h);
    setColour(cr, ukRed);
    cairo_set_line_width(cr, t * 0.45);
    cairo_stroke(cr);
    band(cr, w / 2 - t, 0, 2 * t, h, white);
    band(cr, 0, h / 2 - t, w, 2 * t, white);
    band(cr, w / 2 - t * 0.6, 0, t * 1.2, h, ukRed);
    band(cr, 0, h / 2 - t * 0.6, w, t * 1.2, ukRed);
}

void body(cairo_t* cr, nation n, double w, double h) {
    switch (n) {
        case nation::uk: unionFlag(cr, w, h); break;
        case nation::ireland:
            band(cr, 0, 0, w / 3, h, hexColour(0x169b62));
            band(cr, w / 3, 0, w / 3, h, white);
            // The extra 0.5 covers a rounding gap at the right edge; drawFlag's clip cuts off what
            // sticks out.
            band(cr, 2 * w / 3, 0, w / 3 + 0.5, h, hexColour(0xff883e));
            break;
        case nation::france:
            band(cr, 0, 0, w / 3, h, hexColour(0x0055a4));
            band(cr, w / 3, 0, w / 3, h, white);
            band(cr, 2 * w / 3, 0, w / 3 + 0.5, h, hexColour(0xef4135));
            break;
        case nation::germany:
            band(cr, 0, 0, w, h / 3, hexColour(0x111111));
            band(cr, 0, h / 3, w, h / 3, hexColour(0xdd0000));
            band(cr, 0, 2 * h / 3, w, h / 3 + 0.5, hexColour(0xffce00));
            break;
        case nation::usa: {
            // Thirteen stripes, red on the even ones and white on the odd. At h = 26 they are 2
            // high, the last red one starts at 24, and the blue corner of 7/13 ends at 14, on a
            // stripe edge.
            for (int i = 0; i < 7; ++i) band(cr, 0, i * 2 * h / 13, w, h / 13, hexColour(0xb22234));
            for (int i = 0; i < 6; ++i) band(cr, 0, (i * 2 + 1) * h / 13, w, h / 13, white);
            band(cr, 0, 0, w * 0.42, h * 7 / 13, hexColour(0x3c3b6e));
            // Twelve stars stand for the full set; their radius never drops below 0.6, so h = 10
            // gives 0.6 and not 0.5.
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 4; ++i)
                    star(cr, w * 0.06 + i * w * 0.1, h * 0.09 + j * h * 0.17, std::max(0.6, h * 0.05), 5, white);
            break;
        }
        case nation::canada: {
            band(cr, 0, 0, w, h, white);
            band(cr, 0, 0, w / 4, h, hexColour(0xd52b1e));
            band(cr, 3 * w / 4, 0, w / 4 + 0.5, h, hexColour(0xd52b1e));
            // The maple leaf as a many-pointed star over a stem.
            star(cr, w / 2, h * 0.46, h * 0.34, 7, hexColour(0xd52b1e));
            band(cr, w / 2 - h * 0.03, h * 0.6, h * 0.06 + 0.3, h * 0.22, hexColour(0xd52b1e));
            break;
        }
        case nation::australia:
        case nation::newZealand: {
            band(cr, 0, 0, w, h, ukBlue);
            cairo_save(cr);
            // Halving the scale puts a full-size unionFlag, stroke widths included, into the upper
            // left quarter.
            cairo_scale(cr, 0.5, 0.5);
            unionFlag(cr, w, h);
            cairo_restore(cr);
            const bool aus = n == nation::australia;
            const colour sc = aus ? white : ukRed;
            // For newZealand this star has the colour of the ground and leaves no mark.
            star(cr, w * 0.25, h * 0.76, h * 0.16, 7, aus ? white : ukBlue);
            const double pts[4][2] = {{0.76, 0.22}, {0.62, 0.46}, {0.88, 0.42}, {0.76, 0.8}};
            for (auto& p : pts) {
                // The white star of 0.11 h under the red one of 0.07 h leaves a white rim.
                if (!aus) star(cr, w * p[0], h * p[1], h * 0.11, 5, white);
                star(cr, w * p[0], h * p[1], h * (aus ? 0.09 : 0.07), aus ? 7 : 5, sc);
            }
            break;
        }
        case nation::dubai:
            band(cr, 0, 0, w, h / 3, hexColour(0x00732f));
            band(cr, 0, h / 3, w, h / 3, white);
            band(cr, 0, 2 * h / 3, w, h / 3 + 0.5, hexColour(0x111111));
            band(cr, 0, 0, w / 4, h, hexColour(0xff0000));
            break;
        case nation::hongKong: {
            band(cr, 0, 0, w, h, hexColour(0xde2910));
            // The bauhinia: five petals round the centre.
            for (int i = 0; i < 5; ++i) {
                double a = -M_PI / 2 + i * 2 * M_PI / 5;
                cairo_save(cr);
                cairo_translate(cr, w / 2 + std::cos(a) * h * 0.14, h / 2 + std::sin(a) * h * 0.14);
                cairo_rotate(cr, a);
                cairo_scale(cr, h * 0.17, h * 0.09);
                cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                // The path keeps its stretched, turned shape after the restore, which would also
                // have undone a colour set before it.
                cairo_restore(cr);
                setColour(cr, white);
                cairo_fill(cr);
            }
            break;
        }
        case nation::japan:
            band(cr, 0, 0, w, h, white);
            cairo_arc(cr, w / 2, h / 2, h * 0.3, 0, 2 * M_PI);
            setColour(cr, hexColour(0xbc002d));
            cairo_fill(cr);
            break;
    }
}

}  // namespace

void drawFlag(cairo_t* cr, nation n, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    body(cr, n, w, h);
    // Light from the upper left, shade to the lower right, as on cloth.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, h);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.18);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.2);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Drops the clip, which would otherwise shave the outline, and returns to the caller's
    // coordinates.
    cairo_restore(cr);
    // The half-unit inset centres a 1-wide line on whole pixels at scale 1: x = 10 covers 10 to
    // 11. Its colour and width stay set on the caller's context.
    cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
    setColour(cr, withAlpha(palette::ink, 0.9));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

nation countryOf(int dataSet, int code) {
    static const nation table[3][9] = {
        {nation::uk, nation::france, nation::australia, nation::usa, nation::dubai, nation::ireland, nation::germany,
         nation::canada, nation::japan},
        {nation::usa, nation::france, nation::australia, nation::uk, nation::dubai, nation::ireland, nation::germany,
         nation::canada, nation::japan},
        {nation::australia, nation::france, nation::usa, nation::uk, nation::dubai, nation::ireland,
         nation::hongKong, nation::germany, nation::japan},
    };
    // Data sets count from 1 and codes from 0, so (3, 6) reads table[2][6], hongKong. Anything out
    // of range becomes uk.
    if (dataSet < 1 || dataSet > 3 || code < 0 || code > 8) return nation::uk;
    return table[dataSet - 1][code];
}
