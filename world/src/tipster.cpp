/*
 * Picks a tip for a race and keeps the tipster's running score. chooseTip stores the chosen
 * horse's id in todaysTip, and updateStats later settles that id against the winner, so the two
 * must be called in that order for the same race. A tip of 0 means there is nothing to settle.
 */
#include "world/tipster.h"

#include <algorithm>

#include "people_queries.h"
#include "util/random.h"
#include "util/text_format.h"
#include "world/horse.h"
#include "world/race_details.h"

namespace gc {

tipster::tipster(const char* name, const char* column, int tipStyle, int tipSkill) {
    copyTextBounded(columnText, sizeof columnText, column != nullptr ? column : "");
    setName(name);
    style = tipStyle;
    skill = tipSkill;
    clearStats();
}

void tipster::kindName(char* buffer, std::size_t size) const {
    copyTextBounded(buffer, size, "Tipster");
}

void tipster::clearStats() { tips = winners = profit = todaysTip = 0; }

void tipster::updateStats(int winnerId, float winnerValue) {
    if (todaysTip == 0) return;
    tips += 1;
    if (todaysTip == winnerId) {
        winners += 1;
        // Accounts for a stake of 10: a winner at 4.5 adds 45 to the profit, a loser takes off 10.
        profit = static_cast<int>(static_cast<double>(winnerValue) * 10 + profit);
    } else {
        profit -= 10;
    }
}

}  // namespace gc

// Choosing a tip: every runner scores on its class tier against its price,
// with as many readings of its true ability as the tipster has skill.
namespace gc {

bool tipster::chooseTip(const raceDetails& race) {
    if (randomInt(3) != 0 && race.runners > 1) {
        bool flag = false;
        const int runner = pickTip(race, style, flag);
        const horse* h = runner != 0 ? race.pHorseRef[runner] : nullptr;
        if (h != nullptr) {
            todaysTip = h->id;
            return true;
        }
    }
    // No pick leaves no tip, so an earlier race's tip is never scored again.
    todaysTip = 0;
    return false;
}

int tipster::pickTip(const raceDetails& race, int tipStyle, bool& flag) const {
    flag = false;
    const int n = race.runners;
    // Keeps the one-based score array within bounds and the averages below from dividing by zero.
    if (n < 1 || n > maxRunners) return 0;
    int score[runnerSlots] = {};
    int priceSum = 0;
    int scoreSum = 0;
    int shortest = 0;
    int best = 0;
    for (int i = 1; i <= n; ++i) {
        const horse* h = race.pHorseRef[i];
        const int price = race.price[i];
        const int tier = h != nullptr ? h->quality : 0;
        // Skill gives the tier more weight against the price: tier 3, skill 2 and price 4 give (3
        // * 3 - 4) * 5 = 25.
        int s = (tier * (skill + 1) - price) * 5;
        int m = 0;
        // Keeping the best of several readings lifts the score of able horses more as skill grows;
        // skill 0 takes no reading.
        for (int reading = 0; reading < skill; ++reading)
            m = std::max(m, randomInt(people::currentAbilityOf(h)));
        s += randomInt(8) * skill + m;
        score[i] = s;
        priceSum += price;
        scoreSum += s;
        if (shortest == 0 || price < race.price[shortest]) shortest = i;
        if (best == 0 || s > score[best]) best = i;
    }
    const int averagePrice = priceSum / n;
    const int averageScore = scoreSum / n;
    if (tipStyle == 1) return randomInt(5) == 0 ? shortest : best;
    if (tipStyle == 3 && randomInt(3) == 0) {
        for (int tries = 1; tries <= 50; ++tries) {
            const int p = randomInt(n) + 1;
            if (score[p] > averageScore && race.price[p] < averagePrice) {
                flag = true;
                return p;
            }
            // After 50 failed tries the last runner drawn is tipped anyway, with flag still false.
            if (tries == 50) return p;
        }
    }
    return best;
}

}  // namespace gc
