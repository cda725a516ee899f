#pragma once
// Building a whole world from the current schedule's data files, in the
// fixed order that decides the use of the random sequence, and freeing it
// again when the game is destroyed.

// Builds the world for the world's schedule and jumps setting; the variation
// flag 1 gives every horse of this world one seed offset 1..16.
void initialiseWorld(int variationFlag);
void resetWorld();
// Frees every object of the world and leaves its tables empty.
void freeWorldData();

void numberWorldObjects();
void copyObjectTables();
void splitHomeForeign();
void assignHomeHorses();
void assignForeignHorses();
void retainForeignJockeys();
void setUpTrainerInstructions();
