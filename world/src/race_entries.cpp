// Entering and withdrawing runners of a programme day, the entry fee, the
// day's jockey confirmations and its prices.

#include <vector>

#include "world/bookmaker.h"
#include "world/course.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/jockey.h"
#include "world/news_list.h"
#include "world/programme_day.h"
#include "world/race_programme.h"
#include "world/racing_rules.h"
#include "world/trainer.h"

namespace {

// A race without a showcase number, one with fewer than two runners, or a world without a
// bookmaker keeps the prices it has.
void repriceShowcase(raceDetails& race, int row, int meetingNumber, int raceNumber) {
    if (race.showcaseNumber != 0 && race.runners > 1 && theWorld.pBookmaker != nullptr)
        theWorld.pBookmaker->repriceRace(race, row, meetingNumber, raceNumber);
}

// Bets struck on a horse withdrawn from a showcase race never pay.
// Bets carry the running day of their programme row, which the race's own
// day of the year leaves behind after the first year end.
void voidShowcaseBets(int row, int meetingNumber, int raceNumber, const gc::horse* h) {
    if (theWorld.pBookmaker != nullptr && h != nullptr)
        theWorld.pBookmaker->voidBetsOnHorse(racingRules::rowToDay(row), meetingNumber, raceNumber,
                                             h->id);
}

}  // namespace

// Returns nullptr when the horse is in the race, otherwise the text of the refusal. The checks
// come first, then any displaced runner leaves, and only then is the new runner added, charged and
// weighted.
const char* day::enterHorse(int row, int meetingNumber, int raceNumber, gc::horse* h, int claim,
                            bool sort) {
    raceDetails* race = getRace(meetingNumber, raceNumber);
    if (race == nullptr || h == nullptr) return "#GENERAL PARAM ERROR";
    const int discipline = raceProgramme::raceDiscipline(*this, meetingNumber, *race);
    int displaced = 0;
    // entryRefusal also fills displaced: a slot number there means that runner must give up its
    // place to the new one.
    if (const char* refusal = entryRefusal(*race, *h, discipline, displaced)) return refusal;
    if (displaced != 0) {
        // The refund and the jockey's release both work from the slot number, so they must come
        // before withdrawRunner moves other runners into that slot. The refund is the plain entry
        // fee, without any supplement.
        const gc::horse* out = race->pHorseRef[displaced];
        if (out != nullptr && out->pTrainer != nullptr)
            out->pTrainer->addMoney(entryFee(race->raceType, race->ageFlags, race->showcaseNumber),
                                    957);
        // The displaced runner's jockey is released too, so he is free to
        // take another ride on the day.
        theWorld.programme.cancelRunnerJockey(row, meetingNumber, raceNumber, displaced);
        withdrawRunner(row, meetingNumber, raceNumber, displaced);
    }
    // A jumps entry first tries to move the horse away from a flat trainer. If no sale happens the
    // entry still goes on, and the fee below falls to whoever h->pTrainer then is.
    if (discipline == 1 && h->pTrainer != nullptr && h->pTrainer->isFlatTrainer)
        raceProgramme::sellToJumpsTrainer(h);
    // The field size is tested first, so a full race never reaches addEntry.
    if (race->runners >= maxRunners || !h->addEntry(race->day, meetingNumber, raceNumber))
        return "#GENERAL PARAM ERROR";

    // The new runner takes the slot after the last one. That slot may hold bytes of a runner
    // removed earlier, so each value is set again here.
    const int n = ++race->runners;
    race->pHorseRef[n] = h;
    // Jockey 0 stands for no booking; confirmJockeys looks for it to find horses without a rider.
    race->pJockeyRef[n] = theWorld.jockeys[0];
    race->price[n] = race->previousPrice[n] = 0;
    race->favourite[n] = race->priceMovement[n] = 0;
    race->priceDrift[n] = 0;
    race->draw[n] = race->tactic[n] = race->shortfall[n] = 0;
    race->raceDayTemperament[n] = 5;
    // The claim is stored one higher, so a claim of 0 goes in as 1 before setRaceWeights runs.
    race->weight[n] = static_cast<std::uint8_t>(claim + 1);

    chargeEntryFee(*race, h->pTrainer, row,
                   theWorld.programme.lateEntrySupplement(row, meetingNumber, raceNumber));
    for (auto& s : race->shortfall) s = 0;
    setRaceWeights(*race, discipline);
    if (sort || race->showcaseNumber != 0) sortRunnersByWeight(*race);
    repriceShowcase(*race, row, meetingNumber, raceNumber);
    // The slot is looked up again because sorting may have moved the horse away from n.
    theNewsList.addShowcaseEntryNews(*h, *race, race->day, meetingNumber, raceNumber,
                                     runnerIndexOf(*race, h));
    return nullptr;
}

// Returns false, changing nothing, if the slot is not in the field. On success the slots of the
// remaining runners may all have changed, so callers must not reuse slot numbers they held before.
bool day::withdrawRunner(int row, int meetingNumber, int raceNumber, int runner) {
    raceDetails* race = getRace(meetingNumber, raceNumber);
    if (race == nullptr || race->runners <= 0 || runner < 1 || runner > race->runners) return false;
    gc::horse* h = race->pHorseRef[runner];
    if (race->showcaseNumber != 0) voidShowcaseBets(row, meetingNumber, raceNumber, h);
    if (h != nullptr) h->removeEntry(race->day, meetingNumber, raceNumber);
    // Price and favourite status are read now because removeRunner overwrites the slot, and the
    // news below still needs them.
    const int formerPrice = race->price[runner];
    const bool wasFavourite = race->favourite[runner] != 0;

    race->removeRunner(runner);
    // This looks at runners 1 and 2, so it comes after the removal but before sorting puts other
    // horses in those slots. The stalls are drawn again further down only if they had been drawn
    // before.
    const bool drawn = race->runners > 0 && race->stallsDrawnAfterWithdrawal();
    setRaceWeights(*race, raceProgramme::raceDiscipline(*this, meetingNumber, *race));
    sortRunnersByWeight(*race);
    repriceShowcase(*race, row, meetingNumber, raceNumber);
    if (drawn) drawStalls(race->runners, *race);
    if (h != nullptr)
        theNewsList.addWithdrawalNews(*h, formerPrice, wasFavourite, *race, race->day,
                                      meetingNumber, raceNumber);
    return true;
}

void day::chargeEntryFee(const raceDetails& race, gc::trainer* t, int /*row*/, int supplement) {
    if (t == nullptr) return;
    t->takeMoney(entryFee(race.raceType, race.ageFlags, race.showcaseNumber), 939);
    // Every trainer pays the entry fee, but the late supplement falls on players only.
    if (t->isPlayer && supplement != 0) t->takeMoney(supplement, 950);
}

// Gives each runner without a rider a jockey chosen by its trainer, and withdraws those for which
// none is found.
void day::confirmJockeys(int row) {
    for (int m = 1; m <= meetingCount; ++m) {
        const meeting* mt = getMeeting(m);
        for (int r = 1; mt != nullptr && r <= mt->raceCount; ++r) {
            raceDetails* race = getRace(m, r);
            if (race == nullptr) continue;
            // Horses are collected instead of slots, because each withdrawal below shifts and
            // sorts the field. The slot is then looked up afresh for every horse.
            std::vector<gc::horse*> unridden;
            for (int i = 1; i <= race->runners; ++i)
                if (race->pJockeyRef[i] == nullptr || race->pJockeyRef[i] == theWorld.jockeys[0])
                    unridden.push_back(race->pHorseRef[i]);
            const course* c = racingRules::getCourse(mt->courseId, race->layout);
            for (gc::horse* h : unridden) {
                const int runner = runnerIndexOf(*race, h);
                if (runner == 0) continue;
                const int jockeyId = h != nullptr && h->pTrainer != nullptr
                                         ? h->pTrainer->chooseJockey(
                                               h, c, row, m, r, race->raceType,
                                               race->showcaseNumber, c != nullptr && c->isForeign())
                                         : 0;
                // An id outside 1 to lastJockey, such as the 0 used for a horse without a trainer,
                // means no rider, and the horse is withdrawn.
                if (jockeyId >= 1 && jockeyId <= gameWorld::lastJockey &&
                    theWorld.jockeys[static_cast<std::size_t>(jockeyId)] != nullptr) {
                    // The jockey must be in the slot first, since chargeRidingFee reads him from
                    // there.
                    race->pJockeyRef[runner] = theWorld.jockeys[static_cast<std::size_t>(jockeyId)];
                    raceProgramme::chargeRidingFee(*race, runner);
                } else {
                    withdrawRunner(row, m, r, runner);
                }
            }
        }
    }
}

// Prices every race of the day, showcase or not, and passes row 1 throughout, so the day must be
// the first of the programme.
void day::priceRaces() {
    if (theWorld.pBookmaker == nullptr) return;
    for (int m = 1; m <= meetingCount; ++m) {
        const meeting* mt = getMeeting(m);
        for (int r = 1; mt != nullptr && r <= mt->raceCount; ++r)
            if (raceDetails* race = getRace(m, r)) theWorld.pBookmaker->repriceRace(*race, 1, m, r);
    }
}
