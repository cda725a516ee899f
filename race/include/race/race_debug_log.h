#pragma once
// A text trace of the runner planning: the rating after each factor and the
// step plan after each planning stage. The game opens no trace file, so each
// write finds no file and does nothing; a build that opens one gets the trace.

#include <cstdio>

class raceTraceLog {
  public:
    // Makes the file current for every write with the matching selector; the
    // log does not own it until close().
    void open(int slot, std::FILE* file);

    void writePadded(const char* text, int width, int selector);
    void writeLabelValue(const char* label, int value, int selector);
    void writeSeparator(int selector);
    void writeBanner(int selector);
    void writePlan(int runner, int selector);
    void close();

  private:
    std::FILE* select(int selector);

    std::FILE* slots[2] = {nullptr, nullptr};
    std::FILE* current = nullptr;
};

extern raceTraceLog raceDebugLog;
