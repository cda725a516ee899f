/*
 * Paints single landscape pieces straight onto the caller's cairo context, so a piece drawn later
 * covers an earlier one and the caller picks the order from back to front. Positions and sizes
 * come in as arguments and the details are scaled from them. Ridges, trees and stands take their
 * variation from the caller's paintRandom, so adding or reordering a draw changes what follows
 * from the same generator.
 */
#include "scenery.h"

#include <cmath>

#include "painter/shapes.h"

void skyGradient(cairo_t* cr, double w, double h, colour top, colour horizon) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, top, horizon);
    // fillVertical leaves its path on the context (grandstand strokes the same path after it), so
    // without this the rectangle would join the caller's next shape.
    cairo_new_path(cr);
}

void cloud(cairo_t* cr, double x, double y, double s, colour body) {
    cairo_save(cr);
    setColour(cr, body);
    const double parts[][3] = {{0, 0, 1}, {0.9, -0.35, 0.8}, {1.7, 0.05, 0.75}, {-0.8, 0.15, 0.65}};
    for (const auto& p : parts) {
        cairo_save(cr);
        cairo_translate(cr, x + p[0] * s, y + p[1] * s);
        cairo_scale(cr, p[2] * s * 1.4, p[2] * s * 0.7);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        // The arc is already stored in device space, so it stays an ellipse once the scaling is
        // undone. With s = 10 the first lobe is 28 wide and 14 high.
        cairo_restore(cr);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void hills(cairo_t* cr, paintRandom& rnd, double w, double baseY, double swing, colour fill, double bottom) {
    double phase = rnd.range(0, 6.28), f1 = rnd.range(1.2, 2.4), f2 = rnd.range(3.5, 6.0);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, bottom);
    // The extra step carries the ridge to the right edge when w is no multiple of 4: for w = 90
    // the last point is at 92.
    for (double x = 0; x <= w + 4; x += 4) {
        double t = x / w;
        // The weights 0.6 and 0.4 add up to 1, so the ridge stays within swing of baseY and the
        // gradient can start at the highest possible crest.
        double y = baseY - swing * (0.6 * std::sin(t * f1 * M_PI + phase) + 0.4 * std::sin(t * f2 * M_PI + phase * 1.7));
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, w, bottom);
    cairo_close_path(cr);
    fillVertical(cr, baseY - swing, bottom, lit(fill, 0.12), lit(fill, -0.2));
    cairo_new_path(cr);
}

void treeLine(cairo_t* cr, paintRandom& rnd, double x0, double x1, double y, double size, colour fill) {
    // size must be above zero, or x never advances. A step is at most 0.9 of size and two radii
    // add up to at least that, so neighbouring crowns leave no gap in width.
    for (double x = x0; x < x1; x += size * rnd.range(0.5, 0.9)) {
        double r = size * rnd.range(0.45, 0.7);
        double cy = y - r * rnd.range(0.6, 1.1);
        cairo_new_path(cr);
        cairo_arc(cr, x, cy, r, 0, 2 * M_PI);
        // Fills in below the crown, whose centre can sit up to 1.1 radii above y and would
        // otherwise float.
        cairo_rectangle(cr, x - r * 0.9, cy, r * 1.8, y - cy + 1);
        setColour(cr, lit(fill, rnd.range(-0.12, 0.08)));
        cairo_fill(cr);
        // Light on the upper left of each crown.
        cairo_arc(cr, x - r * 0.3, cy - r * 0.3, r * 0.5, 0, 2 * M_PI);
        setColour(cr, withAlpha(lit(fill, 0.3), 0.35));
        cairo_fill(cr);
    }
}

// Painted back to front: the roof hides the column tops, and the flags rise 0.22 h above it. The
// underscore in lit_ keeps the flag from hiding the lit() function called here.
void grandstand(cairo_t* cr, paintRandom& rnd, double x, double groundY, double w, double h, colour body,
                colour roof, bool lit_) {
    cairo_save(cr);
    double top = groundY - h;
    // Body.
    cairo_rectangle(cr, x, top + h * 0.22, w, h * 0.78);
    fillVertical(cr, top, groundY, lit(body, 0.1), lit(body, -0.25));
    setColour(cr, palette::ink);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Tiers of seating as slanted bands.
    int tiers = 3 + rnd.below(2);
    for (int t = 0; t < tiers; ++t) {
        // The tiers share the half of h that starts 0.3 h below the top. For h = 60 and 3 tiers,
        // each slot is 10 high and its band 5.5.
        double ty = top + h * 0.3 + t * h * 0.5 / tiers;
        cairo_rectangle(cr, x + 2, ty, w - 4, h * 0.5 / tiers * 0.55);
        setColour(cr, withAlpha(lit(body, -0.35), 0.8));
        cairo_fill(cr);
    }
    // The crowd in the tiers: dots of coats and hats.
    for (int t = 0; t < tiers; ++t) {
        double ty = top + h * 0.3 + t * h * 0.5 / tiers;
        for (double cx = x + 3; cx < x + w - 3; cx += std::max(1.6, h / 30)) {
            static const colour coats[] = {hexColour(0x2a2a3a), hexColour(0x6a2a2a), hexColour(0xd8d0c0),
                                           hexColour(0x2a4a6a), hexColour(0x4a4a2a)};
            cairo_rectangle(cr, cx, ty + rnd.range(0, h * 0.06), std::max(1.0, h / 40), std::max(1.0, h / 28));
            setColour(cr, withAlpha(coats[rnd.below(5)], 0.85));
            cairo_fill(cr);
        }
    }
    // Columns holding the roof.
    for (int i = 0; i <= 6; ++i) {
        cairo_rectangle(cr, x + i * (w - 3) / 6, top + h * 0.2, 2, h * 0.55);
        setColour(cr, withAlpha(lit(body, 0.3), 0.9));
        cairo_fill(cr);
    }
    // Windows of the stand's lower floor.
    int windows = static_cast<int>(w / 9);
    // A stand narrower than 9 gets no windows, and the loop then never divides by zero.
    for (int i = 0; i < windows; ++i) {
        double wx = x + 4 + i * (w - 8) / windows;
        cairo_rectangle(cr, wx, groundY - h * 0.18, (w - 8) / windows * 0.55, h * 0.1);
        setColour(cr, lit_ ? hexColour(0xf4d27a, 0.9) : withAlpha(lit(body, -0.5), 0.9));
        cairo_fill(cr);
    }
    // Roof with overhang and a slope toward the track.
    cairo_new_path(cr);
    cairo_move_to(cr, x - w * 0.04, top + h * 0.26);
    cairo_line_to(cr, x + w * 0.02, top);
    cairo_line_to(cr, x + w * 0.98, top);
    cairo_line_to(cr, x + w * 1.04, top + h * 0.26);
    cairo_close_path(cr);
    litShape(cr, roof, 1, 0.3);
    cairo_new_path(cr);
    // Flags along the roof.
    for (int i = 1; i < 5; ++i) {
        const double fx = x + i * w / 5;
        cairo_rectangle(cr, fx, top - h * 0.22, 1, h * 0.22);
        setColour(cr, palette::ink);
        cairo_fill(cr);
        cairo_rectangle(cr, fx + 1, top - h * 0.22, h * 0.12, h * 0.08);
        setColour(cr, i & 1 ? palette::red : palette::navy);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void runningRail(cairo_t* cr, double x0, double x1, double y, double postHeight, double pitch, double width) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // pitch must be above zero. Posts come first so that the rail covers their tops; from 0 to 100
    // at pitch 30 they stand at 0, 30, 60 and 90.
    for (double x = x0; x <= x1; x += pitch) {
        cairo_rectangle(cr, x, y, width, postHeight);
        setColour(cr, palette::ivory);
        cairo_fill(cr);
        cairo_rectangle(cr, x + width * 0.6, y, width * 0.4, postHeight);
        setColour(cr, withAlpha(palette::ink, 0.3));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, x0, y - width * 0.4, x1 - x0, width * 1.2);
    setColour(cr, palette::white);
    cairo_fill(cr);
    cairo_rectangle(cr, x0, y + width * 0.5, x1 - x0, width * 0.4);
    setColour(cr, withAlpha(palette::ink, 0.35));
    cairo_fill(cr);
    cairo_restore(cr);
}

void turfStripes(cairo_t* cr, double w, double y0, double y1, colour light, colour dark, int stripes) {
    for (int i = 0; i < stripes; ++i) {
        // The power makes stripes widen toward y1, as if nearer. Four stripes over 100 pixels
        // start at about 0, 11, 33 and 63.
        double a = y0 + (y1 - y0) * std::pow(static_cast<double>(i) / stripes, 1.6);
        double b = y0 + (y1 - y0) * std::pow(static_cast<double>(i + 1) / stripes, 1.6);
        cairo_rectangle(cr, 0, a, w, b - a + 0.5);
        setColour(cr, (i & 1) ? dark : light);
        cairo_fill(cr);
    }
}

void finishPost(cairo_t* cr, double x, double groundY, double h) {
    double pw = std::max(2.0, h * 0.08);
    cairo_rectangle(cr, x - pw / 2, groundY - h, pw, h);
    setColour(cr, palette::white);
    cairo_fill_preserve(cr);
    setColour(cr, palette::ink);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    double r = h * 0.16;
    // The disc's centre is 0.6 r above the post, so it overlaps the top by 0.4 r. For h = 50, r is
    // 8 and the whole sign is 62.8 high.
    cairo_arc(cr, x, groundY - h - r * 0.6, r, 0, 2 * M_PI);
    litShape(cr, palette::red, 1, 0.3);
    cairo_new_path(cr);
    cairo_arc(cr, x, groundY - h - r * 0.6, r * 0.45, 0, 2 * M_PI);
    setColour(cr, palette::white);
    cairo_fill(cr);
}
