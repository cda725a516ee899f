// A trainer's day at home: its stable, counters and countdowns, the horses
// retired to stud, and each horse's work; and the breeding stock it keeps.

#include "world/game_options.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/pedigree_list.h"
#include "world/racing_rules.h"
#include "world/stable.h"
#include "world/trainer.h"

namespace gc {

namespace {

constexpr int studPlaceReason = 931;

}  // namespace

void trainer::trainingSettings(int& a, int& b, int& c, int& d) const {
    a = workSettings[0];
    b = workSettings[1];
    c = workSettings[2];
    d = workSettings[3];
    // Only the caller's copy is scaled: a stored 3 is returned as 600, while workSettings keeps 3.
    if (theGameOptions.distanceUnits != 0) b *= 200;
}

void trainer::retireFlaggedHorses() {
    // The scan restarts at slot 1 after each horse because removeAt changes the list being walked.
    // Slots count from 1, which leaves 0 free to mean that no flagged horse was found.
    for (;;) {
        int slot = 0;
        for (int k = 1; k <= trainingCount && k <= maxHorses; ++k) {
            if (disposal[k] == 1) {
                slot = k;
                break;
            }
        }
        if (slot == 0) return;
        horse* h = trainingList[slot];
        if (h == nullptr || static_cast<int>(breedingStock.size()) >= maxBreedingStock) {
            // No room at stud: the horse stays in training.
            disposal[slot] = 0;
            continue;
        }
        theWorld.programme.withdrawHorse(h->id);
        // The result can be ignored, since the null and capacity tests above are the same ones
        // that make this call return false.
        retireToStud(h);
        removeAt(slot);
        h->pTrainer = this;
    }
}

bool trainer::retireToStud(horse* h) {
    if (h == nullptr || static_cast<int>(breedingStock.size()) >= maxBreedingStock) return false;
    // With 5 places and 5 horses at stud, one more horse costs one boxPrice and raises the places
    // to 6. A trainer without a stable is charged 0.
    if (static_cast<int>(breedingStock.size()) >= studPlaces) {
        takeMoney(pStable != nullptr ? pStable->boxPrice : 0, studPlaceReason);
        studPlaces += 1;
    }
    auto copy = std::make_unique<horse>(1, 0, 0);
    copy->copyValues(*h);
    copy->pPedigree.reset();
    copy->copyFrom(*h, false);
    // The stock owns this copy through a raw pointer until deleteBreedingStock frees it; the
    // caller's horse is left alone.
    breedingStock.push_back(breedingStockEntry{copy.release(), 0});
    // Taken after the push, the size is the new entry's 1-based position, the number studHorse
    // expects.
    breedingStock.back().pHorse->stockNumber = static_cast<int>(breedingStock.size());
    return true;
}

horse* trainer::studHorse(int n) const {
    if (n < 1 || n > static_cast<int>(breedingStock.size())) return nullptr;
    return breedingStock[n - 1].pHorse;
}

void trainer::setStudFlag(int n, std::uint8_t flag) {
    if (n >= 1 && n <= static_cast<int>(breedingStock.size())) breedingStock[n - 1].flag = flag;
}

std::uint8_t trainer::studFlag(int n) const {
    if (n < 1 || n > static_cast<int>(breedingStock.size())) return 0;
    return breedingStock[n - 1].flag;
}

void trainer::deleteBreedingStock() {
    for (breedingStockEntry& entry : breedingStock) delete entry.pHorse;
    breedingStock.clear();
}

void trainer::dailyUpdate() {
    const int w = weekdayWork[racingRules::weekday()];
    if (isPlayer != 0 && pStable != nullptr) pStable->dailyUpdate();
    // A value of -1 means there is nothing to count from, so it must not be stepped up to 0.
    if (daysSinceWin != -1) daysSinceWin += 1;
    if (daysSinceRun != -1) daysSinceRun += 1;
    gallopTrialToday = 0;
    // Runs before the work loop, so a horse retired today gets no work in this yard.
    if (isPlayer != 0) retireFlaggedHorses();
    if (banDays > 0) banDays -= 1;
    if (penaltyDays > 0) penaltyDays -= 1;

    const bool automatic = theGameOptions.trainingFlag != 0;
    for (int slot = 1; slot <= trainingCount && slot <= maxHorses; ++slot) {
        horse* h = trainingList[slot];
        if (h == nullptr) continue;
        // A player's horses all follow the weekday's level, while other trainers choose one for
        // each horse. A horse whose own trainingLevel differs from it idles: one set to 2 does
        // nothing on a level 3 day.
        const int level = isPlayer != 0 ? w : chooseWorkLevel(h);
        if (automatic) {
            h->restDayFitness();
        } else if (h->trainingLevel != level || level == 0) {
            h->idleWorkDay();
        } else if (level == 3) {
            h->hardWorkDay(workSettings[0], workSettings[2]);
        } else if (level == 2) {
            h->mediumWorkDay(workSettings[3]);
        } else {
            h->easyWorkDay();
        }
    }
    if (isPlayer != 0) {
        for (int slot = 1; slot <= trainingCount && slot <= maxHorses; ++slot) {
            if (trainingList[slot] != nullptr) trainingList[slot]->specialTrainingProgress();
        }
    }
    // A mating whose partner has moved to another yard falls through.
    for (int slot = 1; slot <= trainingCount && slot <= maxHorses; ++slot) {
        horse* h = trainingList[slot];
        if (h == nullptr || h->breedingCountdown == 0 || h->mateRef == 0) continue;
        // mateRef indexes theWorld.horses directly, so it is range-checked first; lastHorse itself
        // is a valid index.
        if (h->mateRef < 1 || h->mateRef > gameWorld::lastHorse) continue;
        horse* partner = theWorld.horses[h->mateRef];
        if (partner != nullptr && partner->pTrainer != h->pTrainer) {
            // Both sides are cleared together, so neither horse keeps a countdown for a mating the
            // other has dropped.
            h->clearBreeding();
            partner->clearBreeding();
        }
    }
    pruneLedger(theWorld.today);
}

}  // namespace gc
