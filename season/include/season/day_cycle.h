#pragma once
// A game day runs race by race over today's meetings; when every meeting has
// run all its races the day is closed (every horse, stud horse, jockey,
// trainer and stable updated, weekly costs, a stable's illness) and the game
// moves to the next day with its leaders announced.

// After each processed race, in this order: chooseNextMeeting, then
// closeDayIfFinished and, when that answers true, advanceDay.
// True when it moved to a meeting that lags behind.
bool chooseNextMeeting();
void switchFromFinishedMeeting();
// True when the day was closed (dailyWorldUpdate has run).
bool closeDayIfFinished();
void dailyWorldUpdate();
void advanceDay();
void announceLeaders();
// Forgets the leaders announced, so that a new game announces its own.
void resetAnnouncedLeaders();
// Replaces name n (1..10326) of the name store with its own copy of text.
bool setStoredName(int n, const char* text);
