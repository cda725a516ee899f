#pragma once
// The frame loop and the screen dispatch.

#include <cstdint>

#include "gui/screen_setup.h"

extern bool busyBox;  // a new game's warm-up runs

bool frameMain();
void buildScreen();
void updateScreen();
void paintScreenBackdrop();
void playUiSounds();
void resetEnteredScreenHook(screenId screen);
// The message of the timed busy box drawn at the frame's end.
extern const char* busyText;
void actOnResult(screenId screen, std::int32_t result);  // the dispatch of an update result
