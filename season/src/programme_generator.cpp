/*
 * Keeps the window of coming race days filled and makes its first day ready to run. rollProgramme
 * fills an empty window or tops it up while the season lasts, and buildProgrammeDay makes each new
 * day: it counts the eligible horses, then for each meeting picks the course, sets the going and
 * builds the races. The going passes through theMeetingGoingTable, under the meeting's number.
 * Only the first day of the window gets its jockeys confirmed, stalls drawn, tactics chosen and
 * races priced.
 */
#include "season/programme_generator.h"

#include "util/random.h"
#include "world/bookmaker.h"
#include "world/course.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/jockey.h"
#include "world/race_programme.h"
#include "world/racing_rules.h"
#include "world/season_table.h"
#include "world/trainer.h"

namespace {

constexpr int ukRotation[114] = {
    7,  2,  18, 14, 27, 31, 3,  29, 6,  5,  11, 30, 23, 33, 28, 26, 9,  24, 4,  16, 10, 36, 7,
    15, 1,  35, 12, 34, 18, 33, 20, 2,  32, 22, 21, 29, 9,  20, 28, 3,  25, 10, 29, 2,  17, 22,
    15, 35, 26, 13, 16, 34, 33, 19, 23, 8,  14, 31, 18, 14, 27, 31, 3,  29, 6,  5,  36, 30, 23,
    33, 28, 26, 9,  24, 4,  16, 10, 7,  15, 12, 35, 12, 34, 11, 18, 33, 20, 2,  32, 22, 21, 29,
    9,  20, 28, 3,  25, 10, 29, 2,  17, 5,  15, 35, 26, 13, 16, 34, 33, 19, 23, 8,  14, 31};
constexpr int ukJumpsCourses[16] = {65, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64};
constexpr int ukAllWeatherCourses[5] = {18, 29, 33, 16, 36};
constexpr int usaRotation[33] = {44, 4,  5,  53, 36, 9,  40, 11, 29, 15, 50, 17, 18, 19, 56, 21, 22,
                                 23, 52, 25, 26, 27, 12, 31, 32, 8,  38, 39, 10, 41, 58, 43, 3};
constexpr int australiaRotation[16] = {2, 4, 5, 10, 3, 1, 6, 8, 7, 9, 1, 3, 10, 9, 6, 2};

// The lists are read from their first entry at a day divisible by the
// list's length.
template <std::size_t N>
int rotationEntry(const int (&list)[N], int dayOfYear) {
    const int n = static_cast<int>(N);
    // In C++ the remainder of a negative number is negative, so the length is added and the
    // remainder taken again: -1 in a list of 16 gives 15.
    return list[((dayOfYear % n) + n) % n];
}

int dayOfYearOf(int runningDay) {
    // Days count from 1, so the shift by one makes 365 stay 365, while 366 becomes 1 and 0 becomes
    // 365.
    return ((runningDay - 1) % 365 + 365) % 365 + 1;
}

// Whether the window's next day still lies inside the season.
bool seasonGoesOn(int daysHeld) {
    const int start = theSeasonTable.seasonStart();
    const int end = theSeasonTable.seasonEnd();
    // The running day number does not wrap at the year end: the test reads
    // today's day of the year.
    const int today = dayOfYearOf(theWorld.today);
    if (start <= end) return today + daysHeld < end;
    // Here the season runs across the year end. With start 300 and end 80, day 310 always passes;
    // day 60 with 10 days held gives 70 and passes, day 75 gives 85 and does not.
    return today >= start || today + daysHeld < end;
}

// Meetings and races count from 1, and those that are missing are passed over, so visit always
// gets real objects.
template <typename F>
void forEachRace(day& d, F&& visit) {
    for (int m = 1; m <= d.meetingCount; ++m) {
        const meeting* mt = d.getMeeting(m);
        for (int r = 1; mt != nullptr && r <= mt->raceCount; ++r)
            if (raceDetails* race = d.getRace(m, r)) visit(*mt, *race);
    }
}

}  // namespace

void rollProgramme() {
    raceProgramme& programme = theWorld.programme;
    if (programme.dayCount() == 0) {
        for (int row = 1; programme.dayCount() < raceProgramme::maxDays; ++row) {
            programme.updateDaysFrom(1);
            programme.addDay(buildProgrammeDay(row));
        }
    } else if (seasonGoesOn(programme.dayCount())) {
        // Each day is built for the row it will take. The window normally
        // lacks only its last day; one that shrank after the season's end
        // and was not yet empty when the next season started (a season
        // across the year end) lacks several, and is filled to its length.
        while (programme.dayCount() < raceProgramme::maxDays)
            programme.addDay(buildProgrammeDay(programme.dayCount() + 1));
    }
    programme.updateDaysFrom(1);
    // pToday points at a day owned by the programme, so it is set afresh once the days have been
    // moved and added. It is null when the programme is empty.
    theWorld.pToday = programme.getDay(1);
    if (theWorld.pToday == nullptr) return;
    day& today = *theWorld.pToday;
    // The order matters: tactics are stored by runner number and depend on the jockey, so they
    // follow the confirming of jockeys and the sort by weight.
    today.confirmJockeys(1);
    today.sortRacesByWeight();
    drawStalls(today);
    computerRidingTactics(today);
    today.priceRaces();
}

// The day is not added here; the caller owns it and puts it into the programme.
std::unique_ptr<day> buildProgrammeDay(int row) {
    const int dayOfYear = racingRules::rowToDayOfYear(row);
    const int meetings = theWorld.showcaseRaces.hasForeignRaceOnDay(dayOfYear, 1) ? 2 : 1;
    auto d = std::make_unique<day>();
    d->clear();
    eligibleHorseTally tally;
    // Counted once, then shared by all the day's meetings.
    countEligibleHorses(tally, *d);
    for (int m = 1; m <= meetings; ++m) {
        raceTemplate t;
        // The course comes first, because setMeetingGoing looks up the going by t.courseId.
        t.courseId = meetingCourse(dayOfYear, m);
        setMeetingGoing(*d, m, row, t);
        buildMeetingRaces(m, *d, t, row, tally);
        if (const meeting* mt = d->getMeeting(m))
            d->setGoingReading(m, racingRules::goingReading(mt->mainGoing));
    }
    return d;
}

int meetingCourse(int dayOfYear, int meetingNumber) {
    const int showcase = theWorld.showcaseRaces.findRace(dayOfYear, 0, meetingNumber, nullptr, 0);
    // Only the first meeting goes to the showcase course; a second one takes its course from the
    // rotation.
    const bool showcaseMeeting = showcase != 0 && meetingNumber == 1;
    switch (theWorld.schedule) {
        case 2:
            return showcaseMeeting ? showcase : rotationEntry(usaRotation, dayOfYear);
        case 3:
            return showcaseMeeting ? showcase : rotationEntry(australiaRotation, dayOfYear);
        default:
            break;
    }
    int windowStart = theSeasonTable.seasonStartFor(0);
    const int windowEnd = theSeasonTable.seasonEndFor(0);
    // Without jumps racing the window for ukRotation opens eight days later.
    if (!theWorld.jumpsRacing) windowStart += 8;
    const bool inWindow = dayOfYear >= windowStart && dayOfYear <= windowEnd;
    if (inWindow || showcase != 0)
        return showcaseMeeting ? showcase : rotationEntry(ukRotation, dayOfYear);
    // Outside the window two days in three go to a jumps course: day 20 reads entry 4, course 53.
    // Day 21 divides by 3 and falls through to the all-weather list, entry 1, course 29. Without
    // jumps racing all such days use that list.
    if (theWorld.jumpsRacing && dayOfYear % 3 != 0) return rotationEntry(ukJumpsCourses, dayOfYear);
    return rotationEntry(ukAllWeatherCourses, dayOfYear);
}

void setMeetingGoing(day& /*d*/, int meetingNumber, int row, raceTemplate& t) {
    if (meetingNumber < 1 || meetingNumber > 3) return;
    const int dayOfYear = racingRules::rowToDayOfYear(row);
    const int previous = theWorld.programme.previousDayGoing(row, t.courseId);
    int main = day::meetingGoing(dayOfYear, t.courseId, previous);
    // A going of 8 is not kept as the result but replaced by the day's all-weather going.
    if (main == 8) main = day::allWeatherGoing(dayOfYear);
    int linked = main;
    const course* c = racingRules::getCourse(t.courseId, 0);
    const course* second = c != nullptr ? c->getLayout(1) : nullptr;
    if (second != nullptr && second != c) {
        if (second->kind() != 0) {
            // One time in eight a going of 2 to 6 is moved by -1, 0 or 1, so the linked going
            // stays within 1 to 7.
            if (randomInt(8) == 0 && linked >= 2 && linked <= 6) linked += randomInt(3) - 1;
        } else if (second->isAllWeather()) {
            linked = day::allWeatherGoing(dayOfYear);
        } else if (!racingRules::isAllWeatherGoing(main)) {
            linked = main;  // a turf layout beside a turf course shares its going
        } else {
            linked = 4;  // a turf layout beside an all-weather track: good going
        }
    }
    theMeetingGoingTable[static_cast<std::size_t>(meetingNumber)] = {main, linked, 0};
}

void countEligibleHorses(eligibleHorseTally& tally, const day& /*d*/) {
    tally.clear();
    for (int id = 1; id <= gameWorld::lastHorse; ++id) {
        const gc::horse* h = theWorld.horses[static_cast<std::size_t>(id)];
        if (h == nullptr) continue;
        // A two-year-old is counted in groups 0 and 4, a four-year-old in 3 and 4; group 4 takes
        // in every eligible horse. The same horse counts once for each race type and discipline it
        // may run in.
        const int group = h->age == 2 ? 0 : h->age == 3 ? 1 : 3;
        for (int discipline = 0; discipline <= 1; ++discipline) {
            for (int type = 1; type <= racingRules::raceTypeCount; ++type) {
                if (!day::isEligible(*h, type, discipline)) continue;
                ++tally.counts[discipline][group][type];
                if (group == 1) ++tally.counts[discipline][2][type];
                ++tally.counts[discipline][4][type];
            }
        }
    }
}

void drawStalls(day& d) {
    forEachRace(d, [](const meeting&, raceDetails& race) { day::drawStalls(race.runners, race); });
}

void computerRidingTactics(day& d) {
    forEachRace(d, [](const meeting& mt, raceDetails& race) {
        const course* c = racingRules::getCourse(mt.courseId, race.layout);
        const int kind = c != nullptr ? c->kind() : 0;
        for (int i = 1; i <= race.runners; ++i) {
            const gc::horse* h = race.pHorseRef[i];
            const gc::trainer* t = h != nullptr ? h->pTrainer : nullptr;
            if (t == nullptr || t->isPlayer) {
                // Runners of human players, and those without a trainer, get 0 and no computed
                // tactic.
                race.tactic[i] = 0;
                continue;
            }
            const int instruction =
                t->chooseRidingTactic(h->runningStyle, race.raceType, race.prize);
            const gc::jockey* j = race.pJockeyRef[i];
            // The trainer's instruction is only the starting point: a jockey may turn it into
            // another tactic, given the horse, distance and kind of course. Without a jockey it
            // stands as it is.
            race.tactic[i] = static_cast<std::uint8_t>(
                j != nullptr ? j->chooseTactic(instruction, h, race.distance, kind) : instruction);
        }
    });
}
