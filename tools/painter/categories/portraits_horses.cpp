// Horse portraits 120x90: a head in its named coat (game texts 613..616:
// bay, chestnut, brown, grey, grey), markings, pose and tack varied by the
// picture's seed, half of them facing right.
#include <string>

#include "categories.h"
#include "horses.h"

namespace {

void addFamily(pictureList& out, int first, int count, coatKind kind) {
    for (int n = first; n < first + count; ++n)
        out.push_back({"gfx/portraits/horses/" + std::to_string(n) + ".jpg", 120, 90,
                       [kind](paintCanvas& c, paintRandom& rnd) {
                           cairo_t* cr = c.cr();
                           if (rnd.chance(0.5)) {
                               cairo_translate(cr, 120, 0);
                               cairo_scale(cr, -1, 1);
                           }
                           drawHorseHead(cr, kind, rnd, 120, 90);
                       }});
}

}  // namespace

pictureList horsePortraitPictures() {
    pictureList out;
    addFamily(out, 1, 51, coatKind::bay);
    addFamily(out, 101, 53, coatKind::chestnut);
    addFamily(out, 201, 8, coatKind::brown);
    addFamily(out, 301, 7, coatKind::darkGrey);
    addFamily(out, 401, 11, coatKind::lightGrey);
    return out;
}
