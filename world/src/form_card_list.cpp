/*
 * Holds a limited list of form cards, each with an optional title and the runners' names as text.
 * A new race goes through appendCard, which makes the entry and points currentEntry at it, and
 * addRaceCard then fills that entry. Lookups count from 1 among the cards of the wanted kind, so a
 * number means nothing without its kind. save and load store the list as a count followed by
 * title, card and names for each entry.
 */
#include "world/form_card_list.h"

#include <cstring>

#include "util/binary_image.h"
#include "world/horse.h"

namespace {

// Longest title or runner name a list accepts when it is read back.
constexpr std::int32_t longestStoredText = 1000;

// Kind 0 selects flat cards, 1 selects cards from any other course and 3 selects all. A card
// without a course has kind 0 and so counts as flat.
bool matchesKind(const formCard& c, int kind) {
    if (kind == 3) return true;
    if (kind == 0) return c.courseKind() == 0;
    if (kind == 1) return c.courseKind() != 0;
    return false;
}

// The length includes the closing zero byte, and the text ends at the first zero found. The limit
// is checked before the buffer is made, so a damaged length cannot ask for a huge one.
bool readText(imageReader& in, std::int32_t length, std::string& text) {
    if (length < 0 || length > longestStoredText) return false;
    std::string bytes(static_cast<std::size_t>(length), '\0');
    if (!in.getBytes(bytes.data(), bytes.size())) return false;
    text.assign(bytes.c_str());
    return true;
}

}  // namespace

// Clones each card, so the two lists share no entries. currentEntry is not carried over, as it
// points into this list.
std::unique_ptr<formCardList> formCardList::copy() const {
    auto list = std::make_unique<formCardList>();
    for (const auto& e : entries) {
        auto c = std::make_unique<entry>();
        c->card = e->card->clone();
        for (int r = 0; r < runnerSlots; ++r) c->runnerNames[r] = e->runnerNames[r];
        c->title = e->title;
        list->entries.push_back(std::move(c));
    }
    return list;
}

void formCardList::clear() {
    entries.clear();
    currentEntry = nullptr;
}

int formCardList::count(int kind) const {
    if (kind != 0 && kind != 1 && kind != 3) return 0;
    int n = 0;
    for (const auto& e : entries) n += matchesKind(*e->card, kind) ? 1 : 0;
    return n;
}

// In a list of flat, jumps, flat, asking for number 2 of kind 0 gives the third entry.
const formCardList::entry* formCardList::find(int n, int kind) const {
    if (n <= 0) return nullptr;
    int seen = 0;
    for (const auto& e : entries) {
        if (matchesKind(*e->card, kind) && ++seen == n) return e.get();
    }
    return nullptr;
}

const formCard* formCardList::card(int n, std::string& title, int kind) const {
    const entry* e = find(n, kind);
    title = e != nullptr && e->title ? *e->title : std::string();
    return e != nullptr ? e->card.get() : nullptr;
}

const char* formCardList::runnerName(int n, int runner, int kind) const {
    const entry* e = find(n, kind);
    if (e == nullptr || runner < 1 || runner > e->card->runnerCount() || runner >= runnerSlots)
        return nullptr;
    return e->runnerNames[runner] ? e->runnerNames[runner]->c_str() : nullptr;
}

bool formCardList::appendCard(const raceDetails& race, const char* title) {
    auto e = std::make_unique<entry>();
    e->card = std::make_unique<formCard>();
    e->card->pRaceDetails = std::make_unique<raceDetails>(race);
    if (title != nullptr && title[0] != '\0') e->title = title;
    currentEntry = e.get();
    entries.push_back(std::move(e));
    // Drops the oldest entry once the list is over capacity. currentEntry stays valid, because
    // erasing moves only the owning pointers and not the entries themselves.
    if (static_cast<int>(entries.size()) > capacity) entries.erase(entries.begin());
    return true;
}

bool formCardList::addRaceCard(course* layout, const raceReplayRecord& record,
                               const raceDetails& race, int mainGoing, const std::uint8_t* dnf,
                               const char* title) {
    appendCard(race, title);
    currentEntry->card->fillFromRace(record, race, layout, mainGoing, 0, dnf);
    for (int i = 1; i <= race.runners && i < runnerSlots; ++i) {
        // Keeps the name as text, so the list does not need the horse to show it later.
        if (race.pHorseRef[i] != nullptr) currentEntry->runnerNames[i] = race.pHorseRef[i]->name();
    }
    return true;
}

void formCardList::save(imageWriter& out) const {
    out.putI32(static_cast<std::int32_t>(entries.size()));
    for (const auto& e : entries) {
        const std::size_t length = e->title ? e->title->size() : 0;
        // The title length leaves out the closing zero, though the zero is written too: five
        // letters store 5 and then six bytes. Runner names count it and store 6. load depends on
        // this difference.
        out.putI32(static_cast<std::int32_t>(length));
        if (length > 0) out.putBytes(e->title->c_str(), length + 1);
        e->card->save(out, 1);
        for (int r = 1; r <= e->card->runnerCount() && r < runnerSlots; ++r) {
            // A missing name is saved as empty text, so after loading runnerName returns an empty
            // string for it and not null.
            const std::string name = e->runnerNames[r] ? *e->runnerNames[r] : std::string();
            out.putI32(static_cast<std::int32_t>(name.size() + 1));
            out.putBytes(name.c_str(), name.size() + 1);
        }
    }
}

bool formCardList::load(imageReader& in) {
    std::int32_t n = 0;
    if (!in.getI32(n) || n < 0 || n > capacity) return false;
    // Entries collect here and replace the list only when all have been read, so a failure halfway
    // leaves the old list in place.
    std::vector<std::unique_ptr<entry>> read;
    for (std::int32_t k = 0; k < n; ++k) {
        auto e = std::make_unique<entry>();
        std::int32_t length = 0;
        if (!in.getI32(length) || length < 0 || length > longestStoredText) return false;
        if (length > 0) {
            std::string title;
            if (!readText(in, length + 1, title)) return false;
            e->title = title;
        }
        e->card = std::make_unique<formCard>();
        if (!e->card->load(in, 1)) return false;
        for (int r = 1; r <= e->card->runnerCount() && r < runnerSlots; ++r) {
            std::int32_t size = 0;
            std::string name;
            if (!in.getI32(size) || !readText(in, size, name)) return false;
            e->runnerNames[r] = name;
        }
        read.push_back(std::move(e));
    }
    entries = std::move(read);
    // The entry it pointed to went away with the old list.
    currentEntry = nullptr;
    return true;
}
