// Bullets, drop-down pieces, input boxes, the message and tooltip boxes,
// gauges, the wait frame, the battery icon and the help page's paper. Boxes
// are cut into slices by the toolkit, so their caps sit at the ends.
#include <cmath>
#include <string>

#include "categories.h"
#include "kit.h"
#include "painter/shapes.h"

namespace {

// Leaves the circle as the current path for the caller to fill or stroke. The new path comes first
// because cairo_arc joins any current point to the start of its arc, which would add a stray line
// to the circle.
void circleAt(cairo_t* cr, double x, double y, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
}

// Adapts a function that needs only the Cairo context to the draw signature of a pictureSpec. The
// size is fixed at 16 by 16, which the coordinates of the bullet drawings rely on. The function is
// captured by value because the returned spec outlives the parameter.
pictureSpec bullet(int n, std::function<void(cairo_t*)> draw) {
    return {"gfx/bullets/" + std::to_string(n) + ".png", 16, 16,
            [draw](paintCanvas& c, paintRandom&) { draw(c.cr()); }};
}

// Painted back to front: a shadow moved one pixel to the lower right, the brass disc, then the
// centre at half the radius. With x = 8 and r = 6 the shadow ends at 8 + 1 + 6 = 15, inside a
// 16-pixel picture.
void brassStud(cairo_t* cr, double x, double y, double r, colour centre) {
    circleAt(cr, x + 1, y + 1, r);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
    cairo_fill(cr);
    circleAt(cr, x, y, r);
    litShape(cr, palette::brass, 1, 0.35);
    circleAt(cr, x, y, r * 0.5);
    litShape(cr, centre, 0, 0.3);
}

// The check box: a sunken ivory square holding a green tick (drawn dimmed
// by the toolkit while unchecked).
void checkBox(cairo_t* cr) {
    wellBox(cr, 1, 1, 14, 14, 2, palette::ivory, 1.5, 1);
    drawGlyph(cr, glyphs::tick, 2.5, 2, 12, palette::turfMid, 1, 0);
}

void colourCycle(cairo_t* cr) {
    const colour segs[4] = {palette::red, palette::gold, palette::turfMid, palette::navy};
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, 8, 8);
        // Cairo's angles grow clockwise on screen because y points down, so i = 0 paints red at
        // the lower right, followed by gold at the lower left, turfMid at the upper left and navy
        // at the upper right. The arc adds the line from the centre itself, and closing the path
        // completes the wedge.
        cairo_arc(cr, 8, 8, 6.5, i * M_PI / 2, (i + 1) * M_PI / 2);
        cairo_close_path(cr);
        setColour(cr, segs[i]);
        cairo_fill(cr);
    }
    // The outline comes after the wedges so that it covers their outer edge: one pixel wide at
    // radius 6.5, it runs from 6 to 7.
    circleAt(cr, 8, 8, 6.5);
    setColour(cr, palette::ink);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    circleAt(cr, 6, 6, 2.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.4);
    cairo_fill(cr);
}

void ticket(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 2, 4);
    cairo_line_to(cr, 14, 4);
    cairo_line_to(cr, 14, 6.5);
    // Going from -90 to 90 degrees by decreasing angles passes through 180, so the half circle
    // bites into the ticket as far as x = 12.5. A plain cairo_arc would pass through 0 and bulge
    // out to 15.5. The notch starts at (14, 6.5), where the last line ended, and stops at (14,
    // 9.5).
    cairo_arc_negative(cr, 14, 8, 1.5, -M_PI / 2, M_PI / 2);
    cairo_line_to(cr, 14, 12);
    cairo_line_to(cr, 2, 12);
    cairo_line_to(cr, 2, 9.5);
    // The left notch passes through angle 0 instead and reaches x = 3.5. Closing the path joins
    // its end at (2, 6.5) to the first corner.
    cairo_arc_negative(cr, 2, 8, 1.5, M_PI / 2, -M_PI / 2);
    cairo_close_path(cr);
    litShape(cr, palette::ivory, 1, 0.25);
    cairo_new_path(cr);
    cairo_rectangle(cr, 5, 7, 6, 1);
    setColour(cr, palette::burgundy);
    cairo_fill(cr);
}

void chevron(cairo_t* cr, colour fill) {
    cairo_new_path(cr);
    cairo_move_to(cr, 4, 2.5);
    cairo_line_to(cr, 12.5, 8);
    cairo_line_to(cr, 4, 13.5);
    // This point lies in front of the back corners and cuts the notch; without it the shape would
    // be a plain triangle.
    cairo_line_to(cr, 6.5, 8);
    cairo_close_path(cr);
    litShape(cr, fill, 1, 0.35);
}

void diamond(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 8, 2);
    cairo_line_to(cr, 14, 8);
    cairo_line_to(cr, 8, 14);
    cairo_line_to(cr, 2, 8);
    cairo_close_path(cr);
    litShape(cr, palette::brass, 1, 0.4);
    cairo_new_path(cr);
    cairo_move_to(cr, 8, 5.5);
    cairo_line_to(cr, 10.5, 8);
    cairo_line_to(cr, 8, 10.5);
    cairo_line_to(cr, 5.5, 8);
    cairo_close_path(cr);
    setColour(cr, palette::burgundy);
    cairo_fill(cr);
}

// The three schedules' items: a small rosette in each schedule's colours.
void rosette(cairo_t* cr, colour outer, colour inner) {
    for (int i = 0; i < 12; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, 8, 8);
        cairo_arc(cr, 8, 8, 7, i * M_PI / 6, (i + 1) * M_PI / 6);
        cairo_close_path(cr);
        // Odd wedges are a fifth nearer to ink. Twelve is even, so dark wedge 11 meets plain wedge
        // 0 and the alternation holds all the way round.
        setColour(cr, (i & 1) ? lit(outer, -0.2) : outer);
        cairo_fill(cr);
    }
    circleAt(cr, 8, 8, 7);
    setColour(cr, palette::ink);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    circleAt(cr, 8, 8, 3.5);
    litShape(cr, inner, 1, 0.3);
}

// A box with slices: body, and a right cap carrying the arrow.
void dropBox(paintCanvas& c, bool row, colour fill) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // A row is a flat gradient with ink on its sides and bottom, and returns before the well and
    // the arrow are drawn.
    if (row) {
        cairo_rectangle(cr, 0, 0, w, h);
        fillVertical(cr, 0, h, lit(fill, 0.04), lit(fill, -0.12));
        // fillVertical keeps the path it fills, so it is dropped here; otherwise the next fill
        // would cover the whole row with ink.
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 0, 1, h);
        cairo_rectangle(cr, w - 1, 0, 1, h);
        cairo_rectangle(cr, 0, h - 1, w, 1);
        setColour(cr, palette::ink);
        cairo_fill(cr);
        // Starts at 1 and ends at w - 1 so that the brass does not paint over the ink sides.
        cairo_rectangle(cr, 1, 0, w - 2, 1);
        setColour(cr, withAlpha(palette::brass, 0.35));
        cairo_fill(cr);
        return;
    }
    wellBox(cr, 0, 0, w, h, 3, fill, 1.5, 1);
    cairo_rectangle(cr, 1.5, h - 2.5, w - 3, 1);
    setColour(cr, withAlpha(palette::brass, 0.4));
    cairo_fill(cr);
    // The last 10 pixels: a small brass down arrow.
    cairo_new_path(cr);
    // Measured from the right edge, so the arrow stays in the cap whatever the width. At 520 by 20
    // the corners are (511, 8) and (517, 8), with the tip at (514, 12.5).
    cairo_move_to(cr, w - 9, h / 2 - 2);
    cairo_line_to(cr, w - 3, h / 2 - 2);
    cairo_line_to(cr, w - 6, h / 2 + 2.5);
    cairo_close_path(cr);
    litShape(cr, palette::gold, 0.8, 0.3);
}

void dropArrow(paintCanvas& c, bool up, colour face) {
    cairo_t* cr = c.cr();
    bevelBox(cr, 0, 0, c.width(), c.height(), 3, face, 1, 1);
    cairo_new_path(cr);
    const double cx = c.width() / 2.0, cy = c.height() / 2.0;
    // Both branches leave an open three-point path for the shared close and fill below. In a 14 by
    // 12 picture the centre is (7, 6), so the up arrow has its tip at (7, 3) and its base at y =
    // 8.5 from x = 3 to 11; the down arrow mirrors it.
    if (up) {
        cairo_move_to(cr, cx, cy - 3);
        cairo_line_to(cr, cx + 4, cy + 2.5);
        cairo_line_to(cr, cx - 4, cy + 2.5);
    } else {
        cairo_move_to(cr, cx, cy + 3);
        cairo_line_to(cr, cx + 4, cy - 2.5);
        cairo_line_to(cr, cx - 4, cy - 2.5);
    }
    cairo_close_path(cr);
    litShape(cr, palette::gold, 0.8, 0.3);
}

// Adds the four pictures of one drop-down, all derived from a single base colour: the box itself,
// a slightly lighter row, and two arrow buttons lighter still. For n = 1 the names are 1.png,
// 1b.png, 1_au.png and 1_ad.png. The colour is captured by value because the list outlives this
// call.
void dropSet(pictureList& out, int n, colour fill) {
    const std::string base = "gfx/lb/" + std::to_string(n);
    out.push_back({base + ".png", 520, 20, [fill](paintCanvas& c, paintRandom&) { dropBox(c, false, fill); }});
    out.push_back({base + "b.png", 520, 20, [fill](paintCanvas& c, paintRandom&) { dropBox(c, true, lit(fill, 0.06)); }});
    out.push_back({base + "_au.png", 14, 12, [fill](paintCanvas& c, paintRandom&) { dropArrow(c, true, lit(fill, 0.15)); }});
    out.push_back({base + "_ad.png", 14, 12, [fill](paintCanvas& c, paintRandom&) { dropArrow(c, false, lit(fill, 0.15)); }});
}

// An input box: a sunken dark well with a brass lower rule. A see-through
// well takes the colour of its ground, so both white text on a dark screen
// and black text on a paper slip read in it.
pictureSpec inputBox(int n, int w, int h, bool seeThrough = false) {
    return {"gfx/input/" + std::to_string(n) + ".png", w, h, [seeThrough](paintCanvas& c, paintRandom&) {
                cairo_t* cr = c.cr();
                const colour well = seeThrough ? withAlpha(palette::ink, 0.14) : hexColour(0x0c1a24);
                wellBox(cr, 0, 0, c.width(), c.height(), 3, well, 2, 1);
                cairo_rectangle(cr, 3, c.height() - 3, c.width() - 6, 1);
                setColour(cr, withAlpha(palette::brass, 0.6));
                cairo_fill(cr);
            }};
}

// The message and tooltip boxes: paper for the black text, caps at the ends.
void paperStrip(paintCanvas& c, double cap, colour fill) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    roundedRect(cr, 0, 0, w, h, cap);
    fillVertical(cr, 0, h, lit(fill, 0.15), fill);
    cairo_new_path(cr);
    // The fill has alpha 0, so the bevel adds its edges and outline without hiding the gradient
    // already painted.
    bevelBox(cr, 0, 0, w, h, cap, withAlpha(fill, 0), 1, 1);
}

// Nothing here varies with y, so the bar looks the same however much of its height is shown.
void gaugeFill(paintCanvas& c, colour fill) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_rectangle(cr, 0, 0, w, h);
    fillHorizontal(cr, 0, w, lit(fill, 0.35), lit(fill, -0.3));
    cairo_new_path(cr);
    cairo_rectangle(cr, 1, 0, 1, h);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
}

}  // namespace

// Builds the list without painting anything: each entry pairs a path and a size with a function
// that draws later. The drawings use fixed coordinates in many places, so a changed size usually
// needs its drawing changed too.
pictureList widgetPictures() {
    pictureList out = {
        bullet(3, colourCycle),
        bullet(4, [](cairo_t* cr) { brassStud(cr, 8, 8, 6, palette::burgundy); }),
        bullet(5, checkBox),
        bullet(10, ticket),
        bullet(11, [](cairo_t* cr) { chevron(cr, palette::gold); }),
        bullet(12, [](cairo_t* cr) { drawGlyph(cr, glyphs::shoe, 1, 1, 14, palette::silver, 1, 0.4); }),
        bullet(14, diamond),
        bullet(17, [](cairo_t* cr) { rosette(cr, palette::navy, palette::red); }),
        bullet(18, [](cairo_t* cr) { rosette(cr, palette::red, palette::navy); }),
        bullet(19, [](cairo_t* cr) { rosette(cr, palette::turfMid, palette::gold); }),
    };
    dropSet(out, 1, palette::deepNavy);
    dropSet(out, 2, hexColour(0x102a1d));
    // Each row is the number in the file name, the width and the height. Only number 8 gets the
    // see-through well, chosen by the comparison in the loop.
    const int inputs[][3] = {{1, 200, 22}, {3, 640, 22}, {4, 176, 22}, {5, 196, 22}, {8, 100, 22}, {9, 280, 22}};
    for (const auto& in : inputs) out.push_back(inputBox(in[0], in[1], in[2], in[0] == 8));
    out.push_back({"gfx/ttips/mb1.png", 1032, 22, [](paintCanvas& c, paintRandom&) { paperStrip(c, 4, palette::ivory); }});
    out.push_back({"gfx/ttips/1.png", 1024, 18, [](paintCanvas& c, paintRandom&) {
                       paperStrip(c, 2, hexColour(0xf7f0c8));
                   }});
    // Every shape spans the full width and nothing varies with x, so copies set side by side join
    // without a seam.
    out.push_back({"gfx/misc/repeatbar.png", 16, 12, [](paintCanvas& c, paintRandom&) {
                       cairo_t* cr = c.cr();
                       cairo_rectangle(cr, 0, 0, 16, 12);
                       fillVertical(cr, 0, 12, lit(palette::gold, 0.3), palette::brassDark);
                       cairo_new_path(cr);
                       cairo_rectangle(cr, 0, 0, 16, 1);
                       cairo_rectangle(cr, 0, 11, 16, 1);
                       setColour(cr, palette::ink);
                       cairo_fill(cr);
                       cairo_rectangle(cr, 0, 2, 16, 2);
                       cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
                       cairo_fill(cr);
                   }});
    out.push_back({"gfx/misc/pbarback.png", 12, 100, [](paintCanvas& c, paintRandom&) {
                       cairo_t* cr = c.cr();
                       wellBox(cr, 0, 0, 12, 100, 2, palette::charcoal, 2, 1);
                       // Nine ticks, at 10 to 90, split the height into tenths; 0 and 100 are left
                       // to the well's own edges. They run from x = 2 to 10, the same 8 pixels as
                       // the width of the two gauge fills.
                       for (int y = 10; y < 100; y += 10) {
                           cairo_rectangle(cr, 2, y, 8, 1);
                           setColour(cr, withAlpha(palette::silver, 0.5));
                           cairo_fill(cr);
                       }
                   }});
    out.push_back({"gfx/misc/pbar1.png", 8, 100, [](paintCanvas& c, paintRandom&) { gaugeFill(c, palette::turfLight); }});
    out.push_back({"gfx/misc/pbar2.png", 8, 100, [](paintCanvas& c, paintRandom&) { gaugeFill(c, palette::gold); }});
    out.push_back({"gfx/misc/blankframe.png", 300, 120, [](paintCanvas& c, paintRandom& rnd) {
                       paperPanel(c, rnd, 8);
                       drawGlyph(c.cr(), glyphs::clock, 12, 12, 22, palette::brass, 1, 0.3);
                   }});
    out.push_back({"gfx/misc/lbat.png", 24, 12, [](paintCanvas& c, paintRandom&) {
                       cairo_t* cr = c.cr();
                       // The glyph's box is 24 high but the picture only 12, so it starts at -6 to
                       // show the middle half of the box.
                       drawGlyph(cr, glyphs::battery, 0, -6, 24, palette::silver, 1, 0);
                       cairo_rectangle(cr, 2, 1 + 4.5, 5, 4);
                       setColour(cr, palette::red);
                       cairo_fill(cr);
                   }});
    out.push_back({"gfx/misc/helpback.png", 924, 668, [](paintCanvas& c, paintRandom& rnd) {
                       paperPanel(c, rnd, 10);
                       cairo_t* cr = c.cr();
                       // The title's band and a brass rule under it.
                       cairo_rectangle(cr, 14, 30, 896, 1);
                       setColour(cr, palette::brass);
                       cairo_fill(cr);
                       // A darker, half-clear line directly under the brass one gives the rule a
                       // shaded lower edge. Both are inset by 14 on each side: 14 + 896 + 14 =
                       // 924.
                       cairo_rectangle(cr, 14, 31, 896, 1);
                       setColour(cr, withAlpha(palette::brassDark, 0.6));
                       cairo_fill(cr);
                       drawGlyph(cr, glyphs::question, 884, 6, 22, palette::navy, 1, 0.2);
                   }});
    return out;
}
