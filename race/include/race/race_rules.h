#pragma once
// The rules the engine's stages share: rating scales, plan shaping helpers,
// the effort choice with its phase rules, and the small plan operations.
// They work on theRace and are offered here for the stages and their tests.

#include "race/race_state.h"

// Rating scales (d furlongs; the course's shortest race distance is theRace's).
int scaleByDistance(int a, int mode, int d);
int scaleWeightByDistance(int a, int d);
int longTripDecay(int a, int d);
int goingSensitivity(int a, int effortScale);
int goingAdjust(int a, int going, int dd);

// The rating pass and the field levelling over every runner.
void rateRunners();
void levelField();

// A runner's behaviour code for the race, drawn each time it is asked; the
// code stored for the race can differ from the one returned (4 returns 0).
int drawBehaviourCode(int runner);

// Plan helpers.
void earlyPace(int runner, int half);
void missBreak(int runner);
// Caps a step of the plan at the runner's top speed and at 370 units, the
// excess going into its reserve (capping at both puts the whole excess over
// the lower one there). Inline: the simulation caps every runner's step.
inline void capStep(int runner, int step) {
    if (step < 1 || step >= stepSlots) return;
    const int top = theRace.topSpeed[runner];
    const int cap = top < 370 ? top : 370;
    int& v = theRace.stepPlan[runner][step];
    if (v > cap) {
        theRace.runnerReserve[runner] += v - cap;
        v = cap;
    }
}

// Effort choice (phase 0..4) and the rules it is built from.
// o3 (the field's mean distance) and o4 (the speed rank) are taken with the
// standings but read by no effort rule: the step loop passes them uncounted.
void chooseEffort(int phase, int runner, int step, int o1, int o2, int o3, int tactic, int o4);
void applyPreferences(int phase, int step, int runner, int o1, int o2, int& effort);
// The player's order to spare the horse (flag 6) holds its effort at 4.
// Inline: the step loop asks it for every runner between phases.
inline void capByPreference(int runner, int& effort) {
    if (theRace.runnerPreferences[runner].orderFlag[6] != 0 && effort > 4) effort = 4;
}
int finishingPreferences(int effort, int runner, int o2, bool final);
int earlyEffort(int runner, int step, int o2, int tactic);
int middleEffort(int runner, int step, int o2, int tactic);
int lateEffort(int runner, int step, int o1, int o2, int tactic);
int finishEffort(int runner, int step, int o1, int o2, int tactic, int rank);

// A runner far behind at a low effort is pushed up (the distance is judged
// against the race view's width).
void farBehindPush(int step, int runner, int& effort, int o2);

int addToStep(int runner, int step, int amount);
int takeFromEnd(int runner, int step, int amount);
void lateRunSpend(int& amount, int runner, int step);
void leadCost(int runner, int step);
int runningRank(int runner);
// The field rows (standing distances, this step's plans) hold the runners in
// slots 1..runners and the lowest value elsewhere, so that a count of runners
// above a value runs over whole blocks of the row.
constexpr int belowEveryRunner = -0x7fffffff - 1;
inline void padFieldRows() {
    theRace.standingDistance[0] = theRace.stepNow[0] = belowEveryRunner;
    for (int j = theRace.runners + 1; j < fieldWidth; ++j) {
        theRace.standingDistance[j] = theRace.stepNow[j] = belowEveryRunner;
    }
}
inline int countAbove(const int (&row)[fieldWidth], int value) {
    int count = 0;
    // Unrolled: the ranks are counted several times for every runner and step.
#pragma GCC unroll 8
    for (int j = 0; j < fieldWidth; ++j) count += row[j] > value ? 1 : 0;
    return count;
}
int stepSpeedRank(int runner, int step);
int lengthsAdjusted(int lengths);
inline int clampEffort(int effort) {
    return effort < 0 ? 0 : effort > 6 ? 6 : effort;
}

// The race phases' three base steps for a trip (before each runner's spread).
void phaseBases(int furlongs, int bases[3]);

// A runner's standings at a step: o1 > 0 last by o1 units; o2 >= 0 in front
// by o2 units, o2 < 0 behind the best other runner; o3 the field's mean
// distance; o4 its speed rank in the step. Also updates the standing distances.
struct standings {
    int o1, o2, o3, o4;
};
standings measureStandings(int runner, int step);

// Moves a runner's pace multiplier for its effort and pays for it.
void paceStep(int effort, int phase, int runner, int step, int o1, int o2, int tactic, int o4);

// The tactic a runner is ridden to (its riding order when ridden by the player).
inline int runnerTactic(int runner) {
    return theRace.pRaceDetails->tactic[runner];
}
inline raceEntrant& entrantOf(int runner) {
    return *theRace.pRaceDetails->entrant[runner];
}
