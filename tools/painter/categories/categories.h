#pragma once
// The interface categories, one function each listing its pictures.

#include "../pictures.h"

pictureList cursorPictures();
pictureList backdropPictures();
pictureList buttonPictures();
pictureList widgetPictures();
pictureList tablePictures();
pictureList chromePictures();
pictureList cellPictures();
pictureList iconPictures();
pictureList panelPictures();
