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

struct auctionLot;
struct auctionLotTable;
struct courseView;
struct formCard;
struct formCardView;
struct jockeyRideReport;
struct meetingTable;
struct meetingView;
struct raceCardView;
struct raceRunState;
struct raceStepTable;

class gameEngine {
  public:
    // ---- The game's lifecycle, players, region and versions.

    // ---- Day, meeting and race-card views; the calendar.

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

    // ---- Trainers, players, yards and money.

    // ---- Courses, jockeys and leaders.

    // ---- The form book, race files and horse files.
    // Records in form_views.h.
    const formCard* getFoundCardView(int n, formCardView& view);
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
    bool importHorse(int slot, int trainerRow, const char* path, std::int32_t& version,
                     char* text31, std::uint8_t* block, int n, std::int32_t& value,
                     std::uint8_t& byte1, std::uint8_t& byte2, bool keepTrainer);

    // ---- Texts, rules and news.

  private:
    char tag[5];
};
