// raceDetails: the 620-byte race image inside cards, replay records and race files.
#include "world/race_details.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::checkRoundTrip<raceDetails>(
        data, size, [](raceDetails& r, imageReader& in) { return r.load(in); },
        [](const raceDetails& r, imageWriter& out) { r.save(out); });
    return 0;
}
