/*
 * Turns a file's bytes into numbers, four bytes at a time; one to three bytes left over at the end
 * are dropped.
 */
#include "race_tables.h"

#include <cstdint>

#include "util/binary_image.h"
#include "util/file_bytes.h"

std::vector<int> readRaceTable(const std::string& file) {
    std::vector<std::uint8_t> bytes;
    std::vector<int> out;
    if (!readFileBytes(file, bytes, 1 << 20)) return out;
    imageReader in(bytes);
    std::int32_t v = 0;
    for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        in.getI32(v);
        out.push_back(v);
    }
    return out;
}
