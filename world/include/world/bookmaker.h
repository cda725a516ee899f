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
    int ratingAdjustment(const horse* h, const raceDetails& race, int i, int j) const;
    static int drawBiasAdjustment(const raceDetails& race, int i);
    static int yardIllnessAdjustment(const horse* h);
    void setLadderTop(int runners, int raceType);
    int capPlayerRunner(const horse* h, int score, int runners) const;

    void deleteAllBets();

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
