#pragma once
// Bookkeeping of the engine's scenes, through which every drawing begins and
// ends its scene: it knows whether a scene is open and on which target, so a
// drawing into a render target can end the open scene, draw, and later
// resume it.

#include <cstdint>

#include "platform/engine.h"

class sceneTracker {
  public:
    enum sceneState : std::int32_t { fresh = 0, inScene = 1, ended = 2 };

    // Counts as one end, so the first begin opens a scene (no scene can be
    // open before the tracker exists).
    sceneTracker();

    // On the same target as the open scene: forgets the remembered target.
    // On another: remembers the current one when asked (the screen, 0,
    // cannot be remembered) and ends the open scene. Then, once ended, opens
    // a scene on target.
    void begin(hTarget target, bool remember);
    void end();
    void endIfOpen();   // unless already ended
    void endIfBegun();  // only when in a scene
    // Opens a scene on the remembered target, if any, and forgets it.
    void resume();

    std::int32_t beginCount() const { return begins; }
    std::int32_t endCount() const { return ends; }
    sceneState state() const { return stateValue; }
    std::int64_t currentTarget() const { return current; }  // -1 before the first scene
    hTarget rememberedTarget() const { return remembered; }

  private:
    std::int32_t begins = 0;
    std::int32_t ends = 0;
    sceneState stateValue = fresh;
    std::int64_t current = -1;
    hTarget remembered = 0;
};

extern sceneTracker theSceneTracker;
