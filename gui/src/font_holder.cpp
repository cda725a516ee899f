/*
 * Wraps one engine font: it loads the font file, prints and measures text at a chosen size, and
 * breaks text into lines for a box. A holder must be loaded before it prints. While no font is
 * loaded, printing draws nothing and measuring gives zero. Boxed text goes to the engine's own box
 * printing when short and through a line cutter of this code when long. A separate wrapper splits
 * text for callers that want the lines or their total height.
 */
#include <cstring>
#include <string>

#include "gui/text_styles.h"

namespace {

constexpr size_t longTextLength =
    1024;  // from this length on a boxed text is laid out line by line
// One byte goes to the terminating zero, so a line holds at most 1023 characters.
constexpr size_t lineCapacity = 1024;

}  // namespace

// Replaces whatever was loaded before. The name and native size are kept because loadSizedSheet
// builds its file name from the one and its scale from the other.
void guiFontHolder::load(const char* fileName, std::uint32_t colour, std::int32_t nativeSize) {
    unload();
    native = nativeSize;
    file = fileName ? fileName : "";
    fontObject = std::make_unique<hgeFont>(fileName, true);
    fontObject->SetColor(colour);
}

// Adds a sheet drawn for one particular size, whose name comes from the font's own: native size 18
// and size 16 turn "arial18.fnt" into "arial18_16.fnt", registered for scale 16/18, about 0.89.
// Call it after load. Nothing happens when the size equals the native one or the name does not end
// in ".fnt".
void guiFontHolder::loadSizedSheet(std::int32_t size) {
    if (!fontObject || !fontObject->hasTexture() || native <= 0 || size <= 0 || size == native)
        return;
    const std::string suffix = ".fnt";
    if (file.size() <= suffix.size() ||
        file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
        return;
    const float scale = static_cast<float>(size) / static_cast<float>(native);
    // Many styles share a font and a size, so without this test the same sheet would be loaded
    // once per style.
    if (fontObject->hasScaledSheet(scale)) return;
    const std::string sized =
        file.substr(0, file.size() - suffix.size()) + "_" + std::to_string(size) + suffix;
    fontObject->addScaledSheet(scale, std::make_unique<hgeFont>(sized.c_str(), true));
}

void guiFontHolder::unload() {
    fontObject.reset();
    file.clear();
}

void guiFontHolder::setColour(std::uint32_t colour) {
    if (fontObject) fontObject->SetColor(colour);
}

// The scale works out as size over native size, so 14 on a native 28 font gives 0.5. A native size
// of 0 is refused because it would be a divisor.
void guiFontHolder::setSize(std::int32_t size) {
    if (!fontObject || native == 0) return;
    fontObject->SetScale((100.0f / static_cast<float>(native)) * static_cast<float>(size) / 100.0f);
}

// Returns the width of the text, for printing on along the same line, whereas printLine returns
// the height, for stepping down to the next.
std::int32_t guiFontHolder::print(const char* text, std::int32_t x, std::int32_t y) {
    if (!fontObject || !text) return 0;
    const float width = fontObject->GetStringWidth(text, false);
    fontObject->Render(static_cast<float>(x), static_cast<float>(y), HGETEXT_LEFT, text);
    return static_cast<std::int32_t>(width);
}

std::int32_t guiFontHolder::printLine(const char* text, std::int32_t x, std::int32_t y) {
    if (!fontObject) return 0;
    fontObject->Render(static_cast<float>(x), static_cast<float>(y), HGETEXT_LEFT, text);
    return static_cast<std::int32_t>(fontObject->GetHeight());
}

// Either output pointer may be null. Both outputs are written even without a font or text, so the
// caller never reads stale values.
std::int32_t guiFontHolder::measure(const char* text, std::int32_t* width,
                                    std::int32_t* height) const {
    std::int32_t w = 0, h = 0;
    if (fontObject && text) {
        w = static_cast<std::int32_t>(fontObject->GetStringWidth(text, false));
        h = static_cast<std::int32_t>(fontObject->GetHeight());
    }
    if (width) *width = w;
    if (height) *height = h;
    return w;
}

std::int32_t guiFontHolder::printBoxed(const char* text, const guiRect& box) {
    if (!text) return 0;
    std::string copy = text;
    // The pair "\r\n" becomes a blank and "\n", which keeps the length unchanged and leaves "\n"
    // as the line break that longTextLines looks for.
    for (size_t i = 0; i + 1 < copy.size(); ++i) {
        if (copy[i] == '\r' && copy[i + 1] == '\n') copy[i] = ' ';
    }
    if (copy.size() >= longTextLength) return printLong(copy.c_str(), box);
    if (fontObject) {
        fontObject->printfb(static_cast<float>(box.left), static_cast<float>(box.top),
                            static_cast<float>(box.right - box.left),
                            static_cast<float>(box.bottom - box.top), HGETEXT_LEFT | HGETEXT_TOP,
                            copy.c_str());
    }
    // This is the height of the box, not of the text; the long path returns the height it really
    // used.
    return box.bottom - box.top;
}

// The bottom of the box is not checked, so long text can run past it and the result can exceed the
// box's height.
std::int32_t guiFontHolder::printLong(const char* text, const guiRect& box) {
    std::int32_t y = box.top;
    for (const std::string& line : longTextLines(text, box.right - box.left))
        y += printLine(line.c_str(), box.left, y);
    return y - box.top;
}

std::vector<std::string> guiFontHolder::longTextLines(const char* text,
                                                      std::int32_t boxWidth) const {
    std::vector<std::string> lines;
    if (!text) return lines;
    char line[lineCapacity];
    const char* p = text;
    while (*p) {
        const char* lineStart = p;
        size_t length = 0;
        size_t lastBreak = 0;  // 0: none yet (a break is never at position 0 or 1)
        line[0] = 0;
        while (*p) {
            const char c = *p;
            if (c == '\n') {
                ++p;
                break;
            }
            line[length++] = c;
            line[length] = 0;
            ++p;
            // Only the first blank of a run counts as a break, so a cut leaves no trailing blanks
            // on the line.
            if (c == ' ' && length - 1 >= 2 && line[length - 2] != ' ') lastBreak = length - 1;
            // The whole line is measured again after each character. A line as wide as the box
            // already counts as too wide. If a single character is too wide it is kept, so that p
            // still moves on and the loop ends.
            if (measure(line) >= boxWidth) {
                if (lastBreak) {
                    // Cut at the last blank; the blank itself is used up.
                    line[lastBreak] = 0;
                    p = lineStart + lastBreak + 1;
                } else if (length > 1) {
                    // No blank to break at: break the word at the box's width
                    // so that no text is lost.
                    line[length - 1] = 0;
                    p = lineStart + length - 1;
                }
                break;
            }
            if (length == lineCapacity - 1) break;
        }
        lines.emplace_back(line);
    }
    return lines;
}

namespace {

// Takes the next line of text from pos for a width limit; false when no text
// is left.
template <typename measureFn>
bool takeLine(const std::string& text, size_t& pos, std::int32_t limit, const measureFn& widthOf,
              std::string& out) {
    if (pos >= text.size()) return false;
    const std::string rest = text.substr(pos);
    std::string line = rest;
    const size_t pair = rest.find("\r\n");
    const bool cut = pair != std::string::npos;
    if (cut) {
        line = rest.substr(0, pair);
        // Here only "\r\n" ends a line. A line that fits takes both characters of the pair with
        // it, so pos lands on the next line's first character.
        if (widthOf(line) <= limit) {
            out = line;
            pos += pair + 2;
            return true;
        }
    } else if (widthOf(line) <= limit) {
        out = line;
        pos = text.size();
        return true;
    }
    // Too wide: estimate how many characters fit and look backwards from
    // there for a blank to break at.
    const std::int32_t width = widthOf(line);
    // Assumes characters of average width: with a limit of 100 and 50 characters measuring 250,
    // the search starts at 20. A limit of zero or less leaves 0, which skips the search.
    size_t estimate = 0;
    if (width > 0 && limit > 0)
        estimate = static_cast<size_t>(static_cast<double>(limit) / width * line.size());
    if (estimate >= line.size()) estimate = line.size() - 1;
    for (size_t i = estimate; i > 0; --i) {
        if (line[i] != ' ') continue;
        std::string part = line.substr(0, i);
        if (widthOf(part) <= limit) {
            out = std::move(part);
            pos += i + 1;
            return true;
        }
    }
    // No blank fits: the first word, wider than the box, gets a line of its own.
    const size_t blank = line.find(' ', 1);
    // Searching from 1 keeps a leading blank from producing an empty line.
    if (blank != std::string::npos) {
        out = line.substr(0, blank);
        pos += blank + 1;
    } else {
        out = line;
        // The line is used up whole, so the pair that ended it must be skipped too.
        pos += line.size() + (cut ? 2 : 0);
    }
    return true;
}

}  // namespace

// Returns the total height in countOnly mode, otherwise the number of lines. In countOnly mode no
// lines are stored.
std::int32_t guiFontHolder::wrapLines(const char* text, const guiRect& box,
                                      std::vector<std::string>* lines, bool countOnly,
                                      std::int32_t atMost) const {
    // Entry 0 is an empty filler, so the wrapped lines start at index 1.
    if (lines) lines->assign(1, std::string());
    if (!text || !*text) return 0;
    std::int32_t lineHeight = 0;
    measure("A", nullptr, &lineHeight);
    const std::int32_t limit = box.right - box.left;
    const std::string whole = text;
    auto widthOf = [this](const std::string& s) { return measure(s.c_str()); };

    std::int32_t total = 0, count = 0;
    size_t pos = 0;
    std::string line;
    while (takeLine(whole, pos, limit, widthOf, line)) {
        if (countOnly) {
            total += lineHeight;
            continue;
        }
        ++count;
        // Lines beyond atMost are still counted but not stored, so the result can be larger than
        // the number of lines handed back.
        if (lines && count <= atMost) lines->push_back(line);
    }
    return countOnly ? total : count;
}
