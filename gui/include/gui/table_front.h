#pragma once
// The GUI manager's side of the tables and the players' notes: screens
// create, fill and query tables by id or through the current table (the
// one last created or selected), and keep notes on horses. The manager
// derives from this and supplies its canvas and text styles.
//
// A by-id query on a table that does not exist answers 0, null or false.

#include <cstdint>
#include <memory>
#include <vector>

#include "gui/gui_table.h"
#include "gui/note_store.h"

class guiTextStyle;

// What the tables made of one frame's input.
struct tableFrameResult {
    std::int32_t clickedTable = 0, clickedRowKey = 0, clickedColumn = 0;
    std::int32_t hoverTable = 0, hoverRowKey = 0, hoverColumn = 0;
    bool clickConsumed = false;  // a scroll bar took the frame's left click
    bool sortClicked = false;    // a header was sorted: UI sound 8
    // The hovered column whose tip is the frame's tip (screen x); none when
    // right < left.
    std::int32_t tipLeft = 0, tipRight = -1;
};

class guiTableFront {
  public:
    guiTableFront();
    virtual ~guiTableFront();
    guiTableFront(const guiTableFront&) = delete;
    guiTableFront& operator=(const guiTableFront&) = delete;

    // Defaults for the next table; nonzero styles replace theirs (the base
    // style is the header style and slot 4).
    void setTableDefaults(std::uint32_t colour, std::int32_t flag, std::int32_t baseStyle,
                          std::int32_t slot1, std::int32_t slot2, std::int32_t slot3);
    void resetTableDefaults();

    // An existing id: that table becomes current and is reset to the row
    // count (false). Otherwise a new table with frame style 1..4 (another
    // nonzero number gives 1, 0 no frame), drawn into the open scene (true).
    bool addTable(std::int32_t id, bool drawFrame, std::int32_t frameStyle, std::int32_t x,
                  std::int32_t y, std::int32_t width, std::int32_t visibleRows,
                  std::int32_t rowCount, std::int32_t columnCount, std::int32_t rowHeight,
                  bool twoLineRows, std::int32_t scrollImage);
    bool setColumn(std::int32_t column, std::int32_t width, std::uint32_t textColour,
                   bool clickable, bool sortable, std::int32_t tipNumber,
                   std::int32_t sortKeyColumn, bool truncate);
    // Slot 4 gets s1, slots 1..3 get s2..s4, slots 5..8 get s5..s8; 0 keeps a slot.
    void setColumnStyles(std::int32_t s1, std::int32_t s2, std::int32_t s3, std::int32_t s4,
                         std::int32_t s5, std::int32_t s6, std::int32_t s7, std::int32_t s8);
    bool drawTableCaption(const char* text, bool wide);
    void startTableText();
    void addTableText(const char* text);
    // Lays out and renders the current table (id 0) or table id.
    bool finishTable(std::int32_t id);
    void clearTables();
    void destroyTables() { clearTables(); }
    // Drops table id, so that the next addTable of the id lays it out anew
    // (a table added again otherwise keeps its first size).
    void removeTable(std::int32_t id);

    // Cells of the current table.
    bool setCellText(std::int32_t row, std::int32_t column, const char* text);
    bool setCellNumber(std::int32_t row, std::int32_t column, std::int32_t n);
    // The text of a cell whose images are set: cut to leave them room.
    bool setCellTextBesideImages(std::int32_t row, std::int32_t column, const char* text);
    bool setRowColour(std::int32_t row, std::int32_t column, std::uint32_t colour);
    // Picture ".\gfx\tables\bmp\<number>.png" unless a file is given;
    // number 0 without a file adds nothing.
    bool setCellImage(std::int32_t number, std::int32_t row, std::int32_t column,
                      std::int32_t imageOffset, const char* file = nullptr);
    bool replaceCellImage(std::int32_t id, std::int32_t number, std::int32_t row,
                          std::int32_t column, std::int32_t imageOffset,
                          const char* file = nullptr);
    bool putCellImage(std::int32_t id, std::int32_t number, std::int32_t row, std::int32_t column,
                      std::int32_t imageOffset, const char* file, bool replace);

    // Queries by id; tableCellText also makes the table current.
    const char* tableCellText(std::int32_t id, std::int32_t row, std::int32_t column);
    std::int32_t tableCellNumber(std::int32_t id, std::int32_t row, std::int32_t column) const;
    bool cellHasImage(std::int32_t id, std::int32_t row, std::int32_t column) const;
    std::int32_t findTableRow(std::int32_t id, std::int32_t rowKey) const;
    std::int32_t tableRowCount(std::int32_t id) const;
    bool hasTable(std::int32_t id) const { return findTable(id) != nullptr; }

    std::int32_t tableScroll(std::int32_t id) const;
    std::int32_t setTableScroll(std::int32_t id, std::int32_t pixels);
    std::int32_t tableFirstLine(std::int32_t id) const;
    void scrollTableToEnd(std::int32_t id);
    std::int32_t tableSortState(std::int32_t id) const;
    void restoreTableSort(std::int32_t state);
    // Ascending by the column; afterwards no header of the table sorts.
    void sortTable(std::int32_t column);

    // One frame: every table takes the input in list order until one is
    // clicked (none while blocked), tipNumber is updated, then every table
    // is drawn.
    tableFrameResult runTablePass(const guiTableInput& input, bool blocked,
                                  std::int32_t& tipNumber);
    // After the frame: every table renders its visible rows.
    void refreshTables();

    // Notes.
    void setNoteText(std::int32_t key, const char* text, std::int32_t player);
    std::int32_t deleteNotesOf(std::int32_t key) { return notes.removeKey(key); }
    const char* noteText(std::int32_t key, std::int32_t player) const {
        return notes.text(key, player);
    }
    std::int32_t noteCount(std::int32_t player) const { return notes.countOf(player); }
    const char* noteOfPlayer(std::int32_t n, std::int32_t* key, std::int32_t player) const {
        return notes.noteOfPlayer(n, key, player);
    }
    // Every note goes when a game ends: their keys are the ended game's horses.
    void clearNotes() { notes.clear(); }

    guiTable* currentTable() const { return current; }
    guiTable* findTable(std::int32_t id) const;
    std::int32_t tableCount() const { return static_cast<std::int32_t>(tables.size()); }

  protected:
    // What the manager supplies: the screen canvas behind the tables, and
    // text style n (null for 0 or no style).
    virtual gfxImage* tableCanvas() const = 0;
    virtual guiTextStyle* tableStyle(std::int32_t n) const = 0;

  private:
    std::vector<std::unique_ptr<guiTable>> tables;
    guiTable* current = nullptr;
    noteStore notes;
    std::int32_t defaultSlots[10] = {};  // slot 4 is the base style
    std::uint32_t defaultColour = 0xFF000000;
    std::int32_t defaultFlag = 1;
};
