// The trainer save block: lifeForm block, blocks A to H with its own horses,
// breeding stock and ledger.
#include "horse_world.h"
#include "util/binary_image.h"
#include "world/trainer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::horseWorld();
    imageReader in(data, size);
    auto t = gc::trainer::makePlayer(0);
    t->loadTrainer(in);
    return 0;
}
