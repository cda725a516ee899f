#pragma once
// The painter's pictures: each is a path under the run folder, a size and a
// drawing function; the pictures are grouped in categories, one painter run
// per category.

#include <functional>
#include <string>
#include <vector>

#include "painter/canvas.h"
#include "painter/random.h"

struct pictureSpec {
    std::string path;  // relative to the run folder, e.g. "gfx/buttons/10.png"
    int width;
    int height;
    std::function<void(paintCanvas&, paintRandom&)> draw;
};
using pictureList = std::vector<pictureSpec>;

struct categorySpec {
    const char* name;
    pictureList (*pictures)();
};
const std::vector<categorySpec>& allCategories();

// The source checkout (data files the drawings read, such as names).
const std::string& sourceRoot();
