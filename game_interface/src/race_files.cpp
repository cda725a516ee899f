// Single races and horses exchanged with files. A race file holds its
// version, schedule and comment, the form card, the race detail, then every
// runner's horse and trainer. Every file read is outside input: it is
// checked whole against scratch objects before anything of the game is
// replaced, so a bad file changes nothing.

#include <cstring>
#include <memory>
#include <vector>

#include "engine_internal.h"
#include "game_interface/form_views.h"
#include "game_interface/game_engine.h"
#include "season/day_cycle.h"
#include "season/form_book.h"
#include "season/name_store.h"
#include "util/binary_image.h"
#include "util/file_bytes.h"
#include "util/host_path.h"
#include "util/text_format.h"
#include "world/form_card.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/race_replay_record.h"
#include "world/racing_rules.h"
#include "world/trainer.h"

namespace {

constexpr std::int32_t raceFileVersion = 400;
// 64 MiB, or 67,108,864 bytes, handed to readFileBytes as the most importRaceFile will take in.
constexpr long maxRaceFileBytes = 64L * 1024 * 1024;
// Player rows counted after the computer trainers when checkRaceFile works out the row table of a
// region not yet loaded.
constexpr int playerRows = 6;

struct raceFileHead {
    std::int32_t version = 0;
    std::int32_t schedule = 0;
    std::int32_t commentLength = 0;
    const std::uint8_t* comment = nullptr;
};

// Leaves the reader just past the comment, where the form card begins. Both checkRaceFile and
// importRaceBytes rely on that position. A schedule outside 1 to 3 is refused; the version is
// handed on to the caller, not judged here.
bool readHead(imageReader& in, raceFileHead& head, int commentCapacity) {
    if (!in.getI32(head.version) || !in.getI32(head.schedule) || !in.getI32(head.commentLength))
        return false;
    if (head.schedule < 1 || head.schedule > 3) return false;
    // The comment and its terminator fit the caller's buffer.
    if (head.commentLength < 0 || head.commentLength >= commentCapacity ||
        static_cast<std::size_t>(head.commentLength) > in.remaining())
        return false;
    head.comment = nullptr;
    // The length was tested against the bytes left in the file, so a made-up length cannot cause a
    // huge allocation. The bytes are read only to move the reader on; importRaceBytes copies the
    // comment from the raw bytes.
    std::vector<std::uint8_t> skipped(static_cast<std::size_t>(head.commentLength));
    return in.getBytes(skipped.data(), skipped.size());
}

// A runner's horse slot, trainer row and name entry as the card names them;
// false when one is out of range. lastTrainerRow is the row table's end the
// game will have when the file is taken in.
bool runnerReferences(const formCard& card, int k, int lastTrainerRow, int& slot, int& row,
                      int& nameRef) {
    // The card must have its pRaceDetails set, since it is followed without a test. A runner with
    // no horse gets slot 0, which the range check below refuses.
    const gc::horse* h = card.pRaceDetails->pHorseRef[k];
    slot = h != nullptr ? h->id : 0;
    row = card.trainerIds[k];
    nameRef = card.nameRefs[k];
    // The three outputs are filled even when the answer is false, so a caller must look at the
    // result before using them as indexes.
    return slot >= 1 && slot <= gameWorld::lastHorse && row >= 1 && row <= lastTrainerRow &&
           nameRef >= 1 && nameRef <= nameStore::nameCount;
}

// The whole file checked against scratch objects: the head, the card and its
// detail, every runner's references, horse and trainer. Nothing of the game
// changes, its random sequence included.
bool checkRaceFile(const std::uint8_t* bytes, std::size_t size, int commentCapacity,
                   raceFileHead& head) {
    // Declared first so that it outlives every scratch object built below, because locals are
    // destroyed in reverse order.
    const engine_internal::randomStateKeeper keeper;
    imageReader in(bytes, size);
    if (!readHead(in, head, commentCapacity)) return false;
    std::unique_ptr<formCard> card;
    auto detail = std::make_unique<raceReplayRecord>();
    if (!gFormBook::readCardAndDetail(in, card, *detail)) return false;
    const int runners = card->runnerCount();
    if (runners < 1 || runners > maxRunners) return false;
    // A file from another region will make importRaceBytes switch region, so the present table
    // says nothing about its rows and the computer trainers plus the player rows set the limit.
    // Otherwise the real table counts; row 0 is never a valid reference, so a table of 10 entries
    // ends at row 9.
    const int lastRow = head.schedule != theWorld.schedule
                            ? gameWorld::computerTrainers + playerRows
                            : static_cast<int>(theWorld.trainers.size()) - 1;
    // One scratch horse and one scratch trainer are loaded over and over: what matters is whether
    // each load succeeds and that it moves the reader to the next record.
    auto horse = std::make_unique<gc::horse>(1, 0, head.schedule);
    std::unique_ptr<gc::trainer> trainer = gc::trainer::makeComputer(0);
    for (int k = 1; k <= runners; ++k) {
        int slot = 0, row = 0, nameRef = 0;
        if (!runnerReferences(*card, k, lastRow, slot, row, nameRef)) return false;
        if (!horse->loadHorse(in) || !trainer->loadTrainer(in)) return false;
    }
    return true;
}

}  // namespace

bool gameEngine::acceptRaceFileVersion(int version) {
    (void)version;
    return true;
}

// The whole image is built in memory and the file is written in the last step, so a missing horse
// or trainer halfway through leaves an existing file alone. The order of the parts must match what
// checkRaceFile and importRaceBytes read.
bool gameEngine::exportRaceFile(const char* path) {
    if (path == nullptr || path[0] == '\0') return false;
    const formCard* card = theFormBook.currentCard();
    if (card == nullptr || card->pRaceDetails == nullptr) return false;
    const int runners = card->runnerCount();
    if (runners < 1 || runners > maxRunners) return false;
    theFormBook.loadCurrentDetail();
    imageWriter out;
    out.putI32(raceFileVersion);
    // A card with no schedule of its own takes the world's, because readHead refuses 0.
    out.putI32(card->schedule != 0 ? card->schedule : theWorld.schedule);
    // Exported races carry an empty comment: a length of 0 with no bytes after it.
    out.putI32(0);
    theFormBook.writeCard(out, 0);
    theFormBook.writeRaceDetail(out);
    for (int k = 1; k <= runners; ++k) {
        const gc::horse* h = card->pRaceDetails->pHorseRef[k];
        gc::trainer* t = engine_internal::trainerAt(card->trainerIds[k]);
        if (h == nullptr || t == nullptr) return false;
        h->saveHorse(out, false);
        t->saveTrainer(out);
    }
    return writeFileReplacing(hostPath(path), out.data());
}

// Makes two passes over the same bytes: checkRaceFile proves them readable, then a second reader
// loads them into the game. Returns the file's schedule, 1 to 3, or 0 on failure.
int gameEngine::importRaceBytes(formCardView& view, const std::uint8_t* bytes, std::size_t size,
                                int& version, char* comment, int commentCapacity) {
    raceFileHead head;
    if (bytes == nullptr || comment == nullptr || commentCapacity < 1 ||
        !checkRaceFile(bytes, size, commentCapacity, head))
        return 0;
    // The file is sound: the region it was run in, then its objects.
    if (head.schedule != theWorld.schedule && !switchRegion(head.schedule)) return 0;
    // checkRaceFile used up a reader of its own, so this one starts again at the first byte.
    imageReader in(bytes, size);
    readHead(in, head, commentCapacity);
    version = head.version;
    // The comment follows three 32-bit numbers, so it starts at byte 12.
    const std::size_t commentAt = 3 * sizeof(std::int32_t);
    std::memcpy(comment, bytes + commentAt, static_cast<std::size_t>(head.commentLength));
    // readHead kept the length below commentCapacity, so the terminator has room: a buffer of 100
    // takes at most 99 characters.
    comment[head.commentLength] = '\0';
    std::unique_ptr<formCard> card;
    auto detail = std::make_unique<raceReplayRecord>();
    if (!gFormBook::readCardAndDetail(in, card, *detail)) return 0;
    theFormBook.commitFirstCard(std::move(card), *detail);
    // The card was moved away by the commit, so it is reached through the form book from here on.
    const formCard& first = *theFormBook.currentCard();
    // Counted after any region switch, so it describes the table the runners are loaded into.
    const int lastRow = static_cast<int>(theWorld.trainers.size()) - 1;
    for (int k = 1; k <= first.runnerCount(); ++k) {
        int slot = 0, row = 0, nameRef = 0;
        if (!runnerReferences(first, k, lastRow, slot, row, nameRef)) return 0;
        // Horses and trainers are loaded into the objects already in the tables, so other pointers
        // to those objects still hold.
        gc::horse* h = theWorld.horses[static_cast<std::size_t>(slot)];
        gc::trainer* t = theWorld.trainers[static_cast<std::size_t>(row)];
        if (h == nullptr || t == nullptr || !h->loadHorse(in) || !t->loadTrainer(in)) return 0;
        // Follows loadHorse, because the name stored must be the one that came from the file.
        setStoredName(nameRef, h->name());
    }
    // Filled last so that the view shows the horses as loaded.
    fillFormCardView(view, first, nullptr, true);
    return head.schedule;
}

int gameEngine::importRaceFile(formCardView& view, const char* path, int& version, char* comment,
                               int commentCapacity) {
    if (path == nullptr || path[0] == '\0') return 0;
    std::vector<std::uint8_t> bytes;
    if (!readFileBytes(hostPath(path), bytes, maxRaceFileBytes)) return 0;
    return importRaceBytes(view, bytes.data(), bytes.size(), version, comment, commentCapacity);
}

bool gameEngine::exportHorse(int horse, const char* path, const char* text31,
                             const std::uint8_t* block, int n, std::int32_t value,
                             std::uint8_t byte1, std::uint8_t byte2) {
    gc::horse* h = engine_internal::horseAt(horse);
    if (h == nullptr || path == nullptr || path[0] == '\0') return false;
    return h->exportHorse(path, text31, block, n, value, byte1, byte2);
}

bool gameEngine::importHorse(int slot, int trainerRow, const char* path, std::int32_t& version,
                             char* text31, std::uint8_t* block, int n, std::int32_t& value,
                             std::uint8_t& byte1, std::uint8_t& byte2, bool keepTrainer,
                             char* trainerName, int trainerNameCapacity) {
    gc::horse* h = engine_internal::horseAt(slot);
    if (h == nullptr || path == nullptr) return false;
    if (trainerRow != 0 && engine_internal::trainerAt(trainerRow) == nullptr) return false;
    // Remembered before the load, so the slot's earlier trainer can be put back whatever the load
    // does to the pointer.
    gc::trainer* kept = h->pTrainer;
    char owner[gc::horse::ownerNameCapacity] = {};
    if (!h->importHorse(path, version, text31, block, n, value, byte1, byte2, owner, sizeof owner, slot))
        return false;
    // The capacity must be positive before the cast: a negative value would turn into an enormous
    // size.
    if (trainerName != nullptr && trainerNameCapacity > 0)
        copyTextBounded(trainerName, static_cast<std::size_t>(trainerNameCapacity), owner);
    // The horse takes the number of the slot it now occupies, whatever number it was saved with.
    h->id = slot;
    h->injuryDays = 0;
    racingRules::setHorseForeignFlag(*h);
    // With keepTrainer the trainer pointer and the stored name are not touched below; the number,
    // injury and foreign flag have already been set.
    if (keepTrainer) return true;
    // Row 0 puts back the earlier trainer. Any other row is a request that findImportTrainer
    // settles, using the owner name read from the file.
    h->pTrainer = trainerRow != 0 ? engine_internal::trainerAt(findImportTrainer(owner, slot, trainerRow))
                                  : kept;
    // The name entry has the same number as the horse's slot, so nameRef is set to match.
    setStoredName(slot, h->name());
    h->nameRef = slot;
    return true;
}
