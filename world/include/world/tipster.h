#pragma once
// One of the five newspaper tipsters: before every race it tips one runner,
// weighing the market by its style and reading the horses' ability by its
// skill, and keeps a record of tips, winners and level-stake profit.

#include <cstddef>

#include "world/life_form.h"

struct raceDetails;

namespace gc {

class tipster : public lifeForm {
public:
    static constexpr std::size_t columnTextLength = 99;

    tipster(const char* name, const char* column, int tipStyle, int tipSkill);

    void kindName(char* buffer, std::size_t size) const override;
    void ageOneYear() override {}  // tipsters do not age

    void clearStats();
    // Tips a runner two races in three; false (no tip) otherwise.
    bool chooseTip(const raceDetails& race);
    // The runner 1..N this tipster would pick; flag is set by a lucky search.
    int pickTip(const raceDetails& race, int tipStyle, bool& flag) const;
    // winnerValue is the ladder value of the winner's price.
    void updateStats(int winnerId, float winnerValue);

    char columnText[columnTextLength + 1] = {};
    int todaysTip = 0;  // horse id, 0 none
    int style = 0;
    int skill = 0;
    int tips = 0;
    int winners = 0;
    int profit = 0;  // tenths of a stake
};

}  // namespace gc
