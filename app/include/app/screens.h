#pragma once
// Every screen's build and update, and the pieces the dispatch shares.

#include <cstdint>
#include <string>

#include "gui/screen_setup.h"

// Screen 1 and 6.
void setNewGameDefaults();
void buildSplashScreen();
bool calibrateFrameRate();
void resetCalibration();
std::int32_t updateSplashScreen();
extern int raceFrameRateCopy;
extern bool optionsBoxShown;

// Title, credits, player settings.
void buildTitleScreen();
std::int32_t updateTitleScreen();
void buildCreditsScreen();
void buildSetupScreen();
std::int32_t updateSetupScreen();

// New-game options, season's end.
void buildNewGameScreen();
std::int32_t updateNewGameScreen();
// Slot n's game files and form-book detail files (the season layer's own
// deleteSlotFiles removes only the latter).
namespace velmoraApp {
void deleteSlotFiles(std::int32_t slot);
}
using velmoraApp::deleteSlotFiles;
void buildEndOfDayScreen();
std::int32_t updateEndOfDayScreen();
std::int32_t trainerLeaguePosition(std::int32_t a, std::int32_t b);

// New day, office, continuing and next day.
void newDayStep();
void resetOfficePanels();
void dayStartStep();     // screen 9
void continueRaceDay();  // screen 35
void buildOfficeScreen();
std::int32_t updateOfficeScreen();
void drawTrainerMenu();
bool unnamedHorseBlocks();
bool notedHorseRunsToday();
extern std::int32_t selectedMeeting;
extern bool courseVariantShown, diaryOpened, breedingSeen, newsOpened;
extern std::int32_t stableTableScroll, raceCardScroll;
extern std::int32_t rowHorse[200], rowJockey[200];

// Office panels.
void drawStableTable();
void drawTodaysMeetings();
void drawRaceCardTable(std::int32_t x, std::int32_t y, const char* caption, std::int32_t columns,
                       std::int32_t flag);
// A race's heading row on the card: "time title   For fillies.  (n runners)",
// the conditions left out when the race has none.
std::string raceHeadingText(const char* time, const char* title, const char* sexText,
                            const char* runners);

extern int (*calibrationFpsReader)();  // tests read their own rates
