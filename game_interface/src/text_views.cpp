// Texts, race-type tests, the news, the last race's stewards' events and the
// horse alert list as the screens read them.

#include <cstdio>
#include <string>

#include "engine_internal.h"
#include "game_interface/game_engine.h"
#include "season/day_event_list.h"
#include "season/horse_alert_list.h"
#include "util/text_format.h"
#include "world/course.h"
#include "world/game_options.h"
#include "world/game_text_format.h"
#include "world/game_text_table.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/news_list.h"
#include "world/programme_day.h"
#include "world/race_details.h"
#include "world/racing_rules.h"
#include "world/showcase_race_table.h"
#include "world/trainer.h"

using engine_internal::horseAt;
using engine_internal::trainerAt;

namespace {

// As a 32-bit int this is -33686019. noValueCode gives it in place of -1, and the number texts
// show it as a dash.
constexpr int noValue = static_cast<int>(0xFDFDFDFDu);

// The buffers below back the pointers the text functions return. A result lasts until the same
// function is called again, so a caller wanting two distances at once must copy the first.
char titleText[300];
char timeText[64];
char distanceText[64];
char weightText[64];
char percentText[32];
char numberText[32];
char nonZeroText[32];

// One allowance or penalty term in the game's weight units.
void addTerm(std::string& text, int poundsText, int kilogramsText, int pounds) {
    char term[200];
    // The kilogram text gets the halved figure as a double and the pound text gets the whole
    // number, so the two texts are given different argument types.
    if (theGameOptions.weightUnits == 2)
        formatGameText(term, sizeof term, kilogramsText, {static_cast<double>(racingRules::halve(pounds))});
    else
        formatGameText(term, sizeof term, poundsText, {pounds});
    text += term;
}

// Maps 1 to 65 onto texts 228 to 292. Any other number gives 0, which getDayEventText takes to
// mean no word.
int numberWordText(int n) { return n >= 1 && n <= 65 ? 227 + n : 0; }

const char* horseName(int ref) {
    const gc::horse* h = horseAt(ref);
    return h != nullptr ? h->name() : "-";
}

const char* trainerNameOf(int horseRef) {
    const gc::horse* h = horseAt(horseRef);
    return h != nullptr && h->pTrainer != nullptr ? h->pTrainer->name() : "-";
}

}  // namespace

// The text buffer must hold conditionsTextCapacity characters. Returns the stored length plus one
// for the terminator, or 0 when the race has no group or listed penalty terms; even then the
// buffer receives any allowances found.
int buildRaceConditionsText(const raceDetails& race, char* text, bool jumps) {
    std::string out;
    int allowances[3] = {};
    day::allowanceTerms(race, allowances[0], allowances[1], allowances[2]);
    bool first = true;
    for (int k = 0; k < 3; ++k) {
        if (allowances[k] == 0) continue;
        // Texts come in pairs, pounds then kilograms: allowance 0 uses 958 and 959, allowance 2
        // uses 962 and 963. The penalties below follow the same pattern.
        addTerm(out, 958 + 2 * k, 959 + 2 * k, allowances[k]);
        // Only the first allowance that appears loses its last character; later ones are added
        // whole.
        if (first && !out.empty()) out.pop_back();
        first = false;
    }
    // Stores what has been gathered so far before giving the answer, so an early return never
    // leaves the caller's buffer unset.
    auto finish = [&](int answer) {
        copyTextBounded(text, conditionsTextCapacity, out.c_str());
        return answer;
    };
    if (racingRules::groupLevel(race.raceType) != 0) {
        int p[4] = {};
        // The fourth term decides whether there are penalties at all: when it is 0 the other three
        // are ignored.
        if (!day::groupPenaltyTerms(race, jumps ? 1 : 0, p[0], p[1], p[2], p[3]) || p[3] == 0)
            return finish(0);
        for (int k = 0; k < 4; ++k) addTerm(out, 964 + 2 * k, 965 + 2 * k, p[k]);
    } else if (racingRules::isListed(race.raceType)) {
        int p[3] = {};
        if (!day::listedPenaltyTerms(race, p[0], p[1], p[2]) || p[2] == 0) return finish(0);
        addTerm(out, 972, 973, p[0]);
        addTerm(out, 974, 975, p[1]);
        addTerm(out, 976, 977, p[2]);
    } else {
        return finish(0);
    }
    copyTextBounded(text, conditionsTextCapacity, out.c_str());
    // Measured on the stored text, not on the string built, so the count is right even when the
    // copy was cut short. A stored text of 40 characters answers 41.
    return static_cast<int>(std::string(text).size()) + 1;
}

// Each discipline has its own static buffer, so one text of each kind can be held together; a
// second call for the same discipline overwrites the first.
const char* getBreedingIndicatorText(const gc::horse& h, int& aptitude, int discipline) {
    static char texts[2][100];
    const int d = discipline != 0 ? 1 : 0;
    int distance = 0, raceClass = 0, going = 0;
    h.inheritedAptitude(distance, raceClass, going, d);
    // Rounded down to a multiple of 4 for the second discipline: 18 becomes 16.
    if (d == 1) distance -= distance % 4;
    char furlongs[64];
    // This local string hides the file-level buffer of the same name, so the last getDistanceText
    // result is not disturbed.
    std::string distanceText = racingRules::distanceToText(furlongs, distance);
    // The distance text is padded for table columns; the sentence ends at the
    // distance itself ("Bred to stay: 1m." not "1m   .").
    while (!distanceText.empty() && distanceText.back() == ' ') distanceText.pop_back();
    std::string out = gameText(755);
    out += distanceText;
    out += ".";
    // Goings 5 to 7 add one sentence and 1 to 2 another; 3, 4 and anything outside 1 to 7 add
    // none.
    if (going >= 5 && going <= 7) out += gameText(756);
    if (going >= 1 && going <= 2) out += gameText(757);
    if (d == 0 && raceClass != 0) {
        out += gameText(758);
        // Class 1 uses text 759, class 2 uses 760, and every other non-zero class 761.
        out += gameText(raceClass == 1 ? 759 : raceClass == 2 ? 760 : 761);
    }
    aptitude = going;
    copyTextBounded(texts[d], sizeof texts[d], out.c_str());
    return texts[d];
}

const char* gameEngine::getRaceTitle(const raceCardView& card, bool jumpsWording,
                                     const char* prefix) {
    std::string title = getRaceType(card.raceType, card.courseKind, card.showcaseNumber,
                                    card.distance, card.conditionFlags, card.layout, 0, prefix);
    if (jumpsWording) {
        const std::string::size_type at = title.find("Group");
        // Only the first "Group" is replaced, by at most the first five characters of text 1081.
        // The rest of the title, such as a number after the word, stays in place.
        if (at != std::string::npos) title.replace(at, 5, std::string(gameText(1081)).substr(0, 5));
    }
    // The title is a local string, so it is copied to static storage before a pointer is returned.
    copyTextBounded(titleText, sizeof titleText, title.c_str());
    return titleText;
}

const char* gameEngine::getShowcaseRaceName(int n) const {
    return theWorld.showcaseRaces.raceName(n, 0);
}

const char* gameEngine::getRaceSexText(const raceCardView& card) const {
    return racingRules::sexConditionsText(&card.conditionFlags[4]);
}

bool gameEngine::isMixedSexRace(const raceCardView& card) const {
    // The sex conditions are the five flags from index 4. A race is mixed when at least one of
    // flags 4 and 5 is set together with at least one of 6, 7 and 8.
    const std::uint8_t* sex = &card.conditionFlags[4];
    return (sex[0] != 0 || sex[1] != 0) && (sex[2] != 0 || sex[3] != 0 || sex[4] != 0);
}

const char* gameEngine::getRaceTimeText(int ms) const { return racingRules::raceTimeText(ms, 0); }

const char* gameEngine::getRaceTimeVsStandard(int ms, int standardMs) {
    // Copied into a buffer of its own, so the result does not depend on the storage raceTimeText
    // returned.
    copyTextBounded(timeText, sizeof timeText, racingRules::raceTimeText(ms, standardMs));
    return timeText;
}

const char* gameEngine::getDistanceText(int furlongs) {
    return racingRules::distanceToText(distanceText, furlongs);
}

const char* gameEngine::getWeightText(int pounds, bool shortForm) {
    return racingRules::weightToText(pounds, weightText, shortForm);
}

const char* gameEngine::getPercentText(int total, int part) {
    // The fraction is dropped, not rounded: 2 out of 3 gives 66. A total of 0 answers 0 and avoids
    // the division.
    const int percent = total != 0 ? static_cast<int>(100.0 / total * part) : 0;
    formatTextBounded(percentText, sizeof percentText, "%i%s", percent, "%");
    return percentText;
}

int gameEngine::noValueCode(int n) const { return n == -1 ? noValue : n; }

const char* gameEngine::getNumberText(int n) {
    const int v = noValueCode(n);
    // Both -1 and the no-value code end up here, so a real figure of -1 is also shown as a dash.
    if (v == noValue) return "-";
    formatTextBounded(numberText, sizeof numberText, "%i", v);
    return numberText;
}

// Uses a buffer apart from getNumberText's, so one result of each can be shown side by side.
const char* gameEngine::getNonZeroNumberText(int n) {
    const int v = noValueCode(n);
    if (v == noValue || v == 0) return "-";
    formatTextBounded(nonZeroText, sizeof nonZeroText, "%i", v);
    return nonZeroText;
}

// Anything outside 1 to 7, 0 included, is shown as dirt.
const char* gameEngine::getGoingGroupText(int going) const {
    if (going == 1 || going == 2) return "Hvy-Sft";
    if (going >= 3 && going <= 5) return "GS-GF";
    if (going == 6 || going == 7) return "Frm-Fst";
    return "Dirt";
}

// Unlike getGoingGroupText this has no dirt group: values below 3, 0 included, fall in group 0 and
// values above 7 in group 2.
int gameEngine::getGoingGroup(int going) const { return going < 3 ? 0 : going <= 5 ? 1 : 2; }

bool gameEngine::isAllWeatherGoing(int going) const { return racingRules::isAllWeatherGoing(going); }

const char* gameEngine::getNationalityText(int nationality) const {
    // Nationalities 0 to 8 use texts 582 to 590; any other uses 581.
    return gameText(nationality >= 0 && nationality <= 8 ? 582 + nationality : 581);
}

const char* gameEngine::getCurrencyText() const { return gameText(836); }

const char* gameEngine::getTrainingIntensityText(int option, bool secondSet) const {
    if (option < 1 || option > 3) return gameText(594);
    // Options 1 to 3 use texts 791 to 793 in the first set and 794 to 796 in the second.
    return gameText((secondSet ? 793 : 790) + option);
}

// Follows the current meeting to its course and asks that for the text. The answer is null when
// there is no racing day, meeting or course, so callers must test it.
const char* gameEngine::getGoingVariationText() const {
    int m = 0, next = 0;
    racingRules::currentMeeting(m, next);
    const meeting* mt = theWorld.pToday != nullptr ? theWorld.pToday->getMeeting(m) : nullptr;
    const course* c = mt != nullptr ? racingRules::getCourse(mt->courseId, 0) : nullptr;
    if (c == nullptr) return nullptr;
    bool firstRace = false;
    return c->courseEventText(next, firstRace);
}

int gameEngine::getPrizeShare(const raceCardView& card, int place) const {
    return static_cast<int>(racingRules::prizeShare(place, card.prize));
}

// Every runner sharing the top rating counts, but a field with equal ratings has no top runner:
// with 100, 90, 100 runners 1 and 3 qualify, with 90, 90 neither does.
bool gameEngine::isTopRatedRunner(const raceCardView& card, int runner, int discipline) const {
    if (racingRules::isHandicap(card.raceType) || (card.raceType >= 15 && card.raceType <= 17))
        return false;
    // Runners are numbered from 1, and this test keeps every index into horseId inside the array.
    if (card.runners < 1 || card.runners > maxRunners || runner < 1 || runner > card.runners)
        return false;
    const int d = discipline != 0 ? 1 : 0;
    auto rating = [&](int k) {
        const gc::horse* h = horseAt(card.horseId[k]);
        // A missing horse counts as unrated, so it still takes part in the highest and lowest
        // comparison.
        return h != nullptr ? h->officialRating[d] : gc::horse::unrated;
    };
    int highest = rating(1);
    int lowest = highest;
    for (int k = 2; k <= card.runners; ++k) {
        const int r = rating(k);
        if (r > highest) highest = r;
        if (r < lowest) lowest = r;
    }
    return lowest < highest && rating(runner) == highest;
}

bool gameEngine::isMaidenRace(const raceCardView& card) const {
    return racingRules::isMaiden(card.raceType);
}
bool gameEngine::isHandicapRace(const raceCardView& card) const {
    return racingRules::isHandicap(card.raceType);
}
bool gameEngine::isListedRace(const raceCardView& card) const {
    return racingRules::isListed(card.raceType);
}
bool gameEngine::isGroupRace(const raceCardView& card) const {
    return racingRules::groupLevel(card.raceType) != 0;
}
bool gameEngine::isClaimingRace(const raceCardView& card) const {
    return racingRules::isClaiming(card.raceType);
}
bool gameEngine::isSellingRace(const raceCardView& card) const {
    return racingRules::isSelling(card.raceType);
}
bool gameEngine::isNoviceRace(const raceCardView& card) const {
    return racingRules::isNovice(card.raceType);
}
bool gameEngine::isNhfRace(const raceCardView& card) const {
    return racingRules::isNhfRace(card.raceType);
}

int gameEngine::getNewsCount() const { return theNewsList.getCount(); }

const char* gameEngine::getNewsSubject(int n, int& dayNumber) const {
    return theNewsList.getSubject(n, dayNumber);
}

const char* gameEngine::getNewsBody(int n, int& objectId, int& type) const {
    // getBody fills an unsigned char by reference, so it needs this local before the value widens
    // to int.
    unsigned char t = 0;
    const char* body = theNewsList.getBody(n, objectId, t);
    type = t;
    return body;
}

int gameEngine::getNewsValue(int n, int k) const { return theNewsList.getValue(n, k); }

int gameEngine::getDayEventCount() const { return theDayEventList.count(); }

// Turns one event into a heading and body. The kind decides whether the subject is a trainer (6)
// or a horse (the rest) and which texts are used. An event that cannot be fetched returns false
// and leaves the view as it was.
bool gameEngine::getDayEventText(dayEventView& view, int n) {
    int subject = 0, kind = 0, v1 = 0, v2 = 0, v3 = 0, flag = 0, other = 0, detail = 0;
    if (!theDayEventList.item(n, subject, kind, v1, v2, v3, flag, other, detail)) return false;
    view = dayEventView{};
    view.figures[0] = v1;
    view.figures[1] = v2;
    view.figures[2] = v3;
    view.flag = flag != 0 ? 1 : 0;
    view.secondHorse = other;
    const char* currency = gameText(836);
    // Handled first because here subject is a trainer number and must not be looked up as a horse.
    if (kind == 6) {
        view.trainerRef = subject;
        const gc::trainer* t = trainerAt(subject);
        const char* name = t != nullptr ? t->name() : "-";
        formatGameText(view.heading, sizeof view.heading, 925, {});
        formatGameText(view.body, sizeof view.body, 926, {name, v2, currency, v1});
        return true;
    }
    view.horseRef = subject;
    const char* horse = horseName(subject);
    const char* trainer = trainerNameOf(subject);
    // Kind 5 has a fixed heading; the other horse events put the horse's name in theirs.
    if (kind == 5)
        formatGameText(view.heading, sizeof view.heading, 920, {});
    else
        formatGameText(view.heading, sizeof view.heading, 915, {horse});
    switch (kind) {
        // Kinds 1 and 3 take the same arguments and differ only in the text, as do kinds 2 and 4
        // below.
        case 1:
        case 3:
            formatGameText(view.body, sizeof view.body, kind == 1 ? 918 : 916,
                           {trainer, currency, v1, horse});
            break;
        case 2:
        case 4:
            formatGameText(view.body, sizeof view.body, kind == 2 ? 919 : 917,
                           {trainer, currency, v1, v2, horse, v3});
            break;
        case 5: {
            // A detail of 3 gives text 230; one outside 1 to 65 leaves the word empty and the
            // sentence still forms.
            const int word = numberWordText(detail);
            formatGameText(view.body, sizeof view.body, flag != 0 ? 921 : 922,
                           {horse, horseName(other), word != 0 ? gameText(word) : ""});
            break;
        }
        // An unknown kind still returns true, with its heading filled and its body as the reset
        // left it.
        default:
            break;
    }
    return true;
}

void gameEngine::clearHorseAlerts() { theHorseAlertList.clear(); }

int gameEngine::getHorseAlertHorseCount() const { return theHorseAlertList.horseCount; }

int gameEngine::getHorseAlertHorse(int n) const { return theHorseAlertList.horseId(n); }

// Rows count from 1. Returns the row's first value; outside the list it returns 0 and leaves both
// arrays untouched.
int gameEngine::getHorseAlertRow(int n, int values[3], std::uint8_t bytes[2]) const {
    if (n < 1 || n > theHorseAlertList.rowCount) return 0;
    theHorseAlertList.getRow(n, values, bytes);
    return values[0];
}
