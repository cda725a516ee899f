#include "world/game_world.h"

gameWorld theWorld;
