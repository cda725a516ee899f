/*
 * Turns a fixed ladder of betting prices into the forms the program shows and calculates with.
 * build must run before the plain, joint, fav and values arrays are read; it fills them from the
 * fractional texts. decimalText needs no build, since it reads its own constant table. A cell
 * number means the same price in every table, so the two text tables must be changed together.
 */
#include "world/odds_ladder.h"

#include <cstring>

#include "util/text_format.h"
#include "world/data_file_reader.h"
#include "world/fatal_error.h"

namespace {
// Prices never fall as the cell rises, but some repeat: cells 17 to 19 are all evs, and 33/1 and
// 66/1 also fill several cells. A price text therefore does not identify one cell.
const char* const ladderTexts[oddsLadder::cellCount + 1] = {
    "",     "1/20", "1/10", "1/8",  "1/7",   "1/6",  "1/5",  "1/4",  "1/3",   "1/2",
    "8/15", "4/7",  "8/13", "4/6",  "8/11",  "4/5",  "10/11", "evs", "evs",   "evs",
    "11/10", "5/4", "11/8", "6/4",  "13/8",  "7/4",  "15/8", "2/1",  "9/4",   "5/2",
    "11/4", "3/1",  "10/3", "7/2",  "4/1",   "9/2",  "5/1",  "11/2", "6/1",   "13/2",
    "7/1",  "15/2", "8/1",  "9/1",  "10/1",  "11/1", "12/1", "14/1", "16/1",  "18/1",
    "20/1", "25/1", "28/1", "33/1", "33/1",  "40/1", "50/1", "66/1", "66/1",  "66/1",
    "100/1"};

// Each entry is the fraction plus the stake of 1, often cut to two decimals: 11/8 in cell 22 is
// 2.375, and 4/6 in cell 13 is 1.66.
const char* const decimalTexts[oddsLadder::cellCount + 1] = {
    "",      "1.05", "1.1",  "1.125", "1.14", "1.16", "1.2",  "1.25", "1.33",  "1.5",
    "1.53",  "1.57", "1.61", "1.66",  "1.72", "1.8",  "1.9",  "2.0",  "2.0",   "2.0",
    "2.1",   "2.25", "2.375", "2.5",  "2.625", "2.75", "2.875", "3.0", "3.25", "3.5",
    "3.75",  "4.0",  "4.33", "4.5",   "5.0",  "5.5",  "6.0",  "6.5",  "7.0",   "7.5",
    "8.0",   "8.5",  "9.0",  "10.0",  "11.0", "12.0", "13.0", "15.0", "17.0",  "19.0",
    "21.0",  "26.0", "29.0", "34.0",  "34.0", "41.0", "51.0", "67.0", "67.0",  "67.0",
    "101.0"};
}  // namespace

const char* oddsLadder::decimalText(int cell) {
    return isCell(cell) ? decimalTexts[cell] : decimalTexts[0];
}

void oddsLadder::build() {
    for (int cell = 0; cell <= cellCount; ++cell) {
        const char* text = ladderTexts[cell];
        copyTextBounded(plain[cell], textSize, text);
        // Cell 0 stands for no price, so it gets no suffix and no division.
        if (cell == 0) {
            joint[0][0] = '\0';
            fav[0][0] = '\0';
            values[0] = 0.0f;
            continue;
        }
        formatTextBounded(joint[cell], textSize, "%sjf", text);
        formatTextBounded(fav[cell], textSize, "%sf", text);
        const char* slash = std::strchr(text, '/');
        // Only evs has no slash, and it pays 1 to 1.
        if (slash == nullptr) {
            values[cell] = 1.0f;
            continue;
        }
        // The text still holds the slash and denominator here, so decimalValue has to stop at the
        // first non-digit. For 11/8 the halves are 11 and 8, giving 1.375.
        int numerator = decimalValue(text);
        int denominator = decimalValue(slash + 1);
        if (numerator == 0 || denominator == 0) fatalErrorRef("getOdds'0'item. cell:", cell);
        values[cell] = static_cast<float>(numerator) / static_cast<float>(denominator);
    }
}
