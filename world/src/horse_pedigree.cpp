// A horse's breeding state, its ancestors and what a foal would inherit.

#include "world/horse.h"
#include "world/pedigree_list.h"

namespace gc {

namespace {

// a moved halfway toward b, truncating toward zero.
int halfwayToward(int a, int b) {
    // The result rounds toward a, so argument order matters: 10 toward 7 gives 9, while 7 toward
    // 10 gives 8. With the sire passed first, an odd difference falls in his favour.
    if (b < a) return a - (a - b) / 2;
    if (a < b) return a + (b - a) / 2;
    return a;
}

}  // namespace

void horse::clearBreeding() {
    mateRef = 0;
    breedingCountdown = 0;
    inFoal = 0;
    matingPlayer = 0;
}

horse* horse::sire() const { return ancestor(1, 1); }
horse* horse::dam() const { return ancestor(1, 2); }

horse* horse::ancestor(int generation, int n) const {
    return pPedigree ? pPedigree->find(generation, n) : nullptr;
}

void horse::inheritedAptitude(int& distance, int& raceClass, int& going, int d) const {
    if (!pPedigree) {
        // Without a pedigree the horse's own stored breed values stand in for its parents'.
        distance = d == 0 ? breedFlatDistance : breedJumpsDistance;
        raceClass = breedClass;
        going = breedGoing;
        return;
    }
    const horse* s = sire();
    const horse* m = dam();
    // With a parent missing, the three outputs keep what the caller put in them, so they must be
    // set beforehand.
    if (s == nullptr || m == nullptr) return;
    if (d == 1) {
        const int a = (s->bestDistance(2) + s->bestDistance(1)) / 2;
        const int c = (m->bestDistance(2) + m->bestDistance(1)) / 2;
        distance = halfwayToward(a, c);
        raceClass = 0;
    } else {
        distance = halfwayToward(s->bestDistance(0), m->bestDistance(0));
        const int sireClass = s->bestGroupWin(0);
        const int damClass = m->bestGroupWin(0);
        // The lower non-zero class wins: sire 3 and dam 1 give 1, sire 0 and dam 2 give 2, and two
        // zeros stay 0.
        raceClass = (damClass != 0 && damClass < sireClass) || sireClass == 0 ? damClass : sireClass;
    }
    going = halfwayToward(s->goingPreference, m->goingPreference);
}

}  // namespace gc
