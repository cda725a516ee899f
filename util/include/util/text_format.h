#pragma once
// Bounded printf-style formatting into the caller's fixed-size buffers.
//
// formatTextN writes at most N - 1 characters and a terminator into buf and
// returns the number of characters stored. A text that does not fit is cut.

#include <cstdarg>
#include <cstddef>
#include <string>

#define VELMORA_PRINTF(f, a) __attribute__((format(printf, f, a)))

int formatTextBounded(char* buf, std::size_t size, const char* format, ...) VELMORA_PRINTF(3, 4);
int formatTextBoundedV(char* buf, std::size_t size, const char* format, std::va_list args);

int formatText10(char* buf, const char* format, ...) VELMORA_PRINTF(2, 3);
int formatText20(char* buf, const char* format, ...) VELMORA_PRINTF(2, 3);
int formatText30(char* buf, const char* format, ...) VELMORA_PRINTF(2, 3);
int formatText40(char* buf, const char* format, ...) VELMORA_PRINTF(2, 3);
int formatText50(char* buf, const char* format, ...) VELMORA_PRINTF(2, 3);
int formatText64(char* buf, const char* format, ...) VELMORA_PRINTF(2, 3);
int formatText100(char* buf, const char* format, ...) VELMORA_PRINTF(2, 3);
int formatText200(char* buf, const char* format, ...) VELMORA_PRINTF(2, 3);
int formatText256(char* buf, const char* format, ...) VELMORA_PRINTF(2, 3);
int formatText260(char* buf, const char* format, ...) VELMORA_PRINTF(2, 3);
int formatText400(char* buf, const char* format, ...) VELMORA_PRINTF(2, 3);
int formatText500(char* buf, const char* format, ...) VELMORA_PRINTF(2, 3);

// The program-wide 500-character scratch text most screens format into.
// Never pass textScratch itself as an argument when formatting into it:
// format into a temporary and copy.
extern char textScratch[500];

// Copies src into dst of the given capacity, cutting it to fit; always
// terminates (when size > 0).
void copyTextBounded(char* dst, std::size_t size, const char* src);

// The text without the blanks at either end (texts come padded for tables);
// empty for none.
std::string trimmedText(const char* text);

// first and second with the separator between them; when either is blank,
// the other alone (no separator dangles beside a missing part).
std::string joinedTexts(const char* first, const char* separator, const char* second);
