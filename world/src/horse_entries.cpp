// A horse's entries in the races of the programme window.

#include <vector>

#include "world/game_world.h"
#include "world/horse.h"
#include "world/race_programme.h"
#include "world/racing_rules.h"

namespace gc {

namespace {

// Keeps a horse's race entries as three parallel arrays, used from slot 1 to entryCount and sorted
// by day in the season, so the last slot holds the latest entry. Adding and removing here touch
// only the horse's own list. Withdrawing goes through the race programme instead: the affected
// entries are first copied out as day, meeting and race, then each is taken out of its race, and
// fillRace is called for that race.
struct entryRef {
    int day = 0;
    int meeting = 0;
    int race = 0;
};

void removeAt(horse& h, int position) {
    for (int i = position; i < h.entryCount; ++i) {
        h.entryDay[i] = h.entryDay[i + 1];
        h.entryMeeting[i] = h.entryMeeting[i + 1];
        h.entryRace[i] = h.entryRace[i + 1];
    }
    // After the shift the old last slot is surplus. It is cleared before the count drops, so
    // position must lie between 1 and entryCount.
    h.entryDay[h.entryCount] = 0;
    h.entryMeeting[h.entryCount] = 0;
    h.entryRace[h.entryCount] = 0;
    --h.entryCount;
}

// Withdraws the horse from each collected entry; each withdrawal can change
// the list, so the entries are gathered before any is withdrawn.
void withdrawFrom(horse& h, const std::vector<entryRef>& entries) {
    for (const entryRef& e : entries) {
        const int row = racingRules::dayToRow(e.day);
        if (theWorld.programme.removeHorseFromRace(row, e.meeting, e.race, &h))
            fillRace(row, e.meeting, e.race);
    }
}

std::vector<entryRef> entriesAfterToday(const horse& h, bool ordinaryOnly) {
    std::vector<entryRef> found;
    for (int i = 1; i <= h.entryCount; ++i) {
        const int row = racingRules::dayToRow(h.entryDay[i]);
        // Row 1 is today, so today's entry and anything before it stay.
        if (row <= 1) continue;
        if (ordinaryOnly) {
            const raceDetails* race =
                theWorld.programme.getRace(row, h.entryMeeting[i], h.entryRace[i]);
            // A race the programme cannot find counts as ordinary, so its entry is still
            // collected.
            if (race != nullptr && race->showcaseNumber != 0) continue;
        }
        found.push_back({h.entryDay[i], h.entryMeeting[i], h.entryRace[i]});
    }
    return found;
}

}  // namespace

// Fails without a change when the list is full. Duplicates are not checked, and removeEntry takes
// out just the first match.
bool horse::addEntry(int day, int meeting, int race) {
    if (entryCount >= maxEntries) return false;
    ++entryCount;
    entryDay[entryCount] = day;
    entryMeeting[entryCount] = static_cast<std::uint8_t>(meeting);
    entryRace[entryCount] = static_cast<std::uint8_t>(race);
    if (entryCount > 1) sortEntries();
    return true;
}

bool horse::removeEntry(int day, int meeting, int race) {
    for (int i = 1; i <= entryCount; ++i) {
        if (entryDay[i] == day && entryMeeting[i] == meeting && entryRace[i] == race) {
            removeAt(*this, i);
            return true;
        }
    }
    return false;
}

void horse::sortEntries() {
    for (int pass = 1; pass < entryCount; ++pass) {
        for (int i = 1; i < entryCount; ++i) {
            // The comparison is strict, so entries with equal season days keep the order in which
            // they were added.
            if (racingRules::daysSinceSeasonStart(entryDay[i]) >
                racingRules::daysSinceSeasonStart(entryDay[i + 1])) {
                std::swap(entryDay[i], entryDay[i + 1]);
                std::swap(entryMeeting[i], entryMeeting[i + 1]);
                std::swap(entryRace[i], entryRace[i + 1]);
            }
        }
    }
}

void horse::dropEntriesUpTo(int day) {
    // Entries keep the day of the year. Australia's season crosses the year
    // end and is ordered by the season; elsewhere the running day keeps
    // counting past day 365, so the entry's day is compared across the year end.
    const int stored = racingRules::rowToDayOfYear(day - theWorld.today + 1);
    const bool australia = theWorld.schedule == 3;
    int i = 1;
    while (i <= entryCount) {
        const bool earlier = australia ? racingRules::isEarlierDay(day, entryDay[i])
                                       : racingRules::daysBetween(day, entryDay[i]) < 0;
        // After a removal the next entry has moved into slot i, so i advances only when the entry
        // is kept.
        if (entryDay[i] == stored || earlier)
            removeAt(*this, i);
        else
            ++i;
    }
}

bool horse::isEnteredOnDay(int row) const {
    const int wanted = racingRules::rowToDayOfYear(row);
    for (int i = 1; i <= entryCount; ++i)
        if (entryDay[i] == wanted) return true;
    return false;
}

int horse::daysFromLastEntry(int day) const {
    if (entryCount == 0) return -1;
    constexpr int yearLength = 365;
    const int last = entryDay[entryCount];
    const int gap = day - last;
    // A gap of up to 91 days either way is returned with its sign. A larger one is taken to cross
    // the year end: day 5 with a last entry on day 360 gives 365 + 5 - 360 = 10.
    if (gap <= yearLength / 4 && gap >= -yearLength / 4) return gap;
    return day < last ? yearLength + day - last : yearLength + last - day;
}

// The outputs come as day, race, meeting, while addEntry and removeEntry take the meeting before
// the race. On false they are left untouched.
bool horse::getEntry(int position, int& day, int& race, int& meeting) const {
    if (position <= 0 || position > entryCount) return false;
    day = entryDay[position];
    race = entryRace[position];
    meeting = entryMeeting[position];
    return true;
}

bool horse::lastEntry(int& day, int& race, int& meeting) const {
    return getEntry(entryCount, day, race, meeting);
}

void horse::withdrawFutureEntries() {
    withdrawFrom(*this, entriesAfterToday(*this, false));
}

void horse::withdrawOrdinaryEntries() {
    withdrawFrom(*this, entriesAfterToday(*this, true));
}

// Rows count from today, so the day itself is not needed.
bool horse::clearEntriesForTarget(int /*today*/, int row, int span) {
    // With row 10 and span 3, entries from row 8 onwards are collected, including those after row
    // 10.
    const int firstRow = row - span + 1;
    std::vector<entryRef> found;
    for (int i = 1; i <= entryCount; ++i) {
        const int entryRow = racingRules::dayToRow(entryDay[i]);
        if (entryRow < firstRow) continue;
        // A horse already entered on the target row makes the call fail. Nothing has been
        // withdrawn by then, because withdrawals wait until the loop is done.
        if (entryRow == row) return false;
        found.push_back({entryDay[i], entryMeeting[i], entryRace[i]});
    }
    withdrawFrom(*this, found);
    return true;
}

}  // namespace gc
