#include "gui/gui_texts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "gui/gfx_image.h"
#include "gui/text_styles.h"
#include "util/host_path.h"
#include "util/names.h"

locTextTable guiTexts;

namespace {

// One line of at most limit - 1 characters with its line end; the rest of
// a longer line is skipped, so line n stays text n. False at the end.
bool readLine(std::FILE* file, char* buffer, int limit) {
    if (std::fgets(buffer, limit, file) == nullptr) return false;
    const std::size_t length = std::strlen(buffer);
    if (length > 0 && buffer[length - 1] != '\n' && !std::feof(file)) {
        int c;
        while ((c = std::fgetc(file)) != EOF && c != '\n') {
        }
    }
    return true;
}

// Hands up to count lines of a text file to add; false when it does not open.
template <typename addFn>
bool readLines(const char* path, int count, const addFn& add) {
    std::FILE* file = std::fopen(hostPath(path).c_str(), "rb");
    if (file == nullptr) return false;
    char line[999];
    for (int i = 0; i < count && readLine(file, line, sizeof line); ++i) add(line);
    std::fclose(file);
    return true;
}

bool storeLine(std::vector<std::string>& lines, std::size_t capacity, const char* line, bool trim) {
    if (lines.size() >= capacity) return false;
    std::string text = line ? line : "";
    if (trim) {
        std::vector<char> copy(text.begin(), text.end());
        copy.push_back('\0');
        trimLineEnd(copy.data());
        text = copy.data();
    }
    lines.push_back(std::move(text));
    return true;
}

}  // namespace

bool locTextTable::addLine(const char* line, bool trim) {
    return storeLine(lines, entryCount, line, trim);
}

void locTextTable::clear() {
    lines.clear();
}

const char* locTextTable::text(int n) const {
    if (n < 1 || n > static_cast<int>(lines.size())) return missingLocText;
    return lines[static_cast<std::size_t>(n - 1)].c_str();
}

const char* locText(int n) {
    return guiTexts.text(n);
}

bool loadGuiTexts() {
    guiTexts.clear();
    return readLines(".\\data\\gui_trans.gui", 668,
                     [](const char* line) { guiTexts.addLine(line, true); });
}

tipTable::tipTable(std::int32_t screenWidth, std::int32_t screenHeight)
    : width(screenWidth), height(screenHeight), box(gfxImage::fromFile(".\\gfx\\ttips\\1.png")) {
    lines.assign(1, std::string());
}

tipTable::~tipTable() = default;

bool tipTable::addLine(const char* line, bool trim) {
    return storeLine(lines, entryCount + 1, line, trim);
}

bool tipTable::load() {
    // Line n of the file is tip n: entry 0 stays empty.
    lines.assign(1, std::string());
    return readLines(".\\data\\tips.gui", 244, [this](const char* line) { addLine(line, true); });
}

const char* tipTable::tip(int n) const {
    if (n < 1 || n >= static_cast<int>(lines.size())) return nullptr;
    return lines[static_cast<std::size_t>(n)].c_str();
}

void tipTable::drawTip(int n, float mouseX, float mouseY, const char* explicitText,
                       std::int32_t avoidLeft, std::int32_t avoidRight) {
    const char* text = explicitText ? explicitText : tip(n);
    if (text == nullptr || *text == '\0' || textStyle == nullptr || textStyle->empty()) return;
    std::int32_t w = 0, h = 0;
    textStyle->measure(text, &w, &h);
    const std::int32_t boxWidth = w + 4;
    if (w > box->width() - 4) w = box->width() - 4;
    const std::int32_t bh = box->height();
    const std::int32_t mx = static_cast<std::int32_t>(mouseX);
    const std::int32_t my = static_cast<std::int32_t>(mouseY);
    // Below and right of the pointer, clear of the cursor. A box without
    // room there is not pushed back over the pointer, where it would hide
    // what it describes (a column's prices, a button at the edge): it goes
    // to the left of that, or above the pointer when the left has no room.
    const std::int32_t describedLeft = avoidRight >= avoidLeft ? avoidLeft : mx;
    std::int32_t x = mx + 38;
    std::int32_t y = my + 39;
    if (x + boxWidth > width) {
        x = describedLeft - 4 - boxWidth;
        if (x < 0) {
            x = std::max(width - boxWidth, 0);
            y = my - bh - 12;
        }
    }
    if (y + bh > height) y = my - bh - 12;
    if (y < 0) y = std::clamp(my + 39, 0, std::max(height - bh, 0));
    box->drawPart(x, y, 0, 0, 2, bh);
    box->drawPart(x + 2, y, 2, 0, w + 2, bh);
    box->drawPart(x + boxWidth - 2, y, box->width() - 2, 0, box->width(), bh);
    textStyle->apply();
    textStyle->print(text, x + 2, y + 1);
    lastX = x;
    lastY = y;
    lastWidth = boxWidth;
    lastHeight = bh;
}

void textList::add(const char* text, std::int32_t value) {
    items.push_back({text, value});
}

const char* textList::first(std::int32_t* value) {
    cursor = 0;
    if (items.empty()) return nullptr;
    if (value) *value = items[0].value;
    return items[0].text;
}

const char* textList::next(std::int32_t* value) {
    if (cursor + 1 >= items.size()) {
        cursor = items.size();
        return nullptr;
    }
    ++cursor;
    if (value) *value = items[cursor].value;
    return items[cursor].text;
}

void textList::clear() {
    items.clear();
    cursor = 0;
}

helpPageText readHelpPageText(const std::uint8_t* data, std::size_t size) {
    helpPageText page;
    if (data == nullptr) return page;
    const char* text = reinterpret_cast<const char*>(data);
    // The title line with its line feed, as far as the title's room goes.
    std::size_t end = 0;
    while (end < size && end < helpPageText::titleBytes && text[end++] != '\n') {
    }
    page.title.assign(text, strnlen(text, end));
    std::vector<char> title(page.title.begin(), page.title.end());
    title.push_back('\0');
    trimLineEnd(title.data());
    page.title = title.data();
    const std::size_t bodyLength = std::min(size - end, helpPageText::bodyBytes);
    page.body.assign(text + end, strnlen(text + end, bodyLength));
    return page;
}
