/*
 * Loads stables, trainers and jockeys from the schedule's data files and adds human players with
 * their first horses. Trainer and jockey files are parsed completely into plain entries before a
 * game object is touched, so a faulty user copy can be dropped in favour of the shipped file. The
 * order of calls matters: stableInit comes before trainerInit, which links each trainer to a
 * stable, and trainerInit before jockeyinit, which picks retainers and masters from the trainers.
 * sm_addPlayer needs all the trainers in place and horses in their stables.
 */
#include "season/people_loaders.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "season/name_store.h"
#include "season/nationality.h"
#include "util/file_bytes.h"
#include "util/host_path.h"
#include "util/names.h"
#include "util/random.h"
#include "util/text_format.h"
#include "world/data_file_reader.h"
#include "world/fatal_error.h"
#include "world/game_options.h"
#include "world/game_world.h"
#include "world/horse.h"
#include "world/jockey.h"
#include "world/racing_rules.h"
#include "world/season_table.h"
#include "world/stable.h"
#include "world/trainer.h"

namespace {

// One stable for each of the 140 trainers and six more, 141 to 146, for the players.
constexpr int stableCount = 146;
constexpr int trainerCount = 140;
constexpr int jockeyCount = 245;
// Equal to what parseNationality returns for a line that is no country line. Being above 8, it
// also makes the parsers reject an entry that comes before the first country line.
constexpr int noNationality = 9;
constexpr std::size_t maxName = 30;

// Why a names file could not be read: the message and, when it names an
// entry, the entry's number.
struct loadFault {
    const char* message = nullptr;
    int ref = 0;
    bool withRef = false;

    // True means a fault, so a parser reports success by returning an empty loadFault.
    explicit operator bool() const { return message != nullptr; }
    [[noreturn]] void raise() const {
        if (withRef) fatalErrorRef(message, ref);
        fatalError(message);
    }
};

loadFault faultRef(const char* message, int ref) { return {message, ref, true}; }
loadFault fault(const char* message) { return {message, 0, false}; }

// Reads cleaned lines of a names file, keeping every line it hands out so a
// plain copy of the consumed lines can be written afterwards.
class nameFileLines {
public:
    // Only a reference is kept, so the reader must outlive this object.
    explicit nameFileLines(dataFileReader& source) : reader(source) {}

    bool next(std::string& text) {
        char buf[dataFileReader::lineBufferSize];
        if (!reader.readLine(buf, true)) return false;
        text = buf;
        consumed.push_back(text);
        return true;
    }
    // The next line as the reader's current line, for its comma fields.
    bool nextFields() {
        char* line = reader.nextLine();
        if (line == nullptr) return false;
        // The whole line is stored before its fields are taken, so the copy gets it complete.
        consumed.push_back(line);
        return true;
    }
    dataFileReader& fields() { return reader; }
    const std::vector<std::string>& lines() const { return consumed; }

private:
    dataFileReader& reader;
    std::vector<std::string> consumed;
};

std::string normalised(const std::string& text) {
    // normaliseName edits a C string in place, so it is given a writable buffer with its own
    // terminator.
    std::vector<char> buf(text.begin(), text.end());
    buf.push_back('\0');
    normaliseName(buf.data());
    return buf.data();
}

struct trainerEntry {
    std::string name;
    int nationality = noNationality;
    std::uint8_t flat = 1;
};

struct trainerFile {
    std::vector<trainerEntry> entries;
    // Stays 0 when the file has no "_jumps" line.
    int firstJumpsTrainer = 0;
};

// Marker lines do not use up a trainer number, and their effect lasts until another marker changes
// it. If "_jumps" comes before trainer 101, firstJumpsTrainer is 101, and he and those after him
// get flat 0 until the next country line sets it back to 1. At one entry "_jumps" is looked for
// first and the country line second, so a country line right after "_jumps" brings flat back to 1.
loadFault parseTrainers(nameFileLines& in, trainerFile& out) {
    int nationality = noNationality;
    std::uint8_t flat = 1;
    std::string line;
    for (int i = 1; i <= trainerCount; ++i) {
        if (!in.next(line)) return faultRef("Fatal: Can't get valid trainer name/NAT. Ref: ", i);
        if (strcasecmp(line.c_str(), "_jumps") == 0) {
            out.firstJumpsTrainer = i;
            flat = 0;
            if (!in.next(line)) return faultRef("Fatal: Can't get valid trainer name/NAT. Ref: ", i);
        }
        const int code = parseNationality(line.c_str());
        if (code != noNationality) {
            nationality = code;
            flat = 1;
            if (!in.next(line)) return faultRef("Fatal: Can't get valid trainer name. Ref: ", i);
        }
        trainerEntry entry;
        entry.name = normalised(line);
        if (entry.name.size() > maxName) return fault("trainerInit::trainer name too long");
        if (nationality > 8) return fault("initialiseForeignGameObjects::can't set trainer nationality");
        entry.nationality = nationality;
        entry.flat = flat;
        out.entries.push_back(std::move(entry));
    }
    return {};
}

struct jockeyEntry {
    std::string name;
    int nationality = noNationality;
    bool jumps = false;
    int stone = 0;
    int pounds = 0;
};

// The generated riding weight of jumps jockey i.
void jumpsWeight(int i, int& stone, int& pounds) {
    // The test for 10 comes first, so jockey 60, divisible by both, gets 8 stone. Jockey 10 starts
    // at 8 stone 1 and is raised to 8 stone 7; jockey 12 starts at 10 stone 3 and is cut to 10
    // stone 1. Pounds stay within 0 to 13, so these weights pass the check in parseJockeys.
    stone = i % 10 == 0 ? 8 : (i % 12 == 0 ? 10 : 9);
    pounds = (i + 5) % 14;
    if (stone == 8 && pounds < 8) pounds += 6;
    if (stone == 10) pounds /= 2;
}

// Works like parseTrainers, with markers that carry over to the following names. A jockey outside
// the jumps section has a second line with his weight; a jumps jockey has only a name, and his
// weight comes from his number.
loadFault parseJockeys(nameFileLines& in, std::vector<jockeyEntry>& out) {
    int nationality = noNationality;
    bool jumps = false;
    std::string line;
    for (int i = 1; i <= jockeyCount; ++i) {
        if (!in.next(line)) return faultRef("Fatal: Can't get valid jockey name/NAT. Ref: ", i);
        // Only the first two characters count, so any line starting with "_j" opens the jumps
        // section.
        if (line.compare(0, 2, "_j") == 0) {
            jumps = true;
            if (!in.next(line)) return faultRef("Fatal: Can't get valid jockey name/NAT. Ref: ", i);
        }
        const int code = parseNationality(line.c_str());
        if (code != noNationality) {
            nationality = code;
            jumps = false;
            if (!in.next(line)) return faultRef("Fatal: Can't get valid jockey name. Ref: ", i);
        }
        jockeyEntry entry;
        entry.name = normalised(line);
        if (entry.name.size() > maxName) return fault("jockeyinit::jockey name too long");
        entry.jumps = jumps;
        if (jumps) {
            jumpsWeight(i, entry.stone, entry.pounds);
        } else {
            // Stone and pounds stand on one line: nextFields moves to it, and both nextIntField
            // calls read from it in turn.
            if (!in.nextFields() || !in.fields().nextIntField(entry.stone))
                return faultRef("Fatal: Can't get valid jockey stone. Ref: ", i);
            if (!in.fields().nextIntField(entry.pounds))
                return faultRef("Fatal: Can't get valid jockey lbs. Ref: ", i);
        }
        // A stone has 14 pounds, so 13 is the most that can be left over.
        if (entry.stone < 4 || entry.stone > 13 || entry.pounds < 0 || entry.pounds > 13)
            return fault("initialiseForeignGameObjects::can't set jockey weight");
        if (nationality > 8) return fault("initialiseForeignGameObjects::can't set jockey nationality");
        entry.nationality = nationality;
        out.push_back(std::move(entry));
    }
    return {};
}

std::string userNamesPath(const char* file) {
    char path[300];
    formatTextBounded(path, sizeof path, "data\\%i\\edited names\\%s", theWorld.schedule, file);
    // The folder is joined on as it stands, with no separator added. The schedule number in the
    // path gives each schedule its own edited names.
    return std::string(theGameOptions.userFolder) + path;
}

// The consumed lines, CR LF ended as the shipped files are. A copy that
// cannot be written is simply made again on a later load.
void writeNamesCopy(const std::string& copyPath, const std::vector<std::string>& lines) {
    // The lines include the country, section and weight lines, so the same parser can read the
    // copy back.
    std::vector<std::uint8_t> bytes;
    for (const std::string& line : lines) {
        bytes.insert(bytes.end(), line.begin(), line.end());
        bytes.push_back('\r');
        bytes.push_back('\n');
    }
    writeFileReplacing(hostPath(copyPath.c_str()), bytes);
}

// Reads a names file: the user's copy when it is present and sound, else the
// shipped file (whose faults are fatal), leaving a copy of it behind.
template <typename Result, typename Parser>
void readNamesFile(const std::string& copyPath, const char* dataPath, Result& result,
                   Parser parse) {
    dataFileReader copy(false);
    if (copy.open(copyPath.c_str(), "rb")) {
        nameFileLines lines(copy);
        // The copy is parsed into a separate result. A fault halfway through then leaves no
        // entries behind in the caller's result, to which the shipped file's entries are added.
        Result fromCopy{};
        const loadFault problem = parse(lines, fromCopy);
        if (!problem) {
            result = std::move(fromCopy);
            return;
        }
        std::fprintf(stderr, "Edited names file %s not used: %s%s\n", copyPath.c_str(),
                     problem.message, problem.withRef ? std::to_string(problem.ref).c_str() : "");
    }
    dataFileReader shipped(true);
    if (!shipped.open(dataPath, "rb")) fatalErrorText("Fatal: Can't open data file:", dataPath);
    nameFileLines lines(shipped);
    const loadFault problem = parse(lines, result);
    // raise does not return, so past this point the result is complete.
    if (problem) problem.raise();
    // A user copy that exists but was turned down is left as it is, so the user's edits are not
    // overwritten.
    if (!std::filesystem::exists(hostPath(copyPath.c_str()))) writeNamesCopy(copyPath, lines.lines());
}

}  // namespace

void stableInit() {
    char path[30];
    formatText30(path, ".\\data\\%i\\stables.dat", theWorld.schedule);
    dataFileReader reader(true);
    if (!reader.open(path, "rb")) fatalErrorText("Fatal: Can't open data file:", path);
    int nationality = noNationality;
    char name[dataFileReader::lineBufferSize];
    char address[dataFileReader::lineBufferSize];
    for (int i = 1; i <= stableCount; ++i) {
        if (!reader.readLine(name, true))
            fatalErrorRef("Fatal: Can't get valid stables name. Ref: ", i);
        const int code = parseNationality(name);
        // A country line holds for all the stables after it until the next one, and the name is
        // then on the line below.
        if (code != noNationality) {
            nationality = code;
            if (!reader.readLine(name, true))
                fatalErrorRef("Fatal: Can't get valid stable name. Ref: ", i);
        }
        normaliseName(name);
        if (!reader.readLine(address, true))
            fatalErrorRef("Fatal: Can't get valid stables address. Ref: ", i);
        stable* yard = new stable(name, address, i, i);
        theWorld.stables[static_cast<std::size_t>(i)] = yard;
        if (!yard->setNationality(nationality))
            fatalError("initialiseForeignGameObjects::can't set STABLE nationality");
    }
}

void trainerInit() {
    const bool jumpsFile = theWorld.schedule == 1 && theWorld.jumpsRacing == 1;
    char dataPath[30];
    formatText30(dataPath, jumpsFile ? ".\\data\\%i\\trainers_j.dat" : ".\\data\\%i\\trainers.dat",
                 theWorld.schedule);
    const std::string copyPath = userNamesPath(jumpsFile ? "trainers_j.txt" : "trainers.txt");
    trainerFile file;
    readNamesFile(copyPath, dataPath, file, parseTrainers);

    std::vector<gc::trainer*>& table = theWorld.trainers;
    // A table that already has rows keeps its trainer objects, which only get new names,
    // nationalities and stables. Pointers to them held elsewhere stay good. It must then already
    // reach row 140.
    const bool reuse = !table.empty();
    if (!reuse) {
        gc::trainer* blank = gc::trainer::makeComputer(0).release();
        // Row 0 is a nameless filler, so that trainer i stands at index i.
        table.push_back(blank);
        if (!blank->setName("")) fatalError("trainerinit::cant set trainers name");
    }
    if (currentScheduleIndex() != 0)
        theSeasonTable.firstJumpsTrainer[currentScheduleIndex()] = file.firstJumpsTrainer;
    for (int i = 1; i <= trainerCount; ++i) {
        // The entries count from 0 and the trainers from 1.
        const trainerEntry& entry = file.entries[static_cast<std::size_t>(i - 1)];
        if (!reuse) table.push_back(gc::trainer::makeComputer(i).release());
        gc::trainer* t = table[static_cast<std::size_t>(i)];
        if (!t->setName(entry.name.c_str())) fatalError("trainerInit::trainer name too long");
        if (!t->setTrainerNationality(entry.nationality))
            fatalError("initialiseForeignGameObjects::can't set trainer nationality");
        if (!t->setStable(theWorld.stables[static_cast<std::size_t>(i)], t))
            fatalError("trainerinit::cant allocate trainers stables");
        t->setFlatTrainer(entry.flat);
    }
}

gc::trainer* pickApprenticeMaster() {
    // Bounded: a world whose first hundred trainers all have apprentices
    // (an edited jockeys copy can hold that many) cannot take another.
    for (int tries = 0; tries < 10000; ++tries) {
        // Lower numbers are favoured: two draws in three come from trainers 1 to 50 and the third
        // from 1 to 100, so about five in six fall in the first fifty.
        int t = randomInt(50) + 1;
        if (randomInt(3) == 0) t = randomInt(100) + 1;
        gc::trainer* candidate = theWorld.trainers[static_cast<std::size_t>(t)];
        if (candidate->apprenticeJockey() == nullptr) return candidate;
    }
    // The caller takes null as "no master" and still keeps the apprentice.
    return nullptr;
}

void jockeyinit() {
    char dataPath[30];
    formatText30(dataPath, ".\\data\\%i\\jockeys.dat", theWorld.schedule);
    std::vector<jockeyEntry> entries;
    readNamesFile(userNamesPath("jockeys.txt"), dataPath, entries, parseJockeys);

    gc::jockey* blank = new gc::jockey(0, false);
    theWorld.jockeys[0] = blank;
    if (!blank->setName("")) fatalError("jockeyinit::cant set joks name");
    for (int i = 1; i <= jockeyCount; ++i) {
        const jockeyEntry& entry = entries[static_cast<std::size_t>(i - 1)];
        gc::jockey* j = new gc::jockey(i, entry.jumps);
        theWorld.jockeys[static_cast<std::size_t>(i)] = j;
        if (!j->setName(entry.name.c_str())) fatalError("jockeyinit::jockey name too long");
        if (!j->setJockeyWeight(entry.stone, entry.pounds))
            fatalError("initialiseForeignGameObjects::can't set jockey weight");
        if (!j->setJockeyNationality(entry.nationality))
            fatalError("initialiseForeignGameObjects::can't set jockey nationality");
        // About one in five of jockeys 1 to 59 looks for a retainer, with at most five attempts.
        // The jockey's side of the link is set only once the trainer has accepted him, so the two
        // sides agree.
        if (i < 60 && randomInt(5) == 0) {
            for (int tries = 0; tries < 5; ++tries) {
                gc::trainer* t = theWorld.trainers[static_cast<std::size_t>(randomInt(100) + 1)];
                if (t->setRetainedJockey(j)) {
                    j->setRetainer(t);
                    break;
                }
            }
        }
        // Apprentices come from the jockeys above 100 who have nationality 0 and are not in the
        // jumps section. Four in five of them look for a master; the others start without one.
        if (i > 100 && entry.nationality == 0 && !entry.jumps) {
            j->makeApprentice();
            gc::trainer* master = randomInt(5) != 0 ? pickApprenticeMaster() : nullptr;
            if (master != nullptr)
                master->setApprenticeJockey(j);
            else
                j->setMaster(nullptr);
        }
    }
    theWorld.jockeys[30]->setSpecialisation(1);
    if (whoFlag != 0) theWorld.jockeys[1]->applySpecialPreset();
}

bool sm_addPlayer(const char* name, int age, std::int32_t startingMoney, int startingHorses,
                  std::uint8_t qualityRule) {
    // Stables 141 to 146 allow six players and no more.
    if (theWorld.playerCount >= 6) return false;
    theWorld.playerCount += 1;
    const int p = theWorld.playerCount;
    gc::trainer* player = gc::trainer::makePlayer(startingMoney).release();
    // The computer trainers must already fill rows 0 to 140: the first player then lands in row
    // 141, the same number as his id and stable.
    theWorld.trainers.push_back(player);
    if (!player->setName(name)) fatalError("sm_addPlayer::trainer name too long");
    player->setAge(age);
    player->id = trainerCount + p;
    if (!player->setStable(theWorld.stables[static_cast<std::size_t>(trainerCount + p)], player))
        fatalError("trainerinit::cant allocate players stables");

    // Rule 3 takes only quality 1, rule 2 everything but 3, rule 1 everything but 1, and any other
    // rule takes all horses.
    auto qualityPasses = [qualityRule](int quality) {
        switch (qualityRule) {
            case 3: return quality == 1;
            case 2: return quality != 3;
            case 1: return quality != 1;
            default: return true;
        }
    };
    int wantedAge = 3;
    for (int k = 1; k <= startingHorses; ++k) {
        // A horse taken from its trainer must have a box to go to.
        if (player->isStableFull()) break;
        gc::trainer* seller = nullptr;
        gc::horse* h = nullptr;
        int slot = 0;
        int tries = 0;
        do {
            // Bounded: a world without a horse of the wanted age and quality
            // cannot give one.
            if (++tries > 100000) fatalError("sm_addPlayer: no starting horse found");
            seller = racingRules::randomTrainerFor(nullptr);
            // pickRandomHorse also sets slot, which takeHorseAt needs below. A seller without a
            // suitable horse just costs one try.
            h = seller != nullptr ? seller->pickRandomHorse(slot) : nullptr;
        } while (h == nullptr || h->age != wantedAge || !qualityPasses(h->quality));
        // The horse leaves its old trainer before it joins the player, so it is never in two
        // stables at once.
        seller->takeHorseAt(slot);
        player->addHorse(h, player, 0);
        // From the middle of the list on, each horse is to be a year older than the last. With six
        // horses the first three are aged 3 and the others 4, 5 and 6.
        if (k >= startingHorses / 2) wantedAge += 1;
    }
    return true;
}
