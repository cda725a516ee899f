#pragma once
// The last form-book search, shared by the horse data, form-book query,
// auction and form-card viewer screens. Its four filters are the toolkit's
// formFilters, so the screen history saves and restores them with each entry.

#include <cstdint>
#include <vector>

#include "gui/screen_setup.h"

struct formSearchState {
    int foundCount = 0;  // cards found by the last search
    // Search index of each table row (row j's card); grows with the cards found.
    std::vector<std::int32_t> searchIndex;
    char commentText[300] = {};  // the running comment shown as a tooltip
    // The found card the form-card viewer opens on for a horse-name query; 0 the newest.
    int resultNumber = 0;
};

inline formSearchState theFormSearch;

// The filters live in formFilters: position 0 none, 1 won, 2 placed,
// 3 unplaced; distance in furlongs, 0 none; race type 0..9 as in the form
// book; discipline 1 flat, 2 jumps.
inline formFilterSet& formSearchFilters() { return formFilters; }
