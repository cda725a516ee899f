#pragma once
// Official ratings revised after a race, from the race's form card: by
// position and margin in handicaps and jumps grade races, a first rating for
// unrated horses in maidens and the like, small moves in selling and claiming
// races, and a field revision against the field's average in group, listed
// and bumper races and maidens.

#include <cstdint>

struct formCard;
struct raceDetails;

namespace gc {
class horse;
}

// What the revision reads of the run race. resultCodes[i] is runner i's
// result code from the simulation (3 never costs rating points).
struct raceRatingInput {
    const formCard* card = nullptr;
    const std::int32_t* resultCodes = nullptr;
    int courseKind = 0;  // 0 flat, else jumps
};

// The race's finishers: runners less those that met an incident, at least 0.
int raceFinishers(const formCard& card);
// Revises the rating of the runner that finished in position.
void rateRunner(const raceRatingInput& in, int runner, int position, int finishers);
// Revises every runner against the field's average.
void rateField(const raceRatingInput& in);
// Both, as a race of this type needs them; nothing for a race of one runner.
void rateRace(const raceRatingInput& in);

// The rules, also used on their own.
int distanceDamper(int miss, int change, int furlongs);
int lastPlaceMargin(int value, int lengthsBehindNext);
int ratingDamper(int gain, int rating);
int defaultFieldRating(const raceDetails& race);
// In the rear third of n runners at position p; deep for the very rear.
bool rearThirdTest(int n, int p, bool& deep);
int showcaseRearPenalty(gc::horse& h, int n, int p);
