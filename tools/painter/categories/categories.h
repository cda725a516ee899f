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
pictureList horsePortraitPictures();
pictureList people1();
pictureList people2();
pictureList people3();
pictureList courses1();
pictureList courses2();
pictureList courses3();
pictureList cornerPictures();
