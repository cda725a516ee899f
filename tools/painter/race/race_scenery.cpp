#include "race_art.h"
std::vector<racePicture> raceSceneryPictures() { return {}; }
