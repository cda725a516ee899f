// The race frames and offset tables in the run folder as the race view
// reads them: table sizes and ranges, frame counts and sizes per gait,
// the runner geometry the view and the race runtime share.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "horse_model.h"

namespace fs = std::filesystem;
namespace rm = raceModel;

namespace {

// Checks the picture files and binary tables in the run folder against each other and against the
// pose model. Small readers turn files into bytes, little-endian integers, PNG sizes or decoded
// pixels, and the tests build on these. The first four tests cover the tables and the runner
// frames, where only the PNG headers are read; the last two decode scenery and look at its pixels.
// The table indexes worked out here have to match the layout in which the tables are written.
const fs::path runFolder = VELMORA_RUN_FOLDER;

std::vector<std::uint8_t> bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The top byte is made unsigned before the shift, so a negative value doesn't shift into the sign
// bit of an int. There is no range check; callers assert the table's size first.
std::int32_t i32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24);
}

// Width and height from a PNG's header.
std::pair<int, int> pngSize(const fs::path& file) {
    // In a PNG the width is at byte 16 and the height at byte 20, both big-endian, so 24 bytes are
    // enough. A shorter or absent file gives 0 by 0.
    const std::vector<std::uint8_t> b = bytesOf(file);
    if (b.size() < 24) return {0, 0};
    auto be = [&](int at) { return int(b[at]) << 24 | int(b[at + 1]) << 16 | int(b[at + 2]) << 8 | int(b[at + 3]); };
    return {be(16), be(20)};
}

std::vector<fs::path> frames(const char* kind, int set, int gait) {
    std::vector<fs::path> out;
    const fs::path folder = runFolder / "gfx/race" / kind / "0" / std::to_string(set) / std::to_string(gait);
    if (!fs::exists(folder)) return out;
    for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path());
    // A directory iterator promises no order, so the sort is what makes list[i] frame i + 1. It
    // works on names because the numbers have two digits.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST(raceFiles, TheTablesHaveTheirSizesAndTheNoseItsRange) {
    // 14 sets of 9 gaits with 4 integers of 4 bytes each make 2016.
    EXPECT_EQ(bytesOf(runFolder / "gfx/race/offs.dat").size(), 2016u);
    // 2 blocks, 2 directions, 10 gait rows, 13 frames and 2 coordinates of 4 bytes each make 4160.
    EXPECT_EQ(bytesOf(runFolder / "data/so.dat").size(), 4160u);
    const std::vector<std::uint8_t> bo = bytesOf(runFolder / "data/bo.dat");
    ASSERT_EQ(bo.size(), 520u);
    // The range holds for the whole table, row 0 and the places after a gait's last frame
    // included.
    for (std::size_t i = 0; i < bo.size(); i += 4) {
        EXPECT_GE(i32(bo, i), 128) << "entry " << i / 4;
        EXPECT_LE(i32(bo, i), 255) << "entry " << i / 4;
    }
    // The nose of every shown frame is the model's.
    for (int gait = 1; gait <= 9; ++gait)
        for (int f = 1; f < rm::frameCount(gait); ++f)
            EXPECT_NEAR(i32(bo, static_cast<std::size_t>(gait * 13 + f - 1) * 4), rm::poseOf(gait, f).nose.x, 0.5);
}

TEST(raceFiles, EveryBoxIsCentredOnTheRunnerAndStandsOnItsGround) {
    const std::vector<std::uint8_t> offs = bytesOf(runFolder / "gfx/race/offs.dat");
    ASSERT_EQ(offs.size(), 2016u);
    for (int set = 0; set < 14; ++set)
        for (int gait = 1; gait <= 9; ++gait) {
            // Sets 0 to 3 are the horse coats and 4 to 13 the jockeys' silks, 16 bytes per gait.
            // Set 4, gait 1 starts at byte 36 * 16 = 576 and belongs to jockey folder 1.
            const std::size_t at = static_cast<std::size_t>(set * 9 + gait - 1) * 16;
            const int x0 = i32(offs, at), y0 = i32(offs, at + 4), x1 = i32(offs, at + 8), y1 = i32(offs, at + 12);
            const char* kind = set < 4 ? "horses" : "jockeys";
            const auto list = frames(kind, set < 4 ? set + 1 : set - 3, gait);
            ASSERT_FALSE(list.empty());
            const auto [w, h] = pngSize(list.front());
            EXPECT_EQ(x0, x1) << "mirrors in place";
            EXPECT_EQ(y0, y1);
            // 124 is the box's middle, so a frame 248 wide must have an x offset of 0 and a
            // narrower one is moved right by half the difference.
            EXPECT_EQ(x0 + w / 2, 124) << kind << " gait " << gait;
            EXPECT_EQ(y0 + h, rm::groundLine) << kind << " gait " << gait;
        }
    // The stall: the standing frame 248 wide, its ground at most 125 below y.
    const auto [w, h] = pngSize(frames("horses", 1, 1).front());
    EXPECT_EQ(w, 248);
    // Byte 4 of the table is the y offset of the first coat's gait 1, the same frame whose height
    // was just read.
    EXPECT_LE(h + i32(offs, 4), 125);
}

TEST(raceFiles, FrameCountsAndSizesAgreeAcrossCoatsSilksAndHorseAndRider) {
    // The least number of different frames per gait, indexed by gait with entry 0 unused. The
    // repeated last file is taken off before comparing, and 13 files is the limit because the
    // tables have 13 places per gait.
    const int minimum[10] = {0, 8, 5, 5, 5, 5, 5, 10, 2, 8};
    for (int gait = 1; gait <= 9; ++gait) {
        const auto reference = frames("horses", 1, gait);
        EXPECT_LE(reference.size(), 13u);
        EXPECT_GE(static_cast<int>(reference.size()) - 1, minimum[gait]) << "gait " << gait;
        const auto size = pngSize(reference.front());
        for (int set = 1; set <= 14; ++set) {
            const bool horse = set <= 4;
            const auto list = frames(horse ? "horses" : "jockeys", horse ? set : set - 4, gait);
            EXPECT_EQ(list.size(), reference.size()) << (horse ? "coat " : "silks ") << set << " gait " << gait;
            for (std::size_t i = 0; i < list.size(); ++i) {
                EXPECT_EQ(pngSize(list[i]), size) << list[i];
                // Index 8 gives "09.png" and index 9 gives "10.png", so a gap in the numbering
                // fails here even if the count is right.
                const std::string name = (i + 1 < 10 ? "0" : "") + std::to_string(i + 1) + ".png";
                EXPECT_EQ(list[i].filename().string(), name) << "names sort in frame order";
            }
        }
    }
}

TEST(raceFiles, TheNumberSitsOnTheClothAndTheBlinkersEndAtTheNose) {
    const std::vector<std::uint8_t> so = bytesOf(runFolder / "data/so.dat");
    ASSERT_EQ(so.size(), 4160u);
    auto at = [&](int block, int dir, int gait, int f, int xy) {
        // The index runs from the outermost part inward. Block 1, direction 0, gait 2, frame 3, y
        // is ((20 + 2) * 13 + 2) * 2 + 1 = 577, at byte 2308.
        return i32(so, static_cast<std::size_t>((((block * 2 + dir) * 10 + gait) * 13 + f - 1) * 2 + xy) * 4);
    };
    for (int dir = 0; dir < 2; ++dir)
        for (int gait = 1; gait <= 9; ++gait)
            for (int f = 1; f < rm::frameCount(gait); ++f) {
                const rm::horsePose p = rm::poseOf(gait, f);
                // The model measures height up from the ground and the table measures y down from
                // the box's top, so the box height converts one into the other.
                const int H = rm::boxHeight(gait);
                if (gait == 8) {
                    EXPECT_EQ(at(0, dir, gait, f, 0), 0) << "no number in a fall";
                } else {
                    const double cx = dir == 0 ? p.cloth.x : rm::boxWidth - p.cloth.x;
                    // The view prints "%2i" from (x - 2, y - 3), about 12 x 10.
                    EXPECT_NEAR(at(0, dir, gait, f, 0) - 2 + 6, cx, 1.0);
                    // Half of the printed size is 6 by 5, so the stored point lies 4 left of the
                    // cloth's centre and 2 above it.
                    EXPECT_NEAR(at(0, dir, gait, f, 1) - 3 + 5, H - p.cloth.h, 1.0);
                }
                const int qx = at(1, dir, gait, f, 0);
                // Unlike the number, the blinkers have a place in every gait, the fall included.
                EXPECT_NE(qx, 0);
                const double nose = dir == 0 ? p.nose.x : rm::boxWidth - p.nose.x;
                // The blinkers' box is 24 wide. Its right edge meets the nose when the horse faces
                // right, its left edge when it faces left.
                EXPECT_NEAR(dir == 0 ? qx + 24 : qx, nose, 1.0) << dir << "/" << gait << "/" << f;
            }
}

namespace {

struct picture {
    int w = 0, h = 0;
    std::vector<std::uint32_t> argb;
    std::uint32_t at(int x, int y) const { return argb[static_cast<std::size_t>(y) * w + x]; }
};

// Either SDL failure returns an empty 0 by 0 picture, which the callers' size assertions turn into
// a test failure.
picture decode(const fs::path& file) {
    picture p;
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    if (!raw) return p;
    // One pixel format for all files keeps the alpha in the top byte, whatever the PNG itself
    // stores.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) return p;
    p.w = s->w;
    p.h = s->h;
    p.argb.resize(static_cast<std::size_t>(p.w) * p.h);
    // Rows are copied one by one because a surface's pitch may be larger than its width times 4.
    for (int y = 0; y < p.h; ++y)
        std::memcpy(&p.argb[static_cast<std::size_t>(y) * p.w], static_cast<std::uint8_t*>(s->pixels) + y * s->pitch,
                    static_cast<std::size_t>(p.w) * 4);
    SDL_FreeSurface(s);
    return p;
}

// Adds the differences of all four channels, alpha included, so the result runs from 0 to 1020.
int channelGap(std::uint32_t a, std::uint32_t b) {
    int sum = 0;
    for (int shift = 0; shift < 32; shift += 8) sum += std::abs(int(a >> shift & 255) - int(b >> shift & 255));
    return sum;
}

// The mean step between neighbouring columns x-1 and x over the picture.
double columnStep(const picture& p, int x0, int x1) {
    double sum = 0;
    for (int y = 0; y < p.h; ++y) sum += channelGap(p.at(x0, y), p.at(x1, y));
    return sum / p.h;
}

}  // namespace

TEST(raceFiles, TheScrollingLayersTileAtTheScreenWidth) {
    std::vector<std::string> layers = {"gfx/race/rail1.png"};
    for (int band = 1; band <= 4; ++band)
        for (const char* f : {"turf%d.png", "turf%d_g.png", "trees%d.png"}) {
            char name[40];
            std::snprintf(name, sizeof name, f, band);
            layers.push_back(std::string("gfx/race/") + name);
        }
    for (const std::string& file : layers) {
        const picture p = decode(runFolder / file);
        ASSERT_EQ(p.w, 1024) << file;
        // The seam from the last column back to the first steps no more than
        // the picture does between its own columns.
        double inside = 0;
        // The sharpest step inside the picture is the measure, so a layer with hard vertical edges
        // is allowed an equally hard one where it wraps.
        for (int x = 1; x < p.w; ++x) inside = std::max(inside, columnStep(p, x - 1, x));
        EXPECT_LE(columnStep(p, p.w - 1, 0), inside + 2) << file << " shows a seam";
    }
}

TEST(raceFiles, EveryStandsPictureSitsOnTheLineAndTheFenceStripHasTenFrames) {
    for (int kind = 1; kind <= 2; ++kind)
        for (int n = 1; n <= (kind == 1 ? 5 : 9); ++n) {
            const picture p = decode(runFolder / ("gfx/race/stands/" + std::to_string(kind) + "_" + std::to_string(n) + ".png"));
            ASSERT_GT(p.h, 0);
            EXPECT_LE(p.h, 87) << "its bottom is at y 87";
            int opaque = 0;
            for (int x = 0; x < p.w; ++x) opaque += (p.at(x, p.h - 1) >> 24) > 200;
            EXPECT_GT(opaque, p.w / 2) << "stands on its bottom row";
        }
    const picture j = decode(runFolder / "gfx/race/j/jumps.png");
    ASSERT_EQ(j.w, 700);
    ASSERT_EQ(j.h, 407);
    // The strip is ten cells of 70 columns, 700 in all. Row 300 must cross more than 8 visible
    // pixels in each cell, so an empty cell is found.
    for (int k = 0; k < 10; ++k) {
        int drawn = 0;
        for (int x = k * 70; x < k * 70 + 70; ++x) drawn += (j.at(x, 300) >> 24) > 0;
        EXPECT_GT(drawn, 8) << "fence kind " << k + 1;
    }
}
