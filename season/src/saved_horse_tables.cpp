/*
 * Reads saves\atg.dat into two lists of horses for each group and hands out pointers to their
 * entries. A load fills a new set of tables aside and moves it in only at the end, so a short or
 * bad file leaves the empty tables that reset made. Load and reset both destroy the old tables, so
 * no entry pointer may be kept across either.
 */
#include "season/saved_horse_tables.h"

#include <cstring>
#include <vector>

#include "util/host_path.h"
#include "util/text_format.h"
#include "util/binary_image.h"
#include "util/file_bytes.h"
#include "world/horse.h"

savedHorseTables theSavedHorseTables;

namespace {

constexpr long largestFile = 64L * 1024 * 1024;

bool readHeader(imageReader& in, savedHorseEntry& e) {
    in.getBytes(e.caption, sizeof e.caption);
    e.caption[sizeof e.caption - 1] = 0;
    in.getI32(e.year);
    in.getBytes(e.secondCaption, sizeof e.secondCaption);
    e.secondCaption[sizeof e.secondCaption - 1] = 0;
    in.getU8(e.flag);
    in.getU8(e.byteValue);
    // Skipped bytes are not kept, but must be passed for the next field to be read from its place.
    in.skip(3);
    in.getI32(e.value);
    in.getU8(e.flaggedValue);
    in.skip(3);
    in.skip(4);  // the horse pointer of the program that wrote the file
    return !in.failed();
}

}  // namespace

savedHorseTables::savedHorseTables() : lists(std::make_unique<tables>()) {}
savedHorseTables::~savedHorseTables() = default;

void savedHorseTables::reset() { lists = std::make_unique<tables>(); }

bool savedHorseTables::load(const char* userFolder) {
    reset();
    char path[260];
    formatText260(path, "%ssaves\\atg.dat", userFolder != nullptr ? userFolder : "");
    std::vector<std::uint8_t> bytes;
    if (!readFileBytes(hostPath(path), bytes, largestFile)) return false;
    imageReader in(bytes);
    auto read = std::make_unique<tables>();
    for (int g = 0; g < groups; ++g) {
        for (list* l : {&read->first[g], &read->second[g]}) {
            std::int32_t count = 0;
            if (!in.getI32(count) || count > listSize) return false;
            for (int n = 1; n <= count; ++n) {
                savedHorseEntry& e = l->entries[n];
                if (!readHeader(in, e)) return false;
                e.pHorse = std::make_unique<gc::horse>(0, 0, 0);
                if (!e.pHorse->loadHorse(in)) return false;
            }
            // A negative count passes the check above, reads no entries and is stored as zero.
            l->count = count > 0 ? count : 0;
        }
    }
    lists = std::move(read);
    return true;
}

savedHorseEntry* savedHorseTables::entry(int group, int n) {
    // Entries count from 1. The limit is listSize and not the loaded count, so a slot past the
    // count is still answered.
    if (group < 0 || group >= groups || n < 1 || n > listSize) return nullptr;
    return &lists->first[group].entries[n];
}

savedHorseEntry* savedHorseTables::secondListEntry(int group, int n) {
    if (group < 0 || group >= groups || n < 1 || n > listSize) return nullptr;
    return &lists->second[group].entries[n];
}

savedHorseEntry* savedHorseTables::entryByRow(int group, int row) {
    // Rows run on through both lists: row listSize is the first list's last entry, row listSize +
    // 1 the second list's entry 1.
    return row <= listSize ? entry(group, row) : secondListEntry(group, row - listSize);
}

int savedHorseTables::firstCount(int group) const {
    return group >= 0 && group < groups ? lists->first[group].count : 0;
}

int savedHorseTables::secondCount(int group) const {
    return group >= 0 && group < groups ? lists->second[group].count : 0;
}
