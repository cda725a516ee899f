// A fixed set of seeded races, run in full with ridden runners and the plan
// operations the race runtime calls, folded into one digest of everything the
// engine decides. Any change to a random draw, its order or a single value
// changes the digest; a deliberate change of behaviour sets a new one here.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include <memory>
#include <vector>

#include "race/race_engine.h"
#include "race/world_entrant.h"
#include "race_fixture.h"
#include "util/random.h"
#include "world/horse.h"
#include "world/jockey.h"

namespace {

// FNV-1a over the bytes of each value, taken one value at a time so the digest
// does not depend on padding or layout.
struct digest {
    std::uint64_t h = 1469598103934665603ull;

    void byte(std::uint8_t b) {
        h ^= b;
        h *= 1099511628211ull;
    }
    void add(std::int64_t v) {
        for (int k = 0; k < 8; ++k)
            byte(static_cast<std::uint8_t>(static_cast<std::uint64_t>(v) >> (8 * k)));
    }
    void add(float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        add(static_cast<std::int64_t>(bits));
    }
    template <typename T, std::size_t N>
    void row(const T (&values)[N], int count) {
        for (int k = 0; k < count && k < static_cast<int>(N); ++k)
            add(static_cast<std::int64_t>(values[k]));
    }
};

struct goldenShape {
    int runners;
    int furlongs;
    bool jumps;
    int ridden;     // 0 none
    int interfere;  // 0 none, else the kind of runtime calls made during the race
    int width;      // the race view's width
};

goldenShape shapeFor(int n) {
    setRandomState(static_cast<unsigned>(n) * 104729u + 7u);
    goldenShape s;
    s.runners = 1 + randomInt(30);
    s.jumps = randomInt(3) == 0;
    s.furlongs = s.jumps ? 16 + randomInt(21) : 5 + randomInt(16);
    s.ridden = randomInt(3) == 0 ? 1 + randomInt(s.runners) : 0;
    s.interfere = randomInt(4);
    static const int widths[3] = {1024, 800, 640};
    s.width = widths[randomInt(3)];
    return s;
}

// The calls the race runtime makes between steps: plan cuts, losses, drains
// and a runner stopped, spread over the field by the step number.
void interfere(int kind, int step, int runners) {
    const int i = 1 + (step * 7) % runners;
    switch (kind) {
        case 1:
            if (step % 5 == 0)
                cutStepPlan(i, step, 20 + step % 30, static_cast<std::uint8_t>(step & 1));
            if (step % 7 == 0) cutStepPlan(i, step - 1, 15, 1);  // a step already run
            if (step % 9 == 0) groundLoss(i, step, 6);
            break;
        case 2:
            if (step % 6 == 0) bendLaneLoss(i, step, 1 + step % 8, 1);
            if (step % 11 == 0) mistakeLoss(i, step, 1 + step % 3);
            if (step % 8 == 0) scaleNextStepForTerrain(i, step, 1 + step % 4);
            if (step % 10 == 0) scaleNextStepForTerrain(i, step - 2, 2);  // a step already run
            break;
        case 3:
            if (step % 4 == 0) drainReserve(i, 30);
            if (step == 30 && runners > 2) stopRunner(runners, step);
            if (step % 13 == 0) mistakeLoss(i, step, 3);
            break;
        default:
            break;
    }
}

void foldRace(digest& d, int N, int S) {
    const raceState& r = theRace;
    d.add(static_cast<std::int64_t>(r.winnerTimeMs));
    d.add(static_cast<std::int64_t>(r.currentLeader));
    d.add(static_cast<std::int64_t>(r.soundRunners));
    for (int i = 1; i <= N; ++i) {
        d.row(r.stepPlan[i], S + 3);
        d.row(r.stepEffort[i], S + 3);
        d.row(r.sectionalPosition[i], callPoints);
        d.row(r.sectionalBehind[i], callPoints);
        d.row(r.sectionalTime[i], callPoints);
        d.row(r.phaseMap[i], phaseSlots);
        d.row(r.phaseBounds[i], 4);
        const std::int64_t values[] = {r.finishTotals[i],
                                       r.runnerReserve[i],
                                       r.runnerResultCode[i],
                                       r.slowStartFlag[i],
                                       r.reserveSpentFlag[i],
                                       r.manualRunnerFlags[i],
                                       r.earlySpeedByte[i],
                                       r.lineBonus[i],
                                       r.preRaceInjury[i],
                                       r.topSpeed[i],
                                       r.temperamentCode[i],
                                       r.hardEffortLimit[i],
                                       r.hardStepCount[i],
                                       r.breakdownStep[i],
                                       r.gapTolerance[i],
                                       r.kickStep[i],
                                       r.raceBehaviourCode[i],
                                       r.raceRating[i],
                                       r.phaseReached[i],
                                       r.lastGapToLeader[i],
                                       r.standingDistance[i],
                                       r.planBefore[i],
                                       r.stepNow[i],
                                       r.fadeStep[i],
                                       r.weakeningFlag[i],
                                       r.beatenFlag[i],
                                       r.surgePlan[i].step,
                                       r.surgePlan[i].percent,
                                       r.catchUpCount[i],
                                       r.lateRunPlan[i].kind,
                                       r.lateRunPlan[i].step,
                                       r.plannedMove[i].step,
                                       r.plannedMove[i].effort,
                                       r.pRaceDetails->tactic[i]};
        for (std::int64_t v : values) d.add(v);
        d.add(r.paceMultiplier[i]);
    }
    d.add(static_cast<std::int64_t>(randomState()));
}

std::uint64_t goldenDigest(int races) {
    digest d;
    for (int n = 0; n < races; ++n) {
        const goldenShape shape = shapeFor(n);
        testRace race(static_cast<unsigned>(n) * 31u + 5u, shape.runners, shape.furlongs,
                      shape.jumps);
        race.prepare();
        viewWidth = shape.width;
        for (int s = 0; s <= theRace.raceSteps; ++s) {
            const std::uint8_t command = static_cast<std::uint8_t>(1 + (n + s / 6) % 8);
            simulateStep(s, shape.ridden, command);
            if (s > 0) interfere(shape.interfere, s, shape.runners);
        }
        race.finish();
        foldRace(d, shape.runners, theRace.raceSteps);
    }
    return d.h;
}

// Races run by the world's own horses and jockeys: their questions (a young
// horse's developing trip among them) draw numbers at the moment the engine
// asks, so asking at another moment, or once instead of each time, shows here.
std::uint64_t worldGoldenDigest(int races) {
    digest d;
    for (int n = 0; n < races; ++n) {
        const goldenShape shape = shapeFor(1000 + n);
        setRandomState(static_cast<unsigned>(n) * 577u + 11u);
        std::vector<std::unique_ptr<gc::horse>> horses;
        std::vector<std::unique_ptr<gc::jockey>> jockeys;
        raceCard card;
        worldEntrant entrants[runnerSlots];
        card.runners = shape.runners;
        card.furlongs = shape.furlongs;
        card.going = 1 + n % 7;
        card.course.discipline = shape.jumps ? 1 + n % 2 : 0;
        card.course.finishType = n % 7;
        card.course.minDistance = shape.jumps ? 16 : 5;
        card.course.maxDistance = shape.jumps ? 36 : 20;
        card.raceType = n % 13;
        for (int i = 1; i <= shape.runners; ++i) {
            horses.push_back(std::make_unique<gc::horse>(200 + 40 * n + i, i, 1));
            gc::horse& h = *horses.back();
            h.age = 2 + (n + i) % 5;
            // Trips from 5 to 19 furlongs, so that some developing horses
            // are stayers whose best trip is drawn each time it is asked.
            h.distanceAptitude[0] = static_cast<std::uint8_t>(20 + 4 * ((n + 3 * i) % 15));
            if (h.age < 4) {
                h.developmentSpan = 200;
                h.developmentDays = 30 * ((n + i) % 6);
            }
            jockeys.push_back(std::make_unique<gc::jockey>(1 + (n + i) % 40, shape.jumps));
            gc::jockey& j = *jockeys.back();
            j.isApprentice = (n + i) % 5 == 0 ? 1 : 0;
            entrants[i].attach(&h, (n + i) % 9 == 0 ? nullptr : &j);
            card.entrant[i] = &entrants[i];
            card.draw[i] = i;
            card.weight[i] = 112 + (i * 3) % 20;
            card.tactic[i] = static_cast<std::uint8_t>(1 + (n + i) % 9);
            card.temperament[i] = static_cast<std::uint8_t>((n + 2 * i) % 6);
        }
        viewWidth = shape.width;
        setCurrentRace(&card);
        prepareRace(1, 0, 0);
        for (int s = 0; s <= theRace.raceSteps; ++s) {
            const std::uint8_t command = static_cast<std::uint8_t>(1 + (n + s / 6) % 8);
            simulateStep(s, shape.ridden, command);
            if (s > 0) interfere(shape.interfere, s, shape.runners);
        }
        decideFinishOrder(&card, theRace.raceSteps);
        afterFinish();
        winningTime();
        computeSectionals();
        foldRace(d, shape.runners, theRace.raceSteps);
    }
    return d.h;
}

}  // namespace

TEST(RaceGolden, SeededWorldRacesDecideExactlyAsBefore) {
    const std::uint64_t expected = 0x8cf6fbf8c2f24531ull;
    const std::uint64_t got = worldGoldenDigest(150);
    EXPECT_EQ(got, expected) << "digest now 0x" << std::hex << got;
}

TEST(RaceGolden, SeededRacesDecideExactlyAsBefore) {
    const std::uint64_t expected = 0xbb0984d633e3679eull;
    const std::uint64_t got = goldenDigest(400);
    EXPECT_EQ(got, expected) << "digest now 0x" << std::hex << got;
}
