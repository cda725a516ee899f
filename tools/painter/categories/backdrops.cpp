// The three full-screen backdrops. They stay quiet and dark where tables and
// text sit, so white and yellow text keeps a 4.5:1 contrast.
#include <cmath>

#include "categories.h"
#include "glyphs.h"
#include "painter/text.h"
#include "painter/shapes.h"
#include "scenery.h"

namespace {

constexpr int screenW = 1024, screenH = 768;

// The common ground: deep green to navy, a faint pinstripe like a saddle
// cloth, grain and a vignette.
void quietGround(paintCanvas& c, paintRandom& rnd) {
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, screenW, screenH);
    fillVertical(cr, 0, screenH, hexColour(0x132a22), hexColour(0x0b1420));
    cairo_new_path(cr);
    cairo_set_line_width(cr, 1);
    for (int x = -screenH; x < screenW; x += 14) {
        cairo_move_to(cr, x, screenH);
        cairo_line_to(cr, x + screenH, 0);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.018);
    cairo_stroke(cr);
    grain(c, rnd, 0, 0, screenW, screenH, 0.03);
    vignette(c, 0.45);
}

// A brass rule with a dark shade under it.
void brassRule(cairo_t* cr, double x0, double x1, double y) {
    cairo_rectangle(cr, x0, y, x1 - x0, 1);
    setColour(cr, withAlpha(palette::brass, 0.75));
    cairo_fill(cr);
    cairo_rectangle(cr, x0, y + 1, x1 - x0, 1);
    setColour(cr, withAlpha(palette::ink, 0.6));
    cairo_fill(cr);
}

// A faint engraved emblem, barely above the ground: a horse's head in a
// ring, low on the right where the least text sits.
void watermark(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    cairo_push_group(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    setColour(cr, palette::brass);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r - 8, 0, 2 * M_PI);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_translate(cr, cx - r * 0.55, cy - r * 0.6);
    cairo_scale(cr, r * 1.1, r * 1.1);
    glyphs::horseHead(cr);
    cairo_identity_matrix(cr);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.035);
    cairo_restore(cr);
}

void plain(paintCanvas& c, paintRandom& rnd) {
    quietGround(c, rnd);
    watermark(c.cr(), 860, 600, 120);
    brassRule(c.cr(), 8, screenW - 8, screenH - 10);
}

void leftMenu(paintCanvas& c, paintRandom& rnd) {
    quietGround(c, rnd);
    cairo_t* cr = c.cr();
    // The menu column: a darker leather strip from y 140 with a brass edge,
    // where the menu items sit in style 18.
    // As wide as the menu column the screens leave before their panels (x 100).
    const double x = 4, y = 140, w = 92, h = screenH - 150;
    cairo_rectangle(cr, x + 3, y + 3, w, h);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    roundedRect(cr, x, y, w, h, 6);
    fillHorizontal(cr, x, x + w, hexColour(0x0d1d17), hexColour(0x0a1511));
    cairo_new_path(cr);
    bevelBox(cr, x, y, w, h, 6, withAlpha(hexColour(0x0c1a15), 0.0), 2, 0);
    roundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, 6);
    setColour(cr, withAlpha(palette::brass, 0.7));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    roundedRect(cr, x + 3.5, y + 3.5, w - 7, h - 7, 4);
    setColour(cr, withAlpha(palette::brassDark, 0.5));
    cairo_stroke(cr);
    brassRule(cr, x + w + 10, screenW - 8, screenH - 10);
}

// The loading and title picture: a racecourse at dusk under a wide sky, the
// upper two thirds kept dark for the title buttons.
void dusk(paintCanvas& c, paintRandom& rnd) {
    cairo_t* cr = c.cr();
    skyGradient(cr, screenW, 600, hexColour(0x08101f), hexColour(0x47323f));
    // A low band of warm light on the horizon.
    cairo_rectangle(cr, 0, 470, screenW, 130);
    fillVertical(cr, 470, 600, withAlpha(hexColour(0xc07a4a), 0), withAlpha(hexColour(0xd8955a), 0.55));
    cairo_new_path(cr);
    for (int i = 0; i < 7; ++i)
        cloud(cr, rnd.range(0, screenW), rnd.range(380, 520), rnd.range(18, 40), withAlpha(hexColour(0x1b1a2c), 0.55));
    hills(cr, rnd, screenW, 585, 14, hexColour(0x17202a), screenH);
    treeLine(cr, rnd, 0, 380, 606, 22, hexColour(0x0e1a18));
    treeLine(cr, rnd, 760, screenW + 20, 606, 22, hexColour(0x0e1a18));
    grandstand(cr, rnd, 410, 610, 330, 88, hexColour(0x2a2f38), hexColour(0x3a1f27), true);
    cairo_rectangle(cr, 0, 606, screenW, screenH - 606);
    fillVertical(cr, 606, screenH, hexColour(0x1e3a22), hexColour(0x07110b));
    cairo_new_path(cr);
    turfStripes(cr, screenW, 612, screenH, withAlpha(palette::white, 0.03), withAlpha(palette::ink, 0.05), 9);
    runningRail(cr, 0, screenW, 640, 14, 64, 3);
    finishPost(cr, 880, 654, 46);
    grain(c, rnd, 0, 0, screenW, screenH, 0.025);
    vignette(c, 0.5);
    // The game's name high in the sky, above every widget of the first screens.
    drawOutlinedText(cr, typeFace::serif, 58, screenW / 2.0 + 2, 84, "Velmora 3", withAlpha(palette::ink, 0.6),
                     withAlpha(palette::ink, 0.6), 2, textAlign::centre);
    drawOutlinedText(cr, typeFace::serif, 58, screenW / 2.0, 82, "Velmora 3", palette::gold, palette::brassDark, 1.2,
                     textAlign::centre);
    cairo_rectangle(cr, screenW / 2.0 - 150, 96, 300, 1);
    setColour(cr, withAlpha(palette::brass, 0.7));
    cairo_fill(cr);
}

}  // namespace

pictureList backdropPictures() {
    return {{"gfx/bd/nobuttons_jh.bmp", screenW, screenH, dusk},
            {"gfx/bd/leftbuttons.bmp", screenW, screenH, leftMenu},
            {"gfx/bd/nobuttons.bmp", screenW, screenH, plain}};
}
