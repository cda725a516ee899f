#pragma once
// A bitmap font read from a ".fnt" description in the "[HGEFONT]" format:
//
//   [HGEFONT]
//   Bitmap = sheet.png
//   Char = "A", x, y, w, h, pre, post
//   Char = 41, x, y, w, h, pre, post      (the code in hexadecimal)
//
// Every letter is one sprite over its rectangle of the sheet, drawn at
// x + pre on the line's y; pre and post are extra space before and after it
// (either may be negative), and the pen moves on by pre + width + post, as
// widths are measured.
// The line height is the tallest letter. Texts are single bytes; a byte
// without a letter is drawn as "?" when the font has one, else skipped.
//
// A font may also hold sheets made for drawing it at other scales (below):
// text keeps the font's own layout, but each letter's picture comes unscaled
// from the sheet, so thin strokes and dots survive at small sizes.
//
// A missing file leaves the font empty; a file whose first line is not
// "[HGEFONT]" is logged and leaves it empty; a sheet that cannot be loaded
// ends reading (the letters read so far stay, but draw nothing). A Char line
// that is malformed, or whose rectangle lies outside the sheet, is skipped.

#include <cstdint>
#include <memory>
#include <vector>

#include "gui/hge_sprite.h"
#include "platform/engine.h"

// Alignment of Render, printf and printfb: every text is laid out from its
// top-left corner.
inline constexpr int HGETEXT_LEFT = 0;
inline constexpr int HGETEXT_TOP = 0;

class hgeFont {
  public:
    explicit hgeFont(const char* fileName, bool mipmap = false);
    ~hgeFont();
    hgeFont(const hgeFont&) = delete;
    hgeFont& operator=(const hgeFont&) = delete;

    // Draws the text line by line from (x, y); a line feed moves down by the
    // scaled line height and starts again at x.
    void Render(float x, float y, int align, const char* text);
    // Formats into a 1024-byte buffer (at most 1023 characters), then draws.
    void printf(float x, float y, int align, const char* format, ...)
        __attribute__((format(printf, 5, 6)));
    // Word-wraps the text (cut at 1023 characters) into a box w wide and
    // draws it from (x, y). A word wider than the box gets a line of its own.
    void printfb(float x, float y, float w, float h, int align, const char* text);
    // printfb's layout: the text with a line feed at each of its breaks.
    void breakIntoBox(const char* text, float w, char (&buffer)[1024]) const;

    // Sum of (letter width + pre + post + tracking) x scale: up to the first
    // line feed, or the widest line when multiline is set.
    float GetStringWidth(const char* text, bool multiline = true) const;
    // The width of the bytes [begin, end), which holds no line feed.
    float widthOf(const char* begin, const char* end) const;

    void SetColor(std::uint32_t colour);
    void SetZ(float z);
    void SetBlendMode(int blend);
    void SetScale(float value) { scale = value; }
    void SetRotation(float radians) { rotation = radians; }
    void SetTracking(float value) { tracking = value; }
    void SetSpacing(float value) { spacing = value; }

    std::uint32_t GetColor() const { return colour; }
    float GetScale() const { return scale; }
    float GetTracking() const { return tracking; }
    float GetSpacing() const { return spacing; }
    // The unscaled line height: the tallest letter of the file.
    float GetHeight() const { return lineHeight; }
    // The letter drawn for a byte (after the "?" fallback), or null.
    hgeSprite* GetSprite(unsigned char code) const;
    float GetPreWidth(unsigned char code) const { return letters[code].pre; }
    // Text rendered at this scale (and no rotation) takes its letters'
    // pictures from the given font, made at the drawn size, each drawn at
    // scale 1 from the whole pixel at or left of where the scaled letter
    // would start (so no letter ends past the text's width). Widths,
    // line height and pen positions stay this font's. A font without a sheet
    // is not taken; a later font for the same scale replaces the earlier.
    void addScaledSheet(float scale, std::unique_ptr<hgeFont> pictures);
    bool hasScaledSheet(float scale) const { return scaledSheetFor(scale) != nullptr; }
    float GetPostWidth(unsigned char code) const { return letters[code].post; }
    bool hasTexture() const { return !textures.empty(); }

  private:
    struct letter {
        std::unique_ptr<hgeSprite> sprite;
        float pre = 0, post = 0;
    };
    void read(const char* fileName, bool mipmap);
    const letter* letterFor(unsigned char code) const;
    const hgeFont* scaledSheetFor(float value) const;

    struct scaledSheet {
        float scale;
        std::unique_ptr<hgeFont> pictures;
    };

    hgeEngine* hge;
    std::vector<hTexture> textures;  // every sheet loaded, freed with the font
    letter letters[256];
    std::vector<scaledSheet> scaledSheets;
    float lineHeight = 0;
    float scale = 1, rotation = 0, tracking = 0, spacing = 1;
    std::uint32_t colour = 0xFFFFFFFF;
    float z = 0.5f;
    int blend = blendAlpha;
};
