#include "race_art.h"
std::vector<racePicture> raceMinimapPictures(const std::string&) { return {}; }
