// Jockey feedback: the comment's wrapping and the screen's way on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "other_screens.h"
#include "other_screens_fixture.h"

namespace {

std::vector<std::string> wrapAll(const std::string& text, int width) {
    std::vector<std::string> lines;
    std::int32_t start = 0, first = 0, end = 0;
    while (wrapText(start, text.c_str(), width, first, end)) {
        EXPECT_GT(end, start) << "no progress";
        lines.push_back(text.substr(first, end - first));
        start = end;
        if (lines.size() > 100) break;
    }
    return lines;
}

TEST(wrapText, BreaksAtTheLastBlankWithinTheWidth) {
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
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].size(), 130u);
    EXPECT_EQ(lines[2], std::string(40, 'w') + " and more");
}

class feedbackTest : public otherScreensTest {};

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
