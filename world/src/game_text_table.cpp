/*
 * Holds the numbered game texts, read from the current schedule's file so that a text's number is
 * its line's position counted from 0.
 */
#include "world/game_text_table.h"

#include "util/text_format.h"
#include "world/data_file_reader.h"
#include "world/fatal_error.h"
#include "world/game_options.h"
#include "world/game_world.h"

gameTextTable theGameTexts;

bool gameTextTable::addText(const char* text) {
    if (filled >= capacity) return false;
    texts[filled] = text ? text : "";
    ++filled;
    return true;
}

// The pointer leads into the table's own string, so it must not be kept across clear().
const char* gameTextTable::gameText(int n) const {
    if (n < 0 || n >= filled) return missingText;
    return texts[n].c_str();
}

void gameTextTable::clear() {
    for (int i = 0; i < filled; ++i) {
        texts[i].clear();
        // clear() alone may keep the string's storage; this asks for it back.
        texts[i].shrink_to_fit();
    }
    filled = 0;
}

void loadTranslations() {
    char path[50];
    formatText50(path, ".\\data\\translat_%i.dat", theWorld.schedule);
    dataFileReader reader(theGameOptions.textMode == 1);
    if (!reader.open(path, "rb")) fatalError("Can't get translation text file!");
    // A table left from an earlier game would shift every number.
    theGameTexts.clear();
    char line[dataFileReader::lineBufferSize];
    while (reader.readLine(line, false)) {
        // A full table ends the load, and the remaining lines are left unread.
        if (!theGameTexts.addText(line)) break;
    }
}
