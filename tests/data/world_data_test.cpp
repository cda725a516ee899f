// The shipped world files of the three schedules (1 UK, 2 USA, 3 Australia),
// read with the loaders' rules and checked against what the game needs of
// them: counts, names, nationalities, sections, course ids and feature races.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "test_support/scratch.h"
#include "world_data_check.h"

using namespace world_data;

namespace {

// The cast to unsigned char matters because std::tolower is undefined for a negative char. Names
// are lower-cased before they go into a set or serve as a lookup key, so two spellings that differ
// only in case count as one name.
std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Files every schedule ships, and the UK's extra ones.
std::vector<std::string> shippedFiles(int schedule) {
    // tipsters_uk.dat is in the list for each schedule: despite its suffix it is read from the
    // schedule's own folder, so three separate files are checked.
    std::vector<std::string> files = {"horses.dat",  "stables.dat", "trainers.dat", "jockeys.dat",
                                      "courses.dat", "showcases.dat", "tipsters_uk.dat"};
    if (schedule == 1) {
        files.push_back("trainers_j.dat");
        files.push_back("showcasesj.dat");
    }
    return files;
}

// Every name of a people file is valid, unique and not a control line.
void expectValidNames(const peopleFile& file, const std::string& what) {
    // insert().second is false when the lower-cased name is already there, which is how a repeat
    // shows up. The checks are EXPECTs, so one bad entry does not hide the next, and name[0] stays
    // defined for an empty string, where it yields the null character.
    std::set<std::string> seen;
    for (std::size_t i = 0; i < file.entries.size(); ++i) {
        const std::string& name = file.entries[i].name;
        SCOPED_TRACE(what + " entry " + std::to_string(i + 1) + " " + name);
        EXPECT_FALSE(name.empty());
        EXPECT_LE(name.size(), 30u);
        EXPECT_NE(name[0], '_');
        EXPECT_TRUE(seen.insert(lower(name)).second) << "name used twice";
    }
}

// The parameter is the schedule number; each case turns it into a folder through dataPath and
// branches on it where the UK differs.
class worldData : public ::testing::TestWithParam<int> {};

TEST_P(worldData, FilesArePlainTextWithCrLfLinesWithinTheReaderLimits) {
    const int schedule = GetParam();
    for (const std::string& name : shippedFiles(schedule)) {
        SCOPED_TRACE(name);
        const std::string bytes = testing_support::readFile(dataPath(schedule, name));
        ASSERT_FALSE(bytes.empty());
        ASSERT_GE(bytes.size(), 2u);
        // The size must be asserted first: with a single byte, size() - 2 would wrap round and
        // substr would throw.
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
        // lineStart is the offset of the first byte of the current line, so at an LF the text
        // length without its CR LF is i - 1 - lineStart. For "ab" at the start of a file the LF is
        // byte 3 and the length 3 - 1 - 0 = 2. The assertion that a CR precedes the LF comes
        // first, since it also keeps that unsigned subtraction from wrapping.
        std::size_t lineStart = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(bytes[i]);
            if (c == '\n') {
                ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "LF without CR at byte " << i;
                // The current-line buffer of the reader holds 149 characters.
                EXPECT_LE(i - 1 - lineStart, 149u) << "line at byte " << lineStart;
                lineStart = i + 1;
            } else if (c == '\r') {
                ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "lone CR at byte " << i;
            } else {
                // Printable ASCII only, 32 to 126, so a tab or any byte of a multi-byte character
                // fails here.
                ASSERT_TRUE(c >= 32 && c < 127) << "byte " << int(c) << " at " << i;
            }
        }
    }
}

TEST_P(worldData, HorsesFileHoldsExactlyTheNameStoreNames) {
    const int schedule = GetParam();
    const std::vector<std::string> lines = cleanedLines(dataPath(schedule, "horses.dat"));
    ASSERT_EQ(lines.size(), 10327u) << "a number line and 10326 names, nothing after them";
    EXPECT_EQ(lines[0], "10326");
    std::set<std::string> seen;
    // The raw bytes are needed as well, because the cleaned lines can no longer show what cleaning
    // removed.
    const std::string raw = testing_support::readFile(dataPath(schedule, "horses.dat"));
    // Cleaning must not change a name: no comment or dot inside names.
    EXPECT_EQ(std::count(raw.begin(), raw.end(), '('), 1) << "only the count line has a comment";
    EXPECT_EQ(raw.find('.'), std::string::npos);
    for (std::size_t k = 1; k < lines.size(); ++k) {
        const std::string& name = lines[k];
        SCOPED_TRACE("name " + std::to_string(k) + " " + name);
        ASSERT_FALSE(name.empty());
        EXPECT_LE(name.size(), 30u);
        EXPECT_TRUE(seen.insert(lower(name)).second) << "name used twice";
    }
}

TEST_P(worldData, StablesAreReadAsTheLoaderReadsThem) {
    const int schedule = GetParam();
    const peopleFile stables = readStables(dataPath(schedule, "stables.dat"), schedule);
    ASSERT_EQ(stables.error, "");
    // The exact count is asserted, not just expected, because the loop below indexes entries up to
    // 146.
    ASSERT_EQ(stables.entries.size(), 146u);
    EXPECT_FALSE(stables.linesLeftOver);
    expectValidNames(stables, "stable");
    const peopleFile trainers = readTrainers(dataPath(schedule, "trainers.dat"), schedule);
    ASSERT_EQ(trainers.entries.size(), 140u);
    for (int i = 1; i <= 146; ++i) {
        const person& s = stables.entries[i - 1];
        SCOPED_TRACE("stable " + std::to_string(i));
        // 9 is the code for a missing or unknown nationality, so anything below it was decoded.
        EXPECT_LT(s.nationality, 9);
        EXPECT_FALSE(s.address.empty());
        EXPECT_LE(s.address.size(), 30u);
        // Trainer i keeps yard i; the players' yards 141..146 are at home.
        const int expected = i <= 140 ? trainers.entries[i - 1].nationality : 0;
        EXPECT_EQ(s.nationality, expected);
    }
}

TEST_P(worldData, TrainersCoverHomeAndEveryForeignNationality) {
    const int schedule = GetParam();
    std::vector<std::string> files = {"trainers.dat"};
    if (schedule == 1) files.push_back("trainers_j.dat");
    for (const std::string& name : files) {
        SCOPED_TRACE(name);
        const peopleFile trainers = readTrainers(dataPath(schedule, name), schedule);
        ASSERT_EQ(trainers.error, "");
        ASSERT_EQ(trainers.entries.size(), 140u);
        EXPECT_FALSE(trainers.linesLeftOver);
        expectValidNames(trainers, "trainer");
        // Collects the distinct codes of trainers 101 to 140. With each code held to 1..8, a set
        // of size 8 means that none of the eight is missing.
        std::set<int> foreign;
        for (int i = 1; i <= 140; ++i) {
            const int nationality = trainers.entries[i - 1].nationality;
            if (i <= 100) {
                EXPECT_EQ(nationality, 0) << "trainer " << i;
            } else {
                EXPECT_GE(nationality, 1) << "trainer " << i;
                EXPECT_LE(nationality, 8) << "trainer " << i;
                foreign.insert(nationality);
            }
        }
        EXPECT_EQ(foreign.size(), 8u) << "a trainer for every nationality a foreign horse can have";
        if (name == "trainers_j.dat") {
            // Jumps trainers run from the "_jumps" line up to the last home trainer.
            ASSERT_GT(trainers.firstJumps, 1);
            ASSERT_LE(trainers.firstJumps, 100);
            // Both directions are checked: trainers in the range must be flagged and all others
            // must not be. If firstJumps were 61, trainers 61 to 100 would be jumps trainers,
            // while 1 to 60 and the foreign ones from 101 would not.
            for (int i = 1; i <= 140; ++i) {
                const bool jumps = i >= trainers.firstJumps && i <= 100;
                EXPECT_EQ(trainers.entries[i - 1].jumps, jumps) << "trainer " << i;
            }
        } else {
            EXPECT_EQ(trainers.firstJumps, 0);
        }
    }
}

TEST_P(worldData, JockeysAreFlatJumpsAndForeignInTheirRanges) {
    const int schedule = GetParam();
    const peopleFile jockeys = readJockeys(dataPath(schedule, "jockeys.dat"), schedule);
    ASSERT_EQ(jockeys.error, "");
    ASSERT_EQ(jockeys.entries.size(), 245u);
    EXPECT_FALSE(jockeys.linesLeftOver);
    expectValidNames(jockeys, "jockey");
    // The numbering has three blocks: 1 to 120 ride flat at home, 121 to 220 ride jumps at home,
    // 221 to 245 are foreign and not jumps. The loop compares whole conditions, so a jockey in the
    // wrong block fails whichever way it is wrong.
    EXPECT_EQ(jockeys.firstJumps, 121);
    int apprenticeCandidates = 0;
    for (int i = 1; i <= 245; ++i) {
        const person& j = jockeys.entries[i - 1];
        SCOPED_TRACE("jockey " + std::to_string(i) + " " + j.name);
        EXPECT_EQ(j.jumps, i >= 121 && i <= 220);
        EXPECT_EQ(j.nationality == 0, i <= 220);
        EXPECT_LT(j.nationality, 9);
        // This covers the foreign jockeys too. A stone is 14 pounds, so lbs stops at 13, and the
        // accepted weights run from 7 st 0 (98 pounds) to 9 st 13 (139 pounds).
        if (!j.jumps) {
            // Riding weights the jockey accepts, and a real flat weight.
            EXPECT_TRUE(j.weightRead);
            EXPECT_GE(j.stone, 7);
            EXPECT_LE(j.stone, 9);
            EXPECT_GE(j.lbs, 0);
            EXPECT_LE(j.lbs, 13);
        }
        // With the blocks checked above, this counts home flat jockeys 101 to 120, that is 20 of
        // them, well under the limit of 50.
        if (i > 100 && j.nationality == 0 && !j.jumps) ++apprenticeCandidates;
    }
    // Each apprentice may want one of the hundred home trainers as master.
    EXPECT_LT(apprenticeCandidates, 50);
    // The loop above has already ruled out 0 and 9 for these jockeys, so eight distinct values can
    // only be the codes 1 to 8.
    std::set<int> foreign;
    for (int i = 221; i <= 245; ++i) foreign.insert(jockeys.entries[i - 1].nationality);
    EXPECT_EQ(foreign.size(), 8u) << "a foreign jockey of every nationality";
}

TEST_P(worldData, EveryNationalityLineIsKnownToItsSchedule) {
    const int schedule = GetParam();
    std::vector<std::string> files = {"stables.dat", "trainers.dat", "jockeys.dat"};
    if (schedule == 1) files.push_back("trainers_j.dat");
    for (const std::string& name : files) {
        const std::vector<std::string> lines = cleanedLines(dataPath(schedule, name));
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(nationalityCode(lines[0], schedule), 9) << name << " must open with a nationality";
        for (const std::string& line : lines) {
            // rfind with position 0 looks only at the start of the line, so this is a prefix test.
            // It picks out nationality lines in any letter case; names are skipped, since
            // nationalityCode returns 9 for them by design.
            if (lower(line).rfind("nat:", 0) == 0) {
                EXPECT_NE(nationalityCode(line, schedule), 9) << name << ": " << line;
            }
        }
    }
}

TEST(worldDataNationality, WordsDecodeByScheduleAsTheLoaderDoes) {
    // One input line with the code expected under each schedule; 9 is an expected result here, not
    // a failure.
    struct row {
        const char* line;
        int uk, usa, australia;
    };
    // The same word can have different codes (germany is 6, 6 and 7) or be known to only some
    // schedules (nz is unknown in 2, canada in 3). The last two rows pin the strictness: a space
    // after the colon makes the word unknown, and a name that merely begins with "Nat" is no
    // nationality line.
    const row rows[] = {
        {"NAT:germany", 6, 6, 7}, {"nat:NZ", 1, 9, 1},     {"NAT:canada", 7, 7, 9},
        {"NAT:primary", 0, 0, 0}, {"NAT: uk", 9, 9, 9},    {"Natalie Gagnon", 9, 9, 9},
    };
    for (const row& r : rows) {
        EXPECT_EQ(nationalityCode(r.line, 1), r.uk) << r.line;
        EXPECT_EQ(nationalityCode(r.line, 2), r.usa) << r.line;
        EXPECT_EQ(nationalityCode(r.line, 3), r.australia) << r.line;
    }
}

TEST_P(worldData, CourseFileFillsEverySlotTheGameUses) {
    const int schedule = GetParam();
    const courseFile courses = readCourses(dataPath(schedule, "courses.dat"));
    ASSERT_EQ(courses.error, "");
    EXPECT_FALSE(courses.emptyLineInside) << "an empty line would end the file early";
    const int slots = static_cast<int>(courses.slots.size());
    // Every venue lies inside the counted courses, so every one is numbered
    // and freed with the world.
    EXPECT_EQ(courses.courseCount, slots);
    // Flat and jumps venues are kept apart, so one name may appear once in each group.
    std::set<std::string> flatNames, jumpsNames;
    for (int id = 1; id <= slots; ++id) {
        const courseRecord& c = courses.slots[id - 1];
        SCOPED_TRACE("course " + std::to_string(id) + " " + c.name);
        // This has to be a reference: with a copy the insert would be lost and no duplicate would
        // ever be found.
        auto& names = c.kind == 0 ? flatNames : jumpsNames;
        EXPECT_TRUE(names.insert(lower(c.name)).second) << "two venues of one name";
        EXPECT_NE(c.name.back(), '2') << "a trailing 2 names a second layout";
        if (c.kind != 0) {
            EXPECT_TRUE(c.hasLinked) << "jumps venues need their hurdles layout";
        }
    }
    // Courses abroad close the counted block everywhere but in the UK, where
    // the jumps section follows them.
    for (int id = 1; id <= slots; ++id) {
        const courseRecord& c = courses.slots[id - 1];
        // The foreign block is the last foreignCount ids up to courseCount. For the UK, with 65
        // courses and 12 abroad, that would give 54 to 65, which are jumps courses, so the next
        // line replaces it with 37 to 48.
        bool abroad = id > courses.courseCount - courses.foreignCount && id <= courses.courseCount;
        if (schedule == 1) abroad = id >= 37 && id <= 48;
        EXPECT_EQ(c.country != 0, abroad) << "course " << id << " " << c.name;
    }
    // linked and linkedOwner run in parallel, and the owner is a course id counted from 1, hence
    // the - 1. A second layout must share its venue's country; it is flat at a flat venue and a
    // hurdles layout at a jumps venue.
    for (std::size_t i = 0; i < courses.linked.size(); ++i) {
        const courseRecord& layout = courses.linked[i];
        const courseRecord& venue = courses.slots[courses.linkedOwner[i] - 1];
        EXPECT_EQ(layout.country, venue.country) << layout.name;
        if (venue.kind == 0) {
            EXPECT_EQ(layout.kind, 0) << layout.name;
        }
        if (venue.kind == 1) {
            EXPECT_EQ(layout.kind, 2) << layout.name;
        }
    }
}

// The course ids the programme's meeting rotations use.
std::vector<int> rotation(int schedule) {
    switch (schedule) {
        case 1: {
            std::vector<int> ids;  // the flat rotation visits every flat course at home
            for (int id = 1; id <= 36; ++id) ids.push_back(id);
            return ids;
        }
        case 2:
            return {44, 4,  5,  53, 36, 9,  40, 11, 29, 15, 50, 17, 18, 19, 56, 21, 22,
                    23, 52, 25, 26, 27, 12, 31, 32, 8,  38, 39, 10, 41, 58, 43, 3};
        default:
            return {2, 4, 5, 10, 3, 1, 6, 8, 7, 9};
    }
}

TEST_P(worldData, MeetingRotationsRaceAtHomeFlatCourses) {
    const int schedule = GetParam();
    const courseFile courses = readCourses(dataPath(schedule, "courses.dat"));
    ASSERT_EQ(courses.error, "");
    for (int id : rotation(schedule)) {
        // Guards the index below. The USA rotation goes up to id 58, so that file needs at least
        // 58 courses.
        ASSERT_LE(id, static_cast<int>(courses.slots.size()));
        const courseRecord& c = courses.slots[id - 1];
        EXPECT_EQ(c.kind, 0) << id;
        EXPECT_EQ(c.country, 0) << id;
    }
}

TEST(worldDataUk, CourseIdsMeetTheGallopsSectionsAndDistanceCaps) {
    const courseFile courses = readCourses(dataPath(1, "courses.dat"));
    ASSERT_EQ(courses.error, "");
    // The fixed indexes below rely on this size. The ids add up as 36 flat at home, 12 flat abroad
    // (37 to 48) and 17 jumps (49 to 65).
    ASSERT_EQ(courses.slots.size(), 65u);
    EXPECT_EQ(courses.flatCourseCount, 48);
    EXPECT_EQ(courses.firstJumpsCourse, 49);
    EXPECT_EQ(courses.foreignCount, 12);
    const std::set<int> allWeather = {16, 18, 29, 33, 36};
    for (int id = 1; id <= 36; ++id) {
        const courseRecord& c = courses.slots[id - 1];
        // Checked both ways: a listed course must not have surface 1, and an unlisted one must
        // have it.
        EXPECT_EQ(c.surface != 1, allWeather.count(id) == 1) << id << " " << c.name;
    }
    for (int id = 49; id <= 65; ++id) EXPECT_EQ(courses.slots[id - 1].kind, 1) << id;
    // The turf gallops, the all-weather gallops and the jumps gallops (fences
    // and its hurdles layout).
    EXPECT_EQ(courses.slots[22 - 1].surface, 1);
    EXPECT_EQ(courses.slots[18 - 1].surface, 2);
    EXPECT_TRUE(courses.slots[50 - 1].hasLinked);
    bool second = false;
    EXPECT_EQ(courses.find("Aintree", true, second), 49) << "the Grand National course";
}

// All showcase races of a schedule, with the UK jumps file after the flat one.
showcaseFile readAllShowcases(int schedule, const courseFile& courses) {
    // readShowcases appends and goes on numbering, so the order of the two calls fixes the race
    // numbers. An error in the first file skips the second, which leaves that error to be
    // reported.
    showcaseFile races;
    readShowcases(dataPath(schedule, "showcases.dat"), courses, false, races);
    if (schedule == 1 && races.error.empty()) {
        readShowcases(dataPath(1, "showcasesj.dat"), courses, true, races);
    }
    return races;
}

TEST_P(worldData, ShowcaseRacesLoadWithTheirCoursesAndQualifiers) {
    const int schedule = GetParam();
    const courseFile courses = readCourses(dataPath(schedule, "courses.dat"));
    ASSERT_EQ(courses.error, "");
    const showcaseFile file = readAllShowcases(schedule, courses);
    ASSERT_EQ(file.error, "");
    ASSERT_GT(file.races.size(), 20u);
    EXPECT_LE(file.races.size(), 400u);
    std::set<std::string> names;
    for (std::size_t i = 0; i < file.races.size(); ++i) {
        const showcaseRace& r = file.races[i];
        SCOPED_TRACE("race " + std::to_string(i + 1) + " " + r.name);
        EXPECT_LE(r.name.size(), 30u);
        EXPECT_TRUE(names.insert(lower(r.name)).second) << "qualifiers find races by name";
        // qualifiers holds only the names that were found, so three names with two numbers would
        // mean that one name matched nothing.
        EXPECT_EQ(r.qualifiers.size(), r.qualifierNames.size()) << "a qualifier names no earlier race";
        EXPECT_LE(r.qualifiers.size(), 10u);
        EXPECT_GT(r.prize, 0);
        const courseRecord& venue = courses.slots[r.course - 1];
        if (r.secondLayout) {
            EXPECT_TRUE(venue.hasLinked);
        }
        const bool jumps = venue.kind != 0;
        EXPECT_EQ(jumps, r.jumpsFile);
        // One way only: types from 15 up need a jumps venue, but a lower type may also be run at
        // one.
        if (r.raceType >= 15) {
            EXPECT_TRUE(jumps) << "a jumps race type";
        }
        if (jumps) {
            EXPECT_GE(r.distance, 16);
            EXPECT_LE(r.distance, 36);
        } else {
            EXPECT_GE(r.distance, 5);
            EXPECT_LE(r.distance, 20);
        }
        if (r.ageToken == "2") {
            EXPECT_LE(r.distance, 8) << "two-year-olds run short";
        }
        // The UK caps the longest race at four of its courses.
        if (schedule == 1) {
            // Course id to longest distance. A course not listed has only the general limit of 20;
            // the Epsom Derby, at course 5 over 12, sits exactly on its cap.
            const std::map<int, int> caps = {{5, 12}, {11, 12}, {14, 13}, {22, 16}};
            if (auto cap = caps.find(r.course); cap != caps.end()) {
                EXPECT_LE(r.distance, cap->second);
            }
        }
    }
}

TEST_P(worldData, ShowcaseDaysHoldOneMeetingOfAtMostSixRacesInSeason) {
    const int schedule = GetParam();
    const courseFile courses = readCourses(dataPath(schedule, "courses.dat"));
    const showcaseFile file = readAllShowcases(schedule, courses);
    ASSERT_EQ(file.error, "");
    // Season with jumps racing for the UK (the flat season lies inside it).
    const int start = schedule == 1 ? 20 : schedule == 2 ? 1 : 216;
    const int end = schedule == 1 ? 359 : schedule == 2 ? 316 : 176;
    std::map<int, int> courseOfDay;
    std::set<int> finishedDays;
    int runLength = 0;
    for (std::size_t i = 0; i < file.races.size(); ++i) {
        const showcaseRace& r = file.races[i];
        SCOPED_TRACE("race " + std::to_string(i + 1) + " " + r.name);
        const bool inSeason = start <= end ? (r.dayOfYear >= start && r.dayOfYear <= end)
                                           : (r.dayOfYear >= start || r.dayOfYear <= end);
        EXPECT_TRUE(inSeason) << "day " << r.dayOfYear;
        if (schedule == 1 && !r.jumpsFile) {
            // Inside the flat season of a flat-only game (it starts 8 days
            // late), so a day abroad never pairs with a winter turf meeting.
            EXPECT_GE(r.dayOfYear, 58 + 8);
            EXPECT_LE(r.dayOfYear, 313);
        }
        // Races are grouped by runs of equal days, and the days themselves need not ascend. When a
        // run ends its day goes into finishedDays, so with days 100, 100, 120, 100 the fourth race
        // fails because day 100 was already closed.
        const bool sameRun = i > 0 && file.races[i - 1].dayOfYear == r.dayOfYear;
        if (!sameRun) {
            if (i > 0) finishedDays.insert(file.races[i - 1].dayOfYear);
            EXPECT_EQ(finishedDays.count(r.dayOfYear), 0u) << "a day's races must follow each other";
            runLength = 0;
            // The first race of a run sets the day's course, and the later races of that run are
            // compared with it.
            courseOfDay[r.dayOfYear] = r.course;
        }
        ++runLength;
        EXPECT_LE(runLength, 6) << "a meeting has six races";
        EXPECT_EQ(courseOfDay[r.dayOfYear], r.course) << "one showcase course a day";
    }
}

TEST(worldDataUk, FeatureRacesWithTheirOwnCommentaryAreShipped) {
    const courseFile courses = readCourses(dataPath(1, "courses.dat"));
    const showcaseFile file = readAllShowcases(1, courses);
    ASSERT_EQ(file.error, "");
    // The pointers refer into file.races, which is const and outlives the map, so they stay valid.
    // Keys are lower case, and so must be the names looked up.
    std::map<std::string, const showcaseRace*> byName;
    for (const showcaseRace& r : file.races) byName[lower(r.name)] = &r;
    // The presence check has to stop the test: operator[] on a missing name would insert a null
    // pointer, which the next line would dereference.
    ASSERT_TRUE(byName.count("grand national"));
    EXPECT_EQ(byName["grand national"]->course, 49);
    ASSERT_TRUE(byName.count("cheltenham gold cup"));
    EXPECT_TRUE(byName["cheltenham gold cup"]->jumpsFile);
    ASSERT_TRUE(byName.count("epsom derby"));
    EXPECT_EQ(byName["epsom derby"]->course, 5);
    EXPECT_EQ(byName["epsom derby"]->distance, 12);
}

TEST_P(worldData, TipstersHaveNameStyleSkillAndColumn) {
    const int schedule = GetParam();
    const std::vector<std::string> lines = cleanedLines(dataPath(schedule, "tipsters_uk.dat"));
    ASSERT_EQ(lines.size(), 20u);
    std::set<std::string> names;
    for (int t = 0; t < 5; ++t) {
        SCOPED_TRACE("tipster " + std::to_string(t + 1));
        const std::string& name = lines[t * 4];
        EXPECT_FALSE(name.empty());
        EXPECT_LE(name.size(), 30u);
        EXPECT_TRUE(names.insert(lower(name)).second);
        const int style = decimalValue(lines[t * 4 + 1].c_str());
        const int skill = decimalValue(lines[t * 4 + 2].c_str());
        EXPECT_GE(style, 1);
        EXPECT_LE(style, 3);
        EXPECT_GE(skill, 0);
        EXPECT_LE(skill, 10);
        EXPECT_FALSE(lines[t * 4 + 3].empty());
        EXPECT_LE(lines[t * 4 + 3].size(), 99u);
    }
}

// Runs each TEST_P case once per schedule; without it those cases would have no parameter values.
// The plain TEST cases run once and name their schedules themselves.
INSTANTIATE_TEST_SUITE_P(schedules, worldData, ::testing::Values(1, 2, 3));

}  // namespace
