#pragma once
// A horse's ancestors: owned copies of the ancestor horses, in the order they
// were added or read; each entry's staminaBase holds its generation (1 the
// parents, 2 the grandparents ...). In generation 1 the sire comes first, then
// the dam.

#include <memory>
#include <vector>

class imageReader;
class imageWriter;

namespace gc {
class horse;
}

class pedigreeList {
  public:
    pedigreeList();
    ~pedigreeList();
    pedigreeList(const pedigreeList&) = delete;
    pedigreeList& operator=(const pedigreeList&) = delete;

    // A list of its own: every entry copied with its values, name and honours.
    std::unique_ptr<pedigreeList> copy() const;

    int deepestGeneration() const;
    int generationSize(int generation) const;
    // The n-th entry (from 1, in list order) of the generation, or null.
    gc::horse* find(int generation, int n) const;
    void clear();
    void destroy();

    void save(imageWriter& out) const;
    // Reads a stored list in place of this one; a short or bad list is refused
    // and changes nothing.
    bool load(imageReader& in);

    // Appends a copy of source with no pedigree and no breeding state; with
    // flagSource its runFlag tells whether source had a pedigree.
    gc::horse* addCopy(const gc::horse& source, bool flagSource);
    void copyFrom(const pedigreeList& other);

    std::vector<std::unique_ptr<gc::horse>> entries;

  private:
    friend class gc::horse;
    bool load(imageReader& in, int nesting);
};
