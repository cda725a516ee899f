// Image buttons (the id's own picture) and the framed buttons' frames. A
// button shows its action; the engine brightens it while hovered and dims
// it while inactive, so one picture serves every state.
#include <string>

#include "categories.h"
#include "kit.h"
#include "painter/shapes.h"

namespace {

const colour green = palette::racingGreen;
const colour navy = palette::navy;
const colour wine = palette::burgundy;

// The painter lambda runs after this function has returned, so it holds copies of the glyph and
// both colours. The random source is ignored, which keeps the picture the same on every run. The
// size goes only into the spec; glyphButton learns it from the canvas, so id 141 can be 64x32
// without another drawing path.
pictureSpec icon(int id, glyphPath g, colour face = green, colour ink = palette::ivory, int w = 32, int h = 32) {
    return {"gfx/buttons/" + std::to_string(id) + ".png", w, h,
            [g, face, ink](paintCanvas& c, paintRandom&) { glyphButton(c, g, face, ink); }};
}

// A captioned image button: glyph at the left, the caption in the serif.
pictureSpec captioned(int id, int w, int h, glyphPath g, std::string caption, colour face) {
    // Capturing by value gives the painter its own caption string and sizes, which it needs
    // because it is called later.
    return {"gfx/buttons/" + std::to_string(id) + ".png", w, h, [=](paintCanvas& c, paintRandom&) {
                buttonFace(c, face, h / 4.0);
                cairo_t* cr = c.cr();
                // The layout scales from the height. At 192x64 the glyph is 37.12 px wide from x =
                // 19.2, the caption area starts at 65.92, and 110.08 px are left for text after
                // the right margin of 16.
                const double s = h * 0.58;
                const double gx = h * 0.3;
                drawGlyph(cr, g, gx, (h - s) / 2, s, palette::brass, 1, 0.5);
                const double left = gx + s + h * 0.15, room = w - left - h * 0.25;
                // The wish is 0.42 of the height, 26.88 at 64 px and 15.12 at 36 px. It is fitted
                // to the room so that a long caption stays off the right edge.
                const double size = fittedSize(cr, typeFace::serif, h * 0.42, 10, room, caption);
                // The text is centred in the space right of the glyph, not on the whole button.
                // The shift of 0.34 of the size below mid-height puts the letters' middle, not
                // their baseline, at the centre.
                drawOutlinedText(cr, typeFace::serif, size, left + room / 2, h / 2.0 + size * 0.34, caption,
                                 palette::ivory, palette::ink, 1.2, textAlign::centre);
            }};
}

// The frame of a framed text button: light ivory face for the black caption
// style, brass rim.
pictureSpec textFrame(int kind, int w, int h) {
    // The f_ prefix keeps kinds 1 and 2 from overwriting the buttons with ids 1 and 2. The lambda
    // captures nothing and reads the size from the canvas.
    return {"gfx/buttons/f_" + std::to_string(kind) + ".png", w, h, [](paintCanvas& c, paintRandom&) {
                cairo_t* cr = c.cr();
                const double w = c.width(), h = c.height();
                // Three boxes are laid from the outside in, inset by 0, 1 and 2 px with radii 5, 4
                // and 3. What stays visible of the outer two is a one-pixel ink edge and a
                // one-pixel brass rim.
                roundedRect(cr, 0, 0, w, h, 5);
                setColour(cr, palette::ink);
                cairo_fill(cr);
                roundedRect(cr, 1, 1, w - 2, h - 2, 4);
                fillVertical(cr, 1, h - 1, lit(palette::brass, 0.25), palette::brassDark);
                cairo_new_path(cr);
                roundedRect(cr, 2, 2, w - 4, h - 4, 3);
                fillVertical(cr, 2, h - 2, palette::ivory, palette::parchment);
                cairo_new_path(cr);
                // The fill has zero alpha so that the ivory gradient below stays visible under the
                // bevel.
                bevelBox(cr, 2, 2, w - 4, h - 4, 3, withAlpha(palette::ivory, 0), 1.5, 0);
            }};
}

// The flat/jumps switch: the picture shows the discipline it switches to.
pictureSpec discipline(int id, bool jumps) {
    // The positions inside are fixed for 80x24. The glyph covers x 6 to 24, and the caption's
    // centre, 52, is the middle of what remains up to 80.
    return {"gfx/buttons/" + std::to_string(id) + ".png", 80, 24, [jumps](paintCanvas& c, paintRandom&) {
                buttonFace(c, jumps ? wine : green, 6);
                cairo_t* cr = c.cr();
                drawGlyph(cr, jumps ? glyphs::hurdle : glyphs::rail, 6, 3, 18, jumps ? hexColour(0xc08a4a) : palette::ivory,
                          1, 0.5);
                drawOutlinedText(cr, typeFace::condensed, 14, 52, 17, jumps ? "Jumps" : "Flat", palette::ivory,
                                 palette::ink, 1, textAlign::centre);
            }};
}

}  // namespace

// This builds specs without drawing. The id is the file name, so it must be unique among the image
// buttons.
pictureList buttonPictures() {
    return {
        captioned(1, 192, 64, glyphs::flag, "Start", green),
        captioned(2, 192, 64, glyphs::people, "Players", navy),
        captioned(4, 192, 64, glyphs::star, "Credits", navy),
        captioned(55, 192, 64, glyphs::cross, "Quit", wine),
        captioned(59, 192, 64, glyphs::hurdle, "Race kit", navy),
        captioned(64, 160, 36, glyphs::flag, "New race", green),
        captioned(65, 160, 36, glyphs::card, "Race files", navy),
        captioned(63, 160, 36, glyphs::horseHead, "Horse files", navy),
        icon(10, glyphs::arrowLeft),
        icon(29, glyphs::house),
        icon(70, glyphs::question, navy, palette::gold),
        icon(15, glyphs::arrowLeft, navy),
        icon(16, glyphs::arrowRight, navy),
        icon(33, glyphs::cross, wine, palette::ivory, 18, 18),
        icon(51, glyphs::gavel, wine, palette::gold),
        icon(58, glyphs::replay, navy),
        icon(60, glyphs::exportTray, navy, palette::gold),
        icon(61, glyphs::cross, navy),
        icon(62, glyphs::cross, wine),
        icon(100, glyphs::tree, green, palette::gold),
        icon(103, glyphs::tree, navy, palette::gold),
        icon(127, glyphs::magnifier, wine, palette::ivory),
        icon(140, glyphs::card, green, palette::ivory),
        icon(141, glyphs::binoculars, green, palette::gold, 64, 32),
        discipline(145, true),
        discipline(146, false),
        textFrame(1, 100, 22),
        textFrame(2, 140, 22),
        textFrame(3, 80, 20),
    };
}
