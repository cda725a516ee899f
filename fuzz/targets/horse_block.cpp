// The horse save block (with its pedigree and form cards), read into a horse
// of a world holding a blank trainer and two computer trainers.
#include "horse_world.h"
#include "util/binary_image.h"
#include "world/horse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::horseWorld();
    imageReader in(data, size);
    gc::horse h(1, 0, 1);
    h.loadHorse(in);
    return 0;
}
