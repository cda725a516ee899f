#pragma once
// Screen 22: the current player mates a mare with a stallion from his own
// breeding stock and, on request, the public stud, for the stud fee.

#include <cstdint>
#include <string>

// A horse of this screen: 1..n entry n of the player's breeding stock,
// firstPublicStud + k horse k of the public stud.
inline constexpr std::int32_t firstPublicStud = 10000;
// What a drop-down holds.
inline constexpr std::int32_t breedingListCapacity = 100;

void buildBreedingScreen();
std::int32_t updateBreedingScreen();

// What the screen shows, for the screen's tests and the pedigree's return.
struct breedingChoice {
    std::int32_t firstParent = 0;   // the mare side
    std::int32_t secondParent = 0;  // the stallion side
    std::int32_t mareCount = 0, stallionCount = 0;
    std::int32_t mareChoice = 0, stallionChoice = 0;
    std::int64_t fees = 0;
    std::int32_t featureWinsHorse = 0;
    bool includeNonOwned = false;
};
breedingChoice breedingChoiceOf();
// The stud horse id of item n (1..count) of drop-down 1 (mares) or 2.
std::int32_t breedingListItem(std::int32_t list, std::int32_t n);
// Forgets the pair, the feature-wins table and the public-stud choice.
void resetBreedingScreen();
// Column 9's text: a breeding indicator from its fifteenth character to
// the first full stop after it without the blanks around it, or the whole
// text when it has none there.
std::string breedingIndicatorCell(const char* text);
