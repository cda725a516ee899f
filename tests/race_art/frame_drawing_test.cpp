// Every horse frame drawn as the race view draws it, through the game's
// sprite at its box offsets, facing right and mirrored: the hooves that
// bear weight stand on the runner's ground line, none goes below it, and
// the nose is where bo.dat says.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gui/hge_sprite.h"
#include "horse_model.h"
#include "platform/engine.h"
#include "platform/engine_testing.h"

namespace fs = std::filesystem;
namespace rm = raceModel;

namespace {

// Draws each horse frame into an off-screen target, reads the pixels back and compares the opaque
// area with the pose model and two offset tables. The fixture owns the engine and the target;
// draw() loads one picture, renders it at the runner's origin plus the box offset and returns how
// far its opaque pixels reach. The test walks four coats, nine gaits and both directions, taking
// the offset from offs.dat, the nose from bo.dat and the planted legs from poseOf().
const fs::path runFolder = VELMORA_RUN_FOLDER;

// Reads the file as little-endian 32-bit integers and drops up to three leftover bytes. A file
// that can't be opened gives an empty vector, which the size assertions in the test catch.
std::vector<int> table(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
    std::vector<int> out;
    for (std::size_t i = 0; i + 3 < b.size(); i += 4)
        out.push_back(static_cast<int>(b[i] | b[i + 1] << 8 | b[i + 2] << 16 | static_cast<unsigned>(b[i + 3]) << 24));
    return out;
}

class frameDrawing : public ::testing::Test {
  protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already set in the environment; otherwise the dummy
        // drivers let the engine start without a display or sound device.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        hge = hgeCreate(engineInterfaceVersion);
        hge->System_SetStateBool(HGE_WINDOWED, true);
        hge->System_SetStateInt(HGE_SCREENWIDTH, 640);
        hge->System_SetStateInt(HGE_SCREENHEIGHT, 400);
        ASSERT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
        target = hge->Target_Create(targetW, targetH, false);
        ASSERT_NE(target, 0u);
    }
    void TearDown() override {
        // This also runs when an assertion in SetUp() fails, so the target may still be 0. It is
        // freed while the engine is still up.
        if (target) hge->Target_Free(target);
        hge->System_Shutdown();
        hge->Release();
    }

    // The frame at runner place (x, y), facing right (flip false) or left, as
    // opaque columns' extent and the lowest opaque row.
    struct extent {
        // The extent starts inside out, so the first opaque pixel sets all three values. A right
        // of -1 means that nothing was drawn, which is also what a failed texture load returns.
        int left = 1 << 20, right = -1, bottom = -1;
    };
    extent draw(const fs::path& file, int ox, int oy, bool flip) {
        extent e;
        const hTexture t = hge->Texture_Load(file.string().c_str(), 0, false);
        if (!t) return e;
        const float w = static_cast<float>(hge->Texture_GetWidth(t, true));
        const float h = static_cast<float>(hge->Texture_GetHeight(t, true));
        {
            // The inner scope ends the sprite's life before its texture is freed below.
            hgeSprite s(t, 0, 0, w, h);
            s.SetBlendMode(blendAlpha);
            // The sprite mirrors within its own rectangle, so a box centred
            // on x + 124 mirrors in place.
            if (flip) s.SetFlip(true, false);
            hge->Gfx_BeginScene(target);
            hge->Gfx_Clear(0);
            s.Render(static_cast<float>(x + ox), static_cast<float>(y + oy));
            hge->Gfx_EndScene();
        }
        hge->Texture_Free(t);
        int tw = 0, th = 0;
        // The alpha sits in the top byte of each pixel, and only values over 128 count, so faint
        // edge pixels don't widen the extent.
        const std::vector<std::uint32_t> px = readTargetPixels(hge, target, &tw, &th);
        for (int j = 0; j < th; ++j)
            for (int i = 0; i < tw; ++i)
                if ((px[static_cast<std::size_t>(j) * tw + i] >> 24) > 128) {
                    e.left = std::min(e.left, i);
                    e.right = std::max(e.right, i);
                    e.bottom = std::max(e.bottom, j);
                }
        return e;
    }

    // The runner's origin lies well inside the target, which leaves room for box offsets that are
    // negative and for the frame to the right and below.
    static constexpr int targetW = 512, targetH = 320, x = 120, y = 90;
    hgeEngine* hge = nullptr;
    hTarget target = 0;
};

}  // namespace

TEST_F(frameDrawing, StanceHoovesStandOnTheGroundAndTheNoseMeetsItsTable) {
    const std::vector<int> offs = table(runFolder / "gfx/race/offs.dat"), bo = table(runFolder / "data/bo.dat");
    ASSERT_EQ(offs.size(), 504u);
    ASSERT_EQ(bo.size(), 130u);
    for (int coat = 1; coat <= 4; ++coat)
        for (int gait = 1; gait <= 9; ++gait) {
            // Four values per coat and gait: x and y facing right, then x and y facing left. Coat
            // 2, gait 3 starts at (9 + 2) * 4 = 44.
            const std::size_t o = static_cast<std::size_t>((coat - 1) * 9 + gait - 1) * 4;
            // The last file of a gait repeats the first, so it is left out.
            for (int f = 1; f < rm::frameCount(gait); ++f) {
                char name[64];
                std::snprintf(name, sizeof name, "gfx/race/horses/0/%d/%d/%02d.png", coat, gait, f);
                const rm::horsePose p = rm::poseOf(gait, f);
                bool planted = false;
                for (const auto& l : p.leg) planted |= l.planted;
                // The table has 13 entries per gait and row 0 comes before gait 1: gait 2, frame 5
                // is entry 26 + 4 = 30.
                const int nose = bo[static_cast<std::size_t>(gait * 13 + f - 1)];
                for (bool flip : {false, true}) {
                    const extent e = flip ? draw(runFolder / name, offs[o + 2], offs[o + 3], true)
                                          : draw(runFolder / name, offs[o], offs[o + 1], false);
                    const std::string where = std::string(name) + (flip ? " facing left" : " facing right");
                    ASSERT_GE(e.right, 0) << where << " draws nothing";
                    // The bottom is a row index, so a hoof standing on the line has its last
                    // opaque row at groundLine - 1.
                    EXPECT_LE(e.bottom, y + rm::groundLine - 1) << where << " goes below the ground";
                    if (planted) {
                        EXPECT_EQ(e.bottom, y + rm::groundLine - 1) << where << ": the stance hooves float";
                    }
                    // The muzzle's tip is the front of a running horse.
                    if (gait <= 6 && !flip) {
                        EXPECT_NEAR(e.right, x + nose, 4) << where;
                    }
                    if (gait <= 6 && flip) {
                        // Facing left, the nose is the leftmost point, and its distance from the
                        // box's left edge becomes the box width less the table's value.
                        EXPECT_NEAR(e.left, x + rm::boxWidth - nose, 4) << where;
                    }
                }
            }
        }
}
