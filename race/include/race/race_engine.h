#pragma once
// Deciding a race: set-up, runner ratings and step plans, the step-by-step
// simulation, and the finish with the winner's time and the sectionals.
// All of it works on the one race held in theRace (race_state.h).

#include <cstdint>

#include "race/race_state.h"

// Set-up. setCurrentRace names the race that selectRace then takes up.
void setCurrentRace(raceCard* race);
void selectRace();
void prepareRace(std::uint8_t manualMode, std::uint8_t orderedTactic, std::uint8_t manualCount);
void planRunners();

// One step for every runner: step 0 lays out the race phases, steps 1..raceSteps
// run the race. riddenRunner is the player's runner (0 none) and command its
// riding order, used in place of its tactic.
void simulateStep(int step, int riddenRunner, std::uint8_t command);

// Plan operations for the race runtime (obstacles, traffic, bends, terrain).
void cutStepPlan(int runner, int step, int amount, std::uint8_t book);
void cutNextStep(int runner, int step, int amount);
void groundLoss(int runner, int step, int amount);
void bendLaneLoss(int runner, int step, int lane, std::uint8_t apply);
int mistakeLoss(int runner, int step, int kind);
void drainReserve(int runner, int amount);
void stopRunner(int runner, int step);
void scaleNextStepForTerrain(int runner, int step, int kind);
void setRuntimeSignal(int runner, int value);
int getOrderValue(int runner);

// The finish.
int decideFinishOrder(raceCard* race, int steps);
int finishOrderWithBonuses(const int* noseOffsets, const int* frames);
void afterFinish();
void winningTime();
void computeSectionals();

// A race settled at once: every step of the race prepareRace set up, with no
// runner ridden, then its finish order, winner's time and sectionals.
void settlePreparedRace();

// How well a horse would run a race not yet run (no race state is changed).
int rateRunnerForRace(raceEntrant& entrant, const raceCard& race);

// The race runtime's answer to whether runner is close to other.
bool isClose(int runner, int other, int mode);
