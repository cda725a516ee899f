#pragma once
// The step table the race view and the race runtime read while a race runs,
// and the fills behind gameEngine's race control.

#include <cstdint>

#include "race/race_runtime.h"

struct meetingTable;

// Fills the table for today's current race; false, the table untouched,
// when there is none.
bool loadRaceStepTable(raceStepTable& table, meetingTable& meetings);
// Meeting and race 0 fill it with no race.
void fillRaceStepTable(raceStepTable& table, meetingTable* meetings, int meeting, int race);
// Step s of every runner of the live race; the line step also takes the
// winner's time.
void copyRaceStep(raceStepTable& table, int step);
// Engine effort levels 0..6+ to the effort classes 1..5.
void mapRunnerState(std::uint8_t& effort);
