#pragma once
// The one doorway through which the screens, the race view and the screen
// chrome read and change the game. The object keeps no state of its own:
// every operation works on the world and fills this library's view records,
// which each call overwrites. Commands answer null on success and a text
// otherwise.
//
// The operations are grouped by what they serve; each group's records live
// in a header of its own beside this one.

#include <cstddef>
#include <cstdint>

#include "game_interface/course_views.h"
#include "game_interface/day_views.h"
#include "game_interface/game_lifecycle.h"
#include "game_interface/horse_views.h"
#include "game_interface/text_views.h"
#include "game_interface/trainer_views.h"

namespace gc {
class horse;
struct honourRecord;
}  // namespace gc

struct auctionLot;
struct auctionLotTable;
struct formCard;
struct formCardView;
struct jockeyRideReport;
struct raceRunState;
struct raceStepTable;

class gameEngine {
  public:
    // ---- The game's lifecycle, players, region and versions.
    gameEngine(int textMode, int variationFlag, std::uint8_t decimalOdds,
               std::uint8_t distanceUnits, std::uint8_t weightUnits, const char* userFolder,
               int difficulty);
    // Creates the record's players with their starting money; false in every
    // case (the caller does not test it).
    bool addPlayers(const newGameRecord& record);
    void setPlayerSilks(int player, std::uint16_t silks);
    void setAllPlayersMoney(std::int64_t amount);
    // Writes the schedule without loading anything.
    void setRegion(int schedule);
    // Reloads the regional world for another schedule with six fresh players;
    // false for the current schedule or one outside 1..3.
    bool switchRegion(int schedule);
    int getFileVersion() const { return 400; }
    const char* getVersionText() const;
    // Keeps at most 63 characters; answers the caller's text just past its
    // terminator, or null (nothing kept) for a null text.
    const char* setOwnerName(const char* text);

    // ---- Day, meeting and race-card views; the calendar.
    void getTodayMeetings(meetingTable& table);
    // Programme row 1 = today; false, the table unchanged, beyond the programme.
    bool getMeetingTable(int row, meetingTable& table);
    // Season day 1 = the season's start.
    bool getShowcaseDay(int seasonDay, showcaseDayView& view);
    bool getShowcaseDayAhead(int daysAhead, showcaseDayView& view);
    int getProgrammeDayCount() const;
    int getYear() const;
    // The day flow turns the year when a day closes into the next calendar year.
    void startNewYear();
    int getCalendarYear(int year) const;
    int getSeasonLength() const;
    int getDaysPerYear() const;
    int getDay() const;
    int getSeasonYear() const;
    const char* getTodayDateText() const;
    const char* getYearText() const;
    const char* getDateText(int dayOfYear, int year) const;
    const char* getShortDateText(int dayOfYear, int year) const;
    bool isSeasonStartDay() const;
    int getSeasonStartDay() const;
    void getCurrentRace(int& meeting, int& race) const;
    bool isSeasonEnding() const;
    bool isJumpsRacing() const;
    int getMaxRaceDistance() const;
    int getSeasonDay(int dayOfYear) const;
    int getDayOfRow(int row) const;
    int getProgrammeRow(int dayOfYear) const;
    bool isWeekStart() const;
    // Off time of race 1..6 at meeting 1..3 ("1:15  " ...).
    const char* getRaceTime(int meeting, int race) const;

    // ---- Race control: preparing, running and settling a race; the day's end.
    // Records in race_control.h. The race view calls them in this order:
    // prepareNextRace, initRaceTraffic, prepareRace (unless replaying),
    // startRaceRun, then per frame shiftGapTracker and the runtime's frame
    // step, at each section's end simulateRaceStep and planRaceSegment; at the
    // line setFinishLineValues, after the result processRaceResult and
    // advanceRaceDay.
    bool prepareNextRace(meetingTable& table);
    void prepareRace(int mode, int riddenRunner, int rideOption);
    // The runtime's set-up. The race card and course records are the race
    // view's; the runtime reads its own copies, filled here from the race and
    // its course.
    void initRaceTraffic(int trackTop, int viewWidthPixels, int trackBottom, int runnerLength,
                         int spriteOffset, int startX, raceStepTable* stepTable,
                         raceCardView* card, raceRunState* runState, courseView* course,
                         std::uint8_t captureDetails);
    void startRaceRun(raceStepTable& table, meetingTable& meetings, std::uint8_t replay,
                      raceRunState& runState, int* targetScroll, int* frameScroll,
                      int frameRate);
    void simulateRaceStep(int step, int riddenRunner, std::uint8_t command, raceStepTable& table);
    void planRaceSegment(int unused1, std::uint8_t bendAhead, std::uint8_t onBend,
                         std::uint8_t unused4, std::uint8_t reroute, int rerouteValue,
                         std::uint8_t obstacle, std::uint8_t pushWide, int difficulty,
                         int terrainKind, int obstacleKind, int waypointIndex,
                         std::uint8_t lateReshuffle);
    void shiftGapTracker();
    void resyncRunnerTimers();
    void handleFaller(int runner);
    // Answers the runner that lost a unit in a tie at the line.
    int setFinishLineValues(const int lineOffsets[31], const int lineFrames[31]);
    void processRaceResult(meetingTable& table, bool& newRecord, int& winnerTime);
    bool advanceRaceDay();
    void clearRaceStepTable(raceStepTable& table);
    bool isGallopTrial();
    // lead is the 1-based position in horseIds of the horse that makes the running.
    bool setUpGallopTrial(int n, const int* horseIds, meetingTable& table, bool allWeather,
                          bool hurdles, bool fences, int furlongs, int lead);
    bool loadReplayEvents();

    // ---- Entries, jockey bookings and riding instructions.
    // Records in entries.h.
    bool canEnterHorse(int row, int meeting, int race, int horse);
    int getLateEntrySupplement(int row, int meeting, int race);
    const char* declareHorse(int row, int meeting, int race, int horse, int claim);
    bool withdrawHorse(int row, int meeting, int race, int horse);
    bool canJockeyRide(int jockey, int row, int meeting, int race);
    const char* askJockey(int jockey, int row, int meeting, int race, int horse, int player);
    const char* bookRunnerJockey(int row, int meeting, int race, int jockey, int runner,
                                 int player);
    bool unbookJockey(int row, int meeting, int race, int jockey, int runner);
    bool setRidingOrder(int meeting, int race, int runner, int player, int order);
    int getRidingOrder(int meeting, int race, int runner);
    bool setRunnerInstructions(int meeting, int race, int runner, std::uint8_t b1,
                               std::uint8_t b2, std::uint8_t b3, std::uint8_t b4,
                               std::uint8_t b5, std::uint8_t b6, std::uint8_t b7,
                               std::uint8_t b8, int value);
    // bytes[0..7] in the order of setRunnerInstructions' b1..b8.
    bool getRunnerInstructions(int meeting, int race, int runner, std::uint8_t bytes[8],
                               int& value);
    int getPlacing(int position, int runners, int raceType);
    void getJockeyRideReport(int jockey, jockeyRideReport& report);
    void emptyFirstRace();
    bool withdrawFromFirstRace(meetingTable& table, int runner);

    // ---- Bets.
    // stake is cut to the amount taken; placed tells whether the bet stands.
    const char* betOnCurrentRace(int player, raceCardView& card, int runner1, int runner2,
                                 int type, int& stake, bool& placed);
    const char* betOnRace(int player, int row, int meeting, int race, raceCardView& card,
                          int runner, int type, int& stake, bool& placed);
    // Legs 1..6 of legRaces and legRunners up to the first runner 0.
    const char* betMultiple(int player, int meeting, int type, int& stake, bool& placed,
                            meetingView& view, const int legRaces[7], const int legRunners[7]);
    int countPlayerSingles(int player, int day, int meeting, int race);
    // firstByte is the bet's ante-post flag.
    const char* getPlayerSingle(int player, int n, int& type, int& stake, int& runner1,
                                int& horse1, int& runner2, int& horse2, std::uint8_t& firstByte,
                                std::uint8_t& settled, int day, int meeting, int race);
    int countPlayerMultiples(int player, int meeting, int race);
    bool getPlayerMultiple(int player, int meeting, int n, int& type, int& stake, int& legs,
                           int legRaces[7], int legRunners[7], int legHorses[7], float& returns,
                           int& settled, int race);
    bool isInPlayerMultiple(int player, int horse, int day, int meeting, int race);
    int countPlayerOpenBets(int player, int day, int meeting, int race);
    bool getPlayerRaceBet(int player, int meeting, int race, int n, int& stake, int& type,
                          int& returns);
    bool getPlayerRaceBetHorses(int player, int row, int meeting, int race, int n, int& horse1,
                                int& horse2);

    // ---- Auctions.
    // Records in auction_views.h. Times are whole seconds of the caller's clock.
    const char* auctionPlayerHorse(int horse, int reserve);
    bool isHorseInAuction(int horse);
    void prepareAuction();
    int getAuctionLotCount();
    bool getAuctionLot(int lot, auctionLot& view);
    void openAuctionLot(int time, int lot);
    bool auctionTick(int time);
    const char* getAuctioneerCall(int time);
    const char* placeAuctionBid(int player, int amount, int time);
    bool closeAuctionLot(int lot, int& reserve, int& price, int& buyer);
    void closeAuction(auctionLotTable& table);
    void runAuctionLots(auctionLotTable& table);

    // ---- Horse views and horse commands.
    // From the object when given, else from horse 1..2400.
    bool getHorseView(horseView& view, int horseRef, const gc::horse* object, bool skipBreeding);
    bool getAncestorView(horseView& view, int horseRef, int generation, int position,
                         bool keepCopy);
    bool getAncestorHonour(int horseRef, int generation, int position, int n, honourView& view,
                           bool keepCopy);
    bool getStallionView(horseView& view, int n);
    bool getSavedHorseViewA(savedHorseView& view, int group, int entry);
    bool getSavedHorseViewB(savedHorseView& view, int group, int entry);
    bool getSavedAncestorView(horseView& view, int generation, int position, int group,
                              bool secondList, int entry);
    bool getSavedHorseHonour(int n, honourView& view, int group, int generation, int position,
                             bool secondList, int entry);
    // Breeding ids 1..9999 the trainer's stock, 10000 and above the stud list.
    bool getStudAncestorView(int trainerRow, int id, int generation, int position,
                             horseView& view, bool keepCopy);
    bool getStudAncestorHonour(int trainerRow, int id, int generation, int position, int n,
                               honourView& view, bool keepCopy);
    // Kind 1 a saved-table row, 2 a breeding id, else a horse reference.
    bool getHorseHonourByKind(int horseOrEntry, int n, honourView& view, int kind,
                              int trainerRow, int group);
    int getSavedHorseCountA(int group) const;
    int getSavedHorseCountB(int group) const;
    const gc::horse* resolveHorseCopy(const gc::horse* stored, int& live) const;
    bool isSameHorse(int slot, int serial) const;
    // Schedule 0 is the current one.
    bool getHonourView(honourView& view, const gc::honourRecord& entry, int schedule);
    const char* getHorseName(int horseRef) const;
    int getHorseTrainer(int horseRef) const;
    bool isOtherRegionHorse(const horseView& view) const;
    const char* getHorseNameForCourse(int courseId, int horseRef, const char* text);
    const char* getHorseRatingText(int horseRef, int discipline);
    const char* getHorseDistanceRecord(int horseRef, int furlongs);
    const char* getHorseGoingRecord(int horseRef, int going);
    // Discipline 0 flat, 1 jumps, other values both; the stored rating, 0 for
    // a bad horse.
    int setHorseRating(int horseRef, int rating, int discipline, bool clearRecord);
    bool setHorseTrainingEmphasis(int horseRef, int emphasis);
    int getHorseTrainingEmphasis(int horseRef) const;
    bool setHorseSpecialTraining(int horseRef, int value);
    int getHorseSpecialTraining(int horseRef) const;
    int getHorseTrainingLevel(int horseRef) const;
    int cycleHorseTrainingLevel(int horseRef);
    bool isMaleHorse(int horseRef) const;
    bool isFemaleHorse(int horseRef) const;
    bool canGeld(int horseRef) const;
    // The cost, 0 when nothing was done.
    int geldHorse(int horseRef);
    const char* renameHorse(int horseRef, const char* newName);
    bool setHorseTrainerName(int horseRef, const char* name);
    bool setHorseIntensity(int trainerRow, int horseRef, int option);
    bool isListedForAuction(int player, int horseRef) const;
    bool isListedToRetire(int player, int horseRef) const;
    bool setHorseListing(int player, int horseRef, bool set, bool forAuction);

    // ---- Trainers, players, yards and money.
    bool getTrainerView(trainerView& view, int trainerRow);
    bool getPlayerView(trainerView& view, int player);
    bool getYardView(yardView& view, int stableNumber);
    bool hasYardWorks(int trainerRow) const;
    bool setYardTrainingIntensity(trainerView& view, int level);
    bool setYardStaffLevels(trainerView& view, int staffing, int wage);
    bool setYardTrainingSetting(trainerView& view, int value);
    bool buyYardBox(int player);
    bool buyYardUpgrade1(int player);
    bool buyAllWeatherGallops(int player);
    bool buyJumpingSchool(int player);
    bool buyStartingStalls(int player);
    bool buyStud(int player);
    std::int64_t getPlayerMoney(int player) const;
    void getPlayerBalance(int player, std::int64_t& first, std::int64_t& second,
                          std::int64_t& difference) const;
    int getLedgerCount(int player) const;
    bool getLedgerEntry(int player, int n, ledgerEntryView& entry) const;
    int getPlayerTrainerRef(int player) const;
    int findPlayerByTrainerRef(int reference) const;
    bool isPlayerTrainerRef(int reference, int player) const;
    const char* getTrainerName(int trainerRow) const;
    // The name of the trainer's yard; "" when he has none.
    const char* getStableName(int trainerRow) const;
    const char* getPlayerName(int player) const;
    std::uint16_t getTrainerSilks(int trainerRow) const;
    int getTrainerLeagueKey1(int trainerRow) const;
    int getTrainerLeagueKey2(int trainerRow) const;
    int getTrainerLeagueKey3(int trainerRow) const;
    bool getTrainerHonour(int trainerRow, int n, honourView& view);
    bool getTrainerHorseView(horseView& view, int trainerRow, int n);
    const char* getStudHorseName(int trainerRow, int n) const;
    const char* getStudOrStallionName(int trainerRow, int id) const;
    // A stock horse answers 0, a stud list horse its fee.
    std::int64_t getStudHorseView(int trainerRow, horseView& view, int id);
    bool nextStallionView(int player, horseView& view, int wantInFoal);
    int countStallions(int player, int wantInFoal);
    void resetStallionSearch();
    int getStallionCount() const;
    const char* getStallionName(int n) const;
    std::int64_t getStudFee(int n) const;
    bool canBreedFrom(int trainerRow, int id, bool fromStock) const;
    bool isBreedingMare(int trainerRow, int id, bool fromStock) const;
    bool isStudHorseMated(int trainerRow, int n) const;
    bool setStudHorseFlag(int trainerRow, int n, std::uint8_t value);
    int getStudHorseFlag(int trainerRow, int n) const;
    int findStudOwner(const horseView& view, int& entry) const;
    const char* breedHorses(int player, int mareId, int stallionId, int months,
                            std::int64_t fee);

    // ---- Courses, jockeys and leaders.
    bool getCourseView(courseView& view, int courseId, int layout, int region,
                       bool otherRegion);
    int getFirstCourse() const { return 1; }
    int getLastFlatCourse() const;
    int getFirstJumpsCourse() const;
    int getCourseCount() const;
    bool getJockeyView(jockeyView& view, int jockeyRef);
    const char* getJockeyName(int jockeyRef) const;
    bool getJockeyHonour(int jockeyRef, int n, honourView& view);
    int getJockeyLeagueKey1(int jockeyRef) const;
    int getJockeyLeagueKey2(int jockeyRef) const;
    int getJockeyLeagueKey3(int jockeyRef) const;
    int getJockeyPrizePercent() const { return 8; }
    int getLeadingJockey(int discipline, bool recompute);
    int getLeadingTrainer(int discipline, bool recompute);
    int getLeadingHorse(bool recompute);
    int getLeadingApprentice(int discipline, bool recompute);
    int getLeadingSprinter(bool recompute);
    int getLeadingStayer(bool recompute);
    int getLeadingJumpsHorse(bool recompute);
    void recomputeLeaders();
    int getJockeyPosition(int discipline, int jockeyRef) const;
    int getTrainerPosition(int discipline, int trainerRow) const;
    int getTrainerTableSize(int discipline) const;
    void getJockeyRange(int discipline, int& first, int& last) const;
    int countClaimingApprentices() const;
    bool isApprenticeClaimOn(int jockeyRef) const;
    int getApprenticeFee() const { return 220; }
    // The player's apprentice: a claiming jockey no trainer has as
    // apprentice; false when the player has one already.
    bool hireApprentice(int player, int jockeyRef);
    bool fireApprentice(int player);

    // ---- The form book, race files and horse files.
    // Records in form_views.h.
    const formCard* getFoundCardView(int n, formCardView& view);
    // The form-book card number of search result n of the last search, 0 when none.
    int getFoundCardNumber(int n) const;
    bool getCardView(int n, formCardView& view);
    bool getNewestCardView(formCardView& view);
    bool getShowcaseCardView(formCardView& view, int showcaseNumber, int yearIndex);
    bool getCardAgoView(formCardView& view, int n);
    bool getShowcaseRunningView(formCardView& view, int showcaseNumber, int n);
    // kind 0 flat, 1 jumps, 3 any; title holds at least 100 characters.
    bool getHorseFormView(int horse, int n, formCardView& view, char* title, int kind);
    int findFormCards(const char* name, const char* name2, int raceFilter, int positionFilter,
                      int distance, bool prefix, int serialKey, int discipline);
    // text holds at least formCommentLength characters.
    bool getCardRunnerComment(int found, int horse, char* text);
    bool getCardRunnerCommentByName(int found, const char* name, char* text);
    int getFormCardCount();
    int countTodaysCards();
    int getFormBookCursor();
    const char* getFormBookStartText();
    bool loadCardDetail();
    bool getRaceHistoryRecord(int who, int showcaseNumber, int& count, int& n);
    const char* getRaceHistorySummary(int showcaseNumber, int& count);
    bool exportRaceFile(const char* path);
    // The file's schedule, 0 when it is refused (nothing changed then). The
    // comment is cut to nothing and the file refused when it does not fit
    // commentCapacity with its terminator.
    int importRaceFile(formCardView& view, const char* path, int& version, char* comment,
                       int commentCapacity);
    int importRaceBytes(formCardView& view, const std::uint8_t* bytes, std::size_t size,
                        int& version, char* comment, int commentCapacity);
    bool acceptRaceFileVersion(int version);
    bool exportHorse(int horse, const char* path, const char* text31, const std::uint8_t* block,
                     int n, std::int32_t value, std::uint8_t byte1, std::uint8_t byte2);
    // trainerName, when given, receives the trainer name the file carries.
    bool importHorse(int slot, int trainerRow, const char* path, std::int32_t& version,
                     char* text31, std::uint8_t* block, int n, std::int32_t& value,
                     std::uint8_t& byte1, std::uint8_t& byte2, bool keepTrainer,
                     char* trainerName = nullptr, int trainerNameCapacity = 0);

    // ---- Texts, rules and news.
    const char* getRaceTitle(const raceCardView& card, bool jumpsWording, const char* prefix);
    const char* getShowcaseRaceName(int n) const;
    const char* getRaceSexText(const raceCardView& card) const;
    bool isMixedSexRace(const raceCardView& card) const;
    const char* getRaceTimeText(int ms) const;
    const char* getRaceTimeVsStandard(int ms, int standardMs);
    const char* getDistanceText(int furlongs);
    const char* getWeightText(int pounds, bool shortForm);
    const char* getPercentText(int total, int part);
    const char* getNumberText(int n);
    const char* getNonZeroNumberText(int n);
    int noValueCode(int n) const;
    const char* getGoingGroupText(int going) const;
    int getGoingGroup(int going) const;
    bool isAllWeatherGoing(int going) const;
    const char* getNationalityText(int nationality) const;
    const char* getCurrencyText() const;
    const char* getTrainingIntensityText(int option, bool secondSet) const;
    // The event text of the current meeting's course for its next race; null
    // without one.
    const char* getGoingVariationText() const;
    int getPrizeShare(const raceCardView& card, int place) const;
    bool isTopRatedRunner(const raceCardView& card, int runner, int discipline) const;
    bool testFlag(int v) const { return v != 0; }
    bool notEqual(int a, int b) const { return a != b; }
    bool isMaidenRace(const raceCardView& card) const;
    bool isHandicapRace(const raceCardView& card) const;
    bool isListedRace(const raceCardView& card) const;
    bool isGroupRace(const raceCardView& card) const;
    bool isClaimingRace(const raceCardView& card) const;
    bool isSellingRace(const raceCardView& card) const;
    bool isNoviceRace(const raceCardView& card) const;
    bool isNhfRace(const raceCardView& card) const;
    int getMinFlatDistance() const { return 5; }
    int getMaxFlatDistance() const { return 20; }
    int getMinJumpsDistance() const { return 16; }
    int getMaxJumpsDistance() const { return 36; }
    int getNewsCount() const;
    const char* getNewsSubject(int n, int& dayNumber) const;
    const char* getNewsBody(int n, int& objectId, int& type) const;
    int getNewsValue(int n, int k) const;
    int getDayEventCount() const;
    bool getDayEventText(dayEventView& view, int n);
    void clearHorseAlerts();
    int getHorseAlertHorseCount() const;
    int getHorseAlertHorse(int n) const;
    // Row n's first value, with its three values and two bytes out; 0 outside.
    int getHorseAlertRow(int n, int values[3], std::uint8_t bytes[2]) const;

  private:
    char tag[5];
};
