/*
 * Creates a jockey from a row number and random draws, then takes him through booking, daily
 * upkeep and the choice of tactic. Bookings live in a grid of rows and races, where a cell holds a
 * meeting or 0; bookRide, canRide, booking and cancelBooking all work on it. advanceJockeyDay
 * moves that grid on and redraws the daily numbers that refusesRide reads, so it has to run once
 * per game day. The skill tests and chooseTactic draw afresh, so repeated calls can differ.
 */
#include "world/jockey.h"

#include <cstdlib>

#include "people_queries.h"
#include "util/random.h"
#include "util/text_format.h"
#include "world/course.h"
#include "world/game_text_table.h"
#include "world/horse.h"
#include "world/racing_rules.h"

namespace gc {

// Up to 220 the row is also the rank; above that a rank from 1 to 10 is drawn. Specialisation,
// ability and fees derive from the rank, so it has to be set first.
jockey::jockey(int row, bool jumps) {
    seed = row;
    isJumpsJockey = jumps ? 1 : 0;
    isApprentice = 0;
    rank = row > 220 ? randomInt(10) + 1 : row;
    lastRide = lastRideRecord{};
    prizeMoney = prizeMoneyAll = rides = ridesAll = wins = winsAll = 0;
    stewardsReports = 0;
    daysSinceWin = daysSinceRide = -1;
    baseWeight = ridingWeight = randomInt(34) + 91;
    skill1 = randomInt(5) + 1;
    skill2 = randomInt(10) + 1;
    tactical = randomInt(9) + 2;
    positioning = randomInt(10) + 1;
    // The first five of every fifteen rows get -2 to 2 and the others 0: row 33 leaves 3 and gets
    // 1, row 40 leaves 10 and gets 0.
    raceModifier = static_cast<std::int8_t>(row % 15 <= 4 ? row % 15 - 2 : 0);
    specialisation = 0;
    if (rank < 110 && rank % 5 == 0) specialisation = rank % 2 == 0 ? 1 : 2;
    ability = rank < 110 ? randomInt(6) + 5 : randomInt(10) + 1;
    retainerFee = 15 * ((jumps ? 225 : 125) - rank);
    pRetainer = pMaster = nullptr;
    claimOn = 0;
    if (jumps)
        ridingFee = 5 * randomInt(10) + 20 * ((220 - rank) / 14) + 30;
    else
        ridingFee = 5 * randomInt(10) + 30 * ((120 - rank) / 14) + 40;
    age = randomInt(30) + 17;
    dailyA = randomInt(30) + 1;
    dailyB = randomInt(20);
    dailyC = randomInt(5);
}

void jockey::kindName(char* buffer, std::size_t size) const {
    copyTextBounded(buffer, size, "Jockey");
}

bool jockey::setJockeyWeight(int stone, int pounds) {
    if (stone < 4 || stone > 13 || pounds < 0 || pounds > 13) return false;
    baseWeight = ridingWeight = stone * 14 + pounds;
    return true;
}

bool jockey::setJockeyNationality(int n) {
    if (n < 0 || !setNationality(static_cast<std::uint32_t>(n))) return false;
    if (isForeign()) ridingFee = 5 * randomInt(10) + 30 * ((120 - rank) / 14) + 190;
    return true;
}

void jockey::makeApprentice() {
    isApprentice = 1;
    ridingFee = 0;
    pMaster = nullptr;
    age = 16 + randomInt(2);
}

bool jockey::setRetainer(trainer* t) {
    if (pRetainer != nullptr) return false;
    pRetainer = t;
    return true;
}

void jockey::setMaster(trainer* t) {
    pMaster = t;
    claimOn = t != nullptr ? 0 : 1;
}

void jockey::applySpecialPreset() {
    setName("Ned Alder");
    skill1 = skill2 = tactical = 1;
    ability = 10;
    retainerFee = 1200;
}

// The steps count wins so far: 19 still claim 7, 20 claim 5. The limit of 95 has to agree with
// addRideTotals, which ends the apprenticeship there.
int jockey::apprenticeClaim() const {
    if (!isApprentice) return 0;
    if (wins < 20) return 7;
    if (wins < 50) return 5;
    if (wins < 95) return 3;
    return 0;
}

void jockey::decideClaim() {
    if (!isApprentice)
        claimOn = 0;
    else
        claimOn = pMaster != nullptr ? (pMaster->apprenticeClaimChoice() ? 1 : 0) : 1;
}

int jockey::tacticalPercent() const {
    return static_cast<int>(racingRules::percentOf(13, tactical + 3));
}
int jockey::positioningPercent() const {
    return static_cast<int>(racingRules::percentOf(12, positioning + 2));
}
int jockey::abilityPercent() const {
    return static_cast<int>(racingRules::percentOf(15, ability + 5));
}

// A failed draw against ability is followed by an even toss, so even a weak jockey passes at least
// half the time. An apprentice's ability is halved and rounded down, so 7 counts as 3.
bool jockey::abilityTest() const {
    const int a = isApprentice ? ability / 2 : ability;
    if (randomInt(11) + 1 <= a) return true;
    return randomInt(2) != 0;
}

bool jockey::tacticalTest() const {
    if (randomInt(11) + 1 <= tactical) return true;
    return randomInt(2) != 0;
}

bool jockey::jumpRideTest() const {
    if (randomInt(4) == 0 && randomInt(20) < ability) return true;
    if (ability < 9) return false;
    if (randomInt(3) == 0) return false;
    if (ability >= 10) return id % 3 == 0 || randomInt(3) != 0;
    return randomInt(3) == 0;
}

bool jockey::rankChance() const { return rank / 10 >= randomInt(20) && randomInt(3) == 0; }

bool jockey::isTacticSpecialist(int tactic) const {
    return (specialisation == 3 && tactic == 5) ||
           (specialisation == 1 && (tactic == 3 || tactic == 4)) ||
           (specialisation == 2 && tactic == 7);
}

bool jockey::suitsCourse(const course* c) const {
    const bool jumpsCourse = c != nullptr && c->kind() != 0;
    return jumpsCourse == (isJumpsJockey != 0);
}

// Returns nullptr when the ride can be had, otherwise the text to show. An apprentice, or anyone
// with a master, rides only when that master is asking. With checkOnly the tests run but the cell
// stays as it is, and abroad the grid is only read. Because refusesRide may draw at random, a
// successful check does not promise that the booking itself succeeds.
const char* jockey::bookRide(int row, int meeting, int race, int raceType, const horse* h,
                             const course* c, int showcaseNumber, bool checkOnly,
                             const trainer* asking, bool abroad) {
    if (h == nullptr || !isBookingCell(row, race)) return "#ERR";
    if (abroad) return bookings[row][race] == meeting ? gameText(622) : nullptr;
    if ((isApprentice || pMaster != nullptr) && (pMaster == nullptr || pMaster != asking))
        return "#ERR";
    if (bookings[row][race] != 0) return gameText(bookings[row][race] == meeting ? 622 : 624);
    if (refusesRide(raceType, h, c, showcaseNumber)) return gameText(623);
    for (int other = 1; other <= bookingRaces; ++other)
        if (other != race && bookings[row][other] != 0 && bookings[row][other] != meeting)
            return gameText(624);
    if (!checkOnly) bookings[row][race] = meeting;
    return nullptr;
}

// Over jumps each call draws a fresh one-in-six refusal. On the flat the answer depends on rank,
// race, form and the daily draws, so asking again the same day gives the same answer while the
// form holds. Ranks outside 1 to 80 do not refuse there.
bool jockey::refusesRide(int raceType, const horse* h, const course* c, int showcaseNumber) const {
    const bool jumpsCourse = c != nullptr && c->kind() != 0;
    if (jumpsCourse) return randomInt(6) == 0;
    const int kind = 0;
    const bool goodForm = people::hasGoodForm(h, kind);
    const int fr = people::formRatingOf(h, kind);
    const bool bigRace = showcaseNumber != 0 || (raceType >= 9 && raceType <= 12);
    const bool claimOrSell = raceType == 13 || raceType == 14;
    const bool playersHorse = h != nullptr && h->pTrainer != nullptr && h->pTrainer->isPlayer;
    if (rank >= 1 && rank <= 20) {
        if (bigRace) return false;
        if (goodForm && dailyB != 0) return false;
        if (fr < -4 || !goodForm) return true;
        return claimOrSell;
    }
    if (rank >= 21 && rank <= 60) {
        if (bigRace) return false;
        if (goodForm && dailyB != 0) return false;
        if (claimOrSell && dailyC != 0) return true;
        if (dailyB == 0) return false;
        if (fr >= -15 && goodForm) return false;
        return playersHorse;
    }
    if (rank >= 61 && rank <= 80) {
        if (bigRace) return false;
        if (dailyC != 0) return false;
        if (fr >= -25) return false;
        return playersHorse;
    }
    return false;
}

bool jockey::canRide(int row, int meeting, int race) const {
    if (!isBookingCell(row, race)) return false;
    const course* c = people::meetingCourse(row, meeting);
    if (c != nullptr && !suitsCourse(c)) return false;
    if (bookings[row][race] != 0) return false;
    for (int other = 1; other <= bookingRaces; ++other)
        if (bookings[row][other] != 0 && bookings[row][other] != meeting) return false;
    return true;
}

bool jockey::cancelBooking(int row, int meeting, int race) {
    if (row == 0 || meeting == 0 || race == 0) return false;
    if (isBookingCell(row, race) && bookings[row][race] == meeting) bookings[row][race] = 0;
    return true;
}

int jockey::booking(int row, int race) const {
    return isBookingCell(row, race) ? bookings[row][race] : 0;
}

void jockey::advanceJockeyDay() {
    if (daysSinceWin != -1) daysSinceWin += 1;
    if (daysSinceRide != -1) daysSinceRide += 1;
    // Row 1 drops out and the rest move up one, so a booking in row 3 lands in row 2. Going from
    // the lowest row upwards reads each row before it is overwritten, and the last row, which has
    // no successor, is cleared afterwards.
    for (int row = 1; row < bookingRows; ++row)
        for (int race = 1; race <= bookingRaces; ++race) bookings[row][race] = bookings[row + 1][race];
    for (int race = 1; race <= bookingRaces; ++race) bookings[bookingRows][race] = 0;
    dailyA = randomInt(30) + 1;
    dailyB = randomInt(20);
    dailyC = randomInt(5);
}

int jockey::chooseTactic(int instruction, const horse* h, int furlongs, int kind) const {
    const int c = apprenticeClaim();
    const bool claiming = isApprentice && claimTaken();
    int a = 0;
    int d = 0;
    // Here a and d set how readily he departs from the instruction. An established jockey of rank
    // 85 has a = 8 and d = 0; a claiming apprentice has a = 10, and d falls with experience from 5
    // on the first ride to 7 / 3 = 2 or 5 / 3 = 1.
    if (claiming) {
        a = 10;
        if (rides == 0)
            d = 5;
        else if (rides <= randomInt(3) + 3)
            d = 4;
        else
            d = c / 3;
    } else {
        a = rank / 10;
    }
    int t = instruction;
    const bool considers =
        (randomInt(15) <= a || d != 0) && randomInt(3) == 0 &&
        ((randomInt(2) != 0 && randomInt(25) <= a + 5) ||
         (d != 0 && randomInt(10) < d && randomInt(3) == 0));
    if (considers) {
        if (abilityTest() && randomInt(2) != 0)
            t = h != nullptr ? people::runningStyleOf(h) : 0;
        else
            t = randomInt(5) + 3;
        if (t == 0) t = instruction;
    }
    const bool playersHorse = h != nullptr && h->pTrainer != nullptr && h->pTrainer->isPlayer;
    // Instructions 1 and 2 on a player's horse are binding. Others give way to his own choice one
    // time in two for a claiming apprentice, one in three otherwise; the local rides hides the
    // member counter here.
    if (playersHorse) {
        if (instruction == 1 || instruction == 2) return instruction;
        const bool rides = claiming ? randomInt(2) == 0 : randomInt(3) == 0;
        return rides ? t : instruction;
    }
    if (randomInt(5) == 0 && abilityTest() && randomInt(4) != 0) {
        // b is positive for a horse best over a longer trip. At 10 furlongs m is 1 or, mostly, 2:
        // a best of 14 gives b = 4 and turns a tactic below 5 into 5 or 6, while a best of 7 gives
        // -3 and may turn one above 5 into 3, 4 or 5.
        const int b = (h != nullptr ? people::bestDistanceOf(h, kind) : furlongs) - furlongs;
        int m = (furlongs - 5) / 5;
        if (randomInt(10) != 0) m += 1;
        if (b > m && t < 5) return randomInt(2) + 5;
        if (b < 0 && t > 5 && randomInt(3) == 0 && std::abs(b) > m) return randomInt(3) + 3;
    }
    return t;
}

void jockey::addCategoryRun(int position, int raceType, int showcaseNumber) {
    addCategoryRunTo(categoryRecord, position, raceType, showcaseNumber);
}

int jockey::categoryTotals(int& outRuns, int& outPlaces, int& outWins, int level) const {
    return readGroupRecord(categoryRecord, outRuns, outPlaces, outWins, level);
}

}  // namespace gc
