#include "gui/hge_font.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr size_t maxLineLength = 255;
constexpr int maxOffset = 1024;      // largest |pre| or |post| a letter may carry
constexpr int maxLetterSize = 4096;  // largest w or h when no sheet bounds them

// The file's lines without their ends; empty lines do not count, and a line
// longer than the limit is cut to it.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && (text[pos] == '\r' || text[pos] == '\n')) ++pos;
        const size_t start = pos;
        while (pos < text.size() && text[pos] != '\r' && text[pos] != '\n') ++pos;
        if (pos > start) lines.push_back(text.substr(start, std::min(pos - start, maxLineLength)));
    }
    return lines;
}

bool startsWith(const std::string& line, const char* word) {
    return line.compare(0, std::strlen(word), word) == 0;
}

void skipBlanks(const std::string& s, size_t& pos) {
    while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t')) ++pos;
}

// "Bitmap = name": the name runs to the first blank.
bool bitmapName(const std::string& line, std::string& name) {
    size_t pos = std::strlen("Bitmap");
    skipBlanks(line, pos);
    if (pos >= line.size() || line[pos] != '=') return false;
    ++pos;
    skipBlanks(line, pos);
    const size_t start = pos;
    while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t') ++pos;
    if (pos == start) return false;
    name = line.substr(start, pos - start);
    return true;
}

bool hexDigit(char c, int& value) {
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else
        return false;
    return true;
}

// One integer after a comma, blanks allowed around the comma.
bool nextNumber(const std::string& s, size_t& pos, long& value) {
    skipBlanks(s, pos);
    if (pos >= s.size() || s[pos] != ',') return false;
    ++pos;
    skipBlanks(s, pos);
    size_t p = pos;
    bool negative = false;
    if (p < s.size() && (s[p] == '-' || s[p] == '+')) negative = s[p++] == '-';
    if (p >= s.size() || s[p] < '0' || s[p] > '9') return false;
    long v = 0;
    while (p < s.size() && s[p] >= '0' && s[p] <= '9') {
        if (v < 1000000) v = v * 10 + (s[p] - '0');  // anything this large fails the range checks
        ++p;
    }
    value = negative ? -v : v;
    pos = p;
    return true;
}

struct charLine {
    int code;
    long x, y, w, h, pre, post;
};

// "Char = code, x, y, w, h, pre, post"; false for a line that does not hold
// all of them or names a code above 255.
bool parseCharLine(const std::string& line, charLine& out) {
    size_t pos = line.find('=');
    if (pos == std::string::npos) return false;
    ++pos;
    skipBlanks(line, pos);
    if (pos >= line.size()) return false;
    if (line[pos] == '"') {
        if (pos + 2 >= line.size()) return false;  // the letter and its closing quote
        out.code = static_cast<unsigned char>(line[pos + 1]);
        pos += 3;
    } else {
        int digit = 0, code = 0, digits = 0;
        while (pos < line.size() && hexDigit(line[pos], digit)) {
            code = code * 16 + digit;
            if (code > 255) return false;
            ++pos;
            ++digits;
        }
        if (digits == 0) return false;
        out.code = code;
    }
    long* fields[6] = {&out.x, &out.y, &out.w, &out.h, &out.pre, &out.post};
    for (long* field : fields)
        if (!nextNumber(line, pos, *field)) return false;
    return true;
}

bool withinSheet(const charLine& c, int sheetWidth, int sheetHeight) {
    if (c.x < 0 || c.y < 0 || c.w < 0 || c.h < 0) return false;
    if (c.pre < -maxOffset || c.pre > maxOffset || c.post < -maxOffset || c.post > maxOffset)
        return false;
    if (sheetWidth <= 0) return c.x + c.w <= maxLetterSize && c.y + c.h <= maxLetterSize;
    return c.x + c.w <= sheetWidth && c.y + c.h <= sheetHeight;
}

// The sheet lies beside the font file: the file's path up to its last
// backslash (or, without one, its last slash), then the sheet's name.
std::string sheetPath(const char* fileName, const std::string& name) {
    const std::string file = fileName;
    size_t cut = file.find_last_of('\\');
    if (cut == std::string::npos) cut = file.find_last_of('/');
    if (cut == std::string::npos) return name;
    return file.substr(0, cut + 1) + name;
}

}  // namespace

hgeFont::hgeFont(const char* fileName, bool mipmap) : hge(hgeCreate(engineInterfaceVersion)) {
    if (hge && fileName) read(fileName, mipmap);
}

hgeFont::~hgeFont() {
    scaledSheets.clear();
    for (letter& l : letters) l.sprite.reset();
    for (hTexture t : textures) hge->Texture_Free(t);
    if (hge) hge->Release();
}

void hgeFont::read(const char* fileName, bool mipmap) {
    std::uint32_t size = 0;
    void* block = hge->Resource_Load(fileName, &size);
    if (!block) return;
    const std::string text(static_cast<const char*>(block), size);
    hge->Resource_Free(block);

    const std::vector<std::string> lines = splitLines(text);
    if (lines.empty() || lines[0] != "[HGEFONT]") {
        hge->System_Log("Font %s has incorrect format.", fileName);
        return;
    }
    hTexture sheet = 0;
    int sheetWidth = 0, sheetHeight = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (startsWith(line, "Bitmap")) {
            std::string name;
            if (!bitmapName(line, name)) continue;
            sheet = hge->Texture_Load(sheetPath(fileName, name).c_str(), 0, mipmap);
            if (!sheet) return;
            textures.push_back(sheet);
            sheetWidth = hge->Texture_GetWidth(sheet, true);
            sheetHeight = hge->Texture_GetHeight(sheet, true);
        } else if (startsWith(line, "Char")) {
            charLine c{};
            if (!parseCharLine(line, c) || !withinSheet(c, sheetWidth, sheetHeight)) continue;
            letter& l = letters[c.code];
            l.sprite =
                std::make_unique<hgeSprite>(sheet, static_cast<float>(c.x), static_cast<float>(c.y),
                                            static_cast<float>(c.w), static_cast<float>(c.h));
            l.sprite->SetColor(colour);
            l.pre = static_cast<float>(c.pre);
            l.post = static_cast<float>(c.post);
            if (c.h > lineHeight) lineHeight = static_cast<float>(c.h);
        }
    }
}

const hgeFont::letter* hgeFont::letterFor(unsigned char code) const {
    if (letters[code].sprite) return &letters[code];
    if (letters[static_cast<unsigned char>('?')].sprite) return &letters['?'];
    return nullptr;
}

hgeSprite* hgeFont::GetSprite(unsigned char code) const {
    const letter* l = letterFor(code);
    return l ? l->sprite.get() : nullptr;
}

void hgeFont::addScaledSheet(float value, std::unique_ptr<hgeFont> pictures) {
    if (!pictures || !pictures->hasTexture() || !(value > 0)) return;
    pictures->SetColor(colour);
    pictures->SetZ(z);
    pictures->SetBlendMode(blend);
    for (scaledSheet& s : scaledSheets) {
        if (s.scale == value) {
            s.pictures = std::move(pictures);
            return;
        }
    }
    scaledSheets.push_back({value, std::move(pictures)});
}

const hgeFont* hgeFont::scaledSheetFor(float value) const {
    // Scales reach here by different float paths (size / native, or
    // 100 / native x size / 100): close enough is the same scale.
    for (const scaledSheet& s : scaledSheets)
        if (std::fabs(s.scale - value) <= 1e-4f * s.scale) return s.pictures.get();
    return nullptr;
}

void hgeFont::Render(float x, float y, int /*align*/, const char* text) {
    if (!text) return;
    const hgeFont* sheet = rotation == 0 ? scaledSheetFor(scale) : nullptr;
    float penX = x;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        if (*p == '\n') {
            y += std::round(lineHeight * scale * spacing);
            penX = x;
            continue;
        }
        const letter* l = letterFor(*p);
        if (!l) continue;
        const float left = penX + l->pre * scale;
        hgeSprite* picture = nullptr;
        if (sheet) picture = sheet->letters[letters[*p].sprite ? *p : '?'].sprite.get();
        // A letter over no sheet (its sheet failed to load) keeps its
        // metrics but is never drawn.
        if (picture)
            picture->Render(std::floor(left), std::floor(y + 0.5f));
        else if (l->sprite->GetTexture())
            l->sprite->RenderEx(left, y, rotation, scale);
        // The pen moves by what the letter measures, pre included, so text
        // ends where GetStringWidth says.
        penX += (l->pre + l->sprite->GetWidth() + l->post + tracking) * scale;
    }
}

void hgeFont::printf(float x, float y, int align, const char* format, ...) {
    char buffer[1024];
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    Render(x, y, align, buffer);
}

void hgeFont::printfb(float x, float y, float w, float /*h*/, int align, const char* text) {
    if (!text) return;
    char buffer[1024];
    breakIntoBox(text, w, buffer);
    Render(x, y, align, buffer);
}

void hgeFont::breakIntoBox(const char* text, float w, char (&buffer)[1024]) const {
    std::snprintf(buffer, sizeof buffer, "%s", text ? text : "");
    size_t lineStart = 0, pos = 0;
    while (buffer[pos]) {
        size_t wordEnd = pos;
        while (buffer[wordEnd] && buffer[wordEnd] != ' ' && buffer[wordEnd] != '\n') ++wordEnd;
        if (widthOf(buffer + lineStart, buffer + wordEnd) > w) {
            if (pos > lineStart) {
                // Break at the blank before the word, then look at the word
                // again at the start of its new line.
                buffer[pos - 1] = '\n';
                lineStart = pos;
                continue;
            }
            // The word alone is wider than the box: it keeps a line of its own.
            if (buffer[wordEnd] == ' ') buffer[wordEnd] = '\n';
        }
        if (!buffer[wordEnd]) break;
        if (buffer[wordEnd] == '\n') lineStart = wordEnd + 1;
        pos = wordEnd + 1;
    }
}

float hgeFont::widthOf(const char* begin, const char* end) const {
    float sum = 0;
    for (const char* p = begin; p < end; ++p) {
        const letter* l = letterFor(static_cast<unsigned char>(*p));
        if (l) sum += l->sprite->GetWidth() + l->pre + l->post + tracking;
    }
    return sum * scale;
}

float hgeFont::GetStringWidth(const char* text, bool multiline) const {
    if (!text) return 0;
    float widest = 0;
    const char* lineStart = text;
    for (const char* p = text;; ++p) {
        if (*p == '\n' || *p == 0) {
            const float w = widthOf(lineStart, p);
            if (w > widest) widest = w;
            if (*p == 0 || !multiline) break;
            lineStart = p + 1;
        }
    }
    return widest;
}

void hgeFont::SetColor(std::uint32_t value) {
    colour = value;
    for (letter& l : letters)
        if (l.sprite) l.sprite->SetColor(value);
    for (scaledSheet& s : scaledSheets) s.pictures->SetColor(value);
}

void hgeFont::SetZ(float value) {
    z = value;
    for (letter& l : letters)
        if (l.sprite) l.sprite->SetZ(value);
    for (scaledSheet& s : scaledSheets) s.pictures->SetZ(value);
}

void hgeFont::SetBlendMode(int value) {
    blend = value;
    for (letter& l : letters)
        if (l.sprite) l.sprite->SetBlendMode(value);
    for (scaledSheet& s : scaledSheets) s.pictures->SetBlendMode(value);
}
