// The bookmaker's bets: placing singles and multiples within the stake and
// payout limits, settling them race by race, dropping past ones and the
// queries of the betting screens.

#include <cmath>
#include <string>

#include "util/random.h"
#include "util/text_format.h"
#include "world/bet.h"
#include "world/bookmaker.h"
#include "world/game_text_table.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/programme_day.h"
#include "world/race_details.h"
#include "world/racing_rules.h"
#include "world/season_table.h"
#include "world/trainer.h"

namespace gc {

namespace {

constexpr const char* paramError = "#GENERAL PARAM ERROR";

// Base amounts of this file go through here, so limits follow the game's money scale.
int money(int amount) { return static_cast<int>(racingRules::moneyForSchedule(amount)); }

// Players' trainers stand behind the computer's: player 1 is at slot computerTrainers + 1. Player
// 0 and numbers past the list give nullptr, which the placing methods use as their check of the
// player.
trainer* playerTrainer(int player) {
    const std::size_t slot = static_cast<std::size_t>(gameWorld::computerTrainers + player);
    if (player < 1 || slot >= theWorld.trainers.size()) return nullptr;
    return theWorld.trainers[slot];
}

// Whole money of a return. A multiple has no payout limit, so its return can
// pass what a stake of money can hold: it is paid at that most.
int wholeReturn(float amount) {
    // Written as a negation so that a value that is not a number also ends as 0.
    if (!(amount > 0.0f)) return 0;
    // This is the largest float below 2 to the 31st; converting a bigger one to int would be
    // undefined.
    if (amount >= 2147483520.0f) return 2147483520;
    return static_cast<int>(amount);
}

bool validCell(int cell) { return cell >= 1 && cell <= oddsLadder::cellCount; }

// The message of a cut stake: text 14 followed by the amount.
const char* cutMessage(int amount) {
    // Shared by all cut messages: the text handed to the caller holds until the next stake is cut.
    static char message[200];
    formatTextBounded(message, sizeof message, "%s%i", gameText(14), amount);
    return message;
}

bool matches(int filter, int value) { return filter == 0 || filter == value; }

// Legs are packed from slot 1, so the first runner of 0 ends the bet.
bool hasLegInRace(const bet& b, int raceNumber) {
    for (int k = 1; k < betLegSlots && b.runner[k] != 0; ++k) {
        if (b.race[k] == raceNumber) return true;
    }
    return false;
}

// Places paid and the place fraction of the odds, by field size.
struct placeTerms {
    int places = 1;
    float fraction = 0.25f;
};

// With up to four runners just the winner is paid. With 13 to 15 runners three places are paid, at
// a quarter of the odds in a handicap and a fifth otherwise; from 16 a handicap pays four places
// at a fifth.
placeTerms termsFor(int runners, bool handicap) {
    if (runners <= 4) return {1, 0.25f};
    if (runners <= 7) return {2, 0.25f};
    if (runners <= 12) return {3, 0.2f};
    if (runners <= 15) return {3, handicap ? 0.25f : 0.2f};
    return handicap ? placeTerms{4, 0.2f} : placeTerms{3, 0.25f};
}

}  // namespace

// How many stakes a bet costs. Type 2 backs a win and a place and type 4 two finishing orders, so
// both are charged twice; an unknown type costs 0.
int bookmaker::costMultiplier(int type) {
    if (type == 2 || type == 4) return 2;
    if (type == 1 || type == 3 || type == 5 || type == 6) return 1;
    return 0;
}

// The bound is tested before the slot is read, so a bet with six legs does not read past the
// sixth.
int bookmaker::legCount(const bet& b) {
    int n = 0;
    while (n < 6 && b.runner[n + 1] != 0) ++n;
    return n;
}

namespace {

// The stake cut so that the payout keeps within the limit, rounded down; the
// payout becomes that of the cut stake. Worked on a payout of any size.
int cutStake(int stake, double& payout, int limit) {
    // Scales the stake by limit over payout and then rounds down to a figure fitting its size. A
    // stake of 4000 paying 70000 against a limit of 30000 gives 1714, cut to 1700, and the payout
    // becomes 29750.
    int c = static_cast<int>(stake * (static_cast<float>(limit) / static_cast<float>(payout)));
    if (c > 100000) c -= c % 10000;
    else if (c > 10000) c -= c % 1000;
    else if (c > 1000) c -= c % 100;
    else c -= c % 10;
    // A stake cut to nothing is replaced by a small one, since callers read 0 as no cut needed.
    // Its payout may then lie above the limit.
    if (c <= 0) c = money(10) + 10 * randomInt(3);
    payout = std::trunc(payout * c / stake);
    return c;
}

int clampedPayout(double payout) { return payout > 2147483647.0 ? 2147483647 : static_cast<int>(payout); }

}  // namespace

// The same cut for callers that hold the payout as an int; the payout is replaced by that of the
// cut stake.
int bookmaker::reduceStake(int stake, int& payout, int limit) {
    double wide = payout;
    const int c = cutStake(stake, wide, limit);
    payout = clampedPayout(wide);
    return c;
}

// Returns 0 when the stake may stand, otherwise the stake to take instead, and 999 for a type it
// does not know. The payout is written for types 1 and 2 alone, so callers must set it beforehand
// for the others.
int bookmaker::stakeLimit(int stake, int type, int raceType, int showcaseNumber, int cell,
                          int& payout) const {
    if (type == 1 || type == 2) {
        const double v = priceValue(cell);
        // Worked out wide, so a stake of any size cannot overflow the payout.
        double wide = std::trunc(stake * v);
        // The place part of type 2 is reckoned as a quarter of the win payout.
        if (type == 2) wide = std::trunc(wide * 1.25);
        int limit = payoutLimit;
        // The first class that fits sets the factor, and the price then widens the limit once
        // more. With a payoutLimit of 30000, a showcase race gives 51000, and a price value of 10
        // makes it 56100.
        if (showcaseNumber != 0) limit = static_cast<int>(limit * 1.7);
        else if (racingRules::isListedOrGroup(raceType)) limit = static_cast<int>(limit * 1.4);
        else if (racingRules::isClaimingOrSelling(raceType)) limit = static_cast<int>(limit * 0.7);
        if (v > 40) limit = static_cast<int>(limit * 1.3);
        else if (v > 16) limit = static_cast<int>(limit * 1.2);
        else if (v > 7) limit = static_cast<int>(limit * 1.1);
        // cutStake changes the payout in passing, so this has to come before the payout is handed
        // out.
        const int cut = wide > limit ? cutStake(stake, wide, limit) : 0;
        payout = clampedPayout(wide);
        return cut;
    }
    // These types are held to a flat stake and not to a payout, type 5 to half as much.
    if (type == 3 || type == 4 || type == 6) return stake > fixedStakeLimit ? fixedStakeLimit : 0;
    if (type == 5) return stake > fixedStakeLimit / 2 ? fixedStakeLimit / 2 : 0;
    return 999;
}

int bookmaker::multipleStakeLimit(int stake, int type, int legs) const {
    // Each further leg lowers the limit. Before money scaling, four legs give 6000 - 2000 = 4000
    // for type 5 and 5500 - 1000 = 4500 for type 6.
    const int limit = type == 5 ? money(6000) - legs * money(500) : money(5500) - legs * money(250);
    return stake > limit ? limit : 0;
}

// Whether the bet was taken is told by placed, not by the return value: a text comes back for a
// refusal and for a cut stake alike. After a cut, stake holds the lower amount. Refusals happen
// before anything is stored or charged.
const char* bookmaker::placeBet(const betRequest& r, int& stake, bool& placed) {
    placed = false;
    if (r.day == 0 || r.meeting == 0 || r.raceNumber == 0 || r.horse1 == 0 || r.type == 0 ||
        stake == 0)
        return paramError;
    // Refused as well: other bet types, stakes below nothing, a race that is
    // not there and selections or prices outside it.
    raceDetails* race = r.race;
    const bool forecast = r.type == 3 || r.type == 4;
    if (r.type < 1 || r.type > 4 || stake < 0 || race == nullptr || r.runner1 < 1 ||
        r.runner1 > race->runners || !validCell(r.cell1) || playerTrainer(r.player) == nullptr)
        return paramError;
    // A forecast needs a second runner, different from the first, with a price of its own.
    if (forecast && (r.runner2 < 1 || r.runner2 > race->runners || r.runner2 == r.runner1 ||
                     r.horse2 == 0 || !validCell(r.cell2)))
        return paramError;
    // Small fields take win bets alone: the place terms would pay no second place for up to four
    // runners.
    if (race->runners < 5 && r.type >= 2) return gameText(16);

    const char* message = nullptr;
    int payout = 0;
    const int cut = stakeLimit(stake, r.type, race->raceType, race->showcaseNumber, r.cell1, payout);
    if (cut != 0) {
        message = cutMessage(cut);
        stake = cut;
    }
    bet* b = new bet;
    b->advance = r.advance ? 1 : 0;
    b->player = r.player;
    b->day = r.day;
    b->meeting = r.meeting;
    b->race[1] = r.raceNumber;
    b->horse[1] = r.horse1;
    b->horse[2] = r.horse2;
    b->runner[1] = r.runner1;
    b->runner[2] = r.runner2;
    b->betType = r.type;
    b->stake = stake;
    b->cell[1] = static_cast<std::uint8_t>(r.cell1);
    // A single on one horse may come with no usable second cell; it is stored as 0 so that a stray
    // number is not cut down to a byte.
    b->cell[2] = static_cast<std::uint8_t>(validCell(r.cell2) ? r.cell2 : 0);
    // New bets go to the end, which keeps the list in order of placing. The numbered queries below
    // count in that order.
    if (pLastBet != nullptr) pLastBet->pNext = b;
    else pFirstBet = b;
    pLastBet = b;

    // Charged after the cut, so the player pays for the stake that was really taken.
    playerTrainer(r.player)->chargeStake(costMultiplier(r.type) * stake);
    // A heavy bet can shift the race's prices. The bet already holds the cell it was asked for, so
    // it is settled at the price before the move.
    if (movesMarket(r.type) && marketMove(*race, r.runner1, stake, payout))
        repriceRace(*race, racingRules::dayToRowWrapped(r.day), r.meeting, r.raceNumber);
    placed = true;
    return message;
}

// Places a multiple of up to six legs: type 5 needs a winner in each leg, type 6 a placed horse.
// The three arrays are read from slot 1, and the first runner of 0 ends them. As in placeBet,
// stake may come back lower and placed tells whether the bet stands.
const char* bookmaker::placeMultipleBet(int player, int day, int meetingNumber, int type,
                                        int& stake, bool& placed, const int raceNumbers[7],
                                        const int runners[7], const int cells[7], meeting& m) {
    placed = false;
    int legs = 0;
    while (legs < 6 && runners[legs + 1] != 0) ++legs;
    if (legs == 0 || (type != 5 && type != 6) || stake <= 0 || day == 0 || meetingNumber == 0 ||
        playerTrainer(player) == nullptr)
        return paramError;
    // Every leg on a race of the meeting that is there, one leg a race.
    for (int k = 1; k <= legs; ++k) {
        const int n = raceNumbers[k];
        if (n < 1 || n > m.raceCount || !m.races[n] || runners[k] < 1 ||
            runners[k] > m.races[n]->runners || m.races[n]->pHorseRef[runners[k]] == nullptr ||
            !validCell(cells[k]))
            return paramError;
        // Two legs in one race cannot be settled, as settleBets looks for one leg per race.
        for (int j = 1; j < k; ++j) {
            if (raceNumbers[j] == n) return paramError;
        }
    }
    if (type == 6) {
        for (int k = 1; k <= legs; ++k) {
            // One race below five runners refuses the whole bet, since it would pay no places
            // beyond the winner.
            if (m.races[raceNumbers[k]]->runners < 5) return gameText(16);
        }
    }
    const char* message = nullptr;
    const int cut = multipleStakeLimit(stake, type, legs);
    if (cut != 0) {
        message = cutMessage(cut);
        stake = cut;
    }
    bet* b = new bet;
    b->player = player;
    b->day = day;
    b->meeting = meetingNumber;
    b->betType = type;
    b->stake = stake;
    for (int k = 1; k <= legs; ++k) {
        b->race[k] = raceNumbers[k];
        b->runner[k] = runners[k];
        // The horse is stored beside its runner number because settling compares horses.
        b->horse[k] = m.races[raceNumbers[k]]->pHorseRef[runners[k]]->id;
        b->cell[k] = static_cast<std::uint8_t>(cells[k]);
    }
    if (pLastBet != nullptr) pLastBet->pNext = b;
    else pFirstBet = b;
    pLastBet = b;

    // Each leg presses on its own race as if the whole stake were on it. A stake of 2000 at a
    // price value of 8 gives 16000, a quarter of that for type 6 is 4000, and half, 2000, is
    // passed on. marketMove halves it again and weighs 2000 + 1000 = 3000.
    for (int k = 1; k <= legs; ++k) {
        raceDetails& race = *m.races[raceNumbers[k]];
        int payout = static_cast<int>(priceValue(cells[k]) * stake);
        if (type == 6) payout = static_cast<int>(payout * 0.25);
        if (marketMove(race, runners[k], stake, payout / 2))
            repriceRace(race, racingRules::dayToRowWrapped(day), meetingNumber, raceNumbers[k]);
    }
    playerTrainer(player)->chargeStake(costMultiplier(type) * stake);
    placed = true;
    return message;
}

// Settles one race of a meeting and credits the players. Call it once a race and in order of race
// number: singles are credited on each call, and a multiple is paid when none of its legs has a
// higher race number. The four places are horse ids, with 0 for none.
void bookmaker::settleBets(int day, int meetingNumber, int raceNumber, int first, int second,
                           int third, int fourth, int runners, bool handicap) {
    const placeTerms terms = termsFor(runners, handicap);
    // Places that are not paid are blanked, so the test below knows just the paid ones.
    if (terms.places < 2) second = 0;
    if (terms.places < 3) third = 0;
    if (terms.places < 4) fourth = 0;
    const float g = terms.fraction;
    const auto inPlaces = [&](int horseId) {
        // Without the test for 0 an empty selection would match a blanked place.
        return horseId != 0 && (horseId == first || horseId == second || horseId == third ||
                                horseId == fourth);
    };
    for (bet* b = pFirstBet; b != nullptr; b = b->pNext) {
        if (b->day != day || b->meeting != meetingNumber) continue;
        const float s = static_cast<float>(b->stake);
        if (b->isSingle()) {
            if (b->race[1] != raceNumber) continue;
            const float o = priceValue(b->cell[1]);
            const float h = b->runner[2] != 0 ? priceValue(b->cell[2]) : 0.0f;
            const int h1 = b->horse[1];
            const int h2 = b->horse[2];
            float r = 0.0f;
            switch (b->betType) {
                case 1:
                    if (h1 == first) r = s + s * o;
                    break;
                case 2:
                    // A winner earns both halves. A stake of 100 at 8 with a quarter for places
                    // returns 900 for the win and 300 for the place, 1200 in all; a horse merely
                    // placed returns 300.
                    if (h1 == first) r = s + s * o;
                    if (inPlaces(h1)) r += s + s * (g * o);
                    break;
                case 3:
                    // Three quarters of the two prices multiplied. A stake of 100 on horses at 4
                    // and 6 returns 100 + 100 * 18 = 1900.
                    if (h1 == first && h2 == second) r = s + s * (h * o * 0.75f);
                    break;
                case 4:
                    // Either order pays the same as type 3 on one stake, though two were charged.
                    if ((h1 == first && h2 == second) || (h2 == first && h1 == second))
                        r = s + s * (h * o * 0.75f);
                    break;
                default: break;
            }
            if (trainer* t = playerTrainer(b->player)) t->creditBetReturn(wholeReturn(r));
            b->returns = r;
            continue;
        }
        // A multiple that has lost or been voided is marked settled and takes no further part.
        if (!b->isMultiple() || b->settled != 0) continue;
        int leg = 0;
        bool later = false;
        for (int k = 1; k < betLegSlots && b->runner[k] != 0; ++k) {
            // Finds the leg run in this race, and whether a leg is still to come, judged by race
            // number.
            if (b->race[k] == raceNumber && leg == 0) leg = k;
            if (b->race[k] > raceNumber) later = true;
        }
        if (leg == 0) continue;
        const float t = priceValue(b->cell[leg]);
        const bool kept = b->betType == 5 ? b->horse[leg] == first : inPlaces(b->horse[leg]);
        if (kept) {
            // The returns field carries the running total, and 0 means that no leg has been won
            // yet, since a lost bet is settled at once. A stake of 100 of type 5 at 2 and then 5
            // stands at 300 after the first leg and at 1800 after the second.
            const float base = b->returns == 0.0f ? s : b->returns;
            b->returns = b->betType == 5 ? base + base * t : base + base * (g * t);
        } else {
            b->returns = 0.0f;
            b->settled = 1;
        }
        // Money is credited with the last leg; until then a winning multiple just grows.
        if (!later) {
            const bool wasOpen = kept;
            b->settled = 1;
            if (trainer* tr = playerTrainer(b->player))
                tr->creditBetReturn(wasOpen ? wholeReturn(b->returns) : 0);
        }
    }
}

// Deletes the bets of days before this one and relinks the others in their old order.
void bookmaker::dropPastBets(int day) {
    const int lastDay = theSeasonTable.daysInYear();
    bet* kept = nullptr;
    bet* b = pFirstBet;
    pFirstBet = nullptr;
    while (b != nullptr) {
        bet* next = b->pNext;
        // On day 1 the bets of the year's last day are past as well, although their day number is
        // higher.
        if (racingRules::isEarlierDay(day, b->day) || (day == 1 && b->day == lastDay)) {
            delete b;
        } else {
            // Cut from its old successor, which may be deleted next; the last bet kept then ends
            // the list.
            b->pNext = nullptr;
            if (kept != nullptr) kept->pNext = b;
            else pFirstBet = b;
            kept = b;
        }
        b = next;
    }
    // Stays nullptr when nothing was kept, which matches the empty head.
    pLastBet = kept;
}

// Marks the bets on a horse as settled and moves no money itself. One such leg voids a whole
// multiple, and settleBets then passes it over.
void bookmaker::voidBetsOnHorse(int day, int meetingNumber, int raceNumber, int horseId) {
    for (bet* b = pFirstBet; b != nullptr; b = b->pNext) {
        if (b->day != day || b->meeting != meetingNumber) continue;
        if (b->isSingle()) {
            if (b->horse[1] == horseId) b->settled = 1;
            continue;
        }
        if (b->settled != 0 || !hasLegInRace(*b, raceNumber)) continue;
        for (int k = 1; k < betLegSlots && b->runner[k] != 0; ++k) {
            if (b->horse[k] == horseId) b->settled = 1;
        }
    }
}

// Leaves a valid empty list, so bets can be placed again straight away.
void bookmaker::deleteAllBets() {
    while (pFirstBet != nullptr) {
        bet* next = pFirstBet->pNext;
        delete pFirstBet;
        pFirstBet = next;
    }
    pLastBet = nullptr;
}

namespace {

// The n-th single of the player on (day, meeting, race), filters 0 = any.
const bet* nthSingle(const bet* b, int player, int n, int day, int meetingNumber, int raceNumber) {
    if (player == 0 || n <= 0) return nullptr;
    for (; b != nullptr; b = b->pNext) {
        // The countdown stands last in the chain, so it moves on matching bets alone and reaches 0
        // at the n-th of them.
        if (b->player == player && b->isSingle() && matches(day, b->day) &&
            matches(meetingNumber, b->meeting) && matches(raceNumber, b->race[1]) && --n == 0)
            return b;
    }
    return nullptr;
}

bool multipleMatches(const bet& b, int player, int day, int meetingNumber, int raceNumber) {
    if (b.player != player || !b.isMultiple() || !matches(day, b.day) ||
        !matches(meetingNumber, b.meeting))
        return false;
    // Asked about one race, only open multiples with a leg there count; without a race filter the
    // settled ones count too.
    return raceNumber == 0 || (b.settled == 0 && hasLegInRace(b, raceNumber));
}

}  // namespace

// Asks for the next single until there is none, so the count agrees with the numbers that the
// getters below accept. The list is walked again for each bet found.
int bookmaker::countSingleBets(int player, int day, int meetingNumber, int raceNumber) const {
    int n = 0;
    while (nthSingle(pFirstBet, player, n + 1, day, meetingNumber, raceNumber) != nullptr) ++n;
    return n;
}

// Numbers run from 1 under the same filters as countSingleBets. Returns nullptr, with the outputs
// untouched, when there is no such bet; otherwise the text lies in the buffer of betText and holds
// until its next call.
const char* bookmaker::getSingleBet(int player, int n, int& type, int& stake, int& runner1,
                                    int& horse1, int& runner2, int& horse2, int& advance,
                                    int& settled, int day, int meetingNumber,
                                    int raceNumber) const {
    const bet* b = nthSingle(pFirstBet, player, n, day, meetingNumber, raceNumber);
    if (b == nullptr) return nullptr;
    type = b->betType;
    stake = b->stake;
    runner1 = b->runner[1];
    horse1 = b->horse[1];
    runner2 = b->runner[2];
    horse2 = b->horse[2];
    advance = b->advance;
    settled = b->settled;
    return betText(*b);
}

bool bookmaker::getSingleBetHorses(int player, int n, int day, int meetingNumber, int raceNumber,
                                   int& horse1, int& horse2) const {
    const bet* b = nthSingle(pFirstBet, player, n, day, meetingNumber, raceNumber);
    if (b == nullptr) return false;
    horse1 = b->horse[1];
    horse2 = b->horse[2];
    return true;
}

bool bookmaker::getSingleBetResult(int player, int day, int meetingNumber, int raceNumber, int n,
                                   int& stake, int& type, int& returns) const {
    const bet* b = nthSingle(pFirstBet, player, n, day, meetingNumber, raceNumber);
    if (b == nullptr) return false;
    stake = b->stake;
    type = b->betType;
    // Rounded as it was when credited, so the screen agrees with the money paid.
    returns = wholeReturn(b->returns);
    return true;
}

int bookmaker::countMultipleBets(int player, int day, int meetingNumber, int raceNumber) const {
    if (player == 0) return 0;
    int n = 0;
    for (const bet* b = pFirstBet; b != nullptr; b = b->pNext)
        n += multipleMatches(*b, player, day, meetingNumber, raceNumber) ? 1 : 0;
    return n;
}

// Copies the n-th matching multiple. The filters are those of countMultipleBets, so n runs from 1
// to that count. The arrays must have room for betLegSlots entries, as slot 0 and unused legs are
// copied too.
bool bookmaker::getMultipleBet(int player, int day, int meetingNumber, int n, int& type,
                               int& stake, int& legs, float& returns, int& settled,
                               int raceNumbers[7], int runners[7], int horses[7],
                               int raceNumber) const {
    if (player == 0 || n <= 0) return false;
    for (const bet* b = pFirstBet; b != nullptr; b = b->pNext) {
        // As in nthSingle, n goes down on a match and not otherwise.
        if (!multipleMatches(*b, player, day, meetingNumber, raceNumber) || --n != 0) continue;
        type = b->betType;
        stake = b->stake;
        legs = legCount(*b);
        returns = b->returns;
        settled = b->settled;
        for (int k = 0; k < betLegSlots; ++k) {
            raceNumbers[k] = b->race[k];
            runners[k] = b->runner[k];
            horses[k] = b->horse[k];
        }
        return true;
    }
    return false;
}

// Day, meeting and race must all be given: 0 is no wildcard here, unlike in the counting methods.
bool bookmaker::isInOpenMultiple(int player, int horseId, int day, int meetingNumber,
                                 int raceNumber) const {
    for (const bet* b = pFirstBet; b != nullptr; b = b->pNext) {
        if (b->player != player || !b->isMultiple() || b->settled != 0 || b->day != day ||
            b->meeting != meetingNumber)
            continue;
        for (int k = 1; k < betLegSlots && b->runner[k] != 0; ++k) {
            if (b->race[k] == raceNumber && b->horse[k] == horseId) return true;
        }
    }
    return false;
}

int bookmaker::countAdvanceBets(int player, int day, int meetingNumber, int raceNumber) const {
    if (player == 0) return 0;
    int n = 0;
    for (const bet* b = pFirstBet; b != nullptr; b = b->pNext) {
        if (b->player != player || b->advance == 0 || racingRules::isEarlierDay(day, b->day))
            continue;
        // The race filter looks at the first leg alone.
        if (matches(day, b->day) && matches(meetingNumber, b->meeting) && matches(raceNumber, b->race[1]))
            ++n;
    }
    return n;
}

// The text sits in one static buffer that the next call overwrites. Types 1 and 2 show their
// price, type 4 adds in brackets the double stake it costs, and other types give an empty text.
const char* bookmaker::betText(const bet& b) const {
    static char text[40];
    const char* c = gameText(836);
    // With no favourite status passed, the price comes out plain.
    const std::string p = priceText(b.cell[1], 0, 0);
    switch (b.betType) {
        case 1: formatTextBounded(text, sizeof text, "%s%i  %s @%s", c, b.stake, gameText(829), p.c_str()); break;
        case 2: formatTextBounded(text, sizeof text, "%s%i %s @%s", c, b.stake, gameText(830), p.c_str()); break;
        case 3: formatTextBounded(text, sizeof text, "%s%i  %s", c, b.stake, gameText(831)); break;
        case 4:
            formatTextBounded(text, sizeof text, "%s%i  %s  (%s%i)", c, b.stake, gameText(832), c,
                              2 * b.stake);
            break;
        default: text[0] = '\0';
    }
    return text;
}

}  // namespace gc
