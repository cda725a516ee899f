/*
 * Reads text data files line by line and splits lines into comma-separated fields, and can write
 * lines too. There are two ways to read: readLine and readIntLine hand a line straight to the
 * caller, while nextLine stores it in the reader for nextIntField and nextTextField to consume
 * from the front. One file is open at a time; opening another closes it, as does the destructor.
 */
#include "world/data_file_reader.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "util/host_path.h"
#include "util/names.h"
#include "util/text_format.h"

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

void cleanDataText(char* text) {
    if (text == nullptr) return;
    // The bracket is cut first, so a dot inside it cannot count as the end of a leading number.
    // "3. Oak Lane (old)" becomes "3. Oak Lane ", then " Oak Lane ", and after trimming "Oak
    // Lane".
    if (char* paren = std::strchr(text, '(')) *paren = '\0';
    if (char* dot = std::strchr(text, '.')) std::memmove(text, dot + 1, std::strlen(dot + 1) + 1);
    std::size_t n = std::strlen(text);
    while (n > 0 && isBlank(text[n - 1])) text[--n] = '\0';
    std::size_t lead = 0;
    while (isBlank(text[lead])) ++lead;
    if (lead > 0) std::memmove(text, text + lead, n - lead + 1);
}

int decimalValue(const char* text) {
    if (text == nullptr) return 0;
    errno = 0;
    // Text without leading digits gives 0, and anything after the number is ignored. strtoll stops
    // at its own limits, so even longer numbers end up clamped below.
    long long v = std::strtoll(text, nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

dataFileReader::dataFileReader(bool shift) : shiftFlag(shift) {}

dataFileReader::~dataFileReader() { close(); }

bool dataFileReader::open(const char* path, const char* mode) {
    close();
    line[0] = '\0';
    shiftState = 0;
    if (path == nullptr || mode == nullptr) return false;
    file = std::fopen(hostPath(path).c_str(), mode);
    return file != nullptr;
}

bool dataFileReader::openWithMode(const char* path, const char* mode, bool shift) {
    shiftFlag = shift;
    return open(path, mode);
}

void dataFileReader::close() {
    if (file != nullptr) {
        std::fclose(file);
        file = nullptr;
    }
}

// Our shipped files are stored as plain text, so restoring a line changes
// nothing; the state still advances per line as a shifted format would need.
void dataFileReader::unshift(char* /*text*/) { ++shiftState; }

bool dataFileReader::readLine(char* buf, bool clean) {
    if (file == nullptr || buf == nullptr) return false;
    // The size of buf is not passed in, so it must hold lineBufferSize bytes. A longer line
    // arrives in pieces over several calls.
    if (std::fgets(buf, static_cast<int>(lineBufferSize), file) == nullptr) {
        buf[0] = '\0';
        return false;
    }
    if (shiftFlag) unshift(buf);
    trimLineEnd(buf);
    if (clean) cleanDataText(buf);
    return true;
}

bool dataFileReader::readIntLine(int& value) {
    char buf[lineBufferSize];
    if (!readLine(buf, true)) return false;
    buf[intLineSize - 1] = '\0';
    value = decimalValue(buf);
    return true;
}

char* dataFileReader::nextLine() {
    char buf[lineBufferSize];
    if (!readLine(buf, true)) {
        line[0] = '\0';
        return nullptr;
    }
    copyTextBounded(line, sizeof line, buf);
    // The caller gets the reader's own buffer, which the field methods eat into and the next call
    // overwrites.
    return line;
}

void dataFileReader::splitField(char* field, std::size_t capacity) {
    char* comma = std::strchr(line, ',');
    if (comma == line) {  // an empty field leaves the line as it is
        field[0] = '\0';
        return;
    }
    std::size_t len = comma ? static_cast<std::size_t>(comma - line) : std::strlen(line);
    // A field too long for the buffer is cut, but all of it is removed from the line. With a
    // capacity of 4, "Ascot,12" gives "Asc" and leaves "12".
    std::size_t kept = len < capacity ? len : capacity - 1;
    std::memcpy(field, line, kept);
    field[kept] = '\0';
    char* rest = line + len;
    if (*rest == ',') ++rest;
    std::memmove(line, rest, std::strlen(rest) + 1);
}

bool dataFileReader::nextIntField(int& value) {
    // An empty line means there are no more fields; value then keeps what it held.
    if (line[0] == '\0') return false;
    char field[intFieldSize];
    splitField(field, sizeof field);
    value = decimalValue(field);
    return true;
}

bool dataFileReader::nextTextField(char* buf, std::size_t capacity, bool clean) {
    if (line[0] == '\0' || buf == nullptr || capacity == 0) return false;
    splitField(buf, capacity);
    // Cleaning follows the split, so a comma inside brackets still ends the field.
    if (clean) cleanDataText(buf);
    return true;
}

void dataFileReader::writeLine(const char* text) {
    if (text == nullptr || file == nullptr) return;
    std::fwrite(text, 1, std::strlen(text), file);
    // The line ending is added here as CR and LF, so the text should come without one.
    std::fputc('\r', file);
    std::fputc('\n', file);
}
