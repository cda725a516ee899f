#include "world/game_text_format.h"

#include <cstdio>
#include <cstring>

#include "util/text_format.h"
#include "world/game_text_table.h"

namespace {

// One conversion of a format: its pattern ("%-5.1f") and the kind it takes.
struct conversion {
    std::string pattern;
    textValue::kind kind = textValue::text;
};

// Reads the conversion that starts at format[at] (a '%'), moving at past it.
// False for a conversion this formatter does not take.
bool readConversion(const char* format, std::size_t& at, conversion& out) {
    std::size_t k = at + 1;
    while (format[k] != '\0' && std::strchr("-+ 0#", format[k]) != nullptr) ++k;
    for (int digits = 0; format[k] >= '0' && format[k] <= '9'; ++k) {
        if (++digits > 3) return false;
    }
    if (format[k] == '.') {
        ++k;
        for (int digits = 0; format[k] >= '0' && format[k] <= '9'; ++k) {
            if (++digits > 2) return false;
        }
    }
    switch (format[k]) {
        case 's': out.kind = textValue::text; break;
        case 'i':
        case 'd': out.kind = textValue::whole; break;
        case 'f': out.kind = textValue::real; break;
        default: return false;
    }
    out.pattern.assign(format + at, k + 1 - at);
    at = k + 1;
    return true;
}

// Walks the format: literal text goes to literal, each conversion to convert.
// False when a conversion is not taken or the values do not match.
template <typename Literal, typename Convert>
bool walk(const char* format, std::initializer_list<textValue> values, Literal literal,
          Convert convert) {
    const textValue* next = values.begin();
    std::size_t at = 0;
    while (format[at] != '\0') {
        if (format[at] != '%') {
            literal(format[at++]);
            continue;
        }
        if (format[at + 1] == '%') {
            literal('%');
            at += 2;
            continue;
        }
        conversion c;
        if (!readConversion(format, at, c)) return false;
        if (next == values.end() || next->type != c.kind) return false;
        convert(c, *next++);
    }
    return next == values.end();
}

}  // namespace

bool textTakes(const char* format, std::initializer_list<textValue> values) {
    if (format == nullptr) return false;
    return walk(format, values, [](char) {}, [](const conversion&, const textValue&) {});
}

bool formatTextChecked(char* buf, std::size_t size, const char* format,
                       std::initializer_list<textValue> values) {
    if (size == 0) return false;
    if (format == nullptr) format = "";
    if (!textTakes(format, values)) {
        copyTextBounded(buf, size, format);
        return false;
    }
    std::string out;
    walk(format, values, [&out](char c) { out += c; },
         [&out](const conversion& c, const textValue& v) {
             char piece[512];
             // The pattern was checked above to be one conversion of v's kind.
             if (v.type == textValue::text) {
                 std::snprintf(piece, sizeof piece, c.pattern.c_str(), v.words.c_str());
             } else if (v.type == textValue::whole) {
                 std::string pattern = c.pattern;
                 pattern.insert(pattern.size() - 1, "ll");
                 pattern.back() = 'd';
                 std::snprintf(piece, sizeof piece, pattern.c_str(), v.wholeValue);
             } else {
                 std::snprintf(piece, sizeof piece, c.pattern.c_str(), v.realValue);
             }
             out += piece;
         });
    copyTextBounded(buf, size, out.c_str());
    return true;
}

bool formatGameText(char* buf, std::size_t size, int n, std::initializer_list<textValue> values) {
    return formatTextChecked(buf, size, gameText(n), values);
}
