/*
 * Turns raw bytes into numbered lines, a source file into its declarations and a printf text into
 * its conversion letters. The tests set the three results against each other: a line's place gives
 * its number, the number finds its declared kinds, and the letters must match those kinds. No
 * state is kept between calls.
 */
#include "text_files.h"

#include <cctype>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>

std::vector<std::string> crLfLines(const std::string& bytes, bool* lineEndsOk) {
    std::vector<std::string> lines;
    bool ok = true;
    std::string line;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            lines.push_back(line);
            line.clear();
            // Steps over the LF of the pair, which would otherwise count as a second, lone line
            // end.
            ++i;
        } else if (c == '\r' || c == '\n') {
            // A lone CR or LF still cuts the line, so the numbering goes on while the flag records
            // the fault.
            ok = false;
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    // "a\r\nb" gives two lines and a cleared flag. "a\r\n" gives one line, with no empty one after
    // it.
    if (!line.empty()) {
        ok = false;
        lines.push_back(line);
    }
    if (lineEndsOk) *lineEndsOk = ok;
    return lines;
}

textDeclarations readDeclarations(const std::filesystem::path& source) {
    textDeclarations result;
    std::ifstream in(source);
    const std::regex unusedLine(R"(^unused((?:\s+\d+(?:-\d+)?)+)\s*$)");
    // Only the start of the line is matched, up to the opening quote, so the wording is ignored.
    // 47 [n,s] " gives 47 with the kinds n and s.
    const std::regex formatLine(R"(^(\d+)\s+\[([a-z,]+)\]\s+")");
    std::string line;
    while (std::getline(in, line)) {
        std::smatch m;
        if (std::regex_match(line, m, unusedLine)) {
            std::istringstream items(m[1].str());
            std::string item;
            while (items >> item) {
                const size_t dash = item.find('-');
                const int first = std::stoi(item.substr(0, dash));
                const int last =
                    dash == std::string::npos ? first : std::stoi(item.substr(dash + 1));
                // "9-12" adds 9, 10, 11 and 12, and a single number is a range of one.
                for (int n = first; n <= last; ++n) result.unused.insert(n);
            }
        } else if (std::regex_search(line, m, formatLine)) {
            std::vector<std::string> kinds;
            std::istringstream list(m[2].str());
            std::string kind;
            while (std::getline(list, kind, ',')) kinds.push_back(kind);
            // A number declared twice keeps its last list.
            result.formats[std::stoi(m[1].str())] = kinds;
        }
    }
    return result;
}

bool formatConversions(const std::string& text, std::string* letters) {
    letters->clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        // Walks flags, width, precision and length in printf's order. "%-5.2ld" passes "-", "5",
        // ".2" and "l" and yields d. "%*d" is refused, since a star is not read as a width.
        size_t j = i + 1;
        if (j < text.size() && text[j] == '%') {
            i = j;
            continue;
        }
        while (j < text.size() && std::strchr("-+ #0", text[j])) ++j;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
        if (j < text.size() && text[j] == '.') {
            ++j;
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
        }
        while (j < text.size() && (text[j] == 'h' || text[j] == 'l')) ++j;
        if (j >= text.size() || !std::strchr("diouxXfFeEgGsc", text[j])) return false;
        *letters += text[j];
        // Resumes after the letter, so it isn't read again as plain text.
        i = j;
    }
    return true;
}
