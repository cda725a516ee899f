// Today's and any programme day's meetings and race cards, the feature races
// of a day, and the calendar.

#include <cstring>
#include <string>

#include "engine_internal.h"
#include "game_interface/game_engine.h"
#include "season/programme_generator.h"
#include "util/text_format.h"
#include "world/bookmaker.h"
#include "world/course.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/jockey.h"
#include "world/programme_day.h"
#include "world/race_details.h"
#include "world/racing_rules.h"
#include "world/season_table.h"
#include "world/showcase_race_table.h"

namespace {

// Builds meeting tables and race cards from the programme, lists the feature races of a day, and
// answers calendar questions. getTodayMeetings rolls the programme at most once per running day,
// guarded by preparedDay, while getMeetingTable only reads. Both then go through fillMeetingTable,
// which works down from meeting to race to runner. The running day keeps counting across years and
// is wrapped to a day of the year where one is needed. Date and year texts sit in static buffers,
// so a returned pointer holds only until a later call writes the same buffer.
constexpr int daysInYear = 365;

// Day 365 stays 365 and day 366 becomes 1; subtracting first is what keeps 365 from turning into
// 0. Expects a day of 1 or more, as day 0 gives 0.
int wrappedDay(int day) { return (day - 1) % daysInYear + 1; }

// The running day whose programme getTodayMeetings prepared last.
constexpr int noDay = -1;
int preparedDay = noDay;

char yearTextBuffer[16];
// Shared by getTodayDateText and getDateText, so calling either one overwrites the other's text.
// The short date has its own buffer and can be held beside a long one.
char dateTextBuffer[64];
char shortDateBuffer[64];

// Taking the array by reference keeps its size, so sizeof gives the capacity and not the size of a
// pointer. A null text becomes an empty one.
void copyPrice(char (&to)[raceCardView::priceCapacity], const char* text) {
    copyTextBounded(to, sizeof to, text != nullptr ? text : "");
}

void fillRunnerPrices(raceCardView& card, const raceDetails& race, int k) {
    const gc::bookmaker* bookie = theWorld.pBookmaker;
    card.favourite[k] = race.favourite[k];
    card.ladderIndex[k] = race.price[k];
    card.priceMoveCode[k] = race.priceMovement[k];
    // The raw codes above are copied even without a bookmaker; only the texts and the price value
    // then stay as they were.
    if (bookie == nullptr) return;
    copyPrice(card.priceText[k], bookie->priceText(race.price[k], race.favourite[k], race.jointFavourites));
    card.priceValue[k] = bookie->priceValue(race.price[k]);
    // Favouritism at the previous prices is not stored, so it is worked out from the whole field.
    // Status 0 passes 0 and 0 to priceText, status 1 passes 1 and 0, and status 2 passes 1 and 1.
    const int status = gc::bookmaker::favouriteStatus(race.previousPrice, k, race.runners);
    copyPrice(card.previousPriceText[k],
              bookie->priceText(race.previousPrice[k], status != 0 ? 1 : 0, status == 2 ? 1 : 0));
}

// Holds the count within 0 to maxRunners, so that loops over runners stay inside the card's
// arrays: a count of -1 gives no runners.
int runnerCount(const raceDetails& race) {
    return race.runners < 0 ? 0 : race.runners > maxRunners ? maxRunners : race.runners;
}

// Writes the race's header first, then runners from slot 1. Slots beyond the runner count are not
// touched, so readers must go by the count.
void fillCard(raceCardView& card, const meeting& m, const raceDetails& race, bool ignoreGoing) {
    card.runners = race.runners;
    card.raceType = race.raceType;
    card.showcaseNumber = race.showcaseNumber;
    // The nine condition flags are the four age flags in slots 0 to 3, followed by the five sex
    // flags in slots 4 to 8.
    std::memcpy(card.conditionFlags, race.ageFlags, 4);
    std::memcpy(card.conditionFlags + 4, race.sexFlags, 5);
    // May be null; the draw text is then empty and the course kind 0.
    const course* layout = racingRules::getCourse(m.courseId, race.layout);
    copyTextBounded(card.drawBiasText, sizeof card.drawBiasText,
                    layout != nullptr ? layout->drawBiasText(race.distance) : "");
    card.prize = race.prize;
    card.distance = race.distance;
    card.bookPercentage = race.bookPercentage;
    card.entryFee = day::entryFee(race.raceType, race.ageFlags, race.showcaseNumber);
    card.layout = race.layout;
    buildRaceConditionsText(race, card.conditionsText,
                            racingRules::isJumpsCourse(m.courseId, race.layout) != 0);
    // Written with the header too, so that an empty race's title has its kind.
    card.courseKind = layout != nullptr ? layout->kind() : 0;
    for (int k = 1; k <= runnerCount(race); ++k) {
        card.draw[k] = race.draw[k];
        card.weight[k] = race.weight[k];
        card.allowance[k] = race.shortfall[k];
        fillRunnerPrices(card, race, k);
        const gc::horse* h = race.pHorseRef[k];
        const gc::jockey* j = race.pJockeyRef[k];
        card.horseId[k] = h != nullptr ? h->id : 0;
        card.jockeyId[k] = j != nullptr ? j->id : 0;
        // Cleared first because the badge is filled only for a real horse; a reused card would
        // otherwise show the previous runner's.
        card.badgeText[k][0] = '\0';
        card.badgeCode[k] = 0;
        if (h != nullptr) {
            copyTextBounded(card.badgeText[k], raceCardView::badgeCapacity,
                            h->raceCardBadgeText(m.courseId, race.layout, race.distance,
                                                 m.mainGoing, ignoreGoing));
            card.badgeCode[k] =
                h->raceCardBadges(m.courseId, race.layout, race.distance, m.mainGoing, ignoreGoing);
        }
        // A jockey riding at 118 on a horse set 115 is 3 over; a lighter one, or none, gives 0.
        // The negative case is cut off before the cast, since -3 would wrap to 253 in a byte.
        const int over = j != nullptr ? j->ridingWeight - race.weight[k] : 0;
        card.overweight[k] = static_cast<std::uint8_t>(over > 0 ? over : 0);
        card.cardSymbol[k] = race.raceDayTemperament[k];
    }
}

}  // namespace

namespace engine_internal {
// Needed when the world changes while its day number stays the same, which the comparison in
// getTodayMeetings could not notice.
void forgetPreparedDay() { preparedDay = noDay; }
}  // namespace engine_internal

// Stops at the day's meeting count or the table's capacity, whichever is smaller. It does not set
// table.meetingCount; the callers do.
void fillMeetingTable(const day& d, meetingTable& table, bool ignoreGoing) {
    for (int i = 1; i <= d.meetingCount && i <= meetingTable::maxMeetings; ++i) {
        const meeting* m = d.getMeeting(i);
        if (m == nullptr) continue;
        meetingView& view = table.meetings[i];
        const course* main = racingRules::getCourse(m->courseId, 0);
        view.courseId = m->courseId;
        view.raceCount = m->raceCount;
        view.goingText = racingRules::goingText(m->mainGoing, false);
        view.going = m->mainGoing;
        // The linked going is written only where the main course has a linked layout; otherwise
        // those fields keep their values.
        if (main != nullptr && !main->hasNoLinkedLayout()) {
            view.linkedGoingText = racingRules::goingText(m->linkedGoing, false);
            view.linkedGoing = m->linkedGoing;
        }
        view.nextRace = m->nextRace;
        view.lastRaceAdded = m->lastRaceAdded;
        // Reset here, so setMeetingNoteTexts has to run after this function or its texts are lost.
        view.goingReportText = nullptr;
        for (int r = 1; r <= m->raceCount && r <= meetingView::maxRaces; ++r) {
            // Placings count from 0 in the meeting and from 1 in the view.
            for (int p = 1; p <= 3; ++p) view.placings[r][p] = m->placings[r][p - 1];
            if (const raceDetails* race = d.getRace(i, r)) fillCard(view.races[r], *m, *race, ignoreGoing);
        }
    }
}

// Renews only the price fields of a card already filled, leaving weights, riders and badges alone.
void fillRacePrices(raceCardView& card, const raceDetails& race) {
    for (int k = 1; k <= runnerCount(race); ++k) fillRunnerPrices(card, race, k);
}

void setMeetingNoteTexts(const day& d, meetingTable& table) {
    for (int i = 1; i <= d.meetingCount && i <= meetingTable::maxMeetings; ++i)
        if (const meeting* m = d.getMeeting(i))
            table.meetings[i].goingReportText = racingRules::goingReadingText(m->goingReading);
}

void gameEngine::getTodayMeetings(meetingTable& table) {
    // Preparing today's races sorts and draws every field and sets the
    // computer riders' orders, clearing the players': it runs once a day, so
    // that the office shown again after a race changes nothing.
    if (preparedDay != theWorld.today || theWorld.pToday == nullptr) {
        refreshApprenticeClaims();
        rollProgramme();
        racingRules::setCurrentMeeting(1);
        preparedDay = theWorld.today;
    }
    // Only the count is set to 0; old meeting entries stay in the table.
    if (theWorld.pToday == nullptr) {
        table.meetingCount = 0;
        return;
    }
    table.meetingCount = theWorld.pToday->meetingCount;
    fillMeetingTable(*theWorld.pToday, table, false);
}

// Rows run from 1, which is today, to dayCount. Nothing is rolled or drawn up, and badges are
// asked for with the going ignored, even for row 1.
bool gameEngine::getMeetingTable(int row, meetingTable& table) {
    if (row < 1 || row > theWorld.programme.dayCount()) return false;
    const day* d = theWorld.programme.getDay(row);
    if (d == nullptr) return false;
    table.meetingCount = d->meetingCount;
    fillMeetingTable(*d, table, true);
    // Only the first seven rows get a going report; later ones keep the null that fillMeetingTable
    // set.
    if (row <= 7) setMeetingNoteTexts(*d, table);
    return true;
}

bool gameEngine::getShowcaseDay(int seasonDay, showcaseDayView& view) {
    // Must be a named object: a temporary would put the random state back at once, before the
    // look-ups below had drawn from it.
    const engine_internal::randomStateKeeper keeper;
    // Season day 1 is the season's first day. With a start on day 80, season day 300 is 379, which
    // wraps to day 14. One year at most is taken off.
    int dayOfYear = seasonDay + theSeasonTable.seasonStart() - 1;
    if (dayOfYear > daysInYear) dayOfYear -= daysInYear;
    view = showcaseDayView{};
    copyTextBounded(view.dateText, sizeof view.dateText, getDateText(dayOfYear, theWorld.gameYear));
    view.dayOfYear = dayOfYear;
    for (int m = 1; m <= 2; ++m) {
        // The second meeting is looked at only when the first one, stored in courseIds[0] by the
        // first pass, is on a foreign course.
        if (m == 2) {
            const course* first = racingRules::getCourse(view.courseIds[0], 0);
            if (first == nullptr || !first->isForeign()) break;
        }
        view.courseIds[m - 1] = meetingCourse(dayOfYear, m);
        const course* venue = racingRules::getCourse(view.courseIds[m - 1], 0);
        view.courseNames[m - 1] = venue != nullptr ? venue->name() : nullptr;
        int found = 0;
        for (int f = 1; f <= meetingView::maxRaces; ++f) {
            raceTemplate t;
            if (theWorld.showcaseRaces.findRace(dayOfYear, f, m, &t, 0) == 0) continue;
            const course* raced = racingRules::getCourse(t.courseId, t.layout);
            // Found races are packed without gaps, from 1 for the first meeting and from 8 for the
            // second. Races 2 and 5 of the first meeting land in 1 and 2, and raceNumbers keeps
            // their real numbers.
            const int position = ++found + 7 * (m - 1);
            copyTextBounded(view.titles[position], showcaseDayView::titleCapacity,
                            getRaceType(t.raceType, raced != nullptr ? raced->kind() : 0,
                                        t.showcaseNumber, t.distance, t.ageFlags, t.layout,
                                        t.courseId, nullptr));
            view.prizes[position] = t.prize;
            view.raceTypes[position] = t.raceType;
            view.raceNumbers[position] = f;
            view.showcaseNumbers[position] = t.showcaseNumber;
            view.anyFound = 1;
        }
    }
    // True even when the day has no feature race; anyFound tells the difference.
    return true;
}

// Undoes the sum in getShowcaseDay: with a start on day 80, day 100 is season day 21, and 3 days
// ahead lead to day 103. Before the start the number drops below 1 but still maps back, day 10
// giving -69 and then 10.
bool gameEngine::getShowcaseDayAhead(int daysAhead, showcaseDayView& view) {
    return getShowcaseDay(wrappedDay(theWorld.today) - theSeasonTable.seasonStart() + 1 + daysAhead,
                          view);
}

int gameEngine::getProgrammeDayCount() const { return theWorld.programme.dayCount(); }
int gameEngine::getYear() const { return theWorld.gameYear; }
void gameEngine::startNewYear() { ++theWorld.gameYear; }
// Year 0 means the current game year, so index 0 cannot be asked for by itself.
int gameEngine::getCalendarYear(int year) const {
    return (year != 0 ? year : theWorld.gameYear) + 2007;
}
int gameEngine::getSeasonLength() const { return theSeasonTable.seasonLength(); }
int gameEngine::getDaysPerYear() const { return daysInYear; }
int gameEngine::getDay() const { return wrappedDay(theWorld.today); }

// Days before the season's start belong to the season begun the year before: with a start on day
// 80, day 79 of year 3 is in season 2.
int gameEngine::getSeasonYear() const {
    return wrappedDay(theWorld.today) < theSeasonTable.seasonStart() ? theWorld.gameYear - 1
                                                                      : theWorld.gameYear;
}

const char* gameEngine::getTodayDateText() const {
    if (theWorld.pToday == nullptr) return nullptr;
    copyTextBounded(dateTextBuffer, sizeof dateTextBuffer,
                    raceDateText(theWorld.gameYear, wrappedDay(theWorld.today), false));
    return dateTextBuffer;
}

const char* gameEngine::getYearText() const {
    if (theWorld.pToday == nullptr) return nullptr;
    formatTextBounded(yearTextBuffer, sizeof yearTextBuffer, "%i", yearText(theWorld.gameYear));
    return yearTextBuffer;
}

const char* gameEngine::getDateText(int dayOfYear, int year) const {
    // With no year given, a day that has already passed is taken to be next year's.
    // getShortDateText has no such default and hands its year on unchanged.
    if (year == 0) year = theWorld.gameYear + (racingRules::isPastDay(dayOfYear) ? 1 : 0);
    copyTextBounded(dateTextBuffer, sizeof dateTextBuffer, raceDateText(year, dayOfYear, false));
    return dateTextBuffer;
}

const char* gameEngine::getShortDateText(int dayOfYear, int year) const {
    copyTextBounded(shortDateBuffer, sizeof shortDateBuffer, raceDateText(year, dayOfYear, true));
    return shortDateBuffer;
}

bool gameEngine::isSeasonStartDay() const {
    return wrappedDay(theWorld.today) == theSeasonTable.seasonStart();
}

int gameEngine::getSeasonStartDay() const { return theSeasonTable.seasonStart(); }

void gameEngine::getCurrentRace(int& meetingNumber, int& race) const {
    racingRules::currentMeeting(meetingNumber, race);
}

// Holds on the day before seasonEnd, once no meeting has a race left. A meeting of 7 races is over
// when nextRace reaches 8, and a missing day counts as over.
bool gameEngine::isSeasonEnding() const {
    if (wrappedDay(theWorld.today + 1) != theSeasonTable.seasonEnd()) return false;
    const day* today = theWorld.pToday;
    if (today == nullptr) return true;
    for (int m = 1; m <= today->meetingCount; ++m)
        if (const meeting* mt = today->getMeeting(m); mt != nullptr && mt->nextRace <= mt->raceCount)
            return false;
    return true;
}

bool gameEngine::isJumpsRacing() const { return theWorld.jumpsRacing != 0; }
int gameEngine::getMaxRaceDistance() const { return theSeasonTable.scheduleMaxDistance(); }
int gameEngine::getSeasonDay(int dayOfYear) const {
    return racingRules::daysSinceSeasonStart(dayOfYear);
}
int gameEngine::getDayOfRow(int row) const { return racingRules::rowToDay(row); }
int gameEngine::getProgrammeRow(int dayOfYear) const {
    return racingRules::dayToRowWrapped(dayOfYear);
}
bool gameEngine::isWeekStart() const { return theWorld.today % 7 == 0; }

const char* gameEngine::getRaceTime(int meetingNumber, int race) const {
    if (meetingNumber < 1 || meetingNumber > meetingTable::maxMeetings || race < 1 ||
        race > meetingView::maxRaces)
        return "";
    // The leading colons choose the free function; the bare name would call this member again
    // without end.
    return ::getRaceTime(meetingNumber, race);
}
