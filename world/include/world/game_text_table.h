#pragma once
// Every user-visible text of the racing world is a numbered line of the
// schedule's text file ".\data\translat_%i.dat"; the table answers a text by
// its number.

#include <array>
#include <string>

class gameTextTable {
public:
    static constexpr int capacity = 1083;  // texts 0..1082
    static constexpr const char* missingText = "ERROR: Missing loc_text item!";

    // Stores a copy in the next slot; false once the table is full.
    bool addText(const char* text);

    // The text of slot n, or the missing-text literal (never null).
    const char* gameText(int n) const;

    void clear();
    int count() const { return filled; }

private:
    std::array<std::string, capacity> texts;
    int filled = 0;
};

extern gameTextTable theGameTexts;

// Shorthand for theGameTexts.gameText(n).
inline const char* gameText(int n) { return theGameTexts.gameText(n); }

// Fills theGameTexts from the current schedule's file; a missing file is fatal.
void loadTranslations();
