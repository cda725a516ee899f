/*
 * Answers questions about racing: race types, going, prize money, placings, the calendar, horse
 * grades and picks of jockeys and trainers. Many answers come from the arguments alone, while the
 * calendar and schedule ones read theWorld and theSeasonTable. Since today can count past 365, day
 * arithmetic goes through wrapDayOfYear or the same formula wherever a day of the year is needed.
 * Picks of foreign jockeys and trainers use cached list positions, so clearForeignPicks must
 * follow a rebuild of those lists.
 */
#include "world/racing_rules.h"

#include <strings.h>
#include <array>
#include <cmath>
#include <cstdlib>

#include "util/random.h"
#include "world/course.h"
#include "world/game_world.h"
#include "world/jockey.h"
#include "world/season_table.h"
#include "world/trainer.h"

racingRules theRacingRules;

namespace {
// The position in this table is the race type number, so the order must match the type constants:
// "L" is 9 and "NHF" is 19. Position 0 stands for an unknown type.
const char* const typeTokens[racingRules::raceTypeCount + 1] = {
    "",   "M",  "60", "70", "80", "90",  "100", "110", "120", "L",
    "G3", "G2", "G1", "C",  "S",  "G3H", "G2H", "G1H", "N",   "NHF"};

bool isAustralia() {
    return theWorld.schedule == 3;
}

// Subtracting 1 before the remainder and adding it back keeps the result in 1 to 365: 366 becomes
// 1 and 730 becomes 365, where a bare remainder would give 0. Values up to 365 pass unchanged.
int wrapDayOfYear(int d) {
    return d > 365 ? (d - 1) % 365 + 1 : d;
}
}  // namespace

// Case does not matter, so "nhf" gives 19. Null or an unknown token gives 0.
int racingRules::raceTypeFromToken(const char* token) {
    if (token == nullptr) return 0;
    for (int type = 1; type <= raceTypeCount; ++type)
        if (strcasecmp(token, typeTokens[type]) == 0) return type;
    return 0;
}

const char* racingRules::raceTypeToken(int type) {
    return (type >= 1 && type <= raceTypeCount) ? typeTokens[type] : "";
}

// 1 is the highest level and 0 means no group race at all, so test for 0 before comparing levels.
// The graded types have their own function, gradeLevel, and give 0 here.
int racingRules::groupLevel(int type) {
    switch (type) {
        case group3:
            return 3;
        case group2:
            return 2;
        case group1:
            return 1;
        default:
            return 0;
    }
}

int racingRules::gradeLevel(int type) {
    switch (type) {
        case grade3:
            return 3;
        case grade2:
            return 2;
        case grade1:
            return 1;
        default:
            return 0;
    }
}

// Claiming and selling races share class 0 with types that match no test. Class 2 is never
// returned.
int racingRules::statsClass(int type) {
    if (isClaimingOrSelling(type)) return 0;
    if (isMaiden(type) || isHandicap(type)) return 1;
    if (isListed(type)) return 3;
    if (groupLevel(type) != 0) return 4;
    return 0;
}

// Filter 9 ignores the type and looks at the showcase number and feature flag. Filter 6 takes
// group races but not the graded types, and an unknown filter matches nothing.
bool racingRules::matchesRaceFilter(int filter, int type, int showcaseNumber, int featureFlag) {
    switch (filter) {
        case 1:
            return isSelling(type);
        case 2:
            return isClaiming(type);
        case 3:
            return isMaiden(type);
        case 4:
            return isHandicap(type);
        case 5:
            return isListed(type);
        case 6:
            return groupLevel(type) != 0;
        case 7:
            return isNovice(type);
        case 8:
            return isNhfRace(type);
        case 9:
            return showcaseNumber != 0 || featureFlag != 0;
        default:
            return false;
    }
}

int racingRules::topSpeedOn(int speed, int going, int surfaceFlag, int furlongs) {
    // All-weather going is swapped for 4 or 3 first, because the arithmetic below uses going as a
    // number on the turf scale. With 3 it also takes the deduction of 2 further down.
    if (isAllWeatherGoing(going)) going = surfaceFlag != 0 ? 4 : 3;
    int v = speed + 2 * going - 14;
    // Races under 7 furlongs gain speed as they get shorter: 8 at 6 furlongs, 11 at 5. A speed of
    // 100 on going 4 over 5 furlongs gives 100 + 8 - 14 + 11 = 105.
    if (furlongs < 7) v += 26 - 3 * furlongs;
    if (going == 1)
        v -= 10;
    else if (going == 2)
        v -= 5;
    else if (going == 3)
        v -= 2;
    return v;
}

// The distances b and b + 1 suit whatever B is. A larger B widens the tolerance on both sides:
// with b at 20, a B of 7 accepts 20 and 21, while a B of 12 accepts 18 to 22.
bool racingRules::tripSuits(int b, int B, int quarters) {
    if (quarters == b || quarters == b + 1) return true;
    const int x = std::abs(quarters - b);
    return B >= 8 && (x == 1 || (B >= 12 && x <= 2) || (B >= 16 && x <= 3) || (B >= 19 && x <= 4) ||
                      (B >= 22 && x <= 6) || (B >= 24 && x <= 8) || (B >= 32 && x <= 12));
}

int racingRules::goingCategory(int going) {
    if (going >= 1 && going <= 2) return 0;
    if (going >= 3 && going <= 5) return 1;
    if (going >= 6 && going <= 7) return 2;
    return 3;
}

// The rarer draw uses a range that overlaps the usual one, so it need not look unusual. Going 3 or
// 4 normally reads 3 to 5 and otherwise 2 to 7; going 7 normally reads 8 or 9 and otherwise 6 to
// 9. An unlisted going reads 0.
int racingRules::goingReading(int going) {
    // Nineteen times in twenty the reading lies in the going's own range.
    switch (going) {
        case 1:
        case 2:
            return randomInt(20) != 0 ? 1 + randomInt(3) : 3 + randomInt(3);
        case 3:
        case 4:
            return randomInt(20) != 0 ? 3 + randomInt(3) : 2 + randomInt(6);
        case 5:
        case 6:
            return randomInt(20) != 0 ? 6 + randomInt(3) : 4 + randomInt(6);
        case 7:
            return randomInt(20) != 0 ? 8 + randomInt(2) : 6 + randomInt(4);
        default:
            return 0;
    }
}

// The shares for places 1 to 5 add up to the whole amount, and the cast drops fractions. Of 10000
// the winner gets 6000, while fifth place gets 199, since 0.02 as a float lies just under 0.02.
std::int64_t racingRules::prizeShare(int place, std::int64_t amount) {
    static const float shares[6] = {0.0f, 0.6f, 0.23f, 0.1f, 0.05f, 0.02f};
    if (place < 1 || place > 5) return 0;
    return static_cast<std::int64_t>(static_cast<double>(amount) *
                                     static_cast<double>(shares[place]));
}

// The winner counts in a field of any size. Two places are paid from 5 runners, three from 8 and
// four from 16.
bool racingRules::eachWayPlaced(int p, int n) {
    return p == 1 || (p <= 2 && n > 4) || (p <= 3 && n > 7) || (p <= 4 && n > 15);
}

// Mirrors eachWayPlaced from the back of the field: with 8 runners, positions 6, 7 and 8 count as
// the rear.
bool racingRules::finishedInRear(int p, int n) {
    return p == n || (p >= n - 1 && n > 4) || (p >= n - 2 && n > 7) || (p >= n - 3 && n > 15);
}

// Returns 0 for a win, 1 for a place and 2 for unplaced. Unlike eachWayPlaced, fourth place counts
// only in handicaps with 16 or more runners.
int racingRules::placing(int p, int n, int type) {
    if (p == 1) return 0;
    if (p == 2 && n >= 5) return 1;
    if (p >= 2 && p <= 3 && n >= 8) return 1;
    if (p >= 2 && p <= 4 && n >= 16 && isHandicap(type)) return 1;
    return 2;
}

int racingRules::classBand(int currentAbility) {
    if (currentAbility < 56) return 1;
    if (currentAbility <= 83) return 2;
    return 3;
}

// Fills five measuring points for a race of n furlongs, where 0 marks an unused slot. For n = 12
// they are 2, 6, 0, 11, 12, and for n = 20 they are 2, 10, 0, 16, 20. Without inFurlongs they are
// multiplied into quarter furlongs, so 12 furlongs gives 8, 24, 0, 44, 48, and unused slots stay
// 0.
void racingRules::sectionalPoints(int n, int points[5], bool inFurlongs) {
    points[0] = 2;
    points[1] = 4;
    points[2] = 0;
    points[3] = n - 1;
    points[4] = n;
    if (n <= 7) {
        points[3] = 0;
    } else if (n <= 15) {
        points[1] = n / 3 + 2;
    } else {
        points[1] = n / 2;
        points[3] = n - 4;
    }
    if (!inFurlongs)
        for (int i = 0; i < 5; ++i) points[i] *= 4;
}

// Rounds both boundaries to the nearest step and starts a third one step after the previous one
// ends, so no step is lost or shared. For 5 furlongs, 20 steps split into 1 to 7, 8 to 13 and 14
// to 20. Another value of third leaves both outputs untouched.
void racingRules::raceThirdSteps(int furlongs, int third, int& firstStep, int& lastStep) {
    const int steps = furlongs * 4;
    const float b = static_cast<float>(steps) / 3.0f;
    const int r1 = static_cast<int>(std::floor(b + 0.5));
    const int r2 = static_cast<int>(std::floor(2.0 * b + 0.5));
    switch (third) {
        case 1:
            firstStep = 1, lastStep = r1;
            break;
        case 2:
            firstStep = r1 + 1, lastStep = r2;
            break;
        case 3:
            firstStep = r2 + 1, lastStep = steps;
            break;
        default:
            break;
    }
}

// Both tables start at age 2, hence the offset. The jumps figures apply when schedule 1 has jumps
// racing switched on; age 13 then has 10 horses instead of 0.
int racingRules::horsesPerAge(int age) {
    static const int usual[12] = {612, 464, 326, 236, 172, 141, 118, 100, 84, 72, 60, 0};
    static const int withJumps[12] = {492, 424, 346, 236, 172, 171, 143, 125, 104, 87, 75, 10};
    if (age < 2 || age > 13) return 0;
    const bool jumps = theWorld.schedule == 1 && theWorld.jumpsRacing != 0;
    return jumps ? withJumps[age - 2] : usual[age - 2];
}

std::int64_t racingRules::moneyForSchedule(std::int64_t amount) {
    switch (theWorld.schedule) {
        case 2:
            return amount * 2;
        case 3:
            return amount * 3;
        default:
            return amount;
    }
}

// The float 1/21 lies slightly above the true fraction, so exact multiples do not fall one short
// when truncated: 42 gives 2 and 41 gives 1.
int racingRules::divideBy21(int a) {
    const float oneIn21 = 1.0f / 21.0f;
    return static_cast<int>(static_cast<double>(a) * static_cast<double>(oneIn21));
}

// a is the whole and b the part: percentOf(50, 20) gives 40. A zero whole gives 0 instead of a
// division by zero.
float racingRules::percentOf(int a, int b) {
    if (a == 0) return 0.0f;
    return static_cast<float>(100.0f / static_cast<float>(a) * static_cast<float>(b));
}

int racingRules::lastTrainerIndex() {
    return theWorld.playerCount + gameWorld::computerTrainers;
}

// Row 1 is today. With today at 364, row 4 is day 2 in Australia but 367 elsewhere, where days run
// on past the year end; rowToDayOfYear gives 2 in both cases.
int racingRules::rowToDay(int row) {
    const int d = theWorld.today + row - 1;
    return isAustralia() ? wrapDayOfYear(d) : d;
}

// Entries and races keep the day of the year, while today keeps counting past
// the year end outside Australia: rows are found by the days between the two.
int racingRules::rowToDayOfYear(int row) {
    return wrapDayOfYear(theWorld.today + row - 1);
}

// Reverses rowToDay. Outside Australia a day just past gives a row of 0 or less, while
// dayToRowWrapped takes it as a day of the coming year.
int racingRules::dayToRow(int d) {
    if (isAustralia()) return dayToRowWrapped(d);
    return daysBetween(theWorld.today, d) + 1;
}

// Signed days from one day to another, both taken as days of the year and
// the gap folded into half a year either way, so a day just after the year
// end counts as later and one just before it as earlier.
int racingRules::daysBetween(int from, int to) {
    constexpr int yearLength = 365;
    int gap = wrapDayOfYear(to) - wrapDayOfYear(from);
    // From 364 to 2 the raw gap is -362, which becomes 3. Results stay within -182 to 182.
    if (gap > yearLength / 2) gap -= yearLength;
    if (gap < -yearLength / 2) gap += yearLength;
    return gap;
}

int racingRules::dayToRowWrapped(int d) {
    const int today = theWorld.today;
    if (d < today) {
        // today keeps counting past the year end; compare it as a day of the year.
        const int todayOfYear = wrapDayOfYear(today);
        // With today at 364, day 2 gives 2 + 365 - 364 + 1 = row 4.
        return d >= todayOfYear ? d - todayOfYear + 1 : d + 365 - todayOfYear + 1;
    }
    return d - today + 1;
}

int racingRules::addDays(int d, int n) {
    const int sum = d + n;
    return sum > 366 ? sum - 365 : sum;
}

// today keeps counting past the year's end while the game year turns with it:
// both compare against today's day of the year.
bool racingRules::rowCrossesYearEnd(int row) {
    // With today at 364, row 2 is day 365 and still inside the year; row 3 reaches 366 and
    // crosses.
    return (theWorld.today - 1) % 365 + 1 + row - 1 >= 366;
}

// While today lies before the season start, no day counts as past.
bool racingRules::isPastDay(int d) {
    const int dayOfYear = (theWorld.today - 1) % 365 + 1;
    return dayOfYear >= theSeasonTable.seasonStart() && d < dayOfYear;
}

// Tells whether b comes before a, with 0 for a meaning today. In Australia the order follows a
// season that spans the year end. With a season from 200 to 150 and a at 10, days 300 and 5 are
// earlier but 50 is not; with a at 300, day 250 is earlier and 20 is not. An a outside the season
// gives false.
bool racingRules::isEarlierDay(int a, int b) {
    if (a == 0) a = theWorld.today;
    if (!isAustralia()) return b < a;
    a = wrapDayOfYear(a);
    const int s = theSeasonTable.seasonStart();
    const int e = theSeasonTable.seasonEnd();
    if (a >= s && a <= 365) return s <= b && b < a;
    if (a >= 1 && a <= e) return !(a <= b && b < s);
    return false;
}

// A day before the start belongs to the season begun the year before: with a start of 200, day 10
// gives 175.
int racingRules::daysSinceSeasonStart(int d) {
    const int start = theSeasonTable.seasonStart();
    return d < start ? d + 365 - start : d - start;
}

// February has 28 days here, so 1 March is day 60 and 29 February gives 0, as do other impossible
// dates.
int racingRules::dayOfYear(int month, int dayOfMonth) {
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || dayOfMonth < 1 || dayOfMonth > lengths[month - 1]) return 0;
    int d = dayOfMonth;
    for (int m = 0; m < month - 1; ++m) d += lengths[m];
    return d;
}

int racingRules::weekday() {
    // Uses today unfolded. Folding day 366 to 1 would repeat the weekday of day 365, as both leave
    // remainder 1.
    return theWorld.today % 7;
}

void racingRules::setCurrentMeeting(int meeting) {
    theWorld.currentMeeting = static_cast<std::int16_t>(meeting);
}

// Null covers a number out of range and an empty slot, so callers must test the result.
// isJumpsCourse answers 0 for a missing course.
course* racingRules::getCourse(int courseId, std::uint8_t layout) {
    if (courseId < 1 || courseId > gameWorld::lastCourse) return nullptr;
    course* c = theWorld.courses[0][courseId];
    return c != nullptr ? c->getLayout(layout) : nullptr;
}

int racingRules::isJumpsCourse(int courseId, std::uint8_t layout) {
    const course* c = getCourse(courseId, layout);
    return (c != nullptr && c->kind() != 0) ? 1 : 0;
}

int racingRules::isJumpsLayout(const course& c) {
    return c.kind() != 0 ? 1 : 0;
}

// Numbers 1 to 120 serve when jumps is 0, and 121 to 220 otherwise. Group 1 draws from the first
// half of the range, 2 from the second, and other values from the whole.
int racingRules::randomJockeyNumber(int jumps, int group) {
    const int base = jumps != 0 ? 121 : 1;
    const int half = jumps != 0 ? 50 : 60;
    const int whole = jumps != 0 ? 100 : 120;
    switch (group) {
        case 1:
            return base + randomInt(half);
        case 2:
            return base + half + randomInt(whole - half);
        default:
            return base + randomInt(whole);
    }
}

// The quarter is taken in whole numbers before multiplying: with a maximum of 10, a shortfall of 6
// costs 2 grades, 5 costs 1 and 4 costs none.
int racingRules::staminaShortfall(int stamina, int staminaMaximum) {
    const int shortfall = staminaMaximum - stamina;
    if (shortfall >= staminaMaximum / 4 * 3) return 2;
    if (shortfall >= staminaMaximum / 2) return 1;
    return 0;
}

int racingRules::overallGrade(int bestDistance, int stamina, int staminaMaximum, int speedScale,
                              int speedOver220, int currentAbility, int& maximum) {
    maximum = 9;
    const float speedPercent = speedScale != 0 ? percentOf(speedScale, speedOver220) : 0.0f;
    int g = currentAbility / 25 + static_cast<int>(speedPercent / 12.0f);
    // The cap comes before the deductions, so a surplus cannot cushion them. Ability 80 and a
    // speed percentage of 80 give 3 + 6 = 9, and a best distance of 12 takes it to 7.
    if (g > 9) g = 9;
    if (bestDistance >= 17)
        g -= 4;
    else if (bestDistance >= 14)
        g -= 3;
    else if (bestDistance >= 12)
        g -= 2;
    else if (bestDistance >= 10)
        g -= 1;
    g -= staminaShortfall(stamina, staminaMaximum);
    return g < 1 ? 1 : (g > 9 ? 9 : g);
}

// The best distance sets a starting grade, from which missing stamina takes up to 2, but not below
// 1: a distance of 7 starts at 3 and can drop to 1.
int racingRules::staminaGrade(int bestDistance, int stamina, int staminaMaximum, int& maximum) {
    maximum = 9;
    int g = 9;
    if (bestDistance <= 6)
        g = 1;
    else if (bestDistance <= 8)
        g = 3;
    else if (bestDistance <= 12)
        g = 6;
    else if (bestDistance <= 15)
        g = 8;
    g -= staminaShortfall(stamina, staminaMaximum);
    return g < 1 ? 1 : g;
}

// The code is relative to the game's own schedule, and 0 means not foreign. Schedule 2 is
// nationality 3 in a schedule 1 game but 2 in a schedule 3 game, so results must not be carried
// between games.
int racingRules::foreignNationality(int homeSchedule) {
    const int game = theWorld.schedule;
    if (homeSchedule == game) return 0;
    switch (game) {
        case 1:
            return homeSchedule == 2 ? 3 : (homeSchedule == 3 ? 2 : 0);
        case 2:
            return homeSchedule == 1 ? 3 : (homeSchedule == 3 ? 2 : 0);
        case 3:
            return homeSchedule == 1 ? 3 : (homeSchedule == 2 ? 2 : 0);
        default:
            return 0;
    }
}

// ---- Picks among the foreign jockeys and trainers ----

namespace {
// The places of one nationality in a foreign list, kept until another
// nationality is asked or the game's lists are rebuilt.
template <std::size_t places>
struct nationalityPicks {
    int nationality = 0;  // 0: not built
    int count = 0;
    // Holds list positions, which start at 1; just the first count entries mean anything.
    std::array<int, places> index{};
};

nationalityPicks<worldLists::foreignJockeyPlaces> jockeyPicks;
nationalityPicks<worldLists::foreignTrainerPlaces> trainerPicks;

// With stopAtEmpty the first empty place ends the list; otherwise gaps are skipped and the scan
// goes on. Jockeys use the former, trainers the latter.
template <typename list, std::size_t places>
void rebuild(nationalityPicks<places>& picks, const list& entries, int nationality,
             bool stopAtEmpty) {
    picks.nationality = nationality;
    picks.count = 0;
    for (int i = 1; i <= static_cast<int>(places); ++i) {
        const auto* entry = entries[i];
        if (entry == nullptr) {
            if (stopAtEmpty) break;
            continue;
        }
        if (static_cast<int>(entry->nationality) == nationality) picks.index[picks.count++] = i;
    }
}
}  // namespace

gc::jockey* racingRules::randomForeignJockey(int nationality) {
    // The range check also keeps out 0, which marks picks that have not been built.
    if (nationality < 1 || nationality > 8) return nullptr;
    // A nationality with no entries is remembered too, so asking again does not repeat the scan.
    if (jockeyPicks.nationality != nationality)
        rebuild(jockeyPicks, theWorldLists.foreignJockeyList, nationality, true);
    if (jockeyPicks.count == 0) return nullptr;
    return theWorldLists.foreignJockeyList[jockeyPicks.index[randomInt(jockeyPicks.count)]];
}

gc::trainer* racingRules::randomForeignTrainer(int nationality) {
    if (nationality < 1 || nationality > 8) return nullptr;
    if (trainerPicks.nationality != nationality)
        rebuild(trainerPicks, theWorldLists.foreignTrainerList, nationality, false);
    if (trainerPicks.count == 0) return nullptr;
    return theWorldLists.foreignTrainerList[trainerPicks.index[randomInt(trainerPicks.count)]];
}

// Sets nationality back to 0, which no accepted request equals, so the next pick scans the lists
// again. Old positions could otherwise point at entries that were replaced or removed.
void racingRules::clearForeignPicks() {
    jockeyPicks = {};
    trainerPicks = {};
}
