/*
 * Sets up the bookmaker with its ladder and limits, tunes margin and payout limit to the
 * difficulty, and puts prices into words. Prices are cells of the odds ladder, where a lower cell
 * is a shorter price; the favourite and short or long price tests rest on that order.
 */
#include "world/bookmaker.h"

#include "util/random.h"
#include "util/text_format.h"
#include "world/racing_rules.h"

namespace gc {

bookmaker::bookmaker() { initialise(); }

bookmaker::~bookmaker() { deleteAllBets(); }

void bookmaker::kindName(char* buffer, std::size_t size) const {
    copyTextBounded(buffer, size, "Bookmaker");
}

void bookmaker::initialise() {
    decimalOdds = 0;
    bookBase = 5;
    spareFive = 5;
    stakeFactor = 5;
    age = 28 + randomInt(40);
    ladder.build();
    // Forgets the list without freeing it, so reset has to delete the bets first.
    pFirstBet = pLastBet = nullptr;
    ladderTop = 60;
    marginAdjust = 0;
    fixedStakeLimit = static_cast<int>(racingRules::moneyForSchedule(1000) * (stakeFactor / 3) +
                                       racingRules::moneyForSchedule(1000));
    setPayoutLimit(2);
}

void bookmaker::reset() {
    deleteAllBets();
    initialise();
}

void bookmaker::setPayoutLimit(int difficulty) {
    payoutLimit = static_cast<int>(racingRules::moneyForSchedule(difficulty == 3 ? 20000 : 30000));
}

void bookmaker::setDifficulty(int difficulty) {
    // Widens or narrows the target book in balanceBook: 25 adds a quarter to it.
    marginAdjust = static_cast<std::int8_t>(difficulty == 3 ? 25 : (difficulty == 1 ? -25 : 0));
    setPayoutLimit(difficulty);
}

const char* bookmaker::priceText(int cell, int favourite, int joint) const {
    if (decimalOdds) return oddsLadder::decimalText(cell);
    if (favourite == 0) return ladder.plainText(cell);
    return joint != 0 ? ladder.jointText(cell) : ladder.favouriteText(cell);
}

// Gives 0 for no favourite, 1 for a sole one and 2 for a shared lowest price. Prices are read from
// slot 1 to runners.
int bookmaker::favouriteStatus(const std::uint8_t* prices, int i, int runners) {
    if (prices == nullptr || i < 1 || i > runners) return 0;
    int lowest = 255;
    for (int r = 1; r <= runners; ++r)
        if (prices[r] < lowest) lowest = prices[r];
    if (prices[i] != lowest) return 0;
    int sharing = 0;
    for (int r = 1; r <= runners; ++r)
        if (prices[r] == lowest) ++sharing;
    return sharing > 1 ? 2 : 1;
}

namespace {
int priceBand(int runners) {
    if (runners <= 8) return 0;
    if (runners <= 14) return 1;
    if (runners <= 18) return 2;
    return 3;
}
}  // namespace

// The bounds rise with the field: cell 36 is short among 9 runners but not among 8.
bool bookmaker::isShortPrice(int cell, int runners) {
    static constexpr int limits[4] = {33, 36, 39, 42};
    return cell <= limits[priceBand(runners)];
}

bool bookmaker::isLongPrice(int cell, int runners) {
    static constexpr int limits[4] = {45, 48, 51, 53};
    return cell >= limits[priceBand(runners)];
}

}  // namespace gc
