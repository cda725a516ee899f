/*
 * Keeps short texts by key and player in three parallel arrays, filled without gaps from slot 1 to
 * used. Slot 0 means "not found", which lets text() pass the result of find() straight to
 * textAt(). Slots stay in order of adding, so slot 1 is the oldest.
 */
#include "gui/note_store.h"

// Player 0 matches a note of any player; the oldest match wins.
std::int32_t noteStore::find(std::int32_t key, std::int32_t player) const {
    for (std::int32_t i = 1; i <= used; ++i)
        if (keys[i] == key && (player == 0 || players[i] == player)) return i;
    return 0;
}

void noteStore::add(std::int32_t key, const char* text, std::int32_t player) {
    // A full store drops its oldest note to make room.
    if (used == capacity) removeAt(1);
    ++used;
    keys[used] = key;
    texts[used] = text ? text : "";
    players[used] = static_cast<std::uint8_t>(player);
}

void noteStore::removeAt(std::int32_t i) {
    if (!inUse(i)) return;
    // Later notes move down one slot, which keeps their order but changes their numbers, so slot
    // numbers held by callers go stale.
    for (std::int32_t j = i; j < used; ++j) {
        keys[j] = keys[j + 1];
        texts[j] = std::move(texts[j + 1]);
        players[j] = players[j + 1];
    }
    keys[used] = 0;
    texts[used].clear();
    players[used] = 0;
    --used;
}

std::int32_t noteStore::removeKey(std::int32_t key) {
    std::int32_t removed = 0;
    // Searches again after each removal because the slots have shifted.
    for (std::int32_t i = find(key, 0); i != 0; i = find(key, 0)) {
        removeAt(i);
        ++removed;
    }
    return removed;
}

void noteStore::clear() {
    while (used > 0) removeAt(used);
}

const char* noteStore::textAt(std::int32_t i) const {
    return inUse(i) ? texts[i].c_str() : nullptr;
}

std::int32_t noteStore::keyAt(std::int32_t i) const {
    return inUse(i) ? keys[i] : 0;
}

std::int32_t noteStore::playerAt(std::int32_t i) const {
    return inUse(i) ? players[i] : 0;
}

// An empty or null text deletes the note. Replacing a text keeps its slot, and so its age.
void noteStore::set(std::int32_t key, const char* text, std::int32_t player) {
    const bool empty = !text || !*text;
    const std::int32_t i = find(key, player);
    if (i == 0) {
        if (!empty) add(key, text, player);
    } else if (empty) {
        removeAt(i);
    } else {
        texts[i] = text;
    }
}

const char* noteStore::text(std::int32_t key, std::int32_t player) const {
    return textAt(find(key, player));
}

std::int32_t noteStore::countOf(std::int32_t player) const {
    std::int32_t n = 0;
    for (std::int32_t i = 1; i <= used; ++i)
        if (players[i] == player) ++n;
    return n;
}

const char* noteStore::noteOfPlayer(std::int32_t n, std::int32_t* key, std::int32_t player) const {
    for (std::int32_t i = 1; i <= used; ++i)
        if (players[i] == player && --n == 0) {
            if (key) *key = keys[i];
            return texts[i].c_str();
        }
    return nullptr;
}
