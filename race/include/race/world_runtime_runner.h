#pragma once
// The runtime's questions answered by a horse and a jockey of the world, and
// the stewards' charges to the people of a programme race.

#include "race/race_comments.h"
#include "race/race_runtime.h"

namespace gc {
class horse;
class jockey;
}  // namespace gc

class worldRuntimeRunner : public raceRuntimeRunner {
  public:
    // Copies the plain values; the objects must outlive the race.
    void attach(const gc::horse* h, const gc::jockey* j);

    int obstacleScore(int position, int kind, bool& fell, int outcome, int raceLength) override;
    bool jumpRideTest() override;
    bool tacticalTest() override;

  private:
    const gc::horse* pHorse = nullptr;
    const gc::jockey* pJockey = nullptr;
};

struct raceDetails;

// The stewards' fines and reports charged to the trainers and jockeys of a
// programme race.
class worldStewards : public raceStewards {
  public:
    explicit worldStewards(const raceDetails& race) : race(race) {}
    int payBehaviourFine(int runner, int amount, int& withdrawn) override;
    void addStewardsReport(int runner) override;

  private:
    const raceDetails& race;
};
