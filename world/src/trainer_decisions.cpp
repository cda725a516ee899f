// The computer trainer's own decisions: riding instructions, work levels,
// what it learns about its horses, and its behaviour at auctions. Every one
// is a random choice shaded by the trainer's skill through one competence test.

#include <algorithm>
#include <cstdlib>

#include "people_money.h"
#include "people_queries.h"
#include "util/random.h"
#include "world/game_world.h"
#include "world/course.h"
#include "world/horse.h"
#include "world/jockey.h"
#include "world/programme_day.h"
#include "world/race_details.h"
#include "world/season_table.h"
#include "world/racing_rules.h"
#include "world/stable.h"
#include "world/trainer.h"

namespace gc {

namespace {
// The reserve price last asked, shared by every trainer.
struct saleMemory {
    int price = 0;
    // No horse has been priced yet; -1 keeps the first request from matching a remembered sale.
    int day = -1;
    int horseId = 0;
} lastSale;

// The upper bounds are inclusive: 40 is class 0, 41 to 70 class 1, 71 to 95 class 2, and above
// that class 3.
int fitnessClass(const horse* h) {
    const int f = h->fitness;
    if (f <= 40) return 0;
    if (f <= 70) return 1;
    if (f <= 95) return 2;
    return 3;
}
}  // namespace

// A failed skill draw still passes half the time, so even the weakest trainer succeeds in about
// half the tests. Skill 50 passes 51 draws in 110 outright and half of the rest, about 73 percent.
// Calls draw afresh, so two tests in a row can disagree.
bool trainer::competenceTest() const {
    if (randomInt(110) <= skill) return true;
    return randomInt(2) == 0;
}

int trainer::chooseRidingTactic(int runningStyle, int raceType, int prize) const {
    // Only a computer trainer can get tactic 1 or 2, and only in a lesser race with a small prize.
    // The chance is one in 3 * style + 12, so style 5 gives one in 27 and style 1 one in 15.
    if (style < 10 && randomInt(3 * style + 12) == 0 && !racingRules::isListedOrGroup(raceType) &&
        prize < racingRules::moneyForSchedule(randomInt(3000) + 3000) && !isPlayer)
        return randomInt(3) != 0 ? 2 : 1;
    if (competenceTest()) return runningStyle;
    // A misjudgement shifts the running style by up to two either way. The clamp to 3 to 7 stops
    // style 3 from sliding down to tactics 1 and 2, which are reserved for the case above.
    int tactic = runningStyle + randomInt(5) - 2;
    if (tactic < 3) tactic = 3;
    if (tactic > 7) tactic = 7;
    return tactic;
}

int trainer::chooseWorkLevel(const horse* h) const {
    // Low energy overrides everything else, including the one-in-six chance of level 0 below.
    if (h->energy < 800) return 1;
    const int r = randomInt(6);
    if (r == 0) return 0;
    switch (fitnessClass(h)) {
        case 2: return 3;
        case 3: return 2;
        case 1: return randomInt(2) + 2;
        default: return 2;
    }
}

// These flags are only switched on here; reviewObservations is where three of them can be switched
// off again. The competence test stands first in each condition, so the second draw is made only
// after a pass, and reordering would change the random sequence.
void trainer::setComputerInstructions() {
    if (isPlayer) return;
    for (int slot = 1; slot <= trainingCount; ++slot) {
        const horse* h = trainingList[slot];
        if (h == nullptr) continue;
        if (competenceTest()) distanceKnown[slot] = 1;
        if (competenceTest()) goingKnown[slot] = 1;
        if (competenceTest() && randomInt(2) != 0) spareNote[slot] = 1;
        if (competenceTest() && randomInt(2) != 0 && h->isEntire()) geldingAdvised[slot] = 1;
    }
}

void trainer::noteClassTarget(const horse* h, int slot) {
    if (h == nullptr || slot < 1 || slot > maxHorses) return;
    int target = h->quality;
    const int level = h->abilityClass(false);
    // Only a gap of exactly two is corrected, and by one step: quality 3 against level 1 gives a
    // target of 2.
    if (competenceTest() && std::abs(target - level) == 2) target += level > target ? 1 : -1;
    classTarget[slot] = static_cast<std::uint8_t>(target);
}

void trainer::learnFromRun(int horseId, int position, int going, int furlongs, int raceType) {
    const int slot = findSlotById(horseId);
    // Slot 0 means the horse is not in this trainer's list, and both reviews below index arrays by
    // slot.
    if (slot == 0) return;
    reviewObservations(slot, position, going, furlongs);
    reviewEquipment(position, slot, raceType);
}

void trainer::reviewObservations(int slot, int position, int going, int furlongs) {
    const horse* h = trainingList[slot];
    if (position >= 1 && position <= 4) {
        // A good run teaches the distance only if it was run at the horse's real best one; the
        // going works the same way.
        if (furlongs == people::bestDistanceOf(h, 0) && competenceTest()) distanceKnown[slot] = 1;
        if (going == h->goingPreference && competenceTest()) goingKnown[slot] = 1;
        // Drawing on the age makes older horses easier to judge: the draw succeeds half the time
        // at age 2 and three times in four at age 4.
        if (competenceTest() && randomInt(h->age) != 0 && randomInt(3) == 0) spareNote[slot] = 1;
        if (competenceTest() && randomInt(h->age) != 0 && randomInt(5) == 0 && h->isEntire())
            geldingAdvised[slot] = 1;
        return;
    }
    // Reached when the horse finished outside the first four. Knowledge is lost only if a computer
    // trainer fails two tests in a row, and even then each flag has its own draw. Advice to geld
    // is not withdrawn here.
    if (competenceTest() || competenceTest() || isPlayer) return;
    if (randomInt(2) != 0) distanceKnown[slot] = 0;
    if (randomInt(2) != 0) goingKnown[slot] = 0;
    if (randomInt(5) == 0) spareNote[slot] = 0;
}

void trainer::reviewEquipment(int position, int slot, int raceType) {
    if (isPlayer) return;
    const horse* h = trainingList[slot];
    // Success makes a change less likely: two winners in three and half of the placed horses keep
    // what they wear, while other finishers go on to the tests below.
    if (position == 1) {
        if (randomInt(3) != 0) return;
    } else if (position >= 2 && position <= 3) {
        if (randomInt(2) != 0) return;
    }
    if (racingRules::isListedOrGroup(raceType) && randomInt(7) != 0) return;
    if (h->age == 2 && randomInt(5) != 0) return;
    if (h->age == 3 && randomInt(2) != 0) return;
    const int q = equipment[slot];
    const int e = h->suitedEquipment;
    // Equipment 0 means none. The four branches pair what the horse wears with what suits it,
    // starting with a horse that wears something it does not need.
    if (q != 0 && e == 0) {
        if (randomInt(2) != 0 && competenceTest()) equipment[slot] = 0;
    } else if (q != 0) {
        if (randomInt(4) == 0 && !competenceTest() && q != e) equipment[slot] = 0;
    } else if (e == 0) {
        // A mistake by design: a trainer who fails the test may fit a random item of 1 to 3 to a
        // horse that needs none.
        if (randomInt(12) == 0 && !competenceTest() && randomInt(h->age) != 0)
            equipment[slot] = static_cast<std::uint8_t>(randomInt(3) + 1);
    } else {
        // Seeing the need and choosing the right item are separate tests, so a trainer may pass
        // the first and still fit a random item.
        if (randomInt(3) != 0 && competenceTest() && randomInt(h->age) != 0)
            equipment[slot] =
                static_cast<std::uint8_t>(competenceTest() ? e : randomInt(3) + 1);
    }
}

int trainer::salePrice(const horse* h, bool playerAsks) const {
    if (h == nullptr) return 0;
    // Asking again about the same horse on the same day varies the remembered price instead of
    // valuing the horse anew, whichever trainer asks. From 50000 the spread is 50000 / 6250 * 250
    // = 2000, so the price moves by -1000 to +999, and the new figure is remembered in turn.
    if (lastSale.horseId == h->id && lastSale.day == theWorld.today) {
        const int s = lastSale.price / 6250 * 250;
        lastSale.price += randomInt(s) - s / 2;
        return lastSale.price;
    }
    if (isPlayer && playerAsks) return 0;
    const double factor = randomInt(3) == 0 ? 0.75 : 0.85;
    int price = static_cast<int>(people::saleValueOf(h) * factor);
    // Rounds down to a multiple of 500: a value of 41000 at 0.85 is about 34850 and becomes 34500.
    price -= price % 500;
    lastSale = saleMemory{price, theWorld.today, h->id};
    return price;
}

int trainer::auctionBidLimit(const horse* h, int day) {
    if (h == nullptr || pStable == nullptr) return 0;
    if (day != bidDay) {
        bidDay = day;
        bidsToday = 0;
    }
    bidsToday += 1;
    // A bid counts when the limit is asked for, won or not. With 10 boxes and 8 horses the third
    // request of the day goes past the free boxes, and then the trainer stops unless, one time in
    // forty, it buys another box.
    if (bidsToday > pStable->boxes - trainingCount) {
        if (randomInt(40) != 0) return 0;
        const int price = pStable->addBox();
        if (price == 0) return 0;
        takeMoney(price, 930);
    }
    int limit = 0;
    const int half = (trainingCount > 1 ? trainingCount : 1) / 2 + 1;
    // The + 1 above keeps the divisor from being zero. With 20 boxes, 19 horses give 20 / 10 = 2
    // and a bid, while 20 horses give 20 / 11 = 1 and leave a one-in-twelve chance.
    if (pStable->boxes / half >= 2 || randomInt(12) == 0) {
        const int v = people::saleValueOf(h);
        limit = v + randomInt(static_cast<int>(v * 0.04));
    }
    // k lies between 1 and skill, so a trainer with skill below 50 does not bid for quality 3, and
    // one above 50 sometimes passes over quality 1.
    const int k = randomInt(skill) + 1;
    if (h->quality == 3 && k < 50) return 0;
    if (h->quality == 1 && k > 50) return 0;
    return limit;
}

// 0 means the horse is let go. Otherwise the limit is its value plus up to 4 percent, usually with
// a fixed sum of 4000 to 9998 before scaling; a trainer's last horse gets that larger sum whenever
// it passes the first line.
int trainer::buyBackLimit(const horse* h) const {
    if (isPlayer || findSlot(h) == 0 || randomInt(10) == 0) return 0;
    const int v = people::saleValueOf(h);
    const int x = randomInt(static_cast<int>(v * 0.04));
    // The value is already in the schedule's money; only the fixed sums are scaled.
    if (trainingCount == 1 || randomInt(4) != 0)
        return v + x + people::scaled(2 * randomInt(3000) + 4000);
    if (randomInt(2) == 0) return v + x;
    if (randomInt(6) == 0) return 0;
    return v + x + people::scaled(randomInt(4000) + 500);
}

int trainer::pickHorseForAuction() const {
    // Passes about once in 560 calls, and a yard with one or two horses does not sell.
    if (trainingCount <= 2 || randomInt(280) != 50 || randomInt(2) == 0) return 0;
    const horse* h = trainingList[randomInt(trainingCount) + 1];
    if (h == nullptr) return 0;
    // A horse that ran one to four days ago, by either of its two counters, is not sent to
    // auction.
    for (int d = 0; d <= 1; ++d)
        if (h->daysSinceRun[d] >= 1 && h->daysSinceRun[d] <= 4) return 0;
    if (h->abilityClass(false) == 3 && randomInt(3) != 0) return 0;
    return h->id;
}

// When it returns null for a small yard, outSlot is left untouched and must not be read.
horse* trainer::pickRandomHorse(int& outSlot) const {
    if (trainingCount <= 2) return nullptr;
    outSlot = randomInt(trainingCount) + 1;
    return trainingList[outSlot];
}

bool trainer::apprenticeClaimChoice() const { return !isPlayer && randomInt(10) == 0; }

namespace {
// The loaded-order pools of jockeys by discipline.
jockey* jockeyNumber(int n) {
    return (n >= 1 && n <= gameWorld::lastJockey) ? theWorld.jockeys[static_cast<std::size_t>(n)]
                                                   : nullptr;
}
// The jockey table has to keep these bands: 1 to 60 and 61 to 120 on the flat, 121 to 170 and 171
// to 220 over jumps. Reordering it would change who counts as top or middle.
jockey* topJockey(bool jumps) { return jockeyNumber(jumps ? 121 + randomInt(50) : 1 + randomInt(60)); }
jockey* middleJockey(bool jumps) {
    return jockeyNumber(jumps ? 171 + randomInt(50) : 61 + randomInt(60));
}
jockey* anyJockey(bool jumps) { return jockeyNumber(jumps ? 121 + randomInt(100) : 1 + randomInt(120)); }

constexpr int jockeySearchLimit = 1000;
}  // namespace

// Returns the jockey's id, or 0 when nobody was found. The trainer's own jockeys are tried first,
// then rows 1 and 2 search at length, while lower rows get a try or two and often end with 0.
int trainer::chooseJockey(horse* h, const course* c, int row, int meeting, int race,
                          int raceType, int showcaseNumber, bool abroad) {
    const bool jumps = c != nullptr && c->kind() != 0;
    // A null result from bookRide counts as acceptance. A null jockey is refused first, so the
    // pools may return an empty number.
    auto accepts = [&](jockey* j) {
        return j != nullptr && j->bookRide(row, meeting, race, raceType, h, c, showcaseNumber,
                                           false, this, abroad) == nullptr;
    };
    if (abroad) {
        // Not one of the riders of today's first race at the first meeting.
        const raceDetails* first =
            theWorld.pToday != nullptr ? theWorld.pToday->getRace(1, 1) : nullptr;
        auto ridesFirstRace = [first](const jockey* j) {
            if (first == nullptr) return false;
            for (int i = 1; i < first->runners && i < runnerSlots; ++i)
                if (first->pJockeyRef[i] == j) return true;
            return false;
        };
        for (int tries = 0; tries < jockeySearchLimit; ++tries) {
            jockey* j = topJockey(jumps);
            if (accepts(j) && !ridesFirstRace(j)) return j->id;
        }
        return 0;
    }
    // In listed and group races the apprentice is considered only once the claim is down to 0.
    auto apprenticeMayRide = [&]() {
        return pApprentice != nullptr && pApprentice->suitsCourse(c) &&
               (!racingRules::isListedOrGroup(raceType) || pApprentice->apprenticeClaim() == 0);
    };
    if (pRetainedJockey != nullptr && randomInt(2) == 0 && pRetainedJockey->suitsCourse(c) &&
        accepts(pRetainedJockey))
        return pRetainedJockey->id;
    if (pApprentice != nullptr && randomInt(3) == 0 && apprenticeMayRide() && accepts(pApprentice))
        return pApprentice->id;
    const bool foreignYard = isForeign();
    if (row == 1 || row == 2) {
        // The apprentice gets this second chance only when no jockey is retained; a retained one
        // who refuses leads straight to the open search.
        if (pRetainedJockey != nullptr) {
            if (pRetainedJockey->suitsCourse(c) && accepts(pRetainedJockey))
                return pRetainedJockey->id;
        } else if (apprenticeMayRide() && accepts(pApprentice)) {
            return pApprentice->id;
        }
        // Bounded: when every rider is booked or refuses the runner keeps the blank jockey.
        for (int tries = 1; tries <= jockeySearchLimit; ++tries) {
            jockey* j = nullptr;
            if (foreignYard) {
                if (tries <= 100) j = racingRules::randomForeignJockey(static_cast<int>(nationality));
                if (j == nullptr) j = anyJockey(jumps);
            } else if (competenceTest()) {
                // Widens the pool as refusals mount: top riders for 100 tries, middle ones up to
                // 200, then the whole discipline. Competence is tested afresh on each try, so some
                // tries draw from the whole discipline early.
                j = tries <= 100 ? topJockey(jumps) : (tries <= 200 ? middleJockey(jumps) : anyJockey(jumps));
            } else {
                j = anyJockey(jumps);
            }
            if (accepts(j)) return j->id;
        }
        return 0;
    }
    auto candidate = [&](bool competentTakesAny) -> jockey* {
        if (foreignYard) {
            jockey* j = racingRules::randomForeignJockey(static_cast<int>(nationality));
            return j != nullptr ? j : middleJockey(jumps);
        }
        if (competenceTest()) return competentTakesAny ? anyJockey(jumps) : topJockey(jumps);
        return middleJockey(jumps);
    };
    // Row 3 to 5 may get two single tries, here and in the next block; from row 6 on only the
    // one-in-sixteen try remains.
    if (row >= 3 && row <= 5 && randomInt(5) == 0) {
        jockey* j = candidate(false);
        if (accepts(j)) return j->id;
    }
    if (row >= 3 && randomInt(16) == 0) {
        jockey* j = candidate(true);
        if (accepts(j)) return j->id;
    }
    return 0;
}

bool trainer::withdrawOutOfHandicap(const raceDetails& race, const horse* h, int row,
                                    int disc) const {
    if (h == nullptr) return false;
    if (!(row == 2 || randomInt(37) == 0)) return false;
    const int type = race.raceType;
    const bool handicapOrGrade = racingRules::isHandicap(type) || (type >= 15 && type <= 17);
    if (!handicapOrGrade || race.runners <= 3) return false;
    const int d = disc != 0 ? 1 : 0;
    // Starting at 0 means a top-rated horse ends with no excess and is not withdrawn. A best rival
    // on 150 against 120 gives 30, and a range of 21 leaves x = 9.
    int above = 0;
    for (int i = 1; i <= race.runners && i < runnerSlots; ++i) {
        const horse* other = race.pHorseRef[i];
        if (other == nullptr || other == h) continue;
        above = std::max(above, other->officialRating[d] - h->officialRating[d]);
    }
    const int range = theSeasonTable.handicapWeightRange();
    if (above <= range) return false;
    const int x = above - range;
    const int draw = randomInt(20);
    bool withdraw = false;
    // Most cases come this way, where an excess of 9 to 14 withdraws one time in fourteen and 15
    // or more has a further one-in-eight chance. The other branch needs an excess of at least 5
    // and a draw of 0, and then withdraws outright for types below 5.
    if (x < 5 || draw != 0) {
        if (x > 8 && randomInt(14) == 0)
            withdraw = true;
        else if (x < 15)
            withdraw = false;
        else
            withdraw = randomInt(8) == 0;
    } else {
        withdraw = type < 5 || randomInt(50) == 0;
    }
    // The field must have 4 to 6 runners, the minimum being drawn, so small fields are less likely
    // to shrink further.
    return withdraw && race.runners >= randomInt(3) + 4;
}

}  // namespace gc
