// The line reader under every shipped data file: whole lines (plain and
// cleaned), number lines, and fields split off cleaned lines, read from a
// scratch file. The first byte picks the shift flag and the way through.
#include <cstring>

#include "fuzz_support.h"
#include "world/data_file_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string path = fuzzing::writeScratch("lines.dat", data + 1, size - 1);
    dataFileReader reader((data[0] & 1) != 0);
    if (!reader.open(path.c_str(), "rb")) return 0;
    char line[dataFileReader::lineBufferSize];
    switch ((data[0] >> 1) % 3) {
        case 0:
            while (reader.readLine(line, (data[0] & 8) != 0)) {
            }
            break;
        case 1: {
            int value = 0;
            for (int k = 0; k < 10000 && reader.readIntLine(value); ++k) {
            }
            break;
        }
        default: {
            char text[40];
            while (reader.nextLine() != nullptr) {
                int value = 0;
                reader.nextIntField(value);
                reader.nextTextField(text, sizeof text, true);
                reader.nextTextField(line, sizeof line, false);
                reader.nextIntField(value);
            }
        }
    }
    return 0;
}
