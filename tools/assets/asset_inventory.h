#pragma once
// The picture inventory (tools/assets/inventory.txt): every picture file the
// program opens, as lines of a path pattern, a format, a size or bound and
// flags. Read by the inventory test and by the contact sheets.

#include <string>
#include <vector>

enum class assetFormat { png, bmp, jpg, wav, dat, txt };

struct assetEntry {
    bool picture() const { return format == assetFormat::png || format == assetFormat::bmp || format == assetFormat::jpg; }

    std::string path;  // relative to the run folder
    assetFormat format = assetFormat::png;
    int width = 0, height = 0;  // pictures
    long bytes = -1;            // sounds and data: exact size, -1 any
    bool bound = false;   // the size is an upper bound
    bool strip2 = false;  // two-state vertical strip
    bool swatch = false;  // silks with the main colour at (8, 7)-(11, 9)
    bool blank = false;   // may be one flat colour
    bool shared = false;  // may have the pixels of another shared picture
    int line = 0;         // line number in the file
    bool raceBlock = false;  // listed after the race art marker
};

// Expands "{1-3,7}" lists in every combination, in order.
std::vector<std::string> expandPattern(const std::string& pattern);

// Reads the inventory; false with a message on the first malformed line.
bool readInventory(const std::string& file, std::vector<assetEntry>& entries, std::string& error);
