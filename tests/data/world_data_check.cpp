/*
 * Reads the people, course and showcase race files into plain records and stops at the first entry
 * that breaks a file's format, with the reason in the result's error text. The readers draw on one
 * lineSource, which hands out a line at a time and then the fields of that line, so the order of
 * calls must follow the order of the file. The people readers share readPeople for opening,
 * counting and the check for left-over lines. The course file has to be read before the showcase
 * files, because each race looks up its venue in it.
 */
#include "world_data_check.h"

#include <array>
#include <cctype>
#include <cstring>

#include "test_support/scratch.h"
#include "util/names.h"

namespace world_data {
namespace {

// tolower is undefined for negative values, which a plain char can hold for accented letters,
// hence the cast to unsigned char.
std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool sameName(const std::string& a, const std::string& b) { return lower(a) == lower(b); }

std::string normalised(const std::string& text) {
    // normaliseName works in place on a character buffer, so the text is copied into one. The
    // buffer starts as zeros and its last byte is never written, so even an overlong text stays
    // terminated, cut to the buffer's size less one.
    std::array<char, dataFileReader::lineBufferSize> buf{};
    std::strncpy(buf.data(), text.c_str(), buf.size() - 1);
    normaliseName(buf.data());
    return buf.data();
}

// Digits only: an empty text, a sign or a space makes it false. Callers ask this before they
// accept what decimalValue made of a line.
bool isNumberLine(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

}  // namespace

std::string dataPath(int schedule, const std::string& name) {
    return (testing_support::sourceDir() / "data" / std::to_string(schedule) / name).string();
}

// The code depends on the schedule: "nat:uk" gives 0 in schedule 1 and 3 in the other two. 9
// stands both for a line that is no nationality line and for a word without a code, such as
// "nat:nz" in schedule 2; the readers then treat the line as a name.
int nationalityCode(const std::string& line, int schedule) {
    if (line.size() < 4 || lower(line.substr(0, 4)) != "nat:" || schedule < 1 || schedule > 3) {
        return 9;
    }
    struct row {
        const char* word;
        int code[3];
    };
    static const row table[] = {
        {"primary", {0, 0, 0}}, {"uk", {0, 3, 3}},      {"usa", {3, 0, 2}},
        {"australia", {2, 2, 0}}, {"france", {1, 1, 1}}, {"nz", {1, 9, 1}},
        {"dubai", {4, 4, 4}},   {"ireland", {5, 5, 5}}, {"germany", {6, 6, 7}},
        {"hk", {6, 6, 6}},      {"canada", {7, 7, 9}},  {"japan", {8, 8, 8}},
    };
    // Everything after the colon must equal the word, so a space after "nat:" already prevents a
    // match.
    const std::string word = lower(line.substr(4));
    for (const row& r : table) {
        if (word == r.word) return r.code[schedule - 1];
    }
    return 9;
}

// A file that does not open gives an empty list, the same as a file without lines.
std::vector<std::string> cleanedLines(const std::string& path) {
    std::vector<std::string> lines;
    dataFileReader reader;
    if (!reader.open(path.c_str(), "rb")) return lines;
    std::array<char, dataFileReader::lineBufferSize> buf{};
    while (reader.readLine(buf.data(), true)) lines.emplace_back(buf.data());
    return lines;
}

// Failure to open is kept rather than thrown; the readers ask isOpen() before the first line.
lineSource::lineSource(const std::string& path) { opened = reader.open(path.c_str(), "rb"); }

std::optional<std::string> lineSource::next() {
    const char* line = reader.nextLine();
    if (line == nullptr) return std::nullopt;
    // Counts the lines handed out; the end of the file does not add to it.
    ++count;
    return std::string(line);
}

// Takes the next field and gives nullopt when there is none, which is how callers notice both
// missing and surplus fields. cleanField differs only in the last argument passed to the reader.
std::optional<std::string> lineSource::textField() {
    std::array<char, dataFileReader::currentLineSize> buf{};
    if (!reader.nextTextField(buf.data(), buf.size(), false)) return std::nullopt;
    return std::string(buf.data());
}

std::optional<std::string> lineSource::cleanField() {
    std::array<char, dataFileReader::currentLineSize> buf{};
    if (!reader.nextTextField(buf.data(), buf.size(), true)) return std::nullopt;
    return std::string(buf.data());
}

namespace {

// Reads the next line of entry i or records why it is missing.
bool need(lineSource& in, std::string& line, peopleFile& out, const char* what, int i) {
    auto next = in.next();
    if (!next) {
        // The message names the line wanted and the entry's number, counted from 1. line keeps its
        // old value on failure.
        out.error = std::string("no ") + what + " line for entry " + std::to_string(i);
        return false;
    }
    line = *next;
    return true;
}

// Opens a people file and reads count entries with readEntry(in, i, out),
// which appends entry i or records why it cannot.
template <typename entryReader>
peopleFile readPeople(const std::string& path, int count, entryReader readEntry) {
    peopleFile out;
    lineSource in(path);
    if (!in.isOpen()) {
        out.error = "cannot open " + path;
        return out;
    }
    for (int i = 1; i <= count; ++i) {
        // Stops at the first bad entry: the entries before it stay in the result, and the
        // left-over check is not reached.
        if (!readEntry(in, i, out)) return out;
    }
    // Tries one line beyond the expected entries, so a file with too many people is noticed too.
    out.linesLeftOver = in.next().has_value();
    return out;
}

}  // namespace

peopleFile readStables(const std::string& path, int schedule) {
    // Lives outside the entry reader, because one nationality line holds for the entries after it
    // until the next such line.
    int nationality = 9;
    return readPeople(path, 146, [&](lineSource& in, int i, peopleFile& out) {
        std::string line;
        if (!need(in, line, out, "name", i)) return false;
        // A nationality line stands before a name, so when one is found the name is read again
        // from the line after it.
        if (int code = nationalityCode(line, schedule); code != 9) {
            nationality = code;
            if (!need(in, line, out, "name", i)) return false;
        }
        person p;
        p.name = normalised(line);
        p.nationality = nationality;
        if (!need(in, p.address, out, "address", i)) return false;
        out.entries.push_back(p);
        return true;
    });
}

peopleFile readTrainers(const std::string& path, int schedule) {
    int nationality = 9;
    bool flat = true;
    return readPeople(path, 140, [&](lineSource& in, int i, peopleFile& out) {
        std::string line;
        if (!need(in, line, out, "name", i)) return false;
        // The whole line must be "_jumps" in any case of letters. It is tested before the
        // nationality, so both may precede a name in that order.
        if (lower(line) == "_jumps") {
            out.firstJumps = i;
            flat = false;
            if (!need(in, line, out, "name", i)) return false;
        }
        if (int code = nationalityCode(line, schedule); code != 9) {
            nationality = code;
            // A nationality line also ends the jumps part, so a trainer straight after one counts
            // as flat even if "_jumps" came just before it.
            flat = true;
            if (!need(in, line, out, "name", i)) return false;
        }
        person p;
        p.name = normalised(line);
        p.nationality = nationality;
        p.jumps = !flat;
        out.entries.push_back(p);
        return true;
    });
}

peopleFile readJockeys(const std::string& path, int schedule) {
    int nationality = 9;
    bool jumps = false;
    return readPeople(path, 245, [&](lineSource& in, int i, peopleFile& out) {
        std::string line;
        if (!need(in, line, out, "name", i)) return false;
        // Here any line beginning with a small "_j" opens the jumps part, and it may occur several
        // times; firstJumps keeps the number of the first jockey after the first mark.
        if (line.rfind("_j", 0) == 0) {
            jumps = true;
            if (out.firstJumps == 0) out.firstJumps = i;
            if (!need(in, line, out, "name", i)) return false;
        }
        if (int code = nationalityCode(line, schedule); code != 9) {
            nationality = code;
            jumps = false;
            if (!need(in, line, out, "name", i)) return false;
        }
        person p;
        p.name = normalised(line);
        p.nationality = nationality;
        p.jumps = jumps;
        // Only flat jockeys have a weight line. Looking for one after a jumps jockey would swallow
        // the next name. The line is fetched first, then stone and pounds are read from it in that
        // order.
        if (!jumps) {
            if (!in.next() || !in.intField(p.stone) || !in.intField(p.lbs)) {
                out.error = "no weight line for jockey " + std::to_string(i);
                return false;
            }
            p.weightRead = true;
        }
        out.entries.push_back(p);
        return true;
    });
}

namespace {

constexpr int courseSlots = 68;

// The code is the token's place in the list counted from 1, so "gmu" gives 2. 0 is free to mean an
// unknown token.
int descriptionCode(const std::string& token) {
    static const char* tokens[] = {"gs", "gmu", "g", "f", "u", "s"};
    for (int i = 0; i < 6; ++i) {
        if (lower(token) == tokens[i]) return i + 1;
    }
    return 0;
}

int finishCode(char letter) {
    const char* letters = "SVTXAB";
    const char* hit = std::strchr(letters, std::toupper(static_cast<unsigned char>(letter)));
    // strchr also finds the terminating zero, so an empty letter needs its own test. The place in
    // the list counted from 1 is the code: 'V' or 'v' gives 2.
    return (letter != '\0' && hit != nullptr) ? static_cast<int>(hit - letters) + 1 : 0;
}

// One course record after its name: country, surface, scenery, course line
// and description line. False with the reason in error.
bool parseRecord(lineSource& in, courseRecord& r, std::string& error) {
    auto country = in.next();
    // The surface line is fetched only if there was a country line. The returns below use the
    // comma operator to set the reason and give false in one statement.
    auto surface = country ? in.next() : std::nullopt;
    if (!country || !surface) return (error = "record cut short: " + r.name), false;
    if (!isNumberLine(*country) || decimalValue(country->c_str()) > 8) {
        return (error = "bad country of " + r.name), false;
    }
    r.country = decimalValue(country->c_str());
    r.surface = decimalValue(surface->c_str());
    if (!isNumberLine(*surface) || r.surface < 1 || r.surface > 3) {
        return (error = "bad surface of " + r.name), false;
    }
    auto line = in.next();
    // One line starting with "_" may stand between the surface and the course line; it is skipped.
    if (line && !line->empty() && (*line)[0] == '_') line = in.next();
    // The exact length is what allows the five characters to be picked by index below.
    if (!line || line->size() != 5) return (error = "course line not 5 characters: " + r.name), false;
    const std::string& c = *line;
    r.direction = c[0] == 'R' ? 1 : c[0] == 'E' ? 2 : 0;
    r.side = c[1] == 'H' ? 1 : c[1] == 'L' ? 2 : 0;
    r.strength = c[2] - '0';
    // One character holds the reach: digits stand for themselves and small letters go on from 10,
    // so 'a' is 10 and 'k' is 20. Apart from 0 it must be at least 5, so '1' to '4' are refused.
    r.reach = (c[3] >= 'a' && c[3] <= 'z') ? c[3] - 'a' + 10 : c[3] - '0';
    r.extra = c[4] - '0';
    const bool refused = (r.reach != 0 && (r.reach < 5 || r.reach > 36)) || r.strength < 0 ||
                         r.strength > 9 || r.extra < 0 || r.extra > 9 || r.reach < 0;
    if (refused) return (error = "draw line refused: " + r.name), false;
    // Either both are 0, meaning no draw bias, or both are set.
    if ((r.reach == 0) != (r.side == 0)) {
        return (error = "draw bias needs both a side and a reach: " + r.name), false;
    }
    if (!in.next()) return (error = "no description line: " + r.name), false;
    auto token = in.textField();
    int unused = 0;
    // The token is followed by a whole number that must be present but is not kept; reading it
    // moves on to the next field.
    if (!token || (r.description = descriptionCode(*token)) == 0 || !in.intField(unused)) {
        return (error = "bad description line: " + r.name), false;
    }
    if (r.kind != 0) {
        auto fence = in.textField();
        if (!fence || fence->empty()) return (error = "no fence token: " + r.name), false;
        // The first letter decides: E gives 0, S gives 2 and any other letter 1.
        r.fence = ((*fence)[0] == 'E' || (*fence)[0] == 'e') ? 0 : ((*fence)[0] == 'S' || (*fence)[0] == 's') ? 2 : 1;
    }
    // The finish token may be absent. If present, its letter gives the code and the rest the
    // count: "T1" becomes code 3 with count 1.
    if (auto finish = in.textField()) {
        if (finish->empty() || (r.finish = finishCode((*finish)[0])) == 0) {
            return (error = "bad finish token: " + r.name), false;
        }
        r.finishCount = decimalValue(finish->c_str() + 1);
    }
    if (in.textField()) return (error = "extra fields on the description line: " + r.name), false;
    return true;
}

}  // namespace

// Returns the slot number counted from 1, or 0 if no venue matches. A name ending in "2" asks for
// the second layout of the venue named without it, so "Ascot2" looks for "Ascot". With jumpsOnly
// the flat slots are passed over, which decides between two slots of the same name.
int courseFile::find(std::string name, bool jumpsOnly, bool& secondLayout) const {
    secondLayout = false;
    if (!name.empty() && name.back() == '2') {
        secondLayout = true;
        name.pop_back();
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const courseRecord& c = slots[i];
        if ((!jumpsOnly || c.kind != 0) && sameName(c.name, name)) return static_cast<int>(i) + 1;
    }
    return 0;
}

courseFile readCourses(const std::string& path) {
    courseFile out;
    lineSource in(path);
    if (!in.isOpen()) {
        out.error = "cannot open " + path;
        return out;
    }
    // n is the next free slot, s the section (1 for "_D", 2 for "_J", 3 for "_H"), k the kind
    // given to new courses, and f the running count of courses from "_F" on.
    int n = 1, s = 0, k = 0, sectionCount = 0, f = 0, recordedForeign = 0;
    auto line = in.next();
    auto lookup = [&](const std::string& name, int from, int to) {
        for (int i = from; i <= to && i <= static_cast<int>(out.slots.size()); ++i) {
            if (sameName(out.slots[i - 1].name, name)) return i;
        }
        return 0;
    };
    // Reads one course and files it by section: a second layout is linked to its venue, anything
    // else takes the next slot.
    auto parseInto = [&](const std::string& name) {
        courseRecord r;
        r.name = normalised(name);
        r.kind = k;
        if (r.name.size() > 30) return (out.error = "course name too long: " + r.name), false;
        if (!parseRecord(in, r, out.error)) return false;
        int owner = 0;
        if (s == 1) owner = lookup(r.name, 1, sectionCount);
        // A hurdles layout looks only among the jumps venues, as a flat venue may have the same
        // name.
        if (s == 3) owner = lookup(r.name, out.flatCourseCount + 1, sectionCount);
        if (s == 1 || s == 3) {
            if (owner == 0) return (out.error = "second layout of no venue: " + r.name), false;
            if (out.slots[owner - 1].hasLinked) {
                return (out.error = "venue given two second layouts: " + r.name), false;
            }
            out.slots[owner - 1].hasLinked = true;
            // Second layouts are kept in lists of their own and leave n alone, so venue numbers do
            // not shift.
            out.linked.push_back(r);
            out.linkedOwner.push_back(owner);
        } else {
            if (n > courseSlots) return (out.error = "more than 68 course slots"), false;
            out.slots.push_back(r);
            ++n;
        }
        // f starts at 1 at the "_F" mark and grows with each course, the first included, so it
        // stays one ahead: three courses leave it at 4. "_D", or the end of a file without
        // sections, takes the one off again.
        if (f != 0 && s == 0) ++f;
        return true;
    };
    while (line && !line->empty()) {
        const std::string& l = *line;
        const char section = (l.size() >= 2 && l[0] == '_') ? l[1] : '\0';
        if (section == 'F') {
            f = 1;
            auto name = in.next();
            if (!name || !parseInto(*name)) {
                // parseInto may already have given a closer reason, which is kept.
                if (out.error.empty()) out.error = "no course after _F";
                return out;
            }
        } else if (section == 'D') {
            if (f != 0) --f;
            s = 1;
            sectionCount = n - 1;
            recordedForeign = f;
        } else if (section == 'J') {
            k = 1;
            // With 48 flat courses read n is 49, so the flat count is 48 and the first jumps
            // course is slot 49.
            out.flatCourseCount = n - 1;
            out.firstJumpsCourse = n;
            s = 2;
            sectionCount = n - 1;
            recordedForeign = f;
        } else if (section == 'H') {
            k = 2;
            s = 3;
            sectionCount = n - 1;
            recordedForeign = f;
        } else if (!parseInto(l)) {
            return out;
        }
        line = in.next();
    }
    // An empty line ends the list; a further line after it means it was not the end of the file.
    if (line && line->empty()) out.emptyLineInside = in.next().has_value();
    // From here on n is the number of filled slots instead of the next free one.
    --n;
    if (s == 0 && f != 0) --f;
    if (out.flatCourseCount == 0) out.flatCourseCount = n;
    // Without any section mark the slots read are the whole count, and f holds the foreign courses
    // among them.
    if (sectionCount == 0) {
        sectionCount = n;
        recordedForeign = f;
    }
    out.courseCount = sectionCount;
    out.foreignCount = recordedForeign;
    return out;
}

// The code is the place in the list counted from 1, compared without regard to case: "m" is 1,
// "g1" is 12 and "nhf" is 19.
int raceTypeCode(const std::string& token) {
    static const char* tokens[] = {"m",  "60", "70",  "80",  "90",  "100", "110",
                                   "120", "l", "g3",  "g2",  "g1",  "c",   "s",
                                   "g3h", "g2h", "g1h", "n", "nhf"};
    for (int i = 0; i < 19; ++i) {
        if (lower(token) == tokens[i]) return i + 1;
    }
    return 0;
}

bool validAgeToken(const std::string& token) {
    for (const char* t : {"2", "3", "2up", "o", "3up", "4up", "5up"}) {
        if (lower(token) == t) return true;
    }
    return false;
}

bool validSexToken(const std::string& token) {
    for (const char* t : {"f", "c", "cg", "cf", "fm"}) {
        if (lower(token) == t) return true;
    }
    return false;
}

// Every year has 365 days here, so 1 March is 31 + 28 + 1 = 60. 29 February gives 0 like any other
// impossible date, and readShowcases refuses it.
int dayOfYear(int month, int day) {
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > lengths[month - 1]) return 0;
    int total = day;
    for (int m = 0; m < month - 1; ++m) total += lengths[m];
    return total;
}

// Adds to the races already in out, so files read one after another share one numbering. The
// reason for a failure goes into out.error, and the races read before it remain.
void readShowcases(const std::string& path, const courseFile& courses, bool jumpsOnly,
                   showcaseFile& out) {
    lineSource in(path);
    if (!in.isOpen()) {
        out.error = "cannot open " + path;
        return;
    }
    auto fail = [&](const std::string& why) {
        // The race being read is not yet in the list, hence the + 1.
        out.error = why + " (race " + std::to_string(out.races.size() + 1) + " of " + path + ")";
    };
    for (;;) {
        auto line = in.next();
        if (!line || line->empty()) return;
        showcaseRace r;
        r.jumpsFile = jumpsOnly;
        if (!in.intField(r.month) || !in.intField(r.day)) return fail("bad date line");
        // Anything after month and day on the date line marks the race as a feature; what it says
        // does not matter.
        r.feature = in.textField().has_value();
        r.dayOfYear = dayOfYear(r.month, r.day);
        if (r.dayOfYear == 0) return fail("impossible date");
        if (!in.next() || !in.intField(r.distance)) return fail("bad conditions line");
        // The order of these two reads is the order on the line: distance, type, age group, and
        // then perhaps a sex group.
        auto type = in.textField();
        auto age = in.textField();
        if (!type || (r.raceType = raceTypeCode(*type)) == 0) return fail("bad race type");
        if (!age || !validAgeToken(*age)) return fail("bad age group");
        r.ageToken = *age;
        if (auto sex = in.textField()) {
            if (!validSexToken(*sex)) return fail("bad sex group");
            r.sexToken = *sex;
        }
        if (in.textField()) return fail("extra fields on the conditions line");
        auto prize = in.next();
        if (!prize || !isNumberLine(*prize)) return fail("bad prize line");
        r.prize = decimalValue(prize->c_str());
        auto course = in.next();
        if (!course) return fail("no course line");
        if (!course->empty() && (*course)[0] == '_') {
            // The first field is the mark that opens a qualifier line and is dropped; the rest are
            // race names. The course then has a line of its own, taken whole, while without
            // qualifiers it is the first field of the present line.
            in.textField();
            while (auto q = in.textField()) {
                r.qualifierNames.push_back(*q);
                // Only races already read can be found, so a qualifier has to come earlier in the
                // files. Its number counts from 1; a name without a match stays in qualifierNames
                // and gets no number.
                for (std::size_t j = 0; j < out.races.size(); ++j) {
                    if (sameName(out.races[j].name, *q)) {
                        r.qualifiers.push_back(static_cast<int>(j) + 1);
                        break;
                    }
                }
            }
            course = in.next();
            if (!course) return fail("no course line");
            r.courseName = *course;
        } else {
            r.courseName = in.cleanField().value_or("");
        }
        // Races from a jumps file look only among the jumps venues; a course name ending in "2"
        // also sets secondLayout.
        r.course = courses.find(r.courseName, jumpsOnly, r.secondLayout);
        if (r.course == 0) return fail("no course named " + r.courseName);
        auto name = in.next();
        if (!name || name->empty()) return fail("no race name");
        r.name = *name;
        out.races.push_back(r);
    }
}

}  // namespace world_data
