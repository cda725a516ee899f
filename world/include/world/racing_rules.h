#pragma once
// The book of racing conventions: race types and their families, goings, the
// calendar conversions between days of the year and programme rows, the money
// scale of the schedule, prize shares and place terms, sectional call points,
// the age structure of a new world, course lookups and a few random picks.
// Everything reads its arguments, the world's schedule, jumps setting and
// today, and the season table; the text formatters of the same family follow
// at the end.

#include <cstdint>

namespace gc {
class horse;
class jockey;
class trainer;
}  // namespace gc
class course;
struct raceDetails;

class racingRules {
public:
    // Race types 1..19 as stored in every race.
    enum raceType : int {
        maiden = 1,
        handicap60 = 2,
        handicap120 = 8,
        listed = 9,
        group3 = 10,
        group2 = 11,
        group1 = 12,
        claiming = 13,
        selling = 14,
        grade3 = 15,
        grade2 = 16,
        grade1 = 17,
        novice = 18,
        nhf = 19,
    };
    static constexpr int raceTypeCount = 19;

    // The type of a showcase-file token, any case; 0 for an unknown token.
    static int raceTypeFromToken(const char* token);
    // The token of type 1..19, "" otherwise.
    static const char* raceTypeToken(int type);

    static bool isMaiden(int type) { return type == maiden; }
    static bool isLowHandicap(int type) { return type >= 2 && type <= 4; }
    static bool isHandicap(int type) { return type >= 2 && type <= 8; }
    static bool isListed(int type) { return type == listed; }
    static bool isListedOrGroup(int type) { return type >= listed && type <= group1; }
    static bool isClaiming(int type) { return type == claiming; }
    static bool isSelling(int type) { return type == selling; }
    static bool isClaimingOrSelling(int type) { return type == claiming || type == selling; }
    static bool isNovice(int type) { return type == novice; }
    static bool isNhfRace(int type) { return type == nhf; }
    static int groupLevel(int type);
    static int gradeLevel(int type);
    static int statsClass(int type);
    // The form-book filters 1..9 on a race's type, showcase number and feature flag.
    static bool matchesRaceFilter(int filter, const raceDetails& race);
    static bool matchesRaceFilter(int filter, int type, int showcaseNumber, int featureFlag);

    static bool isAllWeatherGoing(int going) { return going >= 8 && going <= 10; }
    static int goingCategory(int going);
    static int goingReading(int going);

    // A horse's top speed for a race from its speed, the going (all-weather
    // read as the surface flag says) and the trip.
    static int topSpeedOn(int speed, int going, int surfaceFlag, int furlongs);
    // Whether a trip of `quarters` suits a horse whose best trip is
    // bestQuarters (bestFurlongs in furlongs).
    static bool tripSuits(int bestQuarters, int bestFurlongs, int quarters);

    static std::int64_t prizeShare(int place, std::int64_t amount);
    static bool eachWayPlaced(int position, int field);
    static bool finishedInRear(int position, int field);
    static int placing(int position, int field, int type);
    static int averageFieldClass(const raceDetails& race);
    // Handicap weights from the ratings, with the shortfall below the bottom
    // weight; highest minus lowest rating (unrated counting -1); whether more
    // than one age group is admitted (entry_conditions.cpp).
    static void handicapWeights(raceDetails& race, int discipline);
    static int ratingSpread(const raceDetails& race, int& lowest, int& highest, int discipline);
    static bool hasSeveralAgeGroups(const raceDetails& race);
    // The class band of a current ability: below 56 is 1, up to 83 is 2, above 3.
    static int classBand(int currentAbility);

    static void sectionalPoints(int furlongs, int points[5], bool inFurlongs);
    static void raceThirdSteps(int furlongs, int third, int& firstStep, int& lastStep);

    static int horsesPerAge(int age);
    static std::int64_t moneyForSchedule(std::int64_t amount);
    static int divideBy21(int a);
    static float percentOf(int a, int b);
    static int lastTrainerIndex();

    static int rowToDay(int row);
    static int rowToDayOfYear(int row);
    static int dayToRow(int day);
    static int daysBetween(int from, int to);
    static int dayToRowWrapped(int day);
    static int addDays(int day, int n);
    static bool rowCrossesYearEnd(int row);
    static bool isPastDay(int day);
    static bool isEarlierDay(int a, int b);
    static int daysSinceSeasonStart(int day);
    static int dayOfYear(int month, int dayOfMonth);
    static int weekday();

    static void currentMeeting(int& meeting, int& nextRace);
    static void setCurrentMeeting(int meeting);

    static course* getCourse(int courseId, std::uint8_t layout);
    static int isJumpsCourse(int courseId, std::uint8_t layout);
    static int isJumpsLayout(const course& c);

    static int randomJockeyNumber(int jumps, int group);
    static gc::jockey* randomForeignJockey(int nationality);
    static gc::trainer* randomForeignTrainer(int nationality);
    // Forgets the nationality lists of the foreign picks (the game's lists are gone).
    static void clearForeignPicks();
    static gc::trainer* randomTrainerFor(const gc::horse* h);

    static int overallGrade(int bestDistance, int stamina, int staminaMaximum, int speedScale,
                            int speedOver220, int currentAbility, int& maximum);
    static int staminaGrade(int bestDistance, int stamina, int staminaMaximum, int& maximum);
    // The grade reduction for a stamina shortfall: 2, 1 or 0.
    static int staminaShortfall(int stamina, int staminaMaximum);
    static void setHorseForeignFlag(gc::horse& h);
    // The nationality an imported horse takes from its home schedule.
    static int foreignNationality(int homeSchedule);

    // ---- Text formatters ----
    // Results go to the caller's buffer or to the formatter's own static
    // buffer, valid until that formatter runs again.

    // buf holds at least 40 characters.
    static const char* weightToText(int pounds, char* buf, bool shortForm);
    static float halve(int a) { return static_cast<float>(a * 0.5); }
    // buf holds at least 40 characters.
    static const char* distanceToText(char* buf, int furlongs);
    static const char* marginToText(unsigned int units, int slot, bool& beyondTheField);
    static const char* raceTimeText(int timeMs, int standardMs);
    static const char* shortTimeText(int timeMs, int width);
    static const char* goingText(int going, bool secondSet);
    static const char* temperamentText(int temperament, char* buf);
    static const char* goingReadingText(int reading);
    static const char* levelText(int level);
    static const char* countryText(int country);
    static const char* nationalityText(int nationality);
    static const char* buildText(int build);
    static const char* nationalitySuffix(int nationality, int courseCountry);
    static const char* commentPhraseText(int phraseId);
    static const char* rideReportText(int code);
    // buf holds at least 100 characters for every band text.
    static const char* bandText(int value, char* buf, int scale);
    static const char* offsetBandText(int value, char* buf);
    static const char* fitnessBandText(int value, char* buf, int scale);
    static const char* conditionBandText(int value, char* buf, int scale);
    static const char* speedBandText(int value, char* buf, int scale);
    static const char* staminaBandText(int bestDistance, int stamina, int staminaMaximum,
                                       char* buf);
    static const char* abilityBandText(int value, char* buf, int maximum);
    static const char* sexConditionsText(const std::uint8_t sexFlags[5]);

    // The season's leaders (table numbers, 0 none). With recompute the world
    // is searched again and the answer cached; without it the cache answers.
    static int leadingJockey(int discipline, bool recompute);
    static int leadingApprentice(int discipline, bool recompute);
    static int leadingTrainer(int discipline, bool recompute);
    static int leadingHorse(bool recompute);
    static int leadingJumpsHorse(bool recompute);
    static int leadingSprinter(bool recompute);
    static int leadingStayer(bool recompute);
    static int jockeyPosition(int discipline, int n);
    static int trainerPosition(int discipline, int n);
    // Back to no search made (a new game).
    static void resetLeaders();
};

extern racingRules theRacingRules;

// Set by the game interface while a private gallop trial runs: the current
// meeting and race are then the trial's.
extern std::uint8_t gallopTrialRace;

// The date texts of a programme day (day::raceDateText and day::yearText):
// today's weekday (with the flag), the day of the month, month and year.
const char* raceDateText(int yearIndex, int dayOfYear, bool withWeekday);
int yearText(int yearIndex);

// buf holds at least 100 characters; the bounds are fatal.
const char* goingPrefToString(int preference, char* buf);
const char* attitudeToString(int attitude, char* buf);

// The race title; ageFlags are two-year-olds, three, four and older, five and
// older. courseId 0 gives no surface suffix.
const char* getRaceType(int type, int courseKind, int showcaseNumber, int furlongs,
                        const std::uint8_t ageFlags[4], std::uint8_t layout, int courseId,
                        const char* prefix);
