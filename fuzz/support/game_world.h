#pragma once
// A whole game for the readers that take their file into a running game
// (race files): the UK world built from the shipped data in the source
// folder, with one player and a scratch user folder. Made once.

class gameEngine;

namespace fuzzing {
gameEngine* runningGame();
// For a target whose reader loads a shipped file into the running game: the
// game, the fatal exit caught, and the scratch folder as the run folder.
void runningGameInScratch();
}  // namespace fuzzing
