#pragma once
// Screen 13: the player's horses at work: training level, emphasis and
// special session per horse, one horse's training data, and a private
// gallop trial of two to thirty of his horses watched in the race view.

#include <cstdint>

#include "game_interface/day_views.h"
#include "gui/screen_setup.h"

// The spare programme day the gallop trial runs on, which the race view
// shows while a trial is set up.
extern meetingTable gallopMeetings;

void buildTrainingScreen();
// 0 to stay; 13 to build it again after a change; 16 or 33 to push; 900
// when a trial was set up.
screenId updateTrainingScreen();

// The selection as a fresh run of the program has it: no field, lead,
// horse shown, surface or distance chosen.
void resetTrainingSelection();

// Horses in the gallop field, counting only rows of the current list.
int gallopFieldCount();
// Furlongs the trial would run over: the chosen item of the distance list,
// none or an item the list lacks being its first.
int gallopFurlongs();
// The horse in the training data panel, 0 none.
int shownTrainingHorse();
// With countOnly the field's size; otherwise 1 when the trial was set up,
// else 0 after a message saying why not.
int startGallopTrial(bool countOnly);
