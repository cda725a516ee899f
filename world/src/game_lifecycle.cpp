/*
 * Runs one registered handler when destroyGame is called, or nothing while none is set.
 */
#include "world/game_lifecycle.h"

namespace {
destroyGameHandler currentHandler = nullptr;
}

void setDestroyGameHandler(destroyGameHandler handler) { currentHandler = handler; }

int destroyGame() {
    if (currentHandler != nullptr) currentHandler();
    return 0;
}
