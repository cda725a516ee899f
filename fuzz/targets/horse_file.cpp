// Exported horse files (version 400), read from a scratch file through the
// import the horse data screen calls. A mutated file almost never keeps its
// attribute checksum and owner check byte, so with the first byte odd the
// target first mends both in the file, letting the input reach everything
// behind them; with it even the bytes go in as they are.
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "horse_world.h"
#include "util/binary_image.h"
#include "world/horse.h"

namespace {

// The screen's block the game passes with every import.
constexpr int screenBlockSize = 4;
constexpr std::size_t screenTextSize = 31;

void putI32At(std::vector<std::uint8_t>& bytes, std::size_t at, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<std::uint8_t>(v >> (8 * k));
}

// Mends the checksum and check byte of a file whose save block reads.
void mendChecks(std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 8) return;
    imageReader in(bytes.data() + 8, bytes.size() - 8);
    gc::horse scratch(1, 0, 1);
    if (!scratch.loadHorse(in)) return;
    scratch.entryCount = 0;
    std::memset(scratch.entryRace, 0, sizeof scratch.entryRace);
    std::memset(scratch.entryMeeting, 0, sizeof scratch.entryMeeting);
    std::memset(scratch.entryDay, 0, sizeof scratch.entryDay);
    putI32At(bytes, 4, scratch.attributeChecksum());
    const std::size_t ownerAt = 8 + in.offset() + screenTextSize + screenBlockSize + 4 + 2;
    if (ownerAt + 5 > bytes.size()) return;
    imageReader owner(bytes.data() + ownerAt, 4);
    std::int32_t ownerLength = 0;
    owner.getI32(ownerLength);
    bytes[ownerAt + 4] = scratch.checkByte(ownerLength);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    fuzzing::horseWorld();
    std::vector<std::uint8_t> bytes(data + 1, data + size);
    if ((data[0] & 1) != 0) mendChecks(bytes);
    const std::string path = fuzzing::writeScratch("import.hrs", bytes.data(), bytes.size());
    fuzzing::horseWorld();
    gc::horse h(2, 0, 1);
    std::int32_t version = 0, value = 0;
    char text[screenTextSize] = {};
    std::uint8_t block[screenBlockSize] = {};
    std::uint8_t byte1 = 0, byte2 = 0;
    char owner[gc::horse::ownerNameCapacity] = {};
    h.importHorse(path.c_str(), version, text, block, screenBlockSize, value, byte1, byte2, owner,
                  sizeof owner, 7);
    return 0;
}
