// A computer trainer's eagerness to enter one of its horses in a race the
// programme is building: rules that reject the horse, in a fixed order, and
// rules that raise or lower a score from 90. Each rejection is tallied.

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "people_queries.h"
#include "util/random.h"
#include "world/course.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/programme_day.h"
#include "world/race_details.h"
#include "world/racing_rules.h"
#include "world/season_table.h"
#include "world/trainer.h"

namespace gc {

namespace {

// What the rules read of a horse's record in the race's discipline.
struct horseMeasures {
    // Starts at 10, the value measure gives an unplaced figure, so a horse with no form reads as
    // badly placed.
    int best4 = 10;    // best placing among the last four form figures
    int figures = 0;   // form figures of the discipline
    bool never = false;  // run in neither discipline
    // Indexed by group level 1 to 3; entry 0 stays null and must not be read.
    const horseClassRecord* group[4] = {};
    const horseClassRecord* showcase = nullptr;
    const horseClassRecord* showcaseHandicap = nullptr;
    const horseClassRecord* other = nullptr;
};

// Walks the form string backwards so that the first four figures counted are the latest. "12-F34"
// is read as 4, 3, F (10), 2 and gives best4 2 and figures 5. The record pointers point into the
// horse, so the result must not outlive it.
horseMeasures measure(const horse* h, int disc) {
    horseMeasures m;
    const char* figures = h->formFigures(disc);
    const int length = static_cast<int>(std::strlen(figures));
    int counted = 0;
    for (int k = length - 1; k >= 0; --k) {
        const char c = figures[k];
        // Separators are skipped before counting, so they use up none of the four places.
        if (c == '/' || c == '-') continue;
        // A 0 or a letter counts as 10, worse than any digit placing.
        const int placing = (c >= '1' && c <= '9') ? c - '0' : 10;
        if (counted < 4) m.best4 = std::min(m.best4, placing);
        ++counted;
    }
    m.figures = counted;
    m.never = h->runs[0] == 0 && h->runs[1] == 0;
    for (int level = 1; level <= 3; ++level) m.group[level] = &h->groupRecord[disc][level];
    m.showcase = &h->showcaseRecord[disc];
    m.showcaseHandicap = &h->showcaseHandicapRecord[disc];
    m.other = &h->listedRecord[disc];
    return m;
}

bool isHandicap(int type) { return type >= 2 && type <= 8; }
bool isGrade(int type) { return type >= 15 && type <= 17; }

}  // namespace

// The rules below return false to reject; s is the running score.
namespace entryRules {

// A horse with no jumpingCap can pass for a jumping race only under schedule 1, and then only if
// it is old enough and its flat rating is no higher than a drawn limit. The race's age and sex
// flags are tested after that.
bool conditions(const horse* h, const raceTemplate& t, int kind) {
    if (kind != 0 && h->jumpingCap == 0) {
        if (theWorld.schedule != 1) return false;
        if (h->isForeign() && h->nationality != 5) return false;
        // The second draw is made only when the age test passes, so reordering the two changes the
        // random sequence.
        if (!(h->age >= randomInt(2) + 7 && randomInt(10) + 70 >= h->officialRating[0]))
            return false;
    }
    // Ages 2 and 3 have a flag each. The other ages share ageFlags[2], and from 5 up ageFlags[3]
    // will also do: if only ageFlags[3] is set, a horse of 4 is refused and one of 6 is accepted.
    const int age = h->age;
    bool ageOk = false;
    if (age == 2)
        ageOk = t.ageFlags[0] != 0;
    else if (age == 3)
        ageOk = t.ageFlags[1] != 0;
    else if (t.ageFlags[2] != 0)
        ageOk = true;
    else
        ageOk = age >= 5 && t.ageFlags[3] != 0;
    if (!ageOk) return false;
    // The range test comes first because sex - 1 is the index into sexFlags.
    return h->sex >= 1 && h->sex <= 5 && t.sexFlags[h->sex - 1] != 0;
}

// Applies only to race type 1. Without relaxAge the horse must have no form figures in this
// discipline; with it, earlier runs cost points and the horse must also survive a draw.
bool maiden(const horse* h, const raceTemplate& t, int disc, int row, bool relaxAge,
            const horseMeasures& m, int& s) {
    const int c = relaxAge ? 3 : 1;
    if (h->maidenFlags[disc] == 0) return false;
    // A result of -1 means there is no entry to measure from. With any other result the horse
    // loses 30, and without relaxAge it is refused in the first third of the season if ageFlags[2]
    // is clear: in a 180-day season, day 40 plus row 10 is 50, below 60.
    if (h->daysFromLastEntry(racingRules::rowToDayOfYear(row)) != -1) {
        s -= 30;
        if (!relaxAge && t.ageFlags[2] == 0 &&
            theSeasonTable.dayOfSeason() + row < theSeasonTable.seasonLength() / 3)
            return false;
    }
    const int runs = m.figures;
    if (runs > randomInt(3) + 2) return false;
    if (!relaxAge && runs > 0) return false;
    if (runs > 0) {
        // Two runs cost 20 here and 50 more after the draw, which takes a score of 90 down to 20.
        s -= 10 * runs;
        if (randomInt(20 / c) != 0) return false;
        s -= 50;
    }
    if (m.never) s += 40;
    // Any run at group level 1 or 2 rules the horse out, while at level 3 only a win does and a
    // run without one costs 12.
    for (int level = 1; level <= 2; ++level)
        if (m.group[level]->runs != 0 || m.group[level]->wins != 0) return false;
    if (m.group[3]->wins != 0) return false;
    if (m.group[3]->runs != 0) s -= 12;
    if (m.other->wins != 0)
        s -= 20;
    else if (m.other->runs != 0)
        s -= 10;
    // The floor is applied before the later rules, so their bonuses build on 0 and not on a
    // negative score.
    if (s < 1) s = 0;
    return true;
}

// Kind 0 is tested on age and ratings alone. Other kinds first pass limits on the flat rating,
// then go through draws that depend on kind, age and obstaclePreference.
bool jumpsAndAge(const horse* h, int type, int kind, bool relaxAge, bool relaxMore, int& s) {
    const int r = h->officialRating[0];
    const int j = h->officialRating[1];
    if (kind == 0) {
        // An older horse that is better over jumps loses the difference: a flat rating of 60
        // against 75 costs 15.
        if (h->age >= 7 && j > r) s += r - j;
        return !(h->age >= 11 && r < 80 && !relaxMore);
    }
    if (r > (relaxMore ? 110 : 100)) return false;
    // The limit for horses of 4 or younger is 85, 95 with one relax flag and 105 with both.
    if (h->age <= 4 && r >= 85 + (relaxAge ? 10 : 0) + (relaxMore ? 10 : 0)) return false;
    // Type 19 leaves here, past the draws and with no change to the score.
    if (type == 19) return true;
    if (kind == 1) {
        if (h->age <= 4 && randomInt(relaxMore ? 5 : 50) != 0) return false;
        // With both relax flags set, both of the first two draws must succeed, so the flags
        // together are stricter than either alone.
        if (h->obstaclePreference == 0) {
            if (relaxAge && randomInt(10) != 0) return false;
            if (relaxMore && randomInt(3) != 0) return false;
            if (!relaxAge && !relaxMore && randomInt(50) != 0) return false;
            s -= 20;
        }
        // Lower flat ratings score higher over jumps: 50 adds 20 and 90 takes off 20.
        s += 70 - r;
        return true;
    }
    // For the remaining kinds an obstaclePreference of 0 avoids all the draws below, the reverse
    // of its effect for kind 1.
    if (h->obstaclePreference == 0) {
        s += 70 - r;
        return true;
    }
    const char* figures = h->formFigures(1);
    const std::size_t length = std::strlen(figures);
    // The last character is the latest figure; an F there can rule the horse out on a draw.
    if (length > 0 && figures[length - 1] == 'F' && randomInt(3) == 0) return false;
    if (h->age >= 5) {
        if (relaxAge && randomInt(5) != 0) return false;
        if (relaxMore && randomInt(2) != 0) return false;
        if (!relaxAge && !relaxMore && randomInt(30) != 0) return false;
    } else {
        if ((relaxAge || relaxMore) && randomInt(2) != 0) return false;
        if (!relaxAge && !relaxMore && randomInt(5) != 0) return false;
    }
    s -= 20;
    s += 70 - r;
    return true;
}

// Country 0 is a home race. A horse that is not a home national can enter one only if it is a
// showcase race and no handicap. A home horse going abroad without relaxMore must be of the top
// ability class, have run before and be in form.
bool homeAndAbroad(const horse* h, const raceTemplate& t, int kind, int country, bool relaxMore,
                   int& s) {
    if (country == 0) {
        if (h->isHomeNational()) return true;
        if (t.showcaseNumber == 0 || isHandicap(t.raceType)) return false;
        // Drawn even when relaxMore makes the result irrelevant, so the random sequence moves on
        // either way.
        const int r = randomInt(10);
        if (!relaxMore) s -= r == 0 ? 15 : 35;
        return true;
    }
    if (h->isHomeNational() && !relaxMore) {
        const bool strong = h->abilityClass(true) == 3 && h->quality != 1 &&
                            people::formRatingOf(h, kind) >= 0 && !(h->runs[0] == 0 && h->runs[1] == 0);
        if (!strong) return false;
    }
    // A foreign horse racing in its own country gains 68 in all, 18 and then 50.
    if (h->isForeign()) {
        s += 18;
        if (static_cast<int>(h->nationality) == country) s += 50;
    }
    return true;
}

// How a race type ranks for a second entry close to the first.
bool ranksAbove(int newType, int oldType) {
    // Types from 13 up rank below all those up to 12 and equal among themselves. So 12 ranks above
    // 14 and 9 above 6, but 14 does not rank above 13.
    if (newType >= 13 && oldType >= 13) return false;
    if (newType <= 12 && oldType >= 13) return true;
    if (newType >= 13) return false;
    return newType > oldType;
}

// Judges the gap to the horse's other entries, or to its last run if it has none. Several branches
// return early and so skip the later penalties.
bool spacing(const horse* h, const raceTemplate& t, int kind, int row, bool relaxAge,
             int trialPos, int& s) {
    int d = h->daysFromLastEntry(racingRules::rowToDayOfYear(row));
    // Jumping doubles the gaps required and the cost of a short rest.
    const int m = kind == 0 ? 1 : 2;
    const bool showcase = t.showcaseNumber != 0;
    // Two entries on one day are refused whatever the relax flags say.
    if (d == 0 || h->isEnteredOnDay(row)) return false;
    bool scored = false;
    if (relaxAge || showcase) {
        // A placed trial replaces all further spacing tests, but only with relaxAge or in a
        // showcase race.
        if (trialPos != 0) {
            s += 30;
            return true;
        }
        if (d == -1) return true;
        // Inside this short gap the new race must outrank the latest entry, and that entry must
        // not be a showcase race. The verdict is returned at once, with no penalty for the gap.
        if (d < randomInt(8) * m + 3) {
            const raceDetails* latest = people::latestEntryRace(h);
            if (h->entryCount == 0) return true;
            if (latest == nullptr || latest->showcaseNumber != 0) return false;
            return ranksAbove(t.raceType, latest->raceType);
        }
    }
    // The required gap is drawn: for jumping, a draw of 4 refuses an ordinary race up to 10 days
    // away. A showcase race gets a shorter drawn gap or a lucky draw, but the test on m below
    // still holds.
    if (d != -1 && d <= (randomInt(10) + 1) * m) {
        if (!showcase) return false;
        if (!(d > (randomInt(3) + 2) * m || randomInt(30) == 0)) return false;
        if (d <= m) return false;
    }
    if (d == -1) {
        const int sinceRun = h->daysSinceRun[kind != 0 ? 1 : 0];
        if (sinceRun == -1) return true;
        // With no entry to measure from, the rest is counted from the last run to the race day.
        // The scored flag then turns off the penalty for frequent entries.
        d = sinceRun + row;
        scored = true;
    }
    if (!scored && h->entryCount != 0) {
        const int days = people::programmeDayCount();
        const int q = days / h->entryCount;
        // q is whole programme days per entry. On the flat, 20 days and 25 entries give 0 and cost
        // 50; over jumps, 20 days and 10 entries give 2 and cost 42.
        if ((kind == 0 ? q <= 0 : q <= 2) && days >= 10) s += 4 * q - 50;
    }
    // Each day short of 30 costs m points: a gap of 10 days costs 20 on the flat and 40 over
    // jumps.
    if (d >= 0 && d <= 30) s -= (30 - d) * m;
    return true;
}

// Tolerance widens with the race distance and with each allowance. At distance 20 it is 4,
// relaxAge and relaxMore add 2 each, and a horse that has never run gets 4 more.
bool distance(const horse* h, const raceTemplate& t, int kind, bool relaxAge, bool relaxMore,
              bool known, bool never, int& s) {
    const int f = t.distance;
    int tolerance = (f - 5) / 5 + 1;
    if (kind != 0) {
        if (f >= 24) tolerance += 1;
        if (f >= 32) tolerance += 1;
    }
    if (relaxAge) tolerance += (f - 5) / 10 + 1;
    if (relaxMore) tolerance += (f - 5) / 10 + 1;
    if (never) tolerance += (f - 5) / 5 + 1;
    int diff = std::abs(people::bestDistanceOf(h, kind) - f);
    if (diff > tolerance) return false;
    // Doubled only after the rejection test, so a known distance makes a mismatch dearer without
    // narrowing the tolerance: a difference of 2 costs 20 instead of 10.
    if (known && !relaxAge) diff *= 2;
    s -= 5 * diff;
    return true;
}

// The strike value of a record: how often it was won or placed.
int strikeValue(const horseClassRecord& r) {
    // Also keeps runs of 0 out of the ratios below. Places are looked at only when there is no
    // win: 6 runs with 2 wins give 25, 4 runs with 1 win 20, and 12 runs with 1 win 15.
    if (r.runs == 0) return 0;
    if (r.wins > 0) {
        const int ratio = r.runs / r.wins;
        if (ratio >= 10) return 15;
        if (ratio < 5 && r.wins > 1) return 25;
        return 20;
    }
    if (r.places > 0) {
        const int ratio = r.runs / r.places;
        if (ratio >= 10) return 10;
        if (ratio < 5 && r.places > 1) return 20;
        return 15;
    }
    return 0;
}

// Turns past showcase and group results into a bonus that depends on the level of the race. The
// score is touched only once the form test has passed.
bool groupCheck(const horse* h, int level, int kind, int rating, bool relaxAge, bool relaxMore,
                const horseMeasures& m, int& s) {
    const int strike = strikeValue(*m.showcase);
    int b = 0;
    // Returns the lowest level number with a win or a place, or 0 for none, which the if
    // conditions below read as not found.
    auto firstWith = [&m](int from, bool wins) {
        for (int i = from; i <= 3; ++i)
            if ((wins ? m.group[i]->wins : m.group[i]->places) != 0) return i;
        return 0;
    };
    if (level == 1) {
        // A strike value of 20 and a first win at level 2 give 20 + 5 * 2 = 30. The m.other record
        // counts only when the bonus is still 0.
        b = strike;
        if (const int i = firstWith(1, true))
            b += 5 * (4 - i);
        else if (const int p = firstWith(1, false))
            b += 3 * (4 - p);
        if (b == 0) b = m.other->wins != 0 ? 6 : (m.other->places != 0 ? 4 : 0);
    } else if (level == 2) {
        // The division comes first and drops the remainder, so a strike value of 25 gives 18.
        b = (strike / 4) * 3;
        if (const int i = firstWith(1, true))
            b += i == 2 ? 5 : 10;
        else if (const int p = firstWith(1, false))
            b += p == 2 ? 2 : 4;
        if (b == 0) b = m.other->wins != 0 ? 7 : (m.other->places != 0 ? 5 : 0);
    } else {
        b = strike / 2;
        // The search starts at level 2, so level 1 results earn nothing here; a win at 2 gives 4
        // and at 3 gives 8.
        if (const int i = firstWith(2, true))
            b += 4 * i - 4;
        else if (const int p = firstWith(2, false))
            b += 2 * p - 2;
        if (b == 0) b = m.other->wins != 0 ? 10 : (m.other->places != 0 ? 8 : 0);
    }
    const int g = relaxMore ? 2 : (relaxAge ? 1 : 0);
    if (people::formRatingOf(h, kind) < -8 - 5 * g && rating < (6 - g) * 15) return false;
    s += b;
    return true;
}

// Good group results bar the horse from a handicap unless its recent form is poor enough to count
// as exposed. e lowers the rating limits for types 2 to 5.
bool showcaseHandicapCheck(const horse* h, int kind, int rating, int e, bool relaxAge,
                           const horseMeasures& m, int& s) {
    const bool exposed = m.figures >= 6 && m.best4 >= 3 && rating < 95 - e;
    for (int level = 1; level <= 2; ++level) {
        if (m.group[level]->wins != 0 && !exposed) return false;
        if (m.group[level]->places != 0 && !(relaxAge || exposed)) return false;
    }
    if (m.group[3]->wins != 0 && !(relaxAge || exposed)) return false;
    if (m.other->wins != 0) s -= 4;
    if (m.showcaseHandicap->wins != 0)
        s += 16;
    else if (m.showcaseHandicap->places != 0)
        s += 10;
    else if (m.showcaseHandicap->runs != 0)
        s -= 4;
    if (rating <= 80) s -= 14;
    // Both poor form and a low rating are needed to reject: with e at 20, form of -12 or less and
    // a rating under 50.
    return !(people::formRatingOf(h, kind) <= -8 - e / 5 && rating < 90 - 2 * e);
}

void listedShowcaseBonus(const horseMeasures& m, int& s) {
    const horseClassRecord& r = *m.showcaseHandicap;
    // A win or place in showcase handicaps settles the bonus alone, and with three runs or fewer
    // it adds nothing. Two wins in 6 runs add 14, one in 4 adds 8.
    if (r.wins != 0 || r.places != 0) {
        if (r.runs > 3) {
            const bool often = r.wins != 0 ? r.runs / r.wins <= 3 : r.runs / r.places <= 2;
            s += often ? 14 : 8;
        }
        return;
    }
    // The first match in the chain ends it, so results further down add nothing on top.
    if (m.other->wins != 0)
        s += 12;
    else if (m.other->places != 0)
        s += 10;
    else if (m.group[2]->wins != 0)
        s += 0;
    else if (m.group[2]->places != 0)
        s += 4;
    else if (m.group[3]->wins != 0)
        s += 9;
    else if (m.group[3]->places != 0)
        s += 8;
}

bool showcase(const horse* h, const raceTemplate& t, int kind, int disc, int country,
              bool relaxAge, bool relaxMore, int classTarget, const horseMeasures& m, int& s) {
    const int type = t.raceType;
    const int rating = h->officialRating[disc];
    // A very highly rated horse is kept for types 11 and 12, unless a draw, relaxMore or a type 8
    // race abroad lets it through.
    if (rating >= randomInt(5) + 113 &&
        !(type == 12 || type == 11 || randomInt(6) == 0 || relaxMore || (type == 8 && country != 0)))
        return false;
    int w = relaxAge ? 1 : 2;
    bool foreignHeld = false;
    if (country != 0 && h->isForeign()) {
        // Changes only this function's copy of the flag. For a foreign horse abroad the rating
        // weight drops to 0 and the group and type 9 checks are skipped, but the handicap check
        // still runs.
        relaxAge = true;
        w = 0;
        foreignHeld = true;
    }
    if (classTarget == 1 && !relaxMore && type >= 6 && type <= 8) return false;
    if (classTarget == 3) s += 10;
    // -1 means unrated and must be caught first, or the formula would take off up to 172. With
    // weight 2, a rating of 75 costs 20 and one of 95 adds 20.
    if (rating == -1)
        s -= 25;
    else
        s -= (85 - rating) * w;
    // Runs from 40 for type 2 down to 10 for type 5.
    const int e = (type >= 2 && type <= 5) ? (6 - type) * 10 : 0;
    if (m.figures >= 8 && m.best4 > 3 && h->age > randomInt(2) + 5) {
        if (rating < 75 - e) return false;
        if (rating < 85) s += rating + e - 85;
    }
    if (isHandicap(type)) {
        if (!showcaseHandicapCheck(h, kind, rating, e, relaxAge, m, s)) return false;
    } else if (type >= 10 && type <= 12 && !foreignHeld) {
        // 13 - type turns types 12, 11 and 10 into group levels 1, 2 and 3.
        if (!groupCheck(h, 13 - type, kind, rating, relaxAge, relaxMore, m, s)) return false;
    } else if (type == 9 && !foreignHeld) {
        listedShowcaseBonus(m, s);
    }
    // Applied after the helpers' own form tests and without their allowances.
    return !(people::formRatingOf(h, kind) < -8 && rating < 95);
}

// Adjustments gather in a and reach the score only on success. Showcase wins and high group
// results reject a horse that is not exposed.
bool upperHandicap(int rating, bool relaxAge, int classTarget, const horseMeasures& m, int& s) {
    const bool exposed = m.figures >= 6 && m.best4 >= 3 && rating < 95;
    int a = m.never ? 20 : 0;
    if (!relaxAge) {
        if (m.showcase->wins != 0) {
            if (!exposed) return false;
            a -= 8;
        }
        if (classTarget == 3 && randomInt(2) != 0) return false;
    }
    for (int level = 1; level <= 2; ++level) {
        if (m.group[level]->wins != 0 || (m.group[level]->places != 0 && !relaxAge)) {
            if (!exposed) return false;
            // An exposed horse passes this level but still pays 8 if one of its last four placings
            // was better than 6.
            if (m.best4 < 6) a -= 8;
        }
    }
    if ((m.group[3]->wins != 0 || m.group[3]->places != 0) && !exposed) a -= 6;
    if ((m.other->wins != 0 || m.other->places != 0) && !exposed) a -= 4;
    s += a;
    return true;
}

bool lowerRace(const horse* h, int type, int kind, int rating, bool relaxAge, int classTarget,
               const horseMeasures& m, int& s) {
    const bool exposed = m.figures >= 7 && m.best4 >= 4 && rating < 95;
    // A horse with class target 3 gets into these races only if it has never run, or if it is
    // exposed and wins a draw.
    if (classTarget == 3 && !((exposed && randomInt(2) == 0) || m.never)) return false;
    int a = 0;
    if (m.showcase->wins != 0 || m.showcase->places != 0) {
        if (relaxAge)
            a = -12;
        else if (exposed)
            return false;
        else
            a = -8;
    }
    // A win at group level 1 or 2 rejects even with relaxAge, which forgives only places.
    for (int level = 1; level <= 2; ++level) {
        if (m.group[level]->wins != 0) return false;
        if (m.group[level]->places != 0 && !relaxAge) return false;
    }
    if (m.group[3]->wins != 0 || m.group[3]->places != 0) a -= 12;
    if (m.other->wins != 0 || m.other->places != 0) a -= 10;
    s += a;
    if (type == 13) {
        if (people::formRatingOf(h, kind) > 0) return false;
        if (rating > 85 && !relaxAge) return false;
    }
    return true;
}

// The rating must not exceed a drawn ceiling, raised for type 13, for either relax flag and for
// age. After that, without relaxAge, only class target 1 with poor form and a rating below 85
// passes.
bool claimingPreCheck(const horse* h, int type, int kind, int rating, bool relaxAge,
                      bool relaxMore, int classTarget, int& s) {
    int c = 5 * (randomInt(3) + 11);
    if (type == 13) {
        c += 5;
        if (theWorld.schedule == 2) c += 20;
    }
    if (relaxAge || relaxMore) c += 5;
    if (h->age >= randomInt(2) + 9) c += 5;
    if (rating > c) return false;
    // An unrated horse gets no bonus; a rating of 45 adds 15.
    if (rating != -1) s += 60 - rating;
    if (classTarget != 1) return relaxAge;
    if (people::formRatingOf(h, kind) <= -8 && rating < 85) return true;
    return relaxAge;
}

bool listed(int rating, bool relaxAge, bool relaxMore, int& s) {
    int hi = randomInt(6) + 85;
    int lo = randomInt(4) + 70;
    if (relaxAge) {
        hi += 10;
        lo -= 5;
    }
    // Both flags together replace the drawn limits with a fixed range of 30 to 120.
    if (relaxAge && relaxMore) {
        hi = 120;
        lo = 30;
    }
    if (rating < lo || rating > hi) return false;
    // The top of the range earns 50 and each point below it one less, so with hi at 88 a rating of
    // 80 adds 42.
    s += 50 + rating - hi;
    return true;
}

}  // namespace entryRules

// Returns 0 for a rejected horse and 1 to 100 for an accepted one. The rules share one running
// score and many draw random numbers, so their order affects the tally, the score and the random
// sequence.
int trainer::raceEntryScore(horse* h, const raceTemplate& t, int kind, int row, int country,
                            int relaxAgeFlag, int trialPos, int relaxMoreFlag) {
    using namespace entryRules;
    if (h == nullptr) return 0;
    bool relaxAge = relaxAgeFlag != 0;
    bool relaxMore = relaxMoreFlag != 0;
    const int type = t.raceType;
    const int disc = kind != 0 ? 1 : 0;
    // 0 when the horse is not on the training list; rule 9 rejects that before slot indexes the
    // per-slot notes.
    const int slot = findSlot(h);
    auto reject = [](int rule) {
        // The lambda captures nothing, so the tally is shared by all trainers. Rules 18 and 19 are
        // each used by two branches below.
        entryRuleTally[rule] += 1;
        return 0;
    };
    // In the first game year both allowances are forced on for home horses in types 10 to 12 at
    // home. This must come before the rules that read the flags.
    if (theWorld.gameYear == 1 && type >= 10 && type <= 12 && h->isHomeNational() && country == 0)
        relaxAge = relaxMore = true;
    int s = 90;
    if (!conditions(h, t, kind)) return reject(1);
    if (!day::isEligible(h->id, type, kind)) return reject(2);
    const horseMeasures m = measure(h, disc);
    if (type == 1 && !maiden(h, t, disc, row, relaxAge, m, s)) return reject(3);
    if (!jumpsAndAge(h, type, kind, relaxAge, relaxMore, s)) return reject(4);
    if (type == 19 && h->jumpsRuns != 0) return reject(5);
    if (h->injuryDays != 0) return reject(6);
    if (!homeAndAbroad(h, t, kind, country, relaxMore, s)) return reject(7);
    // These races need a rating, and -1 marks a horse without one.
    if (h->officialRating[disc] == -1 && (isHandicap(type) || type == 13 || isGrade(type)))
        return reject(8);
    if (isPlayer || slot == 0 || h->pTrainer == nullptr || h->pTrainer->id != id) return reject(9);
    if (!spacing(h, t, kind, row, relaxAge, trialPos, s)) return reject(11);
    if (h->energy < 400 && !relaxAge) return reject(12);
    // A trial placing bypasses the distance, course and class rules. A first place adds 30 here,
    // on top of any 30 from spacing.
    if (trialPos != 0) {
        s += trialPos == 1 ? 30 : 10;
    } else {
        if (!distance(h, t, kind, relaxAge, relaxMore, distanceKnown[slot] != 0, m.never, s))
            return reject(13);
        const course* c = racingRules::getCourse(t.courseId, t.layout);
        if (c != nullptr && c->isAllWeather() && h->allWeatherAffinity(0) != 0) s += 20;
        if (h->favouriteCourse == t.courseId) s += 15;
        const int rating = h->officialRating[disc];
        const int target = classTarget[slot];
        // The showcase test comes first, so a showcase race of type 2 to 9, 13 or 14 skips the
        // branch for its type.
        if (t.showcaseNumber != 0) {
            if (!showcase(h, t, kind, disc, country, relaxAge, relaxMore, target, m, s))
                return reject(16);
        } else if (type >= 6 && type <= 8) {
            if (!upperHandicap(rating, relaxAge, target, m, s)) return reject(17);
        } else if (type == 13 || type == 14) {
            if (!claimingPreCheck(h, type, kind, rating, relaxAge, relaxMore, target, s))
                return reject(18);
            if (!lowerRace(h, type, kind, rating, relaxAge, target, m, s)) return reject(19);
        } else if (type >= 2 && type <= 5) {
            if (!lowerRace(h, type, kind, rating, relaxAge, target, m, s)) return reject(19);
        } else if (type == 9) {
            if (!listed(rating, relaxAge, relaxMore, s)) return reject(18);
        }
    }
    // The lowest accepted score is 1, because 0 means rejected.
    if (s <= 1) return 1;
    if (s > 100) return 100;
    return s;
}

}  // namespace gc
