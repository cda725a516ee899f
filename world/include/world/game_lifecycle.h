#pragma once
// The one call the world model makes upwards: destroying the running game
// when a fatal error ends the program. The game interface registers its
// destroy operation here when it exists; until then destroyGame does nothing.

using destroyGameHandler = int (*)();

void setDestroyGameHandler(destroyGameHandler handler);

// Destroys the running game, if there is one. Returns 0 and never fails.
int destroyGame();
