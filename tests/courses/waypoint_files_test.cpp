// Every shipped waypoint file read strictly by the race view's format, then
// walked as the race view walks it and held against its course in the
// courses file: a start for every distance reaching the one post, bends the
// course's way, straights straight, points on the minimap, fences where a
// racegoer expects them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "race_view/waypoints.h"
#include "test_support/scratch.h"

namespace {

struct layoutEntry {
    int region;
    int id;
    int layout;  // 0 the venue's first layout, 1 its second
    int kind;    // 0 flat, 1 jumps, 2 hurdles
    char direction;
    int courseDigit;  // the straight course's length in furlongs, 0 none
    std::string name;
};

// Drops a trailing carriage return so both styles of line ending give the same lines. Blank lines
// are kept, because readCourses takes the first one as the end of the list.
std::vector<std::string> fileLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The layouts of a courses file in the loader's order (sections "_D", "_J",
// "_H"; a second layout takes its venue's id).
std::vector<layoutEntry> readCourses(int region) {
    const auto lines = fileLines(testing_support::readFile(
        (testing_support::sourceDir() / "data" / std::to_string(region) / "courses.dat").string()));
    std::vector<layoutEntry> out;
    // A dummy at index 0 makes the venue ids start at 1.
    std::vector<std::string> names(1);
    char section = 0;
    int kind = 0, firstJumps = 1, sectionCount = 0;
    for (std::size_t i = 0; i < lines.size() && !lines[i].empty();) {
        std::string line = lines[i];
        if (line.size() > 1 && line[0] == '_' &&
            std::string("DJH").find(line[1]) != std::string::npos) {
            section = line[1];
            // Venues named before this section mark. Second layouts add no name, so this is also
            // the highest id they can refer to.
            sectionCount = static_cast<int>(names.size()) - 1;
            // The id the first jumps venue will get: after 48 flat venues names has 49 entries, so
            // firstJumps is 49. The "_H" section searches from there, which keeps it off a flat
            // venue of the same name.
            if (section == 'J') kind = 1, firstJumps = static_cast<int>(names.size());
            if (section == 'H') kind = 2;
            ++i;
            continue;
        }
        // "_F" is a mark on a line of its own; the course it introduces begins on the next line,
        // and i moves with it.
        if (line.rfind("_F", 0) == 0) line = lines[++i];
        // A record is name, country, surface, an optional line starting with "_", the course line
        // and a description line. The course line is therefore at i + 3 or i + 4, and the next
        // record starts two lines after it.
        std::size_t j = i + 3;
        if (lines.at(j)[0] == '_') ++j;
        const std::string courseLine = lines.at(j);
        std::string name = line.substr(0, line.find('('));
        while (!name.empty() && name.back() == ' ') name.pop_back();
        // Character 0 of the course line is the direction and character 4 the straight's digit, so
        // '6' - '0' gives 6 furlongs. The id is filled in below.
        layoutEntry e{region, 0, 0, kind, courseLine.at(0), courseLine.at(4) - '0', name};
        if (section == 'D' || section == 'H') {
            // The comparison ignores case. An id of 0 is left when no venue bears the name.
            for (int n = section == 'H' ? firstJumps : 1; n <= sectionCount; ++n)
                if (strcasecmp(names[n].c_str(), name.c_str()) == 0) e.id = n;
            e.layout = 1;
        } else {
            // A first layout takes the next free id and adds its name, so the id equals its index
            // in names.
            e.id = static_cast<int>(names.size());
            names.push_back(name);
        }
        out.push_back(e);
        i = j + 2;
    }
    return out;
}

// Names the layout in failure messages, for example "1/wp/49 (Aintree)"; a second layout shows as
// "49_1".
std::string label(const layoutEntry& e) {
    return std::to_string(e.region) + "/wp/" + std::to_string(e.id) + (e.layout ? "_1" : "") +
           " (" + e.name + ")";
}

// One file's contents. A walk runs up to n and then goes round loop..n for as long as it lasts, so
// a point before loop is met at most once.
struct waypointTables {
    int n = 0, loop = 0;
    std::vector<int> x, y, type, fence, sign;  // indexed 1..n
    std::vector<int> start;                    // by distance - shortest
    int shortest = 0, longest = 0;
};

// The race view's reader, strict: a value is at most 9 characters and ends
// with its comma, the line at most 1995 characters; returns a message on the
// first fault.
std::optional<std::string> readStrictly(const std::string& path, const layoutEntry& e,
                                        waypointTables& t) {
    // Binary mode keeps a carriage return in the line on every platform; it is taken off below,
    // before the length is checked.
    std::ifstream in(path, std::ios::binary);
    if (!in) return "does not open";
    std::string line;
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > 1995) return "its line has " + std::to_string(line.size()) + " characters";
    std::size_t at = 0;
    std::string fault;
    // Reads the field at position at and moves at past its comma, so the order of calls is the
    // order of the file. On "2,1," the first call gives 2 and leaves at on the 1. On a fault it
    // sets the message and returns false.
    auto value = [&](int& v) {
        const std::size_t comma = line.find(',', at);
        if (comma == std::string::npos) return fault = "a value without its comma", false;
        const std::string text = line.substr(at, comma - at);
        if (text.empty() || text.size() > 9)
            return fault = "value '" + text + "' is outside the format", false;
        char* end = nullptr;
        v = static_cast<int>(std::strtol(text.c_str(), &end, 10));
        // strtol stops at the first character it cannot use, so "12a" would pass as 12 without
        // this check.
        if (*end != '\0') return fault = "value '" + text + "' is no number", false;
        at = comma + 1;
        return true;
    };
    if (!value(t.n) || !value(t.loop)) return fault;
    // Both bounds are checked before any table is sized or indexed. A loop start outside 1..n
    // would send the walk to a point that does not exist.
    if (t.n < 1 || t.n > 120) return "N = " + std::to_string(t.n);
    if (t.loop < 1 || t.loop > t.n) return "L = " + std::to_string(t.loop);
    const bool jumps = e.kind != 0;
    // One entry more than n leaves index 0 unused. The zeros stay in fence for flat files and in
    // sign for files that end without signs.
    t.x.assign(t.n + 1, 0), t.y = t.x, t.type = t.x, t.fence = t.x, t.sign = t.x;
    for (int i = 1; i <= t.n; ++i) {
        if (!value(t.x[i]) || !value(t.y[i]) || !value(t.type[i])) return fault;
        // The shift belongs to the format as the race view reads it: a later test compares these y
        // values with the race view's own.
        t.y[i] += 4;
        if (t.type[i] < 0 || t.type[i] > 2)
            return "waypoint " + std::to_string(i) + " has type " + std::to_string(t.type[i]);
        // Jumps and hurdles files carry a fourth value for each waypoint. Reading a flat file this
        // way would take the next waypoint's x for a fence.
        if (jumps) {
            if (!value(t.fence[i])) return fault;
            if (t.fence[i] < 0 || t.fence[i] > 10)
                return "waypoint " + std::to_string(i) + " has fence kind " +
                       std::to_string(t.fence[i]);
        }
    }
    // Region 1 has starts for 5 to 20 furlongs on the flat and 16 to 36 over jumps; the other
    // regions have 3 to 18 and 14 to 34. That makes 16 or 21 starts to read.
    t.shortest = jumps ? 16 : 5;
    t.longest = jumps ? 36 : 20;
    if (e.region != 1) t.shortest -= 2, t.longest -= 2;
    for (int d = t.shortest; d <= t.longest; ++d) {
        int s = 0;
        if (!value(s)) return fault;
        t.start.push_back(s);
    }
    // The signs are optional as a block. Once more than two characters remain, there must be one
    // sign for each waypoint; a remainder of one or two characters is left for the check below to
    // reject.
    if (line.size() - at > 2) {
        for (int i = 1; i <= t.n; ++i) {
            if (!value(t.sign[i])) return fault;
            if (t.sign[i] < 0 || t.sign[i] > 4)
                return "waypoint " + std::to_string(i) + " has sign " + std::to_string(t.sign[i]);
        }
    }
    if (at != line.size()) return "characters left after the track signs";
    return std::nullopt;
}

// After the last waypoint the walk goes back to the loop start, not to waypoint 1.
int nextWaypoint(const waypointTables& t, int k) {
    return k < t.n ? k + 1 : t.loop;
}

// Gives in one step where the walk stands when its count has run past n. With n = 120 and loop =
// 41 a lap has 80 points: 121 becomes 41, 200 becomes 120 and 201 is 41 again. One lap too many is
// removed by the remainder.
int wrapWaypoint(const waypointTables& t, int k) {
    return k <= t.n ? k : t.loop + (k - t.n - 1) % (t.n - t.loop + 1);
}

// The waypoints met by a race of d furlongs, four to the furlong, so 5 furlongs give 20 entries.
// The start itself is not in the list and the last entry is the post. d must lie within
// shortest..longest, as it indexes start.
std::vector<int> racePath(const waypointTables& t, int d) {
    std::vector<int> path;
    int k = t.start[d - t.shortest];
    for (int s = 0; s < 4 * d; ++s) path.push_back(k = nextWaypoint(t, k));
    return path;
}

// On these two courses the last two fences of the walk are not jumped in the race.
int droppedFinalFences(const layoutEntry& e) {
    return e.region == 1 && e.kind == 1 && (e.id == 49 || e.id == 52) ? 2 : 0;
}

// Counts a fence again on each lap that meets it. The dropped fences come off once for the whole
// race: a walk that meets 32 at Aintree counts 30.
int racedFences(const waypointTables& t, const layoutEntry& e, int d) {
    int count = 0;
    for (int k : racePath(t, d)) count += t.fence[k] != 0;
    return count - droppedFinalFences(e);
}

// Signed turn in radians from the step a->b to the step b->c; screen y runs
// down, so a left turn is negative.
double turn(const waypointTables& t, int a, int b, int c) {
    const double x1 = t.x[b] - t.x[a], y1 = t.y[b] - t.y[a], x2 = t.x[c] - t.x[b],
                 y2 = t.y[c] - t.y[b];
    // Two waypoints at the same place make a step without direction, which counts as no turn.
    if ((x1 == 0 && y1 == 0) || (x2 == 0 && y2 == 0)) return 0;
    // The cross product gives the sign and the dot product the rest of the angle. A step right
    // (1,0) followed by a step down (0,1) has cross 1 and dot 0, so the result is +pi/2, a right
    // turn.
    return std::atan2(x1 * y2 - y1 * x2, x1 * x2 + y1 * y2);
}

// Gathers the faults rather than stopping at the first, so one run shows what is wrong with a
// layout. The checks use the tables as readStrictly filled them and must not run after it failed.
std::vector<std::string> courseFaults(const waypointTables& t, const layoutEntry& e) {
    std::vector<std::string> faults;
    auto fault = [&](const std::string& what) { faults.push_back(label(e) + ": " + what); };
    // Every start walks to one post, and the view's wrap agrees with the walk.
    const int finish = wrapWaypoint(t, t.start[0] + 4 * t.shortest);
    // The shortest race sets the post and the others are held to it. If 5 furlongs start at 30,
    // the post is 50, so 6 furlongs must start 24 points before it, at 26.
    for (int d = t.shortest; d <= t.longest; ++d) {
        const int s = t.start[d - t.shortest];
        if (s < 1 || s > t.n) {
            fault(std::to_string(d) + " furlongs start off the course");
            continue;
        }
        if (racePath(t, d).back() != finish || wrapWaypoint(t, s + 4 * d) != finish)
            fault(std::to_string(d) + " furlongs do not end at the post");
    }
    // The checks below walk from these starts, so a wrong one ends the list here.
    if (!faults.empty()) return faults;
    // Bends the course's way, the round course turning once round.
    const double way = e.direction == 'R' || e.direction == 'E' ? 1.0 : -1.0;
    // The step back within the round course: the point before the loop start is the last waypoint,
    // whatever precedes it in the file.
    auto previous = [&](int k) { return k == t.loop ? t.n : k - 1; };
    double total = 0;
    for (int k = t.loop; k <= t.n; ++k) total += turn(t, previous(k), k, nextWaypoint(t, k));
    // The turns round a closed loop add up to one full circle, about 6.28 radians, positive for a
    // right-handed course and negative for a left-handed one.
    if (std::fabs(total - way * 2 * M_PI) > 0.3)
        fault("the round course turns " + std::to_string(total) + " rad");
    for (int k = t.loop; k <= t.n; ++k) {
        // Goes on only where a bend begins, so each bend is summed once from its first waypoint.
        if (t.type[k] != 1 || t.type[previous(k)] == 1) continue;
        double bend = 0;
        int j = k;
        for (int guard = 0; t.type[j] == 1 && guard < t.n; ++guard, j = nextWaypoint(t, j))
            bend += turn(t, previous(j), j, nextWaypoint(t, j));
        // Multiplying by way makes a proper bend positive on either hand: on a left-handed course
        // a bend of -1.5 becomes 1.5. Anything under 0.2 radians fails, including a bend that
        // hardly turns.
        if (bend * way < 0.2)
            fault("the bend from waypoint " + std::to_string(k) + " turns the wrong way");
    }
    // Straights straight: each run from a type 2 up to the next bend stays on its line.
    for (int k = 1; k <= t.n; ++k) {
        if (t.type[k] != 2) continue;
        // The run takes in the type 0 points after k and ends before a bend or another type 2. The
        // size limit stops it on a loop where neither comes.
        std::vector<int> run{k};
        for (int j = nextWaypoint(t, k);
             t.type[j] == 0 && run.size() < static_cast<std::size_t>(t.n); j = nextWaypoint(t, j))
            run.push_back(j);
        // The line is drawn from the first to the last point of the run, and the cross product
        // divided by its length is a point's distance from it. For a line from (0,0) to (100,0),
        // the point (50,2) gives 200 / 100 = 2, over the limit of 1.5.
        const double dx = t.x[run.back()] - t.x[k], dy = t.y[run.back()] - t.y[k];
        const double length = std::hypot(dx, dy);
        for (int j : run)
            if (length > 0 &&
                std::fabs((t.x[j] - t.x[k]) * dy - (t.y[j] - t.y[k]) * dx) / length > 1.5)
                fault("the straight from waypoint " + std::to_string(k) + " bends at " +
                      std::to_string(j));
    }
    // No bend on the straight course.
    for (int d = t.shortest; d <= std::min(e.courseDigit, t.longest); ++d)
        for (int k : racePath(t, d))
            if (t.type[k] == 1)
                fault(std::to_string(d) + " furlongs, on the straight course, meet a bend");
    // The y here already includes the 4 added on reading, so a file may hold y from -4 to 105.
    for (int k = 1; k <= t.n; ++k)
        if (t.x[k] < 0 || t.x[k] >= 200 || t.y[k] < 0 || t.y[k] >= 110)
            fault("waypoint " + std::to_string(k) + " lies off the minimap");
    // Flat files have no fence values, so the remaining checks do not apply.
    if (e.kind == 0) return faults;
    // Fences: none in the last furlong of any race; two miles as racegoers know them.
    for (int d = t.shortest; d <= t.longest; ++d) {
        const auto path = racePath(t, d);
        // Four waypoints make a furlong, so the last four entries are the last furlong, the post
        // included.
        for (std::size_t s = path.size() - 4; s < path.size(); ++s)
            if (t.fence[path[s]])
                fault(std::to_string(d) + " furlongs: a fence in the last furlong");
    }
    // Two miles are stored under 16 furlongs in region 1 and under 14 elsewhere, because the
    // distance ranges of the other regions are set two lower.
    const int twoMiles = racedFences(t, e, 16 - (e.region == 1 ? 0 : 2));
    // Hurdles must show exactly 8 obstacles; a jumps course may have 12 or 13.
    if (e.kind == 2 ? twoMiles != 8 : (twoMiles != 12 && twoMiles != 13))
        fault(std::to_string(twoMiles) + " obstacles in two miles");
    for (int k = 1; k <= t.n; ++k)
        if (t.fence[k] != 0 && e.kind == 2 && t.fence[k] != 2)
            fault("a fence on the hurdles course");
    return faults;
}

std::vector<layoutEntry> allLayouts() {
    std::vector<layoutEntry> all;
    for (int region = 1; region <= 3; ++region)
        for (const auto& e : readCourses(region)) all.push_back(e);
    return all;
}

// The second layout shares its venue's number and adds "_1": data/1/wp/49.txt and
// data/1/wp/49_1.txt.
std::string waypointPath(const layoutEntry& e) {
    return (testing_support::sourceDir() / "data" / std::to_string(e.region) / "wp" /
            (std::to_string(e.id) + (e.layout ? "_1" : "") + ".txt"))
        .string();
}

TEST(WaypointFiles, EveryLayoutOfTheCoursesFilesHasOne) {
    const auto all = allLayouts();
    // Indexed by region number, so slot 0 stays unused.
    int counts[4] = {};
    for (const auto& e : all) ++counts[e.region];
    EXPECT_EQ(counts[1], 86);
    EXPECT_EQ(counts[2], 88);
    EXPECT_EQ(counts[3], 47);
    for (const auto& e : all) EXPECT_TRUE(std::ifstream(waypointPath(e)).good()) << label(e);
}

TEST(WaypointFiles, EveryFileFollowsTheFormatAndItsCourse) {
    for (const auto& e : allLayouts()) {
        waypointTables t;
        if (auto bad = readStrictly(waypointPath(e), e, t)) {
            ADD_FAILURE() << label(e) << ": " << *bad;
            // After a format fault the tables are only partly filled and cannot be walked.
            continue;
        }
        for (const auto& f : courseFaults(t, e)) ADD_FAILURE() << f;
    }
}

// Holds the two readers against each other, so what the course checks prove about the strict
// tables also holds for what the race view loads.
TEST(WaypointFiles, TheRaceViewReadsEveryFileAsTheStrictReaderDoes) {
    for (const auto& e : allLayouts()) {
        waypointTables t;
        ASSERT_FALSE(readStrictly(waypointPath(e), e, t)) << label(e);
        std::ifstream in(waypointPath(e), std::ios::binary);
        std::string line;
        std::getline(in, line);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        courseWaypoints w;
        std::string error;
        // The race view's parser is given the kind and distance range that the strict reader
        // worked out, and the line without its carriage return.
        ASSERT_TRUE(parseWaypointLine(line, e.kind != 0, false, t.shortest, t.longest, w, error))
            << label(e) << ": " << error;
        EXPECT_EQ(w.n, t.n) << label(e);
        EXPECT_EQ(w.loopStart, t.loop) << label(e);
        for (int d = t.shortest; d <= t.longest; ++d) {
            // startWp is indexed by the distance itself, while start begins at the shortest one,
            // hence the subtraction.
            EXPECT_EQ(w.startWp[d], t.start[d - t.shortest]) << label(e);
            EXPECT_EQ(w.wrapWaypoint(w.startWp[d] + 4 * d), racePath(t, d).back()) << label(e);
        }
        for (int k = 1; k <= t.n; ++k) {
            EXPECT_EQ(w.y[k], t.y[k]) << label(e);
            EXPECT_EQ(w.fence[k], t.fence[k]) << label(e);
            EXPECT_EQ(w.sign[k], t.sign[k]) << label(e);
        }
    }
}

TEST(WaypointFiles, TheNationalJumpsThirtyAndItsNamedFencesComeInOrder) {
    // Built by hand because reading needs only the region, id, layout and kind: they lead to
    // data/1/wp/49.txt with fence values.
    const layoutEntry national{1, 49, 0, 1, 'L', 0, "Aintree"};
    waypointTables t;
    ASSERT_FALSE(readStrictly(waypointPath(national), national, t));
    EXPECT_EQ(racedFences(t, national, 36), 30);
    // The race's obstacle numbers: Becher's 6 and 22, Foinavon 7 and 23, the
    // Canal Turn 8 and 24, Valentine's 9 and 25, the Chair 15, the water 16.
    std::vector<int> kinds;
    // Lists the fence kinds in the order met, so obstacle number m is at index m - 1.
    for (int k : racePath(t, 36))
        if (t.fence[k]) kinds.push_back(t.fence[k]);
    // The walk meets 32 fences, two more than are raced. The check also stops the test before the
    // fixed indexes below could run past the end.
    ASSERT_EQ(kinds.size(), 32u);
    // The second lap repeats the first 16 obstacles later: index 5 is obstacle 6 and index 21 is
    // obstacle 22.
    for (int lap : {0, 16}) {
        EXPECT_EQ(kinds[lap + 5], 6);
        EXPECT_EQ(kinds[lap + 6], 3);
        EXPECT_EQ(kinds[lap + 7], 8);
        EXPECT_EQ(kinds[lap + 8], 6);
    }
    EXPECT_EQ(kinds[14], 7);
    EXPECT_EQ(kinds[15], 5);
    // The runners swing round the Canal Turn just after jumping it.
    EXPECT_EQ(t.fence[31], 8);
    for (int k : {32, 33, 34}) EXPECT_EQ(t.type[k], 1) << k;
}

TEST(WaypointFiles, TheFencesJumpedOnceAreTheLastTwoBeforeThePost) {
    // The race view drops the fences numbered "last" and "last - 1" (in
    // file order) on these two courses: they must be the final two a race
    // meets, however long it is.
    for (int id : {49, 52}) {
        const layoutEntry e{1, id, 0, 1, 'L', 0, id == 49 ? "Aintree" : "Cheltenham"};
        waypointTables t;
        ASSERT_FALSE(readStrictly(waypointPath(e), e, t));
        // Numbers the fences by their place in the file, which is the order the race view drops
        // them by, not the order a race meets them.
        std::vector<int> number(t.n + 1, 0);
        int count = 0;
        for (int k = 1; k <= t.n; ++k)
            if (t.fence[k]) number[k] = ++count;
        for (int d : {16, 24, 36}) {
            std::vector<int> met;
            for (int k : racePath(t, d))
                if (t.fence[k]) met.push_back(number[k]);
            // Keeps met.size() - 2 from wrapping round below zero.
            ASSERT_GE(met.size(), 2u);
            EXPECT_EQ(met.back(), count) << label(e) << ", " << d << " furlongs";
            EXPECT_EQ(met[met.size() - 2], count - 1) << label(e) << ", " << d << " furlongs";
        }
    }
}

TEST(WaypointFiles, StraightCoursesRunStraightWhereTheRealOnesDo) {
    const auto all = allLayouts();
    auto find = [&](int region, int id, int layout) {
        for (const auto& e : all)
            if (e.region == region && e.id == id && e.layout == layout) return e;
        // A search without a match gives an entry with every number 0.
        return layoutEntry{};
    };
    EXPECT_EQ(find(1, 1, 0).courseDigit, 8);  // Ascot's straight mile
    EXPECT_EQ(find(1, 2, 0).courseDigit, 6);  // York
    EXPECT_EQ(find(1, 4, 0).courseDigit, 9);  // the Rowley Mile, as far as the digit goes
    EXPECT_EQ(find(1, 9, 0).courseDigit, 0);  // Chester: round all the way
    const layoutEntry chester = find(1, 9, 0);
    waypointTables t;
    ASSERT_FALSE(readStrictly(waypointPath(chester), chester, t));
    bool bend = false;
    // Five furlongs is the shortest flat race of region 1, so a bend met here is met even by the
    // shortest sprint.
    for (int k : racePath(t, 5)) bend = bend || t.type[k] == 1;
    EXPECT_TRUE(bend) << "a Chester sprint goes round a bend";
}

TEST(WaypointReader, FaultsOutsideTheFormatAreNamed) {
    const layoutEntry flat{2, 1, 0, 0, 'L', 0, "test"};
    testing_support::scratchFolder folder;
    // Two waypoints with the loop starting at the first, then x, y and type for both. A flat
    // course outside region 1 needs 16 starts, for 3 to 18 furlongs, which the loop adds.
    std::string good = "2,1,10,10,2,20,10,0,";
    for (int d = 3; d <= 18; ++d) good += "1,";
    // Each text breaks one rule, and fault is a piece of the message that rule gives. In the sign
    // case "0,5," leaves four characters after the starts, enough to be read as signs, and the
    // second one is over 4.
    struct {
        const char* name;
        std::string text;
        const char* fault;
    } cases[] = {
        {"no closing comma", good.substr(0, good.size() - 1), "comma"},
        {"a value of ten characters", "0000000002,1,", "outside the format"},
        {"too many waypoints", "121,1,", "N = 121"},
        {"loop start past N", "2,3,", "L = 3"},
        {"a fourth type", "2,1,10,10,3,", "type 3"},
        {"signs out of range", good + "0,5,", "sign 5"},
        {"a line beyond 1995", good + std::string(2000, ' '), "characters"},
    };
    for (const auto& c : cases) {
        // The text is written with a carriage return, so each case also relies on the reader
        // taking it off.
        testing_support::writeFile(folder.file("w.txt"), c.text + "\r\n");
        waypointTables t;
        auto bad = readStrictly(folder.file("w.txt"), flat, t);
        ASSERT_TRUE(bad) << c.name;
        EXPECT_NE(bad->find(c.fault), std::string::npos) << c.name << ": " << *bad;
    }
    // The unbroken line must pass; otherwise the cases above could fail for a reason other than
    // the one they name.
    testing_support::writeFile(folder.file("w.txt"), good + "\r\n");
    waypointTables t;
    EXPECT_FALSE(readStrictly(folder.file("w.txt"), flat, t));
    EXPECT_EQ(t.sign[1], 0) << "a file without signs leaves every sign 0";
}

}  // namespace
