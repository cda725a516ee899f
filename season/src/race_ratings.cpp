/*
 * Adjusts the official ratings of a race's horses from its form card. rateRace is the way in:
 * listed and group races and type 19 are rated as a whole by rateField, the others runner by
 * runner through rateRunner, which gathers the facts of the run and picks the handicap,
 * first-rating or claiming rule. A maiden goes through both, runners first, so the field pass
 * works on ratings the runner pass may just have set. Ratings are kept per discipline, and a
 * larger finish total means a better run. For showcase races rateField ends with a penalty that
 * looks back through theFormBook.
 */
#include "season/race_ratings.h"

#include <algorithm>
#include <cstdlib>

#include "season/form_book.h"
#include "util/random.h"
#include "world/form_card.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/racing_rules.h"

namespace {

constexpr int unitsPerLength = 92;

int trunc(double value) { return static_cast<int>(value); }

bool forTwoYearOldsOnly(const raceDetails& race) {
    return race.ageFlags[0] != 0 && race.ageFlags[1] == 0 && race.ageFlags[2] == 0 &&
           race.ageFlags[3] == 0;
}

// Everything the per-runner rules read about one runner's run.
struct runFacts {
    gc::horse* h = nullptr;
    int d = 0;            // discipline
    int position = 0;
    int finishers = 0;
    int runners = 0;
    int furlongs = 0;
    int fieldClass = 0;
    int wonBy = 0;        // lengths, the winner only
    int behindNext = 0;   // lengths behind the horse in front, capped
    int behindWinner = 0; // lengths
    int miss = 0;
    bool finished = true;
    bool placed = false;
    bool rear = false;
    bool last = false;
    bool code3 = false;
    bool showcase = false;
    // Lengths behind the winner weigh less over longer trips: 12 lengths count as 3 at 8 furlongs
    // and as 1 at 20.
    int scaledMargin() const { return behindWinner / ((furlongs + 1) / 3 + 1); }
};

int runnerMiss(const gc::horse& h, int furlongs, int courseKind) {
    return std::abs(furlongs - h.bestDistance(courseKind));
}

// Positions count from 1, and finishOrder turns a position into a runner number. A missing horse
// leaves h null and miss 0, so the caller has to test h before a rule uses it.
runFacts factsOf(const raceRatingInput& in, int runner, int position, int finishers) {
    const formCard& c = *in.card;
    const raceDetails& race = *c.pRaceDetails;
    runFacts f;
    f.h = race.pHorseRef[runner];
    f.d = in.courseKind != 0 ? 1 : 0;
    f.position = position;
    f.finishers = finishers;
    f.runners = race.runners;
    f.furlongs = race.distance;
    f.fieldClass = racingRules::averageFieldClass(race);
    const int n = c.runnerCount();
    const int winner = c.finishOrder[1];
    if (position == 1 && n >= 2) {
        f.wonBy = (c.finishTotals[winner] - c.finishTotals[c.finishOrder[2]]) / unitsPerLength;
    } else if (position >= 2) {
        const int ahead = c.finishOrder[position - 1];
        f.behindNext = std::min((c.finishTotals[ahead] - c.finishTotals[runner]) / unitsPerLength,
                                (f.furlongs - 5) / 2 + 10);
        f.behindWinner = (c.finishTotals[winner] - c.finishTotals[runner]) / unitsPerLength;
    }
    f.finished = c.didNotFinish[runner] == 0;
    f.placed = racingRules::eachWayPlaced(position, finishers);
    f.rear = racingRules::finishedInRear(position, finishers);
    f.last = position == finishers;
    f.code3 = in.resultCodes != nullptr && in.resultCodes[runner] == 3;
    f.showcase = race.showcaseNumber != 0;
    if (f.h != nullptr) f.miss = runnerMiss(*f.h, f.furlongs, in.courseKind);
    return f;
}

int noLossForCode3(const runFacts& f, int change) { return f.code3 && change < 0 ? 0 : change; }

void handicapRating(const runFacts& f) {
    gc::horse& h = *f.h;
    if (!f.finished) {
        if (randomInt(3) != 0) h.lowerRating(1, f.d);
        return;
    }
    if (f.placed) {
        int l = f.fieldClass - f.position + 4 + (f.showcase ? 1 : 0);
        int m = 0;
        if (f.position == 1) {
            if (f.showcase) l += 1;
            m = 2 * f.wonBy;
            if (m > 2 && f.furlongs >= 12) m -= m / 2;
            else if (m > 2 && f.furlongs >= 8) m -= m / 3;
        }
        l += randomInt(2);
        if (f.runners <= 7 + randomInt(3)) l = std::max(1, l - 1);
        // In a ten-runner class 5 race over 8 furlongs without showcase, a 4-length winner has l 8
        // or 9 and m 8 cut to 6; the 14 or 15 points become 7 at a rating of 100.
        h.raiseRating(ratingDamper(m + l, h.officialRating[f.d]), f.d);
        return;
    }
    if (f.rear) {
        // A strong class can outweigh the margin: class 5 with a scaled margin of 0 gives -2
        // points, which becomes a rise for a runner that is not last.
        int points = f.scaledMargin() - f.fieldClass + 3;
        if (f.last) points += 1 + std::abs(lastPlaceMargin(0, f.behindNext));
        const int change = noLossForCode3(f, distanceDamper(f.miss, -points, f.furlongs));
        h.raiseRating(change, f.d);
        return;
    }
    int v = 0;
    if (f.position > f.finishers / 2) v += f.scaledMargin();
    if (f.position >= f.finishers / 2) v += f.finishers / 12;
    if (h.injuryDays == 0) h.lowerRating(v, f.d);
}

void firstRating(const runFacts& f, bool twoYearOlds) {
    gc::horse& h = *f.h;
    const int g = twoYearOlds ? 2 : 1;
    const int base = f.d == 0 ? 55 : 65;
    const int k = f.fieldClass;
    int value = 0;
    if (!f.finished) {
        value = base + 2 * g * k;
    } else if (f.placed) {
        // On the flat, class 3, ten runners and not only two-year-olds, a 2-length winner gets 55
        // + 24 + 6 + 3 + 1 = 89, and the draw at the end may take one off.
        value = base + 8 * g * k;
        if (f.position == 1) {
            value += (g + 1) * k;
            if (f.runners >= 9) value += g * k;
            if (g == 2) value += f.wonBy;
            value += f.wonBy / 2;
        }
        value += randomInt(2) - 1;
    } else if (f.rear) {
        int change = f.scaledMargin() + 2 * k - 8;
        if (f.last) change = lastPlaceMargin(change - randomInt(2), f.behindNext);
        change += randomInt(2) - 1;
        change = noLossForCode3(f, distanceDamper(f.miss, change, f.furlongs));
        value = base + change;
    } else {
        value = base + 3 * g * k - (f.position > f.finishers / 2 ? f.scaledMargin() : 0);
    }
    h.setRating(value, f.d);
}

void claimingRating(const runFacts& f) {
    gc::horse& h = *f.h;
    const int rating = h.officialRating[f.d];
    // Higher-rated horses lose more and gain less: a winner rated 70 gains 5, one rated 105 gains
    // 3.
    const int level = rating >= 100 ? 3 : rating >= 80 ? 2 : 1;
    const bool injured = h.injuryDays != 0;
    if (!f.finished) {
        if (randomInt(3) != 0) h.lowerRating(1 + randomInt(2), f.d);
        return;
    }
    if (f.rear) {
        int change = -level;
        if (f.last) change -= randomInt(2);
        change = noLossForCode3(f, distanceDamper(f.miss, change, f.furlongs));
        if (!injured) h.raiseRating(change, f.d);
        // A runner that counts as both rear and placed takes the loss once, the others take it
        // twice.
        if (!f.placed && !injured && change != 0) h.raiseRating(change, f.d);
        return;
    }
    if (f.placed) {
        const int change = 4 - level + (f.position == 1 ? 2 : f.position == 2 ? 1 : 0);
        if (!injured && change != 0) h.raiseRating(change, f.d);
        return;
    }
    if (!injured) h.raiseRating(-level, f.d);
}

}  // namespace

// Softens a loss when the race was far from the horse's best distance; short races forgive smaller
// misses. A loss of 6 at a miss of 3 becomes 2 at 8 furlongs, 3 at 12, 4 at 18 and stays 6 at 21.
// Gains grow by a third when the miss is large for the trip. Fractions are dropped, so a loss of 1
// or 2 can vanish.
int distanceDamper(int miss, int change, int furlongs) {
    const int x = miss;
    const int v = change;
    if (v > 0) return x - (furlongs - 5) / 6 > 1 ? v + v / 3 : v;
    if (v == 0) return 0;
    if (furlongs >= 32) {
        if (x >= 10) return v / 3;
        if (x >= 7) return v / 2;
        if (x >= 5) return trunc(v * 0.8);
        if (x == 4) return trunc(v * 0.95);
    } else if (furlongs >= 21) {
        if (x >= 8) return v / 3;
        if (x >= 6) return v / 2;
        if (x >= 4) return trunc(v * 0.8);
    } else if (furlongs >= 17) {
        if (x >= 7) return v / 3;
        if (x >= 4) return v / 2;
        if (x >= 2) return trunc(v * 0.8);
    } else if (furlongs >= 10) {
        if (x >= 5) return v / 8;
        if (x >= 3) return v / 2;
        if (x == 2) return trunc(v * 0.75);
        if (x == 1) return trunc(v * 0.9);
    } else {
        if (x >= 4) return v / 6;
        if (x == 3) return v / 3;
        if (x >= 1) return trunc(v * 0.8);
    }
    return v;
}

int lastPlaceMargin(int value, int lengthsBehindNext) {
    if (lengthsBehindNext > 6) return value - 2;
    if (lengthsBehindNext >= 5) return value - 1;
    return value;
}

// Gains shrink as the rating climbs, but a gain never falls below 1: 2 points at 110 divide to 0
// and come back as 1. Losses pass unchanged.
int ratingDamper(int gain, int rating) {
    if (gain <= 1) return gain;
    int g = gain;
    if (rating >= 110) g = gain / 3;
    else if (rating >= 100) g = gain / 2;
    else if (rating >= 90) g = gain - gain / 4;
    return g == 0 ? 1 : g;
}

// Stands in for a missing rating when rateField averages the field. A 12-runner race that is
// neither listed nor group gives 76, or 86 with the feature flag.
int defaultFieldRating(const raceDetails& race) {
    const int feature = race.featureFlag != 0 ? 10 : 0;
    if (racingRules::isListed(race.raceType)) return 70 + feature;
    if (racingRules::groupLevel(race.raceType) != 0) return race.raceType * 5 + 25 + feature;
    return race.runners / 2 + 70 + feature;
}

int raceFinishers(const formCard& card) {
    int dnf = 0;
    for (int i = 1; i <= card.runnerCount(); ++i) dnf += card.didNotFinish[i] != 0 ? 1 : 0;
    return std::max(0, card.runnerCount() - dnf);
}

// Ratings are asked for by discipline, so a horse rated on the flat can still get a first rating
// over jumps. A rated horse whose race fits no handicap, grade or claiming rule is left as it is.
void rateRunner(const raceRatingInput& in, int runner, int position, int finishers) {
    const runFacts f = factsOf(in, runner, position, finishers);
    if (f.h == nullptr) return;
    const raceDetails& race = *in.card->pRaceDetails;
    const int type = race.raceType;
    if (racingRules::isHandicap(type) || racingRules::gradeLevel(type) != 0) {
        handicapRating(f);
    } else if (!f.h->hasRating(f.d) &&
               (type == 1 || type == 13 || type == 14 || type == 18 || type == 19)) {
        firstRating(f, forTwoYearOldsOnly(race));
    } else if (racingRules::isClaimingOrSelling(type)) {
        claimingRating(f);
    }
}

void rateField(const raceRatingInput& in) {
    const formCard& c = *in.card;
    const raceDetails& race = *c.pRaceDetails;
    const int n = c.runnerCount();
    const int d = in.courseKind != 0 ? 1 : 0;
    if (n < 1) return;
    const double f = forTwoYearOldsOnly(race) ? 1.0 : 0.8;
    const int furlongs = race.distance;
    // Points per length: 3 from 5 to 16 furlongs, 2 from 17 to 28 and 1 from 29 to 40. It is
    // halved below because h counts half lengths.
    const int s = 3 - (furlongs - 5) / 12;

    int sum = 0;
    for (int i = 1; i <= n; ++i) {
        const gc::horse* h = race.pHorseRef[i];
        // The average is complete before a rating changes, so the order of the runners cannot
        // affect it.
        sum += h != nullptr && h->hasRating(d) ? h->officialRating[d] : defaultFieldRating(race);
    }
    const int average = sum / n;

    // Half lengths ahead of the last finisher; a field with no finisher has
    // nothing to measure against and is left alone.
    int lowest = 0;
    int finishers = 0;
    for (int i = 1; i <= n; ++i) {
        if (c.didNotFinish[i] != 0) continue;
        lowest = finishers == 0 ? c.finishTotals[i] : std::min(lowest, c.finishTotals[i]);
        ++finishers;
    }
    if (finishers == 0) return;
    int h[runnerSlots] = {};
    int total = 0;
    int lowestH = 0;
    bool first = true;
    for (int i = 1; i <= n; ++i) {
        if (c.didNotFinish[i] != 0) continue;
        h[i] = std::max(0, c.finishTotals[i] - lowest) / 46;
        total += h[i];
        lowestH = first ? h[i] : std::min(lowestH, h[i]);
        first = false;
    }
    const int meanH = total / finishers;
    // Covers schedule 2 as well; only schedule 3 takes the other path.
    const bool uk = theWorld.schedule != 3;
    const bool maiden = racingRules::isMaiden(race.raceType);

    for (int i = 1; i <= n; ++i) {
        gc::horse* horse = race.pHorseRef[i];
        if (horse == nullptr) continue;
        const bool finished = c.didNotFinish[i] == 0;
        if (!finished) h[i] = lowestH;
        // At 8 furlongs a runner 4 half lengths above the mean scores 4 * 1.5 = 6 over the
        // average. A non-finisher is judged at the average itself.
        const int p = finished ? trunc(average + (h[i] - meanH) * (s * 0.5)) : average;
        const bool code3 = in.resultCodes != nullptr && in.resultCodes[i] == 3;
        if (horse->hasRating(d)) {
            const int rating = horse->officialRating[d];
            int e = distanceDamper(runnerMiss(*horse, furlongs, in.courseKind), p - rating, furlongs);
            if (code3 && e < 0) e = 0;
            if (horse->age != 2) {
                if (uk) {
                    // Each step tests the change as already cut. From 110 a rise of 16 reaches 126
                    // and is cut to 11; 121 is still over 100, which cuts it to 9.
                    if (rating + e > 120) e = trunc(e * 0.7);
                    if (rating + e > 100) e = trunc(e * 0.85);
                } else {
                    e = trunc(e * 0.9);
                    for (int limit : {100, 110, 120}) {
                        if (rating + e > limit) e = trunc(e * 0.75);
                    }
                }
            }
            if (e < -1) {
                // Losses count for less than gains: a maiden loss of 40 becomes 20, and halving
                // the part beyond 10 leaves 15. A drop of 2 or more still costs at least 1.
                e = trunc(e * (maiden ? 0.5 : 0.3));
                if (e == 0) e = -1;
                if (e < -10) e = trunc((e + 10) * 0.5) - 10;
            } else if (e > 0) {
                if (furlongs > 15) e = trunc(e * 0.9);
                if (e > 10) e = trunc((e - 10) * 0.5) + 10;
            }
            // An injured horse or a non-finisher can rise here but not fall.
            if ((horse->injuryDays != 0 || !finished) && e < 0) e = 0;
            horse->raiseRating(e, d);
        } else {
            int w = trunc(p * f);
            if (horse->age != 2) {
                if (w >= 121) w = trunc(w * 0.7);
                else if (w >= 101) w = trunc(w * 0.8);
                else if (w >= 91) w = trunc(w * 0.9);
            }
            // Moves a low first rating halfway up to 85: 65 becomes 75.
            if (race.showcaseNumber != 0 && w < 85) w = trunc(85 - (85 - w) * 0.5);
            horse->setRating(w, d);
        }
    }

    if (race.showcaseNumber == 0) return;
    // The penalty comes on top of the new ratings, so this loop must follow the one above. An r
    // out of range gives a null horse, which ends the test below before r is used as an index.
    for (int position = 1; position <= n; ++position) {
        const int r = c.finishOrder[position];
        gc::horse* horse = r >= 1 && r <= n ? race.pHorseRef[r] : nullptr;
        if (horse == nullptr || c.didNotFinish[r] != 0 || !horse->hasRating(d) ||
            horse->injuryDays != 0)
            continue;
        horse->lowerRating(showcaseRearPenalty(*horse, n, position), d);
    }
}

void rateRace(const raceRatingInput& in) {
    const formCard& c = *in.card;
    const int n = c.runnerCount();
    if (n < 2) return;
    const int type = c.pRaceDetails->raceType;
    if (racingRules::isListed(type) || racingRules::groupLevel(type) != 0 || type == 19) {
        rateField(in);
        return;
    }
    const int finishers = raceFinishers(c);
    for (int position = 1; position <= n; ++position) {
        const int r = c.finishOrder[position];
        if (r >= 1 && r <= n) rateRunner(in, r, position, finishers);
    }
    if (racingRules::isMaiden(type)) rateField(in);
}

// With 12 runners, places 6 and 7 are rear and 8 to 12 are deep. With 6 or fewer only the last two
// places count, and the last is deep.
bool rearThirdTest(int n, int p, bool& deep) {
    deep = false;
    if (n > 6) {
        if (p >= n - n / 3) return deep = true;
        return n / 2 <= p;
    }
    if (p == n) return deep = true;
    return p == n - 1;
}

int showcaseRearPenalty(gc::horse& h, int n, int p) {
    bool deep = false;
    if (!rearThirdTest(n, p, deep)) return 0;
    int e = deep ? 2 : 1;
    // The horse's earlier runs, newest first, while each was a showcase race
    // in which it finished in the rear.
    const int found = theFormBook.searchFormBook(h.name(), nullptr, 0, 0, 0, false, 0, 0);
    int step = 3;
    // Result number found is skipped as the run now being rated, so that run has to be in the book
    // already. A missing card, a race without showcase or a better finish ends the streak.
    for (int k = found - 1; k >= 1; --k) {
        const formCard* c = theFormBook.card(theFormBook.searchResult(k));
        if (c == nullptr || c->pRaceDetails->showcaseNumber == 0) break;
        int runner = 0;
        for (int r = 1; r <= c->runnerCount(); ++r) {
            const gc::horse* other = c->pRaceDetails->pHorseRef[r];
            // The pointer alone is not enough: the low byte of the serial must also match the one
            // on the card, so a card with a different byte is passed over.
            if (other == &h && (h.serial & 0xff) == c->serials[r]) runner = r;
        }
        bool wasDeep = false;
        if (runner == 0 || !rearThirdTest(c->runnerCount(), c->positionOf(runner), wasDeep)) break;
        // A deep finish now (2) after one deep earlier run (3) makes 5, which is cut to 2 at age
        // three and 1 at age two. Past result 5 a deep run adds 4 instead of 3.
        e += wasDeep ? step : 1;
        if (k == 5) step += 1;
    }
    if (h.age == 2) e /= 4;
    else if (h.age == 3) e /= 2;
    return e;
}
