#pragma once
// The players' notes on horses: up to 500 short texts for all players
// together, each keyed by the number of what it is about and marked with
// the player (1..6) who wrote it, oldest first. Held in memory only.

#include <cstdint>
#include <string>

class noteStore {
  public:
    static constexpr std::int32_t capacity = 500;

    // Index (from 1) of the first entry with the key and, unless player is
    // 0, of that player; 0 when none.
    std::int32_t find(std::int32_t key, std::int32_t player) const;
    // A full store first drops its oldest entry, whoever wrote it.
    void add(std::int32_t key, const char* text, std::int32_t player);
    void removeAt(std::int32_t i);
    // Removes the key's entries of every player; returns how many.
    std::int32_t removeKey(std::int32_t key);
    void clear();

    // The manager's note operations over the store. set: with no entry for
    // (key, player) a non-empty text is added; with one, an empty text
    // removes it and another replaces its text where it stands.
    void set(std::int32_t key, const char* text, std::int32_t player);
    const char* text(std::int32_t key, std::int32_t player) const;
    std::int32_t countOf(std::int32_t player) const;
    // The player's n-th note (1-based, oldest first) and its key; null past the end.
    const char* noteOfPlayer(std::int32_t n, std::int32_t* key, std::int32_t player) const;

    std::int32_t count() const { return used; }
    // Entry i (1..count); null or 0 outside.
    const char* textAt(std::int32_t i) const;
    std::int32_t keyAt(std::int32_t i) const;
    std::int32_t playerAt(std::int32_t i) const;

  private:
    bool inUse(std::int32_t i) const { return i >= 1 && i <= used; }

    std::int32_t keys[capacity + 1] = {};
    std::string texts[capacity + 1];
    std::uint8_t players[capacity + 1] = {};
    std::int32_t used = 0;
};
