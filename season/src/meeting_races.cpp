// The races of one generated meeting and the computer-trained horses that
// fill them.

#include <algorithm>
#include <cstdlib>

#include "race/world_entrant.h"
#include "season/form_book.h"
#include "season/programme_generator.h"
#include "util/random.h"
#include "world/course.h"
#include "world/fatal_error.h"
#include "world/form_card.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/race_programme.h"
#include "world/racing_rules.h"
#include "world/trainer.h"

namespace {

constexpr int maxQualifiers = 50;
// Bounds on the redraws of a race; past them the race is added as it stands.
constexpr int maxTries = 200;
// Together the two bounds allow at most 20 * 200 = 4000 searches for one race.
constexpr int maxRestarts = 20;

bool listed(const candidateList& list, const gc::horse* h) {
    return std::any_of(list.begin(), list.end(), [h](const entryCandidate& c) { return c.h == h; });
}

// Highest score first; equal scores keep their order.
void sortByScore(candidateList& list) {
    std::stable_sort(
        list.begin(), list.end(),
        [](const entryCandidate& a, const entryCandidate& b) { return a.score > b.score; });
}

// Copies the race conditions only, without runners, because rateRunnerForRace() takes a
// raceDetails and not a template.
raceDetails raceOf(const raceTemplate& t) {
    raceDetails r;
    r.raceType = t.raceType;
    r.showcaseNumber = t.showcaseNumber;
    r.distance = t.distance;
    for (int i = 0; i < 4; ++i) r.ageFlags[i] = t.ageFlags[i];
    for (int i = 0; i < 5; ++i) r.sexFlags[i] = t.sexFlags[i];
    r.prize = t.prize;
    r.featureFlag = t.featureFlag;
    r.layout = t.layout;
    r.drawBiasReach = t.drawBiasReach;
    r.drawBiasStrength = t.drawBiasStrength;
    r.drawBiasSide = t.drawBiasSide;
    return r;
}

bool enteredOn(const gc::horse& h, int raceDay) {
    for (int e = 1; e <= h.entryCount; ++e)
        if (h.entryDay[e] == raceDay) return true;
    return false;
}

// Rebuilds the candidate list from nothing on each call, so a pass with looser rules replaces the
// stricter one. Horses of player trainers and horses already listed as qualifiers are left out.
void mainPass(candidateList& candidates, const candidateList& qualifiers, const raceTemplate& t,
              int kind, int row, int country, int relaxAge, int relaxMore) {
    candidates.clear();
    const int raceDay = racingRules::rowToDayOfYear(row);
    const course* layout = racingRules::getCourse(t.courseId, t.layout);
    const raceDetails asRace = raceOf(t);
    for (int id = 1; id <= gameWorld::lastHorse; ++id) {
        gc::horse* h = theWorld.horses[static_cast<std::size_t>(id)];
        if (h == nullptr || h->pTrainer == nullptr || h->pTrainer->isPlayer) continue;
        // One race a day: a horse already entered on the race's day stays out.
        if (enteredOn(*h, raceDay)) continue;
        if (listed(qualifiers, h)) continue;
        int score = h->pTrainer->raceEntryScore(h, t, kind, row, country, relaxAge, 0, relaxMore);
        // A score of 0 bars the horse. This is tested before the rating is added, as the rating
        // could otherwise lift a barred horse above 0.
        if (score == 0) continue;
        if (t.showcaseNumber != 0 && layout != nullptr)
            score += rateRunnerForRace(*h, *layout, asRace, t.going);
        candidates.push_back({h, score});
    }
}

// Writes the entry both in the race and on the horse. The horse's own entry is what enteredOn()
// finds when the next race of the same day is filled.
void enterInSlot(raceTemplate& t, gc::horse* h, int slot, int row, int meetingNumber,
                 int raceNumber) {
    t.horses[slot] = h;
    t.jockeys[slot] = theWorld.jockeys[0];
    h->addEntry(racingRules::rowToDayOfYear(row), meetingNumber, raceNumber);
}

bool inTemplate(const raceTemplate& t, int filled, const gc::horse* h) {
    for (int i = 1; i <= filled; ++i)
        if (t.horses[i] == h) return true;
    return false;
}

// Qualifiers go in first; a field they fill is complete.
bool qualifiersFillField(raceTemplate& t, const candidateList& qualifiers, int row,
                         int meetingNumber, int raceNumber, int& slot) {
    if (!addQualifiers(t, qualifiers, row, meetingNumber, raceNumber, slot)) return false;
    // slot is the next free place, so a field of 12 leaves it at 13.
    t.runners = slot - 1;
    return true;
}

// Tells the caller how a search ended. With neither relaxedAccept nor gaveUp set, and too few
// horses found, the caller draws the race again.
struct searchOutcome {
    int found = 0;
    bool accepted = false;
    bool relaxedAccept = false;
    bool gaveUp = false;
};

// The candidate searches of one try, relaxing the race as far as its kind
// allows.
searchOutcome searchForRace(candidateList& candidates, candidateList& qualifiers, raceTemplate& t,
                            int kind, int row, int country) {
    searchOutcome s;
    const bool bigField =
        t.showcaseNumber != 0 && t.featureFlag != 0 && racingRules::isHandicap(t.raceType);
    // The count has to exceed this: 31 horses for a featured showcase handicap, 9 for other races.
    const int needed = bigField ? 30 : 8;
    // An ordinary race may change its type. Each step searches with the strict rules, then with
    // the relaxed ones, and then moves to the next type until none is left.
    if (t.showcaseNumber == 0) {
        for (int steps = 0; steps < 100; ++steps) {
            s.found = findEntryCandidates(candidates, qualifiers, t, kind, row, country, 0, 0);
            if (s.found > needed) {
                s.accepted = true;
                return s;
            }
            s.found = findEntryCandidates(candidates, qualifiers, t, kind, row, country, 1, 1);
            // With 9 or more horses the caller keeps the race; with 4 to 8 it draws a new one.
            if (s.found > 3) return s;
            if (!nextRaceType(t, false)) break;
        }
        s.gaveUp = true;
        return s;
    }
    // A showcase race keeps its type, so only the entry rules are loosened, first the one for age
    // and then the other. After that, 3 horses are enough.
    s.found = findEntryCandidates(candidates, qualifiers, t, kind, row, country, 1, 0);
    if (s.found > needed) {
        s.accepted = true;
        return s;
    }
    s.found = findEntryCandidates(candidates, qualifiers, t, kind, row, country, 1, 1);
    if (s.found < 3)
        s.gaveUp = true;
    else
        s.relaxedAccept = true;
    return s;
}

}  // namespace

// The first half of the field qualifies, but at least three: 12 runners give 6 places, 5 give 3,
// and a field of 2 gives 2.
int qualifierPlaces(int runners) {
    return std::min(runners, std::max(3, runners / 2));
}

// Decides by chance whether a placed horse goes on from its trial. What counts is how far the
// trial and the new race each lie from the horse's best distance. Because of the draws, two calls
// with the same values can differ.
bool trialQualifies(const formCard& card, int position, int furlongs, int discipline) {
    const raceDetails* trial = card.pRaceDetails.get();
    const int runner = position >= 1 && position <= maxRunners ? card.finishOrder[position] : 0;
    const gc::horse* h = trial != nullptr && runner >= 1 && runner <= maxRunners
                             ? trial->pHorseRef[runner]
                             : nullptr;
    if (h == nullptr) return false;
    const int best = h->bestDistance(discipline);
    const int offTrial = std::abs(trial->distance - best);
    const int offNow = std::abs(furlongs - best);
    // Grows with the finishing position: 2 for the winner, 3 for second and third, 5 for sixth.
    const int spread = position / 2 + 2;
    // The new distance suits the horse at least as well as the trial did, so the winner always
    // goes on. With even draws from 0 to n - 1, the second is turned down in 1/3 * 2/3 = 2/9 of
    // cases.
    if (offNow <= offTrial) return position == 1 || !(randomInt(3) == 0 && randomInt(spread) != 0);
    // The slack grows with the distance in whole steps: 0 up to 8 furlongs, 1 for 9 to 12, 2 for
    // 13 to 16. The winner still always goes on, the second in 1/3 + 2/3 * 1/3 = 5/9 of cases.
    if (offNow <= offTrial + (furlongs - 5) / 4)
        return position == 1 || randomInt(3) == 0 || randomInt(spread) == 0;
    // Here the distance suits much less, and even the winner needs a draw: 1/2 + 1/2 * 1/2 = 3/4.
    return randomInt(2) == 0 || randomInt(spread) == 0;
}

// The order of the tests matters: the trainer pointer is checked before it is used, and
// clearEntriesForTarget() is reached only by horses that passed the rest.
bool mayBeEntered(gc::horse* h, int row) {
    return h != nullptr && h->pTrainer != nullptr && !h->pTrainer->isPlayer &&
           !h->pTrainer->isBanned(row) && h->clearEntriesForTarget(theWorld.today, row, 15);
}

// Fills places from slot onwards and moves slot along for the caller. True means the field is
// full. The list is sorted by then, so the best scores get in when there are too many.
bool addQualifiers(raceTemplate& t, const candidateList& qualifiers, int row, int meetingNumber,
                   int raceNumber, int& slot) {
    const int wanted = std::min(t.runners, maxRunners);
    for (const entryCandidate& q : qualifiers) {
        if (slot > wanted) break;
        enterInSlot(t, q.h, slot++, row, meetingNumber, raceNumber);
    }
    return slot > wanted;
}

// Only showcase races ask for rest; for an ordinary race the answer is false whatever the horse
// has done.
bool recentlyEntered(const gc::horse* h, int row, int showcaseNumber) {
    return showcaseNumber != 0 && h->entryCount > 0 &&
           h->daysFromLastEntry(racingRules::rowToDayOfYear(row)) <= 14;
}

// This is more than a test: it can take the horse out of an ordinary race to free it for a
// showcase race. It should therefore be asked only when the horse is about to be entered.
bool freeForRace(gc::horse* h, int row, int showcaseNumber) {
    const int gap = h->daysFromLastEntry(racingRules::rowToDayOfYear(row));
    if (gap == -1 && h->entryCount == 0) return true;
    if (gap == 0) return false;
    // An ordinary race needs no gap beyond another day. For a showcase race the gap must exceed a
    // limit drawn between 10 and 14 days.
    if (showcaseNumber == 0 || gap > 10 + randomInt(5)) return true;
    int day = 0, race = 0, meetingNumber = 0;
    h->lastEntry(day, race, meetingNumber);
    const int entryRow = racingRules::dayToRow(day);
    const raceDetails* latest = theWorld.programme.getRace(entryRow, meetingNumber, race);
    // A race with fewer than 4 runners keeps its horse, so at least 3 stay behind after a removal.
    // Showcase races do not give up a horse.
    if (latest == nullptr || latest->runners < 4 || latest->showcaseNumber != 0) return false;
    theWorld.programme.removeHorseFromRace(entryRow, meetingNumber, race, h);
    return true;
}

// Fills both lists, sorts them and returns their joint size. It may widen the sex and age
// conditions in t, and these changes remain for the searches that follow.
int findEntryCandidates(candidateList& candidates, candidateList& qualifiers, raceTemplate& t,
                        int kind, int row, int country, int relaxAge, int relaxMore) {
    candidates.clear();
    qualifiers.clear();
    const int discipline = kind != 0 ? 1 : 0;
    const int n = t.showcaseNumber;
    for (int k = 1; n != 0 && k <= theWorld.showcaseRaces.qualifierCount(n); ++k) {
        const formCard* card =
            theFormBook.latestShowcaseCard(theWorld.showcaseRaces.qualifierRace(n, k));
        // The first qualifying race without a card ends the loop, and later ones are not looked
        // at.
        if (card == nullptr || card->pRaceDetails == nullptr) break;
        const int places = qualifierPlaces(card->runnerCount());
        for (int p = 1; p <= places; ++p) {
            const int runner = card->finishOrder[p];
            if (runner < 1 || runner > maxRunners) continue;
            gc::horse* h = card->pRaceDetails->pHorseRef[runner];
            // The horse counts only if its serial still has the low byte noted on the card;
            // otherwise it is not taken for the one that ran.
            if (h == nullptr || static_cast<std::uint8_t>(h->serial) != card->serials[runner])
                continue;
            // mayBeEntered() comes after the trial test, so clearEntriesForTarget() is not called
            // for a horse that failed its trial.
            if (!trialQualifies(*card, p, t.distance, discipline) || !mayBeEntered(h, row) ||
                static_cast<int>(qualifiers.size()) >= maxQualifiers)
                continue;
            // Qualifiers are scored with both rules relaxed and with their trial position;
            // mainPass() hands in 0 for that position.
            const int score = h->pTrainer->raceEntryScore(h, t, kind, row, country, 1, p, 1);
            // A horse placed in two trials is listed once, with the score from the first.
            if (score != 0 && !listed(qualifiers, h)) qualifiers.push_back({h, score});
        }
    }
    mainPass(candidates, qualifiers, t, kind, row, country, relaxAge, relaxMore);
    const bool ordinaryAtHome = n == 0 && country == 0;
    // Up to 8 horses are too few. Each round loosens one entry rule and searches again, so a start
    // with both rules strict gives at most two more passes.
    while (candidates.size() + qualifiers.size() <= 8) {
        // Only ordinary home races widen their conditions, one step per round: first all sexes are
        // let in, then flag 1 is opened next to flag 2, or else flag 2 next to flag 3.
        if (ordinaryAtHome) {
            auto& sex = t.sexFlags;
            auto& age = t.ageFlags;
            if (!sex[0] || !sex[1] || !sex[2] || !sex[3] || !sex[4])
                std::fill(std::begin(sex), std::end(sex), 1);
            else if (age[2] && !age[1])
                age[1] = 1;
            else if (age[3] && !age[2])
                age[2] = 1;
        }
        if (relaxAge && relaxMore) break;
        if (!relaxAge)
            relaxAge = 1;
        else
            relaxMore = 1;
        mainPass(candidates, qualifiers, t, kind, row, country, relaxAge, relaxMore);
    }
    sortByScore(candidates);
    sortByScore(qualifiers);
    return static_cast<int>(candidates.size() + qualifiers.size());
}

void selectEntries(raceTemplate& t, const candidateList& candidates,
                   const candidateList& qualifiers, int row, int meetingNumber, int raceNumber,
                   bool jumpsCourse) {
    int slot = 1;
    const int wanted = std::min(t.runners, maxRunners);
    if (qualifiersFillField(t, qualifiers, row, meetingNumber, raceNumber, slot)) return;
    int fresh = 0;
    for (const entryCandidate& c : candidates)
        if (!recentlyEntered(c.h, row, t.showcaseNumber)) ++fresh;
    // With 12 places and 12 rested candidates, horses entered lately are passed over. With only
    // 11, the rest rule and freeForRace() are both dropped so that the field can still fill.
    const bool freshEnough = fresh >= wanted;
    const course* venue = racingRules::getCourse(t.courseId, 0);
    const bool showcaseAtHome = t.showcaseNumber != 0 && venue != nullptr && !venue->isForeign();

    candidateList main = candidates;
    candidateList side;
    // Runs only with more than 10 horses to spare: for 16 places at least 27 candidates. The best
    // of nationality 0 then move to a list of their own, as many as there are places left. With 16
    // wanted and 3 qualifiers in, that is 13.
    if (showcaseAtHome && static_cast<int>(candidates.size()) > wanted + 10) {
        const int room = wanted - slot + 1;
        candidateList rest;
        for (const entryCandidate& c : main) {
            if (c.h->nationality == 0 && static_cast<int>(side.size()) < room)
                side.push_back(c);
            else
                rest.push_back(c);
        }
        main = std::move(rest);
    }
    std::size_t nextMain = 0, nextSide = 0;
    while (slot <= wanted) {
        gc::horse* pick = nullptr;
        const bool sideLeft = nextSide < side.size();
        // While both lists last, two draws in three go to the side list. Each round uses up one
        // horse, even if it is then passed over, so the loop comes to an end.
        if (sideLeft && (nextMain >= main.size() || randomInt(3) != 0))
            pick = side[nextSide++].h;
        else if (nextMain < main.size())
            pick = main[nextMain++].h;
        if (pick == nullptr) break;
        if (freshEnough && (recentlyEntered(pick, row, t.showcaseNumber) ||
                            !freeForRace(pick, row, t.showcaseNumber)))
            continue;
        // The sale comes before the entry, and the entry fee is charged later through the horse's
        // trainer as he stands then.
        if (jumpsCourse && pick->pTrainer != nullptr && pick->pTrainer->isFlatTrainer)
            raceProgramme::sellToJumpsTrainer(pick);
        enterInSlot(t, pick, slot++, row, meetingNumber, raceNumber);
    }
    t.runners = slot - 1;
}

// Fills a race abroad with a share of local horses first, then with the best of all candidates,
// and in the end with locals not yet tried.
void selectEntriesAbroad(raceTemplate& t, const candidateList& candidates,
                         const candidateList& qualifiers, int row, int meetingNumber,
                         int raceNumber) {
    int slot = 1;
    const int wanted = std::min(t.runners, maxRunners);
    if (qualifiersFillField(t, qualifiers, row, meetingNumber, raceNumber, slot)) return;
    const course* venue = racingRules::getCourse(t.courseId, 0);
    const int country = venue != nullptr ? venue->country() : 0;
    candidateList locals;
    for (const entryCandidate& c : candidates)
        if (static_cast<int>(c.h->nationality) == country) locals.push_back(c);
    const int localCount = static_cast<int>(locals.size());
    int localsWanted = 0;
    if (localCount > 0) {
        // With 10 places this gives 6 to 10 locals. If there are no more locals than that, up to
        // two are held back: 5 locals give 3 to 5. A result below 1 goes back to all of them.
        localsWanted = wanted / 2 + 1 + randomInt(wanted / 2);
        if (localsWanted >= localCount) {
            localsWanted = localCount - randomInt(3);
            if (localsWanted < 1) localsWanted = localCount;
        }
    }
    std::size_t nextLocal = 0, nextCandidate = 0;
    while (slot <= wanted) {
        gc::horse* pick = nullptr;
        if (localsWanted > 0 && nextLocal < locals.size())
            pick = locals[nextLocal++].h;
        else if (nextCandidate < candidates.size())
            pick = candidates[nextCandidate++].h;
        else if (nextLocal < locals.size())
            pick = locals[nextLocal++].h;
        if (pick == nullptr) break;
        // Locals are also among the candidates, so the same horse can come up twice. That is
        // tested first, because freeForRace() may take a horse out of another race.
        if (inTemplate(t, slot - 1, pick) || !freeForRace(pick, row, t.showcaseNumber)) continue;
        enterInSlot(t, pick, slot++, row, meetingNumber, raceNumber);
        // Only a horse really entered uses up the share; one that was passed over is replaced by
        // the next local.
        if (localsWanted > 0) --localsWanted;
    }
    t.runners = slot - 1;
}

// Draws each race of the meeting in turn, searches for horses, picks the field and adds the race
// to the day. The order matters, as horses entered in race 1 are no longer free for race 2.
void buildMeetingRaces(int meetingNumber, day& d, raceTemplate& meetingTemplate, int row,
                       const eligibleHorseTally& tally) {
    const int year = theWorld.gameYear + (racingRules::rowCrossesYearEnd(row) ? 1 : 0);
    const int dayOfYear = racingRules::rowToDayOfYear(row);
    const course* venue = racingRules::getCourse(meetingTemplate.courseId, 0);
    if (venue == nullptr) fatalError("buildMeetingRaces: no course for the meeting");
    // A course without a longest distance gets 99 as its limit.
    const int longest = venue->maxDistance() != 0 ? venue->maxDistance() : 99;
    chooseDistance(0, 0, longest);
    int races = 6;
    int country = 0;
    // The number of races abroad is the number of showcase races set for that day, at most 6; at
    // home it is 6.
    if (venue->isForeign()) {
        races = std::min(6, theWorld.showcaseRaces.racesOnDay(dayOfYear, meetingNumber, 0));
        country = venue->country();
    }
    candidateList candidates;
    candidateList qualifiers;
    for (int i = 1; i <= races; ++i) {
        raceTemplate t;
        nextRaceType(t, true);
        t.courseId = meetingTemplate.courseId;
        raceTemplate showcase;
        const bool showcaseSlot = meetingNumber == 1 && theWorld.showcaseRaces.findRace(
                                                            dayOfYear, i, 1, &showcase, 0) != 0;
        std::uint8_t layout = 0;
        const course* linked = venue->getLayout(1);
        // The linked course is drawn once per race, before the tries, so redraws stay on it. On
        // kind 0 the chance is 3 in 4 under schedule 2 and otherwise 1 in 2; on other kinds it is
        // 2 in 5.
        if (!showcaseSlot && linked != nullptr && linked != venue) {
            if (venue->kind() == 0)
                layout = (theWorld.schedule == 2 ? randomInt(4) != 0 : randomInt(2) == 0) ? 1 : 0;
            else
                layout = randomInt(5) < 2 ? 1 : 0;
        }
        searchOutcome outcome;
        int wanted = 0;
        for (int restart = 0; restart < maxRestarts; ++restart) {
            for (int tries = 0; tries < maxTries; ++tries) {
                if (showcaseSlot) {
                    // Each try starts from a fresh template, as a search may have changed the type
                    // or widened the conditions of the last one.
                    t = showcase;
                } else {
                    t = raceTemplate{};
                    t.courseId = meetingTemplate.courseId;
                    t.layout = layout;
                    const course* raced = venue->getLayout(layout);
                    if (raced == nullptr) raced = venue;
                    const int kind = raced->kind();
                    t.drawBiasReach = raced->drawBiasReach();
                    t.drawBiasStrength = raced->drawBiasStrength();
                    t.drawBiasSide = raced->drawBiasSide();
                    t.distance = chooseDistance(i, kind, longest);
                    chooseRaceConditions(i, kind, tally, row, t);
                    // This type is moved to layout 1 whatever was drawn, at 16 or 17 furlongs in
                    // two of three draws and at 16 to 21 in the third.
                    if (t.raceType == racingRules::nhf) {
                        t.layout = 1;
                        t.distance = randomInt(3) != 0 ? 16 + randomInt(2) : 16 + randomInt(6);
                    }
                    t.prize =
                        static_cast<int>(racingRules::moneyForSchedule(racePrize(t.raceType)));
                    // The rule applies to the first 50 tries of a round; the draws after that are
                    // not bound by it.
                    if (tries < 50) applyLongRaceRule(dayOfYear, i, kind, longest, t);
                }
                // Looked up again because a showcase race or the type above may have set another
                // layout than the one drawn.
                const course* raced = venue->getLayout(t.layout);
                if (raced == nullptr) raced = venue;
                const int kind = raced->kind();
                const meetingGoingRow& goings =
                    theMeetingGoingTable[static_cast<std::size_t>(std::clamp(meetingNumber, 1, 3))];
                t.going = t.layout != 0 ? goings.linkedGoing : goings.mainGoing;
                // Has to agree with the limit in searchForRace(); otherwise a race accepted there
                // would be drawn again here.
                const int threshold = (t.showcaseNumber != 0 && t.featureFlag != 0 &&
                                       racingRules::isHandicap(t.raceType))
                                          ? 30
                                          : 8;
                wanted = chooseFieldSize(t.raceType, kind);
                outcome = searchForRace(candidates, qualifiers, t, kind, row, country);
                if (outcome.found > threshold || outcome.relaxedAccept || outcome.gaveUp) break;
            }
            // More horses than places ends the search. Otherwise the field shrinks to the number
            // found or one fewer: 9 found for 12 places give 9 or 8. Under 3 a new round starts,
            // unless the search gave up or settled for relaxed rules.
            if (outcome.found > wanted) break;
            wanted = std::max(0, outcome.found - randomInt(2));
            if (wanted >= 3 || outcome.gaveUp || outcome.relaxedAccept) break;
        }
        const course* raced = venue->getLayout(t.layout);
        if (raced == nullptr) raced = venue;
        const int kind = raced->kind();
        // Showcase and featured races get their size here from the horses found, which replaces
        // the size worked out above.
        if (t.showcaseNumber != 0 || t.featureFlag != 0)
            wanted = chooseBigFieldSize(t.raceType, outcome.found, t.featureFlag, t.prize, kind);
        t.runners = wanted;
        if (venue->isForeign())
            selectEntriesAbroad(t, candidates, qualifiers, row, meetingNumber, i);
        else
            selectEntries(t, candidates, qualifiers, row, meetingNumber, i, kind != 0);
        // A race that could not be added comes back as null, and then no fees are charged.
        raceDetails* race = d.addRace(t, year, racingRules::addDays(dayOfYear, 1), 0);
        for (int r = 1; race != nullptr && r <= race->runners; ++r)
            if (race->pHorseRef[r] != nullptr)
                day::chargeEntryFee(*race, race->pHorseRef[r]->pTrainer, row, 0);
    }
}
