// The table frames of styles 1..4 (header band, sides, bottom, caption band),
// the scroll strips and the sort icon. The pieces are cut, never stretched:
// 1040 wide and sides 768 tall cover every table.
#include <string>

#include "categories.h"
#include "kit.h"
#include "painter/shapes.h"

namespace {

constexpr int pieceWidth = 1040, sideHeight = 768;

struct frameStyle {
    colour band;  // header band ground (grey header text sits on it)
    colour rim;   // the metal of the frame
};

frameStyle styleOf(int n) {
    switch (n) {
        case 1: return {hexColour(0x163a28), palette::brass};
        case 2: return {hexColour(0x18264a), palette::silver};
        case 3: return {hexColour(0x4a1520), palette::gold};
        default: return {hexColour(0x202327), palette::bronze};
    }
}

// A band: rim on top, the ground with one highlight and one shade.
// side is the rim's width at the ends: a caption tab's text starts one pixel
// inside its 4-pixel end piece, and a wider rim there would touch the letters.
void band(paintCanvas& c, frameStyle s, bool roundTop, double side = 3) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    roundedRect(cr, 0, 0, w, h + (roundTop ? 6 : 0), roundTop ? 4 : 0);
    setColour(cr, palette::ink);
    cairo_fill(cr);
    roundedRect(cr, 1, 1, w - 2, h + 4, roundTop ? 3 : 0);
    fillVertical(cr, 1, h, lit(s.rim, 0.2), lit(s.rim, -0.35));
    cairo_new_path(cr);
    cairo_rectangle(cr, side, 3, w - 2 * side, h - 3);
    fillVertical(cr, 3, h, lit(s.band, 0.12), lit(s.band, -0.2));
    cairo_new_path(cr);
    cairo_rectangle(cr, side, 3, w - 2 * side, 1);
    setColour(cr, withAlpha(lit(s.band, 0.45), 0.8));
    cairo_fill(cr);
    cairo_rectangle(cr, side, h - 1, w - 2 * side, 1);
    setColour(cr, withAlpha(palette::ink, 0.6));
    cairo_fill(cr);
}

void side(paintCanvas& c, frameStyle s, bool left) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_rectangle(cr, 0, 0, w, h);
    fillHorizontal(cr, 0, w, left ? lit(s.rim, 0.15) : lit(s.rim, -0.2), left ? lit(s.rim, -0.25) : lit(s.rim, -0.45));
    cairo_new_path(cr);
    cairo_rectangle(cr, left ? 0 : w - 1, 0, 1, h);
    setColour(cr, palette::ink);
    cairo_fill(cr);
    cairo_rectangle(cr, left ? w - 1 : 0, 0, 1, h);
    setColour(cr, withAlpha(palette::ink, 0.7));
    cairo_fill(cr);
}

void bottom(paintCanvas& c, frameStyle s) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    roundedRect(cr, 0, -6, w, h + 6, 4);
    setColour(cr, palette::ink);
    cairo_fill(cr);
    roundedRect(cr, 1, -6, w - 2, h + 5, 3);
    fillVertical(cr, 0, h, lit(s.rim, -0.1), lit(s.rim, -0.5));
    cairo_new_path(cr);
    cairo_rectangle(cr, 1, 0, w - 2, 1);
    setColour(cr, withAlpha(palette::ink, 0.7));
    cairo_fill(cr);
}

// The scroll strip: rows 0..3 the thumb's top cap, the body to row 767
// (whose last rows end the thumb), rows 768..775 the grip.
void strip(paintCanvas& c, colour metal) {
    cairo_t* cr = c.cr();
    const double w = c.width();
    roundedRect(cr, 0.5, 0.5, w - 1, 767, 4);
    fillHorizontal(cr, 0, w, lit(metal, 0.35), lit(metal, -0.4));
    setColour(cr, palette::ink);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_rectangle(cr, 2, 4, 1.5, 760);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, 2, 768 + 1 + i * 2.5, w - 4, 1);
        setColour(cr, withAlpha(palette::ink, 0.75));
        cairo_fill(cr);
        cairo_rectangle(cr, 2, 768 + 2 + i * 2.5, w - 4, 1);
        setColour(cr, withAlpha(lit(metal, 0.5), 0.9));
        cairo_fill(cr);
    }
}

void sortIcon(paintCanvas& c, paintRandom&) {
    cairo_t* cr = c.cr();
    cairo_move_to(cr, 4.5, 0.5);
    cairo_line_to(cr, 8.5, 5);
    cairo_line_to(cr, 0.5, 5);
    cairo_close_path(cr);
    litShape(cr, palette::gold, 1, 0.3);
    cairo_new_path(cr);
    cairo_move_to(cr, 4.5, 12.5);
    cairo_line_to(cr, 8.5, 8);
    cairo_line_to(cr, 0.5, 8);
    cairo_close_path(cr);
    litShape(cr, palette::silver, 1, 0.3);
}

}  // namespace

pictureList tablePictures() {
    pictureList out;
    for (int n = 1; n <= 4; ++n) {
        const frameStyle s = styleOf(n);
        const std::string base = "gfx/tables/bgscale/" + std::to_string(n);
        out.push_back({base + "_h.png", pieceWidth, 22, [s](paintCanvas& c, paintRandom&) { band(c, s, true); }});
        out.push_back({base + "_left.png", 4, sideHeight, [s](paintCanvas& c, paintRandom&) { side(c, s, true); }});
        out.push_back({base + "_right.png", 4, sideHeight, [s](paintCanvas& c, paintRandom&) { side(c, s, false); }});
        out.push_back({base + "_bottom.png", pieceWidth, 6, [s](paintCanvas& c, paintRandom&) { bottom(c, s); }});
        out.push_back({base + ".bmp_h.png", pieceWidth, 22, [s](paintCanvas& c, paintRandom&) {
                           frameStyle caption = s;
                           caption.band = lit(s.band, -0.35);
                           band(c, caption, true, 2);
                       }});
        out.push_back({base + ".bmp_s.png", 11, 776, [s](paintCanvas& c, paintRandom&) { strip(c, s.rim); }});
    }
    out.push_back({"gfx/tables/bgscale/8_s.png", 11, 776, [](paintCanvas& c, paintRandom&) { strip(c, hexColour(0x7a8a96)); }});
    out.push_back({"gfx/icons/sorticon.png", 9, 13, sortIcon});
    return out;
}
