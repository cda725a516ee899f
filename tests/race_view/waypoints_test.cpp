// Waypoint files: the format, its strict reader, wrapping and the look-ahead.
#include <filesystem>

#include "race_view_fixture.h"

namespace fs = std::filesystem;

namespace {

// A small flat layout: N waypoints, loop start L, distances 5..6.
std::string smallLine(int n, int l, const std::string& tail = "") {
    // The line is N and L, then x, y and type for each waypoint, then one start waypoint for each
    // distance, with a comma after every field. For n 3 and l 1 it reads
    // 3,1,1,2,0,2,4,0,3,6,0,1,2, and the tail can add the track signs.
    std::string line = std::to_string(n) + "," + std::to_string(l) + ",";
    for (int i = 1; i <= n; ++i) line += std::to_string(i) + "," + std::to_string(2 * i) + ",0,";
    line += "1,2,";
    return line + tail;
}

}  // namespace

TEST(waypointFormat, ReadsTheTablesAndNumbersTheFences) {
    courseWaypoints w;
    std::string error;
    ASSERT_TRUE(parseWaypointLine(fixtureWaypointLine(true, true), true, false, 16, 36, w, error))
        << error;
    EXPECT_EQ(w.n, 100);
    EXPECT_EQ(w.loopStart, 1);
    EXPECT_EQ(w.y[1], 40 + 4);  // the file's y + 4
    EXPECT_EQ(w.type[30], 1);
    EXPECT_EQ(w.type[46], 2);
    // One table holds the kind of fence at a waypoint and the other its running number, with 0
    // where there is none. The fixture's first fence, at waypoint 6, is of kind 2.
    EXPECT_EQ(w.fence[6], 1 + 1 % 3);
    EXPECT_EQ(w.fenceNo[6], 1);
    EXPECT_EQ(w.fenceNo[12], 2);
    EXPECT_EQ(w.fenceNo[7], 0);
    EXPECT_EQ(w.startWp[16], 36);
    EXPECT_EQ(w.startWp[25], 100);
    EXPECT_EQ(w.sign[25], 2);
    // Type 19 runs a jumps course without obstacles.
    ASSERT_TRUE(parseWaypointLine(fixtureWaypointLine(true, false), true, true, 16, 36, w, error));
    // The tables still hold the first parse's fences and signs at this point, so the zeros also
    // show that a new parse clears what it does not fill.
    for (int i = 1; i <= 100; ++i) {
        EXPECT_EQ(w.fence[i], 0);
        EXPECT_EQ(w.sign[i], 0);  // no track signs: all 0
    }
}

TEST(waypointFormat, WrapsThroughTheLoopStart) {
    courseWaypoints w;
    w.n = 40;
    w.loopStart = 5;
    // The loop runs from 5 to 40, which is 36 waypoints. So 41 wraps to 5, 42 to 6, and 77 needs
    // two turns: 77 - 36 = 41, then 5.
    EXPECT_EQ(w.wrapWaypoint(40), 40);
    EXPECT_EQ(w.wrapWaypoint(41), 5);
    EXPECT_EQ(w.wrapWaypoint(77), 5);
    EXPECT_EQ(w.wrapWaypoint(42), 6);
    EXPECT_EQ(w.nextWaypoint(40), 5);
    EXPECT_EQ(w.nextWaypoint(7), 8);
}

TEST(waypointFormat, LinesOutsideTheFormatAreRefusedNamingTheFault) {
    struct badCase {
        std::string line;
        const char* fault;
    };
    // Several lines stop right after their fault, so the reader has to report it on reaching the
    // field and not complain about the missing rest.
    const badCase cases[] = {
        {"3,1,1,2,0,2,4,0,3,6,0,1,2", "without its comma"},
        {"3,1,1,2,0,2,4,0,3,6,0,1,1234567890,", "over 9 characters"},
        {"0,1,", "N out of range"},
        {"121,1,", "N out of range"},
        {"3,0,", "L out of range"},
        {"3,4,", "L out of range"},
        {"3,1,1,2,3,", "type out of range"},
        {"3,1,1,2,0,2,4,0,3,6,0,1,4,", "start waypoint out of range"},
        {"3,1,1,2,0,2,4,0,3,6,0,1,", "without its comma"},  // a start waypoint missing
        {"3,1,1,2,0,2,x,0,", "not a number"},
        {smallLine(3, 1, "0,1,5,"), "track sign out of range"},
        {std::string(1996, ' '), "over 1995"},
    };
    for (const badCase& c : cases) {
        courseWaypoints w;
        // No line here has 77 waypoints, so a reader that stored N before checking the rest would
        // be caught.
        w.n = 77;
        std::string error;
        EXPECT_FALSE(parseWaypointLine(c.line, false, false, 5, 6, w, error)) << c.line;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
        EXPECT_EQ(w.n, 77);  // nothing changed
    }
    courseWaypoints w;
    std::string error;
    // On a jumps course a waypoint has a fourth field, the fence kind; here the first waypoint
    // carries 11, which is refused.
    EXPECT_FALSE(parseWaypointLine("2,1,1,1,0,11,2,3,0,0,1,1,", true, false, 16, 17, w, error));
    EXPECT_NE(error.find("fence kind"), std::string::npos) << error;
    // The track signs at the end may be left out altogether. When present, 4 is accepted where the
    // table above has 5 refused.
    EXPECT_TRUE(parseWaypointLine(smallLine(3, 2), false, false, 5, 6, w, error)) << error;
    EXPECT_TRUE(parseWaypointLine(smallLine(3, 2, "0,1,4,"), false, false, 5, 6, w, error)) << error;
    EXPECT_EQ(w.sign[3], 4);
}

TEST(waypointFormat, EachFaultInAFileEndsTheProgram) {
    testing_support::scratchFolder run;
    const std::string lines[] = {"", "3,1,1,2,0,2,4,0,3,6,0,1,2", "0,1,", "3,1,1,2,7,"};
    int k = 0;
    for (const std::string& line : lines) {
        const std::string file = run.file("wp" + std::to_string(k++) + ".txt");
        testing_support::writeFile(file, line + "\r\n");
        // A fault makes readWaypoints end its process, so every file is read in a child; the word
        // it prints afterwards would show that the reading had returned.
        const testing_support::childResult r = testing_support::runInChild(run.path(), [&] {
            courseWaypoints w;
            readWaypoints(file, false, false, 5, 6, w);
            std::printf("read\n");
        });
        EXPECT_EQ(r.exitCode, imageFatalExitCode) << line;
        EXPECT_EQ(r.output.find("read"), std::string::npos);
    }
    // A file that does not exist ends the program with the same exit code as a faulty one.
    const testing_support::childResult missing = testing_support::runInChild(run.path(), [&] {
        courseWaypoints w;
        readWaypoints(run.file("none.txt"), false, false, 5, 6, w);
    });
    EXPECT_EQ(missing.exitCode, imageFatalExitCode);
    EXPECT_EQ(waypointPath(2, 14, false), ".\\data\\2\\wp\\14.txt");
    // The last argument adds _1 to the file's name; the course number is the folder and the middle
    // one the file.
    EXPECT_EQ(waypointPath(1, 49, true), ".\\data\\1\\wp\\49_1.txt");
}
