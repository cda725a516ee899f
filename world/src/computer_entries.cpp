// The computer trainers' entries into the programme: one horse at a time
// for a race short of runners, and the daily checks of every field.

#include <vector>

#include "util/random.h"
#include "world/bookmaker.h"
#include "world/course.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/jockey.h"
#include "world/news_list.h"
#include "world/race_programme.h"
#include "world/racing_rules.h"
#include "world/trainer.h"

namespace {

raceTemplate templateOf(const raceDetails& race, int going, int courseId) {
    raceTemplate t;
    t.courseId = courseId;
    t.going = going;
    t.raceType = race.raceType;
    t.showcaseNumber = race.showcaseNumber;
    t.distance = race.distance;
    for (int i = 0; i < 4; ++i) t.ageFlags[i] = race.ageFlags[i];
    for (int i = 0; i < 5; ++i) t.sexFlags[i] = race.sexFlags[i];
    t.runners = race.runners;
    t.drawBiasReach = race.drawBiasReach;
    t.drawBiasStrength = race.drawBiasStrength;
    t.drawBiasSide = race.drawBiasSide;
    t.prize = race.prize;
    // Runner slots count from 1, so the loop runs up to and including race.runners and slot 0 is
    // not copied.
    for (int i = 1; i <= race.runners; ++i) {
        t.horses[i] = race.pHorseRef[i];
        t.jockeys[i] = race.pJockeyRef[i];
    }
    t.featureFlag = race.featureFlag;
    t.layout = race.layout;
    return t;
}

// Slot 0 of theWorld.jockeys stands for "no jockey booked", and enterComputerHorse puts it on each
// new runner. A null reference counts as unbooked too, so test a runner through here rather than
// against null alone.
bool hasJockey(const raceDetails& race, int runner) {
    return race.pJockeyRef[runner] != nullptr && race.pJockeyRef[runner] != theWorld.jockeys[0];
}

// The horse's trainer books a jockey for the runner; true when one rides.
bool bookTrainersJockey(raceDetails& race, int runner, const course* c, int row, int meetingNumber,
                        int raceNumber) {
    gc::horse* h = race.pHorseRef[runner];
    if (h == nullptr || h->pTrainer == nullptr) return false;
    const int id = h->pTrainer->chooseJockey(h, c, row, meetingNumber, raceNumber, race.raceType,
                                             race.showcaseNumber, c != nullptr && c->isForeign());
    // An id outside 1 to lastJockey means that nobody was found. The runner's slot is then left as
    // it was and no riding fee is charged.
    if (id < 1 || id > gameWorld::lastJockey) return false;
    gc::jockey* j = theWorld.jockeys[static_cast<std::size_t>(id)];
    if (j == nullptr) return false;
    race.pJockeyRef[runner] = j;
    raceProgramme::chargeRidingFee(race, runner);
    return true;
}

// The first horse from a random start whose trainer wants the race; null
// when a lap (two with the relaxations switched on) finds nobody.
gc::horse* findComputerEntrant(const raceDetails& race, const raceTemplate& t, int kind, int row,
                               int country, int discipline, int& relaxAge, int& relaxMore) {
    // A lap ends only when id comes back to start, so start has to lie between 1 and lastHorse.
    // Raise or lower the 1800 with that in mind.
    const int start = 1 + randomInt(1800);
    for (int lap = 0; lap < 2; ++lap) {
        int id = start;
        do {
            gc::horse* h = theWorld.horses[static_cast<std::size_t>(id)];
            // The id moves on before the checks because continue in a do-while jumps straight to
            // the loop condition. Advancing it at the bottom would end the lap at the first horse,
            // or loop for ever on a later one that is passed over. The wrap goes to 1, not to 0.
            id = id >= gameWorld::lastHorse ? 1 : id + 1;
            if (h == nullptr || h->pTrainer == nullptr || h->pTrainer->isPlayer) continue;
            int displaced = 0;
            if (day::entryRefusal(race, *h, discipline, displaced) != nullptr) continue;
            if (day::runnerIndexOf(race, h) != 0 || h->isEnteredOnDay(row)) continue;
            // A horse that already holds an entry elsewhere is considered only once relaxMore is
            // on.
            if (h->entryCount > 0 && !relaxMore) continue;
            if (h->pTrainer->raceEntryScore(h, t, kind, row, country, relaxAge, 0, relaxMore) != 0)
                return h;
        } while (id != start);
        // With both flags already on, a second lap would only repeat the same search. Otherwise
        // both are switched on together: a call begun with 0 and 0 runs its second lap with 1 and
        // 1.
        if (relaxAge && relaxMore) return nullptr;
        relaxAge = relaxMore = 1;
    }
    return nullptr;
}

// As computerEntry, answering the horse entered.
gc::horse* enterComputerHorse(day& d, int row, int going, int meetingNumber, int raceNumber,
                              int relaxAge, int relaxMore) {
    raceDetails* race = d.getRace(meetingNumber, raceNumber);
    const meeting* mt = d.getMeeting(meetingNumber);
    if (race == nullptr || mt == nullptr || race->runners >= maxRunners) return nullptr;
    const course* c = racingRules::getCourse(mt->courseId, race->layout);
    const int kind = c != nullptr ? c->kind() : 0;
    const int discipline = kind != 0 ? 1 : 0;
    const int country = c != nullptr ? c->country() : 0;
    const raceTemplate t = templateOf(*race, going, mt->courseId);
    gc::horse* h =
        findComputerEntrant(*race, t, kind, row, country, discipline, relaxAge, relaxMore);
    if (h == nullptr) return nullptr;
    // This comes before the entry fee is charged, and pTrainer is read again there, so whoever
    // trains the horse after this step pays for the entry.
    if (discipline == 1 && h->pTrainer->isFlatTrainer) raceProgramme::sellToJumpsTrainer(h);
    // The horse's own entry is made before the race is touched, so a refusal here leaves the field
    // and its runner count unchanged.
    if (!h->addEntry(race->day, meetingNumber, raceNumber)) return nullptr;
    // The new horse goes behind the present field: with 7 runners the count becomes 8 and slot 8
    // is filled. The check against maxRunners above keeps this within bounds.
    const int n = ++race->runners;
    race->pHorseRef[n] = h;
    race->pJockeyRef[n] = theWorld.jockeys[0];
    race->price[n] = race->previousPrice[n] = race->favourite[n] = 0;
    race->priceMovement[n] = race->draw[n] = race->tactic[n] = race->weight[n] = 0;
    race->priceDrift[n] = 0;
    race->raceDayTemperament[n] = 5;
    day::chargeEntryFee(*race, h->pTrainer, row, 0);
    // Only claiming races take a weight straight from the official rating. It has to be in place
    // before the race is reweighed below.
    if (racingRules::isClaiming(race->raceType))
        race->weight[n] = static_cast<std::uint8_t>(
            day::claimingWeightFor(h->officialRating[discipline], discipline));
    // The race number comes before the meeting number here, the reverse of repriceRace and
    // getRace. Both are plain ints, so the compiler will not notice a swap.
    raceProgramme::reweighRace(d, raceNumber, meetingNumber);
    if (race->showcaseNumber != 0 && race->runners > 1 && theWorld.pBookmaker != nullptr)
        theWorld.pBookmaker->repriceRace(*race, row, meetingNumber, raceNumber);
    theNewsList.addShowcaseEntryNews(*h, *race, race->day, meetingNumber, raceNumber,
                                     day::runnerIndexOf(*race, h));
    return h;
}

}  // namespace

// Returns the size of the field after the entry, or 0 when no horse was entered. A successful
// entry leaves at least one runner, so 0 cannot be mistaken for a count.
int computerEntry(day& d, int row, int going, int meetingNumber, int raceNumber, int relaxAge,
                  int relaxMore) {
    if (enterComputerHorse(d, row, going, meetingNumber, raceNumber, relaxAge, relaxMore) ==
        nullptr)
        return 0;
    return d.getRace(meetingNumber, raceNumber)->runners;
}

bool fillRace(int row, int meetingNumber, int raceNumber) {
    day* d = theWorld.programme.getDay(row);
    raceDetails* race = d != nullptr ? d->getRace(meetingNumber, raceNumber) : nullptr;
    const meeting* mt = d != nullptr ? d->getMeeting(meetingNumber) : nullptr;
    if (race == nullptr || mt == nullptr) return false;
    // The limit is drawn anew on each call, so the same race may be refused once and accepted
    // later. If the draw gives 1, a field of 4 is still filled up and one of 5 is not.
    if (race->runners > 3 + randomInt(3)) return false;
    const int going = race->layout != 0 ? mt->linkedGoing : mt->mainGoing;
    static constexpr int relaxations[3][2] = {{0, 0}, {1, 0}, {1, 1}};
    gc::horse* h = nullptr;
    // The attempts go from strict to relaxed and stop at the first horse entered. Each draws a
    // fresh starting point in the horse table.
    for (const auto& relax : relaxations) {
        h = enterComputerHorse(*d, row, going, meetingNumber, raceNumber, relax[0], relax[1]);
        if (h != nullptr) break;
    }
    if (h == nullptr) return false;
    const course* c = racingRules::getCourse(mt->courseId, race->layout);
    // A failed booking does not undo the entry: the horse stays in without a jockey, and
    // dailyDeclarations tries again for it.
    bookTrainersJockey(*race, day::runnerIndexOf(*race, h), c, row, meetingNumber, raceNumber);
    // enterComputerHorse has already reweighed and repriced the race, but before the jockey was
    // booked, so both are done again with the rider in place.
    raceProgramme::reweighRace(*d, raceNumber, meetingNumber);
    if (race->showcaseNumber != 0 && race->runners > 1 && theWorld.pBookmaker != nullptr)
        theWorld.pBookmaker->repriceRace(*race, row, meetingNumber, raceNumber);
    return true;
}

// The day passed in must be the one the programme holds at this row, because fillRace fetches its
// day by row and not from d.
void dailyDeclarations(day& d, int row) {
    for (int m = 1; m <= d.meetingCount; ++m) {
        const meeting* mt = d.getMeeting(m);
        for (int r = 1; mt != nullptr && r <= mt->raceCount; ++r) {
            raceDetails* race = d.getRace(m, r);
            if (race == nullptr) continue;
            const course* c = racingRules::getCourse(mt->courseId, race->layout);
            const int kind = c != nullptr ? c->kind() : 0;
            const int discipline = kind != 0 ? 1 : 0;
            const int type = race->raceType;
            // The loop walks a copy of the field because withdrawals change the race's own arrays.
            // Each horse's runner number is looked up afresh for the same reason, and one no
            // longer in the race is skipped.
            std::vector<gc::horse*> field(race->pHorseRef + 1, race->pHorseRef + 1 + race->runners);
            int withdrawn = 0;
            for (gc::horse* h : field) {
                const int runner = day::runnerIndexOf(*race, h);
                if (runner == 0 || h == nullptr) continue;
                // These grounds apply to the player's horses as well. Withdrawal from out of the
                // handicap and the booking of a missing jockey, further down, are for computer
                // trainers only.
                bool out = ((racingRules::isHandicap(type) || racingRules::isMaiden(type)) &&
                            !raceProgramme::mayKeepRunner(d, *race, runner, kind)) ||
                           (racingRules::isMaiden(type) && !h->isMaiden(discipline)) ||
                           (racingRules::isNovice(type) && !day::isNovice(*h)) ||
                           h->injuryDays != 0;
                gc::trainer* t = h->pTrainer;
                if (!out && t != nullptr && !t->isPlayer) {
                    if (t->withdrawOutOfHandicap(*race, h, row, discipline))
                        out = true;
                    else if (!hasJockey(*race, runner))
                        bookTrainersJockey(*race, runner, c, row, m, r);
                }
                if (!out) continue;
                // The booking is cancelled while the slot still belongs to this runner. After the
                // withdrawal the runner number can no longer be relied on to find the jockey.
                if (hasJockey(*race, runner)) race->pJockeyRef[runner]->cancelBooking(row, m, r);
                d.withdrawRunner(row, m, r, runner);
                ++withdrawn;
            }
            if (withdrawn == 0) continue;
            // One limit is drawn for the whole race, then each withdrawal gets its own chance of a
            // replacement. If two leave a field of 7 and the draw is 1, the limit is 4; the 5 left
            // are above it, so fillRace is called only when randomInt(2) gives 0. fillRace then
            // applies its own limit and may still refuse.
            const int c3 = randomInt(3);
            for (int k = 0; k < withdrawn; ++k)
                if (randomInt(2) == 0 || race->runners <= 3 + c3) fillRace(row, m, r);
        }
    }
}
