#pragma once
// Drives one writer against crashes and a full disk: the writer is given a
// file and one of two contents (0 or 1) and must replace the file whole.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace file_safety {

using bytes = std::vector<std::uint8_t>;

struct writerUnderTest {
    std::filesystem::path file;      // the file the game reads back
    std::function<bool(int)> write;  // writes content 0 or 1; false on failure
    bytes contents[2];               // what each write leaves in the file
};

// In a child, writes the two contents alternately until killed; SIGKILL at
// `kills` seeded random moments. Returns a description of the first kill
// after which the file was not exactly one of the contents, or a file the
// game would read was left beside it (one that was not there before the
// writes); "" when every kill left it whole.
std::string killWhileWriting(const writerUnderTest& w, int kills, std::uint32_t seed);

// With the file holding content 0, writes content 1 in a child whose file
// size limit is below content 1 (SIGXFSZ ignored). "" when the write reported
// failure and the file still holds content 0 with no temporary left.
std::string writeOnFullDisk(const writerUnderTest& w);

bytes fileBytes(const std::filesystem::path& path);

}  // namespace file_safety
