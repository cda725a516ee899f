/*
 * Holds a horse's ancestors as complete horse objects owned by the list, each tagged with its
 * generation in staminaBase. The queries scan that tag, so entries need no particular order.
 * addCopy is the way in for a single horse, and copy and copyFrom go through it; save and load
 * exchange the whole list with a binary image.
 */
#include "world/pedigree_list.h"

#include "horse_storage.h"
#include "util/binary_image.h"
#include "world/horse.h"

pedigreeList::pedigreeList() = default;
// Defined where gc::horse is a complete type, which unique_ptr needs in order to delete the
// entries.
pedigreeList::~pedigreeList() = default;

std::unique_ptr<pedigreeList> pedigreeList::copy() const {
    auto list = std::make_unique<pedigreeList>();
    list->copyFrom(*this);
    return list;
}

int pedigreeList::deepestGeneration() const {
    int deepest = 0;
    for (const auto& e : entries) {
        if (e->staminaBase > deepest) deepest = e->staminaBase;
    }
    return deepest;
}

int pedigreeList::generationSize(int generation) const {
    int n = 0;
    for (const auto& e : entries) {
        if (e->staminaBase == generation) ++n;
    }
    return n;
}

// n counts from 1 within the generation, in list order. The list keeps ownership of the horse
// returned.
gc::horse* pedigreeList::find(int generation, int n) const {
    if (n < 1) return nullptr;
    int seen = 0;
    for (const auto& e : entries) {
        if (e->staminaBase == generation && ++seen == n) return e.get();
    }
    return nullptr;
}

void pedigreeList::clear() { entries.clear(); }

// Unlike clear, this also asks the vector to give back its storage.
void pedigreeList::destroy() {
    entries.clear();
    entries.shrink_to_fit();
}

void pedigreeList::save(imageWriter& out) const {
    out.putI32(static_cast<std::int32_t>(entries.size()));
    for (const auto& e : entries) e->saveHorse(out, false);
}

bool pedigreeList::load(imageReader& in) { return load(in, 1); }

bool pedigreeList::load(imageReader& in, int nesting) {
    std::int32_t count = 0;
    // A damaged count is refused before anything is allocated: it may not exceed the number of
    // smallest possible blocks that fit in the bytes left.
    if (!in.getI32(count) || count < 0 ||
        static_cast<std::size_t>(count) > in.remaining() / gc::smallestHorseBlock) {
        return false;
    }
    std::vector<std::unique_ptr<gc::horse>> read;
    for (std::int32_t k = 0; k < count; ++k) {
        // Each ancestor starts as a newly generated horse, as any horse does.
        auto h = std::make_unique<gc::horse>(0, 0, 0);
        if (!h->readBlock(in, nesting)) return false;
        read.push_back(std::move(h));
    }
    // Entries are replaced only once every block has been read, so a failed load leaves the old
    // list intact, though the reader has moved on.
    entries = std::move(read);
    return true;
}

// The pointer returned stays valid while the list grows, because the vector moves only the owning
// pointers; clear, destroy and a successful load end it.
gc::horse* pedigreeList::addCopy(const gc::horse& source, bool flagSource) {
    entries.push_back(std::make_unique<gc::horse>(0, 0, 0));
    gc::horse* entry = entries.back().get();
    entry->copyValues(source);
    if (flagSource) entry->runFlag = source.pPedigree ? 1 : 0;
    entry->copyFrom(source, true);
    entry->clearBreeding();
    return entry;
}

void pedigreeList::copyFrom(const pedigreeList& other) {
    // Without this check, copying a list onto itself would clear the source first.
    if (&other == this) return;
    clear();
    for (const auto& e : other.entries) addCopy(*e, false);
}
