/*
 * Draws a horse's head portrait, a whole horse from the side and a crouching rider, from fixed
 * coordinates scaled to the wanted width. The portrait takes its coat, pose, markings and tack
 * from one paintRandom, so adding, dropping or moving a draw changes the choices after it. Parts
 * are painted from back to front, later ones hiding the edges of earlier ones, with clips to keep
 * shading inside an outline. The side view and the rider share a grid 100 units wide, which lets
 * the rider sit on the galloping horse when both get the same position and width.
 */
#include "horses.h"

#include <cmath>

#include "painter/shapes.h"

// Fills body, points and mane in that order. The small lightness shift t is drawn whatever the
// kind and varies the body; for a chestnut the points, and a mane that is not flaxen, follow
// because they derive from the shifted body. A chestnut also takes one more draw than the others.
coatColours coatOf(coatKind kind, paintRandom& rnd) {
    const double t = rnd.range(-0.08, 0.08);
    switch (kind) {
        case coatKind::bay:
            return {lit(hexColour(0x8a4a22), t), hexColour(0x1a1210), hexColour(0x15100c)};
        case coatKind::chestnut: {
            colour body = lit(hexColour(0xb0602a), t);
            colour mane = rnd.chance(0.3) ? hexColour(0xe0c088) : lit(body, -0.15);
            return {body, lit(body, -0.2), mane};
        }
        case coatKind::brown:
            return {lit(hexColour(0x4a2e1e), t), hexColour(0x140e0a), hexColour(0x100b08)};
        case coatKind::darkGrey:
            return {lit(hexColour(0x8c8e90), t), hexColour(0x3a3b3e), hexColour(0x505256)};
        case coatKind::lightGrey:
            return {lit(hexColour(0xd6d6d2), t), hexColour(0x6a6a6c), hexColour(0xb0b0ae)};
    }
    // Reached by a kind that matches none of the cases.
    return {palette::bronze, palette::ink, palette::ink};
}

namespace {

// Facing left: from the poll at (74, 13) down the face to the muzzle near (21, 80), then back
// along the jaw.
void headPath(cairo_t* cr) {
    cairo_move_to(cr, 74, 13);
    cairo_curve_to(cr, 66, 14, 60, 20, 56, 28);
    cairo_curve_to(cr, 48, 42, 34, 56, 24, 64);
    cairo_curve_to(cr, 17, 69, 16, 77, 21, 80);
    cairo_curve_to(cr, 28, 84, 38, 83, 43, 78);
    cairo_curve_to(cr, 49, 72, 56, 69, 63, 67);
    cairo_curve_to(cr, 75, 66, 84, 58, 83, 45);
    cairo_curve_to(cr, 83, 32, 82, 20, 74, 13);
    cairo_close_path(cr);
}

// A larger thick pushes the crest to the right and the front of the base to the left, while the
// right edge stays at x 126. With thick = 6 the base starts at 52 instead of 58.
void neckPath(cairo_t* cr, double thick) {
    cairo_move_to(cr, 72, 12);
    cairo_curve_to(cr, 90 + thick, 12, 112 + thick, 30, 126, 60);
    cairo_line_to(cr, 126, 96);
    cairo_line_to(cr, 58 - thick, 96);
    cairo_curve_to(cr, 64, 84, 70, 74, 76, 62);
    cairo_close_path(cr);
}

// Base and tip are placed separately, so an ear can lean without its root moving.
void earPath(cairo_t* cr, double bx, double by, double tipX, double tipY) {
    cairo_move_to(cr, bx - 5, by);
    cairo_curve_to(cr, bx - 6, by - 8, tipX - 3, tipY + 3, tipX, tipY);
    cairo_curve_to(cr, tipX + 3, tipY + 4, bx + 5, by - 6, bx + 5, by + 1);
    cairo_close_path(cr);
}

// Shades from light at (x0, y0) to dark at (x1, y1), with the plain colour just past the middle.
// The path is kept so that the caller can outline the same shape with stroke.
void fillPathLit(cairo_t* cr, colour base, double x0, double y0, double x1, double y1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    const colour a = lit(base, 0.22), b = lit(base, -0.3);
    cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 0.55, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so ours can go at once.
    cairo_pattern_destroy(p);
}

// Consumes the path; to use the shape again a caller has to lay it again.
void stroke(cairo_t* cr, colour c, double width) {
    setColour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void background(cairo_t* cr, paintRandom& rnd, double w, double h) {
    const int kind = rnd.below(3);
    cairo_rectangle(cr, 0, 0, w, h);
    if (kind == 0) {  // stable: dark boards
        fillVertical(cr, 0, h, hexColour(0x5a3e2a), hexColour(0x2a1c12));
        cairo_new_path(cr);
        // Seams 1 wide and 14 apart, from a random start: with w = 60 and a start of 5 they fall
        // at 5, 19, 33 and 47.
        for (double x = rnd.range(0, 14); x < w; x += 14) cairo_rectangle(cr, x, 0, 1, h);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
        cairo_fill(cr);
    } else if (kind == 1) {  // sky over a distant tree line
        fillVertical(cr, 0, h, hexColour(0x7fa9c9), hexColour(0xcfe0e6));
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, h * 0.62, w, h);
        setColour(cr, hexColour(0x6f8f5a));
        cairo_fill(cr);
        // Radii of at least 5 at a spacing of 9 make neighbouring crowns overlap, so the tree line
        // has no gaps. The number of draws grows with w.
        for (double x = 0; x < w; x += 9) {
            cairo_arc(cr, x, h * 0.62, rnd.range(5, 9), 0, 2 * M_PI);
            // Ends the arc's subpath, as the next arc would otherwise be joined to it by a line.
            cairo_new_sub_path(cr);
        }
        setColour(cr, hexColour(0x57784a));
        cairo_fill(cr);
    } else {  // paddock green, soft
        fillVertical(cr, 0, h, hexColour(0x9fbf7a), hexColour(0x4f7a3a));
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, h * 0.5, w, 3);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
}

}  // namespace

// With withGround the background takes its draws first, so the same generator state gives a
// different horse with and without it. The background fills (0, 0, w, h) before the pose is
// applied and so stays level.
void drawHorseHead(cairo_t* cr, coatKind kind, paintRandom& rnd, double w, double h, bool withGround) {
    if (withGround) background(cr, rnd, w, h);
    const coatColours coat = coatOf(kind, rnd);
    cairo_save(cr);
    // Each head its own pose and build.
    const double scale = rnd.range(0.9, 1.04) * w / 120.0;
    // These transforms act on the drawing from the last to the first: the point (60, 45) of the
    // head's grid goes to the origin, is scaled and tilted there, and then lands near the middle
    // of the picture. The scale comes from w alone; at w = 120 one grid unit is 0.9 to 1.04 wide.
    cairo_translate(cr, w / 2 + rnd.range(-4, 4), h / 2 + rnd.range(-2, 4));
    cairo_rotate(cr, rnd.range(-0.12, 0.1));
    cairo_scale(cr, scale, scale * rnd.range(0.95, 1.05));
    cairo_translate(cr, -60, -45);
    // Drawn once and used for the neck, the mane and the throat's clip, which have to agree or the
    // mane would leave the crest.
    const double thick = rnd.range(-4, 6);
    const double line = 1.6;

    // Neck and mane behind the head.
    neckPath(cr, thick);
    fillPathLit(cr, coat.body, 70, 10, 120, 90);
    stroke(cr, palette::ink, line);
    cairo_new_path(cr);
    cairo_move_to(cr, 76, 10);
    cairo_curve_to(cr, 92 + thick, 8, 114 + thick, 24, 128, 54);
    cairo_line_to(cr, 124, 62);
    cairo_curve_to(cr, 110 + thick, 34, 96 + thick, 20, 78, 18);
    cairo_close_path(cr);
    setColour(cr, coat.mane);
    cairo_fill_preserve(cr);
    stroke(cr, palette::ink, 1);
    // Shade where the head meets the neck.
    cairo_new_path(cr);
    cairo_save(cr);
    neckPath(cr, thick);
    // The paint below covers whatever the clip allows, so without this the shade would spill onto
    // the background.
    cairo_clip(cr);
    cairo_pattern_t* throat = cairo_pattern_create_radial(78, 58, 4, 78, 58, 26);
    cairo_pattern_add_color_stop_rgba(throat, 0, 0, 0, 0, 0.22);
    // Gradients extend their last stop outward, so it must be fully clear or the whole neck would
    // darken.
    cairo_pattern_add_color_stop_rgba(throat, 1, 0, 0, 0, 0);
    cairo_set_source(cr, throat);
    cairo_paint(cr);
    cairo_pattern_destroy(throat);
    cairo_restore(cr);

    // Far ear, then the head, then the near ear.
    const double earLean = rnd.range(-3, 4);
    // Both ears use the same earLean, so they tilt together; this one is darker and its root is
    // hidden by the head.
    earPath(cr, 81, 16, 86 + earLean, 1);
    fillPathLit(cr, lit(coat.body, -0.15), 78, 0, 90, 16);
    stroke(cr, palette::ink, line);
    headPath(cr);
    // Kept because the shape is needed again for the clip and for the outline after it. The copy
    // holds user coordinates, so it has to be appended under the same transform as here.
    cairo_path_t* head = cairo_copy_path(cr);
    fillPathLit(cr, coat.body, 40, 18, 80, 82);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_append_path(cr, head);
    cairo_clip(cr);
    // Jowl and muzzle shading, the dark points on the muzzle.
    cairo_pattern_t* jowl = cairo_pattern_create_radial(72, 50, 2, 72, 50, 18);
    cairo_pattern_add_color_stop_rgba(jowl, 0, 1, 1, 1, 0.12);
    cairo_pattern_add_color_stop_rgba(jowl, 0.7, 0, 0, 0, 0.0);
    // Past the radius of 18 this last stop carries on, so the rest of the head is darkened by the
    // same 0.22 up to the clip.
    cairo_pattern_add_color_stop_rgba(jowl, 1, 0, 0, 0, 0.22);
    cairo_set_source(cr, jowl);
    cairo_paint(cr);
    cairo_pattern_destroy(jowl);
    cairo_pattern_t* muzzle = cairo_pattern_create_radial(24, 74, 2, 24, 74, 16);
    const colour pt = coat.points;
    cairo_pattern_add_color_stop_rgba(muzzle, 0, pt.r, pt.g, pt.b, 0.85);
    // Clear at the rim, so the dark of the points fades out 16 units from the nose and leaves the
    // rest of the head as it was.
    cairo_pattern_add_color_stop_rgba(muzzle, 1, pt.r, pt.g, pt.b, 0);
    cairo_set_source(cr, muzzle);
    cairo_paint(cr);
    cairo_pattern_destroy(muzzle);
    // Face markings in white.
    const int marking = rnd.below(6);
    setColour(cr, hexColour(0xf4f2ec));
    cairo_new_path(cr);
    // Drawn for all markings, even those that make no use of it, so the marking chosen does not
    // shift the draws that follow.
    const double mx = rnd.range(-2, 2);
    switch (marking) {
        case 1:  // star
            cairo_move_to(cr, 57 + mx, 25);
            cairo_line_to(cr, 61 + mx, 30);
            cairo_line_to(cr, 56 + mx, 35);
            cairo_line_to(cr, 52 + mx, 30);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case 2:  // star and stripe
            cairo_move_to(cr, 58 + mx, 24);
            // mx moves just the top of the stripe on the forehead; the lower end stays fixed on
            // the nose.
            cairo_curve_to(cr, 50, 40, 38, 54, 30, 62);
            cairo_line_to(cr, 27, 60);
            cairo_curve_to(cr, 36, 50, 46, 38, 53 + mx, 25);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case 3:  // blaze
            cairo_move_to(cr, 60 + mx, 22);
            cairo_curve_to(cr, 52, 40, 40, 56, 30, 66);
            cairo_line_to(cr, 20, 70);
            cairo_curve_to(cr, 30, 58, 42, 42, 51 + mx, 23);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case 4:  // snip between the nostrils
            cairo_arc(cr, 22, 70, 4, 0, 2 * M_PI);
            cairo_fill(cr);
            break;
        // Takes 0 and 5, so two of the six values leave the face plain.
        default: break;  // plain face
    }
    if (kind == coatKind::darkGrey || kind == coatKind::lightGrey) {
        // Dapples, lighter on the dark grey, flecks on the light.
        for (int i = 0; i < 22; ++i) {
            // The centres may fall outside the head, where the clip cuts them off. A grey takes 66
            // draws here that other coats do not.
            cairo_arc(cr, rnd.range(40, 84), rnd.range(14, 66), rnd.range(1.2, 2.6), 0, 2 * M_PI);
            cairo_new_sub_path(cr);
        }
        setColour(cr, kind == coatKind::darkGrey ? withAlpha(palette::white, 0.18) : withAlpha(palette::ink, 0.12));
        // One fill for the whole set, so overlapping dapples do not add up to a stronger tint.
        cairo_fill(cr);
    }
    // Lifts the clip before the outline, which would otherwise lose the outer half of its width.
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, head);
    stroke(cr, palette::ink, line);
    cairo_path_destroy(head);
    // Painted after the head's outline so that the ear's root covers it.
    earPath(cr, 73, 15, 74 + earLean, -1);
    fillPathLit(cr, coat.body, 68, -2, 80, 16);
    stroke(cr, palette::ink, line);
    cairo_new_path(cr);
    cairo_move_to(cr, 72, 12);
    cairo_curve_to(cr, 72, 6, 73, 2, 74 + earLean, 1);
    stroke(cr, withAlpha(palette::ink, 0.6), 1);
    // Forelock.
    cairo_new_path(cr);
    cairo_move_to(cr, 70, 14);
    cairo_curve_to(cr, 64, 18, 60, 24, 61, 29);
    cairo_curve_to(cr, 66, 25, 70, 21, 76, 16);
    cairo_close_path(cr);
    setColour(cr, coat.mane);
    cairo_fill_preserve(cr);
    stroke(cr, palette::ink, 0.8);

    // Eye with a brow line and a catch light; nostril and mouth.
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 61, 36);
    cairo_rotate(cr, -0.5);
    // A unit circle becomes an ellipse of 3.6 by 2.4, tilted with the face; the restore then
    // brings back the head's grid for the catch light.
    cairo_scale(cr, 3.6, 2.4);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    setColour(cr, hexColour(0x1a0f0a));
    cairo_fill(cr);
    // One unit up and to the left of the eye's centre, towards the light.
    cairo_arc(cr, 60, 35, 0.9, 0, 2 * M_PI);
    setColour(cr, withAlpha(palette::white, 0.9));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 62, 37, 6, M_PI * 1.05, M_PI * 1.6);
    stroke(cr, withAlpha(palette::ink, 0.5), 1);
    cairo_new_path(cr);
    cairo_move_to(cr, 26, 67);
    cairo_curve_to(cr, 22, 66, 21, 70, 24, 72);
    stroke(cr, palette::ink, 1.6);
    cairo_new_path(cr);
    cairo_move_to(cr, 22, 79);
    cairo_curve_to(cr, 27, 78, 31, 78, 34, 80);
    stroke(cr, withAlpha(palette::ink, 0.7), 1);

    // Tack: a bridle, a headcollar or nothing.
    const int tack = rnd.below(3);
    if (tack != 2) {
        // The colour draw happens for a headcollar alone; a bridle has a fixed brown.
        const colour strap = tack == 0 ? hexColour(0x4a2a16)
                                       : (rnd.chance(0.5) ? hexColour(0x1f3f8a) : hexColour(0xa02030));
        const double sw = tack == 0 ? 2.6 : 3.4;
        // Runs the given path twice, because the first stroke consumes it. The ink is 1.6 wider
        // than the strap, which leaves a rim of 0.8 on both sides: a bridle strap of 2.6 lies on
        // ink of 4.2.
        auto leather = [&](auto&& path) {
            cairo_new_path(cr);
            path();
            stroke(cr, palette::ink, sw + 1.6);
            cairo_new_path(cr);
            path();
            stroke(cr, strap, sw);
        };
        leather([&] {  // cheekpiece
            cairo_move_to(cr, 75, 18);
            cairo_curve_to(cr, 72, 34, 62, 50, 48, 62);
        });
        leather([&] {  // noseband
            cairo_move_to(cr, 36, 52);
            cairo_curve_to(cr, 42, 60, 46, 66, 47, 72);
        });
        leather([&] {  // browband or headpiece
            cairo_move_to(cr, 76, 17);
            cairo_curve_to(cr, 70, 20, 64, 24, 60, 26);
        });
        cairo_new_path(cr);
        // The ring sits over the lower end of the cheekpiece at (48, 62), so it has to come after
        // the straps.
        cairo_arc(cr, 49, 62, 2.4, 0, 2 * M_PI);
        litShape(cr, tack == 0 ? palette::brass : palette::silver, 1, 0.4);
    }
    cairo_restore(cr);
}

namespace {

// One closed outline facing right, near legs included. It adds to the current path, which the
// caller must have emptied.
void gallopPath(cairo_t* cr) {
    cairo_move_to(cr, 64, 16);
    cairo_curve_to(cr, 70, 10, 76, 4, 82, 2);
    cairo_line_to(cr, 85, -1);
    cairo_line_to(cr, 88, 3);
    cairo_curve_to(cr, 93, 9, 98, 15, 100, 20);
    cairo_line_to(cr, 97, 24);
    cairo_curve_to(cr, 92, 22, 87, 19, 83, 17);
    cairo_curve_to(cr, 81, 23, 79, 28, 77, 32);
    cairo_curve_to(cr, 81, 36, 86, 40, 92, 44);
    cairo_line_to(cr, 98, 48);
    cairo_line_to(cr, 96, 51);
    cairo_line_to(cr, 88, 47);
    cairo_curve_to(cr, 82, 45, 76, 43, 72, 41);
    cairo_line_to(cr, 64, 42);
    cairo_curve_to(cr, 56, 44, 46, 44, 39, 42);
    cairo_curve_to(cr, 38, 48, 41, 54, 47, 59);
    cairo_line_to(cr, 45, 62);
    cairo_line_to(cr, 38, 58);
    cairo_curve_to(cr, 32, 52, 29, 47, 27, 43);
    cairo_curve_to(cr, 21, 47, 13, 52, 5, 55);
    cairo_line_to(cr, 3, 52);
    cairo_curve_to(cr, 9, 47, 14, 41, 18, 34);
    cairo_curve_to(cr, 16, 26, 20, 20, 28, 18);
    cairo_curve_to(cr, 40, 14, 54, 14, 64, 16);
    cairo_close_path(cr);
}

// The hooves stand at y 62, the offset drawHorseSide uses to put them on the ground; the two have
// to change together.
void standPath(cairo_t* cr) {
    // Facing right: top line, arched neck, head, chest, the near foreleg
    // with knee and hoof, belly, the near hind leg with hock, quarters.
    cairo_move_to(cr, 24, 20);
    cairo_curve_to(cr, 36, 19, 50, 23, 66, 18);
    cairo_curve_to(cr, 72, 10, 77, 4, 82, 2);
    cairo_line_to(cr, 83, -3);
    cairo_line_to(cr, 85.5, 1);
    cairo_curve_to(cr, 90, 6, 95, 13, 98, 18);
    cairo_curve_to(cr, 100, 21, 98, 24, 95, 23);
    cairo_curve_to(cr, 90, 21, 85, 20, 81, 18);
    cairo_curve_to(cr, 78, 24, 77, 29, 77, 34);
    cairo_curve_to(cr, 77, 39, 76, 43, 75.5, 47);
    cairo_line_to(cr, 75, 51);
    cairo_line_to(cr, 75, 58);
    cairo_line_to(cr, 77.5, 62);
    cairo_line_to(cr, 71, 62);
    cairo_line_to(cr, 71.5, 58);
    cairo_line_to(cr, 71, 51);
    cairo_curve_to(cr, 70.5, 47, 70, 44, 68, 42);
    cairo_curve_to(cr, 58, 45, 44, 45, 35, 42);
    cairo_curve_to(cr, 34, 46, 33, 50, 32.5, 53);
    cairo_line_to(cr, 31.5, 59);
    cairo_line_to(cr, 33.5, 62);
    cairo_line_to(cr, 27, 62);
    cairo_line_to(cr, 27.5, 58);
    cairo_curve_to(cr, 27, 55, 25, 52, 24, 49);
    cairo_curve_to(cr, 21, 42, 19, 32, 20, 26);
    cairo_curve_to(cr, 20.5, 23, 22, 21, 24, 20);
    cairo_close_path(cr);
}

// The far legs of the standing horse, behind the body.
void standFarLegs(cairo_t* cr) {
    // The legs start at y 40, above the belly line, so the body painted over them hides their
    // tops. Their hooves share y 62 with the near legs.
    cairo_move_to(cr, 64, 40);
    cairo_line_to(cr, 67, 50);
    cairo_line_to(cr, 67, 58);
    cairo_line_to(cr, 69, 62);
    cairo_line_to(cr, 63.5, 62);
    cairo_line_to(cr, 64, 58);
    cairo_line_to(cr, 62, 44);
    cairo_close_path(cr);
    cairo_move_to(cr, 38, 40);
    cairo_line_to(cr, 38, 52);
    cairo_line_to(cr, 37, 59);
    cairo_line_to(cr, 39, 62);
    cairo_line_to(cr, 33.5, 62);
    cairo_line_to(cr, 34, 58);
    cairo_line_to(cr, 33, 46);
    cairo_close_path(cr);
}

}  // namespace

// x is the left edge of the 100-unit grid, and groundY is where a standing horse's hooves rest.
// With w = 50 and groundY = 40 the origin lies at 40 - 31 = 9, and y 62 comes back to 40.
void drawHorseSide(cairo_t* cr, double x, double groundY, double w, colour coat, colour mane, bool galloping,
                   double line) {
    cairo_save(cr);
    const double s = w / 100.0;
    cairo_translate(cr, x, groundY - (galloping ? 58 : 62) * s);
    cairo_scale(cr, s, s);
    // Tail behind the body.
    cairo_new_path(cr);
    cairo_move_to(cr, 20, 21);
    cairo_curve_to(cr, 10, 20, 4, 28, 1, galloping ? 30 : 44);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, palette::ink);
    cairo_set_line_width(cr, 7);
    // Keeps the path for the narrower stroke in the mane colour, which leaves an ink rim of 1
    // unit. This rim scales with the horse, unlike the body's outline.
    cairo_stroke_preserve(cr);
    setColour(cr, mane);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    if (galloping) {
        // The far foreleg, folded.
        cairo_move_to(cr, 74, 38);
        cairo_line_to(cr, 80, 47);
        cairo_line_to(cr, 74, 53);
        setColour(cr, palette::ink);
        cairo_set_line_width(cr, 5.5);
        cairo_stroke_preserve(cr);
        // Darker than the coat, so that the leg reads as the far one.
        setColour(cr, lit(coat, -0.25));
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
        gallopPath(cr);
    } else {
        standFarLegs(cr);
        cairo_save(cr);
        // The path is already fixed in device space, so resetting the matrix does not move it; it
        // makes litShape measure the line width in device pixels. The restore brings the grid back
        // for the body.
        cairo_identity_matrix(cr);
        litShape(cr, lit(coat, -0.3), line, 0.2);
        cairo_restore(cr);
        // Nothing of the far legs' path may remain, or it would be filled again in the body's
        // lighter colour.
        cairo_new_path(cr);
        standPath(cr);
    }
    cairo_save(cr);
    cairo_identity_matrix(cr);
    litShape(cr, coat, line, 0.3);
    cairo_restore(cr);
    cairo_new_path(cr);
    // Mane along the crest.
    cairo_move_to(cr, galloping ? 64 : 66, galloping ? 15 : 17);
    // Ends at the poll, which lies further right in the gallop, at 83 instead of 78. The round
    // line cap set for the tail is still in force and softens both ends.
    cairo_curve_to(cr, 70, 9, 76, 3, galloping ? 83 : 78, galloping ? 1 : 1);
    setColour(cr, mane);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Uses the galloping horse's offset of 58, so the same x, groundY and w seat the rider on that
// horse, provided the horse is drawn first. A standing horse has its origin 4 units higher, and
// the rider would sit too low on it.
void drawRider(cairo_t* cr, double x, double groundY, double w, colour silks, colour cap, double line) {
    cairo_save(cr);
    const double s = w / 100.0;
    cairo_translate(cr, x, groundY - 58 * s);
    cairo_scale(cr, s, s);
    // Outlines keep their pixel width whatever the figure's scale.
    auto litInPixels = [&](colour fill, double strength) {
        cairo_save(cr);
        cairo_identity_matrix(cr);
        litShape(cr, fill, line, strength);
        cairo_restore(cr);
    };
    // A jockey crouched over the withers: knee, body, arm and capped head.
    cairo_new_path(cr);
    cairo_move_to(cr, 52, 18);
    cairo_curve_to(cr, 56, 26, 62, 28, 66, 24);
    cairo_line_to(cr, 60, 16);
    cairo_close_path(cr);
    litInPixels(hexColour(0xf2f0e8), 0.2);
    cairo_new_path(cr);
    cairo_move_to(cr, 46, 14);
    cairo_curve_to(cr, 52, 4, 62, 2, 70, 6);
    cairo_line_to(cr, 66, 14);
    cairo_curve_to(cr, 60, 12, 54, 14, 50, 18);
    cairo_close_path(cr);
    litInPixels(silks, 0.3);
    cairo_new_path(cr);
    cairo_arc(cr, 72, 2, 4.5, 0, 2 * M_PI);
    litInPixels(cap, 0.3);
    cairo_new_path(cr);
    cairo_move_to(cr, 66, 8);
    cairo_line_to(cr, 78, 12);
    setColour(cr, palette::ink);
    // The arm is a plain stroke in grid units, so unlike the outlines its thickness grows with w.
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}
