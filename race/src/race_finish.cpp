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
        int total = 0;
        for (int s = 1; s <= steps; ++s) total += R.stepPlan[i][s];
        R.finishTotals[i] = total + R.lineBonus[i];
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
    // Each runner's distance at every call point, from one pass over its plan.
    int reached[callPoints][runnerSlots] = {};
    int last = 0;
    for (int k = 0; k < callPoints; ++k) last = std::max(last, std::min(points[k], stepSlots - 1));
    for (int i = 1; i <= N; ++i) {
        int upTo[stepSlots];
        upTo[0] = 0;
        for (int s = 1; s <= last; ++s) upTo[s] = upTo[s - 1] + R.stepPlan[i][s];
        for (int k = 0; k < callPoints; ++k) reached[k][i] = upTo[std::clamp(points[k], 0, last)];
    }
    for (int k = 0; k < callPoints; ++k) {
        const int c = std::min(points[k], stepSlots - 1);
        if (c == 0) continue;
        const int* T = reached[k];
        int order[runnerSlots];
        for (int i = 1; i <= N; ++i) order[i - 1] = i;
        for (int pass = 0; pass < N - 1; ++pass) {
            for (int j = 0; j < N - 1 - pass; ++j) {
                if (T[order[j]] < T[order[j + 1]]) std::swap(order[j], order[j + 1]);
            }
        }
        for (int place = 0; place < N; ++place) {
            R.sectionalPosition[order[place]][k] = static_cast<std::uint8_t>(place + 1);
        }
        const int L = order[0];
        R.sectionalBehind[L][k] = N > 1 ? T[L] - T[order[1]] : 0;
        const float x = static_cast<float>(100.0 / (370.0 * c) * T[L]);
        const int t = trunc(2375.0 * c + 3375.0 * c * (100 - double(x)) / 100);
        R.sectionalTime[L][k] = t / 100;
        for (int place = 1; place < N; ++place) {
            const int i = order[place];
            const int gap = T[L] - T[i];
            R.sectionalBehind[i][k] = gap;
            const float lengths = static_cast<float>(gap / 92.0);
            R.sectionalTime[i][k] = (t + trunc(double(perLength) * double(lengths))) / 100;
        }
    }
}
