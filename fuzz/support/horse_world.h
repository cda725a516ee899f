#pragma once
// The world the horse and trainer readers check references against: a
// blank trainer and two computer trainers, the UK schedule. Made once; the
// generator is seeded again on every call.

namespace fuzzing {
void horseWorld();
}
