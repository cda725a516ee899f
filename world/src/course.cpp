/*
 * Keeps the state of one racecourse and turns it into the texts and figures shown for it. The
 * setters store small codes, some after a range check, and the text methods later map those codes
 * onto consecutive entries of the game text table. A course may own a second layout, which is
 * itself a full course with its own surface, records and event but the same id. Race results flow
 * through recordResult into a table by discipline and furlongs, from which getCourseRecord reads
 * best and average times. updateCourseEvent starts, keeps or clears the course's event, and the
 * two event readers then apply it from its first affected race on.
 */
#include "world/course.h"

#include <cstdio>
#include <cstring>

#include "util/random.h"
#include "util/text_format.h"
#include "world/game_options.h"
#include "world/game_text_table.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/racing_rules.h"

namespace {
// Any value other than 1 falls back to row 0, so a stray discipline cannot index outside the
// record table.
int disciplineIndex(int discipline) {
    return discipline == 1 ? 1 : 0;
}
}  // namespace

void mapPlacement::ranges(int& xRange, int& yRange) {
    xRange = 50;
    yRange = 150;
}

course::course() {
    int xRange = 0;
    int yRange = 0;
    mapPlacement::ranges(xRange, yRange);
    mapPositionX = 1 + randomInt(xRange);
    mapPositionY = 1 + randomInt(yRange);
}

course::~course() = default;

// The linked layout must carry the same id, so a change is passed on to it.
void course::setId(int id) {
    courseId = id;
    if (linked) linked->setId(id);
}

bool course::setName(const char* text) {
    // A name over 30 characters is refused whole rather than cut, and the old name stays.
    if (text == nullptr || std::strlen(text) > 30) return false;
    copyTextBounded(courseName, sizeof courseName, text);
    return true;
}

bool course::setCountry(int country) {
    if (country < 0 || country > 8) return false;
    countryCode = country;
    return true;
}

bool course::setSurface(int surface) {
    if (surface < 1 || surface > 3) return false;
    surfaceCode = surface;
    return true;
}

const char* course::surfaceText() const {
    // A non-zero kind takes precedence over the surface. Surfaces 1 to 3 use entries 17 to 19, and
    // kind 1 follows on at 20.
    return courseKind != 0 ? gameText(19 + courseKind) : gameText(16 + surfaceCode);
}

void course::setSceneryFlags(std::uint8_t noStands, std::uint8_t noTrees) {
    stands = noStands;
    trees = noTrees;
}

bool course::setSmLine(int reach, int strength, int side, int extraDigit, int direction) {
    // Everything is checked before anything is stored, so a refused call leaves the old values. A
    // reach is either 0 or 5 to 36. The direction is not checked here; getFullCourseDescription
    // tests it when it is used.
    if ((reach != 0 && (reach < 5 || reach > 36)) || side < 0 || side > 2 || strength < 0 ||
        strength > 9 || extraDigit < 0 || extraDigit > 9)
        return false;
    biasReach = 0;
    biasStrength = 0;
    biasSide = 0;
    // A bias needs both a reach and a side. If either is 0, all three values stay 0, even when a
    // strength was given.
    if (reach != 0 && side != 0) {
        biasReach = reach;
        biasStrength = strength;
        biasSide = side;
        char distance[20];
        // The units are settled when the line is built, so a later change of the option does not
        // alter a stored line. In metres a furlong counts as 200, so a reach of 8 reads "1600m ".
        if (theGameOptions.distanceUnits == 0)
            formatText20(distance, "%i%s", reach, gameText(746));
        else
            formatText20(distance, "%im ", reach * 200);
        formatTextBounded(drawLine, sizeof drawLine, "%s%s%s%i)", gameText(751), distance,
                          gameText(side == 2 ? 752 : 753), strength);
    } else {
        copyTextBounded(drawLine, sizeof drawLine, gameText(754));
    }
    courseDirection = direction;
    digit = extraDigit;
    return true;
}

bool course::setCourseTypeLine(int descriptionCode, int code, int count) {
    description = descriptionCode;
    finishCode = code;
    finishCount = count;
    return true;
}

void course::getFinishType(int& code, int& count) const {
    code = finishCode;
    count = finishCount;
}

const char* course::drawBiasText(int furlongs) const {
    static char text[100];
    // The reach itself is still inside the bias: with a reach of 8, a race over 8 furlongs gets
    // the bias text and one over 9 gets entry 739.
    if (biasReach == 0 || biasSide == 0 || furlongs > biasReach) return gameText(739);
    // The text lives in one static buffer shared by all courses, so the next call that finds a
    // bias overwrites it. Copy it if it has to last.
    formatText100(text, "%s%i)", gameText(biasSide == 2 ? 752 : 753), biasStrength);
    return text;
}

void course::setDescription(const char* text) {
    // The flag keeps a missing description apart from an empty one, which the string alone could
    // not do.
    hasDescription = text != nullptr;
    descriptionText = text != nullptr ? text : "";
}

std::string course::getFullCourseDescription() const {
    // Only text mode 1 builds the description from the stored codes; other modes return the text
    // given to setDescription.
    if (theGameOptions.textMode != 1)
        return hasDescription ? descriptionText : "ERROR(no non UK course desc allocated)";

    std::string text = gameText(56);
    if (description >= 1 && description <= 6)
        text += gameText(56 + description);
    else
        text += "ERROR: getFullCourseDescription:mainDescription";

    if (courseDirection >= 0 && courseDirection <= 2)
        text += gameText(63 + courseDirection);
    else
        text += "#ERROR: getFullCourseDescription:courseDirection";

    if (!isAllWeather())
        text += gameText(68);
    else
        text += gameText(isForeign() ? 67 : 66);

    text += description == 2 ? gameText(69) : ". ";

    const int n = finishCount;
    if (n != 0) {
        const std::string count = std::to_string(n);
        // These codes share one sentence frame and differ in its ending. Code 5 with a count of 1
        // joins entries 74, "1", 75, 77 and 80; a count of 2 would take 76 in place of 77.
        if (finishCode == 1 || finishCode == 2 || finishCode == 5 || finishCode == 6) {
            text += gameText(74) + count + gameText(75) + gameText(n < 2 ? 77 : 76);
            switch (finishCode) {
                case 1:
                    text += gameText(78);
                    break;
                case 5:
                    text += gameText(80);
                    break;
                case 6:
                    text += gameText(81);
                    break;
                default:
                    text += gameText(79);
                    break;
            }
        } else {
            text += gameText(82) + count + gameText(83) + gameText(n < 2 ? 85 : 84);
            text += gameText(finishCode == 3 ? 86 : 87);
        }
    } else if (finishCode >= 1 && finishCode <= 4) {
        text += gameText(69 + finishCode);
    }

    // Fence value 1 adds no sentence, and the other kinds of course do not mention fences.
    if (courseKind == 1 || courseKind == 2) {
        if (fence == 0) text += gameText(996);
        if (fence == 2) text += gameText(998);
    }
    return text;
}

// Asking for layout 1 on a course without a linked one gives null, so callers have to check. The
// pointer stays owned by the course.
course* course::getLayout(std::uint8_t layout) {
    return layout == 1 ? linked.get() : this;
}

const course* course::getLayout(std::uint8_t layout) const {
    return layout == 1 ? linked.get() : this;
}

course* course::addLinkedLayout(const char* name) {
    // An earlier linked layout is destroyed here, so pointers to it become invalid. The new one
    // takes over only the name and id; the rest must be set through the returned pointer.
    linked = std::make_unique<course>();
    linked->setName(name);
    linked->courseId = courseId;
    return linked.get();
}

bool course::useLinkedLayout(int going) const {
    if (!linked) return false;
    const bool allWeatherGoing = racingRules::isAllWeatherGoing(going);
    // The linked layout is used when the going belongs to the other type of surface than this
    // course's own, for instance all-weather going on a course that is not all-weather.
    return allWeatherGoing != isAllWeather();
}

course::courseRecord* course::record(int discipline, int furlongs) {
    if (furlongs < firstRecordDistance || furlongs > lastRecordDistance) return nullptr;
    return &records[disciplineIndex(discipline)][furlongs];
}

const course::courseRecord* course::record(int discipline, int furlongs) const {
    if (furlongs < firstRecordDistance || furlongs > lastRecordDistance) return nullptr;
    return &records[disciplineIndex(discipline)][furlongs];
}

bool course::recordResultFor(int furlongs, int timeMs, int horseId, int horseSerial,
                             const char* horseName, bool favouriteWon, int discipline) {
    courseRecord* r = record(discipline, furlongs);
    // A distance outside the record table is ignored altogether, so it does not count towards the
    // favourites' percentage either.
    if (r == nullptr) return false;
    ++runCount;
    if (favouriteWon) ++favouriteCount;
    ++r->timedRaces;
    r->timeSum += static_cast<std::uint32_t>(timeMs);
    // Halving count and sum together keeps the average practically unchanged while bounding the
    // sum. The 2000th time brings the count down to 1000, so later times weigh more than older
    // ones.
    if (r->timedRaces > 1999) {
        r->timedRaces /= 2;
        r->timeSum /= 2;
    }
    // A best time of 0 means that no record exists yet. Equalling the record does not take it from
    // its holder.
    if (r->bestTime != 0 && timeMs >= r->bestTime) return false;
    r->bestTime = timeMs;
    r->horseId = horseId;
    r->horseSerial = horseSerial;
    r->holder = horseName != nullptr ? horseName : "";
    r->year = static_cast<std::int16_t>(theWorld.gameYear);
    return true;
}

bool course::recordResult(int furlongs, int timeMs, const gc::horse* winner, bool favouriteWon,
                          int discipline) {
    if (winner == nullptr)
        return recordResultFor(furlongs, timeMs, 0, 0, "", favouriteWon, discipline);
    return recordResultFor(furlongs, timeMs, winner->id, winner->serial, winner->name(),
                           favouriteWon, discipline);
}

void course::setRecordName(int discipline, int furlongs, const char* name) {
    courseRecord* r = record(discipline, furlongs);
    if (r != nullptr) r->holder = name != nullptr ? name : "";
}

const char* course::getCourseRecord(int furlongs, int discipline, int& year, int& bestTime,
                                    int& horseId, int& serial, int& averageTime) const {
    const courseRecord* r = record(discipline, furlongs);
    // On null none of the output parameters are written. Otherwise the returned name points into
    // the record and is only good until its holder changes.
    if (r == nullptr || r->bestTime == 0) return nullptr;
    year = r->year;
    bestTime = r->bestTime;
    horseId = r->horseId;
    serial = r->horseSerial;
    averageTime = r->timedRaces != 0 ? static_cast<int>(r->timeSum / r->timedRaces) : 0;
    return r->holder.c_str();
}

float course::favouritesWinPercent() const {
    return runCount != 0 ? racingRules::percentOf(runCount, favouriteCount) : 0.0f;
}

void course::updateCourseEvent(int today, int going, int kindOfCourse) {
    if (event.kind != 0) {
        const int goingChange = event.going > going ? event.going - going : going - event.going;
        // An event goes on while it is young enough and the going has moved by less than 2 steps.
        // The age limit is redrawn on each call: if the draw gives 3, an event 8 days old is kept
        // and one of 9 days is not.
        if (today - event.startDay <= 5 + randomInt(5) && goingChange < 2) return;
    }
    // When this draw fails on going of 2 or less, the branches below still leave a 1 in 8 chance
    // of another kind of event. Going above 3 clears the event.
    if (going <= 2 && randomInt(3) == 0 && randomInt(going + 2) == 0) {
        event.kind = 1;
        event.parameter1 = static_cast<std::uint8_t>(2 + randomInt(3));
        event.parameter2 = static_cast<std::uint8_t>(5 - going + randomInt(2));
    } else if (going > 3 || randomInt(8) != 0) {
        event = courseEvent{};
        return;
    } else {
        // The course id fixes the kind: ids 6, 7 and 8 give 4, 3 and 2. Kind 4 is replaced by 3
        // when the kind of course is not 0.
        event.kind = 4 - (courseId % 3);
        event.parameter1 = 0;
        event.parameter2 =
            static_cast<std::uint8_t>(2 + randomInt(2) + (courseId % 2 != 0 ? 1 : 0));
        if (kindOfCourse != 0 && event.kind == 4) event.kind = 3;
    }
    event.going = static_cast<std::uint8_t>(going);
    event.startDay = today;
    event.firstRace = 2 + randomInt(2);
}

const char* course::courseEventText(int raceNumber, bool& firstRace) const {
    if (event.kind < 1 || event.kind > 4 || raceNumber < event.firstRace) return nullptr;
    firstRace = raceNumber == event.firstRace;
    // Each kind has two adjacent texts, kind 3 using 983 and 984. One is drawn per call, so asking
    // twice about the same race may give different wording.
    return gameText(979 + (event.kind - 1) * 2 + randomInt(2));
}

int course::getCourseEvent(int& parameter1, int& parameter2, bool& active, int raceNumber) const {
    parameter1 = event.parameter1;
    parameter2 = event.parameter2;
    // Kind and parameters are returned even for races before the event begins, so callers must
    // look at active before applying them.
    active = event.kind != 0 && raceNumber >= event.firstRace;
    return event.kind;
}
