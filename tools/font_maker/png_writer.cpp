/*
 * Turns a coverage map into an RGBA PNG, built row by row in a temporary file beside the target,
 * which takes the target's name only once both encoding and closing have succeeded.
 */
#include "png_writer.h"

#include <png.h>

#include <cstdio>
#include <filesystem>

namespace {

bool writeRows(std::FILE* file, int width, int height, const std::vector<std::uint8_t>& alpha) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Allocated before setjmp, so that a long jump back does not skip its destructor and the error
    // return still frees it.
    std::vector<png_byte> row(static_cast<size_t>(width) * 4);
    // libpng reports its errors by a long jump back here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            png_byte* px = &row[static_cast<size_t>(x) * 4];
            px[0] = px[1] = px[2] = 255;
            px[3] = alpha[static_cast<size_t>(y) * width + x];
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writeWhiteAlphaPng(const std::string& path, int width, int height,
                        const std::vector<std::uint8_t>& alpha) {
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return false;
    bool ok = writeRows(file, width, height, alpha);
    // The close comes first in the expression so it runs even after a failed write; buffered bytes
    // can also fail here, which must stop the rename.
    ok = (std::fclose(file) == 0) && ok;
    std::error_code error;
    if (ok) std::filesystem::rename(temporary, path, error);
    if (!ok || error) {
        // This reuses error, but the result is false either way.
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}
