// The office's stable table and race card through the application's frame:
// each column shows the figure its header names.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/screens.h"
#include "game_interface/course_views.h"
#include "game_interface/day_views.h"
#include "game_interface/horse_views.h"
#include "gui/gui_table.h"
#include "gui/gui_texts.h"
#include "gui/screen_setup.h"
#include "stable_week.h"

namespace {

constexpr int stableTable = 1, raceCardTable = 2;

std::string cell(int table, int row, int column) {
    const guiTable* t = gui().findTable(table);
    const char* text = t ? t->cellText(row, column) : nullptr;
    return text ? text : "";
}

class officeTablesTest : public stableWeekTest {};

TEST_F(officeTablesTest, TheStringAndTheCardShowRecordsRatingsAndTodaysEntry) {
    startGameToOffice(1);
    int horse = 0, stableRow = 0, days = 0;
    for (int row = 2; row <= 7 && horse == 0; ++row)
        for (int n = 1; playerHorse(1, n) != 0 && horse == 0; ++n)
            if (declareWithJockey(row, playerHorse(1, n), 0)) {
                horse = playerHorse(1, stableRow = n);
                days = row - 1;
            }
    ASSERT_NE(horse, 0) << "a horse of the string runs on the flat this week";
    for (int d = 0; d < days; ++d) skipDay();
    ASSERT_EQ(currentScreen, screenOffice);
    runFrames(2);

    horseView h;
    ASSERT_TRUE(game().getHorseView(h, horse, nullptr, true));
    ASSERT_GT(h.entryCount, 0);
    ASSERT_EQ(game().getProgrammeRow(h.entryDay[1]), 1) << "the entry is today's";
    meetingTable today;
    ASSERT_TRUE(game().getMeetingTable(1, today));
    courseView course;
    ASSERT_TRUE(game().getCourseView(course, today.meetings[h.entryMeeting[1]].courseId, 0, 0,
                                     false));
    const std::string currency = game().getCurrencyText();
    const std::string rating =
        h.officialRating[0] > 0 ? std::to_string(h.officialRating[0]) : std::string("-");

    // The stable table: season and career as wins/runs and prize money, the
    // ratings, and today's entry with its date and course.
    EXPECT_EQ(cell(stableTable, stableRow, 5), "0/0  " + currency + "0");
    EXPECT_EQ(cell(stableTable, stableRow, 6), "0/0  " + currency + "0");
    const std::string ratings = cell(stableTable, stableRow, 7);
    EXPECT_EQ(ratings.substr(ratings.find('/') + 1), rating);
    const std::string entry = cell(stableTable, stableRow, 8);
    EXPECT_EQ(entry.rfind(game().getDateText(h.entryDay[1], 0), 0), 0u) << entry;
    EXPECT_NE(entry.find(std::string("(") + course.name + ")"), std::string::npos) << entry;

    // The race card of the meeting holds the horse with the same figures.
    gameSetupBlock.input = frameInput{};
    int row = 0;
    const guiTable* card = gui().findTable(raceCardTable);
    ASSERT_NE(card, nullptr);
    for (int r = 1; r <= card->rowCount() && row == 0; ++r)
        if (cell(raceCardTable, r, 4).rfind(h.name, 0) == 0) row = r;
    ASSERT_NE(row, 0) << "the horse is on today's card";
    EXPECT_EQ(cell(raceCardTable, row, 10), "0/0  " + currency + "0");
    EXPECT_EQ(cell(raceCardTable, row, 11), "0/0/0");
    EXPECT_EQ(cell(raceCardTable, row, 12), ratings);
    // Every race's heading row reads as one clean line.
    int headings = 0;
    for (int r = 1; r <= card->rowCount(); ++r) {
        const std::string heading = cell(raceCardTable, r, 1);
        if (heading.empty()) continue;
        ++headings;
        EXPECT_EQ(heading.find(". ."), std::string::npos) << heading;
        EXPECT_EQ(heading.find(" ."), std::string::npos) << heading;
        EXPECT_EQ(heading.back(), ')') << heading;
    }
    EXPECT_GT(headings, 0);
    screenshot("office_tables_todays_entry");
}

// The price column is the card's last, at the screen's right edge: its tip
// goes left of the column, clear of the prices it describes.
TEST_F(officeTablesTest, ThePriceTipLeavesThePricesReadable) {
    startGameToOffice(1);
    const guiTable* card = gui().findTable(raceCardTable);
    ASSERT_NE(card, nullptr);
    const int priceLeft = card->x() + card->columnOffset(13);
    const float pointerX = static_cast<float>(priceLeft + 25), pointerY = 560;  // a runner's price
    runFrames(4, [&](int) {
        injectMouseMove(pHge, pointerX, pointerY);
        return false;
    });
    ASSERT_EQ(gui().hoveredTipNumber(), 196);
    const tipTable& tip = *gui().tips();
    EXPECT_LT(tip.lastX + tip.lastWidth, priceLeft) << "the box ends left of the prices";
    EXPECT_GT(tip.lastY, pointerY);
    screenshot("office_price_tip");
}

// The heading row in every combination of the five sex conditions the game
// can write, with and without a title.
TEST_F(officeTablesTest, RaceHeadingsReadAsOneSentenceForEverySexCondition) {
    startGameToOffice(1);
    raceCardView card;
    for (int flags = 0; flags < 32; ++flags) {
        for (int k = 0; k < 5; ++k)
            card.conditionFlags[4 + k] = static_cast<std::uint8_t>((flags >> k) & 1);
        const std::string sex = game().getRaceSexText(card);
        for (const char* title : {"1m 2f Maiden Stakes", ""}) {
            const std::string heading = raceHeadingText("14:30", title, sex.c_str(), "9 runners");
            EXPECT_EQ(heading.find(". ."), std::string::npos) << heading;
            EXPECT_EQ(heading.find(" ."), std::string::npos) << heading;
            EXPECT_EQ(heading.find(".."), std::string::npos) << heading;
            EXPECT_EQ(heading.find(", ."), std::string::npos) << heading;
            EXPECT_EQ(heading.substr(heading.size() - 13), "  (9 runners)") << heading;
            // One full stop, the one that ends the conditions, when there are any.
            const std::size_t stops = std::count(heading.begin(), heading.end(), '.');
            EXPECT_EQ(stops, flags == 0 ? 0u : 1u) << heading;
        }
    }
    const struct {
        const char *title, *sex, *shown;
    } cases[] = {
        {"1m Maiden Stakes", "For fillies. ", "14:30 1m Maiden Stakes   For fillies.  (9 runners)"},
        {"1m Maiden Stakes", "", "14:30 1m Maiden Stakes  (9 runners)"},
        {"1m Maiden Stakes", "For colts, geldings. ",
         "14:30 1m Maiden Stakes   For colts, geldings.  (9 runners)"},
        {"1m Maiden Stakes", "For mares", "14:30 1m Maiden Stakes   For mares.  (9 runners)"},
        {"", "For fillies. ", "14:30   For fillies.  (9 runners)"},
        {nullptr, nullptr, "14:30  (9 runners)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(raceHeadingText("14:30", c.title, c.sex, "9 runners"), c.shown) << c.shown;
}

}  // namespace
