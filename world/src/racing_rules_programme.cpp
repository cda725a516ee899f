// The racing rules that read races and today's programme.

#include "world/game_world.h"
#include "world/horse.h"
#include "world/programme_day.h"
#include "world/race_details.h"
#include "world/racing_rules.h"

// Non-zero while a gallop trial runs; currentMeeting then stops consulting the programme.
std::uint8_t gallopTrialRace = 0;

bool racingRules::matchesRaceFilter(int filter, const raceDetails& race) {
    return matchesRaceFilter(filter, race.raceType, race.showcaseNumber, race.featureFlag);
}

// Runners sit in slots from 1. An empty slot is left out of the divisor too, and the division
// drops fractions: bands 3, 4 and 4 give 3.
int racingRules::averageFieldClass(const raceDetails& race) {
    int total = 0;
    int counted = 0;
    for (int i = 1; i <= race.runners && i <= maxRunners; ++i) {
        const gc::horse* h = race.pHorseRef[i];
        if (h == nullptr) continue;
        total += classBand(h->ability);
        ++counted;
    }
    return counted != 0 ? total / counted : 0;
}

// Both results are written on every path. They stay 0 unless today's programme holds the attended
// meeting, so 0 means no meeting.
void racingRules::currentMeeting(int& meetingNumber, int& nextRace) {
    if (gallopTrialRace != 0) {
        meetingNumber = 1;
        nextRace = 1;
        return;
    }
    meetingNumber = 0;
    nextRace = 0;
    const int m = theWorld.currentMeeting;
    if (m == 0 || theWorld.pToday == nullptr) return;
    const meeting* attended = theWorld.pToday->getMeeting(m);
    if (attended == nullptr) return;
    meetingNumber = m;
    nextRace = attended->nextRace;
}
