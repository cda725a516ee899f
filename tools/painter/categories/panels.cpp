// The screens' panels: dark grounds under white and coloured text, paper
// under black text, with the one bevel and brass rim of every widget.
#include <cmath>

#include "categories.h"
#include "glyphs.h"
#include "kit.h"
#include "painter/shapes.h"
#include "painter/text.h"

namespace {

pictureSpec dark(const char* name, int w, int h, colour fill, double radius = 8) {
    return {std::string("gfx/misc/") + name + ".png", w, h,
            [fill, radius](paintCanvas& c, paintRandom& rnd) { darkPanel(c, rnd, fill, radius); }};
}

void faintEmblem(paintCanvas& c, glyphPath g) {
    const double s = std::min(c.width(), c.height()) * 0.45;
    cairo_t* cr = c.cr();
    cairo_push_group(cr);
    drawGlyph(cr, g, c.width() - s - 14, c.height() - s - 12, s, palette::brass, 2, 0);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.12);
}

// A dark panel with a faint emblem in its lower right corner.
pictureSpec emblemPanel(const char* name, int w, int h, colour fill, glyphPath g) {
    return {std::string("gfx/misc/") + name + ".png", w, h, [fill, g](paintCanvas& c, paintRandom& rnd) {
                darkPanel(c, rnd, fill, 8);
                faintEmblem(c, g);
            }};
}

// Today's meetings: a framed panel under the list of meetings only. The
// course details and the race card are drawn over the rest of the picture,
// and its rim there showed above the details as a stray second frame.
pictureSpec todaysMeetingsPanel() {
    return {"gfx/misc/tod_meets.png", 826, 260, [](paintCanvas& c, paintRandom& rnd) {
                darkPanel(c, rnd, hexColour(0x10281c), 8, 1.0, 196, 122);
            }};
}

// The apprentices' backdrop: a framed band under the hire row, short of the
// fire button beside it, and the emblem below without an edge. The claiming
// list, wider than the picture, is drawn over the rest, and a rim there would
// show through it as a second frame.
pictureSpec hireApprenticePanel() {
    return {"gfx/misc/hireapprentice.png", 640, 480, [](paintCanvas& c, paintRandom& rnd) {
                darkPanel(c, rnd, hexColour(0x10281c), 8, 1.0, 622, 40);
                faintEmblem(c, glyphs::horseHead);
            }};
}

void graphPaper(paintCanvas& c, paintRandom& rnd) {
    darkPanel(c, rnd, hexColour(0x0e1f2e), 6);
    cairo_t* cr = c.cr();
    // The plotting area x 45..445, y 13..143 with a faint grid.
    for (int x = 45; x <= 445; x += 40) cairo_rectangle(cr, x, 13, 1, 130);
    for (int y = 13; y <= 143; y += 26) cairo_rectangle(cr, 45, y, 400, 1);
    setColour(cr, withAlpha(palette::sky, 0.14));
    cairo_fill(cr);
    cairo_rectangle(cr, 45, 13, 1, 131);
    cairo_rectangle(cr, 45, 143, 401, 1);
    setColour(cr, withAlpha(palette::ivory, 0.5));
    cairo_fill(cr);
}

void blackboard(paintCanvas& c, paintRandom& rnd) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // Wooden frame, slate board, chalk dust. The odds table's text runs from
    // 4 px inside the picture's left edge to 4 px inside its right: the
    // frame's sides are a thin rim, its top and ledge the wood.
    roundedRect(cr, 0, 0, w, h, 4);
    fillVertical(cr, 0, h, hexColour(0x8a5a30), hexColour(0x4a2c16));
    setColour(cr, palette::ink);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    wellBox(cr, 3, 10, w - 6, h - 22, 1, hexColour(0x1d2b26), 1, 1);
    grain(c, rnd, 4, 11, c.width() - 8, c.height() - 24, 0.05);
    for (int i = 0; i < 14; ++i) {
        const double x = rnd.range(20, w - 60), y = rnd.range(60, h - 30);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rnd.range(10, 40), y + rnd.range(-2, 2));
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.04);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The odds table covers the board from its top, so the board's own
    // marks are on the ledge: a stick of chalk and the duster.
    cairo_rectangle(cr, w - 70, h - 9, 22, 4);
    litShape(cr, palette::ivory, 0.8, 0.2);
    cairo_new_path(cr);
    roundedRect(cr, w - 40, h - 11, 26, 7, 1.5);
    litShape(cr, hexColour(0x8a6a4a), 0.8, 0.3);
    cairo_new_path(cr);
}

// A bookmaker's slip: paper for the black slip text, a perforated stub
// along the top and faint ruled lines where the legs are written.
void slip(paintCanvas& c, paintRandom& rnd, bool small) {
    paperPanel(c, rnd, 6);
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    for (double x = 14; x < w - 10; x += 8) {
        cairo_arc(cr, x, 10, 1.6, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
    }
    setColour(cr, withAlpha(palette::brassDark, 0.55));
    cairo_fill(cr);
    cairo_rectangle(cr, 8, 17, w - 16, 1);
    setColour(cr, withAlpha(palette::brassDark, 0.35));
    cairo_fill(cr);
    for (double y = 63; y < h - 20; y += small ? 17 : 30) cairo_rectangle(cr, 10, y, w - 20, 1);
    setColour(cr, withAlpha(palette::navy, 0.16));
    cairo_fill(cr);
    if (!small) drawGlyph(cr, glyphs::card, w - 46, 24, 32, withAlpha(palette::brassDark, 0.3), 1, 0);
}

// The news story's page: newsprint under the story's black type, a faint
// card in its lower right corner as on the other panels.
void newsprint(paintCanvas& c, paintRandom& rnd) {
    paperPanel(c, rnd, 8);
    const double s = std::min(c.width(), c.height()) * 0.45;
    cairo_t* cr = c.cr();
    cairo_push_group(cr);
    drawGlyph(cr, glyphs::card, c.width() - s - 14, c.height() - s - 12, s, palette::brassDark, 2, 0);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.10);
}

void trophy(paintCanvas& c, paintRandom&) {
    cairo_t* cr = c.cr();
    drawGlyph(cr, glyphs::trophy, 1, 6, 46, palette::gold, 2, 0.45);
    cairo_rectangle(cr, 12, 58, 24, 5);
    litShape(cr, hexColour(0x4a2c16), 1, 0.3);
}

void arrows(paintCanvas& c, paintRandom&) {
    cairo_t* cr = c.cr();
    buttonFace(c, palette::navy, 5);
    drawGlyph(cr, glyphs::arrowLeft, 3, 3, 14, palette::gold, 1, 0.4);
    drawGlyph(cr, glyphs::arrowRight, 23, 3, 14, palette::gold, 1, 0.4);
}

void courseBack(paintCanvas& c, paintRandom& rnd) {
    cairo_t* cr = c.cr();
    darkPanel(c, rnd, hexColour(0x3a3026), 6);
    cairo_rectangle(cr, 5.5, 5.5, 432, 271);
    setColour(cr, palette::ink);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void titleBar(paintCanvas& c, paintRandom&) {
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, c.width(), c.height());
    fillVertical(cr, 0, c.height(), hexColour(0x0a0f14), hexColour(0x1a2430));
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, c.height() - 1, c.width(), 1);
    setColour(cr, palette::brass);
    cairo_fill(cr);
}

void disclaimer(paintCanvas& c, paintRandom& rnd) {
    darkPanel(c, rnd, palette::deepNavy, 10);
    cairo_t* cr = c.cr();
    const double w = c.width();
    drawText(cr, typeFace::serif, 26, w / 2, 52, "Velmora 3", palette::gold, textAlign::centre);
    drawText(cr, typeFace::condensed, 15, w / 2, 92,
             "Every horse, person, stable and race in this game is invented.", palette::ivory, textAlign::centre);
    drawText(cr, typeFace::condensed, 15, w / 2, 116,
             "Any likeness to real horses or people is chance. Please bet responsibly.", palette::ivory,
             textAlign::centre);
    cairo_rectangle(cr, w / 2 - 120, 64, 240, 1);
    setColour(cr, withAlpha(palette::brass, 0.6));
    cairo_fill(cr);
}

}  // namespace

pictureList panelPictures() {
    return {
        {"gfx/misc/disclaimer0.png", 832, 168, disclaimer},
        dark("creditpan", 976, 440, palette::deepNavy, 12),
        todaysMeetingsPanel(),
        {"gfx/misc/bslip3.png", 290, 335, [](paintCanvas& c, paintRandom& r) { slip(c, r, false); }},
        emblemPanel("auctioninprog", 913, 150, hexColour(0x2a1418), glyphs::gavel),
        dark("aucmultipan", 120, 90, palette::navy, 6),
        dark("auctioninfo1", 913, 260, hexColour(0x10281c), 8),
        {"gfx/misc/extscrollarrows.png", 40, 20, arrows},
        {"gfx/misc/blackboard.png", 408, 420, blackboard},
        {"gfx/misc/trophy.png", 48, 64, trophy},
        {"gfx/misc/bslip1.png", 480, 200, [](paintCanvas& c, paintRandom& r) { slip(c, r, true); }},
        emblemPanel("exportpan", 300, 90, palette::deepNavy, glyphs::exportTray),
        {"gfx/misc/hd_graphback.png", 476, 150, graphPaper},
        {"gfx/misc/courseback.png", 443, 282, courseBack},
        {"gfx/misc/coursetitlebar.png", 431, 24, titleBar},
        dark("statspan", 105, 220, hexColour(0x0e1f2e), 6),
        hireApprenticePanel(),
        dark("appclaims", 540, 100, palette::navy, 6),
        {"gfx/misc/news_back.png", 579, 600, newsprint},
        emblemPanel("genericback", 980, 310, hexColour(0x10281c), glyphs::tree),
        emblemPanel("ckpan", 824, 130, palette::deepNavy, glyphs::hurdle),
    };
}
