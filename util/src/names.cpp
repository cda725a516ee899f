/*
 * Puts names into a standard letter case and strips spaces and line ends, in place. Only ASCII
 * letters change case, and no text grows, so the caller's buffer is large enough.
 */
#include "util/names.h"

#include <cstring>

namespace {
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

void lowerAll(char* text) {
    for (char* p = text; *p; ++p) *p = lower(*p);
}

void trimTrailingSpaces(char* text) {
    std::size_t n = std::strlen(text);
    while (n > 0 && text[n - 1] == ' ') text[--n] = '\0';
}
}  // namespace

void normaliseName(char* text) {
    if (text == nullptr || text[0] == '\0') return;
    lowerAll(text);
    text[0] = upper(text[0]);
    trimTrailingSpaces(text);
    // A text of spaces only is empty by now, and the loop below would start beyond its terminator.
    if (text[0] == '\0') return;
    for (std::size_t i = 1; text[i] != '\0'; ++i) {
        if (text[i - 1] == ' ') text[i] = upper(text[i]);
    }
}

void tidyName(char* text) {
    if (text == nullptr) return;
    lowerAll(text);
    trimTrailingSpaces(text);
    std::size_t lead = 0;
    while (text[lead] == ' ') ++lead;
    // The ranges overlap, hence memmove; the + 1 brings the terminator along.
    if (lead > 0) std::memmove(text, text + lead, std::strlen(text + lead) + 1);
    text[0] = upper(text[0]);
}

void trimLineEnd(char* line) {
    if (line == nullptr) return;
    std::size_t n = std::strlen(line);
    // A CR goes only together with the LF after it.
    if (n > 0 && line[n - 1] == '\n') {
        line[--n] = '\0';
        if (n > 0 && line[n - 1] == '\r') line[--n] = '\0';
    }
}
