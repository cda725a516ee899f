// The inventory walked against the run folder: every listed picture exists
// in its format and size, loads through the game's image code, and is drawn
// (not one flat colour, not a copy of another); nothing unlisted is there.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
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

// Holds the files of the run folder against the entries of the inventory, with one kind of
// property for each test. The list is read once and shared; decode() turns a picture into ARGB
// pixels, and the hash, flatness and contrast helpers work on those. Several walks pass over an
// absent file and leave its report to the existence test, while the tests of single named pictures
// fail when theirs does not decode. Alpha sits in the top byte of a pixel, which is why so many
// checks shift right by 24.
const fs::path runFolder = VELMORA_RUN_FOLDER;

// The static list is filled on the first call and copied out on each one. A read error is reported
// once, in whichever test called first; later tests get whatever was read by then, without a
// second report.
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

// Returns at most n bytes, and fewer for a short file. A file that can't be opened gives an empty
// string, so callers check the size before they index.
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
    // Byte 25 of a PNG is the colour type in its header chunk, and 6 means RGB with alpha. The
    // text for another type equals no format name, so it fails the comparison and names the
    // trouble in the message.
    if (h.size() >= 26 && h.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) return h[25] == 6 ? "png" : "png without alpha";
    // Bytes 28 and 29 of a BMP hold the bits per pixel, low byte first, so the low byte is enough
    // to recognise 24.
    if (h.size() >= 30 && h[0] == 'B' && h[1] == 'M') return std::uint8_t(h[28]) == 24 ? "bmp" : "bmp not 24-bit";
    if (h.size() >= 3 && std::uint8_t(h[0]) == 0xFF && std::uint8_t(h[1]) == 0xD8 && std::uint8_t(h[2]) == 0xFF)
        return "jpg";
    if (h.size() >= 12 && h.compare(0, 4, "RIFF") == 0 && h.compare(8, 4, "WAVE") == 0) return "wav";
    // The dat and txt formats are told by extension alone, after the signatures have had their
    // turn: a PNG renamed to .txt is still reported as a PNG.
    if (file.extension() == ".dat") return "dat";
    return file.extension() == ".txt" ? "txt" : "unknown";
}

// These names must match the ones formatOf returns, as the two are compared as text. The question
// mark matches none of them.
const char* formatName(assetFormat f) {
    switch (f) {
        case assetFormat::png: return "png";
        case assetFormat::bmp: return "bmp";
        case assetFormat::jpg: return "jpg";
        case assetFormat::wav: return "wav";
        case assetFormat::dat: return "dat";
        case assetFormat::txt: return "txt";
    }
    return "?";
}

// RGBA pixels of a picture through SDL_image.
struct pixels {
    // A size of 0 by 0 with no pixels stands for a picture that could not be decoded.
    int w = 0, h = 0;
    std::vector<std::uint32_t> argb;
};

// Gives the same 32-bit layout whatever the file's own format, so pictures of different formats
// can be compared. Both surfaces are freed here, and a failed load or conversion returns the empty
// value.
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
    // Rows are copied one at a time because a surface's pitch may be larger than its width times
    // 4; a single copy would carry the padding into the pixels.
    for (int y = 0; y < p.h; ++y)
        std::memcpy(&p.argb[static_cast<std::size_t>(y) * p.w], static_cast<std::uint8_t*>(s->pixels) + y * s->pitch,
                    static_cast<std::size_t>(p.w) * 4);
    SDL_FreeSurface(s);
    return p;
}

// An FNV-style hash that takes a whole pixel at each step. The size goes into the starting value,
// so a 10x20 and a 20x10 picture with the same run of pixels start from different values.
std::uint64_t hashOf(const pixels& p) {
    std::uint64_t h = 1469598103934665603ull ^ (std::uint64_t(p.w) << 32 | std::uint32_t(p.h));
    for (std::uint32_t v : p.argb) {
        h ^= v;
        h *= 1099511628211ull;
    }
    return h;
}

// An empty picture counts as flat, because the loop never runs and front() is not reached; callers
// that mean real pixels rule that out first.
bool flat(const pixels& p) {
    for (std::uint32_t v : p.argb)
        if (v != p.argb.front()) return false;
    return true;
}

// Starts SDL_image's JPG and PNG support once for the suite, before its first test.
class assetInventoryTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG); }
};

TEST_F(assetInventoryTest, TheInventoryReadsAndExpandsItsNumberLists) {
    // Several lists in one pattern multiply, with the leftmost changing slowest: two values times
    // two values give four paths.
    EXPECT_EQ(expandPattern("a/{1-3,7}.png"), (std::vector<std::string>{"a/1.png", "a/2.png", "a/3.png", "a/7.png"}));
    EXPECT_EQ(expandPattern("p/{1-2}/t/{4,x}.bmp"),
              (std::vector<std::string>{"p/1/t/4.bmp", "p/1/t/x.bmp", "p/2/t/4.bmp", "p/2/t/x.bmp"}));
    testing_support::scratchFolder scratch;
    // The unknown format name must be refused, and the error has to say on which line it stood.
    testing_support::writeFile(scratch.file("bad.txt"), "gfx/a.png gif 3x3\n");
    std::vector<assetEntry> entries;
    std::string error;
    EXPECT_FALSE(readInventory(scratch.file("bad.txt"), entries, error));
    EXPECT_NE(error.find("line 1"), std::string::npos);
    // The comment line adds nothing and the three others expand to 2 + 1 + 1 = 4 entries: indexes
    // 0 and 1 are the pictures, 2 the sound and 3 the data file. A dash for the size reads as -1
    // bytes.
    testing_support::writeFile(scratch.file("bounds.txt"),
                               "# x\ngfx/{1,2}.png png <=40x24 strip2\nsfx/{3}.wav wav -\ngfx/race/offs.dat dat 2016\n");
    ASSERT_TRUE(readInventory(scratch.file("bounds.txt"), entries, error)) << error;
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_TRUE(entries[0].bound && entries[0].strip2);
    EXPECT_FALSE(entries[2].picture());
    EXPECT_EQ(entries[2].bytes, -1);
    EXPECT_EQ(entries[3].bytes, 2016);
    EXPECT_EQ(entries[1].path, "gfx/2.png");
    EXPECT_EQ(entries[1].width, 40);
    EXPECT_EQ(entries[1].height, 24);
    // A floor on the real list, since a list cut short would let the walks below pass with little
    // checked.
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
        if (!e.picture()) {
            // A negative byte count means the inventory sets no size for this file.
            if (e.bytes >= 0) {
                EXPECT_EQ(static_cast<long>(fs::file_size(file)), e.bytes) << e.path;
            }
            continue;
        }
        const pixels p = decode(file);
        // This ends the test at the first picture that does not decode, unlike the missing files
        // above, which are gathered over the whole walk.
        ASSERT_GT(p.w, 0) << e.path << ": " << IMG_GetError();
        // For a bounded entry the listed size is a ceiling: 38x24 passes for <=40x24 but fails for
        // a plain 40x24.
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
        // The exit codes tell the parent where the child stopped: 2 for the engine's start, 3 for
        // a picture.
        if (!hge->System_Initiate()) std::exit(2);
        int loaded = 0;
        for (const assetEntry& e : inventory()) {
            // The path is used without the run folder in front, so it resolves only while the
            // child works inside that folder.
            if (!e.picture() || !fs::exists(e.path)) continue;
            const std::string path = ".\\" + std::string(e.path);
            // The image code is given a Windows-style path: gfx/a.png becomes .\gfx\a.png.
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
    // The closing line shows that the child came through the whole loop. Its number is not checked
    // here.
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
        // The relative path is written with forward slashes on every platform, as the inventory's
        // own paths are; otherwise the lookup would miss on Windows.
        const std::string rel = fs::relative(item.path(), runFolder).generic_string();
        EXPECT_TRUE(listed.count(rel)) << rel << " is not in tools/assets/inventory.txt";
    }
}

TEST_F(assetInventoryTest, EveryPictureIsDrawnAndNoneCopiesAnother) {
    // A shared picture may repeat another shared one, never anything else.
    std::map<std::uint64_t, std::string> own, shared;
    for (const assetEntry& e : inventory()) {
        const fs::path file = runFolder / e.path;
        if (!e.picture() || !fs::exists(file)) continue;  // missing ones are reported by the format test
        const pixels p = decode(file);
        // Entries marked blank are left out of both checks, since they may be one flat colour and
        // so equal to one another.
        if (p.argb.empty() || e.blank) continue;
        EXPECT_FALSE(flat(p)) << e.path << " is one flat colour";
        const std::uint64_t h = hashOf(p);
        const auto mine = own.find(h);
        // The message is built only on failure, and then the iterator points at a real entry, so
        // end() is never dereferenced.
        EXPECT_TRUE(mine == own.end()) << e.path << " has the same pixels as " << mine->second;
        // Each picture is compared with those before it in the list. A shared one after its
        // own-picture twin is caught above, and the reverse order is caught here; two shared ones
        // are compared in neither place.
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
        // Keeps paths that begin with the portraits folder and leaves out names containing
        // "frame".
        if (e.path.find("gfx/portraits/") != 0 || e.path.find("frame") != std::string::npos) continue;
        const fs::path file = runFolder / e.path;
        if (!fs::exists(file)) continue;
        const pixels p = decode(file);
        ++count;
        // On a duplicate, emplace keeps the first entry and returns its position, so the message
        // names the earlier portrait.
        const auto [at, fresh] = seen.emplace(hashOf(p), e.path);
        EXPECT_TRUE(fresh) << e.path << " matches " << at->second;
    }
    // Absent portraits are skipped above, so this floor keeps the test from passing on a folder
    // that is nearly empty.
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
            // Pixel (8, 7) stands for the swatch, and the block from it to (11, 9) must match it
            // exactly. The minimum size of 12x10 checked above keeps these indexes inside the
            // picture.
            const std::uint32_t main = p.argb[7 * p.w + 8];
            EXPECT_EQ(main >> 24, 0xFFu) << e.path << ": the swatch is opaque";
            for (int y = 7; y <= 9; ++y)
                for (int x = 8; x <= 11; ++x)
                    EXPECT_EQ(p.argb[y * p.w + x], main) << e.path << " at " << x << "," << y;
            swatches.push_back(main);
        }
        if (e.strip2) {
            // Pixels are stored row by row from the top, so the first half of the vector is the
            // upper state when the height is even.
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
            // The distance is the sum of the three channel differences. FF0000 and FF4020 differ
            // by 0 + 64 + 32 = 96 and pass; FF0000 and FF4010 differ by 80 and fail.
            const int d = std::abs(ch(swatches[i], 16) - ch(swatches[j], 16)) +
                          std::abs(ch(swatches[i], 8) - ch(swatches[j], 8)) + std::abs(ch(swatches[i], 0) - ch(swatches[j], 0));
            EXPECT_GT(d, 90) << "silks " << i + 1 << " and " << j + 1 << " are too alike";
        }
}

TEST_F(assetInventoryTest, CursorsPointFromTheirHotSpots) {
    // The arrow's tip is its pixel (0, 0); the ride cursor's sight is centred
    // on its middle pixel, and its corners are clear.
    const pixels arrow = decode(runFolder / "gfx/mouse.png");
    ASSERT_FALSE(arrow.argb.empty());
    EXPECT_GT(arrow.argb[0] >> 24, 200u);
    EXPECT_LT(arrow.argb[static_cast<std::size_t>(arrow.w) - 1] >> 24, 10u) << "the arrow's top right is clear";
    const pixels sight = decode(runFolder / "gfx/mouse1.png");
    ASSERT_FALSE(sight.argb.empty());
    ASSERT_EQ(sight.w % 2, 1) << "an odd size has a middle pixel";
    // Integer division finds the middle: a width of 33 gives column 16, with 16 columns on either
    // side.
    EXPECT_GT(sight.argb[static_cast<std::size_t>(sight.h / 2) * sight.w + sight.w / 2] >> 24, 200u);
    EXPECT_LT(sight.argb[0] >> 24, 10u);
    EXPECT_LT(sight.argb.back() >> 24, 10u);
}

TEST_F(assetInventoryTest, TheApprenticesBackdropHasNoEdgeUnderTheClaimingList) {
    // The list (drawn over the picture from its row 90, wider than it) would
    // show a rim of the picture's as a second frame: only the hire row's
    // band at the top is framed, and the rest holds no opaque edge.
    const pixels p = decode(runFolder / "gfx/misc/hireapprentice.png");
    ASSERT_FALSE(p.argb.empty());
    // The lambda does no range check, so the loops below must stay within the picture's width and
    // height.
    auto alpha = [&](int x, int y) { return p.argb[static_cast<std::size_t>(y) * p.w + x] >> 24; };
    EXPECT_GT(alpha(p.w / 2, 20), 200u) << "the hire row's band";
    // The top 60 rows are left out because they belong to the framed band. Below them, five
    // columns at each side must be nearly clear, and the next loop does the same for the five
    // bottom rows.
    for (int y = 60; y < p.h; ++y)
        for (int x : {0, 1, 2, 3, 4, p.w - 5, p.w - 4, p.w - 3, p.w - 2, p.w - 1})
            ASSERT_LT(alpha(x, y), 10u) << x << "," << y;
    for (int x = 0; x < p.w; ++x)
        for (int y = p.h - 5; y < p.h; ++y) ASSERT_LT(alpha(x, y), 10u) << x << "," << y;
}

TEST_F(assetInventoryTest, TheMeetingsBackdropIsClearBesideAndBelowTheList) {
    // The course details and the race card are drawn over the rest of the
    // picture: any of it showing there is a stray edge above the details.
    const pixels p = decode(runFolder / "gfx/misc/tod_meets.png");
    ASSERT_FALSE(p.argb.empty());
    auto alpha = [&](int x, int y) { return p.argb[static_cast<std::size_t>(y) * p.w + x] >> 24; };
    EXPECT_GT(alpha(100, 60), 200u) << "the list's panel";
    // Stray pixels are counted instead of asserted one by one, which gives a single failure with
    // the total. Only the top left area of 198 by 124 pixels may show anything.
    int shown = 0;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            if ((x >= 198 || y >= 124) && alpha(x, y) >= 10) ++shown;
    EXPECT_EQ(shown, 0);
}

// Turns an sRGB channel from 0 to 255 into linear light from 0 to 1, as the WCAG contrast formula
// needs; averaging the raw values would misjudge the mid tones.
double channelLight(int v) {
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black gives 0 and white gives 1. Alpha is ignored, and a half-clear
// pixel counts with its stored colour.
double luminanceOf(std::uint32_t argb) {
    return 0.2126 * channelLight((argb >> 16) & 0xFF) + 0.7152 * channelLight((argb >> 8) & 0xFF) +
           0.0722 * channelLight(argb & 0xFF);
}

// The lighter colour goes on top, so the order of the arguments doesn't matter. The ratio runs
// from 1 for equal colours to 1.05 / 0.05 = 21 for black and white.
double contrast(std::uint32_t a, std::uint32_t b) {
    double la = luminanceOf(a), lb = luminanceOf(b);
    if (la < lb) std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

// The share of the rectangle's pixels giving text of that colour at least
// a 4.5:1 contrast.
double readableShare(const pixels& p, std::uint32_t text, int x0, int y0, int x1, int y1) {
    // The right and bottom edges are exclusive and must lie within the picture. An empty rectangle
    // returns 0, so it fails the callers' thresholds instead of passing with nothing measured.
    int good = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            ++all;
            if (contrast(p.argb[static_cast<std::size_t>(y) * p.w + x], text) >= 4.5) ++good;
        }
    return all ? static_cast<double>(good) / all : 0;
}

TEST_F(assetInventoryTest, GroundsUnderTextKeepTheirContrast) {
    const std::uint32_t white = 0xFFFFFFFF, yellow = 0xFFFAFA00, orange = 0xFFFFA21D, black = 0xFF000000;
    struct ground {
        const char* path;
        int inset;       // the rim left out
        int bottomCut;   // rows left out at the bottom (scenery under the title buttons)
        bool dark;
    };
    const ground grounds[] = {
        {"gfx/bd/nobuttons.bmp", 0, 0, true},     {"gfx/bd/leftbuttons.bmp", 0, 0, true},
        {"gfx/bd/nobuttons_jh.bmp", 0, 318, true}, {"gfx/misc/header.png", 0, 4, true},
        {"gfx/misc/creditpan.png", 6, 0, true},    {"gfx/misc/news_back.png", 6, 0, false},
        {"gfx/misc/blackboard.png", 14, 0, true},  {"gfx/misc/statspan.png", 6, 0, true},
        {"gfx/input/3.png", 3, 0, true},           {"gfx/lb/1.png", 3, 0, true},
        {"gfx/tables/bgscale/1_h.png", 4, 1, true}, {"gfx/misc/helpback.png", 6, 0, false},
        {"gfx/misc/blankframe.png", 6, 0, false},  {"gfx/ttips/1.png", 2, 1, false},
        {"gfx/ttips/mb1.png", 3, 1, false},        {"gfx/buttons/f_2.png", 3, 3, false},
    };
    for (const ground& g : grounds) {
        const pixels p = decode(runFolder / g.path);
        ASSERT_FALSE(p.argb.empty()) << g.path;
        // The rim comes off all four sides and the bottom cut comes on top of it. A 100x30 picture
        // with inset 4 and cut 1 is measured over columns 4 to 95 and rows 4 to 24.
        const int x0 = g.inset, y0 = g.inset, x1 = p.w - g.inset, y1 = p.h - g.inset - g.bottomCut;
        // A dark ground must carry both white and yellow text, a light one black. The limit of
        // 0.99 leaves room for a few pixels of decoration.
        if (g.dark) {
            EXPECT_GT(readableShare(p, white, x0, y0, x1, y1), 0.99) << g.path << " under white text";
            EXPECT_GT(readableShare(p, yellow, x0, y0, x1, y1), 0.99) << g.path << " under yellow text";
        } else {
            EXPECT_GT(readableShare(p, black, x0, y0, x1, y1), 0.99) << g.path << " under black text";
        }
    }
    // The menu column of the left-menu backdrop carries style 18.
    const pixels menu = decode(runFolder / "gfx/bd/leftbuttons.bmp");
    EXPECT_GT(readableShare(menu, orange, 12, 146, 196, 750), 0.99);
}

}  // namespace
