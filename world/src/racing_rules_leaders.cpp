// The season's leading jockeys, apprentices, trainers and horses, and a
// jockey's or trainer's place in the championship. A search scans the tables
// in order; a later candidate replaces the leader only when it is better.

#include "world/game_world.h"
#include "world/horse.h"
#include "world/jockey.h"
#include "world/racing_rules.h"
#include "world/season_table.h"
#include "world/trainer.h"

namespace {

// The pairs are indexed by discipline, 0 for flat and 1 for jumps, and a leader of 0 means none.
// trainerSearched separates a search that found nobody from no search at all, which leadingTrainer
// answers differently.
struct leaderCaches {
    int jockey[2] = {};
    int apprentice[2] = {};
    int horse = 0;
    int jumpsHorse = 0;
    int sprinter = 0;
    int stayer = 0;
    int trainer[2] = {};
    bool trainerSearched[2] = {};
};

leaderCaches caches;

// Ties on all three counters go to the candidate.
bool jockeyBetter(const gc::jockey& c, const gc::jockey& leader) {
    // Wins decide first, then fewer rides: 20 wins from 90 rides beat 20 from 100. Prize money
    // matters last.
    if (c.winsAll != leader.winsAll) return c.winsAll > leader.winsAll;
    if (c.ridesAll != leader.ridesAll) return c.ridesAll < leader.ridesAll;
    return c.prizeMoneyAll >= leader.prizeMoneyAll;
}

// d picks the discipline's column in the three counters. A full tie returns false, so the earlier
// horse keeps the lead.
bool horseBetter(const gc::horse& c, const gc::horse& leader, int d) {
    if (c.earnings[d] != leader.earnings[d]) return c.earnings[d] > leader.earnings[d];
    if (c.wins[d] != leader.wins[d]) return c.wins[d] > leader.wins[d];
    return c.runs[d] < leader.runs[d];
}

// Money comes before wins here, the reverse of jockeyBetter, and a full tie keeps the leader.
bool trainerBetter(const gc::trainer& c, const gc::trainer& leader) {
    if (c.prizeMoneyAll != leader.prizeMoneyAll) return c.prizeMoneyAll > leader.prizeMoneyAll;
    if (c.winsAll != leader.winsAll) return c.winsAll > leader.winsAll;
    return c.runsAll < leader.runsAll;
}

// Null covers a bad number, an empty slot, a foreign jockey and the wrong discipline, so the
// searches have one test to make.
const gc::jockey* homeJockey(int n, int discipline) {
    if (n < 1 || n > gameWorld::lastJockey) return nullptr;
    const gc::jockey* j = theWorld.jockeys[n];
    // Both sides are reduced to true or false first, so differing nonzero values still match.
    if (j == nullptr || j->isForeign() || (j->isJumpsJockey != 0) != (discipline != 0)) {
        return nullptr;
    }
    return j;
}

// Checks the number against the vector's size as well as lastTrainerIndex, since the two limits
// come from different places. The flag marks flat trainers, so it is compared with discipline 0.
const gc::trainer* trainerOf(int n, int discipline) {
    if (n < 1 || n > racingRules::lastTrainerIndex() ||
        static_cast<std::size_t>(n) >= theWorld.trainers.size()) {
        return nullptr;
    }
    const gc::trainer* t = theWorld.trainers[n];
    if (t == nullptr || (t->isFlatTrainer != 0) != (discipline == 0)) return nullptr;
    return t;
}

int bestJockey(int discipline, bool apprenticesOnly) {
    int best = 0;
    for (int n = 1; n <= gameWorld::lastJockey; ++n) {
        const gc::jockey* j = homeJockey(n, discipline);
        if (j == nullptr || (apprenticesOnly && j->isApprentice == 0)) continue;
        // The test for 0 must come first: the first eligible jockey leads unopposed, and slot 0 is
        // not a candidate to compare with.
        if (best == 0 || jockeyBetter(*j, *theWorld.jockeys[best])) best = n;
    }
    return best;
}

// d chooses the counters to compare but does not filter horses by discipline; that is left to
// admits.
template <typename eligible>
int bestHorse(int d, eligible admits) {
    int best = 0;
    for (int n = 1; n <= gameWorld::lastHorse; ++n) {
        const gc::horse* h = theWorld.horses[n];
        if (h == nullptr || h->isForeign() || !admits(*h)) continue;
        if (best == 0 || horseBetter(*h, *theWorld.horses[best], d)) best = n;
    }
    return best;
}

// The cached horse stands while it has flat wins, or while there is none.
int cachedHorse(int cached) {
    if (cached == 0) return 0;
    // The slot may have been emptied since the search, which counts as no leader.
    const gc::horse* h = theWorld.horses[cached];
    return h != nullptr && h->wins[0] != 0 ? cached : 0;
}

// On a cached read the win test is made for discipline 0 alone; leadingJumpsHorse makes its own
// before coming here.
int horseLeader(int& cache, bool recompute, int d, bool (*admits)(const gc::horse&),
                bool needsEarnings) {
    if (!recompute) return d == 0 ? cachedHorse(cache) : cache;
    int best = bestHorse(d, admits);
    // Earnings rank first, so a best horse without earnings means no eligible horse has earned,
    // and testing this one is enough.
    if (needsEarnings && best != 0 && theWorld.horses[best]->earnings[d] == 0) best = 0;
    cache = best;
    return best;
}

bool anyHorse(const gc::horse&) { return true; }
bool shortSprinter(const gc::horse& h) { return h.isShortSprinter(); }
bool stayer(const gc::horse& h) { return h.isStayer(); }

}  // namespace

// Also clears trainerSearched, so leadingTrainer goes back to its default trainers until the next
// search.
void racingRules::resetLeaders() { caches = leaderCaches{}; }

// A cached leader is returned without a further look at the jockey, unlike the cached reads of the
// other leaders.
int racingRules::leadingJockey(int discipline, bool recompute) {
    const int d = discipline != 0 ? 1 : 0;
    if (!recompute) return caches.jockey[d];
    int best = bestJockey(d, false);
    if (best != 0 && theWorld.jockeys[best]->prizeMoneyAll == 0) best = 0;
    caches.jockey[d] = best;
    return best;
}

int racingRules::leadingApprentice(int discipline, bool recompute) {
    const int d = discipline != 0 ? 1 : 0;
    if (recompute) {
        // A fresh search names an apprentice even when none has won; with all counters level it is
        // the last eligible number. A cached read gives 0 until that apprentice has a win.
        caches.apprentice[d] = bestJockey(d, true);
        return caches.apprentice[d];
    }
    const int cached = caches.apprentice[d];
    const gc::jockey* j = cached != 0 ? theWorld.jockeys[cached] : nullptr;
    return j != nullptr && j->winsAll != 0 ? cached : 0;
}

int racingRules::leadingTrainer(int discipline, bool recompute) {
    const int d = discipline != 0 ? 1 : 0;
    if (recompute) {
        int best = 0;
        for (int n = 1; n <= lastTrainerIndex(); ++n) {
            const gc::trainer* t = trainerOf(n, d);
            if (t == nullptr) continue;
            if (best == 0 || trainerBetter(*t, *theWorld.trainers[best])) best = n;
        }
        if (best != 0 && theWorld.trainers[best]->prizeMoneyAll == 0) best = 0;
        caches.trainer[d] = best;
        caches.trainerSearched[d] = true;
        return best;
    }
    int cached = caches.trainer[d];
    if (!caches.trainerSearched[d]) {
        const int schedule = theWorld.schedule >= 1 && theWorld.schedule <= 3 ? theWorld.schedule : 0;
        // Before the first search a default stands in: trainer 1 on the flat, or the season
        // table's first jumps trainer for the schedule. It passes through the same checks as a
        // cached number and counts only once it has a win.
        cached = d == 0 ? 1 : theSeasonTable.firstJumpsTrainer[schedule];
    }
    if (cached < 1 || static_cast<std::size_t>(cached) >= theWorld.trainers.size()) return 0;
    const gc::trainer* t = theWorld.trainers[cached];
    return t != nullptr && t->winsAll != 0 ? cached : 0;
}

int racingRules::leadingHorse(bool recompute) {
    return horseLeader(caches.horse, recompute, 0, anyHorse, true);
}

int racingRules::leadingJumpsHorse(bool recompute) {
    if (!recompute) {
        const int cached = caches.jumpsHorse;
        const gc::horse* h = cached != 0 ? theWorld.horses[cached] : nullptr;
        // Jumps wins are tested here because cachedHorse looks at flat wins. horseLeader is
        // therefore reached just for a new search.
        return cached == 0 || (h != nullptr && h->wins[1] != 0) ? cached : 0;
    }
    return horseLeader(caches.jumpsHorse, recompute, 1, anyHorse, true);
}

int racingRules::leadingSprinter(bool recompute) {
    // Ranks by flat earnings but does not require them, so a new search can name a sprinter that
    // has earned nothing.
    return horseLeader(caches.sprinter, recompute, 0, shortSprinter, false);
}

int racingRules::leadingStayer(bool recompute) {
    return horseLeader(caches.stayer, recompute, 0, stayer, false);
}

// The position is one more than the number of better home jockeys in the discipline, so three
// better ones make it 4. The subject's own discipline and nationality are not checked, and an
// unknown number gives 1.
int racingRules::jockeyPosition(int discipline, int n) {
    const int d = discipline != 0 ? 1 : 0;
    const gc::jockey* subject = n >= 1 && n <= gameWorld::lastJockey ? theWorld.jockeys[n] : nullptr;
    if (subject == nullptr) return 1;
    int above = 0;
    for (int k = 1; k <= gameWorld::lastJockey; ++k) {
        const gc::jockey* j = homeJockey(k, d);
        // Leaving out n itself matters, because jockeyBetter calls a jockey better than an equal
        // and would count the subject against himself. Two jockeys level on all counters each
        // count the other as above.
        if (k != n && j != nullptr && jockeyBetter(*j, *subject)) ++above;
    }
    return 1 + above;
}

int racingRules::trainerPosition(int discipline, int n) {
    const int d = discipline != 0 ? 1 : 0;
    if (n < 1 || static_cast<std::size_t>(n) >= theWorld.trainers.size() ||
        theWorld.trainers[n] == nullptr) {
        return 1;
    }
    const gc::trainer& subject = *theWorld.trainers[n];
    int above = 0;
    for (int k = 1; k <= lastTrainerIndex(); ++k) {
        const gc::trainer* t = trainerOf(k, d);
        // trainerBetter is false for equals, so tied trainers share a position: two level at the
        // top are both 1.
        if (k != n && t != nullptr && trainerBetter(*t, subject)) ++above;
    }
    return 1 + above;
}
