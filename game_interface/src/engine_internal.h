#pragma once
// What the facade's source files share: checked look-ups of the world's
// objects and the resets of this library's own caches.

#include <cstddef>
#include <cstdint>

#include "util/random.h"

namespace gc {
class horse;
class jockey;
class trainer;
}  // namespace gc
class stable;

namespace engine_internal {

// Null for a reference outside the table or an empty slot.
gc::horse* horseAt(int horseRef);
gc::jockey* jockeyAt(int jockeyRef);
// Rows 1..140 + playerCount (0 is the blank trainer).
gc::trainer* trainerAt(int row);
// Players 1..playerCount.
gc::trainer* playerAt(int player);
stable* stableAt(int number);

// Keeps the game's random sequence across a view fill whose look-ups draw
// (a young horse's best distance, a foreign feature race's field), so that
// reading the game never changes it.
class randomStateKeeper {
  public:
    randomStateKeeper() : kept(randomState()) {}
    ~randomStateKeeper() { setRandomState(kept); }
    randomStateKeeper(const randomStateKeeper&) = delete;
    randomStateKeeper& operator=(const randomStateKeeper&) = delete;

  private:
    std::uint32_t kept;
};

// The leader caches and the apprentice claim block of a new game.
void resetLeaderCaches();
void resetClaimBlock();
// The next getTodayMeetings prepares today's programme again.
void forgetPreparedDay();

}  // namespace engine_internal
