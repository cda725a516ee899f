/*
 * Turns the text data files for tipsters and showcase races into world objects, creates the
 * bookmaker, and holds the token parsers the race records use. showcaseRacesInit clears a region's
 * block and lets readShowcaseFile add races one by one, numbered in file order. Each race is
 * matched to a course by name, so loadCourses must have filled the region's row first. Qualifiers
 * are looked up by name among races already added, which makes the order of the file matter.
 */
#include "season/feature_loaders.h"

#include <strings.h>

#include <cstring>

#include "season/course_loader.h"
#include "util/names.h"
#include "util/text_format.h"
#include "world/bookmaker.h"
#include "world/course.h"
#include "world/data_file_reader.h"
#include "world/fatal_error.h"
#include "world/game_options.h"
#include "world/game_world.h"
#include "world/racing_rules.h"
#include "world/showcase_race_table.h"
#include "world/tipster.h"

int parseRaceType(const char* token) {
    return token != nullptr ? racingRules::raceTypeFromToken(token) : 0;
}

// Matches the whole token in either case and answers false, leaving flags alone, for null or an
// unknown one. The flags stand for ages two, three, four, and five and over, so 3UP gives 0, 1, 1,
// 1.
bool parseAgeGroup(const char* token, std::uint8_t flags[4]) {
    struct ageGroup {
        const char* token;
        std::uint8_t flags[4];
    };
    static const ageGroup groups[] = {
        {"2", {1, 0, 0, 0}},   {"3", {0, 1, 0, 0}},   {"2UP", {1, 1, 1, 1}}, {"O", {1, 1, 1, 1}},
        {"3UP", {0, 1, 1, 1}}, {"4UP", {0, 0, 1, 1}}, {"5UP", {0, 0, 0, 1}},
    };
    if (token == nullptr) return false;
    for (const ageGroup& g : groups) {
        if (strcasecmp(token, g.token) != 0) continue;
        std::memcpy(flags, g.flags, 4);
        return true;
    }
    return false;
}

// Same contract as parseAgeGroup with five flags: CG sets the first three, F the fourth, and FM
// the fourth and fifth.
bool parseSexGroup(const char* token, std::uint8_t flags[5]) {
    struct sexGroup {
        const char* token;
        std::uint8_t flags[5];
    };
    static const sexGroup groups[] = {
        {"F", {0, 0, 0, 1, 0}},  {"C", {1, 0, 0, 0, 0}},  {"CG", {1, 1, 1, 0, 0}},
        {"CF", {1, 0, 0, 1, 0}}, {"FM", {0, 0, 0, 1, 1}},
    };
    if (token == nullptr) return false;
    for (const sexGroup& g : groups) {
        if (strcasecmp(token, g.token) != 0) continue;
        std::memcpy(flags, g.flags, 5);
        return true;
    }
    return false;
}

void tipsterInit() {
    static const char* const languages[4] = {"uk", "uk", "fr", "ge"};
    // A text mode outside 1 to 3 is read as 1, so entry 0 of the languages is never used.
    const int mode = theGameOptions.textMode >= 1 && theGameOptions.textMode <= 3
                         ? theGameOptions.textMode
                         : 1;
    char path[30];
    formatText30(path, ".\\data\\%i\\tipsters_%s.dat", theWorld.schedule, languages[mode]);
    dataFileReader reader(mode == 1);
    if (!reader.open(path, "rb")) fatalErrorText("Fatal: Can't open data file:", path);
    char name[dataFileReader::lineBufferSize];
    char column[dataFileReader::lineBufferSize];
    for (int i = 1; i <= 5; ++i) {
        if (!reader.readLine(name, true))
            fatalErrorRef("Fatal: Can't get valid tipster name. Ref: ", i);
        // A missing number or column line leaves 0 or an empty text.
        int style = 0;
        int skill = 0;
        if (!reader.readIntLine(style)) style = 0;
        if (!reader.readIntLine(skill)) skill = 0;
        if (!reader.readLine(column, true)) column[0] = '\0';
        normaliseName(name);
        auto* t = new gc::tipster(name, column, style, skill);
        theWorld.tipsters[static_cast<std::size_t>(i)] = t;
        if (!t->setName(name)) fatalError("tipsterInit::tipster name too long");
    }
}

void createBookmaker() {
    auto* bob = new gc::bookmaker();
    theWorld.pBookmaker = bob;
    bob->setName("Bob the Bookie");
    bob->setDecimalOdds(theGameOptions.decimalOdds);
}

namespace {

// Reads the races of one showcases file into the region's block; race numbers
// continue from raceNumber.
void readShowcaseFile(dataFileReader& reader, int region, bool jumpsOnly, int& raceNumber) {
    char field[dataFileReader::currentLineSize];
    char text[dataFileReader::lineBufferSize];
    for (;;) {
        const int i = raceNumber;
        // Entry 0 is the count and the race numbers follow: races 3 and 7 give 2, 3, 7. Numbers
        // beyond the block's room are dropped.
        std::int32_t qualifiers[showcaseRaceTable::qualifierBlock] = {};
        const char* line = reader.nextLine();
        if (line == nullptr || line[0] == '\0') return;
        int month = 0;
        int dayOfMonth = 0;
        if (!reader.nextIntField(month))
            fatalErrorRef("Fatal: Can't get valid showcaseRacesInit::month line. Race no: ", i);
        if (!reader.nextIntField(dayOfMonth))
            fatalErrorRef("Fatal: Can't get valid showcaseRacesInit::day line. Race no: ", i);
        // A further field on the line marks a feature race; its text is not looked at.
        const std::uint8_t feature = reader.nextTextField(field, sizeof field, false) ? 1 : 0;

        reader.nextLine();
        int distance = 0;
        if (!reader.nextIntField(distance))
            fatalErrorRef("Fatal: Can't get valid showcaseRacesInit::dist line. Race no: ", i);
        if (!reader.nextTextField(field, sizeof field, false))
            fatalErrorRef("Fatal: Can't get valid showcaseRacesInit::racetype line. Race no: ", i);
        const int type = parseRaceType(field);
        if (type == 0) fatalErrorText("Fatal: Can't convert raceType: ", field);
        std::uint8_t ageFlags[4] = {};
        if (!reader.nextTextField(field, sizeof field, false))
            fatalErrorRef("Fatal: Can't get valid showcaseRacesInit::age group line. Race no: ", i);
        if (!parseAgeGroup(field, ageFlags)) fatalErrorText("Fatal: Can't convert age string: ", field);
        // A missing sex group leaves the race open to all, but one that is present must be known.
        std::uint8_t sexFlags[5] = {1, 1, 1, 1, 1};
        if (reader.nextTextField(field, sizeof field, false) && !parseSexGroup(field, sexFlags))
            fatalErrorText("Fatal: Can't convert age string: ", field);

        reader.nextLine();
        int prize = 0;
        if (!reader.nextIntField(prize))
            fatalErrorRef("Fatal: Can't get valid showcaseRacesInit::age group line. prizeMoney: ", i);

        char courseName[dataFileReader::lineBufferSize];
        line = reader.nextLine();
        if (line != nullptr && line[0] == '_') {
            reader.nextTextField(field, sizeof field, false);
            while (reader.nextTextField(field, sizeof field, false)) {
                if (field[0] == '\0') break;
                // Only lower numbers are searched, as this race is not in the table yet. The first
                // of equal names wins and a name not found is ignored.
                for (int j = 1; j < i; ++j) {
                    const char* earlier =
                        theWorld.showcaseRaces.raceName(j, region);
                    if (earlier != nullptr && strcasecmp(earlier, field) == 0) {
                        if (qualifiers[0] < showcaseRaceTable::qualifierBlock - 1)
                            qualifiers[++qualifiers[0]] = j;
                        break;
                    }
                }
            }
            // After a qualifier line the course name is on the next line; otherwise it is on the
            // line already in hand and is taken from its fields.
            if (!reader.readLine(courseName, true))
                fatalErrorRef("Fatal: Can't get valid showcaseRacesInit::age group line. courseDesc: ", i);
        } else {
            if (line == nullptr || !reader.nextTextField(courseName, sizeof courseName, true))
                fatalErrorRef("Fatal: Can't get valid showcaseRacesInit::age group line. courseDesc: ", i);
        }
        std::uint8_t layout = 0;
        const int courseId = findCourseByName(courseName, layout, jumpsOnly, region);
        if (courseId == 0) fatalErrorRef("Fatal: Can't match racecourse string.  race: ", i);

        if (!reader.readLine(text, true))
            fatalErrorRef("Fatal: Can't get valid showcaseRacesInit::age group line. raceDesc: ", i);
        // The current schedule's courses are in row 0, the same choice as in findCourseByName,
        // whose answer is used as the slot.
        const std::size_t rowIndex = region == theWorld.schedule ? 0 : static_cast<std::size_t>(region);
        const course* c = theWorld.courses[rowIndex][static_cast<std::size_t>(courseId)];
        const int number = c != nullptr && c->isForeign() ? 1 : 3;
        if (!addShowcaseRace(region, text, type, distance, ageFlags, sexFlags, prize, feature,
                             qualifiers, courseId, layout, racingRules::dayOfYear(month, dayOfMonth),
                             1, number))
            fatalErrorText("Fatal: Can't addShowcaseRace. raceDesc: ", text);
        raceNumber += 1;
    }
}

}  // namespace

void showcaseRacesInit(int region) {
    theWorld.showcaseRaces.clearRegion(region);
    char path[30];
    formatText30(path, ".\\data\\%i\\showcases.dat", region);
    dataFileReader reader(true);
    if (!reader.open(path, "rb")) fatalErrorText("Fatal: Can't open data file:", path);
    int raceNumber = 1;
    readShowcaseFile(reader, region, false, raceNumber);
    // The jumps file adds to the same block with continuing numbers, so its races can name ones
    // from the first file as qualifiers. It is optional: failing to open it is no error.
    if (region == 1 && theWorld.jumpsRacing == 1) {
        formatText30(path, ".\\data\\%i\\showcasesj.dat", theWorld.schedule);
        if (reader.open(path, "rb")) readShowcaseFile(reader, region, true, raceNumber);
    }
}
