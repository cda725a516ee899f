#pragma once
// Screen 17: the region's racecourses: the list, and for the chosen course
// its facts, plan and picture, its records by distance, the region's best
// times and its fixtures in the programme.

#include "gui/screen_setup.h"

void buildRacecoursesScreen();
// 0 to stay; 17 after any change (built again); 16 for a record holder.
screenId updateRacecoursesScreen();
// A new visit starts on the course given, its list and main layout.
void resetRacecoursesState();

// The course shown (0 none), its layout (0 main, 1 linked) and the listed
// range of course ids.
int racecoursesShownCourse();
int racecoursesLayout();
void racecoursesListRange(int& first, int& last);
