#pragma once
// Shared by the horse's save block and its files.

#include <memory>

#include "world/horse.h"

namespace gc {

// A horse to read into whose construction leaves the game's random sequence
// as it was.
std::unique_ptr<horse> scratchHorse();

// Bytes of the smallest save block: an unnamed lifeForm without honours, the
// fixed groups, both flags and the trainer id.
inline constexpr std::size_t smallestHorseBlock = 51 + 104 + 232 + 168 + 580 + 36 + 120 + 36 +
                                                  12 + 1 + 4 + 4;

}  // namespace gc
