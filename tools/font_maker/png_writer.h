#pragma once
// Writes an image of white pixels whose alpha is the given coverage as an RGBA PNG.

#include <cstdint>
#include <string>
#include <vector>

// Returns false (and leaves no file) when the file cannot be written.
bool writeWhiteAlphaPng(const std::string& path, int width, int height,
                        const std::vector<std::uint8_t>& alpha);
