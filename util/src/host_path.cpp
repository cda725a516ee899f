/*
 * Turns backslashes into forward slashes and builds the user's data folder, ending in a slash,
 * from the environment.
 */
#include "util/host_path.h"

#include <cstdlib>

std::string hostPath(const char* path) {
    std::string out = path ? path : "";
    for (char& c : out) {
        if (c == '\\') c = '/';
    }
    return out;
}

std::string defaultUserFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base;
    // Only an absolute path counts; an empty or relative one falls through to HOME.
    if (xdg != nullptr && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || home[0] == '\0') return "./";
        base = std::string(home) + "/.local/share";
    }
    if (base.back() != '/') base += '/';
    return base + "velmora 3/";
}
