#pragma once
// The cap on one step of a runner's plan, inline for the step loop that
// applies it to every runner at every step.

#include "race/race_state.h"

// Holds a step's plan to the horse's top speed and to 370 units, the excess
// going back to the runner's reserve.
inline void capPlanStep(int i, int s) {
    if (s < 1 || s >= stepSlots) return;
    int& v = theRace.stepPlan[i][s];
    if (v > theRace.topSpeed[i]) {
        theRace.runnerReserve[i] += v - theRace.topSpeed[i];
        v = theRace.topSpeed[i];
    }
    if (v > 370) {
        theRace.runnerReserve[i] += v - 370;
        v = 370;
    }
}
