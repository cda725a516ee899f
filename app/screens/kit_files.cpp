// The construction kit's files: exported horses read into the kit's own
// game, race files with their notes and music, the horse-file edits and the
// summary. Every file here is the user's: a bad one is refused and changes
// nothing the kit already holds.

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/day_flow.h"
#include "app/kit_screens.h"
#include "app/race_seam.h"
#include "game_interface/game_engine.h"
#include "game_interface/game_lifecycle.h"
#include "game_interface/horse_views.h"
#include "gui/gui_manager.h"
#include "gui/screen_setup.h"
#include "platform/os.h"
#include "race_view/race_view.h"
#include "util/file_bytes.h"
#include "util/text_format.h"
#include "util/host_path.h"

// Keeps the construction kit's state in theRaceKit and moves horses and races between the export
// folders and the kit's own game. enterRaceKit has to create that game first; countExportedHorses
// then reads the horse files into slots from 1 up, and later edits rely on a slot number meaning
// the same horse in the game and in kitHorseFiles. An edit reads the file again for the fields to
// keep, changes the horse in the game and exports the slot over its file. A race file is read into
// scratch and copied into the state once accepted.
raceKitState theRaceKit;

namespace {

constexpr int screenTextSize = 31;
constexpr int screenBlockSize = 10;
constexpr int lastTrainerRow = 140;  // the computer trainers; the players' rows are the race files'
constexpr long maxNotesBytes = 1L << 20;
constexpr std::size_t trainerNameMin = 2, trainerNameMax = 30;

// Tells the kit's game from any other, as both are reached through pGameEngine.
bool kitGame = false;

// The folder ends in a separator so that a file name or pattern can be added directly; userFolder
// has to end in one too.
std::string exportsFolder(const char* sub) {
    return userFolder + "exports\\" + sub + "\\";
}

// The fields a horse file carries for the kit, kept through a rewrite.
struct horseFileFields {
    std::int32_t version = 0;
    char text[screenTextSize + 1] = {};
    std::uint8_t block[screenBlockSize] = {};
    std::int32_t value = 0;
    std::uint8_t byte1 = 0, byte2 = 0;
    char trainer[ownerNameCapacity] = {};
};

// Reads the horse into the slot of the game and its remaining fields into f. Callers keep f until
// the export, which takes the text, block, value and both bytes back from it.
bool readHorseFile(int slot, int trainerRow, const std::string& path, horseFileFields& f) {
    return pGameEngine->importHorse(slot, trainerRow, path.c_str(), f.version, f.text, f.block,
                                    screenBlockSize, f.value, f.byte1, f.byte2, false, f.trainer,
                                    sizeof f.trainer);
}

// Written with the trainer name the slot's trainer has now.
bool writeHorseFile(int slot, const horseFileFields& f) {
    const std::string& path = theRaceKit.kitHorseFiles[static_cast<std::size_t>(slot)];
    const int trainer = kitHorseTrainer(slot);
    const char* name = trainer != 0 ? pGameEngine->getTrainerName(trainer) : "";
    // exportHorse takes no trainer name as an argument, so it is set here just before; a horse
    // without a trainer gets an empty one.
    pGameEngine->setOwnerName(name != nullptr ? name : "");
    return pGameEngine->exportHorse(slot, path.c_str(), f.text, f.block, screenBlockSize, f.value,
                                    f.byte1, f.byte2);
}

// Slots run from 1 to kitHorseCount. Once forgetRaceKit has emptied the list, every slot is
// refused.
bool validSlot(int slot) {
    return pGameEngine != nullptr && slot >= 1 && slot <= theRaceKit.kitHorseCount &&
           static_cast<std::size_t>(slot) < theRaceKit.kitHorseFiles.size();
}

// The index for bestDistance and the ratings: a viewDiscipline of 1 gives 1, any other value 0.
int shownDiscipline() {
    return gameSetupBlock.viewDiscipline == 1 ? 1 : 0;
}

// Summary fields are parted by commas and not quoted, so a comma inside one would shift the
// columns: "Smith, J" becomes "Smith; J". A null text gives an empty field.
std::string summaryField(const char* text) {
    std::string field = text != nullptr ? text : "";
    std::replace(field.begin(), field.end(), ',', ';');
    // A field is one line of the file.
    std::replace(field.begin(), field.end(), '\r', ' ');
    std::replace(field.begin(), field.end(), '\n', ' ');
    return field;
}

}  // namespace

// Gives 0 both when no game runs and when the slot's horse cannot be read, so callers treat 0 as
// no trainer.
int kitHorseTrainer(int slot) {
    static horseView view;
    return pGameEngine != nullptr && pGameEngine->getHorseView(view, slot, nullptr, true)
               ? view.trainerRef
               : 0;
}

// Answers whether the running game is the kit's. A second call answers true without creating
// anything; when another game runs it answers false and leaves that game alone.
bool enterRaceKit() {
    if (pGameEngine != nullptr) return kitGame;
    pGameEngine =
        createGame(1, gameSetupBlock.schedule, gameSetupBlock.jumpsRacing, 1,
                   gameSetupBlock.decimalOdds, gameSetupBlock.metric, gameSetupBlock.weightUnits, 0,
                   0, userFolder.c_str(), gameSetupBlock.difficulty);
    if (pGameEngine == nullptr) return false;
    pGame = pGameEngine;
    // Nobody plays the kit's game, but a race file's runners may come from
    // players' yards: their six trainer rows stand ready, named as a change
    // of region names them, for the files to fill.
    newGameRecord rows;
    rows.playerCount = newGameRecord::maxPlayers;
    for (int i = 0; i < rows.playerCount; ++i)
        std::snprintf(rows.names[i], sizeof rows.names[i], "Player %i", i + 1);
    pGameEngine->addPlayers(rows);
    kitGame = true;
    linkRaceViewToGame();
    return true;
}

// Clears the kit's state and the race view's kit settings, but does not touch pGameEngine; ending
// the game is left to leaveRaceKit.
void forgetRaceKit() {
    freeLeagueRaceNotes();
    theRaceKit.kitRaceLoaded = false;
    theRaceKit.kitHorseCount = 0;
    theRaceKit.kitHorseFiles.clear();
    theRaceKit.kitTrainers.clear();
    kitViewMode = false;
    kitGame = false;
    // The race view shows the game's races again, with their commentary.
    raceViewWiring.kitRaceMode = false;
    raceViewWiring.kitMusicPath.clear();
}

void leaveRaceKit() {
    endGame();
}

bool raceKitGameRunning() {
    return kitGame && pGameEngine != nullptr;
}

// Clears the choices, the trainer filter, the load error and the scroll positions. The loaded race
// and the counted horses stay.
void resetRaceKit() {
    raceKitState& k = theRaceKit;
    k.kitChosenHorse = k.kitChosenRow = 0;
    k.kitTrainerFilter = 0;
    k.kitLoadError = 0;
    k.raceFilesScroll = k.runnersScroll = k.trainersScroll = k.horsesScroll = 0;
}

void newKitRace() {
    if (pGameEngine != nullptr) pGameEngine->emptyFirstRace();
    freeLeagueRaceNotes();
    theRaceKit.kitLoadError = 0;
}

void resetKitRace() {
    theRaceKit.kitChosenFile = 0;
    theRaceKit.kitChosenFileName.clear();
    theRaceKit.kitLoadError = 0;
}

// Numbers the horses anew in folder order. The count rises at the end of each pass, so a refused
// file leaves no gap: the next one takes its slot. A slot number kept from before this call may
// mean another horse afterwards.
int countExportedHorses() {
    raceKitState& k = theRaceKit;
    k.kitHorseCount = 0;
    // Entry 0 is a filler, so that a slot number indexes the list directly.
    k.kitHorseFiles.assign(1, std::string());
    k.kitTrainers.clear();
    if (pGameEngine == nullptr) return 0;
    const std::string folder = exportsFolder("horses");
    int emptyNameRow = 0;
    for (const folderEntry& entry : listFolder((folder + "*.hrs").c_str())) {
        if (k.kitHorseCount >= kitHorseLimit) break;
        const int slot = k.kitHorseCount + 1;
        const std::string path = folder + entry.name;
        // Each new trainer name takes the next trainer row; the same name,
        // case ignored, joins the trainer of the earlier horse.
        const int freshRow = std::min(static_cast<int>(k.kitTrainers.size()) + 1, lastTrainerRow);
        // With two trainers known the row offered is 3; the cap at 140 keeps it off the players'
        // rows.
        horseFileFields fields;
        if (!readHorseFile(slot, freshRow, path, fields)) continue;
        // Horses without a trainer name share one row: from the second on, the file is read again
        // into the same slot with the row the first of them got.
        if (fields.trainer[0] == '\0' && emptyNameRow != 0 &&
            !readHorseFile(slot, emptyNameRow, path, fields))
            continue;
        // The row is asked back from the game, because the horse may have joined an earlier
        // trainer instead of taking the row offered.
        const int row = kitHorseTrainer(slot);
        if (std::find(k.kitTrainers.begin(), k.kitTrainers.end(), row) == k.kitTrainers.end()) {
            pGameEngine->setHorseTrainerName(slot, fields.trainer);
            k.kitTrainers.push_back(row);
            if (fields.trainer[0] == '\0') emptyNameRow = row;
        }
        k.kitHorseFiles.push_back(path);
        k.kitHorseCount = slot;
    }
    // The folder may hold fewer horses than before, so a filter or choice that now points past the
    // end is dropped. The filter is a position in kitTrainers counted from 1, and 0 lists all.
    if (k.kitTrainerFilter > static_cast<int>(k.kitTrainers.size())) k.kitTrainerFilter = 0;
    if (!validSlot(k.kitChosenHorse)) k.kitChosenHorse = k.kitChosenRow = 0;
    return k.kitHorseCount;
}

int countLeagueRaceFiles() {
    int n = 0;
    for (const folderEntry& entry : listFolder((exportsFolder("leagueraces") + "*.rac").c_str()))
        if (entry.size != 0) ++n;
    return n;
}

// A dot counts as the start of an extension only after the last separator: "race.rac" with ".wav"
// gives "race.wav", while "a.b/race" gives "a.b/race.wav".
std::string kitSiblingName(const std::string& name, const char* extension) {
    const std::size_t slash = name.find_last_of("/\\");
    const std::size_t dot = name.rfind('.');
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? name.substr(0, dot) : name) + extension;
}

bool loadRaceFile(const char* name) {
    if (name == nullptr || name[0] == '\0' || pGameEngine == nullptr) return false;
    raceKitState& k = theRaceKit;
    const std::string path =
        exportsFolder(k.kitLeagueMode != 0 ? "leagueraces" : "gameraces") + name;
    // Read into scratch: a refused file leaves the loaded race as it was.
    static formCardView scratchView;
    static char scratchNotes[kitRaceNotesCapacity];
    // The scratch is static and still holds the card of the previous call, so it is emptied before
    // the import.
    scratchView = formCardView{};
    int version = 0;
    const int schedule = pGameEngine->importRaceFile(scratchView, path.c_str(), version,
                                                     scratchNotes, sizeof scratchNotes);
    // Schedules 1 to 3 are the accepted answers; anything else counts as a refused file and sets
    // the load error.
    if (schedule < 1 || schedule > 3) {
        k.kitLoadError = 1;
        return false;
    }
    k.kitRaceRecord = scratchView;
    // Copies as many bytes as the destination has, so scratchNotes must never be the smaller of
    // the two arrays.
    std::memcpy(k.kitRaceNotes, scratchNotes, sizeof k.kitRaceNotes);
    k.kitRaceLoaded = true;
    k.kitSoundPath = kitSiblingName(path, ".wav");
    k.kitLoadError = 0;
    gameSetupBlock.schedule = schedule;
    return true;
}

// The old lines go first, so a missing, unreadable or oversized notes file leaves the race with no
// notes rather than those of another. Names under 5 characters are turned away: one letter and an
// extension like ".rac" make the shortest.
void loadRaceNotes(const char* name) {
    freeLeagueRaceNotes();
    if (name == nullptr || std::strlen(name) < 5) return;
    raceKitState& k = theRaceKit;
    const std::string path = kitSiblingName(
        exportsFolder(k.kitLeagueMode != 0 ? "leagueraces" : "gameraces") + name, ".notes");
    std::vector<std::uint8_t> bytes;
    if (!readFileBytes(hostPath(path.c_str()), bytes, maxNotesBytes)) return;
    std::size_t start = 0;
    while (start < bytes.size() && static_cast<int>(k.kitNoteLines.size()) < kitNoteLineLimit) {
        std::size_t end = start;
        while (end < bytes.size() && bytes[end] != '\n') ++end;
        // cut leaves out a carriage return while end stays on the newline, from which the next
        // start is taken. "A\r\nB\n" gives "A" and "B"; the final newline adds no empty line.
        std::size_t cut = end;
        if (cut > start && bytes[cut - 1] == '\r') --cut;
        std::string line(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                         bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        if (line.size() > static_cast<std::size_t>(kitNoteLineLength))
            line.resize(kitNoteLineLength);
        k.kitNoteLines.push_back(line);
        start = end + 1;
    }
}

void freeLeagueRaceNotes() {
    theRaceKit.kitNoteLines.clear();
}

// Lists slots in rising order. A filter of 0, or one outside kitTrainers, lists every horse.
std::vector<int> kitListedHorses() {
    const raceKitState& k = theRaceKit;
    std::vector<int> slots;
    if (pGameEngine == nullptr) return slots;
    const int trainer =
        k.kitTrainerFilter >= 1 && k.kitTrainerFilter <= static_cast<int>(k.kitTrainers.size())
            ? k.kitTrainers[static_cast<std::size_t>(k.kitTrainerFilter - 1)]
            : 0;
    for (int slot = 1; slot <= k.kitHorseCount; ++slot)
        if (trainer == 0 || kitHorseTrainer(slot) == trainer) slots.push_back(slot);
    return slots;
}

// The values kitAllUnrated and kitAllRated51 ignore slot and change each horse listed under the
// current trainer filter. One horse failing does not stop the rest, and files already written stay
// changed even though the answer is failed.
kitEditResult setKitHorseRating(int slot, int value) {
    if (pGameEngine == nullptr) return kitEditResult::failed;
    const int d = shownDiscipline();
    if (value == kitAllUnrated || value == kitAllRated51) {
        bool ok = true;
        for (int s : kitListedHorses()) {
            horseFileFields fields;
            const std::string path = theRaceKit.kitHorseFiles[static_cast<std::size_t>(s)];
            if (!readHorseFile(s, 0, path, fields)) {
                ok = false;
                continue;
            }
            pGameEngine->setHorseRating(s, value == kitAllUnrated ? 0 : 51, d, true);
            // The write stands before "&& ok" so that it still runs after an earlier horse has
            // failed.
            ok = writeHorseFile(s, fields) && ok;
        }
        return ok ? kitEditResult::done : kitEditResult::failed;
    }
    if (!validSlot(slot)) return kitEditResult::failed;
    horseFileFields fields;
    if (!readHorseFile(slot, 0, theRaceKit.kitHorseFiles[static_cast<std::size_t>(slot)], fields))
        return kitEditResult::failed;
    pGameEngine->setHorseRating(slot, value, d, false);
    return writeHorseFile(slot, fields) ? kitEditResult::done : kitEditResult::failed;
}

kitEditResult setKitTrainerName(int slot, const char* name) {
    if (!validSlot(slot)) return kitEditResult::failed;
    const std::string text = trimmedText(name);
    const int trainer = kitHorseTrainer(slot);
    const char* current = trainer != 0 ? pGameEngine->getTrainerName(trainer) : "";
    // Compared before the length test, so entering the current name again is accepted whatever its
    // length. Case is ignored: "smith" over "Smith" changes nothing.
    if (current != nullptr && strcasecmp(text.c_str(), current) == 0)
        return kitEditResult::unchanged;
    if (text.size() < trainerNameMin || text.size() > trainerNameMax) return kitEditResult::badName;
    horseFileFields fields;
    if (!readHorseFile(slot, 0, theRaceKit.kitHorseFiles[static_cast<std::size_t>(slot)], fields))
        return kitEditResult::failed;
    // The horse alone moves to the new name: its trainer is shared in memory
    // with the other horses of the old name, so the files are read afresh.
    pGameEngine->setHorseTrainerName(slot, text.c_str());
    // The result is kept because the folder is read again either way, which brings the game back
    // in line with the files even after a failed write.
    const bool written = writeHorseFile(slot, fields);
    countExportedHorses();
    return written ? kitEditResult::done : kitEditResult::failed;
}

// Two kinds of false: with failed unset there was no game or no listed horse, so nothing was
// tried; with failed set the file could not be written.
bool writeKitSummary(bool& failed) {
    failed = false;
    if (pGameEngine == nullptr) return false;
    const std::vector<int> slots = kitListedHorses();
    if (slots.empty()) return false;
    const int d = shownDiscipline();
    std::string out;
    for (int slot : slots) {
        horseView h;
        if (!pGameEngine->getHorseView(h, slot, nullptr, true)) continue;
        const int trainer = kitHorseTrainer(slot);
        char line[600];
        std::snprintf(
            line, sizeof line, "%s,%s,%i,%i,%if,%s,%s,%s%s", summaryField(h.name).c_str(),
            summaryField(trainer != 0 ? pGameEngine->getTrainerName(trainer) : "").c_str(), h.age,
            h.sex, h.bestDistance[d], summaryField(h.goingPreference).c_str(),
            summaryField(h.pedigreeSizes[0] > 0 ? h.sireName : "").c_str(),
            summaryField(h.pedigreeSizes[0] > 0 ? h.damName : "").c_str(), "\r\n");
        out += line;
    }
    const std::string path = exportsFolder("horses") + "summary.txt";
    // The text is complete before the file is touched, so the summary is written in one go.
    if (!writeFileReplacing(hostPath(path.c_str()),
                            std::vector<std::uint8_t>(out.begin(), out.end()))) {
        failed = true;
        return false;
    }
    return true;
}
