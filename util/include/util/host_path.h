#pragma once
// The game writes its paths in one style (".\data\1\horses.dat",
// "%ssaves\bd.i"); hostPath turns such a path into one this system opens.

#include <string>

// Every backslash becomes a slash; letter case is kept exactly.
std::string hostPath(const char* path);

// The user folder: "velmora 3/" under $XDG_DATA_HOME, else under
// ~/.local/share, with a trailing separator. Falls back to "./" when neither
// variable is set.
std::string defaultUserFolder();
