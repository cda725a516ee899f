#pragma once
// A headless engine for the targets whose readers load pictures or fonts
// (dummy video and audio drivers, a small window, its log in the scratch
// folder). Made once.

#include <string>

class hgeEngine;

namespace fuzzing {
hgeEngine* headlessEngine();
// Writes a plain white picture of that size to path (a font sheet, a box).
void writeBlankPicture(const std::string& path, int width, int height);
}  // namespace fuzzing
