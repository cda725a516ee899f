#pragma once
// The interface's own pieces over the core: the brass-rimmed button, the
// panel and paper grounds, and the lettering of captions, so every widget
// shares one bevel.

#include <cairo.h>

#include <string_view>

#include "glyphs.h"
#include "painter/canvas.h"
#include "painter/colour.h"
#include "painter/random.h"
#include "painter/text.h"

// A raised button face with a brass rim: the whole canvas.
void buttonFace(paintCanvas& c, colour fill, double radius);
// A square image button: face and a glyph in ivory (or the given colour).
void glyphButton(paintCanvas& c, const glyphPath& glyph, colour face, colour ink);
// A dark panel: deep fill with grain, a brass rule inside the rim; alpha is
// the fill's opacity (screens draw many panels at reduced alpha anyway).
// width and height, when given, paint the panel over the canvas's top left
// corner only.
void darkPanel(paintCanvas& c, paintRandom& rnd, colour fill, double radius, double alpha = 1.0,
               int width = 0, int height = 0);
// A paper panel for black text: ivory with grain and a brass rim.
void paperPanel(paintCanvas& c, paintRandom& rnd, double radius);
// Text fitted to a width: the size drops until it fits, never under minSize.
double fittedSize(cairo_t* cr, typeFace face, double size, double minSize, double width, std::string_view text);
