#pragma once
// The grid widget behind every list screen: a header row and numbered rows
// of cells holding text, numbers and up to five small images each, sorted by
// a column, scrolled by wheel, keys and a draggable thumb, and reporting the
// hovered and clicked cell by column and row key (the number the row had
// when it was made, so a screen finds its data again after a re-sort).
//
// The visible rows are rendered once per frame, after the frame, into the
// table's own render target over a copy of the screen canvas behind them;
// each frame the header, that image and the scroll bar are drawn.
//
// Row 0 holds the header texts; data rows are 1..row count. Columns 1..29
// are usable.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/gfx_image.h"
#include "gui/text_styles.h"

inline constexpr int tableMaxColumns = 29;
inline constexpr int tableImagesPerCell = 5;
inline constexpr std::uint32_t tableNoRowColour = 0xFFFFFFFFu;  // -1: the row keeps column colours

// One row of cells. Texts are empty for an empty cell.
class guiTableRow {
  public:
    struct cell {
        std::string text;
        std::array<std::unique_ptr<gfxImage>, tableImagesPerCell + 1> images;  // slots 1..5
        std::int32_t imageOffset = 0;
        std::int32_t imageCount = 0;
    };

    explicit guiTableRow(std::int32_t rowKey) : key(rowKey) {}

    cell cells[tableMaxColumns + 2];
    std::uint32_t colour = tableNoRowColour;
    std::int32_t key;
};

// The frame's mouse, button and scroll amounts as the table reads them.
struct guiTableInput {
    std::int32_t mouseX = 0, mouseY = 0;
    bool leftClick = false;    // released this frame
    bool leftPressed = false;  // pressed this frame
    bool leftHeld = false;     // the engine's key state of the left button
    // 1 a line (Up, Down, a wheel step), 9999 a page (PgUp, PgDn); 0 none.
    std::int32_t scrollUp = 0, scrollDown = 0;
};

// What the table reports of the frame; column and key 0 for none.
struct guiTableReport {
    std::int32_t clickedColumn = 0, clickedRowKey = 0;
    std::int32_t hoveredColumn = 0, hoveredRowKey = 0;
    std::int32_t tipNumber = 0;  // kept unless the mouse is over a column with a tip
    // The screen x range of the column whose tip that is; none when right < left.
    std::int32_t tipLeft = 0, tipRight = -1;
    bool sortClicked = false;
};

class guiTable {
  public:
    guiTable();
    ~guiTable();
    guiTable(const guiTable&) = delete;
    guiTable& operator=(const guiTable&) = delete;

    void setDefaults();
    // Draws the frame (when drawFrame and a base path are given) and a
    // translucent panel (of panelColour) behind the rows into the open
    // scene; loads the scroll bar and the sort icon. The column count is
    // cut to 29.
    void setUp(guiTextStyle* headerStyle, bool drawFrame, std::int32_t id, const char* frameBase,
               std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t visibleRows,
               std::int32_t rowCount, std::int32_t columnCount, std::int32_t rowHeight,
               std::int32_t margin, bool twoLineRows, std::int32_t scrollImageNumber,
               gfxImage* background, std::uint32_t panelColour = 0xFF000000);
    // Style slot k := sk for every non-null sk.
    void setStyles(guiTextStyle* s1, guiTextStyle* s2, guiTextStyle* s3, guiTextStyle* s4,
                   guiTextStyle* s5, guiTextStyle* s6, guiTextStyle* s7, guiTextStyle* s8,
                   guiTextStyle* s9);
    void setStyle(int slot, guiTextStyle* style);
    guiTextStyle* style(int slot) const;
    // Rows 0..rowCount afresh with keys 0..rowCount; columns, styles, frame
    // and sort state stay; the scroll goes to 0 when the count changed.
    void reset(std::int32_t rowCount);
    void ensureRow(std::int32_t n);
    void clearRows();
    void freeRows();
    void setTwoLineRows() { linesPerRow = 2; }
    // A one-column text box without rows; fill it with addWrappedText.
    void startTextMode();
    // The caption band with the text, as a tab above the header or wide over it.
    bool drawCaption(const char* text, bool wide);

    bool setColumn(std::int32_t c, std::int32_t width, std::uint32_t textColour, bool clickable,
                   bool sortable, std::int32_t tipNumber, std::int32_t sortKeyColumn,
                   bool truncate);
    // Returns false whatever happens (as every caller expects).
    bool setCellText(std::int32_t row, std::int32_t c, const char* text);
    bool setCellNumber(std::int32_t row, std::int32_t c, std::int32_t n);
    // Sets the text of a cell that already holds its images, in a truncate
    // column cut so that text and images fit side by side (images are
    // otherwise drawn over the text's end). False when the cell is outside.
    bool setCellTextBesideImages(std::int32_t row, std::int32_t c, const char* text);
    // Without replace a new slot, with it the latest (slot 1 on a cell
    // without images); false when the cell already holds 5 images.
    bool addCellImage(const char* file, std::int32_t row, std::int32_t c, bool replace,
                      std::int32_t imageOffset);
    bool setRowColour(std::int32_t row, std::int32_t c, std::uint32_t colour);
    void addWrappedText(const char* text);
    const char* cellText(std::int32_t row, std::int32_t c) const;
    std::int32_t cellNumber(std::int32_t row, std::int32_t c) const;
    bool cellHasImage(std::int32_t row, std::int32_t c) const;
    std::int32_t cellImageCount(std::int32_t row, std::int32_t c) const;
    std::int32_t findRowByKey(std::int32_t key) const;
    std::int32_t rowKey(std::int32_t row) const;

    void sort(std::int32_t c);
    void toggleSort(std::int32_t c);
    void restoreSort(std::int32_t state);
    std::int32_t sortState() const;
    // The programmatic ascending sort, after which no header sorts any more.
    void sortAscendingFixed(std::int32_t c);
    std::int32_t firstVisibleLine() const;
    void scrollToTop() { scrollOffset = 0; }
    void scrollToEnd();
    std::int32_t setScroll(std::int32_t v);

    // Per frame.
    void layout();
    // True while the mouse is on the scroll bar (the frame's click is then
    // the bar's).
    bool handleInput(const guiTableInput& input, guiTableReport& report);
    void draw();
    void refresh();

    std::int32_t id() const { return tableId; }
    std::int32_t rowCount() const { return rowTotal; }
    std::int32_t columnCount() const { return columnTotal; }
    std::int32_t scroll() const { return scrollOffset; }
    std::int32_t totalHeight() const { return totalHeightValue; }
    std::int32_t thumbHeight() const { return thumbH; }
    std::int32_t thumbY() const { return thumbTop; }
    std::int32_t scrollBarX() const { return scrollBarLeft; }
    std::int32_t scrollBarWidth() const { return scrollBarW; }
    std::int32_t headerTop() const { return headerTopY; }
    std::int32_t headerHeight() const { return headerH; }
    std::int32_t hoveredRow() const { return hoveredRowIndex; }
    std::int32_t hoveredColumn() const { return hoveredColumnIndex; }
    std::int32_t sortDirection() const { return direction; }
    std::int32_t sortColumn() const { return sortColumnIndex; }
    std::int32_t columnOffset(std::int32_t c) const;
    bool sortable(std::int32_t c) const;
    bool rowsRendered() const { return rendered; }
    bool dragging() const { return thumbDragging; }
    std::int32_t x() const { return left; }
    std::int32_t y() const { return top; }
    std::int32_t width() const { return widthValue; }
    std::int32_t visibleHeight() const { return visibleH; }
    const std::string& framePath() const { return framePathText; }
    gfxImage* rowsImage() const { return rowsTarget.get(); }
    guiTable* next = nullptr;  // the manager's list link

  private:
    struct column {
        std::int32_t width = 0, xOffset = 0;
        std::uint32_t colour = 0xFFFFFFFF;
        bool clickable = false;
        std::int32_t tip = 0, sortKey = 0;
        bool truncate = false, sortable = false, sortAsText = false;
    };

    bool validCell(std::int32_t row, std::int32_t c) const;
    guiTableRow::cell* cellAtIndex(std::int32_t row, std::int32_t c);
    const guiTableRow::cell* cellAtIndex(std::int32_t row, std::int32_t c) const;
    std::string truncated(const char* text, std::int32_t columnWidth);
    void recomputeTotalHeight();
    void drawFramePieces(const std::string& base);
    bool scrolls() const;
    std::int32_t pitch() const { return linesPerRow * rowHeight; }
    void placeScrollBar();
    void placeThumb();
    void drawHeader();
    void drawScrollBar();
    void renderRows();
    void renderBackground();
    guiTextStyle* styleForColour(std::uint32_t colour) const;
    void drawCell(const guiTableRow& row, std::int32_t c, std::int32_t x, std::int32_t y,
                  guiTextStyle* textStyle, bool hovered);
    void drawCellImages(const guiTableRow::cell& cell, std::int32_t c, std::int32_t x,
                        std::int32_t y, std::int32_t textWidth, bool hovered);
    // The column whose x range holds the point (relative to the table), 0 when none.
    std::int32_t columnAt(std::int32_t relativeX) const;
    void cellAt(std::int32_t mouseX, std::int32_t mouseY, std::int32_t* c, std::int32_t* row) const;
    bool inBody(std::int32_t mouseX, std::int32_t mouseY) const;

    std::int32_t tableId = 0;
    std::unique_ptr<gfxImage> rowsTarget;
    guiTextStyle* styles[10] = {};
    gfxImage* background = nullptr;
    std::unique_ptr<gfxImage> frameSlot;
    std::unique_ptr<gfxImage> scrollBarImage;
    std::unique_ptr<gfxImage> sortIcon;
    bool hoverResetDone = false;
    std::int32_t left = 0, top = 0, widthValue = 0, visibleH = 0, margin = 0;
    std::int32_t scrollOffset = 0, totalHeightValue = 0, rowTotal = 0, columnTotal = 0;
    std::int32_t rowHeight = 0;
    std::string framePathText;  // the base with ".bmp", for the caption band
    std::int32_t visibleRows = 0;
    std::int32_t cap = 4, border = 2;
    bool rendered = false;
    std::vector<std::unique_ptr<guiTableRow>> rows;
    guiTableRow* currentRow = nullptr;
    column columns[tableMaxColumns + 2];
    std::int32_t direction = 0, sortColumnIndex = 0;
    std::int32_t linesPerRow = 1;
    std::int32_t colourColumn = 0;
    std::int32_t hoveredRowIndex = 0, hoveredColumnIndex = 0;
    std::int32_t scrollBarLeft = 0, thumbTop = 0, thumbH = 0, scrollBarW = 11;
    std::int32_t headerTopY = 0, headerH = 0;
    bool thumbDragging = false;
    std::int32_t grabOffset = 0;
    bool overScrollBar = false;
    bool previousLeftPressed = false;
    std::int32_t lastMouseX = 0, lastMouseY = 0;
};
