#include "world/pedigree_list.h"

#include "world/horse.h"

pedigreeList::pedigreeList() = default;
pedigreeList::~pedigreeList() = default;

std::unique_ptr<pedigreeList> pedigreeList::copy() const {
    auto list = std::make_unique<pedigreeList>();
    for (const auto& entry : entries) {
        auto h = std::make_unique<gc::horse>(0, 0, 0);
        h->copyValues(*entry);
        h->copyFrom(*entry, true);
        list->entries.push_back(std::move(h));
    }
    return list;
}
