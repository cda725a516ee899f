#include "game_interface/game_engine.h"
