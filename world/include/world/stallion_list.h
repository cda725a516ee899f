#pragma once
// Horses standing at public stud, outside any trainer's yard: a player's mare
// can be mated with them for a fee. Positions 1..count; the list owns them.

#include <array>
#include <cstdint>
#include <memory>

namespace gc {
class horse;
}

class stallionList {
  public:
    static constexpr int capacity = 126;

    stallionList();
    ~stallionList();
    stallionList(const stallionList&) = delete;
    stallionList& operator=(const stallionList&) = delete;

    // Null for positions outside 1..count.
    gc::horse* getHorse(int n) const;
    // "" for positions outside 1..count.
    const char* horseName(int n) const;
    // In the schedule's money; 0 outside 1..count.
    std::int64_t studFee(int n) const;
    // The running search over the horses mated for a player: in foal with
    // wantInFoal, else females with a mate and a countdown. 0 at the end.
    int firstMatch(int player, bool wantInFoal);
    int nextMatch(int player, bool wantInFoal);
    int countMatches(int player, bool wantInFoal);
    void resetCursor() { cursor = 0; }
    void clear();

    int count = 0;
    int cursor = 0;
    std::array<std::unique_ptr<gc::horse>, capacity + 1> horses;  // [0] not used
};

extern stallionList theStallionList;
