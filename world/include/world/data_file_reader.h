#pragma once
// The line reader of every data file: whole lines, optionally cleaned of
// comments, numbering and surrounding blanks; numbers read from whole lines;
// comma-separated fields split off the reader's current line. It also writes
// lines (CR LF), for the editable copies of name files.

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Cleans a text in place: cut at the first "(", drop everything up to and
// including the first ".", then trim trailing and leading spaces and tabs.
void cleanDataText(char* text);

// The C library's text-to-integer reading: leading blanks, an optional sign,
// digits up to the first non-digit; no digits give 0. Out-of-range values are
// clamped to the int range.
int decimalValue(const char* text);

class dataFileReader {
public:
    static constexpr std::size_t lineBufferSize = 999;  // callers' buffers for readLine
    static constexpr std::size_t currentLineSize = 150;
    static constexpr std::size_t intLineSize = 100;
    static constexpr std::size_t intFieldSize = 16;

    explicit dataFileReader(bool shift = false);
    ~dataFileReader();
    dataFileReader(const dataFileReader&) = delete;
    dataFileReader& operator=(const dataFileReader&) = delete;

    bool open(const char* path, const char* mode);
    bool openWithMode(const char* path, const char* mode, bool shift);
    void close();

    // Reads one line (at most 998 characters, a longer line arrives in
    // pieces) into buf of lineBufferSize characters, line end removed.
    // False when no file is open or at the end of the file.
    bool readLine(char* buf, bool clean);
    bool readIntLine(int& value);

    // Reads the next cleaned line into the current line; null at the end.
    char* nextLine();

    // Split the next field off the current line; false when it is empty.
    bool nextIntField(int& value);
    bool nextTextField(char* buf, std::size_t capacity, bool clean);

    void writeLine(const char* text);

    const char* currentLine() const { return line; }

private:
    void unshift(char* text);
    void splitField(char* field, std::size_t capacity);

    std::FILE* file = nullptr;
    char line[currentLineSize] = {};
    bool shiftFlag = false;
    std::uint8_t shiftState = 0;
};
