// The inventory walked against the run folder: every listed picture exists
// in its format and size, loads through the game's image code, and is drawn
// (not one flat colour, not a copy of another); nothing unlisted is there.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "asset_inventory.h"
#include "gui/gfx_image.h"
#include "platform/engine.h"
#include "test_support/scratch.h"

namespace fs = std::filesystem;

namespace {

const fs::path runFolder = VELMORA_RUN_FOLDER;

std::vector<assetEntry> inventory() {
    static std::vector<assetEntry> entries = [] {
        std::vector<assetEntry> list;
        std::string error;
        const std::string file = (testing_support::sourceDir() / "tools/assets/inventory.txt").string();
        if (!readInventory(file, list, error)) ADD_FAILURE() << error;
        return list;
    }();
    return entries;
}

std::string readHead(const fs::path& file, std::size_t n) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(n, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(n));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// The file's own description of itself: "png", "bmp" or "jpg" when its
// header says so (PNG with alpha, 24-bit BMP, baseline or progressive JPG).
std::string formatOf(const fs::path& file) {
    const std::string h = readHead(file, 64);
    if (h.size() >= 26 && h.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) return h[25] == 6 ? "png" : "png without alpha";
    if (h.size() >= 30 && h[0] == 'B' && h[1] == 'M') return std::uint8_t(h[28]) == 24 ? "bmp" : "bmp not 24-bit";
    if (h.size() >= 3 && std::uint8_t(h[0]) == 0xFF && std::uint8_t(h[1]) == 0xD8 && std::uint8_t(h[2]) == 0xFF)
        return "jpg";
    return "unknown";
}

const char* formatName(assetFormat f) { return f == assetFormat::png ? "png" : f == assetFormat::bmp ? "bmp" : "jpg"; }

// RGBA pixels of a picture through SDL_image.
struct pixels {
    int w = 0, h = 0;
    std::vector<std::uint32_t> argb;
};

pixels decode(const fs::path& file) {
    pixels p;
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    if (!raw) return p;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) return p;
    p.w = s->w;
    p.h = s->h;
    p.argb.resize(static_cast<std::size_t>(p.w) * p.h);
    for (int y = 0; y < p.h; ++y)
        std::memcpy(&p.argb[static_cast<std::size_t>(y) * p.w], static_cast<std::uint8_t*>(s->pixels) + y * s->pitch,
                    static_cast<std::size_t>(p.w) * 4);
    SDL_FreeSurface(s);
    return p;
}

std::uint64_t hashOf(const pixels& p) {
    std::uint64_t h = 1469598103934665603ull ^ (std::uint64_t(p.w) << 32 | std::uint32_t(p.h));
    for (std::uint32_t v : p.argb) {
        h ^= v;
        h *= 1099511628211ull;
    }
    return h;
}

bool flat(const pixels& p) {
    for (std::uint32_t v : p.argb)
        if (v != p.argb.front()) return false;
    return true;
}

class assetInventoryTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG); }
};

TEST_F(assetInventoryTest, TheInventoryReadsAndExpandsItsNumberLists) {
    EXPECT_EQ(expandPattern("a/{1-3,7}.png"), (std::vector<std::string>{"a/1.png", "a/2.png", "a/3.png", "a/7.png"}));
    EXPECT_EQ(expandPattern("p/{1-2}/t/{4,x}.bmp"),
              (std::vector<std::string>{"p/1/t/4.bmp", "p/1/t/x.bmp", "p/2/t/4.bmp", "p/2/t/x.bmp"}));
    testing_support::scratchFolder scratch;
    testing_support::writeFile(scratch.file("bad.txt"), "gfx/a.png gif 3x3\n");
    std::vector<assetEntry> entries;
    std::string error;
    EXPECT_FALSE(readInventory(scratch.file("bad.txt"), entries, error));
    EXPECT_NE(error.find("line 1"), std::string::npos);
    testing_support::writeFile(scratch.file("bounds.txt"), "# x\ngfx/{1,2}.png png <=40x24 strip2\n");
    ASSERT_TRUE(readInventory(scratch.file("bounds.txt"), entries, error)) << error;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries[0].bound && entries[0].strip2);
    EXPECT_EQ(entries[1].path, "gfx/2.png");
    EXPECT_EQ(entries[1].width, 40);
    EXPECT_EQ(entries[1].height, 24);
    ASSERT_GT(inventory().size(), 1700u);
}

TEST_F(assetInventoryTest, EveryListedPictureExistsInItsFormatAndSize) {
    for (const assetEntry& e : inventory()) {
        const fs::path file = runFolder / e.path;
        if (!fs::exists(file)) {
            ADD_FAILURE() << e.path << " (inventory line " << e.line << ") is missing";
            continue;
        }
        EXPECT_EQ(formatOf(file), formatName(e.format)) << e.path;
        const pixels p = decode(file);
        ASSERT_GT(p.w, 0) << e.path << ": " << IMG_GetError();
        if (e.bound) {
            EXPECT_LE(p.w, e.width) << e.path;
            EXPECT_LE(p.h, e.height) << e.path;
        } else {
            EXPECT_EQ(p.w, e.width) << e.path;
            EXPECT_EQ(p.h, e.height) << e.path;
        }
        if (e.strip2) {
            EXPECT_EQ(p.h % 2, 0) << e.path << ": a two-state strip has two equal halves";
        }
    }
}

TEST_F(assetInventoryTest, EveryPictureLoadsThroughTheGameImageCodeHeadless) {
    // In a child, as the image code ends the program on a bad file.
    const testing_support::childResult r = testing_support::runInChild(runFolder, [] {
        hgeEngine* hge = hgeCreate(engineInterfaceVersion);
        hge->System_SetStateBool(HGE_WINDOWED, true);
        if (!hge->System_Initiate()) std::exit(2);
        int loaded = 0;
        for (const assetEntry& e : inventory()) {
            if (!fs::exists(e.path)) continue;
            const std::string path = ".\\" + std::string(e.path);
            std::string windowsPath = path;
            for (char& c : windowsPath)
                if (c == '/') c = '\\';
            auto image = gfxImage::fromFile(windowsPath.c_str());
            if (!image || image->width() <= 0 || image->height() <= 0) {
                std::printf("failed %s\n", e.path.c_str());
                std::exit(3);
            }
            ++loaded;
        }
        std::printf("loaded %d\n", loaded);
        hge->System_Shutdown();
        hge->Release();
    });
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("loaded "), std::string::npos) << r.output;
}

TEST_F(assetInventoryTest, NoPictureUnderGfxIsUnlisted) {
    std::set<std::string> listed;
    for (const assetEntry& e : inventory()) listed.insert(e.path);
    const fs::path gfx = runFolder / "gfx";
    ASSERT_TRUE(fs::exists(gfx));
    for (const auto& item : fs::recursive_directory_iterator(gfx)) {
        if (!item.is_regular_file()) continue;
        const std::string ext = item.path().extension().string();
        if (ext != ".png" && ext != ".jpg" && ext != ".bmp") continue;
        const std::string rel = fs::relative(item.path(), runFolder).generic_string();
        EXPECT_TRUE(listed.count(rel)) << rel << " is not in tools/assets/inventory.txt";
    }
}

TEST_F(assetInventoryTest, EveryPictureIsDrawnAndNoneCopiesAnother) {
    // A shared picture may repeat another shared one, never anything else.
    std::map<std::uint64_t, std::string> own, shared;
    for (const assetEntry& e : inventory()) {
        const fs::path file = runFolder / e.path;
        if (!fs::exists(file)) continue;  // reported by the format test
        const pixels p = decode(file);
        if (p.argb.empty() || e.blank) continue;
        EXPECT_FALSE(flat(p)) << e.path << " is one flat colour";
        const std::uint64_t h = hashOf(p);
        const auto mine = own.find(h);
        EXPECT_TRUE(mine == own.end()) << e.path << " has the same pixels as " << mine->second;
        if (!e.shared) {
            const auto other = shared.find(h);
            EXPECT_TRUE(other == shared.end()) << e.path << " has the same pixels as " << other->second;
        }
        (e.shared ? shared : own).emplace(h, e.path);
    }
}

TEST_F(assetInventoryTest, PortraitsAreAllDifferent) {
    std::map<std::uint64_t, std::string> seen;
    int count = 0;
    for (const assetEntry& e : inventory()) {
        if (e.path.find("gfx/portraits/") != 0 || e.path.find("frame") != std::string::npos) continue;
        const fs::path file = runFolder / e.path;
        if (!fs::exists(file)) continue;
        const pixels p = decode(file);
        ++count;
        const auto [at, fresh] = seen.emplace(hashOf(p), e.path);
        EXPECT_TRUE(fresh) << e.path << " matches " << at->second;
    }
    EXPECT_GT(count, 1400);
}

TEST_F(assetInventoryTest, SilksSwatchesHoldOneMainColourAndStripsTwoStates) {
    std::vector<std::uint32_t> swatches;
    for (const assetEntry& e : inventory()) {
        const fs::path file = runFolder / e.path;
        if (!fs::exists(file) || !(e.swatch || e.strip2)) continue;
        const pixels p = decode(file);
        if (e.swatch) {
            ASSERT_GE(p.w, 12);
            ASSERT_GE(p.h, 10);
            const std::uint32_t main = p.argb[7 * p.w + 8];
            EXPECT_EQ(main >> 24, 0xFFu) << e.path << ": the swatch is opaque";
            for (int y = 7; y <= 9; ++y)
                for (int x = 8; x <= 11; ++x)
                    EXPECT_EQ(p.argb[y * p.w + x], main) << e.path << " at " << x << "," << y;
            swatches.push_back(main);
        }
        if (e.strip2) {
            const std::size_t half = p.argb.size() / 2;
            EXPECT_FALSE(std::equal(p.argb.begin(), p.argb.begin() + half, p.argb.begin() + half))
                << e.path << ": the hovered half looks like the normal one";
        }
    }
    ASSERT_EQ(swatches.size(), 10u);
    // Ten colours told apart at a glance: no two close in RGB.
    for (std::size_t i = 0; i < swatches.size(); ++i)
        for (std::size_t j = i + 1; j < swatches.size(); ++j) {
            auto ch = [](std::uint32_t v, int s) { return static_cast<int>((v >> s) & 0xFF); };
            const int d = std::abs(ch(swatches[i], 16) - ch(swatches[j], 16)) +
                          std::abs(ch(swatches[i], 8) - ch(swatches[j], 8)) + std::abs(ch(swatches[i], 0) - ch(swatches[j], 0));
            EXPECT_GT(d, 90) << "silks " << i + 1 << " and " << j + 1 << " are too alike";
        }
}

}  // namespace
