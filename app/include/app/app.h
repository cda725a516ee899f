#pragma once
// The program's shell: start-up, the loading frames, the engine callbacks
// and shutdown, with the process-wide state they share.

#include <cstdint>
#include <string>
#include <vector>

class hgeEngine;
class gfxImage;
struct gameSetup;

extern hgeEngine* pHge;
extern std::uint8_t displayMode;  // bd.i: 0 windowed, else full screen
extern std::int32_t screenWidth, screenHeight, screenBpp;
extern std::string userFolder;  // with a trailing separator
extern bool fileRaceShown;
extern bool loadingDone;
extern std::int32_t loadingStepCount;
extern gfxImage* loadingPicture;

// The folder the program runs in: the build's root above app/, or
// share/velmora3 beside bin/ when installed; empty when neither holds data/.
std::string findRunFolder(const std::string& programPath);
// The whole program; argv[0] locates the run folder. Returns the exit code.
int runProgram(int argc, char** argv);

// Start-up and shutdown.
void startUp();
void shutDown();
void makeUserFolders();
void readDisplayMode();
bool writeDisplayMode();
// genset.idx over the set-up block; fromStart false is the new-game
// defaults' call (sound and tips options cleared).
void readGameSetup(bool fromStart);
// The GUI and tip texts; a missing file ends the program naming it.
void loadInterfaceTexts();
void loadingStep();
void endGame();

// Engine callbacks.
bool onFrame();
bool onExitRequest();
bool onGfxRestore();

// Set by a termination signal; the next frame quits.
extern volatile int terminationRequested;
void installTerminationHandler();
