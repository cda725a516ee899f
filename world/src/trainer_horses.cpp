// The training list: horses taken in and given up, with the per-horse notes
// that travel with each slot, and the weekly work schedule.

#include "util/random.h"
#include "world/horse.h"
#include "world/stable.h"
#include "world/trainer.h"

namespace gc {

// Slots count from 1 to maxHorses and are filled without gaps, so the new horse goes in just after
// the last one. Nothing changes when the horse or stable is missing or there is no room.
bool trainer::addHorse(horse* h, trainer* owner, std::int32_t price) {
    if (h == nullptr || pStable == nullptr || pStable->isFull() || trainingCount >= maxHorses)
        return false;
    trainingCount += 1;
    const int slot = trainingCount;
    // Clears notes for the new horse; disposal is not reset here because removeAt zeroes the slot
    // it vacates.
    distanceKnown[slot] = goingKnown[slot] = equipment[slot] = 0;
    geldingAdvised[slot] = spareNote[slot] = 0;
    trainingList[slot] = h;
    h->pTrainer = owner;
    noteClassTarget(h, slot);
    if (price != 0) takeMoney(price, 945);
    // The tests stop at the first failure, so their order decides how many random numbers are
    // used.
    if (!isPlayer && h->suitedEquipment != 0 && randomInt(3) == 0 && competenceTest() &&
        randomInt(h->age) != 0)
        equipment[slot] = static_cast<std::uint8_t>(randomInt(3) + 1);
    return true;
}

// Works as removeHorse does, but also takes in the money; a horse not on the list brings in none.
bool trainer::giveHorse(horse* h, std::int32_t price) {
    const int slot = findSlot(h);
    if (slot == 0) return false;
    removeAt(slot);
    if (price != 0) addMoney(price, 954);
    return true;
}

bool trainer::removeHorse(horse* h) {
    const int slot = findSlot(h);
    if (slot == 0) return false;
    removeAt(slot);
    return true;
}

horse* trainer::takeHorseAt(int slot) {
    if (slot < 1 || slot > trainingCount || trainingList[slot] == nullptr) return nullptr;
    // The pointer is fetched first because removeAt overwrites the slot.
    horse* h = trainingList[slot];
    removeAt(slot);
    return h;
}

// Closes the gap by moving later horses and their notes down one slot. Removing slot 2 of 5 moves
// 3, 4 and 5 to 2, 3 and 4, clears slot 5 and returns 5, the old count. Slot numbers kept from
// before the call may then be stale.
int trainer::removeAt(int slot) {
    if (slot < 1 || slot > trainingCount || trainingList[slot] == nullptr) return 0;
    trainingList[slot]->pTrainer = nullptr;
    // Every per-slot byte note must be listed here, or it would end up with the wrong horse after
    // a removal.
    std::uint8_t* const slotBytes[] = {classTarget, distanceKnown, goingKnown, equipment,
                                       geldingAdvised, spareNote, disposal};
    for (int k = slot; k < trainingCount; ++k) {
        trainingList[k] = trainingList[k + 1];
        for (std::uint8_t* bytes : slotBytes) bytes[k] = bytes[k + 1];
    }
    trainingList[trainingCount] = nullptr;
    for (std::uint8_t* bytes : slotBytes) bytes[trainingCount] = 0;
    const int former = trainingCount;
    trainingCount -= 1;
    return former;
}

// 0 can stand for not found because slot 0 is not used.
int trainer::findSlot(const horse* h) const {
    if (h == nullptr) return 0;
    for (int slot = 1; slot <= trainingCount; ++slot)
        if (trainingList[slot] == h) return slot;
    return 0;
}

int trainer::findSlotById(int horseId) const {
    for (int slot = 1; slot <= trainingCount; ++slot)
        if (trainingList[slot] != nullptr && trainingList[slot]->id == horseId) return slot;
    return 0;
}

// Returns the slot changed, or 0 if the horse is not in training. The option is narrowed to one
// byte.
int trainer::setEquipment(int horseId, int option) {
    const int slot = findSlotById(horseId);
    if (slot != 0) equipment[slot] = static_cast<std::uint8_t>(option);
    return slot;
}

// 0 means either no equipment or a horse that is not on the list.
int trainer::equipmentOf(int horseId) const {
    const int slot = findSlotById(horseId);
    return slot != 0 ? equipment[slot] : 0;
}

// Returns 988 for equipment advice, 989 for gelding advice, 990 for both and 987 for neither,
// which is also the answer for a horse not in training.
int trainer::horseAdviceText(const horse* h) const {
    const int slot = findSlot(h);
    if (slot == 0) return 987;
    // Any equipment already set silences this advice, whichever option it is.
    const bool e = h->suitedEquipment != 0 && equipment[slot] == 0;
    const bool g = geldingAdvised[slot] != 0 && !h->isGelding();
    if (e && g) return 990;
    if (e) return 988;
    if (g) return 989;
    return 987;
}

bool trainer::setDisposalFlag(int slot, std::uint8_t value) {
    if (slot < 1 || slot > trainingCount) return false;
    disposal[slot] = value;
    return true;
}

bool trainer::clearDisposalFlag(int slot) { return setDisposalFlag(slot, 0); }

// Hands out days in the fixed order, type 1 first. Work days of 2, 3 and 1 put type 1 on days 0
// and 3, type 2 on 5, 1 and 4, and type 3 on 6, leaving day 2 at 0. Once seven days are used the
// remaining requests are dropped.
void trainer::buildWeekdaySchedule() {
    static constexpr int order[7] = {0, 3, 5, 1, 4, 6, 2};
    for (std::uint8_t& day : weekdayWork) day = 0;
    int next = 0;
    for (int type = 1; type <= 3; ++type)
        for (int n = 0; n < workDays[type] && next < 7; ++n)
            weekdayWork[order[next++]] = static_cast<std::uint8_t>(type);
}

}  // namespace gc
