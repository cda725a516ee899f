// The courses file, read as a new world reads it (loadCourses for the
// schedule's own row) or only counted (countScheduleCourses), laid in a run
// folder of its own. The courses it builds go to an empty row and are freed
// after each input, the running game's row and season table put back. A bad
// file ends the game with the loader's own message.
#include "fuzz_support.h"
#include "game_world.h"
#include "season/course_loader.h"
#include "world/course.h"
#include "world/game_world.h"
#include "world/season_table.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::runningGameInScratch();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    fuzzing::writeScratch("data/1/courses.dat", data + 1, size - 1);
    const auto savedRow = theWorld.courses[0];
    const seasonTable savedTable = theSeasonTable;
    try {
        if ((data[0] & 1) != 0)
            countScheduleCourses();
        else
            loadCourses(true);
    } catch (const fuzzing::fatalExit& exit) {
        fuzzing::expectOwnFatal(exit, {"Fatal: Can't", "courseInit::", "Fatal: courseSmDataLine",
                                       "Fatal: parseCourseDesc", "parseCourseFinTypeDesc"});
    }
    for (course*& c : theWorld.courses[0]) {
        if (c != savedRow[static_cast<std::size_t>(&c - theWorld.courses[0].data())]) delete c;
        c = nullptr;
    }
    theWorld.courses[0] = savedRow;
    theSeasonTable = savedTable;
    return 0;
}
