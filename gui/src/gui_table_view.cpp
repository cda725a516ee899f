// The table's frame side: layout, header and scroll bar, the rows rendered
// into the table's own target, and the mouse, wheel and key pass.
#include <algorithm>

#include "gui/gui_table.h"
#include "gui/scene_tracker.h"

namespace {

constexpr std::int32_t thumbCap = 4;
constexpr std::int32_t stripBodyEnd = 768;  // rows 0..3 cap, body up to 767, grip 768..775
constexpr std::int32_t stripGripEnd = 776;
constexpr std::int32_t sortTip = 121;
constexpr std::int32_t pageScroll = 9999;

}  // namespace

// Gives each column its left edge as the sum of the widths before it: widths 100, 50 and 80 give
// 0, 100 and 150, with the end edge 230 stored after the last column. columnAt() depends on these
// offsets. Without rows they stay as they were.
void guiTable::layout() {
    if (rowTotal > 0) {
        std::int32_t x = 0;
        for (std::int32_t c = 1; c <= columnTotal; ++c) {
            columns[c].xOffset = x;
            x += columns[c].width;
        }
        // In a two-line table the last column is drawn on the second line and so starts at the
        // left edge again.
        if (linesPerRow == 2 && columnTotal >= 1) columns[columnTotal].xOffset = 0;
        columns[columnTotal + 1].xOffset = x;
    }
    placeScrollBar();
}

void guiTable::placeScrollBar() {
    const std::int32_t total = pitch() * rowTotal;
    if (visibleH < total) {
        scrollBarLeft = left + widthValue - scrollBarW - margin - 1;
        // The thumb takes the visible share of the rows in whole percent: 200 visible of 800 gives
        // 25 percent, so 50 pixels. Very long tables stop at 10 pixels so that the thumb can still
        // be grabbed.
        thumbH = std::max(visibleH * (100 * visibleH / total) / 100, 10);
        placeThumb();
    } else {
        scrollBarLeft = 0;
        // A height of 0 tells draw() that there is no thumb to show.
        thumbH = 0;
    }
}

// Maps the scroll range onto the free track, which is the visible height less the thumb. With 200
// visible of 800, a thumb of 50 and an offset of 300, half of the range is scrolled and the thumb
// sits about 75 pixels below the top. The early return keeps the divisor above zero.
void guiTable::placeThumb() {
    const std::int32_t total = pitch() * rowTotal;
    if (total <= visibleH) return;
    const float perPixel = 100.0f / static_cast<float>(total - visibleH);
    thumbTop = top + static_cast<std::int32_t>(perPixel * static_cast<float>(scrollOffset) /
                                               100.0f * static_cast<float>(visibleH - thumbH));
}

// Only copies what refresh() has rendered, so changed cells appear after the next refresh(). The
// scroll bar is drawn last to lie over the rows.
void guiTable::draw() {
    drawHeader();
    if (rowTotal > 0 && rendered && rowsTarget) rowsTarget->draw(left, top);
    if (scrolls() && thumbH > 0) {
        // The offset may have moved since the rows were rendered, so the thumb is placed anew.
        placeThumb();
        drawScrollBar();
    }
}

void guiTable::drawHeader() {
    guiTextStyle* headerStyle = styles[4];
    if (!headerStyle || rows.empty()) return;
    std::int32_t lineHeight = 0;
    // The height comes from a fixed text, so empty captions do not shift the line. A band of 20
    // and a line of 14 put the text 6 pixels below the band's top.
    headerStyle->measure("XX", nullptr, &lineHeight);
    const std::int32_t textY = headerTopY + (headerH - lineHeight) / 2 + 3;
    std::int32_t x = left;
    for (std::int32_t c = 1; c <= columnTotal; ++c) {
        const std::string& text = rows[0]->cells[c].text;
        std::int32_t textW = 0;
        if (!text.empty()) textW = headerStyle->print(text.c_str(), x, textY);
        // The icon goes where it fits beside the caption: drawn past its own
        // column it would sit on the next column's caption.
        if (columns[c].sortable && sortIcon &&
            textW + 2 + sortIcon->width() <= columns[c].width)
            sortIcon->draw(x + textW + 2, textY);
        x += columns[c].width;
    }
}

void guiTable::drawScrollBar() {
    if (!scrollBarImage) return;
    const std::int32_t w = scrollBarImage->width();
    scrollBarImage->drawPart(scrollBarLeft, thumbTop, 0, 0, w, thumbCap);
    // Takes the last thumbH - 4 rows of the strip's body, so the thumb's lower edge is always
    // included. A thumb of 50 uses strip rows 722 to 767 below the 4 rows of the cap.
    scrollBarImage->drawPart(scrollBarLeft, thumbTop + thumbCap, 0,
                             thumbCap - thumbH + stripBodyEnd, w, stripBodyEnd);
    // The grip is 8 rows high and centred; a thumb at the minimum height of 10 goes without it.
    if (thumbH > 11)
        scrollBarImage->drawPart(scrollBarLeft, thumbTop + thumbH / 2 - 4, 0, stripBodyEnd, w,
                                 stripGripEnd);
}

// Renders the visible rows into the table's target, background first so that it covers the
// previous picture where an image is set. Setting rendered is what lets draw() show the target.
void guiTable::refresh() {
    if (rowTotal <= 0 || !rowsTarget || !rowsTarget->target()) return;
    rendered = true;
    theSceneTracker.begin(rowsTarget->target(), true);
    if (background) background->drawPart(0, 0, left, top, left + widthValue, top + visibleH);
    renderRows();
    theSceneTracker.end();
    theSceneTracker.resume();
}

// Cells are matched to a font by colour: the first slot whose current colour is equal wins, and
// slot 1 is the fallback, which may be null.
guiTextStyle* guiTable::styleForColour(std::uint32_t colour) const {
    for (int k = 1; k <= 9; ++k)
        if (styles[k] && styles[k]->currentColour() == colour) return styles[k];
    return styles[1];
}

void guiTable::renderRows() {
    // Runs once after a reset(), so that no cell of the new rows is shown as hovered because of
    // the old ones.
    if (!hoverResetDone) {
        hoveredRowIndex = hoveredColumnIndex = 0;
        hoverResetDone = true;
    }
    const std::int32_t step = pitch();
    if (step <= 0) return;
    const std::int32_t first = scrollOffset / step + 1;
    // One row more than visibleRows is included, which fills a partly visible line at the bottom.
    const std::int32_t last = std::min(rowTotal, first + visibleRows);
    for (std::int32_t r = first; r <= last && r < static_cast<std::int32_t>(rows.size()); ++r) {
        const guiTableRow& row = *rows[static_cast<size_t>(r)];
        // Positions count from the first row, not from the exact offset, so rows always start
        // flush with the top: an offset of 50 with a pitch of 15 draws row 4 at 0.
        const std::int32_t y = (r - first) * step;
        std::int32_t x = 0;
        for (std::int32_t c = 1; c <= columnTotal; ++c) {
            const bool secondLine = linesPerRow == 2 && c == columnTotal;
            const std::int32_t cellX = secondLine ? 0 : x;
            const std::int32_t cellY = secondLine ? y + rowHeight : y;
            std::uint32_t colour = columns[c].colour;
            const bool rowColoured = c == colourColumn && row.colour != tableNoRowColour;
            if (rowColoured) colour = row.colour;
            columns[c].xOffset = cellX;
            // A column without width only holds another column's sort keys.
            if (columns[c].width > 0 || secondLine) {
                guiTextStyle* style = styleForColour(colour);
                // A row's own colour that no slot style has (a screen's marking
                // of one row) is drawn in the first slot's font, tinted.
                const std::uint32_t own = style ? style->currentColour() : colour;
                if (rowColoured && style && own != colour) style->setColour(colour);
                drawCell(row, c, cellX, cellY, style, false);
                // The style object is shared with other cells, and styleForColour() searches by
                // its current colour, so the tint must be taken back before the next cell.
                if (style) style->setColour(own);
            }
            x += columns[c].width;
        }
    }
    placeScrollBar();
    // The hovered cell is drawn a second time, after all others, in the style of slot 3 and with
    // its images in their hovered look.
    if (hoveredColumnIndex && hoveredRowIndex && inBody(lastMouseX, lastMouseY) &&
        hoveredRowIndex < static_cast<std::int32_t>(rows.size())) {
        drawCell(*rows[static_cast<size_t>(hoveredRowIndex)], hoveredColumnIndex,
                 columns[hoveredColumnIndex].xOffset, (hoveredRowIndex - first) * step, styles[3],
                 true);
    }
}

void guiTable::drawCell(const guiTableRow& row, std::int32_t c, std::int32_t x, std::int32_t y,
                        guiTextStyle* textStyle, bool hovered) {
    const guiTableRow::cell& cell = row.cells[c];
    std::int32_t textW = 0;
    // The printed width is passed on because the images follow directly after the text.
    if (!cell.text.empty() && textStyle) textW = textStyle->print(cell.text.c_str(), x, y);
    if (cell.imageCount > 0) drawCellImages(cell, c, x, y, textW, hovered);
}

void guiTable::drawCellImages(const guiTableRow::cell& cell, std::int32_t c, std::int32_t x,
                              std::int32_t y, std::int32_t textWidth, bool hovered) {
    const bool hasText = !cell.text.empty();
    std::int32_t at = hasText ? x + textWidth + 1 : x;
    // If text and images are wider than the column, the images move left over the text until the
    // last one ends at the column's edge. With a column of 100, a text of 80 and two images of 16,
    // used is 114, so the first image starts at 67 instead of 81.
    if (columns[c].truncate) {
        std::int32_t used = hasText ? textWidth + 1 : 0, count = 0;
        for (std::int32_t s = 1; s <= cell.imageCount; ++s)
            if (cell.images[static_cast<size_t>(s)]) {
                used += cell.images[static_cast<size_t>(s)]->width() + (count++ > 0 ? 1 : 0);
            }
        if (used > columns[c].width) at -= used - columns[c].width;
    }
    // The one offset value moves the images both right and down.
    at += cell.imageOffset;
    const std::int32_t imageY = y + cell.imageOffset;
    for (std::int32_t s = 1; s <= cell.imageCount; ++s) {
        gfxImage* image = cell.images[static_cast<size_t>(s)].get();
        if (!image) continue;
        const std::int32_t w = image->width(), h = image->height();
        // Only a strip (a state stacked over its hovered look) is shown by
        // halves; a single picture halved would lose its lower part.
        const bool twoState = h >= 2 * w;
        if (!columns[c].clickable || !twoState)
            image->draw(at, imageY);
        else if (hovered)
            image->drawPart(at, imageY, 0, h / 2, w, h);
        else if (!hasText)
            image->drawPart(at, imageY, 0, 0, w, h / 2);
        else
            image->draw(at, imageY);
        at += w + 1;
    }
}

// Lower column numbers win where ranges overlap, as they do in two-line tables, whose last column
// also starts at 0. A column without width never matches. 0 means none.
std::int32_t guiTable::columnAt(std::int32_t relativeX) const {
    for (std::int32_t c = 1; c <= columnTotal; ++c)
        if (relativeX >= columns[c].xOffset && relativeX < columns[c].xOffset + columns[c].width)
            return c;
    return 0;
}

bool guiTable::inBody(std::int32_t mouseX, std::int32_t mouseY) const {
    // Reaches one scroll bar width past the right edge and ends 2 pixels short of the bottom.
    return mouseX >= left && mouseX <= left + widthValue + scrollBarW && mouseY >= top &&
           mouseY < top + visibleH - 2;
}

void guiTable::cellAt(std::int32_t mouseX, std::int32_t mouseY, std::int32_t* c,
                      std::int32_t* row) const {
    *c = 0;
    *row = 0;
    const std::int32_t step = pitch();
    if (step <= 0) return;
    const std::int32_t column = columnAt(mouseX - left);
    // Distance from the top of all rows, including those scrolled away. With top 100, an offset of
    // 30, the mouse at 112 and a pitch of 15, it is 42, which is row 3.
    const std::int32_t within = scrollOffset + mouseY - top;
    const std::int32_t r = within / step + 1;
    if (column == 0 || r < 1 || r > rowTotal) return;
    // The second line of a two-line row does not answer.
    if (linesPerRow == 2 && within % step > rowHeight) return;
    *c = column;
    *row = r;
}

// Handles one pass of mouse and wheel over three areas: header, outside and body. The hovered
// fields of the report are cleared on each call, while the tip, click and sort fields are written
// only when something happens, so the caller has to clear those. The result tells whether the
// scroll bar holds the pointer.
bool guiTable::handleInput(const guiTableInput& input, guiTableReport& report) {
    report.hoveredColumn = report.hoveredRowKey = 0;
    const bool leftPressed = input.leftPressed || input.leftHeld;
    std::int32_t mx = input.mouseX, my = input.mouseY;
    // A coordinate of 0 or less counts as not given, and the last positive one for that axis is
    // used.
    if (mx > 0)
        lastMouseX = mx;
    else
        mx = lastMouseX;
    if (my > 0)
        lastMouseY = my;
    else
        my = lastMouseY;
    const std::int32_t step = pitch();

    const bool overX = mx >= left && mx <= left + widthValue + scrollBarW;
    if (overX && my >= headerTopY && my < top) {
        const std::int32_t c = columnAt(mx - left);
        if (c && columns[c].sortable) {
            report.tipNumber = sortTip;
            if (input.leftClick) {
                toggleSort(c);
                report.sortClicked = true;
            }
        }
    } else if (!inBody(mx, my)) {
        overScrollBar = false;
    } else {
        // While the button stays down the bar keeps the pointer, even if it strays sideways during
        // a drag. To take hold, the pointer may be up to one bar width to either side of the bar.
        if (overScrollBar && leftPressed) {
        } else if (scrolls() && mx >= scrollBarLeft - scrollBarW &&
                   mx <= scrollBarLeft + 2 * scrollBarW) {
            overScrollBar = true;
        } else if (overScrollBar && input.leftClick) {
            // A click away from the bar while it still holds the pointer only releases it;
            // returning here keeps the click from reaching the cell beneath.
            overScrollBar = false;
            return false;
        } else {
            overScrollBar = false;
        }

        if (scrolls() && step > 0) {
            const std::int32_t total = step * rowTotal;
            if (input.scrollUp) {
                // The special value jumps straight to the first row, or below to the end; other
                // values count rows.
                if (input.scrollUp == pageScroll)
                    scrollOffset = 0;
                else if (scrollOffset / step + 1 != input.scrollUp)
                    scrollOffset = std::max(scrollOffset - input.scrollUp * step, 0);
            } else if (input.scrollDown) {
                if (input.scrollDown == pageScroll)
                    scrollOffset = totalHeightValue - visibleH;
                else if ((scrollOffset + visibleH) / step + input.scrollDown <= rowTotal)
                    scrollOffset += input.scrollDown * step;
            } else if (leftPressed && my >= top && my <= top + visibleH) {
                if (!thumbDragging && overScrollBar) {
                    thumbDragging = true;
                    // The first pass of a press only notes where the thumb was grabbed, so the
                    // thumb does not jump to the pointer.
                    grabOffset = my - thumbTop;
                } else if (thumbDragging && overScrollBar) {
                    const std::int32_t wanted = my - grabOffset - top;
                    const std::int32_t p = std::clamp(wanted, 0, visibleH - thumbH);
                    // Shifts the grab point by whatever went past the end of the track, so the
                    // thumb follows at once when the pointer turns back. If 170 is wanted and 150
                    // is the limit, 20 is added, and one pixel back gives 149.
                    grabOffset += wanted - p;
                    const float share = static_cast<float>(p) * 100.0f /
                                        static_cast<float>(visibleH) / 100.0f *
                                        static_cast<float>(total);
                    // Rounds down to whole rows, so a drag always leaves a full row at the top.
                    scrollOffset = step * (static_cast<std::int32_t>(share) / step);
                }
            } else {
                thumbDragging = false;
            }
        }

        // Clearing the row alone is enough to stop both the hovered drawing and the click below,
        // since each needs row and column.
        hoveredRowIndex = 0;
        // The last scrollBarW pixels of the table's width belong to the bar and give no cell, even
        // when nothing scrolls.
        if (!thumbDragging && mx <= left + widthValue - scrollBarW) {
            std::int32_t c = 0, r = 0;
            cellAt(mx, my, &c, &r);
            hoveredColumnIndex = c;
            hoveredRowIndex = r;
            if (c && r) {
                report.hoveredColumn = c;
                report.hoveredRowKey = rowKey(r);
                if (columns[c].tip != 0) {
                    report.tipNumber = columns[c].tip;
                    report.tipLeft = left + columns[c].xOffset;
                    report.tipRight = report.tipLeft + columns[c].width - 1;
                }
                // Such a cell is still reported as hovered and shows its tip, but it gets no
                // highlight and no click.
                if (!columns[c].clickable) hoveredRowIndex = hoveredColumnIndex = 0;
            }
        }
        if (input.leftClick && hoveredColumnIndex && hoveredRowIndex) {
            report.clickedColumn = hoveredColumnIndex;
            report.clickedRowKey = rowKey(hoveredRowIndex);
        }
    }
    previousLeftPressed = leftPressed;
    return overScrollBar;
}
