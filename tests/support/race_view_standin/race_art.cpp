/*
 * Draws a whole tree of race pictures and number tables from code and keeps it as a cache that
 * test folders link to. Pictures are painted in memory on a canvasPic and reach the disk through
 * writePicture, while the tables go through writeBytes. When no finished cache exists, artCache
 * runs writeFixedArt, writeFrames and writeTables. writeRaceArt then links the cached pictures
 * into the folder it is given. Waypoint text takes a separate path: fixtureWaypointLine builds it
 * and writeWaypointFile stores it. Horse frames, rider frames and tables share fixed coordinates,
 * so moving one usually means moving the others.
 */
#include "race_art.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "util/binary_image.h"

namespace fs = std::filesystem;

// The vector holds the rows one after another from the top, so it needs at least width * height
// values.
void writePicture(const std::string& file, int width, int height,
                  const std::vector<std::uint32_t>& argb) {
    // A bare file name has no parent path, and then there is no folder to create.
    if (fs::path(file).has_parent_path()) fs::create_directories(fs::path(file).parent_path());
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // Rows are copied one by one because the surface's pitch may be larger than width * 4 bytes; a
    // single copy of the whole block would then slant the picture.
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<unsigned char*>(surface->pixels) + y * surface->pitch,
                    &argb[static_cast<size_t>(y) * width], static_cast<size_t>(width) * 4);
    IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
}

namespace {

// A picture in memory, px[y * w + x] in ARGB. It starts fully transparent unless a fill is given,
// and drawing replaces pixels outright without blending.
struct canvasPic {
    int w, h;
    std::vector<std::uint32_t> px;
    canvasPic(int width, int height, std::uint32_t fill = 0)
        : w(width), h(height), px(static_cast<size_t>(width) * height, fill) {}
    // Every shape ends up here, so shapes may hang over the edge and are simply cut off. The
    // horse's head in gait 7, frame 5 relies on this: it is centred on y -3.
    void set(int x, int y, std::uint32_t c) {
        if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(y) * w + x] = c;
    }
    void rect(int x, int y, int rw, int rh, std::uint32_t c) {
        for (int j = y; j < y + rh; ++j)
            for (int i = x; i < x + rw; ++i) set(i, j, c);
    }
    // The four bars lie inside the rectangle, so a frame of the picture's own size is fully
    // visible. A thickness t eats t pixels from each side of the interior.
    void frame(int x, int y, int rw, int rh, std::uint32_t c, int t = 1) {
        rect(x, y, rw, t, c);
        rect(x, y + rh - t, rw, t, c);
        rect(x, y, t, rh, c);
        rect(x + rw - t, y, t, rh, c);
    }
    // Both radii are inclusive, so the shape is 2 * rx + 1 pixels wide. A radius of 0 draws
    // nothing, because the division gives NaN and the test fails.
    void ellipse(int cx, int cy, int rx, int ry, std::uint32_t c) {
        for (int j = -ry; j <= ry; ++j)
            for (int i = -rx; i <= rx; ++i)
                if (double(i) * i / (double(rx) * rx) + double(j) * j / (double(ry) * ry) <= 1.0)
                    set(cx + i, cy + j, c);
    }
    // Stamps t x t squares along the way. Each point is a square's top left corner, so a thick
    // line grows to the right and downwards from its end points.
    void line(int x0, int y0, int x1, int y1, std::uint32_t c, int t = 2) {
        // The added 1 keeps n above zero when both ends are the same point, which would otherwise
        // divide by zero. A rain streak from (x, y) to (x - 3, y + 9) gives n = 10 and so 11
        // stamps.
        const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0)) + 1;
        for (int k = 0; k <= n; ++k) {
            const int x = x0 + (x1 - x0) * k / n, y = y0 + (y1 - y0) * k / n;
            rect(x, y, t, t, c);
        }
    }
    void save(const std::string& file) const { writePicture(file, w, h, px); }
};

// Coats count from 1 to match the folder names; entry 0 only fills the place.
const std::uint32_t coats[5] = {0, 0xFF7A4A22, 0xFF3A2412, 0xFFB08050, 0xFF5A5A5A};
// Used by number 1..10 for silks, banners and the small table pictures, again with an unused entry
// 0.
const std::uint32_t silkColours[11] = {0,          0xFFD02020, 0xFF2040D0, 0xFF20A040,
                                       0xFFE0C020, 0xFF8020A0, 0xFFE07020, 0xFF20C0C0,
                                       0xFFF0F0F0, 0xFF202020, 0xFFE040A0};

// The body's height above its standing place by gait and frame.
int lift(int gait, int frame) {
    // Gait 7 rises and falls in steps of 8: frames 3 to 8 give 8, 16, 24, 24, 16, 8, and the
    // frames around them stay on the ground.
    if (gait == 7) return frame >= 3 && frame <= 8 ? 8 * std::min(frame - 2, 9 - frame) : 0;
    if (gait == 9) return frame >= 3 && frame <= 6 ? 6 : 0;
    // The even frames of gaits 2 to 6 bob up by 3 pixels. Gaits 1 and 8 fall through to 0.
    if (gait >= 2 && gait <= 6) return frame % 2 == 0 ? 3 : 0;
    return 0;
}

// Paints one side view facing right. The canvas size and the height from lift are the same as in
// jockeyFrame, which is what keeps the rider on the horse when the two pictures are laid over each
// other.
void horseFrame(const std::string& file, int coat, int gait, int frame) {
    canvasPic p(248, 100);
    const std::uint32_t c = coats[coat];
    if (gait == 8) {
        // The horse sinks by 9 pixels a frame and is fully down at frame 4, so frame 5 looks the
        // same. At a drop of 36 the body's centre is at y 73 and its lower edge at 90, still
        // inside the picture.
        const int drop = std::min(frame * 9, 36);
        p.ellipse(124, 55 + drop / 2, 62, 17, c);
        p.ellipse(190, 70 + drop / 3, 16, 10, c);
        p.line(80, 70 + drop / 2, 40, 80, c, 5);
        p.line(160, 70 + drop / 2, 210, 88, c, 5);
        p.save(file);
        return;
    }
    const int up = lift(gait, frame);
    // Everything but the hooves hangs on this height, so the whole body rises together.
    const int by = 52 - up;
    p.ellipse(124, by, 58, 17, c);                 // body
    p.line(170, by - 8, 192, by - 30, c, 12);      // neck
    p.ellipse(201, by - 31, 12, 7, c);             // head, the nose near x 212
    p.line(68, by - 6, 52, by + 14, c, 4);         // tail
    // Legs swing as a sine of the frame number; gait 1 has no swing and stands still.
    const double phase = (gait == 1 ? 0.0 : 0.8) * std::sin(frame * 1.2);
    const int legTop = by + 12;
    // The reach grows with the gait, 14 pixels for gait 2 up to 26 for gait 6, and stays at 26 for
    // gaits 7 and 9.
    const int stride = gait == 1 ? 0 : 8 + 3 * std::min(gait, 6);
    for (int k = 0; k < 4; ++k) {
        // Hips stand at x 92 and 102 for the first pair and 148 and 158 for the second.
        const int hx = k < 2 ? 92 + 10 * k : 148 + 10 * (k - 2);
        // The two legs of a pair swing in opposite directions. In gait 4, frame 1, the stride is
        // 20 and the phase about 0.75, so the first hoof moves from 92 to 106 and the second from
        // 102 to 88.
        const double s = (k % 2 == 0 ? 1 : -1) * phase;
        const int fx = hx + static_cast<int>(stride * s);
        // Hooves stay planted at y 96 while the body bobs, so the legs stretch. Only in the air in
        // gait 7 are they tucked up to 18 pixels below the top of the legs.
        const int fy = gait == 7 && up > 0 ? legTop + 18 : 96;
        p.line(hx, legTop, fx, fy, c, 5);
        p.rect(fx - 1, fy, 7, 3, 0xFF181818);
    }
    p.save(file);
}

// Paints the rider alone on a transparent canvas, placed for the horse of the same gait and frame.
void jockeyFrame(const std::string& file, int group, int gait, int frame) {
    canvasPic p(248, 100);
    const std::uint32_t c = silkColours[group];
    if (gait == 8) {
        // The rider slides left and down by 12 pixels a frame until frame 4. At the full drop of
        // 48 the silks cover y 82 to 97, just inside the picture.
        const int drop = std::min(frame * 12, 48);
        p.rect(118 - drop, 34 + drop, 22, 16, c);
        p.ellipse(112 - drop, 30 + drop, 6, 6, 0xFFF0D0B0);
        p.save(file);
        return;
    }
    const int by = 52 - lift(gait, frame);
    // In gaits 2 to 6 the upper body shifts 8 pixels forward, while the lower end of the breeches
    // stays at x 118.
    const int lean = gait >= 2 && gait <= 6 ? 8 : 0;
    p.rect(122 + lean, by - 34, 22, 20, c);                  // silks
    p.frame(122 + lean, by - 34, 22, 20, 0xFF101010);
    p.ellipse(146 + lean, by - 38, 7, 6, 0xFFF0D0B0);       // face
    p.rect(139 + lean, by - 46, 14, 5, c);                   // cap
    p.line(128 + lean, by - 14, 118, by - 2, 0xFFE8E8E8, 5); // breeches
    p.save(file);
}

// One row of the table below: a filled box with a one pixel border, its path relative to the art
// root.
struct plainPic {
    const char* file;
    int w, h;
    std::uint32_t fill, edge;
};

// The top byte of each colour is its opacity. Rows with equal fill and edge show no border, and
// the last two are wholly transparent, so they only supply a size.
const plainPic plainPics[] = {
    {"gfx/mouse1.png", 16, 16, 0xFFFFE040, 0xFF000000},
    {"gfx/mouse.png", 12, 18, 0xFFFFFFFF, 0xFF000000},
    {"gfx/race/blank.png", 44, 11, 0x00000000, 0x60FFFFFF},
    {"gfx/race/horses/b1l.png", 20, 9, 0xFF2030A0, 0xFF000000},
    {"gfx/ttips/distlabel_l.png", 44, 16, 0xC0202020, 0xFFFFFFFF},
    {"gfx/ttips/namelabel.png", 120, 18, 0xC0202020, 0xFFFFFFFF},
    {"gfx/race/speedo.png", 178, 34, 0xB0101828, 0xFFB0B0C0},
    {"gfx/race/speedofill.png", 125, 10, 0xFFFF8020, 0xFFFF8020},
    {"gfx/race/bfence.png", 4, 6, 0xFF8A5A20, 0xFF8A5A20},
    {"gfx/race/blips/1.png", 6, 4, 0xFFFFFFFF, 0xFF000000},
    {"gfx/race/blips/2.png", 6, 4, 0xFFFFE000, 0xFF000000},
    {"gfx/race/bend_left.png", 33, 30, 0xFFFFD000, 0xFF000000},
    {"gfx/race/bend_right.png", 33, 30, 0xFFFFD000, 0xFF000000},
    {"gfx/race/replay.png", 30, 20, 0xFFD02020, 0xFFFFFFFF},
    {"gfx/race/ifell.png", 10, 10, 0xFFD02020, 0xFF000000},
    {"gfx/race/ipu.png", 10, 10, 0xFFE0A020, 0xFF000000},
    {"gfx/race/bd.png", 10, 10, 0xFF9020C0, 0xFF000000},
    {"gfx/race/hamp.png", 14, 14, 0xFFFF8000, 0xFF000000},
    {"gfx/icons/skiptoend.png", 90, 10, 0xC0303030, 0xFFFFFFFF},
    {"gfx/icons/tabjump.png", 90, 10, 0xC0303030, 0xFFFFFFFF},
    {"gfx/race/und1.png", 30, 30, 0xFF40A0FF, 0xFF000000},
    {"gfx/race/und2.png", 30, 30, 0xFF40FFA0, 0xFF000000},
    {"gfx/race/und3.png", 30, 30, 0xFFFFA040, 0xFF000000},
    {"gfx/race/und4.png", 30, 30, 0xFFFF40A0, 0xFF000000},
    {"gfx/race/leader0.png", 100, 20, 0xFF304060, 0xFFFFFFFF},
    {"gfx/race/leader1.png", 100, 20, 0xFF5070A0, 0xFFFFFFFF},
    {"gfx/race/jgrad.png", 7, 200, 0xFFE03030, 0xFF000000},
    {"gfx/race/jcml.png", 40, 40, 0xFF40C040, 0xFF000000},
    {"gfx/race/jcmr.png", 40, 40, 0xFF40C040, 0xFF000000},
    {"gfx/race/jcup.png", 16, 16, 0xFFFFFFFF, 0xFF000000},
    {"gfx/race/jcdown.png", 16, 16, 0xFFFFFFFF, 0xFF000000},
    {"gfx/race/app_short.png", 30, 12, 0xFFE04040, 0xFF000000},
    {"gfx/race/app_good.png", 30, 12, 0xFF40E040, 0xFF000000},
    {"gfx/race/app_long.png", 30, 12, 0xFFE0E040, 0xFF000000},
    {"gfx/race/app_hes.png", 30, 12, 0xFFE08040, 0xFF000000},
    {"gfx/race/go1.png", 120, 60, 0xFF20C020, 0xFFFFFFFF},
    {"gfx/race/mousefocusclick.png", 40, 12, 0xA0FFFFFF, 0xFF000000},
    {"gfx/race/opos1.png", 10, 8, 0xFF40A0FF, 0xFF000000},
    {"gfx/race/opos2.png", 10, 8, 0xFFFF40A0, 0xFF000000},
    {"gfx/race/jci.png", 8, 8, 0xFF506030, 0xFF506030},
    {"gfx/race/photograph.png", 280, 50, 0xE0202020, 0xFFFFFFFF},
    {"gfx/misc/loadblob.png", 5, 8, 0xFFFFFFFF, 0xFFFFFFFF},
    {"gfx/race/starter.png", 300, 250, 0xD0202838, 0xFFB0B0C0},
    {"gfx/race/blob.png", 6, 6, 0xFFFF2020, 0xFF000000},
    {"gfx/race/ji.png", 6, 6, 0xFF8A5A20, 0xFF000000},
    {"gfx/race/b1.png", 1024, 200, 0xFF203020, 0xFF203020},
    {"gfx/race/racelabel.png", 200, 40, 0xE0602020, 0xFFFFD000},
    {"gfx/race/blank1.png", 240, 50, 0x00000000, 0x00000000},
    {"gfx/race/blank2.png", 16, 380, 0x00000000, 0x00000000},
};

void writeFixedArt(const fs::path& root) {
    for (const plainPic& p : plainPics) {
        canvasPic c(p.w, p.h, p.fill);
        c.frame(0, 0, p.w, p.h, p.edge);
        c.save((root / p.file).string());
    }
    {
        // A stall: its back and front gates, the picture's height below the
        // runner's y as the horses stand.
        canvasPic g(170, 125, 0);
        // The posts run from y 30 to the bottom edge (30 + 95 = 125), with a darker cap on each.
        g.rect(0, 30, 6, 95, 0xFF9090A0);
        g.rect(164, 30, 6, 95, 0xFF9090A0);
        g.rect(0, 30, 6, 4, 0xFF505060);
        g.rect(164, 30, 6, 4, 0xFF505060);
        g.save((root / "gfx/race/gate.png").string());
    }
    // The white part grows by 2 pixels per picture, from 2 of 10 to the full width at s = 5.
    for (int s = 1; s <= 5; ++s) {
        canvasPic c(10, 8, 0xFF30A0FF);
        c.rect(0, 0, 2 * s, 8, 0xFFFFFFFF);
        c.save((root / ("gfx/race/s" + std::to_string(s) + ".png")).string());
    }
    // Here the black part covers 3 to 8 of the 10 pixels, so some of the background always
    // remains.
    for (int s = 1; s <= 6; ++s) {
        canvasPic c(10, 8, 0xFFA0FF30);
        c.rect(0, 0, s + 2, 8, 0xFF000000);
        c.save((root / ("gfx/race/jf" + std::to_string(s) + ".png")).string());
    }
    for (int band = 1; band <= 4; ++band) {
        // Each band is a little lighter in red and green. Even at band 4 the sums stay within
        // their bytes (0x2E + 0x20 and 0x7A + 0x10), so nothing carries into the opacity.
        const std::uint32_t g1 = 0xFF2E7A2E + 0x00080400 * band, g2 = 0xFF287028 + 0x00080400 * band;
        for (const char* suffix : {".png", "_g.png"}) {
            canvasPic t(1024, 458, g1);
            t.rect(0, 0, 1024, 88, 0xFF8FB8E0);  // sky above the stands line
            // Stripes repeat every 128 pixels, which divides 1024 evenly, so copies set side by
            // side join without a seam.
            for (int x = 0; x < 1024; x += 128) t.rect(x, 88, 64, 370, g2);
            t.save((root / ("gfx/race/turf" + std::to_string(band) + suffix)).string());
        }
        canvasPic tr(1024, 120, 0);
        // Trees stand 90 pixels apart from x 20 to x 1010; the first and last are cut by the
        // picture's edges.
        for (int x = 20; x < 1024; x += 90) tr.ellipse(x, 60, 30, 28, 0xFF1C4A1C);
        tr.save((root / ("gfx/race/trees" + std::to_string(band) + ".png")).string());
    }
    for (const char* ground : {"gfx/race/turf_flat.png", "gfx/race/turf_flat_j.png"}) {
        canvasPic g(1024, 310, 0xFF1E2A1E);
        g.rect(0, 0, 1024, 4, 0xFFE0E0E0);
        g.save((root / ground).string());
    }
    for (const char* rail : {"gfx/race/rail1.png", "gfx/race/blankrail1.png"}) {
        canvasPic r(1024, 24, 0);
        r.rect(0, 4, 1024, 4, 0xFFF4F4F4);
        // Posts every 64 pixels also divide 1024 evenly, so the rail can be repeated end to end.
        for (int x = 0; x < 1024; x += 64) r.rect(x, 4, 4, 20, 0xFFF4F4F4);
        r.save((root / rail).string());
    }
    for (int i = 1; i <= 9; ++i) {
        for (int kind = 1; kind <= 2; ++kind) {
            // Kind 1 has pictures 1 to 5 only, kind 2 has 1 to 9, which makes 14 files.
            if (kind == 1 && i > 5) continue;
            canvasPic s(300, 80, 0xFF7A7A86);
            for (int row = 0; row < 6; ++row) s.rect(0, 20 + row * 10, 300, 3, 0xFF50505A);
            s.rect(0, 0, 300, 12, kind == 1 ? 0xFFA03030 : 0xFF3050A0);
            s.save((root / ("gfx/race/stands/" + std::to_string(kind) + "_" + std::to_string(i) +
                            ".png")).string());
        }
    }
    for (int i = 1; i <= 22; ++i) {
        // The remainder wraps the 22 banners round the ten colours without touching entry 0:
        // banner 9 takes colour 10 and banner 10 takes colour 1.
        canvasPic b(150, 20, silkColours[1 + i % 10]);
        b.frame(0, 0, 150, 20, 0xFFFFFFFF);
        b.save((root / ("gfx/race/banners/" + std::to_string(i) + ".png")).string());
    }
    for (int i = 1; i <= 10; ++i) {
        canvasPic s(14, 12, silkColours[i]);
        s.frame(0, 0, 14, 12, 0xFF000000);
        s.save((root / ("gfx/tables/bmp/" + std::to_string(i) + ".png")).string());
    }
    {
        canvasPic f(240, 50, 0);
        // Ten posts in cells 24 pixels wide. The red part of the board is 2 + k pixels, 2 to 11,
        // so the cells can be told apart; both files get the same strip.
        for (int k = 0; k < 10; ++k) {
            f.rect(24 * k + 10, 0, 4, 50, 0xFFFFFFFF);
            f.rect(24 * k + 2, 0, 20, 14, 0xFFFFFFFF);
            f.rect(24 * k + 4, 2, 2 + k, 10, 0xFFD02020);
        }
        f.save((root / "gfx/race/fposts.png").string());
        f.save((root / "gfx/race/fposts_us.png").string());
    }
    {
        canvasPic w(16, 380, 0);
        // Blocks 10 pixels tall with equal gaps, white when y is a multiple of 40 and red between
        // them.
        for (int y = 0; y < 380; y += 20) w.rect(6, y, 4, 10, y % 40 ? 0xFFD02020 : 0xFFFFFFFF);
        w.rect(0, 0, 16, 16, 0xFFD02020);
        w.save((root / "gfx/race/winningpost.png").string());
    }
    {
        // Three kinds of obstacle, told apart by the marker at each frame's top.
        canvasPic j(210, 407, 0);
        // Each frame is 70 pixels wide and its marker comes from fixtureFenceMarker, so code that
        // looks for a kind's colour must use that same function.
        for (int k = 0; k < 3; ++k) {
            j.rect(70 * k + 4, 330, 62, 60, 0xFF3A5A20);
            j.rect(70 * k, 386, 70, 8, 0xFFF0F0F0);
            j.rect(70 * k + 20, 0, 30, 12, fixtureFenceMarker(k + 1));
        }
        j.save((root / "gfx/race/j/jumps.png").string());
    }
    for (int k = 0; k < 3; ++k) {
        canvasPic r(1024, 458, 0);
        // The start row and the column shift both depend on k, so the three pictures hold their
        // streaks in different places. For k = 0 the first row is y 10 and its columns start at
        // 370 % 50 = 20.
        for (int y = 10 + k * 7; y < 458; y += 29)
            for (int x = (y * 37 + k * 11) % 50; x < 1024; x += 53) r.line(x, y, x - 3, y + 9, 0x90C0D0FF, 1);
        r.save((root / ("gfx/race/rain" + std::to_string(k) + ".png")).string());
    }
    {
        canvasPic p(600, 580, 0);
        // Only the border and the 80 pixel bar on top are painted; the middle stays clear so that
        // something beneath can show through.
        p.frame(0, 0, 600, 580, 0xFF202020, 11);
        p.rect(0, 0, 600, 80, 0xFF202020);
        p.save((root / "gfx/race/photo.png").string());
    }
    {
        canvasPic sf(16, 8, 0);
        sf.rect(0, 0, 8, 8, 0xFF20C020);
        sf.rect(8, 0, 8, 8, 0xFFFFFFFF);
        sf.save((root / "gfx/race/sf.png").string());
    }
    {
        canvasPic m(220, 100, 0);
        // Dots along an ellipse, one per degree. It has the same middle x and radii as the course
        // of fixtureWaypointLine, but lies 4 pixels lower.
        for (int a = 0; a < 360; ++a) {
            const double t = a * 3.14159265 / 180;
            m.rect(110 + static_cast<int>(90 * std::cos(t)), 44 + static_cast<int>(35 * std::sin(t)),
                   3, 3, 0xFFE8E8E8);
        }
        // All 3 x 68 course maps are the same picture, so any course number within these ranges
        // finds a map.
        for (int region = 1; region <= 3; ++region)
            for (int course = 1; course <= 68; ++course)
                m.save((root / ("gfx/race/tracks" + std::to_string(region) + "/" +
                                std::to_string(course) + ".png")).string());
    }
}

// Writes one file per gait and frame, 75 frames for each of the 4 coats and 10 silks, which is
// 1050 pictures. The loops start at 1 because entry 0 of fixtureFrames is a filler.
void writeFrames(const fs::path& root) {
    for (int coat = 1; coat <= 4; ++coat)
        for (int gait = 1; gait <= 9; ++gait)
            for (int f = 1; f <= fixtureFrames[gait]; ++f)
                horseFrame((root / ("gfx/race/horses/0/" + std::to_string(coat) + "/" +
                                    std::to_string(gait) + "/" + std::to_string(f) + ".png")).string(),
                           coat, gait, f);
    for (int group = 1; group <= 10; ++group)
        for (int gait = 1; gait <= 9; ++gait)
            for (int f = 1; f <= fixtureFrames[gait]; ++f)
                jockeyFrame((root / ("gfx/race/jockeys/0/" + std::to_string(group) + "/" +
                                     std::to_string(gait) + "/" + std::to_string(f) + ".png")).string(),
                            group, gait, f);
}

// Callers pass a path with a folder in it; the folder is made if needed and an existing file is
// replaced.
void writeBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void writeTables(const fs::path& root) {
    // Every picture stands 25 px below its runner's y, so a runner's feet
    // reach from y 130 (the first lane) to the track's bottom.
    imageWriter offs;
    for (int i = 0; i < 126; ++i) {
        offs.putI32(0);
        offs.putI32(25);
        offs.putI32(0);
        offs.putI32(25);
    }
    writeBytes(root / "gfx/race/offs.dat", offs.data());
    imageWriter bo;
    // Ten rows of 13 values with row 0 left at zero. 212 is where horseFrame puts the nose, so the
    // table must follow if the head is moved.
    for (int g = 0; g < 10; ++g)
        for (int f = 0; f < 13; ++f) bo.putI32(g == 0 ? 0 : 212);
    writeBytes(root / "data/bo.dat", bo.data());
    imageWriter so;
    // The order of the loops is the file's layout: block, then d, then gait, then frame, two
    // values each, 1040 in all. Changing the nesting would shuffle the entries.
    for (int block = 0; block < 2; ++block)
        for (int d = 0; d < 2; ++d)
            for (int g = 0; g < 10; ++g)
                for (int f = 0; f < 13; ++f) {
                    // Row g = 0 zeroes only the first value of the pair; the second is written for
                    // every row.
                    so.putI32(g == 0 ? 0 : block == 0 ? (d == 0 ? 104 : 128) : (d == 0 ? 174 : 54));
                    so.putI32(block == 0 ? 40 : 26);
                }
    writeBytes(root / "data/so.dat", so.data());
}

// The cached art tree of this test program, made once by whichever test
// process gets there first.
fs::path artCache() {
    // Remembered for the life of the process, so a later change of the current folder doesn't move
    // the cache.
    static fs::path cache;
    if (!cache.empty()) return cache;
    // A finished cache is reused for as long as its done file exists. Changed drawings therefore
    // show up only under a new folder name or once the old folder is deleted.
    const fs::path base = fs::current_path() / "race_art_v6";
    if (!fs::exists(base / "done")) {
        const fs::path temp = fs::current_path() / ("race_art_tmp_" + std::to_string(getpid()));
        // Clears what an earlier process with the same number may have left behind.
        fs::remove_all(temp);
        writeFixedArt(temp);
        writeFrames(temp);
        writeTables(temp);
        writeBytes(temp / "done", {1});
        std::error_code ec;
        // The tree is built aside and moved in one step, so other processes never see a half
        // written cache. If another one finished first, the move fails on its non-empty folder,
        // and this copy is thrown away in favour of that one.
        fs::rename(temp, base, ec);
        if (ec) fs::remove_all(temp);
    }
    cache = base;
    return cache;
}

}  // namespace

// Builds one comma separated line: the waypoints round an ellipse from (200, 40), then the starts,
// then the signs if asked for. Each waypoint has three fields, or four when jumps is set, so a
// reader must know the kind of course.
std::string fixtureWaypointLine(bool jumps, bool signs) {
    std::string line = "100,1,";
    for (int i = 1; i <= 100; ++i) {
        const double t = (i - 1) * 2 * 3.14159265 / 100;
        const int x = 110 + static_cast<int>(90 * std::cos(t));
        const int y = 40 + static_cast<int>(35 * std::sin(t));
        const int type = (i == 30 || i == 70) ? 1 : (i == 46 || i == 86) ? 2 : 0;
        line += std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(type) + ",";
        // Fences stand on waypoints 6 to 90, with the kinds cycling: 6 gives 2, 12 gives 3, 18
        // gives 1. The limit keeps waypoint 96 clear before the finish.
        if (jumps) line += std::to_string(i % 6 == 0 && i < 96 ? 1 + (i / 6) % 3 : 0) + ",";
    }
    const int lo = jumps ? 16 : 5, hi = jumps ? 36 : 20;
    for (int d = lo; d <= hi; ++d) {
        // A distance unit is four waypoints, counted back from the finish at 100. Distance 5
        // starts at 80, 25 is exactly one lap and starts at 100, and 30 starts at 80 again with a
        // lap more to run.
        int start = 100 - (4 * d) % 100;
        if (start == 0) start = 100;
        line += std::to_string(start) + ",";
    }
    // Signs fall on waypoints 25, 50, 75 and 100 with the values 2, 3, 4 and 1. Without signs the
    // whole group is left out, not written as zeros.
    if (signs)
        for (int i = 1; i <= 100; ++i) line += std::to_string(i % 25 == 0 ? 1 + (i / 25) % 4 : 0) + ",";
    return line;
}

void writeWaypointFile(const std::string& folder, int region, int course, const std::string& line,
                       bool secondLayout) {
    const fs::path file = fs::path(folder) / "data" / std::to_string(region) / "wp" /
                          (std::to_string(course) + (secondLayout ? "_1.txt" : ".txt"));
    fs::create_directories(file.parent_path());
    // Binary mode keeps the line ending as exactly these two bytes on every platform.
    std::ofstream(file, std::ios::binary) << line << "\r\n";
}

// The folder must not have a gfx entry or these data files yet, since linking or copying onto an
// existing one throws. Waypoint files are added separately with writeWaypointFile.
void writeRaceArt(const std::string& folder) {
    const fs::path cache = artCache();
    const fs::path root(folder);
    fs::create_directories(root / "data");
    // The pictures are shared, not copied: writing through this link would change the art of every
    // folder that uses the cache. The data folder is a real one, so tests can add to it freely.
    fs::create_symlink(cache / "gfx", root / "gfx");
    fs::copy_file(cache / "data/bo.dat", root / "data/bo.dat");
    fs::copy_file(cache / "data/so.dat", root / "data/so.dat");
}


std::string raceArtCache() {
    return artCache().string();
}
