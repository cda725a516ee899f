/*
 * Measures and draws Latin-1 text through cairo, with FreeType faces opened on first use.
 * Measuring and drawing both select the face and convert the text to UTF-8 before asking cairo for
 * extents, because those depend on the font in force. Both go through the same font setup, so
 * measured widths agree with drawn ones. The font changes are undone by a save and restore around
 * each of these jobs.
 */
#include "painter/text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <stdexcept>
#include <string>

#include "painter/shapes.h"

namespace {

const char* facePath(typeFace face) {
    switch (face) {
        case typeFace::serif: return PAINTER_FACE_SERIF;
        case typeFace::sans: return PAINTER_FACE_SANS;
        case typeFace::condensed: return PAINTER_FACE_CONDENSED;
        case typeFace::comic: return PAINTER_FACE_COMIC;
        case typeFace::quill: return PAINTER_FACE_QUILL;
    }
    return PAINTER_FACE_SANS;
}

// Faces stay loaded for the life of the program.
cairo_font_face_t* fontFace(typeFace face) {
    static FT_Library library = nullptr;
    // Indexed by the enum's value, so the size must cover each typeFace. A face that fails to open
    // leaves its slot null, and the next request tries again.
    static std::array<cairo_font_face_t*, 5> faces{};
    auto index = static_cast<std::size_t>(face);
    if (faces[index]) return faces[index];
    if (!library && FT_Init_FreeType(&library) != 0) throw std::runtime_error("painter: no FreeType");
    FT_Face ft = nullptr;
    if (FT_New_Face(library, facePath(face), 0, &ft) != 0)
        throw std::runtime_error(std::string("painter: cannot open face ") + facePath(face));
    faces[index] = cairo_ft_font_face_create_for_ft_face(ft, 0);
    return faces[index];
}

// Latin-1 to UTF-8: the game's texts are Latin-1.
std::string utf8(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            // A byte from 0x80 up becomes two: 0xe9 gives 0xc3 0xa9.
            out += static_cast<char>(0xc0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3f));
        }
    }
    return out;
}

// The face and size must already be set on cr. Text with an advance of 40 placed at x 100 starts
// at 80 when centred and at 60 when right-aligned.
double alignedX(cairo_t* cr, double x, const std::string& s, textAlign align) {
    if (align == textAlign::left) return x;
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    return align == textAlign::centre ? x - e.x_advance / 2 : x - e.x_advance;
}

}  // namespace

// Leaves the face, size and options set on cr, so callers that must not disturb the context save
// it first.
void useFace(cairo_t* cr, typeFace face, double size) {
    cairo_set_font_face(cr, fontFace(face));
    cairo_set_font_size(cr, size);
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

double textWidth(cairo_t* cr, typeFace face, double size, std::string_view text) {
    cairo_save(cr);
    useFace(cr, face, size);
    cairo_text_extents_t e;
    std::string s = utf8(text);
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_restore(cr);
    return e.x_advance;
}

void drawText(cairo_t* cr, typeFace face, double size, double x, double y, std::string_view text, colour fill,
              textAlign align) {
    cairo_save(cr);
    useFace(cr, face, size);
    std::string s = utf8(text);
    // The y given is the baseline, not the top of the text.
    cairo_move_to(cr, alignedX(cr, x, s, align), y);
    setColour(cr, fill);
    cairo_show_text(cr, s.c_str());
    cairo_restore(cr);
}

void drawOutlinedText(cairo_t* cr, typeFace face, double size, double x, double y, std::string_view text,
                      colour fill, colour line, double lineWidth, textAlign align) {
    cairo_save(cr);
    useFace(cr, face, size);
    std::string s = utf8(text);
    cairo_move_to(cr, alignedX(cr, x, s, align), y);
    cairo_text_path(cr, s.c_str());
    setColour(cr, line);
    // Half of a stroke falls inside the letters, where the fill painted afterwards covers it.
    // Doubling the width leaves the requested amount outside: for 2, a stroke of 4 is drawn and 2
    // shows.
    cairo_set_line_width(cr, lineWidth * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setColour(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawShadedText(cairo_t* cr, typeFace face, double size, double x, double y, std::string_view text,
                    colour fill, colour shade, textAlign align) {
    // The shade goes first, one unit right and down, so that the fill lies on top.
    drawText(cr, face, size, x + 1, y + 1, text, shade, align);
    drawText(cr, face, size, x, y, text, fill, align);
}
