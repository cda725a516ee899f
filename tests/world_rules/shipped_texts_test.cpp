// The racing formatters over the game text files the game ships: every text
// they build must fit the buffer it is built in.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "test_support/scratch.h"
#include "world/course.h"
#include "world/game_options.h"
#include "world/game_text_table.h"
#include "world/racing_rules.h"
#include "world_position.h"

namespace {
// Runs each test once per schedule, with that schedule's number as the parameter and the real text
// files loaded into the global text table.
class ShippedTexts : public worldPosition, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        old = std::filesystem::current_path();
        // The working folder is changed only around the load, so relative paths resolve in the
        // source tree and the tests themselves run where they were started. The schedule is set
        // first so that it is already in place when the texts are read.
        std::filesystem::current_path(testing_support::sourceDir());
        theWorld.schedule = GetParam();
        loadTranslations();
        std::filesystem::current_path(old);
    }
    void TearDown() override {
        theGameTexts.clear();
        resetGameOptions();
        // The override hides the base version, so it has to be called here for the world position
        // to be zeroed as well.
        worldPosition::TearDown();
    }
    std::filesystem::path old;
};
}  // namespace

TEST_P(ShippedTexts, DrawTextsFitTheCourseLine) {
    for (int units = 0; units <= 1; ++units) {
        theGameOptions.distanceUnits = static_cast<std::uint8_t>(units);
        for (int reach = 5; reach <= 36; ++reach)
            for (int side = 1; side <= 2; ++side) {
                course c;
                ASSERT_TRUE(c.setSmLine(reach, 9, side, 0, 0));
                // With units 0 the reach is printed as it is, followed by text 746; otherwise it
                // counts 200 metres each, so a reach of 5 reads "1000m ".
                const std::string expected = std::string(gameText(751)) +
                                             (units == 0 ? std::to_string(reach) + gameText(746)
                                                         : std::to_string(reach * 200) + "m ") +
                                             gameText(side == 2 ? 752 : 753) + "9)";
                EXPECT_EQ(c.drawText(), expected) << "reach " << reach << " side " << side;
            }
    }
    course none;
    // With a reach of zero the whole line is replaced by text 754.
    ASSERT_TRUE(none.setSmLine(0, 0, 0, 0, 0));
    EXPECT_STREQ(none.drawText(), gameText(754));
}

TEST_P(ShippedTexts, MarginsFitTheirSlots) {
    bool beyond = false;
    for (unsigned int units = 10; units <= 1380; ++units) {
        // A length is 92 units and the rest is rounded down to quarters of 23: 115 units give "1
        // 1/4". A margin below one quarter with no whole length still reads "1/4", as 10 units do,
        // so the text never lacks a number.
        const unsigned int lengths = units / 92;
        const unsigned int rest = units % 92;
        std::string expected = lengths != 0 ? std::to_string(lengths) + " " : "";
        expected += rest >= 69                   ? "3/4"
                    : rest >= 46                 ? "1/2"
                    : rest >= 23 || lengths == 0 ? "1/4"
                                                 : "";
        expected += gameText(745);
        ASSERT_EQ(racingRules::marginToText(units, 0, beyond), expected) << units;
    }
    // Fewer than 16 characters leaves room for the terminating zero in a slot of 16.
    for (int n : {119, 120, 121}) EXPECT_LT(std::strlen(gameText(n)), 16u) << "text " << n;
}

TEST_P(ShippedTexts, SexConditionsAndGroupTitles) {
    // The comparison with the first four characters below relies on this length.
    EXPECT_EQ(std::strlen(gameText(558)), 4u);
    const std::uint8_t all[5] = {1, 1, 1, 1, 1};
    const std::string allSexes = racingRules::sexConditionsText(all);
    EXPECT_EQ(allSexes[allSexes.size() - 2], '.');
    EXPECT_EQ(allSexes.substr(0, 4), gameText(558));

    // Every group title over jumps takes the jumps word in place of "Group".
    const std::string jumpsWord = std::string(gameText(1081)).substr(0, 5);
    const std::uint8_t ages[6][4] = {{1, 0, 0, 0}, {1, 1, 0, 0}, {0, 1, 0, 0},
                                     {0, 1, 1, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    for (int type = 10; type <= 12; ++type)
        for (const auto& flags : ages) {
            const std::string flat = getRaceType(type, 0, 0, 16, flags, 0, 0, nullptr);
            const std::string jumps = getRaceType(type, 1, 0, 16, flags, 0, 0, nullptr);
            // The position found in the flat title is reused for the jumps title, so the words
            // before it must take the same room in both. The assertion stops the test before
            // substr() could throw on a position that was not found.
            const std::size_t at = flat.find("Group");
            ASSERT_NE(at, std::string::npos) << flat;
            EXPECT_EQ(jumps.substr(at, 5), jumpsWord) << jumps;
        }
}

INSTANTIATE_TEST_SUITE_P(EverySchedule, ShippedTexts, ::testing::Values(1, 2, 3));
