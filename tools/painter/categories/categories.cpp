#include "categories.h"

const std::vector<categorySpec>& allCategories() {
    static const std::vector<categorySpec> list = {
        {"cursors", cursorPictures},
        {"backdrops", backdropPictures},
    };
    return list;
}
