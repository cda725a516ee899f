// The race view's nose table (bo.dat) and spot tables (so.dat), read from a
// scratch file. The first byte picks the table.
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "race_view/race_scene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const bool spots = (data[0] & 1) != 0;
    const std::string path = fuzzing::writeScratch(spots ? "so.dat" : "bo.dat", data + 1, size - 1);
    static raceOffsetTables tables;
    std::string error;
    const bool read = spots ? readSpotTables(path.c_str(), tables, error)
                            : readNoseTable(path.c_str(), tables, error);
    if (!read && error.empty()) std::abort();  // a refusal always names its fault
    return 0;
}
