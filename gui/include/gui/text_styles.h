#pragma once
// The game's text styles: six fonts, each held with the size at which it
// draws at scale 1 (its native size), and 42 numbered styles of a font, a
// size and an ARGB colour. Every print, measure and wrap goes through a
// style, which first puts its colour and size onto the shared font.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/gui_rect.h"
#include "gui/hge_font.h"

class guiFontHolder {
  public:
    // Loads the font (its sheet with mip-maps) in the given colour. A missing
    // or malformed file leaves an empty font, which draws nothing and
    // measures 0.
    void load(const char* fileName, std::uint32_t colour, std::int32_t nativeSize);
    // Gives the font the sheet made for drawing it at another size, read
    // from the font's file name with "_<size>" before its ".fnt" (the build
    // makes one for each size a game style draws). Text of that size then
    // draws each letter 1:1 rather than scaled from the native sheet; its
    // widths and line height stay as scaled. Without such a file, or before
    // load, nothing changes.
    void loadSizedSheet(std::int32_t size);
    void unload();
    std::int32_t nativeSize() const { return native; }
    hgeFont* font() const { return fontObject.get(); }

    void setColour(std::uint32_t colour);
    // Scale := (100 / native size) x size / 100.
    void setSize(std::int32_t size);

    // Draws the text from (x, y); returns the width of its first line.
    std::int32_t print(const char* text, std::int32_t x, std::int32_t y);
    // Draws the text from (x, y); returns the unscaled line height.
    std::int32_t printLine(const char* text, std::int32_t x, std::int32_t y);
    // Width of the first line at the current scale; height is the font's
    // unscaled line height. Returns the width.
    std::int32_t measure(const char* text, std::int32_t* width = nullptr,
                         std::int32_t* height = nullptr) const;

    // Draws the text word-wrapped into the box; each CR LF becomes a blank
    // and a line feed (in a copy: the caller's text is never changed).
    // Texts under 1024 characters are laid out by hgeFont::printfb and give
    // the box height; longer ones by printLong and give the height used.
    std::int32_t printBoxed(const char* text, const guiRect& box);
    // Lines broken at blanks before the box's width, spaced by the unscaled
    // line height; a word wider than the box is broken at the box's width.
    // Returns the height used.
    std::int32_t printLong(const char* text, const guiRect& box);
    // printLong's lines for a box of that width.
    std::vector<std::string> longTextLines(const char* text, std::int32_t boxWidth) const;

    // Splits the text into lines at most the box's width wide (a CR LF
    // always ends a line; a word wider than the box gets a line of its own).
    // countOnly: returns the lines' total height (unscaled line height each).
    // Otherwise returns the number of lines and, when lines is given, stores
    // the first atMost of them in lines[1..] (entry 0 stays empty).
    std::int32_t wrapLines(const char* text, const guiRect& box, std::vector<std::string>* lines,
                           bool countOnly, std::int32_t atMost) const;

  private:
    std::unique_ptr<hgeFont> fontObject;
    std::string file;
    std::int32_t native = 0;
};

class guiTextStyle {
  public:
    // Size 0 takes the holder's native size.
    void define(std::int32_t size, std::uint32_t colour, guiFontHolder* holder);
    void setColour(std::uint32_t value) { colour = value; }
    // Font colour := colour; font scale := size / native size.
    void apply();

    std::int32_t print(const char* text, std::int32_t x, std::int32_t y);
    // Puts only the scale onto the font (the colour is left alone).
    std::int32_t measure(const char* text, std::int32_t* width = nullptr,
                         std::int32_t* height = nullptr);
    std::int32_t printBoxed(const char* text, const guiRect& box);
    std::int32_t wrapLines(const char* text, const guiRect& box, std::vector<std::string>* lines,
                           bool countOnly, std::int32_t atMost);

    bool empty() const { return holder == nullptr; }
    guiFontHolder* fontHolder() const { return holder; }
    hgeFont* font() const { return fontObject; }
    std::int32_t size() const { return sizeValue; }
    std::uint32_t currentColour() const { return colour; }

  private:
    void applyScale();

    guiFontHolder* holder = nullptr;
    hgeFont* fontObject = nullptr;
    std::int32_t sizeValue = 0;
    std::uint32_t colour = 0;
};

class guiFontSet {
  public:
    static constexpr int fontCount = 6;
    static constexpr int styleCount = 42;

    guiFontSet() = default;
    ~guiFontSet();
    guiFontSet(const guiFontSet&) = delete;
    guiFontSet& operator=(const guiFontSet&) = delete;

    // Loads ".\fonts\dejv_cond16.fnt" and the five others into holders 1..6,
    // each with the sheets made for the sizes the game styles draw it at.
    void loadFonts();
    // Defines style n (1..43) on font holder 1..6; other numbers change nothing.
    void defineStyle(int n, int fontHolder, std::int32_t size, std::uint32_t colour);
    // Defines styles 1..42, in number order, as the game uses them.
    void defineGameStyles();
    void selectStyle(int n) { current = n; }
    // The current style; style 1 when the current number is 0 or not a style.
    guiTextStyle& currentStyle();
    guiTextStyle& style(int n);  // 0..43; any other number gives style 1
    void restoreColour(int n);
    std::uint32_t definedColour(int n) const;
    int highestStyle() const { return highest; }
    int currentNumber() const { return current; }
    guiFontHolder& holder(int n) { return holders[n >= 0 && n <= fontCount ? n : 0]; }

  private:
    int highest = 0;
    guiTextStyle styles[styleCount + 2];
    std::uint32_t colours[styleCount + 2] = {};
    guiFontHolder holders[fontCount + 1];
    int current = 0;
};

// One of the game's six fonts: holder 1..6, its file and native size.
struct gameFontFile {
    int holder;
    const char* fileName;
    std::int32_t nativeSize;
};
extern const gameFontFile gameFontFiles[guiFontSet::fontCount];

// One of the game's 42 styles.
struct gameStyleEntry {
    int style;
    int font;
    std::int32_t size;
    std::uint32_t colour;
};
extern const gameStyleEntry gameStyles[guiFontSet::styleCount];
