/*
 * Damages one data file at a time and checks that loading stops with the right fatal message. Each
 * faultCase names a file and its new contents; expectFatal writes an otherwise complete fixture
 * world, loads it in a child process and compares the exit code and the whole output. The child is
 * needed because a fatal error ends the process, which would otherwise take the test program with
 * it. The text helpers cut or alter good fixture files so that only the intended fault is present.
 */
#include <gtest/gtest.h>

#include <string>

#include "season/name_store.h"
#include "season/world_init.h"
#include "test_support/scratch.h"
#include "world/fatal_error.h"
#include "world/game_lifecycle.h"
#include "world/game_world.h"
#include "world_fixture.h"

using testing_support::runInChild;
using testing_support::scratchFolder;

namespace {

// As the game interface does, the fatal exit frees the half-built world.
int freeHalfBuiltWorld() {
    freeWorldData();
    return 0;
}

// Stands before each expected message. As the output is compared whole, an extra line printed by
// the loader would fail the case too.
const std::string header = "LIB::FATAL ERROR: ";

struct faultCase {
    const char* name;
    const char* file;      // the fixture file replaced ("" for none)
    // An empty string is not the same as "-": it leaves the file in place with nothing in it.
    std::string contents;  // its new contents; "-" removes the file
    std::string expected;  // the fatal line
    int schedule = 1;
};

// Replaces the line that starts with prefix (the first such line) by replacement.
std::string replaced(std::string text, const std::string& prefix, const std::string& replacement) {
    const std::size_t at = text.find(prefix);
    if (at == std::string::npos) return text;
    const std::size_t end = text.find("\r\n", at);
    return text.replace(at, end - at, replacement);
}

// The first n lines of text.
std::string firstLines(const std::string& text, int n) {
    std::size_t at = 0;
    for (int k = 0; k < n && at != std::string::npos; ++k) {
        at = text.find("\r\n", at);
        if (at != std::string::npos) at += 2;
    }
    return at == std::string::npos ? text : text.substr(0, at);
}

// The text must hold at least one CRLF, as there is no check for a failed search.
std::string dropFirstLine(const std::string& text) { return text.substr(text.find("\r\n") + 2); }

void expectFatal(const faultCase& c) {
    scratchFolder folder;
    fixture::dataSet set = fixture::completeWorld();
    // Erasing and replacing happen in the data set in memory, before write puts it on disk, so the
    // other files are the normal fixture ones.
    if (c.file[0] != '\0') {
        if (c.contents == "-")
            set.files.erase(c.file);
        else
            set.files[c.file] = c.contents;
    }
    set.write(folder.path());
    const int schedule = c.schedule;
    auto result = runInChild(folder.path(), [&folder, schedule] {
        fixture::worldFolder here(folder.path());
        // The handler has to be in place before loading starts, since the fatal exit can come at
        // any point inside initialiseWorld.
        setDestroyGameHandler(freeHalfBuiltWorld);
        fixture::chooseSchedule(schedule, 0);
        initialiseWorld(0);
    });
    EXPECT_EQ(result.exitCode, fatalExitCode) << c.name;
    EXPECT_EQ(result.output, header + c.expected + "\n") << c.name;
}

}  // namespace

TEST(LoaderFaults, HorseFile) {
    const std::string horses = fixture::horsesFile();
    // The file opens with a count line and then has one name a line. The count alone therefore
    // fails at name 1, and 10001 lines hold the count and 10000 names, so that reading fails at
    // name 10001.
    const faultCase cases[] = {
        {"missing", "data/1/horses.dat", "-", "Can't get horse file!"},
        {"empty", "data/1/horses.dat", "", "can't read horse line"},
        {"no names", "data/1/horses.dat", "10326\r\n", "can't read horse line (for name store),  1"},
        {"short", "data/1/horses.dat", firstLines(horses, 10001),
         "can't read horse line (for name store),  10001"},
        {"name too long", "data/1/horses.dat",
         replaced(horses, "horse name 5\r", "horse name five is far too long for a horse"),
         "Fatal: Can't set horse name. Ref: ,  5"},
    };
    for (const faultCase& c : cases) expectFatal(c);
}

// A finished load leaves the name queue at its capacity. Loading the horses again tries to append
// to it, and the store must stop the program instead of dropping names.
TEST(LoaderFaults, AHorseLoadOverAFullQueueStops) {
    scratchFolder folder;
    fixture::completeWorld().write(folder.path());
    auto result = runInChild(folder.path(), [&folder] {
        fixture::worldFolder here(folder.path());
        setDestroyGameHandler(freeHalfBuiltWorld);
        fixture::chooseSchedule(1, 0);
        initialiseWorld(0);
        horseInit(0);  // the queue was not emptied first
    });
    EXPECT_EQ(result.exitCode, fatalExitCode);
    EXPECT_EQ(result.output, header + "ERROR: nameStore full!\n");
}

TEST(LoaderFaults, PeopleFiles) {
    const std::string stables = fixture::stablesFile();
    const std::string trainers = fixture::trainersFile(1, 0);
    const std::string jockeys = fixture::jockeysFile(1);
    // Stables and jockeys take two lines each after one nationality line. For stables 1 + 145 * 2
    // = 291 lines end just before the name of stable 146, and 292 just before its address; for
    // jockeys 1 + 9 * 2 = 19 lines end before jockey 10. In the weight cases "8,1" is the line of
    // jockey 1: emptied it lacks the stones, cut to "8" it lacks the pounds.
    const faultCase cases[] = {
        {"stables missing", "data/1/stables.dat", "-",
         "Fatal: Can't open data file:,  .\\data\\1\\stables.dat"},
        {"stables without nationality", "data/1/stables.dat", dropFirstLine(stables),
         "initialiseForeignGameObjects::can't set STABLE nationality"},
        {"stables short of a name", "data/1/stables.dat", firstLines(stables, 291),
         "Fatal: Can't get valid stables name. Ref: ,  146"},
        {"stables short of an address", "data/1/stables.dat", firstLines(stables, 292),
         "Fatal: Can't get valid stables address. Ref: ,  146"},
        {"trainers missing", "data/1/trainers.dat", "-",
         "Fatal: Can't open data file:,  .\\data\\1\\trainers.dat"},
        {"trainers without nationality", "data/1/trainers.dat", dropFirstLine(trainers),
         "initialiseForeignGameObjects::can't set trainer nationality"},
        {"trainers short", "data/1/trainers.dat", firstLines(trainers, 148),
         "Fatal: Can't get valid trainer name/NAT. Ref: ,  140"},
        {"trainer name too long", "data/1/trainers.dat",
         replaced(trainers, "trainer number 7\r", "trainer number seven with a long name"),
         "trainerInit::trainer name too long"},
        {"jockeys missing", "data/1/jockeys.dat", "-",
         "Fatal: Can't open data file:,  .\\data\\1\\jockeys.dat"},
        {"jockey without weight", "data/1/jockeys.dat", replaced(jockeys, "8,1\r", ""),
         "Fatal: Can't get valid jockey stone. Ref: ,  1"},
        {"jockey without pounds", "data/1/jockeys.dat", replaced(jockeys, "8,1\r", "8"),
         "Fatal: Can't get valid jockey lbs. Ref: ,  1"},
        {"jockey too heavy", "data/1/jockeys.dat", replaced(jockeys, "8,1\r", "14,0"),
         "initialiseForeignGameObjects::can't set jockey weight"},
        {"jockeys short", "data/1/jockeys.dat", firstLines(jockeys, 19),
         "Fatal: Can't get valid jockey name/NAT. Ref: ,  10"},
    };
    for (const faultCase& c : cases) expectFatal(c);
}

// Builds count flat records with different names by using two letters as digits in base 26. Record
// 1 is "Venue Ba", record 26 is "Venue Ab" and record 69 is "Venue Rc".
std::string manyCourses(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += fixture::lines({"Venue " + std::string(1, static_cast<char>('A' + i % 26)) +
                                    std::string(1, static_cast<char>('a' + i / 26)),
                                "0", "1", "RH580", "GS,1"});
    return text;
}

TEST(LoaderFaults, CourseFeatureRaceAndTipsterFiles) {
    const std::string courses = fixture::coursesFile(1);
    const std::string showcases = fixture::showcasesFile(1);
    // Most cases spoil one token and expect it quoted in the message or the item's number given.
    // The case with 69 courses changes the file of schedule 2 while schedule 1 is chosen, so it
    // also shows that the course files of other schedules are read. The missing country case ends
    // the file after the name, and the loader reports that as a bad name.
    const faultCase cases[] = {
        {"courses missing", "data/1/courses.dat", "-",
         "Fatal: Can't open data file:,  .\\data\\1\\courses.dat"},
        {"course line size", "data/1/courses.dat", replaced(courses, "RH580", "RH58"),
         "Fatal: courseSmDataLine: line not correct size!"},
        {"description", "data/1/courses.dat", replaced(courses, "GS,1,S3", "ZZ,1"),
         "Fatal: parseCourseDesc: bad string"},
        {"finish letter", "data/1/courses.dat", replaced(courses, "GS,1,S3", "GS,1,Q3"),
         "parseCourseFinTypeDesc: bad esc item"},
        {"course country missing", "data/1/courses.dat", "Region 1 Vale A\r\n",
         "Fatal: Can't get valid course name. Ref: ,  1"},
        {"race type", "data/1/showcases.dat", replaced(showcases, "12,G1,3UP", "12,Q7,3UP"),
         "Fatal: Can't convert raceType: ,  Q7"},
        {"age group", "data/1/showcases.dat", replaced(showcases, "12,G1,3UP", "12,G1,9UP"),
         "Fatal: Can't convert age string: ,  9UP"},
        {"unknown course", "data/1/showcases.dat",
         replaced(showcases, "Region 1 Vale A\r", "Nowhere Park"),
         "Fatal: Can't match racecourse string.  race: ,  1"},
        {"a course beyond the table", "data/2/courses.dat", manyCourses(69),
         "courseInit::too many courses"},
        {"tipsters missing", "data/1/tipsters_uk.dat", "-",
         "Fatal: Can't open data file:,  .\\data\\1\\tipsters_uk.dat"},
    };
    for (const faultCase& c : cases) expectFatal(c);
}
