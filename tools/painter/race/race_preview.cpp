// race_preview OUT_PNG [STAMP]
//
// Run in the run folder. A race scene put together in the race view's
// layout through the game's own sprites and fonts, headless: the course
// layers, stands, banners, a fence, the posts, a field of every coat and
// silks at their offsets with their numbers in styles 31..34, the rail, the
// lower strip with the minimap and the speed display.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gui/gfx_image.h"
#include "gui/hge_sprite.h"
#include "gui/scene_tracker.h"
#include "gui/text_styles.h"
#include "horse_model.h"
#include "race_tables.h"
#include "platform/engine.h"
#include "platform/engine_testing.h"
#include "util/file_bytes.h"

namespace {

// Set by main before drawScene runs; drawFrame and the final capture depend on it.
hgeEngine* hge = nullptr;


std::unique_ptr<gfxImage> load(const std::string& path) {
    // A missing picture becomes a 1 by 1 blank, so callers can use the result directly and the
    // scene still gets finished, with the gap reported on stderr.
    if (!std::filesystem::exists(path)) {
        std::fprintf(stderr, "race_preview: missing %s\n", path.c_str());
        return gfxImage::createTarget(1, 1, false);
    }
    return gfxImage::fromFile(path.c_str());
}

// A frame drawn as the view draws it: its own sprite at the box offset.
void drawFrame(const std::string& file, float x, float y, bool flip) {
    const hTexture t = hge->Texture_Load(file.c_str(), 0, false);
    if (!t) return;
    // Asks for the picture's original size, not that of the texture holding it, which may be
    // padded.
    const float w = static_cast<float>(hge->Texture_GetWidth(t, true));
    const float h = static_cast<float>(hge->Texture_GetHeight(t, true));
    hgeSprite s(t, 0, 0, w, h);
    s.SetBlendMode(blendAlpha);
    if (flip) s.SetFlip(true, false);
    s.Render(x, y);
    hge->Texture_Free(t);
}

// x and y are the runner's place in the view, before the box offset from offs.dat is added.
struct runner {
    int number, coat, silks, gait, frame, x, y;
};

bool drawScene(guiFontSet& fonts, const std::string& file) {
    const std::vector<int> offs = readRaceTable("gfx/race/offs.dat"), so = readRaceTable("data/so.dat");
    // The sizes writeRaceTables produces. Checking them here keeps the index sums below within
    // both tables.
    if (offs.size() != 504 || so.size() != 1040) {
        std::fprintf(stderr, "race_preview: the offset tables are missing\n");
        return false;
    }
    theSceneTracker.begin(0, false);
    hge->Gfx_Clear(0xFF000000);
    load("gfx/race/turf2.png")->draw(0, 0);
    load("gfx/race/trees2.png")->draw(0, 0);
    auto stands = load("gfx/race/stands/2_3.png");
    // Stands of any height keep their foot at y 87.
    stands->draw(60, 87 - stands->height());
    for (int b = 0; b < 6; ++b) load("gfx/race/banners/" + std::to_string(b * 3 + 2) + ".png")->draw(20 + b * 172, 95);
    auto fence = load("gfx/race/j/jumps.png");
    fence->drawPart(520, 51, 0, 0, 70, 407);
    load("gfx/race/winningpost.png")->draw(900, 69);
    // The field: the leaders at the gallop and driven, one over the fence,
    // one blundering, the tail of the field cantering.
    const runner field[] = {
        {1, 1, 1, 3, 2, 690, 135},  {2, 2, 2, 5, 6, 600, 150},  {3, 3, 3, 7, 6, 420, 168},
        {4, 4, 4, 4, 9, 520, 186},  {5, 1, 5, 6, 3, 330, 204},  {6, 2, 6, 3, 11, 200, 222},
        {7, 3, 7, 9, 5, 60, 244},   {8, 4, 8, 2, 4, -40, 262},  {9, 1, 9, 4, 5, 760, 290},
        {10, 2, 10, 3, 8, 380, 312}, {11, 3, 1, 5, 1, 130, 330}, {12, 4, 2, 8, 12, 560, 334}};
    std::vector<runner> order(std::begin(field), std::end(field));
    // Runners further down the screen are nearer, so they are drawn later and cover those behind.
    std::sort(order.begin(), order.end(), [](const runner& a, const runner& b) { return a.y < b.y; });
    for (const runner& r : order) {
        // The layout of offs.dat, coats before silks, four numbers per gait. Coat 2 at gait 5
        // starts at (9 + 4) * 4 = 52; silks 2 at the same gait at (5 * 9 + 4) * 4 = 196.
        const std::size_t hi = static_cast<std::size_t>((r.coat - 1) * 9 + r.gait - 1) * 4;
        const std::size_t ji = static_cast<std::size_t>((4 + r.silks - 1) * 9 + r.gait - 1) * 4;
        char name[80];
        std::snprintf(name, sizeof name, "gfx/race/horses/0/%d/%d/%02d.png", r.coat, r.gait, r.frame);
        drawFrame(name, static_cast<float>(r.x + offs[hi]), static_cast<float>(r.y + offs[hi + 1]), false);
        // Block 0, direction 0 of so.dat: gait 5, frame 6 is (5 * 13 + 5) * 2 = 140. The y follows
        // the x.
        const std::size_t li = static_cast<std::size_t>((0 * 10 + r.gait) * 13 + r.frame - 1) * 2;
        if (so[li] != 0) {
            char number[16];
            std::snprintf(number, sizeof number, "%2i", r.number);
            // The styles go round by fours: number 1 takes 32, number 4 takes 31. The -2 and -3
            // cancel the 2 and 3 that writeRaceTables added, centring the number on the cloth.
            fonts.style(31 + r.number % 4).print(number, so[li] + offs[hi] + r.x - 2, offs[hi + 1] + so[li + 1] + r.y - 3);
        }
        std::snprintf(name, sizeof name, "gfx/race/jockeys/0/%d/%d/%02d.png", r.silks, r.gait, r.frame);
        // Drawn after the horse and its number, so the rider's leg lies over both.
        drawFrame(name, static_cast<float>(r.x + offs[ji]), static_cast<float>(r.y + offs[ji + 1]), false);
    }
    auto rail = load("gfx/race/rail1.png");
    // The 1 puts the rail's last row on y 458 itself: a rail 40 high starts at 419.
    rail->draw(0, 458 - rail->height() + 1);
    load("gfx/race/fposts.png")->drawPart(300, 408, 30, 0, 60, 50);
    auto ground = load("gfx/race/turf_flat.png");
    // The strip ends at the bottom of the 768 screen, and the text and minimap are placed from its
    // top.
    const int groundY = 768 - ground->height();
    ground->draw(0, groundY);
    fonts.style(2).print("(Preview Park) 2m 4f. Good.  DrawEff: none", 20, groundY + 19);
    auto map = load("gfx/race/tracks1/1.png");
    map->setAlpha(100);
    map->draw(365, groundY + 197);
    load("gfx/race/speedo.png")->draw(843, 2);
    // One line, as the race view prints it.
    fonts.style(41).print("Lead: 36 mph  (2f 100y)", 849, 3);
    load("gfx/race/speedofill.png")->drawPart(870, 20, 0, 0, 90, 10);
    load("gfx/race/leader0.png")->draw(290, 740);
    load("gfx/race/bend_left.png")->draw(1024 - 226, 2);
    load("gfx/race/und1.png")->draw(1024 - 286, 9);
    theSceneTracker.end();
    return captureScreen(hge, file.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: race_preview OUT_PNG [STAMP]\n");
        return 1;
    }
    // The last argument 0 leaves a driver already chosen in the environment alone. Both must be
    // set before the engine starts up; the dummy drivers need no display or sound device.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    hge = hgeCreate(engineInterfaceVersion);
    hge->System_SetStateBool(HGE_WINDOWED, true);
    hge->System_SetStateInt(HGE_SCREENWIDTH, 1024);
    hge->System_SetStateInt(HGE_SCREENHEIGHT, 768);
    if (!hge->System_Initiate()) {
        std::fprintf(stderr, "race_preview: %s\n", hge->System_GetErrorMessage());
        return 1;
    }
    bool ok;
    {
        // The inner block destroys the fonts while the engine is still running, ahead of
        // System_Shutdown.
        guiFontSet fonts;
        fonts.loadFonts();
        fonts.defineGameStyles();
        ok = drawScene(fonts, argv[1]);
    }
    hge->System_Shutdown();
    hge->Release();
    // Checked only after the engine is released, so a failed scene shuts down the same way. The
    // stamp is written only after a good capture.
    if (!ok) return 1;
    if (argc > 2 && !writeFileReplacing(argv[2], {'o', 'k', '\n'})) return 1;
    return 0;
}
