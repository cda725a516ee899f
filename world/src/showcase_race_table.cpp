/*
 * Keeps the feature races of three schedules, one block each, and answers questions about them by
 * race number. Races are appended from slot 1 and keep their order, which the day searches and the
 * numbering within a meeting build on. Lookups go through blockFor, which takes schedule 0 as the
 * one being played in theWorld, and the field getters then bring the race number into range with
 * clampRace. Fill a block meeting by meeting, in programme order, before reading it.
 */
#include "world/showcase_race_table.h"

#include <cstring>

#include "world/course.h"
#include "world/game_world.h"

showcaseRaceTable::showcaseRaceTable() = default;

// Schedule 0 clears all three blocks. A fresh block has to replace the old one before a schedule
// is filled anew, as adding only appends.
void showcaseRaceTable::clearRegion(int schedule) {
    for (int s = 1; s <= 3; ++s)
        if (schedule == 0 || schedule == s) blocks[s] = block{};
}

// Null for a schedule outside 1 to 3, including a world without a valid one; the callers turn that
// into 0, false or an empty text.
const showcaseRaceTable::block* showcaseRaceTable::blockFor(int schedule) const {
    if (schedule == 0) schedule = theWorld.schedule;
    return (schedule >= 1 && schedule <= 3) ? &blocks[schedule] : nullptr;
}

// A number out of range means the last race, not an error. In an empty block this gives slot 0,
// which addShowcaseRace never fills.
int showcaseRaceTable::clampRace(const block& b, int n) const {
    return (n < 1 || n > b.count) ? b.count : n;
}

int showcaseRaceTable::count(int schedule) const {
    const block* b = blockFor(schedule);
    return b != nullptr ? b->count : 0;
}

// Every refusal comes before the first write, so a false result leaves the block as it was. Names
// may have up to 30 characters.
bool showcaseRaceTable::addShowcaseRace(int schedule, const char* name, int type, int furlongs,
                                        const std::uint8_t ageFlags[4],
                                        const std::uint8_t sexFlags[5], int prize,
                                        std::uint8_t featureFlag,
                                        const std::int32_t qualifiers[qualifierBlock], int courseId,
                                        std::uint8_t layout, int day, int key, int raceNumber) {
    if (schedule < 1 || schedule > 3 || name == nullptr) return false;
    block& b = blocks[schedule];
    if (b.count >= capacity || std::strlen(name) > 30) return false;

    int number = raceNumber;
    const int last = b.count;
    // A race on the same day and course as the last one follows it on the card, and the raceNumber
    // passed in is ignored. Only the last race is compared, so a meeting's races have to be added
    // one after another.
    if (last > 0 && b.day[last] == day && b.courseId[last] == courseId) {
        number = b.raceNumber[last] + 1;
        if (number > maxRaceNumber) {
            // Make room at the end of the meeting by moving the day's earlier
            // races one place up the card. A day and course that already fill
            // every place would push the first race off the card: refuse it.
            int first = last;
            while (first > 1 && b.day[first - 1] == day && b.courseId[first - 1] == courseId)
                --first;
            if (b.raceNumber[first] - 1 < 1) return false;
            // Read before the loop lowers it. If the limit were 7, races at 6 and 7 would move to
            // 5 and 6 and the new one take 7.
            number = b.raceNumber[last];
            for (int i = last; i >= first; --i) --b.raceNumber[i];
        }
    }

    const int n = b.count + 1;
    std::memcpy(b.name[n], name, std::strlen(name) + 1);
    b.layout[n] = layout;
    b.day[n] = day;
    b.key[n] = key;
    b.courseId[n] = courseId;
    b.raceNumber[n] = number;
    for (int i = 0; i < 5; ++i) b.sexFlags[i][n] = sexFlags[i];
    for (int i = 0; i < 4; ++i) b.ageFlags[i][n] = ageFlags[i];
    b.distance[n] = furlongs;
    b.prize[n] = prize;
    b.featureFlag[n] = featureFlag;
    for (int i = 0; i < qualifierBlock; ++i) b.qualifiers[n][i] = qualifiers[i];
    b.raceType[n] = type;
    b.count = n;
    return true;
}

const char* showcaseRaceTable::raceName(int n, int schedule) const {
    const block* b = blockFor(schedule);
    return b != nullptr ? b->name[clampRace(*b, n)] : "";
}

int showcaseRaceTable::raceType(int n, int schedule) const {
    const block* b = blockFor(schedule);
    return b != nullptr ? b->raceType[clampRace(*b, n)] : 0;
}

int showcaseRaceTable::raceDay(int n, int schedule) const {
    const block* b = blockFor(schedule);
    return b != nullptr ? b->day[clampRace(*b, n)] : 0;
}

int showcaseRaceTable::raceCourse(int n, int schedule) const {
    const block* b = blockFor(schedule);
    return b != nullptr ? b->courseId[clampRace(*b, n)] : 0;
}

int showcaseRaceTable::raceNumber(int n, int schedule) const {
    const block* b = blockFor(schedule);
    return b != nullptr ? b->raceNumber[clampRace(*b, n)] : 0;
}

std::uint8_t showcaseRaceTable::raceLayout(int n, int schedule) const {
    const block* b = blockFor(schedule);
    return b != nullptr ? b->layout[clampRace(*b, n)] : 0;
}

// Counts the unbroken run that starts at the first match. With matches in slots 4, 5 and 7 the
// answer is 2, so races of one day and key must stand side by side.
int showcaseRaceTable::racesOnDay(int day, int key, int schedule) const {
    const block* b = blockFor(schedule);
    if (b == nullptr) return 0;
    for (int i = 1; i <= b->count; ++i) {
        if (b->day[i] != day || b->key[i] != key) continue;
        int races = 0;
        while (i + races <= b->count && b->day[i + races] == day && b->key[i + races] == key)
            ++races;
        return races;
    }
    return 0;
}

// The first race found for the day and key decides for the whole day. Its course is looked up in
// row 0, the courses of the schedule being played, which is also the block searched.
bool showcaseRaceTable::hasForeignRaceOnDay(int day, int key) const {
    const block* b = blockFor(0);
    if (b == nullptr) return false;
    for (int i = 1; i <= b->count; ++i) {
        if (b->day[i] != day || b->key[i] != key) continue;
        const int id = b->courseId[i];
        if (id < 1 || id > gameWorld::lastCourse) return false;
        const course* c = theWorld.courses[0][id];
        return c != nullptr && c->isForeign();
    }
    return false;
}

int showcaseRaceTable::qualifierCount(int n) const {
    const block* b = blockFor(0);
    if (b == nullptr) return 0;
    // Element 0 of a qualifier row holds the number of entries, and the races follow from 1. A
    // count that does not fit the row is taken as none, which keeps qualifierRace inside it.
    const int count = b->qualifiers[clampRace(*b, n)][0];
    return (count >= 0 && count < qualifierBlock) ? count : 0;
}

int showcaseRaceTable::qualifierRace(int n, int k) const {
    const block* b = blockFor(0);
    if (b == nullptr || k < 1 || k > qualifierCount(n)) return 0;
    return b->qualifiers[clampRace(*b, n)][k];
}

// The qualifier calls always use the schedule being played. A race without qualifiers gives false.
bool showcaseRaceTable::hasQualifier(int n, int showcaseNumber) const {
    for (int k = 1; k <= qualifierCount(n); ++k)
        if (qualifierRace(n, k) == showcaseNumber) return true;
    return false;
}

bool addShowcaseRace(int schedule, const char* name, int type, int furlongs,
                     const std::uint8_t ageFlags[4], const std::uint8_t sexFlags[5], int prize,
                     std::uint8_t featureFlag,
                     const std::int32_t qualifiers[showcaseRaceTable::qualifierBlock], int courseId,
                     std::uint8_t layout, int day, int key, int raceNumber) {
    return theWorld.showcaseRaces.addShowcaseRace(schedule, name, type, furlongs, ageFlags,
                                                  sexFlags, prize, featureFlag, qualifiers,
                                                  courseId, layout, day, key, raceNumber);
}
