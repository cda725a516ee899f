// raceReplayRecord with its recorder block: the form book's detail files and
// the tail of a race file.
#include <cstdlib>

#include "util/binary_image.h"
#include "world/race_replay_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    imageReader in(data, size);
    raceReplayRecord record;
    if (!record.load(in)) return 0;
    imageWriter out;
    record.save(out);
    imageReader again(out.data());
    raceReplayRecord copy;
    if (!copy.load(again)) std::abort();
    return 0;
}
