#pragma once
// A racehorse: its breeding bytes, racing record, hidden attributes (drawn at
// generation), race entries, class records and statistics, with the owned
// pedigree and form-card lists. Fields keep the order of the stored groups.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "world/life_form.h"

class pedigreeList;
class formCardList;
struct raceDetails;
class course;
class imageReader;
class imageWriter;

namespace gc {

class trainer;

// Runs, wins and places (second or third) in one class of race.
struct horseClassRecord {
    std::int32_t runs = 0;
    std::int32_t wins = 0;
    std::int32_t places = 0;
};

// Won, placed and unplaced counts by distance or going category.
struct horseResultCounts {
    std::int32_t won = 0;
    std::int32_t placed = 0;
    std::int32_t unplaced = 0;
};

// The attributes as they were when the horse was generated or set up.
struct horseAttributeSnapshot {
    std::int32_t abilityMin = 0;
    std::int32_t abilityMax = 0;
    std::int32_t ability = 0;
    std::int32_t speed = 0;
    std::int32_t staminaBase = 0;
    std::uint8_t distanceAptitude[3] = {};
    std::uint8_t acceleration = 0;
    std::int32_t developmentSpan = 0;
    std::int8_t jumpingAbility = 0;
    std::int8_t jumpingCap = 0;
    std::uint8_t fallRisk = 0;
    std::uint8_t willingness = 0;
    std::uint8_t stallsSkill = 0;
};

inline constexpr int horseMaxEntries = 37;
inline constexpr int horseCourseSlots = 69;
inline constexpr int horseDistanceSlots = 37;

// Every value field of a horse, kept apart from what it owns so that a copy
// of the values is one assignment.
struct horseFields {
    // Breeding group.
    std::uint8_t breedFlatDistance = 0;
    std::uint8_t breedJumpsDistance = 0;
    std::int8_t breedClass = 0;
    std::int8_t breedGoing = 0;
    std::int32_t mateRef = 0;
    std::uint8_t breedingCountdown = 0;
    std::uint8_t inFoal = 0;
    std::uint8_t matingPlayer = 0;

    // Record group.
    trainer* pTrainer = nullptr;
    char formFiguresFlat[9] = {};
    char formFiguresJumps[9] = {};
    std::int32_t officialRating[2] = {};
    std::int32_t ratingAtBigWin[2] = {};
    std::int32_t daysSinceRun[2] = {};
    std::int32_t daysSinceWin[2] = {};
    std::int32_t earnings[2] = {};
    std::int32_t earningsAll[2] = {};
    std::int32_t wins[2] = {};
    std::int32_t winsAll[2] = {};
    std::int32_t runs[2] = {};
    std::int32_t runsAll[2] = {};
    std::uint8_t colouring = 0;
    std::int32_t nameRef = 0;
    std::int32_t stockNumber = 0;
    std::uint8_t flatOnly = 0;

    // Attribute group.
    std::int32_t abilityMin = 0;
    std::int32_t abilityMax = 0;
    std::int32_t ability = 0;
    std::int32_t speed = 0;
    std::int32_t staminaBase = 0;
    std::int32_t maturity = 0;
    std::int32_t weight = 0;
    std::int32_t idealWeight = 0;
    std::int32_t reservedInt = 0;
    std::uint8_t development = 0;
    std::uint8_t runningStyle = 0;
    std::uint8_t goingPreference = 0;
    std::uint8_t allWeatherGoing = 0;
    std::uint8_t attitude = 0;
    std::uint8_t stallsSkill = 0;
    std::uint8_t stepTrait = 0;
    std::uint8_t favouriteCourse = 0;
    std::uint8_t quality = 0;
    std::uint8_t build = 0;
    std::uint8_t acceleration = 0;
    std::uint8_t commentTrait = 0;
    std::uint8_t paceTrait = 0;
    std::uint8_t distanceAptitude[3] = {};
    std::uint8_t peakStart = 0;
    std::uint8_t peakStrength = 0;
    std::uint8_t raceAmplifier = 0;
    std::uint8_t effortScale = 0;
    std::int32_t injuryDays = 0;
    std::int32_t developmentDays = 0;
    std::int32_t developmentSpan = 0;
    std::uint8_t trainingLevel = 0;
    std::uint8_t trainingEmphasis = 0;
    std::uint8_t specialTraining = 0;
    std::uint8_t greenRuns = 0;
    std::uint8_t suitedEquipment = 0;
    std::uint8_t unruly = 0;
    std::uint8_t positionTrait = 0;
    std::int32_t energy = 0;
    std::uint8_t fitness = 0;
    std::uint8_t toughness = 0;
    std::uint8_t conditionLevel = 0;
    std::int8_t temperament = 0;
    std::uint8_t trainingThreshold = 0;
    std::uint8_t preRaceValue = 0;
    std::int8_t jumpingAbility = 0;
    std::uint8_t fallRisk = 0;
    std::int8_t jumpingCap = 0;
    std::uint8_t jumpingTrait = 0;
    std::uint8_t jumpsRuns = 0;
    std::uint8_t willingness = 0;
    std::int32_t sectionsRaced = 0;
    std::int32_t sectionsWide = 0;
    std::uint8_t obstaclePreference = 0;
    std::uint8_t peakAge = 0;

    horseAttributeSnapshot attributesAtBirth;

    // Entry group: entries 1..entryCount sorted by day in season order.
    std::uint8_t entryCount = 0;
    std::uint8_t entryRace[horseMaxEntries + 1] = {};
    std::uint8_t entryMeeting[horseMaxEntries + 1] = {};
    std::int32_t entryDay[horseMaxEntries + 1] = {};

    // Class-record group, [discipline]; group levels 1..3 (level 0 unused).
    horseClassRecord groupRecord[2][4] = {};
    horseClassRecord listedRecord[2] = {};
    horseClassRecord showcaseRecord[2] = {};
    horseClassRecord showcaseHandicapRecord[2] = {};

    // Statistics group.
    std::uint8_t maidenFlags[2] = {};
    std::uint8_t courseWins[horseCourseSlots][2] = {};  // row 0 unused: the maiden flags take it
    std::uint8_t goingWins[9] = {};
    horseResultCounts distanceStats[horseDistanceSlots] = {};
    horseResultCounts goingStats[4] = {};

    // Bookkeeping group.
    std::int32_t serial = 0;
    std::int32_t lastRaceDay = 0;
    std::int32_t sex = 0;
    std::int32_t intensityTotal = 0;
    std::int32_t lastDayStep = 0;
    std::int8_t seedOffset = 0;
    std::uint8_t runFlag = 0;
    std::int32_t emphasisBalance = 0;
    std::uint8_t specialProgress[4] = {};
    std::uint8_t homeSchedule = 0;

};

class horse : public lifeForm, public horseFields {
public:
    static constexpr int maxAbility = 140;
    static constexpr int maxEntries = horseMaxEntries;
    static constexpr int unrated = -1;
    // Sexes.
    static constexpr int colt = 1;
    static constexpr int gelding = 2;
    static constexpr int entireHorse = 3;
    static constexpr int filly = 4;
    static constexpr int mare = 5;

    // seed = seedBase + seedOffset; then a full generation from seedBase.
    horse(int seedBase, int seedOffset, int homeSchedule);
    ~horse() override;

    void setAge(int newAge) override;
    void kindName(char* buffer, std::size_t size) const override;
    void ageOneYear() override;

    // Construction and generation.
    void regenerate(int seedBase);
    void clearRaceStats();
    void generate(int seedBase);
    void drawDistances(int seedBase);
    void deriveAptitudes();
    void deriveSpeed();
    void snapshotAttributes();
    void yearlyDevelopment();
    void temperamentDecay();
    // A lost horse's slot filled again with a new horse of that age and name.
    void renew(int newAge, const char* newName, int newNameRef);
    // Completes a horse read from the horses file; false for a nationality
    // above 8.
    bool setupFromData(std::uint32_t code, int ageLow, int ageHigh, int distanceYoung,
                       int distanceOlder);
    void setDataDistances(int distanceYoung, int distanceOlder);

    // Copies every value field (pTrainer included), nothing owned.
    void copyValues(const horse& source);
    // Gives this horse its own name, honours, pedigree and form cards copied
    // from source. A copy is copyValues then copyFrom.
    void copyFrom(const horse& source, bool withoutPedigree);

    bool isMale() const { return sex >= colt && sex <= entireHorse; }
    bool isGelding() const { return sex == gelding; }
    bool isFemale() const { return sex == filly || sex == mare; }
    bool isEntire() const { return sex == colt || sex == entireHorse; }
    const char* sexText() const;
    const char* colouringText() const;
    bool matchesSerial(int n) const { return n == serial; }
    const char* formFigures(int jumps) const { return jumps != 0 ? formFiguresJumps : formFiguresFlat; }

    void addMinAbility(int n);
    void addMaxAbility(int n);
    void addAbility(int n);
    void resetEnergy();

    // Ratings and record.
    int raiseRating(int points, int d);
    bool hasRating(int d) const { return officialRating[d] != unrated; }
    int abilityClass(bool byRating) const;
    void initialRatings(bool withJumps);
    // Entries, class records and statistics emptied, both maiden flags set.
    void clearEntriesAndStatistics();
    void addFormFigure(int code, int jumps);
    void addSeasonSeparators();

    // ---- Ratings, form and race results ----
    void lowerRating(int points, int d);
    void setRating(int value, int d);
    // d 0 or 1, any other value both; value <= 0 unrates. Returns the value
    // stored last.
    int setOfficialRating(int value, int d, bool reset);
    bool isRated(int jumps) const { return hasRating(jumps != 0 ? 1 : 0); }
    bool ratedAtMost80(int d) const { return officialRating[d] - 30 <= 50; }
    int potentialClass() const { return abilityMax < 47 ? 1 : abilityMax > 91 ? 3 : 2; }
    bool neverRan(int i) const;
    int daysSinceAnyRun() const;
    void resetRecord();
    int formRating(int d) const;
    bool hasSoundForm(int d) const { return formRating(d) >= 0; }
    // Best position 1..10 among the last n figures (all for n 0) of string d,
    // 3 both strings; length gets the length of the string examined last.
    int bestFigure(int& length, int d, int n) const;
    bool wonLastTime() const;
    bool fellLastTime() const;
    int formCardCount(int kind) const;
    void classRecord(int& runs, int& wins, int& places, int level, int d) const;
    void listedRecordOf(int& runs, int& wins, int& places, int d) const;
    void showcaseRecordOf(int& runs, int& wins, int& places, int d) const;
    void showcaseHandicapRecordOf(int& runs, int& wins, int& places, int d) const;
    int bestGroupWin(int d) const;
    int prestigeScore() const;
    bool classBonus(int& accumulator, int winBonus, int placeBonus, int runBonus, int d) const;
    int classScore(int raceType, int showcaseNumber, int d) const;
    void goingRecord(int category, int out[3]) const;
    void distanceRecord(int furlongs, int out[3]) const;
    bool isMaiden(int d) const { return maidenFlags[d] != 0; }
    int raceCardBadges(int courseId, int layout, int furlongs, int going, bool ignoreGoing) const;
    // Shared buffer, overwritten by the next call.
    const char* raceCardBadgeText(int courseId, int layout, int furlongs, int going,
                                  bool ignoreGoing) const;
    void addEarnings(int amount, int d);
    void addHonour(int showcaseNumber, int going, int runners, int winnerTimeMs);
    struct runBooking {
        int position = 0;
        int day = 0;
        int courseId = 0;
        int layout = 0;
        int going = 0;
        int furlongs = 0;
        int winnerTimeMs = 0;
        int raceType = 0;
        int prize = 0;
        int showcaseNumber = 0;
        int runners = 0;
        bool excused = false;
        bool lastFlag = false;
        int tactic = 0;
        bool jumps = false;
        int sections = 0;
        int sectionsWide = 0;
        bool fell = false;
        bool pulledUp = false;
        bool broughtDown = false;
        bool noBookkeeping = false;
    };
    // Books one finished run.
    void recordRun(const runBooking& run);
    // The once-a-day step and a race's condition loss (daily update).
    void dayStep(bool raced, int day, int tactic, int furlongs, int d);
    void raceConditionLoss(int furlongs, bool gallop);
    // The horse's value at a sale, in the schedule's money.
    std::int64_t saleValue() const;

    // ---- Aptitudes, suitability and valuation ----
    // Furlongs of a distance in quarter furlongs (a half furlong rounds up):
    // of the stored aptitude of discipline d for raw 0, else of raw.
    int aptitudeFurlongs(int d, int raw) const;
    bool isSprinter() const { return aptitudeFurlongs(0, 0) < 8; }
    bool isShortSprinter() const { return aptitudeFurlongs(0, 0) < 7; }
    bool isStayer() const;
    bool isMiddleDistance() const { return !isSprinter() && !isStayer(); }
    // Best distance of discipline d (0 flat; 1, 2 jumps) as it has developed
    // with age, in quarter furlongs, at least 16. A young flat horse's offset
    // is drawn again on each call.
    int developedDistance(int d) const;
    int bestDistanceQuarters(int d) const;
    int bestDistance(int d) const;
    bool suitsDistance(int d, int quarters) const;
    bool distanceMatch(int d, int furlongs) const;
    // 0 no all-weather going, 2 the going is its own, 1 another.
    int allWeatherAffinity(int going) const;
    // Distance units a step it can run at most.
    int topSpeed(int going, int surfaceFlag, int furlongs) const;
    int currentAbility() const;
    int stamina(int furlongs) const;
    // With fromTactic 0 its stamina rating for the tactic; otherwise value
    // converted from fromTactic's rating to tactic's.
    int tacticRating(int tactic, int furlongs, int fromTactic, int value) const;
    // 0..5 from a race-day behaviour outcome.
    int behaviourCode(int outcome) const;
    // Race-day behaviour outcome 0..4.
    int raceDayTemperament(bool showcase, const ::raceDetails& race, const ::course& layout) const;
    int jumpingSkill() const;
    int obstacleScore(int position, int kind, bool& fell, int outcome, int raceLength) const;
    bool inSeasonalPeak(bool firstDay, bool lastDay) const;
    bool ageAdmitted(bool twoYearOlds, bool threeYearOlds, bool fourAndOlder, bool fiveAndOlder) const;
    bool sexAdmitted(bool colts, bool geldings, bool horses, bool fillies, bool mares) const;
    bool isJumpsCandidate() const;
    // The race equipment option its trainer set, 0 without a trainer.
    int equipment() const;
    // Condition 0..800 and readiness 1 (ready) .. 3, as race day reads them.
    int condition() const;
    int readiness() const;
    // ---- end of aptitudes ----

    // ---- Race entries (horse_entries.cpp) ----
    // Entries 1..entryCount stay in season order by day; an entry is its
    // (day, meeting, race). False when 37 are held.
    bool addEntry(int day, int meeting, int race);
    // False when no entry matched.
    bool removeEntry(int day, int meeting, int race);
    void sortEntries();
    // Drops the entries on the day and before it.
    void dropEntriesUpTo(int day);
    bool isEnteredOnDay(int row) const;
    // Days from the last entry to the day, over the year end when far apart;
    // -1 without entries.
    int daysFromLastEntry(int day) const;
    bool getEntry(int position, int& day, int& race, int& meeting) const;
    bool lastEntry(int& day, int& race, int& meeting) const;
    // Withdrawals from races after today (ordinary races only, or every one).
    void withdrawFutureEntries();
    void withdrawOrdinaryEntries();
    // For a trainer aiming the horse at a programme row: false when it is
    // already entered on that row, else its entries from span days before
    // the row on are withdrawn.
    bool clearEntriesForTarget(int today, int row, int span);

    // ---- Daily update, training, fitness and injuries ----
    void dailyUpdate(int day);
    // The automatic work day.
    void restDayFitness();
    void restDayCondition();
    void hardWorkDay(int settingA, int settingB);
    void mediumWorkDay(int setting);
    void easyWorkDay();
    void idleWorkDay();
    // Nothing while the automatic-work option is set.
    void spendEnergy(int divisor, int spend, int furlongs);
    void workEnergy(int spend) { spendEnergy(25, spend, 0); }
    void addFitness(int n);
    void addCondition(int n);
    void raceFitness(int tactic, int furlongs);
    void afterGallopTrial(int furlongs);
    // Sets injuryDays when the check injures the horse; returns injuryDays.
    int checkInjury(int furlongs, bool hardWork, int d);
    // Gelds a colt or an entire horse and charges its trainer; the fee, or 0.
    int geld();
    void computerGeldingCheck();
    void setBreedingState(int mate, int countdown, int player);
    // The mate, with the countdown, in-foal flag, player and a game text.
    int breedingState(int& countdown, int& foal, int& player, const char*& text) const;
    void setTrainingEmphasis(int v);
    void setSpecialTraining(int v, bool allowed3);
    int cycleTrainingLevel();
    void specialTrainingProgress();
    // Fitness class 0..3 and the game text that sums up fitness and condition.
    int fitnessClass() const;
    int conditionComment() const;
    bool injuryUnder13Days() const { return injuryDays < 13; }
    bool injuryAtLeast60Days() const { return injuryDays >= 60; }
    bool ofPlayer() const;
    bool ofComputer() const;
    // ---- end of daily update ----

    // ---- Save block, horse files and pedigree ----
    // Capacity of an owner-name buffer, its NUL included.
    static constexpr std::size_t ownerNameCapacity = 64;
    static constexpr std::int32_t exportVersion = 400;
    // Appends the save block. With trimFigures each non-empty form-figure
    // string is written without its last figure; the horse keeps its own.
    void saveHorse(imageWriter& out, bool trimFigures) const;
    // Reads a save block in place of this horse. A short block, a count past
    // its end or a trainer id outside the world's table is refused: false,
    // this horse unchanged.
    bool loadHorse(imageReader& in);
    std::int32_t attributeChecksum() const;
    std::uint8_t checkByte(std::int32_t ownerLength) const;
    // Writes an export file stamped with exportOwnerName; false when it cannot
    // be written. A horse without form cards is given an empty list.
    bool exportHorse(const char* path, const char* text31, const std::uint8_t* block, int n,
                     std::int32_t value, std::uint8_t byte1, std::uint8_t byte2);
    // The file's format version, 0 when it cannot be read.
    static std::int32_t readExportHeader(const char* path);
    // Reads an export file into this horse with its entries cleared; a nonzero
    // newId becomes its id. A file that cannot be read, whose owner name does
    // not fit ownerCapacity, or whose checksum or check byte fails, is refused:
    // false, this horse and the outputs unchanged.
    bool importHorse(const char* path, std::int32_t& version, char* text31, std::uint8_t* block,
                     int n, std::int32_t& value, std::uint8_t& byte1, std::uint8_t& byte2,
                     char* ownerName, std::size_t ownerCapacity, int newId);

    void clearBreeding();
    pedigreeList* pedigree() const { return pPedigree.get(); }
    horse* sire() const;
    horse* dam() const;
    horse* ancestor(int generation, int n) const;
    // The aptitudes a foal would inherit, d 0 flat, 1 jumps. With a pedigree
    // missing its sire or dam the outputs are left as they were.
    void inheritedAptitude(int& distance, int& raceClass, int& going, int d) const;
    // ---- end of save block ----

    // Owned; a copy gets its own (copyFrom).
    std::unique_ptr<pedigreeList> pPedigree;
    std::unique_ptr<formCardList> pFormCards;

private:
    friend class ::pedigreeList;
    void lowEnergyConditionDrop();
    void homeWeight();
    void raceWeight();
    void breedingCountdownDay();
    void earlyRunsGain(int tactic, int d);
    // anyTrainer: the block comes from another game (an exported horse), so
    // a trainer id this world lacks leaves the horse without a trainer
    // rather than refusing it; the importer places the horse itself.
    bool readBlock(imageReader& in, int nesting, bool anyTrainer = false);
    void takeFrom(horse& scratch);
    void releasePedigree();
    void releaseFormCards();
};

// The owner name stamped into every exported horse file; the game interface
// sets it.
extern std::string exportOwnerName;

}  // namespace gc
