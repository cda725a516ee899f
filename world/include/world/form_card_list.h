#pragma once
// A horse's cards of its last eight races, oldest first, each with the
// runners' names as they were and an optional title. Travels with the horse
// in its save block and horse files.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "world/form_card.h"

class imageReader;
class imageWriter;

class formCardList {
public:
    static constexpr int capacity = 8;

    struct entry {
        std::unique_ptr<formCard> card;
        std::optional<std::string> runnerNames[runnerSlots];  // 1..N
        std::optional<std::string> title;
    };

    formCardList() = default;
    formCardList(const formCardList&) = delete;
    formCardList& operator=(const formCardList&) = delete;

    std::unique_ptr<formCardList> copy() const;

    void clear();
    // Kind 3 all entries, 0 flat courses, 1 jumps courses, others 0.
    int count(int kind) const;
    // The n-th card of the kind (1 = oldest), its title copied out; null when
    // there is none.
    const formCard* card(int n, std::string& title, int kind) const;
    const char* runnerName(int n, int runner, int kind) const;
    // A new entry with an empty card and a copy of race as its race record;
    // a ninth entry drops the oldest.
    bool appendCard(const raceDetails& race, const char* title);
    // Appends and fills a card for the race in record, with each runner's
    // current name kept beside it.
    bool addRaceCard(course* layout, const raceReplayRecord& record, const raceDetails& race,
                     int mainGoing, const std::uint8_t* dnf, const char* title);
    const entry* current() const { return currentEntry; }

    void save(imageWriter& out) const;
    // Reads a stored list in place of this one; a short or bad list is
    // refused and changes nothing.
    bool load(imageReader& in);

private:
    const entry* find(int n, int kind) const;

    std::vector<std::unique_ptr<entry>> entries;
    entry* currentEntry = nullptr;
};
