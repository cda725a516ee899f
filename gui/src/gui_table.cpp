// The table's model: set-up and frame, rows and cells, sorting, scrolling.
#include <algorithm>
#include <climits>
#include <cstring>

#include "gui/gui_table.h"
#include "gui/scene_tracker.h"
#include "util/text_format.h"

namespace {

constexpr std::int32_t rowQueryLimit = 2000;  // cell queries answer nothing beyond this row
// Text past this many characters is dropped before truncated() measures anything.
constexpr size_t truncateCopyLength = 499;
constexpr std::int32_t wrappedLinesPerCall = 100;
constexpr const char* defaultScrollBar = ".\\gfx\\tables\\bgscale\\8_s.png";
constexpr const char* sortIconFile = ".\\gfx\\icons\\sorticon.png";

// The decimal value of a text as atoi reads it, held within 32 bits.
std::int32_t decimalValue(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    // One sign at most is consumed, so "-12 of 40" gives -12 while "+-5" stops at the second sign
    // and gives 0.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Stopping here keeps long digit strings from overflowing 64 bits, and the clamp below
        // then settles the result. INT_MAX + 1 itself is let through because "-2147483648" needs
        // it; "99999999999" stops at 9999999999 and returns 2147483647.
        if (value > static_cast<std::int64_t>(INT_MAX) + 1) break;
    }
    if (negative) value = -value;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

}  // namespace

guiTable::guiTable() {
    setDefaults();
}

guiTable::~guiTable() {
    clearRows();
}

// Restores the scalar state and the columns only. Rows, style slots, images and the frame path
// keep what they hold, so this is no substitute for clearRows().
void guiTable::setDefaults() {
    linesPerRow = 1;
    // cap is the width of the end piece cut from a frame image; border is how far the frame
    // reaches past the table on each side.
    cap = 4;
    border = 2;
    for (column& col : columns) col = column{};
    scrollBarW = 11;
    tableId = 0;
    hoverResetDone = false;
    left = top = widthValue = visibleH = margin = 0;
    scrollOffset = totalHeightValue = rowTotal = columnTotal = rowHeight = visibleRows = 0;
    rendered = false;
    direction = sortColumnIndex = colourColumn = 0;
    hoveredRowIndex = hoveredColumnIndex = 0;
    scrollBarLeft = thumbTop = thumbH = 0;
    headerTopY = headerH = 0;
    thumbDragging = overScrollBar = previousLeftPressed = false;
    grabOffset = 0;
}

// Has to run before columns and cells are filled, because setColumn() and the cell writers check
// against the row and column counts stored here. Geometry is stored first since drawFramePieces(),
// the render target and renderBackground() all read it.
void guiTable::setUp(guiTextStyle* headerStyle, bool drawFrame, std::int32_t id,
                     const char* frameBase, std::int32_t x, std::int32_t y, std::int32_t width,
                     std::int32_t visibleRowCount, std::int32_t rowCount, std::int32_t columnCount,
                     std::int32_t height, std::int32_t marginValue, bool twoLineRows,
                     std::int32_t scrollImageNumber, gfxImage* backgroundImage,
                     std::uint32_t panelColour) {
    const std::string base = frameBase ? frameBase : "";
    rowTotal = std::max(rowCount, 0);
    // Creates rows 0 to rowTotal. Row 0 holds the header captions, so the data rows are numbered
    // from 1.
    ensureRow(rowTotal);
    frameSlot.reset();

    background = backgroundImage;
    left = x;
    top = y;
    widthValue = width;
    visibleRows = visibleRowCount;
    visibleH = visibleRowCount * height;
    rowHeight = height;
    columnTotal = std::clamp(columnCount, 0, tableMaxColumns);
    margin = marginValue;
    tableId = id;
    styles[4] = headerStyle;
    // Columns count as numeric until setCellText() or addCellImage() touches one of their data
    // rows.
    for (column& col : columns) col.sortAsText = false;
    direction = 0;
    if (twoLineRows) linesPerRow = 2;
    scrollOffset = 0;
    framePathText = frameBase ? base + ".bmp" : std::string();

    if (frameBase && drawFrame) {
        drawFramePieces(base);
    } else {
        // Without a drawn frame there is no header image to take a height from, so a band of 20
        // pixels above the table stands in for it.
        headerTopY = y - 20;
        headerH = 20;
    }
    recomputeTotalHeight();

    // The target is kept at least one pixel in each direction, even for a table with no width or
    // no visible rows.
    rowsTarget = gfxImage::createTarget(std::max(width, 1), std::max(visibleH, 1), true);
    rowsTarget->clearTarget(panelColour);
    if (drawFrame) {
        // The lowered alpha applies to this one draw of the bare panel. It is undone at once
        // because draw() later shows the rendered rows through the same target.
        rowsTarget->setAlpha(90);
        rowsTarget->draw(x, y);
        rowsTarget->setOpaque();
    }

    // An explicit image number wins, then the image belonging to the frame, then the default.
    // Number 3 gives "3_s.png" in the bgscale folder; a frame base of "a" gives "a.bmp_s.png".
    char scrollFile[60];
    if (scrollImageNumber != 0)
        formatTextBounded(scrollFile, sizeof scrollFile, ".\\gfx\\tables\\bgscale\\%i_s.png",
                          scrollImageNumber);
    else if (frameBase)
        formatTextBounded(scrollFile, sizeof scrollFile, "%s.bmp_s.png", base.c_str());
    else
        copyTextBounded(scrollFile, sizeof scrollFile, defaultScrollBar);
    scrollBarImage = gfxImage::fromFile(scrollFile);
    scrollBarW = scrollBarImage->width();
    sortIcon = gfxImage::fromFile(sortIconFile);

    // refresh() does nothing for a table without rows, so its background has to be put into the
    // target here.
    if (rowTotal == 0) renderBackground();
}

// The source rectangle uses the table's own screen position, so the target receives the part of
// the background image that lies at the table's place. The resume() after end() follows the same
// order as in refresh().
void guiTable::renderBackground() {
    if (!rowsTarget || !rowsTarget->target()) return;
    theSceneTracker.begin(rowsTarget->target(), true);
    if (background) background->drawPart(0, 0, left, top, left + widthValue, top + visibleH);
    theSceneTracker.end();
    theSceneTracker.resume();
}

// Builds the frame from a header, two sides and a bottom, each loaded into frameSlot in turn and
// released at the end. With left 100, width 300, margin 0, cap 4 and border 2, l is 98, r is 398
// and inner is 296, so the frame spans 98 to 402. It also sets the header position that
// drawHeader() and handleInput() use.
void guiTable::drawFramePieces(const std::string& base) {
    const std::int32_t l = left - margin - border;
    const std::int32_t r = l + 2 * border + widthValue - cap;
    const std::int32_t inner = widthValue + 2 * border - 2 * cap;

    frameSlot = gfxImage::fromFile((base + "_h.png").c_str());
    std::int32_t w = frameSlot->width(), h = frameSlot->height();
    headerTopY = top - h;
    headerH = h;
    frameSlot->drawPart(l, headerTopY, 0, 0, cap + inner, h);
    // The right end is cut from the image's last cap pixels, so the corner keeps its look whatever
    // the table's width.
    frameSlot->drawPart(r, headerTopY, w - cap, 0, w, h);

    for (const char* side : {"_left.png", "_right.png"}) {
        frameSlot = gfxImage::fromFile((base + side).c_str());
        // The character after the underscore tells the two sides apart: 'l' goes to the left edge,
        // the other to the right.
        frameSlot->drawPart(side[1] == 'l' ? l : r, top, 0, 0, frameSlot->width(), visibleH);
    }

    frameSlot = gfxImage::fromFile((base + "_bottom.png").c_str());
    w = frameSlot->width();
    h = frameSlot->height();
    // This piece already covers the full frame width, 304 pixels in the example above; the next
    // draw puts the right corner over its last cap pixels.
    frameSlot->drawPart(l, top + visibleH, 0, 0, cap + 2 * border + inner, h);
    frameSlot->drawPart(r, top + visibleH, w - cap, 0, w, h);
    frameSlot.reset();
}

// Returns false when setUp() got no frame base. The narrow form makes a tab above the header, as
// wide as the text plus a cap at each end; the wide form covers the header band itself across the
// whole frame.
bool guiTable::drawCaption(const char* text, bool wide) {
    if (framePathText.empty()) return false;
    if (!text) text = "";
    frameSlot = gfxImage::fromFile((framePathText + "_h.png").c_str());
    const std::int32_t bandW = frameSlot->width(), bandH = frameSlot->height();
    std::int32_t textW = 0;
    if (styles[4]) styles[4]->measure(text, &textW);
    const std::int32_t x0 = left - margin;
    std::int32_t t;
    if (!wide) {
        t = headerTopY - bandH;
        frameSlot->drawPart(x0, t, 0, 0, cap, bandH);
        frameSlot->drawPart(x0 + cap, t, cap, 0, cap + textW, bandH);
        frameSlot->drawPart(x0 + cap + textW, t, bandW - cap, 0, bandW, bandH);
    } else {
        t = headerTopY;
        const std::int32_t inner = widthValue + 2 * border - 2 * cap;
        frameSlot->drawPart(x0 - border, t, 0, 0, cap + inner, bandH);
        // This is the same x as r in drawFramePieces(), written from x0 instead of l, so the wide
        // band lines up with the frame.
        frameSlot->drawPart(x0 - cap + border + widthValue, t, bandW - cap, 0, bandW, bandH);
    }
    frameSlot.reset();
    if (styles[4]) styles[4]->print(text, x0 + cap, t + 2);
    return true;
}

void guiTable::setStyles(guiTextStyle* s1, guiTextStyle* s2, guiTextStyle* s3, guiTextStyle* s4,
                         guiTextStyle* s5, guiTextStyle* s6, guiTextStyle* s7, guiTextStyle* s8,
                         guiTextStyle* s9) {
    guiTextStyle* given[] = {s1, s2, s3, s4, s5, s6, s7, s8, s9};
    for (int k = 1; k <= 9; ++k) setStyle(k, given[k - 1]);
}

// A null style leaves the slot as it was, so setStyles() can change some slots and skip others.
// Slot 1 measures text and is the fallback style, slot 3 draws the hovered cell and slot 4 the
// header. The table does not delete the styles here.
void guiTable::setStyle(int slot, guiTextStyle* value) {
    if (slot >= 1 && slot <= 9 && value) styles[slot] = value;
}

guiTextStyle* guiTable::style(int slot) const {
    return slot >= 1 && slot <= 9 ? styles[slot] : nullptr;
}

// Empties every cell, header captions included, so the captions must be set again afterwards.
// Column settings and the sort direction stay, but the new rows are not sorted until one of the
// sort methods is called.
void guiTable::reset(std::int32_t rowCount) {
    rowCount = std::max(rowCount, 0);
    freeRows();
    // Compared before rowTotal is overwritten: refilling with the same number of rows keeps the
    // reader's scroll position, any other count goes back to the top.
    if (rowCount != rowTotal) scrollOffset = 0;
    rowTotal = rowCount;
    ensureRow(rowTotal);
    colourColumn = 0;
    // Makes the next renderRows() forget the hovered cell, which referred to the old rows.
    hoverResetDone = false;
    recomputeTotalHeight();
    if (rowTotal == 0 && !rendered && rowsTarget) rowsTarget->draw(left, top);
}

// Grows the list so that row n exists and makes it the current row for the writers. It never
// shrinks the list, and a negative n only clears currentRow. Rows are held by pointer, so growth
// does not move the row objects.
void guiTable::ensureRow(std::int32_t n) {
    while (static_cast<std::int32_t>(rows.size()) <= n)
        rows.push_back(std::make_unique<guiTableRow>(static_cast<std::int32_t>(rows.size())));
    currentRow = n >= 0 ? rows[static_cast<size_t>(n)].get() : nullptr;
}

void guiTable::clearRows() {
    freeRows();
    frameSlot.reset();
}

void guiTable::freeRows() {
    rows.clear();
    currentRow = nullptr;
}

// Turns the table into a single column over the full width with no counted rows; addWrappedText()
// then adds one row per line.
void guiTable::startTextMode() {
    rowTotal = 0;
    columnTotal = 1;
    columns[1].width = widthValue;
    recomputeTotalHeight();
}

void guiTable::recomputeTotalHeight() {
    // An empty table gets a height of 1 instead of 0. Otherwise 2 lines of 15 pixels and 10 rows
    // make 300.
    totalHeightValue = linesPerRow * rowHeight * rowTotal + (rowTotal == 0 ? 1 : 0);
}

// The check for writers, against the counts given to the table. Row 0 is accepted because captions
// are written like other cells.
bool guiTable::validCell(std::int32_t row, std::int32_t c) const {
    return c >= 1 && c <= columnTotal && row >= 0 && row <= rowTotal;
}

// The check for readers, against the rows that really exist and the fixed column limit, so it can
// be asked about any index and answers null outside.
guiTableRow::cell* guiTable::cellAtIndex(std::int32_t row, std::int32_t c) {
    if (c < 1 || c > tableMaxColumns || row < 0 || row >= static_cast<std::int32_t>(rows.size()))
        return nullptr;
    return &rows[static_cast<size_t>(row)]->cells[c];
}

const guiTableRow::cell* guiTable::cellAtIndex(std::int32_t row, std::int32_t c) const {
    return const_cast<guiTable*>(this)->cellAtIndex(row, c);
}

// Width and truncate are applied at the moment a text is stored, so call this before filling the
// column; cells already filled are not cut again.
bool guiTable::setColumn(std::int32_t c, std::int32_t width, std::uint32_t textColour,
                         bool clickable, bool sortableColumn, std::int32_t tipNumber,
                         std::int32_t sortKeyColumn, bool truncate) {
    if (c < 1 || c > columnTotal) return false;
    column& col = columns[c];
    col.width = width;
    col.colour = textColour;
    col.clickable = clickable;
    col.sortable = sortableColumn;
    col.tip = tipNumber;
    col.sortKey = sortKeyColumn;
    col.truncate = truncate;
    return true;
}

// Estimates how many letters fit from the average letter width, then shortens one letter at a time
// until the text with its dots is narrower than the column. For 40 letters of 280 pixels in a
// column of 100, the average is 7 and the first try keeps 100 / 7 - 3 = 11 letters. The estimate
// is never raised, so the result may be a little shorter than the longest fit.
std::string guiTable::truncated(const char* text, std::int32_t columnWidth) {
    std::string copy(text, std::min(std::strlen(text), truncateCopyLength));
    guiTextStyle* measuring = styles[1];
    if (!measuring) return copy;
    const std::int32_t width = measuring->measure(copy.c_str());
    if (width < columnWidth || copy.empty()) return copy;
    const std::int32_t length = static_cast<std::int32_t>(copy.size());
    const std::int32_t average = width / length;
    // A font narrower than a pixel a letter gives no estimate: start from the whole text.
    std::int32_t keep = average == 0 ? length : columnWidth / average - 3;
    keep = std::clamp(keep, 0, length);
    for (;; --keep) {
        std::string candidate = copy.substr(0, static_cast<size_t>(keep)) + "...";
        // The test on zero ends the loop even when the dots alone are too wide; "..." is then
        // returned as it is.
        if (measuring->measure(candidate.c_str()) < columnWidth || keep == 0) return candidate;
    }
}

bool guiTable::setCellText(std::int32_t row, std::int32_t c, const char* text) {
    if (!validCell(row, c)) return false;
    ensureRow(row);
    guiTableRow::cell& cell = currentRow->cells[c];
    // Cleared before the text is looked at, so null or "" empties the cell.
    cell.text.clear();
    // Text in any data row makes the whole column sort as text. Captions in row 0 do not count,
    // and setCellNumber() leaves the flag alone, so a column filled only by it sorts by value.
    if (row >= 1) columns[c].sortAsText = true;
    if (!text || !*text) return false;
    cell.text = columns[c].truncate ? truncated(text, columns[c].width) : std::string(text);
    return false;
}

// The images must already be in the cell, as their widths decide how much room the text has.
bool guiTable::setCellTextBesideImages(std::int32_t row, std::int32_t c, const char* text) {
    if (!validCell(row, c)) return false;
    setCellText(row, c, text);
    guiTableRow::cell& cell = currentRow->cells[c];
    if (!columns[c].truncate || cell.text.empty() || !text) return true;
    // Each image takes its width and the pixel before it.
    std::int32_t images = 0;
    for (std::int32_t s = 1; s <= cell.imageCount; ++s)
        if (const gfxImage* image = cell.images[static_cast<size_t>(s)].get())
            images += image->width() + 1;
    // Cuts from the caller's text again, not from the stored copy, which may already end in dots.
    // Two images of 16 pixels in a column of 100 leave 100 - 34 = 66 for the text.
    if (images > 0) cell.text = truncated(text, std::max(columns[c].width - images, 0));
    return true;
}

bool guiTable::setCellNumber(std::int32_t row, std::int32_t c, std::int32_t n) {
    if (!validCell(row, c)) return false;
    ensureRow(row);
    currentRow->cells[c].text = std::to_string(n);
    return false;
}

bool guiTable::addCellImage(const char* file, std::int32_t row, std::int32_t c, bool replace,
                            std::int32_t imageOffset) {
    if (!validCell(row, c)) return false;
    ensureRow(row);
    guiTableRow::cell& cell = currentRow->cells[c];
    if (cell.imageCount >= tableImagesPerCell) return false;
    // Replacing on a cell without images fills its first slot, which is drawn.
    const std::int32_t slot = replace ? std::max(cell.imageCount, 1) : cell.imageCount + 1;
    cell.imageCount = slot;
    cell.images[static_cast<size_t>(slot)].reset();
    // A null file still uses up the slot but leaves it empty; drawing and width sums pass over
    // empty slots.
    if (file) {
        // The offset belongs to the whole cell, so only the image in the first slot sets it.
        if (slot == 1) cell.imageOffset = imageOffset;
        cell.images[static_cast<size_t>(slot)] = gfxImage::fromFile(file);
    }
    if (row >= 1) columns[c].sortAsText = true;
    return true;
}

// The colour is stored per row, but the column it shows in is stored once per table: the last call
// decides it for all coloured rows.
bool guiTable::setRowColour(std::int32_t row, std::int32_t c, std::uint32_t colour) {
    if (!validCell(row, c)) return false;
    ensureRow(row);
    currentRow->colour = colour;
    colourColumn = c;
    return true;
}

void guiTable::addWrappedText(const char* text) {
    if (!styles[1] || !text) return;
    std::vector<std::string> lines;
    // The wrapping width leaves out the caps but adds the border back: with cap 4 and border 2 it
    // is 4 pixels less than the table.
    const guiRect box{0, 0, widthValue + 2 * (border - cap), 0};
    styles[1]->wrapLines(text, box, &lines, false, wrappedLinesPerCall);
    // Entry 0 of the wrapped lines is not used. Each further entry becomes a new last row, so
    // repeated calls append, and an empty line still takes up a row.
    for (size_t i = 1; i < lines.size(); ++i) {
        ++rowTotal;
        ensureRow(rowTotal);
        if (!lines[i].empty()) currentRow->cells[1].text = lines[i];
    }
    recomputeTotalHeight();
}

// The pointer leads into the cell's own string, so it must not be kept past a change to that cell
// or a reset(). An empty cell and a missing one both give null.
const char* guiTable::cellText(std::int32_t row, std::int32_t c) const {
    if (row > rowQueryLimit) return nullptr;
    const guiTableRow::cell* cell = cellAtIndex(row, c);
    return cell && !cell->text.empty() ? cell->text.c_str() : nullptr;
}

// Missing, empty and non-numeric cells all give 0, the same as a stored "0".
std::int32_t guiTable::cellNumber(std::int32_t row, std::int32_t c) const {
    const char* text = cellText(row, c);
    return text ? decimalValue(text) : 0;
}

bool guiTable::cellHasImage(std::int32_t row, std::int32_t c) const {
    const guiTableRow::cell* cell = cellAtIndex(row, c);
    return cell && cell->images[1] != nullptr;
}

std::int32_t guiTable::cellImageCount(std::int32_t row, std::int32_t c) const {
    const guiTableRow::cell* cell = cellAtIndex(row, c);
    return cell ? cell->imageCount : 0;
}

// Searches from row 0 and returns the first match. A result of 0 also means that no row has the
// key.
std::int32_t guiTable::findRowByKey(std::int32_t key) const {
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i]->key == key) return static_cast<std::int32_t>(i);
    return 0;
}

// Sorting changes a row's index but not its key, which is why handleInput() reports keys.
std::int32_t guiTable::rowKey(std::int32_t row) const {
    if (row < 0 || row >= static_cast<std::int32_t>(rows.size())) return 0;
    return rows[static_cast<size_t>(row)]->key;
}

void guiTable::sort(std::int32_t c) {
    // Fewer than three entries means the header row and at most one data row, so there is nothing
    // to order.
    if (direction == 0 || rows.size() < 3 || c < 1 || c > columnTotal) return;
    sortColumnIndex = c;
    // A column may be ordered by the cells of another one, such as a hidden column of sort keys; a
    // key outside the column range means the column itself.
    std::int32_t k = columns[c].sortKey;
    if (k < 1 || k > tableMaxColumns) k = c;
    const bool asText = columns[k].sortAsText;
    const bool ascending = direction == 1;
    auto before = [&](const std::unique_ptr<guiTableRow>& a,
                      const std::unique_ptr<guiTableRow>& b) {
        const std::string& ta = a->cells[k].text;
        const std::string& tb = b->cells[k].text;
        // Both directions use a strict comparison, as stable_sort needs equal rows to compare
        // false either way. Text compares character by character, so "10" comes before "9".
        if (asText) return ascending ? ta.compare(tb) < 0 : ta.compare(tb) > 0;
        const std::int32_t va = decimalValue(ta), vb = decimalValue(tb);
        return ascending ? va < vb : va > vb;
    };
    // A row with an empty cell never moves: the runs between such rows are
    // sorted on their own, keeping equal rows in order.
    auto runStart = rows.begin() + 1;
    // The end test must come first, as the iterator cannot be read there; it also sorts the last
    // run. Ascending, the cells 3, 1, empty, 2, 0 become 1, 3, empty, 0, 2.
    for (auto it = runStart;; ++it) {
        if (it == rows.end() || (*it)->cells[k].text.empty()) {
            std::stable_sort(runStart, it, before);
            if (it == rows.end()) break;
            runStart = it + 1;
        }
    }
    // The current row may now stand at another index, so writers have to select theirs again
    // through ensureRow().
    currentRow = nullptr;
}

void guiTable::toggleSort(std::int32_t c) {
    // Goes from unsorted to ascending, then back and forth with descending. The direction belongs
    // to the table, so choosing a different column flips it too.
    direction = direction == 1 ? 2 : 1;
    sort(c);
}

// Reads the number made by sortState(): 20003 means descending by column 3. Zero, negative values
// and directions above 2 change nothing.
void guiTable::restoreSort(std::int32_t state) {
    if (state <= 0 || state / 10000 > 2) return;
    direction = state / 10000;
    const std::int32_t c = state % 10000;
    if (c >= 1 && c <= columnTotal) {
        sortColumnIndex = c;
        sort(c);
    }
}

std::int32_t guiTable::sortState() const {
    return direction == 0 ? 0 : direction * 10000 + sortColumnIndex;
}

void guiTable::sortAscendingFixed(std::int32_t c) {
    direction = 1;
    sort(c);
    // Without the flag the header shows no sort icon and ignores clicks, so the order stays until
    // setColumn() allows sorting again.
    for (column& col : columns) col.sortable = false;
}

// Counted from 1 like the data rows: an offset of 45 with a pitch of 15 gives 4.
std::int32_t guiTable::firstVisibleLine() const {
    return pitch() > 0 ? scrollOffset / pitch() + 1 : 1;
}

bool guiTable::scrolls() const {
    return visibleH < pitch() * rowTotal;
}

void guiTable::scrollToEnd() {
    if (scrolls()) scrollOffset = totalHeightValue - visibleH;
}

// Returns the largest possible offset, or 0 when all rows fit, in which case the stored offset is
// left as it was.
std::int32_t guiTable::setScroll(std::int32_t v) {
    if (!scrolls()) return 0;
    const std::int32_t most = totalHeightValue - visibleH;
    scrollOffset = std::clamp(v, 0, most);
    return most;
}

std::int32_t guiTable::columnOffset(std::int32_t c) const {
    // One index past the last column is allowed because layout() stores the right edge of the
    // columns there.
    return c >= 0 && c <= tableMaxColumns + 1 ? columns[c].xOffset : 0;
}

bool guiTable::sortable(std::int32_t c) const {
    return c >= 1 && c <= tableMaxColumns && columns[c].sortable;
}
