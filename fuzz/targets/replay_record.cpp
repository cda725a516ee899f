// raceReplayRecord with its recorder block: the form book's detail files and
// the tail of a race file.
#include "fuzz_support.h"
#include "world/race_replay_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::checkRoundTrip<raceReplayRecord>(
        data, size, [](raceReplayRecord& r, imageReader& in) { return r.load(in); },
        [](const raceReplayRecord& r, imageWriter& out) { r.save(out); });
    return 0;
}
