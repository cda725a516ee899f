#pragma once
// What the season relies on from the application frame: the user folder, the
// save slot whose form-book files are kept, deleting a slot's files, the
// frame rate fixed at start-up and the race detail-capture option. The
// application sets these; until it does they hold working defaults.

// The user folder of the game options, ending in a separator. Paths under it
// are built as "%ssaves\...".
const char* userFolder();

// The save slot of the running game (names the form book's detail folder).
int formBookSlot();
void setFormBookSlot(int slot);

// Deletes every form-book detail file of the slot ("saves\fbr\<slot>\*.r").
void deleteSlotFiles(int slot);

// Frames a second the race runtime is stepped at; at least 1.
int calibratedFrameRate();
void setCalibratedFrameRate(int framesPerSecond);

// Whether every race's full detail is written to a detail file.
bool raceDetailCapture();
void setRaceDetailCapture(bool on);
