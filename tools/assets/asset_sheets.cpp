// asset_sheets INVENTORY OUT_FOLDER [STAMP]
//
// Run in the run folder. Draws, through the game's own image and font code,
// headless:
//  - interface-N.png: every interface picture of the inventory at 1:1 on a
//    checkerboard, with its path and size;
//  - screen-preview.png: a screen put together from the chrome, a framed
//    table, a drop-down, a tooltip and a timed message.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <png.h>

#include "asset_inventory.h"
#include "gui/gfx_image.h"
#include "gui/scene_tracker.h"
#include "gui/text_styles.h"
#include "platform/engine.h"
#include "platform/engine_testing.h"
#include "util/file_bytes.h"
#include "util/text_format.h"

namespace {

// The engine's screen in the first pass has exactly this size, and drawSheets() wraps its rows and
// sheets against it.
constexpr int sheetW = 1040, sheetH = 980;

// Set by startEngine() and null again after stopEngine(); the drawing helpers may only be called
// in between.
hgeEngine* hge = nullptr;

// Draws a plain rectangle. The colour has its alpha in the top byte, so 0x90000000 is a half
// transparent black.
void fill(float x, float y, float w, float h, std::uint32_t colour) {
    const engineQuad q = rectangleQuad(x, y, w, h, 0, colour, blendDefault);
    hge->Gfx_RenderQuad(&q);
}

// Lays a light ground and then dark squares of 8 pixels on it, which lets transparent parts of a
// picture show up.
void checker(int x, int y, int w, int h) {
    fill(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h), 0xFFC8C8C8);
    for (int j = 0; j * 8 < h; ++j)
        for (int i = j & 1; i * 8 < w; i += 2) {
            // Squares at the right and bottom edges are cut to the area: with w = 20 the third
            // column is only 4 pixels wide.
            const int cw = std::min(8, w - i * 8), ch = std::min(8, h - j * 8);
            fill(static_cast<float>(x + i * 8), static_cast<float>(y + j * 8), static_cast<float>(cw),
                 static_cast<float>(ch), 0xFF949494);
        }
}

// A missing picture (the inventory test reports it) shows as nothing.
std::unique_ptr<gfxImage> load(const std::string& path) {
    if (!std::filesystem::exists(path)) {
        std::fprintf(stderr, "asset_sheets: missing %s\n", path.c_str());
        // An image of one pixel lets callers draw it or ask its size without testing for a missing
        // file.
        return gfxImage::createTarget(1, 1, false);
    }
    return gfxImage::fromFile(path.c_str());
}

// libpng calls this for each piece of output; the pointer is the byte vector given to
// png_set_write_fn().
void appendPng(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// The screen picture as a PNG, quickly compressed: the sheets are many and
// large, and are for looking at.
bool capture(const std::string& file) {
    // The scene has to be ended before its pixels are read back. Callers therefore begin a new one
    // before drawing again.
    theSceneTracker.end();
    int w = 0, h = 0;
    const std::vector<std::uint32_t> argb = readTargetPixels(hge, 0, &w, &h);
    if (w <= 0 || h <= 0) return false;
    std::vector<std::uint8_t> bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // This one test covers both creation calls, since info stays null when png could not be made.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Created before setjmp() so that an error jump cannot skip its construction and it is still
    // released on return.
    std::vector<png_byte> row(static_cast<std::size_t>(w) * 3);
    // libpng reports an error by jumping back to this point, where the call then returns non-zero.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &bytes, appendPng, nullptr);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = argb[static_cast<std::size_t>(y) * w + x];
            // Pixels are packed as alpha, red, green, blue from the top byte down. The alpha is
            // dropped because the file is plain RGB, so 0xFF303438 is written as 30, 34, 38.
            row[x * 3] = (p >> 16) & 0xFF;
            row[x * 3 + 1] = (p >> 8) & 0xFF;
            row[x * 3 + 2] = p & 0xFF;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // The file is touched only after the whole picture has been encoded in memory, so an encoding
    // error leaves nothing half written.
    return writeFileReplacing(file, bytes);
}

// Lays the pictures out in rows, one sheet after another.
bool drawSheets(const std::vector<assetEntry>& entries, guiFontSet& fonts, const std::string& out) {
    // Pictures fill rows from left to right, and x, y and rowH hold the place of the next one. A
    // sheet is begun only when there is a picture for it and captured when the next no longer
    // fits.
    guiTextStyle& label = fonts.style(40);
    int sheet = 0, x = 8, y = 8, rowH = 0;
    bool open = false;
    auto begin = [&] {
        theSceneTracker.begin(0, false);
        hge->Gfx_Clear(0xFF303438);
        open = true;
        x = 8;
        y = 8;
        rowH = 0;
    };
    auto finish = [&] {
        // Counted up before the name is built, so the first sheet is interface-1.png.
        ++sheet;
        open = false;
        return capture(out + "/interface-" + std::to_string(sheet) + ".png");
    };
    std::string lastFolder;
    for (const assetEntry& e : entries) {
        if (e.raceBlock || !e.picture()) continue;
        // The inventory test reports missing pictures; the sheet shows what is there.
        if (!std::filesystem::exists(e.path)) {
            // Called only for its message; the image it returns is thrown away.
            load(e.path);
            continue;
        }
        if (!open) begin();
        std::unique_ptr<gfxImage> image = load(e.path);
        const int w = image->width(), h = image->height();
        char text[200];
        // The label leaves out the first four characters of the path, so gfx/misc/header.png reads
        // misc/header.png.
        formatText200(text, "%s %dx%d", e.path.c_str() + 4, w, h);
        std::int32_t tw = 0;
        label.measure(text, &tw);
        // The cell is as wide as the picture or its label, whichever is wider, but the label
        // counts for at most 300 pixels. A 16 pixel icon with a 120 pixel label takes 130. The 16
        // extra pixels of height are for the label line.
        const int cellW = std::max(w, std::min(tw, 300)) + 10, cellH = h + 16;
        const std::string folder = e.path.substr(0, e.path.rfind('/'));
        // Besides a full row, a change of folder starts a new one, but only for pictures wider
        // than 100 pixels or portraits. Small pictures of different folders may share a row, which
        // saves space.
        if (x + cellW > sheetW || (folder != lastFolder && x > 8 && (w > 100 || folder.find("portraits") != std::string::npos))) {
            x = 8;
            y += rowH;
            rowH = 0;
        }
        lastFolder = folder;
        // Checked after the row break, because that may have moved y down. begin() puts x and y
        // back to the top left corner.
        if (y + cellH > sheetH) {
            if (!finish()) return false;
            begin();
        }
        checker(x, y, w, h);
        image->draw(x, y);
        label.print(text, x, y + h + 1);
        x += cellW;
        rowH = std::max(rowH, cellH + 4);
    }
    // Captures the last, partly filled sheet; with no sheet open there is nothing left to write
    // and that counts as success.
    return !open || finish();
}

// The table frame of style n around a rows area, as the table draws it.
void tableFrame(int style, int x, int y, int width, int visibleHeight, int margin) {
    const int cap = 4, border = 2;
    // The first piece of each horizontal edge is cap + inner wide and ends where the right cap
    // starts. With x = 24, width = 640 and margin = 2, L is 20, inner is 636 and R is 660, which
    // equals 20 + 4 + 636.
    const int L = x - margin - border, R = L + 2 * border + width - cap, inner = width + 2 * border - 2 * cap;
    const std::string base = "gfx/tables/bgscale/" + std::to_string(style);
    auto h = load(base + "_h.png");
    const int top = y - h->height();
    // The last four numbers of drawPart() are the left, top, right and bottom edges in the source
    // picture, not a width and height.
    h->drawPart(L, top, 0, 0, cap + inner, h->height());
    h->drawPart(R, top, h->width() - cap, 0, h->width(), h->height());
    auto left = load(base + "_left.png");
    left->drawPart(L, y, 0, 0, left->width(), visibleHeight);
    auto right = load(base + "_right.png");
    right->drawPart(R, y, 0, 0, right->width(), visibleHeight);
    auto bottom = load(base + "_bottom.png");
    bottom->drawPart(L, y + visibleHeight, 0, 0, cap + 2 * border + inner, bottom->height());
    bottom->drawPart(R, y + visibleHeight, bottom->width() - cap, 0, bottom->width(), bottom->height());
}

// Draws a box of any width from one wide picture: the left cap, as much of the middle as is
// needed, and the right cap taken from the far end. The result is middle + 2 * cap wide, and the
// middle is cut rather than stretched.
void slices3(gfxImage& img, int x, int y, int cap, int middle) {
    img.drawPart(x, y, 0, 0, cap, img.height());
    img.drawPart(x + cap, y, cap, 0, cap + middle, img.height());
    img.drawPart(x + cap + middle, y, img.width() - cap, 0, img.width(), img.height());
}

// Draws a sample screen from back to front, so the order of the calls decides what covers what.
// The positions are fixed for the 1024 by 768 screen of the second pass.
bool drawPreview(guiFontSet& fonts, const std::string& file) {
    theSceneTracker.begin(0, false);
    hge->Gfx_Clear(0xFF000000);
    load("gfx/bd/nobuttons.bmp")->draw(0, 0);
    load("gfx/misc/header.png")->draw(0, 0);
    load("gfx/bd/bd_racecourse.jpg")->draw(935, 9);
    auto frame = load("gfx/bd/frame.png");
    frame->setAlpha(130);
    frame->draw(933, 8);
    load("gfx/buttons/70.png")->draw(1, 1);
    load("gfx/buttons/10.png")->draw(1024 - 34, 2);
    load("gfx/buttons/29.png")->draw(1024 - 72, 2);
    auto stack = load("gfx/buttons/stackrepeat.png");
    stack->setAlpha(50);
    stack->draw(1024 - 34, 2 + 8);
    fonts.style(5).print("Ascot, Saturday 14 June", 40, 10);
    // \xA3 is the pound sign in Latin-1. The literal is split after it because a hex escape takes
    // in every hex digit that follows, and the 1 would become part of it.
    fonts.style(2).print("Jonah Hatherley   \xA3" "1,245,000   Day 12 of 112", 40, 34);
    load("gfx/buttons/145.png")->draw(210, 70);

    // A framed table of style 1 with a caption, rows and cell pictures.
    const int tx = 24, ty = 140, tw = 640, rows = 12, rh = 13;
    fill(tx, ty, tw, rows * rh, 0x90000000);
    tableFrame(1, tx, ty, tw, rows * rh, 2);
    auto caption = load("gfx/tables/bgscale/1.bmp_h.png");
    std::int32_t cw = 0;
    const char* captionText = "Today's runners";
    fonts.style(4).measure(captionText, &cw);
    const int capTop = ty - 22 - caption->height();
    // The caption's middle piece is exactly as wide as the measured text, so the text must be
    // measured first.
    caption->drawPart(tx - 2, capTop, 0, 0, 4, caption->height());
    caption->drawPart(tx + 2, capTop, 4, 0, 4 + cw, caption->height());
    caption->drawPart(tx + 2 + cw, capTop, caption->width() - 4, 0, caption->width(), caption->height());
    fonts.style(4).print(captionText, tx + 2, capTop + 2);
    const char* heads[] = {"", "Horse", "Age", "Jockey", "Form", "Odds"};
    const int cols[] = {0, 40, 230, 280, 470, 560};
    for (int i = 0; i < 6; ++i) fonts.style(4).print(heads[i], tx + cols[i], ty - 22 + 3);
    load("gfx/icons/sorticon.png")->draw(tx + 40 + 44, ty - 22 + 6);
    const char* names[] = {"Winter Lantern", "Copper Kettle", "Harbour Light", "Maple Lane", "Quiet Storm",
                           "Silver Thimble", "Northern Reel", "Old Parchment", "Brass Monkey", "Velvet Hour",
                           "Kestrel Bay", "Tidewater"};
    for (int r = 0; r < rows; ++r) {
        const int y = ty + r * rh;
        // Row 3 is shown as the selected one, with a light bar here and a text style of its own
        // below. The bar stops 11 pixels short to leave room for the scroll strip.
        if (r == 3) fill(tx, y, tw - 11, rh, 0x40FFFFFF);
        // The remainder keeps the numbers within 1 to 10, so row 10 uses picture 1 again.
        load("gfx/tables/bmp/" + std::to_string(r % 10 + 1) + ".png")->draw(tx + 4, y);
        fonts.style(r == 3 ? 3 : 10).print(names[r], tx + 40, y - 2);
        load("gfx/tables/bmp/" + std::to_string(340 + r % 5) + ".png")->draw(tx + 200, y);
        char age[10];
        formatText10(age, "%d", 3 + r % 4);
        fonts.style(10).print(age, tx + 230, y - 2);
        load("gfx/tables/bmp/" + std::to_string(280 + r % 9) + ".png")->draw(tx + 280, y);
        fonts.style(10).print("R. Sheringham", tx + 302, y - 2);
        fonts.style(10).print("1-2431", tx + 470, y - 2);
        if (r == 0) load("gfx/tables/bmp/272.png")->draw(tx + 530, y);
        if (r == 5) load("gfx/tables/bmp/100.png")->draw(tx + 530, y);
        if (r < 3) load("gfx/tables/bmp/" + std::to_string(230 + r) + ".png")->draw(tx + 160, y);
        fonts.style(10).print("7/2", tx + 560, y - 2);
    }
    auto strip = load("gfx/tables/bgscale/1.bmp_s.png");
    const int thumb = 60, sx = tx + tw - 11;
    strip->drawPart(sx, ty + 20, 0, 0, 11, 4);
    // The thumb is put together from the strip's top 4 rows and the 56 rows that end at row 768,
    // which makes 60. The 8 rows from 768 on are the grip, centred on it at ty + 46 to ty + 54.
    strip->drawPart(sx, ty + 24, 0, 4 - thumb + 768, 11, 768);
    strip->drawPart(sx, ty + 20 + thumb / 2 - 4, 0, 768, 11, 776);

    // A drop-down, open, with a hovered row.
    auto box = load("gfx/lb/1.png");
    auto row = load("gfx/lb/1b.png");
    const int dx = 720, dy = 140, bw = 200;
    box->drawPart(dx, dy, 0, 0, bw - 10, box->height());
    box->drawPart(dx + bw - 10, dy, box->width() - 10, 0, box->width(), box->height());
    fonts.style(10).print("Good to firm", dx + 8, dy + 1);
    const char* items[] = {"Firm", "Good to firm", "Good", "Soft", "Heavy"};
    for (int i = 1; i <= 5; ++i) {
        // Each row moves down by one pixel less than the box height, so neighbouring borders
        // overlap. Starting at 1 keeps the first item below the closed box.
        const int y = dy + (box->height() - 1) * i;
        if (i == 3) row->darken();
        row->drawPart(dx, y, 0, 0, bw - 10, row->height());
        row->drawPart(dx + bw - 10, y, row->width() - 10, 0, row->width(), row->height());
        // The same image serves all five items, so the darkening has to be taken off before the
        // next one is drawn.
        row->untint();
        fonts.style(i == 3 ? 11 : 10).print(items[i - 1], dx + 8, y + 1);
    }
    load("gfx/lb/1_ad.png")->draw(dx + bw - 13, dy + box->height() / 2 + (box->height() - 1) * 5);

    // Input box, check items, framed buttons.
    load("gfx/input/1.png")->draw(720, 300);
    fonts.style(2).print("Name: Jonah Hatherley_", 726, 302);
    load("gfx/bullets/5.png")->draw(720, 340);
    fonts.style(2).print("Keep race details", 740, 338);
    load("gfx/bullets/4.png")->draw(720, 362);
    fonts.style(2).print("Hold up, come late", 740, 360);
    auto f2 = load("gfx/buttons/f_2.png");
    f2->draw(720, 400);
    std::int32_t bw2 = 0, bh2 = 0;
    fonts.style(30).measure("Bid for this horse", &bw2, &bh2);
    // Centres the text in an area of 140 by 22 and lowers it by one pixel; the smaller button
    // below does the same with 80 by 20.
    fonts.style(30).print("Bid for this horse", 720 + (140 - bw2) / 2, 400 + (22 - bh2) / 2 + 1);
    load("gfx/buttons/f_3.png")->draw(880, 401);
    fonts.style(30).measure("Bid", &bw2, &bh2);
    fonts.style(30).print("Bid", 880 + (80 - bw2) / 2, 401 + (20 - bh2) / 2 + 1);

    // Portraits beside the table.
    load("gfx/portraits/horses/12.jpg")->draw(720, 460);
    load("gfx/portraits/horses/frame_dark.png")->draw(719, 460);
    load("gfx/portraits/1/trainers/1.bmp")->draw(860, 450);
    load("gfx/portraits/pframe.png")->draw(860, 450);

    // A tooltip under the pointer and a timed message.
    const char* tip = "Click a horse's name to see its form, or a column heading to sort.";
    std::int32_t tipW = 0;
    fonts.style(42).measure(tip, &tipW);
    auto tipBox = load("gfx/ttips/1.png");
    // The box starts 2 pixels left of the text to make room for its cap, and 39 pixels below the
    // top of the pointer.
    slices3(*tipBox, 180, 280 + 39, 2, tipW);
    fonts.style(42).print(tip, 182, 280 + 39 + 1);
    load("gfx/mouse.png")->draw(142, 280);
    const char* message = "Your entry for the 2.30 at Ascot has been accepted.";
    std::int32_t mw = 0;
    fonts.style(1).measure(message, &mw);
    auto mb = load("gfx/ttips/mb1.png");
    // The 8 is the two caps of 4 pixels. A text of 300 gives a box of 308 that starts at 512 - 154
    // = 358, centred on the 1024 wide screen.
    const int mx = 512 - (mw + 8) / 2;
    slices3(*mb, mx, 384 + 250, 4, mw);
    fonts.style(1).print(message, mx + 4, 384 + 250 + 2);
    return capture(file);
}

// The window mode and size are set before the engine is initiated, which opens the screen with
// them.
bool startEngine(int w, int h) {
    hge = hgeCreate(engineInterfaceVersion);
    hge->System_SetStateBool(HGE_WINDOWED, true);
    hge->System_SetStateInt(HGE_SCREENWIDTH, w);
    hge->System_SetStateInt(HGE_SCREENHEIGHT, h);
    if (!hge->System_Initiate()) {
        std::fprintf(stderr, "asset_sheets: %s\n", hge->System_GetErrorMessage());
        return false;
    }
    return true;
}

void stopEngine() {
    hge->System_Shutdown();
    hge->Release();
    hge = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: asset_sheets INVENTORY OUT_FOLDER [STAMP]\n");
        return 1;
    }
    // The last argument 0 keeps a value already set in the environment, so a real driver can still
    // be chosen from outside. This must happen before the engine starts.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::vector<assetEntry> entries;
    std::string error;
    if (!readInventory(argv[1], entries, error)) {
        std::fprintf(stderr, "asset_sheets: %s\n", error.c_str());
        return 1;
    }
    const std::string out = argv[2];
    bool ok = true;
    // The sheets and the preview need different screen sizes, so the engine is started afresh for
    // each. A failed first pass skips the second.
    for (int pass = 0; pass < 2 && ok; ++pass) {
        if (!startEngine(pass == 0 ? sheetW : 1024, pass == 0 ? sheetH : 768)) return 1;
        {
            // The inner block ends the life of the fonts before stopEngine() shuts down the engine
            // they were loaded under.
            guiFontSet fonts;
            fonts.loadFonts();
            fonts.defineGameStyles();
            ok = pass == 0 ? drawSheets(entries, fonts, out) : drawPreview(fonts, out + "/screen-preview.png");
        }
        stopEngine();
    }
    if (!ok) {
        std::fprintf(stderr, "asset_sheets: cannot write the sheets into %s\n", out.c_str());
        return 1;
    }
    // The stamp is written last and only when both passes succeeded, so a build can take it as the
    // sign of a complete run.
    if (argc > 3 && !writeFileReplacing(argv[3], {'o', 'k', '\n'})) return 1;
    return 0;
}
