#pragma once
// The single bookmaker: prices every race on the odds ladder, moves prices
// under the pressure of big bets, and shows prices in the player's style.

#include <cstddef>
#include <cstdint>

#include "world/life_form.h"
#include "world/odds_ladder.h"

struct raceDetails;
class course;
struct bet;
struct betRequest;
struct meeting;

namespace gc {

class horse;

class bookmaker : public lifeForm {
public:
    bookmaker();
    ~bookmaker() override;

    void kindName(char* buffer, std::size_t size) const override;

    void initialise();
    // Deletes every bet and starts afresh (a destroyed game).
    void reset();
    void setPayoutLimit(int difficulty);
    void setDifficulty(int difficulty);
    void setDecimalOdds(std::uint8_t flag) { decimalOdds = flag; }

    float priceValue(int cell) const { return ladder.value(cell); }
    const char* priceText(int cell, int favourite, int joint) const;
    // 0 not the lowest price of runners 1..N, 1 alone at it, 2 sharing it.
    static int favouriteStatus(const std::uint8_t* prices, int i, int runners);
    static bool isShortPrice(int cell, int runners);
    static bool isLongPrice(int cell, int runners);

    void repriceRace(raceDetails& race, int row, int meeting, int raceNumber);
    void repriceShowcaseRace(raceDetails& race, int row, int meeting, int raceNumber);
    void priceRace(raceDetails& race, const course* c, int row);
    void balanceBook(raceDetails& race, int row);
    static void markFavourites(raceDetails& race);
    void markPriceMovements(raceDetails& race, const std::uint8_t* earlierFavourites) const;
    static bool marketMove(raceDetails& race, int runner, int stake, int extra);

    int formScore(const horse* h, int j, int raceType) const;
    // Runner i's place on the ladder before the field is clipped and
    // balanced: its weighted terms, the market's noise and its drift.
    int runnerScore(const raceDetails& race, const course* c, int i, int row) const;
    int ratingAdjustment(const horse* h, const raceDetails& race, int i, int j) const;
    static int drawBiasAdjustment(const raceDetails& race, int i);
    static int yardIllnessAdjustment(const horse* h);
    void setLadderTop(int runners, int raceType);
    int capPlayerRunner(const horse* h, int score, int runners) const;

    // ---- Bets ----
    // Places a single; the stake may be cut to the limit (the message then
    // says so). Returns null or the message; placed says whether it stands.
    const char* placeBet(const betRequest& request, int& stake, bool& placed);
    // Legs are entries 1..6 of the arrays up to the first runner number 0.
    const char* placeMultipleBet(int player, int day, int meetingNumber, int type, int& stake,
                                 bool& placed, const int raceNumbers[7], const int runners[7],
                                 const int cells[7], meeting& m);
    // 0, or the stake cut to the limit; payout is the potential payout.
    int stakeLimit(int stake, int type, int raceType, int showcaseNumber, int cell,
                   int& payout) const;
    int multipleStakeLimit(int stake, int type, int legs) const;
    static int reduceStake(int stake, int& payout, int limit);
    // The four placed horses' ids of a race just run.
    void settleBets(int day, int meetingNumber, int raceNumber, int first, int second, int third,
                    int fourth, int runners, bool handicap);
    void dropPastBets(int day);
    void voidBetsOnHorse(int day, int meetingNumber, int raceNumber, int horseId);
    void deleteAllBets();

    int countSingleBets(int player, int day, int meetingNumber, int raceNumber) const;
    const char* getSingleBet(int player, int n, int& type, int& stake, int& runner1, int& horse1,
                             int& runner2, int& horse2, int& advance, int& settled, int day,
                             int meetingNumber, int raceNumber) const;
    bool getSingleBetHorses(int player, int n, int day, int meetingNumber, int raceNumber,
                            int& horse1, int& horse2) const;
    bool getSingleBetResult(int player, int day, int meetingNumber, int raceNumber, int n,
                            int& stake, int& type, int& returns) const;
    int countMultipleBets(int player, int day, int meetingNumber, int raceNumber) const;
    bool getMultipleBet(int player, int day, int meetingNumber, int n, int& type, int& stake,
                        int& legs, float& returns, int& settled, int raceNumbers[7],
                        int runners[7], int horses[7], int raceNumber) const;
    bool isInOpenMultiple(int player, int horseId, int day, int meetingNumber,
                          int raceNumber) const;
    int countAdvanceBets(int player, int day, int meetingNumber, int raceNumber) const;
    // Shared buffer, overwritten by the next call.
    const char* betText(const bet& b) const;
    static int legCount(const bet& b);
    static int costMultiplier(int type);
    static bool movesMarket(int type) { return type == 1 || type == 2; }

    int bookBase = 5;
    int spareFive = 5;
    int stakeFactor = 5;
    int fixedStakeLimit = 0;
    int payoutLimit = 0;
    oddsLadder ladder;
    bet* pFirstBet = nullptr;
    bet* pLastBet = nullptr;
    std::uint8_t decimalOdds = 0;
    std::int8_t marginAdjust = 0;
    int ladderTop = 60;
};

}  // namespace gc
