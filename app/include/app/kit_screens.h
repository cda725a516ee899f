#pragma once
// The race construction kit (screens 59 to 62): exported horses and race
// files shown, edited and raced outside any game. Entering the kit makes a
// game of its own, so the horses read from files never land in a player's
// world; closing the kit destroys it.

#include <cstdint>
#include <string>
#include <vector>

#include "app/pedigree_screen.h"
#include "game_interface/form_views.h"

inline constexpr int kitHorseLimit = 2000;
inline constexpr int kitNoteLineLimit = 30;
inline constexpr int kitNoteLineLength = 200;
inline constexpr int kitRaceNotesCapacity = 4000;
// Rating box values that act on every listed horse and clear its record.
inline constexpr int kitAllUnrated = 998;
inline constexpr int kitAllRated51 = 999;

struct raceKitState {
    int kitHorseCount = 0;
    std::uint8_t kitLeagueMode = 1;  // 1 league races, 0 game races
    int kitLoadError = 0;
    int kitChosenFile = 0;          // row of the chosen race file, 0 none
    std::string kitChosenFileName;  // its name, kept while the list is rebuilt
    bool kitRaceLoaded = false;
    formCardView kitRaceRecord;
    char kitRaceNotes[kitRaceNotesCapacity] = {};
    std::string kitSoundPath;
    std::vector<std::string> kitNoteLines;  // at most kitNoteLineLimit
    int kitChosenHorse = 0, kitChosenRow = 0;
    int kitTrainerFilter = 0;  // index into kitTrainers, 0 all
    // The file each horse slot 1..kitHorseCount was read from.
    std::vector<std::string> kitHorseFiles;
    // The trainer rows of the kit's horses, in order of first appearance.
    std::vector<int> kitTrainers;
    int raceFilesScroll = 0, runnersScroll = 0, trainersScroll = 0, horsesScroll = 0;
    int raceFilesSort = 0, horsesSort = 0;
};

extern raceKitState theRaceKit;
// kitViewMode, set while horses or races read from exported files are shown,
// is the pedigree screen's (app/pedigree_screen.h).

// Entering and leaving: the kit's own game (the set-up's schedule, nobody
// playing, no warm-up) and its teardown back to the title.
bool enterRaceKit();
void leaveRaceKit();
// The kit's state dropped as any game ends (endGame calls it).
void forgetRaceKit();
bool raceKitGameRunning();

// The dispatcher's hooks.
void resetRaceKit();  // before the kit page
void newKitRace();    // entering screen 60
void resetKitRace();  // entering screen 61

// Files of the user folder's exports.
int countExportedHorses();
int countLeagueRaceFiles();
// A race file of the current mode's folder; false (kitLoadError set, the
// loaded race, notes and sound path kept) when it is refused.
bool loadRaceFile(const char* name);
void loadRaceNotes(const char* name);
void freeLeagueRaceNotes();
// The name with its extension replaced ("a.rac" -> "a.notes").
std::string kitSiblingName(const std::string& name, const char* extension);

// Horse-file edits of screen 62, each rewriting the horse's file.
enum class kitEditResult { done, badName, unchanged, failed };
kitEditResult setKitHorseRating(int slot, int value);
kitEditResult setKitTrainerName(int slot, const char* name);
// summary.txt of the listed horses; false when nothing was written (no
// horses, or the file could not be written: failed says which).
bool writeKitSummary(bool& failed);
// The trainer row of kit horse slot n, 0 none.
int kitHorseTrainer(int slot);
// The slots listed on screen 62 under the trainer filter.
std::vector<int> kitListedHorses();

// The kit's screens.
void buildRaceConstructionKit();
std::int32_t updateRaceConstructionKit();
void buildKitNewRaceScreen();
std::int32_t updateKitNewRaceScreen();
void buildKitRaceFilesScreen();
std::int32_t updateKitRaceFilesScreen();
void buildKitHorsesScreen();
std::int32_t updateKitHorsesScreen();
// Screen 61's 900: the loaded race into the race view.
bool watchKitRace();
