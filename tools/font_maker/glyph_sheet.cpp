#include "glyph_sheet.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int sheetWidth = 512;
constexpr int gap = 2;  // empty pixels between cells, so filtering never bleeds

int nextPowerOfTwo(int n) {
    int p = 1;
    while (p < n) p *= 2;
    return p;
}

// A letter's cell across: it starts at the pen, or at the ink when the ink
// reaches left of the pen (the cell is then drawn that far left of the pen,
// by a negative pre), and is never empty.
struct cellSpan {
    int inkOffset;  // ink's left edge inside the cell
    int width;
    int pre;  // the cell's left edge from the pen
};

cellSpan spanOf(const renderedLetter& l) {
    cellSpan s{};
    if (l.left >= 0) {
        s.inkOffset = l.left;
        s.width = l.left + l.inkWidth;
    } else {
        s.inkOffset = 0;
        s.width = l.inkWidth;
        s.pre = l.left;
    }
    if (l.inkWidth == 0) s.width = std::max(l.advance, 1);
    s.width = std::max(s.width, 1);
    return s;
}

}  // namespace

glyphSheet packGlyphSheet(const std::vector<renderedLetter>& letters, int ascender, int descender,
                          const std::string& bitmapName) {
    int above = ascender;
    int below = descender;
    for (const renderedLetter& l : letters) {
        if (l.inkHeight == 0) continue;
        above = std::max(above, l.top);
        below = std::max(below, l.inkHeight - l.top);
    }
    const int lineHeight = std::max(above + below, 1);

    // Shelf packing in code order.
    struct placed {
        int x, y;
        cellSpan span;
    };
    std::vector<placed> spots;
    int x = gap, y = gap;
    for (const renderedLetter& l : letters) {
        cellSpan s = spanOf(l);
        if (x + s.width + gap > sheetWidth) {
            x = gap;
            y += lineHeight + gap;
        }
        spots.push_back({x, y, s});
        x += s.width + gap;
    }

    glyphSheet sheet;
    sheet.width = sheetWidth;
    sheet.height = nextPowerOfTwo(y + lineHeight + gap);
    sheet.alpha.assign(static_cast<size_t>(sheet.width) * sheet.height, 0);

    sheet.description = "[HGEFONT]\r\n\r\nBitmap = " + bitmapName + "\r\n\r\n";
    char line[128];
    for (size_t i = 0; i < letters.size(); ++i) {
        const renderedLetter& l = letters[i];
        const placed& p = spots[i];
        const int baseline = p.y + above;
        for (int row = 0; row < l.inkHeight; ++row) {
            const int sy = baseline - l.top + row;
            if (sy < p.y || sy >= p.y + lineHeight) continue;
            for (int col = 0; col < l.inkWidth; ++col) {
                const int sx = p.x + p.span.inkOffset + col;
                if (sx < p.x || sx >= p.x + p.span.width) continue;
                sheet.alpha[static_cast<size_t>(sy) * sheet.width + sx] =
                    l.coverage[static_cast<size_t>(row) * l.inkWidth + col];
            }
        }
        // pre + width + post is the face's advance.
        const int post = l.advance - p.span.pre - p.span.width;
        std::snprintf(line, sizeof line, "Char = %02X, %d, %d, %d, %d, %d, %d\r\n", l.code, p.x,
                      p.y, p.span.width, lineHeight, p.span.pre, post);
        sheet.description += line;
    }
    return sheet;
}
