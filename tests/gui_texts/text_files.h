#pragma once
// Reading the shipped text files as the game does (lines cut at CR LF) and
// the declarations of their sources: which numbers are unused and which
// texts are formats taking which values.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

// The lines of a CR LF file, line ends cut. lineEndsOk is cleared when a
// line feed comes without its carriage return, a lone carriage return
// appears or the last line has no line end.
std::vector<std::string> crLfLines(const std::string& bytes, bool* lineEndsOk);

struct textDeclarations {
    std::set<int> unused;
    // number -> kinds of the values a format takes ("n", "s", "f"), or
    // {"sign"} for the per-cent sign itself
    std::map<int, std::vector<std::string>> formats;
};
textDeclarations readDeclarations(const std::filesystem::path& source);

// The conversion letters of a printf format ("%%" left out); false when a
// "%" starts no conversion.
bool formatConversions(const std::string& text, std::string* letters);
