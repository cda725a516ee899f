// Pricing a race on the odds ladder: a score per runner from its form,
// class, rating, age, draw, distance and yard, the field spread when a
// runner is clipped at the shortest price, and the whole field moved along
// the ladder until the book crosses its target over-round.
//
// The terms of the score count by the kind of race. Their weights follow
// what the race simulation makes of a horse (bench/market/market_audit plays
// whole seasons and prints how the book fares against level stakes): in a
// handicap the weights have already evened the field, so quality, trip and
// temperament tell most; over fences the trip counts most, and recent form
// (falls among it) more than quality. With equal weights the book paid anyone
// who backed every outsider; with too little spread over fences it paid
// anyone who backed every favourite, the outsiders being held at the
// ladder's top.

#include <algorithm>
#include <cstdlib>

#include "people_queries.h"
#include "util/random.h"
#include "world/bookmaker.h"
#include "world/course.h"
#include "world/horse.h"
#include "world/race_details.h"
#include "world/racing_rules.h"
#include "world/season_table.h"
#include "world/stable.h"
#include "world/trainer.h"

namespace gc {

namespace {
bool isHandicapOrGrade(int type) {
    return racingRules::isHandicap(type) || (type >= 15 && type <= 17);
}

bool isPlayersHorse(const horse* h) {
    return h != nullptr && h->pTrainer != nullptr && h->pTrainer->isPlayer;
}

// The score is a ladder cell, so higher means a longer price. Form and rating are subtracted in
// runnerScore and the other terms added, which is why all weights can be positive.
struct scoreWeights {
    double form, quality, classScore, rating, trip, temperament, shortfall, age;
};

// Flat handicaps, other flat races, hurdles, chases.
constexpr scoreWeights weightsByKind[4] = {
    {0.77, 3.8, 0.0, 1.0, 3.5, 19.0, 3.2, 0.0},
    {0.49, 3.9, 1.66, 2.3, 5.35, 4.8, 1.0, 0.0},
    {0.43, 2.7, 0.23, 1.05, 4.4, 24.0, 5.2, 1.0},
    {0.61, 1.13, 0.49, 0.35, 10.4, 13.6, 4.2, 1.0},
};

// Without a course the race counts as flat, the same choice that runnerScore makes for its j.
const scoreWeights& weightsFor(const raceDetails& race, const course* c) {
    if (c != nullptr && c->kind() != 0) return weightsByKind[c->kind() == 2 ? 2 : 3];
    return weightsByKind[racingRules::isHandicap(race.raceType) ? 0 : 1];
}

// A term times its weight, rounded to the nearest cell.
int weighted(double weight, int term) {
    // The cast truncates towards zero, so the half is added away from zero: 3.8 times -3 is -11.4
    // and gives -11.
    const double v = weight * term;
    return static_cast<int>(v < 0 ? v - 0.5 : v + 0.5);
}
}  // namespace

// Sets the longest price for this race. It must run before the runners are scored, because the
// score, the player's cap and the book all read ladderTop. Up to 8 runners surely give 58; with 9
// to 11 the draw decides.
void bookmaker::setLadderTop(int runners, int raceType) {
    ladderTop = 60;
    if (runners <= 8 + randomInt(4))
        ladderTop = 58;
    else if (runners <= 12 + randomInt(4) || racingRules::isHandicap(raceType))
        ladderTop = 59;
}

// Holds a player's horse two to four cells below the ladder's top and leaves other runners alone.
// With a top of 58 and 6 runners the cap is 54. The draws are made anew on each call, so the cap
// can differ within one pricing.
int bookmaker::capPlayerRunner(const horse* h, int score, int runners) const {
    if (!isPlayersHorse(h)) return score;
    int cap = ladderTop - 2;
    if (runners <= 6 + randomInt(4))
        cap = ladderTop - 4;
    else if (runners <= 14 + randomInt(4))
        cap = ladderTop - 3;
    return std::min(score, cap);
}

// Higher is better and shortens the price. Class counts double outside handicaps: form 8 with
// class 3 gives 10 / 2 = 5 in a handicap and 12 or 13, halved to 6, elsewhere.
int bookmaker::formScore(const horse* h, int j, int raceType) const {
    const int f = people::formRatingOf(h, j);
    const int c = h->abilityClass(false);
    int s = 0;
    if (isHandicapOrGrade(raceType))
        s = f + c - 1;
    else
        s = f + 2 * c - 2 + randomInt(2);
    // Halved in every race: a handicap's weights already answer for its
    // field's form.
    return s / 2;
}

int bookmaker::ratingAdjustment(const horse* h, const raceDetails& race, int i, int j) const {
    int r = h->officialRating[j != 0 ? 1 : 0];
    if (j == 0 && r == 65) r = 73;
    if (j != 0 && r == 75) r = 81;
    // In types 9 to 13 the weight carried above the bottom weight is taken off the rating. For
    // type 9 a rating of 70 with 60 carried and a bottom of 50 gives (50 + 70 - 60 - 30) / 3 = 10.
    // Types 1 and 14 look at the rating alone, and the remaining types get nothing.
    const int bottom = theSeasonTable.bottomWeight(j);
    const int w = race.weight[i];
    switch (race.raceType) {
        case 14: return (r - 30) / 2;
        case 13: return (bottom + r - w - 30) / 2;
        case 9:
        case 10:
        case 11:
        case 12: return (bottom + r - w - 30) / 3;
        case 1: return (r - 30) / 3;
        default: return 0;
    }
}

// Cells gained by a good draw, negative for a bad one; runnerScore subtracts them. The outer
// quarters of the field count and the middle gives 0. Among 16 runners, draws 13 to 15 give 3 and
// draw 16 gives 4, with 1 to 3 mirrored.
int bookmaker::drawBiasAdjustment(const raceDetails& race, int i) {
    const int n = race.runners;
    if (race.distance > race.drawBiasReach || race.drawBiasSide == 0 ||
        race.drawBiasStrength <= 3 || n < 8)
        return 0;
    const int half = n / 2;
    const int d = race.draw[i];
    int score = 0;
    bool high = false;
    if (d > half) {
        if (d <= n - half / 2) return 0;
        score = (n >= 16 && d >= n - 3) ? 3 : 2;
        if (d == n) score += 1;
        high = true;
    } else if (d < half) {
        if (d >= half / 2) return 0;
        score = (n >= 16 && d <= 3) ? 3 : 2;
        if (d == 1) score += 1;
    } else {
        return 0;
    }
    // The strength then shifts the figure: 4 takes off 2, so only the outermost draws keep
    // something, 7 leaves it as it is, and 9 or more adds 2.
    const int strength = race.drawBiasStrength;
    if (strength <= 4)
        score -= 2;
    else if (strength <= 6)
        score -= 1;
    else if (strength == 8)
        score += 1;
    else if (strength >= 9)
        score += 2;
    if (score <= 0) return 0;
    // Side 1 favours high draws, another non-zero side low ones.
    const bool favoured = (race.drawBiasSide == 1) == high;
    return favoured ? score : -score;
}

// Lengthens the price by three or four cells for a horse whose stable is ill.
int bookmaker::yardIllnessAdjustment(const horse* h) {
    const bool ill = h != nullptr && h->pTrainer != nullptr && h->pTrainer->pStable != nullptr &&
                     h->pTrainer->pStable->illnessDays != 0;
    return ill ? 3 + randomInt(2) : 0;
}

// Starts in the middle of the ladder and moves the runner by its terms. The result can lie outside
// the ladder, which priceRace handles. The runner must have a horse, as it is read without a
// check.
int bookmaker::runnerScore(const raceDetails& race, const course* c, int i, int row) const {
    const horse* h = race.pHorseRef[i];
    const int j = (c != nullptr && c->kind() != 0) ? 1 : 0;
    const scoreWeights& w = weightsFor(race, c);
    int s = ladderTop / 2;
    s -= weighted(w.form, formScore(h, j, race.raceType));
    // Quality 3 is neutral, and each grade above it takes off three points before the weight.
    s += weighted(w.quality, 9 - 3 * h->quality);
    int age = 0;
    if (j == 0 && h->age >= 7) age = 2 * h->age - 13;
    // Over jumps, age 10 gives 1 and each further year two more, so 12 gives 5.
    if (j == 1 && h->age >= 10) age = 2 * h->age - 19;
    s += weighted(w.age, age);
    s += weighted(w.classScore, people::classScore(h, race.raceType, race.showcaseNumber, j));
    s -= weighted(w.rating, ratingAdjustment(h, race, i, j));
    s -= drawBiasAdjustment(race, i);
    s += yardIllnessAdjustment(h);
    // Being off the best distance matters more the shorter the flat race: one unit off counts 3 up
    // to distance 6, 2 up to 10 and 1 beyond. Over jumps it is halved, so a single unit counts
    // nothing.
    const int d = std::abs(people::bestDistanceOf(h, j) - race.distance);
    int trip = d;
    if (j == 1)
        trip = d / 2;
    else if (race.distance <= 6)
        trip = 3 * d;
    else if (race.distance <= 10)
        trip = 2 * d;
    s += weighted(w.trip, trip);
    if (isHandicapOrGrade(race.raceType) && race.shortfall[i] > 0)
        s += weighted(w.shortfall, race.shortfall[i] / 5 + 1);
    s += row <= 3 ? randomInt(2) : randomInt(3) - 1;

    // Works on the sum so far, so it has to follow the terms above: a score of 30 becomes 25, or
    // one time in eight 21.
    if (h->runFlag) s = static_cast<int>(s * (randomInt(8) != 0 ? 0.85 : 0.7));
    const int temperament = race.raceDayTemperament[i];
    if (temperament != 5) {
        // Bad behaviour costs a fancied horse more: k is 1 for a score from 0 to 19, 0 from 20 to
        // 39 and -1 from 40. Code 4 at a score of 25 thus gives 3 before the weight.
        const int k = 1 - std::min(s / 20, 2);
        int misbehaviour = 0;
        switch (h->behaviourCode(temperament)) {
            case 2:
            case 3: misbehaviour = k + 2; break;
            case 4: misbehaviour = k + 3; break;
            case 5: misbehaviour = k + 4; break;
            default: break;
        }
        s += weighted(w.temperament, misbehaviour);
    }
    // The drift that marketMove built up from bets shortens the price by as many cells.
    return s - race.priceDrift[i];
}

// Prices the whole field: score, clip to the ladder, spread, balance the book, mark favourites. A
// slot without a horse is not scored and keeps its old price up to the later steps.
void bookmaker::priceRace(raceDetails& race, const course* c, int row) {
    const int n = race.runners;
    setLadderTop(n, race.raceType);
    int shortfall[runnerSlots] = {};
    bool anyShortfall = false;
    for (int i = 1; i <= n; ++i) {
        const horse* h = race.pHorseRef[i];
        if (h == nullptr) continue;
        int s = runnerScore(race, c, i, row);
        if (s > ladderTop) s = ladderTop;
        if (s < 1) {
            // How far the score fell below the first cell: -4 gives 5. It is kept so the gap to
            // the others can be put back.
            shortfall[i] = 1 - s;
            anyShortfall = true;
            s = 1;
        }
        s = capPlayerRunner(h, s, n);
        race.price[i] = static_cast<std::uint8_t>(s);
    }
    if (anyShortfall) {
        int most = 0;
        int room = 0;
        for (int i = 1; i <= n; ++i) {
            most = std::max(most, shortfall[i]);
            room = std::max(room, ladderTop - race.price[i]);
        }
        if (room > 0) {
            // The field moves out by the largest shortfall, and each clipped runner gives back its
            // own. Scores of -4, 0 and 10 were clipped to 1, 1 and 10 with shortfalls 5, 1 and 0;
            // they become 1, 5 and 15, which restores the gaps of 4 and 10.
            const int move = std::min(most, room);
            for (int i = 1; i <= n; ++i) {
                const int moved = std::clamp(race.price[i] + move - shortfall[i], 1, ladderTop);
                race.price[i] = static_cast<std::uint8_t>(moved);
            }
        }
    }
    // Favourites are marked last because balancing still changes prices.
    balanceBook(race, row);
    markFavourites(race);
}

void bookmaker::balanceBook(raceDetails& race, int row) {
    const int n = race.runners;
    // With fewer than two runners there is no market, and cell 0 stands for no price.
    if (n < 2) {
        race.price[1] = 0;
        return;
    }
    const int e = row >= 3 ? 15 : 0;
    // Ten runners with a base of 5, no margin change and a row below 3 give 13.5 - 1 + 8 + 100 =
    // 120.5, a target of 1.205. Rows from 3 on add 0.15.
    const float target =
        static_cast<float>((1.35 * n - 1 + (bookBase + 3) + 100 + marginAdjust + e) / 100);
    int direction = 0;  // +1 prices moving out, -1 moving in
    // Every move changes each price by a cell or more, so the book crosses
    // its target within the ladder's length.
    for (int round = 0; round < 4 * oddsLadder::cellCount; ++round) {
        float book = 0.0f;
        // A price of 4 stands for a chance of 1 / 5; the book is the sum of these.
        for (int i = 1; i <= n; ++i) book += 1.0f / (ladder.value(race.price[i]) + 1.0f);
        race.bookPercentage = static_cast<std::int32_t>(book * 100);
        int step = 0;
        if (book > target) {
            // The book has just crossed the target, so the search ends here and does not swing
            // back and forth.
            if (direction == -1) return;
            direction = 1;
            // At least one cell, and more when far off: a book of 2.5 against 1.2 moves two cells.
            step = static_cast<int>(book / target);
        } else if (book < target) {
            if (direction == 1) return;
            direction = -1;
            step = -static_cast<int>(target / book);
        } else {
            return;
        }
        for (int i = 1; i <= n; ++i) {
            const int moved = std::clamp(race.price[i] + step, 1, ladderTop);
            // The cap is applied after each move, or a player's horse would drift up to the
            // ladder's top.
            race.price[i] =
                static_cast<std::uint8_t>(capPlayerRunner(race.pHorseRef[i], moved, n));
        }
    }
}

// Runners sharing the lowest cell are all marked, and jointFavourites tells whether there is more
// than one.
void bookmaker::markFavourites(raceDetails& race) {
    const int n = race.runners;
    int lowest = 256;
    for (int i = 1; i <= n; ++i) lowest = std::min(lowest, static_cast<int>(race.price[i]));
    int favourites = 0;
    for (int i = 1; i <= n; ++i) {
        race.favourite[i] = race.price[i] == lowest ? 1 : 0;
        favourites += race.favourite[i];
    }
    race.jointFavourites = favourites > 1 ? 1 : 0;
}

// Codes each price change: 1 for none or no earlier price, 2 and 3 for shorter by one cell or
// more, 4 and 5 for longer. Added to that are 10 for a lost favourite, 20 for a new one and 30 for
// one that stayed. A move from cell 8 to 6 by a new favourite gives 23.
void bookmaker::markPriceMovements(raceDetails& race, const std::uint8_t* earlierFavourites) const {
    for (int i = 1; i <= race.runners; ++i) {
        const int previous = race.previousPrice[i];
        const int current = race.price[i];
        int code = 1;
        // Values are compared, so two cells of equal value count as no move.
        if (previous != 0 && ladder.value(current) != ladder.value(previous)) {
            if (current > previous)
                code = current - previous == 1 ? 4 : 5;
            else
                code = previous - current == 1 ? 2 : 3;
        }
        if (previous != 0) {
            const bool now = race.favourite[i] != 0;
            const bool before = earlierFavourites != nullptr && earlierFavourites[i] != 0;
            if (now && before)
                code += 30;
            else if (now)
                code += 20;
            else if (before)
                code += 10;
        }
        race.priceMovement[i] = static_cast<std::uint8_t>(code);
    }
}

// Prices the race again and records how each runner moved. The old prices and favourites are saved
// first, as priceRace overwrites both.
void bookmaker::repriceRace(raceDetails& race, int row, int meeting, int raceNumber) {
    std::uint8_t olderPrevious[runnerSlots] = {};
    std::uint8_t earlierFavourites[runnerSlots] = {};
    for (int i = 1; i < runnerSlots; ++i) {
        olderPrevious[i] = race.previousPrice[i];
        race.previousPrice[i] = race.price[i];
        earlierFavourites[i] = race.favourite[i];
    }
    const course* c = racingRules::getCourse(people::meetingCourseId(row, meeting), race.layout);
    priceRace(race, c, row);
    // A runner whose price did not change gets its older price back, so its last real move still
    // shows. With previous 20 and price 22, a new 22 leaves previous at 20 and not 22. This must
    // come before the movements are marked.
    for (int i = 1; i <= race.runners; ++i)
        if (race.price[i] == race.previousPrice[i] && olderPrevious[i] != race.previousPrice[i])
            race.previousPrice[i] = olderPrevious[i];
    markPriceMovements(race, earlierFavourites);
    people::addMarketNews(race, racingRules::rowToDay(row), meeting, raceNumber);
}

void bookmaker::repriceShowcaseRace(raceDetails& race, int row, int meeting, int raceNumber) {
    if (race.showcaseNumber != 0 && race.runners > 1) repriceRace(race, row, meeting, raceNumber);
}

// Turns a large bet into drift on the runner and returns true when the caller should reprice; no
// price changes here. Half of extra is added to the stake, and amounts below a slightly random
// threshold do nothing.
bool bookmaker::marketMove(raceDetails& race, int runner, int stake, int extra) {
    const int amount = stake + extra / 2;
    const int money1500 = static_cast<int>(racingRules::moneyForSchedule(1500));
    const int money300 = static_cast<int>(racingRules::moneyForSchedule(300));
    if (amount < money1500 + randomInt(money300)) return false;
    const int money10000 = static_cast<int>(racingRules::moneyForSchedule(10000));
    const int money500 = static_cast<int>(racingRules::moneyForSchedule(500));
    // An amount of 45000, with money unscaled, gives 4 + 1 = 5. A showcase race makes that 1, a
    // listed or group race 2, and a claiming or selling race 10.
    int f = amount / (money10000 + randomInt(money500)) + 1;
    if (f > 14) f = 14;
    if (race.showcaseNumber != 0)
        f /= 3;
    else if (racingRules::isListedOrGroup(race.raceType))
        f /= 2;
    else if (racingRules::isClaimingOrSelling(race.raceType))
        f *= 2;
    // A move that was divided away is ignored a third of the time and otherwise counts as one
    // cell.
    if (f == 0) {
        if (randomInt(3) == 0) return false;
        f = 1;
    }
    // The more a runner has drifted already, the less a bet adds: a force of 6 adds 6 up to drift
    // 6, 4 up to 12, 3 up to 20 and 2 beyond.
    int drift = race.priceDrift[runner];
    if (drift <= 6)
        drift += f;
    else if (drift <= 12)
        drift += (f / 3) * 2;
    else if (drift <= 20)
        drift += f / 2;
    else
        drift += f / 3;
    // The ceiling of 25 limits how far betting can shorten a runner, and keeps the value within
    // its byte.
    race.priceDrift[runner] = static_cast<std::int8_t>(std::min(drift, 25));
    return true;
}

}  // namespace gc
