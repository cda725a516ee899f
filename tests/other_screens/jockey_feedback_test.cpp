// Jockey feedback: the comment's wrapping and the screen's way on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game_interface/day_views.h"
#include "game_interface/entries.h"
#include "gui/gui_manager.h"
#include "other_screens.h"
#include "other_screens_fixture.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/jockey.h"
#include "world/race_details.h"
#include "world/race_programme.h"
#include "world/trainer.h"

namespace {

// Collects the lines by passing each end back as the next start until wrapText reports no more. A
// line is cut from first, not start, since blanks before it are skipped.
std::vector<std::string> wrapAll(const std::string& text, int width) {
    std::vector<std::string> lines;
    std::int32_t start = 0, first = 0, end = 0;
    while (wrapText(start, text.c_str(), width, first, end)) {
        EXPECT_GT(end, start) << "no progress";
        lines.push_back(text.substr(first, end - first));
        start = end;
        // Ends the loop even if wrapText stops advancing, as the check above records a failure but
        // does not leave.
        if (lines.size() > 100) break;
    }
    return lines;
}

TEST(wrapText, BreaksAtTheLastBlankWithinTheWidth) {
    // The blank itself must lie within the width. In "abc def ghi" at 7 the second blank is at
    // index 7, just outside, so the break falls at index 3 and gives "abc" and "def ghi".
    const struct {
        const char* text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"", 10, {}},
        {"x", 10, {"x"}},  // a last single character is kept
        {"abc def ghi", 7, {"abc", "def ghi"}},
        {"abc defg hi", 7, {"abc", "defg hi"}},
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},  // no blank: a hard break
        {"ab  cd", 3, {"ab", "cd"}},
        {" lead", 10, {"lead"}},
        {"abcdef g", 6, {"abcdef", "g"}},
    };
    for (const auto& c : cases) EXPECT_EQ(wrapAll(c.text, c.width), c.lines) << c.text;
}

TEST(wrapText, ACommentWithoutBlanksIn130CharactersEnds) {
    const std::string text = std::string(300, 'w') + " and more";
    const std::vector<std::string> lines = wrapAll(text, 130);
    // The 309 characters split into 130, 130 and 49; the last 49 fit in one line, so their blanks
    // cause no break.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].size(), 130u);
    EXPECT_EQ(lines[2], std::string(40, 'w') + " and more");
}

class feedbackTest : public otherScreensTest {
  protected:
    // Today's first race with its first runner the first player's, under
    // the order, and his jockey's last ride on it.
    void playersRunnerWithOrder(int order) {
        // Today's fields are drawn when the day's meetings are first read.
        auto today = std::make_unique<meetingTable>();
        game->getTodayMeetings(*today);
        meeting = raceNumber = 1;
        raceDetails* race = theWorld.programme.getRace(1, meeting, raceNumber);
        ASSERT_NE(race, nullptr);
        gc::horse* horse = race->pHorseRef[1];
        horse->pTrainer = theWorld.trainers[playerRow(1)];
        ASSERT_TRUE(game->setRidingOrder(meeting, raceNumber, 1, 1, order));
        gc::jockey* jockey = race->pJockeyRef[1];
        ASSERT_NE(jockey, nullptr);
        // The last ride is made to agree with the prepared race: the same horse, number of runners
        // and order, finishing second.
        jockey->lastRide.pHorse = horse;
        jockey->lastRide.position = 2;
        jockey->lastRide.runners = race->runners;
        jockey->lastRide.furlongs = 8;
        jockey->lastRide.courseId = 1;
        jockey->lastRide.raceType = 1;
        jockey->lastRide.tactic = order;
        rider = jockey->id;
        // The screen learns which race to report on from these two values, so they are set before
        // it is entered.
        gameSetupBlock.raceDayMeeting = meeting;
        gameSetupBlock.raceDayRace = raceNumber;
    }
    // Filled by playersRunnerWithOrder, which has to return void because it uses ASSERT macros.
    int rider = 0, meeting = 0, raceNumber = 0;
};

TEST_F(feedbackTest, ARideUnderAnOrderGetsItsBlockWithPortraitHeadingAndComment) {
    playersRunnerWithOrder(3);
    enter(screenJockeyFeedback, buildJockeyFeedbackScreen, updateJockeyFeedbackScreen);
    // The report is fetched from the game separately, to have the expected heading and comment for
    // the rider.
    jockeyRideReport report;
    game->getJockeyRideReport(rider, report);
    ASSERT_EQ(report.error, nullptr);
    ASSERT_GE(gui->tableRowCount(2), 8);
    EXPECT_TRUE(gui->cellHasImage(2, 1, 1));
    EXPECT_STREQ(gui->tableCellText(2, 2, 3), report.heading);
    // The comment's lines from row 4 on, each at most 130 characters, none lost.
    std::string joined;
    // Joining the lines with single blanks restores the comment, because wrapping drops the blank
    // at each break. Empty rows carry no text and are passed over.
    for (int row = 4; row <= gui->tableRowCount(2); ++row) {
        const char* line = gui->tableCellText(2, row, 3);
        if (line == nullptr || *line == '\0') continue;
        EXPECT_LE(std::string(line).size(), 130u);
        if (!joined.empty()) joined += ' ';
        joined += line;
    }
    EXPECT_EQ(joined, report.comment);
    screenshot("jockey_feedback_ride");
    // The click lands 24 pixels from the right edge, on the close button.
    EXPECT_EQ(clickAndRun(static_cast<float>(gui->screenWidth() - 34 + 10), 12),
              screenContinueRaceDay);
}

TEST_F(feedbackTest, NoOrderOrOrderNineGivesNoBlock) {
    // Both values are accepted as riding orders, yet neither yields a row. The race is prepared
    // again before each entry, so the passes differ only in the order.
    for (int order : {0, 9}) {
        playersRunnerWithOrder(order);
        enter(screenJockeyFeedback, buildJockeyFeedbackScreen, updateJockeyFeedbackScreen);
        EXPECT_EQ(gui->tableRowCount(2), 0) << order;
    }
}

// A race is selected but no ride is prepared for it. The table must still exist with no rows, and
// closing must lead on as usual.
TEST_F(feedbackTest, NoQualifyingRideGivesAnEmptyTableAndCloseGoesOn) {
    gameSetupBlock.raceDayMeeting = 1;
    gameSetupBlock.raceDayRace = 1;
    enter(screenJockeyFeedback, buildJockeyFeedbackScreen, updateJockeyFeedbackScreen);
    EXPECT_EQ(gui->tableRowCount(2), 0);
    ASSERT_TRUE(gui->hasButton(62));
    screenshot("jockey_feedback_empty");
    EXPECT_EQ(clickAndRun(static_cast<float>(gui->screenWidth() - 34 + 10), 12),
              screenContinueRaceDay);
}

}  // namespace
