/*
 * Checks that a format's conversions match a list of kind letters exactly, in order and number,
 * with %d counted as i.
 */
#include "app/format_checks.h"

bool formatTakes(const char* format, const char* kinds) {
    const char* want = kinds;
    for (const char* p = format; *p; ++p) {
        if (*p != '%') continue;
        ++p;
        if (*p == '%') continue;
        if (*p == '\0' || *want == '\0') return false;
        const char kind = *p == 'd' ? 'i' : *p;
        if (kind != *want) return false;
        ++want;
    }
    return *want == '\0';
}
