/*
 * Prepares horses for tests by changing the global world in place. A search yields an index into
 * theWorld.horses, and the other functions take such indexes to copy horses into the stud list or
 * a pedigree.
 */
#include "breeding_world.h"

#include <memory>

#include "world/game_world.h"
#include "world/horse.h"
#include "world/pedigree_list.h"
#include "world/stallion_list.h"

int findWorldHorse(bool female, int skip) {
    for (int ref = 1; ref < static_cast<int>(theWorld.horses.size()); ++ref) {
        const gc::horse* h = theWorld.horses[static_cast<std::size_t>(ref)];
        if (h == nullptr || h->age == 0) continue;
        if (female ? !h->isFemale() : !h->isEntire()) continue;
        // Matches are counted down from skip, so 0 returns the first and 2 the third; 0 as a
        // result means too few.
        if (skip-- == 0) return ref;
    }
    return 0;
}

int addPublicStudCopy(int ref) {
    const gc::horse& source = *theWorld.horses[static_cast<std::size_t>(ref)];
    auto copy = std::make_unique<gc::horse>(1, 0, 0);
    copy->copyValues(source);
    copy->copyFrom(source, true);
    copy->clearBreeding();
    copy->pTrainer = nullptr;
    // Entries start at 1: a count of 4 gives k = 5 and id 10005.
    const int k = ++theStallionList.count;
    theStallionList.horses[static_cast<std::size_t>(k)] = std::move(copy);
    return 10000 + k;
}

void layPedigree(gc::horse& h, std::initializer_list<std::pair<int, int>> ancestors,
                 int firstSerial) {
    h.pPedigree = std::make_unique<pedigreeList>();
    int serial = firstSerial;
    for (const auto& [generation, ref] : ancestors) {
        gc::horse* a = h.pPedigree->addCopy(*theWorld.horses[static_cast<std::size_t>(ref)], false);
        a->staminaBase = generation;
        a->serial = serial++;
    }
}
