/*
 * Turns a finished race into its lasting effects on horses, trainers, jockeys, news, bets, auction
 * and later entries. processRaceResult drives the sequence: injuries, a new form book card,
 * stewards' decisions, then either full settlement or just the stored placings, and finally the
 * advance to the next race. The steps share the live replay, the incident tables and the newest
 * form card, so the card has to be recorded before the steps that read it. A disqualification is
 * applied to the card before settlement, because prizes, bets and qualifiers follow its finishing
 * order. preRaceUpdate is the counterpart that prepares the current race beforehand.
 */
#include "season/race_result.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "race/race_comments.h"
#include "race/race_runtime.h"
#include "race/race_state.h"
#include "race/world_runtime_runner.h"
#include "season/day_event_list.h"
#include "season/form_book.h"
#include "season/name_store.h"
#include "season/programme_generator.h"
#include "season/race_ratings.h"
#include "util/random.h"
#include "world/auction.h"
#include "world/bookmaker.h"
#include "world/course.h"
#include "world/fatal_error.h"
#include "world/form_card.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/jockey.h"
#include "world/news_list.h"
#include "world/race_programme.h"
#include "world/race_replay_record.h"
#include "world/racing_rules.h"
#include "world/season_table.h"
#include "world/stable.h"
#include "world/tipster.h"
#include "world/trainer.h"

namespace {

// Per-runner reports of the race comments: a flagged runner with the fine,
// ban days and runners withdrawn.
struct runnerReports {
    // The index is a report number, not a runner number; the runner is the value stored here. Zero
    // means no report, and runnerHorse turns it into null so that the reader skips the slot.
    int runner[runnerSlots] = {};
    int amount[runnerSlots] = {};
    int ban[runnerSlots] = {};
    int withdrawn[runnerSlots] = {};
};

// Horses lost in a race come with the race runtime's lost-horse flags; until
// then no horse is lost.
bool horseLostInRace(int /*runner*/) {
    return false;
}

// Selling and claiming winners and the computer trainers' lots go to the
// day's auction.
void addLot(gc::horse* h, int flag, int reserve) {
    theAuction.addLot(h, flag, reserve);
}

// Runner numbers start at 1. Zero or a number beyond the field gives null, so callers can pass
// unfilled report or placing slots without a range check of their own.
gc::horse* runnerHorse(const raceDetails& race, int runner) {
    return runner >= 1 && runner <= race.runners ? race.pHorseRef[runner] : nullptr;
}

const course* layoutOf(const meeting& m, const raceDetails& race) {
    return racingRules::getCourse(m.courseId, race.layout);
}

// An unknown layout counts as kind 0, the same fallback bookResults uses.
int courseKindOf(const meeting& m, const raceDetails& race) {
    const course* c = layoutOf(m, race);
    return c != nullptr ? c->kind() : 0;
}

// True when the first age flag stands alone; a race that also admits any of the other three groups
// does not count.
bool youngOnly(const raceDetails& race) {
    return race.ageFlags[0] && !race.ageFlags[1] && !race.ageFlags[2] && !race.ageFlags[3];
}

// Cards are numbered from 1, so the count is also the number of the latest card. The result refers
// to the current race only once recordInFormBook has succeeded.
formCard* newestCard() {
    return theFormBook.card(theFormBook.cardCount());
}

}  // namespace

// Stores one temperament value per runner in the race itself, narrowed to a byte. Empty runner
// slots keep their old value.
void evaluateRunners(raceDetails& race, const course& layout) {
    for (int i = 1; i <= race.runners; ++i)
        if (const gc::horse* h = race.pHorseRef[i])
            race.raceDayTemperament[i] = static_cast<std::uint8_t>(
                h->raceDayTemperament(race.showcaseNumber != 0, race, layout));
}

// Works on the current race of the current meeting and does nothing at all, not even clearing the
// event list, when there is no such race.
void preRaceUpdate() {
    int m = 0, r = 0;
    racingRules::currentMeeting(m, r);
    day* today = theWorld.pToday;
    raceDetails* race = today != nullptr ? today->getRace(m, r) : nullptr;
    if (race == nullptr) return;
    // A missing layout skips just the temperaments; prices and tips are still refreshed.
    if (const course* c = layoutOf(*today->getMeeting(m), *race)) evaluateRunners(*race, *c);
    if (theWorld.pBookmaker != nullptr) theWorld.pBookmaker->repriceRace(*race, 1, m, r);
    for (int t = 1; t < gameWorld::tipsterSlots; ++t)
        if (gc::tipster* tipster = theWorld.tipsters[static_cast<std::size_t>(t)])
            tipster->chooseTip(*race);
    // Empties the list that the runner reports, inquiry and penalties of the coming race are added
    // to.
    theDayEventList.clear();
}

void afterGallopTrialRunners(const raceDetails& race) {
    for (int i = 1; i <= race.runners; ++i)
        if (gc::horse* h = race.pHorseRef[i]) h->afterGallopTrial(race.distance);
}

// Must run before recordInFormBook: the outcome goes into the live replay, which is then handed to
// the form book.
void raceInjuries(raceDetails& race, const meeting& m) {
    for (int i = 1; i <= race.runners; ++i) {
        // Row 0 holds the runner's own incident and row 1 being brought down, as bookResults reads
        // them. A runner with neither is not considered for injury.
        const int first = theRace.incidentRows[0][i];
        if (first == 0 && theRace.incidentRows[1][i] == 0) continue;
        // Code 120, booked later as pulled up, passes on a draw below 11 from 20, while other
        // incidents need exactly 0 from 10, so pulling up is much likelier to lead to an injury
        // check.
        const bool injured = first == 120 ? randomInt(20) < 11 : randomInt(10) == 0;
        gc::horse* h = race.pHorseRef[i];
        if (!injured || h == nullptr) continue;
        liveRaceReplay.preRaceInjury[i] = h->checkInjury(race.distance, true, 3);
        theNewsList.addInjuryNews(*h, &race, &m);
    }
}

// Returns false when the form book refuses the race; in that case no event or news has been added
// yet. The comments are generated first because they fill the reports that are published after the
// card exists.
bool recordInFormBook(raceDetails& race, meeting& m) {
    runnerReports reports;
    worldStewards stewards(race);
    generateRaceComments(liveRaceReplay, reports.runner, reports.amount, reports.ban,
                         reports.withdrawn, &stewards);
    std::uint8_t dnf[runnerSlots] = {};
    // Only an incident in row 0 marks a runner as not finishing here; row 1 alone does not.
    for (int i = 1; i <= race.runners; ++i) dnf[i] = theRace.incidentRows[0][i] != 0 ? 1 : 0;
    course* layout = racingRules::getCourse(m.courseId, race.layout);
    if (!theFormBook.recordRace(layout, liveRaceReplay, dnf)) return false;
    const formCard* card = newestCard();
    for (int i = 1; i <= race.runners; ++i) {
        const int runner = reports.runner[i];
        const gc::horse* h = runnerHorse(race, runner);
        if (h == nullptr) continue;
        // The event kind is 2 when the report carries a ban and 1 otherwise.
        theDayEventList.add(h->id, 0, reports.ban[i] != 0 ? 2 : 1, reports.amount[i],
                            reports.ban[i], reports.withdrawn[i]);
        theNewsList.addRunnerReport(*card, runner, reports.amount[i], reports.ban[i],
                                    reports.withdrawn[i]);
    }
    return true;
}

// Asks whether the winner improved suspiciously on an earlier run and may fine the trainer. m is a
// running suspicion score: distance, age, class and the earlier finish move it, and a random draw
// decides whether it is enough. It reads the first place on the card, so it has to come before
// disqualifyWinner.
void stewardsInquiry(const formCard& card, const raceDetails& race) {
    const int winnerRunner = card.finishOrder[1];
    gc::horse* winner = runnerHorse(race, winnerRunner);
    if (winner == nullptr || winner->pTrainer == nullptr) return;
    const int d = card.courseKind() != 0 ? 1 : 0;
    int position = 0;
    const formCard* previous = theFormBook.findHorseRun(winner->id, 2, position);
    // Needs at least three runs in this discipline and an earlier run that was not a win, since a
    // previous winner shows no improvement to explain.
    if (winner->runsAll[d] < 3 || previous == nullptr || position <= 1) return;
    if (winner->runs[d] <= 4 + randomInt(2)) return;
    const raceDetails* before = previous->pRaceDetails.get();
    if (before == nullptr) return;
    const int gap = racingRules::daysSinceSeasonStart(race.day) -
                    racingRules::daysSinceSeasonStart(before->day);
    // Only courses of kind 0 go past this line. The random draw comes first in the condition, so
    // it is consumed for the other kinds too; swapping the tests would change the random sequence.
    if (gap > 80 + randomInt(40) || d != 0) return;
    const int best = winner->bestDistance(d);
    // Scores how much worse the earlier distance suited the horse than today's, less an allowance
    // that grows with the race distance. Best distance 10, today 10, earlier 16: (6 - 1 - 0) / 2
    // gives 2.
    int m = (std::abs(before->distance - best) - (race.distance - 5) / 4 -
             std::abs(race.distance - best)) /
            2;
    // A three-year-old loses one point and a two-year-old two, as both tests apply to it. The
    // score of 2 above becomes 1 at age three and 0, hence no inquiry, at age two.
    if (winner->age <= 3) --m;
    if (winner->age == 2) --m;
    if (m <= 0) return;
    // Stepping up into a showcase race adds a point and stepping down from one removes a point. If
    // both were showcase races the score stays; the class comparison below is reached only when
    // neither was.
    if (race.showcaseNumber != 0 && before->showcaseNumber == 0) {
        ++m;
    } else if (race.showcaseNumber == 0 && before->showcaseNumber != 0) {
        --m;
    } else if (race.showcaseNumber == 0) {
        const int now = racingRules::statsClass(race.raceType);
        const int then = racingRules::statsClass(before->raceType);
        if (now == then) {
            --m;
        } else if (now > then) {
            // Winning in a higher class adds the whole difference, so two classes up adds 2.
            m += now - then;
        } else if (then - now >= 2) {
            return;
        } else if (m > 1) {
            return;
        }
    }
    const int field = previous->runnerCount();
    // A poor earlier finish adds up to two points. Seventh of 8 is beyond both 4 and 6 and adds 2;
    // fifth of 8 adds 1. Fields of seven or fewer can add only the first point.
    if (position > field / 2) ++m;
    if (field > 7 && position > field * 3 / 4) ++m;
    // The higher the score, the fewer draws let the trainer off.
    if (randomInt(6) > m) return;
    int banDays = 0;
    // Bans are reserved for player trainers with a high score. The length is a multiple of 4: a
    // score of 6 with divisor 3 gives 2 * 4 + 4 = 12 days, with divisor 4 it gives 8.
    if (m >= 5 + randomInt(3) && randomInt(4) != 0 && winner->pTrainer->isPlayer)
        banDays = (m / (3 + randomInt(3))) * 4 + 4;
    // The base fine rises by 500 for every two points; a score of 6 gives 2000 before
    // moneyForSchedule converts it.
    const int fine = static_cast<int>(racingRules::moneyForSchedule((m / 2 + 1) * 500));
    // A ban also withdraws the trainer's runners over its days.
    winner->pTrainer->payInquiryFine(fine, banDays);
    theDayEventList.add(winner->id, 1, banDays != 0 ? 4 : 3, fine, banDays, 0);
    theNewsList.addInquiryNews(card, *previous, position, fine, banDays);
}

// Returns true only when the winner is to be disqualified. Only the first runner found blocked by
// the winner is dealt with, and the card must still show the original winner in first place.
bool winnerInterference(const formCard& card, const raceDetails& race, const meeting& m) {
    if (race.runners < 2) return false;
    const int winnerRunner = card.finishOrder[1];
    const gc::horse* winner = runnerHorse(race, winnerRunner);
    if (winner == nullptr) return false;
    for (int i = 1; i <= race.runners; ++i) {
        if (i == winnerRunner) continue;
        const auto& blocked = theIncidents.blockedBy[i];
        // Other kinds of blocking, or blocking by another runner, are not held against the winner.
        if (blocked.runner != winnerRunner || (blocked.kind != 1 && blocked.kind != 2)) continue;
        const gc::horse* other = runnerHorse(race, i);
        if (other == nullptr) return false;
        // The event is logged even if the winner keeps the race; the news item needs a
        // disqualification. The section is counted from the opposite end, four to a unit of
        // distance: over distance 5, section 20 becomes 1 and section 1 becomes 20.
        theDayEventList.addPairEvent(winner->id, 5, other->id,
                                     race.distance * 4 - blocked.section + 1,
                                     theIncidents.disqualifiedRunner);
        if (theIncidents.disqualifiedRunner == 0) return false;
        theNewsList.addIncidentNews(card, *winner, *other, m, blocked.kind);
        return true;
    }
    return false;
}

void applyRacePenalties(const raceDetails& race) {
    for (int i = 1; i <= race.runners; ++i) {
        const int days = theIncidents.runnerPenaltyDays[i];
        const gc::horse* h = race.pHorseRef[i];
        // The days decide whether there is a penalty; an amount with zero days is ignored.
        if (days == 0 || h == nullptr) continue;
        const int amount = theIncidents.runnerPenaltyAmount[i];
        theDayEventList.addTrainerEvent(h, 6, amount, days);
        // The event has already been logged for a horse without a trainer, but news and payment
        // need one.
        if (h->pTrainer == nullptr) continue;
        theNewsList.addPenaltyNews(*h->pTrainer, amount, days);
        h->pTrainer->payPenalty(amount, days);
    }
}

// Used when the race is not settled, since bookResults otherwise writes the same placings. Places
// beyond the field are stored as 0.
void storeMeetingPlacings(int meetingNumber, int raceNumber) {
    const formCard* card = newestCard();
    meeting* m = theWorld.pToday != nullptr ? theWorld.pToday->getMeeting(meetingNumber) : nullptr;
    if (card == nullptr || m == nullptr || raceNumber < 1 || raceNumber > meeting::maxRaces) return;
    for (int p = 1; p <= 3; ++p)
        m->placings[raceNumber][p - 1] =
            static_cast<std::uint8_t>(p <= card->runnerCount() ? card->finishOrder[p] : 0);
}

// The price grows by 1000 for each unit of weight above the bottom weight, from a base of 4000:
// ten units above gives 14000 before moneyForSchedule. The product is formed in 64 bits.
int claimPrice(int weight, int jumps) {
    return static_cast<int>(racingRules::moneyForSchedule(
        static_cast<std::int64_t>(weight - theSeasonTable.bottomWeight(jumps) + 4) * 1000));
}

// Keeps a running average and the best time per race kind and distance. Indexes outside the table
// are ignored.
void updateRaceRecord(int courseId, int furlongs, int timeMs, const gc::horse& h, int kind) {
    if (kind < 0 || kind >= raceRecordTable::kinds || furlongs < 0 ||
        furlongs >= raceRecordTable::furlongSlots)
        return;
    raceRecordEntry& e = theWorld.raceRecords.entries[kind][furlongs];
    e.timeSum += static_cast<std::uint32_t>(std::max(timeMs, 0));
    // On reaching 2000 runs, sum and count are both halved, which keeps the average but bounds the
    // sum and gives newer runs more weight. 2000 runs totalling 200,000,000 ms become 1000
    // totalling 100,000,000, still 100,000 ms each.
    if (++e.runCount > 1999) {
        e.timeSum /= 2;
        e.runCount /= 2;
    }
    // A best time of 0 means no record yet. An equal time leaves the earlier holder in place.
    if (e.bestTime == 0 || timeMs < e.bestTime) {
        e.bestTime = timeMs;
        e.horseId = h.id;
        e.horseSerial = h.serial;
        e.holder = h.name();
        e.courseId = courseId;
        e.year = theWorld.gameYear;
    }
}

// Reuses the same horse object under a new name at the same age. A computer trainer keeps the
// renewed horse, whereas a player's horse is taken away and offered to random trainers.
void replaceLostHorse(gc::horse* h) {
    if (h == nullptr) return;
    h->withdrawFutureEntries();
    gc::trainer* owner = h->pTrainer;
    const bool playersHorse = owner != nullptr && owner->isPlayer;
    if (playersHorse) owner->removeHorse(h);
    char name[64] = {};
    int nameRef = 0;
    theNameStore.nextFreeName(name, sizeof name, nameRef, h->nameRef);
    h->renew(h->age, name, nameRef);
    if (!playersHorse) return;
    // A trainer may refuse the horse, so the draw is repeated; after 1000 failures the program
    // stops rather than leave the horse without a trainer.
    for (int tries = 0; tries < 1000; ++tries) {
        gc::trainer* t = racingRules::randomTrainerFor(h);
        if (t != nullptr && t->addHorse(h, nullptr, 0)) return;
    }
    fatalError("replaceLostHorse: no trainer takes the horse");
}

void computerAuctionEntries() {
    for (int t = 1; t <= gameWorld::computerTrainers; ++t) {
        gc::trainer* trainer = theWorld.trainers[static_cast<std::size_t>(t)];
        if (trainer == nullptr || trainer->isForeign()) continue;
        const int id = trainer->pickHorseForAuction();
        // An id outside the horse range means the trainer offers nothing.
        if (id >= 1 && id <= gameWorld::lastHorse)
            addLot(theWorld.horses[static_cast<std::size_t>(id)], 0, 0);
    }
}

// Books the card's finishing order on horses, trainers and jockeys, then rates the runners.
// noSideEffects suppresses auction lots, course and race records, tipster statistics and the
// withdrawal of injured horses, while the runs themselves are still recorded. placedIds uses
// indexes 1 to 4, with 0 for an unfilled place.
void bookResults(raceDetails& race, meeting& m, const formCard& card, int raceNumber,
                 int placedIds[5], bool& newRecord, bool winnerDisqualified, bool noSideEffects) {
    const course* layout = layoutOf(m, race);
    const int kind = layout != nullptr ? layout->kind() : 0;
    const bool jumps = kind != 0;
    const int going = race.layout != 0 ? m.linkedGoing : m.mainGoing;
    const int runners = card.runnerCount();
    for (int i = 0; i < 5; ++i) placedIds[i] = 0;
    for (int i = 1; i <= runners; ++i) {
        const int runner = card.finishOrder[i];
        gc::horse* h = runnerHorse(race, runner);
        if (h == nullptr) continue;
        gc::trainer* t = h->pTrainer;
        if (i == 1) {
            placedIds[1] = h->id;
            if (!noSideEffects && racingRules::isSelling(race.raceType)) addLot(h, 1, 0);
            if (!noSideEffects && racingRules::isClaiming(race.raceType))
                addLot(h, 1, claimPrice(race.weight[runner], jumps ? 1 : 0));
            const bool favouriteWon = race.favourite[runner] != 0;
            if (!noSideEffects) {
                int recordKind = -1;
                int discipline = 0;
                // The age test comes first, so a race for the youngest group has its own record
                // table whatever the course kind. The numbers are not the course kinds themselves:
                // kind 1 maps to 3 and kind 2 to 2. An unknown kind keeps -1 and sets no record.
                if (youngOnly(race)) {
                    recordKind = 0;
                } else if (kind == 0) {
                    recordKind = 1;
                    discipline = 1;
                } else if (kind == 1) {
                    recordKind = 3;
                    discipline = 3;
                } else if (kind == 2) {
                    recordKind = 2;
                    discipline = 2;
                }
                course* venue = racingRules::getCourse(m.courseId, race.layout);
                if (recordKind >= 0 && venue != nullptr) {
                    newRecord = venue->recordResult(race.distance, card.winnerTimeMs, h,
                                                    favouriteWon, discipline);
                    updateRaceRecord(m.courseId, race.distance, card.winnerTimeMs, *h, recordKind);
                }
                const float value = theWorld.pBookmaker != nullptr
                                        ? theWorld.pBookmaker->priceValue(race.price[runner])
                                        : 0.0f;
                for (int k = 1; k < gameWorld::tipsterSlots; ++k)
                    if (gc::tipster* tip = theWorld.tipsters[static_cast<std::size_t>(k)])
                        tip->updateStats(h->id, value);
            }
        } else if (i <= 4) {
            placedIds[i] = h->id;
        }
        if (i <= 3 && raceNumber >= 1 && raceNumber <= meeting::maxRaces)
            m.placings[raceNumber][i - 1] = static_cast<std::uint8_t>(runner);
        // The first five places earn prize money; the rest are booked with 0.
        const int share = i <= 5 ? static_cast<int>(racingRules::prizeShare(i, race.prize)) : 0;
        const int resultCode = liveRaceReplay.runnerResultCode[runner];
        gc::horse::runBooking run;
        run.position = i;
        run.day = race.day;
        run.courseId = m.courseId;
        run.layout = race.layout;
        run.going = going;
        run.furlongs = race.distance;
        run.winnerTimeMs = card.winnerTimeMs;
        run.raceType = race.raceType;
        run.prize = share;
        run.showcaseNumber = race.showcaseNumber;
        run.runners = runners;
        // A run is also excused when the distance is far from the horse's best. Over 12 the
        // tolerance is (12 - 3) / 3 + 1 = 4, so a best distance of 5 is excused and one of 8 is
        // not.
        run.excused = resultCode == 3 || resultCode == 5 ||
                      std::abs(h->bestDistance(kind) - race.distance) > (race.distance - 3) / 3 + 1;
        // After a disqualification the flag goes to the last horse on the amended card.
        run.lastFlag = winnerDisqualified && i == runners;
        run.tactic = race.tactic[runner];
        run.jumps = jumps;
        // Code 120 in row 0 is pulling up, so any other nonzero code there counts as a fall; the
        // two flags exclude each other.
        run.fell = theRace.incidentRows[0][runner] != 0 && theRace.incidentRows[0][runner] != 120;
        run.pulledUp = theRace.incidentRows[0][runner] == 120;
        run.broughtDown = theRace.incidentRows[1][runner] != 0;
        run.noBookkeeping = noSideEffects;
        h->recordRun(run);
        if (t != nullptr)
            t->recordRunner(i, race.raceType, race.showcaseNumber, share, h, going, runners);
        // The jockey in slot 0 gets no rides booked. Rides for a player's trainer are recorded
        // with their incidents, others only as totals.
        if (gc::jockey* j = race.pJockeyRef[runner]; j != nullptr && j != theWorld.jockeys[0]) {
            if (t != nullptr && t->isPlayer)
                j->recordRide(i, resultCode, share, h, race.tactic[runner], race, m.courseId, going,
                              kind, 0, 0, 0, 0, theRace.incidentRows[0][runner],
                              theRace.incidentRows[1][runner], theRace.incidentRows[2][runner]);
            else
                j->addRideTotals(i, resultCode, share, h, race.tactic[runner], race, m.courseId,
                                 going);
        }
        if (h->injuryDays != 0 && !noSideEffects) h->withdrawFutureEntries();
        if (horseLostInRace(runner)) {
            theNewsList.addHorseLostNews(*h, m);
            replaceLostHorse(h);
        }
    }
    // A field of fewer than two offers nothing to compare, so it gets no ratings.
    if (runners < 2) return;
    raceRatingInput in;
    in.card = &card;
    in.resultCodes = liveRaceReplay.runnerResultCode;
    in.courseKind = kind;
    const int finishers = raceFinishers(card);
    const int type = race.raceType;
    // Group, listed and NHF races are rated as a whole. Other races are rated runner by runner,
    // and maidens get the whole-race rating on top.
    if (racingRules::groupLevel(type) != 0 || racingRules::isListed(type) ||
        racingRules::isNhfRace(type)) {
        rateRace(in);
        return;
    }
    for (int i = 1; i <= runners; ++i) rateRunner(in, card.finishOrder[i], i, finishers);
    if (racingRules::isMaiden(type)) rateRace(in);
}

// Reads the newest card and the live replay, so both must belong to the same race. With
// noSideEffects set it stops after booking the runs and leaves bets and auction alone.
void settleRaceResult(int meetingNumber, int raceNumber, bool& newRecord, int& winnerTime,
                      bool winnerDisqualified, bool noSideEffects) {
    const formCard* card = newestCard();
    raceDetails* race = liveRaceReplay.pRaceDetails;
    meeting* m = liveRaceReplay.pMeeting;
    if (card == nullptr || race == nullptr || m == nullptr) return;
    int placed[5] = {};
    if (race->runners > 0)
        bookResults(*race, *m, *card, raceNumber, placed, newRecord, winnerDisqualified,
                    noSideEffects);
    winnerTime = card->winnerTimeMs;
    if (noSideEffects) return;
    if (theWorld.pBookmaker != nullptr)
        theWorld.pBookmaker->settleBets(racingRules::rowToDay(1), meetingNumber, raceNumber,
                                        placed[1], placed[2], placed[3], placed[4], race->runners,
                                        racingRules::isHandicap(race->raceType));
    computerAuctionEntries();
}

// Books the current race without side effects and discards the record flag and the winning time.
void bookRaceResult() {
    int m = 0, r = 0;
    racingRules::currentMeeting(m, r);
    bool newRecord = false;
    int winnerTime = 0;
    settleRaceResult(m, r, newRecord, winnerTime, false, true);
}

// Returns true only if the horse is now entered. Players' horses are left to the player.
bool reenterQualifier(int row, int meetingNumber, int raceNumber, gc::horse* h) {
    if (h == nullptr || h->pTrainer == nullptr || h->pTrainer->isPlayer ||
        h->pTrainer->isBanned(row))
        return false;
    const raceDetails* race = theWorld.programme.getRace(row, meetingNumber, raceNumber);
    if (race == nullptr || race->runners >= maxRunners) return false;
    if (!theWorld.programme.canEnter(row, meetingNumber, raceNumber, h->id)) return false;
    // Giving up the ordinary entries is not undone if the entry below fails, so the checks that
    // can refuse the horse come first.
    h->withdrawOrdinaryEntries();
    day* d = theWorld.programme.getDay(row);
    // A null result from enterHorse is what counts as success.
    return d != nullptr && d->enterHorse(row, meetingNumber, raceNumber, h, 0, false) == nullptr;
}

void enterTrialQualifiers(const formCard& card) {
    const raceDetails* trial = card.pRaceDetails.get();
    if (trial == nullptr || trial->showcaseNumber == 0) return;
    const int n = trial->showcaseNumber;
    int total = 0;
    int row = 0, meetingNumber = 0, raceNumber = 0;
    // The call with index 0 serves to obtain the number of feature races linked to this trial; the
    // loop then fetches them one at a time.
    theWorld.programme.findFeatureRace(0, n, total, row, meetingNumber, raceNumber, 0);
    for (int k = 1; k <= total; ++k) {
        int ignored = 0;
        day* d =
            theWorld.programme.findFeatureRace(k, n, ignored, row, meetingNumber, raceNumber, 0);
        raceDetails* race = d != nullptr ? d->getRace(meetingNumber, raceNumber) : nullptr;
        const meeting* mt = d != nullptr ? d->getMeeting(meetingNumber) : nullptr;
        if (race == nullptr || mt == nullptr) continue;
        const int kind = courseKindOf(*mt, *race);
        int successes = 0;
        const int places = qualifierPlaces(card.runnerCount());
        for (int p = 1; p <= places; ++p) {
            gc::horse* h = runnerHorse(*trial, card.finishOrder[p]);
            // Qualification is judged against the distance and discipline of the target race, not
            // those of the trial.
            if (h == nullptr || !trialQualifies(card, p, race->distance, kind != 0 ? 1 : 0))
                continue;
            if (reenterQualifier(row, meetingNumber, raceNumber, h)) ++successes;
        }
        // Each qualifier adds a runner, so the target race is thinned out by the number that got
        // in.
        if (successes > 0)
            theWorld.programme.eliminateRunners(successes, row, meetingNumber, raceNumber, *race,
                                                kind);
    }
}

// The outputs are reset first, so they stay false and 0 if nothing is settled. A gallop trial
// reports its time from the replay and ends early, without a form card or a move to the next race.
void processRaceResult(bool settle, bool& newRecord, int& winnerTime) {
    newRecord = false;
    winnerTime = 0;
    raceDetails* race = liveRaceReplay.pRaceDetails;
    meeting* mt = liveRaceReplay.pMeeting;
    if (race == nullptr || mt == nullptr) return;
    // With one runner or none there are no rivals, so inquiry, interference and penalties are
    // skipped.
    const bool single = race->runners <= 1;
    int m = 0, r = 0;
    racingRules::currentMeeting(m, r);
    endRaceRuntime();
    if (gallopTrialRace != 0) {
        afterGallopTrialRunners(*race);
        winnerTime = liveRaceReplay.winnerTimeMs;
        return;
    }
    raceInjuries(*race, *mt);
    if (!recordInFormBook(*race, *mt)) fatalError("Can't create new form card!");
    formCard* card = newestCard();
    bool disqualified = false;
    if (!single) {
        stewardsInquiry(*card, *race);
        disqualified = winnerInterference(*card, *race, *mt);
        applyRacePenalties(*race);
        // Comes after both stewards' checks, which need the original winner, and before news and
        // settlement, which should see the amended order.
        if (disqualified && card->runnerCount() >= 2) theFormBook.disqualifyWinner();
    }
    theNewsList.addShowcaseResultNews(*card);
    if (settle) {
        settleRaceResult(m, r, newRecord, winnerTime, disqualified, false);
        enterTrialQualifiers(*card);
    } else {
        storeMeetingPlacings(m, r);
    }
    ++mt->nextRace;
    day* today = theWorld.pToday;
    // Moves each of today's meetings past races without runners, so that nextRace points to a race
    // that can be run or just beyond the last one. If race 3 is next but races 3 and 4 are empty,
    // it becomes 5.
    for (int k = 1; today != nullptr && k <= today->meetingCount; ++k) {
        meeting* other = today->getMeeting(k);
        while (other != nullptr && other->nextRace <= other->raceCount) {
            const raceDetails* next = today->getRace(k, other->nextRace);
            if (next == nullptr || next->runners != 0) break;
            ++other->nextRace;
        }
    }
}
