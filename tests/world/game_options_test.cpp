/*
 * Checks the option defaults and that text modes outside 1 to 3 fall back to 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "util/host_path.h"
#include "world/game_options.h"

TEST(GameOptions, DefaultsAndTextModeRange) {
    resetGameOptions();
    EXPECT_EQ(theGameOptions.textMode, 1);
    EXPECT_EQ(theGameOptions.trainingFlag, 1);
    EXPECT_EQ(theGameOptions.decimalOdds, 0);
    EXPECT_EQ(theGameOptions.weightUnits, 0);
    EXPECT_EQ(std::string(theGameOptions.userFolder), defaultUserFolder());
    for (auto [in, out] : {std::pair{0, 1}, {2, 2}, {3, 3}, {4, 1}, {-1, 1}}) {
        theGameOptions.setTextMode(in);
        EXPECT_EQ(theGameOptions.textMode, out) << in;
    }
    // The options are global, so the last mode set must not stay for other tests.
    resetGameOptions();
}
