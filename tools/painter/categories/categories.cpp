/*
 * Pairs each category's name with the function that lists its pictures, and hands out the table by
 * reference. The functions are stored, not called, so building the table draws nothing.
 */
#include "categories.h"

const std::vector<categorySpec>& allCategories() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const std::vector<categorySpec> list = {
        {"cursors", cursorPictures},
        {"backdrops", backdropPictures},
        {"chrome", chromePictures},
        {"corners", cornerPictures},
        {"buttons", buttonPictures},
        {"widgets", widgetPictures},
        {"tables", tablePictures},
        {"cells", cellPictures},
        {"icons", iconPictures},
        {"panels", panelPictures},
        {"horses", horsePortraitPictures},
        {"people1", people1},
        {"people2", people2},
        {"people3", people3},
        {"courses1", courses1},
        {"courses2", courses2},
        {"courses3", courses3},
    };
    return list;
}
