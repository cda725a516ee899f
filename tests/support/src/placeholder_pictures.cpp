/*
 * Draws plain coloured pictures of fixed sizes and writes them under the gfx folder of a run
 * folder, so that code loading pictures by name finds a file there. Two public functions hold the
 * lists of names and sizes, and both pass nearly all their entries to writePlaceholderPicture,
 * which draws one picture and picks the file format from its extension. Frames that need a clear
 * middle go through writeRim instead. The functions share no state and create folders as they go,
 * so they can run in either order, and a second run overwrites the same files.
 */
#include "test_support/placeholder_pictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

namespace testing_support {

namespace {

// Scales red, green and blue by a percentage and keeps the alpha byte. At 45 percent 0xFF20C040
// becomes 0xFF0E561C: 32 gives 14, 192 gives 86 and 64 gives 28, each rounded down.
std::uint32_t shade(std::uint32_t colour, int percent) {
    auto part = [&](int shift) {
        const int v = static_cast<int>((colour >> shift) & 0xFF) * percent / 100;
        // Without the cap at 255 a bright part would spill into its neighbour: 255 at 130 percent
        // is 331, which needs nine bits.
        return static_cast<std::uint32_t>(v > 255 ? 255 : v) << shift;
    };
    return (colour & 0xFF000000u) | part(16) | part(8) | part(0);
}

}  // namespace

void writePlaceholderPicture(const std::filesystem::path& file, int w, int h,
                             std::uint32_t colour) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return;
    const std::uint32_t border = shade(colour, 45), light = shade(colour, 130);
    for (int y = 0; y < h; ++y) {
        // The pitch counts bytes and may include padding, so the row is found through a byte
        // pointer before it is treated as 32-bit pixels.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(surface->pixels) +
                                                     y * surface->pitch);
        for (int x = 0; x < w; ++x) {
            const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            // The light line runs only along the inside of the top and left borders, and the
            // border wins where both would apply, so a picture two pixels wide or high is all
            // border.
            const bool highlight = !edge && (y == 1 || x == 1);
            row[x] = edge ? border : highlight ? light : colour;
        }
    }
    const std::string ext = file.extension().string();
    const std::string path = file.string();
    // The comparison is case-sensitive, and an extension other than .bmp or .jpg is written as
    // PNG. The BMP is first converted to 24-bit colour, which drops the alpha byte.
    if (ext == ".bmp") {
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
        SDL_SaveBMP(rgb, path.c_str());
        SDL_FreeSurface(rgb);
    } else if (ext == ".jpg") {
        IMG_SaveJPG(surface, path.c_str(), 90);
    } else {
        IMG_SavePNG(surface, path.c_str());
    }
    SDL_FreeSurface(surface);
}

void writePlaceholderPictures(const std::filesystem::path& run) {
    const std::filesystem::path gfx = run / "gfx";
    auto put = [&](const std::string& name, int w, int h, std::uint32_t colour) {
        writePlaceholderPicture(gfx / name, w, h, colour);
    };
    put("mouse.png", 12, 18, 0xFFFFFFFF);
    put("misc/repeatbar.png", 16, 10, 0xFF20C040);
    put("misc/pbarback.png", 14, 100, 0xFF606060);
    put("misc/pbar1.png", 12, 100, 0xFF30A0F0);
    put("misc/pbar2.png", 12, 100, 0xFFF0A030);
    put("misc/blankframe.png", 300, 120, 0xFFE8E0C8);
    put("misc/lbat.png", 30, 12, 0xFFE03030);
    put("misc/helpback.png", 924, 668, 0xFFF4EED8);
    put("bd/nobuttons_jh.bmp", 1024, 768, 0xFF1E3A28);
    put("bd/leftbuttons.bmp", 1024, 768, 0xFF283A1E);
    put("bd/nobuttons.bmp", 1024, 768, 0xFF1E283A);
    put("bd/frame.png", 86, 70, 0xFFC8A040);
    const char* const corners[] = {"bd_trainermenu.jpg", "bd_training.jpg",   "bd_finish.jpg",
                                   "bd_race.jpg",        "bd_racecourse.jpg", "bd_foals.jpg",
                                   "bd_paddock.jpg",     "bd_racehorse.jpg",  "bd_foals1.jpg",
                                   "bd_jockey2.jpg",     "bd_fials.jpg",      "bd_jockey.jpg",
                                   "bd_betshop2.jpg",    "bd_betshop1.jpg",   "bd_result.jpg",
                                   "bd_trophy.jpg",      "bd_horse.jpg"};
    for (const char* corner : corners) put(std::string("bd/") + corner, 82, 66, 0xFF8090A0);
    const int w = placeholderButtonWidth, h = placeholderButtonHeight;
    // The kinds are split between two name prefixes, f_ for 0 to 3 and v_ for the rest; there is
    // no kind 6.
    for (int kind : {0, 1, 2, 3})
        put("buttons/f_" + std::to_string(kind) + ".png", w, h, 0xFFD8C890);
    for (int kind : {4, 5, 7, 8, 9})
        put("buttons/v_" + std::to_string(kind) + ".png", w, h, 0xFF90B8D8);
    for (int id = 1; id <= 80; ++id)
        put("buttons/" + std::to_string(id) + ".png", 40, 30, 0xFFB0D890);
    // These two numbers lie outside the run of 1 to 80 above, so they are written one by one.
    put("buttons/140.png", 40, 30, 0xFFB0D890);
    put("buttons/1000.png", 40, 30, 0xFFB0D890);
    const int b = placeholderBulletSize;
    for (int n = 1; n <= 20; ++n) put("bullets/" + std::to_string(n) + ".png", b, b, 0xFFF0D040);
    const int lw = placeholderListWidth, lh = placeholderListHeight;
    // One number ties a set together: for 2 the loop writes lb/2.png, lb/2b.png, lb/2_au.png,
    // lb/2_ad.png and input/2.png.
    for (int n = 1; n <= 5; ++n) {
        const std::string base = "lb/" + std::to_string(n);
        put(base + ".png", lw, lh, 0xFF34485E);
        put(base + "b.png", lw, lh, 0xFF46607A);
        put(base + "_au.png", 12, 10, 0xFFC0C8D0);
        put(base + "_ad.png", 12, 10, 0xFFC0C8D0);
        put("input/" + std::to_string(n) + ".png", placeholderInputWidth, placeholderInputHeight,
            0xFF2C3A4A);
    }
    put("ttips/mb1.png", 1032, 22, 0xFFFFF4C0);
    put("ttips/1.png", 1024, 18, 0xFFFFFFE0);
}

namespace {

// A frame two pixels wide around a clear middle, as a PNG.
void writeRim(const std::filesystem::path& file, int w, int h, std::uint32_t colour) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(surface->pixels) +
                                                     y * surface->pitch);
        // Zero is a fully transparent pixel in this format. In a picture 82 wide, columns 0, 1, 80
        // and 81 take the colour and 2 to 79 stay clear, apart from the top and bottom two rows.
        for (int x = 0; x < w; ++x)
            row[x] = (x < 2 || y < 2 || x >= w - 2 || y >= h - 2) ? colour : 0;
    }
    IMG_SavePNG(surface, file.string().c_str());
    SDL_FreeSurface(surface);
}

}  // namespace

void writeTablePlaceholderPictures(const std::filesystem::path& run) {
    const std::filesystem::path gfx = run / "gfx";
    auto put = [&](const std::string& name, int w, int h, std::uint32_t colour) {
        writePlaceholderPicture(gfx / name, w, h, colour);
    };
    for (int n = 1; n <= 4; ++n) {
        const std::string base = "tables/bgscale/" + std::to_string(n);
        put(base + "_h.png", 1040, 24, 0xFF304878);
        put(base + "_left.png", 4, 768, 0xFF4060A0);
        put(base + "_right.png", 4, 768, 0xFF4060A0);
        put(base + "_bottom.png", 1040, 5, 0xFF4060A0);
        // Only the last extension counts, so a name such as 1.bmp_h.png is saved as a PNG in spite
        // of the .bmp inside it.
        put(base + ".bmp_h.png", 1040, 20, 0xFF784020);
        put(base + ".bmp_s.png", 11, 776, 0xFF8090B0);
    }
    put("tables/bgscale/8_s.png", 11, 776, 0xFF8090B0);
    put("icons/sorticon.png", 8, 8, 0xFFFFD060);
    put("icons/cloud.png", 16, 12, 0xFFE0E0E0);
    put("icons/banned.png", 16, 16, 0xFFE00000);
    std::vector<int> badges = {100, 210, 211, 212, 230, 231, 232, 233};
    // Adds 29 numbers to the 8 listed, which makes 37 badge pictures.
    for (int n = 280; n <= 308; ++n) badges.push_back(n);
    for (int n : badges) put("tables/bmp/" + std::to_string(n) + ".png", 12, 12, 0xFFE0B030);
    put("misc/header.png", 1024, 70, 0xFF304060);
    put("bd/frame_st.png", 36, 36, 0xFFC0C0C0);
    put("buttons/stackrepeat.png", 30, 8, 0xFF808080);
    put("buttons/145.png", 40, 20, 0xFF40A0FF);
    put("buttons/146.png", 40, 20, 0xFFFFA040);
    // Both ends of each range are included, which gives 51, 53, 8, 7 and 11 pictures, 130 in all;
    // the numbers between the ranges get no file.
    const int colourings[][2] = {{1, 51}, {101, 153}, {201, 208}, {301, 307}, {401, 411}};
    for (const auto& range : colourings)
        for (int n = range[0]; n <= range[1]; ++n)
            put("portraits/horses/" + std::to_string(n) + ".jpg", 80, 60, 0xFF8070A0);
    // The rim is two pixels larger each way than the 80 by 60 horse portraits, while the one below
    // has exactly the size of the trainer and jockey pictures.
    writeRim(gfx / "portraits" / "horses" / "frame_dark.png", 82, 62, 0xFF202020);
    writeRim(gfx / "portraits" / "pframe.png", 60, 76, 0xFF806040);
    for (int set = 1; set <= 3; ++set) {
        const std::string folder = "portraits/" + std::to_string(set) + "/";
        for (int n = 1; n <= 20; ++n) {
            // Each set has 20 jockeys but only 15 trainers, so the shared loop stops writing
            // trainers after 15.
            if (n <= 15) put(folder + "trainers/" + std::to_string(n) + ".bmp", 60, 76, 0xFF90A0B0);
            put(folder + "jockeys/" + std::to_string(n) + ".bmp", 60, 76, 0xFFB0A090);
        }
    }
}

}  // namespace testing_support
