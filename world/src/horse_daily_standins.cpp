// The once-a-day step and a race's condition loss belong to a horse's daily
// life, which comes with the day cycle. Until then a run changes neither.

#include "world/horse.h"

namespace gc {

void horse::dayStep(bool /*raced*/, int day, int /*tactic*/, int /*furlongs*/, int /*d*/) {
    if (lastDayStep == day) return;
    lastDayStep = day;
}

void horse::raceConditionLoss(int /*furlongs*/, bool /*gallop*/) {}

}  // namespace gc
