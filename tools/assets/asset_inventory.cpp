/*
 * Reads the asset inventory, a text list in which one line may stand for many files, into one
 * entry per file. readInventory() turns each line into a prototype entry, checking format, size
 * and flags, and expandPattern() then supplies the paths that the prototype is copied for. The
 * only state carried from line to line is the line number and whether the race art marker has been
 * passed. Reading stops at the first bad line.
 */
#include "asset_inventory.h"

#include <cstdio>
#include <fstream>
#include <sstream>

// Expands the first brace list and calls itself for the text after it. "a{1-2}b{x,y}" gives a1bx,
// a1by, a2bx, a2by. A pattern without a complete pair of braces comes back unchanged as the only
// result.
std::vector<std::string> expandPattern(const std::string& pattern) {
    const std::size_t open = pattern.find('{');
    if (open == std::string::npos) return {pattern};
    const std::size_t close = pattern.find('}', open);
    if (close == std::string::npos) return {pattern};
    const std::string head = pattern.substr(0, open), body = pattern.substr(open + 1, close - open - 1);
    std::vector<std::string> choices;
    std::stringstream parts(body);
    std::string part;
    while (std::getline(parts, part, ',')) {
        int a = 0, b = 0;
        char dash = 0;
        std::istringstream range(part);
        // The eof() test makes sure the range fills the whole part, so "1-3" becomes 1, 2, 3 while
        // "1-3a" stays literal text.
        if ((range >> a >> dash >> b) && dash == '-' && range.eof()) {
            for (int n = a; n <= b; ++n) choices.push_back(std::to_string(n));
        } else {
            choices.push_back(part);
        }
    }
    std::vector<std::string> out;
    for (const std::string& tail : expandPattern(pattern.substr(close + 1)))
        for (const std::string& c : choices) out.push_back(head + c + tail);
    // Keep the order of the first list outermost.
    std::vector<std::string> ordered;
    // out runs through the choices fastest: a1bx, a2bx, a1by, a2by. Stepping by the number of
    // choices picks 0, 2, then 1, 3. An empty list "{}" has no choices and yields no paths, and
    // the test avoids dividing by zero.
    const std::size_t tails = choices.empty() ? 0 : out.size() / choices.size();
    for (std::size_t c = 0; c < choices.size(); ++c)
        for (std::size_t t = 0; t < tails; ++t) ordered.push_back(out[t * choices.size() + c]);
    return ordered;
}

// Appends to entries without clearing it, so after a failure the entries of earlier lines are
// still there.
bool readInventory(const std::string& file, std::vector<assetEntry>& entries, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot open " + file;
        return false;
    }
    std::string text;
    int lineNo = 0;
    bool race = false;
    while (std::getline(in, text)) {
        ++lineNo;
        // The marker is itself a comment line, so it must be looked for before comments are
        // skipped.
        if (text.rfind("# ---- race art", 0) == 0) race = true;
        if (text.empty() || text[0] == '#') continue;
        std::istringstream fields(text);
        std::string pattern, format, size, flag;
        if (!(fields >> pattern >> format >> size)) {
            error = "line " + std::to_string(lineNo) + ": expected PATTERN FORMAT SIZE";
            return false;
        }
        assetEntry proto;
        proto.line = lineNo;
        proto.raceBlock = race;
        if (format == "png")
            proto.format = assetFormat::png;
        else if (format == "bmp")
            proto.format = assetFormat::bmp;
        else if (format == "jpg")
            proto.format = assetFormat::jpg;
        else if (format == "wav")
            proto.format = assetFormat::wav;
        else if (format == "dat")
            proto.format = assetFormat::dat;
        else if (format == "txt")
            proto.format = assetFormat::txt;
        else {
            error = "line " + std::to_string(lineNo) + ": unknown format " + format;
            return false;
        }
        if (!proto.picture()) {
            // Sounds and data files: "-" for any size, or an exact byte count.
            if (size != "-" && std::sscanf(size.c_str(), "%ld", &proto.bytes) != 1) {
                error = "line " + std::to_string(lineNo) + ": bad size " + size;
                return false;
            }
        } else if (size.rfind("<=", 0) == 0) {
            // "<=100x50" sets the flag and goes on as "100x50" to the check below.
            proto.bound = true;
            size = size.substr(2);
        }
        if (proto.picture() && (std::sscanf(size.c_str(), "%dx%d", &proto.width, &proto.height) != 2 ||
                                proto.width <= 0 || proto.height <= 0)) {
            error = "line " + std::to_string(lineNo) + ": bad size " + size;
            return false;
        }
        while (fields >> flag) {
            if (flag == "strip2")
                proto.strip2 = true;
            else if (flag == "swatch")
                proto.swatch = true;
            else if (flag == "blank")
                proto.blank = true;
            else if (flag == "shared")
                proto.shared = true;
            else {
                error = "line " + std::to_string(lineNo) + ": unknown flag " + flag;
                return false;
            }
        }
        // Entries are added only once the whole line has passed, so a bad flag leaves none of its
        // paths behind.
        for (const std::string& path : expandPattern(pattern)) {
            assetEntry e = proto;
            e.path = path;
            entries.push_back(e);
        }
    }
    return true;
}
