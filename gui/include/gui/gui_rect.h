#pragma once
// A rectangle of the toolkit: (left, top, right, bottom) in pixels.

#include <cstdint>

struct guiRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};
