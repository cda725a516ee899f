/*
 * Owns a one-based list of breeding horses, prices them and searches them by player. The search
 * keeps its place in the shared cursor, so firstMatch must come before nextMatch and two searches
 * cannot overlap.
 */
#include "world/stallion_list.h"

#include "world/horse.h"
#include "world/racing_rules.h"

stallionList theStallionList;

stallionList::stallionList() = default;
stallionList::~stallionList() = default;

gc::horse* stallionList::getHorse(int n) const {
    return n >= 1 && n <= count ? horses[n].get() : nullptr;
}

const char* stallionList::horseName(int n) const {
    const gc::horse* h = getHorse(n);
    return h != nullptr ? h->name() : "";
}

std::int64_t stallionList::studFee(int n) const {
    const gc::horse* h = getHorse(n);
    if (h == nullptr) return 0;
    // Earnings of 45000 and 20000 give (3 + 2 + 20) * 500 = 12500, doubled for a female, before
    // the schedule's conversion.
    std::int64_t fee = (h->earnings[1] / 15000 + h->earnings[0] / 10000 + 20) * 500;
    if (h->isFemale()) fee *= 2;
    return racingRules::moneyForSchedule(fee);
}

int stallionList::firstMatch(int player, bool wantInFoal) {
    cursor = 0;
    return nextMatch(player, wantInFoal);
}

int stallionList::nextMatch(int player, bool wantInFoal) {
    while (cursor < count) {
        ++cursor;
        const gc::horse* h = horses[cursor].get();
        if (h == nullptr || h->matingPlayer != player) continue;
        const bool matches = wantInFoal ? h->inFoal != 0
                                        : h->isFemale() && h->mateRef != 0 && h->breedingCountdown != 0;
        if (matches) return cursor;
    }
    return 0;
}

// Runs the search to its end, so a search already under way loses its place.
int stallionList::countMatches(int player, bool wantInFoal) {
    if (firstMatch(player, wantInFoal) == 0) return 0;
    int n = 1;
    while (nextMatch(player, wantInFoal) != 0) ++n;
    return n;
}

void stallionList::clear() {
    for (auto& h : horses) h.reset();
    count = 0;
    cursor = 0;
}
