/*
 * Writes race trace text to two file slots through one shared log object. A selector of 0 or 1
 * picks that slot and keeps it as the current file, while another value goes on writing to the
 * file picked last. The writers return quietly when no file is there, and close() closes and
 * empties both slots.
 */
#include "race/race_debug_log.h"

#include <cstring>

#include "race/race_state.h"

raceTraceLog raceDebugLog;

namespace {
const char lineBreak[] = "\r\n";
}

void raceTraceLog::open(int slot, std::FILE* file) {
    if (slot == 0 || slot == 1) slots[slot] = file;
}

std::FILE* raceTraceLog::select(int selector) {
    if (selector == 0 || selector == 1) current = slots[selector];
    return current;
}

void raceTraceLog::writePadded(const char* text, int width, int selector) {
    std::FILE* file = select(selector);
    if (file == nullptr) return;
    std::fputs(text, file);
    const int length = static_cast<int>(std::strlen(text));
    // The empty string printed in a field of width - length gives the blanks: 5 characters in a
    // width of 8 get 3. Longer text is left uncut.
    if (width != 0 && length < width) std::fprintf(file, "%*s", width - length, "");
}

void raceTraceLog::writeLabelValue(const char* label, int value, int selector) {
    std::FILE* file = select(selector);
    if (file == nullptr) return;
    std::fprintf(file, "%s%d   %s", label, value, lineBreak);
}

void raceTraceLog::writeSeparator(int selector) {
    std::FILE* file = select(selector);
    if (file != nullptr) std::fputs(lineBreak, file);
}

void raceTraceLog::writeBanner(int selector) {
    std::FILE* file = select(selector);
    if (file == nullptr) return;
    for (int i = 0; i < 89; ++i) std::fputc('=', file);
    for (int i = 0; i < 4; ++i) std::fputs(lineBreak, file);
}

void raceTraceLog::writePlan(int runner, int selector) {
    std::FILE* file = select(selector);
    if (file == nullptr || runner < 0 || runner >= runnerSlots) return;
    const int steps = 4 * theRace.furlongs;
    for (int s = 1; s <= steps && s < stepSlots; ++s)
        std::fprintf(file, "%d, ", theRace.stepPlan[runner][s]);
    std::fputs(lineBreak, file);
}

void raceTraceLog::close() {
    for (std::FILE*& file : slots) {
        if (file != nullptr) std::fclose(file);
        file = nullptr;
    }
    // current may still point at a file just closed.
    current = nullptr;
}
