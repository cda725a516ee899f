#pragma once
// The race view's wiring: the game's race control and the sound bank behind
// the race view's two seams, over the running game and the GUI manager.

void wireRaceView();
void unwireRaceView();

// Stand-in until the race view defines it: repaints the race background
// after the graphics were restored.
void repaintRaceBackground();
