#pragma once
// Type in the font maker's faces through cairo-ft, with hinting off so the
// same text gives the same pixels on every machine.

#include <cairo.h>

#include <string_view>

#include "painter/colour.h"

enum class typeFace { serif, sans, condensed, comic, quill };
enum class textAlign { left, centre, right };

// Sets the face and pixel size on the context.
void useFace(cairo_t* cr, typeFace face, double size);
double textWidth(cairo_t* cr, typeFace face, double size, std::string_view text);
// Draws the text with its baseline at y.
void drawText(cairo_t* cr, typeFace face, double size, double x, double y, std::string_view text,
              colour fill, textAlign align = textAlign::left);
// Text with an ink outline under the fill (headings on busy ground).
void drawOutlinedText(cairo_t* cr, typeFace face, double size, double x, double y,
                      std::string_view text, colour fill, colour line, double lineWidth,
                      textAlign align = textAlign::left);
// Text with a thin shade one pixel below right (engraved labels).
void drawShadedText(cairo_t* cr, typeFace face, double size, double x, double y,
                    std::string_view text, colour fill, colour shade,
                    textAlign align = textAlign::left);
