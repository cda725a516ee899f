// A trainer's save block: the lifeForm block, blocks A to H with the horses
// it owns, its breeding stock and its money ledger. Links to horses, jockeys
// and the stable travel as ids and are looked up in the world when read.

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "field_io.h"
#include "horse_storage.h"
#include "util/random.h"
#include "util/binary_image.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/jockey.h"
#include "world/stable.h"
#include "world/trainer.h"

namespace gc {

namespace {

// One more than the horse limit, since slot 0 exists but is unused. Changing maxHorses changes the
// size of the save block.
constexpr int slots = trainer::maxHorses + 1;
// Three 32-bit values: day, reason and amount.
constexpr std::size_t ledgerRecordSize = 12;

// One function serves both directions: with writeFields it saves and with readFields it loads, so
// the two orders cannot drift apart. Moving, adding or resizing a field changes the layout and
// makes existing saves unreadable.
template <typename io, typename person>
void blocksAToE(io& f, person& t) {
    // A
    f(t.balance);
    f(t.disposal);
    f.pad(3);
    f(t.bidDay);
    f(t.bidsToday);
    f(t.studPlaces);
    f(t.reservedInt4);
    // B
    f(t.isPlayer);
    f.pad(3 + 4 * slots);
    f(t.classTarget);
    f(t.distanceKnown);
    f(t.goingKnown);
    f(t.equipment);
    f(t.geldingAdvised);
    f(t.spareNote);
    f.pad(2);
    f(t.betStakeTotal);
    f(t.betReturnTotal);
    f(t.gallopTrialToday);
    f(t.isFlatTrainer);
    f.pad(2);
    // C
    f(t.workDays);
    f(t.workSettings);
    f(t.weekdayWork);
    // D
    for (auto& r : t.categoryRecord) {
        f(r.runs);
        f(r.wins);
        f(r.places);
    }
    // E
    f(t.skill);
    f(t.reservedInt2);
    f(t.style);
    // Loading reads this as it stands; loadTrainer checks its range before using it as a loop
    // limit.
    f(t.trainingCount);
    f(t.reservedInt3);
    f.pad(8);
    f(t.portrait);
    f.pad(2 + 4);
    // These three ids stand in for pointers. saveTrainer fills them just before writing, and
    // loadTrainer turns them back into pointers.
    f(t.savedRetainedJockeyId);
    f(t.savedApprenticeId);
    f(t.savedStableId);
}

// Kept apart from blocks A to E because the owned horses lie between them in the stream.
template <typename io, typename person>
void blockH(io& f, person& t) {
    f(t.prizeMoney);
    f(t.prizeMoneyAll);
    f(t.wins);
    f(t.runs);
    f(t.winsAll);
    f(t.runsAll);
    f(t.reservedInt1);
    f(t.offences);
    f(t.banDays);
    f.pad(3);
    f(t.penaltyDays);
    f(t.daysSinceRun);
    f(t.daysSinceWin);
}

// Tries the slot equal to the number first and searches the rest only if another stable, or none,
// is there. Null means no stable has that number.
stable* stableNumbered(int number) {
    if (number < 1 || number >= gameWorld::stableSlots) return nullptr;
    stable* s = theWorld.stables[static_cast<std::size_t>(number)];
    if (s != nullptr && s->number == number) return s;
    for (stable* other : theWorld.stables) {
        if (other != nullptr && other->number == number) return other;
    }
    return nullptr;
}

// lastJockey itself is a valid id; an empty place gives null just as an id out of range does.
jockey* jockeyNumbered(int id) {
    return id >= 1 && id <= gameWorld::lastJockey ? theWorld.jockeys[id] : nullptr;
}

// Clamps before narrowing so that a large amount stops at the 32-bit limit instead of wrapping:
// 3000000000 is stored as 2147483647.
std::int32_t hundredthsForFile(std::int64_t amount) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        amount, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void trainer::saveTrainer(imageWriter& out) {
    // 0 is written for no link, and loading accepts it as such.
    savedRetainedJockeyId = pRetainedJockey != nullptr ? pRetainedJockey->id : 0;
    savedApprenticeId = pApprentice != nullptr ? pApprentice->id : 0;
    savedStableId = pStable != nullptr ? pStable->number : 0;
    saveLifeForm(out);
    writeFields f{out};
    blocksAToE(f, *this);
    // F: the horses of the training list by id.
    out.putI32(0);
    // The table has a fixed length, so unused slots are written as 0 and the reader can take it in
    // without knowing the count.
    for (int k = 1; k < slots; ++k) {
        const horse* h = k <= trainingCount ? trainingList[k] : nullptr;
        out.putI32(h != nullptr ? h->id : 0);
    }
    // G, then the horses it owns.
    out.putZeros(4 * slots);
    out.putI32(ownedCount);
    for (int k = 1; k <= ownedCount && k <= maxHorses; ++k) {
        if (ownedHorses[k] != nullptr) ownedHorses[k]->saveHorse(out, false);
    }
    blockH(f, *this);
    // The count goes first because loading needs it to know how many horse and flag pairs follow.
    out.putI32(static_cast<std::int32_t>(breedingStock.size()));
    for (const breedingStockEntry& entry : breedingStock) {
        entry.pHorse->saveHorse(out, false);
        out.putU8(entry.flag);
    }
    out.putI32(static_cast<std::int32_t>(moneyLedger.size()));
    for (const auto& record : moneyLedger) {
        out.putI32(record->day);
        out.putI32(record->reason);
        out.putI32(hundredthsForFile(record->amount));
    }
}

// The horses, jockeys and stables of the world must be in place before this call, since ids are
// looked up there. A false return leaves this trainer's own fields as they were, because they are
// changed only after the last check.
bool trainer::loadTrainer(imageReader& in) {
    // Everything is read into a scratch trainer first; its construction
    // leaves the game's random sequence as it was.
    const std::uint32_t state = randomState();
    std::unique_ptr<trainer> scratch = makeComputer(0);
    setRandomState(state);

    if (!scratch->loadLifeForm(in)) return false;
    readFields f{in};
    blocksAToE(f, *scratch);
    std::int32_t horseIds[slots] = {};
    for (std::int32_t& id : horseIds) in.getI32(id);
    // Steps over the zeros saveTrainer writes as block G.
    in.skip(4 * slots);
    std::int32_t owned = 0;
    in.getI32(owned);
    // Both counts limit loops over fixed arrays, so they are checked before any use.
    if (in.failed() || scratch->trainingCount < 0 || scratch->trainingCount > maxHorses ||
        owned < 0 || owned > maxHorses) {
        return false;
    }
    horse* listed[slots] = {};
    for (int k = 1; k <= scratch->trainingCount; ++k) {
        if (horseIds[k] < 1 || horseIds[k] > gameWorld::lastHorse) return false;
        listed[k] = theWorld.horses[static_cast<std::size_t>(horseIds[k])];
        // An id in range whose place in the world is empty also fails the load.
        if (listed[k] == nullptr) return false;
    }
    // The unique pointers free the horses read so far if a later check returns early.
    std::vector<std::unique_ptr<horse>> ownedRead;
    for (int k = 1; k <= owned; ++k) {
        auto h = std::make_unique<horse>(1, 0, 0);
        if (!h->loadHorse(in)) return false;
        ownedRead.push_back(std::move(h));
    }
    blockH(f, *scratch);
    std::int32_t stockCount = 0;
    // Besides the fixed limit, the count may not exceed what the remaining bytes could hold, so an
    // absurd count fails before any horse is built.
    if (!in.getI32(stockCount) || stockCount < 0 || stockCount > maxBreedingStock ||
        static_cast<std::size_t>(stockCount) > in.remaining() / smallestHorseBlock) {
        return false;
    }
    std::vector<std::pair<std::unique_ptr<horse>, std::uint8_t>> stockRead;
    for (int k = 0; k < stockCount; ++k) {
        auto h = std::make_unique<horse>(1, 0, 0);
        std::uint8_t flag = 0;
        if (!h->loadHorse(in) || !in.getU8(flag)) return false;
        stockRead.emplace_back(std::move(h), flag);
    }
    std::int32_t ledgerCount = 0;
    // The ledger has no fixed limit, only the bytes left: with 100 remaining, at most 8 records
    // are accepted.
    if (!in.getI32(ledgerCount) || ledgerCount < 0 ||
        static_cast<std::size_t>(ledgerCount) > in.remaining() / ledgerRecordSize) {
        return false;
    }
    std::vector<std::unique_ptr<moneyLedgerRecord>> ledgerRead;
    for (int k = 0; k < ledgerCount; ++k) {
        auto record = std::make_unique<moneyLedgerRecord>();
        std::int32_t amount = 0;
        // Single reads are not checked here; the in.failed() test after the loop catches a failure
        // in any of them.
        in.getI32(record->day);
        in.getI32(record->reason);
        in.getI32(amount);
        record->amount = amount;
        ledgerRead.push_back(std::move(record));
    }
    if (in.failed()) return false;
    jockey* retained = jockeyNumbered(scratch->savedRetainedJockeyId);
    jockey* apprentice = jockeyNumbered(scratch->savedApprenticeId);
    stable* yard = stableNumbered(scratch->savedStableId);
    // An id of 0 means no link, but any other id that finds nobody fails the whole load.
    if ((scratch->savedRetainedJockeyId != 0 && retained == nullptr) ||
        (scratch->savedApprenticeId != 0 && apprentice == nullptr) ||
        (scratch->savedStableId != 0 && yard == nullptr)) {
        return false;
    }

    // The whole block holds: take it over.
    age = scratch->age;
    id = scratch->id;
    seed = scratch->seed;
    nationality = scratch->nationality;
    lifeForm::copyFrom(*scratch);
    // The plain fields are copied by writing the scratch trainer to memory and reading it back
    // into this one. A field added to blocksAToE or blockH is thus carried over with no separate
    // copy line, as long as both passes keep the same order.
    imageWriter plain;
    writeFields toPlain{plain};
    blocksAToE(toPlain, *scratch);
    blockH(toPlain, *scratch);
    imageReader fromPlain(plain.data());
    readFields intoThis{fromPlain};
    blocksAToE(intoThis, *this);
    blockH(intoThis, *this);
    // Copies every slot, so places beyond the new count become null and no old horse stays listed.
    for (int k = 0; k < slots; ++k) trainingList[k] = listed[k];
    for (int k = 1; k <= maxHorses; ++k) {
        // This trainer owns these horses, so the old ones are deleted before release hands over
        // the new ones. ownedRead counts from 0 and the slots from 1, hence k - 1.
        delete ownedHorses[k];
        ownedHorses[k] = k <= owned ? ownedRead[static_cast<std::size_t>(k - 1)].release() : nullptr;
    }
    ownedCount = owned;
    pRetainedJockey = retained;
    pApprentice = apprentice;
    pStable = yard;
    // The old stock must go first, as the loop below only appends; release passes each new horse
    // to its entry.
    deleteBreedingStock();
    for (auto& [h, flag] : stockRead) breedingStock.push_back(breedingStockEntry{h.release(), flag});
    moneyLedger = std::move(ledgerRead);
    return true;
}

}  // namespace gc
