#pragma once
// Readers of the shipped world files that follow the loaders' reading rules
// line by line, so the tests can check each file's content against what the
// game will make of it.

#include <optional>
#include <string>
#include <vector>

#include "world/data_file_reader.h"

namespace world_data {

// Path of a shipped file: data/<schedule>/<name> under the source folder.
std::string dataPath(int schedule, const std::string& name);

// The loaders' nationality decoding: code 0..8 of a "NAT:" line for the
// schedule, 9 when the line is not one or its word is unknown there.
int nationalityCode(const std::string& line, int schedule);

// Every cleaned line of a file, in order (lines as the loaders read them).
std::vector<std::string> cleanedLines(const std::string& path);

// Reads cleaned lines one after the other through a dataFileReader, with the
// field splitting of the current line.
class lineSource {
public:
    explicit lineSource(const std::string& path);
    bool isOpen() const { return opened; }
    std::optional<std::string> next();  // the next cleaned line, none at the end
    bool intField(int& value) { return reader.nextIntField(value); }
    std::optional<std::string> textField();  // a field taken without cleaning
    std::optional<std::string> cleanField();
    int consumed() const { return count; }

private:
    dataFileReader reader;
    bool opened = false;
    int count = 0;
};

struct person {
    std::string name;
    int nationality = 9;
    bool jumps = false;       // jumps trainer or jumps jockey
    int stone = 0, lbs = 0;   // flat jockeys only
    bool weightRead = false;
    std::string address;      // stables only
};

// The people files read as the loaders read them; a problem is reported in
// the error text and reading stops there.
struct peopleFile {
    std::vector<person> entries;  // entry i at index i - 1
    int firstJumps = 0;           // the "_jumps" / "_j" entry, 0 when none
    bool linesLeftOver = false;   // lines after the last entry read
    std::string error;
};
peopleFile readStables(const std::string& path, int schedule);
peopleFile readTrainers(const std::string& path, int schedule);
peopleFile readJockeys(const std::string& path, int schedule);

struct courseRecord {
    std::string name;
    int kind = 0;  // 0 flat, 1 jumps, 2 hurdles layout
    int country = 0;
    int surface = 1;
    int direction = 0, side = 0, strength = 0, reach = 0, extra = 0;
    int description = 0, fence = 1, finish = 0, finishCount = 0;
    bool hasLinked = false;
    courseRecord* linked = nullptr;
};

// A region's course file read with the course loader's section rules.
struct courseFile {
    std::vector<courseRecord> slots;   // course n at index n - 1 (main layouts)
    std::vector<courseRecord> linked;  // second layouts, in file order
    std::vector<int> linkedOwner;      // course id of each second layout
    int courseCount = 0;
    int foreignCount = 0;
    int flatCourseCount = 0;
    int firstJumpsCourse = 0;
    bool emptyLineInside = false;
    std::string error;

    // The loader's name lookup: the course id, 0 when none; a trailing "2"
    // names the venue's second layout.
    int find(std::string name, bool jumpsOnly, bool& secondLayout) const;
};
courseFile readCourses(const std::string& path);

struct showcaseRace {
    int month = 0, day = 0, dayOfYear = 0;
    bool feature = false;
    int distance = 0, raceType = 0;
    std::string ageToken, sexToken;
    int prize = 0;
    std::vector<std::string> qualifierNames;
    std::vector<int> qualifiers;  // race numbers of the names found
    std::string courseName;
    int course = 0;
    bool secondLayout = false;
    std::string name;
    bool jumpsFile = false;
};
struct showcaseFile {
    std::vector<showcaseRace> races;
    std::string error;
};
// Appends the races of one showcases file (numbering goes on from the races
// already in out).
void readShowcases(const std::string& path, const courseFile& courses, bool jumpsOnly,
                   showcaseFile& out);

int raceTypeCode(const std::string& token);
bool validAgeToken(const std::string& token);
bool validSexToken(const std::string& token);
int dayOfYear(int month, int day);  // 0 for an impossible date

}  // namespace world_data
