#pragma once
// A horse's ancestors: owned copies of the ancestor horses, in the order they
// were added or read; each entry's staminaBase holds its generation.

#include <memory>
#include <vector>

namespace gc {
class horse;
}

class pedigreeList {
  public:
    pedigreeList();
    ~pedigreeList();

    // A list of its own: every entry copied with its values, name and honours.
    std::unique_ptr<pedigreeList> copy() const;

    std::vector<std::unique_ptr<gc::horse>> entries;
};
