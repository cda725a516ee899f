#pragma once
// Whole files read into memory before anything is taken from them, and files
// written beside their target and renamed over it once complete, so a crash
// or a full disk never leaves half a file. Paths are host paths.

#include <cstdint>
#include <string>
#include <vector>

// False when the file cannot be read or is larger than maxSize bytes.
bool readFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes, long maxSize);
// False, leaving any old file as it was, when the file cannot be written.
bool writeFileReplacing(const std::string& path, const std::vector<std::uint8_t>& bytes);
