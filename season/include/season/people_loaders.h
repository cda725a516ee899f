#pragma once
// The loaders of the world's stables, trainers and jockeys, and the step that
// adds a human player with his trainer, stable and starting horses.
//
// The trainer and jockey names can be edited by the user: the first load of a
// schedule leaves a plain copy of the lines it used in the user folder
// ("data/<schedule>/edited names/"), and later loads read that copy instead.
// A copy that cannot be read through is refused with a message and the
// shipped file is used.

#include <cstdint>

namespace gc {
class trainer;
}

// Stables 1..146 of the current schedule into the world's table.
void stableInit();
// The blank trainer 0 and computer trainers 1..140 (renamed in place when
// the table already holds them), each given stable i.
void trainerInit();
// The blank jockey 0 and jockeys 1..245.
void jockeyinit();
// A computer trainer 1..100 without an apprentice; null when none is found.
gc::trainer* pickApprenticeMaster();
// Adds the next player; false when six players exist already.
bool sm_addPlayer(const char* name, int age, std::int32_t startingMoney, int startingHorses,
                  std::uint8_t qualityRule);
