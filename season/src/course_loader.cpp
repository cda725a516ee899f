/*
 * Reads the course data files into rows of course objects and answers name lookups on them. One
 * pass, readCourseFile, serves two uses: with a row it creates and fills courses, without one it
 * only counts, so parseRecord has to consume the same lines either way. The counts go to
 * theSeasonTable as a side effect. Row 0 of the world's courses holds the current schedule and
 * rows 1 to 3 the regions; loadCourses must fill them before findCourseByName can match anything.
 */
#include "season/course_loader.h"

#include <strings.h>

#include <cstring>

#include "util/names.h"
#include "util/text_format.h"
#include "world/course.h"
#include "world/data_file_reader.h"
#include "world/fatal_error.h"
#include "world/game_world.h"
#include "world/season_table.h"

namespace {

constexpr int lastSlot = gameWorld::lastCourse;

// The whole token must match, in either case, and the code is its place in the list counted from
// 1: GS gives 1, G gives 3. 0 is left for no match, which parseRecord treats as fatal.
int descriptionCode(const char* token) {
    static const char* const tokens[] = {"GS", "GMU", "G", "F", "U", "S"};
    for (int i = 0; i < 6; ++i)
        if (strcasecmp(token, tokens[i]) == 0) return i + 1;
    return 0;
}

int finishLetterCode(char letter) {
    static const char letters[] = "SVTXAB";
    for (int i = 0; i < 6; ++i)
        if (letter == letters[i] || letter == letters[i] + ('a' - 'A')) return i + 1;
    return 0;
}

int reachValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    return c - 48;
}

// Reads one course record whose name line is in hand. With a course, its
// values are set and checked; without one the record's lines are only passed
// over (for counting).
void parseRecord(dataFileReader& reader, char* nameLine, course* r, int kind, int n) {
    char line[dataFileReader::lineBufferSize];
    if (r != nullptr) {
        r->setKind(kind);
        normaliseName(nameLine);
        if (!r->setName(nameLine)) fatalError("courseInit::Course name too long");
    }
    int country = 0;
    if (!reader.readIntLine(country)) fatalErrorRef("Fatal: Can't get valid course name. Ref: ", n);
    if (r != nullptr) r->setCountry(country);
    int surface = 0;
    if (!reader.readIntLine(surface)) fatalErrorRef("Fatal: Can't get valid course type. Ref: ", n);
    if (r != nullptr) r->setSurface(surface);
    if (!reader.readLine(line, true)) line[0] = '\0';
    // The scenery line is optional and known by its underscore. When it is present the
    // five-character line has still to be read; an unknown underscore text clears both flags.
    if (line[0] == '_') {
        if (r != nullptr) {
            std::uint8_t noStands = 0;
            std::uint8_t noTrees = 0;
            if (strcasecmp(line, "_nostadium_notrees") == 0)
                noStands = noTrees = 1;
            else if (strcasecmp(line, "_nostadium") == 0)
                noStands = 1;
            else if (strcasecmp(line, "_notrees") == 0)
                noTrees = 1;
            r->setSceneryFlags(noStands, noTrees);
        }
        if (!reader.readLine(line, true)) line[0] = '\0';
    }
    // Counting stops here: the line in hand is the five-character one, so passing over one more
    // line ends the record where the full parse ends it.
    if (r == nullptr) {
        reader.nextLine();
        return;
    }
    if (std::strlen(line) != 5) fatalError("Fatal: courseSmDataLine: line not correct size!");
    // For example, RH2c1 gives direction 1, side 1, a reach of 12 from the fourth character, and
    // the numbers 2 and 1 from the third and fifth. Unlisted letters in the first two places give
    // 0.
    const int direction = line[0] == 'R' ? 1 : (line[0] == 'E' ? 2 : 0);
    const int side = line[1] == 'H' ? 1 : (line[1] == 'L' ? 2 : 0);
    if (!r->setSmLine(reachValue(line[3]), line[2] - '0', side, line[4] - '0', direction))
        fatalError("Fatal: Can't set setSmLine");

    reader.nextLine();
    char field[dataFileReader::currentLineSize];
    if (!reader.nextTextField(field, sizeof field, false)) field[0] = '\0';
    const int description = descriptionCode(field);
    if (description == 0) fatalError("Fatal: parseCourseDesc: bad string");
    int unused = 0;
    reader.nextIntField(unused);
    if (kind != 0) {
        // Jumps records carry an extra field here; a missing or unknown one leaves the code at 1,
        // E gives 0 and S gives 2.
        int fence = 1;
        if (reader.nextTextField(field, sizeof field, false)) {
            if (field[0] == 'E' || field[0] == 'e')
                fence = 0;
            else if (field[0] == 'S' || field[0] == 's')
                fence = 2;
        }
        r->setFenceCode(fence);
    }
    int finishCode = 0;
    int finishCount = 0;
    // The finish field may be absent, which leaves both values 0, but when present its letter must
    // be known: T2 gives code 3 and count 2.
    if (reader.nextTextField(field, sizeof field, false)) {
        if (field[0] == '\0') fatalError("parseCourseFinTypeDesc: no line");
        finishCode = finishLetterCode(field[0]);
        if (finishCode == 0) fatalError("parseCourseFinTypeDesc: bad esc item");
        finishCount = decimalValue(field + 1);
    }
    if (!r->setCourseTypeLine(description, finishCode, finishCount))
        fatalError("courseInit::setCourseTypeLine");
}

course* findVenue(courseRow& row, const char* name, int first, int last) {
    for (int i = first < 1 ? 1 : first; i <= last && i <= lastSlot; ++i)
        if (row[static_cast<std::size_t>(i)] != nullptr &&
            strcasecmp(row[static_cast<std::size_t>(i)]->name(), name) == 0)
            return row[static_cast<std::size_t>(i)];
    return nullptr;
}

// The state machine of a course file; with row null it only counts.
void readCourseFile(int region, courseRow* row, dataFileReader& reader, bool current) {
    int n = 1;
    int section = 0;  // 0 none, 1 "_D", 2 "_J", 3 "_H"
    int kind = 0;
    int sectionCount = 0;
    // While section is 0 this runs one ahead of the foreign records read: _F sets it to 1 and each
    // record adds 1, so three records leave 4. The _D line or the end of the file takes the extra
    // 1 off.
    int foreign = 0;
    int foreignCount = 0;
    int flatCount = 0;
    int firstJumps = 0;
    char line[dataFileReader::lineBufferSize];
    bool more = reader.readLine(line, true) && line[0] != '\0';
    while (more) {
        if (n > lastSlot) fatalError("courseInit::too many courses");
        course* slot = nullptr;
        if (row != nullptr) {
            course*& place = (*row)[static_cast<std::size_t>(n)];
            // A _D, _J or _H line does not use up a slot, so the course made for it is found here
            // and reused by the next record.
            if (place == nullptr) place = new course();
            slot = place;
        }
        const bool sectionLine = line[0] == '_' && std::strchr("FDJH", line[1]) != nullptr &&
                                 line[1] != '\0';
        const bool isRecord = !sectionLine || line[1] == 'F';
        if (sectionLine && line[1] == 'F') {
            foreign = 1;
            if (!reader.readLine(line, true)) line[0] = '\0';
            parseRecord(reader, line, slot, kind, n);
        } else if (sectionLine && line[1] == 'D') {
            if (foreign != 0) foreign -= 1;
            section = 1;
            sectionCount = n - 1;
            foreignCount = foreign;
        } else if (sectionLine && line[1] == 'J') {
            kind = 1;
            flatCount = n - 1;
            firstJumps = n;
            section = 2;
            sectionCount = n - 1;
            foreignCount = foreign;
        } else if (sectionLine && line[1] == 'H') {
            kind = 2;
            section = 3;
            sectionCount = n - 1;
            foreignCount = foreign;
        } else if (section == 1 || section == 3) {
            // A _D or _H record is a linked layout of a venue already read, matched by normalised
            // name because stored names are normalised. _D searches from slot 1, _H only from the
            // first jumps course, so a flat course of the same name is not picked.
            course* target = slot;
            if (row != nullptr) {
                char name[dataFileReader::lineBufferSize];
                copyTextBounded(name, sizeof name, line);
                normaliseName(name);
                const int first = section == 1 ? 1 : firstJumps;
                if (course* venue = findVenue(*row, name, first, sectionCount))
                    target = venue->addLinkedLayout(name);
            }
            parseRecord(reader, line, target, kind, n);
        } else {
            parseRecord(reader, line, slot, kind, n);
        }
        if (isRecord) {
            if (section != 1 && section != 3) n += 1;
            if (foreign != 0 && section == 0) foreign += 1;
        }
        more = reader.readLine(line, true) && line[0] != '\0';
    }
    n -= 1;
    if (section == 0 && foreign != 0) foreign -= 1;
    // With no _J line the whole file counts as flat. Ten flat courses, _J, five jumps courses and
    // _H would give flatCount 10, firstJumps 11 and sectionCount 15.
    if (flatCount == 0) flatCount = n;
    if (sectionCount == 0) {
        sectionCount = n;
        foreignCount = foreign;
    }
    if (region >= 1 && region <= 3) {
        theSeasonTable.flatCourseCounts[region] = flatCount;
        if (firstJumps != 0) theSeasonTable.firstJumpsCourses[region] = firstJumps;
    }
    if (current) {
        theSeasonTable.courseCount = sectionCount;
        theSeasonTable.fSectionCourseCount = foreignCount;
    }
}

void coursePath(char (&path)[30], int region) {
    formatText30(path, ".\\data\\%i\\courses.dat", region);
}

}  // namespace

void courseInit(int region, courseRow& row, dataFileReader& reader, bool current) {
    readCourseFile(region, &row, reader, current);
}

void countScheduleCourses() {
    char path[30];
    coursePath(path, theWorld.schedule);
    dataFileReader reader(true);
    if (!reader.open(path, "rb")) fatalErrorText("Fatal: Can't open data file:", path);
    readCourseFile(theWorld.schedule, nullptr, reader, true);
}

void loadCourses(bool skipRegions) {
    char path[30];
    coursePath(path, theWorld.schedule);
    dataFileReader reader(true);
    if (!reader.open(path, "rb")) fatalErrorText("Fatal: Can't open data file:", path);
    courseRow& current = theWorld.courses[0];
    // fill only clears the pointers, so the courses of an earlier world must have been freed
    // before.
    current.fill(nullptr);
    courseInit(theWorld.schedule, current, reader, true);
    if (theWorld.schedule == 1) {
        const int longest[4][2] = {{5, 12}, {11, 12}, {14, 13}, {22, 16}};
        for (const auto& entry : longest)
            if (course* c = current[static_cast<std::size_t>(entry[0])]) c->setMaxDistance(entry[1]);
    }
    // Leaving here also skips setDefaults and leaves rows 1 to 3 as they were.
    if (skipRegions) return;
    for (int region = 1; region <= 3; ++region) {
        coursePath(path, region);
        if (!reader.open(path, "rb")) fatalErrorText("Fatal: Can't open data file:", path);
        courseRow& row = theWorld.courses[static_cast<std::size_t>(region)];
        row.fill(nullptr);
        courseInit(region, row, reader, false);
    }
    theSeasonTable.setDefaults();
}

// Changes the caller's buffer: a final 2 is cut off and reported as secondLayout. Where a flat and
// a jumps course share a name the lower slot wins, so jumpsOnly is what reaches the jumps one.
// Answers the course's id, or 0 for no match, a null name or a region outside 1 to 3.
int findCourseByName(char* name, std::uint8_t& secondLayout, bool jumpsOnly, int region) {
    secondLayout = 0;
    if (name == nullptr) return 0;
    std::size_t length = std::strlen(name);
    if (length > 0 && name[length - 1] == '2') {
        secondLayout = 1;
        name[length - 1] = '\0';
    }
    if (region < 1 || region > 3) return 0;
    const courseRow& row =
        theWorld.courses[region == theWorld.schedule ? 0 : static_cast<std::size_t>(region)];
    for (int i = 1; i <= lastSlot; ++i) {
        const course* c = row[static_cast<std::size_t>(i)];
        if (c == nullptr) continue;
        if (jumpsOnly && c->kind() == 0) continue;
        if (strcasecmp(c->name(), name) == 0) return c->id();
    }
    return 0;
}
