/*
 * Collects events in the order they are added and reads them back by number; each add function
 * sets the fields its kind of event needs and does not touch the rest.
 */
#include "season/day_event_list.h"

#include "world/horse.h"
#include "world/trainer.h"

dayEventList theDayEventList;

void dayEventList::add(int subject, int tag, int kind, int value1, int value2, int value3) {
    dayEvent event;
    event.subject = subject;
    event.tag = tag;
    event.kind = kind;
    event.value1 = value1;
    event.value2 = value2;
    event.value3 = value3;
    events.push_back(std::make_unique<dayEvent>(event));
}

// The subject is the trainer's id, not the horse's; a null runner or one without a trainer is
// still recorded, with subject 0.
void dayEventList::addTrainerEvent(const gc::horse* runner, int kind, int value1, int value2) {
    int trainerRef = 0;
    if (runner != nullptr && runner->pTrainer != nullptr) trainerRef = runner->pTrainer->id;
    add(trainerRef, 0, kind, value1, value2, 0);
}

void dayEventList::addPairEvent(int subject, int kind, int otherHorse, int detail, int flag) {
    dayEvent event;
    event.subject = subject;
    event.kind = kind;
    event.otherHorse = otherHorse;
    event.detail = detail;
    event.flag = flag;
    events.push_back(std::make_unique<dayEvent>(event));
}

bool dayEventList::item(int n, int& subject, int& kind, int& value1, int& value2, int& value3,
                        int& flag, int& otherHorse, int& detail) const {
    // Numbers start at 1, so event 1 is events[0]. Out of range, the outputs keep what the caller
    // had.
    if (n < 1 || n > count()) return false;
    const dayEvent& event = *events[static_cast<std::size_t>(n - 1)];
    subject = event.subject;
    kind = event.kind;
    value1 = event.value1;
    value2 = event.value2;
    value3 = event.value3;
    flag = event.flag;
    otherHorse = event.otherHorse;
    detail = event.detail;
    return true;
}
