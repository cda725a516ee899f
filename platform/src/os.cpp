// Folders, listings, deleting, error boxes and the date, over the C++
// library and SDL.

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/os.h"
#include "util/host_path.h"

namespace fs = std::filesystem;

// Wraps file system, message box and clock services in plain calls that report trouble by their
// results. The file system calls take an error_code, so a failed operation gives false, an empty
// or shorter list, or the current folder "./" instead of an exception. Paths given by callers pass
// through hostPath before they reach the library.
std::string makeUserFolder() {
    std::string folder = defaultUserFolder();
    std::error_code error;
    fs::create_directories(fs::path(folder), error);
    if (error || !fs::is_directory(fs::path(folder), error)) return "./";
    return folder;
}

bool createFolder(const char* path) {
    if (path == nullptr || *path == '\0') return false;
    std::error_code error;
    // True only when this call made the folder: one that already exists gives false, and so does a
    // missing parent, since just the last level is created.
    return fs::create_directory(fs::path(hostPath(path)), error);
}

namespace {

// Wildcard match: "*" any run of characters, "?" one character.
bool wildcardMatch(const char* pattern, const char* name) {
    // These remember the latest "*" and where in the name its run currently ends. On a mismatch
    // the run grows by one character and matching resumes after the star. For "a*c" and "abcc",
    // the star first takes "b", then "bc", and the last "c" matches.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*name != '\0') {
        if (*pattern == '*') {
            star = pattern++;
            resume = name;
        } else if (*pattern == '?' || *pattern == *name) {
            ++pattern;
            ++name;
        } else if (star != nullptr) {
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    return *pattern == '\0';
}

}  // namespace

std::vector<folderEntry> listFolder(const char* pattern) {
    std::vector<folderEntry> entries;
    if (pattern == nullptr || *pattern == '\0') return entries;
    std::string path = hostPath(pattern);
    std::string::size_type slash = path.rfind('/');
    fs::path folder = slash == std::string::npos ? fs::path(".")
                      : slash == 0               ? fs::path("/")
                                                 : fs::path(path.substr(0, slash));
    std::string filePattern = slash == std::string::npos ? path : path.substr(slash + 1);
    std::error_code error;
    fs::directory_iterator it(folder, error), end;
    for (; !error && it != end; it.increment(error)) {
        // Errors on one entry are kept apart from the iterator's, so an unreadable file is skipped
        // or listed with size 0 while the listing goes on. An iterator error ends the loop with
        // what was found so far.
        std::error_code entryError;
        if (!it->is_regular_file(entryError)) continue;
        std::string name = it->path().filename().string();
        if (!wildcardMatch(filePattern.c_str(), name.c_str())) continue;
        std::uintmax_t size = it->file_size(entryError);
        entries.push_back({name, entryError ? 0 : static_cast<std::uint64_t>(size)});
    }
    // Name order ignoring letter case, as listings show names to people;
    // names that differ only in case keep their byte order.
    auto folded = [](const std::string& name) {
        std::string lower = name;
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return lower;
    };
    std::sort(entries.begin(), entries.end(),
              [&folded](const folderEntry& a, const folderEntry& b) {
                  std::string x = folded(a.name), y = folded(b.name);
                  return x != y ? x < y : a.name < b.name;
              });
    return entries;
}

bool deleteFile(const char* path) {
    if (path == nullptr || *path == '\0') return false;
    std::error_code error;
    fs::path file(hostPath(path));
    // fs::remove would also delete an empty folder, so folders are turned away first. A file that
    // doesn't exist gives false too.
    if (fs::is_directory(file, error)) return false;
    return fs::remove(file, error);
}

namespace {

// SDL's dummy and offscreen drivers show nothing to a user, so they count as no display whatever
// else is set. An empty DISPLAY or WAYLAND_DISPLAY counts as unset.
bool displayAvailable() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && (std::string(driver) == "dummy" || std::string(driver) == "offscreen"))
        return false;
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && *x != '\0') || (wayland != nullptr && *wayland != '\0');
}

}  // namespace

void showErrorBox(const char* text, const char* caption) {
    const char* body = text != nullptr ? text : "";
    const char* title = caption != nullptr ? caption : "";
    // The text goes to stderr and is flushed before the box opens, because the box blocks until it
    // is closed and may not appear at all.
    std::fprintf(stderr, "%s: %s\n", title, body);
    std::fflush(stderr);
    if (displayAvailable()) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, body, nullptr);
}

systemDateTime systemTimeUtc() {
    using namespace std::chrono;
    // The clock is read once, so the seconds and the milliseconds describe the same moment.
    system_clock::time_point now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    systemDateTime result;
    // The C library counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1. The
    // day of the week stays as it is, with 0 for Sunday.
    result.year = parts.tm_year + 1900;
    result.month = parts.tm_mon + 1;
    result.day = parts.tm_mday;
    result.dayOfWeek = parts.tm_wday;
    result.hour = parts.tm_hour;
    result.minute = parts.tm_min;
    result.second = parts.tm_sec;
    result.milliseconds =
        static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return result;
}
