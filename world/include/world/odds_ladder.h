#pragma once
// The bookmaker's ladder of 60 fractional prices from "1/20" to "100/1".
// A price is a cell 1..60; cell 0 is the empty price of a one-horse race.

class oddsLadder {
public:
    static constexpr int cellCount = 60;
    static constexpr int textSize = 9;  // a styled text with its terminator

    // Builds the texts and values; a text whose numerator or denominator
    // reads as 0 is fatal.
    void build();

    float value(int cell) const { return isCell(cell) ? values[cell] : 0.0f; }
    const char* plainText(int cell) const { return isCell(cell) ? plain[cell] : plain[0]; }
    const char* favouriteText(int cell) const { return isCell(cell) ? fav[cell] : fav[0]; }
    const char* jointText(int cell) const { return isCell(cell) ? joint[cell] : joint[0]; }
    static const char* decimalText(int cell);

private:
    static bool isCell(int cell) { return cell >= 0 && cell <= cellCount; }

    float values[cellCount + 1] = {};
    char plain[cellCount + 1][textSize] = {};
    char joint[cellCount + 1][textSize] = {};
    char fav[cellCount + 1][textSize] = {};
};
