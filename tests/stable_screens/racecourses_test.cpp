// The racecourses screen through the application's frame: the course list
// and its ranges, the layouts, the record sets and their holders, and the
// fixtures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/racecourses_screen.h"
#include "app/frame.h"
#include "stable_week.h"
#include "game_interface/course_views.h"
#include "game_interface/day_views.h"
#include "game_interface/game_engine.h"
#include "gui/gui_manager.h"
#include "gui/gui_table.h"
#include "gui/gui_texts.h"
#include "gui/navigation.h"
#include "gui/screen_setup.h"
#include "gui/widgets.h"
#include "world/game_world.h"
#include "world/horse.h"

namespace {

// Drives the racecourses screen mostly by calling its update function directly with a made-up
// frame input, then checks the tables, bullets and shared parameters that result. Each test begins
// in the office, opens the screen on a course and sends clicks through one helper, which rebuilds
// the screen when the update asks for that same screen again. The course shown, the layout and the
// record toggle live in global state between updates, so a test that opens a second course clears
// the navigation history first. Expected values come from the game's own views, not from fixed
// course numbers.
class racecoursesTest : public stableWeekTest {
  protected:
    void SetUp() override {
        appTest::SetUp();
        startGameToOffice(1);
    }
    // The input is emptied before the push so that a click left from an earlier step is not acted
    // on by the new screen. A course id of 0 is allowed and ends up showing course 1. The ASSERT
    // leaves only this helper, so a caller carries on after a failed open.
    void open(int courseId) {
        gameSetupBlock.input = frameInput{};
        gameSetupBlock.params.courseId = courseId;
        pushScreen(screenRacecourses);
        ASSERT_TRUE(runUntilScreen(screenRacecourses, 20));
        runFrames(2);
    }
    // One update with the input; a 17 is built again as the dispatch does.
    screenId updateWith(const frameInput& in) {
        // The input is set for exactly one update and emptied straight after, otherwise the frames
        // run below would see the same click again.
        gameSetupBlock.input = in;
        const screenId result = updateRacecoursesScreen();
        gameSetupBlock.input = frameInput{};
        // Only a request for this same screen is carried out. Any other result is just returned,
        // so a click that leads to the horse page leaves the racecourses screen standing for the
        // next click.
        if (result == screenRacecourses) {
            actOnResult(screenRacecourses, result);
            runUntilScreen(screenRacecourses, 20);
            runFrames(2);
        }
        return result;
    }
    // The row is the table's row key, not the line on display; the two can differ once the list is
    // sorted.
    screenId clickTable(std::int32_t table, std::int32_t row, std::int32_t column) {
        frameInput in;
        in.tableId = table;
        in.rowKey = row;
        in.column = column;
        return updateWith(in);
    }
    // Sets the bullet's own state and also reports it in the input, as both would change on a real
    // click.
    screenId checkItem(std::int32_t id) {
        gui().checkBullet(id);
        frameInput in;
        in.bulletChecked = id;
        return updateWith(in);
    }
    courseView view(int id, int layout = 0) {
        courseView c;
        game().getCourseView(c, id, layout, 0, false);
        return c;
    }
    bool hasFixtures(int courseId) {
        meetingTable table;
        // Starts at programme row 2, so a course whose only meeting is on row 1 counts as having
        // no fixtures. Meetings are numbered from 1.
        for (int l = 2; l <= game().getProgrammeDayCount(); ++l) {
            if (!game().getMeetingTable(l, table)) break;
            for (int m = 1; m <= table.meetingCount; ++m)
                if (table.meetings[m].courseId == courseId) return true;
        }
        return false;
    }
};

TEST_F(racecoursesTest, WithoutACourseItShowsCourseOneAndTheFlatRange) {
    open(0);
    EXPECT_EQ(racecoursesShownCourse(), 1);
    int first = 0, last = 0;
    racecoursesListRange(first, last);
    EXPECT_EQ(first, game().getFirstCourse());
    EXPECT_EQ(last, game().getLastFlatCourse());
    // Both ends of the range are listed, hence the plus one: courses 1 to 30 would give 30 rows.
    EXPECT_EQ(gui().tableRowCount(1), last - first + 1);
    EXPECT_EQ(gui().dropListSelection(1), 1);
    EXPECT_EQ(gui().tableRowCount(3), 16) << "a row for each flat distance";
    screenshot("racecourses_first");
}

TEST_F(racecoursesTest, AClickedRowOpensTheCourseOnItAfterTheSortByName) {
    open(1);
    guiTable* list = gui().findTable(1);
    ASSERT_NE(list, nullptr);
    // Every listed row, in its sorted place, opens the course named on it.
    const int rows = gui().tableRowCount(1);
    int checked = 0;
    for (int line = 2; line <= rows; line += 5) {
        const std::string name = gui().tableCellText(1, line, 1);
        // The table is looked up again on each pass because the previous click rebuilt the screen.
        ASSERT_EQ(clickTable(1, gui().findTable(1)->rowKey(line), 1), screenRacecourses);
        EXPECT_STREQ(view(racecoursesShownCourse()).name, name.c_str());
        ++checked;
    }
    EXPECT_GT(checked, 2);
    EXPECT_EQ(gui().historyDepth(), 1) << "the course changes build 17 again without history";
}

TEST_F(racecoursesTest, JumpsCoursesOfferNoRecordToggleAndLayoutsSwitchAtEachClick) {
    // The jumps range and a jumps course: no toggle, and a record click
    // clears a toggle left on.
    const int jumps = game().getFirstJumpsCourse();
    ASSERT_LE(jumps, game().getCourseCount());
    open(jumps);
    int first = 0, last = 0;
    racecoursesListRange(first, last);
    EXPECT_EQ(first, jumps);
    EXPECT_EQ(last, game().getCourseCount());
    EXPECT_FALSE(gui().hasBullet(1));
    gameSetupBlock.params.context[1] = 1;
    clickTable(3, 1, 5);
    EXPECT_EQ(gameSetupBlock.params.context[1], 0);
    screenshot("racecourses_jumps");

    // Every course with a second layout offers item 2, unchecked each build,
    // so each click switches; a course without one has no item 2.
    int withSecond = 0, without = 0;
    // Finds the first course of each kind, with 0 meaning none. A course without a second layout
    // is required below, while one with it is tested only if the game has any.
    for (int id = 1; id <= game().getCourseCount(); ++id) {
        if (view(id).linkedLayout != 0 && withSecond == 0) withSecond = id;
        if (view(id).linkedLayout == 0 && without == 0) without = id;
    }
    ASSERT_NE(without, 0);
    pGuiManager->history().clear();
    open(without);
    EXPECT_FALSE(gui().hasBullet(2));
    EXPECT_EQ(racecoursesLayout(), 0);
    if (withSecond != 0) {
        pGuiManager->history().clear();
        open(withSecond);
        ASSERT_TRUE(gui().hasBullet(2));
        EXPECT_FALSE(gui().isBulletChecked(2));
        EXPECT_EQ(checkItem(2), screenRacecourses);
        EXPECT_EQ(racecoursesLayout(), 1);
        EXPECT_FALSE(gui().isBulletChecked(2));
        screenshot("racecourses_second_layout");
        EXPECT_EQ(checkItem(2), screenRacecourses);
        EXPECT_EQ(racecoursesLayout(), 0);
    }
}

TEST_F(racecoursesTest, RecordHoldersOpenTheirPageUnlessTheirSlotWasReused) {
    // A course record of the warm-up days, its holder still in the game.
    int course = 0, row = 0, holder = 0;
    for (int id = 1; id <= game().getLastFlatCourse() && course == 0; ++id) {
        const courseView c = view(id);
        // Record slots 5 to 20 are the sixteen flat distances, shown as table rows 1 to 16: slot 5
        // is row 1, slot 12 is row 8.
        for (int d = 5; d <= 20; ++d) {
            if (c.records.bestTime[d] == 0 || c.records.horseId[d] == 0) continue;
            // The holder must still match by id and serial, or the first click below would not
            // open a page.
            if (!game().isSameHorse(c.records.horseId[d], c.records.horseSerial[d])) continue;
            course = id;
            row = d - 5 + 1;
            holder = c.records.horseId[d];
            break;
        }
    }
    ASSERT_NE(course, 0) << "no course record set";
    open(course);
    EXPECT_EQ(clickTable(3, row, 5), screenHorseData);
    EXPECT_EQ(gameSetupBlock.params.horseId, holder);
    EXPECT_EQ(gameSetupBlock.params.context[0], course);
    // The horse's slot taken by another: GUI text 145 for 5 seconds, no page.
    gc::horse* h = theWorld.horses[static_cast<std::size_t>(holder)];
    ASSERT_NE(h, nullptr);
    // Changing the serial makes the record's stored serial stale, just as if another horse now
    // used the slot.
    h->serial += 1;
    // The first click left the holder's id here; zeroing it lets the last check show that the
    // refused click wrote nothing.
    gameSetupBlock.params.horseId = 0;
    EXPECT_EQ(clickTable(3, row, 5), 0);
    const guiTimedMessage* m = gui().timedMessage();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->text, locText(145));
    EXPECT_EQ(gameSetupBlock.params.horseId, 0);
    h->serial -= 1;
}

TEST_F(racecoursesTest, FixturesShowOnlyForACourseRacedInTheProgramme) {
    int with = 0, without = 0;
    for (int id = 1; id <= game().getCourseCount(); ++id) {
        if (hasFixtures(id) && with == 0) with = id;
        if (!hasFixtures(id) && without == 0) without = id;
    }
    ASSERT_NE(with, 0);
    open(with);
    ASSERT_TRUE(gui().hasTable(4));
    EXPECT_GT(gui().tableRowCount(4), 1);
    screenshot("racecourses_fixtures");
    if (without != 0) {
        pGuiManager->history().clear();
        open(without);
        EXPECT_FALSE(gui().hasTable(4));
    }
}

TEST_F(racecoursesTest, TheRangeListSwitchesTheCoursesListed) {
    open(1);
    struct rangeCase {
        std::int32_t item;
        std::uint8_t none;
        int first, last;
    } cases[] = {{2, 0, game().getFirstJumpsCourse(), game().getCourseCount()},
                 {0, 1, game().getFirstCourse(), game().getCourseCount()},
                 {1, 0, game().getFirstCourse(), game().getLastFlatCourse()}};
    // The screen opens on the flat range and the cases go jumps, all, flat, so each one must
    // change the list and none can pass on what was already there.
    for (const rangeCase& c : cases) {
        SCOPED_TRACE(c.item);
        frameInput in;
        in.dropListId = 1;
        in.dropListIndex = c.item;
        // Item 0 is sent together with this flag, and the pair selects the full range from the
        // first course to the last.
        in.noneChosen = c.none;
        EXPECT_EQ(updateWith(in), screenRacecourses);
        int first = 0, last = 0;
        racecoursesListRange(first, last);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
        EXPECT_EQ(gui().tableRowCount(1), c.last - c.first + 1);
    }
}

}  // namespace
