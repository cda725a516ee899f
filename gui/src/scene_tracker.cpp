/*
 * Tracks whether a drawing scene is open and on which target, so scenes don't nest. Beginning on
 * another target ends the open scene first and can remember its target, which resume() reopens.
 * The counters and state advance even without an engine.
 */
#include "gui/scene_tracker.h"

#include "engine_reference.h"

sceneTracker theSceneTracker;

sceneTracker::sceneTracker() {
    ++ends;
    stateValue = ended;
}

void sceneTracker::begin(hTarget target, bool remember) {
    if (stateValue == inScene) {
        if (current == static_cast<std::int64_t>(target)) {
            remembered = 0;
            return;
        }
        if (remember) remembered = static_cast<hTarget>(current);
        end();
    }
    if (stateValue != ended) return;
    ++begins;
    engineReference hge;
    if (hge) hge->Gfx_BeginScene(target);
    stateValue = inScene;
    current = target;
}

void sceneTracker::end() {
    ++ends;
    engineReference hge;
    if (hge) hge->Gfx_EndScene();
    stateValue = ended;
}

void sceneTracker::endIfOpen() {
    if (stateValue != ended) end();
}

void sceneTracker::endIfBegun() {
    if (stateValue == inScene) end();
}

void sceneTracker::resume() {
    if (!remembered) return;
    // Copied first, because begin() may clear remembered.
    const hTarget target = remembered;
    begin(target, false);
    current = target;
    remembered = 0;
}
