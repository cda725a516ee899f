/*
 * Lays out pictograms as cairo paths in a unit box with y running down, and paints one at a given
 * place and size. The glyph functions give the shape alone; drawGlyph clears the path, maps the
 * unit box onto the target square, calls the glyph, and then fills and lights the result. A single
 * fill covers the whole path, so under cairo's default nonzero rule overlapping parts wound the
 * same way merge, while a part wound the other way cuts a hole. The direction in which points are
 * listed therefore matters wherever parts overlap.
 */
#include "glyphs.h"

#include <cmath>

#include "painter/shapes.h"

namespace {
// Starts its own subpath with a move, so several calls can build up one glyph. The winding is the
// order of the points given.
void poly(cairo_t* cr, std::initializer_list<std::pair<double, double>> pts) {
    bool first = true;
    for (auto [x, y] : pts) {
        if (first)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
        first = false;
    }
    cairo_close_path(cr);
}
void circle(cairo_t* cr, double x, double y, double r) {
    // Without a new subpath cairo_arc would draw a line from the previous current point to the
    // start of the circle.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
}
void rect(cairo_t* cr, double x, double y, double w, double h) { cairo_rectangle(cr, x, y, w, h); }
// A rectangle wound the other way: a hole under the nonzero rule.
void hole(cairo_t* cr, double x, double y, double w, double h) {
    // Goes down, right and up, where cairo_rectangle goes right, down and left. Inside a shape
    // counted 1 it adds -1, and the 0 stays empty; over two merged shapes the count would be 1 and
    // no hole would show.
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y + h);
    cairo_line_to(cr, x + w, y + h);
    cairo_line_to(cr, x + w, y);
    cairo_close_path(cr);
}
}  // namespace

namespace glyphs {

// The right arrow is this one with x turned into 1 - x (the tip at 0.08 becomes 0.92), so a change
// of shape belongs in both.
void arrowLeft(cairo_t* cr) { poly(cr, {{0.08, 0.5}, {0.5, 0.12}, {0.5, 0.34}, {0.92, 0.34}, {0.92, 0.66}, {0.5, 0.66}, {0.5, 0.88}}); }
void arrowRight(cairo_t* cr) { poly(cr, {{0.92, 0.5}, {0.5, 0.12}, {0.5, 0.34}, {0.08, 0.34}, {0.08, 0.66}, {0.5, 0.66}, {0.5, 0.88}}); }
// Mirrored likewise by arrowDown, with y turned into 1 - y.
void arrowUp(cairo_t* cr) { poly(cr, {{0.5, 0.1}, {0.88, 0.5}, {0.64, 0.5}, {0.64, 0.9}, {0.36, 0.9}, {0.36, 0.5}, {0.12, 0.5}}); }
void arrowDown(cairo_t* cr) { poly(cr, {{0.5, 0.9}, {0.88, 0.5}, {0.64, 0.5}, {0.64, 0.1}, {0.36, 0.1}, {0.36, 0.5}, {0.12, 0.5}}); }

void house(cairo_t* cr) {
    // The door is a notch in the outline, from x 0.42 to 0.58 and up to y 0.64, so it needs no
    // hole.
    poly(cr, {{0.5, 0.08}, {0.94, 0.48}, {0.8, 0.48}, {0.8, 0.9}, {0.58, 0.9}, {0.58, 0.64}, {0.42, 0.64}, {0.42, 0.9},
              {0.2, 0.9}, {0.2, 0.48}, {0.06, 0.48}});
}

void question(cairo_t* cr) {
    cairo_new_sub_path(cr);
    // The hook is one closed band: the outer arc runs from the left over the top to the lower
    // right, the lines form the stem, and the inner arc of radius 0.1 runs back the other way to
    // the left end.
    cairo_arc(cr, 0.5, 0.34, 0.26, M_PI, 2.25 * M_PI);
    cairo_line_to(cr, 0.6, 0.66);
    cairo_line_to(cr, 0.4, 0.66);
    cairo_line_to(cr, 0.4, 0.5);
    cairo_arc_negative(cr, 0.5, 0.34, 0.1, 0.5 * M_PI - 0.2, -M_PI * 1.0);
    cairo_close_path(cr);
    circle(cr, 0.5, 0.82, 0.09);
}

void hurdle(cairo_t* cr) {
    // A wooden hurdle: two posts, three bars, a brace.
    rect(cr, 0.1, 0.18, 0.12, 0.74);
    rect(cr, 0.78, 0.18, 0.12, 0.74);
    // Bars at y 0.26, 0.46 and 0.66, reaching 0.06 past the posts on both sides. Posts and bars
    // wind the same way and so fill as one.
    for (int i = 0; i < 3; ++i) rect(cr, 0.04, 0.26 + i * 0.2, 0.92, 0.1);
    poly(cr, {{0.22, 0.8}, {0.3, 0.8}, {0.78, 0.28}, {0.78, 0.2}, {0.7, 0.2}, {0.22, 0.72}});
}

void hedge(cairo_t* cr) {
    // A brush fence: a hedge body on a frame, its top ragged.
    cairo_move_to(cr, 0.06, 0.86);
    cairo_line_to(cr, 0.06, 0.5);
    // Nine points: i = 8 lands on 0.06 + 0.88 = 0.94, the x of the right side below. Changing the
    // count means changing the step of 0.11 too.
    for (int i = 0; i <= 8; ++i) cairo_line_to(cr, 0.06 + i * 0.11, (i & 1) ? 0.3 : 0.4);
    cairo_line_to(cr, 0.94, 0.86);
    cairo_close_path(cr);
}

void people(cairo_t* cr) {
    // Two figures, head and shoulders, one behind the other.
    circle(cr, 0.64, 0.3, 0.15);
    cairo_new_sub_path(cr);
    // Angles from pi to 2 pi give the upper half of the circle, and closing it draws the flat base
    // of the shoulders.
    cairo_arc(cr, 0.64, 0.84, 0.28, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    circle(cr, 0.36, 0.38, 0.16);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.36, 0.94, 0.3, M_PI, 2 * M_PI);
    cairo_close_path(cr);
}

void rail(cairo_t* cr) {
    rect(cr, 0.04, 0.34, 0.92, 0.12);
    rect(cr, 0.04, 0.58, 0.92, 0.1);
    rect(cr, 0.12, 0.26, 0.1, 0.64);
    rect(cr, 0.45, 0.26, 0.1, 0.64);
    rect(cr, 0.78, 0.26, 0.1, 0.64);
}

void cross(cairo_t* cr) {
    poly(cr, {{0.2, 0.1}, {0.5, 0.38}, {0.8, 0.1}, {0.9, 0.2}, {0.62, 0.5}, {0.9, 0.8}, {0.8, 0.9}, {0.5, 0.62},
              {0.2, 0.9}, {0.1, 0.8}, {0.38, 0.5}, {0.1, 0.2}});
}

void card(cairo_t* cr) {
    roundedRect(cr, 0.18, 0.08, 0.64, 0.84, 0.06);
    // Lines of text at y 0.24, 0.40, 0.56 and 0.72, the first one longer as a heading. Cutting
    // them out depends on roundedRect winding the same way as cairo_rectangle.
    for (int i = 0; i < 4; ++i) hole(cr, 0.3, 0.24 + i * 0.16, i == 0 ? 0.4 : 0.3, 0.06);
}

void replay(cairo_t* cr) {
    cairo_new_sub_path(cr);
    // The ring runs from -135 to 189 degrees and back along the inner radius, leaving a gap of 36
    // degrees at the upper left, where the arrowhead sits. The last triangle is the play mark in
    // the middle.
    cairo_arc(cr, 0.5, 0.54, 0.36, -M_PI * 0.75, M_PI * 1.05);
    cairo_arc_negative(cr, 0.5, 0.54, 0.2, M_PI * 1.05, -M_PI * 0.75);
    cairo_close_path(cr);
    poly(cr, {{0.1, 0.06}, {0.44, 0.2}, {0.14, 0.44}});
    poly(cr, {{0.44, 0.4}, {0.7, 0.54}, {0.44, 0.68}});
}

void exportTray(cairo_t* cr) {
    poly(cr, {{0.08, 0.56}, {0.26, 0.56}, {0.26, 0.74}, {0.74, 0.74}, {0.74, 0.56}, {0.92, 0.56}, {0.92, 0.92},
              {0.08, 0.92}});
    // The arrow's shaft ends at 0.64, which leaves 0.1 clear above the tray's floor at 0.74.
    poly(cr, {{0.5, 0.04}, {0.8, 0.34}, {0.6, 0.34}, {0.6, 0.64}, {0.4, 0.64}, {0.4, 0.34}, {0.2, 0.34}});
}

void gavel(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 0.5, 0.5);
    // Head and handle are laid out upright about the origin and turned 45 degrees anticlockwise.
    // Points already in the path stay put after the restore, so the block below is laid level.
    cairo_rotate(cr, -M_PI / 4);
    roundedRect(cr, -0.34, -0.36, 0.44, 0.24, 0.05);
    rect(cr, -0.06, -0.12, 0.09, 0.6);
    cairo_restore(cr);
    rect(cr, 0.5, 0.82, 0.42, 0.1);
}

void tree(cairo_t* cr) {
    rect(cr, 0.4, 0.08, 0.2, 0.18);
    rect(cr, 0.08, 0.7, 0.2, 0.18);
    rect(cr, 0.72, 0.7, 0.2, 0.18);
    // The connectors run into one another and meet the boxes edge to edge: the trunk starts at
    // 0.26 under the top box, and the drops end at 0.7, where the lower boxes begin.
    rect(cr, 0.47, 0.26, 0.06, 0.22);
    rect(cr, 0.15, 0.44, 0.7, 0.06);
    rect(cr, 0.15, 0.44, 0.06, 0.26);
    rect(cr, 0.79, 0.44, 0.06, 0.26);
}

void magnifier(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.42, 0.42, 0.32, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    // Wound against the outer circle, so the lens stays open.
    cairo_arc_negative(cr, 0.42, 0.42, 0.2, 2 * M_PI, 0);
    cairo_save(cr);
    cairo_translate(cr, 0.7, 0.7);
    cairo_rotate(cr, M_PI / 4);
    rect(cr, -0.06, -0.04, 0.3, 0.13);
    cairo_restore(cr);
}

void binoculars(cairo_t* cr) {
    circle(cr, 0.28, 0.64, 0.2);
    circle(cr, 0.72, 0.64, 0.2);
    rect(cr, 0.14, 0.24, 0.22, 0.4);
    rect(cr, 0.64, 0.24, 0.22, 0.4);
    rect(cr, 0.36, 0.36, 0.28, 0.14);
}

void flag(cairo_t* cr) {
    rect(cr, 0.16, 0.06, 0.08, 0.88);
    cairo_move_to(cr, 0.24, 0.1);
    cairo_curve_to(cr, 0.45, 0.02, 0.6, 0.2, 0.88, 0.12);
    cairo_line_to(cr, 0.88, 0.52);
    // The lower edge is the upper edge's wave moved down by 0.4 and run backwards, which keeps the
    // cloth equally deep from end to end.
    cairo_curve_to(cr, 0.6, 0.6, 0.45, 0.42, 0.24, 0.5);
    cairo_close_path(cr);
}

void trophy(cairo_t* cr) {
    cairo_move_to(cr, 0.24, 0.1);
    cairo_line_to(cr, 0.76, 0.1);
    cairo_curve_to(cr, 0.76, 0.46, 0.64, 0.58, 0.56, 0.6);
    cairo_line_to(cr, 0.56, 0.74);
    cairo_line_to(cr, 0.7, 0.8);
    cairo_line_to(cr, 0.7, 0.9);
    cairo_line_to(cr, 0.3, 0.9);
    cairo_line_to(cr, 0.3, 0.8);
    cairo_line_to(cr, 0.44, 0.74);
    cairo_line_to(cr, 0.44, 0.6);
    cairo_curve_to(cr, 0.36, 0.58, 0.24, 0.46, 0.24, 0.1);
    cairo_close_path(cr);
    // Handles.
    cairo_new_sub_path(cr);
    // A handle is half a ring 0.06 thick, out along one arc and back along the other. The right
    // one swaps the two arc calls because its half passes through angle 0.
    cairo_arc(cr, 0.22, 0.26, 0.12, M_PI * 0.5, M_PI * 1.5);
    cairo_arc_negative(cr, 0.22, 0.26, 0.06, M_PI * 1.5, M_PI * 0.5);
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 0.78, 0.26, 0.12, M_PI * 0.5, -M_PI * 0.5);
    cairo_arc(cr, 0.78, 0.26, 0.06, -M_PI * 0.5, M_PI * 0.5);
    cairo_close_path(cr);
}

void horseHead(cairo_t* cr) {
    // Facing left, like a chess knight: ears, crest, neck, throat, jaw,
    // muzzle and the face line; the eye cut out.
    cairo_move_to(cr, 0.58, 0.04);
    cairo_line_to(cr, 0.64, 0.18);
    cairo_curve_to(cr, 0.78, 0.22, 0.9, 0.36, 0.92, 0.56);
    cairo_line_to(cr, 0.94, 0.96);
    cairo_line_to(cr, 0.42, 0.96);
    cairo_curve_to(cr, 0.44, 0.82, 0.48, 0.72, 0.5, 0.64);
    cairo_curve_to(cr, 0.42, 0.62, 0.34, 0.64, 0.26, 0.7);
    cairo_curve_to(cr, 0.16, 0.74, 0.08, 0.7, 0.07, 0.62);
    cairo_curve_to(cr, 0.06, 0.56, 0.1, 0.5, 0.16, 0.46);
    cairo_curve_to(cr, 0.26, 0.36, 0.34, 0.24, 0.44, 0.16);
    cairo_line_to(cr, 0.5, 0.04);
    cairo_line_to(cr, 0.54, 0.14);
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    // The outline runs clockwise, so this anticlockwise circle cuts the eye; reversing either one
    // alone would fill it in.
    cairo_arc_negative(cr, 0.42, 0.3, 0.045, 2 * M_PI, 0);
}

void plus(cairo_t* cr) {
    poly(cr, {{0.38, 0.1}, {0.62, 0.1}, {0.62, 0.38}, {0.9, 0.38}, {0.9, 0.62}, {0.62, 0.62}, {0.62, 0.9},
              {0.38, 0.9}, {0.38, 0.62}, {0.1, 0.62}, {0.1, 0.38}, {0.38, 0.38}});
}

void tick(cairo_t* cr) { poly(cr, {{0.06, 0.52}, {0.2, 0.38}, {0.4, 0.58}, {0.82, 0.12}, {0.96, 0.26}, {0.4, 0.86}}); }

void cloud(cairo_t* cr) {
    circle(cr, 0.32, 0.6, 0.2);
    circle(cr, 0.54, 0.44, 0.26);
    circle(cr, 0.76, 0.62, 0.18);
    // Fills between the puffs and gives a flat base at 0.8, the lowest point of both outer
    // circles.
    rect(cr, 0.3, 0.6, 0.48, 0.2);
}

void banned(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.5, 0.5, 0.44, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 0.5, 0.5, 0.3, 2 * M_PI, 0);
    cairo_save(cr);
    cairo_translate(cr, 0.5, 0.5);
    cairo_rotate(cr, M_PI / 4);
    // The bar's half length of 0.36 ends inside the ring, between radius 0.3 and 0.44. It winds
    // with the outer circle, so across the opening the count is 1 - 1 + 1 = 1 and it shows.
    rect(cr, -0.36, -0.07, 0.72, 0.14);
    cairo_restore(cr);
}

void heart(cairo_t* cr) {
    cairo_move_to(cr, 0.5, 0.9);
    cairo_curve_to(cr, 0.1, 0.62, 0.02, 0.4, 0.14, 0.22);
    cairo_curve_to(cr, 0.28, 0.06, 0.46, 0.12, 0.5, 0.3);
    cairo_curve_to(cr, 0.54, 0.12, 0.72, 0.06, 0.86, 0.22);
    cairo_curve_to(cr, 0.98, 0.4, 0.9, 0.62, 0.5, 0.9);
    cairo_close_path(cr);
}

void bolt(cairo_t* cr) { poly(cr, {{0.58, 0.04}, {0.18, 0.56}, {0.46, 0.56}, {0.36, 0.96}, {0.82, 0.4}, {0.54, 0.4}, {0.66, 0.04}}); }

void star(cairo_t* cr) {
    for (int i = 0; i < 10; ++i) {
        // Tips at radius 0.46 alternate with notches at 0.2. The centre lies at 0.53 because the
        // top tip reaches 0.07 while the lowest tips come down only to about 0.90.
        double a = -M_PI / 2 + i * M_PI / 5, r = (i & 1) ? 0.2 : 0.46;
        double x = 0.5 + r * std::cos(a), y = 0.53 + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void shoe(cairo_t* cr) {
    cairo_new_sub_path(cr);
    // Goes anticlockwise from the lower right over the top to the lower left; the inner arc comes
    // back over the top, so the opening faces down.
    cairo_arc_negative(cr, 0.5, 0.48, 0.4, M_PI * 0.15, M_PI * 0.85);
    cairo_line_to(cr, 0.2, 0.86);
    cairo_arc(cr, 0.5, 0.48, 0.2, M_PI * 0.85, M_PI * 0.15);
    cairo_line_to(cr, 0.86, 0.86);
    cairo_close_path(cr);
}

void clock(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.5, 0.5, 0.42, 0, 2 * M_PI);
    // The hands, wound against the face so they cut through it.
    cairo_move_to(cr, 0.46, 0.18);
    cairo_line_to(cr, 0.46, 0.52);
    cairo_line_to(cr, 0.72, 0.65);
    cairo_line_to(cr, 0.76, 0.58);
    cairo_line_to(cr, 0.54, 0.46);
    cairo_line_to(cr, 0.54, 0.18);
    cairo_close_path(cr);
}

void battery(cairo_t* cr) {
    rect(cr, 0.04, 0.26, 0.82, 0.48);
    rect(cr, 0.86, 0.38, 0.1, 0.24);
}

void sack(cairo_t* cr) {
    cairo_move_to(cr, 0.38, 0.2);
    cairo_line_to(cr, 0.62, 0.2);
    cairo_curve_to(cr, 0.96, 0.5, 0.96, 0.92, 0.5, 0.92);
    cairo_curve_to(cr, 0.04, 0.92, 0.04, 0.5, 0.38, 0.2);
    cairo_close_path(cr);
    poly(cr, {{0.34, 0.06}, {0.66, 0.06}, {0.58, 0.18}, {0.42, 0.18}});
}

void speedo(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.5, 0.62, 0.44, M_PI, 2 * M_PI);
    // Below the half disc, which ends at y 0.62, a strip 0.1 deep forms the base.
    cairo_line_to(cr, 0.94, 0.72);
    cairo_line_to(cr, 0.06, 0.72);
    cairo_close_path(cr);
}

}  // namespace glyphs

void drawGlyph(cairo_t* cr, const glyphPath& path, double x, double y, double size, colour fill, double line,
               double shadow) {
    // Replaces the current path with the glyph, mapped so that unit point (0.5, 0.5) lands at the
    // middle of the square: x = 10 and size = 24 give 22. The scale is undone before any painting,
    // so the outline width is in the caller's units and not multiplied by size.
    auto place = [&](double dx, double dy) {
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, x + dx, y + dy);
        cairo_scale(cr, size, size);
        path(cr);
        cairo_restore(cr);
    };
    cairo_save(cr);
    if (shadow > 0) {
        // The shadow lies one unit right and down. Its fill consumes the path, so the glyph is
        // called a second time for the body and must give the same shape both times.
        place(1, 1);
        cairo_set_source_rgba(cr, 0, 0, 0, shadow);
        cairo_fill(cr);
    }
    place(0, 0);
    litShape(cr, fill, line, 0.3);
    cairo_new_path(cr);
    cairo_restore(cr);
}
