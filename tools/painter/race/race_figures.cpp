/*
 * Paints a runner with cairo from a ready pose: drawHorse lays down the horse and its saddle
 * cloth, drawJockey the rider, meant for a separate picture. Poses measure height upward from the
 * bottom of the box while cairo counts y downward, so points pass through Y on their way to cairo.
 * Y reads the shared boxH, which both entry points set before drawing anything, so only one figure
 * can be in progress at a time. Depth comes purely from paint order, far parts first and near
 * parts last, so moving a step changes what covers what.
 */
#include "race_figures.h"

#include <cmath>
#include <vector>

#include "../categories/silks.h"
#include "painter/colour.h"
#include "painter/shapes.h"

using raceModel::horsePose;
using raceModel::point;

namespace {

// blackPoints chooses the near lower legs: the points colour when true, a shade of the body when
// false. The far lower legs use points in both cases.
struct coatLook {
    colour body, points, mane;
    bool dapples, blackPoints;
};

// Coat numbers of the frame folders; the same base colours as the portraits.
coatLook coatLookOf(int coat) {
    // Numbers other than 1 to 3 take the default look, so coat 4 has no case of its own.
    switch (coat) {
        case 1: return {hexColour(0x4a2e1e), hexColour(0x140e0a), hexColour(0x100b08), false, true};
        case 2: return {hexColour(0xb0602a), lit(hexColour(0xb0602a), -0.2), hexColour(0x8a4a22), false, false};
        case 3: return {hexColour(0xa6a8aa), hexColour(0x4a4b4e), hexColour(0x6a6b6e), true, false};
        default: return {hexColour(0x8a4a22), hexColour(0x1a1210), hexColour(0x15100c), false, true};
    }
}

// Both entry points overwrite this starting value before Y is first used.
int boxH = 118;
// Turns a height into a cairo y: in a box 118 high, height 0 is y 118 at the bottom edge and
// height 100 is y 18.
double Y(double h) { return boxH - h; }
void moveTo(cairo_t* cr, point p) { cairo_move_to(cr, p.x, Y(p.h)); }
void lineTo(cairo_t* cr, point p) { cairo_line_to(cr, p.x, Y(p.h)); }
point add(point a, point b) { return {a.x + b.x, a.h + b.h}; }
point scale(point a, double k) { return {a.x * k, a.h * k}; }
point sub(point a, point b) { return {a.x - b.x, a.h - b.h}; }
// Two coinciding points have no direction; {1, 0} stands in so that no caller divides by zero.
point unit(point a) {
    const double l = std::hypot(a.x, a.h);
    return l < 1e-9 ? point{1, 0} : point{a.x / l, a.h / l};
}
// A quarter turn to the left with heights upward: {1, 0} becomes {0, 1}. Along a line drawn left
// to right the normal therefore points up, and a negative scale reaches the underside.
point normal(point u) { return {-u.h, u.x}; }

// A smooth closed path through the points (Catmull-Rom as Béziers).
void smoothClosed(cairo_t* cr, const std::vector<point>& p) {
    // The indices wrap round, so the last point curves back into the first. The list must not be
    // empty, because p[0] is read at once.
    const size_t n = p.size();
    moveTo(cr, p[0]);
    for (size_t i = 0; i < n; ++i) {
        const point& a = p[(i + n - 1) % n];
        const point& b = p[i];
        const point& c = p[(i + 1) % n];
        const point& d = p[(i + 2) % n];
        // The tangent at b is half of c - a and a Bézier control sits a third along it, hence 1/6.
        // With x at 0, 6, 12 and 18 for a to d, the controls fall at 8 and 10, evenly between 6
        // and 12.
        const point c1 = add(b, scale(sub(c, a), 1 / 6.0));
        const point c2 = sub(c, scale(sub(d, b), 1 / 6.0));
        cairo_curve_to(cr, c1.x, Y(c1.h), c2.x, Y(c2.h), c.x, Y(c.h));
    }
    cairo_close_path(cr);
}

// The stroke takes in whatever path is still open on cr, so callers must have filled, stroked or
// cleared theirs first. The colour, width and round cap stay set afterwards.
void segment(cairo_t* cr, point a, point b, double width, colour c) {
    setColour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    moveTo(cr, a);
    lineTo(cr, b);
    cairo_stroke(cr);
}

// An outlined segment: ink under the fill.
void limb(cairo_t* cr, point a, point b, double width, colour c) {
    // The extra 1.6 leaves a rim of 0.8 on each side: a limb 10 wide gets ink 11.6 wide.
    segment(cr, a, b, width + 1.6, withAlpha(palette::ink, 0.85));
    segment(cr, a, b, width, c);
}

// Works from the top down, each part overlapping the end of the one before, so the joints show no
// gaps. The hoof comes last and hides the end of the pastern.
void drawLeg(cairo_t* cr, const raceModel::legPose& L, bool fore, colour body, colour lower, colour hoof) {
    limb(cr, L.top, L.joint, fore ? 10 : 12, body);
    limb(cr, L.joint, L.fetlock, fore ? 5 : 5.5, lower);
    // The pastern ends inside the hoof, so nothing pokes below the sole.
    limb(cr, L.fetlock, add(L.hoof, scale(unit(sub(L.fetlock, L.hoof)), 4.0)), 4.2, lower);
    // The hoof: a wedge whose sole is the hoof point, flat on the ground when
    // it bears weight, along the pastern in the air.
    point up = unit(sub(L.fetlock, L.hoof));
    // The quarter turn of up can point either way along the sole; flipping it when x is negative
    // keeps the toe to the right, the way the horse faces.
    point fwd = {up.h, -up.x};
    if (fwd.x < 0) fwd = scale(fwd, -1);
    if (L.planted) up = {0, 1}, fwd = {1, 0};
    cairo_new_path(cr);
    // The sole runs from 2.5 behind the hoof point to 3.2 ahead, the top only to 1.2 ahead, which
    // gives the front its slope. At 4.5 high it covers the pastern's end, 4.0 up.
    moveTo(cr, add(L.hoof, scale(fwd, -2.5)));
    lineTo(cr, add(L.hoof, scale(fwd, 3.2)));
    lineTo(cr, add(L.hoof, add(scale(up, 4.5), scale(fwd, 1.2))));
    lineTo(cr, add(L.hoof, add(scale(up, 4.5), scale(fwd, -2.5))));
    cairo_close_path(cr);
    setColour(cr, hoof);
    cairo_fill(cr);
}

std::vector<point> trunkOutline(const horsePose& p) {
    // Pairs in the trunk's own axes, along and up, so the outline tilts and moves with the pose.
    // They run back along the top and return underneath; smoothClosed joins neighbours, so the
    // order must follow the edge.
    static const double pts[][2] = {{26, 13}, {12, 10}, {-6, 9},  {-22, 11}, {-36, 11}, {-44, 5},
                                    {-46, -4}, {-40, -14}, {-28, -15}, {-10, -20}, {10, -21},
                                    {26, -18}, {38, -10}, {43, 0},   {40, 8}};
    std::vector<point> out;
    for (const auto& q : pts) out.push_back(raceModel::trunkPoint(p, q[0], q[1]));
    return out;
}

}  // namespace

void drawHorse(cairo_t* cr, const horsePose& p, int coat, int boxHeight) {
    // Must come before the first leg, since every height below goes through Y.
    boxH = boxHeight;
    const coatLook look = coatLookOf(coat);
    // A much stronger shift than the -0.08 of the near lower legs, so that the two pairs of legs
    // can be told apart where they cross.
    const colour far = lit(look.body, -0.32);
    const colour farLower = look.blackPoints ? lit(look.points, -0.1) : lit(look.points, -0.25);
    const colour nearLower = look.blackPoints ? look.points : lit(look.body, -0.08);
    const colour hoof = hexColour(0x2a2420);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

    // Far legs behind the body.
    drawLeg(cr, p.leg[raceModel::farHind], false, far, farLower, hoof);
    drawLeg(cr, p.leg[raceModel::farFore], true, far, farLower, hoof);

    // Tail.
    {
        // Both control points share this spot, 4 below the middle of the tail, so the strands sag.
        // They narrow from 5.0 to 3.7 to 2.4, and each ends 2 further right and 3 lower than the
        // last.
        const point mid = add(scale(add(p.tailRoot, p.tailTip), 0.5), {0, -4});
        setColour(cr, look.mane);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int k = 0; k < 3; ++k) {
            cairo_set_line_width(cr, 5.0 - k * 1.3);
            moveTo(cr, p.tailRoot);
            cairo_curve_to(cr, mid.x, Y(mid.h - k * 2), mid.x, Y(mid.h - k * 2), p.tailTip.x + k * 2,
                           Y(p.tailTip.h - k * 3));
            cairo_stroke(cr);
        }
    }

    // Neck and head as one shape with the body.
    const point hu = unit(sub(p.nose, p.poll));
    const point hn = normal(hu);  // toward the forehead
    // Lifts the middle of the neck 9 units to its upper side. With the neck base at (0, 0) and the
    // poll at (30, 40) the normal is (-0.8, 0.6), so the crest lands at (7.8, 25.4).
    const point crest = add(scale(add(p.neckBase, p.poll), 0.5), scale(normal(unit(sub(p.poll, p.neckBase))), 9));
    const point throat = add(p.poll, add(scale(hu, 6), scale(hn, -8)));
    const point jaw = add(p.poll, add(scale(hu, 12), scale(hn, -9)));
    const point muzzleLow = add(p.nose, add(scale(hu, -2), scale(hn, -5)));
    const point muzzleTop = add(p.nose, scale(hn, 2));
    const point forehead = add(p.poll, add(scale(hu, 8), scale(hn, 4)));
    const point chest = raceModel::trunkPoint(p, 42, -2);
    const point withers = raceModel::trunkPoint(p, 24, 13);
    // The negative scale takes the other side of the chest-to-throat line: with the throat
    // straight above the chest, the point shifts 4 to the right.
    const point neckLow = add(scale(add(chest, throat), 0.5), scale(normal(unit(sub(throat, chest))), -4));

    cairo_new_path(cr);
    smoothClosed(cr, trunkOutline(p));
    // Filling uses up the current path, and the body outline is needed again as the clip for the
    // dapples. Both copies belong to this function until cairo_path_destroy.
    cairo_path_t* body = cairo_copy_path(cr);
    cairo_new_path(cr);
    moveTo(cr, withers);
    cairo_curve_to(cr, crest.x, Y(crest.h), crest.x, Y(crest.h), p.poll.x, Y(p.poll.h + 2));
    lineTo(cr, forehead);
    lineTo(cr, muzzleTop);
    cairo_curve_to(cr, p.nose.x + hu.x * 3, Y(p.nose.h + hu.h * 3), muzzleLow.x + hu.x * 2,
                   Y(muzzleLow.h + hu.h * 2), muzzleLow.x, Y(muzzleLow.h));
    lineTo(cr, jaw);
    lineTo(cr, throat);
    cairo_curve_to(cr, neckLow.x, Y(neckLow.h), neckLow.x, Y(neckLow.h), chest.x, Y(chest.h));
    cairo_close_path(cr);
    cairo_path_t* neck = cairo_copy_path(cr);

    auto fillShape = [&](cairo_path_t* path) {
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        // The gradient hangs on the trunk's height, not on the shape being filled, so neck and
        // body have the same colour at the same height and meet without a step. At a trunk height
        // of 70 in a box of 118 it runs from y 18 to y 72.
        const double top = Y(p.trunk.h + 30), bottom = Y(p.trunk.h - 24);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
        const colour hi = lit(look.body, 0.22), lo = lit(look.body, -0.25);
        cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
        cairo_pattern_add_color_stop_rgb(g, 0.45, look.body.r, look.body.g, look.body.b);
        cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        // cairo holds its own reference while the pattern is the source, so this releases only
        // ours.
        cairo_pattern_destroy(g);
        setColour(cr, withAlpha(palette::ink, 0.85));
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    };
    // The neck goes first so that the body covers the neck's lower outline.
    fillShape(neck);
    fillShape(body);
    // Fill the seam between neck and body again without its outline.
    cairo_new_path(cr);
    const point seamA = raceModel::trunkPoint(p, 30, 9), seamB = raceModel::trunkPoint(p, 36, -4);
    segment(cr, seamA, seamB, 8, look.body);

    if (look.dapples) {
        // The clip keeps the spots inside the body. Without the save and restore it would also cut
        // off the head, cloth and near legs drawn later.
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_append_path(cr, body);
        cairo_clip(cr);
        static const double spots[][3] = {{-30, 4, 3.2}, {-22, -4, 3.6}, {-14, 4, 3.0}, {-6, -8, 3.4},
                                          {2, 2, 2.8},   {10, -10, 3.2}, {-36, -6, 2.6}, {-18, -12, 2.8},
                                          {18, -4, 2.6}, {-26, 8, 2.4},  {-8, 8, 2.2},  {26, -10, 2.6}};
        for (const auto& s : spots) {
            const point c = raceModel::trunkPoint(p, s[0], s[1]);
            setColour(cr, withAlpha(lit(look.body, 0.45), 0.7));
            cairo_arc(cr, c.x, Y(c.h), s[2], 0, 2 * M_PI);
            cairo_fill(cr);
            setColour(cr, withAlpha(lit(look.body, -0.3), 0.35));
            cairo_set_line_width(cr, 0.9);
            // The ring sits just off the pale disc: for a radius of 3.2 it is centred on 4.0 and
            // 0.9 wide, so it covers 3.55 to 4.45.
            cairo_arc(cr, c.x, Y(c.h), s[2] + 0.8, 0, 2 * M_PI);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
    }
    cairo_path_destroy(body);
    cairo_path_destroy(neck);

    // Mane along the crest, ear, eye, nostril, bridle.
    {
        setColour(cr, look.mane);
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        moveTo(cr, withers);
        // Follows the neck's top curve one unit higher, so the mane stands on the outline.
        cairo_curve_to(cr, crest.x, Y(crest.h + 1), crest.x, Y(crest.h + 1), p.poll.x, Y(p.poll.h + 3));
        cairo_stroke(cr);
        const point earTip = add(p.poll, add(scale(hu, -5), scale(hn, 8)));
        setColour(cr, lit(look.body, -0.1));
        moveTo(cr, add(p.poll, scale(hu, 3)));
        lineTo(cr, earTip);
        lineTo(cr, add(p.poll, scale(hn, 2)));
        cairo_close_path(cr);
        cairo_fill_preserve(cr);
        setColour(cr, palette::ink);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        setColour(cr, palette::ink);
        cairo_arc(cr, p.eye.x, Y(p.eye.h), 1.6, 0, 2 * M_PI);
        cairo_fill(cr);
        const point nostril = add(p.nose, add(scale(hu, -3), scale(hn, -1)));
        cairo_arc(cr, nostril.x, Y(nostril.h), 1.1, 0, 2 * M_PI);
        cairo_fill(cr);
        if (coat == 2) {  // a chestnut's blaze
            setColour(cr, hexColour(0xf4efe6));
            cairo_set_line_width(cr, 2.2);
            // Set 1.5 in from the profile, so the white stays on the face instead of covering its
            // outline.
            moveTo(cr, add(forehead, scale(hn, -1.5)));
            lineTo(cr, add(muzzleTop, add(scale(hn, -1.5), scale(hu, -2))));
            cairo_stroke(cr);
        }
        const colour leather = hexColour(0x2b1a10);
        segment(cr, add(p.poll, scale(hn, 1)), jaw, 1.4, leather);
        // drawJockey ends the reins on this strap, using offsets from the same nose and head
        // direction; move the two together.
        segment(cr, add(p.nose, add(scale(hu, -7), scale(hn, 2))), add(p.nose, add(scale(hu, -8), scale(hn, -5))),
                1.6, leather);
    }

    // Saddle cloth, the number is printed on it: a mid tone that holds the
    // white, blue, pink and black number styles alike.
    {
        // Corners in trunk axes, in order round the edge. The number itself is not drawn here:
        // writeRaceTables places it from the pose's cloth point, so this patch has to stay around
        // that point.
        const double cloth[][2] = {{-6, 12}, {16, 12}, {16, -7}, {-6, -7}};
        cairo_new_path(cr);
        for (int i = 0; i < 4; ++i) {
            const point q = raceModel::trunkPoint(p, cloth[i][0], cloth[i][1]);
            if (i == 0) moveTo(cr, q); else lineTo(cr, q);
        }
        cairo_close_path(cr);
        setColour(cr, hexColour(0x847863));
        cairo_fill_preserve(cr);
        setColour(cr, hexColour(0xf2ead3));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        // The girth passes 4 units ahead of the cloth's front edge and the saddle lies 1 above its
        // top edge, so both leave the number's space free.
        const point g0 = raceModel::trunkPoint(p, 20, 12), g1 = raceModel::trunkPoint(p, 22, -19);
        segment(cr, g0, g1, 2.4, hexColour(0x3a2a1e));
        const point s0 = raceModel::trunkPoint(p, 0, 13), s1 = raceModel::trunkPoint(p, 18, 13);
        segment(cr, s0, s1, 3.2, hexColour(0x3a2414));
    }

    // Near legs over the body.
    drawLeg(cr, p.leg[raceModel::nearHind], false, look.body, nearLower, hoof);
    drawLeg(cr, p.leg[raceModel::nearFore], true, look.body, nearLower, hoof);
}

void drawJockey(cairo_t* cr, const horsePose& p, int group, int boxHeight) {
    // Pass the same pose and box height as for the horse, or the two pictures will not line up
    // when laid over each other.
    boxH = boxHeight;
    const silksDesign& s = silksOf(group);
    const raceModel::riderPose& r = p.rider;
    const colour skin = hexColour(0xe2b48e), boot = hexColour(0x17120e), breeches = hexColour(0xf4f2ea);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // A thrown rider has let go, so only the reins are left out; the body is still drawn from the
    // rider's own points.
    if (!r.thrown) {
        // Reins from the hands to the bit.
        const point hu = unit(sub(p.nose, p.poll));
        const point bit = add(p.nose, add(scale(hu, -7), scale(normal(hu), -3)));
        segment(cr, r.hand, bit, 1.1, hexColour(0x3a2414));
    }
    // Boot, breeches, jersey and sleeves follow in this order so that each covers the end of the
    // one before.
    limb(cr, r.foot, r.knee, 4.6, boot);
    limb(cr, r.knee, r.hip, 6.2, breeches);
    // Jersey: the main colour, the design's second colour in its pattern.
    limb(cr, r.hip, r.shoulder, 10, s.main);
    {
        const point u = unit(sub(r.shoulder, r.hip)), n = normal(u);
        cairo_save(cr);
        cairo_new_path(cr);
        // The clip is 5 to each side, exactly the half width of the jersey's fill, so the pattern
        // leaves the ink rim alone. The bands below reach out to 6, and their round ends are cut
        // off here.
        const point a = add(r.hip, scale(n, 5)), b = add(r.shoulder, scale(n, 5));
        const point c = add(r.shoulder, scale(n, -5)), d = add(r.hip, scale(n, -5));
        moveTo(cr, add(a, scale(u, -2)));
        lineTo(cr, add(b, scale(u, 2)));
        lineTo(cr, add(c, scale(u, 2)));
        lineTo(cr, add(d, scale(u, -2)));
        cairo_close_path(cr);
        cairo_clip(cr);
        if (s.pattern == 1) {
            // Fractions of the way from hip to shoulder: on a back 20 long the hoops sit 4.4, 11
            // and 17.6 from the hip.
            for (double t : {0.22, 0.55, 0.88}) {
                const point m = add(r.hip, scale(sub(r.shoulder, r.hip), t));
                segment(cr, add(m, scale(n, 6)), add(m, scale(n, -6)), 3.4, s.second);
            }
        } else if (s.pattern == 2) {
            segment(cr, add(r.shoulder, scale(n, 6)), add(r.hip, scale(n, -6)), 3.6, s.second);
        } else if (s.pattern == 3) {
            const point m = add(r.hip, scale(sub(r.shoulder, r.hip), 0.55));
            setColour(cr, s.second);
            cairo_arc(cr, m.x, Y(m.h), 3.4, 0, 2 * M_PI);
            cairo_fill(cr);
        } else {
            // Pattern 0 and any number above 3 get one thin hoop; pattern 0 also has its sleeves
            // in the second colour.
            const point m = add(r.hip, scale(sub(r.shoulder, r.hip), 0.6));
            segment(cr, add(m, scale(n, 6)), add(m, scale(n, -6)), 2.2, s.second);
        }
        cairo_restore(cr);
    }
    const colour sleeve = s.pattern == 0 ? s.second : s.main;
    limb(cr, r.shoulder, r.elbow, 4.2, sleeve);
    limb(cr, r.elbow, r.hand, 3.8, sleeve);
    setColour(cr, hexColour(0xf0f0f0));
    cairo_arc(cr, r.hand.x, Y(r.hand.h), 2.0, 0, 2 * M_PI);
    cairo_fill(cr);
    if (r.whip) segment(cr, r.hand, r.whipTip, 1.3, palette::ink);
    // Head: skin, then the cap in the colours with its peak forward.
    const point face = add(r.head, {2.2, -1.6});
    setColour(cr, skin);
    cairo_arc(cr, face.x, Y(face.h), 3.6, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_new_path(cr);
    // Angles grow clockwise on screen because y points down, so this sweeps from the left over the
    // top to the right. The 0.05 of pi at each end carries it 9 degrees below the middle, and
    // closing the path draws the straight lower edge.
    cairo_arc(cr, r.head.x, Y(r.head.h), 4.8, M_PI * 0.95, M_PI * 2.05);
    cairo_close_path(cr);
    setColour(cr, s.main);
    cairo_fill_preserve(cr);
    setColour(cr, palette::ink);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    segment(cr, add(r.head, {-1, 4.2}), add(r.head, {1, 4.6}), 2.2, s.second);
    segment(cr, add(r.head, {3, 0.6}), add(r.head, {7.5, 0.2}), 1.6, s.main);
    segment(cr, add(r.head, {1.5, -1.2}), add(r.head, {5.2, -1.2}), 1.4, hexColour(0x20262c));
}
