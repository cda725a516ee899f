#pragma once
// Operating-system services the program needs beside the engine: the user
// folder, folders and their listings, deleting files, a system-modal error
// box, the date and time, and the millisecond timer. Paths may be written
// with "\" as separator; they open the same files with "/".

#include <cstdint>
#include <string>
#include <vector>

// Creates the user folder (and any missing parent) and returns it with a
// trailing separator; "./" when it cannot be made.
std::string makeUserFolder();

// Creates one folder; false when it cannot be made (an existing folder
// also answers false, and callers ignore the result).
bool createFolder(const char* path);

struct folderEntry {
    std::string name;  // file name without its folder
    std::uint64_t size = 0;
};

// The files (not folders) matching a pattern such as "exports\horses\*.rac":
// the folder part is taken as is, the last part may hold "*" and "?"
// (matched case-sensitively, as the files system is). Sorted by name with
// letter case ignored; empty when the folder is missing.
std::vector<folderEntry> listFolder(const char* pattern);

// Deletes one file; false when it did not exist or could not be removed.
bool deleteFile(const char* path);

// A system-modal error box with an error icon. The text always goes to
// standard error too; the box shows only where a display is available.
void showErrorBox(const char* text, const char* caption);

struct systemDateTime {
    int year = 0, month = 0, day = 0;  // month 1..12, day 1..31
    int dayOfWeek = 0;                 // 0 Sunday
    int hour = 0, minute = 0, second = 0, milliseconds = 0;
};

// The current date and time in UTC.
systemDateTime systemTimeUtc();

// Milliseconds since an arbitrary start; wraps after about 49.7 days.
std::uint32_t systemMilliseconds();
