/*
 * Keeps the coming race days in rows 1 to count, oldest first, and carries out declarations,
 * withdrawals, jockey bookings and tactics on them. Callers name a race by row, meeting and race
 * number; these are resolved through getDay and getRace, and changes to the field itself are
 * handed to the day. Row numbers move down by one when the oldest day is dropped, and runner slots
 * move whenever a horse is withdrawn, so code that makes several changes holds on to horses and
 * looks their slots up again. Entry and booking calls return nullptr on success and a text on
 * refusal.
 */
#include "world/race_programme.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "util/random.h"
#include "world/bookmaker.h"
#include "world/course.h"
#include "world/game_text_table.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/jockey.h"
#include "world/news_list.h"
#include "world/racing_rules.h"
#include "world/season_table.h"
#include "world/showcase_race_table.h"
#include "world/trainer.h"

namespace {

const char* const paramError = "#GENERAL PARAM ERROR";

// Stands in a runner's slot while no ride is booked; bookable jockeys have ids from 1.
gc::jockey* blankJockey() {
    return theWorld.jockeys[0];
}

// A null pointer and the blank jockey both count as no booking. The slot is not checked here, so
// callers do that first.
bool hasJockey(const raceDetails& race, int runner) {
    const gc::jockey* j = race.pJockeyRef[runner];
    return j != nullptr && j != blankJockey();
}

gc::horse* horseById(int horseId) {
    if (horseId < 1 || horseId > gameWorld::lastHorse) return nullptr;
    return theWorld.horses[static_cast<std::size_t>(horseId)];
}

// A course can have more than one layout, so the race is needed as well as the meeting to find the
// right one.
const course* meetingLayout(const day& d, int meetingNumber, const raceDetails& race) {
    const meeting* m = d.getMeeting(meetingNumber);
    return m != nullptr ? racingRules::getCourse(m->courseId, race.layout) : nullptr;
}

// Cancels the runner's booking, when it has one, and withdraws it.
void withdrawWithBooking(day& d, int row, int meetingNumber, int raceNumber, int runner) {
    raceDetails* race = d.getRace(meetingNumber, raceNumber);
    if (race == nullptr || runner < 1 || runner > race->runners) return;
    // The booking goes first: once the runner is withdrawn, this slot may hold another horse's
    // jockey.
    if (hasJockey(*race, runner))
        race->pJockeyRef[runner]->cancelBooking(row, meetingNumber, raceNumber);
    d.withdrawRunner(row, meetingNumber, raceNumber, runner);
}

// Every race of a day with its meeting and race numbers.
template <typename F>
void forEachRace(const day& d, F&& visit) {
    for (int m = 1; m <= d.meetingCount; ++m) {
        const meeting* mt = d.getMeeting(m);
        if (mt == nullptr) continue;
        for (int r = 1; r <= mt->raceCount; ++r)
            if (raceDetails* race = d.getRace(m, r)) visit(m, r, *race);
    }
}

}  // namespace

// The spare day is not one of the rows, so clearDays does not reach its meetings.
raceProgramme::~raceProgramme() {
    spare.destroyMeetings();
    clearDays();
}

// The pointer is borrowed. It stays good when rows shift, as only ownership moves between rows,
// but not once its own day is dropped.
day* raceProgramme::getDay(int row) const {
    return row >= 1 && row <= count ? days[row].get() : nullptr;
}

raceDetails* raceProgramme::getRace(int row, int meetingNumber, int raceNumber) const {
    const day* d = getDay(row);
    return d != nullptr ? d->getRace(meetingNumber, raceNumber) : nullptr;
}

// Returns 1 for jumps and 0 for flat, and also 0 when the course cannot be found. The result
// serves as an index into ratings too.
int raceProgramme::raceDiscipline(const day& d, int meetingNumber, const raceDetails& race) {
    const course* c = meetingLayout(d, meetingNumber, race);
    return c != nullptr && racingRules::isJumpsLayout(*c) ? 1 : 0;
}

namespace {
// Today's pointer never outlives the day it points at.
void forgetToday(const day* d) {
    if (d != nullptr && theWorld.pToday == d) theWorld.pToday = nullptr;
}
}  // namespace

void raceProgramme::clearDays() {
    for (auto& d : days) {
        forgetToday(d.get());
        d.reset();
    }
    count = 0;
}

// Takes ownership of the day; a null one is ignored. With all rows in use the oldest day is
// dropped first, which lowers every other row number by one.
void raceProgramme::addDay(std::unique_ptr<day> d) {
    if (!d) return;
    if (count >= maxDays) dropOldestDay();
    days[++count] = std::move(d);
    day& added = *days[count];
    // The arguments are swapped on purpose: reweighRace takes the race number before the meeting
    // number.
    forEachRace(added, [&](int m, int r, raceDetails&) { reweighRace(added, r, m); });
    repriceFeatureRaces(added, count, true);
}

void raceProgramme::dropOldestDay() {
    if (count > 0) {
        forgetToday(days[1].get());
        days[1].reset();
        // Each later day moves down a row, so row 3 becomes row 2, and the last row used is left
        // empty.
        for (int row = 1; row < count; ++row) days[row] = std::move(days[row + 1]);
        --count;
    }
    // The cells are keyed by meeting, race and runner but not by row, so they would otherwise be
    // read against the next day's races. They are blanked even if there was no day to drop.
    for (auto& meetingCells : preferences)
        for (auto& raceCells : meetingCells)
            for (auto& cell : raceCells) cell = coursePreferences{};
}

// Hands out the same object each time, so a call destroys the meetings an earlier caller put
// there. The programme keeps ownership.
day* raceProgramme::spareDay() {
    spare.destroyMeetings();
    return &spare;
}

// Gives the main going of the course one row earlier, or 0 if it did not race then. Row 1 has no
// earlier row and also gives 0.
int raceProgramme::previousDayGoing(int row, int courseId) const {
    const day* previous = getDay(row - 1);
    if (row <= 1 || previous == nullptr) return 0;
    for (int m = 1; m <= previous->meetingCount; ++m) {
        const meeting* mt = previous->getMeeting(m);
        if (mt != nullptr && mt->courseId == courseId) return mt->mainGoing;
    }
    return 0;
}

// The order of the tests settles which refusal is shown when several apply: claim, then bad
// numbers, then a banned trainer, then another entry that day, then a place already held in this
// race.
const char* raceProgramme::declareHorse(int row, int meetingNumber, int raceNumber, int horseId,
                                        int claim) {
    if (claim < 0 || claim > theSeasonTable.handicapWeightRange()) return gameText(3);
    day* d = getDay(row);
    gc::horse* h = horseById(horseId);
    raceDetails* race = d != nullptr ? d->getRace(meetingNumber, raceNumber) : nullptr;
    if (race == nullptr || h == nullptr) return paramError;
    if (h->pTrainer != nullptr && h->pTrainer->isBanned(row)) return gameText(978);
    if (h->isEnteredOnDay(row)) return gameText(4);
    if (day::runnerIndexOf(*race, h) != 0) return gameText(2);
    return d->enterHorse(row, meetingNumber, raceNumber, h, claim, true);
}

// Answers with a plain false for bad numbers as well as for a horse already entered, so the caller
// gets no reason.
bool raceProgramme::canEnter(int row, int meetingNumber, int raceNumber, int horseId) const {
    const day* d = getDay(row);
    const gc::horse* h = horseById(horseId);
    const raceDetails* race = d != nullptr ? d->getRace(meetingNumber, raceNumber) : nullptr;
    if (race == nullptr || h == nullptr) return false;
    if (h->isEnteredOnDay(row) || day::runnerIndexOf(*race, h) != 0) return false;
    return day::canEnter(row, meetingNumber, raceNumber, h,
                         raceDiscipline(*d, meetingNumber, *race));
}

// True means that the horse was found in the race; its jockey's booking is cancelled along with
// the entry.
bool raceProgramme::withdrawEntry(int row, int meetingNumber, int raceNumber, int horseId) {
    day* d = getDay(row);
    const raceDetails* race = d != nullptr ? d->getRace(meetingNumber, raceNumber) : nullptr;
    const gc::horse* h = horseById(horseId);
    if (race == nullptr || h == nullptr) return false;
    const int runner = day::runnerIndexOf(*race, h);
    if (runner == 0) return false;
    withdrawWithBooking(*d, row, meetingNumber, raceNumber, runner);
    return true;
}

bool raceProgramme::removeHorseFromRace(int row, int meetingNumber, int raceNumber,
                                        const gc::horse* h) {
    day* d = getDay(row);
    const raceDetails* race = d != nullptr ? d->getRace(meetingNumber, raceNumber) : nullptr;
    if (race == nullptr || h == nullptr) return false;
    bool any = false;
    // Repeats until the horse no longer appears, searching again each time because a withdrawal
    // moves the slots. Should it stand in the field twice, both places go.
    for (int runner = day::runnerIndexOf(*race, h); runner != 0;
         runner = day::runnerIndexOf(*race, h)) {
        withdrawWithBooking(*d, row, meetingNumber, raceNumber, runner);
        any = true;
    }
    return any;
}

void raceProgramme::withdrawHorse(int horseId) {
    for (int row = 1; row <= count; ++row) {
        std::vector<std::pair<int, int>> races;
        // The races are listed before anything is withdrawn, so the walk is over by the time
        // fields change. Races without this horse are passed over by withdrawEntry.
        forEachRace(*days[row], [&](int m, int r, raceDetails&) { races.emplace_back(m, r); });
        for (auto [m, r] : races) withdrawEntry(row, m, r, horseId);
    }
}

int raceProgramme::withdrawTrainerRunners(int n, int trainerId) {
    int withdrawn = 0;
    // Row 1 is left alone and the next n rows are covered: n = 3 means rows 2, 3 and 4, or fewer
    // if the programme ends sooner.
    for (int row = 2; row <= n + 1 && row <= count; ++row) {
        day& d = *days[row];
        struct found {
            int meeting, race;
            const gc::horse* h;
        };
        // Slots noted here would go stale: after slot 2 is withdrawn, a horse from slot 5 may
        // stand in slot 4 or elsewhere. The horse itself is kept instead.
        std::vector<found> runners;
        forEachRace(d, [&](int m, int r, raceDetails& race) {
            for (int i = 1; i <= race.runners; ++i) {
                const gc::horse* h = race.pHorseRef[i];
                if (h != nullptr && h->pTrainer != nullptr && h->pTrainer->id == trainerId)
                    runners.push_back({m, r, h});
            }
        });
        for (const found& f : runners) {
            const raceDetails* race = d.getRace(f.meeting, f.race);
            const int runner = day::runnerIndexOf(*race, f.h);
            if (runner == 0) continue;
            withdrawWithBooking(d, row, f.meeting, f.race, runner);
            ++withdrawn;
        }
    }
    return withdrawn;
}

const char* raceProgramme::bookJockey(int row, int meetingNumber, int raceNumber, int jockeyId,
                                      int runner, int trainerId) {
    day* d = getDay(row);
    raceDetails* race = d != nullptr ? d->getRace(meetingNumber, raceNumber) : nullptr;
    if (race == nullptr || jockeyId < 1 || jockeyId > gameWorld::lastJockey) return paramError;
    gc::jockey* j = theWorld.jockeys[static_cast<std::size_t>(jockeyId)];
    if (j == nullptr || runner < 1 || runner > race->runners) return paramError;
    // The upper limit comes from the size of the trainer list; 0 is accepted as a trainer number.
    if (trainerId < 0 || trainerId >= static_cast<int>(theWorld.trainers.size())) return paramError;
    const course* c = meetingLayout(*d, meetingNumber, *race);
    const char* answer = j->bookRide(row, meetingNumber, raceNumber, race->raceType,
                                     race->pHorseRef[runner], c, race->showcaseNumber, false,
                                     theWorld.trainers[trainerId], c != nullptr && c->isForeign());
    // The slot and the fee are touched only after bookRide has agreed, so a refusal leaves the
    // race and the trainer's money unchanged here.
    if (answer != nullptr) return answer;
    race->pJockeyRef[runner] = j;
    chargeRidingFee(*race, runner);
    return nullptr;
}

// Asks bookRide the same question as bookJockey but with the flag set to true, and neither fills a
// slot nor charges a fee itself. It takes a horse instead of a slot, so the horse need not be in
// the race yet.
const char* raceProgramme::checkJockeyBooking(int row, int meetingNumber, int raceNumber,
                                              int jockeyId, int horseId, int trainerId) const {
    const day* d = getDay(row);
    const raceDetails* race = d != nullptr ? d->getRace(meetingNumber, raceNumber) : nullptr;
    const gc::horse* h = horseById(horseId);
    if (race == nullptr || h == nullptr || jockeyId < 1 || jockeyId > gameWorld::lastJockey)
        return paramError;
    if (trainerId < 0 || trainerId >= static_cast<int>(theWorld.trainers.size())) return paramError;
    gc::jockey* j = theWorld.jockeys[static_cast<std::size_t>(jockeyId)];
    if (j == nullptr) return paramError;
    const course* c = meetingLayout(*d, meetingNumber, *race);
    return j->bookRide(row, meetingNumber, raceNumber, race->raceType, h, c, race->showcaseNumber,
                       true, theWorld.trainers[trainerId], c != nullptr && c->isForeign());
}

void raceProgramme::releaseJockey(int row, int meetingNumber, int raceNumber, int jockeyId,
                                  int runner) {
    raceDetails* race = getRace(row, meetingNumber, raceNumber);
    if (race == nullptr || runner < 1 || runner > race->runners) return;
    // The slot is blanked even if jockeyId is out of range; only the jockey's own booking depends
    // on a valid id.
    race->pJockeyRef[runner] = blankJockey();
    if (jockeyId >= 1 && jockeyId <= gameWorld::lastJockey) {
        if (gc::jockey* j = theWorld.jockeys[static_cast<std::size_t>(jockeyId)])
            j->cancelBooking(row, meetingNumber, raceNumber);
    }
}

bool raceProgramme::cancelRunnerJockey(int row, int meetingNumber, int raceNumber, int runner) {
    const raceDetails* race = getRace(row, meetingNumber, raceNumber);
    if (race == nullptr || runner < 1 || runner > race->runners || !hasJockey(*race, runner))
        return false;
    // The id is taken from the slot as an argument, before releaseJockey blanks that slot.
    releaseJockey(row, meetingNumber, raceNumber, race->pJockeyRef[runner]->id, runner);
    return true;
}

// Reads the jockey from the race, so the booking must already be stored in the slot.
void raceProgramme::chargeRidingFee(const raceDetails& race, int runner) {
    const gc::horse* h = race.pHorseRef[runner];
    const gc::jockey* j = race.pJockeyRef[runner];
    if (h == nullptr || h->pTrainer == nullptr || j == nullptr || j == blankJockey()) return;
    // A trainer pays no riding fee for his own retained jockey.
    if (h->pTrainer->pRetainedJockey == j) return;
    h->pTrainer->takeMoney(j->ridingFee, 937);
}

// Works on row 1 only. The tactic is stored in one byte, hence the limit of 255; player is checked
// for range but does not affect which runner is changed.
bool raceProgramme::setRunnerTactic(int meetingNumber, int raceNumber, int runner, int player,
                                    int tactic) {
    raceDetails* race = getRace(1, meetingNumber, raceNumber);
    if (race == nullptr || player < 1 || player > theWorld.playerCount) return false;
    if (runner < 1 || runner > race->runners || tactic < 0 || tactic > 255) return false;
    race->tactic[runner] = static_cast<std::uint8_t>(tactic);
    return true;
}

// Returns 0 for a bad slot, which a caller cannot tell from a stored tactic of 0.
int raceProgramme::getRunnerTactic(int row, int meetingNumber, int raceNumber, int runner) const {
    const raceDetails* race = getRace(row, meetingNumber, raceNumber);
    if (race == nullptr || runner < 1 || runner > race->runners) return 0;
    return race->tactic[runner];
}

// There is one set of cells for three meetings of six races, with no row among the keys. Numbers
// outside that are ignored.
void raceProgramme::setCoursePreferences(int meetingNumber, int raceNumber, int runner,
                                         const coursePreferences& cell) {
    if (meetingNumber < 1 || meetingNumber > 3 || raceNumber < 1 || raceNumber > 6 || runner < 1 ||
        runner > maxRunners)
        return;
    preferences[meetingNumber][raceNumber][runner] = cell;
}

bool raceProgramme::getCoursePreferences(int meetingNumber, int raceNumber, int runner,
                                         coursePreferences& cell) const {
    // Blanked first, so the caller never keeps old values when the answer is false.
    cell = coursePreferences{};
    if (meetingNumber < 1 || meetingNumber > 3 || raceNumber < 1 || raceNumber > 6 || runner < 1 ||
        runner > maxRunners)
        return false;
    cell = preferences[meetingNumber][raceNumber][runner];
    // A cell counts as set only if something in it is not zero, so storing an all-zero cell is the
    // same as clearing it.
    bool any = cell.choice != 0 || cell.value != 0;
    for (std::uint8_t option : cell.options) any = any || option != 0;
    return any;
}

int raceProgramme::lateEntrySupplement(int row, int meetingNumber, int raceNumber) const {
    const raceDetails* race = getRace(row, meetingNumber, raceNumber);
    // Rows past 13 are far enough ahead to cost nothing extra.
    if (race == nullptr || row > 13) return 0;
    const int start = theSeasonTable.seasonStart();
    // Early in the season the nearest rows are free, and fewer of them each day. On the first day
    // rows up to 14 are free, so none is charged; ten days later rows 1 to 4 are free and 5 to 13
    // are charged; after fourteen days none is free.
    if (theWorld.today <= start + 14 && row <= start - theWorld.today + 14) return 0;
    const int type = race->raceType;
    const bool grade = type >= racingRules::grade3 && type <= racingRules::grade1;
    int amount = 0;
    // The tests run from the most specific type to the broadest, and the first match sets the
    // amount. Showcase races have the higher scale.
    if (race->showcaseNumber != 0) {
        if (type == racingRules::group3)
            amount = 10000;
        else if (type == racingRules::group2)
            amount = 15000;
        else if (type == racingRules::group1)
            amount = 20000;
        else if (grade)
            amount = 1500;
        else if (racingRules::isListed(type))
            amount = 5000;
        else if (racingRules::isHandicap(type))
            amount = 2000;
        else
            amount = 1500;
    } else {
        // Outside showcase races a handicap costs 400 plus 100 for each type number above 2, so
        // type 4 as a handicap would cost 600.
        if (type == racingRules::group3)
            amount = 3000;
        else if (type == racingRules::group2)
            amount = 4000;
        else if (type == racingRules::group1)
            amount = 5000;
        else if (grade)
            amount = 400;
        else if (racingRules::isListed(type))
            amount = 2000;
        else if (racingRules::isHandicap(type))
            amount = 400 + 100 * (type - 2);
        else if (racingRules::isMaiden(type))
            amount = 600;
        else
            amount = 400;
    }
    // The figures above are base amounts; moneyForSchedule turns them into the sum for the
    // schedule in play.
    return static_cast<int>(racingRules::moneyForSchedule(amount));
}

// Finds the nth showcase race from row 2 on that has qualifier q. If there is no nth race, total
// ends as the number of matches, so n = 0 simply counts them. The row, meeting and race outputs
// are written only when a day is returned.
day* raceProgramme::findFeatureRace(int n, int q, int& total, int& row, int& meetingNumber,
                                    int& raceNumber, int horseId) const {
    total = 0;
    // An unknown horse id gives null here, which only switches off the test for an existing entry.
    const gc::horse* h = horseById(horseId);
    for (int r = 2; r <= count; ++r) {
        const day& d = *days[r];
        for (int m = 1; m <= d.meetingCount; ++m) {
            const meeting* mt = d.getMeeting(m);
            for (int i = 1; mt != nullptr && i <= mt->raceCount; ++i) {
                const raceDetails* race = d.getRace(m, i);
                if (race == nullptr || race->showcaseNumber == 0 ||
                    !theWorld.showcaseRaces.hasQualifier(race->showcaseNumber, q))
                    continue;
                // Meeting the horse in a matching race before the nth one ends the search, and
                // total then holds only the matches counted so far.
                if (h != nullptr && day::runnerIndexOf(*race, h) != 0) return nullptr;
                if (++total == n) {
                    row = r;
                    meetingNumber = m;
                    raceNumber = i;
                    return days[r].get();
                }
            }
        }
    }
    return nullptr;
}

// Gives each runner a score, where higher is worse, and withdraws the n highest. Handicaps and
// races without a showcase number are left alone. race must be the one the row and numbers point
// to, since scoring uses the reference and withdrawal uses the numbers.
void raceProgramme::eliminateRunners(int n, int row, int meetingNumber, int raceNumber,
                                     raceDetails& race, int courseKind) {
    day* d = getDay(row);
    if (d == nullptr || race.showcaseNumber == 0 || n < 1 || racingRules::isHandicap(race.raceType))
        return;
    const int disc = courseKind != 0 ? 1 : 0;
    int best = -99;
    for (int i = 1; i <= race.runners; ++i)
        if (race.pHorseRef[i] != nullptr)
            best = std::max(best, race.pHorseRef[i]->officialRating[disc]);
    struct scored {
        const gc::horse* h;
        int score;
    };
    std::vector<scored> scores;
    for (int i = 1; i <= race.runners; ++i) {
        const gc::horse* h = race.pHorseRef[i];
        if (h == nullptr) continue;
        // The top-rated horse starts at 0 and the others at their distance behind it: 100 against
        // a best of 110 gives 10.
        int score = best - h->officialRating[disc];
        const int offTrip = std::abs(race.distance - h->bestDistance(std::clamp(courseKind, 0, 2)));
        // Each unit away from the horse's best distance costs 5 points, less in longer races. Two
        // units off costs 10 over a distance of 5, but 5 over 30, where the factor is 1 - 25 *
        // 0.02 = 0.5.
        score +=
            static_cast<int>(static_cast<float>(5 * offTrip * (1 - (race.distance - 5) * 0.02)));
        // Only the last form figure counts. 1, 2 or 3 adds nothing, 0 adds 10, anything else adds
        // 5, and a horse without form is treated like one whose last figure is 0.
        const char* figures = h->formFigures(disc);
        const std::size_t length = std::char_traits<char>::length(figures);
        if (length == 0) {
            score += 10;
        } else {
            const char last = figures[length - 1];
            if (last != '1' && last != '2' && last != '3') score += 5;
            if (last == '0') score += 5;
        }
        scores.push_back({h, score});
    }
    for (int k = 0; k < n && !scores.empty(); ++k) {
        std::size_t highest = 0;
        for (std::size_t i = 1; i < scores.size(); ++i) {
            // On equal scores randomInt(2) decides whether the later horse takes over, so ties do
            // not always fall on the same slot.
            if (scores[i].score > scores[highest].score ||
                (scores[i].score == scores[highest].score && randomInt(2) == 0))
                highest = i;
        }
        const gc::horse* h = scores[highest].h;
        // Taking the entry out keeps the same horse from being picked twice. The scores refer to
        // horses, so the withdrawal below does not upset the rest of the list.
        scores.erase(scores.begin() + static_cast<std::ptrdiff_t>(highest));
        const int runner = day::runnerIndexOf(race, h);
        if (runner != 0) withdrawWithBooking(*d, row, meetingNumber, raceNumber, runner);
    }
}

// Only horses of trainers who are not players can be sold. False means that nothing changed hands,
// which enterHorse accepts and carries on.
bool raceProgramme::sellToJumpsTrainer(gc::horse* h) {
    if (h == nullptr || h->pTrainer == nullptr || h->pTrainer->isPlayer) return false;
    int first = theSeasonTable.firstJumpsTrainer[std::clamp(theWorld.schedule, 0, 3)];
    if (first < 1 || first > 100) first = 1;
    gc::trainer* buyer = nullptr;
    for (int tries = 0; tries < 100 && buyer == nullptr; ++tries) {
        // Draws from first up to 100: with first at 61 this is 61 + randomInt(40). Missing
        // trainers, full stables and the present trainer use up a try, and after 100 tries the
        // sale is given up.
        const int id = first + randomInt(101 - first);
        if (id >= static_cast<int>(theWorld.trainers.size())) continue;
        gc::trainer* t = theWorld.trainers[static_cast<std::size_t>(id)];
        if (t != nullptr && t != h->pTrainer && !t->isStableFull()) buyer = t;
    }
    if (buyer == nullptr) return false;
    // The seller is held separately so that it stays known whatever the transfer does to
    // h->pTrainer.
    gc::trainer* seller = h->pTrainer;
    const std::int64_t value = h->saleValue();
    theNewsList.addHorseSoldNews(*h, seller, buyer, value);
    // The money passed on is 32 bits wide, so the value is held between 0 and INT32_MAX; the news
    // gets the value before this limit.
    const auto price = static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, INT32_MAX));
    seller->giveHorse(h, price);
    buyer->addHorse(h, buyer, price);
    return true;
}

// The order matters: declarations can change the fields, the weights follow from the fields, and
// pricing comes last. A row below 1 starts at 1.
void raceProgramme::updateDaysFrom(int row) {
    for (int r = std::max(row, 1); r <= count; ++r) {
        day& d = *days[r];
        dailyDeclarations(d, r);
        reweighDay(d);
        repriceFeatureRaces(d, r, false);
    }
}

// Takes the race number before the meeting number, unlike most calls here; both are plain ints, so
// the compiler will not notice a mix-up.
void raceProgramme::reweighRace(day& d, int raceNumber, int meetingNumber) {
    raceDetails* race = d.getRace(meetingNumber, raceNumber);
    if (race == nullptr) return;
    // Old shortfalls are cleared before the weights are worked out again, as enterHorse does. The
    // sort afterwards may move runners to other slots.
    for (auto& s : race->shortfall) s = 0;
    setRaceWeights(*race, raceDiscipline(d, meetingNumber, *race));
    day::sortRunnersByWeight(*race);
}

void raceProgramme::reweighDay(day& d) {
    forEachRace(d, [&](int m, int r, raceDetails&) { reweighRace(d, r, m); });
}

// Only handicaps and maiden races test the runner again; in other types any horse still in its
// slot may stay.
bool raceProgramme::mayKeepRunner(const day& /*d*/, const raceDetails& race, int runner,
                                  int courseKind) {
    if (runner < 1 || runner > race.runners || race.pHorseRef[runner] == nullptr) return false;
    if (racingRules::isHandicap(race.raceType) || racingRules::isMaiden(race.raceType))
        return day::isEligible(race.pHorseRef[runner]->id, race.raceType, courseKind);
    return true;
}

void raceProgramme::repriceFeatureRaces(day& d, int row, bool withNews) {
    forEachRace(d, [&](int m, int r, raceDetails& race) {
        if (race.showcaseNumber == 0) return;
        // Row 1 gets no new prices here; priceRaces handles that day. The news item is still added
        // for it when asked for, after any pricing.
        if (row > 1 && theWorld.pBookmaker != nullptr)
            theWorld.pBookmaker->repriceRace(race, row, m, r);
        if (withNews) theNewsList.addShowcaseDeclarationNews(race, row, m, r);
    });
}
