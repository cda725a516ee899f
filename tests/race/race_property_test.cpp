// Many seeded random races of every field size and trip: whatever the field,
// the finish is a true order and every bounded value stays in its bounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "race_fixture.h"
#include "util/random.h"
#include "world/racing_rules.h"

namespace {

// Runs 2000 races from start to finish and checks the invariants that must hold in the state they
// leave in theRace. The loop index n picks the shape, seeds the race and decides who is ridden, so
// the n printed on a failure identifies the race. A race goes through prepare, the steps from 0 up
// to raceSteps, and finish; totals, times and call positions are read after that.
struct raceShape {
    int runners;
    int furlongs;
    bool jumps;
};

// Reseeds the shared generator from n, then draws in a fixed order; jumps must come before
// furlongs because the trip range depends on it. With draws from 0 to one below the bound, that
// gives 2 to 30 runners, and 16 to 36 furlongs over jumps or 5 to 20 on the flat.
raceShape shapeFor(int n) {
    setRandomState(static_cast<unsigned>(n) * 7919u + 13u);
    raceShape s;
    s.runners = 2 + randomInt(29);
    s.jumps = randomInt(3) == 0;
    s.furlongs = s.jumps ? 16 + randomInt(21) : 5 + randomInt(16);
    return s;
}

}  // namespace

TEST(RaceProperties, ManyRandomRacesFinishInTrueOrderWithinBounds) {
    for (int n = 0; n < 2000; ++n) {
        const raceShape shape = shapeFor(n);
        testRace race(static_cast<unsigned>(n) + 1u, shape.runners, shape.furlongs, shape.jumps);
        // Race 10 with 7 runners rides runner 1 + 10 % 7 = 4.
        race.prepare();
        // Every fifth race has a runner ridden to the player's orders.
        const int ridden = n % 5 == 0 ? 1 + n % shape.runners : 0;
        for (int s = 0; s <= theRace.raceSteps; ++s) {
            // The order changes every eight steps and stays within 1 to 8: race 0 gives 1 for
            // steps 0 to 7, then 2 from step 8.
            simulateStep(s, ridden, static_cast<std::uint8_t>(1 + (n + s / 8) % 8));
        }
        race.finish();
        const raceState& r = theRace;
        const int N = shape.runners;
        const int S = r.raceSteps;
        ASSERT_EQ(S, 4 * shape.furlongs) << "race " << n;

        std::vector<int> order;
        for (int i = 1; i <= N; ++i) order.push_back(i);
        // A higher total finishes ahead; the stable sort leaves equal totals in runner number
        // order.
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return r.finishTotals[a] > r.finishTotals[b]; });
        std::vector<bool> seen(N + 1, false);
        for (int i : order) {
            ASSERT_FALSE(seen[i]);
            seen[i] = true;
        }
        int best = 0;
        for (int i = 1; i <= N; ++i) best = std::max(best, r.finishTotals[i]);
        int atBest = 0;
        for (int i = 1; i <= N; ++i) atBest += r.finishTotals[i] == best;
        ASSERT_TRUE(atBest == 1 || atBest >= 2) << "race " << n;

        const int last = 4;  // the final call point of every trip
        // Comparing neighbours is enough, since an order that holds for every adjacent pair holds
        // for the whole field.
        for (size_t k = 1; k < order.size(); ++k) {
            const int ahead = order[k - 1];
            const int behind = order[k];
            ASSERT_GE(r.finishTotals[ahead], r.finishTotals[behind]);
            ASSERT_LE(r.sectionalTime[ahead][last], r.sectionalTime[behind][last] + 0)
                << "race " << n << " runners " << ahead << " " << behind;
        }
        ASSERT_GT(r.winnerTimeMs, 0);
        for (int i = 1; i <= N; ++i) {
            // Goes two steps past the finish, so run-out values are bounded as well.
            for (int s = 1; s <= S + 2; ++s) {
                ASSERT_LE(r.stepEffort[i][s], 6) << "race " << n;
                // Losses can take a step below zero; a runaway would show here.
                ASSERT_GT(r.stepPlan[i][s], -1000)
                    << "race " << n << " runner " << i << " step " << s;
                ASSERT_LE(r.stepPlan[i][s], 370)
                    << "race " << n << " runner " << i << " step " << s;
            }
            ASSERT_GE(r.paceMultiplier[i], 0.8f);
            ASSERT_LE(r.paceMultiplier[i], 1.1f);
            ASSERT_LE(r.raceBehaviourCode[i], 4);
            ASSERT_LE(r.runnerResultCode[i], 2);
            ASSERT_LE(r.reserveSpentFlag[i], 1);
            ASSERT_LE(r.slowStartFlag[i], 1);
        }
        int points[5];
        racingRules::sectionalPoints(shape.furlongs, points, false);
        for (int k = 0; k < callPoints; ++k) {
            std::vector<bool> place(N + 1, false);
            for (int i = 1; i <= N; ++i) {
                const int p = r.sectionalPosition[i][k];
                // A call point of 0 is not used at this trip, and its positions must stay 0.
                if (points[k] == 0) {
                    ASSERT_EQ(p, 0);
                    continue;
                }
                ASSERT_GE(p, 1);
                ASSERT_LE(p, N);
                // N runners with distinct places from 1 to N fill every place exactly once, so
                // ties still need separate positions.
                ASSERT_FALSE(place[p]) << "race " << n << " call " << k;
                place[p] = true;
                ASSERT_GE(r.sectionalBehind[i][k], 0);
            }
        }
    }
}
