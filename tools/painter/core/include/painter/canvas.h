#pragma once
// A picture being drawn: a Cairo ARGB surface with its context, written out
// as PNG (with alpha), JPG or 24-bit BMP by the file's extension.

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

class paintCanvas {
  public:
    paintCanvas(int width, int height);
    ~paintCanvas();
    paintCanvas(const paintCanvas&) = delete;
    paintCanvas& operator=(const paintCanvas&) = delete;

    cairo_t* cr() const { return context; }
    cairo_surface_t* surface() const { return target; }
    int width() const { return w; }
    int height() const { return h; }

    // Straight-alpha RGBA bytes, row by row.
    std::vector<std::uint8_t> rgba() const;
    // A pixel as 0xAARRGGBB, straight alpha.
    std::uint32_t pixel(int x, int y) const;

    std::vector<std::uint8_t> encodePng() const;
    // The picture over its own colours flattened onto black (JPG and BMP have
    // no alpha).
    std::vector<std::uint8_t> encodeJpg(int quality = 90) const;
    std::vector<std::uint8_t> encodeBmp() const;
    // Encodes by the path's extension (.png, .jpg, .bmp) and writes the file
    // only when its bytes differ, so a redrawn picture that did not change
    // keeps its time stamp. False when it cannot be written.
    bool save(const std::string& path) const;

  private:
    int w, h;
    cairo_surface_t* target;
    cairo_t* context;
};
