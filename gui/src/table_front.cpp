/*
 * Owns the tables of a screen and passes calls on to them, either by id or through a current
 * table. A table is normally added first, which makes it current, then its columns and cells are
 * filled through that pointer, and finishTable lays it out and renders it. Defaults set beforehand
 * apply to the next addTable call and are reset by it. In each frame runTablePass offers the input
 * to the tables in the order they were added and then draws them all.
 */
#include "gui/table_front.h"

#include <algorithm>

#include "gui/scene_tracker.h"
#include "util/text_format.h"

namespace {

// Style number by slot: slot 1 has 15, slot 4 has 18 and slot 9 has 23. Slot 0 is not passed to a
// table.
constexpr std::int32_t defaultSlotStyles[10] = {0, 15, 16, 17, 18, 19, 20, 21, 22, 23};
constexpr std::int32_t tableMargin = 2;

}  // namespace

guiTableFront::guiTableFront() {
    resetTableDefaults();
}

guiTableFront::~guiTableFront() = default;

void guiTableFront::resetTableDefaults() {
    std::copy(std::begin(defaultSlotStyles), std::end(defaultSlotStyles), defaultSlots);
    defaultColour = 0xFF000000;
    defaultFlag = 1;
}

// Call this just before addTable, which uses the values once. A style of 0 keeps the slot's
// default.
void guiTableFront::setTableDefaults(std::uint32_t colour, std::int32_t flag,
                                     std::int32_t baseStyle, std::int32_t slot1, std::int32_t slot2,
                                     std::int32_t slot3) {
    defaultColour = colour;
    defaultFlag = flag;
    const std::int32_t given[4] = {baseStyle, slot1, slot2, slot3};
    // The base style goes to slot 4 and the others to slots 1 to 3. With base 30, slot2 12 and the
    // rest 0, slot 4 becomes 30 and slot 2 becomes 12, while slots 1 and 3 keep 15 and 17.
    const int slots[4] = {4, 1, 2, 3};
    for (int i = 0; i < 4; ++i)
        if (given[i] != 0) defaultSlots[slots[i]] = given[i];
}

guiTable* guiTableFront::findTable(std::int32_t id) const {
    // A linear search; ids stay unique because addTable reuses a table whose id is already
    // present.
    for (const auto& table : tables)
        if (table->id() == id) return table.get();
    return nullptr;
}

bool guiTableFront::addTable(std::int32_t id, bool drawFrame, std::int32_t frameStyle,
                             std::int32_t x, std::int32_t y, std::int32_t width,
                             std::int32_t visibleRows, std::int32_t rowCount,
                             std::int32_t columnCount, std::int32_t rowHeight, bool twoLineRows,
                             std::int32_t scrollImage) {
    // A known id is reused: the table is reset to the new row count, and the position, width,
    // columns and pending defaults are ignored. False here means "not new", not failure, and the
    // table is current either way.
    if (guiTable* existing = findTable(id)) {
        current = existing;
        existing->reset(rowCount);
        resetTableDefaults();
        return false;
    }
    char base[60];
    const bool framed = frameStyle != 0;
    if (framed)
        formatTextBounded(base, sizeof base, ".\\gfx\\tables\\bgscale\\%i",
                          frameStyle >= 1 && frameStyle <= 4 ? frameStyle : 1);
    tables.push_back(std::make_unique<guiTable>());
    guiTable* table = tables.back().get();
    // Each table also points to the one added after it, in the same order as the vector. The
    // tables live on the heap, so these pointers and current survive when the vector grows.
    if (tables.size() >= 2) tables[tables.size() - 2]->next = table;
    current = table;
    // A zero defaultFlag turns the frame off even if the caller asks for it.
    table->setUp(tableStyle(defaultSlots[4]), drawFrame && defaultFlag != 0, id,
                 framed ? base : nullptr, x, y, width, visibleRows, rowCount, columnCount,
                 rowHeight, tableMargin, twoLineRows, scrollImage, tableCanvas(), defaultColour);
    guiTextStyle* slot[10] = {};
    for (int k = 1; k <= 9; ++k) slot[k] = tableStyle(defaultSlots[k]);
    table->setStyles(slot[1], slot[2], slot[3], slot[4], slot[5], slot[6], slot[7], slot[8],
                     slot[9]);
    resetTableDefaults();
    return true;
}

bool guiTableFront::setColumn(std::int32_t column, std::int32_t width, std::uint32_t textColour,
                              bool clickable, bool sortable, std::int32_t tipNumber,
                              std::int32_t sortKeyColumn, bool truncate) {
    return current && current->setColumn(column, width, textColour, clickable, sortable, tipNumber,
                                         sortKeyColumn, truncate);
}

void guiTableFront::setColumnStyles(std::int32_t s1, std::int32_t s2, std::int32_t s3,
                                    std::int32_t s4, std::int32_t s5, std::int32_t s6,
                                    std::int32_t s7, std::int32_t s8) {
    if (!current) return;
    const std::int32_t given[8] = {s1, s2, s3, s4, s5, s6, s7, s8};
    // Same order as in setTableDefaults, base style first, followed by slots 5 to 8. Slot 9 cannot
    // be changed from here. Zero leaves a slot alone, so passing a single non-zero value changes
    // one style.
    const int slots[8] = {4, 1, 2, 3, 5, 6, 7, 8};
    for (int i = 0; i < 8; ++i)
        if (given[i] != 0) current->setStyle(slots[i], tableStyle(given[i]));
}

bool guiTableFront::drawTableCaption(const char* text, bool wide) {
    return current && current->drawCaption(text, wide);
}

void guiTableFront::startTableText() {
    if (current) current->startTextMode();
}

void guiTableFront::addTableText(const char* text) {
    if (current) current->addWrappedText(text);
}

bool guiTableFront::finishTable(std::int32_t id) {
    // Id 0 stands for the current table; finishing another one by id does not make it current.
    guiTable* table = id == 0 ? current : findTable(id);
    if (!table) return false;
    // If a scene is open on the screen itself (target 0), it is ended before the canvas becomes
    // the target, because HGE cannot have two scenes open at once. A scene on another target is
    // left as it is.
    if (theSceneTracker.state() == sceneTracker::inScene && theSceneTracker.currentTarget() == 0) {
        theSceneTracker.end();
        if (gfxImage* canvas = tableCanvas()) theSceneTracker.begin(canvas->target(), false);
    }
    // Layout comes before refresh, so that the rendering works from the new layout.
    table->layout();
    table->refresh();
    return true;
}

void guiTableFront::removeTable(std::int32_t id) {
    for (size_t i = 0; i < tables.size(); ++i) {
        if (tables[i]->id() != id) continue;
        // Without this, later cell calls would go through a pointer to a destroyed table.
        if (current == tables[i].get()) current = nullptr;
        guiTable* following = i + 1 < tables.size() ? tables[i + 1].get() : nullptr;
        // The previous table is linked past this one before the erase. Removing B from A, B, C
        // makes A point to C; removing the last one gives its predecessor null.
        if (i > 0) tables[i - 1]->next = following;
        tables.erase(tables.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void guiTableFront::clearTables() {
    // Cleared together with the tables, so cell calls fail or do nothing until another table is
    // added or selected.
    current = nullptr;
    tables.clear();
}

bool guiTableFront::setCellText(std::int32_t row, std::int32_t column, const char* text) {
    return current && current->setCellText(row, column, text);
}

bool guiTableFront::setCellTextBesideImages(std::int32_t row, std::int32_t column,
                                            const char* text) {
    return current && current->setCellTextBesideImages(row, column, text);
}

bool guiTableFront::setCellNumber(std::int32_t row, std::int32_t column, std::int32_t n) {
    return current && current->setCellNumber(row, column, n);
}

bool guiTableFront::setRowColour(std::int32_t row, std::int32_t column, std::uint32_t colour) {
    return current && current->setRowColour(row, column, colour);
}

namespace {

bool addNumberedImage(guiTable* table, std::int32_t number, std::int32_t row, std::int32_t column,
                      std::int32_t imageOffset, const char* file, bool replace) {
    // A file name wins over the number, so number 0 is refused only when there is no file. A null
    // table means there is no current one or the id is unknown.
    if (!table || (number == 0 && !file)) return false;
    // Declared outside the if block because file may point into it until addCellImage is called.
    char numbered[60];
    if (!file) {
        formatTextBounded(numbered, sizeof numbered, ".\\gfx\\tables\\bmp\\%i.png", number);
        file = numbered;
    }
    return table->addCellImage(file, row, column, replace, imageOffset);
}

}  // namespace

bool guiTableFront::setCellImage(std::int32_t number, std::int32_t row, std::int32_t column,
                                 std::int32_t imageOffset, const char* file) {
    return addNumberedImage(current, number, row, column, imageOffset, file, false);
}

bool guiTableFront::replaceCellImage(std::int32_t id, std::int32_t number, std::int32_t row,
                                     std::int32_t column, std::int32_t imageOffset,
                                     const char* file) {
    // Addresses the table by id and leaves current alone, unlike setCellImage, which works on the
    // current table.
    return addNumberedImage(findTable(id), number, row, column, imageOffset, file, true);
}

bool guiTableFront::putCellImage(std::int32_t id, std::int32_t number, std::int32_t row,
                                 std::int32_t column, std::int32_t imageOffset, const char* file,
                                 bool replace) {
    return addNumberedImage(findTable(id), number, row, column, imageOffset, file, replace);
}

const char* guiTableFront::tableCellText(std::int32_t id, std::int32_t row, std::int32_t column) {
    guiTable* table = findTable(id);
    if (!table) return nullptr;
    // Reading a text also selects the table: cell, column and sort calls that follow go to this
    // one. The other lookups by id do not do this.
    current = table;
    return table->cellText(row, column);
}

std::int32_t guiTableFront::tableCellNumber(std::int32_t id, std::int32_t row,
                                            std::int32_t column) const {
    const guiTable* table = findTable(id);
    // An unknown id gives 0, which a caller cannot tell from a cell holding 0.
    return table ? table->cellNumber(row, column) : 0;
}

bool guiTableFront::cellHasImage(std::int32_t id, std::int32_t row, std::int32_t column) const {
    const guiTable* table = findTable(id);
    return table && table->cellHasImage(row, column);
}

std::int32_t guiTableFront::findTableRow(std::int32_t id, std::int32_t rowKey) const {
    const guiTable* table = findTable(id);
    return table ? table->findRowByKey(rowKey) : 0;
}

std::int32_t guiTableFront::tableRowCount(std::int32_t id) const {
    const guiTable* table = findTable(id);
    return table ? table->rowCount() : 0;
}

std::int32_t guiTableFront::tableScroll(std::int32_t id) const {
    const guiTable* table = findTable(id);
    return table ? table->scroll() : 0;
}

std::int32_t guiTableFront::setTableScroll(std::int32_t id, std::int32_t pixels) {
    guiTable* table = findTable(id);
    // Returns what the table reports for the scroll, or 0 for an unknown id.
    return table ? table->setScroll(pixels) : 0;
}

std::int32_t guiTableFront::tableFirstLine(std::int32_t id) const {
    const guiTable* table = findTable(id);
    return table ? table->firstVisibleLine() : 0;
}

void guiTableFront::scrollTableToEnd(std::int32_t id) {
    if (guiTable* table = findTable(id)) table->scrollToEnd();
}

std::int32_t guiTableFront::tableSortState(std::int32_t id) const {
    const guiTable* table = findTable(id);
    return table ? table->sortState() : 0;
}

void guiTableFront::restoreTableSort(std::int32_t state) {
    // Works on the current table, although tableSortState takes an id. To carry a sort over a
    // rebuild, read the state by id first, then restore it while the new table is current.
    if (current) current->restoreSort(state);
}

void guiTableFront::sortTable(std::int32_t column) {
    if (current) current->sortAscendingFixed(column);
}

tableFrameResult guiTableFront::runTablePass(const guiTableInput& input, bool blocked,
                                             std::int32_t& tipNumber) {
    tableFrameResult result;
    // A copy, so that a used click can be taken away from later tables without changing the
    // caller's input.
    guiTableInput frame = input;
    for (const auto& table : tables) {
        // Input stops once a table reports a clicked cell, or at once when blocked; drawing below
        // still goes on. Zero means no table in the result, so a table needs a non-zero id to be
        // reported.
        if (blocked || result.clickedTable != 0) break;
        guiTableReport report;
        // The tip number is handed from table to table, so one that leaves it unchanged keeps the
        // value found before.
        report.tipNumber = tipNumber;
        if (table->handleInput(frame, report)) {
            // Later tables still see the pointer for hovering, but no longer the click.
            frame.leftClick = false;
            result.clickConsumed = true;
        }
        // A right edge below the left one means there is no tip range, and an earlier table's
        // range is kept.
        if (report.tipRight >= report.tipLeft) {
            result.tipLeft = report.tipLeft;
            result.tipRight = report.tipRight;
        }
        tipNumber = report.tipNumber;
        if (report.sortClicked) result.sortClicked = true;
        if (report.clickedColumn != 0) {
            result.clickedTable = table->id();
            result.clickedRowKey = report.clickedRowKey;
            result.clickedColumn = report.clickedColumn;
        } else if (report.hoveredColumn != 0 && result.hoverTable == 0) {
            result.hoverTable = table->id();
            result.hoverRowKey = report.hoveredRowKey;
            result.hoverColumn = report.hoveredColumn;
        }
    }
    // Drawn after all input, so the picture shows this frame's changes; where tables overlap,
    // later ones cover earlier ones.
    for (const auto& table : tables) table->draw();
    return result;
}

void guiTableFront::refreshTables() {
    // Renders the tables again without a new layout; finishTable does both.
    for (const auto& table : tables) table->refresh();
}

void guiTableFront::setNoteText(std::int32_t key, const char* text, std::int32_t player) {
    // Notes are held apart from the tables, so this needs no current table and clearTables does
    // not touch them.
    notes.set(key, text, player);
}
