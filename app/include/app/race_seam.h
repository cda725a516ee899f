#pragma once
// The race view's wiring: the game's race control and the sound bank behind
// the race view's two seams, over the running game and the GUI manager.

void wireRaceView();
void unwireRaceView();
// The race control follows the game: made for a new game, gone without one.
void linkRaceViewToGame();

