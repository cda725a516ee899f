#pragma once
// The interface categories, one function each listing its pictures.

#include "../pictures.h"

pictureList cursorPictures();
pictureList backdropPictures();
