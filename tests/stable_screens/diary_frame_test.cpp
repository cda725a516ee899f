// The diary through the application's frame: alert options, notes on
// horses and the feature calendar with its way into a race's history.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/day_flow.h"
#include "app/diary_screen.h"
#include "game_interface/game_engine.h"
#include "gui/gui_manager.h"
#include "gui/gui_texts.h"
#include "gui/screen_setup.h"
#include "screens/race_day_screen.h"
#include "screens/race_history_screen.h"
#include "season/form_book.h"
#include "stable_frame_support.h"
#include "world/game_world.h"
#include "world/race_programme.h"
#include "world/race_replay_record.h"
#include "world/racing_rules.h"

namespace {

// Runs the diary inside the whole application and compares what it shows with the game's own
// state. Every test starts in the office, opens the diary from there, and then clicks items or
// cells and reads back table rows, pixels, messages or the current screen. Expected values come
// from the engine and the shared setup block, so the helpers work out for themselves who runs
// today and where the calendar should stand. Notes have to be written before the diary is opened,
// while todaysLine() needs it open because it reads the calendar's row count.
constexpr std::int32_t notesTable = 1, calendarTable = 2;
constexpr std::int32_t notesRowHeight = 15, calendarRowHeight = 14, calendarRowsShown = 27;

class diaryTest : public stableFrameTest {
  protected:
    void open() { openFromOffice(512, screenDiary); }
    // Searches the shared todayMeetings table, in which meetings, races and runners all count from
    // 1; index 0 is not read.
    bool runsToday(int horse) {
        for (int m = 1; m <= todayMeetings.meetingCount; ++m)
            for (int r = 1; r <= todayMeetings.meetings[m].raceCount; ++r)
                for (int k = 1; k <= todayMeetings.meetings[m].races[r].runners; ++k)
                    if (todayMeetings.meetings[m].races[r].horseId[k] == horse) return true;
        return false;
    }
    // The calendar's first line as the diary places it for today.
    int todaysLine() {
        int rows = 0;
        showcaseDayView day;
        for (int d = 1; d <= pGameEngine->getSeasonLength(); ++d) {
            pGameEngine->getShowcaseDay(d, day);
            if (day.dayOfYear == pGameEngine->getDay()) break;
            for (int m = 0; m < 2; ++m) {
                // The first meeting's titles are at 1 to 6 and the second's at 8 to 13; index 7 is
                // passed over.
                int n = 0;
                for (int k = 0; k < 6; ++k)
                    if (day.courseIds[m] != 0 && day.titles[(m == 0 ? 1 : 8) + k][0] != '\0') ++n;
                if (n > 0) rows += 1 + n;
            }
        }
        const int last =
            std::max(1, pGuiManager->tableRowCount(calendarTable) - calendarRowsShown + 1);
        return std::min(rows + 1, last);
    }
    // One running of feature race n in the form book, from today's first race.
    void recordRunning(int feature) {
        const raceDetails* source = theWorld.pToday->getRace(1, 1);
        ASSERT_NE(source, nullptr);
        // The record keeps a pointer to this copy, so it must outlive the call; copying also
        // leaves the showcase number of today's real race untouched.
        static raceDetails copy;
        copy = *source;
        copy.showcaseNumber = feature;
        raceReplayRecord record;
        record.reset(copy.runners, copy.distance);
        record.pMeeting = theWorld.pToday->getMeeting(1);
        record.pRaceDetails = &copy;
        record.winnerTimeMs = 100000;
        // Gives every runner a different total: 1990 for the first, 1980 for the second and so on.
        for (int i = 1; i <= copy.runners; ++i) record.finishTotals[i] = 2000 - 10 * i;
        ASSERT_TRUE(theFormBook.recordRace(racingRules::getCourse(record.pMeeting->courseId, 0),
                                           record, nullptr));
    }
};

TEST_F(diaryTest, TheOptionBytesFollowTheItems) {
    startInOffice(true);
    open();
    const struct { std::int32_t id, y; } items[] = {{1, 186}, {2, 206}, {3, 271}, {4, 291}};
    for (const auto& item : items) {
        // Item ids count from 1 and the alert bytes from 0. The click must flip the byte whichever
        // way it stood at the start.
        const std::uint8_t before = gameSetupBlock.diaryAlerts[item.id - 1];
        EXPECT_EQ(pGuiManager->isBulletChecked(item.id), before != 0) << item.id;
        clickBox(690, item.y);
        EXPECT_EQ(gameSetupBlock.diaryAlerts[item.id - 1], before ? 0 : 1) << item.id;
    }
    shot("diary_options");
}

TEST_F(diaryTest, ANotedHorseRunningTodayIsShownInRed) {
    startInOffice(true);
    int runner = 0, idle = 0;
    // Stops once one runner and one idle horse are known, keeping the first of each; numbers
    // without a name are skipped.
    for (int h = 1; h <= 2400 && (runner == 0 || idle == 0); ++h) {
        if (!pGameEngine->getHorseName(h)) continue;
        if (runsToday(h))
            runner = runner == 0 ? h : runner;
        else
            idle = idle == 0 ? h : idle;
    }
    ASSERT_NE(runner, 0);
    ASSERT_NE(idle, 0);
    pGuiManager->setNoteText(runner, "Runs today", 1);
    pGuiManager->setNoteText(idle, "Resting", 1);
    open();
    ASSERT_EQ(pGuiManager->tableRowCount(notesTable), 2);
    EXPECT_STREQ(pGuiManager->tableCellText(notesTable, 1, 1), pGameEngine->getHorseName(runner));
    EXPECT_STREQ(pGuiManager->tableCellText(notesTable, 2, 2), "Resting");
    // Row 1 covers y 554 to 569 and row 2 the next 15 pixels, so red text in one row cannot count
    // for the other.
    EXPECT_GT(pixelsNear(6, 554, 146, 554 + notesRowHeight, 0xFFFF6464), 3);
    EXPECT_EQ(pixelsNear(6, 554 + notesRowHeight, 146, 554 + 2 * notesRowHeight, 0xFFFF6464), 0);
    shot("diary_notes");

    // A note's horse opens its data screen.
    clickCell(notesTable, 2, 1, notesRowHeight, 2);
    EXPECT_EQ(currentScreen, screenHorseData);
    EXPECT_EQ(gameSetupBlock.params.horseId, idle);
}

TEST_F(diaryTest, TheCalendarOpensAtTodayAndBackKeepsItsScroll) {
    startInOffice(true);
    open();
    ASSERT_GT(pGuiManager->tableRowCount(calendarTable), calendarRowsShown);
    const int line = todaysLine();
    EXPECT_EQ(pGuiManager->tableFirstLine(calendarTable), line);
    shot("diary_calendar");

    pGuiManager->setTableScroll(calendarTable, 0);
    runFrames(1);
    pushScreen(screenHorseData);
    runFrames(2);
    click(pGuiManager->screenWidth() - 20, 12);  // back
    ASSERT_TRUE(runUntilScreen(screenDiary, 10));
    runFrames(1);
    EXPECT_EQ(pGuiManager->tableFirstLine(calendarTable), 1) << "back keeps the scroll";

    click(pGuiManager->screenWidth() - 20, 12);
    ASSERT_TRUE(runUntilScreen(screenOffice, 10));
    runFrames(1);
    open();
    EXPECT_EQ(pGuiManager->tableFirstLine(calendarTable), line) << "the office places it again";
}

TEST_F(diaryTest, AFeatureRaceOpensItsHistoryOnceItHasBeenRun) {
    startInOffice(true);
    open();
    int row = 0, feature = 0;
    // Column 5 holds the feature race's number, or 0 on other rows; the assignment inside the
    // condition ends the search at the first one found.
    for (int r = 1; r <= pGuiManager->tableRowCount(calendarTable) && feature == 0; ++r)
        if ((feature = pGuiManager->tableCellNumber(calendarTable, r, 5)) != 0) row = r;
    ASSERT_NE(feature, 0);
    EXPECT_NE(pGameEngine->getShowcaseRaceName(feature), nullptr);
    clickCell(calendarTable, row, 3, calendarRowHeight);
    ASSERT_NE(pGuiManager->timedMessage(), nullptr);
    EXPECT_EQ(pGuiManager->timedMessage()->text, locText(103));
    EXPECT_EQ(currentScreen, screenDiary);

    recordRunning(feature);
    // Cleared so that the number can only come from the second click.
    gameSetupBlock.params.featureRace = 0;
    clickCell(calendarTable, row, 3, calendarRowHeight);
    EXPECT_EQ(currentScreen, screenRaceHistory);
    EXPECT_EQ(shownHistoryRace(), feature);
}

}  // namespace
