#pragma once
// World fixtures of the breeding tests: horses picked by sex, copies at the
// public stud, and pedigrees of copies laid in list order.

#include <initializer_list>
#include <utility>

namespace gc {
class horse;
}

// The horse after the first skip of that kind (females, else entires).
int findWorldHorse(bool female, int skip);
// A copy of horse ref at the public stud: its stud horse id (10000 + k).
int addPublicStudCopy(int ref);
// A pedigree of copies of the (generation, horse) pairs in list order; each
// copy gets a serial no live horse has, from firstSerial on.
void layPedigree(gc::horse& h, std::initializer_list<std::pair<int, int>> ancestors,
                 int firstSerial);
