/*
 * Owns a Cairo drawing surface and turns its pixels into picture files. Cairo stores colours
 * already multiplied by alpha: the pixel readers and the PNG path divide that out again, while JPG
 * and BMP take the stored values as they are. Each encoder works in memory, and save picks one by
 * extension, then compares the result with the file on disk before writing. Canvas and encoder
 * failures throw, whereas a failed write comes back as false.
 */
#include "painter/canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "util/file_bytes.h"

paintCanvas::paintCanvas(int width, int height) : w(width), h(height) {
    target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    context = cairo_create(target);
    // Cairo hands back a context in an error state, not null, when the surface could not be made,
    // so this one check covers both calls.
    if (cairo_status(context) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("painter: no canvas");
}

paintCanvas::~paintCanvas() {
    cairo_destroy(context);
    cairo_surface_destroy(target);
}

// x must be in 0..width - 1 and y in 0..height - 1, since they go straight into the address.
std::uint32_t paintCanvas::pixel(int x, int y) const {
    // Cairo asks for a flush before its pixels are read directly, so that pending drawing has
    // reached memory.
    cairo_surface_flush(target);
    const unsigned char* data = cairo_image_surface_get_data(target);
    int stride = cairo_image_surface_get_stride(target);
    std::uint32_t p;
    std::memcpy(&p, data + y * stride + x * 4, 4);
    std::uint32_t a = p >> 24;
    // A fully clear pixel holds no colour to recover, and dividing by its alpha would divide by
    // zero.
    if (a == 0) return 0;
    // Undoes the multiplication by alpha, rounding to nearest through a / 2. A stored 64 at alpha
    // 128 gives (16320 + 64) / 128 = 128. The cap keeps a result above 255 from spilling into the
    // next channel.
    auto un = [a](std::uint32_t v) { return std::min<std::uint32_t>(255, (v * 255 + a / 2) / a); };
    return (a << 24) | (un((p >> 16) & 0xff) << 16) | (un((p >> 8) & 0xff) << 8) | un(p & 0xff);
}

std::vector<std::uint8_t> paintCanvas::rgba() const {
    cairo_surface_flush(target);
    const unsigned char* data = cairo_image_surface_get_data(target);
    const int stride = cairo_image_surface_get_stride(target);
    // The cast comes first so that the whole product is computed as size_t. The output has no row
    // padding, unlike the source, which is stepped by its stride.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * 4);
    std::size_t i = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t p;
            std::memcpy(&p, data + y * stride + x * 4, 4);
            const std::uint32_t a = p >> 24;
            auto un = [a](std::uint32_t v) {
                return static_cast<std::uint8_t>(a == 0 ? 0 : std::min<std::uint32_t>(255, (v * 255 + a / 2) / a));
            };
            out[i++] = un((p >> 16) & 0xff);
            out[i++] = un((p >> 8) & 0xff);
            out[i++] = un(p & 0xff);
            out[i++] = static_cast<std::uint8_t>(a);
        }
    return out;
}

namespace {

// An opaque 24-bit SDL surface of the picture flattened onto black (Cairo's
// premultiplied channels are exactly that).
SDL_Surface* opaqueSurface(cairo_surface_t* target, int w, int h) {
    // The caller owns the returned surface and must free it. Half-clear white is stored as about
    // 128 in each channel, so dropping the alpha byte leaves the grey it would show over black.
    cairo_surface_flush(target);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_BGR24);
    if (!s) throw std::runtime_error("painter: no SDL surface");
    const unsigned char* data = cairo_image_surface_get_data(target);
    int stride = cairo_image_surface_get_stride(target);
    for (int y = 0; y < h; ++y) {
        // SDL may pad its rows, so each one is found by pitch, not by w * 3. Bytes go in blue,
        // green, red order to match BGR24.
        auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            std::uint32_t p;
            std::memcpy(&p, data + y * stride + x * 4, 4);
            row[x * 3 + 0] = p & 0xff;
            row[x * 3 + 1] = (p >> 8) & 0xff;
            row[x * 3 + 2] = (p >> 16) & 0xff;
        }
    }
    return s;
}

// Runs an SDL writer into memory; the buffer is sized for the raw pixels
// and a header, which no JPG or BMP of them exceeds.
template <typename writeFn>
std::vector<std::uint8_t> writeToMemory(std::size_t capacity, const writeFn& write) {
    std::vector<std::uint8_t> buffer(capacity);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    if (!rw) throw std::runtime_error("painter: no memory stream");
    bool ok = write(rw);
    // The position after writing is the encoded size. It has to be read before the close, which
    // frees the stream; for the same reason the writers are passed 0, telling them to leave the
    // stream open.
    Sint64 size = SDL_RWtell(rw);
    SDL_RWclose(rw);
    if (!ok || size <= 0) throw std::runtime_error(std::string("painter: encoding failed: ") + SDL_GetError());
    buffer.resize(static_cast<std::size_t>(size));
    return buffer;
}

}  // namespace

namespace {

// libpng calls this for each piece of output; the io pointer is the vector given to
// png_set_write_fn.
void appendPng(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

}  // namespace

// Always RGBA: Cairo's own writer drops the alpha channel of an opaque
// picture, and the game's pictures are PNGs with alpha.
std::vector<std::uint8_t> paintCanvas::encodePng() const {
    // Both vectors exist before setjmp, so a jump back from libpng lands where they are still
    // alive.
    const std::vector<std::uint8_t> pixels = rgba();
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A null info stands for either creation failing, and the destroy call accepts a null png.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("painter: no PNG encoder");
    }
    // libpng reports its errors by a long jump back here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("painter: PNG encoding failed");
    }
    png_set_write_fn(png, &out, appendPng, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y)
        png_write_row(png, const_cast<png_bytep>(pixels.data() + static_cast<std::size_t>(y) * w * 4));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<std::uint8_t> paintCanvas::encodeJpg(int quality) const {
    SDL_Surface* s = opaqueSurface(target, w, h);
    auto out = writeToMemory(static_cast<std::size_t>(w) * h * 3 + 65536,
                             [&](SDL_RWops* rw) { return IMG_SaveJPG_RW(s, rw, 0, quality) == 0; });
    SDL_FreeSurface(s);
    return out;
}

std::vector<std::uint8_t> paintCanvas::encodeBmp() const {
    SDL_Surface* s = opaqueSurface(target, w, h);
    // BMP rows are padded to a multiple of 4 bytes, and the extra 4 pixels per row leave room for
    // that: a width of 5 needs 16 bytes and is given 27.
    auto out = writeToMemory(static_cast<std::size_t>(w + 4) * h * 3 + 1024,
                             [&](SDL_RWops* rw) { return SDL_SaveBMP_RW(s, rw, 0) == 0; });
    SDL_FreeSurface(s);
    return out;
}

bool paintCanvas::save(const std::string& path) const {
    auto ends = [&](const char* ext) {
        std::size_t n = std::strlen(ext);
        // The length test comes first because the subtraction would wrap on a path shorter than
        // the extension. The match is case-sensitive, so ".PNG" ends in the throw below.
        return path.size() >= n && path.compare(path.size() - n, n, ext) == 0;
    };
    std::vector<std::uint8_t> bytes;
    if (ends(".png"))
        bytes = encodePng();
    else if (ends(".jpg"))
        bytes = encodeJpg();
    else if (ends(".bmp"))
        bytes = encodeBmp();
    else
        throw std::runtime_error("painter: unknown picture type: " + path);
    std::vector<std::uint8_t> old;
    if (readFileBytes(path, old, static_cast<long>(bytes.size()) + 1) && old == bytes) return true;
    return writeFileReplacing(path, bytes);
}
