#pragma once
// The race pictures' categories: each a list of files under the run folder
// with the function that draws them.

#include <functional>
#include <string>
#include <vector>

#include "painter/canvas.h"
#include "painter/random.h"

struct racePicture {
    std::string path;
    int width, height;
    std::function<void(paintCanvas&, paintRandom&)> draw;
};

std::vector<racePicture> raceFramePictures(const std::string& category);
std::vector<racePicture> raceSceneryPictures();
std::vector<racePicture> raceMinimapPictures(const std::string& sourceRoot);
std::vector<racePicture> raceSheetPictures();
// offs.dat, bo.dat and so.dat into the run folder; false when one cannot be written.
bool writeRaceTables(const std::string& runFolder);
