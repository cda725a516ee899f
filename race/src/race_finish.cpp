// The finish: the order from each runner's total distance, the winner's time,
// and the positions, distances behind and times at the five call points.

#include <algorithm>

#include "race/race_engine.h"
#include "race/race_rules.h"
#include "util/random.h"
#include "world/racing_rules.h"

namespace {

raceState& R = theRace;

int trunc(double v) {
    return static_cast<int>(v);
}

// The sum of a plan's steps from..to. The steps go four at a time, which the
// compiler adds as one; an integer sum comes out the same in any order.
int planSum(const int* p, int from, int to) {
    int lane[4] = {};
    int s = from;
    for (; s + 3 <= to; s += 4) {
        lane[0] += p[s];
        lane[1] += p[s + 1];
        lane[2] += p[s + 2];
        lane[3] += p[s + 3];
    }
    int sum = lane[0] + lane[1] + lane[2] + lane[3];
    for (; s <= to; ++s) sum += p[s];
    return sum;
}

int largestTotal() {
    int best = 0;
    for (int i = 1; i <= R.runners; ++i) best = std::max(best, R.finishTotals[i]);
    return best;
}

}  // namespace

int decideFinishOrder(raceCard* race, int steps) {
    (void)race;
    const int N = R.runners;
    if (N <= 0) return 1;
    steps = std::clamp(steps, 0, stepSlots - 1);
    for (int i = 1; i <= N; ++i) {
        R.finishTotals[i] = planSum(R.stepPlan[i], 1, steps) + R.lineBonus[i];
    }
    const int best = largestTotal();
    int level[runnerSlots];
    int count = 0;
    for (int i = 1; i <= N; ++i) {
        if (R.finishTotals[i] == best) level[count++] = i;
    }
    if (count < 2) return N + 1;
    const int loser = level[randomInt(count)];
    if (steps >= 1) R.stepPlan[loser][steps] -= 1;
    R.finishTotals[loser] -= 1;
    return loser;
}

int finishOrderWithBonuses(const int* noseOffsets, const int* frames) {
    if (R.pRaceDetails == nullptr) return 0;
    for (int i = 1; i <= R.runners; ++i) {
        R.lineBonus[i] = static_cast<std::int8_t>(static_cast<std::uint8_t>(noseOffsets[i] & 0xff));
        R.lineBonusB[i] = static_cast<std::uint8_t>(frames[i] & 0xff);
    }
    return decideFinishOrder(R.pRaceDetails, R.raceSteps);
}

void afterFinish() {
    const int S = R.raceSteps;
    if (R.runners <= 0) return;
    int leader = 1;
    for (int i = 2; i <= R.runners; ++i) {
        if (R.finishTotals[i] > R.finishTotals[leader]) leader = i;
    }
    const int pace = R.stepPlan[leader][S];
    for (int i = 1; i <= R.runners; ++i) {
        R.stepPlan[i][S + 1] = R.stepPlan[i][S + 2] = pace;
        R.stepEffort[i][S + 1] = R.stepEffort[i][S + 2] = R.stepEffort[i][S];
    }
}

void winningTime() {
    const int d = R.furlongs;
    if (d <= 0) return;
    const float x = static_cast<float>(100.0 / (1480.0 * d) * largestTotal());
    R.winnerTimeMs = trunc(9500.0 * d + 13500.0 * d * (100 - double(x)) / 100);
}

void computeSectionals() {
    const int N = R.runners;
    const int d = R.furlongs;
    const int g = R.raceGoing >= 8 && R.raceGoing <= 10 ? 2 : R.raceGoing;
    int points[5];
    racingRules::sectionalPoints(d, points, false);
    for (int i = 0; i < runnerSlots; ++i) {
        for (int k = 0; k < callPoints; ++k) {
            R.sectionalPosition[i][k] = 0;
            R.sectionalBehind[i][k] = 0;
            R.sectionalTime[i][k] = 0;
        }
    }
    if (N <= 0) return;
    const float perLength = static_cast<float>((0.3 + 0.003 * (d - 5) + 0.008 * (7 - g)) * 1000);
    // Each runner's distance at every call point, from one pass over its plan
    // taken in the order of the points' steps.
    int at[callPoints];
    int byStep[callPoints];
    for (int k = 0; k < callPoints; ++k) {
        at[k] = std::clamp(points[k], 0, stepSlots - 1);
        int j = k;
        for (; j > 0 && at[byStep[j - 1]] > at[k]; --j) byStep[j] = byStep[j - 1];
        byStep[j] = k;
    }
    int reached[callPoints][runnerSlots] = {};
    for (int i = 1; i <= N; ++i) {
        const int* p = R.stepPlan[i];
        int upTo = 0;
        int from = 1;
        for (int k : byStep) {
            upTo += planSum(p, from, at[k]);
            from = at[k] + 1;
            reached[k][i] = upTo;
        }
    }
    // The field in order at a call point: the furthest first, level runners
    // by their numbers. Each entry holds the distance above the runner's
    // number, so one comparison orders both; the order at one call point is
    // nearly that at the next, which keeps the insertion sort short.
    static_assert(runnerSlots <= 64);
    long long order[runnerSlots];
    const auto runnerOf = [](long long entry) { return 63 - static_cast<int>(entry & 63); };
    for (int i = 1; i <= N; ++i) order[i - 1] = 63 - i;
    for (int k = 0; k < callPoints; ++k) {
        const int c = std::min(points[k], stepSlots - 1);
        if (c == 0) continue;
        const int* T = reached[k];
        for (int place = 0; place < N; ++place) {
            const int i = runnerOf(order[place]);
            order[place] = static_cast<long long>(T[i]) * 64 + (63 - i);
        }
        for (int place = 1; place < N; ++place) {
            const long long entry = order[place];
            int j = place;
            for (; j > 0 && order[j - 1] < entry; --j) order[j] = order[j - 1];
            order[j] = entry;
        }
        for (int place = 0; place < N; ++place) {
            R.sectionalPosition[runnerOf(order[place])][k] = static_cast<std::uint8_t>(place + 1);
        }
        const int L = runnerOf(order[0]);
        R.sectionalBehind[L][k] = N > 1 ? T[L] - T[runnerOf(order[1])] : 0;
        const float x = static_cast<float>(100.0 / (370.0 * c) * T[L]);
        const int t = trunc(2375.0 * c + 3375.0 * c * (100 - double(x)) / 100);
        R.sectionalTime[L][k] = t / 100;
        for (int place = 1; place < N; ++place) {
            const int i = runnerOf(order[place]);
            const int gap = T[L] - T[i];
            R.sectionalBehind[i][k] = gap;
            const float lengths = static_cast<float>(gap / 92.0);
            R.sectionalTime[i][k] = (t + trunc(double(perLength) * double(lengths))) / 100;
        }
    }
}

void settlePreparedRace() {
    for (int s = 0; s <= theRace.raceSteps; ++s) simulateStep(s, 0, 4);
    decideFinishOrder(theRace.pRaceDetails, theRace.raceSteps);
    afterFinish();
    winningTime();
    computeSectionals();
}
