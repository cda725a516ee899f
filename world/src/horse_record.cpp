// A horse's racing record: ratings, form figures and the form rating, class
// records and statistics, and the booking of a finished run.

#include <algorithm>
#include <cstring>

#include "util/random.h"
#include "util/text_format.h"
#include "world/form_card_list.h"
#include "world/game_text_table.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/racing_rules.h"
#include "world/trainer.h"

namespace gc {

namespace {

int clampRating(int value) { return std::clamp(value, 30, 130); }

// The streak of good runs counts wins only ("d" and a walk-over are wins
// too); a fall, a pulled-up or a brought-down run ends it.
bool isWinFigure(char c) { return c == '1' || c == 'd' || c == 'w'; }

// Dashes and slashes are separators inside a form string, not runs, so they carry no score.
bool isFigure(char c) { return c != '-' && c != '/' && c != '\0'; }

// Score of one figure: 9 - digit (a 0 scores -3), less 4.
int figureScore(char c) {
    int digit = 0;
    switch (c) {
        case 'B':
        case 'F': digit = 5; break;
        case 'P': digit = 0; break;
        case 'd': digit = 1; break;
        case 'w': digit = 4; break;
        default: digit = c >= '0' && c <= '9' ? c - '0' : 0;
    }
    // A '1' gives 8 - 4 = 4, a '9' gives 0 - 4 = -4, a fall (digit 5) gives 0, and 'P', which maps
    // to 0, gives the worst score, -7.
    return (digit == 0 ? -3 : 9 - digit) - 4;
}

void readRecord(const horseClassRecord& r, int& runs, int& wins, int& places) {
    runs = r.runs;
    wins = r.wins;
    places = r.places;
}

// Position 0 stands for unplaced here: it adds a run but neither a win nor a place.
void countRun(horseClassRecord& r, int position) {
    r.runs += 1;
    if (position == 1) r.wins += 1;
    if (position == 2 || position == 3) r.places += 1;
}

}  // namespace

// Takes points off, or adds them when points is negative. An unrated horse stays unrated, and an
// injured one cannot lose rating but may still gain it. The clamp holds the result in range: 32
// less 5 is stored as 30.
void horse::lowerRating(int points, int d) {
    if (officialRating[d] == unrated) return;
    if (injuryDays != 0 && points > 0) return;
    officialRating[d] = clampRating(officialRating[d] - points);
}

void horse::setRating(int value, int d) {
    // While the horse is injured a lower value is ignored, the same protection lowerRating gives.
    if (injuryDays != 0 && value < officialRating[d]) return;
    officialRating[d] = clampRating(value);
}

// Stores a rating for one code, or for both when d is neither 0 nor 1. A value of zero or less
// means unrated, and others are clamped, so the returned number can differ from the request: 20
// comes back as 30.
int horse::setOfficialRating(int value, int d, bool reset) {
    const int stored = value <= 0 ? unrated : clampRating(value);
    if (d == 0 || d == 1) {
        officialRating[d] = stored;
    } else {
        officialRating[1] = stored;
        officialRating[0] = stored;
    }
    if (reset) resetRecord();
    return stored;
}

// A day counter of -1 means the event has not happened. Cases 0 and 1 ask about runs under one
// code, 2 asks about a flat win rather than a run, and 3 needs both codes to be without a run.
bool horse::neverRan(int i) const {
    switch (i) {
        case 0:
        case 1: return daysSinceRun[i] == -1;
        case 2: return daysSinceWin[0] == -1;
        case 3: return daysSinceRun[0] == -1 && daysSinceRun[1] == -1;
        default: return false;
    }
}

int horse::daysSinceAnyRun() const {
    const int a = daysSinceRun[0];
    const int b = daysSinceRun[1];
    // If both counters are -1 this returns b, so -1 still means no run at all. Without these two
    // tests the minimum would let -1 beat a real day count.
    if (a == -1) return b;
    if (b == -1) return a;
    return std::min(a, b);
}

void horse::resetRecord() {
    injuryDays = 0;
    // Class records and statistics go; the race entries stay.
    const std::uint8_t count = entryCount;
    // The entries are copied aside before clearEntriesAndStatistics and put back afterwards, so
    // that call cannot cost the horse its bookings. The count and the three arrays belong together
    // and must be restored as a set.
    std::uint8_t races[sizeof entryRace];
    std::uint8_t meetings[sizeof entryMeeting];
    std::int32_t days[horseMaxEntries + 1];
    std::memcpy(races, entryRace, sizeof races);
    std::memcpy(meetings, entryMeeting, sizeof meetings);
    std::memcpy(days, entryDay, sizeof days);
    clearEntriesAndStatistics();
    entryCount = count;
    std::memcpy(entryRace, races, sizeof races);
    std::memcpy(entryMeeting, meetings, sizeof meetings);
    std::memcpy(entryDay, days, sizeof days);
    lastRaceDay = 0;
    runFlag = 0;
    formFiguresFlat[0] = '\0';
    formFiguresJumps[0] = '\0';
    clearRaceStats();
    if (pFormCards) pFormCards->clear();
}

// Adds up a weighted score of the latest three figures, the average of the whole string, and a
// trend with a winning-streak bonus. Flat form "21" works out as 11 for the weights, plus 2 for a
// short record, 3 for the average and 5 for the trend, giving 21.
int horse::formRating(int d) const {
    const char* figures = formFigures(d);
    const int length = static_cast<int>(std::strlen(figures));
    // With no figures the quality alone sets the rating, for instance 3 * 8 - 18 = 6. Returning
    // here also keeps the average below from dividing by zero.
    if (length == 0) return quality * 8 - 18;
    int sum = 0;
    int t = 0;
    int s[4] = {};
    for (int pos = length - 1; pos >= 0; --pos) {
        const char c = figures[pos];
        // A separator is not scored, but it still counts in the length and in the distance from
        // the end.
        if (!isFigure(c)) continue;
        const int n = figureScore(c);
        sum += n;
        const int back = length - pos;  // 1 the last character
        // The newest figure weighs 2, the one before 1.2 and the third 0.7, truncated after each
        // addition. For "21" the '1' scores 4 and makes t 8, then the '2' scores 3 and makes it
        // int(8 + 3.6) = 11.
        if (back == 1) t = t + 2 * n;
        if (back == 2) t = static_cast<int>(t + 1.2 * n);
        if (back == 3) t = static_cast<int>(t + 0.7 * n);
        if (back <= 3) s[back] = n;
    }
    const int average = sum / length;
    int trend = 0;
    if (length >= 2) {
        // s[1] is the newest score, so a rise from s[2] to s[1] is an improvement and earns 5,
        // while a decline costs 2. The older pair is compared likewise with the smaller steps 2
        // and 1. Equal scores change nothing.
        if (s[2] < s[1]) trend = 5;
        else if (s[1] < s[2]) trend = -2;
        if (length >= 3) {
            if (s[3] < s[2]) trend += 2;
            else if (s[2] < s[3]) trend -= 1;
        }
    }
    int run = 0;
    while (run < length && isWinFigure(figures[length - 1 - run])) ++run;
    // A streak of two or three wins adds 1, four to six adds 2, and seven or more adds 3. A single
    // win adds nothing here.
    if (run > 1) trend += run >= 7 ? 3 : run >= 4 ? 2 : 1;
    // A streak that fills the entire string earns two more, so "111" gets 1 + 2 = 3 from its
    // streak.
    if (run > 1 && run == length) trend += 2;
    // Short strings have fewer weighted figures to add up, so they are topped up by 4 less their
    // length: 3 for one character, 2 for two and 1 for three.
    int result = (length > 3 ? t : t - length + 4) + average + trend;
    // Foreign horses lose a third of a positive rating, so 10 becomes 7. A negative one is left
    // alone, since subtracting a third of it would raise it.
    if (isForeign() && result > 0) result -= result / 3;
    return result;
}

// Returns the lowest finishing digit found, with 10 standing both for a '0' and for no digit at
// all. Letters and separators are passed over, and a non-zero n keeps the scan to at most the last
// n characters.
int horse::bestFigure(int& length, int d, int n) const {
    // With d equal to 3 the better of the two codes is returned, but length reports the jumps
    // string; the flat length is dropped.
    if (d == 3) {
        int lengthFlat = 0;
        const int flat = bestFigure(lengthFlat, 0, n);
        const int jumps = bestFigure(length, 1, n);
        return std::min(flat, jumps);
    }
    const char* figures = formFigures(d);
    length = static_cast<int>(std::strlen(figures));
    const int first = n == 0 ? 1 : std::max(1, length - n);
    int best = 10;
    for (int pos = first; pos < length; ++pos) {
        const char c = figures[pos];
        if (c == '0') best = std::min(best, 10);
        else if (c >= '1' && c <= '9') best = std::min(best, c - '0');
    }
    return best;
}

// The last figure of either code is enough. A walk-over 'w' does not count here, although
// isWinFigure lets it extend a streak.
bool horse::wonLastTime() const {
    for (const char* figures : {formFiguresFlat, formFiguresJumps}) {
        const std::size_t length = std::strlen(figures);
        if (length > 0 && (figures[length - 1] == '1' || figures[length - 1] == 'd')) return true;
    }
    return false;
}

// Looks at the jumps string for 'F' alone, so a last figure of 'B' does not count as a fall.
bool horse::fellLastTime() const {
    const std::size_t length = std::strlen(formFiguresJumps);
    return length > 0 && formFiguresJumps[length - 1] == 'F';
}

int horse::formCardCount(int kind) const { return pFormCards ? pFormCards->count(kind) : 0; }

// A level from 1 to 3 reads that one record; another value, such as 0, asks for the sum over all
// three levels.
void horse::classRecord(int& runs, int& wins, int& places, int level, int d) const {
    if (level >= 1 && level <= 3) {
        readRecord(groupRecord[d][level], runs, wins, places);
        return;
    }
    runs = wins = places = 0;
    for (int i = 1; i <= 3; ++i) {
        runs += groupRecord[d][i].runs;
        wins += groupRecord[d][i].wins;
        places += groupRecord[d][i].places;
    }
}

void horse::listedRecordOf(int& runs, int& wins, int& places, int d) const {
    readRecord(listedRecord[d], runs, wins, places);
}

void horse::showcaseRecordOf(int& runs, int& wins, int& places, int d) const {
    readRecord(showcaseRecord[d], runs, wins, places);
}

void horse::showcaseHandicapRecordOf(int& runs, int& wins, int& places, int d) const {
    readRecord(showcaseHandicapRecord[d], runs, wins, places);
}

// Level 1 is the highest class, so searching upward returns the best level won. Zero means no
// group win, and inheritedAptitude relies on that when it compares the parents.
int horse::bestGroupWin(int d) const {
    for (int level = 1; level <= 3; ++level) {
        if (groupRecord[d][level].wins != 0) return level;
    }
    return 0;
}

// The first match decides, not the highest possible score, so the order of the tests is part of
// the result. A showcase place over jumps returns 20 even if the horse has also won at group level
// 1 on the flat.
int horse::prestigeScore() const {
    if (showcaseRecord[0].wins != 0) return 50;
    if (showcaseRecord[0].places != 0) return 38;
    if (showcaseRecord[1].wins != 0) return 30;
    if (showcaseRecord[1].places != 0) return 20;
    for (int i = 1; i <= 3; ++i) {
        // For levels 1, 2 and 3 a flat win gives 39, 26 and 13, a flat place 30, 20 and 10, a
        // jumps win 24, 16 and 8, and a jumps place 18, 12 and 6. One level is finished before the
        // next is looked at.
        if (groupRecord[0][i].wins != 0) return 52 - 13 * i;
        if (groupRecord[0][i].places != 0) return 40 - 10 * i;
        if (groupRecord[1][i].wins != 0) return 32 - 8 * i;
        if (groupRecord[1][i].places != 0) return 24 - 6 * i;
    }
    if (listedRecord[0].wins != 0) return 8;
    if (listedRecord[0].places != 0) return 5;
    if (showcaseHandicapRecord[0].wins != 0) return 4;
    if (showcaseHandicapRecord[0].places != 0) return 3;
    return 0;
}

// Adds the bonus for the best class the horse has contested and returns true if it found one.
// False tells classScore to go on to the listed and handicap records. The bonuses passed in are
// zero or negative, because a lower class score marks a stronger record.
bool horse::classBonus(int& accumulator, int winBonus, int placeBonus, int runBonus,
                       int d) const {
    if (showcaseRecord[d].wins != 0) {
        // A showcase result counts one and a half times, so a win bonus of -8 becomes -12.
        accumulator += winBonus + winBonus / 2;
        return true;
    }
    if (showcaseRecord[d].places != 0) {
        accumulator += placeBonus + placeBonus / 2;
        return true;
    }
    for (int i = 1; i <= 3; ++i) {
        const horseClassRecord& r = groupRecord[d][i];
        // Within a level a win outranks a place and a place outranks a mere run. The first level
        // with a result ends the search, so an unplaced run at level 1 hides a win at level 2.
        const int v = r.wins != 0 ? winBonus : r.places != 0 ? placeBonus : r.runs != 0 ? runBonus : 0;
        if (r.wins != 0 || r.places != 0 || r.runs != 0) {
            // The bonus shrinks as the level number grows. With -8 it comes to -10 at level 1, -6
            // at level 2 and -4 at level 3, each division truncating toward zero.
            accumulator += v / i + v / 3;
            return true;
        }
    }
    return false;
}

// Rates the horse's class record for a kind of race, from 1 for the strongest to 10 for nothing of
// note. Showcase and group results are tried first, then listed ones, then showcase handicaps.
int horse::classScore(int raceType, int /*showcaseNumber*/, int d) const {
    const horseClassRecord& listed = listedRecord[d];
    const horseClassRecord& handicap = showcaseHandicapRecord[d];
    int score = 10;
    switch (raceType) {
        case 1:
        case 18:
        case 19:
            // The win bonus is 0 for these race types, so a showcase or group winner stays at 10,
            // while a place at level 1 brings the score down to 10 - 8 = 2.
            if (classBonus(score, 0, -6, -2, d)) break;
            if (listed.places != 0) score = 6;
            else if (listed.runs != 0) score = 8;
            else if (handicap.places != 0) score = 6;
            else if (handicap.runs != 0) score = 8;
            break;
        case 2:
        case 3:
        case 4:
        case 13:
        case 14:
            if (classBonus(score, -8, -6, -2, d)) break;
            // The listed record comes before the handicap one, so an unplaced listed run gives 8
            // even for a horse that won a showcase handicap, which would otherwise give 7.
            if (listed.wins != 0) score = 5;
            else if (listed.places != 0) score = 6;
            else if (listed.runs != 0) score = 8;
            else if (handicap.wins != 0) score = 7;
            else if (handicap.places != 0) score = 8;
            break;
        case 6:
        case 7:
        case 8:
            if (classBonus(score, -7, -5, -1, d)) break;
            if (listed.wins != 0) score = 6;
            else if (listed.places != 0) score = 7;
            else if (listed.runs != 0) score = 9;
            else if (handicap.wins != 0) score = 7;
            else if (handicap.places != 0) score = 8;
            break;
        case 9:
        case 10:
        case 11:
        case 12:
        case 15:
        case 16:
        case 17: {
            // These race types use fixed scores instead of bonuses and return at once, already
            // within 1 to 10.
            if (showcaseRecord[d].wins != 0) return 1;
            if (showcaseRecord[d].places != 0) return 4;
            for (int i = 1; i <= 3; ++i) {
                // Wins at levels 1 to 3 score 2, 4 and 6, and places 6, 7 and 8. Level 1 is
                // settled first, so a place there gives 6 even when the horse has won at level 2.
                if (groupRecord[d][i].wins != 0) return 2 * i;
                if (groupRecord[d][i].places != 0) return i + 5;
            }
            if (listed.wins != 0) return 7;
            if (listed.places != 0) return 8;
            return 10;
        }
        default: return 10;
    }
    // A proven showcase horse would otherwise score below the best class.
    return std::clamp(score, 1, 10);
}

void horse::goingRecord(int category, int out[3]) const {
    // Courses, distances and goings can come from imported race files, so
    // every index is bounded before use; outside the table reads as none.
    const horseResultCounts none;
    const horseResultCounts& c = category >= 0 && category < 4 ? goingStats[category] : none;
    out[0] = c.won;
    out[1] = c.placed;
    out[2] = c.unplaced;
}

void horse::distanceRecord(int furlongs, int out[3]) const {
    const horseResultCounts none;
    const horseResultCounts& c =
        furlongs >= 0 && furlongs < horseDistanceSlots ? distanceStats[furlongs] : none;
    out[0] = c.won;
    out[1] = c.placed;
    out[2] = c.unplaced;
}

// Returns a code, not a bit mask: 1 course, 2 distance, 3 going, 4 course and distance, 5 course
// and going, 6 distance and going, 7 all three. raceCardBadgeText decodes these numbers, so both
// must change together.
int horse::raceCardBadges(int courseId, int layout, int furlongs, int going,
                          bool ignoreGoing) const {
    const bool atCourse = courseId >= 1 && courseId < horseCourseSlots && (layout == 0 || layout == 1) &&
                          courseWins[courseId][layout] != 0;
    const bool atDistance =
        furlongs >= 1 && furlongs < horseDistanceSlots && distanceStats[furlongs].won != 0;
    // Goings above 8 share slot 8, just as recordRun stores them. A going below 1 has no slot and
    // earns no badge.
    const int g = std::min(going, 8);
    const bool onGoing = g >= 1 && !ignoreGoing && goingWins[g] != 0;
    // The fullest combination is tested first; a single badge tested earlier would hide the pairs
    // that contain it.
    if (atCourse && atDistance && onGoing) return 7;
    if (atDistance && onGoing) return 6;
    if (atCourse && onGoing) return 5;
    if (atCourse && atDistance) return 4;
    if (onGoing) return 3;
    if (atDistance) return 2;
    if (atCourse) return 1;
    return 0;
}

const char* horse::raceCardBadgeText(int courseId, int layout, int furlongs, int going,
                                     bool ignoreGoing) const {
    // The buffer is shared by every horse, so the next call overwrites the text. Use or copy it
    // before asking for another.
    static char text[200];
    const int badges = raceCardBadges(courseId, layout, furlongs, going, ignoreGoing);
    const bool c = badges == 1 || badges == 4 || badges == 5 || badges == 7;
    const bool dist = badges == 2 || badges == 4 || badges == 6 || badges == 7;
    const bool g = badges == 3 || badges == 5 || badges == 6 || badges == 7;
    // No badge gives an empty string rather than a bare pair of brackets.
    if (badges == 0) {
        text[0] = '\0';
        return text;
    }
    formatTextBounded(text, sizeof text, "[%s%s%s]", c ? gameText(748) : "",
                      dist ? gameText(749) : "", g ? gameText(750) : "");
    return text;
}

void horse::addEarnings(int amount, int d) {
    earnings[d] += amount;
    earningsAll[d] += amount;
}

void horse::addHonour(int showcaseNumber, int going, int runners, int winnerTimeMs) {
    honourRecord h;
    h.kind = showcaseNumber;
    // The season is read from the world at the time of the call, so a win has to be booked before
    // the game year moves on.
    h.season = theWorld.gameYear;
    h.value1 = going;
    h.value2 = runners;
    h.value3 = winnerTimeMs;
    honoursList.push_back(std::move(h));
}

// Books one finished run into every part of the record. Several steps use values from before the
// run or a position that is changed halfway, so their order matters. With noBookkeeping set, the
// day counters, the trainer's learning and the condition loss are skipped, while results, earnings
// and figures are still booked.
void horse::recordRun(const runBooking& run) {
    const int d = run.jumps ? 1 : 0;
    addEarnings(run.prize, d);
    runs[d] += 1;
    runsAll[d] += 1;

    if (run.jumps) {
        // jumpsRuns still holds the count before this run, so 0 means a first race over jumps.
        // Raising the count earlier would lose the larger gain of a debut.
        if (jumpsRuns == 0) jumpingAbility = static_cast<std::int8_t>(jumpingAbility + 1 + randomInt(3));
        else if (jumpsRuns <= 3) jumpingAbility = static_cast<std::int8_t>(jumpingAbility + randomInt(2));
    }
    // This chance is open to a horse of a trainer not marked as a player, and run.jumps is not
    // tested, so flat runs qualify too.
    if (pTrainer != nullptr && pTrainer->isPlayer == 0 && jumpsRuns <= 20 && randomInt(6) == 0)
        jumpingAbility = static_cast<std::int8_t>(jumpingAbility + 1);
    // The cap is applied after both possible gains, so neither can leave the ability above it.
    if (jumpingAbility > jumpingCap) jumpingAbility = jumpingCap;
    if (run.jumps && jumpsRuns < 100) jumpsRuns += 1;

    if (run.sections != 0) {
        sectionsRaced += run.sections;
        sectionsWide += run.sectionsWide;
    }
    if (!run.noBookkeeping) {
        lastRaceDay = run.day;
        daysSinceRun[d] = 0;
        dayStep(true, run.day, run.tactic, run.furlongs, d);
    }

    int position = run.position;
    if (position == 1) {
        wins[d] += 1;
        winsAll[d] += 1;
        maidenFlags[d] = 0;
        daysSinceWin[d] = 0;
        // The rating at the time of the win is kept for handicaps and graded races; other wins
        // leave the previous value standing.
        if (racingRules::isHandicap(run.raceType) || racingRules::gradeLevel(run.raceType) != 0)
            ratingAtBigWin[d] = officialRating[d];
    }
    // Form figures have one digit, so tenth and worse become 0, and a finish of 12 is booked as 0.
    // Everything below, including the class records and the trainer's learning, sees this reduced
    // position.
    if (position > 9) position = 0;

    // Course, distance and going statistics.
    const int p = racingRules::placing(position, run.runners, run.raceType);
    // Placing 0 is a win, 1 a place and 2 neither. Other values, or a distance outside the table,
    // are left out of the statistics.
    if (run.furlongs >= 0 && run.furlongs < horseDistanceSlots && p >= 0 && p <= 2) {
        horseResultCounts& c = distanceStats[run.furlongs];
        (p == 0 ? c.won : p == 1 ? c.placed : c.unplaced) += 1;
    }
    const int category = racingRules::goingCategory(run.going);
    if (category >= 0 && category < 4 && p >= 0 && p <= 2) {
        horseResultCounts& c = goingStats[category];
        (p == 0 ? c.won : p == 1 ? c.placed : c.unplaced) += 1;
    }
    if (position == 1) {
        // Course and going wins are flags rather than counts, so a second win changes nothing.
        // raceCardBadges reads them back.
        if (run.courseId >= 1 && run.courseId < horseCourseSlots && (run.layout == 0 || run.layout == 1))
            courseWins[run.courseId][run.layout] = 1;
        const int g = std::min(run.going, 8);
        if (g >= 1) goingWins[g] = 1;
    }

    int code = position;
    // One run gets one figure, so the tests run in order of priority: being brought down outranks
    // a fall, and both outrank being pulled up. The walk-over code for a single runner comes last.
    if (run.broughtDown) code = 105;
    else if (run.fell) code = 103;
    else if (run.pulledUp) code = 104;
    else if (run.lastFlag) code = 101;
    else if (run.runners == 1) code = 102;
    addFormFigure(code, run.jumps ? 1 : 0);

    // Class records.
    const int level = std::max(racingRules::groupLevel(run.raceType), racingRules::gradeLevel(run.raceType));
    if (level != 0) {
        countRun(groupRecord[d][level], position);
        // A showcase race at group level is counted in both records. The branches below exclude
        // each other, so a showcase handicap does not also count as listed.
        if (run.showcaseNumber != 0) countRun(showcaseRecord[d], position);
    } else if (run.showcaseNumber != 0 && racingRules::isHandicap(run.raceType)) {
        countRun(showcaseHandicapRecord[d], position);
    } else if (run.raceType >= 9) {
        countRun(listedRecord[d], position);
    }

    if (position == 1 && run.showcaseNumber != 0)
        addHonour(run.showcaseNumber, run.going, run.runners, run.winnerTimeMs);
    if (!run.noBookkeeping && pTrainer != nullptr)
        pTrainer->learnFromRun(id, position, run.going, run.furlongs, run.raceType);
    if (greenRuns > 0) greenRuns -= 1;
    runFlag = run.excused ? 1 : 0;
    if (!run.noBookkeeping) raceConditionLoss(run.furlongs, false);
}

// Works out a price from a points score, then adjusts it for earnings, rating and age. It draws
// random numbers, so two calls for the same horse can differ and each call moves the random
// sequence on.
std::int64_t horse::saleValue() const {
    const auto m = [](std::int64_t x) { return racingRules::moneyForSchedule(x); };
    const int a = age <= 3 ? 3 : age <= 6 ? 2 : 1;
    // Youth multiplies quality: at age 3 with quality 4 the first term is 3 * 3 * 12 = 108. Both
    // form ratings and five times the prestige score come on top.
    std::int64_t h = a * (quality - 1) * 12 + formRating(0) + formRating(1) + 5 * prestigeScore();
    const int r = officialRating[0];
    if (r == unrated) {
        h += randomInt(4) + 40 - 4 * age;
    } else if (r > 50) {
        h += r - 50;
        if (r >= 100) h += randomInt(10) + 30;
        if (r >= 110) h += randomInt(50) + 100;
    }
    // Young horses gain about a quarter, and two-year-olds gain it twice: 100 points become 126 at
    // age 3 and 126 + 31 + 2 = 159 at age 2.
    if (age <= 3 && h != 0) {
        h += h / 4 + 1;
        if (age == 2) h += h / 4 + 2;
    }
    // Age takes off a quarter from 5 and another after 8, so 100 points fall to 75 and then to 57.
    if (age >= 5) h -= h / 4;
    if (age > 8) h -= h / 4;
    if (age >= 12 && h != 0 && h - h / 3 != 0) h = h / (h - h / 3);
    if (age >= 14 && h != 0 && h - h / 3 != 0) h = h / (h - h / 3);
    if (h < 0) h = randomInt(2);
    if (isGelding()) h -= h / 4;

    const bool wonLast = wonLastTime();
    std::int64_t v = randomInt(static_cast<int>(m(2000))) + m(1000) * h + m(400);
    if (wonLast) v += m(randomInt(static_cast<int>(v / 10))) + m(400);
    // Prices are cut down to whole hundreds before the lower limit is applied.
    v -= v % 100;
    if (v < m(900)) v = m(900) + m(100) * randomInt(4);
    if (wonLast) v += m(randomInt(static_cast<int>(v / 10))) + m(400);

    const bool never = neverRan(3);
    int k = quality;
    // An unraced horse is sometimes priced on a drawn quality, so its price is no sure guide to
    // the real one.
    if (never && randomInt(5) == 0) k = 1 + randomInt(3);
    // The quality factor 4 * k - 3 grows from 1 at quality 1 to 17 at quality 5, multiplying a
    // random amount, and 15 percent then comes off the whole.
    v = static_cast<std::int64_t>((v + randomInt(static_cast<int>(m(500))) * (4 * k - 3)) * 0.85);
    v -= v % 100;
    if (v < m(1000)) v = m((randomInt(5) + 10) * 100);

    if (never) {
        v = static_cast<std::int64_t>(v * (randomInt(2) == 0 ? 1.8 : 2.8));
    } else {
        // The random shift j moves the earnings limits, so horses with equal earnings can land in
        // different steps. The first two limits move by a third of it. Flat earnings alone are
        // compared.
        const std::int64_t j = m(10000) * randomInt(3);
        const std::int64_t e = earnings[0];
        // Earnings under the first limit leave the price as it is. With j at 0 and money unscaled,
        // 30000 passes the limits 8000 and 25000 and stops at 50000, giving a factor of 1.5.
        if (e < j / 3 + m(8000)) {
        } else if (e < j / 3 + m(25000)) {
            v = static_cast<std::int64_t>(v * 1.3);
        } else if (e < j + m(50000)) {
            v = static_cast<std::int64_t>(v * 1.5);
        } else if (e < j + m(100000)) {
            v = static_cast<std::int64_t>(v * 1.8);
        } else if (e < j + m(500000)) {
            v = static_cast<std::int64_t>(v * 2.5);
        } else if (e < j + m(800000)) {
            v = v * 3;
        } else {
            v = 3 * v + e / 5;
        }
    }
    if (age > 2 && r != unrated) {
        // A low flat rating cuts the price of horses over two: half up to 40, a third up to 50, a
        // fifth up to 60. At 45 a price of 9000 falls to 6000.
        if (r <= 40) v /= 2;
        else if (r <= 50) v -= v / 3;
        else if (r <= 60) v -= v / 5;
    } else if (age == 2 && !never) {
        v = static_cast<std::int64_t>(v * 1.5);
    }
    return v;
}

}  // namespace gc
