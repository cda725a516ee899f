// Exported horse files: the format version, the attribute checksum, the save
// block, the exporting screen's own fields, the owner name and its check byte.
// A file is written beside its target and renamed over it when complete, and
// read whole before anything is taken from it.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "horse_storage.h"
#include "util/host_path.h"
#include "util/binary_image.h"
#include "util/file_bytes.h"
#include "world/form_card_list.h"
#include "world/horse.h"

namespace gc {

// Writes one horse to a file and reads it back, with both directions handling the fields in the
// same order, so a change to one needs the same change in the other. The owner name comes from
// this shared string, which must be set before exportHorse runs. Import decodes into a scratch
// horse and local variables, and hands results to the caller only after every check has passed.
std::string exportOwnerName;

namespace {

// Import forces the last byte to zero, so at most 30 characters survive, and a caller's text31
// buffer needs room for all 31 bytes.
constexpr std::size_t screenTextSize = 31;
// Far beyond any horse with its pedigree and form cards.
constexpr long largestHorseFile = 16L * 1024 * 1024;

}  // namespace

bool horse::exportHorse(const char* path, const char* text31, const std::uint8_t* block, int n,
                        std::int32_t value, std::uint8_t byte1, std::uint8_t byte2) {
    if (path == nullptr || n < 0 || (n > 0 && block == nullptr)) return false;
    // A horse without form cards is given an empty list first, so exporting can change the horse
    // itself.
    if (!pFormCards) pFormCards = std::make_unique<formCardList>();
    const std::size_t ownerLength =
        std::min(exportOwnerName.size(), ownerNameCapacity - 1);
    const std::int32_t checksum = attributeChecksum();
    imageWriter out;
    out.putI32(exportVersion);
    out.putI32(checksum);
    saveHorse(out, false);
    out.putFixedText(text31 != nullptr ? text31 : "", screenTextSize);
    // The size n is not stored in the file, so importHorse must be called with the same n or every
    // later field is read from the wrong place.
    if (n > 0) out.putBytes(block, static_cast<std::size_t>(n));
    out.putI32(value);
    out.putU8(byte1);
    out.putU8(byte2);
    out.putI32(static_cast<std::int32_t>(ownerLength));
    out.putU8(checkByte(static_cast<std::int32_t>(ownerLength)));
    out.putBytes(exportOwnerName.data(), ownerLength);
    return writeFileReplacing(hostPath(path), out.data());
}

// Returns the version number alone, without checking the rest of the file. A result of 0 also
// stands for a file that could not be opened or is shorter than four bytes.
std::int32_t horse::readExportHeader(const char* path) {
    if (path == nullptr) return 0;
    std::FILE* file = std::fopen(hostPath(path).c_str(), "rb");
    if (file == nullptr) return 0;
    std::uint8_t bytes[4] = {};
    const bool ok = std::fread(bytes, 1, sizeof bytes, file) == sizeof bytes;
    std::fclose(file);
    if (!ok) return 0;
    std::int32_t version = 0;
    imageReader(bytes, sizeof bytes).getI32(version);
    return version;
}

bool horse::importHorse(const char* path, std::int32_t& version, char* text31,
                        std::uint8_t* block, int n, std::int32_t& value, std::uint8_t& byte1,
                        std::uint8_t& byte2, char* ownerName, std::size_t ownerCapacity,
                        int newId) {
    std::vector<std::uint8_t> bytes;
    if (path == nullptr || n < 0 || (n > 0 && block == nullptr) || ownerName == nullptr ||
        ownerCapacity == 0 || !readFileBytes(hostPath(path), bytes, largestHorseFile)) {
        return false;
    }
    imageReader in(bytes);
    std::int32_t storedVersion = 0;
    std::int32_t storedChecksum = 0;
    if (!in.getI32(storedVersion) || !in.getI32(storedChecksum)) return false;
    auto scratch = scratchHorse();
    if (!scratch->readBlock(in, 0, true)) return false;

    char text[screenTextSize] = {};
    std::vector<std::uint8_t> screenBlock(static_cast<std::size_t>(n));
    std::int32_t storedValue = 0;
    std::uint8_t first = 0;
    std::uint8_t second = 0;
    std::int32_t ownerLength = 0;
    std::uint8_t storedCheck = 0;
    in.getBytes(text, sizeof text);
    text[screenTextSize - 1] = 0;
    if (n > 0) in.getBytes(screenBlock.data(), screenBlock.size());
    in.getI32(storedValue);
    in.getU8(first);
    in.getU8(second);
    if (!in.getI32(ownerLength) || !in.getU8(storedCheck)) return false;
    // The length must leave room for the closing zero and fit in the bytes still unread. Checking
    // it before the buffer is made keeps a damaged length from asking for a huge allocation.
    if (ownerLength < 0 || static_cast<std::size_t>(ownerLength) >= ownerCapacity ||
        static_cast<std::size_t>(ownerLength) > in.remaining()) {
        return false;
    }
    std::vector<char> owner(static_cast<std::size_t>(ownerLength) + 1, 0);
    in.getBytes(owner.data(), static_cast<std::size_t>(ownerLength));

    // An imported horse has no entries.
    scratch->entryCount = 0;
    std::memset(scratch->entryRace, 0, sizeof scratch->entryRace);
    std::memset(scratch->entryMeeting, 0, sizeof scratch->entryMeeting);
    std::memset(scratch->entryDay, 0, sizeof scratch->entryDay);
    // The entries have just been cleared, whereas export took its checksum with them in place, so
    // attributeChecksum must not depend on entries.
    if (storedChecksum != scratch->attributeChecksum() ||
        storedCheck != scratch->checkByte(ownerLength)) {
        return false;
    }
    // No check follows this point, so a failed import leaves this horse and the caller's outputs
    // as they were.
    takeFrom(*scratch);
    if (newId != 0) id = newId;
    version = storedVersion;
    if (text31 != nullptr) std::memcpy(text31, text, sizeof text);
    if (n > 0) std::memcpy(block, screenBlock.data(), screenBlock.size());
    value = storedValue;
    byte1 = first;
    byte2 = second;
    std::memcpy(ownerName, owner.data(), owner.size());
    return true;
}

}  // namespace gc
