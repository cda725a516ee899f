#include "categories.h"

const std::vector<categorySpec>& allCategories() {
    static const std::vector<categorySpec> list = {
        {"cursors", cursorPictures},
        {"backdrops", backdropPictures},
        {"chrome", chromePictures},
        {"buttons", buttonPictures},
        {"widgets", widgetPictures},
        {"tables", tablePictures},
        {"cells", cellPictures},
        {"icons", iconPictures},
        {"panels", panelPictures},
    };
    return list;
}
