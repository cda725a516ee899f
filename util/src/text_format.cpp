/*
 * Formats, copies, trims and joins texts. The functions that fill a caller's buffer cut the text
 * to fit and terminate it, and do nothing for a null buffer. All formatting ends in
 * formatTextBoundedV, which returns the length stored, not the length wanted.
 */
#include "util/text_format.h"

#include <cstdio>
#include <cstring>

char textScratch[500];

int formatTextBoundedV(char* buf, std::size_t size, const char* format, std::va_list args) {
    if (buf == nullptr || size == 0) return 0;
    int wanted = std::vsnprintf(buf, size, format, args);
    // A formatting error leaves an empty text rather than a partly written one.
    if (wanted < 0) {
        buf[0] = '\0';
        return 0;
    }
    // vsnprintf reports the length it wanted; a cut text holds size - 1.
    if (static_cast<std::size_t>(wanted) >= size) return static_cast<int>(size - 1);
    return wanted;
}

int formatTextBounded(char* buf, std::size_t size, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    int n = formatTextBoundedV(buf, size, format, args);
    va_end(args);
    return n;
}

// The number in the name is the buffer size: formatText20 stores at most 19 characters and needs
// room for 20.
#define VELMORA_FORMAT_MEMBER(N)                                 \
    int formatText##N(char* buf, const char* format, ...) {      \
        std::va_list args;                                       \
        va_start(args, format);                                  \
        int n = formatTextBoundedV(buf, N, format, args);        \
        va_end(args);                                            \
        return n;                                                \
    }

VELMORA_FORMAT_MEMBER(10)
VELMORA_FORMAT_MEMBER(20)
VELMORA_FORMAT_MEMBER(30)
VELMORA_FORMAT_MEMBER(40)
VELMORA_FORMAT_MEMBER(50)
VELMORA_FORMAT_MEMBER(64)
VELMORA_FORMAT_MEMBER(100)
VELMORA_FORMAT_MEMBER(200)
VELMORA_FORMAT_MEMBER(256)
VELMORA_FORMAT_MEMBER(260)
VELMORA_FORMAT_MEMBER(400)
VELMORA_FORMAT_MEMBER(500)

void copyTextBounded(char* dst, std::size_t size, const char* src) {
    if (dst == nullptr || size == 0) return;
    if (src == nullptr) src = "";
    std::size_t n = std::strlen(src);
    if (n >= size) n = size - 1;
    // memmove lets src lie inside dst. With size 4, "abcdef" gives n = 3 and leaves "abc".
    std::memmove(dst, src, n);
    dst[n] = '\0';
}

std::string trimmedText(const char* text) {
    const std::string s = text != nullptr ? text : "";
    const std::size_t first = s.find_first_not_of(' ');
    // Without a non-space character there is no range to cut. Otherwise, "  ab " has first 2 and
    // last 3, so 2 characters are kept.
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string joinedTexts(const char* first, const char* separator, const char* second) {
    const std::string a = first != nullptr ? first : "";
    const std::string b = second != nullptr ? second : "";
    // A part of spaces only counts as missing and brings no separator; the part returned keeps its
    // own spaces.
    if (trimmedText(b.c_str()).empty()) return a;
    if (trimmedText(a.c_str()).empty()) return b;
    return a + (separator != nullptr ? separator : "") + b;
}
