// The race view's fixed pictures: the scenery layers (tiling at the screen
// width), stalls, posts, stands, banners, fences, weather, signs, the heads-up
// display, panel icons, the ride pieces and approach cues.
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "../categories/scenery.h"
#include "painter/shapes.h"
#include "painter/text.h"
#include "race_art.h"

namespace {

// The size of the layers that tile: turf, trees and rain use both numbers, while the ground and
// rail strips write the same 1024 in their own entries. Several steps below rely on dividing 1024
// exactly (8 px hill steps, 64 px stripes, 64 px rail posts), so a new width must keep those
// divisions whole or the seam will show.
constexpr int layerW = 1024, layerH = 458;

using drawFn = std::function<void(paintCanvas&, paintRandom&)>;

// Draws fn at x offsets -w, 0 and +w so whatever crosses an edge comes back
// on the other: the picture tiles.
void tiled(cairo_t* cr, double w, const std::function<void()>& fn) {
    // One copy on either side is enough as long as a shape overhangs the edge by less than w. fn
    // runs three times, so random values must be drawn before the call and captured; drawing them
    // inside would give the copies different shapes and break the seam. fn must also finish its
    // own path, because cairo_save and cairo_restore keep the graphics state but not the path.
    for (int k = -1; k <= 1; ++k) {
        cairo_save(cr);
        cairo_translate(cr, k * w, 0);
        fn();
        cairo_restore(cr);
    }
}

// Grain that repeats every w pixels across (a hash of the column mod w).
void tiledGrain(paintCanvas& c, int y0, int y1, double amount, std::uint32_t salt) {
    cairo_surface_t* s = c.surface();
    // Cairo may hold drawing it has not yet written to memory, so the surface is flushed before
    // the pixels are touched directly, and marked dirty afterwards so that cairo does not go on
    // using stale contents.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = y0; y < y1 && y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            // The column is taken modulo layerW, so column 1024 would get the same noise as column
            // 0. The salt gives pictures of the same size different grain.
            std::uint32_t h = (static_cast<std::uint32_t>(x % layerW) * 73856093u) ^ (static_cast<std::uint32_t>(y) * 19349663u) ^ salt;
            h ^= h >> 13;
            h *= 0x5bd1e995u;
            h ^= h >> 15;
            // The low byte of the hash becomes -128 to 127, and is then scaled so that amount 1
            // would mean about 40 levels either way. With amount 0.35 a byte of 0 gives -14 and a
            // byte of 255 gives 13, since the result is cut to a whole number.
            const int d = static_cast<int>((h & 255) - 128) * amount / 128.0 * 40;
            unsigned char* p = data + y * stride + x * 4;
            // Fully transparent pixels are left alone, so the grain cannot put colour where
            // nothing was painted.
            if (p[3] == 0) continue;
            // The pixels are premultiplied, so the step is scaled by alpha and the result clamped
            // to alpha: a colour byte above its alpha is not a valid cairo pixel. At alpha 128 a
            // step of 14 becomes 7. The same step goes to all three colour bytes, which changes
            // the brightness and hardly the hue.
            for (int k = 0; k < 3; ++k) p[k] = static_cast<unsigned char>(std::clamp(p[k] + d * p[3] / 255, 0, static_cast<int>(p[3])));
        }
    cairo_surface_mark_dirty(s);
}

// The light and dark colours are the two mown stripes of the track. The far colour fills the
// ground beyond it and, darkened, the hills.
struct goingLook {
    colour light, dark, far;
};
// 1 heavy or soft (deep, dark), 2 good, 3 firm (pale, dry), 4 all-weather (sand).
goingLook goingOf(int band) {
    // Band 4 has no case of its own: it takes the default, and so would a number outside 1 to 4.
    switch (band) {
        case 1: return {hexColour(0x4f7f34), hexColour(0x3f6b2a), hexColour(0x52703e)};
        case 2: return {hexColour(0x6fa046), hexColour(0x5a8c38), hexColour(0x6c8f52)};
        case 3: return {hexColour(0x97ac56), hexColour(0x849a48), hexColour(0x8c9a62)};
        default: return {hexColour(0xb09870), hexColour(0xa58d66), hexColour(0x7f8c5a)};
    }
}

// Sky down to the far side, the far rail around y 118, the track striped to
// the layer's foot.
void drawTurf(paintCanvas& c, paintRandom& rnd, int band, bool gallops) {
    // Painting runs from back to front, each layer covering the foot of the one behind: sky,
    // hills, far grass, striped track, ground marks, then the hedge or the rail. The grain comes
    // last because it alters finished pixels.
    cairo_t* cr = c.cr();
    const goingLook g = goingOf(band);
    skyGradient(cr, layerW, 70, hexColour(band == 1 ? 0x8a98a8 : 0x7eb2dc), hexColour(band == 1 ? 0xc4ccd2 : 0xd6e6ee));
    tiled(cr, layerW, [&] {
        paintRandom hr = paintRandom::forName("far hills", static_cast<std::uint64_t>(band));
        cairo_move_to(cr, 0, 70);
        // The two waves make 3 and 7 whole turns across the layer, so the ridge has the same
        // height at x 0 and x 1024 and joins up. Its top stays between y 47 and y 69. The shape is
        // closed down at y 90, and the far grass then hides everything below y 70.
        for (int x = 0; x <= layerW; x += 8)
            cairo_line_to(cr, x, 58 + 7 * std::sin(x * 2 * M_PI / layerW * 3) + 4 * std::sin(x * 2 * M_PI / layerW * 7 + 1));
        cairo_line_to(cr, layerW, 90);
        cairo_line_to(cr, 0, 90);
        cairo_close_path(cr);
        setColour(cr, lit(g.far, -0.15));
        cairo_fill(cr);
        (void)hr;
    });
    // The far side's grass, then the track.
    cairo_rectangle(cr, 0, 70, layerW, 50);
    setColour(cr, g.far);
    cairo_fill(cr);
    // The count and the 64 px width must multiply to 1024, and the count must be even, so that
    // light stripe 15 meets dark stripe 0 at the seam.
    const int stripes = 16;
    for (int s = 0; s < stripes; ++s) {
        // Mown stripes slanting toward the viewer, 64 px a stripe, tiling.
        tiled(cr, layerW, [&] {
            // The foot of a stripe lies 40 px left of its top. Stripe 0 therefore runs from x -40
            // to 24 at the bottom, and its copy one layer to the right fills the corner from 984
            // to 1024.
            const double x = s * 64.0;
            cairo_move_to(cr, x, 120);
            cairo_line_to(cr, x + 64, 120);
            cairo_line_to(cr, x + 64 - 40, layerH);
            cairo_line_to(cr, x - 40, layerH);
            cairo_close_path(cr);
            setColour(cr, s % 2 ? g.light : g.dark);
            cairo_fill(cr);
        });
    }
    // Going shows on the ground: hoof-churned divots when soft, sand ripples on all-weather.
    if (band == 1 || band == 4) {
        for (int i = 0; i < 260; ++i) {
            // The position is drawn outside the tiled call, so the three copies of a mark agree.
            const double x = rnd.range(0, layerW), y = rnd.range(130, layerH - 6);
            tiled(cr, layerW, [&] {
                cairo_save(cr);
                cairo_translate(cr, x, y);
                cairo_scale(cr, 1, 0.4);
                cairo_arc(cr, 0, 0, band == 1 ? 2.5 : 4, 0, 2 * M_PI);
                // The squashed scale applies while the arc is being built. Restoring before the
                // fill keeps the ellipse, because the path is not part of the saved state. A
                // radius of 2.5 gives a mark 5 px wide and 2 px high, flattened as if seen along
                // the ground.
                cairo_restore(cr);
                setColour(cr, withAlpha(band == 1 ? hexColour(0x3a2e1c) : hexColour(0x7a6440), 0.35));
                cairo_fill(cr);
            });
        }
    }
    if (gallops) {
        // Home gallops: a woodchip strip between hedges, no stands or crowd.
        cairo_rectangle(cr, 0, 200, layerW, 200);
        // The strip is partly transparent, so the mown stripes still show faintly through it.
        setColour(cr, withAlpha(hexColour(0x8a6a44), 0.55));
        cairo_fill(cr);
        tiled(cr, layerW, [&] {
            // The circles are 26 px wide but 22 px apart, so they overlap into one bumpy hedge
            // top. The last one is centred at x 1023 and spills over the edge, where the tiled
            // copy picks it up. The rectangle painted next fills the gaps below and covers the
            // line at y 120 where the track begins.
            for (int x = 0; x < layerW; x += 22) {
                setColour(cr, hexColour(0x2f5626));
                cairo_arc(cr, x + 11, 112, 13, 0, 2 * M_PI);
                cairo_fill(cr);
            }
        });
        cairo_rectangle(cr, 0, 108, layerW, 14);
        setColour(cr, hexColour(0x2f5626));
        cairo_fill(cr);
    } else {
        tiled(cr, layerW, [&] { runningRail(cr, 0, layerW, 118, 10, 64, 2.5); });
    }
    // The grain starts at y 70, which leaves the sky smooth. The salt differs for each of the
    // eight turf pictures: band 2 gives 1954 on the course and 1955 on the gallops.
    tiledGrain(c, 70, layerH, 0.35, static_cast<std::uint32_t>(band * 977 + gallops));
}

// The trees come from a generator named after the band, not from the one passed in, so their
// layout does not depend on the picture's own generator. Bands 1 and 2 share a leaf colour but are
// seeded apart.
void drawTrees(paintCanvas& c, paintRandom&, int band) {
    cairo_t* cr = c.cr();
    const colour leaf = band == 3 ? hexColour(0x4d6a2e) : band == 4 ? hexColour(0x2e4f2a) : hexColour(0x2c5a2a);
    paintRandom r = paintRandom::forName("tree line", static_cast<std::uint64_t>(band));
    for (int i = 0; i < 26; ++i) {
        // The 26 trees stand about 39 px apart, moved by up to 10 px, so they look irregular
        // without leaving large gaps. Taller trees start a little higher: size 20 puts the top of
        // the trunk at y 66 and its foot at y 84.
        const double x = i * (layerW / 26.0) + r.range(-10, 10), s = r.range(16, 28), y = 72 - s * 0.3;
        const colour fill = lit(leaf, r.range(-0.12, 0.12));
        tiled(cr, layerW, [&] {
            setColour(cr, hexColour(0x4a3522));
            cairo_rectangle(cr, x - 2, y, 4, 18);
            cairo_fill(cr);
            for (int k = 0; k < 3; ++k) {
                // Three overlapping circles make the crown, the middle one raised. At size 20 they
                // have a radius of 11 and sit 9 px apart. They form one path, so the fill merges
                // them into a single mass, and the preserved path then serves for the outline.
                cairo_arc(cr, x + (k - 1) * s * 0.45, y - s * 0.4 + (k == 1 ? -s * 0.35 : 0), s * 0.55, 0, 2 * M_PI);
            }
            setColour(cr, fill);
            cairo_fill_preserve(cr);
            setColour(cr, withAlpha(palette::ink, 0.5));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            // A small paler patch on the upper left of the crown gives it a lit side.
            setColour(cr, withAlpha(lit(fill, 0.3), 0.6));
            cairo_arc(cr, x - s * 0.3, y - s * 0.75, s * 0.22, 0, 2 * M_PI);
            cairo_fill(cr);
        });
    }
}

// The near rail along the layer's foot: white plastic running rail on posts.
void drawRail(paintCanvas& c, bool blank) {
    // The blank version returns before drawing anything but is still listed as a picture, with the
    // same size as the real rail.
    if (blank) return;
    cairo_t* cr = c.cr();
    tiled(cr, layerW, [&] {
        for (int x = 0; x < layerW; x += 64) {
            setColour(cr, hexColour(0xf2f2ee));
            // A post starts at y 8, inside the rail's 2 to 10 band. The rail is painted after the
            // posts and hides their tops.
            cairo_rectangle(cr, x + 30, 8, 5, c.height() - 8);
            cairo_fill(cr);
            setColour(cr, withAlpha(palette::ink, 0.45));
            cairo_rectangle(cr, x + 34, 8, 1, c.height() - 8);
            cairo_fill(cr);
        }
    });
    cairo_rectangle(cr, 0, 2, layerW, 8);
    fillVertical(cr, 2, 10, hexColour(0xffffff), hexColour(0xc8c8c4));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 10, layerW, 1);
    setColour(cr, withAlpha(palette::ink, 0.6));
    cairo_fill(cr);
}

// The strip under the track: the infield's grass darkening into the panel
// the positions, minimap and title sit on.
void drawGround(paintCanvas& c, bool ride) {
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, c.width(), c.height());
    fillVertical(cr, 0, c.height(), hexColour(0x355c2a), hexColour(0x0f2216));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 0, c.width(), 3);
    setColour(cr, hexColour(0xe8e8e2));
    cairo_fill(cr);
    // This one colour serves both of the next two panels, so it has to be set before the first of
    // them.
    setColour(cr, withAlpha(palette::deepGreen, 0.55));
    roundedRect(cr, 8, 40, 540, 268, 6);
    cairo_fill(cr);
    // The flat version has one wide panel from x 560 to 1016. The ride version narrows it to end
    // at 690 and adds a navy panel from 698, which also ends at 1016, so the right margin is 8 px
    // in both.
    roundedRect(cr, 560, 40, ride ? 130 : 456, 268, 6);
    cairo_fill(cr);
    if (ride) {
        roundedRect(cr, 698, 54, 318, 254, 6);
        setColour(cr, withAlpha(palette::navy, 0.6));
        cairo_fill(cr);
    }
    tiledGrain(c, 0, c.height(), 0.25, ride ? 77u : 78u);
}

// The drawing assumes a picture 126 px wide: the uprights stand at 0 to 6 and 120 to 126, and the
// rails fill the 114 px between them. Later parts lie over earlier ones, so the blue pad covers
// the upright and rungs on the right, and the beam's outline comes last.
void gateDraw(paintCanvas& c) {
    cairo_t* cr = c.cr();
    const colour steel = hexColour(0xd7dbe0), shade = hexColour(0x7d858e);
    // The top beam, the back and front gates, the padded partition at the foot.
    cairo_rectangle(cr, 0, 0, 126, 7);
    fillVertical(cr, 0, 7, steel, shade);
    cairo_fill(cr);
    for (double x : {0.0, 120.0}) {
        cairo_rectangle(cr, x, 0, 6, 120);
        fillHorizontal(cr, x, x + 6, steel, shade);
        cairo_fill(cr);
    }
    for (double y = 16; y < 110; y += 16) {
        setColour(cr, withAlpha(shade, 0.9));
        cairo_rectangle(cr, 120, y, 6, 3);
        cairo_fill(cr);
        cairo_rectangle(cr, 0, y, 6, 3);
        cairo_fill(cr);
    }
    // The side rail between stalls at the runners' elbows, and the padded
    // front doors (open gaps show the horse).
    cairo_rectangle(cr, 6, 58, 114, 3);
    setColour(cr, withAlpha(steel, 0.9));
    cairo_fill(cr);
    cairo_rectangle(cr, 6, 61, 114, 1);
    setColour(cr, withAlpha(shade, 0.9));
    cairo_fill(cr);
    roundedRect(cr, 118, 20, 8, 60, 2);
    setColour(cr, hexColour(0x2a5a8a));
    cairo_fill_preserve(cr);
    setColour(cr, palette::ink);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    setColour(cr, palette::ink);
    // The half-pixel offset puts a 1 px line on pixel centres, so it stays sharp instead of
    // spreading over two rows. The line width is still the 1 set for the pad above.
    cairo_rectangle(cr, 0.5, 0.5, 125, 7);
    cairo_stroke(cr);
}

// The strip holds ten frames, 30 px wide, so frame k starts at 30 times k and the picture must be
// 300 px wide. Frames 0 to 8 carry a number on a red board and frame 9 a dash on a white one. The
// post is drawn first, so the board overlaps its top.
void postStrip(paintCanvas& c, bool metric) {
    cairo_t* cr = c.cr();
    for (int k = 0; k < 10; ++k) {
        const double x = k * 30.0;
        cairo_rectangle(cr, x + 13, 18, 4, 32);
        setColour(cr, hexColour(0xf4f4f0));
        cairo_fill_preserve(cr);
        setColour(cr, palette::ink);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        roundedRect(cr, x + 2, 1, 26, 18, 3);
        setColour(cr, k == 9 ? hexColour(0xf4f4f0) : palette::red);
        cairo_fill_preserve(cr);
        setColour(cr, palette::ink);
        cairo_stroke(cr);
        std::string label;
        if (k == 9) label = "";
        else if (metric) label = std::to_string(k * 200);
        else label = std::to_string(k);
        if (!metric && k == 0) label = "0";
        // From frame 5 the metric labels have four digits (1000 and up), so they drop from size 14
        // to 10 to fit the 26 px board.
        if (k < 9) drawText(cr, typeFace::condensed, metric && k >= 5 ? 10 : 14, x + 15, 15, label, palette::white, textAlign::centre);
        else drawText(cr, typeFace::condensed, 12, x + 15, 15, "-", palette::ink, textAlign::centre);
    }
}

void box(paintCanvas& c, colour fill, double r = 3) {
    // The box is inset by half a pixel and made 1 px smaller than the canvas, which keeps its
    // outline on whole pixels and inside the picture.
    bevelBox(c.cr(), 0.5, 0.5, c.width() - 1, c.height() - 1, r, fill, 1.5, 1);
}

void label(paintCanvas& c, const std::string& text, double size, colour fill, colour ink, typeFace face = typeFace::sans) {
    box(c, fill);
    // The text is placed by its baseline, so 0.36 of the size is added to the middle of the box to
    // centre capitals by eye. In a 20 px high box at size 11 the baseline falls at about y 14.
    drawText(c.cr(), face, size, c.width() / 2.0, c.height() / 2.0 + size * 0.36, text, ink, textAlign::centre);
}

// The arrow is built pointing right and then turned about its centre. As y grows downward, an
// angle of 0 points right, pi left, minus half pi up and plus half pi down. Size s puts the tip s
// ahead of the centre and the barbs 0.6 s behind it, 0.8 s to either side.
void arrow(cairo_t* cr, double cx, double cy, double s, double angle, colour fill) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, s, 0);
    cairo_line_to(cr, -s * 0.6, -s * 0.8);
    cairo_line_to(cr, -s * 0.2, 0);
    cairo_line_to(cr, -s * 0.6, s * 0.8);
    cairo_close_path(cr);
    // The turned path survives the restore, so the shape is filled and outlined in the picture's
    // normal coordinates.
    cairo_restore(cr);
    litShape(cr, fill, 1);
}

// Names and colours are matched by position, and the banner loop reads both at n - 1 for n from 1
// to 22. Change both lists and the loop together: a name dropped while the size stays 22 would
// leave a null pointer in the last place.
const char* const sponsors[22] = {"Harrow Ales", "Kestrel Bank", "Moorfield Tea", "Ashby Motors", "Wexcombe Gin",
                                  "Larch & Sons", "Pennine Gas", "Oriel Insurance", "Fennick Feeds", "Brampton Cider",
                                  "Calder Bet", "Northgate Post", "Ravel Watches", "Sully Tyres", "Tamsin Travel",
                                  "Ulverton Mills", "Vane Press", "Welbeck Foods", "Yarrow Seeds", "Zennor Water",
                                  "Quill Paper", "Dovecote Inns"};
const std::uint32_t sponsorColours[22] = {0x7a1e2a, 0x1b2a4c, 0x1f4a33, 0xc8a04a, 0x2a2a2a, 0x6d3a1f, 0x1d5a8a,
                                          0x8a2a6a, 0x4a6a1f, 0xb8602c, 0x1f1f5a, 0xb8322c, 0x303840, 0xe3b93c,
                                          0x2a7a7a, 0x5a3a7a, 0x8a8a2a, 0x9a2a1a, 0x3a6a3a, 0x1a4a7a, 0x6a4a2a,
                                          0x4a1a3a};

void stands(paintCanvas& c, paintRandom& rnd, int kind, int n) {
    cairo_t* cr = c.cr();
    const colour body = kind == 1 ? lit(hexColour(0xc9c1ae), rnd.range(-0.1, 0.1)) : lit(hexColour(0xb8bcc4), rnd.range(-0.1, 0.1));
    // The roof colour repeats every three pictures: burgundy for 1, navy for 2, green for 3, then
    // burgundy again for 4.
    const colour roof = n % 3 == 0 ? palette::racingGreen : n % 3 == 1 ? palette::burgundy : palette::navy;
    const double w = c.width(), h = c.height();
    grandstand(cr, rnd, 4, h, w - 8, h - 6, body, roof, false);
    // The lawn edge the stands rest on.
    cairo_rectangle(cr, 0, h - 3, w, 3);
    setColour(cr, hexColour(0x4a6a3a));
    cairo_fill(cr);
    // The crowd along the front: heads in many colours.
    for (double x = 8; x < w - 8; x += 3) {
        // The random number is added to the whole 24-bit colour, not to each channel. The red byte
        // stays between 0x30 and 0xd0, while the green and blue bytes can take any value, which
        // gives a wide mix of clothes.
        const colour cc = hexColour(static_cast<std::uint32_t>(0x303030 + rnd.below(0xa0a0a0)));
        setColour(cr, cc);
        cairo_rectangle(cr, x, h - 10 - rnd.range(0, 3), 2.2, 6);
        cairo_fill(cr);
        setColour(cr, hexColour(0xe0b898));
        // The head takes its own random height instead of sharing the body's, so the gap between
        // them varies and the crowd line looks uneven.
        cairo_arc(cr, x + 1.1, h - 12 - rnd.range(0, 3), 1.2, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

// A fence is drawn in a frame 70 px wide, with x 0 on the take-off side. Nothing here clips to the
// frame, so whatever is added must stay between 0 and 70 or it will show in the neighbouring
// fence.
void fenceFrame(cairo_t* cr, int kind) {
    // A fence seen end on across every lane: a band whose top is about 70 px
    // above each lane's ground (the strip's top, y 51, is the far lane's).
    const double bottom = 407;
    const bool hurdle = kind == 2, small = kind == 3, big = kind >= 7;
    const colour brush = hurdle ? hexColour(0x9a7a42) : kind == 9 ? hexColour(0x24502a) : hexColour(0x3c6a2a);
    const double w = small ? 24 : hurdle ? 16 : big ? 40 : 32;
    // The body is centred on x 35. An ordinary fence spans 19 to 51, a hurdle 27 to 43, and the
    // big kinds from 7 up 15 to 55. The small kind starts 14 px lower, and the other parts follow
    // because they are measured from its top.
    const double x = 35 - w / 2, top = small ? 14 : 0;
    // Landing side first: a ditch, water or a drop shows beyond the fence.
    if (kind == 5) {
        cairo_rectangle(cr, x + w, top + 40, 70 - x - w, bottom - top - 40);
        fillHorizontal(cr, x + w, 70, hexColour(0x3a78b0), hexColour(0x6aa8d8));
        cairo_fill(cr);
    }
    if (kind == 6 || kind == 8) {
        cairo_rectangle(cr, x + w, top + 50, 70 - x - w, bottom - top - 50);
        setColour(cr, withAlpha(hexColour(0x142410), 0.45));
        cairo_fill(cr);
    }
    // These kinds have a dark ditch on the take-off side, with a white board 3 px wide along its
    // outer edge.
    if (kind == 4 || kind == 10 || kind == 7) {
        cairo_rectangle(cr, 0, top + 54, x - 4, bottom - top - 54);
        setColour(cr, withAlpha(hexColour(0x2e2214), 0.65));
        cairo_fill(cr);
        cairo_rectangle(cr, 0, top + 54, 3, bottom - top - 54);
        setColour(cr, hexColour(0xf4f4ee));
        cairo_fill(cr);
    }
    // The body: birch or a hurdle's frame, lit from the left.
    roundedRect(cr, x, top, w, bottom - top, w * 0.3);
    fillHorizontal(cr, x, x + w, lit(brush, 0.22), lit(brush, -0.35));
    cairo_fill(cr);
    // The seed is the fence kind, so two kinds get different twigs and neither depends on the
    // picture's own generator.
    paintRandom r = paintRandom::forName("fence", static_cast<std::uint64_t>(kind));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 520; ++i) {
        // A twig is rooted inside the body and leans up to 2.5 px either way while rising 4 to 9
        // px. Some tips poke out past the edge, which roughens the silhouette; the outline is
        // drawn later, on top of them.
        const double px = x + 1 + r.range(0, w - 2), py = r.range(top + 2, bottom - 2);
        setColour(cr, withAlpha(lit(brush, r.range(-0.45, 0.45)), 0.85));
        cairo_set_line_width(cr, r.range(0.8, 1.6));
        cairo_move_to(cr, px, py);
        cairo_line_to(cr, px + r.range(-2.5, 2.5), py - r.range(4, 9));
        cairo_stroke(cr);
    }
    if (hurdle)
        for (double yy = 16; yy < bottom; yy += 30) {
            setColour(cr, hexColour(0xe8d4a0));
            cairo_rectangle(cr, x - 1, yy, w + 2, 3);
            cairo_fill(cr);
        }
    // The take-off rail in front, white, and the outline.
    cairo_rectangle(cr, x - 5, top + 46, 4, bottom - top - 46);
    fillHorizontal(cr, x - 5, x - 1, hexColour(0xffffff), hexColour(0xc8c8c0));
    cairo_fill(cr);
    roundedRect(cr, x + 0.5, top + 0.5, w - 1, bottom - top - 1, w * 0.3);
    setColour(cr, withAlpha(palette::ink, 0.8));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// The number k only picks the random sequence, so the rain pictures differ in where the streaks
// fall and not in their style.
void rainLayer(paintCanvas& c, int k) {
    cairo_t* cr = c.cr();
    paintRandom r = paintRandom::forName("rain", static_cast<std::uint64_t>(k));
    cairo_set_line_width(cr, 1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 900; ++i) {
        const double x = r.range(0, layerW), y = r.range(0, layerH), l = r.range(8, 16);
        setColour(cr, withAlpha(hexColour(0xd0dcea), r.range(0.25, 0.6)));
        cairo_move_to(cr, x, y);
        // A streak moves left by a quarter of its fall: one 12 px long ends 3 px to the left of
        // where it began.
        cairo_line_to(cr, x - l * 0.25, y + l);
        cairo_stroke(cr);
    }
}

// Packs one entry of the list. The drawing function is moved into it and is not run here.
racePicture pic(const std::string& path, int w, int h, drawFn fn) { return {path, w, h, std::move(fn)}; }

}  // namespace

// Builds the list of pictures with their paths, sizes and drawing functions, and paints nothing
// itself. The functions run after their loops have moved on, so the loop counters are captured by
// value. The sizes given here and the coordinates in the drawing code depend on each other and
// must change together.
std::vector<racePicture> raceSceneryPictures() {
    std::vector<racePicture> out;
    const std::string R = "gfx/race/";
    for (int band = 1; band <= 4; ++band) {
        out.push_back(pic(R + "turf" + std::to_string(band) + ".png", layerW, layerH,
                          [band](paintCanvas& c, paintRandom& r) { drawTurf(c, r, band, false); }));
        out.push_back(pic(R + "turf" + std::to_string(band) + "_g.png", layerW, layerH,
                          [band](paintCanvas& c, paintRandom& r) { drawTurf(c, r, band, true); }));
        out.push_back(pic(R + "trees" + std::to_string(band) + ".png", layerW, layerH,
                          [band](paintCanvas& c, paintRandom& r) { drawTrees(c, r, band); }));
    }
    out.push_back(pic(R + "turf_flat.png", 1024, 315, [](paintCanvas& c, paintRandom&) { drawGround(c, false); }));
    out.push_back(pic(R + "turf_flat_j.png", 1024, 315, [](paintCanvas& c, paintRandom&) { drawGround(c, true); }));
    out.push_back(pic(R + "rail1.png", 1024, 30, [](paintCanvas& c, paintRandom&) { drawRail(c, false); }));
    out.push_back(pic(R + "blankrail1.png", 1024, 30, [](paintCanvas& c, paintRandom&) { drawRail(c, true); }));
    out.push_back(pic(R + "starter.png", 300, 250, [](paintCanvas& c, paintRandom& r) {
        cairo_t* cr = c.cr();
        bevelBox(cr, 0.5, 0.5, 299, 249, 8, withAlpha(palette::deepNavy, 0.88), 2, 1.5);
        // Three bands, each 64 px high, start at y 10, 90 and 170, coloured red, brass and green
        // from the top down.
        for (int k = 0; k < 3; ++k) {
            roundedRect(cr, 12, 10 + k * 80, 276, 64, 6);
            setColour(cr, withAlpha(k == 0 ? palette::red : k == 1 ? palette::brass : palette::racingGreen, 0.55));
            cairo_fill(cr);
        }
        (void)r;
    }));
    // Stalls.
    out.push_back(pic(R + "gate.png", 126, 122, [](paintCanvas& c, paintRandom&) { gateDraw(c); }));
    // An entry that draws nothing, with the same size as the stall picture above it. The post
    // strip and the winning post have blank partners of matching size too.
    out.push_back(pic(R + "blank.png", 126, 122, [](paintCanvas&, paintRandom&) {}));
    // Posts.
    out.push_back(pic(R + "fposts.png", 300, 50, [](paintCanvas& c, paintRandom&) { postStrip(c, false); }));
    out.push_back(pic(R + "fposts_us.png", 300, 50, [](paintCanvas& c, paintRandom&) { postStrip(c, true); }));
    out.push_back(pic(R + "blank1.png", 300, 50, [](paintCanvas&, paintRandom&) {}));
    out.push_back(pic(R + "winningpost.png", 24, 389, [](paintCanvas& c, paintRandom&) {
        cairo_t* cr = c.cr();
        cairo_rectangle(cr, 9, 20, 6, 369);
        setColour(cr, palette::white);
        cairo_fill_preserve(cr);
        setColour(cr, palette::ink);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        for (double y = 30; y < 389; y += 24) {
            setColour(cr, palette::red);
            // The red bands are 5 px wide inside the 6 px post, so they leave its dark outline
            // visible.
            cairo_rectangle(cr, 9.5, y, 5, 8);
            cairo_fill(cr);
        }
        // The disc reaches down to y 21 and the post begins at y 20, so drawing the disc later
        // hides the join.
        cairo_arc(cr, 12, 11, 10, 0, 2 * M_PI);
        setColour(cr, palette::red);
        cairo_fill_preserve(cr);
        setColour(cr, palette::ink);
        cairo_stroke(cr);
        cairo_arc(cr, 12, 11, 5, 0, 2 * M_PI);
        setColour(cr, palette::white);
        cairo_fill(cr);
    }));
    out.push_back(pic(R + "blank2.png", 24, 389, [](paintCanvas&, paintRandom&) {}));
    for (int n = 1; n <= 5; ++n)
        out.push_back(pic(R + "stands/1_" + std::to_string(n) + ".png", 420 + 40 * n, 72,
                          [n](paintCanvas& c, paintRandom& r) { stands(c, r, 1, n); }));
    for (int n = 1; n <= 9; ++n)
        out.push_back(pic(R + "stands/2_" + std::to_string(n) + ".png", 700 + 20 * n, 86,
                          [n](paintCanvas& c, paintRandom& r) { stands(c, r, 2, n); }));
    for (int n = 1; n <= 22; ++n)
        out.push_back(pic(R + "banners/" + std::to_string(n) + ".png", 140, 20, [n](paintCanvas& c, paintRandom&) {
            const colour fill = hexColour(sponsorColours[n - 1]);
            // White lettering needs a contrast above 3 against the banner's fill; paler fills get
            // dark ink.
            const colour ink = contrastRatio(fill, palette::white) > 3 ? palette::white : palette::ink;
            bevelBox(c.cr(), 0.5, 0.5, 139, 19, 2, fill, 1, 1);
            drawText(c.cr(), typeFace::condensed, 14, 70, 15, sponsors[n - 1], ink, textAlign::centre);
        }));
    out.push_back(pic(R + "j/jumps.png", 700, 407, [](paintCanvas& c, paintRandom&) {
        for (int k = 1; k <= 10; ++k) {
            cairo_save(c.cr());
            // Fence kinds count from 1 but frames from 0, so kind 10 starts at x 630 and ends at
            // the right edge, 700. The save and restore stop the offsets from adding up.
            cairo_translate(c.cr(), (k - 1) * 70, 0);
            fenceFrame(c.cr(), k);
            cairo_restore(c.cr());
        }
    }));
    for (int k = 0; k < 3; ++k)
        out.push_back(pic(R + "rain" + std::to_string(k) + ".png", layerW, layerH, [k](paintCanvas& c, paintRandom&) { rainLayer(c, k); }));
    // Signs.
    for (int d = 0; d < 2; ++d)
        out.push_back(pic(R + (d == 0 ? "bend_left.png" : "bend_right.png"), 33, 30, [d](paintCanvas& c, paintRandom&) {
            box(c, palette::gold, 4);
            // The two arrows sit at 20.5 and 12.5 for a left bend, and at 12.5 and 20.5 for a
            // right one. The leading arrow is thus drawn second and lies on top.
            for (int k = 0; k < 2; ++k) arrow(c.cr(), 16.5 + (d == 0 ? -1 : 1) * (k * 8 - 4), 15, 7, d == 0 ? M_PI : 0, palette::ink);
        }));
    out.push_back(pic(R + "replay.png", 44, 20, [](paintCanvas& c, paintRandom&) { label(c, "REPLAY", 11, palette::red, palette::white, typeFace::condensed); }));
    const char* const slopes[4] = {"up", "down", "steep up", "steep down"};
    for (int s = 1; s <= 4; ++s)
        out.push_back(pic(R + "und" + std::to_string(s) + ".png", 30, 30, [s, &slopes](paintCanvas& c, paintRandom&) {
            cairo_t* cr = c.cr();
            box(c, palette::ivory, 4);
            // Signs 3 and 4 are the steep ones, with twice the rise, and odd numbers climb to the
            // right. Sign 3 has its high corner at x 26, y 7; sign 2 has it at x 4, y 16.
            const double rise = s >= 3 ? 18 : 9;
            const bool up = s == 1 || s == 3;
            cairo_move_to(cr, 4, 25);
            cairo_line_to(cr, 26, 25);
            cairo_line_to(cr, up ? 26 : 4, 25 - rise);
            cairo_close_path(cr);
            litShape(cr, palette::turfMid, 1);
            (void)slopes;
        }));
    out.push_back(pic(R + "go1.png", 180, 84, [](paintCanvas& c, paintRandom&) {
        cairo_t* cr = c.cr();
        bevelBox(cr, 1, 1, 178, 82, 12, palette::racingGreen, 3, 2);
        drawOutlinedText(cr, typeFace::serif, 56, 90, 62, "GO!", palette::gold, palette::ink, 3, textAlign::centre);
    }));
    out.push_back(pic(R + "photograph.png", 280, 50, [](paintCanvas& c, paintRandom&) {
        bevelBox(c.cr(), 0.5, 0.5, 279, 49, 6, withAlpha(palette::charcoal, 0.92), 2, 1.5);
        drawText(c.cr(), typeFace::serif, 24, 140, 33, "Photograph", palette::gold, textAlign::centre);
    }));
    // Labels and the photo frame.
    out.push_back(pic(R + "photo.png", 600, 580, [](paintCanvas& c, paintRandom&) {
        cairo_t* cr = c.cr();
        cairo_rectangle(cr, 0, 0, 600, 580);
        // The negative width runs the rectangle leftward from 587 to 11. Under the even-odd rule
        // the area inside both rectangles is left unpainted, which makes the window of the frame.
        cairo_rectangle(cr, 587, 81, -576, 489);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        fillVertical(cr, 0, 580, hexColour(0x2a2a2e), hexColour(0x121214));
        cairo_fill(cr);
        // The fill rule stays set on the context, so it is put back to cairo's default before
        // anything else is filled.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        drawText(cr, typeFace::serif, 34, 300, 52, "PHOTO FINISH", palette::ivory, textAlign::centre);
        setColour(cr, palette::brass);
        cairo_set_line_width(cr, 2);
        // The 2 px line is centred on x 10, so it covers 9 to 11 and stops exactly at the window's
        // left edge. The other sides meet the window in the same way.
        cairo_rectangle(cr, 10, 80, 578, 491);
        cairo_stroke(cr);
        cairo_rectangle(cr, 2, 2, 596, 576);
        cairo_stroke(cr);
    }));
    out.push_back(pic(R + "racelabel.png", 640, 40, [](paintCanvas& c, paintRandom&) {
        cairo_t* cr = c.cr();
        cairo_rectangle(cr, 0, 0, 640, 40);
        fillVertical(cr, 0, 40, lit(palette::burgundy, 0.15), lit(palette::burgundy, -0.2));
        cairo_fill(cr);
        setColour(cr, palette::gold);
        cairo_rectangle(cr, 0, 3, 640, 2);
        cairo_rectangle(cr, 0, 35, 640, 2);
        cairo_fill(cr);
        // A rosette before the text.
        cairo_arc(cr, 26, 20, 14, 0, 2 * M_PI);
        litShape(cr, palette::gold, 1);
        cairo_arc(cr, 26, 20, 7, 0, 2 * M_PI);
        litShape(cr, palette::burgundy, 1);
    }));
    out.push_back(pic("gfx/ttips/namelabel.png", 120, 18, [](paintCanvas& c, paintRandom&) { box(c, withAlpha(palette::ivory, 0.9)); }));
    out.push_back(pic("gfx/ttips/distlabel_l.png", 44, 16, [](paintCanvas& c, paintRandom&) {
        box(c, withAlpha(palette::charcoal, 0.85));
        arrow(c.cr(), 6, 8, 4, M_PI, palette::gold);
    }));
    // Heads-up display.
    out.push_back(pic(R + "speedo.png", 178, 34, [](paintCanvas& c, paintRandom&) {
        cairo_t* cr = c.cr();
        bevelBox(cr, 0.5, 0.5, 177, 33, 5, withAlpha(palette::deepNavy, 0.9), 1.5, 1);
        // The well is slightly larger than the 125 by 10 fill picture that follows, so the fill
        // can lie inside its border. Resize the two together.
        wellBox(cr, 25.5, 19.5, 127, 12, 2, palette::charcoal, 1, 1);
    }));
    out.push_back(pic(R + "speedofill.png", 125, 10, [](paintCanvas& c, paintRandom&) {
        cairo_t* cr = c.cr();
        for (int k = 0; k < 25; ++k) {
            // The colour goes from green to gold over cells 0 to 12, then from gold to red up to
            // cell 24. The min and max hold the two weights within 0 and 1: cell 6 is halfway to
            // gold, cell 18 halfway to red.
            const colour col = mix(mix(palette::turfLight, palette::gold, std::min(1.0, k / 12.0)), palette::red, std::max(0.0, (k - 12) / 12.0));
            cairo_rectangle(cr, k * 5, 0, 4, 10);
            fillVertical(cr, 0, 10, lit(col, 0.25), lit(col, -0.2));
            cairo_fill(cr);
        }
    }));
    out.push_back(pic(R + "b1.png", 512, 264, [](paintCanvas& c, paintRandom&) {
        cairo_t* cr = c.cr();
        cairo_rectangle(cr, 0, 0, 512, 132);
        // The two halves fade to nothing where they meet at y 132, so the panel is dark at the top
        // and bottom and clear in the middle.
        fillVertical(cr, 0, 132, withAlpha(palette::deepGreen, 0.95), withAlpha(palette::deepGreen, 0.0));
        cairo_fill(cr);
        cairo_rectangle(cr, 0, 132, 512, 132);
        fillVertical(cr, 132, 264, withAlpha(palette::deepGreen, 0.0), withAlpha(palette::deepGreen, 0.95));
        cairo_fill(cr);
    }));
    // Positions panel.
    for (int k = 0; k < 2; ++k)
        out.push_back(pic(R + "leader" + std::to_string(k) + ".png", 100, 20, [k](paintCanvas& c, paintRandom&) {
            label(c, "Follow leader", 12, k ? palette::brass : palette::navy, k ? palette::ink : palette::ivory);
        }));
    const struct { const char* file; const char* text; colour fill; } badges[3] = {
        {"bd.png", "B", palette::bronze}, {"ifell.png", "F", palette::red}, {"ipu.png", "P", palette::slate}};
    // An entry is copied into its function, because the table is gone once this function returns.
    // The texts it points to are string literals and last for the whole program.
    for (const auto& b : badges)
        out.push_back(pic(R + b.file, 11, 11, [b](paintCanvas& c, paintRandom&) { label(c, b.text, 9, b.fill, palette::white, typeFace::condensed); }));
    // Position strip and minimap marks.
    out.push_back(pic(R + "bfence.png", 4, 6, [](paintCanvas& c, paintRandom&) {
        cairo_rectangle(c.cr(), 0, 0, 4, 6);
        setColour(c.cr(), hexColour(0x3f6a2c));
        cairo_fill(c.cr());
        cairo_rectangle(c.cr(), 0, 0, 4, 1);
        setColour(c.cr(), palette::white);
        cairo_fill(c.cr());
    }));
    for (int k = 1; k <= 2; ++k)
        out.push_back(pic(R + "blips/" + std::to_string(k) + ".png", 6, 4, [k](paintCanvas& c, paintRandom&) {
            cairo_rectangle(c.cr(), 0, 0, 6, 4);
            setColour(c.cr(), k == 1 ? palette::ink : palette::gold);
            cairo_fill(c.cr());
            cairo_rectangle(c.cr(), 1, 1, 4, 2);
            setColour(c.cr(), palette::white);
            cairo_fill(c.cr());
        }));
    out.push_back(pic(R + "blob.png", 6, 6, [](paintCanvas& c, paintRandom&) {
        cairo_arc(c.cr(), 3, 3, 2.6, 0, 2 * M_PI);
        litShape(c.cr(), palette::red, 0.8);
    }));
    out.push_back(pic(R + "sf.png", 16, 8, [](paintCanvas& c, paintRandom&) {
        cairo_t* cr = c.cr();
        cairo_rectangle(cr, 0.5, 0.5, 7, 7);
        litShape(cr, palette::turfLight, 1);
        // A four by four check of 2 px squares fills the right half, from x 8 to 16, beside the
        // green box on the left.
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                cairo_rectangle(cr, 8 + i * 2, j * 2, 2, 2);
                setColour(cr, (i + j) % 2 ? palette::ink : palette::white);
                cairo_fill(cr);
            }
    }));
    out.push_back(pic(R + "ji.png", 6, 6, [](paintCanvas& c, paintRandom&) {
        cairo_move_to(c.cr(), 3, 0.5);
        cairo_line_to(c.cr(), 5.5, 5.5);
        cairo_line_to(c.cr(), 0.5, 5.5);
        cairo_close_path(c.cr());
        litShape(c.cr(), hexColour(0x3f6a2c), 0.8);
    }));
    out.push_back(pic(R + "jci.png", 8, 8, [](paintCanvas& c, paintRandom&) {
        cairo_t* cr = c.cr();
        cairo_rectangle(cr, 0, 0, 8, 8);
        setColour(cr, hexColour(0x16301e));
        cairo_fill(cr);
        setColour(cr, palette::red);
        cairo_set_line_width(cr, 1.4);
        cairo_move_to(cr, 1, 1);
        cairo_line_to(cr, 7, 7);
        cairo_move_to(cr, 7, 1);
        cairo_line_to(cr, 1, 7);
        cairo_stroke(cr);
    }));
    // Ride pieces.
    out.push_back(pic(R + "jgrad.png", 7, 200, [](paintCanvas& c, paintRandom&) {
        cairo_rectangle(c.cr(), 0, 0, 7, 200);
        // The gradient is built by hand because it needs three stops: red at the top, gold halfway
        // and green at the foot.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 200);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.72, 0.2, 0.17);
        cairo_pattern_add_color_stop_rgb(g, 0.5, 0.89, 0.73, 0.24);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.3, 0.6, 0.3);
        cairo_set_source(c.cr(), g);
        cairo_fill(c.cr());
        // The context keeps its own reference to the pattern, so this gives up the one from its
        // creation; without it the pattern would leak.
        cairo_pattern_destroy(g);
    }));
    out.push_back(pic(R + "jcml.png", 40, 40, [](paintCanvas& c, paintRandom&) { box(c, palette::racingGreen, 6); arrow(c.cr(), 20, 20, 12, M_PI, palette::ivory); }));
    out.push_back(pic(R + "jcmr.png", 40, 40, [](paintCanvas& c, paintRandom&) { box(c, palette::racingGreen, 6); arrow(c.cr(), 20, 20, 12, 0, palette::ivory); }));
    out.push_back(pic(R + "jcup.png", 16, 16, [](paintCanvas& c, paintRandom&) { box(c, palette::navy); arrow(c.cr(), 8, 8, 5, -M_PI / 2, palette::ivory); }));
    out.push_back(pic(R + "jcdown.png", 16, 16, [](paintCanvas& c, paintRandom&) { box(c, palette::navy); arrow(c.cr(), 8, 8, 5, M_PI / 2, palette::ivory); }));
    for (int s = 1; s <= 5; ++s)
        out.push_back(pic(R + "s" + std::to_string(s) + ".png", 10, 8, [s](paintCanvas& c, paintRandom&) {
            cairo_t* cr = c.cr();
            cairo_rectangle(cr, 0, 0, 10, 8);
            setColour(cr, palette::charcoal);
            cairo_fill(cr);
            for (int k = 0; k < s; ++k) {
                // The bar's top rises by 1.2 px a step and its height grows by the same amount, so
                // the bars share a foot at y 7.5. Picture s shows the first s bars.
                cairo_rectangle(cr, 0.5 + k * 2, 6.5 - k * 1.2, 1.6, 1 + k * 1.2);
                setColour(cr, palette::gold);
                cairo_fill(cr);
            }
        }));
    for (int s = 1; s <= 6; ++s)
        out.push_back(pic(R + "jf" + std::to_string(s) + ".png", 10, 8, [s](paintCanvas& c, paintRandom&) {
            cairo_t* cr = c.cr();
            cairo_rectangle(cr, 0, 0, 10, 8);
            setColour(cr, mix(palette::turfLight, palette::red, (s - 1) / 5.0));
            cairo_fill(cr);
            // The dark bar is s sixths of the 8 px inside the margins: 4 px at 3 and the full 8 px
            // at 6. The background moves from green to red over the same six steps.
            cairo_rectangle(cr, 1, 1, s * 8 / 6.0, 6);
            setColour(cr, palette::ink);
            cairo_fill(cr);
        }));
    for (int k = 1; k <= 2; ++k)
        out.push_back(pic(R + "opos" + std::to_string(k) + ".png", 10, 8, [k](paintCanvas& c, paintRandom&) {
            // Mark 1 has its point at the right and mark 2 at the left.
            cairo_move_to(c.cr(), k == 1 ? 9 : 1, 4);
            cairo_line_to(c.cr(), k == 1 ? 1 : 9, 0.5);
            cairo_line_to(c.cr(), k == 1 ? 1 : 9, 7.5);
            cairo_close_path(c.cr());
            litShape(c.cr(), k == 1 ? palette::sky : palette::gold, 0.8);
        }));
    // Approach cues.
    const struct { const char* file; const char* text; colour fill; } cues[4] = {
        {"app_short.png", "SHORT", palette::red}, {"app_good.png", "GOOD", palette::racingGreen},
        {"app_long.png", "LONG", palette::gold}, {"app_hes.png", "WAIT", palette::bronze}};
    for (const auto& q : cues)
        out.push_back(pic(R + q.file, 44, 14, [q](paintCanvas& c, paintRandom&) {
            // Red plus green above 1.2 is a quick test for a light fill, which gets dark ink where
            // the darker ones get white.
            label(c, q.text, 10, q.fill, q.fill.r + q.fill.g > 1.2 ? palette::ink : palette::white, typeFace::condensed);
        }));
    // Others.
    out.push_back(pic(R + "hamp.png", 14, 14, [](paintCanvas& c, paintRandom&) {
        cairo_arc(c.cr(), 7, 7, 6, 0, 2 * M_PI);
        litShape(c.cr(), palette::gold, 1);
        drawText(c.cr(), typeFace::condensed, 11, 7, 11, "!", palette::ink, textAlign::centre);
    }));
    out.push_back(pic(R + "horses/b1l.png", 24, 12, [](paintCanvas& c, paintRandom&) {
        cairo_t* cr = c.cr();
        // The blinker cup round the eye, the cheek strap to the noseband at the nose.
        setColour(cr, hexColour(0x2b1a10));
        cairo_set_line_width(cr, 1.4);
        cairo_move_to(cr, 8, 6);
        cairo_line_to(cr, 23, 8);
        cairo_stroke(cr);
        cairo_move_to(cr, 20, 3);
        cairo_line_to(cr, 20, 11);
        cairo_stroke(cr);
        // The arc from half pi to one and a half pi passes through the left side, so closing it
        // gives a half disc with its flat edge at x 6. It is drawn after the straps and covers the
        // end of the cheek strap.
        cairo_arc(cr, 6, 6, 4.5, M_PI * 0.5, M_PI * 1.5);
        cairo_close_path(cr);
        litShape(cr, palette::navy, 1);
    }));
    out.push_back(pic("gfx/icons/tabjump.png", 110, 11, [](paintCanvas& c, paintRandom&) {
        // The 9 is the baseline, which leaves 2 px of the 11 px height for letters that hang below
        // the line.
        drawText(c.cr(), typeFace::condensed, 11, 1, 9, "Tab: jump ahead", palette::ivory);
    }));
    out.push_back(pic("gfx/icons/skiptoend.png", 110, 11, [](paintCanvas& c, paintRandom&) {
        drawText(c.cr(), typeFace::condensed, 11, 1, 9, "Space: skip to end", palette::ivory);
    }));
    out.push_back(pic("gfx/misc/loadblob.png", 5, 8, [](paintCanvas& c, paintRandom&) {
        cairo_rectangle(c.cr(), 0.5, 0.5, 4, 7);
        litShape(c.cr(), palette::gold, 0.8);
    }));
    out.push_back(pic(R + "mousefocusclick.png", 40, 12, [](paintCanvas& c, paintRandom&) {
        label(c, "click", 9, withAlpha(palette::ivory, 0.85), palette::ink, typeFace::condensed);
    }));
    return out;
}
