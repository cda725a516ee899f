/*
 * Builds, copies and resets horses and keeps their changing values within limits. Construction and
 * regenerate share one path, in which old form cards and race statistics go before new values are
 * generated. Ability moves between the horse's own minimum and maximum, and form figures are
 * edited in place as short fixed-size strings.
 */
#include "world/horse.h"

#include <cstring>

#include "util/random.h"
#include "util/text_format.h"
#include "world/form_card_list.h"
#include "world/game_text_table.h"
#include "world/game_world.h"
#include "world/pedigree_list.h"

namespace gc {

horse::horse(int seedBase, int seedOffsetValue, int homeScheduleValue) {
    seed = seedBase + seedOffsetValue;
    // Only the low eight bits are kept here, so an offset of 200 is stored as -56, while seed
    // holds the full sum.
    seedOffset = static_cast<std::int8_t>(seedOffsetValue & 0xff);
    homeSchedule = static_cast<std::uint8_t>(homeScheduleValue);
    regenerate(seedBase);
}

horse::~horse() = default;

void horse::kindName(char* buffer, std::size_t size) const {
    copyTextBounded(buffer, size, "Racehorse");
}

void horse::releasePedigree() {
    pPedigree.reset();
}
void horse::releaseFormCards() {
    pFormCards.reset();
}

void horse::regenerate(int seedBase) {
    releaseFormCards();
    clearRaceStats();
    generate(seedBase);
}

void horse::clearRaceStats() {
    for (int d = 0; d < 2; ++d) {
        // -1 means there has been no such run or win; dailyUpdate leaves it alone instead of
        // counting it up.
        ratingAtBigWin[d] = -1;
        daysSinceRun[d] = -1;
        daysSinceWin[d] = -1;
        earnings[d] = 0;
        earningsAll[d] = 0;
        wins[d] = 0;
        winsAll[d] = 0;
        runs[d] = 0;
        runsAll[d] = 0;
    }
}

void horse::clearEntriesAndStatistics() {
    entryCount = 0;
    std::memset(entryRace, 0, sizeof entryRace);
    std::memset(entryMeeting, 0, sizeof entryMeeting);
    std::memset(entryDay, 0, sizeof entryDay);
    for (int d = 0; d < 2; ++d) {
        for (auto& r : groupRecord[d]) r = {};
        listedRecord[d] = {};
        showcaseRecord[d] = {};
        showcaseHandicapRecord[d] = {};
    }
    std::memset(courseWins, 0, sizeof courseWins);
    std::memset(goingWins, 0, sizeof goingWins);
    for (auto& c : distanceStats) c = {};
    for (auto& c : goingStats) c = {};
    maidenFlags[0] = 1;
    maidenFlags[1] = 1;
}

void horse::copyValues(const horse& source) {
    age = source.age;
    id = source.id;
    seed = source.seed;
    nationality = source.nationality;
    // The cast limits the assignment to the horseFields part of the object.
    static_cast<horseFields&>(*this) = source;
}

// The source must be another horse, because this one's pedigree and cards are released before the
// source's are read. With withoutPedigree set, the horse ends up with no pedigree rather than its
// old one.
void horse::copyFrom(const horse& source, bool withoutPedigree) {
    lifeForm::copyFrom(source);
    releasePedigree();
    if (!withoutPedigree && source.pPedigree) pPedigree = source.pPedigree->copy();
    releaseFormCards();
    if (source.pFormCards) pFormCards = source.pFormCards->copy();
}

const char* horse::sexText() const {
    return gameText(616 + sex);
}

const char* horse::colouringText() const {
    return colouring <= 2 ? gameText(613 + colouring) : gameText(616);
}

// Keeps the minimum below the maximum: with a maximum of 70, raising 65 by 10 gives 69. The
// ability itself is not moved until addAbility next runs.
void horse::addMinAbility(int n) {
    abilityMin += n;
    if (abilityMin < 0) abilityMin = 0;
    if (abilityMin >= abilityMax) abilityMin = abilityMax - 1;
}

void horse::addMaxAbility(int n) {
    abilityMax += n;
    if (abilityMax > maxAbility) abilityMax = maxAbility;
    // Tested after the upper cap, so staying above the minimum wins: a minimum of 60 turns a
    // maximum of 55 into 61.
    if (abilityMax <= abilityMin) abilityMax = abilityMin + 1;
}

void horse::addAbility(int n) {
    ability += n;
    if (ability < abilityMin) ability = abilityMin;
    if (ability > abilityMax) ability = abilityMax;
}

void horse::resetEnergy() {
    // 7000 and 80 are also the ceilings that the daily work keeps to.
    energy = trainingLevel == 2 ? 6300 : trainingLevel == 3 ? 5250 : 7000;
    conditionLevel = 80;
}

// Unrated horses stay unrated, and an injured horse loses no points. The stored rating is held to
// 30 to 130 but the plain sum is returned: 128 plus 5 stores 130 and returns 133.
int horse::raiseRating(int points, int d) {
    const int rating = officialRating[d];
    if (rating == unrated) return unrated;
    if (injuryDays != 0 && points < 0) return rating;
    const int sum = rating + points;
    officialRating[d] = sum < 30 ? 30 : sum > 130 ? 130 : sum;
    return sum;
}

int horse::abilityClass(bool byRating) const {
    int k = ability > 83 ? 3 : ability < 56 ? 1 : 2;
    // A good rating lifts the class by one, up to 3: ability 50 is class 1, but at age 4 with a
    // rating of 90 it counts as 2.
    if (byRating && k < 3 && officialRating[0] > (age < 3 ? 70 : 85)) ++k;
    return k;
}

void horse::addFormFigure(int code, int jumps) {
    char* figures = jumps != 0 ? formFiguresJumps : formFiguresFlat;
    constexpr std::size_t capacity = sizeof formFiguresFlat - 1;
    std::size_t length = std::strlen(figures);
    if (length >= capacity) {
        // Moving length characters from the second one on takes the terminator along.
        std::memmove(figures, figures + 1, length);
        --length;
    }
    char added[12] = {};
    // Code 100 closes a season: "12" becomes "12-", a second close makes it "12/" and further ones
    // change nothing. An empty string gets no separator.
    if (code == 100) {
        if (length == 0) return;
        if (figures[length - 1] == '-') {
            figures[length - 1] = '/';
            return;
        }
        if (figures[length - 1] == '/') return;
        added[0] = '-';
    } else if (code >= 101 && code <= 105) {
        added[0] = "dwFPB"[code - 101];
    } else {
        formatTextBounded(added, sizeof added, "%d", code);
    }
    // A code of several digits must still leave at most eight characters.
    const std::size_t extra = std::strlen(added);
    // Seven figures and a code of 12 would make nine characters, so the oldest figure is dropped
    // first.
    while (length + extra > capacity) {
        std::memmove(figures, figures + 1, length);
        --length;
    }
    std::memcpy(figures + length, added, extra + 1);
}

void horse::addSeasonSeparators() {
    addFormFigure(100, 0);
    addFormFigure(100, 1);
}

void horse::ageOneYear() {
    // The age rises first, so a filly turns mare on reaching 5 and a colt turns entire horse on
    // reaching 4.
    age += 1;
    addSeasonSeparators();
    if (sex == filly && age > 4) {
        sex = mare;
    } else if (sex == colt && age > 3) {
        sex = entireHorse;
    }
}

// Aptitudes are held in quarter furlongs and rounded to the nearest furlong, halves upward: 49
// gives 12 and 50 gives 13. A raw value of 0 asks for the horse's own stored aptitude.
int horse::aptitudeFurlongs(int d, int raw) const {
    if (d < 0 || d > 2) return 0;
    const int q = raw == 0 ? distanceAptitude[d] : raw;
    return q / 4 + (q % 4) / 2;
}

bool horse::isStayer() const {
    return aptitudeFurlongs(0, 0) > (theWorld.schedule == 1 ? 13 : 12);
}

}  // namespace gc
