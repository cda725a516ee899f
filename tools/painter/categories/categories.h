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
// A jockey's head and shoulders in silks and cap over the weighing room's
// panelling, in an 80x100 box (the portraits' drawing, for other scenes).
void drawJockeyBust(cairo_t* cr, paintRandom& rnd, const char* name);
