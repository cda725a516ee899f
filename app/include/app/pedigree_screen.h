#pragma once
// Screen 49: a horse's three generations of ancestors, and the chosen
// ancestor's panel and feature wins.
//
// The horse comes from a breeding stock or the public stud when a stud
// trainer is given (screenParams: personId the trainer row, horseId the
// breeding id), from a saved-horse table while that source is set, else it
// is the live horse screenParams.horseId. The history context keeps the
// source: value 1 the live horse, 2 the chosen ancestor (generation x 10 +
// position), 3 and 4 the stud trainer and breeding id.

#include <cstdint>

void buildPedigreeScreen();
std::int32_t updatePedigreeScreen();

// Set while horses read from exported files are shown: no ancestor is
// looked up in a breeding stock, and none opens the horse data screen.
extern bool kitViewMode;

// The horse list's saved-horse table as the source (on false: none), set
// before the screen is entered without a horse in screenParams; a horse
// given there ends it.
struct pedigreeSavedSource {
    bool on = false;
    std::int32_t group = 0;
    bool secondList = false;
    std::int32_t entry = 0;
};
void setPedigreeSavedSource(const pedigreeSavedSource& source);

// Where the ancestor of a bullet id sits in the horse's pedigree list
// (generation, 1-based entry), 0 entry when the slot is empty.
struct pedigreeSlot {
    std::int32_t generation = 0, entry = 0;
};
pedigreeSlot pedigreeSlotOf(std::int32_t bulletId);
// The chosen ancestor's bullet id, 0 none.
std::int32_t chosenAncestorOf();
