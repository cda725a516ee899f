// Table cell pictures: silks, training and condition marks, bet types,
// badges, country flags, sex icons and the other small marks of the lists.
// They sit on a 12 px grid and must read by shape at 1:1; a picture alone in
// a clickable column is a two-state strip (normal above, hovered below).
#include <cmath>
#include <string>

#include "categories.h"
#include "flags.h"
#include "glyphs.h"
#include "painter/shapes.h"
#include "painter/text.h"
#include "silks.h"

namespace {

using drawFn = std::function<void(cairo_t*)>;

// Adapts a drawing that needs only a cairo context to the painter's signature. The function is
// copied into the spec because it runs later, and the random source is dropped, so these marks
// come out alike each time. The number becomes the file name, so two cells with one number would
// claim the same file.
pictureSpec cell(int n, int w, int h, drawFn f) {
    return {"gfx/tables/bmp/" + std::to_string(n) + ".png", w, h, [f](paintCanvas& c, paintRandom&) { f(c.cr()); }};
}

// The path is cleared first because cairo_arc draws a line from any current point to the arc's
// start. It is cleared again at the end so the caller's next shape starts fresh. With the usual
// centre 6 and radius 5.5 the disc spans 0.5 to 11.5, which leaves half a pixel for the outline.
void disc(cairo_t* cr, double cx, double cy, double r, colour fill) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    litShape(cr, fill, 1, 0.3);
    cairo_new_path(cr);
}

// A round badge holding a glyph.
drawFn badgeGlyph(colour back, glyphPath g, colour fill) {
    // The copies let the returned function outlive this call. The glyph's box runs from 2 to 10,
    // centred on the disc's middle at 6, and it is drawn second so that it lies on top.
    return [=](cairo_t* cr) {
        disc(cr, 6, 6, 5.5, back);
        drawGlyph(cr, g, 2, 2, 8, fill, 0.6, 0);
    };
}

// Without a disc behind it the glyph can use 11 of the 12 pixels, and it gets an outline to stand
// off the table's background.
drawFn plainGlyph(glyphPath g, colour fill) {
    return [=](cairo_t* cr) { drawGlyph(cr, g, 0.5, 0.5, 11, fill, 1, 0.3); };
}

// A round badge with one or two letters (race-card marks such as C, D, CD).
drawFn letterBadge(colour back, const char* letters, colour ink) {
    // The text is copied into a string that the returned function owns, so the caller's pointer
    // need not live until the drawing.
    std::string text = letters;
    return [=](cairo_t* cr) {
        disc(cr, 6, 6, 5.5, back);
        // One letter gets 9.5, anything longer 7.5, so "CD" and "CDG" share a size. The baseline
        // follows the size: 6 + 9.5 * 0.36 = 9.42 for one letter, 8.7 for more.
        const double size = text.size() > 1 ? 7.5 : 9.5;
        drawText(cr, typeFace::condensed, size, 6, 6 + size * 0.36, text, ink, textAlign::centre);
    };
}

// A two-state strip: the state drawn above, then hovered below (brighter,
// in a brass ring).
pictureSpec strip(int n, drawFn state) {
    // The same drawing runs twice on a 12x24 canvas, so the two states can't drift apart in shape.
    // The canvas is twice the height of a plain cell.
    return cell(n, 12, 24, [state](cairo_t* cr) {
        state(cr);
        cairo_save(cr);
        // Moving the origin down 12 px lets the state use its normal coordinates for the lower
        // half. The restore at the end takes this shift back.
        cairo_translate(cr, 0, 12);
        // A one-pixel line is centred on its path, so starting at 0.5 fills whole pixels and keeps
        // the ring sharp. The fill preserves the path because the stroke needs the same rectangle.
        cairo_rectangle(cr, 0.5, 0.5, 11, 11);
        setColour(cr, withAlpha(palette::gold, 0.25));
        cairo_fill_preserve(cr);
        setColour(cr, palette::gold);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        // The state is drawn after the gold wash so that the wash brightens the background without
        // tinting the mark.
        state(cr);
        cairo_restore(cr);
    });
}

// Draws four bars of which the first lit_ are bright. Zero lights none and four or more light them
// all; cellPictures passes level + 1, so level 0 still shows one bar.
void bars(cairo_t* cr, int lit_) {
    for (int i = 0; i < 4; ++i) {
        // The heights are 3, 5.5, 8 and 10.5, measured up from a common foot at 11.5. The bars
        // start 3 px apart and are 2 px wide.
        const double h = 3 + i * 2.5;
        cairo_rectangle(cr, 0.5 + i * 3, 11.5 - h, 2, h);
        // Unlit bars stay faintly visible so the reader can see how long the full scale is.
        setColour(cr, i < lit_ ? palette::turfLight : withAlpha(palette::silver, 0.5));
        cairo_fill_preserve(cr);
        setColour(cr, palette::ink);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
}

// Readiness as a round gauge: the filled part and its colour grow with it.
void readiness(cairo_t* cr, int level) {
    // The level indexes this array unchecked, so it must be from 0 to 3.
    const colour cs[4] = {palette::red, hexColour(0xe07a2a), palette::gold, palette::turfLight};
    cairo_new_path(cr);
    cairo_arc(cr, 6, 6, 5.5, 0, 2 * M_PI);
    setColour(cr, palette::charcoal);
    cairo_fill(cr);
    // Starting at the centre makes the arc close into a pie slice. It begins at the top and runs
    // clockwise, a quarter turn for each step: level 0 ends at the right, level 1 at the bottom,
    // and level 3 makes the whole turn.
    cairo_move_to(cr, 6, 6);
    cairo_arc(cr, 6, 6, 5, -M_PI / 2, -M_PI / 2 + (level + 1) * M_PI / 2);
    cairo_close_path(cr);
    setColour(cr, cs[level]);
    cairo_fill(cr);
    // The rim is stroked last so that it covers the slice's outer edge.
    cairo_arc(cr, 6, 6, 5.5, 0, 2 * M_PI);
    setColour(cr, palette::ink);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// Going: turf with sun (firm), one drop (good) or two drops (soft).
void going(cairo_t* cr, int group) {
    cairo_rectangle(cr, 0.5, 8.5, 11, 3);
    // Group 0 gets the lightest turf and 2 the darkest, so the ground repeats what the sun or
    // drops say.
    setColour(cr, group == 0 ? palette::turfLight : group == 1 ? palette::turfMid : palette::turfDark);
    cairo_fill_preserve(cr);
    setColour(cr, palette::ink);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The sun replaces the drops, so this case leaves before the loop. Below, the group number is
    // also the count of drops.
    if (group == 0) {
        disc(cr, 6, 4, 3, palette::gold);
        return;
    }
    for (int i = 0; i < group; ++i) {
        // A single drop is centred at 6, two stand at 3.5 and 8.5. Each bulges about 2 px to
        // either side, so the pair does not touch.
        const double x = group == 1 ? 6 : 3.5 + i * 5;
        cairo_new_path(cr);
        cairo_move_to(cr, x, 0.5);
        // Two mirrored curves run from the tip at y = 0.5 down to 7 and back up.
        cairo_curve_to(cr, x + 3, 4, x + 2.5, 7, x, 7);
        cairo_curve_to(cr, x - 2.5, 7, x - 3, 4, x, 0.5);
        litShape(cr, palette::sky, 0.8, 0.3);
    }
}

// Bet slips by type: a ticket with the type's mark; the settled variant
// is green.
void betTicket(cairo_t* cr, int type, bool flagged) {
    roundedRect(cr, 0.5, 1.5, 13, 9, 1.5);
    litShape(cr, flagged ? hexColour(0xcfe8c0) : palette::ivory, 1, 0.2);
    cairo_new_path(cr);
    const colour ink = palette::burgundy;
    // Each dot starts its own path and fills it at once, so the dots are never joined by a line
    // and a type can combine them with other strokes.
    auto dot = [&](double x, double y) {
        cairo_new_path(cr);
        cairo_arc(cr, x, y, 1.6, 0, 2 * M_PI);
        setColour(cr, ink);
        cairo_fill(cr);
    };
    switch (type) {
        case 1: dot(7, 6); break;                       // win: one runner
        case 2: dot(5, 6), dot(9, 6); break;            // place
        case 3:                                          // each way: win and place
            dot(4.5, 6);
            // The bar from x = 7 to 8 stands in the gap between the dots, which end at 6.1 and
            // start again at 8.4.
            cairo_rectangle(cr, 7, 3.5, 1, 5);
            setColour(cr, ink);
            cairo_fill(cr);
            dot(10, 6);
            break;
        case 4:                                          // forecast: first then second
            dot(4, 6), dot(10, 6);
            // The dots' inner edges are at 5.6 and 8.4, so a line from 5.5 to 8.5 just reaches
            // both and reads as a link.
            cairo_move_to(cr, 5.5, 6);
            cairo_line_to(cr, 8.5, 6);
            setColour(cr, ink);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            break;
        case 5: dot(3.5, 6), dot(7, 6), dot(10.5, 6); break;  // tricast
        // Type 6 comes here, as does any value without a case of its own. The rings have radius
        // 1.8 and centres 3 px apart, so neighbours overlap like a chain; they are stroked, since
        // filled ones would merge into one bar.
        default:                                               // multiple: linked legs
            for (int i = 0; i < 3; ++i) {
                cairo_new_path(cr);
                cairo_arc(cr, 4 + i * 3, 6, 1.8, 0, 2 * M_PI);
                setColour(cr, ink);
                cairo_set_line_width(cr, 1);
                cairo_stroke(cr);
            }
    }
}

// Class-winner shields: gold, silver, bronze with three, two, one chevrons.
void classShield(cairo_t* cr, int cls) {
    // The class must be 1 to 3, as it indexes this array after subtracting one.
    const colour metals[3] = {palette::gold, palette::silver, palette::bronze};
    cairo_new_path(cr);
    cairo_move_to(cr, 1, 0.5);
    cairo_line_to(cr, 11, 0.5);
    cairo_line_to(cr, 11, 6);
    cairo_curve_to(cr, 11, 9, 8, 10.5, 6, 11.5);
    cairo_curve_to(cr, 4, 10.5, 1, 9, 1, 6);
    cairo_close_path(cr);
    litShape(cr, metals[cls - 1], 1, 0.35);
    // The count falls as the class number rises: class 1 gets 4 - 1 = 3 chevrons, class 3 gets
    // one. They start at y = 3 and follow 2.4 px apart, so the third one's point is at 9.6, inside
    // the shield's tip at 11.5.
    for (int i = 0; i < 4 - cls; ++i) {
        cairo_new_path(cr);
        const double y = 3 + i * 2.4;
        cairo_move_to(cr, 3, y);
        cairo_line_to(cr, 6, y + 1.8);
        cairo_line_to(cr, 9, y);
        setColour(cr, palette::ink);
        cairo_set_line_width(cr, 1.1);
        cairo_stroke(cr);
    }
}

// Leader badges: a crown in gold, silver, bronze or blue enamel.
void crown(cairo_t* cr, colour metal, int jewels) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0.5, 3);
    cairo_line_to(cr, 3.5, 6);
    cairo_line_to(cr, 6, 1);
    cairo_line_to(cr, 8.5, 6);
    cairo_line_to(cr, 11.5, 3);
    cairo_line_to(cr, 10.5, 10.5);
    cairo_line_to(cr, 1.5, 10.5);
    cairo_close_path(cr);
    litShape(cr, metal, 1, 0.35);
    for (int i = 0; i < jewels; ++i) {
        cairo_new_path(cr);
        // Several jewels are spread evenly from 3.5 to 8.5: three land at 3.5, 6 and 8.5, two at
        // the ends. A single jewel is handled apart because jewels - 1 would then be a zero
        // divisor.
        cairo_arc(cr, jewels == 1 ? 6 : 3.5 + i * 5.0 / (jewels - 1) * 1.0, 8.3, 0.9, 0, 2 * M_PI);
        setColour(cr, palette::red);
        cairo_fill(cr);
    }
}

// Sex icons: male and female signs, apart by shape and size.
void sexIcon(cairo_t* cr, bool male, double r, colour fill, bool barred, colour centre = colour{0, 0, 0, 0}) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The whole sign is rebuilt on each call because stroking consumes the path. Drawing it first
    // wide in ink and then narrow in colour gives an outline of (3 - 1.4) / 2 = 0.8 px on each
    // side.
    auto draw = [&](colour c, double width) {
        cairo_new_path(cr);
        if (male) {
            const double cx = 5, cy = 7;
            cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
            // 0.7 is about the cosine of 45 degrees, so the arrow's shaft starts on the ring
            // itself for any radius.
            cairo_move_to(cr, cx + r * 0.7, cy - r * 0.7);
            cairo_line_to(cr, 10.5, 1.5);
            cairo_move_to(cr, 7, 1.5);
            cairo_line_to(cr, 10.5, 1.5);
            cairo_line_to(cr, 10.5, 5);
            if (barred) {
                // The bar crosses the ring on the diagonal and its ends overshoot in proportion to
                // r, so it shows on both sides.
                cairo_move_to(cr, cx - r - 1, cy + r + 1);
                cairo_line_to(cr, cx + r + 1, cy - r - 1);
            }
        } else {
            const double cx = 6, cy = 4.5;
            cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
            // The stem starts at the ring's lowest point and always ends at 11, so a larger ring
            // gets a shorter stem.
            cairo_move_to(cr, cx, cy + r);
            cairo_line_to(cr, cx, 11);
            cairo_move_to(cr, cx - 2.5, 9);
            cairo_line_to(cr, cx + 2.5, 9);
        }
        setColour(cr, c);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    };
    draw(palette::ink, 3);
    draw(fill, 1.4);
    // The default centre has zero alpha, which means no filling.
    if (centre.a > 0) {  // the grown horse's sign is filled
        cairo_new_path(cr);
        // The centres repeat those used in the lambda and must move with them. The radius is 1 px
        // smaller so that the ring, drawn earlier, is not covered.
        cairo_arc(cr, male ? 5 : 6, male ? 7 : 4.5, r - 1, 0, 2 * M_PI);
        setColour(cr, centre);
        cairo_fill(cr);
    }
}

// Both states share one outline, made of two curves mirrored about y = 6. The open eye gets an
// iris of radius 2.5, which fits between lids reaching about 2.6 and 9.4; the closed one gets a
// greyer fill and a lid line.
void eye(cairo_t* cr, bool open) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0.5, 6);
    cairo_curve_to(cr, 3, 1.5, 9, 1.5, 11.5, 6);
    cairo_curve_to(cr, 9, 10.5, 3, 10.5, 0.5, 6);
    cairo_close_path(cr);
    litShape(cr, open ? palette::ivory : palette::silver, 1, 0.2);
    if (open) {
        disc(cr, 6, 6, 2.5, palette::navy);
    } else {
        cairo_new_path(cr);
        cairo_move_to(cr, 1.5, 6);
        cairo_line_to(cr, 10.5, 6);
        setColour(cr, palette::ink);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
}

// The box is drawn first and the tick over it. An empty box is also greyer, so the states differ
// by more than the tick.
void selectBox(cairo_t* cr, bool on) {
    wellBox(cr, 1, 1, 10, 10, 1.5, on ? palette::ivory : palette::silver, 1, 1);
    if (on) drawGlyph(cr, glyphs::tick, 1.5, 1.5, 9, palette::turfMid, 0.8, 0);
}

// Race equipment: blinkers (cups), visor (cut cups), hood (cap over ears).
void equipment(cairo_t* cr, int kind) {
    cairo_new_path(cr);
    // Kind 3 is one closed outline, a dome with a notch from 3.5 to 8.5 cut for the face, and
    // returns before the two cups are drawn.
    if (kind == 3) {
        cairo_move_to(cr, 1, 11);
        cairo_curve_to(cr, 1, 3, 3, 0.5, 6, 0.5);
        cairo_curve_to(cr, 9, 0.5, 11, 3, 11, 11);
        cairo_line_to(cr, 8.5, 11);
        cairo_line_to(cr, 8.5, 7);
        cairo_line_to(cr, 3.5, 7);
        cairo_line_to(cr, 3.5, 11);
        cairo_close_path(cr);
        litShape(cr, palette::navy, 1, 0.3);
        return;
    }
    for (int side = 0; side < 2; ++side) {
        const double cx = side == 0 ? 3.2 : 8.8;
        cairo_new_path(cr);
        // Kind 2 leaves out 0.1 pi on either side of the right-hand direction, an opening of 36
        // degrees. The line to the centre turns that gap into a wedge; other kinds draw the full
        // circle.
        cairo_arc(cr, cx, 6, 2.8, kind == 2 ? M_PI * 0.1 : 0, kind == 2 ? M_PI * 1.9 : 2 * M_PI);
        if (kind == 2) cairo_line_to(cr, cx, 6);
        cairo_close_path(cr);
        litShape(cr, kind == 1 ? palette::gold : palette::red, 1, 0.3);
    }
    // The cups meet at x = 6 (3.2 + 2.8 and 8.8 - 2.8), and this small square covers the joint.
    cairo_rectangle(cr, 5.5, 5.5, 1, 1);
    setColour(cr, palette::ink);
    cairo_fill(cr);
}

// The signature matches drawFn, so cellPictures can pass this function without a lambda. The upper
// right corner is cut from (8.5, 0.5) to (10.5, 2.5), and the three text lines end at 8.5, clear
// of the edge.
void note(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 1.5, 0.5);
    cairo_line_to(cr, 8.5, 0.5);
    cairo_line_to(cr, 10.5, 2.5);
    cairo_line_to(cr, 10.5, 11.5);
    cairo_line_to(cr, 1.5, 11.5);
    cairo_close_path(cr);
    litShape(cr, hexColour(0xf6e27a), 1, 0.2);
    for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, 3, 4 + i * 2.5, 5.5, 1);
        setColour(cr, withAlpha(palette::navy, 0.8));
        cairo_fill(cr);
    }
}

// Surfaces: turf blades, or the brown weave of an all-weather track.
void surface(cairo_t* cr, bool turf) {
    roundedRect(cr, 0.5, 0.5, 11, 11, 2);
    litShape(cr, turf ? palette::turfMid : hexColour(0x8a6a48), 1, 0.3);
    // Blades or weave lines gather in one path and are stroked together at the end. Clearing it
    // here keeps the box outline out of that stroke.
    cairo_new_path(cr);
    if (turf) {
        for (int i = 0; i < 4; ++i) {
            cairo_move_to(cr, 2.5 + i * 2.3, 10);
            // The tips alternate between 3.5 and 4.5 so the blades look uneven.
            cairo_line_to(cr, 3.5 + i * 2.3, 3.5 + (i & 1));
        }
        setColour(cr, palette::turfLight);
    } else {
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, 2, 3.5 + i * 2.5);
            cairo_line_to(cr, 10, 3.5 + i * 2.5);
        }
        setColour(cr, hexColour(0xc9a77a));
    }
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// The runner status marks: each its own shape on a red or grey disc.
drawFn statusMark(int status) {
    // Returns the drawing rather than making it. Code 1 has no case and would get the default
    // mark; cellPictures leaves it out and uses 9 for the default. A new code needs a case here
    // and an entry in that list.
    switch (status) {
        case 0: return badgeGlyph(palette::silver, glyphs::cross, palette::charcoal);  // did not run
        case 2: return badgeGlyph(palette::red, glyphs::arrowDown, palette::white);   // fell
        case 3: return badgeGlyph(hexColour(0xe07a2a), glyphs::banned, palette::white);
        case 4: return badgeGlyph(palette::red, glyphs::shoe, palette::white);
        case 5: return badgeGlyph(palette::navy, glyphs::plus, palette::gold);  // added to the race
        case 6: return badgeGlyph(palette::burgundy, glyphs::bolt, palette::gold);
        case 7: return badgeGlyph(palette::slate, glyphs::clock, palette::white);
        case 8: return badgeGlyph(palette::navy, glyphs::question, palette::gold);
        default: return badgeGlyph(palette::charcoal, glyphs::magnifier, palette::gold);
    }
}

}  // namespace

// Collects the specs in one list, and nothing is drawn until their painters run. Loop values are
// captured by copy throughout, because the loop variables are gone by then.
pictureList cellPictures() {
    pictureList out;
    for (int n = 1; n <= 10; ++n)
        out.push_back(cell(n, 14, 12, [n](cairo_t* cr) { drawSilksSwatch(cr, n); }));
    // Numbers 49 to 52 stand for levels 0 to 3.
    for (int level = 0; level <= 3; ++level) out.push_back(cell(49 + level, 12, 12, [level](cairo_t* cr) { bars(cr, level + 1); }));
    out.push_back(cell(60, 12, 12, badgeGlyph(palette::silver, glyphs::clock, palette::charcoal)));
    out.push_back(cell(61, 12, 12, plainGlyph(glyphs::heart, palette::red)));
    out.push_back(cell(62, 12, 12, plainGlyph(glyphs::bolt, palette::gold)));
    out.push_back(cell(65, 12, 12, [](cairo_t* cr) {
        disc(cr, 6, 6, 5.5, palette::silver);
        disc(cr, 6, 6, 1.8, palette::navy);
    }));
    out.push_back(cell(66, 12, 12, badgeGlyph(palette::sky, glyphs::arrowRight, palette::navy)));
    out.push_back(cell(67, 12, 12, badgeGlyph(palette::turfMid, glyphs::hurdle, palette::ivory)));
    out.push_back(cell(68, 12, 12, badgeGlyph(palette::navy, glyphs::star, palette::gold)));
    out.push_back(strip(80, [](cairo_t* cr) { eye(cr, false); }));
    out.push_back(strip(81, [](cairo_t* cr) { eye(cr, true); }));
    out.push_back(cell(100, 12, 12, badgeGlyph(palette::white, glyphs::plus, palette::red)));
    for (int c = 0; c <= 3; ++c) out.push_back(cell(102 + c, 12, 12, [c](cairo_t* cr) { readiness(cr, c); }));
    for (int g = 0; g <= 2; ++g) out.push_back(cell(120 + g, 12, 12, [g](cairo_t* cr) { going(cr, g); }));
    out.push_back(strip(130, [](cairo_t* cr) { selectBox(cr, false); }));
    out.push_back(strip(131, [](cairo_t* cr) { selectBox(cr, true); }));
    out.push_back(cell(135, 12, 12, plainGlyph(glyphs::star, palette::gold)));
    // Both variants of a type are made together: open slips take 150 to 155 and settled ones 160
    // to 165, so a type's two pictures are ten apart.
    for (int t = 1; t <= 6; ++t) {
        out.push_back(cell(149 + t, 14, 12, [t](cairo_t* cr) { betTicket(cr, t, false); }));
        out.push_back(cell(159 + t, 14, 12, [t](cairo_t* cr) { betTicket(cr, t, true); }));
    }
    out.push_back(cell(170, 12, 12, badgeGlyph(palette::turfMid, glyphs::tick, palette::white)));
    out.push_back(cell(172, 12, 12, badgeGlyph(palette::red, glyphs::cross, palette::white)));
    out.push_back(cell(200, 12, 12, letterBadge(palette::gold, "1", palette::ink)));
    out.push_back(cell(201, 12, 12, letterBadge(palette::silver, "P", palette::ink)));
    for (int k = 1; k <= 3; ++k) out.push_back(cell(209 + k, 12, 12, [k](cairo_t* cr) { classShield(cr, k); }));
    out.push_back(cell(221, 12, 12, [](cairo_t* cr) {
        // A jockey's cap with its peak.
        cairo_new_path(cr);
        // In cairo's downward y axis, pi to 2 pi passes over the top, so this gives the dome. The
        // line on to 11.5 makes the peak stick out 1 px beyond it on the right.
        cairo_arc(cr, 6, 7, 4.5, M_PI, 2 * M_PI);
        cairo_line_to(cr, 11.5, 8.5);
        cairo_line_to(cr, 1.5, 8.5);
        cairo_close_path(cr);
        litShape(cr, palette::red, 1, 0.3);
        cairo_new_path(cr);
        cairo_rectangle(cr, 5.5, 2.5, 1, 6);
        setColour(cr, palette::white);
        cairo_fill(cr);
    }));
    const colour crowns[4] = {palette::gold, palette::silver, palette::bronze, hexColour(0x4a78c8)};
    for (int k = 0; k < 4; ++k) {
        const colour m = crowns[k];
        // Gold has three jewels and blue two, while silver and bronze have one each and differ by
        // metal.
        out.push_back(cell(230 + k, 12, 12, [m, k](cairo_t* cr) { crown(cr, m, k == 0 ? 3 : k == 3 ? 2 : 1); }));
    }
    out.push_back(cell(235, 12, 12, badgeGlyph(palette::turfMid, glyphs::arrowUp, palette::white)));
    // The gap in the list means that number 241 is not produced.
    for (int s : {0, 2, 3, 4, 5, 6, 7, 8, 9}) out.push_back(cell(240 + s, 12, 12, statusMark(s)));
    out.push_back(cell(250, 12, 12, plainGlyph(glyphs::tree, palette::gold)));
    out.push_back(cell(260, 12, 12, [](cairo_t* cr) { surface(cr, false); }));
    out.push_back(cell(261, 12, 12, [](cairo_t* cr) { surface(cr, true); }));
    out.push_back(strip(262, [](cairo_t* cr) { betTicket(cr, 1, false); }));
    out.push_back(strip(263, [](cairo_t* cr) { betTicket(cr, 1, true); }));
    out.push_back(strip(266, plainGlyph(glyphs::card, palette::ivory)));
    out.push_back(strip(267, plainGlyph(glyphs::replay, palette::sky)));
    out.push_back(strip(270, badgeGlyph(palette::slate, glyphs::flag, palette::silver)));
    out.push_back(strip(271, badgeGlyph(palette::turfMid, glyphs::flag, palette::gold)));
    out.push_back(cell(272, 12, 12, plainGlyph(glyphs::heart, hexColour(0xd8404a))));
    for (int set = 1; set <= 3; ++set)
        for (int code = 0; code <= 8; ++code) {
            // The country is looked up while the list is built, and the painter keeps the result.
            const nation n = countryOf(set, code);
            // Each set has a block of ten numbers: set 1 takes 280 to 288, set 2 290 to 298 and
            // set 3 300 to 308. A code of 10 would run into the next set's block.
            out.push_back(cell(270 + 10 * set + code, 18, 12, [n](cairo_t* cr) { drawFlag(cr, n, 0, 0, 18, 12); }));
        }
    out.push_back(cell(310, 12, 12, plainGlyph(glyphs::hedge, palette::turfLight)));
    out.push_back(cell(315, 12, 12, plainGlyph(glyphs::hedge, palette::turfMid)));
    // The hurdle's bars are about a pixel thick at this size: an outline would
    // cover them, leaving a dark blot on the dark tables.
    out.push_back(cell(316, 12, 12, [](cairo_t* cr) {
        drawGlyph(cr, glyphs::hurdle, 0.5, 0.5, 11, hexColour(0xc08a4a), 0, 0.3);
    }));
    out.push_back(cell(317, 12, 12, badgeGlyph(palette::sky, glyphs::hedge, palette::turfDark)));
    for (int k = 1; k <= 3; ++k) out.push_back(cell(324 + k, 12, 12, [k](cairo_t* cr) { equipment(cr, k); }));
    out.push_back(cell(330, 12, 12, letterBadge(palette::brass, "C", palette::ink)));
    out.push_back(cell(331, 12, 12, letterBadge(palette::brass, "D", palette::ink)));
    out.push_back(cell(332, 12, 12, letterBadge(palette::turfLight, "G", palette::ink)));
    out.push_back(cell(333, 12, 12, letterBadge(palette::gold, "CD", palette::ink)));
    // The card's badge codes run to 7: every pair of wins and all three.
    out.push_back(cell(334, 12, 12, letterBadge(palette::gold, "CG", palette::ink)));
    out.push_back(cell(335, 12, 12, letterBadge(palette::gold, "DG", palette::ink)));
    out.push_back(cell(336, 12, 12, letterBadge(palette::gold, "CDG", palette::ink)));
    // Radii grow from 2.5 to 3.6 across the three male signs, and only 341 is barred, so they can
    // be told apart without colour.
    out.push_back(cell(340, 12, 12, [](cairo_t* cr) { sexIcon(cr, true, 2.5, hexColour(0x7fb2ff), false); }));
    out.push_back(cell(341, 12, 12, [](cairo_t* cr) { sexIcon(cr, true, 3.2, palette::silver, true); }));
    out.push_back(cell(342, 12, 12, [](cairo_t* cr) { sexIcon(cr, true, 3.6, hexColour(0x3f6fd8), false, palette::gold); }));
    out.push_back(cell(343, 12, 12, [](cairo_t* cr) { sexIcon(cr, false, 2.6, hexColour(0xff9cc8), false); }));
    out.push_back(cell(344, 12, 12, [](cairo_t* cr) { sexIcon(cr, false, 3.6, hexColour(0xd8407a), false, palette::ivory); }));
    out.push_back(cell(350, 12, 12, badgeGlyph(palette::navy, glyphs::house, palette::gold)));
    out.push_back(cell(351, 12, 12, badgeGlyph(palette::burgundy, glyphs::flag, palette::ivory)));
    out.push_back(cell(352, 12, 12, badgeGlyph(palette::gold, glyphs::gavel, palette::ink)));
    out.push_back(cell(1000, 12, 12, note));
    return out;
}
