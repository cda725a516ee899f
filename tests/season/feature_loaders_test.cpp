/*
 * Tests the loading of courses, feature races, tipsters and the bookmaker at three levels. Course
 * tests feed small texts to courseInit and look at the scratch row and the counts it leaves in
 * theSeasonTable; one test calls the token parsers directly; the last two load a whole fixture
 * world. Those two must choose the schedule and set the options before initialiseWorld, and put
 * the options back afterwards, because theWorld, theSeasonTable and theGameOptions are globals
 * that outlive a test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "season/course_loader.h"
#include "season/feature_loaders.h"
#include "season/world_init.h"
#include "test_support/scratch.h"
#include "world/bookmaker.h"
#include "world/course.h"
#include "world/data_file_reader.h"
#include "world/game_options.h"
#include "world/game_world.h"
#include "world/season_table.h"
#include "world/showcase_race_table.h"
#include "world/tipster.h"
#include "world_fixture.h"

using testing_support::scratchFolder;
using testing_support::writeFile;

namespace {

// Parses a course file into a scratch row and frees it afterwards.
struct parsedCourses {
    // The text goes through a real file because courseInit takes an open dataFileReader. Reading
    // happens in this constructor, so a test can look at row and theSeasonTable as soon as the
    // object exists.
    explicit parsedCourses(const std::string& text) {
        writeFile(folder.file("courses.dat"), text);
        theWorld.schedule = 2;
        dataFileReader reader(true);
        EXPECT_TRUE(reader.open(folder.file("courses.dat").c_str(), "rb"));
        // These two counts are globals that may still hold an earlier test's numbers, so they are
        // cleared before the load.
        theSeasonTable.flatCourseCounts[2] = 0;
        theSeasonTable.firstJumpsCourses[2] = 0;
        courseInit(2, row, reader, true);
    }
    ~parsedCourses() {
        // The row owns the courses that courseInit put into it. Slots left null are harmless here,
        // as deleting a null pointer does nothing.
        for (course*& c : row) {
            delete c;
            c = nullptr;
        }
    }
    scratchFolder folder;
    courseRow row{};
};

// One course takes five lines, the name first. The other four are the same in each record, so the
// tests tell courses apart by name alone.
std::string courseRecord(const std::string& name) {
    return fixture::lines({name, "0", "1", "RH580", "GS,1"});
}

}  // namespace

TEST(CourseLoader, AFlatOnlyFileCountsEveryRecord) {
    parsedCourses file(courseRecord("Alpha") + courseRecord("Beta") + courseRecord("Gamma"));
    EXPECT_EQ(theSeasonTable.courseCount, 3);
    EXPECT_EQ(theSeasonTable.flatCourseCounts[2], 3);
    EXPECT_EQ(theSeasonTable.firstJumpsCourses[2], 0);
    EXPECT_EQ(theSeasonTable.fSectionCourseCount, 0);
    ASSERT_NE(file.row[3], nullptr);
    EXPECT_STREQ(file.row[3]->name(), "Gamma");
    EXPECT_EQ(file.row[1]->drawBiasSide(), 1);
    EXPECT_EQ(file.row[1]->direction(), 1);
}

TEST(CourseLoader, AnEmptyLineEndsTheFile) {
    // The bare line end stands between two good records. Alpha fills slot 1 and reading stops
    // there, so Beta does not reach slot 2.
    parsedCourses file(courseRecord("Alpha") + "\r\n" + courseRecord("Beta"));
    EXPECT_EQ(theSeasonTable.courseCount, 1);
    EXPECT_EQ(file.row[2], nullptr);
}

TEST(CourseLoader, AnUnmatchedSecondLayoutTakesNoSlot) {
    // Alpha and Beta take slots 1 and 2. In the _D section Nowhere matches no earlier course and
    // is dropped, while Beta is linked to slot 2. Chase Park, after _J, must then take slot 3 with
    // no gap left by Nowhere.
    parsedCourses file(courseRecord("Alpha") + courseRecord("Beta") + fixture::lines({"_D"}) +
                       courseRecord("Nowhere") + courseRecord("Beta") + fixture::lines({"_J"}) +
                       courseRecord("Chase Park"));
    EXPECT_EQ(theSeasonTable.flatCourseCounts[2], 2);
    EXPECT_EQ(theSeasonTable.firstJumpsCourses[2], 3);
    ASSERT_NE(file.row[3], nullptr);
    EXPECT_STREQ(file.row[3]->name(), "Chase Park") << "the spare slot was overwritten";
    EXPECT_EQ(file.row[3]->kind(), 1);
    EXPECT_FALSE(file.row[2]->hasNoLinkedLayout());
    EXPECT_TRUE(file.row[1]->hasNoLinkedLayout());
    EXPECT_EQ(theSeasonTable.courseCount, 2) << "venues before the last section line";
}

TEST(CourseLoader, CoursesAbroadAreCountedAfterTheFLine) {
    // The total includes the courses abroad: one before the _F line and two after it give 3 and 2.
    parsedCourses file(courseRecord("Alpha") + fixture::lines({"_F"}) + courseRecord("Longchamp") +
                       courseRecord("Chantilly"));
    EXPECT_EQ(theSeasonTable.courseCount, 3);
    EXPECT_EQ(theSeasonTable.fSectionCourseCount, 2);
}

TEST(FeatureLoaders, TokensOfTheShowcasesFiles) {
    // The array starts at zero, so a flag reads 1 only if the parser set it. Lower-case text is
    // accepted as well.
    std::uint8_t ages[4] = {};
    EXPECT_TRUE(parseAgeGroup("3up", ages));
    EXPECT_EQ(ages[0], 0);
    EXPECT_EQ(ages[1], 1);
    EXPECT_EQ(ages[3], 1);
    EXPECT_FALSE(parseAgeGroup("6UP", ages));
    std::uint8_t sexes[5] = {};
    EXPECT_TRUE(parseSexGroup("cg", sexes));
    // Summing shows in one check that the first three flags are set, and the next line that the
    // last two stay clear.
    EXPECT_EQ(sexes[0] + sexes[1] + sexes[2], 3);
    EXPECT_EQ(sexes[3] + sexes[4], 0);
    EXPECT_EQ(parseRaceType("G1H"), 17);
    EXPECT_EQ(parseRaceType("nhf"), 19);
    // An unknown race type gives 0, which the caller has to treat as a failure.
    EXPECT_EQ(parseRaceType("Q"), 0);
}

TEST(FeatureLoaders, ALoadedWorldHoldsTheFeatureRacesTipstersAndBookmaker) {
    scratchFolder folder;
    fixture::completeWorld().write(folder.path());
    fixture::worldFolder here(folder.path());
    fixture::chooseSchedule(1, 1);
    // Must come before initialiseWorld, because the bookmaker created there is expected to carry
    // this setting.
    theGameOptions.decimalOdds = 1;
    initialiseWorld(0);
    const showcaseRaceTable& table = theWorld.showcaseRaces;
    ASSERT_EQ(table.count(1), 4) << "three races and the jumps file's one";
    EXPECT_STREQ(table.raceName(1, 1), "Summer Cup");
    EXPECT_EQ(table.raceType(1, 1), 12);
    EXPECT_EQ(table.raceNumber(1, 1), 3) << "at home";
    EXPECT_EQ(table.raceNumber(3, 1), 1) << "abroad";
    EXPECT_EQ(table.raceLayout(2, 1), 1) << "a trailing 2 names the second layout";
    EXPECT_EQ(table.raceCourse(2, 1), 2);
    EXPECT_EQ(table.qualifierCount(2), 1);
    EXPECT_EQ(table.qualifierRace(2, 1), 1);
    EXPECT_EQ(table.qualifierCount(4), 1) << "an unknown qualifier is skipped";
    // The number runs on through the sections: 22 + 1 + 2 = 25, B being the second jumps course.
    EXPECT_EQ(table.raceCourse(4, 1), 25) << "jumps course B, after 22 flat and one abroad";
    // Only schedule 1 was chosen, yet the table of schedule 2 is filled too, with its own count.
    EXPECT_EQ(table.count(2), 3);
    EXPECT_STREQ(table.raceName(1, 2), "Summer Cup");

    EXPECT_STREQ(theWorld.tipsters[3]->name(), "Tipster Number 3");
    EXPECT_STREQ(theWorld.tipsters[3]->columnText, "The Daily Column 3");
    EXPECT_EQ(theWorld.tipsters[3]->skill, 3);
    EXPECT_EQ(theWorld.tipsters[3]->style, 1);
    EXPECT_EQ(theWorld.pBookmaker->decimalOdds, 1);
    theGameOptions.decimalOdds = 0;
    freeWorldData();
}

TEST(FeatureLoaders, TheTextModeChoosesTheTipsterFile) {
    scratchFolder folder;
    fixture::dataSet set = fixture::completeWorld();
    // With the usual tipster file gone, the load can succeed only if text mode 2 turns to the
    // other file.
    set.files.erase("data/1/tipsters_uk.dat");
    set.files["data/1/tipsters_fr.dat"] = fixture::lines(
        {"Jean Pronos", "2", "4", "Le Journal", "b", "1", "1", "c", "d", "1", "1", "e", "f", "1",
         "1", "g", "h", "1", "1", "i"});
    set.write(folder.path());
    fixture::worldFolder here(folder.path());
    fixture::chooseSchedule(1, 0);
    theGameOptions.setTextMode(2);
    // The game texts of the language are the schedule's file either way.
    initialiseWorld(0);
    EXPECT_STREQ(theWorld.tipsters[1]->name(), "Jean Pronos");
    EXPECT_EQ(theWorld.showcaseRaces.count(1), 3) << "no jumps racing, no jumps file";
    theGameOptions.setTextMode(1);
    freeWorldData();
}
