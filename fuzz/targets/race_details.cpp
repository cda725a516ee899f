// raceDetails: the 620-byte race image inside cards, replay records and race files.
#include <cstdlib>

#include "util/binary_image.h"
#include "world/race_details.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    imageReader in(data, size);
    raceDetails race;
    if (!race.load(in)) return 0;
    // Whatever the reader accepts, its own image must read back.
    imageWriter out;
    race.save(out);
    imageReader again(out.data());
    raceDetails copy;
    if (!copy.load(again)) std::abort();
    return 0;
}
