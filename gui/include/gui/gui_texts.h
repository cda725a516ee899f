#pragma once
// Numbered texts of the interface: the GUI text table (".\data\gui_trans.gui",
// 668 lines, text n on line n), the tip table (".\data\tips.gui", 244 lines)
// with its tooltip box, and a small list of texts with values.
//
// Both files are plain text (one text a line, CR LF or LF line ends). A
// file that does not open leaves an empty table; a file with fewer lines
// leaves the remaining entries empty.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class gfxImage;
class guiTextStyle;

// A help page's file (".\data\<schedule>\h\<screen>.txt"): the title is its
// first line, at most 98 bytes with the line end cut; the body the next 3499
// bytes at most. Each ends at a zero byte.
struct helpPageText {
    static constexpr std::size_t titleBytes = 98;
    static constexpr std::size_t bodyBytes = 3499;
    static constexpr std::size_t fileBytes = titleBytes + bodyBytes;  // what a page can use

    std::string title;
    std::string body;
};
helpPageText readHelpPageText(const std::uint8_t* data, std::size_t size);

inline constexpr const char* missingLocText = "ERROR: Missing loc_text item!";

class locTextTable {
  public:
    static constexpr int entryCount = 669;

    // Stores the line as the next entry, its line end cut when trim is set;
    // false when every entry is full.
    bool addLine(const char* line, bool trim);
    void clear();
    // Text n (1..669) when set, else the missing-text message.
    const char* text(int n) const;
    int count() const { return static_cast<int>(lines.size()); }

  private:
    std::vector<std::string> lines;
};

extern locTextTable guiTexts;

// GUI text n, or "ERROR: Missing loc_text item!".
const char* locText(int n);

// Fills guiTexts afresh from ".\data\gui_trans.gui": 668 lines of at most
// 998 characters (a longer line is cut there and its rest skipped). False
// when the file does not open (the table is then empty).
bool loadGuiTexts();

class tipTable {
  public:
    static constexpr int entryCount = 245;

    tipTable(std::int32_t screenWidth, std::int32_t screenHeight);
    ~tipTable();
    tipTable(const tipTable&) = delete;
    tipTable& operator=(const tipTable&) = delete;

    bool addLine(const char* line, bool trim);
    // Reads 244 lines of ".\data\tips.gui"; false when it does not open.
    bool load();
    void setStyle(guiTextStyle* style) { textStyle = style; }
    guiTextStyle* style() const { return textStyle; }
    // Tip n (1..245), null when outside or not set.
    const char* tip(int n) const;
    // The tooltip box with the explicit text, else with tip n, below and
    // right of the mouse. Without room on the right it goes left of what it
    // describes (the screen columns avoidLeft..avoidRight when given, else
    // the pointer); without room below, above the pointer. Nothing for a
    // missing or empty text, or without a style.
    void drawTip(int n, float mouseX, float mouseY, const char* explicitText,
                 std::int32_t avoidLeft = 0, std::int32_t avoidRight = -1);

    // Where the last box went (for tests): x, y, width, height; all 0 before any.
    std::int32_t lastX = 0, lastY = 0, lastWidth = 0, lastHeight = 0;

  private:
    std::vector<std::string> lines;
    guiTextStyle* textStyle = nullptr;
    std::int32_t width, height;
    std::unique_ptr<gfxImage> box;
};

// Texts (not copied: they must outlive the list) with a value each.
class textList {
  public:
    void add(const char* text, std::int32_t value);
    // The first text (null when empty), which becomes the cursor.
    const char* first(std::int32_t* value);
    // The text after the cursor (null at the end).
    const char* next(std::int32_t* value);
    void clear();
    std::int32_t count() const { return static_cast<std::int32_t>(items.size()); }

  private:
    struct item {
        const char* text;
        std::int32_t value;
    };
    std::vector<item> items;
    std::size_t cursor = 0;
};
