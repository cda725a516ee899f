/*
 * Builds cairo paths and paints them with flat colours, gradients, bevels, shadows and pixel
 * noise. The box painters lay their own rounded paths, while the gradient fills, litShape and
 * dropShadow work on the path the caller has already set and leave it in place for a further step.
 * Clips and fill rules are changed between a save and a restore. The path is not part of cairo's
 * saved state, which is why some functions copy it and put it back.
 */
#include "painter/shapes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "painter/canvas.h"

void setColour(cairo_t* cr, colour c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// Adds to the current path without clearing it, so two calls can make one compound shape. The
// radius is held to half the shorter side: a 10 by 4 box asked for 6 gets 2.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min({r, w / 2, h / 2});
    if (r <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    // Without a new sub-path, a line would run from the path's last point to the first arc.
    cairo_new_sub_path(cr);
    // cairo_arc joins each arc to the one before with a straight line, which draws the sides. With
    // y running down, angles grow clockwise, so -90 to 0 degrees is the top right corner.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

double outlineWidth(int size) { return size >= 64 ? 2.0 : 1.0; }

void fillVertical(cairo_t* cr, double y0, double y1, colour top, colour bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context took its own reference in cairo_set_source, so this gives up only the local one;
    // the gradient is still the current source on return.
    cairo_pattern_destroy(p);
}

void fillHorizontal(cairo_t* cr, double x0, double x1, colour left, colour right) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, left.r, left.g, left.b, left.a);
    cairo_pattern_add_color_stop_rgba(p, 1, right.r, right.g, right.b, right.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

namespace {

// The bevel: a light band on the top and left inner edges and a dark band on
// the bottom and right, each clipped to the box.
void bevelEdges(cairo_t* cr, double x, double y, double w, double h, double r, double depth, colour light,
                colour dark) {
    if (depth <= 0) return;
    cairo_save(cr);
    roundedRect(cr, x, y, w, h, r);
    cairo_clip(cr);
    // Lower right shade: the box minus itself moved up-left.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // cairo_clip consumed the path, so the box is laid again. Under the even-odd rule the overlap
    // of the two boxes cancels: a box 20 wide with depth 2 keeps the strip from 18 to 20 on the
    // right. What sticks out at the upper left is cut off by the clip.
    roundedRect(cr, x, y, w, h, r);
    roundedRect(cr, x - depth, y - depth, w, h, r);
    setColour(cr, dark);
    cairo_fill(cr);
    // Moving the second box down and right leaves the top and left strips instead. They go on
    // last, so light lies over dark where the strips cross at the top right and bottom left
    // corners.
    roundedRect(cr, x, y, w, h, r);
    roundedRect(cr, x + depth, y + depth, w, h, r);
    setColour(cr, light);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

void bevelBox(cairo_t* cr, double x, double y, double w, double h, double r, colour fill, double depth,
              double line) {
    cairo_save(cr);
    roundedRect(cr, x, y, w, h, r);
    setColour(cr, fill);
    cairo_fill(cr);
    bevelEdges(cr, x, y, w, h, r, depth, withAlpha(lit(fill, 0.35), fill.a * 0.9),
               withAlpha(lit(fill, -0.45), fill.a * 0.9));
    if (line > 0) {
        roundedRect(cr, x + line / 2, y + line / 2, w - line, h - line, std::max(0.0, r - line / 2));
        setColour(cr, withAlpha(palette::ink, std::max(0.85, fill.a)));
        cairo_set_line_width(cr, line);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void wellBox(cairo_t* cr, double x, double y, double w, double h, double r, colour fill, double depth,
             double line) {
    cairo_save(cr);
    roundedRect(cr, x, y, w, h, r);
    setColour(cr, fill);
    cairo_fill(cr);
    // The signs are swapped against bevelBox: the negative amount goes to the top and left bands
    // and the positive one to the bottom and right, so the box looks sunken, not raised.
    bevelEdges(cr, x, y, w, h, r, depth, withAlpha(lit(fill, -0.5), fill.a), withAlpha(lit(fill, 0.25), fill.a));
    if (line > 0) {
        roundedRect(cr, x + line / 2, y + line / 2, w - line, h - line, std::max(0.0, r - line / 2));
        setColour(cr, withAlpha(palette::ink, std::max(0.85, fill.a)));
        cairo_set_line_width(cr, line);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void gloss(cairo_t* cr, double x, double y, double w, double h, double r, double strength) {
    cairo_save(cr);
    roundedRect(cr, x, y, w, h, r);
    cairo_clip(cr);
    // The clip keeps the top corners round, while this plain rectangle ends the shine in a
    // straight line at half height, where it has faded to a quarter of strength.
    cairo_rectangle(cr, x, y, w, h * 0.5);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h * 0.5);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, strength);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, strength * 0.25);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void litShape(cairo_t* cr, colour fill, double line, double strength) {
    double x0, y0, x1, y1;
    // The extents span the ramp from corner to corner, so they are read while the caller's path is
    // still current.
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_path_t* path = cairo_copy_path(cr);
    setColour(cr, fill);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // Light falls from the upper left: a diagonal ramp from highlight to shade.
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, strength);
    // Between 0.45 and 0.6 the ramp is clear and the plain fill shows. With strength 0.5 the lower
    // right corner gets black at 0.65.
    cairo_pattern_add_color_stop_rgba(p, 0.45, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 0, 0, 0, strength * 1.3);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    if (line > 0) {
        // These settings are made after the restore, so they stay on the context when the function
        // returns.
        setColour(cr, palette::ink);
        cairo_set_line_width(cr, line);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    cairo_path_destroy(path);
}

void dropShadow(cairo_t* cr, double dx, double dy, double alpha) {
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_save(cr);
    // Path points are fixed in device space when added, so translating does not move the existing
    // path; it must be appended again under the shift.
    cairo_translate(cr, dx, dy);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_set_source_rgba(cr, 0, 0, 0, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
    // The fill cleared the path and the restore does not bring it back, so the unshifted copy is
    // laid again for the caller to paint over the shadow.
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
}

void grain(paintCanvas& canvas, paintRandom& rnd, int x, int y, int w, int h, double amount) {
    cairo_surface_t* s = canvas.surface();
    // Pending drawing must reach the pixel memory before it is read; cairo_surface_mark_dirty at
    // the end announces the direct writes.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    int x1 = std::min(canvas.width(), x + w), y1 = std::min(canvas.height(), y + h);
    for (int yy = std::max(0, y); yy < y1; ++yy)
        for (int xx = std::max(0, x); xx < x1; ++xx) {
            std::uint32_t p;
            std::memcpy(&p, data + yy * stride + xx * 4, 4);
            int a = static_cast<int>(p >> 24);
            // One draw per pixel shifts all three colours alike. With amount 0.1 and alpha 200, a
            // draw of 0.75 adds 10.
            int d = static_cast<int>(std::lround((rnd.unit() - 0.5) * 2 * amount * a));
            auto ch = [&](int shift) {
                int v = static_cast<int>((p >> shift) & 0xff) + d;
                // Colours are premultiplied, so none may exceed alpha; this also keeps clear
                // pixels at zero.
                return static_cast<std::uint32_t>(std::clamp(v, 0, a)) << shift;
            };
            p = (static_cast<std::uint32_t>(a) << 24) | ch(16) | ch(8) | ch(0);
            std::memcpy(data + yy * stride + xx * 4, &p, 4);
        }
    cairo_surface_mark_dirty(s);
}

void vignette(paintCanvas& canvas, double strength) {
    cairo_t* cr = canvas.cr();
    double w = canvas.width(), h = canvas.height();
    cairo_pattern_t* p =
        cairo_pattern_create_radial(w * 0.45, h * 0.4, std::min(w, h) * 0.3, w * 0.5, h * 0.5, std::max(w, h) * 0.75);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, strength);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, p);
    // ATOP leaves the canvas's own alpha unchanged, so clear areas stay clear instead of turning
    // dark.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(p);
}

void checkerboard(cairo_t* cr, double x, double y, double w, double h, double cell) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.78, 0.78, 0.78);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.58, 0.58, 0.58);
    // Odd rows start one cell in. The cell size must be above zero for the loops to reach h and w;
    // squares running past the edge are cut by the clip.
    for (int j = 0; j * cell < h; ++j)
        for (int i = (j & 1); i * cell < w; i += 2) cairo_rectangle(cr, x + i * cell, y + j * cell, cell, cell);
    cairo_fill(cr);
    cairo_restore(cr);
}
