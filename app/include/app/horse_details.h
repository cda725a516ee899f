#pragma once
// One horse presented from a horseView record, shared by the horse data,
// office, auction, breeding, form-book query and pedigree screens. Each
// draws once, in a screen's build, into its widgets and canvas; none
// changes the game.

#include <cstddef>
#include <cstdint>

struct horseView;

// The record the panel reads when a screen passes none.
extern horseView sharedHorseView;

// Ids the panel creates on the calling screen.
inline constexpr std::int32_t horseDetailsRenameBox = 2;   // input box
inline constexpr std::int32_t horseDetailsPedigree = 100;  // image button
inline constexpr std::int32_t horseDetailsTable = 9;       // frame table

// The panel at (x, y): portrait, values and breeding block; answers the y
// of the line below it. view null reads sharedHorseView, tableId 0 means
// table 9; frameRows 0 gives the frame its usual height, else that many
// 9-pixel rows (a screen with other panels below, or a taller block).
std::int32_t drawHorseDetails(std::int32_t x, std::int32_t y, bool showWeight, bool breedingMode,
                              const horseView* view, bool noRename, std::int32_t tableId,
                              std::int32_t frameRows = 0);

// Whether sharedHorseView may take a new name now: the horse still has the
// placeholder name and today is the season's start day.
bool renameAllowed();

// The header with sharedHorseView's name and its trainer's and career
// lines; raceFromFile tells that the race in view comes from a race file,
// whose horses show no age.
void drawHorseTitle(bool raceFromFile);

// The form bars at (x, y); 0 for either means the default (1, 67).
void drawHorseStats(std::int32_t x, std::int32_t y);

// "date (course) title" of the horse's first entry in discipline's view;
// answers whether that race is today. The horse must have an entry.
bool horseNextEntryText(const horseView& view, int discipline, char* out, std::size_t size);

// "value/rating" of the horse in discipline, "-" for either that has none.
void horseRatingsText(const horseView& view, int discipline, char* out, std::size_t size);
