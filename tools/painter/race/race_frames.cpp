// The frame folders, their offset tables and the contact sheets.
#include <cairo.h>

#include <cmath>
#include <cstdio>

#include "horse_model.h"
#include "painter/shapes.h"
#include "painter/text.h"
#include "race_art.h"
#include "race_figures.h"
#include "util/binary_image.h"
#include "util/file_bytes.h"

namespace rm = raceModel;

namespace {

// Set 2, gait 5, frame 6 of the horses gives gfx/race/horses/0/2/5/06.png. race_preview builds the
// same names by itself, so a change here must be made there too.
std::string framePath(const char* kind, int set, int gait, int frame) {
    char name[96];
    std::snprintf(name, sizeof name, "gfx/race/%s/0/%d/%d/%02d.png", kind, set, gait, frame);
    return name;
}

// The b1l.png overlay's width: it ends at the nose.
constexpr int overlayWidth = 24, overlayHeight = 12;
// The number's box as the view prints "%2i" in style 31.
constexpr int numberWidth = 12, numberHeight = 10;

}  // namespace

std::vector<racePicture> raceFramePictures(const std::string& category) {
    std::vector<racePicture> out;
    const bool horses = category.rfind("horses", 0) == 0;
    // Skips the word, 6 letters or 7, and reads the number after it: jockeys10 gives 10.
    const int set = std::atoi(category.c_str() + (horses ? 6 : 7));
    for (int gait = 1; gait <= 9; ++gait)
        for (int f = 1; f <= rm::frameCount(gait); ++f) {
            const int h = rm::boxHeight(gait);
            out.push_back({framePath(horses ? "horses" : "jockeys", set, gait, f), rm::boxWidth, h,
                           [=](paintCanvas& c, paintRandom&) {
                               // Runs only when the picture is painted, so the lambda holds copies
                               // of gait, f, set and h. Horse and jockey come from the same pose,
                               // which makes their separate pictures fit together.
                               const rm::horsePose p = rm::poseOf(gait, f);
                               if (horses)
                                   drawHorse(c.cr(), p, set, h);
                               else
                                   drawJockey(c.cr(), p, set, h);
                           }});
        }
    return out;
}

bool writeRaceTables(const std::string& run) {
    imageWriter offs;
    // Four coats, then ten silks, nine gaits each and four numbers per gait: 14 * 9 * 4 = 504, the
    // size race_preview insists on. Silks 1 at gait 3 start at (4 * 9 + 2) * 4 = 152. The loop
    // order is the file's layout.
    for (int n = 0; n < 4 + 10; ++n)
        for (int gait = 1; gait <= 9; ++gait) {
            // A box 240 wide, for example, would give x = 4.
            const int x = 124 - rm::boxWidth / 2;  // every box centred on x + 124
            offs.putI32(x);
            offs.putI32(rm::boxOffsetY(gait));
            offs.putI32(x);
            offs.putI32(rm::boxOffsetY(gait));
        }
    imageWriter bo;
    // Fits a gait's frames into the fixed 13 slots. Slots from the frame count upward repeat frame
    // 1: with 8 frames, slots 8 to 13 all read frame 1. Gait 0 borrows gait 1's count.
    auto frameOf = [](int gait, int f) {
        const int g = gait == 0 ? 1 : gait;
        return f >= rm::frameCount(g) ? 1 : f;
    };
    // Ten gaits of 13 slots, so the nose for a gait and frame is entry gait * 13 + f - 1.
    for (int gait = 0; gait <= 9; ++gait)
        for (int f = 1; f <= 13; ++f) {
            const int g = gait == 0 ? 1 : gait;
            bo.putI32(static_cast<int>(std::lround(rm::poseOf(g, frameOf(gait, f)).nose.x)));
        }
    imageWriter so;
    // Block 0 places the saddle number, block 1 the overlay at the nose; dir 1 is the mirrored
    // picture. That makes 2 * 2 * 10 * 13 pairs, 1040 numbers in all.
    for (int block = 0; block < 2; ++block)
        for (int dir = 0; dir < 2; ++dir)
            for (int gait = 0; gait <= 9; ++gait)
                for (int f = 1; f <= 13; ++f) {
                    // The zero pair keeps later entries at their computed places. race_preview
                    // takes a zero x to mean that no number is printed.
                    if (gait == 0 || (block == 0 && gait == 8)) {
                        so.putI32(0);
                        so.putI32(0);
                        continue;
                    }
                    const rm::horsePose p = rm::poseOf(gait, frameOf(gait, f));
                    const int H = rm::boxHeight(gait);
                    if (block == 0) {
                        // In a mirrored picture a point x from the left edge ends up x from the
                        // right edge.
                        const double cx = dir == 0 ? p.cloth.x : rm::boxWidth - p.cloth.x;
                        // The view prints at (x - 2, y - 3): the number's middle on the cloth.
                        so.putI32(static_cast<int>(std::lround(cx - numberWidth / 2.0 + 2)));
                        // H minus the height gives y from the top; half the number's height
                        // centres it and the 3 makes up for the view's shift. With H 118 and the
                        // cloth at 70: 118 - 70 - 5 + 3 = 46.
                        so.putI32(static_cast<int>(std::lround(H - p.cloth.h - numberHeight / 2.0 + 3)));
                    } else {
                        const double nose = dir == 0 ? p.nose.x : rm::boxWidth - p.nose.x;
                        // The overlay lies behind the nose: facing right it ends there, so its
                        // width comes off; mirrored, it starts there. In a box 240 wide with the
                        // nose at 230 this gives 206 and 10.
                        so.putI32(static_cast<int>(std::lround(dir == 0 ? nose - overlayWidth : nose)));
                        so.putI32(static_cast<int>(std::lround(H - p.eye.h - overlayHeight / 2.0)));
                    }
                }
    // Stops at the first file that fails, leaving the rest unwritten. The folders must exist
    // already; main creates them.
    return writeFileReplacing(run + "/gfx/race/offs.dat", offs.data()) &&
           writeFileReplacing(run + "/data/bo.dat", bo.data()) &&
           writeFileReplacing(run + "/data/so.dat", so.data());
}

namespace {

// One coat's sheet: a row per gait, each frame at 1:1 with its silks, then
// the whole stride as an onion skin with the hoof tracks on the ground.
void drawSheet(paintCanvas& c, int coat) {
    cairo_t* cr = c.cr();
    setColour(cr, hexColour(0xe8e4da));
    cairo_paint(cr);
    // Each gait moves y on by 20 for the title, the box height, then 10. raceSheetPictures adds up
    // the same amounts for the sheet's height, so change both together.
    double y = 8;
    const char* names[10] = {"", "walk", "canter", "gallop", "strong gallop", "gallop driven",
                             "strong gallop driven", "jump", "fall", "blunder"};
    for (int gait = 1; gait <= 9; ++gait) {
        const int h = rm::boxHeight(gait), n = rm::frameCount(gait);
        drawText(cr, typeFace::sans, 14, 8, y + 14, names[gait], palette::ink);
        y += 20;
        for (int f = 1; f <= n; ++f) {
            const double x = 8 + (f - 1) * 250.0;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            setColour(cr, hexColour(0xd4d0c4));
            cairo_rectangle(cr, 0, 0, rm::boxWidth, h);
            cairo_fill(cr);
            setColour(cr, hexColour(0x6a8a4a));
            cairo_rectangle(cr, 0, h - 1, rm::boxWidth, 1);
            cairo_fill(cr);
            const rm::horsePose p = rm::poseOf(gait, f);
            drawHorse(cr, p, coat, h);
            // The remainder plus 1 stays within silks 1 to 10 and changes from row to row: coat 1
            // at gait 7 gives 10 % 10 + 1 = 1.
            drawJockey(cr, p, (coat * 3 + gait) % 10 + 1, h);
            char label[16];
            std::snprintf(label, sizeof label, "%02d", f);
            drawText(cr, typeFace::sans, 11, 3, 12, label, palette::ink);
            cairo_restore(cr);
        }
        // Onion skin of the shown frames moving over the ground, hoof tracks as ticks.
        const double ox = 8 + n * 250.0;
        cairo_save(cr);
        cairo_translate(cr, ox, y);
        if (gait == 7) {
            // The fence the jump is keyed to, to check the flight against it.
            setColour(cr, hexColour(0x7a8a6a));
            cairo_rectangle(cr, rm::jumpFenceX() - 6, h - rm::fenceHeight, 12, rm::fenceHeight);
            cairo_fill(cr);
        }
        for (int f = 1; f < n; ++f) {
            const rm::horsePose p = rm::poseOf(gait, f);
            // The horse is painted into a group and then faded as one picture; fading its parts
            // singly would let the far legs show through the body. The group also restores the
            // transform, so the travel shift ends with it.
            cairo_push_group(cr);
            cairo_translate(cr, p.travel, 0);
            drawHorse(cr, p, coat, h);
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, f == 1 ? 0.8 : 0.22);
            for (int leg = 0; leg < 4; ++leg) {
                const rm::legPose& L = p.leg[leg];
                if (!L.planted) continue;
                setColour(cr, leg % 2 == 0 ? palette::red : palette::navy);
                // Adds the travel again because the group's shift is gone. A hoof that holds its
                // place on the ground puts its ticks at one x in successive frames. Legs 2 and 3
                // get a row of their own, 2 pixels lower.
                cairo_rectangle(cr, p.travel + L.hoof.x - 1, h - 3 + (leg >= 2 ? 2 : 0), 3, 2);
                cairo_fill(cr);
            }
        }
        cairo_restore(cr);
        y += h + 10;
    }
}

}  // namespace

std::vector<racePicture> raceSheetPictures() {
    std::vector<racePicture> out;
    int height = 8;
    for (int gait = 1; gait <= 9; ++gait) height += 30 + rm::boxHeight(gait);
    // Thirteen columns of 250 hold the frames, and the last 700 leave room for the onion skin
    // after the longest row.
    for (int coat = 1; coat <= 4; ++coat)
        out.push_back({"artifacts/assets/race-" + std::to_string(coat) + ".png", 8 + 13 * 250 + 700, height,
                       [coat](paintCanvas& c, paintRandom&) { drawSheet(c, coat); }});
    return out;
}
