#pragma once
// The race view's wiring: the game's race control and the sound bank behind
// the race view's two seams, over the running game and the GUI manager.

void wireRaceView();
void unwireRaceView();
// The race control follows the game: made for a new game, gone without one.
void linkRaceViewToGame();

// Stand-ins until the race view defines them (weak, so the real ones take
// their place): the race background repainted after the graphics were
// restored, and the runner animations linked at each new game's defaults.
void repaintRaceBackground();
void linkRunnerAnimations();
