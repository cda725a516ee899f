// The corner pictures beside the header, 86x56: one subject each, legible
// at that size, in the scenes' light and outlines.
#include <cmath>
#include <string>

#include "categories.h"
#include "glyphs.h"
#include "horses.h"
#include "painter/shapes.h"
#include "painter/text.h"
#include "scenery.h"
#include "silks.h"

namespace {

// Scenes lay themselves out from these constants instead of asking the canvas, and corner() gives
// the same values to the spec. Many coordinates below are plain numbers chosen for 86x56, so a new
// size means revisiting the scenes.
constexpr int W = 86, H = 56;
const colour bayCoat = hexColour(0x8a4a22), darkMane = hexColour(0x1a1210);

// Paints the shared background from back to front: sky, trees, then grass from the horizon down.
// Sky and trees go one pixel past the horizon and the grass covers that row, so no seam shows. The
// final cairo_new_path lets the scene begin its own shapes cleanly.
void meadow(cairo_t* cr, paintRandom& rnd, colour skyTop, colour skyLow, double horizon) {
    skyGradient(cr, W, horizon + 1, skyTop, skyLow);
    treeLine(cr, rnd, -4, W + 4, horizon + 1, 6, hexColour(0x3a5a30));
    cairo_rectangle(cr, 0, horizon, W, H - horizon);
    fillVertical(cr, horizon, H, palette::turfLight, palette::turfDark);
    cairo_new_path(cr);
}

void yard(paintCanvas& c, paintRandom& rnd) {
    cairo_t* cr = c.cr();
    // Brick wall, a stable door with its top half open, a head looking out.
    cairo_rectangle(cr, 0, 0, W, H);
    setColour(cr, hexColour(0x8a4a34));
    cairo_fill(cr);
    // Rows are 5 px high and bricks 12 px wide. Every second row starts at -6, half a brick to the
    // left, which staggers the joints. All outlines share one path and are stroked once.
    for (int y = 0; y < H; y += 5)
        for (int x = (y / 5) % 2 ? -6 : 0; x < W; x += 12) {
            cairo_rectangle(cr, x + 0.5, y + 0.5, 11, 4);
        }
    setColour(cr, withAlpha(hexColour(0x5a2e20), 0.8));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_rectangle(cr, 22, 6, 44, 50);
    setColour(cr, hexColour(0x1a1410));
    cairo_fill(cr);
    // The dark box inside, a head looking out over the half door.
    cairo_save(cr);
    cairo_rectangle(cr, 24, 8, 40, 27);
    // The clip keeps the head inside the doorway's upper half. It also consumes the path, so the
    // rectangle has to be given again before the fill.
    cairo_clip(cr);
    cairo_rectangle(cr, 24, 8, 40, 27);
    fillVertical(cr, 8, 35, hexColour(0x2a1c12), hexColour(0x120c08));
    cairo_new_path(cr);
    cairo_translate(cr, 72, 3);
    // The negative x scale mirrors the head. Its 120x90 box lands on x = 72 - 0.42 * 120 = 21.6 to
    // 72 and y = 3 to 40.8, larger than the opening, so the clip trims it on every side.
    cairo_scale(cr, -0.42, 0.42);
    // A generator with its own name keeps this head the same whatever else draws from rnd.
    paintRandom headRnd = paintRandom::forName("yard head");
    drawHorseHead(cr, coatKind::chestnut, headRnd, 120, 90, false);
    // The clip and the mirroring must end before the half door is drawn; the door starts at 34 and
    // so hides the opening's lower edge at 35.
    cairo_restore(cr);
    cairo_rectangle(cr, 22, 34, 44, 22);
    litShape(cr, palette::racingGreen, 1, 0.3);
    cairo_new_path(cr);
    cairo_rectangle(cr, 22, 33, 44, 2);
    setColour(cr, palette::brass);
    cairo_fill(cr);
    cairo_rectangle(cr, 21.5, 5.5, 45, 51);
    setColour(cr, palette::ivory);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    (void)rnd;
}

void gallops(paintCanvas& c, paintRandom& rnd) {
    cairo_t* cr = c.cr();
    skyGradient(cr, W, 40, hexColour(0x3a4a7a), hexColour(0xf0a060));
    // The sun reaches down to 34 + 7 = 41. It is drawn before the hills so that they can cover its
    // foot.
    cairo_arc(cr, 62, 34, 7, 0, 2 * M_PI);
    setColour(cr, hexColour(0xffe0a0));
    cairo_fill(cr);
    hills(cr, rnd, W, 40, 4, hexColour(0x3a5a34), H);
    drawHorseSide(cr, 18, 46, 44, hexColour(0x3a2418), darkMane, true, 1);
    // The rider gets the same position, ground line and size as the horse, and must keep them to
    // sit in the saddle.
    drawRider(cr, 18, 46, 44, palette::navy, palette::red, 1);
}

void finish(paintCanvas& c, paintRandom& rnd) {
    cairo_t* cr = c.cr();
    meadow(cr, rnd, hexColour(0x5a8ac0), hexColour(0xc0d8e8), 26);
    // The rail comes before the horse and the post after it, which puts the runner between the
    // two.
    runningRail(cr, 0, W, 44, 8, 22, 2);
    drawHorseSide(cr, 4, 50, 46, bayCoat, darkMane, true, 1);
    drawRider(cr, 4, 50, 46, palette::red, palette::white, 1);
    finishPost(cr, 62, 50, 30);
}

void race(paintCanvas& c, paintRandom& rnd) {
    cairo_t* cr = c.cr();
    meadow(cr, rnd, hexColour(0x4a7ab8), hexColour(0xb8d0e0), 22);
    const colour silks[3] = {palette::gold, palette::red, hexColour(0x1f4fc0)};
    const colour coats[3] = {hexColour(0x4a2e1e), bayCoat, hexColour(0xb0602a)};
    for (int k = 0; k < 3; ++k) {
        const double x = 2 + k * 14, g = 36 + k * 8;
        drawHorseSide(cr, x, g, 40, coats[k], darkMane, true, 1);
        drawRider(cr, x, g, 40, silks[k], palette::white, 1);
    }
}

void racecourse(paintCanvas& c, paintRandom& rnd) {
    cairo_t* cr = c.cr();
    meadow(cr, rnd, hexColour(0x4a7ab8), hexColour(0xc8dce8), 28);
    grandstand(cr, rnd, 8, 38, 70, 26, hexColour(0xd8d0c0), palette::burgundy, false);
    // The lighter strip from 40 to 48 is the track, and the two rails below use its edges as their
    // ground lines.
    cairo_rectangle(cr, 0, 40, W, 8);
    setColour(cr, palette::turfLight);
    cairo_fill(cr);
    runningRail(cr, 0, W, 40, 4, 14, 1.5);
    runningRail(cr, 0, W, 48, 4, 14, 1.5);
}

// One drawing serves two pictures. The flag changes sky, coats and horizon, while both horses keep
// the same ground line at 50 and their sizes of 50 and 30.
void mareAndFoal(paintCanvas& c, paintRandom& rnd, bool sunset) {
    cairo_t* cr = c.cr();
    if (sunset)
        meadow(cr, rnd, hexColour(0x5a3a6a), hexColour(0xf0a060), 30);
    else
        meadow(cr, rnd, hexColour(0x6a9ac8), hexColour(0xd0e4ee), 26);
    drawHorseSide(cr, 6, 50, 50, sunset ? hexColour(0x5a3420) : hexColour(0xb0602a), hexColour(0x3a2010), false, 1);
    drawHorseSide(cr, 50, 50, 30, sunset ? hexColour(0x7a4a2a) : hexColour(0xc07038), hexColour(0x4a2a14), false, 1);
}

void foal(paintCanvas& c, paintRandom& rnd) {
    cairo_t* cr = c.cr();
    meadow(cr, rnd, hexColour(0x6a9ac8), hexColour(0xd8e8f0), 24);
    // Flowers are scattered over the lower grass, alternating white and gold. Filling each one at
    // once stops cairo from joining the arcs, and drawing them before the foal lets it stand in
    // front.
    for (int i = 0; i < 16; ++i) {
        cairo_arc(cr, rnd.range(2, W - 2), rnd.range(40, H - 2), 1, 0, 2 * M_PI);
        setColour(cr, i & 1 ? palette::white : palette::gold);
        cairo_fill(cr);
    }
    drawHorseSide(cr, 20, 48, 44, hexColour(0x8c8e90), hexColour(0x505256), false, 1);
}

void paddock(paintCanvas& c, paintRandom& rnd) {
    cairo_t* cr = c.cr();
    meadow(cr, rnd, hexColour(0x5a8ac0), hexColour(0xc8dce8), 24);
    drawHorseSide(cr, 12, 48, 50, bayCoat, darkMane, false, 1);
    // The rug of a parade-ring horse with its number.
    cairo_rectangle(cr, 24, 30, 18, 9);
    litShape(cr, palette::burgundy, 1, 0.3);
    cairo_new_path(cr);
    drawText(cr, typeFace::condensed, 8, 33, 37.5, "7", palette::white, textAlign::centre);
    runningRail(cr, 0, W, 44, 10, 20, 2);
}

void headShot(paintCanvas& c, paintRandom& rnd) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, -5, -2);
    // The 120x90 head box becomes 96 by 61.2 and, after the shift, covers -5 to 91 and -2 to 59.2.
    // It therefore fills the canvas with no bare edge.
    cairo_scale(cr, 0.8, 0.68);
    drawHorseHead(cr, coatKind::bay, rnd, 120, 90);
    cairo_restore(cr);
}

void silksOnPeg(paintCanvas& c, paintRandom&) {
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, W, H);
    fillVertical(cr, 0, H, hexColour(0x6a4a30), hexColour(0x3a2818));
    cairo_new_path(cr);
    for (int x = 10; x < W; x += 20) cairo_rectangle(cr, x, 0, 1, H);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    drawJersey(cr, silksOf(2), 8, 14, 36, 36, 1);
    drawJersey(cr, silksOf(6), 44, 16, 34, 34, 1);
    // A peg rail above them.
    cairo_rectangle(cr, 0, 8, W, 4);
    litShape(cr, palette::brass, 1, 0.3);
}

void jockeyUp(paintCanvas& c, paintRandom& rnd) {
    cairo_t* cr = c.cr();
    // Two jockeys in the weighing room, in their silks and caps.
    for (int k = 0; k < 2; ++k) {
        // Each bust gets half the width. Its 80x100 box shrinks to 48x60, so it overhangs the 43
        // px half by 2.5 px on each side, and the clip keeps that out of the neighbour's half.
        // Restoring inside the loop matters because a clip can only shrink: without it the second
        // half would be empty.
        cairo_save(cr);
        cairo_rectangle(cr, k * 43, 0, 43, H);
        cairo_clip(cr);
        cairo_translate(cr, k * 43 - 2.5, -2);
        cairo_scale(cr, 0.6, 0.6);
        drawJockeyBust(cr, rnd, k == 0 ? "Fiona Stanway" : "Vaughan Jessop");
        cairo_restore(cr);
    }
    // This line straddles x = 43 and hides the seam between the two clips.
    cairo_rectangle(cr, 42.5, 0, 1, H);
    setColour(cr, withAlpha(palette::ink, 0.6));
    cairo_fill(cr);
}

void slip(paintCanvas& c, paintRandom&) {
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, W, H);
    fillVertical(cr, 0, H, hexColour(0x1f5a3a), hexColour(0x0f3a22));
    cairo_new_path(cr);
    cairo_save(cr);
    // With the origin at the picture's centre, the slip turns about its own middle, and its
    // coordinates run from -28 to 28 and -18 to 18. The pen comes after the restore, so it is not
    // tilted with the paper.
    cairo_translate(cr, 43, 28);
    cairo_rotate(cr, -0.15);
    cairo_rectangle(cr, -28, -18, 56, 36);
    litShape(cr, palette::ivory, 1, 0.2);
    cairo_new_path(cr);
    for (int i = 0; i < 4; ++i) {
        cairo_rectangle(cr, -22, -11 + i * 7, i == 0 ? 30 : 40, 1.5);
    }
    setColour(cr, withAlpha(palette::navy, 0.8));
    cairo_fill(cr);
    cairo_restore(cr);
    // A pen across the slip.
    cairo_move_to(cr, 50, 50);
    // The same line is stroked twice, 5 px wide in ink and then 3 px in colour, leaving an ink
    // edge of 1 px. It is set out again for the second pass because cairo_stroke clears the path.
    cairo_line_to(cr, 80, 24);
    setColour(cr, palette::ink);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, 50, 50);
    cairo_line_to(cr, 80, 24);
    setColour(cr, palette::burgundy);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void board(paintCanvas& c, paintRandom&) {
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, W, H);
    setColour(cr, hexColour(0x6a4a30));
    cairo_fill(cr);
    wellBox(cr, 4, 4, W - 8, H - 8, 1, hexColour(0x1d2b26), 1.5, 1);
    const char* odds[] = {"7/2", "5/1", "EVS", "12/1"};
    // The rows' baselines are at 15, 26, 37 and 48. The count matches the odds array and must
    // change with it. The odds are right-aligned at 76 so that their ends line up.
    for (int i = 0; i < 4; ++i) {
        const double y = 15 + i * 11;
        cairo_rectangle(cr, 9, y - 6, 24, 1);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
        cairo_fill(cr);
        drawText(cr, typeFace::comic, 10, 76, y, odds[i], palette::ivory, textAlign::right);
        cairo_rectangle(cr, 9, y - 4, 30, 3);
        setColour(cr, withAlpha(palette::ivory, 0.7));
        cairo_fill(cr);
    }
}

void podium(paintCanvas& c, paintRandom&) {
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, W, H);
    fillVertical(cr, 0, H, palette::navy, palette::deepNavy);
    cairo_new_path(cr);
    // The three arrays are indexed by place, winner first: the tallest step stands in the middle,
    // second at the left, third at the right. With 24 px steps at 6, 31 and 56, a gap of 1 px
    // separates them.
    const double hs[3] = {30, 22, 16};
    const double xs[3] = {31, 6, 56};
    const colour ms[3] = {palette::gold, palette::silver, palette::bronze};
    for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, xs[i], H - hs[i], 24, hs[i]);
        litShape(cr, palette::ivory, 1, 0.25);
        cairo_new_path(cr);
        drawText(cr, typeFace::serif, 13, xs[i] + 12, H - hs[i] + 14, std::to_string(i + 1), palette::navy,
                 textAlign::centre);
        // A rosette above each step.
        cairo_new_path(cr);
        // The rosette's centre is 9 px above the step and its radius is 7, so it floats 2 px clear
        // of the top.
        cairo_arc(cr, xs[i] + 12, H - hs[i] - 9, 7, 0, 2 * M_PI);
        litShape(cr, ms[i], 1, 0.35);
        cairo_new_path(cr);
    }
}

void trophy(paintCanvas& c, paintRandom&) {
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, W, H);
    fillVertical(cr, 0, H, palette::burgundy, hexColour(0x3a0e16));
    cairo_new_path(cr);
    // A warm glow fades from 0.35 alpha near the centre to nothing at 40 px, and lies under the
    // cup. The pattern created here is owned by this function and is destroyed once painting is
    // done.
    cairo_pattern_t* g = cairo_pattern_create_radial(43, 24, 2, 43, 24, 40);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.9, 0.7, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 0.7, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    drawGlyph(cr, glyphs::trophy, 22, 3, 44, palette::gold, 1.4, 0.5);
}

void standingHorse(paintCanvas& c, paintRandom& rnd) {
    cairo_t* cr = c.cr();
    meadow(cr, rnd, hexColour(0x5a8ac0), hexColour(0xd0e0ea), 26);
    drawHorseSide(cr, 10, 50, 64, hexColour(0x4a2e1e), darkMane, false, 1.2);
}

// The files are JPEGs, which hold no transparency, so a scene has to cover the whole canvas. The
// name is appended to bd_ to form the file name.
pictureSpec corner(const char* name, std::function<void(paintCanvas&, paintRandom&)> f) {
    return {std::string("gfx/bd/bd_") + name + ".jpg", W, H, f};
}

}  // namespace

// mareAndFoal takes a third argument, so two small lambdas fix it: daylight for foals and sunset
// for fials. The other scenes already have the painter's signature and are passed directly.
pictureList cornerPictures() {
    return {
        corner("trainermenu", yard),
        corner("training", gallops),
        corner("finish", finish),
        corner("race", race),
        corner("racecourse", racecourse),
        corner("foals", [](paintCanvas& c, paintRandom& r) { mareAndFoal(c, r, false); }),
        corner("paddock", paddock),
        corner("racehorse", headShot),
        corner("foals1", foal),
        corner("jockey2", silksOnPeg),
        corner("fials", [](paintCanvas& c, paintRandom& r) { mareAndFoal(c, r, true); }),
        corner("jockey", jockeyUp),
        corner("betshop2", slip),
        corner("betshop1", board),
        corner("result", podium),
        corner("trophy", trophy),
        corner("horse", standingHorse),
    };
}
