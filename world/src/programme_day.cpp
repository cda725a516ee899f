/*
 * Builds and queries one day of the race programme: its meetings, their races and the runners in
 * them. addRace turns a template into a race, opening a meeting the first time a course appears.
 * Meetings and races are numbered from 1, and the day owns them through unique_ptr, so pointers
 * handed out die with destroyMeetings. The going, an integer scale, is drawn at random by season
 * and previous state, and further helpers draw stalls and order runners by weight.
 */
#include "world/programme_day.h"

#include <algorithm>

#include "util/random.h"
#include "world/course.h"
#include "world/fatal_error.h"
#include "world/game_world.h"

// Indexed by meeting number from 1, so entry 0 is not read here. addRace uses it when its caller
// gives no going, so it must be filled before then.
std::array<meetingGoingRow, 4> theMeetingGoingTable{};

namespace {

// Looks up the main layout only; null for an id outside 1 to lastCourse, which callers must
// handle.
const course* currentCourse(int courseId) {
    if (courseId < 1 || courseId > gameWorld::lastCourse) return nullptr;
    return theWorld.courses[0][static_cast<std::size_t>(courseId)];
}

// True with chance 1 in n, taking randomInt(n) as an even draw from 0 to n - 1. The ranges noted
// below rest on the same reading.
bool oneIn(int n) {
    return randomInt(n) == 0;
}

// The season's thirds for the going: early before this day, middle up to the
// next bound.
int earlyBound() {
    return theWorld.schedule == 3 ? 180 : 100;
}

}  // namespace

void day::destroyMeetings() {
    for (auto& m : meetings) m.reset();
    meetingCount = 0;
}

// Besides adding the race, this writes the going it chose back into the template. The race
// returned belongs to the meeting.
raceDetails* day::addRace(raceTemplate& t, int year, int dayValue, int going) {
    meeting* m = nullptr;
    // A course has at most one meeting a day, so its later races join the one already open.
    for (int i = 1; i <= meetingCount; ++i) {
        if (meetings[i]->courseId == t.courseId) {
            m = meetings[i].get();
            break;
        }
    }
    if (m == nullptr) {
        if (meetingCount >= maxMeetings) fatalError("day::addRace  Too many meetings");
        ++meetingCount;
        meetings[meetingCount] = std::make_unique<meeting>();
        m = meetings[meetingCount].get();
        m->courseId = t.courseId;
        m->nextRace = 1;
        // Counts the race that is stored at the end of this method; the other branch does the same
        // by incrementing.
        m->raceCount = 1;
        // A nonzero going applies to both layouts; zero takes each layout's own value from the
        // table.
        if (going != 0) {
            m->mainGoing = going;
            m->linkedGoing = going;
        } else {
            m->mainGoing = theMeetingGoingTable[static_cast<std::size_t>(meetingCount)].mainGoing;
            m->linkedGoing =
                theMeetingGoingTable[static_cast<std::size_t>(meetingCount)].linkedGoing;
        }
    } else {
        if (m->raceCount >= meeting::maxRaces) fatalError("day::addRace  To many races");
        ++m->raceCount;
    }

    auto race = std::make_unique<raceDetails>();
    raceDetails& r = *race;
    // Clamped because the runner arrays are filled from slot 1 up to this number.
    r.runners = std::clamp(t.runners, 0, maxRunners);
    std::copy(std::begin(t.ageFlags), std::end(t.ageFlags), r.ageFlags);
    std::copy(std::begin(t.sexFlags), std::end(t.sexFlags), r.sexFlags);
    r.raceType = t.raceType;
    r.showcaseNumber = t.showcaseNumber;
    r.featureFlag = t.featureFlag;
    r.drawBiasReach = t.drawBiasReach;
    r.drawBiasStrength = t.drawBiasStrength;
    r.drawBiasSide = t.drawBiasSide;
    r.prize = t.prize;
    r.distance = t.distance;
    r.year = year;
    r.day = dayValue - 1;
    r.bookPercentage = 0;

    r.layout = t.layout;
    // The going must be settled before the next step, because on a course of kind 0 it decides
    // which layout is used, replacing the template's choice.
    t.going = t.layout == 0 ? m->mainGoing : m->linkedGoing;
    const course* c = currentCourse(t.courseId);
    if (c != nullptr && c->kind() == 0) r.layout = c->useLinkedLayout(t.going) ? 1 : 0;

    for (int i = 1; i <= r.runners; ++i) {
        r.pHorseRef[i] = t.horses[i];
        r.pJockeyRef[i] = t.jockeys[i];
        r.weight[i] = 0;
        r.tactic[i] = 0;
    }
    // Every runner slot starts with the temperament of a horse not yet assessed.
    for (int i = 1; i <= maxRunners; ++i) r.raceDayTemperament[i] = 5;

    m->races[m->raceCount] = std::move(race);
    m->lastRaceAdded = m->raceCount;
    return m->races[m->raceCount].get();
}

meeting* day::getMeeting(int meetingNumber) const {
    if (meetingNumber < 1 || meetingNumber > meetingCount) return nullptr;
    return meetings[meetingNumber].get();
}

// The number checks come first because slots above raceCount hold no race.
raceDetails* day::getRace(int meetingNumber, int raceNumber) const {
    const meeting* m = getMeeting(meetingNumber);
    if (m == nullptr || raceNumber < 1 || raceNumber > m->raceCount) return nullptr;
    return m->races[raceNumber].get();
}

void day::setGoingReading(int meetingNumber, int reading) {
    if (meeting* m = getMeeting(meetingNumber)) m->goingReading = reading;
}

// Results run from 1 to 7, with 8 kept for all-weather courses. A nonzero previousGoing makes the
// new value drift from the old one; otherwise the season decides, except for certain foreign
// countries.
int day::meetingGoing(int dayOfYear, int courseId, int previousGoing) {
    const course* c = currentCourse(courseId);
    if (c != nullptr && c->isAllWeather()) return 8;

    if (previousGoing != 0) {
        // Half the time nothing changes. Otherwise two draws in three move by at most 1 and the
        // rest by at most 2, so from 4 the result lies between 2 and 6.
        if (oneIn(2)) return previousGoing;
        int g = previousGoing;
        if (!oneIn(3)) {
            g += randomInt(3) - 1;
        } else {
            g += randomInt(5) - 2;
        }
        // Keeps a drift at either end on the scale: 7 plus 2 gives 9, which becomes 7.
        return std::clamp(g, 1, 7);
    }

    if (c != nullptr && c->isForeign()) {
        const int country = c->country();
        if (country == 2 || country == 3 || country == 4 || country == 7 || country == 8) {
            // Gives 4 to 6 four times in five, otherwise 4 to 7, whatever the season. Other
            // foreign countries fall through to the seasonal draw.
            return !oneIn(5) ? 4 + randomInt(3) : 4 + randomInt(4);
        }
    }

    const int middleBound = theWorld.schedule == 2 ? 310 : 280;
    // Each oneIn is reached only if the earlier ones did not return, so the odds multiply: the
    // plain 2 to 4 draw is used 5/6 x 2/3 = 5/9 of the time.
    if (dayOfYear < earlyBound()) {
        if (oneIn(6)) return 1 + randomInt(4);
        if (!oneIn(3)) return 2 + randomInt(3);
        return !oneIn(5) ? 2 + randomInt(4) : 2 + randomInt(5);
    }
    // The upper bound is inclusive, unlike the early one: with a bound of 280, day 280 is still
    // middle and 281 is late. Two draws in three give 4 or 5, and the rest spread wider.
    if (dayOfYear <= middleBound) {
        if (!oneIn(3)) return 4 + randomInt(2);
        if (oneIn(5)) return 4 + randomInt(4);
        if (!oneIn(3)) return 3 + randomInt(5);
        return 2 + randomInt(6);
    }
    if (oneIn(7)) return 1 + randomInt(5);
    if (oneIn(2)) return 3 + randomInt(3);
    return 1 + randomInt(6);
}

// Uses a separate set of values, 8 to 10. The middle period splits evenly between 9 and 8; outside
// it 8 dominates and 10 is the exception. Its end differs from the one in meetingGoing for
// schedules other than 3.
int day::allWeatherGoing(int dayOfYear) {
    const bool australia = theWorld.schedule == 3;
    if (dayOfYear < earlyBound()) return !oneIn(4) ? 8 : 10;
    if (dayOfYear <= (australia ? 280 : 210)) return oneIn(2) ? 9 : 8;
    return !oneIn(10) ? 8 : 10;
}

void day::drawStalls(int runners, raceDetails& race) {
    const int n = std::clamp(runners, 0, maxRunners);
    // Starting from 1 to n and only swapping keeps every stall number used exactly once.
    for (int i = 1; i <= n; ++i) race.draw[i] = static_cast<std::uint8_t>(i);
    for (int i = 1; i <= n; ++i) {
        const int j = 1 + randomInt(n);
        if (j != i) std::swap(race.draw[i], race.draw[j]);
    }
}

void day::sortRunnersByWeight(raceDetails& race) {
    const int n = std::clamp(race.runners, 0, maxRunners);
    // Sorts on weight less shortfall, so 135 with a shortfall of 7 counts as 128 and goes below a
    // plain 130.
    auto carried = [&race](int i) { return race.weight[i] - race.shortfall[i]; };
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int i = 1; i < n; ++i) {
            // The strict comparison leaves ties in their order; swapping equals would keep the
            // outer loop running for ever. swapRunners must move weight and shortfall together for
            // the same reason.
            if (carried(i) < carried(i + 1)) {
                race.swapRunners(i, i + 1);
                swapped = true;
            }
        }
    }
}

void day::sortRacesByWeight() {
    for (int m = 1; m <= meetingCount; ++m) {
        for (int r = 1; r <= meetings[m]->raceCount; ++r)
            sortRunnersByWeight(*meetings[m]->races[r]);
    }
}

// Returns 0 when the horse is not found, which is free because slots start at 1. A null h matches
// the first slot without a horse.
int day::runnerIndexOf(const raceDetails& race, const gc::horse* h) {
    for (int i = 1; i <= std::min(race.runners, maxRunners); ++i) {
        if (race.pHorseRef[i] == h) return i;
    }
    return 0;
}
