/*
 * Generates the text of a schedule's data files in memory and writes it beneath a folder the test
 * picks. The generator functions return whole file contents as CR LF lines, and completeWorld
 * gathers them into one dataSet keyed by relative path, so a test can swap an entry before write
 * puts the set on disk. worldFolder then makes that folder current and redirects the user folder,
 * and chooseSchedule sets the world's globals; both belong before the world is initialised. Names
 * carry their running number, so a misplaced record can be traced to its source.
 */
#include "world_fixture.h"

#include <fstream>

#include "world/game_options.h"
#include "world/game_world.h"

namespace fixture {

std::string lines(std::initializer_list<std::string> items) {
    std::string text;
    for (const std::string& item : items) text += item + "\r\n";
    return text;
}

namespace {
void add(std::string& text, const std::string& line) { text += line + "\r\n"; }

// Nationality words giving codes 1..8 under each schedule.
const char* const foreignWords[4][8] = {
    {},
    {"france", "australia", "usa", "dubai", "ireland", "germany", "canada", "japan"},
    {"france", "australia", "uk", "dubai", "ireland", "germany", "canada", "japan"},
    {"france", "usa", "uk", "dubai", "ireland", "hk", "germany", "japan"},
};
}  // namespace

void dataSet::write(const std::filesystem::path& folder) const {
    for (const auto& [name, contents] : files) {
        const std::filesystem::path path = folder / name;
        // Several entries share a parent folder; create_directories accepts one that already
        // exists.
        std::filesystem::create_directories(path.parent_path());
        // Binary mode keeps the CR LF pairs as built, where text mode on some platforms would
        // expand the LF again. Truncation lets a second write replace an earlier set.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << contents;
    }
}

std::string stablesFile() {
    std::string text;
    add(text, "NAT:primary (home yards)");
    // A yard takes two lines, name and then address, so 146 yards give 292 lines after the
    // heading.
    for (int i = 1; i <= 146; ++i) {
        add(text, "yard number " + std::to_string(i));
        add(text, std::to_string(i) + " Stable Lane, Newtown");
    }
    return text;
}

// The schedule must be 1 to 3: row 0 of foreignWords holds null pointers and exists so that the
// schedule number can index directly.
std::string trainersFile(int schedule, int firstJumps) {
    std::string text;
    add(text, "NAT:primary");
    for (int i = 1; i <= 140; ++i) {
        // The numbering starts at 1, so a firstJumps of 0 matches no trainer and leaves the
        // section line out.
        if (i == firstJumps) add(text, "_jumps");
        // A nationality line opens each group of five from trainer 101 on. Trainer 136 opens the
        // last group with word (136 - 101) / 5 = 7, the end of the row.
        if (i > 100 && (i - 101) % 5 == 0)
            add(text, std::string("NAT:") + foreignWords[schedule][(i - 101) / 5]);
        add(text, "trainer number " + std::to_string(i));
    }
    return text;
}

std::string jockeysFile(int schedule, int firstJumps) {
    std::string text;
    add(text, "NAT:primary");
    for (int i = 1; i <= 245; ++i) {
        if (i == firstJumps) add(text, "_j (jumps jockeys)");
        // Groups of three start at jockey 221. Jockey 245 gives (245 - 221) / 3 = 8, one past the
        // row, so the remainder wraps it to the first word.
        if (i > 220 && (i - 221) % 3 == 0)
            add(text, std::string("NAT:") + foreignWords[schedule][((i - 221) / 3) % 8]);
        add(text, "jockey number " + std::to_string(i));
        // Riders in the jumps section have a name line alone; the others add a line of two
        // numbers, such as "8,1" for jockey 1.
        const bool jumps = i >= firstJumps && i <= 220;
        if (!jumps) add(text, std::to_string(7 + i % 3) + "," + std::to_string(i % 14));
    }
    return text;
}

std::string horsesFile() {
    std::string text;
    // The heading states how many names follow, so it has to change together with the loop's
    // bound.
    add(text, "10326");
    for (int k = 1; k <= 10326; ++k) add(text, "horse name " + std::to_string(k));
    return text;
}

namespace {
std::string letter(int i) { return std::string(1, static_cast<char>('A' + i - 1)); }

void addCourse(std::string& text, const std::string& name, int country, int surface,
               const std::string& smLine, const std::string& description) {
    add(text, name);
    add(text, std::to_string(country));
    add(text, std::to_string(surface));
    add(text, smLine);
    add(text, description);
}
}  // namespace

// B under _D and Jumps A under _H repeat earlier names. That leaves 22 + 1 + 4 = 27 distinct names
// in 29 blocks, and 27 is the course count the world test expects.
std::string coursesFile(int region) {
    std::string text;
    const std::string prefix = "Region " + std::to_string(region) + " Vale ";
    for (int i = 1; i <= 22; ++i)
        addCourse(text, prefix + letter(i), 0, i == 4 ? 2 : 1, i % 2 ? "RH580" : "LL000",
                  "GS,1,S3");
    add(text, "_F (courses abroad)");
    addCourse(text, prefix + "Abroad", 1, 1, "RL690", "G,2");
    add(text, "_D");
    addCourse(text, prefix + "B", 0, 2, "R0000", "F,1");
    add(text, "_J");
    for (int i = 1; i <= 4; ++i)
        addCourse(text, prefix + "Jumps " + letter(i), 0, 1, "L0000", "U,1,E,V");
    add(text, "_H");
    addCourse(text, prefix + "Jumps A", 0, 1, "L0000", "U,1,S");
    return text;
}

std::string tipstersFile() {
    std::string text;
    for (int i = 1; i <= 5; ++i) {
        add(text, "tipster number " + std::to_string(i));
        add(text, std::to_string(i % 3 + 1));
        add(text, std::to_string(i));
        add(text, "The Daily Column " + std::to_string(i));
    }
    return text;
}

// The prefix must stay equal to the one in coursesFile, or venues A and Abroad would no longer
// name courses of this region.
std::string showcasesFile(int region) {
    const std::string prefix = "Region " + std::to_string(region) + " Vale ";
    std::string text;
    add(text, "6,15");
    add(text, "12,G1,3UP");
    add(text, "100000");
    add(text, prefix + "A");
    add(text, "Summer Cup");
    add(text, "7,1,feature");
    add(text, "8,L,2,F");
    add(text, "20000");
    add(text, "_,Summer Cup");
    add(text, prefix + "B2");
    add(text, "Fillies Stakes");
    add(text, "9,9");
    add(text, "10,100,O");
    add(text, "30000");
    add(text, prefix + "Abroad");
    add(text, "Overseas Handicap");
    return text;
}

// Holds a single race, and its venue is fixed to region 1 because completeWorld writes this file
// for schedule 1 alone. "No Such Race" matches no title in the fixture's race files.
std::string jumpsShowcasesFile() {
    std::string text;
    add(text, "3,10");
    add(text, "24,G1H,5UP,CG");
    add(text, "150000");
    add(text, "_,Summer Cup,No Such Race");
    add(text, "Region 1 Vale Jumps B");
    add(text, "Winter Chase");
    return text;
}

std::string gameTextsFile() {
    std::string text;
    for (int n = 0; n < 1083; ++n) add(text, "text " + std::to_string(n));
    return text;
}

dataSet completeWorld() {
    dataSet set;
    for (int s = 1; s <= 3; ++s) {
        const std::string folder = "data/" + std::to_string(s) + "/";
        set.files[folder + "stables.dat"] = stablesFile();
        set.files[folder + "trainers.dat"] = trainersFile(s, 0);
        set.files[folder + "jockeys.dat"] = jockeysFile(s);
        set.files[folder + "horses.dat"] = horsesFile();
        set.files[folder + "courses.dat"] = coursesFile(s);
        set.files[folder + "showcases.dat"] = showcasesFile(s);
        for (const char* language : {"uk", "fr", "ge"})
            set.files[folder + "tipsters_" + language + ".dat"] = tipstersFile();
        set.files["data/translat_" + std::to_string(s) + ".dat"] = gameTextsFile();
    }
    set.files["data/1/trainers_j.dat"] = trainersFile(1, 61);
    set.files["data/1/showcasesj.dat"] = jumpsShowcasesFile();
    return set;
}

// The old directory is saved in the initialiser, before the body changes it. Pass an absolute
// folder, since it is used again after it has become the current one.
worldFolder::worldFolder(const std::filesystem::path& folder)
    : previous(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
    for (int s = 1; s <= 3; ++s)
        std::filesystem::create_directories(folder / "user" / "data" / std::to_string(s) /
                                            "edited names");
    theGameOptions.setUserFolder((folder / "user").string().append("/").c_str());
}

// The error_code overload keeps the destructor from throwing. The user folder set in
// theGameOptions stays as it is.
worldFolder::~worldFolder() {
    std::error_code error;
    std::filesystem::current_path(previous, error);
}

void chooseSchedule(int schedule, int jumps) {
    theWorld.schedule = schedule;
    theWorld.jumpsRacing = jumps;
}

}  // namespace fixture
